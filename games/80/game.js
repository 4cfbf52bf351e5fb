// 健康消消乐: line up healthy food against a 90-second clock. A match spreads: every piece of the
// same food touching a cleared one goes too, and on, so clusters clear whole and the fall sets off
// chains; each step of a chain from the third on wins back a second. Matches made quickly one after
// the other build a combo that multiplies the points (up to ×5); four or more in a line win back
// seconds. Past each score mark another kind of food joins the board. Four in a line leave a line
// piece, crossing lines a bomb, five the rainbow piece; and one goal after another (points, food
// of one kind, specials made) each wins back seconds and a bonus when met.

var RulesHealthy = (function () {
    var CLOCK = 90, COMBO_WINDOW = 2.5, COMBO_MAX = 5;
    // The combo after a match made `since` seconds after the previous one.
    function combo(prev, since) { return since <= COMBO_WINDOW ? Math.min(COMBO_MAX, prev + 1) : 1; }
    function points(count, chain, comboNow) { return count * 10 * chain * comboNow; }
    // Seconds won back by a clear: two for each run of four, four for a run of five or more.
    function bonusTime(runs) {
        var s = 0;
        runs.forEach(function (r) { if (r.cells.length >= 5) s += 4; else if (r.cells.length === 4) s += 2; });
        return s;
    }
    // Seconds won back by a step of a chain: one from the third step on.
    function chainTime(chain) { return chain >= 3 ? 1 : 0; }
    function kinds(score) { return score < 1500 ? 5 : 6; }
    // The spread of a clear: every piece of the same kind touching a cleared cell is cleared too,
    // and so on through the cluster. `cleared` = [{i, k}] (the cells already emptied, with their
    // kinds); empties the cells it takes on the board and returns them as [{i, k, s}]. Cells in
    // `keep` (the specials the clear has just made) stay.
    function spread(b, cleared, keep) {
        var out = [], queue = cleared.filter(function (c) { return c.k >= 0; }).map(function (c) { return {i: c.i, k: c.k}; });
        while (queue.length) {
            var c = queue.shift(), r = Math.floor(c.i / b.w), col = c.i % b.w;
            [[r - 1, col], [r + 1, col], [r, col - 1], [r, col + 1]].forEach(function (p) {
                if (p[0] < 0 || p[0] >= b.h || p[1] < 0 || p[1] >= b.w) return;
                var j = p[0] * b.w + p[1];
                if (!Match3.exists(b, j) || b.k[j] !== c.k || (keep && keep.indexOf(j) >= 0)) return;
                out.push({i: j, k: b.k[j], s: b.s[j]});
                b.k[j] = Match3.NONE; b.s[j] = 0;
                queue.push({i: j, k: c.k});
            });
        }
        return out;
    }
    // Where things sit on the 600×720 page: the board, and under it the line that tells how
    // clears spread (inside the page, clear of the board); the colours of the HUD on the page.
    var LAYOUT = {W: 600, H: 720, N: 7, CELL: 76, BY: 140, NOTE_GAP: 26, NOTE_SIZE: 24};
    var INK = {page: '#eaf7e1', label: '#3e6b20', value: '#1b5e20', urgent: '#b3261e', combo: '#c43e00', idle: '#3e6b20'};
    // The goals, one after another: the n-th, and what meeting it wins (seconds, points).
    var NAMES = [{zh: '胡萝卜', en: 'carrots'}, {zh: '西兰花', en: 'broccoli'}, {zh: '番茄', en: 'tomatoes'}, {zh: '鸡蛋', en: 'eggs'}, {zh: '鱼', en: 'fish'}, {zh: '玉米', en: 'corn cobs'}];
    function goal(n, rng) { return Match3.levelGoal(n, {score: function (k) { return 400 * k; }, kinds: 5, specials: true}, rng); }
    function reward(n) { return {time: 8, points: 150 * n}; }
    return {NAMES: NAMES, goal: goal, reward: reward, LAYOUT: LAYOUT, INK: INK, CLOCK: CLOCK, combo: combo, points: points, bonusTime: bonusTime, chainTime: chainTime, kinds: kinds, spread: spread};
})();

(function () {
    var L = RulesHealthy.LAYOUT, INK = RulesHealthy.INK, W = L.W, H = L.H, N = L.N, CELL = L.CELL, BX = (W - N * CELL) / 2, BY = L.BY;
    var R = RulesHealthy, ctl, game, clock, comboNow, since, saveAcc = 0, pops = [], goal, stage = 1, cheer = 0;
    function name(k) { return R.NAMES[k] || R.NAMES[0]; }

    function drawFood(ctx, k, cx, cy, s) {
        var r = s * 0.34;
        ctx.save();
        ctx.translate(cx, cy);
        if (k === 0) { // carrot
            ctx.fillStyle = '#4caf50';
            ctx.beginPath(); ctx.ellipse(-r * 0.2, -r * 0.85, r * 0.12, r * 0.35, -0.4, 0, 7); ctx.ellipse(r * 0.2, -r * 0.85, r * 0.12, r * 0.35, 0.4, 0, 7); ctx.fill();
            ctx.fillStyle = '#ff8c1a';
            ctx.beginPath(); ctx.moveTo(-r * 0.45, -r * 0.55); ctx.quadraticCurveTo(0, -r * 0.8, r * 0.45, -r * 0.55); ctx.lineTo(0, r * 1.05); ctx.closePath(); ctx.fill();
            ctx.strokeStyle = '#c4600a'; ctx.lineWidth = s * 0.025;
            ctx.beginPath(); ctx.moveTo(-r * 0.25, -r * 0.1); ctx.lineTo(r * 0.05, -r * 0.1); ctx.moveTo(-r * 0.1, r * 0.35); ctx.lineTo(r * 0.12, r * 0.35); ctx.stroke();
        } else if (k === 1) { // broccoli
            ctx.fillStyle = '#8bc34a'; ctx.fillRect(-r * 0.18, 0, r * 0.36, r * 0.95);
            ctx.fillStyle = '#2e7d32';
            [[-0.5, -0.1], [0.5, -0.1], [0, -0.45], [-0.25, -0.65], [0.3, -0.6]].forEach(function (q) { ctx.beginPath(); ctx.arc(q[0] * r, q[1] * r, r * 0.42, 0, 7); ctx.fill(); });
        } else if (k === 2) { // tomato
            ctx.fillStyle = '#e53935'; ctx.beginPath(); ctx.ellipse(0, r * 0.1, r, r * 0.88, 0, 0, 7); ctx.fill();
            ctx.fillStyle = '#2e7d32';
            ctx.beginPath(); for (var i = 0; i < 10; i++) { var a = -Math.PI / 2 + i * Math.PI / 5, rr = i % 2 ? r * 0.12 : r * 0.42; ctx.lineTo(Math.cos(a) * rr, Math.sin(a) * rr - r * 0.65); } ctx.fill();
            ctx.fillStyle = 'rgba(255,255,255,0.45)'; ctx.beginPath(); ctx.ellipse(-r * 0.45, -r * 0.05, r * 0.15, r * 0.25, 0.5, 0, 7); ctx.fill();
        } else if (k === 3) { // egg
            ctx.fillStyle = '#fffaf0'; ctx.beginPath(); ctx.ellipse(0, 0, r * 1.05, r * 0.85, 0, 0, 7); ctx.fill();
            ctx.strokeStyle = '#d7ccc8'; ctx.lineWidth = s * 0.02; ctx.stroke();
            ctx.fillStyle = '#ffb300'; ctx.beginPath(); ctx.arc(r * 0.05, r * 0.05, r * 0.42, 0, 7); ctx.fill();
        } else if (k === 4) { // fish
            ctx.fillStyle = '#1e88e5';
            ctx.beginPath(); ctx.ellipse(-r * 0.15, 0, r * 0.8, r * 0.5, 0, 0, 7); ctx.fill();
            ctx.beginPath(); ctx.moveTo(r * 0.5, 0); ctx.lineTo(r * 1.05, -r * 0.5); ctx.lineTo(r * 1.05, r * 0.5); ctx.fill();
            ctx.fillStyle = '#fff'; ctx.beginPath(); ctx.arc(-r * 0.6, -r * 0.1, r * 0.13, 0, 7); ctx.fill();
            ctx.fillStyle = '#0d2b4f'; ctx.beginPath(); ctx.arc(-r * 0.62, -r * 0.1, r * 0.06, 0, 7); ctx.fill();
        } else { // corn
            ctx.fillStyle = '#7cb342';
            ctx.beginPath(); ctx.moveTo(0, r * 1.05); ctx.quadraticCurveTo(-r * 0.9, r * 0.2, -r * 0.55, -r * 0.6); ctx.lineTo(-r * 0.2, r * 0.6); ctx.fill();
            ctx.fillStyle = '#fdd835'; ctx.beginPath(); ctx.ellipse(0, -r * 0.1, r * 0.42, r * 0.95, 0, 0, 7); ctx.fill();
            ctx.strokeStyle = '#f9a825'; ctx.lineWidth = s * 0.02;
            for (var y = -0.7; y < 0.8; y += 0.3) { ctx.beginPath(); ctx.moveTo(-r * 0.38, y * r); ctx.lineTo(r * 0.38, y * r); ctx.stroke(); }
        }
        ctx.restore();
    }

    function save() {
        game.saveRound({board: ctl.b, clock: Math.round(clock * 100) / 100, combo: comboNow, since: Math.min(9, Math.round(since * 100) / 100), goal: goal, stage: stage});
    }

    ctl = new Match3.Controller({
        kinds: 5, specials: true, ring: '#1b5e20', mark: 'rgba(27,94,32,0.9)',
        rng: function () { return game.rng; },
        drawPiece: drawFood,
        drawCell: function (ctx, x, y, s, i) {
            Kit.fillRoundRect(ctx, x + 2, y + 2, s - 4, s - 4, s * 0.2, (i % N + Math.floor(i / N)) % 2 ? '#e3f4d7' : '#f3fbec');
        },
        onSwap: function () { game.play('swap'); },
        onBad: function () { game.play('bad'); },
        onMatch: function (info, chain) {
            if (chain === 1) { comboNow = R.combo(comboNow, since); since = 0; }
            var more = R.spread(ctl.b, info.cleared, info.made.map(function (m) { return m.i; })), kinds = {};
            more.forEach(function (c) { ctl.ghosts.push(c); });
            var pts = R.points(info.cleared.length + more.length, chain, comboNow), bonus = R.bonusTime(info.runs) + R.chainTime(chain);
            game.score += pts;
            Object.keys(info.kinds).forEach(function (k) { kinds[k] = info.kinds[k]; });
            more.forEach(function (c) { if (c.k >= 0) kinds[c.k] = (kinds[c.k] || 0) + 1; });
            if (Match3.advanceGoal(goal, {kinds: kinds, made: info.made}, pts)) {
                var won = R.reward(stage);
                bonus += won.time;
                game.score += won.points;
                stage++;
                goal = R.goal(stage, game.rng);
                cheer = 1.6;
                game.play('goal');
            }
            clock = Math.min(R.CLOCK, clock + bonus);
            ctl.o.kinds = R.kinds(game.score);
            var mid = info.cleared[Math.floor(info.cleared.length / 2)];
            if (mid) pops.push({x: BX + (mid.i % N + 0.5) * CELL, y: BY + (Math.floor(mid.i / N) + 0.5) * CELL, text: '+' + pts + (bonus ? '  +' + bonus + 's' : ''), t: 0});
            game.play(info.fired.length ? 'boom' : comboNow > 2 ? 'combo' : 'pop');
        },
        onSettled: function () { save(); }
    });
    ctl.layout(BX, BY, CELL);
    ctl.set(Match3.create(N, N, 5, Kit.rng()));

    game = Kit.game({
        id: 'game80',
        resumePaused: true,
        title: {zh: '健康消消乐', en: 'Healthy Match'},
        subtitle: {zh: '90 秒消除：相连的同种食物一起消，连锁和目标加时', en: 'Matches take every touching piece of that food; chains and goals add time'},
        controls: {zh: '点击两个或拖动交换  方向键+空格  P 暂停  R 重来', en: 'Tap two or drag to swap  Arrows+Space  P pause'},
        width: W, height: H,
        background: '#eaf7e1',
        accent: '#43a047',
        sounds: {pop: Kit.sfx.merge, combo: {freq: 660, to: 990, dur: 0.12, wave: 'triangle', vol: 0.3}, swap: Kit.sfx.move,
                 bad: {freq: 200, to: 150, dur: 0.12, wave: 'square', vol: 0.25}, tick: {freq: 900, dur: 0.04, wave: 'square', vol: 0.15},
                 goal: Kit.sfx.win, boom: Kit.sfx.boom, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            clock = R.CLOCK; comboNow = 1; since = 9; pops = []; stage = 1; cheer = 0;
            goal = R.goal(1, this.rng);
            ctl.o.kinds = 5;
            ctl.set(Match3.create(N, N, 5, this.rng));
            save();
        },
        restore: function (d) {
            if (!d || typeof d.clock !== 'number' || !(d.clock > 0 && d.clock <= R.CLOCK) || typeof d.combo !== 'number' ||
                d.combo < 1 || d.combo > 5 || typeof d.since !== 'number' || d.since < 0) return false;
            var kinds = R.kinds(this.score), b = Match3.check(d.board, N, N, kinds);
            if (!b) return false;
            // (a round saved before the goals begins at the first)
            var st = d.stage === undefined ? 1 : d.stage, gl = d.goal === undefined ? R.goal(1, Kit.rng(1)) : Match3.checkGoal(d.goal, 6);
            if (!gl || typeof st !== 'number' || st < 1 || st !== Math.floor(st)) return false;
            goal = gl; stage = st; cheer = 0;
            clock = d.clock; comboNow = Math.floor(d.combo); since = d.since; pops = [];
            ctl.o.kinds = kinds;
            ctl.set(b);
            return true;
        },
        update: function (dt) {
            ctl.update(dt);
            since += dt;
            var before = Math.ceil(clock);
            clock -= dt;
            if (clock <= 10 && Math.ceil(clock) !== before && clock > 0) this.play('tick');
            if (cheer > 0) cheer -= dt;
            pops.forEach(function (p) { p.t += dt; });
            pops = pops.filter(function (p) { return p.t < 0.9; });
            if (clock <= 0 && !ctl.busy()) {
                clock = 0;
                this.over({win: true, title: {zh: '时间到！', en: 'Time!'}, detail: Kit.format({zh: '得分 {s}', en: 'You scored {s}'}, {s: this.score})});
                return;
            }
            saveAcc += dt;
            if (saveAcc > 2 && !ctl.busy()) { saveAcc = 0; save(); }
        },
        onPointerDown: function (p) { if (clock > 0) ctl.pointerDown(p); },
        onPointerMove: function (p) { ctl.pointerMove(p); },
        onTap: function (p) { if (clock > 0) ctl.tap(p); },
        onKey: function (k) { if (clock > 0) ctl.key(k); },

        draw: function (ctx) {
            ctx.fillStyle = '#eaf7e1';
            ctx.fillRect(0, 0, W, H);
            var t = clock === undefined ? R.CLOCK : Math.max(0, clock), cx = W / 2;
            // The clock ring in the middle, score left, combo right.
            ctx.lineWidth = 12;
            ctx.strokeStyle = '#c8e6b5';
            ctx.beginPath(); ctx.arc(cx, 72, 50, 0, Math.PI * 2); ctx.stroke();
            ctx.strokeStyle = t <= 10 ? INK.urgent : '#43a047';
            ctx.beginPath(); ctx.arc(cx, 72, 50, -Math.PI / 2, -Math.PI / 2 + Math.PI * 2 * t / R.CLOCK); ctx.stroke();
            Kit.fitText(ctx, String(Math.ceil(t)), cx, 72, 80, 40, {weight: 'bold', color: t <= 10 ? INK.urgent : INK.value});
            Kit.fitText(ctx, Kit.t({zh: '得分', en: 'Score'}), BX + 70, 44, 150, 25, {color: INK.label});
            Kit.fitText(ctx, String(this.score), BX + 70, 88, 150, 36, {weight: 'bold', color: INK.value});
            var c = comboNow || 1, live = since !== undefined && since <= 2.5 && c > 1;
            Kit.fitText(ctx, Kit.t({zh: '连击', en: 'Combo'}), W - BX - 70, 44, 150, 25, {color: INK.label});
            Kit.fitText(ctx, '×' + (live ? c : 1), W - BX - 70, 88, 150, 36, {weight: 'bold', color: live ? INK.combo : INK.idle});
            if (live) {
                Kit.fillRoundRect(ctx, W - BX - 120, 114, 100, 8, 4, '#c8e6b5');
                Kit.fillRoundRect(ctx, W - BX - 120, 114, 100 * (1 - since / 2.5), 8, 4, '#ff6f00');
            }
            Kit.fillRoundRect(ctx, BX - 8, BY - 8, N * CELL + 16, N * CELL + 16, 22, '#a5d68a');
            ctl.draw(ctx);
            pops.forEach(function (p) {
                ctx.globalAlpha = 1 - p.t / 0.9;
                var py = p.y - p.t * 50, lay = Kit.layoutText(ctx, p.text, 200, 26, {weight: 'bold'});
                ctx.font = Kit.font(lay.size, 'bold');
                var pw = ctx.measureText(p.text).width + lay.size * 0.8;
                Kit.fillRoundRect(ctx, p.x - pw / 2, py - lay.size * 0.68, pw, lay.size * 1.36, lay.size * 0.4, '#ffffff');
                Kit.fitText(ctx, p.text, p.x, py, 200, 26, {weight: 'bold', color: INK.combo});
            });
            ctx.globalAlpha = 1;
            var gl = goal || R.goal(1, Kit.rng(1)), line;
            if (cheer > 0) line = Kit.format({zh: '目标达成！+{s} 秒', en: 'Goal met! +{s} s'}, {s: R.reward(stage - 1).time});
            else line = Kit.format({zh: '目标 {n}：', en: 'Goal {n}: '}, {n: stage}) + Match3.goalText(gl, name) + '  ' + Math.min(gl.have, gl.need) + '/' + gl.need;
            Kit.fitText(ctx, line, cx, BY + N * CELL + L.NOTE_GAP, N * CELL + 40, L.NOTE_SIZE, {color: cheer > 0 ? INK.combo : INK.label, weight: cheer > 0 ? 'bold' : 'normal'});
        }
    });
    game.ctl = ctl; // the board, for a look from the console
})();
