// 激流勇进: a raft runs down a winding river between rocks and drifting logs. Steer left and right,
// paddle to go faster or hold back; the current quickens and the river narrows. Every 500 m a flag
// marks a checkpoint; reaching the sea at 3000 m wins. Three hearts; banks only slow the raft.

var RulesRaft = (function () {
    var W = 480, H = 720, RY = 560, RR = 18, SEG = 400, ROW = 130, GOAL = 30000, FLAG = 5000;

    // The river at distance d (pixels; ten to a metre): its middle and half width.
    function river(d) {
        // The banks wind within the view: a wide river swings less than a narrow one.
        var hw = Math.max(100, 175 - d / 500) + 18 * Math.sin(d / 500);
        return {cx: W / 2 + (W / 2 - hw - 34) * (0.68 * Math.sin(d / 900) + 0.32 * Math.sin(d / 370 + 1)), hw: hw};
    }
    function current(d) { return Math.min(300, 130 + d / 200); }

    // Obstacles of segment k (distance k·SEG to (k+1)·SEG), the same for the same seed: one per row
    // of ROW pixels at most, so there is always room to steer round them. A row starts only where a
    // whole ROW is left before the next segment, so rows stay ROW apart across segment borders too.
    function segment(seed, k) {
        var out = [];
        if (k < 2) return out;
        var r = Kit.rng((seed + k * 2654435761) >>> 0), busy = Math.min(0.95, 0.45 + k * 0.01);
        for (var d = k * SEG; d + ROW <= (k + 1) * SEG; d += ROW) {
            if (r() > busy) { if (r() < 0.5) out.push({kind: 'coin', d: d + ROW / 2, off: r.range(-0.6, 0.6)}); continue; }
            if (r() < Math.min(0.5, 0.15 + k * 0.006)) out.push({kind: 'log', d: d, len: Math.max(50, Math.min(r.range(70, 120), 2 * river(d).hw - 116)), sp: r.range(25, 60) * (1 + k / 80), ph: r()});
            else out.push({kind: 'rock', d: d, off: r.range(-0.75, 0.75), r: r.range(15, 28)});
        }
        return out;
    }
    // Where an obstacle is at round time t: {x, d, hw (half width), hh (half height)}.
    function place(o, t) {
        var rv = river(o.d);
        if (o.kind === 'log') {
            var span = Math.max(1, 2 * rv.hw - o.len - 20), u = (o.ph + t * o.sp / span) % 2;
            var f = u < 1 ? u : 2 - u;           // back and forth between the banks
            return {x: rv.cx - rv.hw + 10 + o.len / 2 + f * span, d: o.d, hw: o.len / 2, hh: 9};
        }
        var x = rv.cx + o.off * (rv.hw - (o.r || 12));
        return {x: x, d: o.d, hw: o.r || 12, hh: o.r || 12};
    }
    // The round raft against an obstacle's box (rocks count as their circle).
    function touches(x, d, o, t) {
        var p = place(o, t);
        if (o.kind === 'rock' || o.kind === 'coin') { var dx = x - p.x, dd = d - p.d, rr = RR + p.hw * 0.9; return dx * dx + dd * dd < rr * rr; }
        var nx = Kit.clamp(x, p.x - p.hw, p.x + p.hw), nd = Kit.clamp(d, p.d - p.hh, p.d + p.hh);
        return (x - nx) * (x - nx) + (d - nd) * (d - nd) < RR * RR;
    }
    // The first obstacle of `list` that the raft meets on its way from (x0, d0) at t0 to (x1, d1)
    // at t1, looked at every few pixels so no step is too long; or null.
    function hitAlong(list, x0, d0, x1, d1, t0, t1) {
        var n = Math.max(1, Math.ceil(Math.max(Math.abs(x1 - x0), Math.abs(d1 - d0)) / 5));
        for (var i = 1; i <= n; i++) {
            var s = i / n;
            for (var j = 0; j < list.length; j++) {
                if (!list[j].gone && touches(x0 + (x1 - x0) * s, d0 + (d1 - d0) * s, list[j], t0 + (t1 - t0) * s)) return list[j];
            }
        }
        return null;
    }
    // Keeps the raft off the banks: returns {x, bumped}.
    function bank(x, d) {
        var rv = river(d), lo = rv.cx - rv.hw + RR, hi = rv.cx + rv.hw - RR;
        if (x < lo) return {x: lo, bumped: true};
        if (x > hi) return {x: hi, bumped: true};
        return {x: x, bumped: false};
    }
    return {W: W, H: H, RY: RY, RR: RR, SEG: SEG, ROW: ROW, GOAL: GOAL, FLAG: FLAG,
            river: river, current: current, segment: segment, place: place, touches: touches, hitAlong: hitAlong, bank: bank};
})();

(function () {
    var R = RulesRaft, W = R.W, H = R.H;
    var seed, d, x, vx, hearts, coins, t, inv, segs, bumpT, saveT, splash, target, lastFlag;

    function obstacles() {
        var list = [], k0 = Math.max(0, Math.floor((d - 200) / R.SEG)), k1 = Math.floor((d + H) / R.SEG);
        for (var k = k0; k <= k1; k++) {
            if (!segs[k]) segs[k] = R.segment(seed, k);
            list = list.concat(segs[k]);
        }
        for (var key in segs) if (+key < k0 - 1) delete segs[key];
        return list;
    }
    function save(g) {
        var taken = [];
        for (var k in segs) segs[k].forEach(function (o, i) { if (o.gone) taken.push([+k, i]); });
        g.saveRound({seed: seed, d: d, x: x, hearts: hearts, coins: coins, t: t, taken: taken});
        saveT = 0;
    }
    function setup() { vx = 0; inv = 1.5; segs = {}; bumpT = 0; saveT = 0; splash = []; target = null; lastFlag = Math.floor(d / R.FLAG); }
    function meters(v) { return Math.floor(v / 10); }

    Kit.game({
        id: 'game16',
        resumePaused: true,
        title: {zh: '激流勇进', en: 'White Water'},
        subtitle: {zh: '驾驶木筏顺流而下，避开礁石和浮木，抵达 3000 米外的大海', en: 'Ride the raft downstream past rocks and logs to the sea, 3000 m away'},
        controls: {zh: '←→/AD 或鼠标/触摸：转向  ↑/W：划快  ↓/S：减速  P：暂停  R：重来  M：声音', en: '←→/AD or mouse/touch: steer  ↑/W: paddle  ↓/S: hold back  P: pause  R: restart  M: sound'},
        width: W, height: H, background: '#2d6a4f', accent: '#48cae4',
        sounds: {crash: Kit.sfx.hit, coin: Kit.sfx.score, bump: Kit.sfx.move, flag: Kit.sfx.merge, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            seed = (this.rng() * 1e9) >>> 0;
            d = 0; hearts = 3; coins = 0; t = 0;
            x = R.river(0).cx;
            setup();
            save(this);
        },
        restore: function (s) {
            if (!s || typeof s.seed !== 'number' || !(s.d >= 0 && s.d < R.GOAL) || !(s.hearts >= 1 && s.hearts <= 3) ||
                !(s.coins >= 0 && s.coins === Math.floor(s.coins)) || !(s.t >= 0) || typeof s.x !== 'number' || !Array.isArray(s.taken)) return false;
            seed = s.seed >>> 0; d = s.d; hearts = Math.floor(s.hearts); coins = s.coins; t = s.t;
            setup();
            x = R.bank(s.x, d).x;
            obstacles();
            s.taken.forEach(function (a) { if (Array.isArray(a) && segs[a[0]] && segs[a[0]][a[1]]) segs[a[0]][a[1]].gone = true; });
            return true;
        },
        update: function (dt) {
            var g = this, k = this.keys;
            var steer = (k.ArrowRight || k.d ? 1 : 0) - (k.ArrowLeft || k.a ? 1 : 0);
            if (steer) target = null;
            else if (target !== null) steer = Kit.clamp((target - x) / 40, -1, 1);
            var paddle = (k.ArrowUp || k.w ? 1 : 0) - (k.ArrowDown || k.s ? 1 : 0);
            vx = Kit.lerp(vx, steer * 230, Math.min(1, dt * 6));
            var sp = R.current(d) * (1 + 0.35 * paddle) * (bumpT > 0 ? 0.6 : 1);
            var x0 = x, d0 = d, t0 = t;
            t += dt;
            d += sp * dt;
            var b = R.bank(x + vx * dt, d);
            x = b.x;
            if (b.bumped) { if (bumpT <= 0) g.play('bump'); bumpT = 0.4; vx *= -0.3; }
            bumpT = Math.max(0, bumpT - dt);
            inv = Math.max(0, inv - dt);
            var list = obstacles(), hit;
            while ((hit = R.hitAlong(list, x0, d0, x, d, t0, t))) {
                hit.gone = true;
                var p = R.place(hit, t);
                if (hit.kind === 'coin') { coins++; g.play('coin'); splash.push({x: p.x, d: p.d, t: 0, c: '#ffd60a'}); continue; }
                hit.gone = false;
                if (inv > 0) break;
                hearts--; inv = 1.5; g.play('crash');
                splash.push({x: x, d: d, t: 0, c: '#ffffff'});
                if (hearts <= 0) {
                    g.store.set('last', g.score);
                    g.over({win: false, detail: Kit.format({zh: '漂流了 {m} 米', en: 'Rafted {m} m'}, {m: meters(d)})});
                    return;
                }
                save(g);
                break;
            }
            splash.forEach(function (s) { s.t += dt; });
            splash = splash.filter(function (s) { return s.t < 0.5; });
            g.score = meters(d) + coins * 20;
            if (d >= R.GOAL) {
                g.score += hearts * 300;
                g.store.set('last', g.score);
                g.over({win: true, title: {zh: '抵达大海！', en: 'You reached the sea!'}, detail: Kit.format({zh: '剩余 {h} 颗心，金币 {c} 枚', en: '{h} hearts left, {c} coins'}, {h: hearts, c: coins})});
                return;
            }
            var flag = Math.floor(d / R.FLAG);
            if (flag > lastFlag) { lastFlag = flag; g.play('flag'); save(g); }
            saveT += dt;
            if (saveT > 2) save(g);
        },
        onPointerDown: function (p) { target = p.x; },
        onPointerMove: function (p) { if (p.down || !p.touch) target = p.x; },
        onPointerUp: function (p) { if (p.touch) target = null; },
        draw: function (ctx) {
            var dd = d || 0, tt = t || 0, y, step = 16;
            function sy(od) { return R.RY - (od - dd); }
            // Banks, then the water as horizontal strips following the river's shape.
            ctx.fillStyle = '#2d6a4f';
            ctx.fillRect(0, 0, W, H);
            // The sand edge, then the water: each one polygon along both banks.
            [[8, '#e9c46a'], [0, '#0077b6']].forEach(function (layer) {
                ctx.fillStyle = layer[1];
                ctx.beginPath();
                for (y = -step; y <= H + step; y += step) { var a = R.river(dd + (R.RY - y)); ctx.lineTo(a.cx - a.hw - layer[0], y); }
                for (y = H + step; y >= -step; y -= step) { var b = R.river(dd + (R.RY - y)); ctx.lineTo(b.cx + b.hw + layer[0], y); }
                ctx.closePath();
                ctx.fill();
            });
            // Streaks on the water flow towards the viewer.
            ctx.fillStyle = 'rgba(255,255,255,0.25)';
            for (var s = 0; s < 26; s++) {
                var sd = Math.floor(dd / 60) * 60 + s * 60 - 260 + ((s * 37) % 60), rv2 = R.river(sd);
                var sx = rv2.cx + (((s * 73) % 100) / 100 - 0.5) * rv2.hw * 1.6;
                ctx.fillRect(sx, sy(sd) + ((tt * 60) % 60) - 30, 3, 16);
            }
            // Trees on the banks.
            for (var k = Math.floor((dd - 200) / 90); k < (dd + H) / 90; k++) {
                var td = k * 90, rv3 = R.river(td), side = k % 2 ? 1 : -1, tx = rv3.cx + side * (rv3.hw + 40 + ((k * 53) % 50));
                ctx.fillStyle = '#1b4332';
                ctx.beginPath(); ctx.arc(tx, sy(td), 22, 0, Math.PI * 2); ctx.fill();
                ctx.fillStyle = '#40916c';
                ctx.beginPath(); ctx.arc(tx - 5, sy(td) - 5, 14, 0, Math.PI * 2); ctx.fill();
            }
            // Checkpoint flags and the sea.
            for (var f = Math.ceil((dd - 200) / R.FLAG) * R.FLAG; f < dd + H; f += R.FLAG) {
                if (f <= 0) continue;
                var rvf = R.river(f), fy = sy(f);
                ctx.fillStyle = 'rgba(255,255,255,0.6)';
                ctx.fillRect(rvf.cx - rvf.hw, fy - 2, rvf.hw * 2, 4);
                ctx.fillStyle = '#6c584c'; ctx.fillRect(rvf.cx + rvf.hw + 6, fy - 40, 4, 40);
                ctx.fillStyle = f >= R.GOAL ? '#ffd60a' : '#ef476f';
                ctx.beginPath(); ctx.moveTo(rvf.cx + rvf.hw + 10, fy - 40); ctx.lineTo(rvf.cx + rvf.hw + 36, fy - 32); ctx.lineTo(rvf.cx + rvf.hw + 10, fy - 24); ctx.fill();
                Kit.fillRoundRect(ctx, rvf.cx - 34, fy - 25, 68, 22, 8, '#12283a');
                Kit.fitText(ctx, Kit.format({zh: '{m} 米', en: '{m} m'}, {m: f / 10}), rvf.cx, fy - 14, 60, 16, {weight: 'bold', color: '#ffffff'});
            }
            if (sy(R.GOAL) > 0) { ctx.fillStyle = '#0096c7'; ctx.fillRect(0, 0, W, Math.max(0, sy(R.GOAL))); }
            if (!segs) return;
            obstacles().forEach(function (o) {
                if (o.gone) return;
                var p = R.place(o, tt), oy = sy(p.d);
                if (oy < -60 || oy > H + 60) return;
                if (o.kind === 'rock') {
                    ctx.fillStyle = 'rgba(255,255,255,0.5)';
                    ctx.beginPath(); ctx.ellipse(p.x, oy + 4, p.hw + 6, p.hw * 0.7 + 4, 0, 0, Math.PI * 2); ctx.fill();
                    ctx.fillStyle = '#6c757d';
                    ctx.beginPath(); ctx.arc(p.x, oy, p.hw, 0, Math.PI * 2); ctx.fill();
                    ctx.fillStyle = '#adb5bd';
                    ctx.beginPath(); ctx.arc(p.x - p.hw * 0.3, oy - p.hw * 0.3, p.hw * 0.45, 0, Math.PI * 2); ctx.fill();
                } else if (o.kind === 'log') {
                    Kit.fillRoundRect(ctx, p.x - p.hw, oy - p.hh, p.hw * 2, p.hh * 2, p.hh, '#7f5539');
                    ctx.fillStyle = '#9c6644';
                    ctx.fillRect(p.x - p.hw + 8, oy - 3, p.hw * 2 - 16, 3);
                    ctx.fillStyle = '#ddb892';
                    ctx.beginPath(); ctx.ellipse(p.x + p.hw - 3, oy, 4, p.hh - 1, 0, 0, Math.PI * 2); ctx.fill();
                } else {
                    ctx.fillStyle = '#ffd60a';
                    ctx.beginPath(); ctx.arc(p.x, oy, 10, 0, Math.PI * 2); ctx.fill();
                    ctx.fillStyle = '#ffea70';
                    ctx.beginPath(); ctx.arc(p.x - 2, oy - 2, 4, 0, Math.PI * 2); ctx.fill();
                }
            });
            splash.forEach(function (s2) {
                ctx.strokeStyle = Kit.rgba(s2.c, 1 - s2.t / 0.5);
                ctx.lineWidth = 3;
                ctx.beginPath(); ctx.arc(s2.x, sy(s2.d), 12 + s2.t * 60, 0, Math.PI * 2); ctx.stroke();
            });
            // The raft: logs lashed together, a rafter with a paddle.
            if (!(inv > 0 && Math.floor(this.time * 12) % 2) || this.state !== 'play') {
                ctx.save();
                ctx.translate(x, R.RY);
                ctx.rotate(Kit.clamp(vx / 900, -0.25, 0.25));
                for (var i = -2; i <= 1; i++) Kit.fillRoundRect(ctx, i * 9, -24, 9, 48, 4, i % 2 ? '#bc8a5f' : '#a47148');
                ctx.fillStyle = '#6f4518'; ctx.fillRect(-18, -14, 36, 3); ctx.fillRect(-18, 12, 36, 3);
                ctx.strokeStyle = '#432818'; ctx.lineWidth = 3;
                var sw = Math.sin(this.time * 8) * 6;
                ctx.beginPath(); ctx.moveTo(-16, -6 + sw); ctx.lineTo(16, 6 - sw); ctx.stroke();
                ctx.fillStyle = '#e63946'; ctx.beginPath(); ctx.arc(0, 0, 8, 0, Math.PI * 2); ctx.fill();
                ctx.fillStyle = '#ffd6a5'; ctx.beginPath(); ctx.arc(0, -4, 5, 0, Math.PI * 2); ctx.fill();
                ctx.restore();
            }
            // Progress at the left; hearts and coins at the right. The HUD grows where the tall
            // river is shown small (a short window), so that its text stays readable.
            var hs = Kit.clamp(11 / (18 * Kit.cssScale(ctx)), 1, 2.2);
            ctx.save();
            ctx.scale(hs, hs);
            Kit.fillRoundRect(ctx, 6, 4, 166, 44, 10, '#12283a'); // a backing, so the text reads over water and bank
            Kit.fillRoundRect(ctx, 14, 12, 150, 10, 5, '#35506a');
            Kit.fillRoundRect(ctx, 14, 12, Math.max(10, 150 * Math.min(1, dd / R.GOAL)), 10, 5, '#48cae4');
            Kit.fitText(ctx, Kit.format({zh: '{m} / 3000 米', en: '{m} / 3000 m'}, {m: meters(dd)}), 14, 36, 160, 16, {align: 'left', weight: 'bold', color: '#ffffff'});
            ctx.restore();
            ctx.save();
            ctx.translate(W, 0);
            ctx.scale(hs, hs);
            Kit.fillRoundRect(ctx, -106, 2, 100, 52, 10, '#12283a');
            Kit.fitText(ctx, '● ' + (coins || 0), -14, 42, 90, 18, {align: 'right', weight: 'bold', color: '#ffd60a'});
            for (var h = 0; h < 3; h++) {
                ctx.fillStyle = h < hearts ? '#ef476f' : '#4a6074';
                var hx = -24 - h * 28, hy = 18;
                ctx.beginPath(); ctx.moveTo(hx, hy + 9);
                ctx.bezierCurveTo(hx - 14, hy - 1, hx - 8, hy - 12, hx, hy - 5);
                ctx.bezierCurveTo(hx + 8, hy - 12, hx + 14, hy - 1, hx, hy + 9); ctx.fill();
            }
            ctx.restore();
        }
    });
})();
