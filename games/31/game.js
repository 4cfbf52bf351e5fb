// 飞机大战2.0: a shooter over the clouds with power-ups and bosses. Shot-down planes drop P (one
// more gun, up to five), S (a shield for eight seconds), B (a bomb) and ♥ (a life). After enough
// kills a flying fortress comes with fans, rings and aimed bursts of bullets; downing it opens the
// next level. A hit costs a life and one gun.

var RulesPlanes2 = (function () {
    var W = 480, H = 720;
    var FOES = {
        small: {r: 16, hp: 1, speed: 150, pts: 10, drop: 0.07},
        mid: {r: 30, hp: 8, grow: 0.15, speed: 80, pts: 80, fire: true, drop: 0.4},
        boss: {r: 72, hp: 170, speed: 0, pts: 2000, fire: true}
    };
    function spawn(w, cfg) {
        var mid = w.rng() < Math.min(0.4, 0.15 + 0.05 * w.level);
        if (mid) {
            var f = Planes.addFoe(w, cfg, 'mid', w.rng.range(50, W - 50), -34);
            f.vx = w.rng.range(-50, 50);
        } else {
            var x = w.rng.range(60, W - 60), n = 1 + w.rng.int(Math.min(3, w.level));
            for (var i = 0; i < n; i++) Planes.addFoe(w, cfg, 'small', x, -20 - i * 40, {path: 'sine', amp: 40 + 10 * n, freq: 1.5 + 0.3 * i});
        }
    }
    // Kills before the boss of a level.
    function bossAfter(level) { return 18 + 4 * (level - 1); }
    return {W: W, H: H, bossAfter: bossAfter,
            cfg: {W: W, H: H, foes: FOES, fireGap: 0.12, shotSpeed: 800, bosses: 18, levelBy: 'boss',
                  items: ['power', 'power', 'shield', 'bomb', 'life'], spawn: spawn}};
})();

(function () {
    var R = RulesPlanes2, W = R.W, H = R.H, cfg = R.cfg;
    var clouds = [];
    var rnd = Kit.rng(31);
    for (var i = 0; i < 9; i++) clouds.push({x: rnd() * W, y: rnd() * H, s: 0.6 + rnd() * 0.9});
    cfg.id = 'game31';
    cfg.title = {zh: '飞机大战2.0', en: 'Sky Fighter 2.0'};
    cfg.subtitle = {zh: '吃道具强化火力，每关击败空中堡垒', en: 'Grab power-ups and bring down the flying fortress of each level'};
    cfg.controls = {zh: '鼠标/触摸拖动或方向键/WASD：移动  空格/B/左下按钮：炸弹  P：暂停  R：重来  M：声音', en: 'Mouse/drag or arrows/WASD: move  Space/B/button: bomb  P: pause  R: restart  M: sound'};
    cfg.background = '#2a7fd4';
    cfg.accent = '#ffb703';
    cfg.lives = 3;
    cfg.bombs = 2;
    function cloud(ctx, x, y, s) {
        ctx.beginPath();
        ctx.arc(x, y, 30 * s, 0, Math.PI * 2);
        ctx.arc(x + 34 * s, y + 6 * s, 24 * s, 0, Math.PI * 2);
        ctx.arc(x - 34 * s, y + 8 * s, 22 * s, 0, Math.PI * 2);
        ctx.arc(x + 10 * s, y - 18 * s, 24 * s, 0, Math.PI * 2);
        ctx.fill();
    }
    cfg.look = {
        player: {body: '#ffffff', wing: '#ff7b00', glass: '#1b4965', flame: '#ffd166'},
        shot: '#ffe14d', bullet: '#d62828', boom: ['#ff7b00', '#ffe14d'], hud: '#ffe14d',
        sky: function (ctx, w, h, t) {
            var g = ctx.createLinearGradient(0, 0, 0, h);
            g.addColorStop(0, '#3d9be9'); g.addColorStop(1, '#9fd3ff');
            ctx.fillStyle = g;
            ctx.fillRect(0, 0, w, h);
            clouds.forEach(function (c) {
                var y = (c.y + t * 60 * c.s) % (h + 160) - 80;
                ctx.fillStyle = Kit.rgba('#ffffff', 0.35 + 0.3 * c.s / 1.5);
                cloud(ctx, c.x, y, c.s);
            });
        },
        drawFoe: function (ctx, f, t) {
            if (f.kind === 'small') Planes.drawJet(ctx, f.x, f.y, f.r * 2.2, {body: '#e9f5db', wing: '#2d6a4f', glass: '#081c15'}, true);
            else if (f.kind === 'mid') Planes.drawBomber(ctx, f.x, f.y, f.r, {body: '#95d5b2', wing: '#1b4332', glass: '#d62828', engine: '#081c15'});
            else Planes.drawFortress(ctx, f.x, f.y, f.r, {body: '#6c757d', wing: '#343a40', glass: '#ff4d6d', engine: '#212529'}, t);
        }
    };
    Planes.shooter(cfg);
})();
