// 贪吃蛇2.0: snake with levels. Each level has its own wall layout; the field wraps at its edges;
// eat the level's apples to open the next one; golden bonus food appears for a few seconds; three
// lives per game. Rules live in RulesSnake2 (tested by rules.test.js).

var RulesSnake2 = (function () {
    var COLS = 24, ROWS = 16, GOAL = 8;
    var DIRS = {up: [0, -1], down: [0, 1], left: [-1, 0], right: [1, 0]};
    var OPPOSITE = {up: 'down', down: 'up', left: 'right', right: 'left'};

    // Wall cells of a level (levels past the last repeat the layouts).
    function walls(level) {
        var w = [], k = (level - 1) % 6, x, y;
        function add(a, b) { w.push([a, b]); }
        if (k === 1) { for (x = 0; x < COLS; x++) { add(x, 0); add(x, ROWS - 1); } }
        if (k === 2) { for (x = 5; x < 19; x++) { add(x, 4); add(x, 11); } }
        if (k === 3) { for (y = 0; y < ROWS; y++) if (y < 6 || y > 9) { add(0, y); add(COLS - 1, y); } for (x = 0; x < COLS; x++) if (x < 9 || x > 14) { add(x, 0); add(x, ROWS - 1); } }
        if (k === 4) { for (y = 3; y < 13; y++) { add(8, y); add(15, y); } for (x = 2; x < 6; x++) { add(x, 8); add(x + 16, 8); } }
        if (k === 5) { for (x = 3; x < 21; x++) if (x !== 11 && x !== 12) { add(x, 3); add(x, 12); } for (y = 4; y < 12; y++) if (y !== 7 && y !== 8) { add(3, y); add(20, y); } }
        return w;
    }
    // Free cells straight ahead of a head at (x, y) going d, counting wrap-arounds, up to max.
    function runAhead(wallList, x, y, d, max) {
        var v = DIRS[d], n = 0;
        while (n < max) {
            x = (x + v[0] + COLS) % COLS; y = (y + v[1] + ROWS) % ROWS;
            if (has(wallList, x, y)) break;
            n++;
        }
        return n;
    }
    // Where a level starts (and a lost life respawns): the three-cell snake on free cells, heading
    // along the longest free line, so that without any input it lives for at least SAFE_RUN steps.
    var SAFE_RUN = 40;
    function startOf(wallList) {
        var best = null, order = ['right', 'left', 'down', 'up'];
        for (var dy = 0; dy < ROWS; dy++) for (var dx = 0; dx < COLS; dx++) for (var o = 0; o < 4; o++) {
            // search outwards from the usual start at (6, 7) heading right
            var x = (6 + dx) % COLS, y = (7 + dy) % ROWS, d = order[o], v = DIRS[d], body = [], ok = true;
            for (var i = 0; i < 3 && ok; i++) {
                var c = [(x - v[0] * i + COLS * 3) % COLS, (y - v[1] * i + ROWS * 3) % ROWS];
                if (has(wallList, c[0], c[1])) ok = false;
                body.push(c);
            }
            if (!ok) continue;
            var run = runAhead(wallList, x, y, d, SAFE_RUN);
            if (run >= SAFE_RUN) return {snake: body, dir: d};
            if (!best || run > best.run) best = {snake: body, dir: d, run: run};
        }
        return best;
    }
    function fresh(level) {
        var w = walls(level), st = startOf(w);
        return {level: level, snake: st.snake, dir: st.dir, queue: [], food: null, bonus: null,
                eaten: 0, walls: w};
    }
    // The snake stands still while the level banner shows (a new level or a respawn), so the player
    // sees where it is and which way it heads before it moves: returns the steps due after dt.
    var GRACE = 1.2;
    function due(clock, dt, iv) {
        if (clock.banner > 0) { clock.banner = Math.max(0, clock.banner - dt); clock.acc = 0; return 0; }
        clock.acc += dt;
        var n = 0;
        while (clock.acc >= iv) { clock.acc -= iv; n++; }
        return n;
    }
    function turn(s, d) {
        var last = s.queue.length ? s.queue[s.queue.length - 1] : s.dir;
        if (d === last || d === OPPOSITE[last] || s.queue.length >= 2) return false;
        s.queue.push(d);
        return true;
    }
    function has(list, x, y, n) {
        n = n === undefined ? list.length : n;
        for (var i = 0; i < n; i++) if (list[i][0] === x && list[i][1] === y) return true;
        return false;
    }
    function freeCell(s, rng) {
        var free = [];
        for (var y = 0; y < ROWS; y++) for (var x = 0; x < COLS; x++) {
            if (!has(s.snake, x, y) && !has(s.walls, x, y) && !(s.food && s.food[0] === x && s.food[1] === y) &&
                !(s.bonus && s.bonus.at[0] === x && s.bonus.at[1] === y)) free.push([x, y]);
        }
        return free.length ? free[Math.floor(rng() * free.length)] : null;
    }
    // One step: 'dead', 'eat', 'bonus', 'level' (the goal reached) or 'move'. The field wraps around.
    function step(s, rng) {
        if (s.queue.length) s.dir = s.queue.shift();
        var h = s.snake[0], d = DIRS[s.dir];
        var nx = (h[0] + d[0] + COLS) % COLS, ny = (h[1] + d[1] + ROWS) % ROWS;
        var eats = s.food && s.food[0] === nx && s.food[1] === ny;
        var bonus = s.bonus && s.bonus.at[0] === nx && s.bonus.at[1] === ny;
        var grows = eats || bonus;
        if (has(s.walls, nx, ny) || has(s.snake, nx, ny, s.snake.length - (grows ? 0 : 1))) return 'dead';
        s.snake.unshift([nx, ny]);
        if (!grows) { s.snake.pop(); return 'move'; }
        if (bonus) { s.bonus = null; return 'bonus'; }
        s.eaten++;
        s.food = null;
        if (s.eaten >= GOAL) return 'level';
        s.food = freeCell(s, rng);
        return 'eat';
    }
    function interval(level, eaten) { return Math.max(0.06, 0.16 * Math.pow(0.93, level - 1) - eaten * 0.002); }
    function valid(s) {
        function cell(c) { return Array.isArray(c) && c.length === 2 && c[0] >= 0 && c[1] >= 0 && c[0] < COLS && c[1] < ROWS; }
        return !!s && typeof s.level === 'number' && s.level >= 1 && Array.isArray(s.snake) && s.snake.length >= 2 &&
            s.snake.every(cell) && !!DIRS[s.dir] && (s.food === null || cell(s.food)) && typeof s.eaten === 'number' &&
            (s.bonus === null || (s.bonus && cell(s.bonus.at) && typeof s.bonus.left === 'number'));
    }
    return {COLS: COLS, ROWS: ROWS, GOAL: GOAL, GRACE: GRACE, SAFE_RUN: SAFE_RUN, walls: walls, fresh: fresh, due: due, turn: turn, step: step, freeCell: freeCell,
            interval: interval, valid: valid};
})();

(function () {
    var CELL = 28, TOP = 44, W = RulesSnake2.COLS * CELL, H = RulesSnake2.ROWS * CELL + TOP;
    var s, lives, clock = {acc: 0, banner: 0}, saveAcc = 0, bonusTimer = 0;

    function save(g) { g.saveRound({s: s, lives: lives}); }
    function startLevel(g, level) {
        var keepLen = s ? s.snake.length : 3;
        s = RulesSnake2.fresh(level);
        s.food = RulesSnake2.freeCell(s, g.rng);
        clock = {acc: 0, banner: RulesSnake2.GRACE};
        bonusTimer = 6;
        save(g);
        return keepLen;
    }

    Kit.game({
        id: 'game14',
        resumePaused: true,
        title: {zh: '贪吃蛇2.0', en: 'Snake 2.0'},
        subtitle: {zh: '每关吃 8 个果子过关；金色奖励限时出现；穿过边缘回到另一侧', en: 'Eat 8 fruits per level; golden bonus appears briefly; edges wrap around'},
        controls: {zh: '方向键/WASD/滑动/点击：转向  P：暂停  R：重来  M：声音', en: 'Arrows/WASD/swipe/tap: turn  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#20123a', accent: '#ffb347',
        sounds: {eat: Kit.sfx.score, bonus: Kit.sfx.merge, level: Kit.sfx.win, hit: Kit.sfx.hit, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            s = null;
            lives = 3;
            startLevel(this, 1);
        },
        restore: function (data) {
            if (!data || !RulesSnake2.valid(data.s) || !(data.lives >= 1 && data.lives <= 3)) return false;
            s = data.s;
            s.queue = [];
            s.walls = RulesSnake2.walls(s.level);
            lives = data.lives;
            clock = {acc: 0, banner: RulesSnake2.GRACE};
            return true;
        },
        update: function (dt) {
            saveAcc += dt;
            var steps = RulesSnake2.due(clock, dt, RulesSnake2.interval(s.level, s.eaten));
            if (clock.banner > 0) return;
            if (s.bonus) {
                s.bonus.left -= dt;
                if (s.bonus.left <= 0) { s.bonus = null; bonusTimer = 5 + this.rng() * 6; }
            } else {
                bonusTimer -= dt;
                if (bonusTimer <= 0) {
                    var at = RulesSnake2.freeCell(s, this.rng);
                    if (at) s.bonus = {at: at, left: 5};
                    bonusTimer = 8 + this.rng() * 6;
                }
            }
            while (steps-- > 0) {
                var r = RulesSnake2.step(s, this.rng);
                if (r === 'dead') {
                    lives--;
                    if (lives <= 0) {
                        this.over({win: false, detail: Kit.format({zh: '到达第 {n} 关', en: 'Reached level {n}'}, {n: s.level})});
                        return;
                    }
                    this.play('hit');
                    var lv = s.level, eaten = s.eaten;
                    startLevel(this, lv);
                    s.eaten = eaten;
                    save(this);
                    return;
                }
                if (r === 'eat') { this.score += 10 * s.level; this.play('eat'); save(this); }
                if (r === 'bonus') { this.score += 50 * s.level; this.play('bonus'); save(this); }
                if (r === 'level') {
                    this.score += 100 * s.level;
                    this.play('level');
                    startLevel(this, s.level + 1);
                    return;
                }
            }
            if (saveAcc > 2) { saveAcc = 0; save(this); }
        },
        onKey: function (k) {
            var dirs = {ArrowLeft: 'left', a: 'left', ArrowRight: 'right', d: 'right', ArrowUp: 'up', w: 'up', ArrowDown: 'down', s: 'down'};
            if (dirs[k]) RulesSnake2.turn(s, dirs[k]);
        },
        onSwipe: function (dir) { RulesSnake2.turn(s, dir); },
        onTap: function (p) {
            var h = s.snake[0], dx = p.x - (h[0] + 0.5) * CELL, dy = p.y - TOP - (h[1] + 0.5) * CELL;
            if (s.dir === 'left' || s.dir === 'right') RulesSnake2.turn(s, dy < 0 ? 'up' : 'down');
            else RulesSnake2.turn(s, dx < 0 ? 'left' : 'right');
        },
        draw: function (ctx) {
            ctx.fillStyle = '#20123a';
            ctx.fillRect(0, 0, W, H);
            var lv = s ? s.level : 1;
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: lv}), 12, 22, 150, 22, {align: 'left', weight: 'bold', color: '#ffb347'});
            Kit.fitText(ctx, Kit.format({zh: '果子 {a}/{b}', en: 'Fruit {a}/{b}'}, {a: s ? s.eaten : 0, b: RulesSnake2.GOAL}), 180, 22, 150, 20, {align: 'left', color: '#e8dcff'});
            Kit.fitText(ctx, Kit.format({zh: '得分 {n}', en: 'Score {n}'}, {n: this.score}), 350, 22, 150, 20, {align: 'left', color: '#e8dcff'});
            for (var l = 0; l < 3; l++) {
                ctx.fillStyle = l < (lives || 0) ? '#ff5d8f' : '#4a3670';
                ctx.beginPath(); ctx.arc(W - 24 - l * 26, 22, 9, 0, Math.PI * 2); ctx.fill();
            }
            ctx.fillStyle = '#2e1d52';
            ctx.fillRect(0, TOP, W, H - TOP);
            ctx.strokeStyle = '#3a2766';
            ctx.lineWidth = 1;
            for (var gx = 0; gx <= RulesSnake2.COLS; gx++) { ctx.beginPath(); ctx.moveTo(gx * CELL, TOP); ctx.lineTo(gx * CELL, H); ctx.stroke(); }
            for (var gy = 0; gy <= RulesSnake2.ROWS; gy++) { ctx.beginPath(); ctx.moveTo(0, TOP + gy * CELL); ctx.lineTo(W, TOP + gy * CELL); ctx.stroke(); }
            if (!s) return;
            s.walls.forEach(function (c) {
                Kit.fillRoundRect(ctx, c[0] * CELL + 1, TOP + c[1] * CELL + 1, CELL - 2, CELL - 2, 4, '#7d6aa8');
                ctx.fillStyle = '#9c8ac6'; ctx.fillRect(c[0] * CELL + 3, TOP + c[1] * CELL + 3, CELL - 6, 4);
            });
            if (s.food) {
                var fx = s.food[0] * CELL + CELL / 2, fy = TOP + s.food[1] * CELL + CELL / 2;
                ctx.fillStyle = '#ff7b3a';
                ctx.beginPath(); ctx.arc(fx, fy, CELL * 0.36, 0, Math.PI * 2); ctx.fill();
                ctx.fillStyle = '#5fd35a'; ctx.fillRect(fx - 2, fy - CELL * 0.46, 4, 6);
            }
            if (s.bonus) {
                var bx = s.bonus.at[0] * CELL + CELL / 2, by = TOP + s.bonus.at[1] * CELL + CELL / 2;
                var pulse = 1 + 0.15 * Math.sin(performance.now() / 90);
                ctx.fillStyle = s.bonus.left < 1.5 && Math.floor(performance.now() / 120) % 2 ? '#fff3b0' : '#ffd23f';
                ctx.beginPath();
                for (var k = 0; k < 10; k++) {
                    var rr = (k % 2 ? 5 : 12) * pulse, ang = -Math.PI / 2 + k * Math.PI / 5;
                    ctx.lineTo(bx + Math.cos(ang) * rr, by + Math.sin(ang) * rr);
                }
                ctx.closePath(); ctx.fill();
            }
            for (var i = s.snake.length - 1; i >= 0; i--) {
                var c = s.snake[i];
                Kit.fillRoundRect(ctx, c[0] * CELL + 2, TOP + c[1] * CELL + 2, CELL - 4, CELL - 4, 10, i === 0 ? '#38e0b0' : Kit.hsl(160 + i * 4, 70, 55));
            }
            var h = s.snake[0];
            ctx.fillStyle = '#10202a';
            ctx.beginPath(); ctx.arc(h[0] * CELL + CELL / 2, TOP + h[1] * CELL + CELL / 2, 4, 0, Math.PI * 2); ctx.fill();
            if (clock.banner > 0) { // the snake waits meanwhile: the banner keeps to the other half of the field
                var byc = TOP + (h[1] < RulesSnake2.ROWS / 2 ? 0.75 : 0.25) * (H - TOP);
                Kit.fillRoundRect(ctx, W * 0.3, byc - 40, W * 0.4, 80, 16, '#140a26');
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: s.level}), W / 2, byc, W * 0.36, 52,
                            {weight: 'bold', color: '#ffffff'});
            }
        }
    });
})();
