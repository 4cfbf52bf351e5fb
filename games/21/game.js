// 保卫星球: rocks fall in on a small planet from every side. Turn the shield and the gun around it
// (they face the same way): shots break rocks far out, big ones split in two, and the shield's arc
// stops whatever reaches it. A rock that gets past costs the planet health. The gun heats up when
// held down and stops until it has cooled; a broken comet leaves a capsule (triple shot, a wider
// shield, a cool gun, a repair) that the shield must catch. Iron rocks take four hits, raider
// saucers circle the planet and fire at it, and every fifth wave brings a giant rock that breaks
// into big ones. Waves grow larger and quicker; every third wave repairs the planet a little.
// Rules in RulesPlanet (rules.test.js).

var RulesPlanet = (function () {
    var W = 900, H = 600, CX = 450, CY = 310, PLANET = 54, SHIELD = 92, ARC = 0.62;
    var KINDS = {big: {r: 26, hp: 2, pts: 20, speed: 1, harm: 2}, small: {r: 15, hp: 1, pts: 10, speed: 1.25, harm: 1},
                 comet: {r: 10, hp: 1, pts: 30, speed: 2.1, harm: 1}, iron: {r: 22, hp: 4, pts: 40, speed: 0.7, harm: 2},
                 giant: {r: 46, hp: 14, pts: 150, speed: 0.42, harm: 4}, pellet: {r: 5, hp: 1, pts: 2, speed: 1, harm: 1},
                 saucer: {r: 24, hp: 3, pts: 60}};
    var HEAT_SHOT = 0.14, HEAT_COOL = 0.45, HEAT_RESUME = 0.35, WIDE = 1.6, ORBIT = 230;
    var POWERS = ['spread', 'wide', 'cool', 'repair'];

    // Signed difference of two angles, in (-π, π].
    function angleDiff(a, b) {
        var d = (a - b) % (Math.PI * 2);
        if (d > Math.PI) d -= Math.PI * 2;
        if (d <= -Math.PI) d += Math.PI * 2;
        return d;
    }
    // A rock moving from (x0, y0) to (x1, y1) meets the shield ring when it crosses its radius in
    // this step; it is stopped if the crossing point lies inside the shield's arc around `aim`.
    // `arc` is the shield's half width (ARC unless widened; below 0 for what it cannot hold).
    // Returns 'shield', 'planet', or null.
    function rockStep(x0, y0, x1, y1, r, aim, arc) {
        // A rock already inside the ring (it came through the gap) does not touch the shield.
        var d0 = Math.hypot(x0 - CX, y0 - CY);
        var t = d0 < SHIELD - r ? -1 : Shoot.sweepCircle(x0, y0, x1, y1, CX, CY, SHIELD + r);
        if (t >= 0) {
            var px = x0 + (x1 - x0) * t, py = y0 + (y1 - y0) * t;
            if (Math.abs(angleDiff(Math.atan2(py - CY, px - CX), aim)) <= (arc || ARC)) return 'shield';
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
    // What a broken rock breaks into: a big one into two smaller, a little quicker, turned half a
    // radian apart; a giant into three big ones. Others leave nothing.
    function split(k) {
        var into = k.kind === 'big' ? ['small', [-0.5, 0.5]] : k.kind === 'giant' ? ['big', [-0.6, 0, 0.6]] : null;
        if (!into) return [];
        var sp = Math.hypot(k.vx, k.vy) * (k.kind === 'giant' ? 1.6 : 1.15), base = Math.atan2(k.vy, k.vx);
        return into[1].map(function (s) {
            return {kind: into[0], x: k.x, y: k.y, vx: Math.cos(base + s) * sp, vy: Math.sin(base + s) * sp, hp: KINDS[into[0]].hp, spin: 0};
        });
    }
    // The gun's heat after dt seconds, having fired `shots` shots: each shot heats it, it cools all
    // the time; at full heat it stops until it has cooled to HEAT_RESUME. Returns {heat, over}.
    function heatStep(heat, over, shots, dt) {
        heat = Math.max(0, heat + shots * HEAT_SHOT - HEAT_COOL * dt);
        if (heat >= 1) { heat = 1; over = true; }
        else if (over && heat <= HEAT_RESUME) over = false;
        return {heat: heat, over: over};
    }
    // Directions of one trigger pull: one shot, or three fanned out under the triple-shot power.
    function volley(aim, spread) { return spread ? [aim - 0.12, aim, aim + 0.12] : [aim]; }
    // A saucer drops in from outside to its orbit and then circles; where it is after dt.
    function saucerStep(u, dt) {
        u.d = Math.max(ORBIT, u.d - 70 * dt);
        u.a = angleDiff(u.a + (u.d <= ORBIT ? u.dir * 0.32 * dt : 0), 0);
        u.x = CX + Math.cos(u.a) * u.d; u.y = CY + Math.sin(u.a) * u.d;
        return u;
    }
    // A rock that has left the screen and moves on away can never come back: it is out of play.
    function gone(k) { return Shoot.leaving(k.x, k.y, k.vx, k.vy, KINDS[k.kind].r, W, H); }
    // Wave n: how many rocks, how far apart in time, how fast, and which kinds may come.
    // From wave 4 iron rocks come too, from wave 6 raider saucers; every fifth wave opens with a giant.
    function wave(n) {
        var kinds = n < 2 ? ['small', 'big'] : ['small', 'big', 'small', 'comet'];
        if (n >= 4) kinds.push('iron');
        return {count: 6 + 3 * n, gap: Math.max(0.45, 1.9 - n * 0.14), speed: Math.min(55 + n * 9, 190),
                kinds: kinds, giant: n % 5 === 0, saucers: n >= 6 ? Math.min(4, Math.floor((n - 3) / 3)) : 0};
    }
    // A wave is over when nothing is left to come and nothing left in play that can reach the planet.
    function waveOver(st) { return !st.toSpawn && !st.rocks.length && !(st.saucers && st.saucers.length) && !st.saucersToCome; }
    return {W: W, H: H, CX: CX, CY: CY, PLANET: PLANET, SHIELD: SHIELD, ARC: ARC, KINDS: KINDS, WIDE: WIDE, ORBIT: ORBIT, POWERS: POWERS,
            HEAT_RESUME: HEAT_RESUME, angleDiff: angleDiff, rockStep: rockStep, shotHit: shotHit, split: split, gone: gone,
            heatStep: heatStep, volley: volley, saucerStep: saucerStep, wave: wave, waveOver: waveOver};
})();

(function () {
    var R = RulesPlanet, W = R.W, H = R.H, CX = R.CX, CY = R.CY, MAXHP = 6;
    var st, sparks = [], stars = [], firing = false, cool = 0, saveAcc = 0, banner = 0, shieldFlash = 0, hurt = 0;
    var POWER_TIME = {spread: 9, wide: 10, cool: 8};
    var POWER_LOOK = {spread: {c: '#ffe07a', s: '⁂', zh: '三连发', en: 'Triple shot'}, wide: {c: '#7fd8ff', s: '◠', zh: '宽护盾', en: 'Wide shield'},
                      cool: {c: '#9af0c0', s: '❄', zh: '炮管冷却', en: 'Cool gun'}, repair: {c: '#ff8a9a', s: '+', zh: '修复', en: 'Repair'}};
    // What a wave brings that is new, told under its banner.
    var NEWS = {4: {zh: '铁陨石：要打四下', en: 'Iron rocks: four hits each'}, 5: {zh: '巨型陨石！护盾挡不住，只能打碎', en: 'A giant rock! The shield cannot hold it: shoot it apart'},
                6: {zh: '飞碟：绕着星球开火，先打掉它们', en: 'Raiders circle and fire: shoot them down'}};

    (function () {
        var r = Kit.rng(21);
        for (var i = 0; i < 90; i++) stars.push([r() * W, r() * H, r() * 1.6 + 0.4]);
    })();
    function save(g) { g.saveRound({st: st}); }
    // Rounds saved before the gun heated and the saucers came lack these: they start empty.
    function fill(s) {
        if (typeof s.heat !== 'number') s.heat = 0;
        s.over = !!s.over;
        if (!Array.isArray(s.saucers)) s.saucers = [];
        if (!Array.isArray(s.pickups)) s.pickups = [];
        if (!s.power || typeof s.power !== 'object') s.power = {};
        if (typeof s.saucersToCome !== 'number') s.saucersToCome = 0;
        if (typeof s.saucerIn !== 'number') s.saucerIn = 4;
        return s;
    }
    function startWave(g, n) {
        st.wave = n;
        var w = R.wave(n);
        st.toSpawn = w.count;
        st.spawnIn = 1.5;
        st.saucersToCome = w.saucers;
        st.saucerIn = 5;
        if (w.giant) spawn(g, 'giant');
        banner = 2.2;
        save(g);
    }
    function spawn(g, kind) {
        var w = R.wave(st.wave), a = g.rng() * Math.PI * 2, d = 560;
        kind = kind || g.rng.pick(w.kinds);
        var x = CX + Math.cos(a) * d, y = CY + Math.sin(a) * d;
        var aimA = Math.atan2(CY - y, CX - x) + (g.rng() - 0.5) * 0.2, sp = w.speed * R.KINDS[kind].speed;
        st.rocks.push({kind: kind, x: x, y: y, vx: Math.cos(aimA) * sp, vy: Math.sin(aimA) * sp, hp: R.KINDS[kind].hp, spin: g.rng() * 6});
    }
    function fire(g) {
        if (cool > 0 || st.over) return;
        cool = 0.2;
        R.volley(st.aim, st.power.spread > 0).forEach(function (a) {
            st.shots.push({x: CX + Math.cos(a) * (R.PLANET + 8), y: CY + Math.sin(a) * (R.PLANET + 8), vx: Math.cos(a) * 760, vy: Math.sin(a) * 760, life: 0.9});
        });
        if (!(st.power.cool > 0)) {
            var h = R.heatStep(st.heat, st.over, 1, 0);
            st.heat = h.heat; st.over = h.over;
            if (st.over) g.play('hot');
        }
        g.play('shoot');
    }
    function breakRock(g, k, i) {
        var kind = R.KINDS[k.kind];
        g.score += kind.pts;
        Shoot.burst(sparks, k.x, k.y, k.kind === 'iron' ? '#b8c0cc' : '#d9b38c', k.kind === 'giant' ? 30 : 14, 200, g.rng);
        st.rocks.splice(i, 1);
        st.rocks.push.apply(st.rocks, R.split(k));
        // A comet leaves a capsule that drifts in towards the planet: the shield must catch it.
        if (k.kind === 'comet') {
            var a = Math.atan2(CY - k.y, CX - k.x);
            st.pickups.push({kind: g.rng.pick(R.POWERS), x: k.x, y: k.y, vx: Math.cos(a) * 75, vy: Math.sin(a) * 75});
        }
        g.play('boom');
    }
    function arc() { return R.ARC * (st.power.wide > 0 ? R.WIDE : 1); }
    function hurtPlanet(g, n, x, y) {
        st.hp -= n;
        hurt = 0.5;
        Shoot.burst(sparks, x, y, '#ff7a4a', 20, 260, g.rng);
        g.play('hurt');
        if (st.hp <= 0) {
            st.hp = 0;
            g.over({win: false, title: {zh: '星球失守', en: 'The planet fell'}, detail: Kit.format({zh: '守到第 {n} 波', en: 'Held until wave {n}'}, {n: st.wave})});
            return true;
        }
        save(g);
        return false;
    }
    function valid(s) {
        var num = function (v) { return typeof v === 'number' && isFinite(v); };
        return s && s.wave >= 1 && s.wave < 200 && s.hp >= 1 && s.hp <= MAXHP && num(s.aim) && s.toSpawn >= 0 &&
            Array.isArray(s.rocks) && s.rocks.every(function (k) { return k && R.KINDS[k.kind] && k.kind !== 'saucer' && num(k.x) && num(k.y) && num(k.vx) && num(k.vy); }) &&
            Array.isArray(s.shots) && (s.saucers === undefined || (Array.isArray(s.saucers) && s.saucers.every(function (u) { return u && num(u.a) && num(u.d) && num(u.hp) && num(u.fireIn); }))) &&
            (s.pickups === undefined || (Array.isArray(s.pickups) && s.pickups.every(function (k) { return k && POWER_LOOK[k.kind] && num(k.x) && num(k.y) && num(k.vx) && num(k.vy); })));
    }

    Kit.game({
        id: 'game21',
        resumePaused: true,
        title: {zh: '保卫星球', en: 'Planet Guard'},
        subtitle: {zh: '转动护盾和炮台，打碎落向星球的陨石；用护盾接住彗星留下的补给', en: 'Turn the shield and the gun; break the rocks before they reach the planet, catch the capsules comets leave'},
        controls: {zh: '鼠标/触摸：瞄准  按住/空格：开炮（会过热）  ←→/AD：转动  P：暂停  R：重来  M：声音',
                   en: 'Mouse/touch: aim  Hold/Space: fire (it heats up)  ←→/AD: turn  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#070a1c', accent: '#7fd8ff',
        sounds: {shoot: {freq: 1200, to: 400, dur: 0.07, wave: 'square', vol: 0.12}, boom: Kit.sfx.hit, block: {freq: 300, to: 600, dur: 0.1, wave: 'triangle', vol: 0.3},
                 hot: {freq: 200, to: 90, dur: 0.3, wave: 'saw', vol: 0.25}, power: Kit.sfx.score, zap: {freq: 700, to: 300, dur: 0.12, wave: 'square', vol: 0.12},
                 hurt: Kit.sfx.boom, wave: Kit.sfx.merge, win: Kit.sfx.win, lose: Kit.sfx.lose},

        newRound: function () {
            st = fill({wave: 1, hp: MAXHP, aim: -Math.PI / 2, rocks: [], shots: [], toSpawn: 0, spawnIn: 0});
            startWave(this, 1);
        },
        restore: function (data) {
            if (!data || !valid(data.st)) return false;
            st = fill(data.st);
            return true;
        },
        update: function (dt) {
            var g = this, i;
            banner = Math.max(0, banner - dt);
            shieldFlash = Math.max(0, shieldFlash - dt);
            hurt = Math.max(0, hurt - dt);
            cool -= dt;
            Object.keys(st.power).forEach(function (k) { st.power[k] = Math.max(0, st.power[k] - dt); });
            var h = R.heatStep(st.heat, st.over, 0, dt);
            st.heat = h.heat; st.over = h.over;
            var turn = (g.keys.ArrowRight || g.keys.d ? 1 : 0) - (g.keys.ArrowLeft || g.keys.a ? 1 : 0);
            if (turn) st.aim = R.angleDiff(st.aim + turn * 3.6 * dt, 0);
            if (firing || g.keys[' ']) fire(g);
            if (st.toSpawn > 0) {
                st.spawnIn -= dt;
                if (st.spawnIn <= 0) { spawn(g); st.toSpawn--; st.spawnIn = R.wave(st.wave).gap * (0.6 + g.rng() * 0.8); }
            }
            if (st.saucersToCome > 0) {
                st.saucerIn -= dt;
                if (st.saucerIn <= 0) {
                    st.saucers.push({a: g.rng() * Math.PI * 2, d: 520, dir: g.rng.chance(0.5) ? 1 : -1, hp: R.KINDS.saucer.hp, fireIn: 3 + g.rng() * 2, x: 0, y: 0});
                    st.saucersToCome--;
                    st.saucerIn = 6 + g.rng() * 4;
                }
            }
            // Saucers circle and fire pellets at the planet.
            st.saucers.forEach(function (u) {
                R.saucerStep(u, dt);
                u.fireIn -= dt;
                if (u.fireIn <= 0 && u.d <= R.ORBIT + 1) {
                    u.fireIn = Math.max(1.4, 3 - st.wave * 0.08);
                    var a = Math.atan2(CY - u.y, CX - u.x);
                    st.rocks.push({kind: 'pellet', x: u.x + Math.cos(a) * 22, y: u.y + Math.sin(a) * 22, vx: Math.cos(a) * 170, vy: Math.sin(a) * 170, hp: 1, spin: 0});
                    g.play('zap');
                }
            });
            // Shots against rocks and saucers (swept, so a quick shot cannot skip one).
            for (i = st.shots.length - 1; i >= 0; i--) {
                var b = st.shots[i], k = R.shotHit(b, st.rocks, dt);
                b.life -= dt;
                if (k >= 0) {
                    var rock = st.rocks[k];
                    st.shots.splice(i, 1);
                    if (--rock.hp <= 0) breakRock(g, rock, k);
                    else { Shoot.burst(sparks, rock.x, rock.y, '#ffffff', 5, 120, g.rng); g.play('block'); }
                    continue;
                }
                var ships = st.saucers.map(function (u) { return {kind: 'saucer', x: u.x, y: u.y, vx: 0, vy: 0}; }), su = R.shotHit(b, ships, dt);
                if (su >= 0) {
                    var u = st.saucers[su];
                    st.shots.splice(i, 1);
                    Shoot.burst(sparks, u.x, u.y, '#c0a0ff', 6, 150, g.rng);
                    if (--u.hp <= 0) { st.saucers.splice(su, 1); g.score += R.KINDS.saucer.pts; Shoot.burst(sparks, u.x, u.y, '#c0a0ff', 24, 240, g.rng); g.play('boom'); }
                    else g.play('block');
                    continue;
                }
                b.x += b.vx * dt; b.y += b.vy * dt;
                if (b.life <= 0) st.shots.splice(i, 1);
            }
            for (i = st.rocks.length - 1; i >= 0; i--) {
                var r = st.rocks[i], nx = r.x + r.vx * dt, ny = r.y + r.vy * dt;
                // The shield cannot hold a giant: only shots stop it.
                var met = R.rockStep(r.x, r.y, nx, ny, R.KINDS[r.kind].r, st.aim, r.kind === 'giant' ? -1 : arc());
                r.spin += dt;
                if (met === 'shield') {
                    g.score += r.kind === 'pellet' ? 1 : 5;
                    shieldFlash = 0.25;
                    Shoot.burst(sparks, nx, ny, '#7fd8ff', 12, 220, g.rng);
                    st.rocks.splice(i, 1);
                    g.play('block');
                } else if (met === 'planet') {
                    st.rocks.splice(i, 1);
                    if (hurtPlanet(g, R.KINDS[r.kind].harm, nx, ny)) return;
                } else {
                    r.x = nx; r.y = ny;
                    if (R.gone(r)) st.rocks.splice(i, 1);
                }
            }
            // Capsules: caught by the shield's arc, lost on the planet or off the screen.
            for (i = st.pickups.length - 1; i >= 0; i--) {
                var c = st.pickups[i], cx = c.x + c.vx * dt, cy = c.y + c.vy * dt, got = R.rockStep(c.x, c.y, cx, cy, 10, st.aim, arc());
                if (got === 'shield') {
                    st.pickups.splice(i, 1);
                    if (c.kind === 'repair') st.hp = Math.min(MAXHP, st.hp + 1);
                    else st.power[c.kind] = POWER_TIME[c.kind];
                    if (c.kind === 'cool') { st.heat = 0; st.over = false; }
                    g.score += 15;
                    Shoot.burst(sparks, cx, cy, POWER_LOOK[c.kind].c, 14, 180, g.rng);
                    g.play('power');
                } else if (got === 'planet' || R.gone({kind: 'small', x: cx, y: cy, vx: c.vx, vy: c.vy})) st.pickups.splice(i, 1);
                else { c.x = cx; c.y = cy; }
            }
            Shoot.stepParticles(sparks, dt, 0);
            if (R.waveOver(st)) {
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
            // Gun (glowing as it heats) and shield.
            var a = st.aim, w = arc();
            ctx.save(); ctx.translate(CX, CY); ctx.rotate(a);
            ctx.fillStyle = st.over ? '#ff5a3a' : Kit.mix('#e6ecff', '#ffa040', st.heat); ctx.fillRect(R.PLANET - 6, -7, 26, 14);
            ctx.fillStyle = '#8fa0c8'; ctx.beginPath(); ctx.arc(R.PLANET - 4, 0, 12, 0, Math.PI * 2); ctx.fill();
            ctx.restore();
            if (st.heat > 0.02) {
                ctx.strokeStyle = st.over ? '#ff5a3a' : '#ffb040'; ctx.lineWidth = 4;
                ctx.beginPath(); ctx.arc(CX, CY, R.PLANET + 5, a + Math.PI - st.heat * 1.2, a + Math.PI + st.heat * 1.2); ctx.stroke();
            }
            ctx.strokeStyle = shieldFlash > 0 ? '#ffffff' : '#7fd8ff';
            ctx.lineWidth = 9; ctx.lineCap = 'round';
            ctx.beginPath(); ctx.arc(CX, CY, R.SHIELD, a - w, a + w); ctx.stroke();
            ctx.strokeStyle = Kit.rgba('#7fd8ff', 0.25); ctx.lineWidth = 22;
            ctx.beginPath(); ctx.arc(CX, CY, R.SHIELD, a - w, a + w); ctx.stroke();
            ctx.lineCap = 'butt';
            ctx.fillStyle = '#ffe07a';
            st.shots.forEach(function (b) { ctx.beginPath(); ctx.arc(b.x, b.y, 4, 0, Math.PI * 2); ctx.fill(); });
            st.rocks.forEach(function (k) {
                var kind = R.KINDS[k.kind];
                if (k.kind === 'pellet') {
                    ctx.fillStyle = '#e080ff'; ctx.beginPath(); ctx.arc(k.x, k.y, kind.r, 0, Math.PI * 2); ctx.fill();
                    return;
                }
                if (k.kind === 'comet') {
                    var sp = Math.hypot(k.vx, k.vy) || 1;
                    ctx.strokeStyle = Kit.rgba('#ff9a4a', 0.6); ctx.lineWidth = 10;
                    ctx.beginPath(); ctx.moveTo(k.x, k.y); ctx.lineTo(k.x - k.vx / sp * 46, k.y - k.vy / sp * 46); ctx.stroke();
                    ctx.fillStyle = '#ffd27a';
                    ctx.beginPath(); ctx.arc(k.x, k.y, kind.r, 0, Math.PI * 2); ctx.fill();
                    return;
                }
                ctx.save(); ctx.translate(k.x, k.y); ctx.rotate(k.spin);
                var iron = k.kind === 'iron';
                ctx.fillStyle = iron ? (k.hp < kind.hp ? '#9aa4b4' : '#7a8494') : k.hp < kind.hp ? '#a0704a' : k.kind === 'giant' ? '#6e5444' : '#8a6a55';
                ctx.beginPath();
                for (var j = 0; j < 8; j++) {
                    var rr = kind.r * (0.82 + 0.18 * Math.sin(j * 2.7 + kind.r)), aa = j / 8 * Math.PI * 2;
                    ctx[j ? 'lineTo' : 'moveTo'](Math.cos(aa) * rr, Math.sin(aa) * rr);
                }
                ctx.closePath(); ctx.fill();
                ctx.fillStyle = iron ? '#c8d0dc' : '#5e4636'; ctx.beginPath(); ctx.arc(kind.r * 0.3, -kind.r * 0.2, kind.r * 0.25, 0, Math.PI * 2); ctx.fill();
                if (iron) { ctx.strokeStyle = '#4a5262'; ctx.lineWidth = 3; ctx.beginPath(); ctx.arc(0, 0, kind.r * 0.8, 0, Math.PI * 2); ctx.stroke(); }
                ctx.restore();
            });
            st.saucers.forEach(function (u) {
                ctx.fillStyle = '#8a6adf'; ctx.beginPath(); ctx.ellipse(u.x, u.y, 22, 9, 0, 0, Math.PI * 2); ctx.fill();
                ctx.fillStyle = '#cfe8ff'; ctx.beginPath(); ctx.ellipse(u.x, u.y - 6, 10, 8, 0, Math.PI, Math.PI * 2); ctx.fill();
                for (var q = 0; q < u.hp; q++) { ctx.fillStyle = '#ffe07a'; ctx.fillRect(u.x - 12 + q * 9, u.y + 12, 6, 3); }
            });
            st.pickups.forEach(function (c) {
                var look = POWER_LOOK[c.kind];
                ctx.fillStyle = '#0b1030'; ctx.beginPath(); ctx.arc(c.x, c.y, 13, 0, Math.PI * 2); ctx.fill();
                ctx.strokeStyle = look.c; ctx.lineWidth = 3; ctx.beginPath(); ctx.arc(c.x, c.y, 12, 0, Math.PI * 2); ctx.stroke();
                Kit.fitText(ctx, look.s, c.x, c.y + 1, 20, 16, {weight: 'bold', color: look.c, decor: true});
            });
            Shoot.drawParticles(ctx, sparks, 4);
            // The HUD line keeps a dark band: rocks come in under it from the top.
            ctx.fillStyle = 'rgba(7,10,28,0.75)'; ctx.fillRect(0, 0, W, 48);
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 波', en: 'Wave {n}'}, {n: st.wave}), 18, 28, 160, 24, {align: 'left', weight: 'bold', color: '#7fd8ff'});
            Kit.fitText(ctx, Kit.format({zh: '得分 {n}', en: 'Score {n}'}, {n: g.score}), W / 2, 28, 220, 24, {weight: 'bold', color: '#ffffff'});
            for (var hh = 0; hh < MAXHP; hh++) Kit.fillRoundRect(ctx, W - 30 - hh * 26, 16, 20, 22, 5, hh < st.hp ? '#4cc36a' : '#2a3050');
            // Active powers and the gun's state, one line each down the left side.
            var ly = 62;
            Object.keys(POWER_TIME).forEach(function (k) {
                if (!(st.power[k] > 0)) return;
                Kit.fitText(ctx, POWER_LOOK[k].s + ' ' + Kit.t(POWER_LOOK[k]) + ' ' + Math.ceil(st.power[k]), 18, ly, 220, 18, {align: 'left', weight: 'bold', color: POWER_LOOK[k].c});
                ly += 26;
            });
            if (st.over) Kit.fitText(ctx, {zh: '炮管过热！', en: 'Gun overheated!'}, 18, ly, 220, 18, {align: 'left', weight: 'bold', color: '#ff7a5a'});
            if (banner > 0) {
                ctx.globalAlpha = Math.min(1, banner);
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 波', en: 'Wave {n}'}, {n: st.wave}), CX, CY - 160, 400, 50, {weight: 'bold', color: '#ffffff'});
                var news = NEWS[st.wave] || (R.wave(st.wave).giant ? NEWS[5] : null);
                if (news) Kit.fitText(ctx, Kit.t(news), CX, CY - 118, 600, 22, {weight: 'bold', color: '#ffe07a'});
                ctx.globalAlpha = 1;
            }
        }
    });
})();
