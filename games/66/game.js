// 经典飞机大战: the plain vertical shooter on squared paper. One plane, one life, a gun that fires
// by itself; enemies come in three sizes (one hit, six hits, eighteen hits) and never shoot back,
// but touching one ends the round. Every twenty seconds they come faster and thicker.

var RulesClassicPlanes = (function () {
    var W = 480, H = 720;
    var FOES = {
        small: {r: 17, hp: 1, speed: 150, pts: 10},
        mid: {r: 30, hp: 6, grow: 0.1, speed: 95, pts: 60},
        big: {r: 58, hp: 18, grow: 0.1, speed: 55, pts: 150}
    };
    // Which size comes next: the bigger ones grow more common with the level.
    function pickKind(level, roll) {
        var big = Math.min(0.16, 0.02 * (level - 1)), mid = Math.min(0.35, 0.1 + 0.04 * (level - 1));
        return roll < big ? 'big' : roll < big + mid ? 'mid' : 'small';
    }
    function spawn(w, cfg) {
        var kind = pickKind(w.level, w.rng()), r = cfg.foes[kind].r;
        // From the second level on they drift sideways too, bouncing off the edges.
        var drift = w.level > 1 ? w.rng.range(-1, 1) * Math.min(120, 15 * w.level) : 0;
        Planes.addFoe(w, cfg, kind, w.rng.range(r + 4, W - r - 4), -r - 4, {vx: drift});
    }
    return {W: W, H: H, FOES: FOES, pickKind: pickKind,
            cfg: {W: W, H: H, foes: FOES, fireGap: 0.16, shotSpeed: 760, levelBy: 'time', levelStep: 20, spawn: spawn}};
})();

(function () {
    var R = RulesClassicPlanes, W = R.W, H = R.H;
    var INK = '#3b4a5e', PAPER = '#d7dde3';
    var cfg = R.cfg;
    cfg.id = 'game66';
    cfg.title = {zh: '经典飞机大战', en: 'Classic Plane Fight'};
    cfg.subtitle = {zh: '一条命：躲开敌机，把它们全部击落', en: 'One life: dodge the enemy planes and shoot them all down'};
    cfg.controls = {zh: '鼠标/触摸拖动或方向键/WASD：移动  自动射击  P：暂停  R：重来  M：声音', en: 'Mouse/drag or arrows/WASD: move  Guns fire by themselves  P: pause  R: restart  M: sound'};
    cfg.background = '#c9d0d7';
    cfg.accent = '#2f6fb3';
    cfg.lives = 1;
    cfg.look = {
        player: {body: '#f4f6f8', wing: '#e3e8ee', glass: '#2f6fb3', flame: '#f3a13b', line: INK},
        shot: '#2f6fb3', bullet: '#333', boom: ['#9aa6b2', '#f4f6f8'], hud: '#2f6fb3', text: INK,
        // Squared paper scrolling down, like a pencil sketch.
        sky: function (ctx, w, h, t) {
            ctx.fillStyle = PAPER;
            ctx.fillRect(0, 0, w, h);
            ctx.strokeStyle = '#c3cad2';
            ctx.lineWidth = 1;
            var off = (t * 40) % 32;
            ctx.beginPath();
            for (var x = 0; x <= w; x += 32) { ctx.moveTo(x + 0.5, 0); ctx.lineTo(x + 0.5, h); }
            for (var y = off - 32; y <= h; y += 32) { ctx.moveTo(0, y + 0.5); ctx.lineTo(w, y + 0.5); }
            ctx.stroke();
        },
        drawFoe: function (ctx, f) {
            var look = {body: '#cfd6de', wing: '#b8c1cb', glass: INK, engine: '#9aa6b2', line: INK};
            if (f.kind === 'small') Planes.drawJet(ctx, f.x, f.y, f.r * 2, look, true);
            else if (f.kind === 'mid') Planes.drawBomber(ctx, f.x, f.y, f.r, look);
            else {
                Planes.drawBomber(ctx, f.x, f.y, f.r, {body: '#e9c9c2', wing: '#d8b0a8', glass: INK, engine: '#b38d86', line: INK});
            }
        }
    };
    Planes.shooter(cfg);
})();
