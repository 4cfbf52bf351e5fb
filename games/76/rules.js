// Dou dizhu rules and the computer players. Cards are ids 0…53: id < 52 has rank (id >> 2) + 3
// (3 … 10, J = 11, Q = 12, K = 13, A = 14, 2 = 15) and suit id & 3; 52 is the small joker (rank 16),
// 53 the big joker (rank 17). A play is a list of ids; its shape is {type, rank, len}.
var DouDizhu = (function () {
    var TWO = 15, SMALL = 16, BIG = 17, ACE = 14;

    function rank(id) { return id < 52 ? (id >> 2) + 3 : id - 36; }
    function counts(ids) {
        var c = [];
        for (var r = 0; r <= BIG; r++) c.push(0);
        ids.forEach(function (id) { c[rank(id)]++; });
        return c;
    }
    function sortHand(ids) {
        return ids.slice().sort(function (a, b) { return rank(b) - rank(a) || b - a; });
    }

    // Runs of `len` consecutive ranks (none above the ace) that each hold at least `need` cards;
    // returns their top ranks, highest first.
    function runs(c, need, len) {
        var out = [];
        for (var top = ACE; top - len + 1 >= 3; top--) {
            var ok = true;
            for (var r = top - len + 1; r <= top; r++) if (c[r] < need) { ok = false; break; }
            if (ok) out.push(top);
        }
        return out;
    }
    function allEqual(c, ranks, n) {
        return ranks.every(function (r) { return c[r] === n; });
    }
    function present(c) {
        var out = [];
        for (var r = 3; r <= BIG; r++) if (c[r]) out.push(r);
        return out;
    }
    function consecutive(ranks) {
        for (var i = 1; i < ranks.length; i++) if (ranks[i] !== ranks[i - 1] + 1) return false;
        return ranks[ranks.length - 1] <= ACE;
    }

    // Every reading of a set of cards as a legal play, the preferred one first; [] when none.
    function readings(ids) {
        var n = ids.length, c = counts(ids), rs = present(c), out = [];
        if (!n) return out;
        var top = rs[rs.length - 1];
        if (n === 2 && c[SMALL] && c[BIG]) return [{type: 'rocket', rank: BIG, len: 1}];
        if (rs.length === 1) {
            if (n === 1) out.push({type: 'single', rank: top, len: 1});
            if (n === 2) out.push({type: 'pair', rank: top, len: 1});
            if (n === 3) out.push({type: 'triple', rank: top, len: 1});
            if (n === 4) out.push({type: 'bomb', rank: top, len: 1});
            return out;
        }
        if (n >= 5 && allEqual(c, rs, 1) && consecutive(rs)) out.push({type: 'straight', rank: top, len: n});
        if (n >= 6 && n % 2 === 0 && allEqual(c, rs, 2) && consecutive(rs)) out.push({type: 'pairs', rank: top, len: n / 2});
        if (n >= 6 && n % 3 === 0 && allEqual(c, rs, 3) && consecutive(rs)) out.push({type: 'plane', rank: top, len: n / 3});
        if (n === 4) rs.forEach(function (r) { if (c[r] === 3) out.push({type: 'triple1', rank: r, len: 1}); });
        if (n === 5 && rs.length === 2) rs.forEach(function (r) { if (c[r] === 3) out.push({type: 'triple2', rank: r, len: 1}); });
        if (n >= 8 && n % 4 === 0) {
            var k = n / 4, tops = runs(c, 3, k);
            if (tops.length) out.push({type: 'plane1', rank: tops[0], len: k});
        }
        if (n >= 10 && n % 5 === 0) {
            var k2 = n / 5;
            runs(c, 3, k2).some(function (t) {
                var rest = c.slice();
                for (var r = t - k2 + 1; r <= t; r++) rest[r] -= 3;
                if (rest.every(function (v) { return v % 2 === 0; })) { out.push({type: 'plane2', rank: t, len: k2}); return true; }
                return false;
            });
        }
        for (var r4 = TWO; r4 >= 3; r4--) {
            if (c[r4] !== 4) continue;
            if (n === 6) { out.push({type: 'four2', rank: r4, len: 1}); break; }
            if (n === 8) {
                var rest4 = c.slice();
                rest4[r4] = 0;
                if (rest4.every(function (v) { return v % 2 === 0; })) { out.push({type: 'four22', rank: r4, len: 1}); break; }
            }
        }
        return out;
    }

    function beats(a, b) {
        if (!b) return true;
        if (a.type === 'rocket') return true;
        if (b.type === 'rocket') return false;
        if (a.type === 'bomb') return b.type !== 'bomb' || a.rank > b.rank;
        if (b.type === 'bomb') return false;
        return a.type === b.type && a.len === b.len && a.rank > b.rank;
    }

    // The reading under which `ids` can be played over `prev` (a shape, or null when leading).
    function playable(ids, prev) {
        var list = readings(ids);
        for (var i = 0; i < list.length; i++) if (beats(list[i], prev)) return list[i];
        return null;
    }

    // ---------------------------------------------------------------- dealing and scoring

    function deal(rng) {
        var deck = [];
        for (var i = 0; i < 54; i++) deck.push(i);
        for (var j = 53; j > 0; j--) {
            var k = Math.floor(rng() * (j + 1)), t = deck[j];
            deck[j] = deck[k]; deck[k] = t;
        }
        return {hands: [sortHand(deck.slice(0, 17)), sortHand(deck.slice(17, 34)), sortHand(deck.slice(34, 51))], bottom: sortHand(deck.slice(51))};
    }

    // Points each seat gains (negative: loses) at the end of a hand.
    // bid 1…3, bombs = bombs and rockets played, spring: the losing side never played a card
    // (the landlord's side: only its first play).
    function settle(landlord, winner, bid, bombs, spring) {
        var unit = bid * Math.pow(2, bombs + (spring ? 1 : 0)), landlordWon = winner === landlord, out = [];
        for (var s = 0; s < 3; s++) {
            var sign = (s === landlord) === landlordWon ? 1 : -1;
            out.push(sign * unit * (s === landlord ? 2 : 1));
        }
        return out;
    }

    // ---------------------------------------------------------------- building plays from a hand

    function byRank(hand) {
        var m = {};
        hand.forEach(function (id) { var r = rank(id); (m[r] = m[r] || []).push(id); });
        return m;
    }
    function take(groups, r, n, used) {
        var out = [], list = groups[r] || [];
        for (var i = 0; i < list.length && out.length < n; i++) if (!used[list[i]]) out.push(list[i]);
        return out.length === n ? out : null;
    }

    // Kickers for a triple or plane: `n` singles or `n` pairs, cheapest first (loose cards before
    // broken groups, never from the main part, no 2 or joker while anything else fits).
    function kickers(c, groups, mainRanks, n, size) {
        var excluded = {}, out = [];
        mainRanks.forEach(function (r) { excluded[r] = true; });
        var order = [];
        for (var pass = 0; pass < 4; pass++) {
            for (var r = 3; r <= BIG; r++) {
                if (excluded[r] || c[r] < size) continue;
                if (size === 1 && c[SMALL] && c[BIG] && r >= SMALL) continue;
                var loose = c[r] === size, high = r >= TWO;
                var p = high ? (loose ? 2 : 3) : (loose ? 0 : 1);
                if (c[r] === 4) p = 3;
                if (p === pass) order.push(r);
            }
        }
        for (var i = 0; i < order.length && out.length < n; i++) out.push(order[i]);
        if (out.length < n) return null;
        var ids = [];
        out.forEach(function (r) { ids = ids.concat(groups[r].slice(0, size)); });
        return ids;
    }

    // The plays `hand` can make over `prev` (null: leading), one per main part.
    function moves(hand, prev) {
        var c = counts(hand), groups = byRank(hand), out = [];
        function add(ids, shape) { out.push({cards: ids, type: shape.type, rank: shape.rank, len: shape.len}); }
        function wants(type, len) { return !prev || (prev.type === type && prev.len === len); }
        var r, L, t;
        function runIds(topR, len, size) {
            var ids = [];
            for (var q = topR - len + 1; q <= topR; q++) ids = ids.concat(groups[q].slice(0, size));
            return ids;
        }
        for (r = 3; r <= BIG; r++) {
            if (!c[r]) continue;
            var higher = !prev || r > prev.rank;
            if (higher && wants('single', 1)) add([groups[r][0]], {type: 'single', rank: r, len: 1});
            if (c[r] >= 2 && higher && wants('pair', 1)) add(groups[r].slice(0, 2), {type: 'pair', rank: r, len: 1});
            if (c[r] >= 3 && higher) {
                if (wants('triple', 1)) add(groups[r].slice(0, 3), {type: 'triple', rank: r, len: 1});
                if (wants('triple1', 1)) { t = kickers(c, groups, [r], 1, 1); if (t) add(groups[r].slice(0, 3).concat(t), {type: 'triple1', rank: r, len: 1}); }
                if (wants('triple2', 1)) { t = kickers(c, groups, [r], 1, 2); if (t) add(groups[r].slice(0, 3).concat(t), {type: 'triple2', rank: r, len: 1}); }
            }
            if (c[r] === 4) {
                if (!prev || prev.type !== 'bomb' || r > prev.rank) if (!prev || prev.type !== 'rocket') add(groups[r].slice(0), {type: 'bomb', rank: r, len: 1});
                if (higher && wants('four2', 1)) { t = kickers(c, groups, [r], 2, 1); if (t) add(groups[r].concat(t), {type: 'four2', rank: r, len: 1}); }
                if (higher && wants('four22', 1)) { t = kickers(c, groups, [r], 2, 2); if (t) add(groups[r].concat(t), {type: 'four22', rank: r, len: 1}); }
            }
        }
        var kinds = [['straight', 1, 5, 12], ['pairs', 2, 3, 10], ['plane', 3, 2, 6]];
        kinds.forEach(function (k) {
            for (L = k[2]; L <= k[3]; L++) {
                if (prev && !(prev.type === k[0] && prev.len === L) && !(k[0] === 'plane' && prev.len === L && (prev.type === 'plane1' || prev.type === 'plane2'))) continue;
                runs(c, k[1], L).forEach(function (topR) {
                    if (prev && topR <= prev.rank) return;
                    var main = runIds(topR, L, k[1]), ranks = [];
                    for (var q = topR - L + 1; q <= topR; q++) ranks.push(q);
                    if (k[0] !== 'plane') { add(main, {type: k[0], rank: topR, len: L}); return; }
                    if (wants('plane', L)) add(main, {type: 'plane', rank: topR, len: L});
                    if (wants('plane1', L)) { t = kickers(c, groups, ranks, L, 1); if (t) add(main.concat(t), {type: 'plane1', rank: topR, len: L}); }
                    if (wants('plane2', L)) { t = kickers(c, groups, ranks, L, 2); if (t) add(main.concat(t), {type: 'plane2', rank: topR, len: L}); }
                });
            }
        });
        if (c[SMALL] && c[BIG]) add(groups[SMALL].concat(groups[BIG]), {type: 'rocket', rank: BIG, len: 1});
        return out;
    }

    // ---------------------------------------------------------------- judging a hand

    // Splits a hand into plays and rates it: fewer plays and more sure winners are better.
    // Returns {plays, cost}; lower cost is a better hand.
    function assess(c0) {
        var best = null;
        [true, false].forEach(function (withStraights) {
            var c = c0.slice(), plays = 0, controls = 0, singles = [], pairs = [], tripleUnits = 0, r;
            if (c[SMALL] && c[BIG]) { plays++; controls += 2; c[SMALL] = c[BIG] = 0; }
            for (r = 3; r <= TWO; r++) if (c[r] === 4) { plays++; controls += 2; c[r] = 0; }
            if (withStraights) {
                // Straights built from the lowest ranks first, each as long as the cards allow.
                for (var start = 3; start <= 10; start++) {
                    while (true) {
                        var len = 0;
                        while (start + len <= ACE && c[start + len] > 0) len++;
                        if (len < 5) break;
                        // Stop the straight before a rank it would break out of a pair or triple
                        // at its end.
                        while (len > 5 && c[start + len - 1] >= 2) len--;
                        for (var q = start; q < start + len; q++) c[q]--;
                        plays++;
                    }
                }
            }
            for (r = 3; r <= ACE; r++) {
                if (c[r] === 3) {
                    var e = r;
                    while (e + 1 <= ACE && c[e + 1] === 3) e++;
                    plays++;
                    tripleUnits += e - r + 1;
                    for (var q2 = r; q2 <= e; q2++) c[q2] = 0;
                    r = e;
                }
            }
            if (c[TWO] === 3) { plays++; tripleUnits++; controls++; c[TWO] = 0; }
            for (r = 3; r <= ACE; r++) {
                if (c[r] === 2) {
                    var e2 = r;
                    while (e2 + 1 <= ACE && c[e2 + 1] === 2) e2++;
                    if (e2 - r + 1 >= 3) { plays++; for (var q3 = r; q3 <= e2; q3++) c[q3] = 0; r = e2; }
                }
            }
            for (r = 3; r <= BIG; r++) {
                if (c[r] === 2) pairs.push(r);
                if (c[r] === 1) singles.push(r);
            }
            if (c[TWO]) controls += c[TWO] === 2 ? 1.5 : 1;
            if (c[BIG]) controls += 1;
            if (c[SMALL]) controls += 0.5;
            if (c[ACE] >= 1) controls += 0.3;
            var loose = singles.filter(function (x) { return x < TWO; }).length + pairs.filter(function (x) { return x < TWO; }).length;
            var absorbed = Math.min(tripleUnits, loose);
            plays += singles.length + pairs.length - absorbed;
            var lowSingles = singles.filter(function (x) { return x <= 10; }).length;
            var cost = plays * 10 - controls * 6 + Math.max(0, lowSingles - absorbed) * 2;
            if (!best || cost < best.cost) best = {plays: plays, cost: cost};
        });
        return best;
    }

    function minus(hand, ids) {
        var gone = {};
        ids.forEach(function (id) { gone[id] = true; });
        return hand.filter(function (id) { return !gone[id]; });
    }

    // ---------------------------------------------------------------- the computer players

    function bidFor(hand, level, rng) {
        var c = counts(hand), s = 0;
        s += c[BIG] ? 4 : 0;
        s += c[SMALL] ? 3 : 0;
        s += c[TWO] * 2;
        for (var r = 3; r <= ACE; r++) if (c[r] === 4) s += 4;
        s += c[ACE] * 0.5;
        if (level === 0) s += rng() * 4 - 2;
        s -= Math.max(0, assess(c).plays - 7) * 0.8;
        return s >= 9 ? 3 : s >= 7 ? 2 : s >= 5 ? 1 : 0;
    }

    // Chooses a play for seat `me`. ctx: {hand, prev (shape or null), prevSeat, landlord,
    // counts: [cards left per seat], level 0…2, played: ids already out, rng}.
    // Returns a list of ids, or null to pass (never null when leading).
    function choosePlay(ctx) {
        var hand = ctx.hand, prev = ctx.prev, level = ctx.level, me = ctx.me;
        var list = moves(hand, prev);
        var partnerOf = function (s) { return s !== ctx.landlord && me !== ctx.landlord; };
        var next = (me + 1) % 3, nextFoe = !partnerOf(next), foesLow = 99;
        for (var s = 0; s < 3; s++) if (s !== me && !partnerOf(s)) foesLow = Math.min(foesLow, ctx.counts[s]);

        // A play that empties the hand wins at once.
        for (var i = 0; i < list.length; i++) if (list[i].cards.length === hand.length) return list[i].cards;
        if (prev && !list.length) return null;

        if (level === 0) {
            var plain = list.filter(function (m) { return m.type !== 'bomb' && m.type !== 'rocket'; });
            if (!prev) {
                plain.sort(function (a, b) { return a.rank - b.rank || b.cards.length - a.cards.length; });
                var low = plain.filter(function (m) { return m.rank === plain[0].rank && ['single', 'pair', 'triple', 'triple1'].indexOf(m.type) >= 0; });
                return (low.length ? low[low.length - 1] : plain[0] || list[0]).cards;
            }
            if (partnerOf(ctx.prevSeat)) return null;
            if (plain.length) { plain.sort(function (a, b) { return a.rank - b.rank; }); return plain[0].cards; }
            return foesLow <= 2 && list.length ? list[0].cards : null;
        }

        var before = assess(counts(hand));
        var unseen = null;
        if (level >= 2) {
            // Cards not in this hand and not yet played: what the others may still hold.
            var seen = {};
            hand.concat(ctx.played || []).forEach(function (id) { seen[id] = true; });
            unseen = [];
            for (var id = 0; id < 54; id++) if (!seen[id]) unseen.push(id);
        }
        function sureWinner(m) {
            if (!unseen) return false;
            var shape = {type: m.type, rank: m.rank, len: m.len};
            return !moves(unseen, shape).length;
        }
        function score(m) {
            var after = assess(counts(minus(hand, m.cards)));
            var sc = after.cost - before.cost + m.rank * 0.6 - m.cards.length * 0.4;
            if (m.type === 'bomb' || m.type === 'rocket') sc += foesLow <= 3 || after.plays <= 1 ? 0 : 25;
            if (m.type === 'four2' || m.type === 'four22') sc += 10;
            if (!prev && nextFoe && ctx.counts[next] === 1 && m.type === 'single') sc += 20 - m.rank;
            if (!prev && nextFoe && ctx.counts[next] === 2 && m.type === 'pair') sc += 10;
            if (level >= 2 && after.plays <= 1 && sureWinner(m)) sc -= 30;
            return sc;
        }
        var bestM = null, bestS = Infinity;
        list.forEach(function (m) {
            var sc = score(m);
            if (sc < bestS) { bestS = sc; bestM = m; }
        });
        if (!prev) return bestM.cards;

        // Following: let a partner's play stand unless ours costs nothing; spend strength on a
        // foe only when it pays.
        if (partnerOf(ctx.prevSeat)) {
            if (ctx.counts[ctx.prevSeat] <= 2) return null;
            if (bestM.type === 'bomb' || bestM.type === 'rocket') return null;
            return bestS <= 2 && bestM.rank <= 13 ? bestM.cards : null;
        }
        var threshold = foesLow <= 3 ? 60 : foesLow <= 6 ? 18 : 9;
        if (me === ctx.landlord && level >= 2) threshold += 3;
        return bestS <= threshold ? bestM.cards : null;
    }

    function label(id) {
        var r = rank(id);
        if (r === SMALL) return 'joker';
        if (r === BIG) return 'JOKER';
        return ['3', '4', '5', '6', '7', '8', '9', '10', 'J', 'Q', 'K', 'A', '2'][r - 3];
    }

    return {
        rank: rank, counts: counts, sortHand: sortHand, readings: readings, beats: beats, playable: playable,
        deal: deal, settle: settle, moves: moves, assess: assess, minus: minus, bidFor: bidFor,
        choosePlay: choosePlay, label: label
    };
})();
