// 天天消消乐: sweets on shaped boards. Every level asks for a number of sweets of some kinds within
// a limited number of moves; a cleared level leads straight into the next, harder one, and the run
// ends when the moves of a level run out before its goals are met. From level 2 jelly lies under
// some sweets (a clear on top wipes one layer; all of it must go), from level 3 wooden crates
// stand in the board: sweets fall past them, and a clear beside a crate knocks it (once, or twice
// for a banded one) until it breaks and its cell joins the board.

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
    var N = 8;
    // The level's board shape (crates as holes), kinds of sweets, moves, goals ([kind, count]
    // pairs), jelly (layers under each cell) and crates ({cell: knocks left}).
    function level(n, rng) {
        var kinds = n < 4 ? 5 : 6, wanted = n < 3 ? 2 : 3, count = 8 + 2 * n;
        var order = rng.shuffle([0, 1, 2, 3, 4, 5].slice(0, kinds));
        var goals = order.slice(0, wanted).map(function (k) { return [k, count]; });
        var shape = SHAPES[(n - 1) % SHAPES.length], cells = [], i;
        for (i = 0; i < N * N; i++) if (shape[Math.floor(i / N)][i % N] !== '.') cells.push(i);
        var crates = {}, jelly = [];
        for (i = 0; i < N * N; i++) jelly.push(0);
        if (n >= 3) {
            // crates in the middle rows, never two side by side
            var spots = rng.shuffle(cells.filter(function (c) { var r = Math.floor(c / N); return r >= 2 && r <= 5; }));
            var want = Math.min(8, n - 1), hp = n >= 6 ? 2 : 1;
            spots.forEach(function (c) {
                if (Object.keys(crates).length >= want) return;
                if (crates[c - 1] || crates[c + 1] || crates[c - N] || crates[c + N]) return;
                crates[c] = hp;
            });
        }
        if (n >= 2) {
            var free = rng.shuffle(cells.filter(function (c) { return !crates[c]; })), layers = Math.min(28, 8 + 3 * n);
            for (i = 0; i < free.length && layers > 0; i++) { var l = n >= 5 && layers > 1 && rng() < 0.4 ? 2 : 1; jelly[free[i]] = l; layers -= l; }
        }
        var mask = shape.map(function (row, r) {
            return row.split('').map(function (ch, c) { return crates[r * N + c] ? '.' : ch; }).join('');
        });
        var extra = (n >= 2 ? 4 : 0) + (n >= 3 ? 2 : 0);
        return {shape: shape, mask: mask, kinds: kinds, moves: 16 + 2 * wanted + extra, goals: goals, jelly: jelly, crates: crates};
    }
    function near(a, b) { return (Math.abs(a - b) === 1 && Math.floor(a / N) === Math.floor(b / N)) || Math.abs(a - b) === N; }
    // A clear of `cells`: wipes one layer of jelly under each, knocks each crate beside any of them
    // once. Returns {jelly: layers wiped, broken: [cells of crates that broke]}.
    function clearAt(cells, jelly, crates) {
        var wiped = 0, broken = [];
        cells.forEach(function (c) { if (jelly[c] > 0) { jelly[c]--; wiped++; } });
        Object.keys(crates).forEach(function (key) {
            var c = +key;
            if (!cells.some(function (x) { return near(x, c); })) return;
            if (--crates[c] <= 0) { delete crates[c]; broken.push(c); }
        });
        return {jelly: wiped, broken: broken};
    }
    function jellyLeft(jelly) { return jelly.reduce(function (a, b) { return a + b; }, 0); }
    function done(goals, jelly) { return goals.every(function (gl) { return gl[1] === 0; }) && jellyLeft(jelly) === 0; }
    function validJelly(j) { return Array.isArray(j) && j.length === N * N && j.every(function (v) { return v === 0 || v === 1 || v === 2; }); }
    function validCrates(c) {
        return !!c && typeof c === 'object' && !Array.isArray(c) && Object.keys(c).every(function (k) { return /^\d+$/.test(k) && +k < N * N && (c[k] === 1 || c[k] === 2); });
    }
    // Counts what a clear takes off the goals (never below zero); true when all are met.
    function collect(goals, kinds) {
        goals.forEach(function (gl) { if (kinds[gl[0]]) gl[1] = Math.max(0, gl[1] - kinds[gl[0]]); });
        return goals.every(function (gl) { return gl[1] === 0; });
    }
    // Points for a clear; moves left when a level is cleared are worth a bonus each.
    function points(count, chain) { return count * 20 * chain; }
    function bonus(movesLeft) { return movesLeft * 50; }
    return {SHAPES: SHAPES, level: level, collect: collect, points: points, bonus: bonus, clearAt: clearAt, jellyLeft: jellyLeft,
            done: done, validJelly: validJelly, validCrates: validCrates};
})();

(function () {
    var W = 600, H = 720, N = 8, CELL = 66, BX = (W - N * CELL) / 2, BY = 150;
    var R = RulesDaily, ctl, game, lv, moves, goals, kinds, jelly = [], crates = {}, banner = 0, startScore = 0;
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

    // Jelly: a glossy pink layer under the sweet, deeper for two layers.
    function drawJelly(ctx, x, y, s, layers) {
        Kit.fillRoundRect(ctx, x + 3, y + 3, s - 6, s - 6, s * 0.2, layers > 1 ? 'rgba(214,51,132,0.55)' : 'rgba(240,101,170,0.35)');
        Kit.strokeRoundRect(ctx, x + 3, y + 3, s - 6, s - 6, s * 0.2, layers > 1 ? '#b0246c' : '#e45a9c', Math.max(1.5, s * 0.05));
        ctx.fillStyle = 'rgba(255,255,255,0.6)';
        ctx.beginPath(); ctx.ellipse(x + s * 0.3, y + s * 0.2, s * 0.14, s * 0.06, -0.4, 0, 7); ctx.fill();
    }
    // A wooden crate; one that takes two knocks has iron bands.
    function drawCrate(ctx, x, y, s, hp) {
        Kit.fillRoundRect(ctx, x + 2, y + 2, s - 4, s - 4, s * 0.1, '#b9783f');
        Kit.strokeRoundRect(ctx, x + 2, y + 2, s - 4, s - 4, s * 0.1, '#6e4220', s * 0.06);
        ctx.strokeStyle = '#8a5429'; ctx.lineWidth = s * 0.07;
        ctx.beginPath(); ctx.moveTo(x + s * 0.18, y + s * 0.18); ctx.lineTo(x + s * 0.82, y + s * 0.82); ctx.moveTo(x + s * 0.82, y + s * 0.18); ctx.lineTo(x + s * 0.18, y + s * 0.82); ctx.stroke();
        if (hp > 1) {
            ctx.fillStyle = '#59606b';
            ctx.fillRect(x + 2, y + s * 0.3, s - 4, s * 0.1);
            ctx.fillRect(x + 2, y + s * 0.6, s - 4, s * 0.1);
        }
    }

    function save() { game.saveRound({board: ctl.b, level: lv, moves: moves, goals: goals, kinds: kinds, jelly: jelly, crates: crates, startScore: startScore}); }

    function startLevel(n) {
        var def = R.level(n, game.rng);
        lv = n; startScore = game.score; moves = def.moves; goals = def.goals; kinds = def.kinds; jelly = def.jelly; crates = def.crates; banner = 1.8;
        ctl.o.kinds = kinds;
        ctl.set(Match3.create(N, N, kinds, game.rng, def.mask));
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
            if (jelly[i]) drawJelly(ctx, x, y, s, jelly[i]);
        },
        onSwap: function () { moves--; game.play('swap'); },
        onBad: function () { game.play('bad'); },
        onMatch: function (info, chain) {
            game.score += R.points(info.cleared.length, chain);
            R.collect(goals, info.kinds);
            var hit = R.clearAt(info.cleared.map(function (c) { return c.i; }), jelly, crates);
            game.score += hit.jelly * 10 + hit.broken.length * 50;
            // a broken crate's cell joins the board, empty: the fall fills it
            hit.broken.forEach(function (c) { if (ctl.b.m) ctl.b.m[c] = true; ctl.b.k[c] = Match3.NONE; ctl.b.s[c] = 0; });
            game.play(hit.broken.length ? 'crate' : 'pop');
        },
        onSettled: function () {
            Match3.settleLevel(game, {level: lv, met: R.done(goals, jelly), moves: moves, save: save, startScore: startScore,
                                      next: function () { game.score += R.bonus(moves); startLevel(lv + 1); }});
        }
    });
    ctl.layout(BX, BY, CELL);
    ctl.set(Match3.create(N, N, 5, Kit.rng(), R.SHAPES[4]));

    game = Kit.game(Object.assign({
        id: 'game17',
        title: {zh: '天天消消乐', en: 'Daily Sweets'},
        subtitle: {zh: '步数内收集糖果、擦净果冻，敲碎木箱', en: 'Collect the sweets, wipe the jelly, break crates in your moves'},
        controls: {zh: '点击两颗糖或拖动交换  方向键+空格  P 暂停  R 重来', en: 'Tap two or drag to swap  Arrows+Space  P pause'},
        width: W, height: H,
        background: '#fbe8f3',
        accent: '#ff4d79',
        lazy: true,
        sounds: {pop: Kit.sfx.merge, swap: Kit.sfx.move, bad: {freq: 200, to: 150, dur: 0.12, wave: 'square', vol: 0.25},
                 crate: Kit.sfx.hit, up: Kit.sfx.win, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { var p = Match3.runStart(this); this.score = p.score; startLevel(p.level); },
        restore: function (d) {
            if (!d || typeof d.level !== 'number' || d.level < 1 || d.level > 999 || typeof d.moves !== 'number' || d.moves < 1 ||
                (d.kinds !== 5 && d.kinds !== 6) || !Array.isArray(d.goals) || !d.goals.length) return false;
            var okGoals = d.goals.every(function (gl) { return Array.isArray(gl) && gl.length === 2 && gl[0] >= 0 && gl[0] < d.kinds && gl[1] >= 0; });
            var b = okGoals && Match3.check(d.board, N, N, d.kinds);
            if (!b) return false;
            // (a round saved before jelly and crates has neither)
            var j = d.jelly === undefined ? R.level(1, Kit.rng(1)).jelly : d.jelly, c = d.crates === undefined ? {} : d.crates;
            if (!R.validJelly(j) || !R.validCrates(c) || Object.keys(c).some(function (k) { return !b.m || b.m[+k]; })) return false;
            // (a round saved before the retry point began its level with the score it has)
            startScore = typeof d.startScore === 'number' && d.startScore >= 0 && d.startScore <= this.score ? d.startScore : this.score;
            lv = Math.floor(d.level); moves = d.moves; goals = d.goals; kinds = d.kinds; jelly = j.slice(); crates = {}; banner = 0;
            Object.keys(c).forEach(function (k) { crates[k] = c[k]; });
            ctl.o.kinds = kinds;
            ctl.set(b);
            return true;
        },
        update: function (dt) {
            ctl.update(dt);
            if (banner > 0) banner -= dt;
            if (ctl.busy() || ctl.hint || banner > -0.1) this.invalidate();
        },

        draw: function (ctx) {
            ctx.fillStyle = '#fbe8f3';
            ctx.fillRect(0, 0, W, H);
            var playing = this.state !== 'start' && goals;
            // Header: level and moves on the left, the goals as sweets with what is left of each
            // (and the jelly still to wipe). Sizes stay readable when the board is shown small.
            Kit.fillRoundRect(ctx, BX, 14, N * CELL, 122, 18, '#ffffff');
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: lv || 1}), BX + 66, 38, 124, 25, {weight: 'bold', color: '#7a3fd1'});
            Kit.fitText(ctx, playing ? String(moves) : '–', BX + 66, 78, 120, 44, {weight: 'bold', color: moves <= 3 ? '#e0245e' : '#5a2a82'});
            Kit.fitText(ctx, Kit.t({zh: '步', en: 'moves'}), BX + 66, 115, 124, 24, {color: '#7a5a98'});
            if (playing) {
                var items = goals.map(function (gl) { return {kind: gl[0], left: gl[1]}; });
                var jl = R.jellyLeft(jelly);
                if (lv >= 2) items.push({jelly: true, left: jl});
                var gw = (N * CELL - 140) / items.length;
                items.forEach(function (it, n) {
                    var gx = BX + 140 + gw * (n + 0.5);
                    if (it.jelly) drawJelly(ctx, gx - 26, 34, 52, 1);
                    else drawSweet(ctx, it.kind, gx, 58, 54);
                    Kit.fitText(ctx, it.left ? String(it.left) : '✓', gx, 114, gw - 6, 28, {weight: 'bold', color: it.left ? '#5a2a82' : '#137a6e'});
                });
            }
            Kit.fitText(ctx, Kit.t({zh: '得分 ', en: 'Score '}) + this.score, W / 2, BY + N * CELL + 32, 300, 26, {weight: 'bold', color: '#5a2a82'});
            ctl.draw(ctx);
            Object.keys(crates).forEach(function (k) { drawCrate(ctx, BX + (k % N) * CELL, BY + Math.floor(k / N) * CELL, CELL, crates[k]); });
            if (banner > 0 && this.state === 'play') {
                // at full strength while it shows, so that its text always reads on its plate
                Kit.fillRoundRect(ctx, 90, BY + N * CELL / 2 - 50, W - 180, 100, 24, '#7a3fd1');
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: lv}), W / 2, BY + N * CELL / 2 - 14, W - 220, 40, {weight: 'bold', color: '#fff'});
                Kit.fitText(ctx, Kit.format({zh: '{m} 步内完成目标', en: 'Meet the goals in {m} moves'}, {m: moves}), W / 2, BY + N * CELL / 2 + 28, W - 200, 26, {color: '#fff'});
                ctx.globalAlpha = 1;
            }
        }
    }, ctl.input()));
    game.ctl = ctl; // the board, for a look from the console
})();
