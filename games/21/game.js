// 保卫星球: rocks fall in on a small planet from every side. Turn the shield and the gun around it
// (they face the same way): shots break rocks far out, big ones split in two, and the shield's arc
// stops whatever reaches it. A rock that gets past costs the planet health. Waves grow larger and
// quicker; every third wave repairs the planet a little. Rules in RulesPlanet (rules.test.js).

var RulesPlanet = (function () {
    var W = 900, H = 600, CX = 450, CY = 310, PLANET = 54, SHIELD = 92, ARC = 0.62;
    var KINDS = {big: {r: 26, hp: 2, pts: 20, speed: 1}, small: {r: 15, hp: 1, pts: 10, speed: 1.25}, comet: {r: 10, hp: 1, pts: 30, speed: 2.1}};

    // Signed difference of two angles, in (-π, π].
    function angleDiff(a, b) {
        var d = (a - b) % (Math.PI * 2);
        if (d > Math.PI) d -= Math.PI * 2;
        if (d <= -Math.PI) d += Math.PI * 2;
        return d;
    }
    // A rock moving from (x0, y0) to (x1, y1) meets the shield ring when it crosses its radius in
    // this step; it is stopped if the crossing point lies inside the shield's arc around `aim`.
    // Returns 'shield', 'planet', or null.
    function rockStep(x0, y0, x1, y1, r, aim) {
        // A rock already inside the ring (it came through the gap) does not touch the shield.
        var d0 = Math.hypot(x0 - CX, y0 - CY);
        var t = d0 < SHIELD - r ? -1 : Shoot.sweepCircle(x0, y0, x1, y1, CX, CY, SHIELD + r);
        if (t >= 0) {
            var px = x0 + (x1 - x0) * t, py = y0 + (y1 - y0) * t;
            if (Math.abs(angleDiff(Math.atan2(py - CY, px - CX), aim)) <= ARC) return 'shield';
        }
        return Shoot.sweepCircle(x0, y0, x1, y1, CX, CY, PLANET + r) >= 0 ? 'planet' : null;
    }
    // The rock a shot meets first during dt, seen from the rock (both move): returns its index or -1.
    function shotHit(b, rocks, dt) {
        var best = -1, bt = 2;
        rocks.forEach(function (k, i) {
            var rx = (b.vx - k.vx) * dt, ry = (b.vy - k.vy) * dt;
            var t = Shoot.sweepCircle(b.x, b.y, b.x + rx, b.y + ry, k.x, k.y, KINDS[k.kind].r + 3);
            if (t >= 0 && t < bt) { bt = t; best = i; }
        });
        return best;
    }
    // The two halves a big rock breaks into: smaller, a little quicker, turned half a radian apart.
    function split(k) {
        var sp = Math.hypot(k.vx, k.vy) * 1.15, base = Math.atan2(k.vy, k.vx);
        return [-1, 1].map(function (s) {
            return {kind: 'small', x: k.x, y: k.y, vx: Math.cos(base + s * 0.5) * sp, vy: Math.sin(base + s * 0.5) * sp, hp: 1, spin: 0};
        });
    }
    // A rock that has left the screen and moves on away can never come back: it is out of play.
    function gone(k) { return Shoot.leaving(k.x, k.y, k.vx, k.vy, KINDS[k.kind].r, W, H); }
    // Wave n: how many rocks, how far apart in time, how fast, and which kinds may come.
    function wave(n) {
        return {count: 6 + 3 * n, gap: Math.max(0.45, 1.9 - n * 0.14), speed: 55 + n * 9,
                kinds: n < 2 ? ['small', 'big'] : ['small', 'big', 'small', 'comet']};
    }
    return {W: W, H: H, CX: CX, CY: CY, PLANET: PLANET, SHIELD: SHIELD, ARC: ARC, KINDS: KINDS,
            angleDiff: angleDiff, rockStep: rockStep, shotHit: shotHit, split: split, gone: gone, wave: wave};
})();

(function () {
    var R = RulesPlanet, W = R.W, H = R.H, CX = R.CX, CY = R.CY, MAXHP = 6;
    var st, sparks = [], stars = [], firing = false, cool = 0, saveAcc = 0, banner = 0, shieldFlash = 0, hurt = 0;

    (function () {
        var r = Kit.rng(21);
        for (var i = 0; i < 90; i++) stars.push([r() * W, r() * H, r() * 1.6 + 0.4]);
    })();
    function save(g) { g.saveRound({st: st}); }
    function startWave(g, n) {
        st.wave = n;
        var w = R.wave(n);
        st.toSpawn = w.count;
        st.spawnIn = 1.5;
        banner = 1.8;
        save(g);
    }
    function spawn(g) {
        var w = R.wave(st.wave), kind = g.rng.pick(w.kinds), a = g.rng() * Math.PI * 2, d = 560;
        var x = CX + Math.cos(a) * d, y = CY + Math.sin(a) * d;
        var aimA = Math.atan2(CY - y, CX - x) + (g.rng() - 0.5) * 0.2, sp = w.speed * R.KINDS[kind].speed;
        st.rocks.push({kind: kind, x: x, y: y, vx: Math.cos(aimA) * sp, vy: Math.sin(aimA) * sp, hp: R.KINDS[kind].hp, spin: g.rng() * 6});
    }
    function fire(g) {
        if (cool > 0) return;
        cool = 0.2;
        var a = st.aim;
        st.shots.push({x: CX + Math.cos(a) * (R.PLANET + 8), y: CY + Math.sin(a) * (R.PLANET + 8), vx: Math.cos(a) * 760, vy: Math.sin(a) * 760, life: 0.9});
        g.play('shoot');
    }
    function breakRock(g, k, i) {
        var kind = R.KINDS[k.kind];
        g.score += kind.pts;
        Shoot.burst(sparks, k.x, k.y, '#d9b38c', 14, 200, g.rng);
        st.rocks.splice(i, 1);
        if (k.kind === 'big') st.rocks.push.apply(st.rocks, R.split(k));
        g.play('boom');
    }
    function valid(s) {
        var num = function (v) { return typeof v === 'number' && isFinite(v); };
        return s && s.wave >= 1 && s.wave < 200 && s.hp >= 1 && s.hp <= MAXHP && num(s.aim) && s.toSpawn >= 0 &&
            Array.isArray(s.rocks) && s.rocks.every(function (k) { return k && R.KINDS[k.kind] && num(k.x) && num(k.y) && num(k.vx) && num(k.vy); }) &&
            Array.isArray(s.shots);
    }

    Kit.game({
        id: 'game21',
        resumePaused: true,
        title: {zh: '保卫星球', en: 'Planet Guard'},
        subtitle: {zh: '转动护盾和炮台，打碎落向星球的陨石', en: 'Turn the shield and the gun; break the rocks before they reach the planet'},
        controls: {zh: '鼠标/触摸：瞄准  按住/空格：开炮  ←→/AD：转动  P：暂停  R：重来  M：声音',
                   en: 'Mouse/touch: aim  Hold/Space: fire  ←→/AD: turn  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#070a1c', accent: '#7fd8ff',
        sounds: {shoot: {freq: 1200, to: 400, dur: 0.07, wave: 'square', vol: 0.12}, boom: Kit.sfx.hit, block: {freq: 300, to: 600, dur: 0.1, wave: 'triangle', vol: 0.3},
                 hurt: Kit.sfx.boom, wave: Kit.sfx.merge, win: Kit.sfx.win, lose: Kit.sfx.lose},

        newRound: function () {
            st = {wave: 1, hp: MAXHP, aim: -Math.PI / 2, rocks: [], shots: [], toSpawn: 0, spawnIn: 0};
            startWave(this, 1);
        },
        restore: function (data) {
            if (!data || !valid(data.st)) return false;
            st = data.st;
            return true;
        },
        update: function (dt) {
            var g = this;
            banner = Math.max(0, banner - dt);
            shieldFlash = Math.max(0, shieldFlash - dt);
            hurt = Math.max(0, hurt - dt);
            cool -= dt;
            var turn = (g.keys.ArrowRight || g.keys.d ? 1 : 0) - (g.keys.ArrowLeft || g.keys.a ? 1 : 0);
            if (turn) st.aim = R.angleDiff(st.aim + turn * 3.6 * dt, 0);
            if (firing || g.keys[' ']) fire(g);
            if (st.toSpawn > 0) {
                st.spawnIn -= dt;
                if (st.spawnIn <= 0) { spawn(g); st.toSpawn--; st.spawnIn = R.wave(st.wave).gap * (0.6 + g.rng() * 0.8); }
            }
            // Shots against rocks (swept, so a quick shot cannot skip a rock).
            for (var i = st.shots.length - 1; i >= 0; i--) {
                var b = st.shots[i], k = R.shotHit(b, st.rocks, dt);
                b.life -= dt;
                if (k >= 0) {
                    var rock = st.rocks[k];
                    st.shots.splice(i, 1);
                    if (--rock.hp <= 0) breakRock(g, rock, k);
                    else { Shoot.burst(sparks, rock.x, rock.y, '#ffffff', 5, 120, g.rng); g.play('block'); }
                    continue;
                }
                b.x += b.vx * dt; b.y += b.vy * dt;
                if (b.life <= 0) st.shots.splice(i, 1);
            }
            for (i = st.rocks.length - 1; i >= 0; i--) {
                var r = st.rocks[i], nx = r.x + r.vx * dt, ny = r.y + r.vy * dt;
                var met = R.rockStep(r.x, r.y, nx, ny, R.KINDS[r.kind].r, st.aim);
                r.spin += dt;
                if (met === 'shield') {
                    g.score += 5;
                    shieldFlash = 0.25;
                    Shoot.burst(sparks, nx, ny, '#7fd8ff', 12, 220, g.rng);
                    st.rocks.splice(i, 1);
                    g.play('block');
                } else if (met === 'planet') {
                    st.hp -= r.kind === 'big' ? 2 : 1;
                    hurt = 0.5;
                    Shoot.burst(sparks, nx, ny, '#ff7a4a', 20, 260, g.rng);
                    st.rocks.splice(i, 1);
                    g.play('hurt');
                    if (st.hp <= 0) {
                        st.hp = 0;
                        g.over({win: false, title: {zh: '星球失守', en: 'The planet fell'}, detail: Kit.format({zh: '守到第 {n} 波', en: 'Held until wave {n}'}, {n: st.wave})});
                        return;
                    }
                    save(g);
                } else {
                    r.x = nx; r.y = ny;
                    if (R.gone(r)) st.rocks.splice(i, 1);
                }
            }
            Shoot.stepParticles(sparks, dt, 0);
            if (!st.toSpawn && !st.rocks.length) {
                g.score += 50 * st.wave;
                if (st.wave % 3 === 0) st.hp = Math.min(MAXHP, st.hp + 1);
                g.play('wave');
                startWave(g, st.wave + 1);
                return;
            }
            saveAcc += dt;
            if (saveAcc > 2) { saveAcc = 0; save(g); }
        },
        onPointerMove: function (p) { if (!p.touch || p.down) st.aim = Math.atan2(p.y - CY, p.x - CX); },
        onPointerDown: function (p) { st.aim = Math.atan2(p.y - CY, p.x - CX); firing = true; fire(this); },
        onPointerUp: function () { firing = false; },
        onPause: function () { firing = false; },
        draw: function (ctx) {
            var g = this;
            ctx.fillStyle = '#070a1c'; ctx.fillRect(0, 0, W, H);
            stars.forEach(function (s, i) {
                ctx.fillStyle = Kit.rgba('#ffffff', 0.35 + 0.3 * Math.sin(g.time * 2 + i));
                ctx.fillRect(s[0], s[1], s[2], s[2]);
            });
            if (!st) return;
            // The planet: ocean, two continents, atmosphere; red when hurt.
            var grad = ctx.createRadialGradient(CX - 18, CY - 18, 8, CX, CY, R.PLANET);
            grad.addColorStop(0, '#5ad0ff'); grad.addColorStop(1, '#1f5fae');
            ctx.fillStyle = Kit.rgba('#6fd0ff', 0.15); ctx.beginPath(); ctx.arc(CX, CY, R.PLANET + 10, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = grad; ctx.beginPath(); ctx.arc(CX, CY, R.PLANET, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#4cc36a';
            ctx.beginPath(); ctx.ellipse(CX - 16, CY - 12, 20, 13, 0.6, 0, Math.PI * 2); ctx.fill();
            ctx.beginPath(); ctx.ellipse(CX + 20, CY + 18, 16, 10, -0.4, 0, Math.PI * 2); ctx.fill();
            if (hurt > 0) { ctx.fillStyle = Kit.rgba('#ff3a2a', hurt); ctx.beginPath(); ctx.arc(CX, CY, R.PLANET, 0, Math.PI * 2); ctx.fill(); }
            // Gun and shield.
            var a = st.aim;
            ctx.save(); ctx.translate(CX, CY); ctx.rotate(a);
            ctx.fillStyle = '#e6ecff'; ctx.fillRect(R.PLANET - 6, -7, 26, 14);
            ctx.fillStyle = '#8fa0c8'; ctx.beginPath(); ctx.arc(R.PLANET - 4, 0, 12, 0, Math.PI * 2); ctx.fill();
            ctx.restore();
            ctx.strokeStyle = shieldFlash > 0 ? '#ffffff' : '#7fd8ff';
            ctx.lineWidth = 9; ctx.lineCap = 'round';
            ctx.beginPath(); ctx.arc(CX, CY, R.SHIELD, a - R.ARC, a + R.ARC); ctx.stroke();
            ctx.strokeStyle = Kit.rgba('#7fd8ff', 0.25); ctx.lineWidth = 22;
            ctx.beginPath(); ctx.arc(CX, CY, R.SHIELD, a - R.ARC, a + R.ARC); ctx.stroke();
            ctx.lineCap = 'butt';
            ctx.fillStyle = '#ffe07a';
            st.shots.forEach(function (b) { ctx.beginPath(); ctx.arc(b.x, b.y, 4, 0, Math.PI * 2); ctx.fill(); });
            st.rocks.forEach(function (k) {
                var kind = R.KINDS[k.kind];
                if (k.kind === 'comet') {
                    var sp = Math.hypot(k.vx, k.vy) || 1;
                    ctx.strokeStyle = Kit.rgba('#ff9a4a', 0.6); ctx.lineWidth = 10;
                    ctx.beginPath(); ctx.moveTo(k.x, k.y); ctx.lineTo(k.x - k.vx / sp * 46, k.y - k.vy / sp * 46); ctx.stroke();
                    ctx.fillStyle = '#ffd27a';
                    ctx.beginPath(); ctx.arc(k.x, k.y, kind.r, 0, Math.PI * 2); ctx.fill();
                    return;
                }
                ctx.save(); ctx.translate(k.x, k.y); ctx.rotate(k.spin);
                ctx.fillStyle = k.hp < kind.hp ? '#a0704a' : '#8a6a55';
                ctx.beginPath();
                for (var j = 0; j < 8; j++) {
                    var rr = kind.r * (0.82 + 0.18 * Math.sin(j * 2.7 + kind.r)), aa = j / 8 * Math.PI * 2;
                    ctx[j ? 'lineTo' : 'moveTo'](Math.cos(aa) * rr, Math.sin(aa) * rr);
                }
                ctx.closePath(); ctx.fill();
                ctx.fillStyle = '#5e4636'; ctx.beginPath(); ctx.arc(kind.r * 0.3, -kind.r * 0.2, kind.r * 0.25, 0, Math.PI * 2); ctx.fill();
                ctx.restore();
            });
            Shoot.drawParticles(ctx, sparks, 4);
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 波', en: 'Wave {n}'}, {n: st.wave}), 18, 28, 160, 24, {align: 'left', weight: 'bold', color: '#7fd8ff'});
            Kit.fitText(ctx, Kit.format({zh: '得分 {n}', en: 'Score {n}'}, {n: g.score}), W / 2, 28, 220, 24, {weight: 'bold', color: '#ffffff'});
            for (var h = 0; h < MAXHP; h++) {
                ctx.fillStyle = h < st.hp ? '#4cc36a' : '#2a3050';
                Kit.fillRoundRect(ctx, W - 30 - h * 26, 16, 20, 22, 5, h < st.hp ? '#4cc36a' : '#2a3050');
            }
            if (banner > 0) Kit.fitText(ctx, Kit.format({zh: '第 {n} 波', en: 'Wave {n}'}, {n: st.wave}), CX, CY - 150, 400, 50, {weight: 'bold', color: Kit.rgba('#ffffff', Math.min(1, banner))});
        }
    });
})();
