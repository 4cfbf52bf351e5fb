// 斗地主: dou dizhu against two computer players. Bidding for the landlord, every combination,
// bombs and rockets double the stake, a spring doubles it again. Rules and the computer players
// are in rules.js (DouDizhu); this file draws the table and runs the hand.

(function () {
    var D = DouDizhu;
    var W = 1000, H = 640, CW = 74, CH = 104, SW = 48, SH = 68;
    var LEVEL = {easy: 0, normal: 1, hard: 2};
    var TX = {
        title: {zh: '斗地主', en: 'Dou Dizhu'},
        you: {zh: '你', en: 'You'},
        names: [{zh: '你', en: 'You'}, {zh: '小松', en: 'Pine'}, {zh: '阿竹', en: 'Bamboo'}],
        landlord: {zh: '地主', en: 'Landlord'}, farmer: {zh: '农民', en: 'Farmer'},
        noBid: {zh: '不叫', en: 'No bid'}, bidN: {zh: '{n}分', en: 'Bid {n}'},
        pass: {zh: '不出', en: 'Pass'}, hint: {zh: '提示', en: 'Hint'}, play: {zh: '出牌', en: 'Play'},
        stake: {zh: '底分 {b}  倍数 ×{m}', en: 'Bid {b}  Stake ×{m}'},
        total: {zh: '累计 {t}', en: 'Total {t}'},
        yourBid: {zh: '叫地主吗？', en: 'Bid for landlord?'},
        yourTurn: {zh: '轮到你出牌', en: 'Your turn'},
        redeal: {zh: '没人叫地主，重新发牌', en: 'Nobody bid: dealing again'},
        badShape: {zh: '这不是一手牌', en: 'Not a valid combination'},
        tooLow: {zh: '管不上', en: 'That does not beat it'},
        mustLead: {zh: '你先出，不能不出', en: 'You lead: you must play'},
        noBeat: {zh: '没有能管上的牌', en: 'Nothing beats it'},
        winLL: {zh: '地主胜', en: 'The landlord wins'}, winFarmers: {zh: '农民胜', en: 'The farmers win'},
        youWin: {zh: '你赢了 {p} 分', en: 'You win {p} points'}, youLose: {zh: '你输了 {p} 分', en: 'You lose {p} points'},
        spring: {zh: '春天！', en: 'Spring!'},
        cards: {zh: '{n}张', en: '{n} cards'}
    };

    var st = null;        // the hand, a plain object kept with saveRound
    var sel = {};         // selected card ids of the player's hand
    var cursor = 0, wait = 0, msg = null, msgTime = 0, hintList = null, hintAt = 0;
    var buttons = [], handBoxes = [], paint = null, bidFocus = 0;

    // What the table shows at each seat (0 is the player's own): its name, its side once the
    // landlord is known, and whether it is the seat to act.
    function seatTags(hand) {
        var turn = !hand ? -1 : hand.phase === 'bid' ? hand.bidTurn : hand.phase === 'play' ? hand.turn : -1;
        return [0, 1, 2].map(function (s) {
            return {name: TX.names[s], role: !hand || hand.landlord < 0 ? null : hand.landlord === s ? TX.landlord : TX.farmer, turn: turn === s};
        });
    }
    window.DouDizhuTable = {seatTags: seatTags};

    function newHand(g) {
        var d = D.deal(g.rng);
        st = {phase: 'bid', hands: d.hands, bottom: d.bottom, bids: [null, null, null], bidTurn: g.rng.int(3),
            high: 0, bidder: -1, landlord: -1, bombs: 0, turn: -1, last: null, shown: [null, null, null],
            played: [], plays: [0, 0, 0], deals: (st && st.deals ? st.deals : 0) + 1};
        sel = {}; cursor = 0; hintList = null;
        wait = st.bidTurn === 0 ? 0 : 0.9;
    }

    function prevShape() { return st.last && st.last.seat !== st.turn ? st.last.shape : null; }
    function stake() { return Math.max(1, st.high) * Math.pow(2, st.bombs); }
    function total(g) {
        var t = g.store.get('total', 1, function (v) { return typeof v === 'number' && isFinite(v); });
        return t || 0;
    }
    function save(g) { if (g.state === 'play') g.saveRound(st); }
    function say(text) { msg = text; msgTime = 2.2; }

    // ---------------------------------------------------------------- the flow of a hand

    function bid(g, seat, v) {
        st.bids[seat] = v;
        if (v > st.high) { st.high = v; st.bidder = seat; }
        g.play(v ? 'bid' : 'click');
        var asked = st.bids.filter(function (b) { return b !== null; }).length;
        if (v === 3 || asked === 3) {
            if (!st.high) { say(TX.redeal); st.phase = 'redeal'; wait = 1.4; save(g); return; }
            st.landlord = st.bidder;
            st.hands[st.landlord] = D.sortHand(st.hands[st.landlord].concat(st.bottom));
            st.phase = 'play';
            st.turn = st.landlord;
            wait = st.turn === 0 ? 0 : 1.0;
        } else {
            st.bidTurn = (seat + 1) % 3;
            wait = st.bidTurn === 0 ? 0 : 0.8;
        }
        save(g);
    }

    // Plays `cards` (or passes with null) for the seat whose turn it is; returns an error text or null.
    function play(g, cards) {
        var seat = st.turn, prev = prevShape();
        if (!cards) {
            if (!prev) return TX.mustLead;
            st.shown[seat] = 'pass';
            g.play('click');
        } else {
            var shape = D.playable(cards, prev);
            if (!shape) return D.readings(cards).length ? TX.tooLow : TX.badShape;
            st.hands[seat] = D.minus(st.hands[seat], cards);
            st.shown[seat] = D.sortHand(cards);
            st.last = {seat: seat, cards: cards, shape: shape};
            st.played = st.played.concat(cards);
            st.plays[seat]++;
            if (shape.type === 'bomb' || shape.type === 'rocket') { st.bombs++; g.play('bomb'); }
            else g.play('card');
            if (!st.hands[seat].length) { finish(g, seat); return null; }
        }
        st.turn = (seat + 1) % 3;
        st.shown[st.turn] = null;
        if (st.last && st.last.seat === st.turn) st.last = null; // both others passed: a new lead
        hintList = null;
        wait = st.turn === 0 ? 0 : 0.9;
        save(g);
        return null;
    }

    function finish(g, winner) {
        var ll = st.landlord, farmers = [0, 1, 2].filter(function (s) { return s !== ll; });
        var spring = winner === ll ? farmers.every(function (s) { return st.plays[s] === 0; }) : st.plays[ll] <= 1;
        var pts = D.settle(ll, winner, Math.max(1, st.high), st.bombs, spring);
        st.phase = 'done';
        st.result = {winner: winner, spring: spring, gain: pts[0]};
        g.score = pts[0];
        g.store.set('total', total(g) + pts[0]);
        wait = 2.2;
        g.clearRound();
    }

    function computerTurn(g) {
        var s = st.phase === 'bid' ? st.bidTurn : st.turn, level = LEVEL[g.mode];
        if (level === undefined) level = 1;
        if (st.phase === 'bid') {
            var want = D.bidFor(st.hands[s], level, g.rng);
            bid(g, s, want > st.high ? want : 0);
            return;
        }
        var cards = D.choosePlay({hand: st.hands[s], prev: prevShape(), prevSeat: st.last ? st.last.seat : -1,
            landlord: st.landlord, counts: st.hands.map(function (h) { return h.length; }), level: level,
            played: st.played, rng: g.rng, me: s});
        if (play(g, cards) && cards) play(g, null); // a refused play (never expected) becomes a pass
    }

    // ---------------------------------------------------------------- the player's actions

    function selected() { return st.hands[0].filter(function (id) { return sel[id]; }); }

    function humanPlay(g) {
        if (!myTurn()) return;
        var cards = selected();
        if (!cards.length) { say(TX.badShape); return; }
        var err = play(g, cards);
        if (err) { say(err); g.play('no'); return; }
        sel = {};
        cursor = Math.min(cursor, Math.max(0, st.hands[0].length - 1));
    }
    function humanPass(g) {
        if (!myTurn()) return;
        var err = play(g, null);
        if (err) say(err);
        else sel = {};
    }
    function hint(g) {
        if (!myTurn()) return;
        if (!hintList) {
            var prev = prevShape(), list = D.moves(st.hands[0], prev);
            var first = D.choosePlay({hand: st.hands[0], prev: prev, prevSeat: st.last ? st.last.seat : -1, landlord: st.landlord,
                counts: st.hands.map(function (h) { return h.length; }), level: 1, played: st.played, rng: g.rng, me: 0});
            list.sort(function (a, b) {
                var ab = a.type === 'bomb' || a.type === 'rocket', bb = b.type === 'bomb' || b.type === 'rocket';
                return (ab - bb) || a.rank - b.rank || a.cards.length - b.cards.length;
            });
            hintList = list.map(function (m) { return m.cards; });
            if (first) hintList.unshift(first);
            hintAt = 0;
        }
        if (!hintList.length) { say(TX.noBeat); return; }
        sel = {};
        hintList[hintAt % hintList.length].forEach(function (id) { sel[id] = true; });
        hintAt++;
        g.play('click');
    }
    function myTurn() { return st && st.phase === 'play' && st.turn === 0 && wait <= 0; }
    function myBid() { return st && st.phase === 'bid' && st.bidTurn === 0 && wait <= 0; }

    // ---------------------------------------------------------------- drawing

    function suitPath(ctx, suit, x, y, s) {
        ctx.beginPath();
        if (suit === 1) { // heart
            ctx.moveTo(x, y + s * 0.9);
            ctx.bezierCurveTo(x - s * 1.2, y + s * 0.1, x - s * 0.6, y - s * 0.9, x, y - s * 0.3);
            ctx.bezierCurveTo(x + s * 0.6, y - s * 0.9, x + s * 1.2, y + s * 0.1, x, y + s * 0.9);
        } else if (suit === 3) { // diamond
            ctx.moveTo(x, y - s); ctx.lineTo(x + s * 0.7, y); ctx.lineTo(x, y + s); ctx.lineTo(x - s * 0.7, y); ctx.closePath();
        } else if (suit === 0) { // spade
            ctx.moveTo(x, y - s);
            ctx.bezierCurveTo(x + s * 1.2, y - s * 0.1, x + s * 0.6, y + s * 0.9, x, y + s * 0.3);
            ctx.bezierCurveTo(x - s * 0.6, y + s * 0.9, x - s * 1.2, y - s * 0.1, x, y - s);
            ctx.moveTo(x, y + s * 0.2); ctx.lineTo(x + s * 0.35, y + s); ctx.lineTo(x - s * 0.35, y + s); ctx.closePath();
        } else { // club
            ctx.arc(x, y - s * 0.45, s * 0.42, 0, Math.PI * 2);
            ctx.moveTo(x - s * 0.4, y + s * 0.1); ctx.arc(x - s * 0.45, y + s * 0.1, s * 0.42, 0, Math.PI * 2);
            ctx.moveTo(x + s * 0.85, y + s * 0.1); ctx.arc(x + s * 0.45, y + s * 0.1, s * 0.42, 0, Math.PI * 2);
            ctx.moveTo(x, y); ctx.lineTo(x + s * 0.3, y + s); ctx.lineTo(x - s * 0.3, y + s); ctx.closePath();
        }
        ctx.fill();
    }

    function drawCard(ctx, id, x, y, w, h, lifted, focus) {
        ctx.save();
        ctx.shadowColor = 'rgba(0,0,0,0.3)'; ctx.shadowBlur = 4; ctx.shadowOffsetY = 2;
        Kit.fillRoundRect(ctx, x, y, w, h, w * 0.1, lifted ? '#fffbe6' : '#ffffff');
        ctx.restore();
        Kit.strokeRoundRect(ctx, x, y, w, h, w * 0.1, focus ? '#1e88e5' : '#9aa2b1', focus ? 3 : 1);
        var r = D.rank(id), u = w / 74;
        if (r >= 16) {
            var col = r === 17 ? '#c62828' : '#263238';
            var word = Kit.lang === 'zh' ? (r === 17 ? '大王' : '小王') : 'JOKER';
            // On a small card the letters would crowd each other: the star's colour tells the jokers
            // apart there (red the big one).
            if (14 * u * Kit.cssScale(ctx) >= Kit.minTextPx + 0.5) {
                ctx.save(); ctx.translate(x + 13 * u, y + 8 * u);
                for (var i = 0; i < word.length; i++) Kit.fitText(ctx, word[i], 0, i * 14 * u + 6 * u, 16 * u, 14 * u, {weight: 'bold', color: col});
                ctx.restore();
            }
            star(ctx, x + w * 0.62, y + h * 0.6, w * 0.22, col);
            return;
        }
        var suit = id & 3, red = suit === 1 || suit === 3, c = red ? '#c62828' : '#1f2933';
        var label = D.label(id); // "10" takes the card's whole corner, from its left edge
        // On a small card a letter at the text floor is wider than the corner: it may take half
        // the card's width, from the left edge, rather than end in "…".
        // The label keeps inside the card even where the text floor makes it taller than planned.
        var fs = Math.max(22 * u, (Kit.minTextPx + 0.02) / Kit.cssScale(ctx)), ly = y + Math.max(15 * u, fs * 0.6 + 2 * u);
        if (label.length > 1) Kit.fitText(ctx, label, x + 2 * u, ly, Math.max(30 * u, w * 0.55), 22 * u, {align: 'left', weight: 'bold', color: c});
        else if (24 * u * Kit.cssScale(ctx) < Kit.minTextPx) Kit.fitText(ctx, label, x + 3 * u, ly, w * 0.5, 22 * u, {align: 'left', weight: 'bold', color: c});
        else Kit.fitText(ctx, label, x + 14 * u, ly, 24 * u, 22 * u, {weight: 'bold', color: c});
        ctx.fillStyle = c;
        suitPath(ctx, suit, x + 14 * u, Math.max(y + 36 * u, ly + fs * 0.5 + 8 * u), 7 * u);
        suitPath(ctx, suit, x + w * 0.62, y + h * 0.62, 15 * u);
    }
    function star(ctx, x, y, r, col) {
        ctx.beginPath();
        for (var i = 0; i < 10; i++) {
            var a = -Math.PI / 2 + i * Math.PI / 5, rr = i % 2 ? r * 0.45 : r;
            ctx.lineTo(x + Math.cos(a) * rr, y + Math.sin(a) * rr);
        }
        ctx.closePath(); ctx.fillStyle = col; ctx.fill();
    }
    function drawBack(ctx, x, y, w, h) {
        Kit.fillRoundRect(ctx, x, y, w, h, w * 0.1, '#2e5d9f');
        Kit.strokeRoundRect(ctx, x + 3, y + 3, w - 6, h - 6, w * 0.08, '#9cc3f5', 1.5);
        ctx.fillStyle = 'rgba(156,195,245,0.55)';
        ctx.beginPath();
        ctx.moveTo(x + w / 2, y + h * 0.22); ctx.lineTo(x + w * 0.78, y + h / 2);
        ctx.lineTo(x + w / 2, y + h * 0.78); ctx.lineTo(x + w * 0.22, y + h / 2); ctx.closePath();
        ctx.fill();
    }

    // Face of a computer player: a round face of our own with a hat for the landlord.
    function drawFace(ctx, seat, x, y, r) {
        var colors = ['#ffcc80', '#a5d6a7', '#90caf9'];
        ctx.beginPath(); ctx.arc(x, y, r, 0, Math.PI * 2); ctx.fillStyle = colors[seat]; ctx.fill();
        ctx.lineWidth = 3; ctx.strokeStyle = '#3e2723'; ctx.stroke();
        ctx.fillStyle = '#3e2723';
        ctx.beginPath(); ctx.arc(x - r * 0.35, y - r * 0.1, r * 0.1, 0, Math.PI * 2); ctx.arc(x + r * 0.35, y - r * 0.1, r * 0.1, 0, Math.PI * 2); ctx.fill();
        ctx.beginPath(); ctx.arc(x, y + r * 0.2, r * 0.35, 0.2, Math.PI - 0.2); ctx.lineWidth = 2.5; ctx.stroke();
        if (st && st.landlord === seat) {
            ctx.fillStyle = '#ffb300';
            ctx.beginPath();
            ctx.moveTo(x - r * 0.8, y - r * 0.75); ctx.lineTo(x - r * 0.8, y - r * 1.35); ctx.lineTo(x - r * 0.4, y - r * 1.0);
            ctx.lineTo(x, y - r * 1.5); ctx.lineTo(x + r * 0.4, y - r * 1.0); ctx.lineTo(x + r * 0.8, y - r * 1.35); ctx.lineTo(x + r * 0.8, y - r * 0.75);
            ctx.closePath(); ctx.fill(); ctx.strokeStyle = '#6d4c00'; ctx.lineWidth = 2; ctx.stroke();
        }
    }

    // Text laid on the felt sits on a dark backing, so that it reads wherever the felt is light.
    function onFelt(ctx, text, x, y, maxW, size, opts) {
        opts = opts || {};
        var l = Kit.layoutText(ctx, text, maxW, size, opts), wide = 0;
        ctx.font = Kit.font(l.size, opts.weight);
        l.lines.forEach(function (line) { wide = Math.max(wide, ctx.measureText(line).width); });
        var pad = l.size * 0.4, left = opts.align === 'left' ? x : opts.align === 'right' ? x - wide : x - wide / 2;
        Kit.fillRoundRect(ctx, left - pad, y - l.height / 2 - pad * 0.5, wide + 2 * pad, l.height + pad, l.size * 0.5, 'rgba(10,40,26,0.72)');
        Kit.fitText(ctx, text, x, y, maxW, size, opts);
    }

    function drawRow(ctx, ids, cx, y, w, h, align) {
        var step = Math.min(w * 0.55, 30), total = (ids.length - 1) * step + w;
        var x0 = align === 'left' ? cx : align === 'right' ? cx - total : cx - total / 2;
        ids.forEach(function (id, i) { drawCard(ctx, id, x0 + i * step, y, w, h); });
    }

    function button(ctx, id, text, x, y, w, h, color, enabled) {
        Kit.fillRoundRect(ctx, x, y, w, h, h / 2, enabled ? color : '#4b5a50');
        // In a small view the key hint in brackets gives way to the word.
        text = Kit.t(text);
        ctx.font = Kit.font(Math.max(h * 0.48, (Kit.minTextPx + 0.02) / Kit.cssScale(ctx)), 'bold');
        if (ctx.measureText(text).width > w - 16) text = text.replace(/\s*[(（][^)）]*[)）]$/, '');
        Kit.fitText(ctx, text, x + w / 2, y + h / 2 + 1, w - 16, h * 0.48, {weight: 'bold', color: enabled ? '#fff' : '#c9d2cc'});
        if (enabled) buttons.push({id: id, x: x, y: y, w: w, h: h});
    }

    function drawShown(ctx, seat, x, y, align) {
        var s = st.shown[seat];
        if (s === 'pass') onFelt(ctx, TX.pass, x + (align === 'left' ? 40 : align === 'right' ? -40 : 0), y + SH / 2, 120, 26, {weight: 'bold', color: '#ffe082'});
        else if (s && s.length) drawRow(ctx, s, x, y, SW, SH, align);
        if (st.phase === 'bid' && st.bids[seat] !== null) {
            var t = st.bids[seat] ? Kit.format(TX.bidN, {n: st.bids[seat]}) : Kit.t(TX.noBid);
            onFelt(ctx, t, x + (align === 'left' ? 40 : align === 'right' ? -40 : 0), y + SH / 2, 140, 26, {weight: 'bold', color: '#ffe082'});
        }
    }

    function drawSeat(ctx, seat, x, y, align, g) {
        var tag = seatTags(st)[seat];
        drawFace(ctx, seat, x, y, 30);
        onFelt(ctx, tag.name, x, y + 46, 110, 18, {weight: 'bold', color: '#fff'});
        if (tag.role) onFelt(ctx, tag.role, x, y + 68, 110, 16, {color: st.landlord === seat ? '#ffcc80' : '#c8e6c9'});
        var n = st.hands[seat].length, reveal = st.phase === 'done';
        if (reveal) {
            var cols = Math.min(n, 10);
            st.hands[seat].forEach(function (id, i) {
                var cx = align === 'left' ? x - 44 + (i % 10) * 22 : x + 20 - cols * 22 + (i % 10) * 22;
                drawCard(ctx, id, cx, y + 86 + Math.floor(i / 10) * 40, 38, 54);
            });
        } else {
            drawBack(ctx, x - 20, y + 86, 40, 56);
            Kit.fillRoundRect(ctx, x - 15, y + 102, 30, 24, 8, 'rgba(13,40,80,0.85)');
            Kit.fitText(ctx, String(n), x, y + 114, 28, 20, {weight: 'bold', color: '#fff'});
            if (n <= 2 && st.phase === 'play') Kit.fitText(ctx, Kit.format(TX.cards, {n: n}), x, y + 156, 110, 16, {weight: 'bold', color: '#ff8a80'});
        }
        if (tag.turn) { ctx.beginPath(); ctx.arc(x, y, 36, 0, Math.PI * 2); ctx.strokeStyle = '#ffeb3b'; ctx.lineWidth = 3; ctx.stroke(); }
    }

    function layoutHand() {
        var ids = st.hands[0], n = ids.length, step = Math.min(CW * 0.62, (W - 60 - CW) / Math.max(1, n - 1));
        var total = (n - 1) * step + CW, x0 = (W - total) / 2, y = H - CH - 14;
        handBoxes = ids.map(function (id, i) {
            return {id: id, x: x0 + i * step, y: sel[id] ? y - 22 : y, w: i === n - 1 ? CW : step, full: CW};
        });
    }

    function drawTable(g, ctx) {
        buttons = [];
        var grad = ctx.createRadialGradient(W / 2, H * 0.45, 60, W / 2, H * 0.5, W * 0.7);
        grad.addColorStop(0, '#2f8a5b'); grad.addColorStop(1, '#17583a');
        ctx.fillStyle = grad; ctx.fillRect(0, 0, W, H);
        ctx.strokeStyle = 'rgba(255,255,255,0.08)'; ctx.lineWidth = 2;
        ctx.beginPath(); ctx.ellipse(W / 2, H * 0.48, W * 0.42, H * 0.36, 0, 0, Math.PI * 2); ctx.stroke();
        if (!st) return;
        // The three bottom cards: face down until the landlord takes them.
        var bx = W / 2 - (3 * 40 + 16) / 2;
        st.bottom.forEach(function (id, i) {
            if (st.phase === 'bid' || st.phase === 'redeal') drawBack(ctx, bx + i * 48, 10, 40, 56);
            else drawCard(ctx, id, bx + i * 48, 10, 40, 56);
        });
        Kit.fitText(ctx, Kit.format(TX.stake, {b: Math.max(1, st.high), m: Math.pow(2, st.bombs)}), 20, 24, 300, 18, {align: 'left', weight: 'bold', color: '#fff'});
        var t = total(g);
        Kit.fitText(ctx, Kit.format(TX.total, {t: (t > 0 ? '+' : '') + t}), W - 20, 24, 260, 18, {align: 'right', weight: 'bold', color: '#ffe082'});

        drawSeat(ctx, 2, 64, 120, 'left', g);
        drawSeat(ctx, 1, W - 64, 120, 'right', g);
        drawShown(ctx, 2, 140, 150, 'left');
        drawShown(ctx, 1, W - 140, 150, 'right');
        drawShown(ctx, 0, W / 2, 268, 'center');

        // The player's own hand.
        layoutHand();
        handBoxes.forEach(function (b, i) { drawCard(ctx, b.id, b.x, b.y, CW, CH, sel[b.id], myTurn() && i === cursor && g._kbd); });
        // The player's own seat: the face with "You" beside it, the side beneath.
        var own = seatTags(st)[0], fy = H - CH - 60;
        drawFace(ctx, 0, 44, fy, 22);
        if (own.turn) { ctx.beginPath(); ctx.arc(44, fy, 27, 0, Math.PI * 2); ctx.strokeStyle = '#ffeb3b'; ctx.lineWidth = 3; ctx.stroke(); }
        onFelt(ctx, own.role ? Kit.t(own.name) + ' · ' + Kit.t(own.role) : own.name, 76, fy, 220, 20, {align: 'left', weight: 'bold', color: st.landlord === 0 ? '#ffcc80' : '#fff'});

        // Buttons and prompts above the hand.
        var by = H - CH - 84, bh = 40;
        if (myBid()) {
            onFelt(ctx, TX.yourBid, W / 2, by - 22, 300, 20, {weight: 'bold', color: '#fff'});
            var bw = 110, bx0 = W / 2 - (4 * bw + 3 * 14) / 2;
            button(ctx, 'bid0', Kit.t(TX.noBid) + ' (0)', bx0, by, bw, bh, '#546e7a', true);
            for (var n = 1; n <= 3; n++) button(ctx, 'bid' + n, Kit.format(TX.bidN, {n: n}) + ' (' + n + ')', bx0 + n * (bw + 14), by, bw, bh, '#c2410c', n > st.high);
            if (g._kbd) Kit.strokeRoundRect(ctx, bx0 + bidFocus * (bw + 14) - 4, by - 4, bw + 8, bh + 8, bh / 2 + 4, '#ffffff', 3);
        } else if (myTurn()) {
            var w3 = 120, x3 = W / 2 - (3 * w3 + 2 * 16) / 2;
            button(ctx, 'pass', Kit.t(TX.pass) + ' (X)', x3, by, w3, bh, '#546e7a', !!prevShape());
            button(ctx, 'hint', Kit.t(TX.hint) + ' (H)', x3 + w3 + 16, by, w3, bh, '#1565c0', true);
            button(ctx, 'play', Kit.t(TX.play) + ' (Enter)', x3 + 2 * (w3 + 16), by, w3, bh, '#c2410c', true);
        }
        if (msg && msgTime > 0) {
            var mw = 420;
            Kit.fillRoundRect(ctx, W / 2 - mw / 2, H * 0.36, mw, 44, 12, 'rgba(0,0,0,0.6)');
            Kit.fitText(ctx, msg, W / 2, H * 0.36 + 22, mw - 24, 22, {weight: 'bold', color: '#fff'});
        }
        if (st.phase === 'done' && st.result) {
            var r = st.result, txt = Kit.t(r.winner === st.landlord ? TX.winLL : TX.winFarmers) + (r.spring ? '  ' + Kit.t(TX.spring) : '');
            Kit.fillRoundRect(ctx, W / 2 - 220, H * 0.36, 440, 48, 12, 'rgba(0,0,0,0.65)');
            Kit.fitText(ctx, txt, W / 2, H * 0.36 + 24, 400, 26, {weight: 'bold', color: '#ffe082'});
        }
    }

    function hitCard(p) {
        for (var i = handBoxes.length - 1; i >= 0; i--) {
            var b = handBoxes[i];
            if (p.x >= b.x && p.x < b.x + b.full && p.y >= b.y && p.y < b.y + CH) return i;
        }
        return -1;
    }

    function validState(d) {
        if (!d || typeof d !== 'object' || !Array.isArray(d.hands) || d.hands.length !== 3 || !Array.isArray(d.bottom)) return false;
        if (['bid', 'play', 'redeal'].indexOf(d.phase) < 0 || !Array.isArray(d.played) || !Array.isArray(d.shown) || !Array.isArray(d.plays)) return false;
        var seen = {}, n = 0;
        function ok(id) { if (typeof id !== 'number' || id !== (id | 0) || id < 0 || id > 53 || seen[id]) return false; seen[id] = true; n++; return true; }
        var all = d.hands[0].concat(d.hands[1], d.hands[2], d.played);
        if (d.phase !== 'play') all = all.concat(d.bottom);
        if (!all.every(ok) || n !== 54) return false;
        if (d.phase === 'play' && (d.landlord < 0 || d.landlord > 2 || d.turn < 0 || d.turn > 2)) return false;
        if (d.last && (!Array.isArray(d.last.cards) || !D.playable(d.last.cards, null))) return false;
        return true;
    }

    var game = Kit.game({
        id: 'game76',
        resumePaused: false, // turn-based: the computer players may take their turns while it waits
        title: TX.title,
        subtitle: {zh: '叫地主，先出完手牌的一方获胜', en: 'Bid for landlord; the first side to empty a hand wins'},
        controls: {zh: '点选牌  Enter：出牌  X：不出  H：提示  0-3：叫分  ←→ 空格：选牌  P：暂停', en: 'Click cards  Enter: play  X: pass  H: hint  0-3: bid  ←→ Space: pick  P: pause'},
        width: W, height: H,
        background: '#0f3d28',
        accent: '#ffcc80',
        lazy: true,
        hud: false,
        modes: [
            {id: 'easy', label: {zh: '简单', en: 'Easy'}},
            {id: 'normal', label: {zh: '中等', en: 'Normal'}},
            {id: 'hard', label: {zh: '困难', en: 'Hard'}}
        ],
        sounds: {
            card: {freq: 1200, to: 500, dur: 0.06, wave: 'noise', vol: 0.35},
            bomb: Kit.sfx.boom, bid: Kit.sfx.score, click: Kit.sfx.click,
            no: {freq: 200, dur: 0.12, wave: 'square', vol: 0.2},
            win: Kit.sfx.win, lose: Kit.sfx.lose
        },

        newRound: function () {
            st = null;
            newHand(this);
            save(this);
        },
        restore: function (d) {
            if (!validState(d)) return false;
            st = d;
            sel = {}; cursor = 0; hintList = null;
            wait = (st.phase === 'bid' && st.bidTurn !== 0) || (st.phase === 'play' && st.turn !== 0) || st.phase === 'redeal' ? 0.8 : 0;
            return true;
        },

        update: function (dt) {
            if (msgTime > 0) { msgTime -= dt; this.invalidate(); }
            if (wait > 0) {
                wait -= dt;
                this.invalidate();
                if (wait > 0) return;
                wait = 0;
                if (st.phase === 'done') {
                    var r = st.result, gain = r.gain;
                    this.over({win: gain > 0, score: gain,
                        title: Kit.format(gain > 0 ? TX.youWin : TX.youLose, {p: Math.abs(gain)}),
                        detail: Kit.t(r.winner === st.landlord ? TX.winLL : TX.winFarmers) + (r.spring ? '  ' + Kit.t(TX.spring) : '') +
                            '  ' + Kit.format(TX.stake, {b: Math.max(1, st.high), m: Math.pow(2, st.bombs)})});
                    return;
                }
                if (st.phase === 'redeal') { newHand(this); save(this); return; }
                if ((st.phase === 'bid' && st.bidTurn !== 0) || (st.phase === 'play' && st.turn !== 0)) computerTurn(this);
            }
        },

        onKey: function (k) {
            this._kbd = true;
            if (myBid()) {
                // Digits bid at once; the arrows move between the bid buttons and Space/Enter takes one.
                if (/^[0-3]$/.test(k)) { var v = Number(k); if (v === 0 || v > st.high) bid(this, 0, v); return; }
                if (k === 'ArrowLeft' || k === 'a' || k === 'ArrowRight' || k === 'd') {
                    var step = k === 'ArrowLeft' || k === 'a' ? 3 : 1;
                    do bidFocus = (bidFocus + step) % 4; while (bidFocus > 0 && bidFocus <= st.high);
                } else if ((k === ' ' || k === 'Enter') && (bidFocus === 0 || bidFocus > st.high)) bid(this, 0, bidFocus);
                return;
            }
            if (!myTurn()) return;
            var n = st.hands[0].length;
            if (k === 'ArrowLeft' || k === 'a') cursor = (cursor + n - 1) % n;
            else if (k === 'ArrowRight' || k === 'd') cursor = (cursor + 1) % n;
            else if (k === 'ArrowUp' || k === 'w' || k === ' ') { var id = st.hands[0][cursor]; if (sel[id]) delete sel[id]; else sel[id] = true; }
            else if (k === 'Enter') humanPlay(this);
            else if (k === 'x' || k === 'ArrowDown' || k === 's') humanPass(this);
            else if (k === 'h') hint(this);
        },
        onPointerDown: function (p) {
            this._kbd = false;
            if (!st || !myTurn()) return;
            var i = hitCard(p);
            if (i < 0) return;
            var id = st.hands[0][i];
            paint = {on: !sel[id], last: i};
            if (paint.on) sel[id] = true; else delete sel[id];
            cursor = i;
        },
        onPointerMove: function (p) {
            if (!p.down || !paint || !st || !myTurn()) return;
            var i = hitCard(p);
            if (i < 0 || i === paint.last) return;
            paint.last = i;
            var id = st.hands[0][i];
            if (paint.on) sel[id] = true; else delete sel[id];
        },
        onPointerUp: function () { paint = null; },
        onTap: function (p) {
            for (var i = 0; i < buttons.length; i++) {
                var b = buttons[i];
                if (p.x < b.x || p.x >= b.x + b.w || p.y < b.y || p.y >= b.y + b.h) continue;
                if (b.id.indexOf('bid') === 0) { if (myBid()) bid(this, 0, Number(b.id.slice(3))); }
                else if (b.id === 'pass') humanPass(this);
                else if (b.id === 'hint') hint(this);
                else if (b.id === 'play') humanPlay(this);
                return;
            }
        },

        draw: function (ctx) { drawTable(this, ctx); }
    });
    game._kbd = false;
})();
