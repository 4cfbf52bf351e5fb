// 重力球滚动: tilt a wooden maze to roll a steel ball into the green hole. Dark holes off the way
// swallow the ball and send it back to the start (three balls per game). Ten levels; the mazes
// grow and the holes multiply. Rules in RulesTilt (tested by rules.test.js).

var RulesTilt = (function () {
    var W = 640, H = 700, BOARD = 600, BX = 20, BY = 84, WALL = 8, ACCEL = 950, DAMP = 1.1, MAXV = 900, LEVELS = 10;

    function size(level) { var n = Math.min(11, 4 + level); return {cols: n, rows: n}; }
    // A maze with one way between any two cells (a depth-first carve from the start), its goal (the
    // cell farthest from the start), the way there and the trap holes, none of them on that way.
    function maze(seed, level) {
        var r = Kit.rng((seed * 2654435761 + level * 97) >>> 0), sz = size(level), C = sz.cols, Rw = sz.rows, n = C * Rw;
        var east = [], south = [], seen = [];
        for (var i = 0; i < n; i++) { east.push(true); south.push(true); seen.push(false); }
        var stack = [0];
        seen[0] = true;
        while (stack.length) {
            var c = stack[stack.length - 1], x = c % C, y = Math.floor(c / C), next = [];
            if (x > 0 && !seen[c - 1]) next.push(c - 1);
            if (x < C - 1 && !seen[c + 1]) next.push(c + 1);
            if (y > 0 && !seen[c - C]) next.push(c - C);
            if (y < Rw - 1 && !seen[c + C]) next.push(c + C);
            if (!next.length) { stack.pop(); continue; }
            var d = r.pick(next);
            if (d === c + 1) east[c] = false; else if (d === c - 1) east[d] = false; else if (d === c + C) south[c] = false; else south[d] = false;
            seen[d] = true;
            stack.push(d);
        }
        var m = {cols: C, rows: Rw, east: east, south: south};
        var from = distances(m, 0), goal = 0;
        for (var k = 0; k < n; k++) if (from.dist[k] > from.dist[goal]) goal = k;
        var path = [], p = goal;
        while (p !== -1) { path.push(p); p = from.prev[p]; }
        m.goal = goal;
        m.path = path.reverse();
        var free = [];
        for (var q = 1; q < n; q++) if (m.path.indexOf(q) < 0) free.push(q);
        r.shuffle(free);
        m.traps = free.slice(0, Math.min(free.length, Math.floor(n * (0.06 + level * 0.018))));
        return m;
    }
    function open(m, a, b) {
        var C = m.cols;
        if (b === a + 1 && a % C < C - 1) return !m.east[a];
        if (b === a - 1 && b % C < C - 1) return !m.east[b];
        if (b === a + C) return !m.south[a];
        if (b === a - C) return !m.south[b];
        return false;
    }
    function distances(m, start) {
        var n = m.cols * m.rows, dist = [], prev = [];
        for (var i = 0; i < n; i++) { dist.push(-1); prev.push(-1); }
        dist[start] = 0;
        var queue = [start];
        while (queue.length) {
            var a = queue.shift();
            [a + 1, a - 1, a + m.cols, a - m.cols].forEach(function (b) {
                if (b >= 0 && b < n && dist[b] < 0 && open(m, a, b)) { dist[b] = dist[a] + 1; prev[b] = a; queue.push(b); }
            });
        }
        return {dist: dist, prev: prev};
    }
    function cellSize(m) { return BOARD / Math.max(m.cols, m.rows); }
    function center(m, i) { var s = cellSize(m); return {x: (i % m.cols + 0.5) * s, y: (Math.floor(i / m.cols) + 0.5) * s}; }
    // The walls as boxes in board units (the border included).
    function walls(m) {
        var s = cellSize(m), out = [], t = WALL;
        for (var i = 0; i < m.cols * m.rows; i++) {
            var x = i % m.cols, y = Math.floor(i / m.cols);
            if (m.east[i] && x < m.cols - 1) out.push({x: (x + 1) * s - t / 2, y: y * s - t / 2, w: t, h: s + t});
            if (m.south[i] && y < m.rows - 1) out.push({x: x * s - t / 2, y: (y + 1) * s - t / 2, w: s + t, h: t});
        }
        var bw = m.cols * s, bh = m.rows * s;
        out.push({x: -t, y: -t, w: bw + 2 * t, h: t}, {x: -t, y: bh, w: bw + 2 * t, h: t}, {x: -t, y: 0, w: t, h: bh}, {x: bw, y: 0, w: t, h: bh});
        return out;
    }
    function ballRadius(m) { return cellSize(m) * 0.26; }
    function holeRadius(m) { return cellSize(m) * 0.3; }
    // Rolls the ball for dt under the tilt {x, y} (each -1 … 1): bounces off walls and stops at the
    // first hole whose middle it passes over: returns {hole: cell or -1, bump: hardest hit speed}.
    function roll(m, ball, wallList, tilt, dt) {
        var rad = ballRadius(m), holes = m.traps.concat([m.goal]), catchR = holeRadius(m) * 0.75;
        ball.vx += tilt.x * ACCEL * dt;
        ball.vy += tilt.y * ACCEL * dt;
        var f = Math.exp(-DAMP * dt);
        ball.vx *= f; ball.vy *= f;
        var sp = Math.hypot(ball.vx, ball.vy);
        if (sp > MAXV) { ball.vx *= MAXV / sp; ball.vy *= MAXV / sp; }
        var steps = Math.max(1, Math.ceil(sp * dt / (rad * 0.4))), out = {hole: -1, bump: 0};
        for (var s = 0; s < steps; s++) {
            ball.x += ball.vx * dt / steps;
            ball.y += ball.vy * dt / steps;
            for (var i = 0; i < wallList.length; i++) {
                var w = wallList[i];
                var nx = Kit.clamp(ball.x, w.x, w.x + w.w), ny = Kit.clamp(ball.y, w.y, w.y + w.h);
                var dx = ball.x - nx, dy = ball.y - ny, d2 = dx * dx + dy * dy;
                if (d2 >= rad * rad) continue;
                var d = Math.sqrt(d2), ux, uy;
                if (d > 1e-6) {
                    ux = dx / d; uy = dy / d;
                    ball.x = nx + ux * rad; ball.y = ny + uy * rad;
                } else {
                    // The middle got inside the wall: leave by the nearest side.
                    var sides = [ball.x - w.x, w.x + w.w - ball.x, ball.y - w.y, w.y + w.h - ball.y], k = sides.indexOf(Math.min.apply(null, sides));
                    ux = [-1, 1, 0, 0][k]; uy = [0, 0, -1, 1][k];
                    if (ux) ball.x = ux < 0 ? w.x - rad : w.x + w.w + rad; else ball.y = uy < 0 ? w.y - rad : w.y + w.h + rad;
                }
                var vn = ball.vx * ux + ball.vy * uy;
                if (vn < 0) {
                    out.bump = Math.max(out.bump, -vn);
                    ball.vx -= 1.35 * vn * ux;
                    ball.vy -= 1.35 * vn * uy;
                }
            }
            for (var h = 0; h < holes.length; h++) {
                var c = center(m, holes[h]);
                if (Kit.dist(ball.x, ball.y, c.x, c.y) < catchR) { out.hole = holes[h]; ball.x = c.x; ball.y = c.y; ball.vx = ball.vy = 0; return out; }
            }
        }
        return out;
    }
    function bonus(level, seconds) { return 100 * level + Math.max(0, Math.round((30 + level * 12 - seconds) * 5)); }
    return {W: W, H: H, BOARD: BOARD, BX: BX, BY: BY, LEVELS: LEVELS, size: size, maze: maze, open: open, distances: distances,
            cellSize: cellSize, center: center, walls: walls, ballRadius: ballRadius, holeRadius: holeRadius, roll: roll, bonus: bonus};
})();

(function () {
    var R = RulesTilt, W = R.W, H = R.H;
    var st, m, wallList, tilt = {x: 0, y: 0}, drag = null, saveAcc = 0, sink = null, t = 0, lastBump = 0;

    function load(g) {
        m = R.maze(st.seed, st.level);
        wallList = R.walls(m);
    }
    function toStart() {
        var c = R.center(m, 0);
        st.ball = {x: c.x, y: c.y, vx: 0, vy: 0};
    }
    function beginLevel(g, level) {
        st.level = level;
        st.levelT = 0;
        load(g);
        toStart();
        save(g);
    }
    function save(g) { g.saveRound(st); }

    Kit.game({
        id: 'game33',
        resumePaused: true,
        title: {zh: '重力球滚动', en: 'Tilt Maze'},
        subtitle: {zh: '倾斜木板，让钢球滚进绿色洞口；黑洞会吞掉钢球', en: 'Tilt the board to roll the steel ball into the green hole; dark holes swallow it'},
        controls: {zh: '方向键/WASD：倾斜  拖动：朝拖动方向倾斜  P：暂停  R：重来  M：声音', en: 'Arrows/WASD: tilt  drag: tilt towards the drag  P: pause  R: restart  M: sound'},
        width: W, height: H,
        lazy: true,
        background: '#2b1d14', accent: '#7ed957', panel: '#3d2a1c',
        sounds: {bump: {freq: 180, to: 90, dur: 0.06, wave: 'triangle', vol: 0.4}, fall: Kit.sfx.lose, goal: Kit.sfx.win, win: Kit.sfx.win,
                 lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            st = {seed: Math.floor(this.rng() * 1e6), level: 1, balls: 3, levelT: 0, ball: null};
            sink = null;
            beginLevel(this, 1);
        },
        restore: function (d) {
            if (!d || !(d.level >= 1 && d.level <= R.LEVELS) || !(d.balls >= 1 && d.balls <= 3) || !(d.seed >= 0) || !d.ball ||
                ![d.ball.x, d.ball.y, d.ball.vx, d.ball.vy, d.levelT].every(function (v) { return typeof v === 'number' && isFinite(v); })) return false;
            st = d;
            sink = null;
            load(this);
            var bw = m.cols * R.cellSize(m);
            if (d.ball.x < 0 || d.ball.y < 0 || d.ball.x > bw || d.ball.y > bw) toStart();
            return true;
        },
        update: function (dt) {
            var g = this;
            t += dt;
            if (sink) {
                sink.t += dt;
                if (sink.t < 0.6) return;
                if (sink.goal) {
                    g.score += R.bonus(st.level, st.levelT);
                    if (st.level >= R.LEVELS) { sink = null; g.over({win: true, title: {zh: '十关全通！', en: 'All ten mazes done!'}}); return; }
                    sink = null;
                    beginLevel(g, st.level + 1);
                } else {
                    sink = null;
                    st.balls--;
                    if (st.balls <= 0) { g.over({win: false, detail: Kit.format({zh: '止步第 {n} 关', en: 'Stopped at maze {n}'}, {n: st.level})}); return; }
                    toStart();
                    save(g);
                }
                return;
            }
            st.levelT += dt;
            var kx = (this.keys.ArrowRight || this.keys.d ? 1 : 0) - (this.keys.ArrowLeft || this.keys.a ? 1 : 0);
            var ky = (this.keys.ArrowDown || this.keys.s ? 1 : 0) - (this.keys.ArrowUp || this.keys.w ? 1 : 0);
            var want = drag && !kx && !ky ? {x: drag.tx, y: drag.ty} : {x: kx, y: ky};
            // The board eases towards the wanted tilt instead of snapping.
            tilt.x += (want.x - tilt.x) * Math.min(1, dt * 10);
            tilt.y += (want.y - tilt.y) * Math.min(1, dt * 10);
            var out = R.roll(m, st.ball, wallList, tilt, dt);
            if (out.bump > 120 && t - lastBump > 0.08) { lastBump = t; g.play('bump'); }
            if (out.hole >= 0) {
                sink = {t: 0, goal: out.hole === m.goal, cell: out.hole};
                g.play(sink.goal ? 'goal' : 'fall');
            }
            saveAcc += dt;
            if (saveAcc > 1) { saveAcc = 0; save(g); }
        },
        idle: function (dt) { t += dt; },
        onPointerDown: function (p) { drag = {x: p.x, y: p.y, tx: 0, ty: 0}; },
        onPointerMove: function (p) {
            if (!drag || !p.down) return;
            drag.tx = Kit.clamp((p.x - drag.x) / 80, -1, 1);
            drag.ty = Kit.clamp((p.y - drag.y) / 80, -1, 1);
        },
        onPointerUp: function () { drag = null; },
        draw: function (ctx) {
            if (this.state === 'play') this.invalidate(); // every frame while playing; screens only on change
            ctx.fillStyle = '#2b1d14'; ctx.fillRect(0, 0, W, H);
            var frame = ctx.createLinearGradient(0, R.BY, 0, R.BY + R.BOARD);
            frame.addColorStop(0, '#a0693a'); frame.addColorStop(1, '#7a4a24');
            Kit.fillRoundRect(ctx, R.BX - 14, R.BY - 14, R.BOARD + 28, R.BOARD + 28, 16, frame);
            var wood = ctx.createLinearGradient(R.BX, R.BY, R.BX + R.BOARD, R.BY + R.BOARD);
            wood.addColorStop(0, '#e9c48f'); wood.addColorStop(1, '#d4a567');
            ctx.fillStyle = wood; ctx.fillRect(R.BX, R.BY, R.BOARD, R.BOARD);
            ctx.strokeStyle = Kit.rgba('#a87a44', 0.35); ctx.lineWidth = 2;
            for (var gy = R.BY + 13; gy < R.BY + R.BOARD; gy += 23) { ctx.beginPath(); ctx.moveTo(R.BX, gy); ctx.bezierCurveTo(R.BX + 200, gy + 6, R.BX + 400, gy - 6, R.BX + R.BOARD, gy + 3); ctx.stroke(); }
            if (!m) return;
            ctx.save();
            ctx.translate(R.BX, R.BY);
            var hr = R.holeRadius(m);
            m.traps.forEach(function (c) {
                var p = R.center(m, c);
                ctx.fillStyle = '#6b4a2a'; ctx.beginPath(); ctx.arc(p.x, p.y, hr + 3, 0, Math.PI * 2); ctx.fill();
                ctx.fillStyle = '#120b06'; ctx.beginPath(); ctx.arc(p.x, p.y, hr, 0, Math.PI * 2); ctx.fill();
            });
            var gp = R.center(m, m.goal), glow = 0.5 + 0.5 * Math.sin(t * 4);
            ctx.fillStyle = Kit.rgba('#7ed957', 0.3 + 0.3 * glow); ctx.beginPath(); ctx.arc(gp.x, gp.y, hr + 8, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#2f7d1f'; ctx.beginPath(); ctx.arc(gp.x, gp.y, hr, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#7ed957'; ctx.beginPath(); ctx.arc(gp.x, gp.y, hr * 0.45, 0, Math.PI * 2); ctx.fill();
            var sp = R.center(m, 0);
            ctx.strokeStyle = Kit.rgba('#8a5a2b', 0.5); ctx.lineWidth = 3; ctx.beginPath(); ctx.arc(sp.x, sp.y, hr, 0, Math.PI * 2); ctx.stroke();
            wallList.forEach(function (w) { ctx.fillStyle = Kit.rgba('#3a2410', 0.35); ctx.fillRect(w.x + 4, w.y + 4, w.w, w.h); });
            wallList.forEach(function (w) { ctx.fillStyle = '#7a4a24'; ctx.fillRect(w.x, w.y, w.w, w.h); ctx.fillStyle = '#a0693a'; ctx.fillRect(w.x, w.y, w.w, Math.min(3, w.h)); });
            var b = st.ball, rad = R.ballRadius(m), scale = 1;
            if (sink) scale = Math.max(0.2, 1 - sink.t / 0.6);
            ctx.fillStyle = Kit.rgba('#000000', 0.25); ctx.beginPath(); ctx.arc(b.x + 4, b.y + 5, rad * scale, 0, Math.PI * 2); ctx.fill();
            var metal = ctx.createRadialGradient(b.x - rad * 0.35, b.y - rad * 0.35, rad * 0.1, b.x, b.y, rad * scale);
            metal.addColorStop(0, '#ffffff'); metal.addColorStop(0.4, '#c9d1db'); metal.addColorStop(1, '#5d6775');
            ctx.fillStyle = metal; ctx.beginPath(); ctx.arc(b.x, b.y, rad * scale, 0, Math.PI * 2); ctx.fill();
            ctx.restore();
            // Level, balls and a spirit level showing the tilt.
            Kit.fitText(ctx, Kit.format({zh: '第 {n}/{m} 关', en: 'Maze {n}/{m}'}, {n: st.level, m: R.LEVELS}), 24, 38, 180, 26, {align: 'left', weight: 'bold', color: '#f3d9a8'});
            Kit.fitText(ctx, Kit.format({zh: '用时 {s} 秒', en: '{s} s'}, {s: Math.floor(st.levelT)}), 210, 38, 140, 20, {align: 'left', color: '#d8b98a'});
            for (var i = 0; i < 3; i++) {
                ctx.fillStyle = i < st.balls ? '#c9d1db' : Kit.rgba('#c9d1db', 0.2);
                ctx.beginPath(); ctx.arc(370 + i * 28, 38, 10, 0, Math.PI * 2); ctx.fill();
            }
            Kit.fillRoundRect(ctx, W - 150, 14, 128, 50, 12, '#3d2a1c');
            ctx.strokeStyle = '#7a4a24'; ctx.lineWidth = 2; ctx.beginPath(); ctx.moveTo(W - 86, 20); ctx.lineTo(W - 86, 58); ctx.moveTo(W - 140, 39); ctx.lineTo(W - 32, 39); ctx.stroke();
            ctx.fillStyle = '#7ed957'; ctx.beginPath(); ctx.arc(W - 86 + tilt.x * 48, 39 + tilt.y * 18, 8, 0, Math.PI * 2); ctx.fill();
        }
    });
})();
