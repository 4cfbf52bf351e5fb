// 2048方块版: 2048 on a 5×5 board of raised blocks. Equal blocks merge once per move; reach 2048
// to win. The sliding rules live in slide.js (shared with the other 2048 game of this set).

var Rules25 = SlideRules.create(5, function (a, b) {
    return a === b ? {value: a * 2, points: a * 2} : null;
});

(function () {
    var N = 5, W = 600, H = 760, BOARD = 560, PAD = 12, X0 = (W - BOARD) / 2, Y0 = 170;
    var CELL = (BOARD - PAD * (N + 1)) / N, DEPTH = 9, GOAL = 2048;
    var grid, won, anim = null, spawned = -1;

    // Each value has its own hue: teal for the small blocks through blue and violet to gold.
    function colour(v) {
        var step = Math.round(Math.log(v) / Math.LN2); // 1 … 17
        var hues = [0, 176, 190, 204, 218, 232, 252, 272, 292, 318, 340, 14, 38, 48, 0, 120, 160, 200];
        var h = hues[Math.min(step, hues.length - 1)], l = step <= 2 ? 62 : 54;
        return {top: Kit.hsl(h, 70, l + 8), face: Kit.hsl(h, 68, l), side: Kit.hsl(h, 62, l - 20), text: step <= 2 ? '#1e3a4a' : '#ffffff'};
    }

    function cellXY(i) {
        return {x: X0 + PAD + (i % N) * (CELL + PAD), y: Y0 + PAD + Math.floor(i / N) * (CELL + PAD)};
    }

    function save(g) { g.saveRound({grid: grid, won: won}); }

    function move(g, dir) {
        if (anim && performance.now() - anim.start < 120) anim = null;
        var r = Rules25.slide(grid, dir);
        if (!r.moved) { g.play('bump'); return; }
        grid = r.grid;
        g.score += r.gained;
        spawned = Rules25.spawn(grid, g.rng, function (rng) { return rng() < 0.9 ? 2 : 4; });
        anim = {moves: r.moves, start: performance.now()};
        g.invalidate(280);
        g.play(r.gained ? 'merge' : 'move');
        if (!won && grid.indexOf(GOAL) >= 0) {
            won = true;
            g.over({win: true, title: {zh: '堆出 2048！', en: '2048 block built!'}, detail: {zh: '五乘五的方块塔完成了', en: 'The 5×5 tower is complete'}});
            return;
        }
        if (!Rules25.canMove(grid)) {
            g.over({win: false, detail: {zh: '方块堆满了，无法移动', en: 'The board is full: no more moves'}});
            return;
        }
        save(g);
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
        Kit.fitText(ctx, text, ox + s / 2, oy + (s - d) / 2 + 2, s * 0.82, s * (text.length <= 2 ? 0.44 : text.length === 3 ? 0.36 : 0.28),
                    {weight: 'bold', color: c.text});
    }

    Kit.game({
        id: 'game25',
        title: {zh: '2048方块版', en: '2048 Blocks'},
        subtitle: {zh: '5×5 立体方块：相同方块相撞合并，堆出 2048', en: 'Raised blocks on 5×5: push equal blocks together up to 2048'},
        controls: {zh: '方向键/WASD/滑动：推动方块  P：暂停  R：重来  M：声音', en: 'Arrows/WASD/swipe: push blocks  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#1b2a44',
        accent: '#6fe3d6',
        lazy: true,
        hud: false,
        sounds: {move: {freq: 240, to: 180, dur: 0.07, wave: 'triangle', vol: 0.35},
                 merge: [{freq: 392, dur: 0.07, wave: 'triangle', vol: 0.35}, {freq: 587, dur: 0.1, wave: 'triangle', vol: 0.35, at: 0.05}],
                 bump: {freq: 110, dur: 0.05, wave: 'sine', vol: 0.3},
                 win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            grid = Rules25.empty();
            won = false;
            anim = null;
            var two = function (rng) { return rng() < 0.9 ? 2 : 4; };
            Rules25.spawn(grid, this.rng, two);
            spawned = Rules25.spawn(grid, this.rng, two);
            save(this);
        },
        restore: function (data) {
            var ok = function (v) { return typeof v === 'number' && v >= 2 && v <= 131072 && (v & (v - 1)) === 0; };
            if (!data || !Rules25.valid(data.grid, ok) || !Rules25.canMove(data.grid)) return false;
            grid = data.grid.slice();
            won = !!data.won;
            return true;
        },

        onKey: function (k) {
            var dirs = {ArrowLeft: 'left', a: 'left', ArrowRight: 'right', d: 'right', ArrowUp: 'up', w: 'up', ArrowDown: 'down', s: 'down'};
            if (dirs[k]) move(this, dirs[k]);
        },
        onSwipe: function (dir) { move(this, dir); },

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
            Kit.fitText(ctx, this.lang === 'zh' ? '方块版 · 5×5' : 'Blocks · 5×5', X0 + 120, 118, 180, 22, {align: 'left', color: '#8fb4de'});
            var boxes = [[{zh: '得分', en: 'SCORE'}, this.score], [{zh: '最佳', en: 'BEST'}, Math.max(this.best, this.score)]];
            for (var b = 0; b < 2; b++) {
                var bx = W - X0 - 236 + b * 122;
                Kit.fillRoundRect(ctx, bx, 50 + 6, 112, 76, 10, '#0e1729');
                Kit.fillRoundRect(ctx, bx, 50, 112, 76, 10, '#2f4b78');
                Kit.fitText(ctx, boxes[b][0], bx + 56, 70, 100, 17, {weight: 'bold', color: '#9cc3f0'});
                Kit.fitText(ctx, String(boxes[b][1]), bx + 56, 102, 100, 30, {weight: 'bold', color: '#fff'});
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
                if (j === spawned && pop < 1) scale = 0.3 + 0.7 * pop;
                else if (anim && pop < 1 && anim.moves.some(function (m) { return m.merged && m.to === j; })) lift = 14 * Math.sin(pop * Math.PI);
                drawBlock(ctx, q.x, q.y, grid[j], scale, lift);
            }
        }
    });
})();
