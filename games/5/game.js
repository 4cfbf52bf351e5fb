// 3D魔方: a 3×3×3 cube drawn in 3D. It is scrambled at the start; turn the layers back until every
// side shows one colour. The clock starts when the scramble ends; the best time is kept per mode.

var RulesCube3D = (function () {
    function fmt(sec) {
        sec = Math.max(0, Math.floor(Number(sec) || 0));
        var m = Math.floor(sec / 60), s = sec % 60;
        return m + ':' + (s < 10 ? '0' : '') + s;
    }
    // The end of a solve after `secs` on the clock: the whole seconds the clock showed (at least one,
    // a best of 0 meaning none), and the message with that same time.
    function result(turns, secs) {
        var score = Math.max(1, Math.floor(secs));
        return {score: score, detail: Kit.format({zh: '{m} 步，用时 {t}', en: '{m} turns in {t}'}, {m: turns, t: fmt(score)})};
    }
    return {fmt: fmt, result: result};
})();

(function () {
    var W = 720, H = 720, N = 3, fmt = RulesCube3D.fmt;
    var SCRAMBLE = {quick: 7, full: 25};
    var LOOK = {colors: ['#e8413c', '#f39a2b', '#f5f6fa', '#f9d423', '#2ecc71', '#2f80ed'], body: '#14161d', edge: '#0b0c10', inset: 0.16, radius: 0.1};
    var phase, moves, solveTime, saveClock = 0, play, game;

    function save(g) {
        if (phase !== 'solve') return;
        g.score = Math.floor(solveTime);
        g.saveRound({cube: Cube.facelets(play.cube), moves: moves, solveTime: Math.round(solveTime * 10) / 10,
                     yaw: play.view.yaw, pitch: play.view.pitch});
    }

    function turned(mv, byPlayer) {
        var g = game;
        if (!byPlayer) {
            if (!play.busy()) {
                if (Cube.solved(play.cube)) { play.push(Cube.scramble(N, 3, g.rng), 0.07, false); return; }
                phase = 'solve';
                save(g);
            }
            return;
        }
        moves++;
        g.play('turn');
        if (phase === 'solve' && Cube.solved(play.cube)) {
            var end = RulesCube3D.result(moves, solveTime);
            g.score = end.score;
            g.over({win: true, score: end.score, title: {zh: '复原成功！', en: 'Solved!'}, detail: end.detail});
            return;
        }
        save(g);
    }
    play = new CubePlay(N, LOOK, turned);

    game = Kit.game({
        id: 'game5',
        resumePaused: true,
        title: {zh: '3D魔方', en: '3D Cube'},
        subtitle: {zh: '把打乱的魔方转回每面一色', en: 'Turn the scrambled cube back to one colour per side'},
        controls: {zh: '拖动色块：转层  拖动空白/方向键：看  U D L R F B（Shift 反转）  P：暂停  M：声音',
                   en: 'Drag a sticker: turn  Drag around/arrows: look  U D L R F B (Shift: back)  P: pause  M: sound'},
        width: W, height: H,
        background: '#1b2130',
        hud: false, // score and best are drawn in the game area
        accent: '#f9d423',
        best: 'low',
        formatScore: fmt,
        keys: {r: true},
        modes: [{id: 'quick', label: {zh: '轻松（打乱 7 步）', en: 'Easy (7-turn scramble)'}},
                {id: 'full', label: {zh: '完整打乱', en: 'Full scramble'}}],
        sounds: {turn: {freq: 240, to: 160, dur: 0.07, wave: 'noise', vol: 0.3}, win: Kit.sfx.win, click: Kit.sfx.click},

        newRound: function (mode) {
            play.reset(Cube.create(N));
            moves = 0;
            solveTime = 0;
            phase = 'scramble';
            play.push(Cube.scramble(N, SCRAMBLE[mode] || SCRAMBLE.full, this.rng), 0.07, false);
        },
        restore: function (d) {
            var cube = d && Cube.fromFacelets(N, d.cube);
            if (!cube || Cube.solved(cube) || typeof d.moves !== 'number' || typeof d.solveTime !== 'number' || !(d.solveTime >= 0)) return false;
            play.reset(cube);
            if (typeof d.yaw === 'number' && isFinite(d.yaw)) play.view.yaw = d.yaw;
            if (typeof d.pitch === 'number' && isFinite(d.pitch)) play.view.pitch = Kit.clamp(d.pitch, -1.4, 1.4);
            moves = d.moves;
            solveTime = d.solveTime;
            phase = 'solve';
            return true;
        },
        update: function (dt) {
            play.update(dt);
            if (this.state !== 'play') return;
            if (phase === 'solve') {
                solveTime += dt;
                this.score = Math.floor(solveTime);
                if ((saveClock += dt) > 2) { saveClock = 0; save(this); }
            }
        },
        idle: function (dt) { play.view.yaw += dt * 0.3; },
        onKey: function (k, e) {
            if (phase !== 'solve' && /^[udlrfb]$/.test(k)) return;
            play.key(k, e);
        },
        onPointerDown: function (p) { play.pointerDown(p, phase === 'solve'); },
        onPointerMove: function (p) { play.pointerMove(p); },
        onPointerUp: function () { play.pointerUp(); },

        draw: function (ctx) {
            var bg = ctx.createRadialGradient(W / 2, H / 2, 60, W / 2, H / 2, W * 0.75);
            bg.addColorStop(0, '#2b3550'); bg.addColorStop(1, '#141824');
            ctx.fillStyle = bg;
            ctx.fillRect(0, 0, W, H);
            play.draw(ctx, {cx: W / 2, cy: H / 2 + 16, size: 560});
            var busy = phase === 'scramble';
            Kit.fitText(ctx, busy ? {zh: '打乱中…', en: 'Scrambling…'} : fmt(solveTime), W / 2, 42, 300, 40, {weight: 'bold', color: '#f9d423'});
            Kit.fitText(ctx, Kit.format({zh: '步数 {m}', en: 'Turns {m}'}, {m: moves || 0}), 30, 42, 200, 24, {align: 'left', color: '#c9d1e6'});
            if (this.best) Kit.fitText(ctx, Kit.format({zh: '最佳 {t}', en: 'Best {t}'}, {t: fmt(this.best)}), W - 30, 42, 200, 24, {align: 'right', color: '#c9d1e6'});
            Kit.fitText(ctx, {zh: '在色块上拖动即可转动那一层', en: 'Drag across a sticker to turn its layer'}, W / 2, H - 26, W - 60, 20, {color: '#98a2bd'});
        }
    });
})();
