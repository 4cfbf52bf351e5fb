// 飞机大战: a vertical shooter in deep space. Darts come in formations (a line, a V, a weaving
// snake), gunships drift across and fire at the player. Three lives, three bombs that clear the
// screen; every twenty kills the next level sends them faster and thicker.

var RulesSpacePlanes = (function () {
    var W = 480, H = 720;
    var FOES = {
        dart: {r: 15, hp: 1, speed: 170, pts: 10},
        gunship: {r: 28, hp: 5, grow: 0.12, speed: 70, pts: 50, fire: true, drop: 0.12}
    };
    // The formation sent next: a list of {x, y, path} for the darts (y above the screen), or a
    // gunship. Gunships come more often as the level rises.
    function formation(level, roll, x) {
        var out = [], i;
        if (roll < Math.min(0.45, 0.2 + 0.04 * level)) return [{kind: 'gunship', x: x, y: -30}];
        var n = 4 + Math.min(3, Math.floor(level / 2));
        if (roll < 0.55) for (i = 0; i < n; i++) out.push({kind: 'dart', x: 40 + i * (W - 80) / (n - 1), y: -20});
        else if (roll < 0.8) for (i = 0; i < n; i++) out.push({kind: 'dart', x: x + (i - (n - 1) / 2) * 44, y: -20 - Math.abs(i - (n - 1) / 2) * 36});
        else for (i = 0; i < n; i++) out.push({kind: 'dart', x: x, y: -20 - i * 46, path: 'sine'});
        return out;
    }
    function spawn(w, cfg) {
        formation(w.level, w.rng(), w.rng.range(130, W - 130)).forEach(function (s) {
            var f = Planes.addFoe(w, cfg, s.kind, s.x, s.y, s.path ? {path: s.path, amp: 90, freq: 2.2} : null);
            if (s.kind === 'gunship') f.vx = (w.rng() < 0.5 ? -1 : 1) * (40 + 8 * w.level);
        });
    }
    return {W: W, H: H, formation: formation,
            cfg: {W: W, H: H, foes: FOES, fireGap: 0.13, shotSpeed: 820, levelBy: 'kills', levelStep: 20,
                  spawnScale: 2.3, items: ['bomb'], spawn: spawn}};
})();

(function () {
    var R = RulesSpacePlanes, W = R.W, H = R.H, cfg = R.cfg;
    var stars = [];
    var rnd = Kit.rng(12);
    for (var i = 0; i < 90; i++) stars.push({x: rnd() * W, y: rnd() * H, z: 0.3 + rnd() * 0.7});
    cfg.id = 'game12';
    cfg.title = {zh: '飞机大战', en: 'Star Fighter'};
    cfg.subtitle = {zh: '击落编队，躲开炮艇的子弹；三条命，三颗炸弹', en: 'Shoot down the formations, dodge the gunships\' fire: three lives, three bombs'};
    cfg.controls = {zh: '鼠标/触摸拖动或方向键/WASD：移动  空格/B/左下按钮：炸弹  P：暂停  R：重来  M：声音', en: 'Mouse/drag or arrows/WASD: move  Space/B/button: bomb  P: pause  R: restart  M: sound'};
    cfg.background = '#05060f';
    cfg.accent = '#4df3ff';
    cfg.lives = 3;
    cfg.bombs = 3;
    cfg.look = {
        player: {body: '#e8f6ff', wing: '#2b6cff', glass: '#4df3ff', flame: '#ff9f1c'},
        shot: '#4df3ff', bullet: '#ff3d7f', boom: ['#ff9f1c', '#fff3b0'], hud: '#4df3ff',
        sky: function (ctx, w, h, t) {
            var g = ctx.createLinearGradient(0, 0, 0, h);
            g.addColorStop(0, '#05060f'); g.addColorStop(1, '#15103a');
            ctx.fillStyle = g;
            ctx.fillRect(0, 0, w, h);
            stars.forEach(function (s) {
                var y = (s.y + t * 160 * s.z) % h;
                ctx.fillStyle = s.z > 0.8 ? '#ffffff' : '#7d86c9';
                ctx.fillRect(s.x, y, 2 * s.z, 2 + 4 * s.z);
            });
        },
        drawFoe: function (ctx, f, t) {
            if (f.kind === 'dart') {
                Planes.drawJet(ctx, f.x, f.y, f.r * 2.2, {body: '#ffd6e7', wing: '#e0245e', glass: '#32004f'}, true);
            } else {
                Planes.drawBomber(ctx, f.x, f.y, f.r, {body: '#b9a8ff', wing: '#5b3fd6', glass: '#ff3d7f', engine: '#2a1f6b'});
            }
        }
    };
    Planes.shooter(cfg);
})();
