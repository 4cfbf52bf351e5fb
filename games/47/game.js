// 兔子吃月饼: a rabbit hops through a moonlit hedge maze and eats every mooncake to clear the
// garden. Foxes roam the paths (from the third garden some of them follow the rabbit's scent),
// and thorn patches spring up and sink on their own beat. A fox or raised thorns cost one of
// three lives. Four gardens, then they come round again with quicker foxes.

var RulesRabbit = (function () {
    var MAZES = [
        ['###############',
         '#R....#.......#',
         '#.##..#..###..#',
         '#.............#',
         '#.##.#####.##.#',
         '#...T..F..T...#',
         '#.##.#####.##.#',
         '#.............#',
         '#..###..#..##.#',
         '#.......#....F#',
         '###############'],
        ['###############',
         '#R.....#.....F#',
         '#.###.#.#.###.#',
         '#.#.........#.#',
         '#.#.##T#T##.#.#',
         '#......F......#',
         '#.#.##T#T##.#.#',
         '#.#.........#.#',
         '#.###.#.#.###.#',
         '#F.....#......#',
         '###############'],
        ['###############',
         '#R..#.....#...#',
         '#.#.#.###.#.#.#',
         '#.#...#C#...#.#',
         '#.###.#.#.###.#',
         '#...T.....T...#',
         '#.###.#.#.###.#',
         '#.#...#.#...#.#',
         '#.#.#.###.#.#.#',
         '#...#..F..#..F#',
         '###############'],
        ['###############',
         '#R.T.......T.C#',
         '#.#.###.###.#.#',
         '#.#...#.#...#.#',
         '#.###.#.#.###.#',
         '#.T.........T.#',
         '#.###.#.#.###.#',
         '#.#...#.#...#.#',
         '#.#.###.###.#.#',
         '#F.T.......T.C#',
         '###############']
    ];
    var COLS = 15, ROWS = 11;
    var DIRS = {up: [0, -1], down: [0, 1], left: [-1, 0], right: [1, 0]};
    var BACK = {up: 'down', down: 'up', left: 'right', right: 'left'};

    // A garden: walls, cakes (cell indexes), thorns, the rabbit's and the foxes' starts.
    function parse(n) {
        var rows = MAZES[n % MAZES.length], m = {walls: [], cakes: [], thorns: [], foxes: [], rabbit: null};
        for (var y = 0; y < ROWS; y++) for (var x = 0; x < COLS; x++) {
            var ch = rows[y][x], i = y * COLS + x;
            m.walls.push(ch === '#');
            if (ch === '.') m.cakes.push(i);
            if (ch === 'T') m.thorns.push(i);
            if (ch === 'R') m.rabbit = [x, y];
            if (ch === 'F' || ch === 'C') m.foxes.push({x: x, y: y, chase: ch === 'C'});
        }
        return m;
    }
    function open(m, x, y) { return x >= 0 && y >= 0 && x < COLS && y < ROWS && !m.walls[y * COLS + x]; }
    function exits(m, x, y) {
        return Object.keys(DIRS).filter(function (d) { return open(m, x + DIRS[d][0], y + DIRS[d][1]); });
    }
    // Breadth-first distances from a cell to every open cell (-1 where unreachable).
    function distances(m, x, y) {
        var dist = m.walls.map(function () { return -1; }), q = [[x, y]];
        dist[y * COLS + x] = 0;
        while (q.length) {
            var c = q.shift();
            exits(m, c[0], c[1]).forEach(function (d) {
                var nx = c[0] + DIRS[d][0], ny = c[1] + DIRS[d][1], i = ny * COLS + nx;
                if (dist[i] < 0) { dist[i] = dist[c[1] * COLS + c[0]] + 1; q.push([nx, ny]); }
            });
        }
        return dist;
    }
    // An actor {x, y, tx, ty, p, dir} walks from cell (x, y) to (tx, ty); p is the part done.
    function actor(x, y) { return {x: x, y: y, tx: x, ty: y, p: 0, dir: null}; }
    function pos(a) { return [a.x + (a.tx - a.x) * a.p, a.y + (a.ty - a.y) * a.p]; }
    // Walks `dist` cells; at each cell centre `choose(a)` names the next direction (or null to
    // stop) and `arrive(a)` is told. A long step goes through several cells, never through walls.
    function walk(m, a, dist, choose, arrive) {
        var guard = 0;
        while (dist > 1e-9 && guard++ < 50) {
            if (a.tx === a.x && a.ty === a.y) {
                var d = choose(a);
                if (!d || !open(m, a.x + DIRS[d][0], a.y + DIRS[d][1])) return;
                a.dir = d; a.tx = a.x + DIRS[d][0]; a.ty = a.y + DIRS[d][1]; a.p = 0;
            }
            var need = 1 - a.p;
            if (dist < need) { a.p += dist; return; }
            dist -= need;
            a.x = a.tx; a.y = a.ty; a.p = 0;
            if (arrive) arrive(a);
        }
    }
    // Turns round on the spot between two cells (the rabbit may reverse at any time).
    function reverse(a) {
        if (a.tx === a.x && a.ty === a.y) return;
        var x = a.x, y = a.y;
        a.x = a.tx; a.y = a.ty; a.tx = x; a.ty = y; a.p = 1 - a.p; a.dir = BACK[a.dir];
    }
    // The closest two actors came during a frame in which they moved in straight lines from
    // a0 to a1 and from b0 to b1 ([x, y] in cells). Checking only the end points lets a rabbit
    // and a fox running at each other swap places between two frames unharmed.
    function closest(a0, a1, b0, b1) {
        var rx = a0[0] - b0[0], ry = a0[1] - b0[1];
        var vx = (a1[0] - a0[0]) - (b1[0] - b0[0]), vy = (a1[1] - a0[1]) - (b1[1] - b0[1]);
        var vv = vx * vx + vy * vy, t = vv ? Kit.clamp(-(rx * vx + ry * vy) / vv, 0, 1) : 0;
        var dx = rx + vx * t, dy = ry + vy * t;
        return Math.sqrt(dx * dx + dy * dy);
    }
    // Thorns stand for 1.2 s of every 3 s; each patch keeps its own beat.
    function thornUp(time, cell) { return ((time + (cell % 7) * 0.45) % 3) < 1.2; }
    function foxSpeed(n) { return 2.4 + Math.floor(n / MAZES.length) * 0.5 + (n % MAZES.length) * 0.15; }
    return {COLS: COLS, ROWS: ROWS, DIRS: DIRS, BACK: BACK, COUNT: MAZES.length, parse: parse, open: open, exits: exits,
            distances: distances, actor: actor, pos: pos, walk: walk, reverse: reverse, closest: closest, thornUp: thornUp, foxSpeed: foxSpeed};
})();

(function () {
    var R = RulesRabbit, C = 48, TOP = 48, W = R.COLS * C, H = R.ROWS * C + TOP, RABBIT_SPEED = 4.6;
    var lv, m, cakes, rabbit, foxes, want, lives, clock, safe, rng, banner, saveT, hop = 0;

    function save(g) {
        g.saveRound({lv: lv, cakes: cakes, lives: lives, clock: clock, rabbit: [rabbit.x, rabbit.y],
                     foxes: foxes.map(function (f) { return [f.x, f.y]; })});
    }
    function placeActors() {
        rabbit = R.actor(m.rabbit[0], m.rabbit[1]);
        foxes = m.foxes.map(function (f) { var a = R.actor(f.x, f.y); a.chase = f.chase; return a; });
        want = null; safe = 1.5;
    }
    function startLevel(g, n) {
        lv = n; m = R.parse(n); cakes = m.cakes.slice(); clock = 0; banner = 2;
        placeActors();
        save(g);
    }
    function foxChoice(f) {
        var ex = R.exits(m, f.x, f.y);
        if (ex.length > 1 && f.dir) ex = ex.filter(function (d) { return d !== R.BACK[f.dir]; });
        if (f.chase && rng() < 0.7) {
            var dist = R.distances(m, rabbit.x, rabbit.y), best = null, bd = Infinity;
            ex.forEach(function (d) {
                var v = dist[(f.y + R.DIRS[d][1]) * R.COLS + f.x + R.DIRS[d][0]];
                if (v >= 0 && v < bd) { bd = v; best = d; }
            });
            if (best) return best;
        }
        return ex.length ? ex[rng.int(ex.length)] : null;
    }
    function hurt(g) {
        lives--; g.play('hurt');
        if (lives <= 0) {
            g.over({win: false, detail: Kit.format({zh: '第 {n} 座花园，还剩 {c} 块月饼', en: 'Garden {n}, {c} mooncakes left'}, {n: lv + 1, c: cakes.length})});
            return;
        }
        placeActors();
        save(g);
    }

    Kit.game({
        id: 'game47',
        resumePaused: true,
        title: {zh: '兔子吃月饼', en: 'Rabbit and Mooncakes'},
        subtitle: {zh: '吃光花园里的月饼，躲开狐狸和冒出来的荆棘', en: 'Eat every mooncake in the garden; dodge the foxes and the springing thorns'},
        controls: {zh: '方向键/WASD/滑动/点击：移动  P：暂停  R：重来  M：声音', en: 'Arrows/WASD/swipe/tap: move  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#141c3a', accent: '#ffd36e', panel: 'rgba(20,28,58,0.94)',
        sounds: {eat: {freq: 700, to: 900, dur: 0.05, wave: 'triangle', vol: 0.3}, hurt: Kit.sfx.hit, level: Kit.sfx.win,
                 lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { rng = Kit.rng(); lives = 3; saveT = 0; startLevel(this, 0); },
        restore: function (d) {
            if (!d || !(d.lv >= 0 && d.lv < 1000) || !(d.lives >= 1 && d.lives <= 3) || !isFinite(d.clock) || !Array.isArray(d.cakes)) return false;
            var mm = R.parse(d.lv);
            if (!d.cakes.length || !d.cakes.every(function (c) { return mm.cakes.indexOf(c) >= 0; })) return false;
            function cell(c) { return Array.isArray(c) && R.open(mm, c[0], c[1]); }
            if (!cell(d.rabbit) || !Array.isArray(d.foxes) || d.foxes.length !== mm.foxes.length || !d.foxes.every(cell)) return false;
            lv = d.lv; m = mm; cakes = d.cakes.slice(); lives = d.lives; clock = d.clock; rng = Kit.rng(); banner = 0; saveT = 0;
            placeActors();
            rabbit = R.actor(d.rabbit[0], d.rabbit[1]);
            foxes.forEach(function (f, i) { f.x = f.tx = d.foxes[i][0]; f.y = f.ty = d.foxes[i][1]; });
            return true;
        },
        update: function (dt) {
            var g = this;
            clock += dt; hop += dt;
            if (banner > 0) banner -= dt;
            if (safe > 0) safe -= dt;
            // the rabbit turns back at once; other turns wait for the next cell centre
            if (want && rabbit.dir && want === R.BACK[rabbit.dir] && (rabbit.tx !== rabbit.x || rabbit.ty !== rabbit.y)) R.reverse(rabbit);
            var a0 = R.pos(rabbit);
            R.walk(m, rabbit, RABBIT_SPEED * dt, function (a) {
                if (want && R.open(m, a.x + R.DIRS[want][0], a.y + R.DIRS[want][1])) return want;
                return a.dir && R.open(m, a.x + R.DIRS[a.dir][0], a.y + R.DIRS[a.dir][1]) ? a.dir : null;
            }, function (a) {
                var i = cakes.indexOf(a.y * R.COLS + a.x);
                if (i >= 0) { cakes.splice(i, 1); g.score += 10; g.play('eat'); if (cakes.length) save(g); }
            });
            if (!cakes.length) {
                this.score += 100 + lives * 50;
                this.play('level');
                startLevel(this, lv + 1);
                return;
            }
            var a1 = R.pos(rabbit), fs = R.foxSpeed(lv);
            for (var i = 0; i < foxes.length; i++) {
                var f = foxes[i], b0 = R.pos(f);
                R.walk(m, f, fs * dt, foxChoice);
                if (safe <= 0 && R.closest(a0, a1, b0, R.pos(f)) < 0.6) { hurt(this); return; }
            }
            var near = rabbit.p < 0.5 ? rabbit.y * R.COLS + rabbit.x : rabbit.ty * R.COLS + rabbit.tx;
            var off = rabbit.p < 0.5 ? rabbit.p : 1 - rabbit.p;
            if (safe <= 0 && off < 0.35 && m.thorns.indexOf(near) >= 0 && R.thornUp(clock, near)) { hurt(this); return; }
            saveT += dt;
            if (saveT > 2) { saveT = 0; save(this); }
        },
        onKey: function (k) {
            var dirs = {ArrowLeft: 'left', a: 'left', ArrowRight: 'right', d: 'right', ArrowUp: 'up', w: 'up', ArrowDown: 'down', s: 'down'};
            if (dirs[k]) want = dirs[k];
        },
        onSwipe: function (dir) { want = dir; },
        onTap: function (p) {
            var q = R.pos(rabbit), dx = p.x - (q[0] + 0.5) * C, dy = p.y - TOP - (q[1] + 0.5) * C;
            if (Math.abs(dx) < C / 2 && Math.abs(dy) < C / 2) return;
            want = Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 'right' : 'left') : (dy > 0 ? 'down' : 'up');
        },
        draw: function (ctx) {
            ctx.fillStyle = '#141c3a'; ctx.fillRect(0, 0, W, H);
            if (!m) { m = R.parse(0); cakes = m.cakes.slice(); clock = 0; lv = 0; lives = 3; placeActors(); }
            ctx.fillStyle = '#2a3a30'; ctx.fillRect(0, TOP, W, H - TOP);
            for (var y = 0; y < R.ROWS; y++) for (var x = 0; x < R.COLS; x++) {
                var i = y * R.COLS + x, px = x * C, py = TOP + y * C;
                if (m.walls[i]) {
                    Kit.fillRoundRect(ctx, px + 1, py + 1, C - 2, C - 2, 12, '#1f5a3a');
                    ctx.fillStyle = '#2e7a4e'; ctx.beginPath(); ctx.arc(px + C * 0.35, py + C * 0.35, C * 0.16, 0, Math.PI * 2); ctx.arc(px + C * 0.66, py + C * 0.6, C * 0.13, 0, Math.PI * 2); ctx.fill();
                } else {
                    ctx.fillStyle = (x + y) % 2 ? '#3a4a3c' : '#354536'; ctx.fillRect(px, py, C, C);
                }
            }
            m.thorns.forEach(function (i) { drawThorns(ctx, (i % R.COLS) * C, TOP + Math.floor(i / R.COLS) * C, R.thornUp(clock, i)); });
            cakes.forEach(function (i) { drawCake(ctx, (i % R.COLS + 0.5) * C, TOP + (Math.floor(i / R.COLS) + 0.5) * C); });
            foxes.forEach(function (f) { var q = R.pos(f); drawFox(ctx, (q[0] + 0.5) * C, TOP + (q[1] + 0.5) * C, f.dir === 'left' ? -1 : 1, f.chase); });
            if (!(safe > 0 && this.state === 'play' && Math.floor(safe * 8) % 2)) {
                var q = R.pos(rabbit), moving = rabbit.tx !== rabbit.x || rabbit.ty !== rabbit.y;
                drawRabbit(ctx, (q[0] + 0.5) * C, TOP + (q[1] + 0.5) * C - (moving ? Math.abs(Math.sin(hop * 12)) * 5 : 0), rabbit.dir === 'left' ? -1 : 1);
            }
            // HUD: the moon, lives, garden and cakes left
            ctx.fillStyle = '#ffe9a8'; ctx.beginPath(); ctx.arc(W - 30, 24, 16, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#e6cf86'; ctx.beginPath(); ctx.arc(W - 35, 20, 4, 0, Math.PI * 2); ctx.arc(W - 24, 29, 3, 0, Math.PI * 2); ctx.fill();
            for (var l = 0; l < 3; l++) drawRabbitHead(ctx, 24 + l * 30, 26, l < lives);
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 座花园   剩余月饼 {c}', en: 'Garden {n}   Mooncakes left {c}'}, {n: lv + 1, c: cakes.length}),
                        W / 2, 24, W - 240, 22, {weight: 'bold', color: '#ffe9a8'});
            if (banner > 0 && this.state === 'play') {
                ctx.globalAlpha = Kit.clamp(banner, 0, 1);
                Kit.fillRoundRect(ctx, W / 2 - 220, H / 2 - 34, 440, 68, 20, 'rgba(20,28,58,0.85)');
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 座花园', en: 'Garden {n}'}, {n: lv + 1}), W / 2, H / 2, 400, 40, {weight: 'bold', color: '#ffd36e'});
                ctx.globalAlpha = 1;
            }
        }
    });

    function drawCake(ctx, x, y) {
        ctx.fillStyle = '#b8741f'; ctx.beginPath(); ctx.arc(x, y + 1.5, 10, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#e8a83e'; ctx.beginPath(); ctx.arc(x, y, 10, 0, Math.PI * 2); ctx.fill();
        ctx.strokeStyle = '#b8741f'; ctx.lineWidth = 1.5; ctx.beginPath(); ctx.arc(x, y, 6, 0, Math.PI * 2); ctx.stroke();
        ctx.beginPath(); ctx.moveTo(x - 3, y); ctx.lineTo(x + 3, y); ctx.moveTo(x, y - 3); ctx.lineTo(x, y + 3); ctx.stroke();
    }
    function drawThorns(ctx, px, py, up) {
        ctx.fillStyle = '#4a3a2a'; ctx.fillRect(px + 4, py + 4, C - 8, C - 8);
        ctx.fillStyle = up ? '#d8d0c0' : '#6a5a46';
        for (var i = 0; i < 3; i++) for (var j = 0; j < 3; j++) {
            var cx = px + 12 + i * 12, cy = py + 14 + j * 12, h = up ? 11 : 3;
            ctx.beginPath(); ctx.moveTo(cx - 4, cy + 4); ctx.lineTo(cx, cy + 4 - h); ctx.lineTo(cx + 4, cy + 4); ctx.fill();
        }
    }
    function drawRabbit(ctx, x, y, dir) {
        ctx.save(); ctx.translate(x, y); ctx.scale(dir, 1);
        ctx.fillStyle = '#f4f4fa';
        ctx.beginPath(); ctx.ellipse(-5, -16, 4, 12, -0.2, 0, Math.PI * 2); ctx.ellipse(4, -16, 4, 12, 0.2, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#ffb6c8'; ctx.beginPath(); ctx.ellipse(-5, -16, 1.8, 8, -0.2, 0, Math.PI * 2); ctx.ellipse(4, -16, 1.8, 8, 0.2, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#f4f4fa'; ctx.beginPath(); ctx.ellipse(-3, 8, 14, 11, 0, 0, Math.PI * 2); ctx.fill();
        ctx.beginPath(); ctx.arc(4, -2, 11, 0, Math.PI * 2); ctx.fill();
        ctx.beginPath(); ctx.arc(-16, 10, 5, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#222'; ctx.beginPath(); ctx.arc(8, -4, 2.2, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#ff8aa8'; ctx.beginPath(); ctx.arc(14, 0, 2, 0, Math.PI * 2); ctx.fill();
        ctx.restore();
    }
    function drawRabbitHead(ctx, x, y, on) {
        ctx.fillStyle = on ? '#f4f4fa' : 'rgba(255,255,255,0.2)';
        ctx.beginPath(); ctx.ellipse(x - 4, y - 10, 3, 8, -0.2, 0, Math.PI * 2); ctx.ellipse(x + 4, y - 10, 3, 8, 0.2, 0, Math.PI * 2); ctx.fill();
        ctx.beginPath(); ctx.arc(x, y + 2, 8, 0, Math.PI * 2); ctx.fill();
    }
    function drawFox(ctx, x, y, dir, chase) {
        ctx.save(); ctx.translate(x, y); ctx.scale(dir, 1);
        var fur = chase ? '#d9482b' : '#e8862e';
        ctx.fillStyle = fur; ctx.beginPath(); ctx.ellipse(-16, 4, 10, 5, -0.5, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#fff'; ctx.beginPath(); ctx.arc(-24, 0, 3.5, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = fur; ctx.beginPath(); ctx.ellipse(-2, 6, 13, 9, 0, 0, Math.PI * 2); ctx.fill();
        ctx.beginPath(); ctx.moveTo(2, -14); ctx.lineTo(7, -4); ctx.lineTo(12, -14); ctx.lineTo(13, -2); ctx.lineTo(22, 2); ctx.lineTo(10, 8); ctx.lineTo(0, 0); ctx.closePath(); ctx.fill();
        ctx.fillStyle = '#fff'; ctx.beginPath(); ctx.moveTo(13, 0); ctx.lineTo(22, 2); ctx.lineTo(12, 7); ctx.fill();
        ctx.fillStyle = '#222'; ctx.beginPath(); ctx.arc(22, 2, 2, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = chase ? '#ffe066' : '#222'; ctx.beginPath(); ctx.arc(10, -3, 2, 0, Math.PI * 2); ctx.fill();
        ctx.restore();
    }
})();
