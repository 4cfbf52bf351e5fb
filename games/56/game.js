// 3D熊出没: two bears of our own run down a forest path, seen from behind in perspective. You steer
// the big brown bear between three lanes and make it jump logs; the little honey bear follows and
// copies every move a little late, so a dodge has to work for both. Rocks cannot be jumped.
// Honey jars score; a bump costs a heart (three). The path speeds up as it goes.
// Rules in RulesBears (tested by rules.test.js); projection in the road3d genre file.

var RulesBears = (function () {
    var LANE = 520, ROW = 760, LAG = 0.12, GAP = 330, GRAVITY = 2600, JUMP = 1000, LOG_H = 110;

    var TOP = 3600, TOP_D = (TOP - 1500) / 0.012, LATE = Math.ceil(TOP_D / ROW);
    function speedAt(d) { return Math.min(TOP, 1500 + d * 0.012); }
    // Row k of the path: per lane '' (clear), 'log', 'rock' or 'honey'. Only every other row holds
    // logs and rocks, and never rocks in all three lanes, so both bears always have time and a way
    // through: a clear lane, or from top speed on (row LATE) sometimes only a log to jump: a fallen
    // trunk across the whole path, or two rocks with a log in the third lane.
    function row(seed, k) {
        var r = Kit.rng((seed * 374761393 + k * 668265263) >>> 0), lanes = ['', '', ''];
        if (k < 4 || k % 2 === 0 || !r.chance(Math.min(0.9, 0.45 + k * 0.004))) {
            if (r.chance(0.4)) lanes[r.int(3)] = 'honey';
            return lanes;
        }
        var free = r.int(3);
        if (k >= LATE && r.chance(Math.min(0.7, 0.3 + (k - LATE) * 0.002))) { // more of them the further on
            if (r.chance(0.5)) return ['log', 'log', 'log'];
            lanes = ['rock', 'rock', 'rock'];
            lanes[free] = 'log';
            return lanes;
        }
        for (var i = 0; i < 3; i++) {
            if (i === free) { lanes[i] = r.chance(0.5) ? 'honey' : ''; continue; }
            var q = r();
            lanes[i] = q < 0.45 ? 'rock' : q < 0.85 ? 'log' : '';
        }
        return lanes;
    }
    function fresh(seed) {
        return {seed: seed, d: 0, t: 0, hearts: 3, honey: 0, hurt: 0,
                bears: [{lane: 1, x: 0, y: 0, vy: 0}, {lane: 1, x: 0, y: 0, vy: 0}], queue: [], taken: []};
    }
    // A move: the lead bear (0) makes it now, the follower (1) where the lead made it and a little later.
    function order(s, kind) {
        act(s.bears[0], kind);
        s.queue.push({at: s.t + GAP / speedAt(s.d) + LAG, kind: kind});
    }
    function act(b, kind) {
        if (kind === 'left') b.lane = Math.max(0, b.lane - 1);
        else if (kind === 'right') b.lane = Math.min(2, b.lane + 1);
        else if (kind === 'jump' && b.y <= 0) b.vy = JUMP;
    }
    function laneX(lane) { return (lane - 1) * LANE; }
    // Where bear i is along the path.
    function bearZ(s, i) { return s.d - i * GAP; }
    // One step: {hits: [{bear, kind}], honey: [ids]}. Whatever a bear passes this frame counts, so a
    // long frame cannot carry it through a rock.
    function step(s, dt) {
        var out = {hits: [], honey: []};
        s.t += dt;
        while (s.queue.length && s.queue[0].at <= s.t) act(s.bears[1], s.queue.shift().kind);
        var dz = speedAt(s.d) * dt;
        s.bears.forEach(function (b, i) {
            b.x += Kit.clamp(laneX(b.lane) - b.x, -LANE * 7 * dt, LANE * 7 * dt);
            if (b.y > 0 || b.vy > 0) { b.vy -= GRAVITY * dt; b.y = Math.max(0, b.y + b.vy * dt); if (b.y === 0) b.vy = 0; }
            var z0 = bearZ(s, i), k0 = Math.floor(z0 / ROW), k1 = Math.floor((z0 + dz) / ROW);
            for (var k = k0; k <= k1; k++) {
                if (!Road3D.passed(z0, dz, k * ROW, 0)) continue;
                var lanes = row(s.seed, k), lane = Math.round(b.x / LANE) + 1;
                if (Math.abs(b.x - laneX(lane)) > LANE * 0.35) continue; // between lanes: slips past
                var what = lanes[lane], id = k + ':' + lane;
                if (what === 'honey' && s.taken.indexOf(id) < 0) { s.taken.push(id); s.honey++; out.honey.push(id); }
                if ((what === 'rock' || (what === 'log' && b.y < LOG_H)) && s.hurt <= 0) out.hits.push({bear: i, kind: what});
            }
        });
        s.d += dz;
        s.hurt = Math.max(0, s.hurt - dt);
        if (out.hits.length) { s.hearts--; s.hurt = 1; }
        if (s.taken.length > 30) s.taken = s.taken.slice(-20);
        return out;
    }
    function score(s) { return Math.floor(s.d / 100) + s.honey * 10; }
    function valid(d) {
        return !!d && d.seed >= 0 && [d.d, d.t, d.hurt].every(isFinite) && d.hearts >= 1 && d.hearts <= 3 && d.honey >= 0 &&
            Array.isArray(d.bears) && d.bears.length === 2 && d.bears.every(function (b) { return b && b.lane >= 0 && b.lane <= 2 && isFinite(b.x) && isFinite(b.y) && isFinite(b.vy); }) &&
            Array.isArray(d.queue) && Array.isArray(d.taken);
    }
    return {TOP_D: TOP_D, LATE: LATE, LANE: LANE, ROW: ROW, LAG: LAG, GAP: GAP, LOG_H: LOG_H, speedAt: speedAt, row: row, fresh: fresh, order: order, laneX: laneX,
            bearZ: bearZ, step: step, score: score, valid: valid};
})();

(function () {
    var R = RulesBears, W = 800, H = 450, CAM_H = 500, CAM_BACK = 1400, DEPTH = 1.0, FAR = 60;
    var s, saveAcc = 0, idleT = 0, flash = 0, banner = 0;

    function save(g) { g.saveRound(s); }
    function drawBear(ctx, x, y, sc, big, t, jumpY) {
        var k = sc * (big ? 0.55 : 0.42), body = big ? '#7a4a26' : '#d9a441', dark = big ? '#5a3519' : '#b07f26';
        var bob = Math.abs(Math.sin(t * 12)) * 14 * k, yy = y - bob - jumpY * sc;
        ctx.fillStyle = 'rgba(0,0,0,0.25)'; ctx.beginPath(); ctx.ellipse(x, y, 170 * k, 40 * k, 0, 0, Math.PI * 2); ctx.fill();
        // Legs, round body, head with two round ears, a stub tail: seen from behind.
        var swing = Math.sin(t * 12) * 30 * k;
        ctx.fillStyle = dark;
        ctx.fillRect(x - 110 * k, yy - 80 * k + swing, 70 * k, 80 * k); ctx.fillRect(x + 40 * k, yy - 80 * k - swing, 70 * k, 80 * k);
        ctx.fillStyle = body;
        ctx.beginPath(); ctx.ellipse(x, yy - 190 * k, 150 * k, 140 * k, 0, 0, Math.PI * 2); ctx.fill();
        ctx.beginPath(); ctx.arc(x, yy - 360 * k, 95 * k, 0, Math.PI * 2); ctx.fill();
        ctx.beginPath(); ctx.arc(x - 78 * k, yy - 430 * k, 38 * k, 0, Math.PI * 2); ctx.arc(x + 78 * k, yy - 430 * k, 38 * k, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = dark;
        ctx.beginPath(); ctx.arc(x - 78 * k, yy - 430 * k, 20 * k, 0, Math.PI * 2); ctx.arc(x + 78 * k, yy - 430 * k, 20 * k, 0, Math.PI * 2); ctx.fill();
        ctx.beginPath(); ctx.arc(x, yy - 120 * k, 26 * k, 0, Math.PI * 2); ctx.fill();
        if (!big) { ctx.fillStyle = '#e63946'; ctx.fillRect(x - 70 * k, yy - 290 * k, 140 * k, 26 * k); }
    }
    function drawThing(ctx, what, x, y, sc) {
        if (what === 'log' || what === 'trunk') {
            var w = R.LANE * (what === 'trunk' ? 3.1 : 0.9) * sc, h = 110 * sc;
            Kit.fillRoundRect(ctx, x - w / 2, y - h, w, h, h / 2, '#8b5a2b');
            ctx.fillStyle = '#d9b27c'; ctx.beginPath(); ctx.ellipse(x + w / 2 - h / 2, y - h / 2, h * 0.35, h / 2, 0, 0, Math.PI * 2); ctx.fill();
            ctx.strokeStyle = '#a6763f'; ctx.lineWidth = Math.max(1, 6 * sc); ctx.beginPath(); ctx.ellipse(x + w / 2 - h / 2, y - h / 2, h * 0.18, h * 0.26, 0, 0, Math.PI * 2); ctx.stroke();
        } else if (what === 'rock') {
            var rw = R.LANE * 0.8 * sc, rh = 300 * sc;
            ctx.fillStyle = '#7d8591';
            ctx.beginPath(); ctx.moveTo(x - rw / 2, y); ctx.lineTo(x - rw * 0.42, y - rh * 0.7); ctx.lineTo(x - rw * 0.1, y - rh); ctx.lineTo(x + rw * 0.3, y - rh * 0.85); ctx.lineTo(x + rw / 2, y - rh * 0.3); ctx.lineTo(x + rw / 2, y); ctx.fill();
            ctx.fillStyle = '#a3abb6'; ctx.beginPath(); ctx.moveTo(x - rw * 0.35, y - rh * 0.65); ctx.lineTo(x - rw * 0.1, y - rh * 0.92); ctx.lineTo(x + rw * 0.05, y - rh * 0.6); ctx.fill();
        } else if (what === 'honey') {
            var jw = 120 * sc, jh = 140 * sc, hy = y - 60 * sc;
            Kit.fillRoundRect(ctx, x - jw / 2, hy - jh, jw, jh, jw * 0.3, '#ffb703');
            ctx.fillStyle = '#fb8500'; ctx.fillRect(x - jw * 0.55, hy - jh - 20 * sc, jw * 1.1, 30 * sc);
            ctx.fillStyle = '#fff3c4'; ctx.fillRect(x - jw * 0.25, hy - jh * 0.7, jw * 0.18, jh * 0.4);
        }
    }
    function drawTree(ctx, x, y, sc, kind) {
        var h = 2200 * sc, w = 900 * sc;
        ctx.fillStyle = '#5b3a1e'; ctx.fillRect(x - w * 0.07, y - h * 0.3, w * 0.14, h * 0.3);
        ctx.fillStyle = kind ? '#1f6b3a' : '#2c8a46';
        for (var i = 0; i < 3; i++) {
            var top = y - h + i * h * 0.2, bw = w * (0.55 + i * 0.22);
            ctx.beginPath(); ctx.moveTo(x, top); ctx.lineTo(x + bw / 2, top + h * 0.35); ctx.lineTo(x - bw / 2, top + h * 0.35); ctx.fill();
        }
    }

    Kit.game({
        id: 'game56',
        resumePaused: true,
        title: {zh: '3D熊出没', en: 'Bear Run 3D'},
        subtitle: {zh: '大熊在前，小熊跟着学：换道躲开岩石，跳过木头，收集蜂蜜', en: 'The little bear copies the big one: dodge rocks, jump logs, collect honey'},
        controls: {zh: '←→/AD/左右滑：换道  ↑/W/空格/上滑：跳  点左/中/右：左移/跳/右移  P：暂停  R：重来  M：声音', en: '←→/AD/swipe: lane  ↑/W/Space/swipe up: jump  tap left/middle/right  P: pause  R: restart  M: sound'},
        width: W, height: H,
        lazy: true,
        background: '#102a1c', accent: '#ffb703', panel: '#17402a',
        sounds: {move: Kit.sfx.move, jump: Kit.sfx.jump, honey: Kit.sfx.score, hit: Kit.sfx.boom, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { s = R.fresh(Math.floor(this.rng() * 1e6)); banner = 0; save(this); },
        restore: function (d) {
            if (!R.valid(d)) return false;
            s = R.fresh(d.seed);
            for (var k in s) if (k in d) s[k] = d[k];
            return true;
        },
        update: function (dt) {
            var g = this, was = s.d, out = R.step(s, dt);
            if (was < R.TOP_D && s.d >= R.TOP_D) banner = 4;
            banner = Math.max(0, banner - dt);
            if (out.honey.length) g.play('honey');
            flash = Math.max(0, flash - dt);
            if (out.hits.length) {
                g.play('hit');
                flash = 0.4;
                if (s.hearts <= 0) {
                    g.score = R.score(s);
                    g.over({win: false, detail: Kit.format({zh: '跑了 {d} 米，蜂蜜 {h} 罐', en: '{d} m, {h} honey jars'}, {d: Math.floor(s.d / 100), h: s.honey})});
                    return;
                }
            }
            g.score = R.score(s);
            saveAcc += dt;
            if (saveAcc > 1.5 || out.hits.length) { saveAcc = 0; save(g); }
        },
        idle: function (dt) { idleT += dt; },
        onKey: function (k) {
            var m = {ArrowLeft: 'left', a: 'left', ArrowRight: 'right', d: 'right', ArrowUp: 'jump', w: 'jump', ' ': 'jump'}[k];
            if (m) { R.order(s, m); this.play(m === 'jump' ? 'jump' : 'move'); }
        },
        onSwipe: function (dir) {
            var m = {left: 'left', right: 'right', up: 'jump'}[dir];
            if (m) { R.order(s, m); this.play(m === 'jump' ? 'jump' : 'move'); }
        },
        onTap: function (p) {
            var m = p.x < W / 3 ? 'left' : p.x > W * 2 / 3 ? 'right' : 'jump';
            R.order(s, m);
            this.play(m === 'jump' ? 'jump' : 'move');
        },
        draw: function (ctx) {
            if (this.state === 'play') this.invalidate(); // every frame while playing; screens only on change
            var t = s ? s.t : idleT, d = s ? s.d : idleT * 1500;
            // Evening comes to the forest once the bears run at top speed.
            var sky = ctx.createLinearGradient(0, 0, 0, H * 0.5), dusk = Kit.clamp((d - R.TOP_D) / 40000, 0, 1);
            sky.addColorStop(0, Kit.mix('#7cc6ff', '#3a3f7a', dusk)); sky.addColorStop(1, Kit.mix('#d8f3dc', '#f4a66a', dusk));
            ctx.fillStyle = sky; ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = '#3c8d58';
            ctx.beginPath(); ctx.moveTo(0, H * 0.5);
            for (var hx = 0; hx <= W; hx += 40) ctx.lineTo(hx, H * 0.5 - 40 - 25 * Math.sin(hx * 0.02) - 15 * Math.sin(hx * 0.051));
            ctx.lineTo(W, H * 0.5); ctx.fill();
            var camZ = d - CAM_BACK, cam = {x: s ? s.bears[0].x * 0.5 : 0, y: CAM_H, z: camZ, depth: DEPTH, w: W, h: H};
            ctx.fillStyle = '#4f9a3a'; ctx.fillRect(0, H * 0.5, W, H * 0.5);
            // The path: alternating bands every row.
            var k0 = Math.floor(camZ / R.ROW);
            for (var k = k0 + FAR; k >= k0; k--) {
                var a = Road3D.project(0, 0, Math.max(camZ + 40, k * R.ROW), cam), b = Road3D.project(0, 0, (k + 1) * R.ROW, cam);
                if (!a || !b) continue;
                ctx.fillStyle = k % 2 ? '#5aa845' : '#4f9a3a';
                ctx.fillRect(0, b.y, W, a.y - b.y + 1);
                Road3D.quad(ctx, a.x, a.y + 1, R.LANE * 1.9 * a.s, b.x, b.y, R.LANE * 1.9 * b.s, k % 2 ? '#c9a46a' : '#bf9860');
            }
            // Trees, things in the lanes and the bears, far to near.
            var bears = s ? [0, 1].map(function (i) { return {i: i, z: R.bearZ(s, i)}; }) : [];
            for (var k2 = k0 + FAR; k2 >= k0; k2--) {
                var z = k2 * R.ROW;
                bears.forEach(function (bb) {
                    if (bb.z >= z && bb.z < z + R.ROW) {
                        var b = s.bears[bb.i], p = Road3D.project(b.x, 0, bb.z, cam);
                        if (p && !(flash > 0 && Math.floor(flash * 20) % 2)) drawBear(ctx, p.x, p.y, p.s, bb.i === 0, t + bb.i * 0.3, b.y);
                    }
                });
                if (z <= camZ + 60) continue;
                [-1, 1].forEach(function (side) {
                    var off = 1300 + ((k2 * 7919 + side * 31) % 5 + 5) % 5 * 260, p = Road3D.project(side * off, 0, z, cam);
                    if (p) drawTree(ctx, p.x, p.y, p.s, (k2 + side) % 3 === 0);
                });
                if (!s) continue;
                var lanes = R.row(s.seed, k2);
                if (lanes.join() === 'log,log,log') { // one fallen trunk across the path
                    var tq = Road3D.project(0, 0, z, cam);
                    if (tq) drawThing(ctx, 'trunk', tq.x, tq.y, tq.s);
                    continue;
                }
                for (var li = 0; li < 3; li++) {
                    if (!lanes[li] || (lanes[li] === 'honey' && s.taken.indexOf(k2 + ':' + li) >= 0)) continue;
                    var q = Road3D.project(R.laneX(li), 0, z, cam);
                    if (q) drawThing(ctx, lanes[li], q.x, q.y, q.s);
                }
            }
            if (!s) return;
            Kit.fillRoundRect(ctx, 8, 8, 280, 36, 10, Kit.rgba('#102a1c', 0.7));
            Kit.fitText(ctx, Kit.format({zh: '{d} 米  蜂蜜 {h}', en: '{d} m  Honey {h}'}, {d: Math.floor(s.d / 100), h: s.honey}), 148, 27, 260, 20, {weight: 'bold', color: '#ffffff'});
            if (banner > 0) {
                Kit.fillRoundRect(ctx, 90, 64, W - 180, 96, 16, 'rgba(16,42,28,0.92)');
                Kit.fitText(ctx, {zh: '全速！', en: 'Top speed!'}, W / 2, 92, W - 220, 30, {weight: 'bold', color: '#ffb703'});
                Kit.fitText(ctx, {zh: '倒下的树干横跨小路，两边是岩石时只能跳过中间的木头：大熊跳，小熊也会跳', en: 'Fallen trunks across the path, rocks beside a log: jump, and the little bear jumps after you'},
                            W / 2, 132, W - 220, 18, {lines: 2, color: '#ffffff'});
            }
            for (var i = 0; i < 3; i++) {
                var hx2 = W - 36 - i * 34;
                ctx.fillStyle = i < s.hearts ? '#ff4d6d' : Kit.rgba('#ffffff', 0.3);
                ctx.beginPath(); ctx.arc(hx2 - 6, 24, 8, 0, Math.PI * 2); ctx.arc(hx2 + 6, 24, 8, 0, Math.PI * 2); ctx.fill();
                ctx.beginPath(); ctx.moveTo(hx2 - 14, 27); ctx.lineTo(hx2 + 14, 27); ctx.lineTo(hx2, 42); ctx.fill();
            }
        }
    });
})();
