// Minesweeper rules on any board shape: cells are numbered 0 … count-1 and the board's
// `neighbours(i)` gives the cells around cell i (8 on a square grid, 6 on a hex grid).

var Mines = (function () {
    // A fresh, unmined board. Mines are laid on the first reveal so that it is never a mine.
    function create(count, mines, neighbours) {
        var b = {count: count, mines: mines, neighbours: neighbours, laid: false, lost: false, exploded: -1,
                 mine: [], open: [], flag: [], opened: 0};
        for (var i = 0; i < count; i++) { b.mine.push(false); b.open.push(false); b.flag.push(false); }
        return b;
    }

    // Lays the mines at random, keeping `first` and, where the board has room, its neighbours free.
    function lay(b, first, rng) {
        var keep = {}, free = [];
        keep[first] = true;
        var around = b.neighbours(first);
        if (b.count - around.length - 1 >= b.mines) around.forEach(function (n) { keep[n] = true; });
        for (var i = 0; i < b.count; i++) if (!keep[i]) free.push(i);
        for (var k = 0; k < b.mines && free.length; k++) {
            var j = Math.floor(rng() * free.length);
            b.mine[free[j]] = true;
            free[j] = free[free.length - 1];
            free.pop();
        }
        b.laid = true;
    }

    function around(b, i) {
        var n = 0;
        b.neighbours(i).forEach(function (c) { if (b.mine[c]) n++; });
        return n;
    }
    function flagsAround(b, i) {
        var n = 0;
        b.neighbours(i).forEach(function (c) { if (b.flag[c]) n++; });
        return n;
    }

    // Opens a cell (and the empty area around it). Returns the list of cells opened; a mine
    // sets b.lost. Flagged or open cells do nothing.
    function reveal(b, i, rng) {
        if (b.lost || b.open[i] || b.flag[i]) return [];
        if (!b.laid) lay(b, i, rng);
        if (b.mine[i]) {
            b.open[i] = true;
            b.lost = true;
            b.exploded = i;
            return [i];
        }
        var out = [], stack = [i];
        while (stack.length) {
            var c = stack.pop();
            if (b.open[c] || b.flag[c] || b.mine[c]) continue;
            b.open[c] = true;
            b.opened++;
            out.push(c);
            if (around(b, c) === 0) stack.push.apply(stack, b.neighbours(c));
        }
        return out;
    }

    // Chording: on an open number whose flags around it match it, opens every other neighbour.
    function chord(b, i, rng) {
        if (b.lost || !b.open[i] || b.mine[i]) return [];
        var n = around(b, i);
        if (n === 0 || flagsAround(b, i) !== n) return [];
        var out = [];
        b.neighbours(i).forEach(function (c) { out = out.concat(reveal(b, c, rng)); });
        return out;
    }

    function toggleFlag(b, i) {
        if (b.lost || b.open[i]) return false;
        b.flag[i] = !b.flag[i];
        return true;
    }

    function won(b) { return !b.lost && b.laid && b.opened === b.count - b.mines; }

    function flags(b) { return b.flag.filter(Boolean).length; }

    // The board as plain data for storage, and back (null when damaged).
    function save(b) {
        function bits(list) { return list.map(function (v) { return v ? '1' : '0'; }).join(''); }
        return {count: b.count, mines: b.mines, laid: b.laid, mine: bits(b.mine), open: bits(b.open), flag: bits(b.flag)};
    }
    function load(d, count, mines, neighbours) {
        var re = /^[01]*$/;
        if (!d || d.count !== count || d.mines !== mines || typeof d.laid !== 'boolean') return null;
        if (['mine', 'open', 'flag'].some(function (k) { return typeof d[k] !== 'string' || d[k].length !== count || !re.test(d[k]); })) return null;
        var b = create(count, mines, neighbours);
        b.laid = d.laid;
        var laidMines = 0;
        for (var i = 0; i < count; i++) {
            b.mine[i] = d.mine[i] === '1';
            b.open[i] = d.open[i] === '1';
            b.flag[i] = d.flag[i] === '1' && !b.open[i];
            if (b.mine[i]) laidMines++;
            if (b.open[i] && b.mine[i]) return null; // a finished round is not resumed
            if (b.open[i]) b.opened++;
        }
        if (b.laid ? laidMines !== mines : laidMines !== 0 || b.opened !== 0) return null;
        if (won(b)) return null;
        return b;
    }

    // A round as the minesweeper games play it, whatever the board's shape: the clock, opening,
    // flagging and chording, the touch flag mode and long press, the keyboard cursor, and the round
    // kept in storage as {board, clock, started, cursor, flagMode}. The game gives `sizes` by mode
    // ({cols, rows, mines}), `neighbours(cols, rows)`, `layout(w, h)` (its layout for round.size,
    // with a `flagBtn` rectangle), `cellAt(p)` (-1 off the board) and the `won` and `lost` titles;
    // it draws from the returned round and passes `round.handlers` on to Kit.game.
    function round(o) {
        var r = {size: null, board: null, clock: 0, started: false, ending: null, cleared: 0, cursor: 0,
                 showCursor: false, flagMode: false, press: null, layout: null};

        function relayout(w, h) { r.layout = o.layout(w, h); }

        function keep(g) {
            g.saveRound({board: save(r.board), clock: Math.round(r.clock * 10) / 10, started: r.started, cursor: r.cursor, flagMode: r.flagMode});
        }

        function afterOpen(g, opened) {
            var b = r.board;
            if (!opened.length) return;
            r.started = true;
            if (b.lost) {
                g.play('boom');
                r.ending = 0.9;
                g.invalidate(1000);
                return;
            }
            g.play('open');
            if (won(b)) {
                // The cleared field, every mine flagged, stays in view a moment before the result.
                for (var i = 0; i < b.count; i++) if (b.mine[i]) b.flag[i] = true;
                r.cleared = Math.max(0.1, Math.round(r.clock * 10) / 10);
                r.ending = 1.2;
                g.clearRound();
                g.invalidate(1300);
                return;
            }
            keep(g);
        }

        // What a click does: open, chord on an open number, or flag (right button / flag mode).
        function act(g, i, flag) {
            var b = r.board;
            if (r.ending !== null || i < 0) return;
            if (b.open[i]) { afterOpen(g, chord(b, i, g.rng)); return; }
            if (flag) {
                if (toggleFlag(b, i)) { g.play('flag'); keep(g); }
                return;
            }
            afterOpen(g, reveal(b, i, g.rng));
        }

        r.relayout = relayout;
        r.handlers = {
            newRound: function (mode) {
                var s = r.size = o.sizes[mode] || o.sizes.easy;
                r.board = create(s.cols * s.rows, s.mines, o.neighbours(s.cols, s.rows));
                r.clock = 0; r.started = false; r.ending = null; r.cleared = 0; r.flagMode = false; r.press = null;
                r.cursor = Math.floor(s.rows / 2) * s.cols + Math.floor(s.cols / 2);
                relayout(this.width, this.height);
                keep(this);
            },
            restore: function (d) {
                var s = o.sizes[this.mode];
                if (!s || !d || typeof d.clock !== 'number' || !(d.clock >= 0)) return false;
                var b = load(d.board, s.cols * s.rows, s.mines, o.neighbours(s.cols, s.rows));
                if (!b) return false;
                r.size = s; r.board = b; r.clock = d.clock; r.started = !!d.started && b.laid; r.ending = null; r.cleared = 0; r.press = null;
                r.flagMode = !!d.flagMode;
                r.cursor = typeof d.cursor === 'number' && d.cursor >= 0 && d.cursor < b.count ? Math.floor(d.cursor) : 0;
                relayout(this.width, this.height);
                return true;
            },
            onResize: function (w, h) { if (r.size) relayout(w, h); },

            update: function (dt) {
                if (r.ending !== null) {
                    r.ending -= dt;
                    if (r.ending <= 0) {
                        r.ending = null;
                        if (r.cleared) {
                            var t = r.cleared;
                            r.cleared = 0;
                            this.over({win: true, score: t, title: o.won,
                                       detail: Kit.format({zh: '用时 {t} 秒', en: 'Time: {t} s'}, {t: t.toFixed(1)})});
                            return;
                        }
                        this.over({win: false, score: 0, title: o.lost,
                                   detail: Kit.format({zh: '已翻开 {n} 格', en: '{n} cells opened'}, {n: r.board.opened})});
                    }
                    return;
                }
                if (r.started) {
                    var before = Math.floor(r.clock);
                    r.clock += dt;
                    if (Math.floor(r.clock) !== before) { this.invalidate(); if (Math.floor(r.clock) % 5 === 0) keep(this); }
                }
                // A touch held still for a moment plants a flag.
                var press = r.press;
                if (press && press.touch && !press.done && !press.released && performance.now() - press.t > 420) {
                    press.done = true;
                    var i = o.cellAt(press.p);
                    if (i >= 0 && !r.board.open[i]) act(this, i, true);
                    this.invalidate();
                }
            },

            onPointerDown: function (p) {
                r.showCursor = false;
                r.press = {p: p, t: performance.now(), done: false, touch: p.touch};
                if (p.button === 2 || p.button === 1) {
                    // Right button flags at once (or chords on a number); the middle button only chords.
                    r.press.done = true;
                    var i = o.cellAt(p);
                    if (i >= 0 && (p.button === 2 || r.board.open[i])) act(this, i, p.button === 2 && !r.board.open[i]);
                }
            },
            onPointerMove: function (p) {
                var press = r.press;
                if (press && p.down && Kit.dist(p.x, p.y, press.p.x, press.p.y) > 10) press.done = true;
            },
            onPointerUp: function () { if (r.press) r.press.released = true; },
            onTap: function (p) {
                var pr = r.press;
                r.press = null;
                if (pr && pr.done) return;
                var fb = r.layout.flagBtn;
                if (p.x >= fb.x && p.x < fb.x + fb.w && p.y >= fb.y && p.y < fb.y + fb.h) {
                    r.flagMode = !r.flagMode;
                    this.play('click');
                    keep(this);
                    return;
                }
                var i = o.cellAt(p);
                if (i >= 0) { r.cursor = i; act(this, i, r.flagMode); }
            },

            onKey: function (k) {
                var cols = r.size.cols, x = r.cursor % cols, y = Math.floor(r.cursor / cols);
                var d = {ArrowLeft: [-1, 0], a: [-1, 0], ArrowRight: [1, 0], d: [1, 0], ArrowUp: [0, -1], w: [0, -1], ArrowDown: [0, 1], s: [0, 1]}[k];
                r.showCursor = true;
                if (d) {
                    x = Kit.clamp(x + d[0], 0, cols - 1);
                    y = Kit.clamp(y + d[1], 0, r.size.rows - 1);
                    r.cursor = y * cols + x;
                } else if (k === ' ' || k === 'Enter') {
                    act(this, r.cursor, false);
                } else if (k === 'f' || k === 'Shift') {
                    act(this, r.cursor, !r.board.open[r.cursor]);
                }
            }
        };
        return r;
    }

    return {create: create, lay: lay, reveal: reveal, chord: chord, toggleFlag: toggleFlag, around: around,
            won: won, flags: flags, save: save, load: load, round: round};
})();
