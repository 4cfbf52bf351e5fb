// 2048方块版: 2048 on a 5×5 board of raised blocks, with stones. Equal blocks merge once per move;
// reach 2048 to win. Grey stones sit fixed on the board: blocks slide up to them and never pass,
// so each line splits into parts at its stones. A merge right beside a stone cracks it, a second
// one breaks it away; every thirty moves another stone drops onto a free cell. Two steps back a
// round; past 2048 the player may keep going.

var Rules25 = (function () {
    var N = 5, STONE = -2, CRACKED = -1, STONE_EVERY = 30, MOST_STONES = 4;
    // Blocks slide and merge by the slide genre's rules, with the stones as fixed cells; what a
    // merge does to the stones beside it is this game's own.
    var board = SlideRules.create(N, function (a, b) { return a === b ? {value: a * 2, points: a * 2} : null; }, isStone);
    var empty = board.empty;
    function isStone(v) { return v === STONE || v === CRACKED; }
    function neighbours(i) {
        var r = Math.floor(i / N), c = i % N, out = [];
        if (r > 0) out.push(i - N);
        if (r < N - 1) out.push(i + N);
        if (c > 0) out.push(i - 1);
        if (c < N - 1) out.push(i + 1);
        return out;
    }
    // Slides the board: {grid, gained, moved, moves: [{from, to, value, merged}], cracked, broken}.
    // A block takes part in at most one merge per move, the pair nearest the wall (or stone) first.
    function slide(grid, dir) {
        var r = board.slide(grid, dir), next = r.grid, gained = r.gained;
        var merges = r.moves.filter(function (m) { return m.merged; }).map(function (m) { return m.to; });
        // Merges beside stones: each stone takes one blow a move.
        var hit = {}, cracked = [], broken = [];
        merges.forEach(function (to) {
            neighbours(to).forEach(function (n) {
                if (hit[n] || !isStone(next[n])) return;
                hit[n] = true;
                if (next[n] === STONE) { next[n] = CRACKED; cracked.push(n); }
                else { next[n] = 0; broken.push(n); gained += 16; }
            });
        });
        return {grid: next, gained: gained, moved: r.moved, moves: r.moves, cracked: cracked, broken: broken};
    }
    function canMove(grid) { return ['left', 'right', 'up', 'down'].some(function (d) { return slide(grid, d).moved; }); }
    function free(grid) { var f = []; grid.forEach(function (v, i) { if (v === 0) f.push(i); }); return f; }
    // Puts pick(rng) on a random empty cell; returns its index or -1 on a full board.
    var spawn = board.spawn;
    // After the player's move number `count`: does a stone drop now? Every STONE_EVERY moves, while
    // fewer than MOST_STONES stand and the board has room to breathe.
    function stoneDue(grid, count) {
        var stones = grid.filter(isStone).length;
        return count > 0 && count % STONE_EVERY === 0 && stones < MOST_STONES && free(grid).length >= 4;
    }
    function dropStone(grid, rng) { return spawn(grid, rng, function () { return STONE; }); }
    function valid(grid) {
        return Array.isArray(grid) && grid.length === N * N && grid.every(function (v) {
            return v === 0 || isStone(v) || (typeof v === 'number' && v >= 2 && v <= 131072 && (v & (v - 1)) === 0);
        });
    }
    // A colour of hue h (degrees), saturation s and lightness l (percent) as #rrggbb.
    function hex(h, s, l) {
        s /= 100; l /= 100;
        var a = s * Math.min(l, 1 - l);
        function f(n) { var k = (n + h / 30) % 12; return Math.round(255 * (l - a * Math.max(-1, Math.min(k - 3, 9 - k, 1)))); }
        return '#' + [f(0), f(8), f(4)].map(function (v) { return (v < 16 ? '0' : '') + v.toString(16); }).join('');
    }
    // Each value has its own hue: teal for the small blocks through blue and violet to gold. Its
    // number is dark where the block is light enough, else white on a block darkened until the
    // number reads well.
    var colours = {};
    function colour(v) {
        if (colours[v]) return colours[v];
        var step = Math.round(Math.log(v) / Math.LN2); // 1 … 17
        var hues = [0, 176, 190, 204, 218, 232, 252, 272, 292, 318, 340, 14, 38, 48, 0, 120, 160, 200];
        var h = hues[Math.min(step, hues.length - 1)], l = step <= 2 ? 62 : 54, dark = '#10202a';
        function make(l, text) { return {top: hex(h, 70, l + 8), face: hex(h, 68, l), side: hex(h, 62, l - 20), text: text}; }
        var c = make(l, dark);
        if (Kit.contrast(c.face, dark) < 4.6) {
            while (l > 24 && Kit.contrast(hex(h, 70, l + 8), '#ffffff') < 4.6) l -= 2;
            c = make(l, '#ffffff');
        }
        colours[v] = c;
        return c;
    }
    return {size: N, UNDOS: 2, colour: colour, STONE: STONE, CRACKED: CRACKED, STONE_EVERY: STONE_EVERY, empty: empty, isStone: isStone, slide: slide,
            canMove: canMove, spawn: spawn, stoneDue: stoneDue, dropStone: dropStone, valid: valid};
})();

(function () {
    var N = 5, W = 600, H = 760, BOARD = 560, PAD = 12, X0 = (W - BOARD) / 2, Y0 = 170;
    var CELL = (BOARD - PAD * (N + 1)) / N, DEPTH = 9, GOAL = 2048;
    var grid, ex, count = 0, anim = null, spawned = -1, dropped = -1, choice = null, colour = Rules25.colour;
    var undoBtn = {x: W - X0 - 236, y: 134, w: 236, h: 28};
    var CHOICE = {veil: 'rgba(14,23,41,0.93)', text: '#eaf6ff', keep: '#6fe3d6', keepText: '#0e1729', end: '#2f4b78', endText: '#ffffff'};


    function cellXY(i) {
        return {x: X0 + PAD + (i % N) * (CELL + PAD), y: Y0 + PAD + Math.floor(i / N) * (CELL + PAD)};
    }

    function save(g) { g.saveRound({grid: grid, count: count, ex: ex}); }

    function move(g, dir) {
        if (anim && performance.now() - anim.start < 120) anim = null;
        if (ex.goal === 1) return; // the question over the board waits for its answer
        var r = Rules25.slide(grid, dir);
        if (!r.moved) { g.play('bump'); return; }
        var before = {grid: grid.slice(), count: count}, score = g.score;
        grid = r.grid;
        g.score += r.gained;
        count++;
        spawned = Rules25.spawn(grid, g.rng, function (rng) { return rng() < 0.9 ? 2 : 4; });
        dropped = Rules25.stoneDue(grid, count) ? Rules25.dropStone(grid, g.rng) : -1;
        anim = {moves: r.moves, start: performance.now(), broken: r.broken};
        if (r.broken.length || dropped >= 0) g.play('stone');
        g.invalidate(280);
        g.play(r.gained ? 'merge' : 'move');
        if (SlideRules.moved(ex, before, score, grid.indexOf(GOAL) >= 0)) { save(g); return; }
        if (!Rules25.canMove(grid)) { end(g); return; }
        save(g);
    }
    // The round ends on a locked board: won once 2048 was built and the player played on.
    function end(g) {
        var top = Math.max.apply(null, grid);
        if (ex.goal === 2) g.over({win: true, title: {zh: '塔越堆越高', en: 'Higher still'}, detail: Kit.format({zh: '最大的方块：{n}', en: 'Biggest block: {n}'}, {n: top})});
        else g.over({win: false, detail: {zh: '方块堆满了，无法移动', en: 'The board is full: no more moves'}});
    }
    function act(g, what) {
        if (what === 'keep') {
            SlideRules.keepGoing(ex);
            g.play('click');
            if (!Rules25.canMove(grid)) { end(g); return; }
            save(g);
        } else if (what === 'end') {
            g.over({win: true, title: {zh: '堆出 2048！', en: '2048 block built!'}, detail: {zh: '五乘五的方块塔完成了', en: 'The 5×5 tower is complete'}});
        } else if (what === 'undo') {
            var back = SlideRules.undo(ex);
            if (!back) { g.play('bump'); return; }
            grid = back.round.grid.slice();
            count = back.round.count;
            g.score = back.score;
            anim = null; spawned = -1; dropped = -1;
            g.play('move');
            save(g);
        }
        g.invalidate();
    }
    function roundOk(r) { return !!r && Rules25.valid(r.grid) && typeof r.count === 'number' && r.count >= 0 && r.count % 1 === 0; }
    var more = {
        key: function (g, k) { var what = SlideRules.key(ex, k); if (what && what !== 'wait') act(g, what); return !!what; },
        tap: function (g, p) {
            if (ex.goal === 1 && choice) {
                if (SlideRules.inside(p, choice.keep)) act(g, 'keep');
                else if (SlideRules.inside(p, choice.end)) act(g, 'end');
            } else if (SlideRules.inside(p, undoBtn)) act(g, 'undo');
        }
    };

    // A stone: a low grey slab with a chiselled top; a cracked one shows its crack.
    function drawStone(ctx, x, y, v, scale) {
        var s = CELL * (scale || 1), ox = x + (CELL - s) / 2, oy = y + (CELL - s) / 2, d = DEPTH * 0.6;
        Kit.fillRoundRect(ctx, ox + 2, oy + d, s - 4, s - d, s * 0.18, '#3c4350');
        Kit.fillRoundRect(ctx, ox + 2, oy + 2, s - 4, s - d - 4, s * 0.18, '#8a93a3');
        ctx.fillStyle = '#a3abb9';
        ctx.beginPath(); ctx.moveTo(ox + s * 0.2, oy + s * 0.25); ctx.lineTo(ox + s * 0.5, oy + s * 0.14); ctx.lineTo(ox + s * 0.8, oy + s * 0.3);
        ctx.lineTo(ox + s * 0.68, oy + s * 0.62); ctx.lineTo(ox + s * 0.3, oy + s * 0.66); ctx.closePath(); ctx.fill();
        if (v === Rules25.CRACKED) {
            ctx.strokeStyle = '#1f242c'; ctx.lineWidth = Math.max(2, s * 0.05); ctx.lineJoin = 'round';
            ctx.beginPath(); ctx.moveTo(ox + s * 0.5, oy + s * 0.08); ctx.lineTo(ox + s * 0.42, oy + s * 0.35); ctx.lineTo(ox + s * 0.58, oy + s * 0.5);
            ctx.lineTo(ox + s * 0.46, oy + s * 0.82); ctx.moveTo(ox + s * 0.58, oy + s * 0.5); ctx.lineTo(ox + s * 0.8, oy + s * 0.6); ctx.stroke();
        }
    }

    function drawBlock(ctx, x, y, v, scale, lift) {
        var c = colour(v), s = CELL * scale, ox = x + (CELL - s) / 2, oy = y + (CELL - s) / 2 - (lift || 0);
        var d = DEPTH * scale, r = s * 0.12;
        ctx.fillStyle = 'rgba(10,20,40,0.35)';
        ctx.beginPath();
        Kit.roundRect(ctx, ox + 4, oy + d + 6, s, s - d, r);
        ctx.fill();
        Kit.fillRoundRect(ctx, ox, oy + d, s, s - d, r, c.side);
        var gr = ctx.createLinearGradient(0, oy, 0, oy + s - d);
        gr.addColorStop(0, c.top);
        gr.addColorStop(1, c.face);
        Kit.fillRoundRect(ctx, ox, oy, s, s - d, r, gr);
        ctx.fillStyle = 'rgba(255,255,255,0.28)';
        ctx.beginPath();
        Kit.roundRect(ctx, ox + s * 0.08, oy + s * 0.06, s * 0.84, s * 0.14, s * 0.07);
        ctx.fill();
        var text = String(v);
        if (scale < 0.6) return; // a block still popping up shows its number once it has grown
        Kit.fitText(ctx, text, ox + s / 2, oy + (s - d) / 2 + 2, s * 0.82, s * (text.length <= 2 ? 0.44 : text.length === 3 ? 0.36 : 0.28),
                    {weight: 'bold', color: c.text});
    }

    Kit.game(Object.assign({
        id: 'game25',
        title: {zh: '2048方块版', en: '2048 Blocks'},
        subtitle: {zh: '石头挡路：在石头旁合并两次可击碎，堆出 2048', en: 'Stones block the way: merge beside one twice to break it; reach 2048'},
        controls: {zh: '方向键/WASD/滑动：推动方块  U 悔一步  P 暂停  R 重来', en: 'Arrows/WASD/swipe: push blocks  U: undo  P: pause  R: restart'},
        width: W, height: H,
        background: '#1b2a44',
        accent: '#6fe3d6',
        lazy: true,
        hud: false,
        sounds: {move: {freq: 240, to: 180, dur: 0.07, wave: 'triangle', vol: 0.35},
                 merge: [{freq: 392, dur: 0.07, wave: 'triangle', vol: 0.35}, {freq: 587, dur: 0.1, wave: 'triangle', vol: 0.35, at: 0.05}],
                 bump: {freq: 110, dur: 0.05, wave: 'sine', vol: 0.3}, stone: {freq: 90, to: 60, dur: 0.12, wave: 'noise', vol: 0.3},
                 win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            grid = Rules25.empty();
            ex = SlideRules.extras(Rules25.UNDOS);
            count = 0;
            anim = null;
            dropped = -1;
            var two = function (rng) { return rng() < 0.9 ? 2 : 4; };
            // two stones away from the corners to begin with
            var inner = [6, 7, 8, 11, 12, 13, 16, 17, 18];
            this.rng.shuffle(inner).slice(0, 2).forEach(function (i) { grid[i] = Rules25.STONE; });
            Rules25.spawn(grid, this.rng, two);
            spawned = Rules25.spawn(grid, this.rng, two);
            save(this);
        },
        restore: function (data) {
            // (a round saved before the stones has none and goes on without them until the next drop)
            // (and one saved before the step back has a flag for 2048 built instead)
            if (!data || !Rules25.valid(data.grid)) return false;
            var e = SlideRules.loadExtras(data.ex, Rules25.UNDOS, roundOk, !!data.won);
            if (!e || (e.goal !== 1 && !Rules25.canMove(data.grid))) return false;
            grid = data.grid.slice();
            ex = e;
            count = typeof data.count === 'number' && data.count >= 0 && data.count % 1 === 0 ? data.count : 0;
            anim = null; dropped = -1;
            return true;
        },

        draw: function (ctx) {
            var bg = ctx.createLinearGradient(0, 0, 0, H);
            bg.addColorStop(0, '#243a5e');
            bg.addColorStop(1, '#15213a');
            ctx.fillStyle = bg;
            ctx.fillRect(0, 0, W, H);
            // Title: a little stack of three blocks and the name.
            var demo = [[2, 0], [4, 1], [8, 2]];
            demo.forEach(function (d) {
                var c = colour(d[0]), x = X0 + d[1] * 30, y = 54 + (2 - d[1]) * 8;
                Kit.fillRoundRect(ctx, x, y + 6, 40, 40, 6, c.side);
                Kit.fillRoundRect(ctx, x, y, 40, 40, 6, c.face);
            });
            Kit.fitText(ctx, '2048', X0 + 118, 72, 150, 58, {align: 'left', weight: 'bold', color: '#eaf6ff'});
            var next = Rules25.STONE_EVERY - count % Rules25.STONE_EVERY;
            Kit.fitText(ctx, Kit.format({zh: '{n} 步后落石', en: 'Stone in {n}'}, {n: next}), X0 + 118, 124, 200, 26, {align: 'left', weight: 'bold', color: next <= 3 ? '#ffb4a2' : '#9cc3f0'});
            var boxes = [[{zh: '得分', en: 'SCORE'}, this.score], [{zh: '最佳', en: 'BEST'}, Math.max(this.best, this.score)]];
            for (var b = 0; b < 2; b++) {
                var bx = W - X0 - 236 + b * 122;
                Kit.fillRoundRect(ctx, bx, 50 + 6, 112, 76, 10, '#0e1729');
                Kit.fillRoundRect(ctx, bx, 50, 112, 76, 10, '#2f4b78');
                Kit.fitText(ctx, boxes[b][0], bx + 56, 69, 106, 27, {weight: 'bold', color: '#9cc3f0'});
                Kit.fitText(ctx, String(boxes[b][1]), bx + 56, 104, 104, 32, {weight: 'bold', color: '#fff'});
            }
            if (ex) {
                var can = this.state === 'play' && !!ex.prev && ex.undos > 0 && ex.goal !== 1;
                Kit.fillRoundRect(ctx, undoBtn.x, undoBtn.y, undoBtn.w, undoBtn.h, 8, can ? '#2f4b78' : '#1f304d');
                Kit.fitText(ctx, Kit.format({zh: '↶ 悔一步（剩 {n}）', en: '↶ Undo ({n} left)'}, {n: ex.undos}), undoBtn.x + undoBtn.w / 2, undoBtn.y + undoBtn.h / 2, undoBtn.w - 12, 17,
                            {weight: 'bold', color: can ? '#ffffff' : '#9cc3f0'});
            }
            // The tray: a sunken board with a wells for each block.
            Kit.fillRoundRect(ctx, X0 - 6, Y0 - 6, BOARD + 12, BOARD + 18, 20, '#0e1729');
            Kit.fillRoundRect(ctx, X0, Y0, BOARD, BOARD, 16, '#33507c');
            for (var i = 0; i < N * N; i++) {
                var p = cellXY(i);
                Kit.fillRoundRect(ctx, p.x, p.y, CELL, CELL, CELL * 0.12, '#26406a');
                Kit.fillRoundRect(ctx, p.x, p.y + CELL * 0.55, CELL, CELL * 0.45, CELL * 0.12, '#2b4673');
            }
            if (!grid) return;
            var t = anim ? (performance.now() - anim.start) / 120 : 2;
            if (t < 1) {
                this.invalidate(); // keep drawing until the animation has played out
                var e = Kit.easeOut(t);
                grid.forEach(function (v, i) { if (Rules25.isStone(v) && i !== dropped) { var sp = cellXY(i); drawStone(ctx, sp.x, sp.y, v, 1); } });
                anim.moves.forEach(function (m) {
                    var a = cellXY(m.from), c = cellXY(m.to);
                    drawBlock(ctx, Kit.lerp(a.x, c.x, e), Kit.lerp(a.y, c.y, e), m.value, 1);
                });
                return;
            }
            var pop = anim ? Math.min(1, (performance.now() - anim.start - 120) / 140) : 1;
            if (pop < 1) this.invalidate();
            for (var j = 0; j < N * N; j++) {
                if (!grid[j]) continue;
                var q = cellXY(j), scale = 1, lift = 0;
                if (Rules25.isStone(grid[j])) { drawStone(ctx, q.x, q.y, grid[j], j === dropped && pop < 1 ? 0.3 + 0.7 * pop : 1); continue; }
                if (j === spawned && pop < 1) scale = 0.3 + 0.7 * pop;
                else if (anim && pop < 1 && anim.moves.some(function (m) { return m.merged && m.to === j; })) lift = 14 * Math.sin(pop * Math.PI);
                drawBlock(ctx, q.x, q.y, grid[j], scale, lift);
            }
            choice = null;
            if (ex.goal === 1 && this.state === 'play') choice = SlideRules.drawChoice(ctx, X0, Y0, BOARD, BOARD, Kit.t({zh: '堆出 2048！', en: '2048 block built!'}), CHOICE);
        }
    }, SlideRules.input(move, more)));
})();
