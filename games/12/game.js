// 飞机大战: a vertical shooter in deep space. Darts come in formations (a line, a V, a weaving
// snake), gunships drift across and fire at the player, and from level 2 mines float down that
// burst into a ring of bullets when shot. Each level ends with a mothership: a carrier that sweeps
// curtains of bullets and launches darts, or a star core that spins spirals; both turn furious at
// half strength. Gunships drop bombs, twin guns, wing drones and shields. Three lives, three bombs.

var RulesSpacePlanes = (function () {
    var W = 480, H = 720;
    var FOES = {
        dart: {r: 15, hp: 1, speed: 170, pts: 10, drop: 0.02},
        gunship: {r: 28, hp: 5, grow: 0.12, speed: 70, pts: 50, fire: true, drop: 0.3},
        mine: {r: 15, hp: 3, grow: 0.1, speed: 55, pts: 30, burst: 8, drop: 0.1},
        boss: {r: 70, hp: 150, speed: 0, pts: 2500, fire: true}
    };
    // The two motherships take turns, level by level.
    var BOSSES = [{patterns: ['sweep', 'launch', 'aimed', 'sweep']}, {patterns: ['spiral', 'spiral', 'fan', 'launch'], hp: 130}];
    // Kills before the mothership of a level.
    function bossAfter(level) { return 20 + 4 * (level - 1); }
    // The formation sent next: a list of {x, y, path} for the darts (y above the screen), or a
    // gunship. Gunships come more often as the level rises.
    function formation(level, roll, x) {
        var out = [], i;
        if (roll < Math.min(0.45, 0.2 + 0.04 * level)) return [{kind: 'gunship', x: x, y: -30}];
        // Mines from level 2: a pair, then a row of three.
        if (level >= 2 && roll > 0.92) return (level >= 4 ? [-70, 0, 70] : [-50, 50]).map(function (dx) { return {kind: 'mine', x: Kit.clamp(x + dx, 40, W - 40), y: -20, path: 'sine'}; });
        var n = 4 + Math.min(3, Math.floor(level / 2));
        if (roll < 0.55) for (i = 0; i < n; i++) out.push({kind: 'dart', x: 40 + i * (W - 80) / (n - 1), y: -20});
        else if (roll < 0.8) for (i = 0; i < n; i++) out.push({kind: 'dart', x: x + (i - (n - 1) / 2) * 44, y: -20 - Math.abs(i - (n - 1) / 2) * 36});
        else for (i = 0; i < n; i++) out.push({kind: 'dart', x: x, y: -20 - i * 46, path: 'sine'});
        return out;
    }
    function spawn(w, cfg) {
        formation(w.level, w.rng(), w.rng.range(130, W - 130)).forEach(function (s) {
            var wave = s.kind === 'mine' ? {path: 'sine', amp: 30, freq: 1.2} : {path: 'sine', amp: 90, freq: 2.2};
            var f = Planes.addFoe(w, cfg, s.kind, s.x, s.y, s.path ? wave : null);
            if (s.kind === 'gunship') f.vx = (w.rng() < 0.5 ? -1 : 1) * (40 + 8 * w.level);
        });
    }
    return {W: W, H: H, formation: formation, bossAfter: bossAfter,
            cfg: {W: W, H: H, foes: FOES, fireGap: 0.13, shotSpeed: 820, levelBy: 'boss', bosses: bossAfter(1),
                  bossKinds: BOSSES, enrage: true, launchKind: 'dart',
                  spawnScale: 2.3, items: ['bomb', 'bomb', 'power', 'power', 'drone', 'shield'], spawn: spawn}};
})();

(function () {
    var R = RulesSpacePlanes, W = R.W, H = R.H, cfg = R.cfg;
    var stars = [];
    var rnd = Kit.rng(12);
    for (var i = 0; i < 90; i++) stars.push({x: rnd() * W, y: rnd() * H, z: 0.3 + rnd() * 0.7});
    cfg.id = 'game12';
    cfg.title = {zh: '飞机大战', en: 'Star Fighter'};
    cfg.subtitle = {zh: '击落编队，躲开炮艇和水雷，每关打败母舰；三条命，三颗炸弹', en: 'Shoot down the formations, dodge gunships and mines, beat each level\'s mothership: three lives, three bombs'};
    cfg.controls = {zh: '鼠标/触摸拖动或方向键/WASD：移动  空格/B/左下按钮：炸弹  P：暂停  R：重来  M：声音', en: 'Mouse/drag or arrows/WASD: move  Space/B/button: bomb  P: pause  R: restart  M: sound'};
    cfg.background = '#05060f';
    cfg.accent = '#4df3ff';
    cfg.lives = 3;
    cfg.bombs = 3;
    cfg.look = {
        player: {body: '#e8f6ff', wing: '#2b6cff', glass: '#4df3ff', flame: '#ff9f1c'},
        drone: {body: '#b8fff9', wing: '#00a6c7', glass: '#05060f', flame: '#4df3ff'},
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
            } else if (f.kind === 'mine') {
                drawMine(ctx, f, t);
            } else if (f.kind === 'boss') {
                if (f.type === 1) drawCore(ctx, f, t); else drawCarrier(ctx, f, t);
            } else {
                Planes.drawBomber(ctx, f.x, f.y, f.r, {body: '#b9a8ff', wing: '#5b3fd6', glass: '#ff3d7f', engine: '#2a1f6b'});
            }
        }
    };
    // A spiked mine, its lamp blinking faster as it nears the bottom.
    function drawMine(ctx, f, t) {
        ctx.save();
        ctx.translate(f.x, f.y);
        ctx.rotate(t * 1.5);
        ctx.fillStyle = '#8d99ae';
        for (var i = 0; i < 8; i++) {
            var a = i * Math.PI / 4;
            ctx.beginPath(); ctx.moveTo(Math.cos(a - 0.2) * f.r * 0.8, Math.sin(a - 0.2) * f.r * 0.8);
            ctx.lineTo(Math.cos(a) * f.r * 1.35, Math.sin(a) * f.r * 1.35); ctx.lineTo(Math.cos(a + 0.2) * f.r * 0.8, Math.sin(a + 0.2) * f.r * 0.8); ctx.fill();
        }
        ctx.fillStyle = '#2b2d42';
        ctx.beginPath(); ctx.arc(0, 0, f.r * 0.9, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = Math.floor(t * (3 + f.y / 100)) % 2 ? '#ff3d7f' : '#5c1030';
        ctx.beginPath(); ctx.arc(0, 0, f.r * 0.35, 0, Math.PI * 2); ctx.fill();
        ctx.restore();
    }
    // The carrier: a broad saucer with a hangar slot in its belly and lights along the rim.
    function drawCarrier(ctx, f, t) {
        var r = f.r, hot = f.angry ? '#ff3d3d' : '#ff3d7f';
        ctx.save();
        ctx.translate(f.x, f.y);
        ctx.fillStyle = '#3a2f8f';
        ctx.beginPath(); ctx.ellipse(0, 0, r * 1.15, r * 0.5, 0, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#6b5cf0';
        ctx.beginPath(); ctx.ellipse(0, -r * 0.12, r * 0.95, r * 0.36, 0, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#b9a8ff';
        ctx.beginPath(); ctx.ellipse(0, -r * 0.32, r * 0.5, r * 0.34, 0, Math.PI, 0); ctx.fill();
        ctx.fillStyle = '#120c33';
        Kit.fillRoundRect(ctx, -r * 0.36, r * 0.12, r * 0.72, r * 0.22, r * 0.1);
        for (var i = 0; i < 9; i++) {
            var a = i / 9 * Math.PI * 2 + t * 2;
            ctx.fillStyle = Math.sin(a * 3 + t * 8) > 0 ? hot : '#4df3ff';
            ctx.beginPath(); ctx.arc(Math.cos(a) * r * 1.02, Math.sin(a) * r * 0.4, 4, 0, Math.PI * 2); ctx.fill();
        }
        ctx.restore();
    }
    // The star core: a spinning crystal in a ring of shards.
    function drawCore(ctx, f, t) {
        var r = f.r;
        ctx.save();
        ctx.translate(f.x, f.y);
        ctx.rotate(t * (f.angry ? 2.4 : 1.2));
        ctx.fillStyle = '#2a1f6b';
        for (var i = 0; i < 6; i++) {
            ctx.save(); ctx.rotate(i * Math.PI / 3);
            ctx.beginPath(); ctx.moveTo(r * 0.55, -10); ctx.lineTo(r * 1.05, 0); ctx.lineTo(r * 0.55, 10); ctx.closePath(); ctx.fill();
            ctx.restore();
        }
        ctx.rotate(-t * 2.5);
        ctx.fillStyle = f.angry ? '#ff3d7f' : '#4df3ff';
        ctx.beginPath();
        for (var k = 0; k < 4; k++) { var a = k * Math.PI / 2; ctx.lineTo(Math.cos(a) * r * 0.55, Math.sin(a) * r * 0.55); }
        ctx.closePath(); ctx.fill();
        ctx.fillStyle = '#e8f6ff';
        ctx.beginPath(); ctx.arc(0, 0, r * 0.16, 0, Math.PI * 2); ctx.fill();
        ctx.restore();
    }
    Planes.shooter(cfg);
})();
