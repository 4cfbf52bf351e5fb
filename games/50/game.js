// 疯狂打企鹅: a penguin drops past a polar bear on an ice ledge; swing the bat as it falls by.
// The lower half of its fall has a sweet spot: hit there and it flies furthest; early hits go high
// and short, late ones flat. Sleeping seals along the field bounce it on, snowdrifts stop it dead,
// and one flap in the air buys a little more. Five penguins a round; the distances add up.
// Rules in RulesPenguin (tested by rules.test.js).

var RulesPenguin = (function () {
    var W = 960, H = 540, GROUND = 470, LEDGE = {x: 150, y: 360}, DROP_X = 206, SWEET = 330, WINDOW = 70, PX_PER_M = 10, GRAV = 620;
    var PENGUINS = 5, PR = 16, TOP = 210, GOAL = 2100;

    // Launch velocity for a swing while the penguin is at height `y`, or null if it is out of reach.
    function launch(y) {
        var off = (y - SWEET) / WINDOW;
        if (off < -1 || off > 1) return null;
        var quality = 1 - Math.pow(Math.abs(off), 1.5), sp = 420 + 880 * quality, ang = (40 - off * 28) * Math.PI / 180;
        return {vx: Math.cos(ang) * sp, vy: -Math.sin(ang) * sp, quality: quality};
    }
    // Field objects for the stretch [from, to) of the field (x in px), from a seeded random source.
    function objectsBetween(from, to, rng) {
        var out = [], x = Math.max(from, 700);
        while (x < to) {
            x += 260 + rng() * 520;
            if (x >= to) break;
            out.push({kind: rng() < 0.62 ? 'seal' : 'drift', x: x});
        }
        return out;
    }
    // Moves the penguin {x, y, vx, vy} for dt seconds over the field. The path is swept against the
    // seals (round) and the drifts, so a fast penguin cannot fly through one between frames.
    // Returns 'seal', 'drift', 'ground', 'stopped' or null.
    function step(p, dt, objs) {
        var x0 = p.x, y0 = p.y;
        p.vy += GRAV * dt;
        var x1 = x0 + p.vx * dt, y1 = y0 + p.vy * dt, ev = null;
        for (var i = 0; i < objs.length; i++) {
            var o = objs[i];
            if (o.used) continue;
            var t = o.kind === 'seal' ? Shoot.sweepCircle(x0, y0, x1, y1, o.x, GROUND - 14, 30 + PR)
                : (Shoot.sweepRect(x0, y0, x1, y1, {x: o.x - 30, y: GROUND - 34, w: 60, h: 34}, PR) || {t: -1}).t;
            if (t < 0) continue;
            o.used = true;
            p.x = x0 + (x1 - x0) * t; p.y = Math.min(y0 + (y1 - y0) * t, GROUND - PR);
            if (o.kind === 'seal') { p.vy = -Math.max(300, Math.abs(p.vy) * 0.7); p.vx = Math.max(p.vx, 0) * 0.9 + 60; return 'seal'; }
            p.vx *= 0.15; p.vy = 0;
            return 'drift';
        }
        if (y1 >= GROUND - PR) {
            y1 = GROUND - PR;
            if (p.vy > 120) { p.vy = -p.vy * 0.42; p.vx *= 0.82; ev = 'ground'; }
            else { p.vy = 0; p.vx *= Math.max(0, 1 - 1.6 * dt); }
            if (Math.abs(p.vx) < 14 && Math.abs(p.vy) < 1) { p.vx = 0; ev = 'stopped'; }
        }
        p.x = x1; p.y = y1;
        return ev;
    }
    // How far the view rises to keep a high flight in sight: the penguin stays TOP below its top edge.
    function cameraY(y) { return Math.min(0, y - TOP); }
    function metres(x) { return Math.max(0, Math.round((x - LEDGE.x) / PX_PER_M)); }
    return {W: W, H: H, GROUND: GROUND, LEDGE: LEDGE, DROP_X: DROP_X, SWEET: SWEET, WINDOW: WINDOW, PX_PER_M: PX_PER_M, PENGUINS: PENGUINS, PR: PR,
            GOAL: GOAL, launch: launch, objectsBetween: objectsBetween, step: step, cameraY: cameraY, metres: metres};
})();

(function () {
    var R = RulesPenguin, W = R.W, H = R.H, G = R.GROUND, GOAL = R.GOAL;
    var st, p, phase, objs, madeTo, swing = 0, camX = 0, camY = 0, flapUsed = false, wait = 0, snow = [], label = null, objRng;

    (function () { var r = Kit.rng(50); for (var i = 0; i < 60; i++) snow.push([r() * W, r() * H, 1 + r() * 2, 20 + r() * 30]); })();
    function total() { return st.dists.reduce(function (a, b) { return a + b; }, 0); }
    function save(g) { g.saveRound({st: st}); }
    function nextPenguin(g) {
        if (st.dists.length >= R.PENGUINS) {
            var t = total();
            g.over({win: t >= GOAL, title: t >= GOAL ? {zh: '好远！', en: 'What a flight!'} : {zh: '五只企鹅都打完了', en: 'All five penguins flown'},
                    detail: Kit.format({zh: '共 {n} 米（目标 {m} 米）', en: '{n} m in all (goal {m} m)'}, {n: t, m: GOAL}), score: t});
            return;
        }
        p = {x: R.DROP_X, y: -30, vx: 0, vy: 60 + st.dists.length * 15, spin: 0};
        phase = 'drop';
        objRng = Kit.rng(st.seed + st.dists.length * 7919);
        objs = []; madeTo = 0;
        camX = 0; camY = 0; flapUsed = false; wait = 0; label = null;
        save(g);
    }
    function act(g) {
        if (phase === 'drop' && swing <= 0) {
            swing = 0.3;
            g.play('swing');
            var v = R.launch(p.y);
            if (v) {
                p.vx = v.vx; p.vy = v.vy;
                phase = 'fly';
                label = v.quality > 0.93 ? {zh: '完美一击！', en: 'Perfect!'} : v.quality > 0.6 ? {zh: '好球', en: 'Good hit'} : null;
                g.play(v.quality > 0.93 ? 'perfect' : 'hit');
            }
        } else if (phase === 'fly' && !flapUsed && p.y < G - R.PR - 4) {
            flapUsed = true;
            p.vy = Math.min(p.vy, -330);
            p.vx += 60;
            g.play('flap');
        }
    }
    function land(g) {
        var m = phase === 'fly' || phase === 'slide' ? R.metres(p.x) : 0;
        st.dists.push(m);
        g.score = total();
        phase = 'done';
        wait = 1.4;
        save(g);
    }

    Kit.game({
        id: 'game50',
        resumePaused: true,
        title: {zh: '疯狂打企鹅', en: 'Penguin Bat'},
        subtitle: {zh: '企鹅落下时挥棒，击球点越准飞得越远；五只企鹅比总距离', en: 'Swing as the penguin falls past: the better the timing, the further it flies'},
        controls: {zh: '空格/点击：挥棒（空中再按一次：扑翅）  P：暂停  R：重来  M：声音',
                   en: 'Space/click: swing (again in the air: one flap)  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#bfe3ff', accent: '#1f4f8f', panel: 'rgba(255,255,255,0.92)',
        sounds: {swing: {freq: 300, to: 120, dur: 0.1, wave: 'noise', vol: 0.25}, hit: Kit.sfx.hit, perfect: Kit.sfx.score,
                 flap: Kit.sfx.jump, seal: {freq: 200, to: 500, dur: 0.15, wave: 'sine', vol: 0.4}, thud: {freq: 120, to: 60, dur: 0.12, wave: 'triangle', vol: 0.4},
                 win: Kit.sfx.win, lose: Kit.sfx.lose},

        newRound: function () {
            st = {dists: [], seed: 1 + this.rng.int(1e6)};
            nextPenguin(this);
        },
        restore: function (data) {
            var s = data && data.st;
            if (!s || !Array.isArray(s.dists) || s.dists.length >= R.PENGUINS || !s.dists.every(function (d) { return d >= 0 && d < 1e5; }) || typeof s.seed !== 'number') return false;
            st = s;
            nextPenguin(this);
            return true;
        },
        update: function (dt) {
            var g = this;
            swing = Math.max(0, swing - dt);
            p.spin += dt * (phase === 'fly' ? 8 : 2);
            if (phase === 'drop') {
                p.vy += R.PX_PER_M * 9.8 * 0.5 * dt;
                p.y += p.vy * dt;
                if (p.y > R.LEDGE.y + R.WINDOW + 60) { phase = 'missed'; }
            } else if (phase === 'missed') {
                p.vy += 600 * dt; p.y += p.vy * dt;
                if (p.y >= G - R.PR) { p.y = G - R.PR; land(g); }
            } else if (phase === 'fly' || phase === 'slide') {
                if (p.x + W > madeTo) { objs = objs.concat(R.objectsBetween(madeTo, madeTo + 2000, objRng)); madeTo += 2000; }
                var ev = R.step(p, dt, objs);
                if (ev === 'seal') g.play('seal');
                if (ev === 'drift') g.play('thud');
                if (ev === 'ground') { g.play('thud'); phase = 'slide'; }
                if (ev === 'stopped' || (phase === 'slide' && p.vx === 0)) land(g);
                camX = Math.max(0, p.x - W * 0.35);
                camY = R.cameraY(p.y);
            } else if (phase === 'done') {
                wait -= dt;
                camY = Math.min(0, camY + 600 * dt);
                if (wait <= 0) nextPenguin(g);
            }
        },
        onKey: function (k) { if (k === ' ' || k === 'Enter' || k === 'ArrowUp' || k === 'w') act(this); },
        onPointerDown: function () { act(this); },
        draw: function (ctx) {
            var g = this;
            var sky = ctx.createLinearGradient(0, 0, 0, G);
            sky.addColorStop(0, '#7fc4f5'); sky.addColorStop(1, '#e4f4ff');
            ctx.fillStyle = sky; ctx.fillRect(0, 0, W, H);
            // Far mountains move slowly, the field at full speed.
            var my = -camY * 0.5, gy = G - camY;
            ctx.fillStyle = '#d6ecfa';
            ctx.beginPath(); ctx.moveTo(0, 330 + my);
            for (var x = 0; x <= W; x += 40) ctx.lineTo(x, 300 + my - Math.abs(Math.sin((x + camX * 0.2) / 170)) * 110);
            ctx.lineTo(W, gy); ctx.lineTo(0, gy); ctx.fill();
            if (gy < H) {
                ctx.fillStyle = '#ffffff'; ctx.fillRect(0, gy, W, H - gy);
                ctx.fillStyle = '#cfe6f5'; ctx.fillRect(0, gy, W, 4);
            }
            snow.forEach(function (s) {
                var sx = ((s[0] - camX * 0.5) % W + W) % W, sy = (s[1] + g.time * s[3]) % H;
                ctx.fillStyle = 'rgba(255,255,255,0.8)'; ctx.fillRect(sx, sy, s[2], s[2]);
            });
            if (!st) return;
            ctx.save(); ctx.translate(-camX, -camY);
            // Distance marks.
            for (var m = 50; m * R.PX_PER_M + R.LEDGE.x < camX + W + 100; m += 50) {
                var mx = R.LEDGE.x + m * R.PX_PER_M;
                if (mx < camX - 60) continue;
                ctx.fillStyle = '#8aa8c0'; ctx.fillRect(mx - 1, G, 2, 14);
                Kit.fitText(ctx, m + 'm', mx, G + 30, 60, 16, {color: '#5a7890'});
            }
            // Best so far this round: a little flag.
            var best = Math.max.apply(null, [0].concat(st.dists));
            if (best > 0) {
                var bx = R.LEDGE.x + best * R.PX_PER_M;
                ctx.fillStyle = '#555'; ctx.fillRect(bx, G - 50, 3, 50);
                ctx.fillStyle = '#e84a5a'; ctx.beginPath(); ctx.moveTo(bx + 3, G - 50); ctx.lineTo(bx + 26, G - 42); ctx.lineTo(bx + 3, G - 34); ctx.fill();
            }
            objs.forEach(function (o) {
                if (o.x < camX - 80 || o.x > camX + W + 80) return;
                if (o.kind === 'seal') {
                    ctx.fillStyle = o.used ? '#7a8a9a' : '#6a7a8c';
                    ctx.beginPath(); ctx.ellipse(o.x, G - 14, 34, 16, 0, 0, Math.PI * 2); ctx.fill();
                    ctx.beginPath(); ctx.arc(o.x + 28, G - 24, 12, 0, Math.PI * 2); ctx.fill();
                    ctx.fillStyle = '#222'; ctx.fillRect(o.x + 30, G - 27, 5, 2);
                    ctx.fillStyle = '#6a7a8c'; ctx.beginPath(); ctx.moveTo(o.x - 30, G - 14); ctx.lineTo(o.x - 48, G - 26); ctx.lineTo(o.x - 46, G - 6); ctx.fill();
                    if (!o.used) Kit.fitText(ctx, 'z', o.x + 44, G - 44 - Math.sin(g.time * 3) * 4, 20, 16, {weight: 'bold', color: '#5a6a7a'});
                } else {
                    ctx.fillStyle = '#f4fbff';
                    ctx.beginPath(); ctx.ellipse(o.x, G, 40, 34, 0, Math.PI, Math.PI * 2); ctx.fill();
                    ctx.strokeStyle = '#b8d4e8'; ctx.lineWidth = 3; ctx.stroke();
                }
            });
            // The ledge and the bear.
            ctx.fillStyle = '#a8d4f0';
            ctx.beginPath(); ctx.moveTo(0, R.LEDGE.y); ctx.lineTo(R.LEDGE.x + 20, R.LEDGE.y); ctx.lineTo(R.LEDGE.x + 40, G); ctx.lineTo(0, G); ctx.fill();
            ctx.fillStyle = '#d4ecfa'; ctx.fillRect(0, R.LEDGE.y, R.LEDGE.x + 20, 8);
            var bxp = R.LEDGE.x - 30, byp = R.LEDGE.y;
            ctx.fillStyle = '#f8f8f2';
            ctx.beginPath(); ctx.ellipse(bxp, byp - 46, 30, 44, 0, 0, Math.PI * 2); ctx.fill();
            ctx.beginPath(); ctx.arc(bxp + 4, byp - 100, 22, 0, Math.PI * 2); ctx.fill();
            ctx.beginPath(); ctx.arc(bxp - 12, byp - 118, 7, 0, Math.PI * 2); ctx.arc(bxp + 18, byp - 118, 7, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#222'; ctx.beginPath(); ctx.arc(bxp + 12, byp - 104, 3, 0, Math.PI * 2); ctx.arc(bxp + 24, byp - 96, 4, 0, Math.PI * 2); ctx.fill();
            // The bat: raised, then swung through.
            var sw = swing > 0 ? 1 - swing / 0.3 : 0, ang = -2.2 + sw * 3.4;
            ctx.save(); ctx.translate(bxp + 18, byp - 60); ctx.rotate(ang);
            ctx.fillStyle = '#9a6a3a'; Kit.fillRoundRect(ctx, -5, -4, 78, 12, 6, '#9a6a3a'); ctx.fillRect(60, -7, 22, 18);
            ctx.restore();
            ctx.fillStyle = '#f8f8f2'; ctx.beginPath(); ctx.arc(bxp + 18, byp - 60, 10, 0, Math.PI * 2); ctx.fill();
            if (phase === 'drop') {
                ctx.fillStyle = 'rgba(255,190,40,0.55)';
                ctx.fillRect(R.DROP_X - 30, R.SWEET - 12, 60, 24);
            }
            // The penguin.
            ctx.save(); ctx.translate(p.x, p.y); ctx.rotate(phase === 'drop' ? Math.sin(p.spin) * 0.2 : p.spin);
            ctx.fillStyle = '#1e2a3a'; ctx.beginPath(); ctx.ellipse(0, 0, 14, 20, 0, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#ffffff'; ctx.beginPath(); ctx.ellipse(3, 3, 9, 15, 0, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#ffffff'; ctx.beginPath(); ctx.arc(4, -11, 3, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#000'; ctx.beginPath(); ctx.arc(5, -11, 1.5, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#ff9a1a'; ctx.beginPath(); ctx.moveTo(10, -8); ctx.lineTo(19, -5); ctx.lineTo(10, -3); ctx.fill();
            ctx.fillRect(-6, 18, 6, 4); ctx.fillRect(3, 18, 6, 4);
            ctx.restore();
            ctx.restore();
            // Panel: penguin count, this flight, the total.
            Kit.fillRoundRect(ctx, W - 344, 12, 330, 74, 12, 'rgba(255,255,255,0.82)');
            Kit.fitText(ctx, Kit.format({zh: '第 {i}/{n} 只企鹅', en: 'Penguin {i}/{n}'}, {i: Math.min(R.PENGUINS, st.dists.length + (phase === 'done' ? 0 : 1)), n: R.PENGUINS}), W - 330, 34, 300, 20, {align: 'left', weight: 'bold', color: '#1f4f8f'});
            Kit.fitText(ctx, Kit.format({zh: '总距离 {n} 米  目标 {m} 米', en: 'Total {n} m  goal {m} m'}, {n: total(), m: GOAL}), W - 330, 64, 300, 18, {align: 'left', color: '#2a3a4a'});
            var now = phase === 'fly' || phase === 'slide' ? R.metres(p.x) : phase === 'done' ? st.dists[st.dists.length - 1] : null;
            if (now !== null) Kit.fitText(ctx, now + ' m', W / 2, 60, 240, 40, {align: 'center', weight: 'bold', color: '#1f4f8f'});
            if (phase === 'drop' && st.dists.length === 0) Kit.fitText(ctx, {zh: '企鹅落到黄色区域时挥棒！', en: 'Swing as it falls through the yellow band!'}, W / 2 + 80, 140, 560, 26, {weight: 'bold', color: '#1f4f8f'});
            if (phase === 'fly' && !flapUsed) Kit.fitText(ctx, {zh: '空中再按一次：扑翅', en: 'Press again in the air: flap'}, W / 2, 120, 500, 20, {color: '#1f4f8f'});
            if (label && phase !== 'drop') Kit.fitText(ctx, Kit.t(label), W / 2, 160, 400, 34, {weight: 'bold', color: '#e84a5a'});
            if (phase === 'missed' || (phase === 'done' && st.dists[st.dists.length - 1] === 0)) Kit.fitText(ctx, {zh: '没打中', en: 'Missed'}, W / 2, 160, 400, 34, {weight: 'bold', color: '#5a6a7a'});
        }
    });
})();
