// 飞机大战2.0: a shooter over the clouds with power-ups and bosses. Shot-down planes drop P (one
// more gun, up to five), S (a shield for eight seconds), B (a bomb), ♥ (a life) and D (two wing
// drones that fire along). From level 2 divers swoop at the player. After enough kills a boss
// comes: the flying fortress (fans, rings, aimed bursts), the gunboat (curtains and bursts) and
// the sky carrier (it launches divers) take turns, and each turns furious at half strength;
// downing it opens the next level. A hit costs a life and one gun.

var RulesPlanes2 = (function () {
    var W = 480, H = 720;
    var FOES = {
        small: {r: 16, hp: 1, speed: 150, pts: 10, drop: 0.07},
        mid: {r: 30, hp: 8, grow: 0.15, speed: 80, pts: 80, fire: true, drop: 0.4},
        diver: {r: 18, hp: 2, speed: 120, pts: 30, drop: 0.1},
        boss: {r: 72, hp: 170, speed: 0, pts: 2000, fire: true}
    };
    var BOSSES = [{patterns: ['fan', 'ring', 'aimed']}, {patterns: ['aimed', 'sweep', 'fan', 'sweep']}, {patterns: ['launch', 'ring', 'aimed', 'fan']}];
    function spawn(w, cfg) {
        var roll = w.rng(), mid = roll < Math.min(0.4, 0.15 + 0.05 * w.level);
        if (!mid && w.level >= 2 && roll > 0.8) {
            // a pair of divers from the two sides
            [0.25, 0.75].forEach(function (k) { Planes.addFoe(w, cfg, 'diver', W * k, -20, {path: 'dive', diveY: w.rng.range(140, 260)}); });
        } else if (mid) {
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
                  bossKinds: BOSSES, enrage: true, launchKind: 'diver',
                  items: ['power', 'power', 'shield', 'bomb', 'life', 'drone'], spawn: spawn}};
})();

(function () {
    var R = RulesPlanes2, W = R.W, H = R.H, cfg = R.cfg;
    var clouds = [];
    var rnd = Kit.rng(31);
    for (var i = 0; i < 9; i++) clouds.push({x: rnd() * W, y: rnd() * H, s: 0.6 + rnd() * 0.9});
    cfg.id = 'game31';
    cfg.title = {zh: '飞机大战2.0', en: 'Sky Fighter 2.0'};
    cfg.subtitle = {zh: '吃道具强化火力，每关击败一个首领：堡垒、炮舰、航母轮流出场', en: 'Grab power-ups and bring down each level\'s boss: fortress, gunboat and carrier take turns'};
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
        drone: {body: '#fff3d6', wing: '#e85d04', glass: '#1b4965', line: '#7a2e00'},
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
            else if (f.kind === 'diver') Planes.drawJet(ctx, f.x, f.y, f.r * 2.2, {body: '#ffe8d6', wing: '#9d0208', glass: '#081c15', line: '#370617'}, !f.dove || f.vy > 0);
            else if (f.type === 1) Planes.drawBomber(ctx, f.x, f.y, f.r * 1.25, {body: f.angry ? '#e5989b' : '#adb5bd', wing: '#495057', glass: '#d62828', engine: '#212529', line: '#212529'});
            else if (f.type === 2) drawCarrier(ctx, f, t);
            else Planes.drawFortress(ctx, f.x, f.y, f.r, {body: f.angry ? '#9d6b73' : '#6c757d', wing: '#343a40', glass: '#ff4d6d', engine: '#212529'}, t);
        }
    };
    // The sky carrier: a long flying deck with three turning fans and a launch slot at the front.
    function drawCarrier(ctx, f, t) {
        var r = f.r;
        ctx.save();
        ctx.translate(f.x, f.y);
        ctx.fillStyle = '#343a40';
        ctx.beginPath(); ctx.moveTo(-r * 1.4, -r * 0.2); ctx.lineTo(r * 1.4, -r * 0.2); ctx.lineTo(r * 0.9, r * 0.45); ctx.lineTo(-r * 0.9, r * 0.45); ctx.closePath(); ctx.fill();
        ctx.fillStyle = f.angry ? '#9d6b73' : '#6c757d';
        Kit.fillRoundRect(ctx, -r * 0.45, -r * 0.75, r * 0.9, r * 1.35, r * 0.2);
        ctx.fillStyle = '#ffd166';
        Kit.fillRoundRect(ctx, -r * 0.3, r * 0.38, r * 0.6, r * 0.14, 4);
        [-0.95, 0, 0.95].forEach(function (k) {
            ctx.save();
            ctx.translate(k * r, k ? 0 : -r * 0.2);
            ctx.rotate(t * 9 * (k >= 0 ? 1 : -1));
            ctx.fillStyle = '#212529';
            ctx.fillRect(-r * 0.28, -4, r * 0.56, 8);
            ctx.fillRect(-4, -r * 0.28, 8, r * 0.56);
            ctx.restore();
        });
        ctx.fillStyle = '#ff4d6d';
        ctx.beginPath(); ctx.arc(0, -r * 0.45, r * 0.14, 0, Math.PI * 2); ctx.fill();
        ctx.restore();
    }
    Planes.shooter(cfg);
})();
