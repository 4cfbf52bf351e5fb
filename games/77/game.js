// 飞机加减速: the plane flies straight ahead at a fixed height and cannot steer; it can only speed
// up and slow down. Walls stand across the way with gaps that slide up and down; arrive when the
// gap is at your height. Every ten walls a new sector: doors that open and close, then twin walls
// whose back gap follows the front one a beat later (find the one speed that threads both), then
// all of them, closer, narrower and quicker. Every wall passed scores; passing fast builds a streak that
// multiplies the points, and one slow pass ends it.

var RulesGaps = (function () {
    var W = 800, H = 450, PY = H / 2, PLANE = 22, HALF = 11, WALL = 34;
    var VMIN = 70, VMAX = 420, CRUISE = 180;

    // The speed after a step: throttle +1 speeds up, -1 slows down, 0 drifts back to cruising.
    function speed(v, throttle, dt) {
        if (throttle > 0) v += 260 * dt;
        else if (throttle < 0) v -= 320 * dt;
        else v += Kit.clamp(CRUISE - v, -90 * dt, 90 * dt);
        return Kit.clamp(v, VMIN, VMAX);
    }

    // Wall i of a round (the same seed gives the same walls): its place and its moving gap.
    // The sector (1 …) of a wall: ten walls each. Doors come from the second, twin walls from the
    // third; from the fourth on both, more often.
    var SECTORS = [{zh: '滑动缺口', en: 'Sliding gaps'}, {zh: '开合的门', en: 'Doors'}, {zh: '双层墙', en: 'Twin walls'}, {zh: '全都来', en: 'Everything'}];
    function sector(i) { return Math.min(SECTORS.length, 1 + Math.floor(i / 10)); }
    var TWIN = 150;     // the second slab of a twin wall stands this far behind the first
    function wall(seed, i) {
        var r = Kit.rng((seed + i * 7919) >>> 0), d = Math.min(i, 40), sc = sector(i), roll = r();
        var w = {i: i, x: 700 + i * Math.max(300, 460 - 5 * d) + r.range(-30, 30),
                 gap: Math.max(62, 130 - 1.8 * d), amp: Math.min(150, 70 + 2.5 * d),
                 freq: 0.5 + 0.02 * d + r() * 0.25, phase: r() * Math.PI * 2, kind: 'slide'};
        var doors = sc === 2 ? 0.4 : sc >= 4 ? 0.25 : 0, twins = sc === 3 ? 0.45 : sc >= 4 ? 0.3 : 0;
        if (roll < doors) { w.kind = 'door'; w.amp = r.range(-1, 1) * (w.gap / 2 + 10 - HALF - 6); }
        else if (roll < doors + twins) {
            // The back slab's gap moves like the front one's, a beat later: the beat the plane
            // needs for the way between them at one steady speed. Slower and wider than a single.
            w.kind = 'twin'; w.x2 = w.x + TWIN; w.gap = Math.max(84, w.gap + 10); w.freq = Math.min(0.8, w.freq);
            w.amp = Math.min(90, w.amp); w.lag = TWIN / r.range(240, 360);
        }
        return w;
    }
    // Where the gap is at time t: {top, bottom}. `second`: the twin wall's back slab.
    function gapAt(w, t, second) {
        if (w.kind === 'door') {
            var open = w.gap * (0.5 + 0.5 * Math.sin(t * w.freq * 2 * Math.PI * 0.8 + w.phase)) + 8;
            var c = PY + w.amp;
            return {top: c - open / 2 - 10, bottom: c + open / 2 + 10};
        }
        if (second) t -= w.lag;
        var y = PY + Math.sin(t * w.freq * 2 * Math.PI / 2 + w.phase) * w.amp;
        return {top: y - w.gap / 2, bottom: y + w.gap / 2};
    }
    function clearAt(w, t, second) { var g = gapAt(w, t, second); return PY - HALF >= g.top && PY + HALF <= g.bottom; }
    // Where the wall ends (the back slab of a twin).
    function wallEnd(w) { return (w.kind === 'twin' ? w.x2 : w.x) + WALL; }
    // A pass at speed v with a streak of quick passes: its points and the streak after it. A pass
    // at QUICK or faster adds to the streak (up to ×5), a slower one ends it.
    var QUICK = 280;
    function passScore(v, streak) {
        streak = v >= QUICK ? Math.min(5, streak + 1) : 0;
        return {points: (10 + Math.round((v - VMIN) / 20)) * Math.max(1, streak), streak: streak};
    }

    // The plane's nose moves from x0 to x1 between times t0 and t1. It crashes into wall w if at any
    // moment it overlaps the wall while the gap does not hold it. Long steps are cut into short
    // ones, so no step is too long to notice a wall.
    function crash(w, x0, x1, t0, t1) {
        return slabCrash(w, w.x, false, x0, x1, t0, t1) || (w.kind === 'twin' && slabCrash(w, w.x2, true, x0, x1, t0, t1));
    }
    function slabCrash(w, at, second, x0, x1, t0, t1) {
        var a = at, b = at + WALL + PLANE;              // the nose overlaps the slab in [a, b]
        if (x1 < a || x0 > b || x1 === x0) return false;
        var s0 = Math.max(0, (a - x0) / (x1 - x0)), s1 = Math.min(1, (b - x0) / (x1 - x0));
        var n = Math.max(1, Math.ceil((t1 - t0) * (s1 - s0) * 240));
        for (var k = 0; k <= n; k++) {
            var s = s0 + (s1 - s0) * k / n;
            if (!clearAt(w, t0 + (t1 - t0) * s, second)) return true;
        }
        return false;
    }
    return {W: W, H: H, PY: PY, HALF: HALF, WALL: WALL, PLANE: PLANE, VMIN: VMIN, VMAX: VMAX, QUICK: QUICK, SECTORS: SECTORS,
            speed: speed, sector: sector, wall: wall, wallEnd: wallEnd, gapAt: gapAt, clearAt: clearAt, crash: crash, passScore: passScore};
})();

(function () {
    var R = RulesGaps, W = R.W, H = R.H, PY = R.PY, SX = 180;
    var seed, x, v, passed, walls, trail, saveT, crashed, boom, streak, banner;
    var hills = [];
    var rnd = Kit.rng(77);
    for (var i = 0; i < 12; i++) hills.push({x: i * 90 + rnd() * 40, h: 40 + rnd() * 60});

    function wallsAhead() {
        while (walls.length && R.wallEnd(walls[0]) < x - SX - 40) walls.shift();
        var next = walls.length ? walls[walls.length - 1].i + 1 : passed;
        while (!walls.length || walls[walls.length - 1].x < x + W) walls.push(R.wall(seed, next++));
    }
    function save(g) { g.saveRound({seed: seed, x: x, v: v, passed: passed, streak: streak}); saveT = 0; }
    function throttle(g) {
        var k = g.keys, t = (k.ArrowRight || k.d || k.ArrowUp || k.w ? 1 : 0) - (k.ArrowLeft || k.a || k.ArrowDown || k.s ? 1 : 0);
        if (g._hold) t = g._hold;
        return t;
    }

    Kit.game({
        id: 'game77',
        resumePaused: true,
        title: {zh: '飞机加减速', en: 'Throttle Through'},
        subtitle: {zh: '飞机不能转向，只能加速或减速：在缺口对准时穿过', en: 'You cannot steer, only speed up or slow down: arrive when the gap lines up'},
        controls: {zh: '→/↑/D 或按住右半边：加速  ←/↓/A 或按住左半边：减速  P：暂停  R：重来  M：声音', en: '→/↑/D or hold right half: faster  ←/↓/A or hold left half: slower  P: pause  R: restart  M: sound'},
        width: W, height: H, background: '#14213d', accent: '#fca311',
        sounds: {pass: Kit.sfx.score, crash: Kit.sfx.boom, sector: Kit.sfx.win, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            seed = (this.rng() * 1e9) >>> 0;
            x = 0; v = 180; passed = 0; walls = []; trail = []; crashed = false; boom = 0; streak = 0; banner = null;
            this._hold = 0;
            wallsAhead();
            save(this);
        },
        restore: function (d) {
            if (!d || typeof d.seed !== 'number' || !(d.x >= 0 && d.x < 1e7) || !(d.v >= R.VMIN && d.v <= R.VMAX) ||
                !(d.passed >= 0 && d.passed === Math.floor(d.passed))) return false;
            seed = d.seed >>> 0; x = d.x; v = d.v; passed = d.passed; walls = []; trail = []; crashed = false; boom = 0; banner = null;
            // A round saved before streaks has none.
            streak = d.streak >= 0 && d.streak <= 5 && d.streak === Math.floor(d.streak) ? d.streak : 0;
            this._hold = 0;
            // Resume a good two seconds before the next wall, so the player can find the rhythm again.
            var w = R.wall(seed, passed);
            x = Math.max(0, Math.min(x, w.x - 420 - R.PLANE));
            v = Math.min(v, 200);
            wallsAhead();
            return true;
        },
        update: function (dt) {
            var g = this;
            if (crashed) {
                boom += dt;
                if (boom > 0.8) { g.store.set('last', g.score); g.over({win: false, detail: Kit.format({zh: '穿过了 {n} 道墙', en: 'Passed {n} walls'}, {n: passed})}); }
                return;
            }
            var t0 = this.time - dt, t1 = this.time;
            v = R.speed(v, throttle(this), dt);
            var nose0 = x + R.PLANE, nose1 = nose0 + v * dt;
            x += v * dt;
            for (var i = 0; i < walls.length; i++) {
                var w = walls[i];
                if (R.crash(w, nose0, nose1, t0, t1)) { crashed = true; g.play('crash'); return; }
                if (!w.done && x > R.wallEnd(w)) {
                    w.done = true;
                    passed = w.i + 1;
                    var ps = R.passScore(v, streak);
                    streak = ps.streak;
                    g.score += ps.points;
                    g.play('pass');
                    if (R.sector(passed) > R.sector(passed - 1)) { banner = {n: R.sector(passed), t: 2.2}; g.play('sector'); }
                    save(g);
                }
            }
            if (banner) { banner.t -= dt; if (banner.t <= 0) banner = null; }
            wallsAhead();
            trail.push({x: x, t: this.time});
            while (trail.length > 30) trail.shift();
            saveT += dt;
            if (saveT > 2) save(g);
        },
        onPointerDown: function (p) { this._hold = p.x > W / 2 ? 1 : -1; },
        onPointerMove: function (p) { if (p.down) this._hold = p.x > W / 2 ? 1 : -1; },
        onPointerUp: function () { this._hold = 0; },
        draw: function (ctx) {
            var t = this.time, cam = (x || 0) - SX;
            var g = ctx.createLinearGradient(0, 0, 0, H);
            g.addColorStop(0, '#14213d'); g.addColorStop(1, '#3d5a80');
            ctx.fillStyle = g;
            ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = '#22335a';
            hills.forEach(function (h) {
                var hx = ((h.x - cam * 0.3) % 1080 + 1080) % 1080 - 140;
                ctx.beginPath(); ctx.moveTo(hx, H); ctx.lineTo(hx + 70, H - h.h); ctx.lineTo(hx + 140, H); ctx.fill();
            });
            if (!walls) return;
            // Speed lines and the flight path.
            ctx.strokeStyle = 'rgba(255,255,255,0.08)';
            ctx.setLineDash([12, 18]);
            ctx.beginPath(); ctx.moveTo(0, PY); ctx.lineTo(W, PY); ctx.stroke();
            ctx.setLineDash([]);
            function slab(w, wx, second) {
                var gp = R.gapAt(w, t, second);
                var col = w.kind === 'door' ? '#e76f51' : w.kind === 'twin' ? '#8ecae6' : '#fca311';
                ctx.fillStyle = col;
                ctx.fillRect(wx, 0, R.WALL, gp.top);
                ctx.fillRect(wx, gp.bottom, R.WALL, H - gp.bottom);
                ctx.fillStyle = Kit.shade(col, -0.3);
                ctx.fillRect(wx + R.WALL - 8, 0, 8, gp.top);
                ctx.fillRect(wx + R.WALL - 8, gp.bottom, 8, H - gp.bottom);
                ctx.fillStyle = '#ffffff';
                ctx.fillRect(wx - 4, gp.top - 6, R.WALL + 8, 6);
                ctx.fillRect(wx - 4, gp.bottom, R.WALL + 8, 6);
                if (!w.done) {
                    var ok = R.clearAt(w, t, second);
                    ctx.fillStyle = ok ? '#80ed99' : '#ef476f';
                    ctx.beginPath(); ctx.arc(wx + R.WALL / 2, 16, 6, 0, Math.PI * 2); ctx.fill();
                }
            }
            walls.forEach(function (w) {
                slab(w, w.x - cam, false);
                if (w.kind === 'twin') slab(w, w.x2 - cam, true);
            });
            // The plane, side view, nose to the right.
            var px = SX, shake = crashed ? Math.sin(boom * 80) * 3 : 0;
            ctx.save();
            ctx.translate(px + shake, PY);
            if (!crashed || boom < 0.3) {
                var flame = 6 + v / 30 + Math.sin(t * 50) * 3;
                ctx.fillStyle = '#ffd166';
                ctx.beginPath(); ctx.moveTo(-2, -4); ctx.lineTo(-2 - flame, 0); ctx.lineTo(-2, 4); ctx.fill();
                ctx.fillStyle = '#e5e5e5';
                ctx.beginPath(); ctx.moveTo(0, -6); ctx.lineTo(R.PLANE + 14, -3); ctx.quadraticCurveTo(R.PLANE + 22, 0, R.PLANE + 14, 4); ctx.lineTo(0, 6); ctx.closePath(); ctx.fill();
                ctx.fillStyle = '#219ebc';
                ctx.beginPath(); ctx.moveTo(2, -5); ctx.lineTo(-4, -16); ctx.lineTo(6, -16); ctx.lineTo(12, -5); ctx.fill();
                ctx.beginPath(); ctx.moveTo(10, 2); ctx.lineTo(4, 12); ctx.lineTo(16, 12); ctx.lineTo(22, 2); ctx.fill();
                ctx.fillStyle = '#023047';
                ctx.beginPath(); ctx.ellipse(R.PLANE + 6, -3, 6, 3, 0, 0, Math.PI * 2); ctx.fill();
            }
            if (crashed) {
                ctx.fillStyle = Kit.rgba('#ff7b00', Math.max(0, 1 - boom));
                ctx.beginPath(); ctx.arc(R.PLANE, 0, 10 + boom * 60, 0, Math.PI * 2); ctx.fill();
            }
            ctx.restore();
            // The speed gauge.
            var gw = 200, gx = W / 2 - gw / 2, k = (v - R.VMIN) / (R.VMAX - R.VMIN);
            Kit.fillRoundRect(ctx, gx, H - 30, gw, 14, 7, 'rgba(0,0,0,0.35)');
            Kit.fillRoundRect(ctx, gx, H - 30, Math.max(14, gw * k), 14, 7, Kit.mix('#80ed99', '#ef476f', k));
            Kit.fitText(ctx, Kit.format({zh: '速度 {v}', en: 'Speed {v}'}, {v: Math.round(v)}), W / 2, H - 46, 160, 16, {color: '#ffffff'});
            // The HUD's corners keep their own plates: the walls' lights pass beneath them.
            Kit.fillRoundRect(ctx, 6, 4, 216, 56, 10, 'rgba(20,33,61,0.85)');
            Kit.fillRoundRect(ctx, W - 222, 4, 216, 56, 10, 'rgba(20,33,61,0.85)');
            Kit.fitText(ctx, Kit.format({zh: '穿过 {n} 道墙', en: 'Walls {n}'}, {n: passed}), 16, 22, 200, 20, {align: 'left', weight: 'bold', color: '#fca311'});
            Kit.fitText(ctx, String(this.score), W - 16, 22, 120, 22, {align: 'right', weight: 'bold', color: '#ffffff'});
            if (walls) {
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 区', en: 'Sector {n}'}, {n: R.sector(passed)}), 16, 46, 200, 15, {align: 'left', color: '#8ecae6'});
                if (streak > 1) Kit.fitText(ctx, Kit.format({zh: '快速连击 ×{n}', en: 'Fast streak ×{n}'}, {n: streak}), W - 16, 46, 200, 16, {align: 'right', weight: 'bold', color: '#80ed99'});
            }
            if (banner && this.state === 'play') {
                ctx.globalAlpha = Math.min(1, banner.t);
                Kit.fillRoundRect(ctx, W / 2 - 230, 70, 460, 52, 14, 'rgba(20,33,61,0.88)');
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 区：{name}', en: 'Sector {n}: {name}'}, {n: banner.n, name: Kit.t(R.SECTORS[banner.n - 1])}), W / 2, 96, 430, 28, {weight: 'bold', color: '#fca311'});
                ctx.globalAlpha = 1;
            }
        }
    });
})();
