// 2048中文版: 2048 on a 4×4 board, every tile captioned with its value in Chinese numerals. Three
// steps back a round; once 2048 is made the player may keep going for bigger tiles.
// The rules are plain functions in Rules2048 (tested by rules.test.js); the rest is drawing and
// wiring to the kit.

var Rules2048 = (function () {
    var SIZE = 4;

    // Equal tiles merge into their sum, which is also the points gained.
    var board = SlideRules.create(SIZE, function (a, b) { return a === b ? {value: a * 2, points: a * 2} : null; });

    // Puts a 2 (nine times in ten) or a 4 on a random empty cell; returns its index or -1.
    function spawn(grid, rng) {
        return board.spawn(grid, rng, function (r) { return r() < 0.9 ? 2 : 4; });
    }

    // Chinese numerals: 16 → 十六, 2048 → 二千零四十八, 16384 → 一万六千三百八十四.
    var DIGITS = '零一二三四五六七八九';
    function under10000(n, leading) {
        var units = ['千', '百', '十', ''], div = [1000, 100, 10, 1], out = '', zero = false, started = false;
        for (var i = 0; i < 4; i++) {
            var d = Math.floor(n / div[i]) % 10;
            if (d === 0) { if (started) zero = true; continue; }
            if (zero || (!started && leading && i > 0)) out += '零';
            zero = false;
            if (!(d === 1 && i === 2 && !started && !leading)) out += DIGITS[d];
            out += units[i];
            started = true;
        }
        return out;
    }
    function chinese(n) {
        if (n === 0) return '零';
        var high = Math.floor(n / 10000), low = n % 10000;
        if (!high) return under10000(low, false);
        return under10000(high, false) + '万' + (low ? under10000(low, true) : '');
    }

    function valid(grid) {
        return board.valid(grid, function (v) {
            return typeof v === 'number' && v >= 2 && v <= 131072 && (v & (v - 1)) === 0;
        });
    }

    // Each tile's colour and the colour of its numerals (above 2048 they all share the last).
    var COLORS = {
        2: ['#f3e6d0', '#6b4e2e'], 4: ['#efd9b4', '#6b4e2e'], 8: ['#f2a66b', '#3d2410'], 16: ['#f08a55', '#3d2410'],
        32: ['#ec6a4f', '#2a1608'], 64: ['#c8361f', '#fff'], 128: ['#e8c95c', '#3d2410'], 256: ['#e4bd3f', '#3d2410'],
        512: ['#dfae24', '#3d2410'], 1024: ['#b83e64', '#fff'], 2048: ['#b0224a', '#fff']
    };
    function colours(v) { return COLORS[v] || ['#4b2140', '#fff']; }

    return {SIZE: SIZE, COLORS: COLORS, colours: colours, UNDOS: 3, GOAL: 2048, empty: board.empty, slide: board.slide, canMove: board.canMove, spawn: spawn, chinese: chinese,
            valid: valid};
})();

(function () {
    var W = 600, H = 720, BOARD = 560, PAD = 14, X0 = (W - BOARD) / 2, Y0 = 140;
    var CELL = (BOARD - PAD * 5) / 4;
    var grid, ex, anim = null, spawned = -1, choice = null, undoBtn = {x: W - X0 - 250, y: 108, w: 250, h: 28};
    var CHOICE = {veil: 'rgba(74,46,20,0.93)', text: '#fff6e8', keep: '#f2a66b', keepText: '#3d2410', end: '#f3e6d0', endText: '#6b4e2e'};

    function cellXY(i) {
        return {x: X0 + PAD + (i % 4) * (CELL + PAD), y: Y0 + PAD + Math.floor(i / 4) * (CELL + PAD)};
    }

    function save(g) { g.saveRound({grid: grid, ex: ex}); }

    function move(g, dir) {
        if (anim && performance.now() - anim.start < 110) anim = null; // a quick key finishes the last slide
        if (ex.goal === 1) return; // the question over the board waits for its answer
        var r = Rules2048.slide(grid, dir);
        if (!r.moved) return;
        var before = {grid: grid.slice()}, score = g.score;
        grid = r.grid;
        g.score += r.gained;
        spawned = Rules2048.spawn(grid, g.rng);
        anim = {moves: r.moves, start: performance.now()};
        g.play(r.gained ? 'merge' : 'move');
        if (SlideRules.moved(ex, before, score, grid.indexOf(Rules2048.GOAL) >= 0)) { save(g); return; }
        if (!Rules2048.canMove(grid)) { end(g); return; }
        save(g);
    }
    // The round ends on a locked board: won once 2048 was made and the player played on.
    function end(g) {
        var top = Math.max.apply(null, grid);
        if (ex.goal === 2) g.over({win: true, title: {zh: '挑战成功', en: 'Well played'}, detail: Kit.format({zh: '最大的方块：{n}', en: 'Biggest tile: {v}'}, {n: Rules2048.chinese(top), v: top})});
        else g.over({win: false, detail: {zh: '没有可以移动的方块了', en: 'No more moves'}});
    }
    function act(g, what) {
        if (what === 'keep') {
            SlideRules.keepGoing(ex);
            g.play('click');
            if (!Rules2048.canMove(grid)) { end(g); return; }
            save(g);
        } else if (what === 'end') {
            g.over({win: true, title: {zh: '合成 2048！', en: '2048 reached!'}, detail: {zh: '挑战成功', en: 'You made the 二千零四十八 tile'}});
        } else if (what === 'undo') {
            var back = SlideRules.undo(ex);
            if (!back) return;
            grid = back.round.grid.slice();
            g.score = back.score;
            anim = null; spawned = -1;
            g.play('move');
            save(g);
        }
        g.invalidate();
    }
    var more = {
        key: function (g, k) { var what = SlideRules.key(ex, k); if (what && what !== 'wait') act(g, what); return !!what; },
        tap: function (g, p) {
            if (ex.goal === 1 && choice) {
                if (SlideRules.inside(p, choice.keep)) act(g, 'keep');
                else if (SlideRules.inside(p, choice.end)) act(g, 'end');
            } else if (SlideRules.inside(p, undoBtn)) act(g, 'undo');
        }
    };

    function drawTile(ctx, x, y, v, scale) {
        var c = Rules2048.colours(v), s = CELL * scale, ox = x + (CELL - s) / 2, oy = y + (CELL - s) / 2;
        Kit.fillRoundRect(ctx, ox, oy, s, s, s * 0.1, c[0]);
        // A tile growing in or bumping is a moment of animation: its text keeps the tile's proportions.
        var cn = Rules2048.chinese(v), moving = scale !== 1;
        Kit.fitText(ctx, cn, ox + s / 2, oy + s * 0.44, s * 0.86, s * (cn.length <= 2 ? 0.36 : 0.24), {weight: 'bold', color: c[1], decor: moving, lines: cn.length > 4 ? 2 : 1});
        Kit.fitText(ctx, String(v), ox + s / 2, oy + s * 0.8, s * 0.8, s * 0.14, {color: c[1], decor: moving});
    }

    Kit.game(Object.assign({
        id: 'game10',
        title: {zh: '2048中文版', en: '2048 Chinese'},
        subtitle: {zh: '合并相同的数字，拼出 二千零四十八', en: 'Merge equal numbers up to 二千零四十八 (2048)'},
        controls: {zh: '方向键/WASD/滑动：移动  U：悔一步  P：暂停  R：重来  M：声音', en: 'Arrows/WASD/swipe: move  U: undo  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#faf3e6',
        accent: '#f2a66b',
        lazy: true,
        hud: false, // the score boxes above the board show score and best
        sounds: {move: Kit.sfx.move, merge: Kit.sfx.merge, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            grid = Rules2048.empty();
            ex = SlideRules.extras(Rules2048.UNDOS);
            anim = null;
            Rules2048.spawn(grid, this.rng);
            spawned = Rules2048.spawn(grid, this.rng);
            save(this);
        },
        restore: function (data) {
            // (a round saved before the step back has a flag for 2048 made instead)
            if (!data || !Rules2048.valid(data.grid)) return false;
            var e = SlideRules.loadExtras(data.ex, Rules2048.UNDOS, function (r) { return !!r && Rules2048.valid(r.grid); }, !!data.won);
            if (!e || (e.goal !== 1 && !Rules2048.canMove(data.grid))) return false;
            grid = data.grid.slice();
            ex = e;
            anim = null; spawned = -1;
            return true;
        },

        draw: function (ctx) {
            ctx.fillStyle = '#faf3e6';
            ctx.fillRect(0, 0, W, H);
            Kit.fitText(ctx, '2048', X0, 62, 200, 64, {align: 'left', weight: 'bold', color: '#8a5a2b'});
            Kit.fitText(ctx, this.lang === 'zh' ? '中文版' : 'in Chinese numerals', X0 + 4, 112, 220, 22, {align: 'left', color: '#8a5a2b', lines: 2});
            var boxes = [[{zh: '得分', en: 'SCORE'}, this.score], [{zh: '最佳', en: 'BEST'}, Math.max(this.best, this.score)]];
            for (var b = 0; b < 2; b++) {
                var bx = W - X0 - 250 + b * 130;
                Kit.fillRoundRect(ctx, bx, 30, 120, 74, 10, '#7a5a3a');
                Kit.fitText(ctx, boxes[b][0], bx + 60, 50, 110, 18, {weight: 'bold', color: '#f7ead7'});
                Kit.fitText(ctx, String(boxes[b][1]), bx + 60, 82, 110, 30, {weight: 'bold', color: '#fff'});
            }
            if (ex) {
                var can = this.state === 'play' && !!ex.prev && ex.undos > 0 && ex.goal !== 1;
                Kit.fillRoundRect(ctx, undoBtn.x, undoBtn.y, undoBtn.w, undoBtn.h, 8, can ? '#7a5a3a' : '#e6d8c2');
                Kit.fitText(ctx, Kit.format({zh: '↶ 悔一步（剩 {n}）', en: '↶ Undo ({n} left)'}, {n: ex.undos}), undoBtn.x + undoBtn.w / 2, undoBtn.y + undoBtn.h / 2, undoBtn.w - 12, 16,
                            {weight: 'bold', color: can ? '#ffffff' : '#6b4e2e'});
            }
            Kit.fillRoundRect(ctx, X0, Y0, BOARD, BOARD, 16, '#bfa27e');
            for (var i = 0; i < 16; i++) {
                var p = cellXY(i);
                Kit.fillRoundRect(ctx, p.x, p.y, CELL, CELL, CELL * 0.1, '#d6c2a6');
            }
            if (!grid) return;
            var t = anim ? (performance.now() - anim.start) / 110 : 2;
            if (t < 2.1) this.invalidate(); // until the slide and the pop have been drawn to their end
            if (t < 1) {
                // Slide phase: every tile travels from its old cell to its new one.
                var e = Kit.easeOut(t);
                anim.moves.forEach(function (m) {
                    var a = cellXY(m.from), c = cellXY(m.to);
                    drawTile(ctx, Kit.lerp(a.x, c.x, e), Kit.lerp(a.y, c.y, e), m.value, 1);
                });
                return;
            }
            var pop = anim ? Math.min(1, (performance.now() - anim.start - 110) / 120) : 1;
            for (var j = 0; j < 16; j++) {
                if (!grid[j]) continue;
                var q = cellXY(j), scale = 1;
                if (j === spawned && pop < 1) scale = 0.3 + 0.7 * pop;
                else if (anim && pop < 1 && anim.moves.some(function (m) { return m.merged && m.to === j; })) scale = 1 + 0.12 * Math.sin(pop * Math.PI);
                drawTile(ctx, q.x, q.y, grid[j], scale);
            }
            choice = null;
            if (ex.goal === 1 && this.state === 'play') choice = SlideRules.drawChoice(ctx, X0, Y0, BOARD, BOARD, Kit.t({zh: '合成 二千零四十八！', en: '2048 reached!'}), CHOICE);
        }
    }, SlideRules.input(move, more)));
})();
