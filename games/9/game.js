// 水果消除: swap neighbouring fruit to line up three or more. The juice jug drains all the time and
// every fruit cleared pours some back; each level asks for more points, drains faster and brings
// more kinds of fruit. The round ends when the jug runs dry. Four in a line leave a ripe fruit:
// cleared, it squeezes every fruit of its kind in its row and column and pours a splash into the
// jug. Five in a line leave a fruit basket: cleared, it takes every fruit of its kind on the board
// and keeps the jug from draining for a few seconds. The levels' goals change: points, fruit of
// one kind, or specials made.

var RulesFruit = (function () {
    // Points needed within a level, the jug's drain per second and the kinds of fruit on the board.
    function target(level) { return 400 + 200 * (level - 1); }
    function drain(level) { return Math.min(14, 3 + 1.1 * (level - 1)); }
    function kinds(level) { return level < 3 ? 5 : level < 6 ? 6 : 7; }
    // Points for a clear: ten a fruit, times the step of the cascade; juice poured back per fruit.
    function points(count, chain) { return count * 10 * chain; }
    function juice(count, chain) { return count * (1.6 + 0.6 * (chain - 1)); }

    // The fruit's own specials (kept in the board's special field, beside the shared ones).
    var RIPE = 5, BASKET = 6, SPLASH = 10, FRESH = 5;
    // What a run leaves behind: a ripe fruit from four, a basket from five or more.
    function leaves(run) { return run.cells.length >= 5 ? BASKET : run.cells.length === 4 ? RIPE : 0; }
    // The cells a special takes when it is cleared at cell i with its kind (besides itself):
    // ripe: its kind in its row and column; basket: its kind everywhere.
    function squeeze(b, i, special, kind) {
        var out = [], r = Math.floor(i / b.w), c = i % b.w;
        for (var j = 0; j < b.w * b.h; j++) {
            if (j === i || !Match3.exists(b, j) || b.k[j] !== kind) continue;
            if (special === BASKET || Math.floor(j / b.w) === r || j % b.w === c) out.push(j);
        }
        return out;
    }
    // Specials are saved apart (the shared board check knows only its own): the board with plain
    // pieces and the list of [cell, special]; marks() splits, unmark() joins them back (null when damaged).
    function marks(b) {
        var plain = Match3.clone(b), list = [];
        plain.s.forEach(function (sp, i) { if (sp === RIPE || sp === BASKET) { list.push([i, sp]); plain.s[i] = 0; } });
        return {board: plain, marks: list};
    }
    function unmark(b, list) {
        if (!Array.isArray(list)) return null;
        for (var n = 0; n < list.length; n++) {
            var m = list[n];
            if (!Array.isArray(m) || !(m[1] === RIPE || m[1] === BASKET) || !(m[0] >= 0 && m[0] < b.w * b.h && m[0] % 1 === 0) || !Match3.exists(b, m[0]) || b.s[m[0]]) return null;
            b.s[m[0]] = m[1];
        }
        return b;
    }
    // The colours of the texts over the page: the jug's bar in each of its states (its label is
    // drawn over the bar and over the empty track alike), the level and its banner.
    var INK = {page: '#fff4e0', level: '#a8440f', track: '#f3d9b5', juice: '#ff8a4c', fresh: '#6cc0f0', low: '#ff6b6b',
               barText: '#3a1a05', banner: '#a8440f', bannerText: '#ffffff'};
    var NAMES = [{zh: '苹果', en: 'apples'}, {zh: '橙子', en: 'oranges'}, {zh: '葡萄', en: 'grapes'}, {zh: '香蕉', en: 'bananas'},
                 {zh: '猕猴桃', en: 'kiwis'}, {zh: '蓝莓', en: 'blueberries'}, {zh: '西瓜', en: 'melons'}];
    function goal(level, rng) { return Match3.levelGoal(level, {score: target, kinds: kinds(level), specials: true}, rng); }
    return {INK: INK, NAMES: NAMES, goal: goal, target: target, drain: drain, kinds: kinds, points: points, juice: juice, RIPE: RIPE, BASKET: BASKET, SPLASH: SPLASH, FRESH: FRESH,
            leaves: leaves, squeeze: squeeze, marks: marks, unmark: unmark};
})();

(function () {
    var W = 600, H = 720, N = 8, CELL = 68, BX = (W - N * CELL) / 2, BY = 140;
    var R = RulesFruit, ctl, game, level, gained, goal, jug, fresh = 0, banner = 0, saveAcc = 0;
    function name(k) { return R.NAMES[k] || R.NAMES[0]; }

    function drawFruit(ctx, k, cx, cy, s) {
        var r = s * 0.34;
        ctx.save();
        ctx.translate(cx, cy);
        ctx.lineWidth = s * 0.04;
        if (k === 0) { // apple
            ctx.fillStyle = '#e8363d';
            ctx.beginPath(); ctx.arc(-r * 0.35, r * 0.08, r * 0.78, 0, 7); ctx.arc(r * 0.35, r * 0.08, r * 0.78, 0, 7); ctx.fill();
            ctx.strokeStyle = '#6b3a1e'; ctx.beginPath(); ctx.moveTo(0, -r * 0.55); ctx.lineTo(r * 0.1, -r * 1.05); ctx.stroke();
            ctx.fillStyle = '#4caf50'; ctx.beginPath(); ctx.ellipse(r * 0.4, -r * 0.9, r * 0.32, r * 0.15, -0.5, 0, 7); ctx.fill();
        } else if (k === 1) { // orange
            ctx.fillStyle = '#ff9a1f'; ctx.beginPath(); ctx.arc(0, 0, r, 0, 7); ctx.fill();
            ctx.fillStyle = '#ffb95c';
            for (var d = 0; d < 5; d++) { ctx.beginPath(); ctx.arc(Math.cos(d * 1.3) * r * 0.5, Math.sin(d * 1.3) * r * 0.5, r * 0.08, 0, 7); ctx.fill(); }
            ctx.fillStyle = '#3e8e41'; ctx.beginPath(); ctx.ellipse(0, -r * 0.95, r * 0.25, r * 0.12, 0, 0, 7); ctx.fill();
        } else if (k === 2) { // grapes
            ctx.fillStyle = '#8e44c9';
            [[0, -0.55], [-0.45, -0.5], [0.45, -0.5], [-0.25, -0.05], [0.25, -0.05], [0, 0.4], [-0.5, 0.35], [0.5, 0.35]].slice(0, 8).forEach(function (q, n) {
                if (n > 5) return;
                ctx.beginPath(); ctx.arc(q[0] * r * 1.05, q[1] * r * 1.05 + r * 0.15, r * 0.33, 0, 7); ctx.fill();
            });
            ctx.fillStyle = '#b57be0'; ctx.beginPath(); ctx.arc(-r * 0.55, -r * 0.5, r * 0.1, 0, 7); ctx.fill();
            ctx.strokeStyle = '#4c8c2b'; ctx.beginPath(); ctx.moveTo(0, -r * 0.7); ctx.lineTo(r * 0.2, -r * 1.1); ctx.stroke();
        } else if (k === 3) { // banana
            ctx.fillStyle = '#ffd93b';
            ctx.beginPath(); ctx.arc(-r * 0.3, -r * 0.4, r * 1.2, 0.15, 1.9); ctx.arc(-r * 0.55, -r * 0.75, r * 1.05, 1.75, 0.25, true); ctx.fill();
            ctx.fillStyle = '#7a5a1a'; ctx.beginPath(); ctx.arc(r * 0.85, 0, r * 0.1, 0, 7); ctx.fill();
        } else if (k === 4) { // kiwi
            ctx.fillStyle = '#8a6a3a'; ctx.beginPath(); ctx.arc(0, 0, r, 0, 7); ctx.fill();
            ctx.fillStyle = '#8fd14f'; ctx.beginPath(); ctx.arc(0, 0, r * 0.82, 0, 7); ctx.fill();
            ctx.fillStyle = '#f4f9d8'; ctx.beginPath(); ctx.arc(0, 0, r * 0.28, 0, 7); ctx.fill();
            ctx.fillStyle = '#222';
            for (var e = 0; e < 10; e++) { ctx.beginPath(); ctx.arc(Math.cos(e * 0.63) * r * 0.48, Math.sin(e * 0.63) * r * 0.48, r * 0.05, 0, 7); ctx.fill(); }
        } else if (k === 5) { // blueberries
            ctx.fillStyle = '#3b5bdb';
            [[-0.45, 0.25], [0.45, 0.25], [0, -0.4]].forEach(function (q) { ctx.beginPath(); ctx.arc(q[0] * r, q[1] * r, r * 0.55, 0, 7); ctx.fill(); });
            ctx.fillStyle = '#1f3a9e';
            [[-0.45, 0.25], [0.45, 0.25], [0, -0.4]].forEach(function (q) { ctx.beginPath(); ctx.arc(q[0] * r, q[1] * r - r * 0.3, r * 0.12, 0, 7); ctx.fill(); });
        } else { // watermelon slice
            ctx.fillStyle = '#2e9e48'; ctx.beginPath(); ctx.arc(0, -r * 0.35, r * 1.1, 0, Math.PI); ctx.fill();
            ctx.fillStyle = '#ff5470'; ctx.beginPath(); ctx.arc(0, -r * 0.35, r * 0.9, 0, Math.PI); ctx.fill();
            ctx.fillStyle = '#222';
            [[-0.4, 0.05], [0, 0.25], [0.4, 0.05]].forEach(function (q) { ctx.beginPath(); ctx.ellipse(q[0] * r, q[1] * r, r * 0.07, r * 0.12, 0, 0, 7); ctx.fill(); });
        }
        ctx.restore();
    }

    function save(g) {
        var m = R.marks(ctl.b);
        g.saveRound({board: m.board, marks: m.marks, level: level, gained: gained, goal: goal, jug: Math.round(jug * 10) / 10, fresh: Math.round(fresh * 10) / 10});
    }
    // After a clear: cleared specials fire (and what they take can fire others), then each run of
    // four or more leaves its special on the swapped cell or its middle. Returns the fruit the
    // specials took (cells with their kinds) and the specials left.
    function specials(info, chain) {
        var b = ctl.b, extra = [], queue = info.cleared.filter(function (c) { return c.s === R.RIPE || c.s === R.BASKET; });
        while (queue.length) {
            var sp = queue.shift();
            if (sp.s === R.RIPE) jug = Math.min(100, jug + R.SPLASH);
            else fresh = R.FRESH;
            game.play(sp.s === R.RIPE ? 'squeeze' : 'basket');
            R.squeeze(b, sp.i, sp.s, sp.k).forEach(function (j) {
                var c = {i: j, k: b.k[j], s: b.s[j]};
                if (c.k === Match3.NONE) return;
                extra.push(c);
                b.k[j] = Match3.NONE; b.s[j] = 0;
                if (c.s === R.RIPE || c.s === R.BASKET) queue.push(c);
            });
        }
        extra.forEach(function (c) { ctl.ghosts.push(c); });
        var swapped = chain === 1 && ctl.swapPair ? ctl.swapPair : [], made = [];
        info.runs.forEach(function (run) {
            var kind = R.leaves(run);
            if (!kind) return;
            var at = run.cells.filter(function (c) { return swapped.indexOf(c) >= 0; })[0];
            if (at === undefined) at = run.cells[Math.floor((run.cells.length - 1) / 2)];
            if (b.k[at] !== Match3.NONE) return;
            b.k[at] = run.kind; b.s[at] = kind;
            made.push({i: at, k: run.kind, s: kind});
            ctl.ghosts = ctl.ghosts.filter(function (g) { return g.i !== at; });
        });
        return {extra: extra, made: made};
    }
    // The specials' marks over the pieces: a ripe fruit glows in a golden ring, a basket sits in a woven cup.
    function drawMarks(ctx) {
        var b = ctl.b;
        if (!b || ctl.phase === 'swap' || ctl.phase === 'back' || ctl.phase === 'mix') return;
        var p = ctl.dur ? Kit.clamp(ctl.t / ctl.dur, 0, 1) : 1;
        for (var i = 0; i < b.w * b.h; i++) {
            var sp = b.s[i];
            if (sp !== R.RIPE && sp !== R.BASKET) continue;
            var cx = BX + (i % N + 0.5) * CELL, cy = BY + (Math.floor(i / N) + 0.5) * CELL;
            if (ctl.phase === 'fall' && ctl.drop && ctl.drop[i]) cy -= ctl.drop[i] * CELL * (1 - p * p);
            ctx.save();
            if (sp === R.RIPE) {
                ctx.strokeStyle = '#f5b300'; ctx.lineWidth = CELL * 0.07;
                ctx.setLineDash([CELL * 0.1, CELL * 0.06]);
                ctx.beginPath(); ctx.arc(cx, cy, CELL * 0.43, 0, Math.PI * 2); ctx.stroke();
                ctx.setLineDash([]);
                ctx.fillStyle = '#fff6c2';
                for (var k = 0; k < 4; k++) { var a = k * Math.PI / 2 + Math.PI / 4; ctx.beginPath(); ctx.arc(cx + Math.cos(a) * CELL * 0.43, cy + Math.sin(a) * CELL * 0.43, CELL * 0.06, 0, Math.PI * 2); ctx.fill(); }
            } else {
                ctx.fillStyle = '#a0602a'; ctx.strokeStyle = '#6b3a12'; ctx.lineWidth = CELL * 0.035;
                ctx.beginPath(); ctx.moveTo(cx - CELL * 0.42, cy + CELL * 0.08); ctx.lineTo(cx + CELL * 0.42, cy + CELL * 0.08);
                ctx.lineTo(cx + CELL * 0.32, cy + CELL * 0.44); ctx.lineTo(cx - CELL * 0.32, cy + CELL * 0.44); ctx.closePath(); ctx.fill(); ctx.stroke();
                ctx.beginPath();
                for (var w = -2; w <= 2; w++) { ctx.moveTo(cx + w * CELL * 0.14, cy + CELL * 0.1); ctx.lineTo(cx + w * CELL * 0.11, cy + CELL * 0.42); }
                ctx.stroke();
                ctx.beginPath(); ctx.arc(cx, cy + CELL * 0.06, CELL * 0.36, Math.PI * 1.08, Math.PI * 1.92); ctx.stroke();
            }
            ctx.restore();
        }
    }

    ctl = new Match3.Controller({
        kinds: 5, specials: false, ring: '#7a2e0e',
        rng: function () { return game.rng; },
        drawPiece: drawFruit,
        drawCell: function (ctx, x, y, s, i) {
            ctx.fillStyle = (i % N + Math.floor(i / N)) % 2 ? '#fbe3c0' : '#fff0d8';
            ctx.fillRect(x, y, s, s);
        },
        onSwap: function () { game.play('swap'); },
        onBad: function () { game.play('bad'); },
        onMatch: function (info, chain) {
            var sp = specials(info, chain), n = info.cleared.length + sp.extra.length, pts = R.points(n, chain), kinds = {};
            Object.keys(info.kinds).forEach(function (k) { kinds[k] = info.kinds[k]; });
            sp.extra.forEach(function (c) { if (c.k >= 0) kinds[c.k] = (kinds[c.k] || 0) + 1; });
            game.score += pts;
            gained += pts;
            Match3.advanceGoal(goal, {kinds: kinds, made: sp.made}, pts);
            jug = Math.min(100, jug + R.juice(n, chain));
            game.play('pop');
        },
        onSettled: function () {
            if (Match3.goalMet(goal)) {
                gained = 0;
                level++;
                goal = R.goal(level, game.rng);
                ctl.o.kinds = R.kinds(level);
                jug = Math.max(jug, 70);
                banner = 1.6;
                game.play('up');
            }
            save(game);
        }
    });
    ctl.layout(BX, BY, CELL);
    ctl.set(Match3.create(N, N, 5, Kit.rng()));

    game = Kit.game({
        id: 'game9',
        resumePaused: true,
        title: {zh: '水果消除', en: 'Fruit Match'},
        subtitle: {zh: '三连消除，四连得熟果，五连得果篮；别让果汁见底', en: 'Line up three; four make a ripe fruit, five a basket; keep the juice up'},
        controls: {zh: '点击两个水果或拖动交换  方向键+空格  P 暂停  R 重来', en: 'Tap two or drag to swap  Arrows+Space  P pause'},
        width: W, height: H,
        background: '#fff4e0',
        accent: '#ff8a3d',
        sounds: {pop: Kit.sfx.merge, swap: Kit.sfx.move, bad: {freq: 180, to: 140, dur: 0.12, wave: 'square', vol: 0.25},
                 squeeze: {freq: 300, to: 700, dur: 0.16, wave: 'triangle', vol: 0.35}, basket: [{freq: 523, dur: 0.08, wave: 'triangle', vol: 0.3}, {freq: 784, dur: 0.14, wave: 'triangle', vol: 0.3, at: 0.07}],
                 up: Kit.sfx.win, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            level = 1; gained = 0; goal = R.goal(1, this.rng); jug = 80; fresh = 0; banner = 1.5;
            ctl.o.kinds = R.kinds(level);
            ctl.set(Match3.create(N, N, ctl.o.kinds, this.rng));
            save(this);
        },
        restore: function (d) {
            if (!d || typeof d.level !== 'number' || d.level < 1 || d.level > 99 || typeof d.gained !== 'number' ||
                typeof d.jug !== 'number' || !(d.jug > 0 && d.jug <= 100)) return false;
            // (a round saved before the specials has no marks)
            var b = Match3.check(d.board, N, N, R.kinds(d.level));
            if (b) b = R.unmark(b, d.marks === undefined ? [] : d.marks);
            if (!b) return false;
            // (and one saved before the goals asked for the level's points)
            var gl = d.goal === undefined ? {type: 'score', need: R.target(Math.floor(d.level)), have: Math.max(0, Math.floor(d.gained))} : Match3.checkGoal(d.goal, R.kinds(d.level));
            if (!gl) return false;
            level = Math.floor(d.level); gained = Math.max(0, d.gained); goal = gl; jug = d.jug; banner = 0;
            fresh = typeof d.fresh === 'number' && d.fresh >= 0 && d.fresh <= R.FRESH ? d.fresh : 0;
            ctl.o.kinds = R.kinds(level);
            ctl.set(b);
            return true;
        },
        update: function (dt) {
            ctl.update(dt);
            if (banner > 0) banner -= dt;
            if (fresh > 0) fresh = Math.max(0, fresh - dt);
            else jug -= R.drain(level) * dt;
            if (jug <= 0) {
                jug = 0;
                this.over({win: false, title: {zh: '果汁喝光了', en: 'The jug ran dry'},
                           detail: Kit.format({zh: '到达第 {n} 关', en: 'Reached level {n}'}, {n: level})});
                return;
            }
            saveAcc += dt;
            if (saveAcc > 2 && !ctl.busy()) { saveAcc = 0; save(this); }
        },
        onPointerDown: function (p) { ctl.pointerDown(p); },
        onPointerMove: function (p) { ctl.pointerMove(p); },
        onTap: function (p) { ctl.tap(p); },
        onKey: function (k) { ctl.key(k); },

        draw: function (ctx) {
            var g = this;
            ctx.fillStyle = '#fff4e0';
            ctx.fillRect(0, 0, W, H);
            // Header: level, score, the jug's level and the level's progress.
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: level || 1}), BX, 34, 200, 30, {align: 'left', weight: 'bold', color: R.INK.level});
            Kit.fitText(ctx, Kit.t({zh: '得分 ', en: 'Score '}) + g.score, W - BX, 34, 260, 26, {align: 'right', weight: 'bold', color: '#7a4a1e'});
            var gl = goal || R.goal(1, Kit.rng(1)), prog = Kit.clamp(gl.have / gl.need, 0, 1);
            Kit.fillRoundRect(ctx, BX, 52, N * CELL, 32, 10, '#f3d9b5');
            Kit.fillRoundRect(ctx, BX, 52, Math.max(20, N * CELL * prog), 32, 10, '#ffb347');
            Kit.fitText(ctx, Kit.t({zh: '过关：', en: 'Goal: '}) + Match3.goalText(gl, name) + '  ' + Math.min(gl.have, gl.need) + '/' + gl.need, W / 2, 69, N * CELL - 20, 24, {weight: 'bold', color: '#6a3d12'});
            var j = Kit.clamp((jug || 0) / 100, 0, 1), low = j < 0.25 && Math.sin(performance.now() / 100) > 0;
            Kit.fillRoundRect(ctx, BX, 90, N * CELL, 34, 12, '#f3d9b5');
            Kit.fillRoundRect(ctx, BX, 90, Math.max(34, N * CELL * j), 34, 12, fresh > 0 ? R.INK.fresh : low ? R.INK.low : R.INK.juice);
            var jl = fresh > 0 ? Kit.format({zh: '果汁 · 保鲜 {s} 秒', en: 'Juice · fresh {s}s'}, {s: Math.ceil(fresh)}) : Kit.t({zh: '果汁', en: 'Juice'});
            Kit.fitText(ctx, jl, BX + 12, 108, N * CELL - 24, 24, {align: 'left', weight: 'bold', color: R.INK.barText});
            Kit.fillRoundRect(ctx, BX - 8, BY - 8, N * CELL + 16, N * CELL + 16, 18, '#e7b878');
            ctl.draw(ctx);
            drawMarks(ctx);
            if (banner > 0 && this.state === 'play') {
                // at full strength while it shows, so that its text always reads on its plate
                Kit.fillRoundRect(ctx, 110, BY + N * CELL / 2 - 44, W - 220, 88, 20, R.INK.banner);
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: level}), W / 2, BY + N * CELL / 2 - 14, W - 260, 40, {weight: 'bold', color: R.INK.bannerText});
                if (goal) Kit.fitText(ctx, Match3.goalText(goal, name), W / 2, BY + N * CELL / 2 + 24, W - 250, 22, {color: R.INK.bannerText});
                ctx.globalAlpha = 1;
            }
        }
    });
    game.ctl = ctl; // the board, for a look from the console
})();
