// 见缝插口红: throw lipsticks up into a turning cushion. Each one sticks where it lands and turns
// with the cushion; a throw that meets a lipstick already in place ends the round. Land every
// lipstick of the level to go on; pearls on the rim pay extra. Later levels turn faster, change
// direction and speed, and start with lipsticks in place; every fifth level is a big round cake.
// Rules in RulesLipstick (tested by rules.test.js).

var RulesLipstick = (function () {
    var W = 600, H = 780, CX = 300, CY = 318, LEN = 96, HALF = 9, SPEED = 2600, START_Y = 690, HUD = 100;

    function radius(level) { return level % 5 === 0 ? 128 : 108; }
    // How far from the centre a lipstick in place reaches (its tip sits 14 inside the rim).
    function reach(level) { return radius(level) - 14 + LEN; }
    // How near (radians, at the rim) two lipsticks may stand before they touch.
    function gap(level) { return 2 * Math.asin(HALF * 1.9 / radius(level)); }
    function angleDiff(a, b) {
        var d = (a - b) % (Math.PI * 2);
        if (d > Math.PI) d -= Math.PI * 2;
        if (d <= -Math.PI) d += Math.PI * 2;
        return d;
    }
    // The level's turning: angle of the cushion at time t.
    function spin(level, t) {
        var base = 1.4 + 0.22 * Math.min(level, 12);
        if (level % 5 === 0) return base * 1.1 * t + 0.9 * Math.sin(t * 1.3);
        if (level >= 6) return base * t + 1.6 * Math.sin(t * 0.9);   // speeds up, slows, turns back
        if (level >= 3) return 2.2 * Math.sin(t * base / 2.2);       // swings back and forth
        return base * t;
    }
    // One frame of a flying lipstick whose tip goes from y0 up to y1 while the cushion turns from
    // rot0 to rot1. Lipsticks in place stand out from the rim by LEN, so the throw can touch one from
    // the moment its tip passes rim + LEN until it reaches the rim; over that stretch the cushion
    // turns through an interval of angles, and the check covers the whole interval (a long frame
    // cannot skip a clash). Returns null (still flying), {kind: 'clash', index} or
    // {kind: 'stick', angle} (the angle on the cushion, in its own frame).
    function fly(y0, y1, rot0, rot1, stuck, level) {
        var R = radius(level), rim = CY + R, zone = rim + LEN;
        if (y1 > zone) return null;
        var dy = y0 - y1 || 1;
        var tz = Kit.clamp((y0 - zone) / dy, 0, 1), tr = Kit.clamp((y0 - rim) / dy, 0, 1);
        var ra = rot0 + (rot1 - rot0) * tz, rb = rot0 + (rot1 - rot0) * tr, lo = Math.min(ra, rb), hi = Math.max(ra, rb);
        var g = gap(level);
        for (var i = 0; i < stuck.length; i++) {
            // Angle of stuck lipstick i from straight down, over the interval of turns.
            // It sweeps from d to d + span; a clash is any point of that within g of zero (mod 2π).
            var d = angleDiff(stuck[i] + lo, Math.PI / 2), span = hi - lo;
            if ((d < g && d + span > -g) || d + span > Math.PI * 2 - g) return {kind: 'clash', index: i};
        }
        if (y1 <= rim) return {kind: 'stick', angle: angleDiff(Math.PI / 2 - rb, 0)};
        return null;
    }
    // Level n: how many lipsticks to land, how many already in place, how many pearls.
    function plan(level) {
        return {throws: Math.min(12, 6 + Math.floor(level / 2)), preset: Math.min(5, Math.floor(level / 2)), pearls: level % 5 === 0 ? 3 : 1 + (level % 2)};
    }
    return {W: W, H: H, CX: CX, CY: CY, LEN: LEN, HALF: HALF, SPEED: SPEED, START_Y: START_Y, HUD: HUD,
            radius: radius, reach: reach, gap: gap, angleDiff: angleDiff, spin: spin, fly: fly, plan: plan};
})();

(function () {
    var R = RulesLipstick, W = R.W, H = R.H, CX = R.CX, CY = R.CY;
    var COLORS = ['#e0245e', '#c2185b', '#ff4f7a', '#b0123a', '#ff7a5c', '#9c27b0'];
    var st, flying = null, flash = 0, shake = 0, sparks = [], pieces = [], banner = 0, clashT = 0;

    function save(g) { g.saveRound({st: st}); }
    function startLevel(g, level) {
        var p = R.plan(level), stuck = [], pearls = [], tries = 0;
        while (stuck.length < p.preset && tries++ < 200) {
            var a = g.rng() * Math.PI * 2;
            if (stuck.every(function (b) { return Math.abs(R.angleDiff(a, b)) > R.gap(level) * 2.5; })) stuck.push(a);
        }
        tries = 0;
        while (pearls.length < p.pearls && tries++ < 200) {
            var q = g.rng() * Math.PI * 2;
            if (stuck.concat(pearls).every(function (b) { return Math.abs(R.angleDiff(q, b)) > R.gap(level) * 1.5; })) pearls.push(q);
        }
        st = {level: level, t: 0, left: p.throws, stuck: stuck, colors: stuck.map(function () { return '#8a8a9a'; }), pearls: pearls};
        flying = null;
        banner = 1.4;
        save(g);
    }
    function throwOne(g) {
        if (flying || clashT > 0 || st.left <= 0) return;
        flying = {y: R.START_Y, color: COLORS[(st.level + st.left) % COLORS.length]};
        st.left--;
        g.play('throw');
    }
    function valid(s) {
        var num = function (v) { return typeof v === 'number' && isFinite(v); };
        return s && s.level >= 1 && s.level < 1000 && num(s.t) && s.left >= 0 && s.left <= 12 && Array.isArray(s.stuck) && s.stuck.length < 40 &&
            s.stuck.every(num) && Array.isArray(s.colors) && s.colors.length === s.stuck.length && Array.isArray(s.pearls) && s.pearls.every(num) &&
            (s.left > 0 || s.stuck.length > 0);
    }

    Kit.game({
        id: 'game69',
        resumePaused: true,
        title: {zh: '见缝插口红', en: 'Lipstick Throw'},
        subtitle: {zh: '把口红插进转动的靶子，别碰到已经插着的口红', en: 'Throw lipsticks into the turning cushion without touching the ones already in'},
        controls: {zh: '点击/触摸/空格：投出口红  P：暂停  R：重来  M：声音', en: 'Click/tap/Space: throw  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#3a1030', accent: '#ff7aa8',
        sounds: {throw: {freq: 700, to: 1100, dur: 0.06, wave: 'triangle', vol: 0.25}, stick: {freq: 220, to: 160, dur: 0.07, wave: 'square', vol: 0.25},
                 pearl: Kit.sfx.score, clash: {freq: 1400, to: 900, dur: 0.2, wave: 'square', vol: 0.25}, level: Kit.sfx.win, win: Kit.sfx.win, lose: Kit.sfx.lose},

        newRound: function () { clashT = 0; startLevel(this, 1); },
        restore: function (data) {
            if (!data || !valid(data.st)) return false;
            st = data.st;
            flying = null; clashT = 0;
            return true;
        },
        update: function (dt) {
            var g = this;
            banner = Math.max(0, banner - dt);
            flash = Math.max(0, flash - dt);
            shake = Math.max(0, shake - dt);
            Shoot.stepParticles(sparks, dt, 900);
            pieces.forEach(function (p) { p.x += p.vx * dt; p.y += p.vy * dt; p.vy += 1400 * dt; p.a += p.va * dt; });
            pieces = pieces.filter(function (p) { return p.y < H + 100; });
            if (clashT > 0) {
                clashT -= dt;
                if (clashT <= 0) g.over({win: false, title: {zh: '碰到口红了', en: 'Clash!'}, detail: Kit.format({zh: '到达第 {n} 关', en: 'Reached level {n}'}, {n: st.level})});
                return;
            }
            var rot0 = R.spin(st.level, st.t);
            st.t += dt;
            var rot1 = R.spin(st.level, st.t);
            if (flying) {
                var y1 = flying.y - R.SPEED * dt, res = R.fly(flying.y, y1, rot0, rot1, st.stuck, st.level);
                if (res && res.kind === 'clash') {
                    g.play('clash');
                    shake = 0.3;
                    pieces.push({x: CX, y: flying.y, vx: (g.rng() - 0.5) * 300, vy: 300, a: 0, va: 14, color: flying.color});
                    flying = null;
                    clashT = 0.9;
                    return;
                }
                if (res && res.kind === 'stick') {
                    st.stuck.push(res.angle);
                    st.colors.push(flying.color);
                    flying = null;
                    flash = 0.12;
                    g.score += 1;
                    g.play('stick');
                    Shoot.burst(sparks, CX, CY + R.radius(st.level), '#ffd6e6', 6, 160, g.rng);
                    // A pearl where it landed pays five.
                    for (var i = st.pearls.length - 1; i >= 0; i--) {
                        if (Math.abs(R.angleDiff(st.pearls[i], res.angle)) < R.gap(st.level) * 0.8) {
                            st.pearls.splice(i, 1);
                            g.score += 5;
                            g.play('pearl');
                        }
                    }
                    if (st.left === 0) {
                        g.score += 10 * st.level;
                        g.play('level');
                        startLevel(g, st.level + 1);
                        return;
                    }
                    save(g);
                } else if (flying) flying.y = y1;
            }
        },
        onKey: function (k) { if (k === ' ' || k === 'Enter' || k === 'ArrowUp' || k === 'w') throwOne(this); },
        onPointerDown: function () { throwOne(this); },
        draw: function (ctx) {
            var g = this;
            var bg = ctx.createLinearGradient(0, 0, 0, H);
            bg.addColorStop(0, '#3a1030'); bg.addColorStop(1, '#6a1a4a');
            ctx.fillStyle = bg; ctx.fillRect(0, 0, W, H);
            if (!st) return;
            var boss = st.level % 5 === 0, rad = R.radius(st.level), rot = R.spin(st.level, st.t);
            var sx = shake > 0 ? Math.sin(shake * 80) * 8 : 0;
            ctx.save(); ctx.translate(CX + sx, CY);
            function lipstick(c, col, tipAt) {
                // Drawn pointing up from (0, tipAt): bullet, then the gold tube and the base.
                c.fillStyle = col;
                c.beginPath(); c.moveTo(-R.HALF + 2, tipAt + 26); c.lineTo(-R.HALF + 2, tipAt + 8); c.lineTo(R.HALF - 2, tipAt); c.lineTo(R.HALF - 2, tipAt + 26); c.fill();
                c.fillStyle = '#e8c15a'; c.fillRect(-R.HALF, tipAt + 26, R.HALF * 2, 30);
                c.fillStyle = '#fff0b0'; c.fillRect(-R.HALF + 3, tipAt + 28, 3, 26);
                c.fillStyle = '#2a2a32'; c.fillRect(-R.HALF, tipAt + 56, R.HALF * 2, R.LEN - 56);
                c.fillStyle = '#4a4a56'; c.fillRect(-R.HALF + 3, tipAt + 58, 3, R.LEN - 60);
            }
            st.stuck.forEach(function (a, i) {
                // Turned so that its tip points at the centre from angle a + rot.
                ctx.save(); ctx.rotate(a + rot - Math.PI / 2);
                ctx.translate(0, R.reach(st.level) - R.LEN);
                lipstick(ctx, st.colors[i], 0);
                ctx.restore();
            });
            // The cushion (or the cake on boss levels).
            ctx.save(); ctx.rotate(rot);
            ctx.fillStyle = boss ? '#7a4a2a' : '#ff7aa8';
            ctx.beginPath(); ctx.arc(0, 0, rad, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = boss ? '#fff2e0' : '#ffb3cf';
            ctx.beginPath(); ctx.arc(0, 0, rad * 0.78, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = boss ? '#e84a6a' : '#ff7aa8';
            for (var k = 0; k < 8; k++) { var a = k / 8 * Math.PI * 2; ctx.beginPath(); ctx.arc(Math.cos(a) * rad * 0.5, Math.sin(a) * rad * 0.5, rad * 0.09, 0, Math.PI * 2); ctx.fill(); }
            ctx.fillStyle = boss ? '#e84a6a' : '#ffffff';
            ctx.beginPath(); ctx.arc(0, 0, rad * 0.16, 0, Math.PI * 2); ctx.fill();
            st.pearls.forEach(function (p) {
                var px = Math.cos(p) * (rad - 4), py = Math.sin(p) * (rad - 4);
                var grad = ctx.createRadialGradient(px - 3, py - 3, 1, px, py, 12);
                grad.addColorStop(0, '#ffffff'); grad.addColorStop(1, '#c8d0e8');
                ctx.fillStyle = grad; ctx.beginPath(); ctx.arc(px, py, 11, 0, Math.PI * 2); ctx.fill();
            });
            ctx.restore();
            if (flash > 0) { ctx.fillStyle = Kit.rgba('#ffffff', flash * 3); ctx.beginPath(); ctx.arc(0, 0, rad, 0, Math.PI * 2); ctx.fill(); }
            ctx.restore();
            // The one in flight (or waiting at the bottom) and the ones left.
            if (flying) { ctx.save(); ctx.translate(CX, 0); lipstick(ctx, flying.color, flying.y); ctx.restore(); }
            else if (st.left > 0 && clashT <= 0) { ctx.save(); ctx.translate(CX, 0); lipstick(ctx, COLORS[(st.level + st.left) % COLORS.length], R.START_Y); ctx.restore(); }
            pieces.forEach(function (p) { ctx.save(); ctx.translate(p.x, p.y); ctx.rotate(p.a); lipstick(ctx, p.color, -R.LEN / 2); ctx.restore(); });
            for (var i = 0; i < st.left; i++) {
                var ly = H - 50 - i * 30;
                ctx.fillStyle = i < st.left - (flying ? 0 : 1) ? '#ff7aa8' : '#ffffff';
                Kit.fillRoundRect(ctx, 24, ly, 12, 24, 4, ctx.fillStyle);
                ctx.fillStyle = '#e8c15a'; ctx.fillRect(24, ly + 14, 12, 10);
            }
            Shoot.drawParticles(ctx, sparks, 4);
            // The level and the score keep the band above the cushion's reach, on a backing of their own.
            Kit.fillRoundRect(ctx, W / 2 - 170, 8, 340, R.HUD - 14, 14, 'rgba(30,6,24,0.72)');
            Kit.fitText(ctx, Kit.format({zh: boss ? '第 {n} 关 · 大蛋糕' : '第 {n} 关', en: boss ? 'Level {n} · big cake' : 'Level {n}'}, {n: st.level}), W / 2, 30, 320, 26, {weight: 'bold', color: boss ? '#ffd24a' : '#ff9ac0'});
            Kit.fitText(ctx, String(g.score), W / 2, 66, 200, 36, {weight: 'bold', color: '#ffffff'});
            if (banner > 0) {
                // A dark band under the level's name until the name has nearly faded.
                ctx.fillStyle = Kit.rgba('#1e0618', 0.8 * Math.min(1, banner / 0.35)); ctx.fillRect(0, H / 2 + 86, W, 68);
                ctx.globalAlpha = Math.min(1, banner);
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: st.level}), W / 2, H / 2 + 120, W * 0.8, 52, {weight: 'bold', color: '#ffffff'});
                ctx.globalAlpha = 1;
            }
        }
    });
})();
