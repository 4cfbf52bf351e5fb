// 贪吃蛇: the classic snake on a 20×15 field. Eat the apples, grow, don't hit a wall or yourself;
// the snake speeds up with every apple. Rules live in RulesSnake (tested by rules.test.js).

var RulesSnake = (function () {
    var COLS = 20, ROWS = 15;
    var DIRS = {up: [0, -1], down: [0, 1], left: [-1, 0], right: [1, 0]};
    var OPPOSITE = {up: 'down', down: 'up', left: 'right', right: 'left'};

    function fresh() {
        return {snake: [[6, 7], [5, 7], [4, 7]], dir: 'right', queue: [], food: null, eaten: 0, dead: false};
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
    function placeFood(s, rng) {
        var free = [];
        for (var y = 0; y < ROWS; y++) for (var x = 0; x < COLS; x++) if (!occupied(s, x, y)) free.push([x, y]);
        s.food = free.length ? free[Math.floor(rng() * free.length)] : null;
    }
    // One step: returns 'eat', 'dead' or 'move'. The tail cell is free to enter, since it moves away
    // in the same step (unless the snake grows this step).
    function step(s, rng) {
        if (s.queue.length) s.dir = s.queue.shift();
        var h = s.snake[0], d = DIRS[s.dir], nx = h[0] + d[0], ny = h[1] + d[1];
        var eats = s.food && s.food[0] === nx && s.food[1] === ny;
        if (nx < 0 || ny < 0 || nx >= COLS || ny >= ROWS || occupied(s, nx, ny, !eats)) {
            s.dead = true;
            return 'dead';
        }
        s.snake.unshift([nx, ny]);
        if (eats) {
            s.eaten++;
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
            (s.food === null || cell(s.food)) && typeof s.eaten === 'number' && !s.dead;
    }
    return {COLS: COLS, ROWS: ROWS, fresh: fresh, turn: turn, step: step, placeFood: placeFood, interval: interval, valid: valid};
})();

(function () {
    var CELL = 32, W = RulesSnake.COLS * CELL, H = RulesSnake.ROWS * CELL + 40;
    var SPEED = {slow: 0.2, normal: 0.14, fast: 0.09};
    var s, acc = 0, saveAcc = 0;

    Kit.game({
        id: 'game8',
        resumePaused: true,
        title: {zh: '贪吃蛇', en: 'Snake'},
        subtitle: {zh: '吃苹果变长，别撞墙也别咬到自己', en: 'Eat apples to grow; avoid the walls and your own tail'},
        controls: {zh: '方向键/WASD/滑动/点击：转向  P：暂停  R：重来  M：声音', en: 'Arrows/WASD/swipe/tap: turn  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#1d3b22', accent: '#9be15d',
        modes: [{id: 'slow', label: {zh: '慢速', en: 'Slow'}}, {id: 'normal', label: {zh: '普通', en: 'Normal'}}, {id: 'fast', label: {zh: '快速', en: 'Fast'}}],
        sounds: {eat: Kit.sfx.score, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            s = RulesSnake.fresh();
            RulesSnake.placeFood(s, this.rng);
            acc = 0;
            this.saveRound({s: s});
        },
        restore: function (data) {
            if (!data || !RulesSnake.valid(data.s)) return false;
            s = data.s;
            s.queue = [];
            return true;
        },
        update: function (dt) {
            acc += dt;
            saveAcc += dt;
            var iv = RulesSnake.interval(SPEED[this.mode] || SPEED.normal, s.eaten);
            while (acc >= iv) {
                acc -= iv;
                var r = RulesSnake.step(s, this.rng);
                if (r === 'dead') {
                    this.over({win: false, detail: {zh: '蛇长 ' + s.snake.length, en: 'Length ' + s.snake.length}});
                    return;
                }
                if (r === 'eat') {
                    this.score += 10;
                    this.play('eat');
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
