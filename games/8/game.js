// 贪吃蛇: the classic snake on a 20×15 field. Eat the apples, grow, don't hit a wall or yourself;
// the snake speeds up with every apple. Every fifth apple drops a rock on the field (shown as a
// shadow first, never near the head), so the field fills up as the snake grows; every seventh brings
// a golden apple for a few seconds that scores big and sheds three tail cells. Apples eaten quickly
// one after another raise a streak bonus. Rules live in RulesSnake (tested by rules.test.js).

var RulesSnake = (function () {
    var COLS = 20, ROWS = 15;
    var DIRS = {up: [0, -1], down: [0, 1], left: [-1, 0], right: [1, 0]};
    var OPPOSITE = {up: 'down', down: 'up', left: 'right', right: 'left'};

    function fresh() {
        return {snake: [[6, 7], [5, 7], [4, 7]], dir: 'right', queue: [], food: null, eaten: 0, dead: false,
                rocks: [], warn: null, gold: null, streak: 0, since: 0};
    }
    // Queues a turn; a reversal onto the neck and a repeat of the last queued direction are ignored.
    function turn(s, d) {
        var last = s.queue.length ? s.queue[s.queue.length - 1] : s.dir;
        if (d === last || d === OPPOSITE[last] || s.queue.length >= 2) return false;
        s.queue.push(d);
        return true;
    }
    function occupied(s, x, y, skipTail) {
        var n = s.snake.length - (skipTail ? 1 : 0);
        for (var i = 0; i < n; i++) if (s.snake[i][0] === x && s.snake[i][1] === y) return true;
        return false;
    }
    function at(list, x, y) {
        for (var i = 0; i < list.length; i++) if (list[i][0] === x && list[i][1] === y) return true;
        return false;
    }
    function taken(s, x, y) {
        return occupied(s, x, y) || at(s.rocks, x, y) || (s.warn && s.warn.at[0] === x && s.warn.at[1] === y) ||
            (s.food && s.food[0] === x && s.food[1] === y) || (s.gold && s.gold.at[0] === x && s.gold.at[1] === y);
    }
    function freeCells(s, ok) {
        var free = [];
        for (var y = 0; y < ROWS; y++) for (var x = 0; x < COLS; x++) if (!taken(s, x, y) && (!ok || ok(x, y))) free.push([x, y]);
        return free;
    }
    function placeFood(s, rng) {
        s.food = null;
        var free = freeCells(s);
        s.food = free.length ? free[Math.floor(rng() * free.length)] : null;
    }
    // A rock never lands within ROCK_CLEAR steps of the head, nor anywhere on the line ahead of it.
    var ROCK_EVERY = 5, GOLD_EVERY = 7, ROCK_CLEAR = 5, ROCK_WARN = 1.5, GOLD_TIME = 6, STREAK_TIME = 4;
    function rockCell(s, rng) {
        var h = s.snake[0], d = DIRS[s.dir];
        var free = freeCells(s, function (x, y) {
            if (Math.abs(x - h[0]) + Math.abs(y - h[1]) < ROCK_CLEAR) return false;
            var ax = x - h[0], ay = y - h[1];
            return !(ax * d[1] === ay * d[0] && ax * d[0] + ay * d[1] > 0); // straight ahead
        });
        return free.length ? free[Math.floor(rng() * free.length)] : null;
    }
    // Time passing: a shadow turns into a rock once nothing lies on it; the golden apple fades; the
    // streak lapses when no apple comes for STREAK_TIME seconds.
    function tick(s, dt) {
        s.since += dt;
        if (s.since > STREAK_TIME) s.streak = 0;
        if (s.warn) {
            s.warn.t -= dt;
            if (s.warn.t <= 0 && !occupied(s, s.warn.at[0], s.warn.at[1])) { s.rocks.push(s.warn.at); s.warn = null; }
        }
        if (s.gold) { s.gold.left -= dt; if (s.gold.left <= 0) s.gold = null; }
    }
    // Points of an apple eaten with the given streak (apples in a row, each within STREAK_TIME s).
    function applePoints(streak) { return 10 + 5 * Math.min(6, Math.max(0, streak - 1)); }
    // One step: returns 'eat', 'dead' or 'move'. The tail cell is free to enter, since it moves away
    // in the same step (unless the snake grows this step).
    function step(s, rng) {
        if (s.queue.length) s.dir = s.queue.shift();
        var h = s.snake[0], d = DIRS[s.dir], nx = h[0] + d[0], ny = h[1] + d[1];
        var eats = s.food && s.food[0] === nx && s.food[1] === ny;
        var gold = s.gold && s.gold.at[0] === nx && s.gold.at[1] === ny;
        if (nx < 0 || ny < 0 || nx >= COLS || ny >= ROWS || occupied(s, nx, ny, !eats) || at(s.rocks, nx, ny)) {
            s.dead = true;
            return 'dead';
        }
        s.snake.unshift([nx, ny]);
        if (gold) { // no growth: it sheds tail cells instead, down to three
            s.gold = null;
            for (var k = 0; k < 4 && s.snake.length > 3; k++) s.snake.pop();
            return 'gold';
        }
        if (eats) {
            s.eaten++;
            s.streak = s.since <= STREAK_TIME ? s.streak + 1 : 1;
            s.since = 0;
            s.food = null;
            if (s.eaten % ROCK_EVERY === 0 && !s.warn) {
                var r = rockCell(s, rng);
                if (r) s.warn = {at: r, t: ROCK_WARN};
            }
            if (s.eaten % GOLD_EVERY === 0 && !s.gold) {
                var gc = freeCells(s);
                if (gc.length) s.gold = {at: gc[Math.floor(rng() * gc.length)], left: GOLD_TIME};
            }
            placeFood(s, rng);
            return 'eat';
        }
        s.snake.pop();
        return 'move';
    }
    // Seconds per step: starts at base and gets quicker with every apple, down to a floor.
    function interval(base, eaten) { return Math.max(0.055, base * Math.pow(0.97, eaten)); }
    function valid(s) {
        function cell(c) { return Array.isArray(c) && c.length === 2 && c[0] >= 0 && c[1] >= 0 && c[0] < COLS && c[1] < ROWS; }
        return !!s && Array.isArray(s.snake) && s.snake.length >= 2 && s.snake.every(cell) && !!DIRS[s.dir] &&
            (s.food === null || cell(s.food)) && typeof s.eaten === 'number' && !s.dead &&
            (s.rocks === undefined || (Array.isArray(s.rocks) && s.rocks.every(cell))) &&
            (!s.warn || (cell(s.warn.at) && typeof s.warn.t === 'number')) &&
            (!s.gold || (cell(s.gold.at) && typeof s.gold.left === 'number'));
    }
    // A saved round from before rocks and golden apples plays on with none yet.
    function upgrade(s) {
        if (!s.rocks) s.rocks = [];
        s.warn = s.warn || null; s.gold = s.gold || null;
        s.streak = s.streak >= 0 ? s.streak : 0; s.since = s.since >= 0 ? s.since : STREAK_TIME + 1;
        return s;
    }
    return {COLS: COLS, ROWS: ROWS, ROCK_EVERY: ROCK_EVERY, GOLD_EVERY: GOLD_EVERY, ROCK_CLEAR: ROCK_CLEAR, ROCK_WARN: ROCK_WARN,
            fresh: fresh, turn: turn, step: step, placeFood: placeFood, rockCell: rockCell, tick: tick,
            applePoints: applePoints, interval: interval, valid: valid, upgrade: upgrade};
})();

(function () {
    var CELL = 32, W = RulesSnake.COLS * CELL, H = RulesSnake.ROWS * CELL + 40;
    var SPEED = {slow: 0.2, normal: 0.14, fast: 0.09};
    var s, acc = 0, saveAcc = 0;

    Kit.game({
        id: 'game8',
        resumePaused: true,
        title: {zh: '贪吃蛇', en: 'Snake'},
        subtitle: {zh: '吃苹果变长；每 5 个苹果落下一块石头；金苹果让蛇变短', en: 'Eat apples to grow; every 5th drops a rock; golden apples shorten you'},
        controls: {zh: '方向键/WASD/滑动/点击：转向  P：暂停  R：重来  M：声音', en: 'Arrows/WASD/swipe/tap: turn  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#1d3b22', accent: '#9be15d',
        modes: [{id: 'slow', label: {zh: '慢速', en: 'Slow'}}, {id: 'normal', label: {zh: '普通', en: 'Normal'}}, {id: 'fast', label: {zh: '快速', en: 'Fast'}}],
        sounds: {eat: Kit.sfx.score, gold: Kit.sfx.merge, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            s = RulesSnake.fresh();
            RulesSnake.placeFood(s, this.rng);
            acc = 0;
            this.saveRound({s: s});
        },
        restore: function (data) {
            if (!data || !RulesSnake.valid(data.s)) return false;
            s = RulesSnake.upgrade(data.s);
            s.queue = [];
            return true;
        },
        update: function (dt) {
            acc += dt;
            saveAcc += dt;
            RulesSnake.tick(s, dt);
            var iv = RulesSnake.interval(SPEED[this.mode] || SPEED.normal, s.eaten);
            while (acc >= iv) {
                acc -= iv;
                var r = RulesSnake.step(s, this.rng);
                if (r === 'dead') {
                    this.over({win: false, detail: {zh: '蛇长 ' + s.snake.length, en: 'Length ' + s.snake.length}});
                    return;
                }
                if (r === 'eat') {
                    this.score += RulesSnake.applePoints(s.streak);
                    this.play('eat');
                    this.saveRound({s: s});
                }
                if (r === 'gold') {
                    this.score += 50;
                    this.play('gold');
                    this.saveRound({s: s});
                }
                if (!s.food) {
                    this.over({win: true, title: {zh: '满屏了！', en: 'Board filled!'}});
                    return;
                }
            }
            if (saveAcc > 2) { saveAcc = 0; this.saveRound({s: s}); }
        },
        onKey: function (k) {
            var dirs = {ArrowLeft: 'left', a: 'left', ArrowRight: 'right', d: 'right', ArrowUp: 'up', w: 'up', ArrowDown: 'down', s: 'down'};
            if (dirs[k]) RulesSnake.turn(s, dirs[k]);
        },
        onSwipe: function (dir) { RulesSnake.turn(s, dir); },
        onTap: function (p) {
            // A tap turns towards the tapped side of the head.
            var h = s.snake[0], dx = p.x - (h[0] + 0.5) * CELL, dy = p.y - 40 - (h[1] + 0.5) * CELL;
            if (s.dir === 'left' || s.dir === 'right') RulesSnake.turn(s, dy < 0 ? 'up' : 'down');
            else RulesSnake.turn(s, dx < 0 ? 'left' : 'right');
        },
        draw: function (ctx) {
            ctx.fillStyle = '#1d3b22';
            ctx.fillRect(0, 0, W, H);
            Kit.fitText(ctx, Kit.format({zh: '长度 {n}', en: 'Length {n}'}, {n: s ? s.snake.length : 3}), 12, 20, 200, 20, {align: 'left', weight: 'bold', color: '#c9f29b'});
            if (s && s.streak > 1) Kit.fitText(ctx, Kit.format({zh: '连吃 ×{n}', en: 'Streak ×{n}'}, {n: s.streak}), W / 2, 20, 200, 20, {weight: 'bold', color: '#ffd84a'});
            if (s && s.rocks) Kit.fitText(ctx, Kit.format({zh: '石头 {n}', en: 'Rocks {n}'}, {n: s.rocks.length}), W - 12, 20, 160, 18, {align: 'right', color: '#c9f29b'});
            for (var y = 0; y < RulesSnake.ROWS; y++) for (var x = 0; x < RulesSnake.COLS; x++) {
                ctx.fillStyle = (x + y) % 2 ? '#a8d672' : '#b4df7e';
                ctx.fillRect(x * CELL, 40 + y * CELL, CELL, CELL);
            }
            if (!s) return;
            if (s.food) {
                var fx = s.food[0] * CELL + CELL / 2, fy = 40 + s.food[1] * CELL + CELL / 2;
                ctx.fillStyle = '#e23b3b';
                ctx.beginPath(); ctx.arc(fx, fy + 2, CELL * 0.38, 0, Math.PI * 2); ctx.fill();
                ctx.fillStyle = '#5b3a1a'; ctx.fillRect(fx - 1.5, fy - CELL * 0.42, 3, 8);
                ctx.fillStyle = '#3f9b2f'; ctx.beginPath(); ctx.ellipse(fx + 6, fy - CELL * 0.34, 6, 3, -0.5, 0, Math.PI * 2); ctx.fill();
            }
            (s.rocks || []).forEach(function (c) {
                var rx = c[0] * CELL, ry = 40 + c[1] * CELL;
                Kit.fillRoundRect(ctx, rx + 2, ry + 3, CELL - 4, CELL - 5, 9, '#6b6258');
                Kit.fillRoundRect(ctx, rx + 6, ry + 6, CELL - 14, 7, 4, '#948a7e');
            });
            if (s.warn) { // a rock on its way: a shadow that darkens as it falls
                var wa = 1 - Math.max(0, s.warn.t) / RulesSnake.ROCK_WARN;
                ctx.fillStyle = Kit.rgba('#2b2620', 0.15 + 0.45 * wa);
                ctx.beginPath(); ctx.ellipse(s.warn.at[0] * CELL + CELL / 2, 40 + s.warn.at[1] * CELL + CELL / 2, CELL * (0.2 + 0.25 * wa), CELL * (0.15 + 0.2 * wa), 0, 0, Math.PI * 2); ctx.fill();
            }
            if (s.gold) {
                var gx = s.gold.at[0] * CELL + CELL / 2, gy = 40 + s.gold.at[1] * CELL + CELL / 2;
                var blink = s.gold.left < 1.5 && Math.floor(performance.now() / 130) % 2;
                ctx.fillStyle = blink ? '#fff2a6' : '#f2b90f';
                ctx.beginPath(); ctx.arc(gx, gy + 2, CELL * 0.38, 0, Math.PI * 2); ctx.fill();
                ctx.fillStyle = '#fff7c9'; ctx.beginPath(); ctx.arc(gx - 5, gy - 3, 3.5, 0, Math.PI * 2); ctx.fill();
                ctx.fillStyle = '#5b3a1a'; ctx.fillRect(gx - 1.5, gy - CELL * 0.42, 3, 8);
            }
            for (var i = s.snake.length - 1; i >= 0; i--) {
                var c = s.snake[i];
                Kit.fillRoundRect(ctx, c[0] * CELL + 2, 40 + c[1] * CELL + 2, CELL - 4, CELL - 4, 8, i === 0 ? '#2f6fd6' : (i % 2 ? '#4a8df0' : '#3f80e3'));
            }
            var h = s.snake[0], hx = h[0] * CELL + CELL / 2, hy = 40 + h[1] * CELL + CELL / 2;
            var ex = {up: [0, -1], down: [0, 1], left: [-1, 0], right: [1, 0]}[s.dir];
            ctx.fillStyle = '#fff';
            for (var e = -1; e <= 1; e += 2) {
                var px = hx + ex[0] * 6 + ex[1] * e * 7, py = hy + ex[1] * 6 + ex[0] * e * 7;
                ctx.beginPath(); ctx.arc(px, py, 4.5, 0, Math.PI * 2); ctx.fillStyle = '#fff'; ctx.fill();
                ctx.beginPath(); ctx.arc(px + ex[0] * 1.5, py + ex[1] * 1.5, 2.2, 0, Math.PI * 2); ctx.fillStyle = '#111'; ctx.fill();
            }
        }
    });
})();
