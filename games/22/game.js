// 吃豆人: a maze chase of our own. A round yellow muncher eats every dot of the maze; four
// chasers hunt it, each with its own habit: Ember heads straight for it, Rose for the spot ahead of
// it, Frost flanks from the far side of Ember, Amber comes close and then loses interest. A power
// pill turns them blue for a few seconds and edible. Rules in RulesMaze (tested by rules.test.js).

var RulesMaze = (function () {
    // The mazes, one per level in turn; all share the house in the middle, its door, the side
    // tunnel and the start below the house, and differ in the corridors above and below.
    var MAPS = [
        [
            '###################',
            '#........#........#',
            '#o##.###.#.###.##o#',
            '#.................#',
            '#.##.#.#####.#.##.#',
            '#....#...#...#....#',
            '####.### # ###.####',
            '   #.#       #.#   ',
            '####.# ##-## #.####',
            '    .  #   #  .    ',
            '####.# ##### #.####',
            '   #.#       #.#   ',
            '####.# ##### #.####',
            '#........#........#',
            '#.##.###.#.###.##.#',
            '#o.#...........#.o#',
            '##.#.#.#####.#.#.##',
            '#....#...#...#....#',
            '#.######.#.######.#',
            '#.................#',
            '###################'
        ],
        [
            '###################',
            '#o...#.......#...o#',
            '#.##.#.#####.#.##.#',
            '#.................#',
            '#.#.##.#####.##.#.#',
            '#....#...#...#....#',
            '####.### # ###.####',
            '   #.#       #.#   ',
            '####.# ##-## #.####',
            '    .  #   #  .    ',
            '####.# ##### #.####',
            '   #.#       #.#   ',
            '####.# ##### #.####',
            '#........#........#',
            '#.##.###.#.###.##.#',
            '#o...............o#',
            '###.#.#.###.#.#.###',
            '#.....#.....#.....#',
            '#.###.#.###.#.###.#',
            '#.................#',
            '###################'
        ],
        [
            '###################',
            '#........#........#',
            '#.###.#..#..#.###.#',
            '#o#.............#o#',
            '#...##.#####.##...#',
            '#....#...#...#....#',
            '####.### # ###.####',
            '   #.#       #.#   ',
            '####.# ##-## #.####',
            '    .  #   #  .    ',
            '####.# ##### #.####',
            '   #.#       #.#   ',
            '####.# ##### #.####',
            '#....#.......#....#',
            '#.##.#.##.##.#.##.#',
            '#o...#.......#...o#',
            '#.#.##.#####.##.#.#',
            '#.#....#...#....#.#',
            '#.####.#.#.#.####.#',
            '#.................#',
            '###################'
        ]
    ];
    var MAP = MAPS[0];
    var COLS = MAP[0].length, ROWS = MAP.length;
    var DIRS = {up: [0, -1], left: [-1, 0], down: [0, 1], right: [1, 0]};
    var ORDER = ['up', 'left', 'down', 'right'];
    var OPPOSITE = {up: 'down', down: 'up', left: 'right', right: 'left'};
    var START = [9, 15], DOOR_OUT = [9, 7];
    var CORNERS = [[COLS - 2, 0], [1, 0], [COLS - 1, ROWS - 1], [0, ROWS - 1]];

    function wrapX(x) { return (x + COLS) % COLS; }
    function open(x, y) {
        if (y < 0 || y >= ROWS) return false;
        var ch = MAP[y][wrapX(x)];
        return ch !== '#' && ch !== '-';
    }
    function setMaze(level) { MAP = MAPS[(level - 1) % MAPS.length]; api.MAP = MAP; return MAP; }
    // A fruit shows under the house for FRUIT_TIME seconds when the dots eaten in a maze pass 70 and
    // again 150; it is worth more in later mazes.
    var FRUIT = [9, 11], FRUIT_AT = [70, 150], FRUIT_TIME = 9;
    function fruitDue(eatenBefore, eatenAfter) {
        return FRUIT_AT.some(function (n) { return eatenBefore < n && eatenAfter >= n; });
    }
    function fruitPoints(level) { return [100, 300, 500, 700, 1000, 2000, 3000, 5000][Math.min(7, level - 1)]; }
    function dots() {
        var out = {};
        MAP.forEach(function (row, y) { for (var x = 0; x < COLS; x++) if (row[x] === '.' || row[x] === 'o') out[x + ',' + y] = row[x]; });
        return out;
    }
    // The habit of each chaser: where it heads while chasing.
    function target(i, player, chasers) {
        var d = DIRS[player.dir] || [0, 0];
        if (i === 0) return [player.x, player.y];
        if (i === 1) return [player.x + 4 * d[0], player.y + 4 * d[1]];
        if (i === 2) {
            var ax = player.x + 2 * d[0], ay = player.y + 2 * d[1], e = chasers[0];
            return [2 * ax - e.x, 2 * ay - e.y];
        }
        var dx = chasers[3].x - player.x, dy = chasers[3].y - player.y;
        return dx * dx + dy * dy > 64 ? [player.x, player.y] : CORNERS[3];
    }
    // A chaser at a crossing never turns back; it takes the open way whose next cell is nearest its
    // target (ties in the order up, left, down, right). Frightened, it takes a random open way.
    function choose(x, y, dir, goal, rng) {
        var ways = ORDER.filter(function (d) { return d !== OPPOSITE[dir] && open(x + DIRS[d][0], y + DIRS[d][1]); });
        if (!ways.length) return OPPOSITE[dir];
        if (!goal) return ways[Math.floor(rng() * ways.length)];
        var best = ways[0], bd = Infinity;
        ways.forEach(function (d) {
            var nx = x + DIRS[d][0], ny = y + DIRS[d][1], dd = (nx - goal[0]) * (nx - goal[0]) + (ny - goal[1]) * (ny - goal[1]);
            if (dd < bd) { bd = dd; best = d; }
        });
        return best;
    }
    // Scatter (to their corners) and chase alternate by the clock; chase holds after the last step.
    var SCHEDULE = [7, 20, 7, 20, 5];
    function phase(t) {
        for (var i = 0; i < SCHEDULE.length; i++) {
            if (t < SCHEDULE[i]) return i % 2 ? 'chase' : 'scatter';
            t -= SCHEDULE[i];
        }
        return 'chase';
    }
    function powerTime(level) { return Math.max(2, 8 - level); }
    function speeds(level) {
        var f = Math.min(1.35, 1 + (level - 1) * 0.07);
        return {player: 7.2 * Math.min(1.2, f), chaser: 6.6 * f, scared: 4, eyes: 14};
    }
    var api = {MAPS: MAPS, MAP: MAP, setMaze: setMaze, FRUIT: FRUIT, FRUIT_AT: FRUIT_AT, FRUIT_TIME: FRUIT_TIME,
            fruitDue: fruitDue, fruitPoints: fruitPoints, COLS: COLS, ROWS: ROWS, DIRS: DIRS, OPPOSITE: OPPOSITE, START: START, DOOR_OUT: DOOR_OUT, CORNERS: CORNERS,
            wrapX: wrapX, open: open, dots: dots, target: target, choose: choose, phase: phase, powerTime: powerTime, speeds: speeds};
    return api;
})();

(function () {
    var R = RulesMaze, CELL = 28, TOP = 40, W = R.COLS * CELL, H = R.ROWS * CELL + TOP;
    var NAMES = [{zh: '焰', en: 'Ember'}, {zh: '蔷', en: 'Rose'}, {zh: '霜', en: 'Frost'}, {zh: '琥', en: 'Amber'}];
    var COLORS = ['#ff4b4b', '#ff8fd0', '#5ee0ff', '#ffae3d'];
    var WALLS = ['#2336b8', '#1f7a52', '#7a2b86'];
    var food, left, total, fruit = null, pops = [], player, chasers, lives, level, clock, power, eatChain, pause, saveAcc = 0, wantDir;

    function newChaser(i) {
        return {x: 8 + (i % 3), y: 9, dir: 'left', t: 0, mode: 'wait', wait: 1 + i * 3, i: i};
    }
    function resetActors() {
        player = {x: R.START[0], y: R.START[1], dir: null, t: 0, mouth: 0};
        wantDir = null;
        chasers = [0, 1, 2, 3].map(newChaser);
        chasers[0].mode = 'out'; chasers[0].x = R.DOOR_OUT[0]; chasers[0].y = R.DOOR_OUT[1];
        power = 0;
        pause = 1.2;
    }
    function startLevel(g, lv) {
        level = lv;
        R.setMaze(lv);
        fruit = null;
        food = R.dots();
        total = Object.keys(food).length;
        left = Object.keys(food).length;
        clock = 0;
        resetActors();
        save(g);
    }
    function save(g) { g.saveRound({level: level, lives: lives, eaten: Object.keys(R.dots()).filter(function (k) { return !food[k]; })}); }
    function pos(a) {
        var d = R.DIRS[a.dir] || [0, 0];
        return [a.x + d[0] * a.t, a.y + d[1] * a.t];
    }
    // Advances an actor along the grid; at each cell centre `decide` gives the next direction.
    function advance(a, dist, decide) {
        while (dist > 0) {
            if (!a.dir) { a.dir = decide(a); if (!a.dir) return; if (!R.open(a.x + R.DIRS[a.dir][0], a.y + R.DIRS[a.dir][1])) { a.dir = null; return; } }
            var step = Math.min(dist, 1 - a.t);
            a.t += step;
            dist -= step;
            if (a.t >= 1 - 1e-9) {
                a.x = R.wrapX(a.x + R.DIRS[a.dir][0]);
                a.y += R.DIRS[a.dir][1];
                a.t = 0;
                a.arrived && a.arrived();
                var nd = decide(a);
                if (a.mode === 'wait') { a.t = 0; return; }
                if (!nd || !R.open(a.x + R.DIRS[nd][0], a.y + R.DIRS[nd][1])) { a.dir = null; if (a.player) return; a.dir = nd; }
                else a.dir = nd;
            }
        }
    }
    function playerDecide(a) {
        if (wantDir && R.open(a.x + R.DIRS[wantDir][0], a.y + R.DIRS[wantDir][1])) return wantDir;
        return a.dir && R.open(a.x + R.DIRS[a.dir][0], a.y + R.DIRS[a.dir][1]) ? a.dir : null;
    }
    function eat(g) {
        var k = player.x + ',' + player.y;
        if (!food[k]) return;
        var pill = food[k] === 'o';
        delete food[k];
        left--;
        if (R.fruitDue(total - left - 1, total - left)) fruit = {t: R.FRUIT_TIME};
        g.score += pill ? 50 : 10;
        player.mouth += 1;
        if (pill) {
            power = R.powerTime(level);
            eatChain = 0;
            chasers.forEach(function (c) { if (c.mode === 'out') { c.mode = 'scared'; c.dir = R.OPPOSITE[c.dir] || c.dir; c.t = c.t ? 1 - c.t : 0; if (c.t) { var d = R.DIRS[R.OPPOSITE[c.dir]]; c.x = R.wrapX(c.x + d[0]); c.y += d[1]; } } });
            g.play('pill');
        } else if (left % 2) g.play('dot');
    }

    Kit.game({
        id: 'game22',
        resumePaused: true,
        title: {zh: '吃豆人', en: 'Maze Muncher'},
        subtitle: {zh: '吃光迷宫里的豆子，躲开四个追兵；吃能量豆后可以反吃它们', en: 'Eat every dot and dodge the four chasers; a power pill lets you eat them'},
        controls: {zh: '方向键/WASD/滑动：移动  P：暂停  R：重来  M：声音', en: 'Arrows/WASD/swipe: move  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#05061a', accent: '#ffd84a',
        sounds: {dot: {freq: 520, to: 700, dur: 0.05, wave: 'square', vol: 0.15}, pill: Kit.sfx.merge, eatChaser: Kit.sfx.score,
                 caught: Kit.sfx.boom, level: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { lives = 3; startLevel(this, 1); },
        restore: function (d) {
            if (!d || !(d.level >= 1 && d.level < 1000) || !(d.lives >= 1 && d.lives <= 3) || !Array.isArray(d.eaten)) return false;
            R.setMaze(d.level);
            var all = R.dots();
            if (!d.eaten.every(function (k) { return typeof k === 'string' && all[k]; })) return false;
            lives = d.lives;
            startLevel(this, d.level);
            d.eaten.forEach(function (k) { if (food[k]) { delete food[k]; left--; } });
            return left > 0;
        },
        update: function (dt) {
            var g = this, sp = R.speeds(level);
            player.mouth += dt * 8;
            if (pause > 0) { pause -= dt; return; }
            clock += dt;
            power = Math.max(0, power - dt);
            if (fruit) {
                fruit.t -= dt;
                if (player.x === R.FRUIT[0] && player.y === R.FRUIT[1]) {
                    var fp = R.fruitPoints(level);
                    g.score += fp;
                    pops.push({x: R.FRUIT[0], y: R.FRUIT[1], t: 1.5, text: String(fp)});
                    g.play('eatChaser');
                    fruit = null;
                } else if (fruit.t <= 0) fruit = null;
            }
            pops = pops.filter(function (p) { p.t -= dt; return p.t > 0; });
            player.player = true;
            // A reverse takes effect at once, between cells too.
            if (wantDir && player.dir && wantDir === R.OPPOSITE[player.dir] && player.t > 0) {
                var d0 = R.DIRS[player.dir];
                player.x = R.wrapX(player.x + d0[0]); player.y += d0[1];
                player.t = 1 - player.t; player.dir = wantDir;
            }
            var before = player.x + ',' + player.y;
            advance(player, sp.player * dt, playerDecide);
            if (player.x + ',' + player.y !== before || !player.dir) eat(g);
            var ph = R.phase(clock);
            chasers.forEach(function (c) {
                if (c.mode === 'wait') {
                    c.wait -= dt;
                    if (c.wait <= 0) { c.mode = power > 0 ? 'scared' : 'out'; c.x = R.DOOR_OUT[0]; c.y = R.DOOR_OUT[1]; c.t = 0; c.dir = 'left'; }
                    return;
                }
                if (c.mode === 'scared' && power <= 0) c.mode = 'out';
                var speed = c.mode === 'eyes' ? sp.eyes : c.mode === 'scared' ? sp.scared : sp.chaser;
                advance(c, speed * dt, function (a) {
                    if (a.mode === 'eyes') {
                        if (a.x === R.DOOR_OUT[0] && a.y === R.DOOR_OUT[1]) { a.mode = 'wait'; a.wait = 1.5; a.x = 9; a.y = 9; return 'left'; }
                        return R.choose(a.x, a.y, a.dir, R.DOOR_OUT, g.rng);
                    }
                    if (a.mode === 'scared') return R.choose(a.x, a.y, a.dir, null, g.rng);
                    var goal = ph === 'scatter' ? R.CORNERS[a.i] : R.target(a.i, player, chasers);
                    return R.choose(a.x, a.y, a.dir, goal, g.rng);
                });
                if (c.mode === 'wait') return;
                var p = pos(player), q = pos(c);
                var near = Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) < 0.7;
                if (!near) return;
                if (c.mode === 'scared') {
                    c.mode = 'eyes';
                    eatChain++;
                    g.score += 200 * Math.pow(2, Math.min(3, eatChain - 1));
                    g.play('eatChaser');
                } else if (c.mode === 'out' && pause <= 0) {
                    lives--;
                    g.play('caught');
                    if (lives <= 0) {
                        g.over({win: false, detail: Kit.format({zh: '到达第 {n} 关', en: 'Reached maze {n}'}, {n: level})});
                        pause = 99;
                        return;
                    }
                    resetActors();
                    save(g);
                }
            });
            if (g.state !== 'play') return;
            if (left <= 0) {
                g.score += 500;
                g.play('level');
                startLevel(g, level + 1);
                return;
            }
            saveAcc += dt;
            if (saveAcc > 2) { saveAcc = 0; save(g); }
        },
        onKey: function (k) {
            var dirs = {ArrowLeft: 'left', a: 'left', ArrowRight: 'right', d: 'right', ArrowUp: 'up', w: 'up', ArrowDown: 'down', s: 'down'};
            if (dirs[k]) wantDir = dirs[k];
        },
        onSwipe: function (dir) { wantDir = dir; },
        onTap: function (p) {
            var q = pos(player), dx = p.x - (q[0] + 0.5) * CELL, dy = p.y - TOP - (q[1] + 0.5) * CELL;
            wantDir = Math.abs(dx) > Math.abs(dy) ? (dx < 0 ? 'left' : 'right') : (dy < 0 ? 'up' : 'down');
        },
        draw: function (ctx) {
            ctx.fillStyle = '#05061a';
            ctx.fillRect(0, 0, W, H);
            // Walls: rounded blocks joined to their neighbours.
            for (var y = 0; y < R.ROWS; y++) for (var x = 0; x < R.COLS; x++) {
                var ch = R.MAP[y][x], px = x * CELL, py = TOP + y * CELL;
                if (ch === '#') {
                    ctx.fillStyle = WALLS[(level - 1) % WALLS.length] || WALLS[0];
                    ctx.fillRect(px + 3, py + 3, CELL - 6, CELL - 6);
                    if (x + 1 < R.COLS && R.MAP[y][x + 1] === '#') ctx.fillRect(px + CELL / 2, py + 3, CELL, CELL - 6);
                    if (y + 1 < R.ROWS && R.MAP[y + 1][x] === '#') ctx.fillRect(px + 3, py + CELL / 2, CELL - 6, CELL);
                } else if (ch === '-') {
                    ctx.fillStyle = '#ff8fd0';
                    ctx.fillRect(px + 2, py + CELL / 2 - 2, CELL - 4, 4);
                }
            }
            if (!food) return;
            var blink = Math.floor(performance.now() / 250) % 2;
            for (var k in food) {
                var c = k.split(','), fx = (+c[0] + 0.5) * CELL, fy = TOP + (+c[1] + 0.5) * CELL;
                ctx.fillStyle = '#ffe3b0';
                ctx.beginPath();
                ctx.arc(fx, fy, food[k] === 'o' ? (blink ? 8 : 6.5) : 3, 0, Math.PI * 2);
                ctx.fill();
            }
            if (fruit) { // a cherry pair of our own under the house
                var frx = (R.FRUIT[0] + 0.5) * CELL, fry = TOP + (R.FRUIT[1] + 0.5) * CELL;
                ctx.strokeStyle = '#5fd35a'; ctx.lineWidth = 2;
                ctx.beginPath(); ctx.moveTo(frx - 5, fry + 2); ctx.quadraticCurveTo(frx, fry - 12, frx + 4, fry - 11); ctx.moveTo(frx + 6, fry + 3); ctx.lineTo(frx + 4, fry - 11); ctx.stroke();
                ctx.fillStyle = fruit.t < 2 && blink ? '#ffb0b0' : '#ff3b5c';
                ctx.beginPath(); ctx.arc(frx - 5, fry + 4, 6, 0, Math.PI * 2); ctx.arc(frx + 6, fry + 5, 6, 0, Math.PI * 2); ctx.fill();
            }
            pops.forEach(function (p) {
                Kit.fitText(ctx, p.text, (p.x + 0.5) * CELL, TOP + (p.y - 0.2) * CELL, 80, 18, {weight: 'bold', color: '#ffffff'});
            });
            var ang = {right: 0, down: Math.PI / 2, left: Math.PI, up: -Math.PI / 2}[player.dir || 'right'];
            var pp = pos(player), mouth = 0.05 + 0.3 * Math.abs(Math.sin(player.mouth));
            var cx = (pp[0] + 0.5) * CELL, cy = TOP + (pp[1] + 0.5) * CELL;
            ctx.fillStyle = '#ffd84a';
            ctx.beginPath();
            ctx.moveTo(cx, cy);
            ctx.arc(cx, cy, CELL * 0.45, ang + mouth * Math.PI, ang + (2 - mouth) * Math.PI);
            ctx.closePath();
            ctx.fill();
            chasers.forEach(function (c) {
                var q = pos(c), gx = (q[0] + 0.5) * CELL, gy = TOP + (q[1] + 0.5) * CELL, r = CELL * 0.44;
                if (c.mode !== 'eyes') {
                    var col = COLORS[c.i];
                    if (c.mode === 'scared') col = power < 2 && blink ? '#f0f0ff' : '#3c4bff';
                    // A round spiky burr of its own colour.
                    ctx.fillStyle = col;
                    ctx.beginPath();
                    for (var s = 0; s < 20; s++) {
                        var an = s * Math.PI / 10 + (q[0] + q[1]) * 0.8, rr = s % 2 ? r * 0.78 : r;
                        ctx.lineTo(gx + Math.cos(an) * rr, gy + Math.sin(an) * rr);
                    }
                    ctx.closePath();
                    ctx.fill();
                }
                if (c.mode === 'scared') {
                    ctx.fillStyle = '#ffd0d0';
                    ctx.fillRect(gx - 6, gy - 6, 4, 4); ctx.fillRect(gx + 2, gy - 6, 4, 4);
                    return;
                }
                var d = R.DIRS[c.dir] || [0, 0];
                for (var e = -1; e <= 1; e += 2) {
                    ctx.fillStyle = '#ffffff';
                    ctx.beginPath(); ctx.arc(gx + e * 5, gy - 4, 4.5, 0, Math.PI * 2); ctx.fill();
                    ctx.fillStyle = '#1a1a60';
                    ctx.beginPath(); ctx.arc(gx + e * 5 + d[0] * 2, gy - 4 + d[1] * 2, 2.2, 0, Math.PI * 2); ctx.fill();
                }
            });
            Kit.fitText(ctx, Kit.format({zh: '得分 {n}', en: 'Score {n}'}, {n: this.score}), 12, 20, 170, 20, {align: 'left', weight: 'bold', color: '#ffffff'});
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Maze {n}'}, {n: level}), W / 2, 20, 120, 20, {weight: 'bold', color: '#ffd84a'});
            for (var l = 0; l < lives; l++) {
                ctx.fillStyle = '#ffd84a';
                ctx.beginPath(); ctx.moveTo(W - 20 - l * 26, 20); ctx.arc(W - 20 - l * 26, 20, 9, 0.7, Math.PI * 2 - 0.7); ctx.closePath(); ctx.fill();
            }
            if (pause > 0 && pause < 50 && this.state === 'play') Kit.fitText(ctx, {zh: '准备！', en: 'Ready!'}, W / 2, TOP + 11.5 * CELL, 200, 24, {weight: 'bold', color: '#ffd84a'});
        }
    });
})();
