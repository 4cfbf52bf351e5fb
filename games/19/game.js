// 线条生存: a glowing dot draws its line through a cave that keeps closing in. Steer up and down;
// touching a wall ends the run. The cave is made of columns; LineRules builds them so that a
// passage always exists at the current speed, and decides collisions (tested by rules.test.js).

var LineRules = (function () {
    var SEG = 40, R = 7, VMAX = 430, H = 540, EDGE = 8;

    // Speed (px/s) and passage width after `t` seconds.
    function speed(t) { return Math.min(540, 220 + t * 5); }
    function width(t) { return Math.max(64, 250 - t * 2.6); }
    // How far the dot can move up or down while it is inside one column only.
    function reach(v) { return VMAX * (SEG - 2 * R) / v; }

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
    function addColumn(c, rng, w, v) {
        var r = reach(v);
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
    function steer(y, dt, dir, target) {
        var step = VMAX * dt;
        if (target !== null && target !== undefined) return y + Math.max(-step, Math.min(step, target - y));
        return Math.max(R, Math.min(H - R, y + dir * step));
    }

    return {SEG: SEG, R: R, VMAX: VMAX, H: H, speed: speed, width: width, reach: reach, newCave: newCave,
            addColumn: addColumn, touches: touches, steer: steer};
})();

(function () {
    var W = 960, H = LineRules.H, SEG = LineRules.SEG, R = LineRules.R, DOT_X = 240;
    var cave, dist, y, trail, target, crash, sparks, hue;

    function ensureColumns(g) {
        var need = Math.ceil((dist + W + SEG * 2) / SEG);
        while (cave.cols.length < need) {
            LineRules.addColumn(cave, g.rng, LineRules.width(g.time + 1.5), LineRules.speed(g.time + 2) * 1.03);
        }
    }

    Kit.game({
        id: 'game19',
        title: {zh: '线条生存', en: 'Line Survivor'},
        subtitle: {zh: '操纵光点穿过越来越窄的通道，碰到墙就结束', en: 'Steer the dot through a cave that keeps closing in'},
        controls: {zh: '↑↓/W S 或按住拖动：上下移动  P：暂停  R：重来  M：声音', en: 'Up/Down, W/S or drag: steer  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#0b0d1a',
        lazy: true, // the screens stand still; play asks for every frame
        accent: '#3cf0c5',
        formatScore: function (n) { return n + (Kit.lang === 'zh' ? ' 米' : ' m'); },
        sounds: {crash: Kit.sfx.boom, tick: {freq: 880, dur: 0.05, wave: 'sine', vol: 0.25},
                 lose: Kit.sfx.lose, win: Kit.sfx.win, click: Kit.sfx.click},

        newRound: function () {
            cave = LineRules.newCave();
            dist = 0;
            y = H / 2;
            trail = [];
            target = null;
            crash = null;
            sparks = [];
            hue = 170;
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
            var k = this.keys, dir = (k.ArrowDown || k.s ? 1 : 0) - (k.ArrowUp || k.w ? 1 : 0);
            if (dir) target = null;
            y = LineRules.steer(y, dt, dir, target);
            var v = LineRules.speed(this.time);
            dist += v * dt;
            ensureColumns(this);
            trail.push({x: dist + DOT_X, y: y});
            while (trail.length && trail[0].x < dist - 10) trail.shift();
            var before = Math.floor(this.score / 100);
            this.score = Math.floor(dist / 20);
            if (Math.floor(this.score / 100) > before) this.play('tick');
            hue = (170 + this.time * 4) % 360;
            if (LineRules.touches(cave.cols, dist + DOT_X, y)) {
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
            if (!crash) {
                ctx.fillStyle = Kit.rgba('#ffffff', 0.25);
                ctx.beginPath(); ctx.arc(DOT_X, y, R * 2.2, 0, Math.PI * 2); ctx.fill();
                ctx.fillStyle = '#ffffff';
                ctx.beginPath(); ctx.arc(DOT_X, y, R, 0, Math.PI * 2); ctx.fill();
            } else {
                ctx.fillStyle = '#ffd166';
                sparks.forEach(function (s) { ctx.fillRect(s.x - 2, s.y - 2, 4, 4); });
            }
            Kit.fillRoundRect(ctx, W - 200, 8, 190, 74, 14, 'rgba(11,13,26,0.7)');
            Kit.fitText(ctx, this.format(this.score), W - 24, 34, 240, 28, {align: 'right', weight: 'bold', color: '#ffffff'});
            Kit.fitText(ctx, this.time.toFixed(1) + (this.lang === 'zh' ? ' 秒' : ' s'), W - 24, 64, 240, 18, {align: 'right', color: 'rgba(255,255,255,0.7)'});
        }
    });
})();
