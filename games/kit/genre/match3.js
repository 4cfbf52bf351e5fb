// Swap-three boards, shared by the pack's match-3 games: the rules as plain functions over a
// JSON-able board, and a controller that turns taps, drags and keys into swaps and animates the
// clear, fall and refill cascade. Each game draws its own pieces and adds its own goal.
//
// A board is {w, h, k: [kind of each cell], s: [special of each cell], m: [cell exists] or null}.
// Cells are numbered row by row. Kind -1 is an empty cell (only between a clear and the refill),
// kind -2 the colour piece, which has no colour of its own.
// Specials: 1 clears its row, 2 clears its column, 3 clears the 3×3 around it, 4 (the colour
// piece) clears every piece of the kind it is swapped with.

var Match3 = (function () {
    var LINE_H = 1, LINE_V = 2, BOMB = 3, COLOUR = 4, NONE = -1, RAINBOW = -2;

    function exists(b, i) { return i >= 0 && i < b.w * b.h && (!b.m || !!b.m[i]); }
    function at(b, r, c) { return r >= 0 && r < b.h && c >= 0 && c < b.w ? r * b.w + c : -1; }

    // A board of w×h from rows of text ('.' no cell, a digit the kind, '#' a cell to be filled);
    // used by the tests and for shaped boards.
    function parse(rows) {
        var b = {w: rows[0].length, h: rows.length, k: [], s: [], m: null};
        var mask = [], holes = false;
        rows.forEach(function (row) {
            for (var c = 0; c < row.length; c++) {
                var ch = row[c];
                mask.push(ch !== '.');
                if (ch === '.') holes = true;
                b.k.push(/[0-9]/.test(ch) ? +ch : ch === '*' ? RAINBOW : NONE);
                b.s.push(ch === '*' ? COLOUR : 0);
            }
        });
        if (holes) b.m = mask;
        return b;
    }

    function clone(b) { return {w: b.w, h: b.h, k: b.k.slice(), s: b.s.slice(), m: b.m ? b.m.slice() : null}; }

    // Runs of three or more equal kinds in a row or a column: [{cells, dir: 'h'|'v', kind}].
    function runs(b) {
        var out = [];
        function scan(len, outer, index, dir) {
            for (var o = 0; o < outer; o++) {
                var start = 0;
                for (var p = 1; p <= len; p++) {
                    var a = index(o, start), c = p < len ? index(o, p) : -1;
                    var same = c >= 0 && exists(b, a) && exists(b, c) && b.k[a] >= 0 && b.k[c] === b.k[a];
                    if (same) continue;
                    if (p - start >= 3 && exists(b, a) && b.k[a] >= 0) {
                        var cells = [];
                        for (var q = start; q < p; q++) cells.push(index(o, q));
                        out.push({cells: cells, dir: dir, kind: b.k[a]});
                    }
                    start = p;
                }
            }
        }
        scan(b.w, b.h, function (r, c) { return r * b.w + c; }, 'h');
        scan(b.h, b.w, function (c, r) { return r * b.w + c; }, 'v');
        return out;
    }

    function adjacent(b, a, c) {
        if (!exists(b, a) || !exists(b, c)) return false;
        var ra = Math.floor(a / b.w), rc = Math.floor(c / b.w);
        return (ra === rc && Math.abs(a - c) === 1) || (a % b.w === c % b.w && Math.abs(ra - rc) === 1);
    }

    function swap(b, a, c) {
        var k = b.k[a], s = b.s[a];
        b.k[a] = b.k[c]; b.s[a] = b.s[c];
        b.k[c] = k; b.s[c] = s;
    }

    // A swap counts when it makes a run through one of the two cells, or when one of them is the
    // colour piece.
    function swapValid(b, a, c) {
        if (!adjacent(b, a, c)) return false;
        if (b.s[a] === COLOUR || b.s[c] === COLOUR) return true;
        swap(b, a, c);
        var ok = runs(b).some(function (r) { return r.cells.indexOf(a) >= 0 || r.cells.indexOf(c) >= 0; });
        swap(b, a, c);
        return ok;
    }

    function findMove(b) {
        for (var i = 0; i < b.w * b.h; i++) {
            if (!exists(b, i)) continue;
            var right = i % b.w < b.w - 1 ? i + 1 : -1, down = i + b.w < b.w * b.h ? i + b.w : -1;
            if (right >= 0 && swapValid(b, i, right)) return [i, right];
            if (down >= 0 && swapValid(b, i, down)) return [i, down];
        }
        return null;
    }
    function hasMove(b) { return findMove(b) !== null; }

    // Fills every empty cell with a kind that makes no run with the two cells left of or above it.
    function fillCalm(b, kinds, rng) {
        for (var i = 0; i < b.w * b.h; i++) {
            if (!exists(b, i) || b.k[i] !== NONE) continue;
            var r = Math.floor(i / b.w), c = i % b.w, bad = {};
            var l1 = at(b, r, c - 1), l2 = at(b, r, c - 2), u1 = at(b, r - 1, c), u2 = at(b, r - 2, c);
            if (l2 >= 0 && exists(b, l1) && exists(b, l2) && b.k[l1] === b.k[l2]) bad[b.k[l1]] = true;
            if (u2 >= 0 && exists(b, u1) && exists(b, u2) && b.k[u1] === b.k[u2]) bad[b.k[u1]] = true;
            var choice = [];
            for (var k = 0; k < kinds; k++) if (!bad[k]) choice.push(k);
            b.k[i] = choice.length ? rng.pick(choice) : rng.int(kinds);
            b.s[i] = 0;
        }
    }

    // A fresh board with no run on it and at least one move. `mask` (optional): rows of text,
    // '.' where there is no cell.
    function create(w, h, kinds, rng, mask) {
        var b;
        for (var tries = 0; tries < 200; tries++) {
            if (mask) b = parse(mask.map(function (row) { return row.replace(/[^.]/g, '#'); }));
            else b = {w: w, h: h, k: [], s: [], m: null};
            if (!mask) for (var i = 0; i < w * h; i++) { b.k.push(NONE); b.s.push(0); }
            fillCalm(b, kinds, rng);
            if (hasMove(b)) return b;
        }
        return b;
    }

    // Cells a fired special clears (besides itself).
    function blast(b, i, special, kindHint) {
        var out = [], r = Math.floor(i / b.w), c = i % b.w, j;
        if (special === LINE_H) for (j = 0; j < b.w; j++) out.push(r * b.w + j);
        else if (special === LINE_V) for (j = 0; j < b.h; j++) out.push(j * b.w + c);
        else if (special === BOMB) {
            for (var dr = -1; dr <= 1; dr++) for (var dc = -1; dc <= 1; dc++) { j = at(b, r + dr, c + dc); if (j >= 0) out.push(j); }
        } else if (special === COLOUR) {
            var kind = kindHint;
            if (kind === undefined || kind < 0) kind = commonKind(b);
            for (j = 0; j < b.w * b.h; j++) if (b.k[j] === kind) out.push(j);
        }
        return out.filter(function (x) { return exists(b, x); });
    }
    function commonKind(b) {
        var count = {}, best = -1, most = 0;
        b.k.forEach(function (k) { if (k >= 0) { count[k] = (count[k] || 0) + 1; if (count[k] > most) { most = count[k]; best = k; } } });
        return best;
    }

    // Clears what matches now and applies it to the board. `swapped` is [a, c] right after a
    // player's swap (the cells are already exchanged), or null for a cascade. With `specials`, a
    // run of four leaves a line piece, a run of five the colour piece and two crossing runs a bomb,
    // and every special caught in a clear fires. Returns
    // {cleared: [{i, k, s}], made: [{i, k, s}], fired: [{i, s}], kinds: {kind: count}, runs}.
    function clearStep(b, swapped, specials) {
        var gone = {}, made = [], fired = [], queue = [], rs = runs(b);
        function mark(i) { if (exists(b, i) && b.k[i] !== NONE && !gone[i]) { gone[i] = true; queue.push(i); } }
        if (swapped) {
            for (var q = 0; q < 2; q++) {
                var me = swapped[q], other = swapped[1 - q];
                if (b.s[me] !== COLOUR) continue;
                fired.push({i: me, s: COLOUR});
                gone[me] = true;
                if (b.s[other] === COLOUR) { for (var all = 0; all < b.w * b.h; all++) mark(all); break; }
                blast(b, me, COLOUR, b.k[other]).forEach(mark);
                break;
            }
        }
        rs.forEach(function (run) { run.cells.forEach(mark); });
        if (specials) {
            var inRun = {}, used = {};
            rs.forEach(function (run, n) { run.cells.forEach(function (i) { (inRun[i] = inRun[i] || []).push(n); }); });
            function spot(run) {
                if (swapped) for (var t = 0; t < 2; t++) if (run.cells.indexOf(swapped[t]) >= 0) return swapped[t];
                return run.cells[Math.floor((run.cells.length - 1) / 2)];
            }
            function place(i, k, s) { if (made.some(function (m) { return m.i === i; })) return; made.push({i: i, k: k, s: s}); }
            rs.forEach(function (run, n) {
                if (run.cells.length >= 5) { place(spot(run), RAINBOW, COLOUR); used[n] = true; }
            });
            Object.keys(inRun).forEach(function (key) {
                var list = inRun[key], i = +key;
                if (list.length < 2 || list.some(function (n) { return used[n]; })) return;
                place(i, b.k[i], BOMB);
                list.forEach(function (n) { used[n] = true; });
            });
            rs.forEach(function (run, n) {
                if (!used[n] && run.cells.length === 4) place(spot(run), run.kind, run.dir === 'h' ? LINE_H : LINE_V);
            });
        }
        // Specials caught in the clear fire, and what they clear can fire others in turn.
        while (queue.length) {
            var i = queue.shift();
            if (b.s[i] && !fired.some(function (f) { return f.i === i; })) {
                fired.push({i: i, s: b.s[i]});
                blast(b, i, b.s[i]).forEach(mark);
            }
        }
        var cleared = [], kinds = {};
        Object.keys(gone).forEach(function (key) {
            var i = +key;
            cleared.push({i: i, k: b.k[i], s: b.s[i]});
            if (b.k[i] >= 0) kinds[b.k[i]] = (kinds[b.k[i]] || 0) + 1;
            b.k[i] = NONE;
            b.s[i] = 0;
        });
        made.forEach(function (m) { b.k[m.i] = m.k; b.s[m.i] = m.s; });
        cleared.sort(function (x, y) { return x.i - y.i; });
        return {cleared: cleared, made: made, fired: fired, kinds: kinds, runs: rs};
    }

    // Lets the pieces of each column fall into the empty cells below them (skipping missing cells)
    // and fills the top with new pieces. Returns how many rows each cell's piece fell (for drawing).
    function collapse(b, kinds, rng) {
        var drop = b.k.map(function () { return 0; });
        for (var c = 0; c < b.w; c++) {
            var slots = [];
            for (var r = 0; r < b.h; r++) if (exists(b, r * b.w + c)) slots.push(r * b.w + c);
            var pieces = slots.filter(function (i) { return b.k[i] !== NONE; }).map(function (i) { return {k: b.k[i], s: b.s[i], row: Math.floor(i / b.w)}; });
            var fresh = slots.length - pieces.length, top = slots.length ? Math.floor(slots[0] / b.w) : 0;
            for (var n = 0; n < slots.length; n++) {
                var i = slots[n], row = Math.floor(i / b.w), p;
                if (n < fresh) p = {k: rng.int(kinds), s: 0, row: top - fresh + n};
                else p = pieces[n - fresh];
                b.k[i] = p.k; b.s[i] = p.s;
                drop[i] = row - p.row;
            }
        }
        return drop;
    }

    // Mixes the pieces until the board has no run and has a move (specials keep their places).
    function shuffle(b, kinds, rng) {
        for (var tries = 0; tries < 100; tries++) {
            var idx = [], ks = [];
            for (var i = 0; i < b.w * b.h; i++) if (exists(b, i) && !b.s[i]) { idx.push(i); ks.push(b.k[i]); }
            rng.shuffle(ks);
            idx.forEach(function (i, n) { b.k[i] = ks[n]; });
            if (!runs(b).length && hasMove(b)) return;
        }
        for (var j = 0; j < b.w * b.h; j++) if (exists(b, j) && !b.s[j]) b.k[j] = NONE;
        fillCalm(b, kinds, rng);
    }

    // A stored board as it was, or null when it is not a settled board of that size and kinds.
    function check(d, w, h, kinds) {
        if (!d || d.w !== w || d.h !== h || !Array.isArray(d.k) || !Array.isArray(d.s)) return null;
        if (d.k.length !== w * h || d.s.length !== w * h) return null;
        if (d.m !== null && d.m !== undefined && (!Array.isArray(d.m) || d.m.length !== w * h)) return null;
        var b = {w: w, h: h, k: d.k.slice(), s: d.s.slice(), m: d.m ? d.m.map(function (x) { return !!x; }) : null};
        for (var i = 0; i < w * h; i++) {
            var k = b.k[i], s = b.s[i];
            if (s !== 0 && s !== LINE_H && s !== LINE_V && s !== BOMB && s !== COLOUR) return null;
            if (!exists(b, i)) continue;
            if (s === COLOUR ? k !== RAINBOW : !(k === Math.floor(k) && k >= 0 && k < kinds)) return null;
        }
        if (runs(b).length) return null;
        return b;
    }

    // ------------------------------------------------------------------ level runs

    // What a board that has come to rest means in a run of levels each played in a limited number
    // of moves (call it from onSettled): a level whose goal is met (`o.met`) plays 'up' and leads on
    // through `o.next()`; a level of `o.level` whose moves (`o.moves`) ran out short of it ends the
    // round, and the next round retries that level with the score the run had when it began
    // (`o.startScore`); otherwise the round is kept through `o.save()`.
    function settleLevel(g, o) {
        var end = levelEnd(o);
        if (end === 'next') {
            g.play('up');
            o.next();
            return;
        }
        if (end === 'save') { o.save(); return; }
        g.store.set('retry', end.retry);
        g.over({win: false, title: {zh: '步数用完了', en: 'Out of moves'},
                detail: Kit.format({zh: '第 {n} 关未完成，再来一局重试本关', en: 'Level {n} not cleared: play again to retry it'}, {n: o.level})});
    }
    // The rule behind settleLevel: 'next', 'save', or {retry: {level, score}} for a level lost.
    function levelEnd(o) {
        if (o.met) return 'next';
        if (o.moves > 0) return 'save';
        return {retry: {level: o.level, score: Math.max(0, o.startScore || 0)}};
    }
    // Where a fresh round of a level run begins, from the stored retry point (or nothing): the
    // level lost last with the score the run had at its start, else level 1 from nothing.
    function retryPoint(d) {
        var ok = !!d && typeof d.level === 'number' && Math.floor(d.level) === d.level && d.level >= 1 && d.level <= 999 &&
            typeof d.score === 'number' && isFinite(d.score) && d.score >= 0;
        return ok ? {level: d.level, score: Math.floor(d.score)} : {level: 1, score: 0};
    }
    // For newRound: the start of this round, taken from the store once (a restart during the
    // retried level then begins a fresh run at level 1).
    function runStart(g) {
        var p = retryPoint(g.store.get('retry', 1));
        g.store.remove('retry');
        return p;
    }

    // ------------------------------------------------------------------ level goals

    // A level's goal, which changes from level to level so that the levels play differently:
    // {type: 'score', need} points made within the level, {type: 'kind', kind, need} pieces of one
    // kind cleared, {type: 'specials', need} specials made (a run of four or more, or crossing
    // runs). Level 1 and every third level after it ask for points (o.score(level)); the others
    // for a kind (o.kinds kinds on the board) or, on every third level where the game makes
    // specials (o.specials), for specials. `have` counts the progress.
    function levelGoal(level, o, rng) {
        var step = (level - 1) % 3;
        if (step === 0) return {type: 'score', need: o.score(level), have: 0};
        if (step === 2 && o.specials) return {type: 'specials', need: 2 + Math.floor(level / 6), have: 0};
        return {type: 'kind', kind: rng.int(o.kinds), need: 12 + 2 * level, have: 0};
    }
    // Counts a clear (the controller's info, and the points it made) towards the goal; true when
    // the goal is met.
    function advanceGoal(goal, info, points) {
        if (goal.type === 'score') goal.have += points;
        else if (goal.type === 'kind') goal.have += info.kinds[goal.kind] || 0;
        else goal.have += info.made.length;
        return goal.have >= goal.need;
    }
    function goalMet(goal) { return goal.have >= goal.need; }
    // A stored goal, checked (null when damaged).
    function checkGoal(d, kinds) {
        if (!d || ['score', 'kind', 'specials'].indexOf(d.type) < 0) return null;
        function count(v) { return typeof v === 'number' && v >= 0 && v === Math.floor(v) && v < 1e9; }
        if (!count(d.need) || d.need < 1 || !count(d.have)) return null;
        if (d.type === 'kind' && !(count(d.kind) && d.kind < kinds)) return null;
        var g = {type: d.type, need: d.need, have: d.have};
        if (d.type === 'kind') g.kind = d.kind;
        return g;
    }
    // What the goal asks, to show the player: `name(kind)` gives a kind's name {zh, en}.
    function goalText(goal, name) {
        if (goal.type === 'score') return Kit.format({zh: '得到 {n} 分', en: 'Score {n}'}, {n: goal.need});
        if (goal.type === 'specials') return Kit.format({zh: '做出 {n} 个特效块', en: 'Make {n} specials'}, {n: goal.need});
        var k = name(goal.kind);
        return Kit.format({zh: '消除 {n} 个{k}', en: 'Clear {n} {k}'}, {n: goal.need, k: Kit.lang === 'zh' ? k.zh : k.en});
    }

    // ------------------------------------------------------------------ the controller

    // opts: {kinds, specials, rng: function () → the game's rng, drawPiece(ctx, kind, cx, cy, size, cell),
    //        drawCell(ctx, x, y, size, cell) optional, onSwap(), onMatch(info, chain), onSettled(chain),
    //        onBad(), ring: colour of the selection, mark: colour of the specials' marks (white)}
    function Controller(opts) {
        this.o = opts;
        this.b = null;
        this.x = 0; this.y = 0; this.cell = 40;
        this.sel = -1; this.cursor = -1; this.press = null;
        this.phase = 'idle'; this.t = 0; this.dur = 0; this.idleFor = 0; this.hint = null;
        this.drop = null; this.ghosts = []; this.chain = 0; this.swapPair = null; this.keyed = false;
    }
    Controller.prototype.set = function (b) {
        this.b = b; this.phase = 'idle'; this.sel = -1; this.press = null; this.ghosts = []; this.drop = null;
        this.idleFor = 0; this.hint = null;
        if (this.cursor < 0 || !exists(b, this.cursor)) this.cursor = Math.floor(b.h / 2) * b.w + Math.floor(b.w / 2);
    };
    Controller.prototype.layout = function (x, y, cell) { this.x = x; this.y = y; this.cell = cell; };
    Controller.prototype.busy = function () { return this.phase !== 'idle'; };
    Controller.prototype.cellAt = function (px, py) {
        var c = Math.floor((px - this.x) / this.cell), r = Math.floor((py - this.y) / this.cell);
        if (c < 0 || r < 0 || c >= this.b.w || r >= this.b.h) return -1;
        var i = r * this.b.w + c;
        return exists(this.b, i) ? i : -1;
    };
    Controller.prototype.pointerDown = function (p) {
        if (!this.b) return;
        var i = this.cellAt(p.x, p.y);
        this.keyed = false;
        this.press = i >= 0 && !this.busy() ? {i: i, x: p.x, y: p.y} : null;
    };
    // A drag of about half a cell swaps the pressed piece with its neighbour that way.
    Controller.prototype.pointerMove = function (p) {
        if (!this.press || !p.down || this.busy()) return;
        var dx = p.x - this.press.x, dy = p.y - this.press.y;
        if (Math.max(Math.abs(dx), Math.abs(dy)) < this.cell * 0.45) return;
        var i = this.press.i, r = Math.floor(i / this.b.w), c = i % this.b.w;
        var j = Math.abs(dx) > Math.abs(dy) ? at(this.b, r, c + (dx > 0 ? 1 : -1)) : at(this.b, r + (dy > 0 ? 1 : -1), c);
        this.press = null;
        this.sel = -1;
        if (j >= 0) this.trySwap(i, j);
    };
    // A tap selects a piece; a tap on a neighbour of the selected piece swaps them.
    Controller.prototype.tap = function (p) {
        if (!this.b || this.busy()) return;
        var i = this.cellAt(p.x, p.y);
        this.press = null;
        if (i < 0) { this.sel = -1; return; }
        this.cursor = i;
        if (this.sel >= 0 && this.sel !== i && adjacent(this.b, this.sel, i)) { var a = this.sel; this.sel = -1; this.trySwap(a, i); }
        else this.sel = this.sel === i ? -1 : i;
    };
    // Arrows move the cursor, Space/Enter picks the piece under it; an arrow with a piece picked
    // swaps it that way.
    Controller.prototype.key = function (k) {
        if (!this.b) return false;
        var d = {ArrowLeft: [0, -1], a: [0, -1], ArrowRight: [0, 1], d: [0, 1], ArrowUp: [-1, 0], w: [-1, 0], ArrowDown: [1, 0], s: [1, 0]}[k];
        this.keyed = true;
        if (d) {
            var r = Math.floor(this.cursor / this.b.w), c = this.cursor % this.b.w, j = at(this.b, r + d[0], c + d[1]);
            while (j >= 0 && !exists(this.b, j)) { r += d[0]; c += d[1]; j = at(this.b, r + d[0], c + d[1]); }
            if (j < 0) return true;
            if (this.sel >= 0 && !this.busy()) { var a = this.sel; this.sel = -1; this.cursor = j; this.trySwap(a, j); }
            else this.cursor = j;
            return true;
        }
        if (k === ' ' || k === 'Enter') {
            if (!this.busy()) this.sel = this.sel === this.cursor ? -1 : this.cursor;
            return true;
        }
        return false;
    };
    // Handlers for Kit.game that hand the player's pointer and keys to the controller.
    Controller.prototype.input = function () {
        var c = this;
        return {
            onPointerDown: function (p) { c.pointerDown(p); },
            onPointerMove: function (p) { c.pointerMove(p); },
            onTap: function (p) { c.tap(p); },
            onKey: function (k) { c.key(k); }
        };
    };
    Controller.prototype.trySwap = function (a, c) {
        if (this.busy() || !adjacent(this.b, a, c)) return;
        this.swapPair = [a, c];
        this.swapOk = swapValid(this.b, a, c);
        this.go('swap', 0.16);
        this.hint = null;
        this.idleFor = 0;
    };
    Controller.prototype.go = function (phase, dur) { this.phase = phase; this.t = 0; this.dur = dur; };
    Controller.prototype.startClear = function (swapped) {
        var info = clearStep(this.b, swapped, !!this.o.specials);
        this.ghosts = info.cleared.filter(function (g) { return !info.made.some(function (m) { return m.i === g.i; }); });
        this.made = info.made;
        this.chain++;
        if (this.o.onMatch) this.o.onMatch(info, this.chain);
        this.go('clear', 0.22);
    };
    Controller.prototype.update = function (dt) {
        if (!this.b) return;
        if (this.phase === 'idle') {
            this.idleFor += dt;
            if (this.idleFor > 6 && !this.hint) this.hint = findMove(this.b);
            return;
        }
        this.t += dt;
        if (this.t < this.dur) return;
        var rng = this.o.rng();
        if (this.phase === 'swap') {
            if (!this.swapOk) { this.go('back', 0.16); if (this.o.onBad) this.o.onBad(); return; }
            swap(this.b, this.swapPair[0], this.swapPair[1]);
            this.chain = 0;
            if (this.o.onSwap) this.o.onSwap();
            this.startClear(this.swapPair);
            this.swapPair = null;
        } else if (this.phase === 'back') {
            this.swapPair = null;
            this.go('idle', 0);
        } else if (this.phase === 'clear') {
            this.ghosts = [];
            this.drop = collapse(this.b, this.o.kinds, rng);
            var most = Math.max.apply(null, this.drop.concat([1]));
            this.go('fall', 0.09 + 0.05 * most);
        } else if (this.phase === 'fall') {
            this.drop = null;
            if (runs(this.b).length) { this.startClear(null); return; }
            if (!hasMove(this.b)) { shuffle(this.b, this.o.kinds, rng); this.go('mix', 0.35); return; }
            this.settle();
        } else if (this.phase === 'mix') {
            this.settle();
        }
    };
    Controller.prototype.settle = function () {
        this.go('idle', 0);
        this.idleFor = 0;
        if (this.o.onSettled) this.o.onSettled(this.chain);
    };
    Controller.prototype.draw = function (ctx) {
        var b = this.b, s = this.cell, self = this;
        if (!b) return;
        var p = this.dur ? Kit.clamp(this.t / this.dur, 0, 1) : 1;
        for (var i = 0; i < b.w * b.h; i++) {
            if (!exists(b, i)) continue;
            var x = this.x + (i % b.w) * s, y = this.y + Math.floor(i / b.w) * s;
            if (this.o.drawCell) this.o.drawCell(ctx, x, y, s, i);
        }
        ctx.save();
        ctx.beginPath();
        ctx.rect(this.x, this.y, b.w * s, b.h * s);
        ctx.clip();
        var pulse = this.hint ? 1 + 0.08 * Math.sin(performance.now() / 120) : 1;
        for (var j = 0; j < b.w * b.h; j++) {
            if (!exists(b, j) || b.k[j] === NONE) continue;
            var cx = this.x + (j % b.w + 0.5) * s, cy = this.y + (Math.floor(j / b.w) + 0.5) * s, size = s;
            if (this.swapPair && (j === this.swapPair[0] || j === this.swapPair[1])) {
                var other = j === this.swapPair[0] ? this.swapPair[1] : this.swapPair[0];
                var f = this.phase === 'swap' ? Kit.easeOut(p) : 1 - Kit.easeOut(p);
                cx += ((other % b.w) - (j % b.w)) * s * f;
                cy += (Math.floor(other / b.w) - Math.floor(j / b.w)) * s * f;
            }
            if (this.phase === 'fall' && this.drop && this.drop[j]) cy -= this.drop[j] * s * (1 - p * p);
            if (this.phase === 'mix') size = s * (0.4 + 0.6 * p);
            if (this.phase === 'clear' && this.made && this.made.some(function (m) { return m.i === j; })) size = s * (1 + 0.25 * Math.sin(p * Math.PI));
            if (this.hint && (j === this.hint[0] || j === this.hint[1])) size *= pulse;
            this.piece(ctx, b.k[j], b.s[j], cx, cy, size);
        }
        this.ghosts.forEach(function (g) {
            var gx = self.x + (g.i % b.w + 0.5) * s, gy = self.y + (Math.floor(g.i / b.w) + 0.5) * s;
            ctx.globalAlpha = 1 - p;
            self.piece(ctx, g.k, g.s, gx, gy, s * (1 + 0.3 * p));
            ctx.globalAlpha = 1;
        });
        ctx.restore();
        var ring = this.o.ring || '#ffffff';
        if (this.sel >= 0) Kit.strokeRoundRect(ctx, this.x + (this.sel % b.w) * s + 2, this.y + Math.floor(this.sel / b.w) * s + 2, s - 4, s - 4, s * 0.18, ring, Math.max(2, s * 0.07));
        if (this.keyed && this.cursor >= 0) {
            ctx.setLineDash([s * 0.12, s * 0.08]);
            Kit.strokeRoundRect(ctx, this.x + (this.cursor % b.w) * s + 4, this.y + Math.floor(this.cursor / b.w) * s + 4, s - 8, s - 8, s * 0.15, ring, Math.max(1.5, s * 0.04));
            ctx.setLineDash([]);
        }
    };
    // A piece: the game's drawing of its kind (kept as a picture, drawn once per kind and size),
    // with the special's mark over it.
    Controller.prototype.piece = function (ctx, k, sp, cx, cy, size) {
        if (sp === COLOUR) { drawRainbow(ctx, cx, cy, size); return; }
        var pic = Kit.sprite(this, ctx, k, this.cell, function (c, s) { this.o.drawPiece(c, k, s / 2, s / 2, s); });
        if (pic) ctx.drawImage(pic, cx - size * 0.6, cy - size * 0.6, size * 1.2, size * 1.2);
        else this.o.drawPiece(ctx, k, cx, cy, size);
        if (sp === LINE_H || sp === LINE_V) {
            ctx.save();
            ctx.translate(cx, cy);
            if (sp === LINE_V) ctx.rotate(Math.PI / 2);
            ctx.fillStyle = this.o.mark || 'rgba(255,255,255,0.85)';
            ctx.fillRect(-size * 0.42, -size * 0.13, size * 0.84, size * 0.07);
            ctx.fillRect(-size * 0.42, size * 0.06, size * 0.84, size * 0.07);
            ctx.beginPath();
            ctx.moveTo(size * 0.47, 0); ctx.lineTo(size * 0.36, -size * 0.1); ctx.lineTo(size * 0.36, size * 0.1);
            ctx.moveTo(-size * 0.47, 0); ctx.lineTo(-size * 0.36, -size * 0.1); ctx.lineTo(-size * 0.36, size * 0.1);
            ctx.fill();
            ctx.restore();
        } else if (sp === BOMB) {
            ctx.save();
            ctx.strokeStyle = this.o.mark || 'rgba(255,255,255,0.9)';
            ctx.lineWidth = size * 0.06;
            ctx.setLineDash([size * 0.09, size * 0.06]);
            ctx.beginPath();
            ctx.arc(cx, cy, size * 0.44, 0, Math.PI * 2);
            ctx.stroke();
            ctx.restore();
        }
    };
    function drawRainbow(ctx, cx, cy, size) {
        var cols = ['#ff4d5e', '#ffa31a', '#ffe14d', '#4cd964', '#3aa7ff', '#a15cff'];
        for (var n = 0; n < 6; n++) {
            ctx.beginPath();
            ctx.moveTo(cx, cy);
            ctx.arc(cx, cy, size * 0.4, n * Math.PI / 3, (n + 1) * Math.PI / 3);
            ctx.closePath();
            ctx.fillStyle = cols[n];
            ctx.fill();
        }
        ctx.beginPath();
        ctx.arc(cx, cy, size * 0.16, 0, Math.PI * 2);
        ctx.fillStyle = '#ffffff';
        ctx.fill();
    }

    return {LINE_H: LINE_H, LINE_V: LINE_V, BOMB: BOMB, COLOUR: COLOUR, NONE: NONE, RAINBOW: RAINBOW,
            parse: parse, clone: clone, exists: exists, runs: runs, adjacent: adjacent, swap: swap,
            swapValid: swapValid, findMove: findMove, hasMove: hasMove, create: create, clearStep: clearStep,
            collapse: collapse, shuffle: shuffle, check: check, settleLevel: settleLevel,
            levelEnd: levelEnd, retryPoint: retryPoint, runStart: runStart,
            levelGoal: levelGoal, advanceGoal: advanceGoal, goalMet: goalMet, checkGoal: checkGoal, goalText: goalText, Controller: Controller};
})();
