// 天天消消乐: sweets on shaped boards. Every level asks for a number of sweets of some kinds within
// a limited number of moves; a cleared level leads straight into the next, harder one, and the run
// ends when the moves of a level run out before its goals are met.

var RulesDaily = (function () {
    var SHAPES = [
        ['########', '########', '########', '########', '########', '########', '########', '########'],
        ['.######.', '########', '########', '########', '########', '########', '########', '.######.'],
        ['###..###', '########', '########', '########', '########', '########', '########', '###..###'],
        ['########', '########', '########', '###..###', '###..###', '########', '########', '########'],
        ['..####..', '.######.', '########', '########', '########', '########', '.######.', '..####..'],
        ['##.##.##', '########', '########', '########', '########', '########', '########', '##.##.##'],
        ['########', '##....##', '########', '########', '########', '########', '##....##', '########']
    ];
    // The level's board shape, kinds of sweets, moves and goals ([kind, count] pairs).
    function level(n, rng) {
        var kinds = n < 4 ? 5 : 6, wanted = n < 3 ? 2 : 3, count = 8 + 2 * n;
        var order = rng.shuffle([0, 1, 2, 3, 4, 5].slice(0, kinds));
        var goals = order.slice(0, wanted).map(function (k) { return [k, count]; });
        return {shape: SHAPES[(n - 1) % SHAPES.length], kinds: kinds, moves: 16 + 2 * wanted, goals: goals};
    }
    // Counts what a clear takes off the goals (never below zero); true when all are met.
    function collect(goals, kinds) {
        goals.forEach(function (gl) { if (kinds[gl[0]]) gl[1] = Math.max(0, gl[1] - kinds[gl[0]]); });
        return goals.every(function (gl) { return gl[1] === 0; });
    }
    // Points for a clear; moves left when a level is cleared are worth a bonus each.
    function points(count, chain) { return count * 20 * chain; }
    function bonus(movesLeft) { return movesLeft * 50; }
    return {SHAPES: SHAPES, level: level, collect: collect, points: points, bonus: bonus};
})();

(function () {
    var W = 600, H = 720, N = 8, CELL = 66, BX = (W - N * CELL) / 2, BY = 150;
    var R = RulesDaily, ctl, game, lv, moves, goals, kinds, banner = 0;
    var COLORS = ['#ff4d79', '#ff9f1c', '#ffd60a', '#2ec4b6', '#4d8dff', '#a259ff'];

    function drawSweet(ctx, k, cx, cy, s) {
        var r = s * 0.36, c = COLORS[k] || '#999';
        ctx.save();
        ctx.translate(cx, cy);
        ctx.beginPath();
        if (k === 0) ctx.arc(0, 0, r, 0, 7);
        else if (k === 1) Kit.roundRect(ctx, -r, -r, r * 2, r * 2, r * 0.35);
        else if (k === 2) { ctx.moveTo(0, -r * 1.1); ctx.bezierCurveTo(r * 1.3, r * 0.2, r * 0.7, r, 0, r); ctx.bezierCurveTo(-r * 0.7, r, -r * 1.3, r * 0.2, 0, -r * 1.1); }
        else if (k === 3) for (var a = 0; a < 6; a++) ctx.lineTo(Math.cos(a * Math.PI / 3) * r * 1.05, Math.sin(a * Math.PI / 3) * r * 1.05);
        else if (k === 4) ctx.ellipse(0, 0, r * 1.05, r * 0.72, -0.5, 0, 7);
        else for (var p = 0; p < 10; p++) { var rr = p % 2 ? r * 0.5 : r * 1.1, an = -Math.PI / 2 + p * Math.PI / 5; ctx.lineTo(Math.cos(an) * rr, Math.sin(an) * rr); }
        ctx.closePath();
        ctx.fillStyle = c;
        ctx.fill();
        ctx.lineWidth = s * 0.035;
        ctx.strokeStyle = Kit.shade(c, -0.3);
        ctx.stroke();
        ctx.fillStyle = 'rgba(255,255,255,0.55)';
        ctx.beginPath();
        ctx.ellipse(-r * 0.3, -r * 0.38, r * 0.3, r * 0.16, -0.6, 0, 7);
        ctx.fill();
        ctx.restore();
    }

    function save() { game.saveRound({board: ctl.b, level: lv, moves: moves, goals: goals, kinds: kinds}); }

    function startLevel(n) {
        var def = R.level(n, game.rng);
        lv = n; moves = def.moves; goals = def.goals; kinds = def.kinds; banner = 1.8;
        ctl.o.kinds = kinds;
        ctl.set(Match3.create(N, N, kinds, game.rng, def.shape));
        var top = game.store.get('level', 1, function (d) { return typeof d === 'number'; }) || 0;
        if (n > top) game.store.set('level', n);
        save();
    }

    ctl = new Match3.Controller({
        kinds: 5, specials: false, ring: '#5a2a82',
        rng: function () { return game.rng; },
        drawPiece: drawSweet,
        drawCell: function (ctx, x, y, s, i) {
            Kit.fillRoundRect(ctx, x + 1.5, y + 1.5, s - 3, s - 3, s * 0.16, (i % N + Math.floor(i / N)) % 2 ? '#e9ddff' : '#f4edff');
        },
        onSwap: function () { moves--; game.play('swap'); },
        onBad: function () { game.play('bad'); },
        onMatch: function (info, chain) {
            game.score += R.points(info.cleared.length, chain);
            R.collect(goals, info.kinds);
            game.play('pop');
        },
        onSettled: function () {
            if (goals.every(function (gl) { return gl[1] === 0; })) {
                game.score += R.bonus(moves);
                game.play('up');
                startLevel(lv + 1);
                return;
            }
            if (moves <= 0) {
                game.over({win: false, title: {zh: '步数用完了', en: 'Out of moves'},
                           detail: Kit.format({zh: '止步第 {n} 关', en: 'Stopped at level {n}'}, {n: lv})});
                return;
            }
            save();
        }
    });
    ctl.layout(BX, BY, CELL);
    ctl.set(Match3.create(N, N, 5, Kit.rng(), R.SHAPES[4]));

    game = Kit.game({
        id: 'game17',
        title: {zh: '天天消消乐', en: 'Daily Sweets'},
        subtitle: {zh: '在步数用完前收集每关要求的糖果', en: 'Collect the sweets each level asks for before the moves run out'},
        controls: {zh: '点击两颗糖或拖动交换  方向键+空格  P 暂停  R 重来', en: 'Tap two sweets or drag to swap  Arrows+Space  P pause  R restart'},
        width: W, height: H,
        background: '#fbe8f3',
        accent: '#ff4d79',
        lazy: true,
        sounds: {pop: Kit.sfx.merge, swap: Kit.sfx.move, bad: {freq: 200, to: 150, dur: 0.12, wave: 'square', vol: 0.25},
                 up: Kit.sfx.win, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { startLevel(1); },
        restore: function (d) {
            if (!d || typeof d.level !== 'number' || d.level < 1 || d.level > 999 || typeof d.moves !== 'number' || d.moves < 1 ||
                (d.kinds !== 5 && d.kinds !== 6) || !Array.isArray(d.goals) || !d.goals.length) return false;
            var okGoals = d.goals.every(function (gl) { return Array.isArray(gl) && gl.length === 2 && gl[0] >= 0 && gl[0] < d.kinds && gl[1] >= 0; });
            var b = okGoals && Match3.check(d.board, N, N, d.kinds);
            if (!b) return false;
            lv = Math.floor(d.level); moves = d.moves; goals = d.goals; kinds = d.kinds; banner = 0;
            ctl.o.kinds = kinds;
            ctl.set(b);
            return true;
        },
        update: function (dt) {
            ctl.update(dt);
            if (banner > 0) banner -= dt;
            if (ctl.busy() || ctl.hint || banner > -0.1) this.invalidate();
        },
        onPointerDown: function (p) { ctl.pointerDown(p); },
        onPointerMove: function (p) { ctl.pointerMove(p); },
        onTap: function (p) { ctl.tap(p); },
        onKey: function (k) { ctl.key(k); },

        draw: function (ctx) {
            ctx.fillStyle = '#fbe8f3';
            ctx.fillRect(0, 0, W, H);
            var playing = this.state !== 'start' && goals;
            // Header: level and moves on the left, the goals as sweets with what is left of each.
            Kit.fillRoundRect(ctx, BX, 18, N * CELL, 112, 18, '#ffffff');
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: lv || 1}), BX + 70, 46, 130, 24, {weight: 'bold', color: '#a259ff'});
            Kit.fitText(ctx, playing ? String(moves) : '–', BX + 70, 88, 120, 44, {weight: 'bold', color: moves <= 3 ? '#ff4d79' : '#5a2a82'});
            Kit.fitText(ctx, Kit.t({zh: '步', en: 'moves'}), BX + 70, 118, 120, 13, {color: '#8a6aa8'});
            if (playing) {
                var gw = (N * CELL - 150) / goals.length;
                goals.forEach(function (gl, n) {
                    var gx = BX + 150 + gw * (n + 0.5);
                    drawSweet(ctx, gl[0], gx, 62, 58);
                    Kit.fitText(ctx, gl[1] ? String(gl[1]) : '✓', gx, 112, gw - 8, 22, {weight: 'bold', color: gl[1] ? '#5a2a82' : '#2ec4b6'});
                });
            }
            Kit.fitText(ctx, Kit.t({zh: '得分 ', en: 'Score '}) + this.score, W / 2, BY + N * CELL + 30, 300, 20, {weight: 'bold', color: '#5a2a82'});
            ctl.draw(ctx);
            if (banner > 0 && this.state === 'play') {
                ctx.globalAlpha = Kit.clamp(banner, 0, 1);
                Kit.fillRoundRect(ctx, 90, BY + N * CELL / 2 - 50, W - 180, 100, 24, 'rgba(162,89,255,0.93)');
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: lv}), W / 2, BY + N * CELL / 2 - 14, W - 220, 40, {weight: 'bold', color: '#fff'});
                Kit.fitText(ctx, Kit.format({zh: '{m} 步内完成目标', en: 'Meet the goals in {m} moves'}, {m: moves}), W / 2, BY + N * CELL / 2 + 26, W - 220, 20, {color: '#fff'});
                ctx.globalAlpha = 1;
            }
        }
    });
})();
