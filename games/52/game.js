// 坦克大战: tanks in a maze of brick, steel, water and trees, defending the flag at the bottom.
// Enemy tanks (plain, quick, armoured) come in from the top, four at a time; destroy them all to
// clear the level. Bricks break under shells, steel does not, water stops tanks but not shells,
// trees hide everything. Red enemies leave a bonus: a bomb, an extra life or a freeze.
// Rules in RulesTanks (tested by rules.test.js).

var RulesTanks = (function () {
    var N = 26, C = 20, FIELD = N * C, TANK = 36, EMPTY = 0, BRICK = 1, STEEL = 2, WATER = 3, TREES = 4, BASE = 5;
    // Levels as 13×13 tiles, each filling 2×2 cells: '.' empty, 'B' brick, 'S' steel, 'W' water,
    // 'T' trees, 'b' brick bottom half only, 't' brick top half only.
    var LEVELS = [
        ['.............', '.B.B.B.B.B.B.', '.B.B.B.B.B.B.', '.B.B.BSB.B.B.', '.B.B.B.B.B.B.', '.....B.B.....', 'S.BB.....BB.S',
         '.....B.B.....', '.B.B.BBB.B.B.', '.B.B.B.B.B.B.', '.B.B.....B.B.', '.B.B.....B.B.', '.............'],
        ['...S...S.....', '.B.S.....B.B.', '.B.....BBS.B.', '.B.BB.BTT.SB.', 'TTBB.....BT.S', 'TT.....SS.T..', '.BBB.TTT.B.B.',
         '...S.TTT..BB.', 'S.WW.WWWW.WW.', '.B.B.....B.B.', '.B.B.BBB.B.B.', '.B.B.....B.B.', '.............'],
        ['....BBB......', '.TTTTBTTTTTT.', '.TSS......ST.', '.TB..BBB..BT.', '.TB.B...B.BT.', '.T..B.S.B..T.', '.WW..B.B..WW.',
         '.....B.B.....', 'BB.SSBTBSS.BB', '...B.....B...', '.BBB.BBB.BBB.', '.B.........B.', '.............'],
        ['.....S.S.....', '.BBB.....BBB.', '.BSB.TTT.BSB.', '.BBB.TWT.BBB.', '.....TTT.....', 'SS.B.....B.SS', '...B.BBB.B...',
         '.WWW.B.B.WWW.', '.....B.B.....', '.BB.......BB.', '.BB.BBBBB.BB.', '.............', '.............']
    ];
    var SPAWNS = [[1, 1], [13, 1], [25, 1]]; // enemy centres, in cells (a tank's centre sits on a cell corner)
    var PLAYER = [9, 25], BASE_AT = [12, 24];
    var DIRS = {up: [0, -1], down: [0, 1], left: [-1, 0], right: [1, 0]};

    function buildMap(level) {
        var rows = LEVELS[(level - 1) % LEVELS.length], m = [];
        for (var i = 0; i < N * N; i++) m.push(EMPTY);
        var kinds = {B: BRICK, S: STEEL, W: WATER, T: TREES};
        rows.forEach(function (row, ty) {
            for (var tx = 0; tx < 13; tx++) {
                var ch = row[tx], k = kinds[ch.toUpperCase()] || EMPTY;
                for (var dy = 0; dy < 2; dy++) for (var dx = 0; dx < 2; dx++) {
                    if (ch === 'b' && dy === 0 || ch === 't' && dy === 1) continue;
                    m[(ty * 2 + dy) * N + tx * 2 + dx] = k;
                }
            }
        });
        // The flag in its brick wall, with a lane around it; the spawn places clear.
        for (var y = 22; y < 26; y++) for (var x = 10; x < 16; x++) m[y * N + x] = EMPTY;
        for (x = 11; x < 15; x++) m[23 * N + x] = BRICK;
        for (y = 24; y < 26; y++) { m[y * N + 11] = BRICK; m[y * N + 14] = BRICK; m[y * N + 12] = BASE; m[y * N + 13] = BASE; }
        SPAWNS.concat([PLAYER]).forEach(function (s) { clearAround(m, s[0], s[1]); });
        return m;
    }
    function clearAround(m, cx, cy) {
        for (var y = cy - 1; y <= cy; y++) for (var x = cx - 1; x <= cx; x++) if (x >= 0 && y >= 0 && x < N && y < N) m[y * N + x] = EMPTY;
    }
    function cell(m, x, y) { return x < 0 || y < 0 || x >= N || y >= N ? STEEL : m[y * N + x]; }
    // Can a tank with its centre at (x, y) stand there? Walls, water, the flag and the edge block it.
    function tankFits(m, x, y) {
        var h = TANK / 2;
        if (x - h < 0 || y - h < 0 || x + h > FIELD || y + h > FIELD) return false;
        for (var cy = Math.floor((y - h) / C); cy <= Math.floor((y + h - 0.01) / C); cy++) {
            for (var cx = Math.floor((x - h) / C); cx <= Math.floor((x + h - 0.01) / C); cx++) {
                var k = cell(m, cx, cy);
                if (k === BRICK || k === STEEL || k === WATER || k === BASE) return false;
            }
        }
        return true;
    }
    function overlap(a, b) { return Math.abs(a.x - b.x) < TANK && Math.abs(a.y - b.y) < TANK; }
    // Snaps the coordinate across a new direction to the cell grid, so tanks line up with gaps.
    function snap(v) { return Math.round(v / C) * C; }

    // Moves a shell {x, y, dir, speed} for dt seconds in steps of at most 4 px, so it cannot skip a
    // brick or a tank between frames. Stops at the first thing it meets and returns it:
    // {kind: 'wall', broke: n} (n bricks knocked out), {kind: 'steel'}, {kind: 'base'},
    // {kind: 'edge'}, {kind: 'tank', tank} or {kind: 'shell', shell}; or null if it flew on.
    function shellStep(s, dt, m, tanks, shells) {
        var d = DIRS[s.dir], dist = s.speed * dt, steps = Math.max(1, Math.ceil(dist / 4)), inc = dist / steps;
        for (var i = 0; i < steps; i++) {
            s.x += d[0] * inc; s.y += d[1] * inc;
            if (s.x < 0 || s.y < 0 || s.x > FIELD || s.y > FIELD) return {kind: 'edge'};
            for (var t = 0; t < tanks.length; t++) {
                var k = tanks[t];
                if (k !== s.owner && k.alive !== false && Math.abs(k.x - s.x) < TANK / 2 + 3 && Math.abs(k.y - s.y) < TANK / 2 + 3) return {kind: 'tank', tank: k};
            }
            for (t = 0; t < (shells || []).length; t++) {
                var o = shells[t];
                if (o !== s && !o.gone && o.side !== s.side && Math.abs(o.x - s.x) < 8 && Math.abs(o.y - s.y) < 8) return {kind: 'shell', shell: o};
            }
            // The shell's front edge: it spans 10 px either side across its path (a shell lined up
            // with a gap hits both bricks of the pair).
            var fx = s.x + d[0] * 3, fy = s.y + d[1] * 3, cells = [];
            if (d[0]) cells = [[Math.floor(fx / C), Math.floor((s.y - 9) / C)], [Math.floor(fx / C), Math.floor((s.y + 9) / C)]];
            else cells = [[Math.floor((s.x - 9) / C), Math.floor(fy / C)], [Math.floor((s.x + 9) / C), Math.floor(fy / C)]];
            var broke = 0, stop = null;
            for (var c = 0; c < cells.length; c++) {
                var kind = cell(m, cells[c][0], cells[c][1]);
                if (kind === BASE) return {kind: 'base'};
                if (kind === BRICK) { m[cells[c][1] * N + cells[c][0]] = EMPTY; broke++; }
                else if (kind === STEEL && !stop) stop = 'steel';
            }
            if (broke) return {kind: 'wall', broke: broke};
            if (stop) return {kind: stop};
        }
        return null;
    }
    return {N: N, C: C, FIELD: FIELD, TANK: TANK, EMPTY: EMPTY, BRICK: BRICK, STEEL: STEEL, WATER: WATER, TREES: TREES, BASE: BASE,
            LEVELS: LEVELS, SPAWNS: SPAWNS, PLAYER: PLAYER, BASE_AT: BASE_AT, DIRS: DIRS,
            buildMap: buildMap, cell: cell, tankFits: tankFits, overlap: overlap, snap: snap, shellStep: shellStep};
})();

(function () {
    var R = RulesTanks, C = R.C, F = R.FIELD, W = F + 170, H = F;
    var TYPES = {plain: {speed: 60, hp: 1, shell: 260, pts: 100, col: '#b9bfc9'}, quick: {speed: 110, hp: 1, shell: 300, pts: 200, col: '#8fd0ff'},
                 armour: {speed: 48, hp: 4, shell: 280, pts: 400, col: '#9fb87a'}};
    var st, sparks = [], saveAcc = 0, banner = 0, pointer = null;

    var cache = null;
    // Paints the walls (or only the trees) of map m into canvas c at `scale` pixels per unit.
    function paintCache(c, scale, m, trees) {
        c.width = Math.max(1, Math.ceil(F * scale)); c.height = c.width;
        var ctx = c.getContext('2d');
        ctx.setTransform(scale, 0, 0, scale, 0, 0);
        ctx.clearRect(0, 0, F, F);
        for (var y = 0; y < R.N; y++) for (var x = 0; x < R.N; x++) {
            var k = m[y * R.N + x], px = x * C, py = y * C;
            if (trees) {
                if (k !== R.TREES) continue;
                ctx.fillStyle = '#2f7a2a'; ctx.fillRect(px, py, C, C);
                ctx.fillStyle = '#53b043';
                ctx.beginPath(); ctx.arc(px + 6, py + 7, 5, 0, Math.PI * 2); ctx.arc(px + 14, py + 13, 5, 0, Math.PI * 2); ctx.fill();
                continue;
            }
            if (k === R.BRICK) {
                ctx.fillStyle = '#a8482a'; ctx.fillRect(px, py, C, C);
                ctx.fillStyle = '#d8744a'; ctx.fillRect(px + 1, py + 1, 8, 8); ctx.fillRect(px + 11, py + 1, 8, 8);
                ctx.fillRect(px + 1, py + 11, 4, 8); ctx.fillRect(px + 6, py + 11, 8, 8); ctx.fillRect(px + 15, py + 11, 4, 8);
            } else if (k === R.STEEL) {
                ctx.fillStyle = '#9aa3ad'; ctx.fillRect(px, py, C, C);
                ctx.fillStyle = '#e8edf2'; ctx.fillRect(px + 4, py + 4, 12, 12);
                ctx.fillStyle = '#c2cad3'; ctx.fillRect(px + 7, py + 7, 6, 6);
            } else if (k === R.WATER) {
                ctx.fillStyle = '#2458c8'; ctx.fillRect(px, py, C, C);
            }
        }
    }
    function enemiesFor(level) { return Math.min(20, 10 + level * 2); }
    function newPlayer() { return {x: R.PLAYER[0] * C, y: R.PLAYER[1] * C, dir: 'up', side: 'p', cool: 0, shield: 3, alive: true}; }
    function startLevel(g, level, lives) {
        var queue = [], n = enemiesFor(level);
        for (var i = 0; i < n; i++) {
            var r = g.rng();
            queue.push(r < Math.min(0.35, 0.08 * level) ? 'armour' : r < 0.2 + 0.05 * level ? 'quick' : 'plain');
        }
        st = {level: level, lives: lives, map: R.buildMap(level), player: newPlayer(), enemies: [], queue: queue, spawnIn: 1, spawnAt: 0,
              shells: [], bonus: null, freeze: 0, made: 0, dead: 0, respawn: 0};
        banner = 1.8;
        save(g);
    }
    function save(g) {
        g.saveRound({st: {level: st.level, lives: st.lives, map: st.map.join(''), player: st.player, enemies: st.enemies, queue: st.queue,
                          bonus: st.bonus, freeze: st.freeze, made: st.made, dead: st.dead, spawnAt: st.spawnAt, respawn: st.respawn}});
    }
    function validSaved(s) {
        var num = function (v) { return typeof v === 'number' && isFinite(v); };
        function tank(t) { return t && num(t.x) && num(t.y) && R.DIRS[t.dir]; }
        return s && s.level >= 1 && s.level < 100 && s.lives >= 0 && s.lives < 10 && typeof s.map === 'string' && s.map.length === R.N * R.N &&
            /^[0-5]+$/.test(s.map) && tank(s.player) && Array.isArray(s.enemies) && s.enemies.every(function (e) { return tank(e) && TYPES[e.type]; }) &&
            Array.isArray(s.queue) && s.queue.every(function (q) { return TYPES[q]; }) && num(s.made) && num(s.dead);
    }
    function allTanks() { return (st.player.alive ? [st.player] : []).concat(st.enemies); }
    function tryMove(t, dir, dist) {
        if (t.dir !== dir) {
            // Turning across: line up with the grid first.
            if ((R.DIRS[dir][0] !== 0) !== (R.DIRS[t.dir][0] !== 0)) {
                var sx = R.DIRS[dir][0] ? t.x : R.snap(t.x), sy = R.DIRS[dir][0] ? R.snap(t.y) : t.y;
                if (R.tankFits(st.map, sx, sy)) { t.x = sx; t.y = sy; }
            }
            t.dir = dir;
        }
        var d = R.DIRS[dir], nx = t.x + d[0] * dist, ny = t.y + d[1] * dist;
        if (!R.tankFits(st.map, nx, ny)) return false;
        var me = {x: nx, y: ny}, others = allTanks();
        for (var i = 0; i < others.length; i++) if (others[i] !== t && R.overlap(me, others[i]) && !R.overlap(t, others[i])) return false;
        t.x = nx; t.y = ny;
        return true;
    }
    function fire(g, t, speed) {
        if (t.cool > 0) return;
        var live = st.shells.filter(function (s) { return s.owner === t; }).length;
        if (live >= 1) return;
        var d = R.DIRS[t.dir];
        st.shells.push({x: t.x + d[0] * 18, y: t.y + d[1] * 18, dir: t.dir, speed: speed, owner: t, side: t.side});
        t.cool = t.side === 'p' ? 0.25 : 0.8;
        if (t.side === 'p') g.play('fire');
    }
    function spawnEnemy(g) {
        var sp = R.SPAWNS[st.spawnAt % 3], x = sp[0] * C, y = sp[1] * C;
        var blocked = allTanks().some(function (t) { return R.overlap(t, {x: x, y: y}); });
        if (blocked) return;
        st.spawnAt++;
        var type = st.queue.shift();
        st.made++;
        st.enemies.push({x: x, y: y, dir: 'down', side: 'e', type: type, hp: TYPES[type].hp, cool: 1, turnIn: 1, red: st.made % 4 === 0});
    }
    function boom(g, x, y, big) { Shoot.burst(sparks, x, y, big ? '#ffb13a' : '#ffe08a', big ? 26 : 8, big ? 220 : 120, g.rng); g.play(big ? 'boom' : 'hit'); }
    function enemyAI(g, e, dt) {
        var type = TYPES[e.type];
        e.cool -= dt;
        e.turnIn -= dt;
        if (st.freeze > 0) return;
        var moved = tryMove(e, e.dir, type.speed * dt);
        if (!moved || e.turnIn <= 0) {
            e.turnIn = 1 + g.rng() * 3;
            // Lean towards the flag and the player: down and sideways more often than up.
            var p = st.player, towards = Math.abs(p.x - e.x) > Math.abs(p.y - e.y) ? (p.x < e.x ? 'left' : 'right') : (p.y < e.y ? 'up' : 'down');
            var opts = ['down', 'down', 'left', 'right', 'up', towards, towards, e.x < 12 * C ? 'right' : 'left'];
            e.dir = g.rng.pick(opts);
            if (!moved) tryMove(e, e.dir, 0);
        }
        if (e.cool <= 0 && g.rng() < dt * 1.6) fire(g, e, type.shell);
    }

    Kit.game({
        id: 'game52',
        resumePaused: true,
        title: {zh: '坦克大战', en: 'Tank Battle'},
        subtitle: {zh: '守住基地的旗帜，消灭所有来犯的坦克', en: 'Guard the flag at your base and destroy every enemy tank'},
        controls: {zh: '方向键/WASD：移动  空格/J：开炮  按住鼠标/触摸：朝该方向开进并开炮  P：暂停',
                   en: 'Arrows/WASD: drive  Space/J: fire  Hold mouse/touch: drive that way and fire  P: pause'},
        width: W, height: H,
        background: '#111111', accent: '#ffb13a',
        sounds: {fire: {freq: 300, to: 120, dur: 0.08, wave: 'square', vol: 0.2}, hit: Kit.sfx.click, boom: Kit.sfx.boom,
                 bonus: Kit.sfx.merge, level: Kit.sfx.win, win: Kit.sfx.win, lose: Kit.sfx.lose},

        newRound: function () { startLevel(this, 1, 3); },
        restore: function (data) {
            if (!data || !validSaved(data.st)) return false;
            var s = data.st;
            st = {level: s.level, lives: s.lives, map: s.map.split('').map(Number), player: s.player, enemies: s.enemies, queue: s.queue,
                  spawnIn: 1, spawnAt: s.spawnAt || 0, shells: [], bonus: s.bonus && typeof s.bonus.x === 'number' ? s.bonus : null,
                  freeze: s.freeze || 0, made: s.made, dead: s.dead, respawn: s.respawn || 0};
            st.player.side = 'p';
            st.enemies.forEach(function (e) { e.side = 'e'; });
            return true;
        },
        update: function (dt) {
            var g = this, p = st.player;
            banner = Math.max(0, banner - dt);
            st.freeze = Math.max(0, st.freeze - dt);
            Shoot.stepParticles(sparks, dt, 0);
            // The player.
            if (p.alive) {
                p.cool -= dt;
                p.shield = Math.max(0, p.shield - dt);
                var dir = g.keys.ArrowUp || g.keys.w ? 'up' : g.keys.ArrowDown || g.keys.s ? 'down' : g.keys.ArrowLeft || g.keys.a ? 'left' : g.keys.ArrowRight || g.keys.d ? 'right' : null;
                if (!dir && pointer) {
                    var dx = pointer.x - p.x, dy = pointer.y - p.y;
                    if (Math.abs(dx) > 14 || Math.abs(dy) > 14) dir = Math.abs(dx) > Math.abs(dy) ? (dx < 0 ? 'left' : 'right') : (dy < 0 ? 'up' : 'down');
                    fire(g, p, 420);
                }
                if (dir) tryMove(p, dir, 100 * dt);
                if (g.keys[' '] || g.keys.j) fire(g, p, 420);
                if (st.bonus && R.overlap(p, st.bonus)) {
                    var b = st.bonus.kind;
                    st.bonus = null;
                    g.play('bonus');
                    g.score += 500;
                    if (b === 'life') st.lives++;
                    else if (b === 'freeze') st.freeze = 8;
                    else st.enemies.slice().forEach(function (e) { boom(g, e.x, e.y, true); st.dead++; });
                    if (b === 'bomb') st.enemies = [];
                }
            } else {
                st.respawn -= dt;
                if (st.respawn <= 0) {
                    var np = newPlayer();
                    if (!st.enemies.some(function (e) { return R.overlap(e, np); })) st.player = np;
                }
            }
            // Enemies come in while fewer than four are on the field.
            st.spawnIn -= dt;
            if (st.spawnIn <= 0 && st.queue.length && st.enemies.length < 4) { spawnEnemy(g); st.spawnIn = Math.max(1.2, 3 - st.level * 0.2); }
            st.enemies.forEach(function (e) { enemyAI(g, e, dt); });
            // Shells.
            var tanks = allTanks();
            for (var i = 0; i < st.shells.length; i++) {
                var s = st.shells[i];
                if (s.gone) continue;
                var hit = R.shellStep(s, dt, st.map, tanks.filter(function (t) { return t.side !== s.side; }), st.shells);
                if (!hit) continue;
                s.gone = true;
                if (hit.kind === 'shell') { hit.shell.gone = true; boom(g, s.x, s.y, false); continue; }
                if (hit.kind === 'base') {
                    boom(g, R.BASE_AT[0] * C + C, R.BASE_AT[1] * C + C, true);
                    st.baseDown = true;
                    g.over({win: false, title: {zh: '基地失守', en: 'The flag fell'}, detail: Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: st.level})});
                    return;
                }
                if (hit.kind === 'tank') {
                    var t = hit.tank;
                    if (t === st.player) {
                        if (t.shield > 0) { boom(g, s.x, s.y, false); continue; }
                        t.alive = false;
                        boom(g, t.x, t.y, true);
                        st.lives--;
                        st.respawn = 1.5;
                        if (st.lives < 0) {
                            st.lives = 0;
                            g.over({win: false, detail: Kit.format({zh: '第 {n} 关，击毁 {k} 辆', en: 'Level {n}, {k} tanks destroyed'}, {n: st.level, k: st.dead})});
                            return;
                        }
                        save(g);
                    } else if (--t.hp <= 0) {
                        st.enemies.splice(st.enemies.indexOf(t), 1);
                        st.dead++;
                        g.score += TYPES[t.type].pts;
                        boom(g, t.x, t.y, true);
                        if (t.red) st.bonus = {x: R.snap(40 + g.rng() * (F - 80)), y: R.snap(40 + g.rng() * (F - 200)), kind: g.rng.pick(['bomb', 'life', 'freeze'])};
                        save(g);
                    } else boom(g, s.x, s.y, false);
                    continue;
                }
                boom(g, s.x, s.y, false);
            }
            st.shells = st.shells.filter(function (s) { return !s.gone; });
            st.enemies.forEach(function (e) { e.cool = Math.max(e.cool, -1); });
            if (!st.queue.length && !st.enemies.length) {
                g.score += 1000;
                g.play('level');
                startLevel(g, st.level + 1, st.lives);
                return;
            }
            saveAcc += dt;
            if (saveAcc > 2) { saveAcc = 0; save(g); }
        },
        onKey: function (k) { if (k === ' ' || k === 'j') fire(this, st.player, 420); },
        onPointerDown: function (p) { pointer = {x: p.x, y: p.y}; },
        onPointerMove: function (p) { if (p.down && pointer) { pointer.x = p.x; pointer.y = p.y; } },
        onPointerUp: function () { pointer = null; },
        onTap: function () { if (st.player.alive) fire(this, st.player, 420); },
        onPause: function () { pointer = null; },
        draw: function (ctx) {
            var g = this;
            ctx.fillStyle = '#111111'; ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = '#000000'; ctx.fillRect(0, 0, F, F);
            if (!st) return;
            var m = st.map, x, y, k;
            // The walls change only when a shell breaks a brick: they are drawn once into a cache
            // at the screen's resolution and copied from there every frame.
            var scale = ctx.getTransform().a, key = m.join('') + '@' + scale;
            if (!cache || cache.key !== key) {
                cache = cache || {ground: document.createElement('canvas'), trees: document.createElement('canvas')};
                cache.key = key;
                paintCache(cache.ground, scale, m, false);
                paintCache(cache.trees, scale, m, true);
            }
            ctx.drawImage(cache.ground, 0, 0, F, F);
            // Water shimmers on top of the cache.
            for (y = 0; y < R.N; y++) for (x = 0; x < R.N; x++) if (m[y * R.N + x] === R.WATER) {
                ctx.fillStyle = '#6fa0ff'; ctx.fillRect(x * C + 3 + ((g.time * 4 | 0) % 2) * 6, y * C + 6, 6, 2); ctx.fillRect(x * C + 9 - ((g.time * 4 | 0) % 2) * 6, y * C + 13, 6, 2);
            }
            // The flag.
            var bx = R.BASE_AT[0] * C, by = R.BASE_AT[1] * C;
            ctx.fillStyle = '#3a3a3a'; ctx.fillRect(bx, by, 2 * C, 2 * C);
            if (g.state !== 'over' || !st.baseDown) {
                ctx.fillStyle = '#dddddd'; ctx.fillRect(bx + 10, by + 4, 4, 32);
                ctx.fillStyle = '#ffb13a'; ctx.beginPath(); ctx.moveTo(bx + 14, by + 5); ctx.lineTo(bx + 34, by + 12); ctx.lineTo(bx + 14, by + 19); ctx.fill();
                ctx.fillStyle = '#777'; ctx.fillRect(bx + 4, by + 34, 32, 4);
            } else { ctx.fillStyle = '#552211'; ctx.fillRect(bx + 4, by + 24, 32, 14); }
            function drawTank(t, body, dark) {
                ctx.save(); ctx.translate(t.x, t.y);
                ctx.rotate({up: 0, right: Math.PI / 2, down: Math.PI, left: -Math.PI / 2}[t.dir]);
                ctx.fillStyle = dark; ctx.fillRect(-18, -17, 9, 34); ctx.fillRect(9, -17, 9, 34);
                ctx.fillStyle = Kit.shade(dark, -0.3);
                for (var i = -15; i < 17; i += 6) { ctx.fillRect(-18, i, 9, 2); ctx.fillRect(9, i, 9, 2); }
                ctx.fillStyle = body; ctx.fillRect(-10, -12, 20, 26);
                ctx.beginPath(); ctx.arc(0, 1, 8, 0, Math.PI * 2); ctx.fillStyle = Kit.shade(body, 0.25); ctx.fill();
                ctx.fillStyle = Kit.shade(body, -0.2); ctx.fillRect(-2.5, -20, 5, 20);
                ctx.restore();
            }
            if (st.player.alive) {
                drawTank(st.player, '#f2c230', '#9a7a10');
                if (st.player.shield > 0) {
                    ctx.strokeStyle = Kit.rgba('#ffffff', 0.4 + 0.4 * Math.sin(g.time * 20)); ctx.lineWidth = 2;
                    ctx.strokeRect(st.player.x - 20, st.player.y - 20, 40, 40);
                }
            }
            st.enemies.forEach(function (e) {
                var type = TYPES[e.type], col = e.red && (g.time * 4 | 0) % 2 ? '#e84a3a' : type.col;
                if (e.type === 'armour' && e.hp < type.hp) col = Kit.mix(col, '#ffffff', 0.1 * (type.hp - e.hp));
                drawTank(e, col, Kit.shade(type.col, -0.45));
            });
            ctx.fillStyle = '#ffffff';
            st.shells.forEach(function (s) { ctx.fillRect(s.x - 3, s.y - 3, 6, 6); });
            ctx.drawImage(cache.trees, 0, 0, F, F); // trees cover tanks and shells
            if (st.bonus && (g.time * 3 | 0) % 3) {
                var bo = st.bonus;
                Kit.fillRoundRect(ctx, bo.x - 16, bo.y - 16, 32, 32, 6, '#ffffff');
                if (bo.kind === 'bomb') {
                    ctx.fillStyle = '#222'; ctx.beginPath(); ctx.arc(bo.x - 2, bo.y + 3, 9, 0, Math.PI * 2); ctx.fill();
                    ctx.fillStyle = '#e84a3a'; ctx.fillRect(bo.x + 3, bo.y - 11, 5, 7);
                } else if (bo.kind === 'life') {
                    ctx.fillStyle = '#f2c230'; ctx.fillRect(bo.x - 10, bo.y - 8, 20, 18);
                    ctx.fillStyle = '#9a7a10'; ctx.fillRect(bo.x - 2, bo.y - 13, 4, 10);
                } else {
                    ctx.strokeStyle = '#2a8ae8'; ctx.lineWidth = 3;
                    for (var sn = 0; sn < 3; sn++) {
                        var sa = sn * Math.PI / 3;
                        ctx.beginPath(); ctx.moveTo(bo.x - Math.cos(sa) * 11, bo.y - Math.sin(sa) * 11); ctx.lineTo(bo.x + Math.cos(sa) * 11, bo.y + Math.sin(sa) * 11); ctx.stroke();
                    }
                }
            }
            Shoot.drawParticles(ctx, sparks, 5);
            if (st.freeze > 0) { ctx.fillStyle = 'rgba(120,190,255,0.12)'; ctx.fillRect(0, 0, F, F); }
            // Side panel.
            var sx = F + 20;
            ctx.fillStyle = '#565656'; ctx.fillRect(F, 0, W - F, H);
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: st.level}), F + 85, 36, 150, 26, {weight: 'bold', color: '#ffffff'});
            Kit.fitText(ctx, {zh: '剩余敌军', en: 'Enemies left'}, F + 85, 76, 150, 16, {color: '#f0f0f0'});
            var left = st.queue.length + st.enemies.length;
            for (var i = 0; i < left; i++) {
                var ex = sx + (i % 5) * 26, ey = 96 + Math.floor(i / 5) * 24;
                ctx.fillStyle = '#222'; ctx.fillRect(ex, ey, 18, 18);
                ctx.fillStyle = '#565656'; ctx.fillRect(ex + 7, ey - 1, 4, 6);
            }
            Kit.fitText(ctx, {zh: '生命', en: 'Lives'}, F + 85, 230, 150, 16, {color: '#f0f0f0'});
            for (i = 0; i < Math.min(st.lives, 8); i++) {
                ctx.fillStyle = '#f2c230'; ctx.fillRect(sx + (i % 5) * 26, 248 + Math.floor(i / 5) * 24, 18, 18);
            }
            Kit.fitText(ctx, Kit.format({zh: '得分 {n}', en: 'Score {n}'}, {n: g.score}), F + 85, 330, 150, 20, {weight: 'bold', color: '#ffffff'});
            Kit.fitText(ctx, Kit.format({zh: '最佳 {n}', en: 'Best {n}'}, {n: Math.max(g.best, g.score)}), F + 85, 360, 150, 16, {color: '#f0f0f0'});
            if (st.freeze > 0) Kit.fitText(ctx, Kit.format({zh: '冻结 {n}', en: 'Frozen {n}'}, {n: Math.ceil(st.freeze)}), F + 85, 400, 150, 18, {weight: 'bold', color: '#bfe0ff'});
            if (banner > 0) {
                // The level's name on a dark band, clear of the bricks behind it.
                ctx.fillStyle = Kit.rgba('#000000', 0.8 * Math.min(1, banner / 0.35)); ctx.fillRect(0, F / 2 - 44, F, 88);
                ctx.globalAlpha = Math.min(1, banner);
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: st.level}), F / 2, F / 2, F * 0.8, 56, {weight: 'bold', color: '#ffb13a'});
                ctx.globalAlpha = 1;
            }
        }
    });
})();
