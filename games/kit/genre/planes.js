// Shared by the plane games: swept collision (fast things never pass through each other at a
// large frame step), the drawings of the planes, and the vertical shooter engine that the three
// shooters configure with their own enemies, weapons, look and rules.

var Planes = (function () {
    // Distance from point (px, py) to the segment (ax, ay)–(bx, by).
    function segDist(ax, ay, bx, by, px, py) {
        var dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy, t = 0;
        if (len > 0) t = Kit.clamp(((px - ax) * dx + (py - ay) * dy) / len, 0, 1);
        var x = ax + dx * t - px, y = ay + dy * t - py;
        return Math.sqrt(x * x + y * y);
    }
    // Did two round bodies touch at any moment of one step? a and b are {px, py} (before) and
    // {x, y} (after); the test runs in b's frame, so both may move.
    function sweep(a, b, r) {
        var sx = a.px - b.px, sy = a.py - b.py, ex = a.x - b.x, ey = a.y - b.y;
        return segDist(sx, sy, ex, ey, 0, 0) <= r;
    }
    function mark(o) { o.px = o.x; o.py = o.y; }

    // Seconds two wing drones fly beside the plane, firing with it, after a drone item.
    var DRONE = 15;
    function dronePlaces(p) { return [{x: p.x - 34, y: p.y + 8}, {x: p.x + 34, y: p.y + 8}]; }

    // Guns by power level: [x offset, angle in degrees off straight ahead].
    var PATTERNS = [
        [[0, 0]],
        [[-9, 0], [9, 0]],
        [[0, 0], [-12, -7], [12, 7]],
        [[-7, 0], [7, 0], [-16, -10], [16, 10]],
        [[0, 0], [-9, 0], [9, 0], [-18, -14], [18, 14]]
    ];
    function pattern(power) { return PATTERNS[Kit.clamp(Math.floor(power) || 1, 1, PATTERNS.length) - 1]; }

    // Seconds between two enemy spawns at difficulty d (1 = start): shrinks, never below a floor.
    function spawnGap(d) { return Math.max(0.28, 1.15 * Math.pow(0.9, d - 1)); }

    // ------------------------------------------------------------------ the shooter world

    // cfg: {W, H, foes: {kind: {r, hp, speed, pts, fire, drop, burst}}, fireGap, shotSpeed, items: [kinds],
    //       bosses: kills before a boss (0: none), levelBy: 'kills'|'time', levelStep, spawn(world, rng),
    //       bossKinds: [{patterns: [...], hp}] taking turns level by level (each its own volleys),
    //       enrage: true when a boss fires faster once it is down to half its strength}
    // A foe with `burst: n` throws a ring of n slow bullets when shot down (not when bombed).
    function newWorld(cfg, stats, seed) {
        var w = {
            W: cfg.W, H: cfg.H, t: 0, level: 1, kills: 0, lives: 3, bombs: 0, power: 1,
            player: {x: cfg.W / 2, y: cfg.H - 90, r: 12, inv: 1.5, shield: 0, gun: 0},
            shots: [], foes: [], bullets: [], items: [], booms: [], events: [], points: 0,
            spawnT: 1, boss: null, over: false, banner: 2, drone: 0
        };
        if (stats) for (var k in stats) w[k] = stats[k];
        w.rng = Kit.rng(seed);
        return w;
    }
    function stats(w) { return {level: w.level, kills: w.kills, lives: w.lives, bombs: w.bombs, power: w.power}; }
    function validStats(d) {
        function int(v, lo, hi) { return typeof v === 'number' && v === Math.floor(v) && v >= lo && v <= hi; }
        return !!d && int(d.level, 1, 999) && int(d.kills, 0, 99999) && int(d.lives, 1, 9) && int(d.bombs, 0, 9) && int(d.power, 1, 5);
    }

    function addFoe(w, cfg, kind, x, y, extra) {
        var def = cfg.foes[kind], d = w.level;
        var f = {kind: kind, x: x, y: y, x0: x, t: 0, r: def.r, hp: Math.ceil(def.hp * (1 + (d - 1) * (def.grow || 0))),
                 vx: 0, vy: def.speed * (1 + 0.06 * (d - 1)), path: 'down', fire: def.fire ? 0.8 + w.rng() * 1.5 : -1};
        f.max = f.hp;
        if (extra) for (var k in extra) f[k] = extra[k];
        f.px = f.x; f.py = f.y;
        w.foes.push(f);
        return f;
    }
    // Which of the game's bosses comes at a level (they take turns), or null for the plain one.
    function bossKind(cfg, level) {
        var kinds = cfg.bossKinds;
        return kinds && kinds.length ? kinds[(level - 1) % kinds.length] : null;
    }
    function spawnBoss(w, cfg) {
        var def = cfg.foes.boss, kinds = cfg.bossKinds, bk = bossKind(cfg, w.level), hp = bk && bk.hp || def.hp;
        w.boss = addFoe(w, cfg, 'boss', w.W / 2, -def.r, {path: 'boss', vy: 70, hp: hp + hp * 0.5 * (w.level - 1), phase: 0,
                                                            type: kinds ? (w.level - 1) % kinds.length : 0});
        w.boss.max = w.boss.hp;
        w.events.push('boss');
        w.banner = 2;
    }

    function fireAt(w, f, angle, speed) {
        w.bullets.push({x: f.x, y: f.y + f.r * 0.6, px: f.x, py: f.y + f.r * 0.6, vx: Math.sin(angle) * speed, vy: Math.cos(angle) * speed, r: 5});
    }
    function aim(w, f) { return Math.atan2(w.player.x - f.x, w.player.y - f.y); }

    // One volley of a boss's pattern. 'fan': a wide fan downwards; 'ring': all round; 'aimed': a
    // tight burst at the player; 'launch': it sends out a few of the game's small planes; 'sweep': a
    // curtain that bends across the screen; 'spiral': turning arms, fired often.
    function bossVolley(w, cfg, f, pattern, sp) {
        var i, n, a;
        if (pattern === 'fan') { n = 7 + Math.min(w.level, 6); for (i = 0; i < n; i++) fireAt(w, f, -0.7 + 1.4 * i / (n - 1), sp); }
        else if (pattern === 'ring') { n = 14 + 2 * Math.min(w.level, 5); for (i = 0; i < n; i++) fireAt(w, f, Math.PI * 2 * i / n + f.t, sp * 0.8); }
        else if (pattern === 'aimed') { a = aim(w, f); for (i = -1; i <= 1; i++) fireAt(w, f, a + i * 0.12, sp * 1.2); }
        else if (pattern === 'launch') {
            n = 2 + Math.min(3, Math.floor(w.level / 2));
            for (i = 0; i < n; i++) addFoe(w, cfg, cfg.launchKind, f.x + (i - (n - 1) / 2) * 36, f.y + f.r * 0.5, {path: 'dive', diveY: w.H * 0.35, launched: true});
            return 0.6;
        } else if (pattern === 'sweep') {
            var side = f.phase % 2 ? 1 : -1;
            n = 9 + Math.min(w.level, 6);
            for (i = 0; i < n; i++) fireAt(w, f, side * (-0.9 + 1.8 * i / (n - 1)), sp * (0.55 + 0.5 * i / (n - 1)));
        } else {
            for (i = 0; i < 5; i++) fireAt(w, f, f.t * 1.7 + i * Math.PI * 2 / 5, sp * 0.7);
            return 0.35;
        }
        return 1;
    }

    function foeShoots(w, cfg, f) {
        var sp = 190 + 14 * Math.min(w.level, 12);
        if (f.kind === 'boss') {
            var bk = bossKind(cfg, w.level), patterns = bk ? bk.patterns : ['fan', 'ring', 'aimed'];
            f.phase = (f.phase + 1) % patterns.length;
            var k = bossVolley(w, cfg, f, patterns[f.phase], sp);
            if (cfg.enrage && !f.angry && f.hp <= f.max / 2) { f.angry = true; w.events.push('angry'); w.banner = 1.6; }
            return k * Math.max(0.7, 1.6 - 0.08 * w.level) * (f.angry ? 0.65 : 1);
        }
        fireAt(w, f, aim(w, f), sp);
        return Math.max(0.9, 2.6 - 0.15 * w.level) + w.rng() * 1.2;
    }

    function hurtPlayer(w) {
        var p = w.player;
        if (p.inv > 0) return;
        if (p.shield > 0) { p.shield = 0; p.inv = 1; w.events.push('shield'); return; }
        w.lives--;
        w.power = Math.max(1, w.power - 1);
        p.inv = 2.2;
        w.bullets = [];
        w.booms.push({x: p.x, y: p.y, t: 0, r: 40});
        w.events.push('hurt');
        if (w.lives <= 0) w.over = true;
    }

    function killFoe(w, cfg, f, bombed) {
        var def = cfg.foes[f.kind];
        f.dead = true;
        w.points += Math.round(def.pts * (1 + 0.1 * (w.level - 1)));
        if (def.burst && !bombed) for (var b = 0; b < def.burst; b++) fireAt(w, f, Math.PI * 2 * b / def.burst + f.t, 120 + 6 * Math.min(w.level, 10));
        w.booms.push({x: f.x, y: f.y, t: 0, r: f.r * 1.6});
        w.events.push(f.kind === 'small' ? 'pop' : 'boom');
        if (f.kind === 'boss') {
            w.boss = null;
            w.level++;
            w.kills = 0;
            w.banner = 2;
            w.events.push('level');
        } else if (!f.launched) {
            w.kills++;
            if (cfg.levelBy === 'kills' && w.kills >= cfg.levelStep) { w.kills = 0; w.level++; w.banner = 2; w.events.push('level'); }
        }
        if (cfg.items && cfg.items.length) {
            var drops = f.kind === 'boss' ? 2 : w.rng() < (def.drop || 0) ? 1 : 0;
            for (var i = 0; i < drops; i++) w.items.push({kind: w.rng.pick(cfg.items), x: f.x + (i - drops / 2) * 30, y: f.y, px: f.x, py: f.y, t: 0});
        }
    }

    function takeItem(w, it) {
        var p = w.player;
        w.events.push('item');
        if (it.kind === 'power') { if (w.power < 5) w.power++; else w.points += 500; }
        else if (it.kind === 'shield') p.shield = 8;
        else if (it.kind === 'bomb') w.bombs = Math.min(5, w.bombs + 1);
        else if (it.kind === 'life') w.lives = Math.min(5, w.lives + 1);
        else if (it.kind === 'drone') w.drone = DRONE;
    }

    // Drops a bomb: every enemy bullet vanishes, every enemy takes heavy damage.
    function bomb(w, cfg) {
        if (w.bombs <= 0 || w.over) return false;
        w.bombs--;
        w.bullets = [];
        w.flash = 0.5;
        w.events.push('bomb');
        w.foes.forEach(function (f) {
            if (f.dead || f.y < -f.r) return;
            f.hp -= 40;
            if (f.hp <= 0) killFoe(w, cfg, f, true);
        });
        return true;
    }

    // One step of the world: ctl = {dx, dy} (keys, -1 … 1) or {tx, ty} (a pointer target).
    function step(w, cfg, dt, ctl) {
        if (w.over) return;
        var p = w.player, W = w.W, H = w.H, i, j;
        w.t += dt;
        w.banner = Math.max(0, w.banner - dt);
        w.flash = Math.max(0, (w.flash || 0) - dt);
        if (cfg.levelBy === 'time') {
            var lv = 1 + Math.floor(w.t / cfg.levelStep);
            if (lv > w.level) { w.level = lv; w.banner = 2; w.events.push('level'); }
        }
        // The player.
        mark(p);
        ctl = ctl || {};
        var sp = 420;
        if (ctl.tx !== undefined) {
            var ddx = ctl.tx - p.x, ddy = ctl.ty - p.y, dd = Math.sqrt(ddx * ddx + ddy * ddy), mv = Math.min(dd, 1000 * dt);
            if (dd > 0) { p.x += ddx / dd * mv; p.y += ddy / dd * mv; }
        } else {
            p.x += (ctl.dx || 0) * sp * dt;
            p.y += (ctl.dy || 0) * sp * dt;
        }
        p.x = Kit.clamp(p.x, 16, W - 16);
        p.y = Kit.clamp(p.y, 60, H - 24);
        p.inv = Math.max(0, p.inv - dt);
        p.shield = Math.max(0, p.shield - dt);
        w.drone = Math.max(0, (w.drone || 0) - dt);
        // The guns fire by themselves.
        p.gun -= dt;
        if (p.gun <= 0) {
            p.gun += cfg.fireGap;
            if (p.gun < 0) p.gun = 0;
            pattern(w.power).forEach(function (g) {
                var a = g[1] * Math.PI / 180, v = cfg.shotSpeed;
                w.shots.push({x: p.x + g[0], y: p.y - 16, px: p.x + g[0], py: p.y - 16, vx: Math.sin(a) * v, vy: -Math.cos(a) * v, r: 4});
            });
            if (w.drone > 0) dronePlaces(p).forEach(function (d) {
                w.shots.push({x: d.x, y: d.y - 10, px: d.x, py: d.y - 10, vx: 0, vy: -cfg.shotSpeed, r: 4});
            });
            w.events.push('shot');
        }
        // New enemies.
        if (!w.boss) {
            // Once the level's kills are in, no more enemies come: the sky clears for the boss.
            var due = cfg.bosses && w.kills >= cfg.bosses + 4 * (w.level - 1);
            w.spawnT -= dt;
            if (w.spawnT <= 0) {
                if (!due) cfg.spawn(w, cfg);
                w.spawnT += spawnGap(w.level + (cfg.levelBy === 'kills' ? w.kills / cfg.levelStep : 0)) * (cfg.spawnScale || 1);
            }
            if (due && !w.foes.some(function (f) { return !f.dead; })) spawnBoss(w, cfg);
        }
        // Movement.
        w.shots.forEach(function (s) { mark(s); s.x += s.vx * dt; s.y += s.vy * dt; });
        w.bullets.forEach(function (b) { mark(b); b.x += b.vx * dt; b.y += b.vy * dt; });
        w.items.forEach(function (it) { mark(it); it.t += dt; it.y += 90 * dt; it.x += Math.sin(it.t * 3) * 40 * dt; });
        w.foes.forEach(function (f) {
            mark(f);
            f.t += dt;
            if (f.path === 'boss') {
                if (f.y < 130) f.y += f.vy * dt;
                else f.x = W / 2 + Math.sin(f.t * 0.7) * (W / 2 - f.r - 10);
            } else if (f.path === 'dive') {
                // Down to its height, then once straight at where the player is.
                if (!f.dove && f.y >= (f.diveY || H * 0.3)) {
                    var ax = p.x - f.x, ay = p.y - f.y, al = Math.sqrt(ax * ax + ay * ay) || 1, v = Math.max(f.vy, 160) * 1.8;
                    f.vx = ax / al * v; f.vy = Math.max(60, ay / al * v); f.dove = true;
                }
                f.x += f.vx * dt;
                f.y += f.vy * dt;
            } else if (f.path === 'sine') {
                f.y += f.vy * dt;
                f.x = f.x0 + Math.sin(f.t * (f.freq || 2)) * (f.amp || 60);
            } else {
                f.x += f.vx * dt;
                f.y += f.vy * dt;
                if (f.x < f.r && f.vx < 0 || f.x > W - f.r && f.vx > 0) f.vx = -f.vx;
            }
            if (f.fire >= 0 && f.y > 20 && f.y < H * 0.65) {
                f.fire -= dt;
                if (f.fire <= 0) { f.fire = foeShoots(w, cfg, f); w.events.push('enemyShot'); }
            }
        });
        // Hits, each one swept over the whole step.
        for (i = 0; i < w.shots.length; i++) {
            var s = w.shots[i];
            for (j = 0; j < w.foes.length && !s.gone; j++) {
                var f = w.foes[j];
                if (f.dead || !sweep(s, f, s.r + f.r)) continue;
                s.gone = true;
                f.hp -= 1;
                f.hitT = 0.08;
                if (f.hp <= 0) killFoe(w, cfg, f);
            }
        }
        var body = p.r * 0.7;    // bullets must hit the fuselage; planes collide wing to wing
        for (i = 0; i < w.bullets.length && !w.over; i++) {
            if (sweep(w.bullets[i], p, w.bullets[i].r + body)) { w.bullets[i].gone = true; hurtPlayer(w); }
        }
        for (i = 0; i < w.foes.length && !w.over; i++) {
            var e = w.foes[i];
            if (!e.dead && sweep(e, p, e.r * 0.8 + p.r)) {
                if (e.kind !== 'boss' && p.inv <= 0) { e.hp = 0; killFoe(w, cfg, e); }
                hurtPlayer(w);
            }
        }
        for (i = 0; i < w.items.length; i++) {
            if (sweep(w.items[i], p, 14 + p.r + 6)) { w.items[i].gone = true; takeItem(w, w.items[i]); }
        }
        // Clean up what left the screen.
        function inside(o, m) { return !o.gone && o.x > -m && o.x < W + m && o.y > -m - 200 && o.y < H + m; }
        w.shots = w.shots.filter(function (o) { return inside(o, 20) && o.y > -20; });
        w.bullets = w.bullets.filter(function (o) { return inside(o, 20); });
        w.items = w.items.filter(function (o) { return inside(o, 30); });
        w.foes = w.foes.filter(function (o) { return !o.dead && inside(o, o.r + 10); });
        w.booms.forEach(function (b) { b.t += dt; });
        w.booms = w.booms.filter(function (b) { return b.t < 0.5; });
        w.foes.forEach(function (f) { if (f.hitT) f.hitT = Math.max(0, f.hitT - dt); });
    }

    // ------------------------------------------------------------------ drawings

    // A jet seen from above, nose up (or down with flip = true). look: {body, wing, glass, flame}.
    function drawJet(ctx, x, y, s, look, flip, t) {
        ctx.save();
        ctx.translate(x, y);
        if (flip) ctx.rotate(Math.PI);
        ctx.scale(s / 32, s / 32);
        if (look.flame) {
            var fl = 8 + Math.sin((t || 0) * 40) * 3;
            ctx.fillStyle = look.flame;
            ctx.beginPath(); ctx.moveTo(-5, 20); ctx.lineTo(0, 20 + fl + 6); ctx.lineTo(5, 20); ctx.closePath(); ctx.fill();
        }
        ctx.fillStyle = look.wing;
        ctx.beginPath();
        ctx.moveTo(0, -6); ctx.lineTo(30, 8); ctx.lineTo(30, 14); ctx.lineTo(4, 10); ctx.lineTo(-4, 10);
        ctx.lineTo(-30, 14); ctx.lineTo(-30, 8); ctx.closePath(); ctx.fill();
        ctx.beginPath(); ctx.moveTo(-12, 24); ctx.lineTo(12, 24); ctx.lineTo(4, 16); ctx.lineTo(-4, 16); ctx.closePath(); ctx.fill();
        ctx.fillStyle = look.body;
        ctx.beginPath(); ctx.moveTo(0, -30); ctx.quadraticCurveTo(8, -16, 7, 22); ctx.lineTo(-7, 22); ctx.quadraticCurveTo(-8, -16, 0, -30); ctx.fill();
        ctx.fillStyle = look.glass;
        ctx.beginPath(); ctx.ellipse(0, -12, 3.5, 8, 0, 0, Math.PI * 2); ctx.fill();
        if (look.line) {
            ctx.strokeStyle = look.line; ctx.lineWidth = 2; ctx.lineJoin = 'round';
            ctx.beginPath();
            ctx.moveTo(0, -30); ctx.quadraticCurveTo(8, -16, 7, 22); ctx.lineTo(-7, 22); ctx.quadraticCurveTo(-8, -16, 0, -30);
            ctx.moveTo(0, -6); ctx.lineTo(30, 8); ctx.lineTo(30, 14); ctx.lineTo(-30, 14); ctx.lineTo(-30, 8); ctx.closePath();
            ctx.stroke();
        }
        ctx.restore();
    }
    // A heavy enemy: a broad bomber with engines (nose down).
    function drawBomber(ctx, x, y, r, look) {
        ctx.save();
        ctx.translate(x, y);
        ctx.scale(r / 40, r / 40);
        ctx.fillStyle = look.wing;
        ctx.beginPath(); ctx.moveTo(-44, -8); ctx.lineTo(44, -8); ctx.lineTo(36, 10); ctx.lineTo(-36, 10); ctx.closePath(); ctx.fill();
        ctx.fillRect(-16, -34, 32, 10);
        ctx.fillStyle = look.body;
        Kit.fillRoundRect(ctx, -11, -36, 22, 72, 10);
        ctx.fillStyle = look.glass;
        ctx.beginPath(); ctx.ellipse(0, 22, 6, 9, 0, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = look.engine || look.body;
        [-30, -20, 20, 30].forEach(function (ex) { Kit.fillRoundRect(ctx, ex - 4, -4, 8, 20, 3); });
        if (look.line) {
            ctx.strokeStyle = look.line; ctx.lineWidth = 2.5;
            ctx.beginPath(); ctx.moveTo(-44, -8); ctx.lineTo(44, -8); ctx.lineTo(36, 10); ctx.lineTo(-36, 10); ctx.closePath(); ctx.stroke();
            Kit.strokeRoundRect(ctx, -11, -36, 22, 72, 10);
        }
        ctx.restore();
    }
    // A boss: a round fortress with turrets and a glowing core.
    function drawFortress(ctx, x, y, r, look, t) {
        ctx.save();
        ctx.translate(x, y);
        ctx.fillStyle = look.wing;
        ctx.beginPath();
        for (var i = 0; i < 8; i++) {
            var a = i / 8 * Math.PI * 2 + Math.PI / 8;
            ctx.lineTo(Math.cos(a) * r, Math.sin(a) * r);
        }
        ctx.closePath(); ctx.fill();
        ctx.fillStyle = look.body;
        ctx.beginPath(); ctx.arc(0, 0, r * 0.7, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = look.engine || '#222';
        for (var k = 0; k < 4; k++) {
            var b = k / 4 * Math.PI * 2 + t * 0.8;
            ctx.beginPath(); ctx.arc(Math.cos(b) * r * 0.62, Math.sin(b) * r * 0.62, r * 0.13, 0, Math.PI * 2); ctx.fill();
        }
        ctx.fillStyle = look.glass;
        ctx.beginPath(); ctx.arc(0, 0, r * (0.26 + 0.04 * Math.sin(t * 6)), 0, Math.PI * 2); ctx.fill();
        ctx.restore();
    }
    function drawBoom(ctx, b, colors) {
        var k = b.t / 0.5;
        ctx.globalAlpha = 1 - k;
        ctx.fillStyle = colors[0];
        ctx.beginPath(); ctx.arc(b.x, b.y, b.r * (0.4 + k), 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = colors[1];
        ctx.beginPath(); ctx.arc(b.x, b.y, b.r * (0.2 + k * 0.6), 0, Math.PI * 2); ctx.fill();
        ctx.globalAlpha = 1;
    }

    // ------------------------------------------------------------------ a shooter game

    var SOUND_OF = {bomb: 'boom', boss: 'level', angry: 'boom', shield: 'item', shot: 'none', enemyShot: 'none'};
    var ITEM_LOOK = {power: ['#c7441c', 'P'], shield: ['#1a76ad', 'S'], bomb: ['#946300', 'B'], life: ['#c42a60', '♥'], drone: ['#6a3fc0', 'D']};
    // The HUD's strip and the banners' plate: dark enough under any sky for the HUD's light text.
    var HUD_BACK = 'rgba(8,18,36,0.72)';
    // The HUD's line at growth hs: the level on the left, the score in the middle, the lives on the
    // right, each in a zone of its own. The lives are up to three plane icons (centres, right to
    // left), from four on one icon and the count.
    function lifeIcons(W, lives, hs) {
        var half = 15 * 14 / 32 * hs, n = lives > 3 ? 1 : Math.max(0, lives), icons = [];
        for (var l = 0; l < n; l++) icons.push(W - 6 * hs - half - l * (2 * half + 3 * hs));
        var out = {icons: icons, half: half, count: null, score: {x0: W / 2 - 50 * hs, x1: W / 2 + 50 * hs}};
        out.level = {x0: 14, x1: out.score.x0 - 8};
        if (lives > 3) out.count = {text: '×' + lives, x0: icons[0] - half - 30 * hs, x1: icons[0] - half - 3 * hs};
        out.x0 = out.count ? out.count.x0 : n ? icons[n - 1] - half : W;
        return out;
    }
    // The banner shown now: a level, a boss on its way, a boss gone wild.
    function bannerText(w) {
        if (w.boss && w.boss.angry) return {zh: '首领发怒了！', en: 'The boss is furious!'};
        if (w.boss) return {zh: '首领来袭！', en: 'Boss ahead!'};
        return Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: w.level});
    }

    // Builds a whole vertical shooter on the kit. cfg as for newWorld, plus kit texts (id, title,
    // subtitle, controls, background, accent), lives, bombs, and the look:
    // {sky(ctx, W, H, t, world), drawFoe(ctx, f, t), player, shot, bullet, boom: [c1, c2], hud}.
    function shooter(cfg) {
        var W = cfg.W, H = cfg.H, world = null, target = null, saveT = 0;
        // The HUD grows where the tall field is shown small (a short window): its text stays
        // readable and the bomb button easy to hit. hs is that growth (1 at full size).
        var hs = 1, BOMB_BTN = {x: 14, y: H - 64, w: 60, h: 50};
        function hudScale(ctx) {
            hs = Kit.clamp(12 / (20 * Kit.cssScale(ctx)), 1, 2.2);
            BOMB_BTN = {x: 14, y: H - 14 - 50 * hs, w: 60 * hs, h: 50 * hs};
        }
        var start = {level: 1, kills: 0, lives: cfg.lives, bombs: cfg.bombs || 0, power: 1};

        function save(g) { g.saveRound(stats(world)); saveT = 0; }
        function useBomb(g) { if (world && bomb(world, cfg)) { g.score += world.points; world.points = 0; } }

        return Kit.game({
            id: cfg.id, title: cfg.title, subtitle: cfg.subtitle, controls: cfg.controls,
            width: W, height: H, background: cfg.background, accent: cfg.accent, resumePaused: true,
            // The guns fire several times a second: they stay silent, the hits and blasts are heard.
            sounds: {pop: Kit.sfx.hit, boom: Kit.sfx.boom, hurt: Kit.sfx.lose, item: Kit.sfx.merge, level: Kit.sfx.win,
                     win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

            newRound: function () { world = this.world = newWorld(cfg, start); target = null; save(this); },
            restore: function (d) {
                if (!validStats(d)) return false;
                world = this.world = newWorld(cfg, d);
                target = null;
                return true;
            },
            update: function (dt) {
                var g = this, k = this.keys;
                var dx = (k.ArrowRight || k.d ? 1 : 0) - (k.ArrowLeft || k.a ? 1 : 0);
                var dy = (k.ArrowDown || k.s ? 1 : 0) - (k.ArrowUp || k.w ? 1 : 0);
                if (dx || dy) target = null;
                step(world, cfg, dt, target ? {tx: target.x, ty: target.y} : {dx: dx, dy: dy});
                var heard = {};
                world.events.forEach(function (e) {
                    e = SOUND_OF[e] || e;
                    if (!heard[e]) { heard[e] = true; g.play(e); }
                });
                var leveled = world.events.indexOf('level') >= 0;
                world.events = [];
                if (world.points) { g.score += world.points; world.points = 0; }
                saveT += dt;
                if (leveled || saveT > 3) save(g);
                if (world.over) { g.store.set('last', g.score); g.over({win: false, detail: Kit.format({zh: '到达第 {n} 关', en: 'Reached level {n}'}, {n: world.level})}); }
            },
            idle: function (dt) { if (world) { world.t += dt; world.booms.forEach(function (b) { b.t += dt; }); } },
            onKey: function (key) { if (key === ' ' || key === 'b' || key === 'x') useBomb(this); },
            onPointerDown: function (p) {
                if (cfg.bombs !== undefined && p.x >= BOMB_BTN.x && p.x <= BOMB_BTN.x + BOMB_BTN.w && p.y >= BOMB_BTN.y && p.y <= BOMB_BTN.y + BOMB_BTN.h) { useBomb(this); return; }
                target = {x: p.x, y: p.y - (p.touch ? 60 : 0)};
            },
            onPointerMove: function (p) { if (p.down || !p.touch) target = {x: p.x, y: p.y - (p.touch ? 60 : 0)}; },
            draw: function (ctx) {
                var t = world ? world.t : 0, look = cfg.look;
                look.sky(ctx, W, H, t, world);
                if (!world) return;
                world.items.forEach(function (it) {
                    var l = ITEM_LOOK[it.kind];
                    ctx.fillStyle = l[0];
                    ctx.beginPath(); ctx.arc(it.x, it.y, 14, 0, Math.PI * 2); ctx.fill();
                    ctx.strokeStyle = '#fff'; ctx.lineWidth = 2; ctx.stroke();
                    Kit.fitText(ctx, l[1], it.x, it.y + 1, 20, 16, {weight: 'bold', color: '#fff'});
                });
                world.foes.forEach(function (f) {
                    look.drawFoe(ctx, f, t);
                    if (f.hitT) { ctx.fillStyle = 'rgba(255,255,255,0.5)'; ctx.beginPath(); ctx.arc(f.x, f.y, f.r * 0.8, 0, Math.PI * 2); ctx.fill(); }
                    if (f.max > 3 && f.hp < f.max && f.kind !== 'boss') {
                        ctx.fillStyle = 'rgba(0,0,0,0.4)'; ctx.fillRect(f.x - f.r, f.y - f.r - 10, f.r * 2, 4);
                        ctx.fillStyle = look.hud; ctx.fillRect(f.x - f.r, f.y - f.r - 10, f.r * 2 * f.hp / f.max, 4);
                    }
                });
                ctx.fillStyle = look.shot;
                world.shots.forEach(function (s) { Kit.fillRoundRect(ctx, s.x - 2.5, s.y - 9, 5, 18, 2.5); });
                world.bullets.forEach(function (b) {
                    ctx.fillStyle = look.bullet;
                    ctx.beginPath(); ctx.arc(b.x, b.y, b.r + 1, 0, Math.PI * 2); ctx.fill();
                    ctx.fillStyle = '#fff';
                    ctx.beginPath(); ctx.arc(b.x, b.y, b.r * 0.45, 0, Math.PI * 2); ctx.fill();
                });
                var p = world.player;
                if (!world.over && !(p.inv > 0 && Math.floor(t * 12) % 2)) {
                    if (world.drone > 0 && !(world.drone < 3 && Math.floor(t * 6) % 2)) dronePlaces(p).forEach(function (d) {
                        drawJet(ctx, d.x, d.y, 18, look.drone || look.player, false, t);
                    });
                    drawJet(ctx, p.x, p.y, 34, look.player, false, t);
                    if (p.shield > 0) {
                        ctx.strokeStyle = Kit.rgba('#3ec5ff', p.shield < 2 ? 0.4 : 0.8); ctx.lineWidth = 3;
                        ctx.beginPath(); ctx.arc(p.x, p.y, 40, 0, Math.PI * 2); ctx.stroke();
                    }
                }
                world.booms.forEach(function (b) { drawBoom(ctx, b, look.boom); });
                if (world.flash) { ctx.fillStyle = 'rgba(255,255,255,' + world.flash + ')'; ctx.fillRect(0, 0, W, H); }
                // HUD: level and lives at the top, bombs in their button, the boss's strength.
                hudScale(ctx);
                var hy = 22 * hs;
                ctx.fillStyle = look.hudBack || HUD_BACK;
                ctx.fillRect(0, 0, W, hy * 2 + (world.boss ? 8 * hs + 6 : 0));
                var lz = lifeIcons(W, world.lives, hs);
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: world.level}), lz.level.x0, hy, lz.level.x1 - lz.level.x0, 20 * hs, {align: 'left', weight: 'bold', color: look.hud});
                Kit.fitText(ctx, String(this.score), W / 2, hy, lz.score.x1 - lz.score.x0, 22 * hs, {weight: 'bold', color: look.text || '#fff'});
                lz.icons.forEach(function (x) { drawJet(ctx, x, hy, 14 * hs, look.player); });
                if (lz.count) Kit.fitText(ctx, lz.count.text, lz.count.x1, hy, lz.count.x1 - lz.count.x0, 18 * hs, {align: 'right', weight: 'bold', color: look.text || '#fff'});
                if (cfg.bombs !== undefined) {
                    var bb = BOMB_BTN;
                    ctx.save();
                    ctx.translate(bb.x, bb.y);
                    ctx.scale(hs, hs);
                    Kit.fillRoundRect(ctx, 0, 0, 60, 50, 12, look.hudBack || HUD_BACK);
                    ctx.fillStyle = world.bombs ? '#ffb703' : '#777';
                    ctx.beginPath(); ctx.arc(17, 28, 10, 0, Math.PI * 2); ctx.fill();
                    ctx.fillRect(14, 13, 6, 7);
                    Kit.fitText(ctx, '×' + world.bombs, 44, 28, 30, 18, {weight: 'bold', color: '#fff'});
                    ctx.restore();
                }
                // Gun level (one pip a gun) and the drones' time, beside the bomb button.
                if (cfg.items && (cfg.items.indexOf('power') >= 0 || cfg.items.indexOf('drone') >= 0)) {
                    ctx.save();
                    ctx.translate(BOMB_BTN.x + BOMB_BTN.w + 8 * hs, BOMB_BTN.y);
                    ctx.scale(hs, hs);
                    Kit.fillRoundRect(ctx, 0, 0, 70, 50, 12, look.hudBack || HUD_BACK);
                    for (var gp = 0; gp < 5; gp++) Kit.fillRoundRect(ctx, 8 + gp * 11, 10, 8, 20, 3, gp < world.power ? look.shot : 'rgba(255,255,255,0.22)');
                    if (world.drone > 0) Kit.fillRoundRect(ctx, 8, 36, 54 * world.drone / DRONE, 6, 3, '#b39dff');
                    ctx.restore();
                }
                if (world.boss) {
                    var bw = W - 80, f = world.boss, by = hy * 2;
                    ctx.fillStyle = 'rgba(255,255,255,0.25)'; ctx.fillRect(40, by, bw, 8 * hs);
                    ctx.fillStyle = f.angry ? '#ff2e2e' : '#ff6d8a'; ctx.fillRect(40, by, bw * Math.max(0, f.hp) / f.max, 8 * hs);
                }
                if (world.banner > 0 && this.state === 'play') {
                    var a = Math.min(1, world.banner), lay = Kit.layoutText(ctx, bannerText(world), W * 0.8, 48, {weight: 'bold'});
                    ctx.globalAlpha = a;
                    Kit.fillRoundRect(ctx, W / 2 - W * 0.42, H * 0.4 - lay.height / 2 - 14, W * 0.84, lay.height + 28, 18, look.hudBack || HUD_BACK);
                    Kit.fitText(ctx, bannerText(world), W / 2, H * 0.4, W * 0.8, 48, {weight: 'bold', color: look.hud});
                    ctx.globalAlpha = 1;
                }
            }
        });
    }

    return {segDist: segDist, sweep: sweep, mark: mark, pattern: pattern, spawnGap: spawnGap, newWorld: newWorld,
            HUD_BACK: HUD_BACK, ITEM_LOOK: ITEM_LOOK, DRONE: DRONE, bossKind: bossKind, bannerText: bannerText, lifeIcons: lifeIcons,
            stats: stats, validStats: validStats, addFoe: addFoe, step: step, bomb: bomb, drawJet: drawJet,
            drawBomber: drawBomber, drawFortress: drawFortress, drawBoom: drawBoom, shooter: shooter};
})();
