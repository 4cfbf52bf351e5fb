// 赛车游戏: a three-race cup on perspective roads with curves and hills. Three laps a race against
// five rivals who get quicker race by race; finish in the first three to go on. Bumping into a
// rival's back slows you down, the grass slows you more. Rules in RulesRace (tested by
// rules.test.js); projection and loop arithmetic in the road3d genre file.

var RulesRace = (function () {
    var SEG = 200, ROAD = 2000, MAX = 10000, LAPS = 3, CARLEN = 160, RIVALS = 5;
    var TRACKS = [
        {name: {zh: '湖畔', en: 'Lakeside'}, sky: ['#5fb4ff', '#d9f0ff'], grass: ['#49a84c', '#3f9943'], road: '#6b6f78', rumble: ['#e8e8e8', '#d23a3a'], hill: '#7fb5a4',
         sections: [[50, 0, 0], [70, 2, 0], [50, 0, 0], [60, -3, 1500], [70, 0, -1500], [90, 4, 0], [40, 0, 0], [70, -2, 0], [70, 0, 1800], [50, 3, -1800], [60, 0, 0]]},
        {name: {zh: '峡谷', en: 'Canyon'}, sky: ['#ff9a5c', '#ffe1b8'], grass: ['#d39a5b', '#c78c4e'], road: '#75645a', rumble: ['#f2e3c9', '#8a4b2a'], hill: '#b5643a',
         sections: [[40, 0, 0], [60, -4, 800], [40, 3, -800], [70, 0, 2200], [60, 5, 0], [60, 0, -2200], [50, -5, 0], [40, 2, 0], [80, -3, 1200], [60, 0, -1200], [50, 4, 0], [30, 0, 0]]},
        {name: {zh: '夜城', en: 'Night City'}, sky: ['#0d1033', '#3b2b6b'], grass: ['#1f2e3b', '#1a2733'], road: '#3a3d4a', rumble: ['#ffd23f', '#3a3d4a'], hill: '#2a2050',
         sections: [[40, 0, 0], [50, 5, 0], [40, -5, 1000], [60, 0, -1000], [50, 6, 0], [30, 0, 0], [60, -6, 2000], [50, 0, -2000], [40, 4, 0], [40, -4, 0], [70, 3, 1500], [50, 0, -1500], [30, 0, 0]]}
    ];

    function ease(t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }
    // The segments of a track: curve and height at each end.
    function build(t) {
        var segs = [], y = 0;
        TRACKS[t].sections.forEach(function (s) {
            for (var i = 0; i < s[0]; i++) {
                var into = Math.min(1, i / 10, (s[0] - i) / 10);
                segs.push({curve: s[1] * into, y1: y + s[2] * ease(i / s[0]), y2: y + s[2] * ease((i + 1) / s[0])});
            }
            y += s[2];
        });
        return segs;
    }
    function length(segs) { return segs.length * SEG; }

    // Moves a car forward by dz on the loop and keeps its distance run (a lap is a length of it).
    function advance(car, dz, L) {
        car.z = ((car.z + dz) % L + L) % L;
        car.total += dz;
    }
    // A car coming up behind a rival: gap before the moves, the car's move dp and the rival's move dr
    // this frame. Side by side with it, the car is stopped behind it however long the frame, and
    // slowed to below the rival's pace. Returns the move the car may make.
    function bump(p, r, dp, dr, L) {
        var gap = Road3D.delta(p.z, r.z, L);
        if (gap <= 0 || Math.abs(p.x - r.x) > 0.45 || gap - dp + dr > CARLEN) return dp;
        p.speed = Math.min(p.speed, r.speed * 0.85);
        return Math.min(dp, Math.max(0, gap + dr - CARLEN));
    }
    function rivalPace(race, i) { return MAX * (0.74 + race * 0.05 + i * 0.018); }
    function place(p, rivals) { return 1 + rivals.filter(function (r) { return r.total > p.total; }).length; }
    function points(place) { return [0, 100, 70, 50, 30, 20, 10][place]; }
    // Points banked at the finish of a race in `place` after t seconds: the place's points, and a
    // bonus for a quick race for the first three.
    function finishScore(cup, place, t) { return cup + points(place) + (place <= 3 ? Math.max(0, Math.round(200 - t)) : 0); }
    // The score shown while racing: what the finished races banked, never the distance run, so
    // the record is always a score the player finished with.
    function liveScore(st) { return st.cup || 0; }
    return {SEG: SEG, ROAD: ROAD, MAX: MAX, LAPS: LAPS, CARLEN: CARLEN, RIVALS: RIVALS, TRACKS: TRACKS, build: build, length: length,
            advance: advance, bump: bump, rivalPace: rivalPace, place: place, points: points,
            finishScore: finishScore, liveScore: liveScore};
})();

(function () {
    var R = RulesRace, W = 800, H = 450, CAM_H = 700, CAM_BACK = 1300, DEPTH = 0.9, DRAW = 140, CURVE = 1.2;
    var COLORS = ['#3a86ff', '#8ac926', '#ffca3a', '#c77dff', '#ff595e'];
    var st, segs, L, steer = 0, accel = false, brake = false, pointer = null, saveAcc = 0, banner = null, sky = 0, idleT = 0;

    function startRace(g, race) {
        segs = R.build(race);
        L = R.length(segs);
        st = {race: race, t: 0, countdown: 3, p: {z: 0, x: 0, speed: 0, total: 0}, rivals: []};
        for (var i = 0; i < R.RIVALS; i++) {
            var off = (R.RIVALS - i) * 420;
            st.rivals.push({z: off, x: i % 2 ? 0.45 : -0.45, speed: 0, total: off, lane: i % 2 ? 0.45 : -0.45, wob: i * 1.7});
        }
        banner = {text: R.TRACKS[race].name, t: 2.5};
        save(g);
    }
    function save(g) { g.saveRound({race: st.race, t: st.t, countdown: st.countdown, p: st.p, rivals: st.rivals, cup: st.cup || 0}); }
    function seg(z) { return segs[Math.floor(z / R.SEG) % segs.length]; }
    function roadY(z) { var s = seg(z), f = (z % R.SEG) / R.SEG; return s.y1 + (s.y2 - s.y1) * f; }

    function finish(g) {
        var pl = R.place(st.p, st.rivals);
        st.cup = R.finishScore(st.cup || 0, pl, st.t);
        g.score = st.cup;
        var detail = Kit.format({zh: '第 {r} 场：第 {p} 名', en: 'Race {r}: place {p}'}, {r: st.race + 1, p: pl});
        if (pl > 3) { g.over({win: false, title: {zh: '未进前三', en: 'Out of the top three'}, detail: detail}); return; }
        if (st.race + 1 >= R.TRACKS.length) { g.over({win: true, title: {zh: '赢得奖杯！', en: 'Cup won!'}, detail: detail}); return; }
        var cup = st.cup;
        g.play('win');
        startRace(g, st.race + 1);
        st.cup = cup;
        banner = {text: detail, t: 3};
        save(g);
    }

    // A text over the road scene on a dark backing of its own (pale skies, bright grass).
    function tag(ctx, text, x, y, w, size, opts) {
        var l = Kit.layoutText(ctx, text, w, size, opts), tw = 0;
        l.lines.forEach(function (line) { tw = Math.max(tw, ctx.measureText(line).width); });
        var pad = l.size * 0.3;
        Kit.fillRoundRect(ctx, x - tw / 2 - pad, y - l.height / 2 - pad * 0.3, tw + 2 * pad, l.height + pad * 0.6, pad, 'rgba(16,21,34,0.8)');
        Kit.fitText(ctx, text, x, y, w, size, opts);
    }
    function drawCar(ctx, x, y, s, color, lean) {
        var w = 520 * s, h = 250 * s;
        if (w < 2) return;
        ctx.save();
        ctx.translate(x, y);
        ctx.rotate(lean * 0.04);
        ctx.fillStyle = 'rgba(0,0,0,0.3)'; ctx.fillRect(-w * 0.55, -h * 0.08, w * 1.1, h * 0.12);
        ctx.fillStyle = '#1b1b1b'; ctx.fillRect(-w * 0.5, -h * 0.35, w * 0.22, h * 0.35); ctx.fillRect(w * 0.28, -h * 0.35, w * 0.22, h * 0.35);
        Kit.fillRoundRect(ctx, -w * 0.46, -h * 0.78, w * 0.92, h * 0.6, h * 0.12, color);
        Kit.fillRoundRect(ctx, -w * 0.32, -h, w * 0.64, h * 0.32, h * 0.1, Kit.shade(color, -0.25));
        ctx.fillStyle = '#9fd3ff'; ctx.fillRect(-w * 0.26, -h * 0.94, w * 0.52, h * 0.2);
        ctx.fillStyle = '#ff3b3b'; ctx.fillRect(-w * 0.42, -h * 0.6, w * 0.14, h * 0.1); ctx.fillRect(w * 0.28, -h * 0.6, w * 0.14, h * 0.1);
        ctx.fillStyle = '#222'; ctx.fillRect(-w * 0.2, -h * 0.42, w * 0.4, h * 0.12);
        ctx.restore();
    }
    function drawTree(ctx, x, y, s, dark) {
        var h = 1500 * s, w = 700 * s;
        if (h < 2) return;
        ctx.fillStyle = '#6b4a2a'; ctx.fillRect(x - w * 0.08, y - h * 0.35, w * 0.16, h * 0.35);
        ctx.fillStyle = dark ? '#2b5d3a' : '#2f8a3c';
        ctx.beginPath(); ctx.moveTo(x, y - h); ctx.lineTo(x + w / 2, y - h * 0.28); ctx.lineTo(x - w / 2, y - h * 0.28); ctx.fill();
    }
    function drawLamp(ctx, x, y, s) {
        var h = 1700 * s;
        if (h < 2) return;
        ctx.fillStyle = '#5b5f73'; ctx.fillRect(x - 30 * s, y - h, 60 * s, h);
        ctx.fillStyle = '#ffe66d'; ctx.beginPath(); ctx.arc(x, y - h, 110 * s, 0, Math.PI * 2); ctx.fill();
    }

    Kit.game({
        id: 'game42',
        resumePaused: true,
        title: {zh: '赛车游戏', en: 'Road Racer'},
        subtitle: {zh: '三场比赛，每场三圈；进入前三名才能晋级', en: 'Three races of three laps; finish in the top three to go on'},
        controls: {zh: '↑/W：加速  ↓/S：刹车  ←→/AD：转向  按住屏幕：加速并朝手指转向  P：暂停  R：重来  M：声音', en: '↑/W: throttle  ↓/S: brake  ←→/AD: steer  hold the screen: drive towards it  P R M'},
        width: W, height: H,
        lazy: true,
        background: '#101522', accent: '#ffca3a', panel: '#1c2440',
        sounds: {bump: Kit.sfx.hit, beep: {freq: 660, dur: 0.12, wave: 'square', vol: 0.25}, go: {freq: 990, dur: 0.3, wave: 'square', vol: 0.25},
                 lap: Kit.sfx.score, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { startRace(this, 0); st.cup = 0; },
        restore: function (d) {
            if (!d || !(d.race >= 0 && d.race < R.TRACKS.length) || !d.p || !Array.isArray(d.rivals) || d.rivals.length !== R.RIVALS) return false;
            var nums = [d.t, d.countdown, d.p.z, d.p.x, d.p.speed, d.p.total, d.cup];
            d.rivals.forEach(function (r) { nums.push(r && r.z, r && r.x, r && r.speed, r && r.total, r && r.lane, r && r.wob); });
            if (!nums.every(function (v) { return typeof v === 'number' && isFinite(v); })) return false;
            startRace(this, d.race);
            if (d.p.z < 0 || d.p.z >= L) return false;
            st.t = d.t; st.countdown = d.countdown; st.p = d.p; st.rivals = d.rivals; st.cup = d.cup;
            this.score = R.liveScore(st); // a round saved by an older version kept its distance score
            banner = null;
            return true;
        },
        update: function (dt) {
            var g = this, p = st.p;
            idleT += dt;
            if (banner) { banner.t -= dt; if (banner.t <= 0) banner = null; }
            if (st.countdown > 0) {
                var before = Math.ceil(st.countdown);
                st.countdown -= dt;
                if (Math.ceil(st.countdown) !== before) g.play(st.countdown <= 0 ? 'go' : 'beep');
                return;
            }
            st.t += dt;
            var k = this.keys;
            var dir = (k.ArrowRight || k.d ? 1 : 0) - (k.ArrowLeft || k.a ? 1 : 0), gas = k.ArrowUp || k.w, stop = k.ArrowDown || k.s;
            if (pointer) { gas = true; dir = Kit.clamp((pointer.x - W / 2) / (W / 4), -1, 1); }
            steer = dir;
            var sp = p.speed / R.MAX, here = seg(p.z);
            if (gas) p.speed += R.MAX / 3.2 * dt; else if (stop) p.speed -= R.MAX * 0.9 * dt; else p.speed -= R.MAX * 0.18 * dt;
            p.x += dir * dt * 2.2 * Math.min(1, sp * 1.6);
            p.x -= dt * 2 * sp * sp * here.curve * 0.12;
            if (Math.abs(p.x) > 1.05 && p.speed > R.MAX / 4) p.speed -= R.MAX * 0.9 * dt;
            p.x = Kit.clamp(p.x, -2.3, 2.3);
            p.speed = Kit.clamp(p.speed, 0, R.MAX);
            var lapsBefore = Road3D.laps(p.total, L);
            var dp = p.speed * dt;
            st.rivals.forEach(function (r, i) {
                var pace = R.rivalPace(st.race, i), curve = Math.abs(seg(r.z).curve);
                r.speed += (pace * (1 - curve * 0.02) - r.speed) * Math.min(1, dt * 0.8);
                r.x = r.lane + Math.sin(st.t * 0.4 + r.wob) * 0.25;
                var dr = r.speed * dt;
                var was = dp;
                dp = R.bump(p, r, dp, dr, L);
                if (dp < was) g.play('bump');
                R.advance(r, dr, L);
            });
            R.advance(p, dp, L);
            var lapsNow = Road3D.laps(p.total, L);
            if (lapsNow > lapsBefore) {
                if (lapsNow >= R.LAPS) { finish(g); return; }
                g.play('lap');
                banner = {text: Kit.format({zh: '第 {n} 圈', en: 'Lap {n}'}, {n: lapsNow + 1}), t: 1.5};
            }
            sky += here.curve * sp * dt * 0.02;
            g.score = R.liveScore(st);
            saveAcc += dt;
            if (saveAcc > 1) { saveAcc = 0; save(g); }
        },
        idle: function (dt) { idleT += dt; },
        onPointerDown: function (q) { pointer = q; },
        onPointerMove: function (q) { if (q.down) pointer = q; },
        onPointerUp: function () { pointer = null; },
        draw: function (ctx) {
            if (this.state === 'play') this.invalidate(); // every frame while playing; screens only on change
            var tr = R.TRACKS[st ? st.race : 0], skyG = ctx.createLinearGradient(0, 0, 0, H / 2);
            skyG.addColorStop(0, tr.sky[0]); skyG.addColorStop(1, tr.sky[1]);
            ctx.fillStyle = skyG; ctx.fillRect(0, 0, W, H);
            // Hills on the horizon slide sideways with the curves.
            ctx.fillStyle = tr.hill;
            var off = ((sky * 400) % 200 + 200) % 200;
            ctx.beginPath(); ctx.moveTo(0, H / 2 + 10);
            for (var hx = -off - 200; hx <= W + 200; hx += 100) ctx.lineTo(hx, H / 2 - 30 - 30 * Math.abs(Math.sin(hx * 0.013 + 1)));
            ctx.lineTo(W, H / 2 + 10); ctx.fill();
            if (!segs) { segs = R.build(0); L = R.length(segs); }
            var p = st ? st.p : {z: (idleT * 3000) % L, x: 0, speed: 0};
            var camZ = p.z - CAM_BACK, cam = {x: p.x * R.ROAD, y: roadY(((p.z % L) + L) % L) + CAM_H, z: camZ, depth: DEPTH, w: W, h: H};
            var base = Math.floor(camZ / R.SEG), f = (camZ / R.SEG) - base, x = 0, dx = -seg(((base * R.SEG) % L + L) % L).curve * f * CURVE, maxy = H;
            var shown = [];
            for (var n = 0; n < DRAW; n++) {
                var idx = ((base + n) % segs.length + segs.length) % segs.length, s = segs[idx], z1 = (base + n) * R.SEG;
                var a = Road3D.project(x, s.y1, z1, cam), b = Road3D.project(x + dx, s.y2, z1 + R.SEG, cam);
                x += dx; dx += s.curve * CURVE;
                if (!a || !b) continue;
                shown.push({idx: idx, a: a, b: b, clip: maxy});
                if (b.y >= maxy || a.y <= b.y - 0.5) continue;
                var alt = Math.floor(idx / 3) % 2, rw1 = R.ROAD * a.s, rw2 = R.ROAD * b.s;
                ctx.fillStyle = tr.grass[alt]; ctx.fillRect(0, b.y, W, a.y - b.y + 1);
                Road3D.quad(ctx, a.x, a.y + 1, rw1 * 1.15, b.x, b.y, rw2 * 1.15, tr.rumble[alt]);
                Road3D.quad(ctx, a.x, a.y + 1, rw1, b.x, b.y, rw2, tr.road);
                if (alt) { Road3D.quad(ctx, a.x, a.y + 1, rw1 * 0.03, b.x, b.y, rw2 * 0.03, '#f5f5f5'); }
                if (idx < 2) Road3D.quad(ctx, a.x, a.y + 1, rw1, b.x, b.y, rw2, idx % 2 ? '#222' : '#f5f5f5');
                maxy = b.y;
            }
            // Roadside things and rivals, far to near.
            var dark = tr.name.en === 'Night City';
            for (var i = shown.length - 1; i >= 0; i--) {
                var e = shown[i];
                if (e.idx % 8 === 0 && e.a.y < e.clip + 2) {
                    [-1, 1].forEach(function (side) {
                        var px = e.a.x + side * R.ROAD * e.a.s * (1.6 + (e.idx % 24) / 24);
                        if (dark) drawLamp(ctx, px, e.a.y, e.a.s); else drawTree(ctx, px, e.a.y, e.a.s, e.idx % 16 === 0);
                    });
                }
                if (!st) continue;
                st.rivals.forEach(function (r, ri) {
                    if (Math.floor(r.z / R.SEG) !== e.idx || e.a.y > e.clip + 2) return;
                    var fz = (r.z % R.SEG) / R.SEG, sx = Kit.lerp(e.a.x, e.b.x, fz), sy = Kit.lerp(e.a.y, e.b.y, fz), ss = Kit.lerp(e.a.s, e.b.s, fz);
                    drawCar(ctx, sx + r.x * R.ROAD * ss, sy, ss, COLORS[ri], 0);
                });
            }
            if (!st) return;
            var me = Road3D.project(p.x * R.ROAD, roadY(p.z), camZ + CAM_BACK, cam) || {x: W / 2, y: H - 40, s: 0.2};
            drawCar(ctx, W / 2, me.y, me.s, '#ff7a00', steer);
            // Lap, place, speed and time.
            var lap = Math.min(R.LAPS, Road3D.laps(p.total, L) + 1), pl = R.place(p, st.rivals);
            Kit.fillRoundRect(ctx, 8, 8, 300, 40, 10, Kit.rgba('#101522', 0.8));
            Kit.fitText(ctx, Kit.format({zh: '第 {l}/{m} 圈   第 {p}/6 名', en: 'Lap {l}/{m}   Place {p}/6'}, {l: lap, m: R.LAPS, p: pl}), 158, 28, 284, 22, {weight: 'bold', color: '#ffffff'});
            Kit.fillRoundRect(ctx, W - 208, 8, 200, 40, 10, Kit.rgba('#101522', 0.8));
            Kit.fitText(ctx, Math.round(p.speed / R.MAX * 240) + ' km/h  ' + st.t.toFixed(1) + 's', W - 108, 28, 184, 22, {weight: 'bold', color: '#ffca3a'});
            if (st.countdown > 0) tag(ctx, String(Math.ceil(st.countdown)), W / 2, H / 2 - 40, 200, 90, {weight: 'bold', color: '#ffffff'});
            if (banner) tag(ctx, Kit.t(banner.text), W / 2, st.countdown > 0 ? 86 : H / 2 - 110, W * 0.8, 40, {weight: 'bold', color: '#ffffff'}); // above the countdown
        }
    });
})();
