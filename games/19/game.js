// 线条生存: a glowing dot draws its line through a cave that keeps closing in. Steer up and down;
// touching a wall ends the run. The cave is made of columns; LineRules builds them so that a
// passage always exists at the current speed, and decides collisions (tested by rules.test.js).
// The run passes through zones of 25 seconds: calm, a wind that drifts the dot down, mirrored
// steering, a wind upwards; each round of zones blows harder, and from the third on the winds come
// mirrored too. Orbs float in the passage: five of them make a shield that takes one hit.

var LineRules = (function () {
    var SEG = 40, R = 7, VMAX = 430, H = 540, EDGE = 8;

    // Speed (px/s) and passage width after `t` seconds.
    function speed(t) { return Math.min(540, 220 + t * 5); }
    function width(t) { return Math.max(64, 250 - t * 2.6); }
    // How far the dot can move up or down while it is inside one column only.
    function reach(v, vmax) { return (vmax || VMAX) * (SEG - 2 * R) / v; }

    // Zone n covers t in [n·ZONE, (n+1)·ZONE): {n, wind (px/s, + is down), mirror}.
    var ZONE = 25, WIND_MAX = 170;
    function zone(t) {
        var n = Math.max(0, Math.floor(t / ZONE)), k = n % 4, cycle = Math.floor(n / 4);
        var wind = [0, 1, 0, -1][k] * Math.min(WIND_MAX, 90 + 40 * cycle);
        return {n: n, wind: wind, mirror: k === 2 || (cycle >= 2 && wind !== 0)};
    }
    // The strongest wind from t to t + ahead: the cave made for that time must be passable against it.
    function windAhead(t, ahead) {
        var w = 0;
        for (var u = t; u <= t + ahead; u += ZONE / 5) w = Math.max(w, Math.abs(zone(u).wind));
        return Math.max(w, Math.abs(zone(t + ahead).wind));
    }
    // Orbs: ORBS_PER_SHIELD of them make a shield (at most one held); a shield takes one hit.
    var ORBS_PER_SHIELD = 5, ORB_POINTS = 25;
    function collect(st) {
        var orbs = st.orbs + 1, shield = st.shield;
        if (orbs % ORBS_PER_SHIELD === 0) shield = 1;
        return {orbs: orbs, shield: shield, bonus: st.bonus + ORB_POINTS};
    }

    // The generator: {cols: [{top, bot}], lo, hi, …} where [lo, hi] is where the dot's centre
    // can be when it leaves the last column. It opens with a wide corridor.
    var NEED = 18; // least overlap between where the dot can be and the next passage
    function newCave() {
        var c = {cols: [], lo: 0, hi: 0, center: H / 2, tooth: 0, toothSide: 0, toothAmt: 0};
        for (var i = 0; i < 18; i++) c.cols.push({top: H / 2 - 200, bot: H / 2 + 200});
        c.lo = H / 2 - 200 + R; c.hi = H / 2 + 200 - R;
        return c;
    }

    // Appends one column for a dot that will arrive at `v` px/s, with a passage `w` wide.
    function addColumn(c, rng, w, v, vmax) {
        var r = reach(v, vmax);
        c.center += (rng() * 2 - 1) * r * 0.9;
        c.center = Math.max(EDGE + w / 2, Math.min(H - EDGE - w / 2, c.center));
        var top = c.center - w / 2, bot = c.center + w / 2;
        if (c.tooth <= 0 && rng() < 0.07) {
            // a tooth: the ceiling or the floor juts in for a few columns
            c.tooth = 1 + rng.int(3);
            c.toothSide = rng() < 0.5 ? -1 : 1;
            c.toothAmt = Math.min(w * (0.3 + rng() * 0.25), w - 2 * R - NEED - 6);
        }
        if (c.tooth > 0) {
            c.tooth--;
            if (c.toothSide < 0) top += c.toothAmt; else bot -= c.toothAmt;
        }
        // shift the column so that the dot can get into it from the last one
        var pLo = top + R, pHi = bot - R, shift = 0;
        if (pHi - NEED < c.lo) shift = c.lo + NEED - pHi;
        else if (pLo + NEED > c.hi) shift = c.hi - NEED - pLo;
        top += shift; bot += shift; pLo += shift; pHi += shift;
        c.center += shift;
        c.cols.push({top: top, bot: bot});
        if (c.tooth <= 0 && rng() < 0.09) (c.orbs = c.orbs || []).push({x: (c.cols.length - 0.5) * SEG, y: (top + bot) / 2});
        var lo = Math.max(pLo, c.lo), hi = Math.min(pHi, c.hi);
        c.lo = Math.max(pLo, lo - r);
        c.hi = Math.min(pHi, hi + r);
    }

    // Whether the dot at world position (x, y) touches a wall; column k spans x in [k*SEG, (k+1)*SEG).
    function touches(cols, x, y) {
        var a = Math.floor((x - R) / SEG), b = Math.floor((x + R) / SEG);
        for (var k = Math.max(0, a); k <= b && k < cols.length; k++) {
            if (y - R < cols[k].top || y + R > cols[k].bot) return true;
        }
        return false;
    }

    // Moves the dot towards `target` (or by `dir` = -1/0/1) at most VMAX per second.
    // A wind drifts it by wind·dt on top.
    function steer(y, dt, dir, target, wind) {
        var step = VMAX * dt, drift = (wind || 0) * dt;
        if (target !== null && target !== undefined) return Math.max(R, Math.min(H - R, y + Math.max(-step, Math.min(step, target - y)) + drift));
        return Math.max(R, Math.min(H - R, y + dir * step + drift));
    }

    return {SEG: SEG, R: R, VMAX: VMAX, H: H, ZONE: ZONE, WIND_MAX: WIND_MAX, ORBS_PER_SHIELD: ORBS_PER_SHIELD,
            zone: zone, windAhead: windAhead, collect: collect, speed: speed, width: width, reach: reach, newCave: newCave,
            addColumn: addColumn, touches: touches, steer: steer};
})();

(function () {
    var W = 960, H = LineRules.H, SEG = LineRules.SEG, R = LineRules.R, DOT_X = 240;
    var cave, dist, y, trail, target, crash, sparks, hue, orb, guard, shownZone;
    var ZONE_NAMES = [{zh: '平静', en: 'Calm'}, {zh: '下沉气流', en: 'Downdraft'}, {zh: '镜像操控', en: 'Mirrored'}, {zh: '上升气流', en: 'Updraft'}];

    function ensureColumns(g) {
        var need = Math.ceil((dist + W + SEG * 2) / SEG);
        while (cave.cols.length < need) {
            LineRules.addColumn(cave, g.rng, LineRules.width(g.time + 1.5), LineRules.speed(g.time + 2) * 1.03,
                                LineRules.VMAX - LineRules.windAhead(g.time, 4));
        }
    }

    Kit.game({
        id: 'game19',
        title: {zh: '线条生存', en: 'Line Survivor'},
        subtitle: {zh: '操纵光点穿过越来越窄的通道；光球加 25 米，五个换一个护盾；小心气流和镜像区', en: 'Steer through a closing cave; orbs add 25 m, five make a shield; mind the winds and mirrors'},
        controls: {zh: '↑↓/W S 或按住拖动：上下移动  P：暂停  R：重来  M：声音', en: 'Up/Down, W/S or drag: steer  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#0b0d1a',
        lazy: true, // the screens stand still; play asks for every frame
        accent: '#3cf0c5',
        formatScore: function (n) { return n + (Kit.lang === 'zh' ? ' 米' : ' m'); },
        sounds: {crash: Kit.sfx.boom, tick: {freq: 880, dur: 0.05, wave: 'sine', vol: 0.25},
                 lose: Kit.sfx.lose, win: Kit.sfx.win, click: Kit.sfx.click,
                 orb: {freq: 1320, to: 1760, dur: 0.07, wave: 'sine', vol: 0.25}},

        newRound: function () {
            cave = LineRules.newCave();
            dist = 0;
            y = H / 2;
            trail = [];
            target = null;
            crash = null;
            sparks = [];
            hue = 170;
            orb = {orbs: 0, shield: 0, bonus: 0};
            guard = 0;
            shownZone = 0;
            ensureColumns(this);
        },

        onPointerDown: function (p) { target = p.y; },
        onPointerMove: function (p) { if (p.down) target = p.y; },
        onPointerUp: function () { target = null; },
        onKey: function () { target = null; },

        update: function (dt) {
            if (!cave) return;
            this.invalidate();
            if (crash) {
                crash.t -= dt;
                sparks.forEach(function (s) { s.x += s.vx * dt; s.y += s.vy * dt; s.vy += 300 * dt; });
                if (crash.t <= 0) this.over({win: false, detail: Kit.format({zh: '坚持了 {s} 秒', en: 'You lasted {s} seconds'}, {s: this.time.toFixed(1)})});
                return;
            }
            var k = this.keys, dir = (k.ArrowDown || k.s ? 1 : 0) - (k.ArrowUp || k.w ? 1 : 0), zn = LineRules.zone(this.time);
            if (dir) target = null;
            if (zn.n !== shownZone) { shownZone = zn.n; this.play('tick'); }
            y = LineRules.steer(y, dt, zn.mirror ? -dir : dir, target === null ? null : (zn.mirror ? H - target : target), zn.wind);
            guard = Math.max(0, guard - dt);
            var v = LineRules.speed(this.time);
            dist += v * dt;
            ensureColumns(this);
            trail.push({x: dist + DOT_X, y: y});
            while (trail.length && trail[0].x < dist - 10) trail.shift();
            var before = Math.floor(this.score / 100);
            var dotX = dist + DOT_X;
            (cave.orbs || []).forEach(function (o) {
                if (!o.taken && Math.abs(o.x - dotX) < R + 9 && Math.abs(o.y - y) < R + 9) { o.taken = true; orb = LineRules.collect(orb); this.play('orb'); }
            }, this);
            if (cave.orbs) cave.orbs = cave.orbs.filter(function (o) { return o.x > dist - 20; });
            this.score = Math.floor(dist / 20) + orb.bonus;
            if (Math.floor(this.score / 100) > before) this.play('tick');
            hue = (170 + this.time * 4) % 360;
            if (LineRules.touches(cave.cols, dist + DOT_X, y) && guard <= 0 && orb.shield > 0) {
                // the shield breaks: the dot is set back in the middle of the passage under it
                orb.shield = 0;
                guard = 1;
                var cc = cave.cols[Math.floor((dist + DOT_X) / SEG)];
                if (cc) y = (cc.top + cc.bot) / 2;
                this.play('crash');
            } else if (LineRules.touches(cave.cols, dist + DOT_X, y) && guard <= 0) {
                crash = {t: 0.8};
                for (var i = 0; i < 24; i++) {
                    var a = Math.PI * 2 * i / 24, s = 80 + (i % 5) * 40;
                    sparks.push({x: DOT_X, y: y, vx: Math.cos(a) * s, vy: Math.sin(a) * s});
                }
                this.play('crash');
            }
        },

        draw: function (ctx) {
            ctx.fillStyle = '#0b0d1a';
            ctx.fillRect(0, 0, W, H);
            // a faint grid drifting past
            var off = (dist || 0) % 60;
            ctx.strokeStyle = 'rgba(60,240,197,0.07)';
            ctx.lineWidth = 1;
            ctx.beginPath();
            for (var gx = -off; gx < W; gx += 60) { ctx.moveTo(gx, 0); ctx.lineTo(gx, H); }
            for (var gy = 0; gy < H; gy += 60) { ctx.moveTo(0, gy); ctx.lineTo(W, gy); }
            ctx.stroke();
            var h = hue === undefined ? 170 : hue, wall = 'hsl(' + ((h + 150) % 360) + ',70%,45%)', edge = 'hsl(' + ((h + 150) % 360) + ',90%,70%)';
            if (!cave) {
                ctx.fillStyle = wall;
                ctx.fillRect(0, 0, W, 60); ctx.fillRect(0, H - 60, W, 60);
                return;
            }
            var first = Math.max(0, Math.floor(dist / SEG)), last = Math.min(cave.cols.length - 1, Math.ceil((dist + W) / SEG));
            ctx.fillStyle = wall;
            for (var c = first; c <= last; c++) {
                var x = c * SEG - dist, col = cave.cols[c];
                ctx.fillRect(x - 0.5, 0, SEG + 1, col.top);
                ctx.fillRect(x - 0.5, col.bot, SEG + 1, H - col.bot);
            }
            ctx.strokeStyle = edge;
            ctx.lineWidth = 3;
            ctx.beginPath();
            for (var e = first; e <= last; e++) {
                var ex = e * SEG - dist, ec = cave.cols[e], prev = cave.cols[e - 1];
                if (prev && e > first) { ctx.lineTo(ex, ec.top); } else ctx.moveTo(ex, ec.top);
                ctx.lineTo(ex + SEG, ec.top);
            }
            ctx.stroke();
            ctx.beginPath();
            for (var f = first; f <= last; f++) {
                var fx = f * SEG - dist, fc = cave.cols[f];
                if (f > first) ctx.lineTo(fx, fc.bot); else ctx.moveTo(fx, fc.bot);
                ctx.lineTo(fx + SEG, fc.bot);
            }
            ctx.stroke();
            // the line the dot has drawn
            var line = 'hsl(' + h + ',95%,62%)';
            ctx.strokeStyle = line;
            ctx.lineWidth = 4;
            ctx.lineJoin = 'round';
            ctx.beginPath();
            trail.forEach(function (p, i) { var tx = p.x - dist; if (i) ctx.lineTo(tx, p.y); else ctx.moveTo(tx, p.y); });
            ctx.stroke();
            (cave.orbs || []).forEach(function (o) {
                if (o.taken) return;
                var ox = o.x - dist;
                if (ox < -10 || ox > W + 10) return;
                ctx.fillStyle = Kit.rgba('#ffd166', 0.3); ctx.beginPath(); ctx.arc(ox, o.y, 11, 0, Math.PI * 2); ctx.fill();
                ctx.fillStyle = '#ffd166'; ctx.beginPath(); ctx.arc(ox, o.y, 6, 0, Math.PI * 2); ctx.fill();
            });
            if (!crash && (orb.shield || guard > 0)) {
                ctx.strokeStyle = guard > 0 && Math.floor(performance.now() / 90) % 2 ? '#ffffff' : '#ffd166';
                ctx.lineWidth = 2;
                ctx.beginPath(); ctx.arc(DOT_X, y, R * 2.2 + 3, 0, Math.PI * 2); ctx.stroke();
            }
            var zn = LineRules.zone(this.time);
            if (zn.wind) { // streaks drifting the way the wind blows
                ctx.strokeStyle = Kit.rgba('#ffffff', 0.16);
                ctx.lineWidth = 2;
                ctx.beginPath();
                for (var sx = 0; sx < 12; sx++) {
                    var wx = (sx * 83 + 37) % W, wy = ((sx * 149 + this.time * zn.wind * 1.5) % H + H) % H;
                    ctx.moveTo(wx, wy); ctx.lineTo(wx - 4, wy - Math.sign(zn.wind) * 26);
                }
                ctx.stroke();
            }
            if (!crash) {
                ctx.fillStyle = Kit.rgba('#ffffff', 0.25);
                ctx.beginPath(); ctx.arc(DOT_X, y, R * 2.2, 0, Math.PI * 2); ctx.fill();
                ctx.fillStyle = '#ffffff';
                ctx.beginPath(); ctx.arc(DOT_X, y, R, 0, Math.PI * 2); ctx.fill();
            } else {
                ctx.fillStyle = '#ffd166';
                sparks.forEach(function (s) { ctx.fillRect(s.x - 2, s.y - 2, 4, 4); });
            }
            Kit.fillRoundRect(ctx, 10, 8, 230, 74, 14, '#0b0d1a');
            var into = this.time - zn.n * LineRules.ZONE, soon = LineRules.ZONE - into < 3 ? LineRules.zone(this.time + 3) : null;
            var zname = ZONE_NAMES[zn.n % 4];
            Kit.fitText(ctx, soon ? Kit.format({zh: '即将：{z}', en: 'Next: {z}'}, {z: Kit.t(ZONE_NAMES[soon.n % 4]) + (soon.mirror && soon.wind ? ' ⇅' : '')})
                        : Kit.t(zname) + (zn.mirror && zn.wind ? ' ⇅' : ''), 24, 34, 206, 24,
                        {align: 'left', weight: 'bold', color: soon ? '#ffd166' : '#3cf0c5'});
            Kit.fitText(ctx, Kit.format({zh: '光球 {n}/{m}{s}', en: 'Orbs {n}/{m}{s}'}, {n: orb.orbs % LineRules.ORBS_PER_SHIELD, m: LineRules.ORBS_PER_SHIELD,
                        s: orb.shield ? (this.lang === 'zh' ? '  护盾' : '  shield') : ''}), 24, 64, 206, 18, {align: 'left', color: '#e8ecf8'});
            Kit.fillRoundRect(ctx, W - 200, 8, 190, 74, 14, '#0b0d1a');
            Kit.fitText(ctx, this.format(this.score), W - 24, 34, 240, 28, {align: 'right', weight: 'bold', color: '#ffffff'});
            Kit.fitText(ctx, this.time.toFixed(1) + (this.lang === 'zh' ? ' 秒' : ' s'), W - 24, 64, 240, 18, {align: 'right', color: '#b8bccc'});
        }
    });
})();
