// 俄罗斯方块: falling blocks on a 10×20 well. Seven pieces from a shuffled bag, hold, three next
// pieces, a ghost of the landing place, levels every ten lines, and a sprint mode (40 lines against
// the clock). Pieces turn about fixed centres in their boxes; a turn that does not fit tries four
// more places from a table per piece and turn (one for I, one for the rest), so a piece turns out of
// a wall or into a slot under an overhang. Rules in RulesBlocks (tested by rules.test.js).

var RulesBlocks = (function () {
    var COLS = 10, ROWS = 20;
    var SHAPES = {
        I: [[0, 0, 0, 0], [1, 1, 1, 1], [0, 0, 0, 0], [0, 0, 0, 0]],
        O: [[1, 1], [1, 1]],
        T: [[0, 1, 0], [1, 1, 1], [0, 0, 0]],
        S: [[0, 1, 1], [1, 1, 0], [0, 0, 0]],
        Z: [[1, 1, 0], [0, 1, 1], [0, 0, 0]],
        J: [[1, 0, 0], [1, 1, 1], [0, 0, 0]],
        L: [[0, 0, 1], [1, 1, 1], [0, 0, 0]]
    };
    var KINDS = 'IOTSZJL';
    // Places tried in order when a turn does not fit where it is, by the turn from state a to state b
    // ('ab'; states 0 spawn, 1 right, 2 upside down, 3 left), as [dx, dy] with y growing downwards.
    var KICKS = {
        '01': [[0, 0], [-1, 0], [-1, -1], [0, 2], [-1, 2]], '10': [[0, 0], [1, 0], [1, 1], [0, -2], [1, -2]],
        '12': [[0, 0], [1, 0], [1, 1], [0, -2], [1, -2]], '21': [[0, 0], [-1, 0], [-1, -1], [0, 2], [-1, 2]],
        '23': [[0, 0], [1, 0], [1, -1], [0, 2], [1, 2]], '32': [[0, 0], [-1, 0], [-1, 1], [0, -2], [-1, -2]],
        '30': [[0, 0], [-1, 0], [-1, 1], [0, -2], [-1, -2]], '03': [[0, 0], [1, 0], [1, -1], [0, 2], [1, 2]]
    };
    var KICKS_I = {
        '01': [[0, 0], [-2, 0], [1, 0], [-2, 1], [1, -2]], '10': [[0, 0], [2, 0], [-1, 0], [2, -1], [-1, 2]],
        '12': [[0, 0], [-1, 0], [2, 0], [-1, -2], [2, 1]], '21': [[0, 0], [1, 0], [-2, 0], [1, 2], [-2, -1]],
        '23': [[0, 0], [2, 0], [-1, 0], [2, -1], [-1, 2]], '32': [[0, 0], [-2, 0], [1, 0], [-2, 1], [1, -2]],
        '30': [[0, 0], [1, 0], [-2, 0], [1, 2], [-2, -1]], '03': [[0, 0], [-1, 0], [2, 0], [-1, -2], [2, 1]]
    };
    function kicks(kind, from, to) { return (kind === 'I' ? KICKS_I : KICKS)['' + from + to]; }

    function emptyBoard() {
        var b = [];
        for (var r = 0; r < ROWS; r++) { b.push([]); for (var c = 0; c < COLS; c++) b[r].push(''); }
        return b;
    }
    function rotate(m, dir) {
        var n = m.length, out = [];
        for (var r = 0; r < n; r++) {
            out.push([]);
            for (var c = 0; c < n; c++) out[r].push(dir > 0 ? m[n - 1 - c][r] : m[c][n - 1 - r]);
        }
        return out;
    }
    function spawn(kind) {
        var m = SHAPES[kind];
        return {kind: kind, m: m, x: Math.floor((COLS - m.length) / 2), y: kind === 'I' ? -1 : 0, rot: 0};
    }
    function cells(p) {
        var out = [];
        for (var r = 0; r < p.m.length; r++) for (var c = 0; c < p.m.length; c++) if (p.m[r][c]) out.push([p.x + c, p.y + r]);
        return out;
    }
    function fits(board, p) {
        return cells(p).every(function (q) {
            return q[0] >= 0 && q[0] < COLS && q[1] < ROWS && (q[1] < 0 || !board[q[1]][q[0]]);
        });
    }
    // Turns (dir 1 clockwise, -1 back) trying the table's places in order: returns the turned piece
    // or null when none fits.
    function tryRotate(board, p, dir) {
        if (p.kind === 'O') return p;
        var m = rotate(p.m, dir), from = p.rot || 0, to = (from + (dir > 0 ? 1 : 3)) % 4, list = kicks(p.kind, from, to);
        for (var i = 0; i < list.length; i++) {
            var q = {kind: p.kind, m: m, x: p.x + list[i][0], y: p.y + list[i][1], rot: to};
            if (fits(board, q)) return q;
        }
        return null;
    }
    function moved(board, p, dx, dy) {
        var q = {kind: p.kind, m: p.m, x: p.x + dx, y: p.y + dy, rot: p.rot || 0};
        return fits(board, q) ? q : null;
    }
    function dropY(board, p) {
        var q = p;
        while (moved(board, q, 0, 1)) q = moved(board, q, 0, 1);
        return q.y;
    }
    // Locks the piece in and clears full rows: returns {lines, out} where out tells a piece locked
    // partly above the well (the game is lost).
    function lock(board, p) {
        var out = false;
        cells(p).forEach(function (q) { if (q[1] < 0) out = true; else board[q[1]][q[0]] = p.kind; });
        var lines = 0;
        for (var r = ROWS - 1; r >= 0; r--) {
            if (board[r].every(function (v) { return v; })) {
                board.splice(r, 1);
                lines++;
                r++;
                board.unshift([]);
                for (var c = 0; c < COLS; c++) board[0].push('');
            }
        }
        // splice/unshift above keeps the row count; r++ re-checks the row that moved down.
        return {lines: lines, out: out};
    }
    // Hold: swaps the falling piece with the held one (or, with none held yet, with the next from the
    // queue). The incoming piece starts at the spawn place and must fit there; when it does not, the
    // hold is refused and null comes back, so a piece is never drawn over filled cells.
    function holdSwap(board, piece, held, queue) {
        var incoming = held || queue[0];
        if (!incoming) return null;
        var p = spawn(incoming);
        if (!fits(board, p)) return null;
        return {piece: p, hold: piece.kind, fromQueue: !held};
    }
    // Lock delay: a piece on the stack locks after LOCK_DELAY seconds; each move or turn restarts the
    // wait, but only MAX_RESETS times until it reaches a row lower than it has been, after which a
    // grounded piece locks at once, so it cannot be turned on the spot forever.
    var LOCK_DELAY = 0.5, MAX_RESETS = 15;
    function newLock(p) { return {t: 0, resets: 0, lowest: p.y}; }
    function lockFell(lk, p) { lk.t = 0; if (p.y > lk.lowest) { lk.lowest = p.y; lk.resets = 0; } }
    function lockShifted(lk, p) {
        if (p.y > lk.lowest) { lk.lowest = p.y; lk.resets = 0; lk.t = 0; return; }
        if (lk.resets < MAX_RESETS) lk.t = 0;
        lk.resets++;
    }
    function lockTick(lk, dt, grounded) {
        if (!grounded) return false;
        if (lk.resets >= MAX_RESETS) return true;
        lk.t += dt;
        return lk.t > LOCK_DELAY;
    }
    function points(lines, level) { return [0, 100, 300, 500, 800][lines] * level; }
    function gravity(level) { return Math.max(0.05, 0.8 * Math.pow(0.84, level - 1)); }
    function bag(rng) {
        var k = KINDS.split('');
        for (var i = k.length - 1; i > 0; i--) { var j = Math.floor(rng() * (i + 1)), t = k[i]; k[i] = k[j]; k[j] = t; }
        return k;
    }
    function validBoard(b) {
        return Array.isArray(b) && b.length === ROWS && b.every(function (row) {
            return Array.isArray(row) && row.length === COLS && row.every(function (v) { return v === '' || KINDS.indexOf(v) >= 0 && v.length === 1; });
        });
    }
    var SPRINT_LINES = 40;
    return {COLS: COLS, ROWS: ROWS, KINDS: KINDS, SHAPES: SHAPES, SPRINT_LINES: SPRINT_LINES, kicks: kicks,
            emptyBoard: emptyBoard, rotate: rotate, spawn: spawn,
            cells: cells, fits: fits, tryRotate: tryRotate, moved: moved, dropY: dropY, lock: lock, points: points,
            gravity: gravity, bag: bag, validBoard: validBoard, holdSwap: holdSwap, LOCK_DELAY: LOCK_DELAY,
            MAX_RESETS: MAX_RESETS, newLock: newLock, lockFell: lockFell, lockShifted: lockShifted, lockTick: lockTick};
})();

(function () {
    var R = RulesBlocks, CELL = 30, W = 620, H = 660, BX = 160, BY = 40;
    var COLORS = {I: '#38d6e8', O: '#f5d142', T: '#b05ce8', S: '#5bd45b', Z: '#ef4d4d', J: '#4a72e8', L: '#f59b38'};
    var board, piece, hold, canHold, queue, lines, level, fall = 0, lk = null, flash = 0, sprint = false, opts, game = null;

    function refill(g) { while (queue.length < 4) queue = queue.concat(R.bag(g.rng)); }
    function save(g) { g.saveRound({board: board, kind: piece.kind, hold: hold, queue: queue.slice(0, 7), lines: lines}); }
    function next(g) {
        refill(g);
        piece = R.spawn(queue.shift());
        refill(g);
        canHold = true;
        fall = 0;
        lk = R.newLock(piece);
        if (!R.fits(board, piece)) { toppedOut(g); return false; }
        return true;
    }
    function lockPiece(g) {
        var res = R.lock(board, piece);
        if (res.out) { toppedOut(g); return; }
        if (res.lines) {
            lines += res.lines;
            if (sprint) {
                if (lines >= R.SPRINT_LINES) {
                    g.score = Math.max(1, Math.round(g.time * 1000));
                    g.play('tetra');
                    g.over({win: true, title: {zh: '冲刺完成！', en: 'Sprint done!'},
                            detail: Kit.format({zh: '{n} 行用时 {t}', en: '{n} lines in {t}'}, {n: R.SPRINT_LINES, t: clock(g.score)})});
                    return;
                }
            } else {
                g.score += R.points(res.lines, level);
                level = 1 + Math.floor(lines / 10);
            }
            flash = 0.25;
            g.play(res.lines === 4 ? 'tetra' : 'clear');
        } else g.play('drop');
        if (next(g)) save(g);
    }
    // Sprint times are kept in milliseconds and shown as m:ss.cc.
    function clock(ms) {
        var t = Math.max(0, ms) / 1000, m = Math.floor(t / 60), sec = t - m * 60;
        return m + ':' + (sec < 10 ? '0' : '') + sec.toFixed(2);
    }
    function toppedOut(g) {
        if (sprint) { g.score = 0; g.over({win: false, detail: Kit.format({zh: '还差 {n} 行', en: '{n} lines to go'}, {n: R.SPRINT_LINES - lines})}); }
        else g.over({win: false, detail: Kit.format({zh: '消除 {n} 行', en: '{n} lines'}, {n: lines})});
    }
    function doHold(g) {
        if (!canHold) return;
        refill(g);
        var h = R.holdSwap(board, piece, hold, queue);
        if (!h) { g.play('refuse'); return; }
        if (h.fromQueue) { queue.shift(); refill(g); }
        piece = h.piece;
        hold = h.hold;
        fall = 0;
        lk = R.newLock(piece);
        canHold = false;
        g.play('move');
    }
    function act(g, a) {
        if (!piece || g.state !== 'play') return;
        var q;
        if (a === 'left' || a === 'right') {
            q = R.moved(board, piece, a === 'left' ? -1 : 1, 0);
            if (q) { piece = q; R.lockShifted(lk, piece); g.play('move'); }
        } else if (a === 'cw' || a === 'ccw') {
            q = R.tryRotate(board, piece, a === 'cw' ? 1 : -1);
            if (q) { piece = q; R.lockShifted(lk, piece); g.play('move'); }
        } else if (a === 'soft') {
            q = R.moved(board, piece, 0, 1);
            if (q) { piece = q; if (!sprint) g.score += 1; fall = 0; R.lockFell(lk, piece); }
        } else if (a === 'hard') {
            var y = R.dropY(board, piece);
            if (!sprint) g.score += 2 * (y - piece.y);
            piece = {kind: piece.kind, m: piece.m, x: piece.x, y: y, rot: piece.rot};
            lockPiece(g);
        } else if (a === 'hold') doHold(g);
    }
    function drawCell(ctx, x, y, size, col, alpha) {
        ctx.globalAlpha = alpha || 1;
        Kit.fillRoundRect(ctx, x + 1, y + 1, size - 2, size - 2, 4, col);
        ctx.fillStyle = Kit.rgba('#ffffff', 0.3);
        ctx.fillRect(x + 4, y + 4, size - 8, 4);
        ctx.globalAlpha = 1;
    }
    function drawMini(ctx, kind, cx, cy) {
        if (!kind) return;
        var m = R.SHAPES[kind], s = 20, box = [];
        for (var r = 0; r < m.length; r++) for (var c = 0; c < m.length; c++) if (m[r][c]) box.push([c, r]);
        var minX = Math.min.apply(null, box.map(function (b) { return b[0]; })), maxX = Math.max.apply(null, box.map(function (b) { return b[0]; }));
        var minY = Math.min.apply(null, box.map(function (b) { return b[1]; })), maxY = Math.max.apply(null, box.map(function (b) { return b[1]; }));
        var ox = cx - (maxX - minX + 1) * s / 2, oy = cy - (maxY - minY + 1) * s / 2;
        box.forEach(function (b) { drawCell(ctx, ox + (b[0] - minX) * s, oy + (b[1] - minY) * s, s, COLORS[kind]); });
    }

    opts = {
        id: 'game37',
        modes: [{id: 'marathon', label: {zh: '马拉松：一级级加速', en: 'Marathon: level by level'}},
                {id: 'sprint', label: {zh: '冲刺：40 行计时', en: 'Sprint: 40 lines, fastest time'}}],
        formatScore: function (n) { return (game ? game.mode : null) === 'sprint' ? (n > 0 ? clock(n) : '—') : String(n); },
        resumePaused: true,
        title: {zh: '俄罗斯方块', en: 'Falling Blocks'},
        subtitle: {zh: '旋转、移动落下的方块，填满一行即可消除', en: 'Turn and move the falling pieces; full rows vanish'},
        controls: {zh: '←→：移动  ↑/X：旋转  Z：反转  ↓：加速  空格：落下  C：暂存  点击/滑动也可', en: '←→: move  ↑/X: rotate  Z: back  ↓: soft  Space: drop  C: hold  tap/swipe too'},
        width: W, height: H,
        background: '#141824', accent: '#b05ce8',
        hud: false, // the panels beside the well show score and best
        sounds: {move: Kit.sfx.click, drop: Kit.sfx.move, clear: Kit.sfx.score, tetra: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click,
                 refuse: {freq: 160, to: 110, dur: 0.12, wave: 'square', vol: 0.25}},

        newRound: function (m) {
            game = this;
            sprint = m === 'sprint';
            opts.best = sprint ? 'low' : 'high';
            board = R.emptyBoard();
            queue = [];
            hold = null;
            lines = 0;
            level = 1;
            next(this);
            save(this);
        },
        restore: function (d) {
            if (!d || !R.validBoard(d.board) || typeof d.kind !== 'string' || R.KINDS.indexOf(d.kind) < 0 || d.kind.length !== 1) return false;
            if (!(d.hold === null || (typeof d.hold === 'string' && d.hold.length === 1 && R.KINDS.indexOf(d.hold) >= 0))) return false;
            if (!Array.isArray(d.queue) || !d.queue.every(function (k) { return typeof k === 'string' && k.length === 1 && R.KINDS.indexOf(k) >= 0; })) return false;
            if (!(d.lines >= 0 && d.lines < 100000)) return false;
            board = d.board;
            hold = d.hold;
            queue = d.queue.slice();
            lines = d.lines;
            game = this;
            sprint = this.mode === 'sprint';
            opts.best = sprint ? 'low' : 'high';
            level = sprint ? 1 : 1 + Math.floor(lines / 10);
            piece = R.spawn(d.kind);
            lk = R.newLock(piece);
            canHold = true;
            if (!R.fits(board, piece)) return false;
            refill(this);
            return true;
        },
        update: function (dt) {
            flash = Math.max(0, flash - dt);
            fall += dt * (this.keys.ArrowDown || this.keys.s ? 8 : 1);
            var gv = R.gravity(level);
            while (fall >= gv && this.state === 'play') {
                fall -= gv;
                var q = R.moved(board, piece, 0, 1);
                if (q) { piece = q; R.lockFell(lk, piece); }
                else { fall = 0; break; }
            }
            if (this.state === 'play' && R.lockTick(lk, dt, !R.moved(board, piece, 0, 1))) lockPiece(this);
        },
        onKey: function (k) {
            var map = {ArrowLeft: 'left', a: 'left', ArrowRight: 'right', d: 'right', ArrowUp: 'cw', w: 'cw', x: 'cw', z: 'ccw',
                       ' ': 'hard', c: 'hold', Shift: 'hold', ArrowDown: 'soft', s: 'soft'};
            if (map[k]) act(this, map[k]);
        },
        onSwipe: function (dir) { act(this, {left: 'left', right: 'right', down: 'hard', up: 'hold'}[dir]); },
        onTap: function (p) {
            if (p.x < BX) act(this, p.y < 200 ? 'hold' : 'left');
            else if (p.x > BX + R.COLS * CELL) act(this, 'right');
            else act(this, 'cw');
        },
        draw: function (ctx) {
            ctx.fillStyle = '#141824';
            ctx.fillRect(0, 0, W, H);
            Kit.fillRoundRect(ctx, BX - 6, BY - 6, R.COLS * CELL + 12, R.ROWS * CELL + 12, 8, '#2a3148');
            ctx.fillStyle = flash > 0 ? '#2c3550' : '#0c0f18';
            ctx.fillRect(BX, BY, R.COLS * CELL, R.ROWS * CELL);
            ctx.strokeStyle = '#171c2a';
            for (var c = 1; c < R.COLS; c++) { ctx.beginPath(); ctx.moveTo(BX + c * CELL, BY); ctx.lineTo(BX + c * CELL, BY + R.ROWS * CELL); ctx.stroke(); }
            if (!board) return;
            for (var r = 0; r < R.ROWS; r++) for (c = 0; c < R.COLS; c++) if (board[r][c]) drawCell(ctx, BX + c * CELL, BY + r * CELL, CELL, COLORS[board[r][c]]);
            if (piece && this.state === 'play') {
                var gy = R.dropY(board, piece);
                R.cells({kind: piece.kind, m: piece.m, x: piece.x, y: gy}).forEach(function (q) {
                    if (q[1] >= 0) drawCell(ctx, BX + q[0] * CELL, BY + q[1] * CELL, CELL, COLORS[piece.kind], 0.22);
                });
                R.cells(piece).forEach(function (q) { if (q[1] >= 0) drawCell(ctx, BX + q[0] * CELL, BY + q[1] * CELL, CELL, COLORS[piece.kind]); });
            }
            // Left: hold and the figures; right: the next pieces.
            var side = [[{zh: '暂存', en: 'HOLD'}, 20]];
            Kit.fillRoundRect(ctx, 14, BY, 128, 110, 10, '#1f2538');
            Kit.fitText(ctx, side[0][0], 78, BY + 18, 110, 18, {weight: 'bold', color: '#9aa6c8'});
            ctx.globalAlpha = canHold ? 1 : 0.4;
            drawMini(ctx, hold, 78, BY + 66);
            ctx.globalAlpha = 1;
            var stats = sprint ?
                [[{zh: '用时', en: 'TIME'}, clock(this.time * 1000)], [{zh: '最佳', en: 'BEST'}, this.best > 0 ? clock(this.best) : '—'],
                 [{zh: '剩余行', en: 'TO GO'}, Math.max(0, R.SPRINT_LINES - lines)], [{zh: '行数', en: 'LINES'}, lines]] :
                [[{zh: '得分', en: 'SCORE'}, this.score], [{zh: '最佳', en: 'BEST'}, Math.max(this.best, this.score)], [{zh: '行数', en: 'LINES'}, lines], [{zh: '等级', en: 'LEVEL'}, level]];
            stats.forEach(function (s, i) {
                var y = BY + 140 + i * 70;
                Kit.fillRoundRect(ctx, 14, y, 128, 60, 10, '#1f2538');
                Kit.fitText(ctx, s[0], 78, y + 16, 110, 15, {weight: 'bold', color: '#9aa6c8'});
                Kit.fitText(ctx, String(s[1]), 78, y + 42, 110, 24, {weight: 'bold', color: '#ffffff'});
            });
            var RX = BX + R.COLS * CELL + 18;
            Kit.fillRoundRect(ctx, RX, BY, 128, 290, 10, '#1f2538');
            Kit.fitText(ctx, {zh: '下一个', en: 'NEXT'}, RX + 64, BY + 18, 110, 18, {weight: 'bold', color: '#9aa6c8'});
            for (var i = 0; i < 3 && queue && i < queue.length; i++) drawMini(ctx, queue[i], RX + 64, BY + 72 + i * 80);
        }
    };
    game = Kit.game(opts);
    opts.best = game.mode === 'sprint' ? 'low' : 'high';
})();
