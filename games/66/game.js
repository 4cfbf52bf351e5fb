// 经典飞机大战: a vertical shooter drawn in ink on squared paper. The run goes through stages, each on
// its own sheet (blue squared notebook, red graph paper, green engineering paper) with its own mix
// of enemies: scouts that only ram, weavers that drop shots straight down, gunners that aim, heavies
// that fire a spread. Shot-down planes drop pencil-drawn power-ups: more guns, rapid fire, a shield,
// a bomb, a spare plane. Enough kills bring the stage's boss, each with its own firing pattern;
// downing it opens the next, harder stage. Three planes; a hit costs a plane and one gun.

var RulesClassicPlanes = (function () {
    var W = 480, H = 720, STAGE_TYPES = 3;
    var FOES = {
        scout: {r: 17, hp: 1, speed: 150, pts: 10, drop: 0.04},
        weaver: {r: 19, hp: 2, grow: 0.1, speed: 105, pts: 25, drop: 0.08},
        gunner: {r: 30, hp: 6, grow: 0.12, speed: 85, pts: 60, drop: 0.22},
        heavy: {r: 50, hp: 16, grow: 0.12, speed: 50, pts: 150, drop: 0.6},
        boss: {r: 70, hp: 100, speed: 0, pts: 2000}
    };
    // Seconds between two volleys of each kind (scouts never fire).
    var RELOAD = {weaver: 2.2, gunner: 1.9, heavy: 2.4};
    var NAMES = [{zh: '蓝格本', en: 'Blue notebook'}, {zh: '红坐标纸', en: 'Red graph paper'}, {zh: '绿图纸', en: 'Green drafting sheet'}];

    function stageType(stage) { return (stage - 1) % STAGE_TYPES; }
    // Kills before the boss of a stage.
    function quota(stage) { return 18 + 4 * (stage - 1); }
    // Which kind comes next on a stage, from a roll in [0, 1): each sheet has its own mix, and the
    // heavier kinds grow more common with every round of the three sheets.
    function pickKind(stage, roll) {
        var type = stageType(stage), lap = Math.floor((stage - 1) / STAGE_TYPES);
        var mix = [
            [['heavy', 0.02], ['gunner', 0.08], ['weaver', 0.35]],     // notebook: scouts and weavers
            [['heavy', 0.06], ['gunner', 0.40], ['weaver', 0.15]],     // graph paper: rows of gunners
            [['heavy', 0.22], ['gunner', 0.18], ['weaver', 0.30]]      // drafting sheet: heavies
        ][type];
        var at = 0;
        for (var i = 0; i < mix.length; i++) {
            at += Math.min(0.45, mix[i][1] * (1 + 0.5 * lap));
            if (roll < at) return mix[i][0];
        }
        return 'scout';
    }
    // The bullets of one volley as velocities [vx, vy], for a shooter at (x, y) and the player at
    // (px, py). `phase` counts the boss's volleys (its patterns take turns).
    function volley(kind, stage, phase, x, y, px, py) {
        var sp = 200 + 12 * Math.min(stage, 10), out = [], i, n, a;
        var aim = Math.atan2(px - x, py - y);
        function at(angle, speed) { out.push([Math.sin(angle) * speed, Math.cos(angle) * speed]); }
        if (kind === 'weaver') at(0, sp * 0.9);
        else if (kind === 'gunner') at(aim, sp);
        else if (kind === 'heavy') for (i = -1; i <= 1; i++) at(aim + i * 0.28, sp * 0.85);
        else if (kind === 'boss') {
            var type = stageType(stage), p = phase % 2, extra = Math.min(4, Math.floor((stage - 1) / STAGE_TYPES) * 2);
            if (type === 0) {
                // the notebook's bomber: wide fans, then an aimed pair
                if (p === 0) { n = 7 + extra; for (i = 0; i < n; i++) at(-0.75 + 1.5 * i / (n - 1), sp * 0.8); }
                else { at(aim - 0.06, sp * 1.25); at(aim + 0.06, sp * 1.25); }
            } else if (type === 1) {
                // the graph paper's flying wing: aimed bursts of five, then a slow ring
                if (p === 0) for (i = -2; i <= 2; i++) at(aim + i * 0.09, sp * 1.1);
                else { n = 12 + extra; for (i = 0; i < n; i++) at(Math.PI * 2 * i / n + phase * 0.2, sp * 0.6); }
            } else {
                // the drafting sheet's fortress: a turning four-armed spiral
                for (i = 0; i < 4 + extra / 2; i++) { a = phase * 0.35 + i * Math.PI * 2 / (4 + extra / 2); at(a, sp * 0.75); }
            }
        }
        return out;
    }
    // Seconds until the boss's next volley.
    function bossReload(stage, phase) {
        var type = stageType(stage), fast = Math.max(0.7, 1 - 0.04 * (stage - 1));
        if (type === 2) return 0.22 * fast;
        return (phase % 2 ? 0.9 : 1.4) * fast;
    }

    function spawn(w, cfg) {
        // The stage's quota met: no more enemies, the boss comes once the sky is clear.
        if (w.kills >= quota(w.level)) return;
        var type = stageType(w.level), kind = pickKind(w.level, w.rng()), r = cfg.foes[kind].r, i;
        var extra = kind === 'scout' ? null : {cd: 0.6 + w.rng() * 1.2};
        if (type === 0 && kind === 'weaver') {
            Planes.addFoe(w, cfg, kind, w.rng.range(90, W - 90), -r - 4, {path: 'sine', amp: 70, freq: 2, cd: 0.8 + w.rng() * 1.2});
        } else if (type === 1 && kind === 'scout') {
            // a V of scouts
            var x = w.rng.range(120, W - 120), n = 3 + Math.min(2, Math.floor(w.level / 3));
            for (i = 0; i < n; i++) Planes.addFoe(w, cfg, 'scout', x + (i - (n - 1) / 2) * 40, -20 - Math.abs(i - (n - 1) / 2) * 34);
        } else if (type === 2 && kind === 'scout') {
            // scouts dive in from the sides
            var left = w.rng() < 0.5;
            for (i = 0; i < 3; i++) Planes.addFoe(w, cfg, 'scout', left ? 20 : W - 20, -20 - i * 50, {vx: (left ? 1 : -1) * 90});
        } else {
            Planes.addFoe(w, cfg, kind, w.rng.range(r + 4, W - r - 4), -r - 4, extra ? {vx: w.level > 1 ? w.rng.range(-40, 40) : 0, cd: extra.cd} : null);
        }
    }

    // The state kept with a saved round; an older save (one life, time levels) is taken as it was
    // and gets the three planes of today's round. Null when damaged.
    function fromSave(d) {
        if (!Planes.validStats(d)) return null;
        var out = {level: d.level, kills: d.kills, lives: Math.max(d.lives, d.version === 2 ? 1 : 3), bombs: d.bombs, power: d.power, version: 2};
        out.rapid = typeof d.rapid === 'number' && d.rapid >= 0 && d.rapid <= RAPID ? d.rapid : 0;
        if (out.kills > quota(out.level)) out.kills = quota(out.level);
        return out;
    }

    // Rapid fire is this game's own power-up (the shared engine knows the others): the plane takes
    // a rapid-fire item it touches; true when it did (the guns then fire almost twice as fast for
    // RAPID seconds).
    var RAPID = 10;
    function takeRapid(w) {
        var p = w.player, took = false;
        w.items = w.items.filter(function (it) {
            if (it.kind !== 'rapid' || Kit.dist(it.x, it.y, p.x, p.y) > 14 + p.r + 6) return true;
            took = true;
            w.events.push('item');
            return false;
        });
        return took;
    }

    // The HUD's top line: the stage on the left, the score in the middle, the planes on the right,
    // each in a zone of its own: up to three plane icons (centres right to left), or from four on
    // one icon and the count beside it.
    var ICON = 22, ICON_HALF = 30 * ICON / 32;
    function hudZones(lives) {
        var many = lives > 3, n = many ? 1 : Math.max(0, lives), icons = [];
        for (var l = 0; l < n; l++) icons.push(W - 8 - ICON_HALF - l * (2 * ICON_HALF + 2));
        var z = {stage: {x0: 12, x1: 152}, score: {x0: W / 2 - 70, x1: W / 2 + 70}, icons: icons, iconHalf: ICON_HALF, count: null};
        if (many) z.count = {text: '×' + lives, x0: icons[0] - ICON_HALF - 48, x1: icons[0] - ICON_HALF - 4};
        z.lives = {x0: z.count ? z.count.x0 : n ? icons[n - 1] - ICON_HALF : W, x1: W - 8};
        return z;
    }

    return {W: W, H: H, FOES: FOES, RELOAD: RELOAD, NAMES: NAMES, RAPID: RAPID, takeRapid: takeRapid, hudZones: hudZones,
            stageType: stageType, quota: quota, pickKind: pickKind,
            volley: volley, bossReload: bossReload, fromSave: fromSave,
            // firing is done by the game (its own patterns), so no kind has the shared engine's `fire`
            cfg: {W: W, H: H, foes: FOES, fireGap: 0.16, shotSpeed: 760, bosses: 18, levelBy: 'boss',
                  items: ['power', 'power', 'rapid', 'rapid', 'shield', 'bomb', 'life'], spawn: spawn}};
})();

(function () {
    var R = RulesClassicPlanes, W = R.W, H = R.H, cfg = R.cfg;
    var SHEETS = [
        {paper: '#dde3ea', grid: '#c3cad2', ink: '#3b4a5e', accent: '#2f6fb3', step: 32, body: '#cfd6de', wing: '#b8c1cb'},
        {paper: '#f1e8d8', grid: '#e6c4b6', ink: '#5a3328', accent: '#c0392b', step: 16, body: '#ecd3c6', wing: '#d9b3a3'},
        {paper: '#dfeadf', grid: '#bcd2bc', ink: '#274234', accent: '#23834f', step: 24, body: '#cfe0cf', wing: '#b2cbb2'}
    ];
    var ITEMS = {power: '#e4572e', rapid: '#7b4fbf', shield: '#2f8fd8', bomb: '#d99a00', life: '#d6336c'};
    var BOMB_BTN = {x: 12, y: H - 76, w: 64, h: 64};
    var world = null, target = null, saveT = 0, rapid = 0, banner = null, game;

    function sheet() { return SHEETS[R.stageType(world ? world.level : 1)]; }
    function newWorld(stats) {
        var w = Planes.newWorld(cfg, {level: stats.level, kills: stats.kills, lives: stats.lives, bombs: stats.bombs, power: stats.power});
        rapid = stats.rapid || 0;
        showStage(w.level);
        return w;
    }
    function showStage(n) {
        banner = {text: Kit.format({zh: '第 {n} 关 · {name}', en: 'Stage {n} · {name}'}, {n: n, name: Kit.t(R.NAMES[R.stageType(n)])}), t: 2.2};
    }
    function save(g) {
        saveT = 0;
        var s = Planes.stats(world);
        s.version = 2;
        s.rapid = Math.round(rapid * 10) / 10;
        g.saveRound(s);
    }
    function useBomb(g) { if (world && Planes.bomb(world, cfg)) { g.score += world.points; world.points = 0; } }

    // The game's own fire: each kind its volley, the boss its stage's pattern.
    function enemyFire(w, dt) {
        var p = w.player;
        w.foes.forEach(function (f) {
            if (f.dead || f.kind === 'scout' || f.y < 20 || f.y > H * 0.7) return;
            if (typeof f.cd !== 'number') f.cd = 1;
            f.cd -= dt;
            if (f.cd > 0) return;
            f.phase = (f.phase || 0) + 1;
            R.volley(f.kind, w.level, f.phase, f.x, f.y, p.x, p.y).forEach(function (v) {
                var y = f.y + f.r * 0.6;
                w.bullets.push({x: f.x, y: y, px: f.x, py: y, vx: v[0], vy: v[1], r: 5});
            });
            f.cd = f.kind === 'boss' ? R.bossReload(w.level, f.phase) : R.RELOAD[f.kind] * Math.max(0.6, 1 - 0.05 * (w.level - 1)) * (0.8 + 0.4 * w.rng());
        });
    }
    function takeRapid(w) { if (R.takeRapid(w)) rapid = R.RAPID; }

    function drawItem(ctx, it, t) {
        var c = ITEMS[it.kind] || '#555', x = it.x, y = it.y, ink = sheet().ink;
        ctx.save();
        ctx.translate(x, y);
        ctx.fillStyle = '#fffdf6';
        ctx.strokeStyle = c;
        ctx.lineWidth = 3;
        ctx.beginPath(); ctx.arc(0, 0, 16, 0, Math.PI * 2); ctx.fill(); ctx.stroke();
        ctx.fillStyle = c; ctx.strokeStyle = c; ctx.lineWidth = 3; ctx.lineCap = 'round';
        ctx.beginPath();
        if (it.kind === 'power') {                  // three gun barrels
            [-6, 0, 6].forEach(function (dx) { ctx.moveTo(dx, 8); ctx.lineTo(dx, -8); });
            ctx.stroke();
        } else if (it.kind === 'rapid') {           // a lightning stroke
            ctx.moveTo(3, -10); ctx.lineTo(-5, 1); ctx.lineTo(2, 1); ctx.lineTo(-3, 10); ctx.stroke();
        } else if (it.kind === 'shield') {          // a shield
            ctx.moveTo(0, -9); ctx.lineTo(8, -5); ctx.lineTo(7, 3); ctx.lineTo(0, 10); ctx.lineTo(-7, 3); ctx.lineTo(-8, -5); ctx.closePath(); ctx.fill();
        } else if (it.kind === 'bomb') {            // a round bomb with a fuse
            ctx.arc(0, 2, 7, 0, Math.PI * 2); ctx.fill();
            ctx.beginPath(); ctx.moveTo(3, -4); ctx.quadraticCurveTo(6, -10, 10, -9); ctx.stroke();
        } else {                                    // a spare plane
            ctx.restore();
            Planes.drawJet(ctx, x, y + 1, 20, {body: '#fff', wing: Kit.mix(c, '#ffffff', 0.4), glass: c, line: c});
            return;
        }
        ctx.restore();
        void ink; void t;
    }

    function drawFoe(ctx, f, t) {
        var s = sheet(), look = {body: s.body, wing: s.wing, glass: s.ink, engine: Kit.shade(s.wing, -0.15), line: s.ink};
        if (f.kind === 'scout') Planes.drawJet(ctx, f.x, f.y, f.r * 2, look, true);
        else if (f.kind === 'weaver') {
            Planes.drawJet(ctx, f.x, f.y, f.r * 2.1, {body: '#fff8e8', wing: s.accent, glass: s.ink, line: s.ink}, true);
        } else if (f.kind === 'gunner') Planes.drawBomber(ctx, f.x, f.y, f.r, look);
        else if (f.kind === 'heavy') Planes.drawBomber(ctx, f.x, f.y, f.r, {body: Kit.mix(s.accent, '#ffffff', 0.65), wing: Kit.mix(s.accent, '#ffffff', 0.45), glass: s.ink, engine: s.ink, line: s.ink});
        else drawBoss(ctx, f, t, s);
    }
    function drawBoss(ctx, f, t, s) {
        var type = R.stageType(world.level), light = Kit.mix(s.accent, '#ffffff', 0.55);
        if (type === 0) { Planes.drawBomber(ctx, f.x, f.y, f.r * 1.15, {body: light, wing: Kit.mix(s.accent, '#ffffff', 0.3), glass: s.ink, engine: s.ink, line: s.ink}); return; }
        if (type === 2) {
            Planes.drawFortress(ctx, f.x, f.y, f.r, {body: light, wing: Kit.mix(s.accent, '#ffffff', 0.3), glass: s.accent, engine: s.ink}, t);
            ctx.strokeStyle = s.ink; ctx.lineWidth = 3;
            ctx.beginPath(); ctx.arc(f.x, f.y, f.r * 0.7, 0, Math.PI * 2); ctx.stroke();
            return;
        }
        // the flying wing: a broad chevron with two gun pods
        ctx.save();
        ctx.translate(f.x, f.y);
        ctx.fillStyle = light; ctx.strokeStyle = s.ink; ctx.lineWidth = 3; ctx.lineJoin = 'round';
        ctx.beginPath();
        ctx.moveTo(0, 46); ctx.lineTo(f.r * 1.3, -20); ctx.lineTo(f.r * 1.1, -36); ctx.lineTo(0, -4); ctx.lineTo(-f.r * 1.1, -36); ctx.lineTo(-f.r * 1.3, -20);
        ctx.closePath(); ctx.fill(); ctx.stroke();
        [-1, 1].forEach(function (side) {
            Kit.fillRoundRect(ctx, side * f.r * 0.55 - 9, -10, 18, 40, 8, Kit.mix(s.accent, '#ffffff', 0.2));
            Kit.strokeRoundRect(ctx, side * f.r * 0.55 - 9, -10, 18, 40, 8, s.ink, 3);
        });
        ctx.fillStyle = s.ink;
        ctx.beginPath(); ctx.ellipse(0, 18, 8, 14, 0, 0, Math.PI * 2); ctx.fill();
        ctx.restore();
    }

    game = Kit.game({
        id: 'game66',
        resumePaused: true,
        title: {zh: '经典飞机大战', en: 'Classic Plane Fight'},
        subtitle: {zh: '三架飞机闯关：吃道具，打败每关首领', en: 'Three planes: grab power-ups, beat each stage\'s boss'},
        controls: {zh: '拖动/方向键：移动  空格/B：炸弹  P 暂停', en: 'Drag/arrows: move  Space/B: bomb  P: pause'},
        width: W, height: H,
        background: '#c9d0d7',
        accent: '#2f6fb3',
        hud: false,
        sounds: {pop: Kit.sfx.hit, boom: Kit.sfx.boom, hurt: Kit.sfx.lose, item: Kit.sfx.merge, level: Kit.sfx.win,
                 win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            world = this.world = newWorld({level: 1, kills: 0, lives: 3, bombs: 1, power: 1, rapid: 0});
            target = null;
            save(this);
        },
        restore: function (d) {
            var s = R.fromSave(d);
            if (!s) return false;
            world = this.world = newWorld(s);
            target = null;
            return true;
        },
        update: function (dt) {
            var g = this, k = this.keys, w = world;
            var dx = (k.ArrowRight || k.d ? 1 : 0) - (k.ArrowLeft || k.a ? 1 : 0);
            var dy = (k.ArrowDown || k.s ? 1 : 0) - (k.ArrowUp || k.w ? 1 : 0);
            if (dx || dy) target = null;
            rapid = Math.max(0, rapid - dt);
            cfg.fireGap = rapid > 0 ? 0.09 : 0.16;
            takeRapid(w);
            var stage = w.level;
            Planes.step(w, cfg, dt, target ? {tx: target.x, ty: target.y} : {dx: dx, dy: dy});
            enemyFire(w, dt);
            if (banner) { banner.t -= dt; if (banner.t <= 0) banner = null; }
            var heard = {};
            w.events.forEach(function (e) {
                var s = {bomb: 'boom', boss: 'level', shield: 'item', shot: '', enemyShot: ''}[e];
                if (s === undefined) s = e;
                if (e === 'boss') banner = {text: Kit.t({zh: '首领来袭！', en: 'Boss ahead!'}), t: 2};
                if (s && !heard[s]) { heard[s] = true; g.play(s); }
            });
            w.events = [];
            if (w.level > stage) showStage(w.level);
            if (w.points) { g.score += w.points; w.points = 0; }
            saveT += dt;
            if (w.level > stage || saveT > 3) save(g);
            if (w.over) g.over({win: false, detail: Kit.format({zh: '到达第 {n} 关', en: 'Reached stage {n}'}, {n: w.level})});
        },
        idle: function (dt) { if (world) { world.t += dt; world.booms.forEach(function (b) { b.t += dt; }); } },
        onKey: function (key) { if (key === ' ' || key === 'b' || key === 'x') useBomb(this); },
        onPointerDown: function (p) {
            var bb = BOMB_BTN;
            if (p.x >= bb.x && p.x <= bb.x + bb.w && p.y >= bb.y && p.y <= bb.y + bb.h) { useBomb(this); return; }
            target = {x: p.x, y: p.y - (p.touch ? 60 : 0)};
        },
        onPointerMove: function (p) { if (p.down || !p.touch) target = {x: p.x, y: p.y - (p.touch ? 60 : 0)}; },

        draw: function (ctx) {
            var s = sheet(), t = world ? world.t : 0;
            // The sheet, scrolling down: squares of its own size, every fifth line darker.
            ctx.fillStyle = s.paper;
            ctx.fillRect(0, 0, W, H);
            var off = (t * 40) % (s.step * 5);
            ctx.lineWidth = 1;
            for (var bold = 0; bold < 2; bold++) {
                ctx.strokeStyle = bold ? Kit.shade(s.grid, -0.12) : s.grid;
                ctx.beginPath();
                for (var x = 0, n = 0; x <= W; x += s.step, n++) if ((n % 5 === 0) === !!bold) { ctx.moveTo(x + 0.5, 0); ctx.lineTo(x + 0.5, H); }
                for (var y = off - s.step * 5, m = 0; y <= H; y += s.step, m++) if ((m % 5 === 0) === !!bold) { ctx.moveTo(0, y + 0.5); ctx.lineTo(W, y + 0.5); }
                ctx.stroke();
            }
            if (!world) return;
            var w = world;
            w.items.forEach(function (it) { drawItem(ctx, it, t); });
            w.foes.forEach(function (f) {
                drawFoe(ctx, f, t);
                if (f.hitT) { ctx.fillStyle = 'rgba(255,255,255,0.5)'; ctx.beginPath(); ctx.arc(f.x, f.y, f.r * 0.8, 0, Math.PI * 2); ctx.fill(); }
                if (f.max > 3 && f.hp < f.max && f.kind !== 'boss') {
                    ctx.fillStyle = 'rgba(0,0,0,0.25)'; ctx.fillRect(f.x - f.r, f.y - f.r - 10, f.r * 2, 5);
                    ctx.fillStyle = s.accent; ctx.fillRect(f.x - f.r, f.y - f.r - 10, f.r * 2 * f.hp / f.max, 5);
                }
            });
            ctx.fillStyle = rapid > 0 ? '#7b4fbf' : s.accent;
            w.shots.forEach(function (o) { Kit.fillRoundRect(ctx, o.x - 2.5, o.y - 9, 5, 18, 2.5); });
            w.bullets.forEach(function (b) {
                ctx.fillStyle = s.ink;
                ctx.beginPath(); ctx.arc(b.x, b.y, b.r + 1.5, 0, Math.PI * 2); ctx.fill();
                ctx.fillStyle = s.paper;
                ctx.beginPath(); ctx.arc(b.x, b.y, b.r * 0.5, 0, Math.PI * 2); ctx.fill();
            });
            var p = w.player;
            if (!w.over && !(p.inv > 0 && Math.floor(t * 12) % 2)) {
                Planes.drawJet(ctx, p.x, p.y, 36, {body: '#fbfcfd', wing: '#e3e8ee', glass: s.accent, flame: '#f3a13b', line: s.ink}, false, t);
                if (p.shield > 0) {
                    ctx.strokeStyle = Kit.rgba(ITEMS.shield, p.shield < 2 ? 0.4 : 0.85); ctx.lineWidth = 3;
                    ctx.setLineDash([8, 6]);
                    ctx.beginPath(); ctx.arc(p.x, p.y, 40, 0, Math.PI * 2); ctx.stroke();
                    ctx.setLineDash([]);
                }
            }
            w.booms.forEach(function (b) { Planes.drawBoom(ctx, b, [Kit.mix(s.ink, s.paper, 0.5), '#fffdf6']); });
            if (w.flash) { ctx.fillStyle = 'rgba(255,255,255,' + w.flash + ')'; ctx.fillRect(0, 0, W, H); }

            // HUD, sized to stay readable when the sheet is shown small: stage and kills to the
            // boss on the left, score in the middle, spare planes on the right.
            ctx.fillStyle = s.paper;
            ctx.fillRect(0, 0, W, 56);
            ctx.fillStyle = s.ink; ctx.fillRect(0, 56, W, 2);
            var z = R.hudZones(w.lives);
            Kit.fitText(ctx, Kit.format({zh: '第{n}关', en: 'Stage {n}'}, {n: w.level}), z.stage.x0, 28, z.stage.x1 - z.stage.x0, 28, {align: 'left', weight: 'bold', color: Kit.readable(s.accent, s.paper)});
            Kit.fitText(ctx, String(this.score), W / 2, 28, z.score.x1 - z.score.x0, 32, {weight: 'bold', color: s.ink});
            z.icons.forEach(function (x) { Planes.drawJet(ctx, x, 28, 22, {body: '#fff', wing: '#e3e8ee', glass: s.accent, line: s.ink}); });
            if (z.count) Kit.fitText(ctx, z.count.text, z.count.x1, 28, z.count.x1 - z.count.x0, 24, {align: 'right', weight: 'bold', color: s.ink});
            if (w.boss) {
                var f = w.boss, bw = W - 40;
                ctx.fillStyle = 'rgba(0,0,0,0.2)'; ctx.fillRect(20, 66, bw, 12);
                ctx.fillStyle = '#d6336c'; ctx.fillRect(20, 66, bw * Math.max(0, f.hp) / f.max, 12);
                ctx.strokeStyle = s.ink; ctx.lineWidth = 2; ctx.strokeRect(20, 66, bw, 12);
            } else {
                var q = R.quota(w.level), left = Math.max(0, q - w.kills);
                ctx.fillStyle = 'rgba(0,0,0,0.12)'; ctx.fillRect(20, 66, W - 40, 8);
                ctx.fillStyle = s.accent; ctx.fillRect(20, 66, (W - 40) * Math.min(1, w.kills / q), 8);
                void left;
            }
            // Bomb button, then the gun level and rapid fire beside it.
            var bb = BOMB_BTN;
            Kit.fillRoundRect(ctx, bb.x, bb.y, bb.w, bb.h, 14, Kit.rgba(s.paper, 0.9));
            Kit.strokeRoundRect(ctx, bb.x, bb.y, bb.w, bb.h, 14, s.ink, 2);
            ctx.fillStyle = w.bombs ? ITEMS.bomb : '#9aa0a6';
            ctx.beginPath(); ctx.arc(bb.x + 22, bb.y + 36, 12, 0, Math.PI * 2); ctx.fill();
            ctx.fillRect(bb.x + 19, bb.y + 18, 6, 8);
            Kit.fitText(ctx, String(w.bombs), bb.x + 48, bb.y + 34, 28, 28, {weight: 'bold', color: s.ink});
            for (var gdot = 0; gdot < 5; gdot++) {
                ctx.fillStyle = gdot < w.power ? ITEMS.power : 'rgba(0,0,0,0.15)';
                Kit.fillRoundRect(ctx, bb.x + bb.w + 10 + gdot * 14, bb.y + 24, 9, 30, 3);
            }
            if (rapid > 0) {
                ctx.fillStyle = ITEMS.rapid;
                Kit.fillRoundRect(ctx, bb.x + bb.w + 10, bb.y + 58, 66 * rapid / R.RAPID, 5, 2);
            }
            if (banner && this.state === 'play') {
                // The banner fades as a whole: its text keeps its contrast on its plate.
                ctx.globalAlpha = Math.min(1, banner.t);
                Kit.fillRoundRect(ctx, 24, H * 0.4 - 34, W - 48, 68, 14, s.paper);
                Kit.fitText(ctx, banner.text, W / 2, H * 0.4, W - 70, 36, {weight: 'bold', color: Kit.readable(s.accent, s.paper)});
                ctx.globalAlpha = 1;
            }
        }
    });
})();
