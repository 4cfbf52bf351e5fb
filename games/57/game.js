// 3D拼图魔方: a 2×2×2 pocket cube in candy colours, played as a run of levels. Each level scrambles
// it a few turns more and gives a budget of turns to bring it back; run out and the run ends.

var Pocket = (function () {
    var LEVELS = 10;
    function scrambleLength(level) { return Math.min(14, level + 2); }
    function budget(level) { return scrambleLength(level) * 2 + 6; }
    return {LEVELS: LEVELS, scrambleLength: scrambleLength, budget: budget};
})();

(function () {
    var W = 720, H = 720, N = 2;
    var LOOK = {colors: ['#ff5d8f', '#ff9f1c', '#ffe066', '#2ec4b6', '#4d96ff', '#9b5de5'], body: '#fdf6ff', edge: '#d9cdea', inset: 0.2, radius: 0.22};
    var phase, level, turnsLeft, banner = 0, play, game;

    function save(g) {
        if (phase !== 'solve') return;
        g.saveRound({level: level, cube: Cube.facelets(play.cube), turnsLeft: turnsLeft, yaw: play.view.yaw, pitch: play.view.pitch});
    }

    function startLevel(g) {
        play.reset(Cube.create(N));
        turnsLeft = Pocket.budget(level);
        phase = 'scramble';
        play.push(Cube.scramble(N, Pocket.scrambleLength(level), g.rng), 0.08, false);
    }

    function turned(mv, byPlayer) {
        var g = game;
        if (!byPlayer) {
            if (!play.busy()) {
                if (Cube.solved(play.cube)) { play.push(Cube.scramble(N, 2, g.rng), 0.08, false); return; }
                phase = 'solve';
                save(g);
            }
            return;
        }
        if (phase !== 'solve') return;
        turnsLeft--;
        g.play('turn');
        if (Cube.solved(play.cube)) {
            g.score = level;
            g.play('level');
            if (level >= Pocket.LEVELS) {
                g.over({win: true, title: {zh: '全部复原！', en: 'All levels solved!'}, detail: Kit.format({zh: '{n} 关全部完成', en: 'All {n} levels done'}, {n: Pocket.LEVELS})});
                return;
            }
            level++;
            phase = 'banner';
            banner = 1.3;
            g.saveRound({level: level, cube: null});
            return;
        }
        if (turnsLeft <= 0) {
            play.queue = [];
            g.over({win: false, title: {zh: '步数用完了', en: 'Out of turns'}, detail: Kit.format({zh: '停在第 {l} 关', en: 'Stopped at level {l}'}, {l: level})});
            return;
        }
        save(g);
    }
    play = new CubePlay(N, LOOK, turned);

    game = Kit.game({
        id: 'game57',
        title: {zh: '3D拼图魔方', en: 'Pocket Cube 3D'},
        subtitle: {zh: '二阶魔方闯关：在限定步数内复原', en: 'A 2×2×2 cube, level by level: solve it within the turns you have'},
        controls: {zh: '拖动色块：转层  拖动空白/方向键：看  U D L R F B（Shift 反转）  P：暂停  M：声音',
                   en: 'Drag a sticker: turn  Drag around/arrows: look  U D L R F B (Shift: back)  P: pause  M: sound'},
        width: W, height: H,
        background: '#e4dcff',
        hud: false, // score and best are drawn in the game area
        accent: '#9b5de5',
        panel: 'rgba(60,36,98,0.92)',
        keys: {r: true},
        sounds: {turn: {freq: 520, to: 380, dur: 0.06, wave: 'triangle', vol: 0.3}, level: Kit.sfx.score, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { level = 1; banner = 0; startLevel(this); },
        restore: function (d) {
            if (!d || typeof d.level !== 'number' || d.level < 1 || d.level > Pocket.LEVELS || d.level !== Math.floor(d.level)) return false;
            level = d.level;
            this.score = level - 1;
            if (d.cube === null) { startLevel(this); return true; } // between two levels
            var cube = Cube.fromFacelets(N, d.cube);
            if (!cube || Cube.solved(cube) || typeof d.turnsLeft !== 'number' || d.turnsLeft < 1 || d.turnsLeft > Pocket.budget(level)) return false;
            play.reset(cube);
            if (typeof d.yaw === 'number' && isFinite(d.yaw)) play.view.yaw = d.yaw;
            if (typeof d.pitch === 'number' && isFinite(d.pitch)) play.view.pitch = Kit.clamp(d.pitch, -1.4, 1.4);
            turnsLeft = d.turnsLeft;
            phase = 'solve';
            return true;
        },
        update: function (dt) {
            if (phase === 'banner') {
                banner -= dt;
                if (banner <= 0) startLevel(this);
                return;
            }
            play.update(dt);
        },
        idle: function (dt) { play.view.yaw += dt * 0.4; },
        onKey: function (k, e) {
            if (phase !== 'solve' && /^[udlrfb]$/.test(k)) return;
            play.key(k, e);
        },
        onPointerDown: function (p) { play.pointerDown(p, phase === 'solve'); },
        onPointerMove: function (p) { play.pointerMove(p); },
        onPointerUp: function () { play.pointerUp(); },

        draw: function (ctx) {
            var bg = ctx.createLinearGradient(0, 0, 0, H);
            bg.addColorStop(0, '#f3efff'); bg.addColorStop(1, '#cbb8f2');
            ctx.fillStyle = bg;
            ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = 'rgba(90,60,140,0.12)';
            ctx.beginPath(); ctx.ellipse(W / 2, H * 0.84, 220, 34, 0, 0, Math.PI * 2); ctx.fill();
            play.draw(ctx, {cx: W / 2, cy: H / 2 + 10, size: 500});
            Kit.fitText(ctx, Kit.format({zh: '第 {l} / {n} 关', en: 'Level {l} of {n}'}, {l: level || 1, n: Pocket.LEVELS}), 30, 42, 280, 30, {align: 'left', weight: 'bold', color: '#5a2ea6'});
            var left = phase === 'solve' ? Kit.format({zh: '剩余 {t} 步', en: '{t} turns left'}, {t: turnsLeft}) : phase === 'banner' ? {zh: '过关！', en: 'Solved!'} : {zh: '打乱中…', en: 'Scrambling…'};
            Kit.fitText(ctx, left, W - 30, 42, 280, 30, {align: 'right', weight: 'bold', color: phase === 'solve' && turnsLeft <= 3 ? '#e63946' : '#ff5d8f'});
            Kit.fitText(ctx, Kit.format({zh: '打乱 {s} 步 · 最佳 {b} 关', en: 'Scrambled {s} turns · best {b} levels'}, {s: Pocket.scrambleLength(level || 1), b: Math.max(this.best, this.score)}),
                        W / 2, H - 26, W - 60, 20, {color: '#6d5a8f'});
        }
    });
})();
