// 疯狂打企鹅: a penguin drops past a polar bear on an ice ledge; swing the bat as it falls by.
// The lower half of its fall has a sweet spot: hit there and it flies furthest; early hits go high
// and short, late ones flat. Sleeping seals along the field bounce it on, snowdrifts stop it dead,
// and one flap in the air buys a little more. Five penguins make a stage, whose distances must add
// up to its goal; later stages bring wind, holes in the ice, gulls that lift a penguin on, quicker
// drops and a narrower timing window. Rules in RulesPenguin (tested by rules.test.js).

var RulesPenguin = (function () {
    var W = 960, H = 540, GROUND = 470, LEDGE = {x: 150, y: 360}, DROP_X = 206, SWEET = 330, WINDOW = 70, PX_PER_M = 10, GRAV = 620;
    var PENGUINS = 5, PR = 16, TOP = 210, HOLE = 34, GULL = 20;
    // The stages of a run. Each adds something to the field or the air and asks for its own total
    // over five penguins; past the table the goal keeps rising and the drop gets quicker.
    var STAGES = [
        {goal: 2100},
        {goal: 2200, wind: 80},
        {goal: 2000, wind: 80, holes: 0.25},
        {goal: 2300, wind: 90, holes: 0.25, gulls: 0.5, drop: 1.15},
        {goal: 2400, wind: 100, holes: 0.3, gulls: 0.5, drop: 1.25, window: 58}
    ];
    function stage(n) {
        var i = Math.max(1, Math.min(n, STAGES.length)), s = STAGES[i - 1], more = Math.max(0, n - STAGES.length);
        return {n: n, goal: s.goal + more * 80, wind: s.wind || 0, holes: s.holes || 0, gulls: s.gulls || 0,
                drop: Math.min(1.6, (s.drop || 1) + more * 0.06), window: Math.max(46, (s.window || WINDOW) - more * 2)};
    }
    // The wind for penguin k of a stage (px/s², + blows along the field), fixed by the round's seed.
    function windFor(st, seed, k) {
        if (!st.wind) return 0;
        var r = Kit.rng(seed * 31 + st.n * 977 + k * 7);
        return Math.round((r() * 2 - 1) * st.wind);
    }

    // Launch velocity for a swing while the penguin is at height `y` (with a timing window of
    // `win` either side of the sweet spot), or null if it is out of reach.
    function launch(y, win) {
        var off = (y - SWEET) / (win || WINDOW);
        if (off < -1 || off > 1) return null;
        var quality = 1 - Math.pow(Math.abs(off), 1.25), sp = 420 + 880 * quality, ang = (40 - off * 28) * Math.PI / 180;
        return {vx: Math.cos(ang) * sp, vy: -Math.sin(ang) * sp, quality: quality};
    }
    // Field objects for the stretch [from, to) of the field (x in px), from a seeded random source:
    // seals and drifts on the snow; from later stages on, holes in the ice and gulls in the air.
    function objectsBetween(from, to, rng, st) {
        var out = [], x = Math.max(from, 700), holes = st ? st.holes : 0, gulls = st ? st.gulls : 0;
        while (x < to) {
            x += 260 + rng() * 520;
            if (x >= to) break;
            var k = rng();
            out.push({kind: k < holes ? 'hole' : k < 0.62 ? 'seal' : 'drift', x: x});
            if (gulls && rng() < gulls) out.push({kind: 'gull', x: x + 120 + rng() * 140, y: GROUND - 170 - rng() * 190});
        }
        return out;
    }
    // Moves the penguin {x, y, vx, vy} for dt seconds over the field, `wind` pushing it while in the
    // air. The path is swept against the seals, gulls (round) and the drifts, so a fast penguin
    // cannot fly through one between frames. A penguin that comes down on a hole, or slides into
    // one, drops in. Returns 'seal', 'gull', 'drift', 'hole', 'ground', 'stopped' or null.
    function step(p, dt, objs, wind) {
        var x0 = p.x, y0 = p.y, onSnow = y0 >= GROUND - PR - 0.5;
        p.vy += GRAV * dt;
        if (!onSnow && wind) p.vx = Math.max(0, p.vx + wind * dt);
        var x1 = x0 + p.vx * dt, y1 = y0 + p.vy * dt, ev = null, i, o;
        for (i = 0; i < objs.length; i++) {
            o = objs[i];
            if (o.used || o.kind === 'hole') continue;
            var t = o.kind === 'seal' ? Shoot.sweepCircle(x0, y0, x1, y1, o.x, GROUND - 14, 30 + PR)
                : o.kind === 'gull' ? Shoot.sweepCircle(x0, y0, x1, y1, o.x, o.y, GULL + PR)
                : (Shoot.sweepRect(x0, y0, x1, y1, {x: o.x - 30, y: GROUND - 34, w: 60, h: 34}, PR) || {t: -1}).t;
            if (t < 0) continue;
            o.used = true;
            p.x = x0 + (x1 - x0) * t; p.y = Math.min(y0 + (y1 - y0) * t, GROUND - PR);
            if (o.kind === 'seal') { p.vy = -Math.max(300, Math.abs(p.vy) * 0.7); p.vx = Math.max(p.vx, 0) * 0.9 + 60; return 'seal'; }
            if (o.kind === 'gull') { p.vy = -Math.max(320, Math.abs(p.vy) * 0.7); p.vx = Math.max(p.vx, 0) + 80; return 'gull'; }
            p.vx *= 0.4; p.vy = 0;
            return 'drift';
        }
        if (y1 >= GROUND - PR) {
            y1 = GROUND - PR;
            // Where it meets the snow this step: the landing point, or the whole slide.
            var a = onSnow ? Math.min(x0, x1) : x1, b = Math.max(x0, x1);
            for (i = 0; i < objs.length; i++) {
                o = objs[i];
                if (o.kind !== 'hole' || b < o.x - HOLE + PR * 0.5 || a > o.x + HOLE - PR * 0.5) continue;
                p.x = Kit.clamp(x1, o.x - HOLE + PR, o.x + HOLE - PR); p.y = GROUND - PR; p.vx = 0; p.vy = 0;
                return 'hole';
            }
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
            HOLE: HOLE, GOAL: STAGES[0].goal, STAGES: STAGES.length, stage: stage, windFor: windFor,
            launch: launch, objectsBetween: objectsBetween, step: step, cameraY: cameraY, metres: metres};
})();

(function () {
    var R = RulesPenguin, W = R.W, H = R.H, G = R.GROUND;
    var st, p, phase, objs, madeTo, swing = 0, camX = 0, camY = 0, flapUsed = false, wait = 0, snow = [], label = null, objRng, wind = 0, splash = 0;
    // What each stage brings, told as it begins.
    var NEWS = [null, {zh: '起风了：风在空中推着企鹅', en: 'Wind: it pushes the penguin in the air'},
                {zh: '冰窟窿：落进去就停下', en: 'Holes in the ice: a penguin that lands in one stops there'},
                {zh: '海鸥：撞上去能再飞一段', en: 'Gulls: fly into one for a lift'},
                {zh: '企鹅落得更快，击球点更窄', en: 'Quicker drops and a narrower sweet spot'}];

    (function () { var r = Kit.rng(50); for (var i = 0; i < 60; i++) snow.push([r() * W, r() * H, 1 + r() * 2, 20 + r() * 30]); })();
    function total() { return st.dists.reduce(function (a, b) { return a + b; }, 0); }
    function stage() { return R.stage(st.stage); }
    function save(g) { g.saveRound({st: st}); }
    function nextPenguin(g) {
        if (st.dists.length >= R.PENGUINS) {
            var t = total(), goal = stage().goal;
            if (t < goal) {
                g.over({win: false, title: st.stage > 1 ? Kit.format({zh: '止步第 {n} 关', en: 'Out at stage {n}'}, {n: st.stage}) : {zh: '五只企鹅都打完了', en: 'All five penguins flown'},
                        detail: Kit.format({zh: '本关 {n} 米，目标 {m} 米', en: '{n} m of the {m} m goal'}, {n: t, m: goal}), score: st.banked + t});
                return;
            }
            // Stage cleared: its metres are banked and the next stage begins after its banner.
            st.banked += t;
            st.stage++;
            st.dists = [];
            g.score = st.banked;
            g.play('stage');
            phase = 'intro';
            camX = 0; camY = 0; objs = [];
            wind = R.windFor(stage(), st.seed, 0);
            wait = 2.4;
            label = null;
            save(g);
            return;
        }
        var sg = stage();
        p = {x: R.DROP_X, y: -30, vx: 0, vy: (60 + st.dists.length * 15) * sg.drop, spin: 0};
        wind = R.windFor(sg, st.seed, st.dists.length);
        phase = 'drop';
        objRng = Kit.rng(st.seed + st.dists.length * 7919 + (st.stage - 1) * 104729);
        objs = []; madeTo = 0;
        camX = 0; camY = 0; flapUsed = false; wait = 0; label = null;
        save(g);
    }
    function act(g) {
        if (phase === 'drop' && swing <= 0) {
            swing = 0.3;
            g.play('swing');
            var v = R.launch(p.y, stage().window);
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
        g.score = st.banked + total();
        phase = 'done';
        wait = 1.4;
        save(g);
    }

    Kit.game({
        id: 'game50',
        resumePaused: true,
        title: {zh: '疯狂打企鹅', en: 'Penguin Bat'},
        subtitle: {zh: '企鹅落下时挥棒，击球点越准飞得越远；每关五只企鹅，总距离达标才能过关', en: 'Swing as the penguin falls past: the better the timing, the further it flies. Five penguins a stage must reach its goal'},
        controls: {zh: '空格/点击：挥棒（空中再按一次：扑翅）  P：暂停  R：重来  M：声音',
                   en: 'Space/click: swing (again in the air: one flap)  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#bfe3ff', accent: '#1f4f8f', panel: 'rgba(255,255,255,0.92)',
        sounds: {swing: {freq: 300, to: 120, dur: 0.1, wave: 'noise', vol: 0.25}, hit: Kit.sfx.hit, perfect: Kit.sfx.score,
                 flap: Kit.sfx.jump, seal: {freq: 200, to: 500, dur: 0.15, wave: 'sine', vol: 0.4}, thud: {freq: 120, to: 60, dur: 0.12, wave: 'triangle', vol: 0.4},
                 splash: {freq: 400, to: 80, dur: 0.3, wave: 'noise', vol: 0.3}, gull: {freq: 900, to: 1300, dur: 0.12, wave: 'triangle', vol: 0.3},
                 stage: Kit.sfx.win, win: Kit.sfx.win, lose: Kit.sfx.lose},

        newRound: function () {
            st = {dists: [], seed: 1 + this.rng.int(1e6), stage: 1, banked: 0};
            nextPenguin(this);
        },
        restore: function (data) {
            var s = data && data.st;
            if (!s || !Array.isArray(s.dists) || s.dists.length >= R.PENGUINS || !s.dists.every(function (d) { return d >= 0 && d < 1e5; }) || typeof s.seed !== 'number') return false;
            // A round saved before the game had stages is a round of the first stage.
            if (s.stage === undefined && s.banked === undefined) { s.stage = 1; s.banked = 0; }
            if (!(s.stage >= 1 && s.stage < 100 && Math.floor(s.stage) === s.stage) || !(s.banked >= 0 && s.banked < 1e7)) return false;
            st = s;
            this.score = st.banked + total();
            nextPenguin(this);
            return true;
        },
        update: function (dt) {
            var g = this;
            swing = Math.max(0, swing - dt);
            p.spin += dt * (phase === 'fly' ? 8 : 2);
            splash = Math.max(0, splash - dt);
            if (phase === 'intro') {
                wait -= dt;
                if (wait <= 0) nextPenguin(g);
            } else if (phase === 'drop') {
                p.vy += R.PX_PER_M * 9.8 * 0.5 * stage().drop * dt;
                p.y += p.vy * dt;
                if (p.y > R.SWEET + stage().window + 90) { phase = 'missed'; }
            } else if (phase === 'missed') {
                p.vy += 600 * dt; p.y += p.vy * dt;
                if (p.y >= G - R.PR) { p.y = G - R.PR; land(g); }
            } else if (phase === 'fly' || phase === 'slide') {
                if (p.x + W > madeTo) { objs = objs.concat(R.objectsBetween(madeTo, madeTo + 2000, objRng, stage())); madeTo += 2000; }
                var ev = R.step(p, dt, objs, wind);
                if (ev === 'seal') g.play('seal');
                if (ev === 'gull') g.play('gull');
                if (ev === 'hole') { g.play('splash'); splash = 1; label = {zh: '扑通！', en: 'Splash!'}; land(g); return; }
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
        onKey: function (k) { if (k === ' ' || k === 'Enter' || k === 'ArrowUp' || k === 'w') { if (phase === 'intro') wait = Math.min(wait, 0.4); else act(this); } },
        onPointerDown: function () { if (phase === 'intro') wait = Math.min(wait, 0.4); else act(this); },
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
                var sx = ((s[0] - camX * 0.5 + wind * g.time * 0.4) % W + W) % W, sy = (s[1] + g.time * s[3]) % H;
                ctx.fillStyle = 'rgba(255,255,255,0.8)'; ctx.fillRect(sx, sy, s[2], s[2]);
            });
            if (!st) return;
            ctx.save(); ctx.translate(-camX, -camY);
            // Distance marks.
            for (var m = 50; m * R.PX_PER_M + R.LEDGE.x < camX + W + 100; m += 50) {
                var mx = R.LEDGE.x + m * R.PX_PER_M;
                if (mx < camX - 60) continue;
                ctx.fillStyle = '#8aa8c0'; ctx.fillRect(mx - 1, G, 2, 14);
                Kit.fitText(ctx, m + 'm', mx, G + 30, 60, 16, {color: '#46657d'});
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
                if (o.kind === 'hole') {
                    ctx.fillStyle = '#9ccbe8'; ctx.beginPath(); ctx.ellipse(o.x, G + 3, R.HOLE + 6, 9, 0, 0, Math.PI * 2); ctx.fill();
                    ctx.fillStyle = '#1d4f7a'; ctx.beginPath(); ctx.ellipse(o.x, G + 4, R.HOLE, 6, 0, 0, Math.PI * 2); ctx.fill();
                    return;
                }
                if (o.kind === 'gull') {
                    if (o.used) return;
                    var fl = Math.sin(g.time * 9 + o.x) * 10;
                    ctx.strokeStyle = '#5a6470'; ctx.lineWidth = 4; ctx.lineCap = 'round';
                    ctx.beginPath(); ctx.moveTo(o.x - 26, o.y - 4 - fl); ctx.quadraticCurveTo(o.x - 12, o.y - 14, o.x, o.y); ctx.quadraticCurveTo(o.x + 12, o.y - 14, o.x + 26, o.y - 4 - fl); ctx.stroke();
                    ctx.lineCap = 'butt';
                    ctx.fillStyle = '#ffffff'; ctx.beginPath(); ctx.ellipse(o.x, o.y + 2, 13, 7, 0, 0, Math.PI * 2); ctx.fill();
                    ctx.fillStyle = '#ffb020'; ctx.beginPath(); ctx.moveTo(o.x + 12, o.y); ctx.lineTo(o.x + 20, o.y + 2); ctx.lineTo(o.x + 12, o.y + 4); ctx.fill();
                    return;
                }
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
                // The reach of a swing (pale) and its sweet spot (gold).
                var wn = stage().window;
                ctx.fillStyle = 'rgba(255,190,40,0.16)';
                ctx.fillRect(R.DROP_X - 30, R.SWEET - wn, 60, wn * 2);
                ctx.fillStyle = 'rgba(255,190,40,0.55)';
                ctx.fillRect(R.DROP_X - 30, R.SWEET - 12, 60, 24);
            }
            // The penguin.
            if (phase !== 'intro') { ctx.save(); ctx.translate(p.x, p.y); ctx.rotate(phase === 'drop' ? Math.sin(p.spin) * 0.2 : p.spin);
            ctx.fillStyle = '#1e2a3a'; ctx.beginPath(); ctx.ellipse(0, 0, 14, 20, 0, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#ffffff'; ctx.beginPath(); ctx.ellipse(3, 3, 9, 15, 0, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#ffffff'; ctx.beginPath(); ctx.arc(4, -11, 3, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#000'; ctx.beginPath(); ctx.arc(5, -11, 1.5, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#ff9a1a'; ctx.beginPath(); ctx.moveTo(10, -8); ctx.lineTo(19, -5); ctx.lineTo(10, -3); ctx.fill();
            ctx.fillRect(-6, 18, 6, 4); ctx.fillRect(3, 18, 6, 4);
            ctx.restore(); }
            ctx.restore();
            // Panel: stage and penguin, the stage's total against its goal, the wind.
            var sg = stage();
            Kit.fillRoundRect(ctx, W - 344, 12, 330, sg.wind ? 104 : 78, 12, 'rgba(255,255,255,0.86)');
            Kit.fitText(ctx, Kit.format({zh: '第 {s} 关 · 第 {i}/{n} 只', en: 'Stage {s} · penguin {i}/{n}'}, {s: st.stage, i: Math.min(R.PENGUINS, st.dists.length + (phase === 'done' ? 0 : 1)), n: R.PENGUINS}), W - 330, 34, 300, 20, {align: 'left', weight: 'bold', color: '#1f4f8f'});
            Kit.fitText(ctx, Kit.format({zh: '本关 {n} 米 / 目标 {m} 米', en: '{n} m of {m} m'}, {n: total(), m: sg.goal}), W - 330, 64, 300, 18, {align: 'left', color: '#2a3a4a'});
            if (sg.wind) {
                var wa = Math.abs(wind) < 5 ? '·' : wind > 0 ? '→' : '←';
                Kit.fitText(ctx, Kit.format({zh: '风 {a} {n}', en: 'Wind {a} {n}'}, {a: wa, n: Math.round(Math.abs(wind) / 10)}), W - 330, 94, 300, 18, {align: 'left', weight: 'bold', color: wind < -4 ? '#a02a2a' : '#1d6a3a'});
            }
            if (phase === 'intro') {
                Kit.fillRoundRect(ctx, W / 2 - 300, 150, 600, 120, 16, 'rgba(255,255,255,0.9)');
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Stage {n}'}, {n: st.stage}), W / 2, 186, 560, 36, {weight: 'bold', color: '#1f4f8f'});
                var news = NEWS[st.stage - 1] || (st.stage > NEWS.length ? {zh: '目标更远，企鹅更快', en: 'A longer goal, a quicker drop'} : null);
                Kit.fitText(ctx, news ? Kit.t(news) : '', W / 2, 224, 560, 20, {color: '#2a3a4a'});
                Kit.fitText(ctx, Kit.format({zh: '目标 {m} 米', en: 'Goal {m} m'}, {m: sg.goal}), W / 2, 252, 560, 20, {weight: 'bold', color: '#2a3a4a'});
            }
            var now = phase === 'fly' || phase === 'slide' ? R.metres(p.x) : phase === 'done' ? st.dists[st.dists.length - 1] : null;
            if (now !== null) Kit.fitText(ctx, now + ' m', W / 2, 60, 240, 40, {align: 'center', weight: 'bold', color: '#1f4f8f'});
            if (phase === 'drop' && st.dists.length === 0) Kit.fitText(ctx, {zh: '企鹅落到黄色区域时挥棒！', en: 'Swing as it falls through the yellow band!'}, W / 2 + 80, 140, 560, 26, {weight: 'bold', color: '#1f4f8f'});
            if (phase === 'fly' && !flapUsed) Kit.fitText(ctx, {zh: '空中再按一次：扑翅', en: 'Press again in the air: flap'}, W / 2, 120, 500, 20, {color: '#1f4f8f'});
            if (label && phase !== 'drop') Kit.fitText(ctx, Kit.t(label), W / 2, 160, 400, 34, {weight: 'bold', color: '#e84a5a'});
            if (phase === 'missed' || (phase === 'done' && st.dists[st.dists.length - 1] === 0)) Kit.fitText(ctx, {zh: '没打中', en: 'Missed'}, W / 2, 160, 400, 34, {weight: 'bold', color: '#5a6a7a'});
        }
    });
})();
