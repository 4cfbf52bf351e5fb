// 简单闯关: a side-scrolling platformer with six short levels of our own. Run and jump to the
// flag, collect coins, stomp the walking beetles (touching them from the side hurts), keep off the
// spikes and out of the pits; springs throw you high. Three lives. Rules in RulesPlatformer
// (tested by rules.test.js); movement in the platform genre file.

var RulesPlatformer = (function () {
    var T = 36, ROWS = 12, W = 800, H = ROWS * T, GRAVITY = 1800, JUMP = 680, SPRING = 960, RUN = 230, PW = 22, PH = 30;
    // '#' ground, 'B' brick, '=' ledge you can jump up through, '*' spring, '^' spikes, 'o' coin,
    // 'E' beetle, 'S' start, 'F' flag.
    var LEVELS = [
        ['................................................................',
         '................................................................',
         '................................................................',
         '................................................................',
         '................................................................',
         '................ooo.............................................',
         '...............=====................................oo..........',
         '........ooo....................ooE................======....F...',
         '.......=====................#########.....................###...',
         '.........................................................###....',
         '.S.........E........^^..................oo..E...........####....',
         '########################..#####################...##############'],
        ['........................................................................',
         '........................................................................',
         '........................................................................',
         '...................................ooo..................................',
         '..................................=====...............oo................',
         '.....................................................====...............',
         '.............................ooo.............E..........................',
         '............................=====...........####........................',
         '.........o...........E..................................................',
         '........##...ooooo..###...............ooo...............................',
         '.S......##....^^^...###...E...........^^^.........*.......E..E....F.....',
         '##################..########################...#########################'],
        ['............................................................................',
         '............................................................................',
         '............................................................................',
         '..................................................oooo......................',
         '.................................................======.....................',
         '...........................o................................................',
         '................oo.........==..................................o............',
         '................##....E........oo.............................===...........',
         '.....................###.......##................^^.......E.................',
         '............##...........................................###................',
         '.S....E.............................ooooE.....*.......................F.....',
         '##########........................##############.......#####......##########'],
        ['................................................................................',
         '................................................................................',
         '.............................................................oooo...............',
         '............................................................BBBBBB..............',
         '.............................................oo.................................',
         '...........oooo.............................====................................',
         '..........BBBBBB..............E...o.............................................',
         '............................BBBBBBBB............................................',
         '.......oo...............................BB..........====..................F.....',
         '......BBBB.......oooo..oooo.............BB...............................BBB....',
         '.S....BBBB..E.....^^....^^....E..E......BB.....^^^^^..E...*.....E..E..^^.BBB....',
         '############################################..##################################'],
        ['....................................................................................',
         '....................................................................................',
         '....................................................................................',
         '....................................................................................',
         '........oo...................................ooo...................o................',
         '.......====...E..............................===..................===...............',
         '.............###...........o..........................oo......===...................',
         '...................==......==..............E......oo..==..===.......................',
         '.......................==.................BBBBB...==................................',
         '....................................................................................',
         '.S...*........................E...^^..E.........^^^^^^^^..............E..E..^...F...',
         '##################...........###########..################..........################'],
        ['........................................................................................',
         '........................................................................................',
         '........................................ooo.............................................',
         '.......................o...............=====............................................',
         '......................BBB...............................................................',
         '...................o....................................................................',
         '..................BBB.........E....................................oo...................',
         '...............o............======.........................==......==...............F...',
         '..............BBB..............................................==..................BB...',
         '.......................................................BB..........................BB...',
         '.S.....E..E.....^^^^^^^^............*.......^^^..E..E..BB...............E..^^..E........',
         '##########################........########################............##################'],
    ];
    var SOLID = {'#': 1, 'B': 1, '*': 1};

    function at(lv, c, r) {
        var rows = LEVELS[lv];
        if (r < 0 || c < 0 || c >= rows[0].length) return '.';
        if (r >= ROWS) return '.';
        return rows[r][c];
    }
    // Everything of a level as boxes: solids (runs of one tile kind merged), spikes, coins, beetles.
    function build(lv) {
        var rows = LEVELS[lv], out = {solids: [], spikes: [], coins: [], beetles: [], start: null, flag: null, width: rows[0].length * T};
        rows.forEach(function (row, r) {
            for (var c = 0; c < row.length; c++) {
                var ch = row[c], x = c * T, y = r * T;
                if (SOLID[ch] || ch === '=') {
                    var last = out.solids[out.solids.length - 1];
                    if (ch !== '*' && last && last.tile === ch && last.y === y && last.x + last.w === x) last.w += T;
                    else out.solids.push({x: x, y: y, w: T, h: ch === '=' ? 12 : T, tile: ch, oneWay: ch === '='});
                } else if (ch === '^') out.spikes.push({x: x + 4, y: y + 18, w: T - 8, h: T - 18});
                else if (ch === 'o') out.coins.push({i: out.coins.length, x: x + 9, y: y + 9, w: 18, h: 18});
                else if (ch === 'E') out.beetles.push({i: out.beetles.length, x: x + 4, y: y + 10, w: 28, h: 26, vx: -1});
                else if (ch === 'S') out.start = {x: x + (T - PW) / 2, y: y + T - PH};
                else if (ch === 'F') out.flag = {x: x + 8, y: y - T, w: 20, h: T * 2};
            }
        });
        return out;
    }
    function standable(ch) { return !!SOLID[ch] || ch === '='; }
    function beetleSpeed(lv) { return 55 + lv * 12; }

    // A player moving from box `from` to box `to` meets a beetle: 'stomp' when the player came down
    // onto its back, 'hurt' otherwise, null when they did not meet.
    function meet(from, to, beetle) {
        if (!Platform.overlap(Platform.swept(from, to), beetle)) return null;
        return to.y > from.y && from.y + from.h <= beetle.y + 6 ? 'stomp' : 'hurt';
    }

    // Standing places (an open cell above a solid or a ledge) and whether the flag can be reached
    // from the start by walks, jumps (up to 3 rows up, 4 columns across) and falls.
    function reachable(lv) {
        var rows = LEVELS[lv], cols = rows[0].length, spots = [], start = -1, flag = -1;
        function open(c, r) { var ch = at(lv, c, r); return !SOLID[ch] && ch !== '=' && ch !== '^'; }
        for (var r = 0; r < ROWS - 1; r++) for (var c = 0; c < cols; c++) {
            var below = at(lv, c, r + 1);
            if (open(c, r) && (SOLID[below] || below === '=')) {
                if (rows[r][c] === 'S') start = spots.length;
                if (rows[r][c] === 'F') flag = spots.length;
                spots.push([c, r, below === '*']);
            }
        }
        if (start < 0 || flag < 0) return false;
        var seen = spots.map(function () { return false; }), queue = [start];
        seen[start] = true;
        while (queue.length) {
            var a = spots[queue.pop()];
            spots.forEach(function (b, j) {
                if (seen[j]) return;
                var up = a[1] - b[1], dx = Math.abs(a[0] - b[0]);
                var ok = up > 0 ? (up <= (a[2] ? 6 : 3) && dx <= 4) : dx <= 4 + Math.floor(-up / 2);
                if (ok) { seen[j] = true; queue.push(j); }
            });
        }
        return seen[flag];
    }
    return {T: T, ROWS: ROWS, W: W, H: H, GRAVITY: GRAVITY, JUMP: JUMP, SPRING: SPRING, RUN: RUN, PW: PW, PH: PH, LEVELS: LEVELS,
            at: at, standable: standable, build: build, beetleSpeed: beetleSpeed, meet: meet, reachable: reachable};
})();

(function () {
    var R = RulesPlatformer, W = R.W, H = R.H, T = R.T;
    var lv, lives, world, p, levelScore, levelT, coyote = 0, buffer = 0, saveAcc = 0, pops = [], face = 1, held = {}, touchY = 0, idleT = 0, touched = false;
    var SKY = [['#8fd6ff', '#e3f6ff'], ['#ffd59a', '#fff1dc'], ['#7fd1c7', '#e0fbf6'], ['#5a4a78', '#a58bc4'], ['#ffb3a7', '#fff0ea'], ['#2e3a66', '#7d8fc9']];

    function beginLevel(g, n, keep) {
        lv = n;
        world = R.build(lv);
        p = {x: world.start.x, y: world.start.y, w: R.PW, h: R.PH, vx: 0, vy: 0, ground: false, hurt: 0};
        levelT = 0;
        if (!keep) levelScore = g.score;
        save(g);
    }
    function save(g) {
        g.saveRound({lv: lv, lives: lives, levelScore: levelScore, levelT: levelT, p: [p.x, p.y, p.vy],
                     coins: world.coins.map(function (c) { return c.i; }),
                     beetles: world.beetles.map(function (b) { return [b.i, b.x, b.y, b.vx]; })});
    }
    function die(g) {
        lives--;
        g.play('hurt');
        if (lives <= 0) {
            g.over({win: false, detail: Kit.format({zh: '止步第 {n} 关', en: 'Stopped at level {n}'}, {n: lv + 1})});
            return;
        }
        g.score = levelScore;
        beginLevel(g, lv, true);
    }
    // A text over the scene on a dark backing of its own, so whatever lies behind it never washes it out.
    function tag(ctx, text, x, y, w, size, opts) {
        var l = Kit.layoutText(ctx, text, w, size, opts), tw = 0;
        l.lines.forEach(function (line) { tw = Math.max(tw, ctx.measureText(line).width); });
        var pad = l.size * 0.35;
        Kit.fillRoundRect(ctx, x - tw / 2 - pad, y - l.height / 2 - pad * 0.3, tw + 2 * pad, l.height + pad * 0.6, pad, 'rgba(30,42,74,0.88)');
        Kit.fitText(ctx, text, x, y, w, size, opts);
    }
    function jumpPressed() { buffer = 0.12; }
    function jumpReleased() { if (p && p.vy < -200) p.vy *= 0.55; }
    function moveDir(g) {
        var d = (g.keys.ArrowRight || g.keys.d ? 1 : 0) - (g.keys.ArrowLeft || g.keys.a ? 1 : 0);
        for (var id in held) if (held[id] === 'left') d = -1; else if (held[id] === 'right') d = 1;
        return d;
    }

    function drawBeetle(ctx, b, t) {
        var leg = Math.sin(t * 14 + b.i) * 3;
        ctx.fillStyle = '#3b2b4f';
        ctx.fillRect(b.x + 4, b.y + 20 + leg, 4, 6); ctx.fillRect(b.x + 20, b.y + 20 - leg, 4, 6);
        ctx.fillStyle = '#7b3fbf';
        ctx.beginPath(); ctx.ellipse(b.x + 14, b.y + 14, 15, 12, 0, Math.PI, 0); ctx.fill();
        ctx.fillRect(b.x, b.y + 14, 28, 6);
        ctx.fillStyle = '#ffd23f'; ctx.fillRect(b.x + 13, b.y + 3, 2, 11);
        ctx.fillStyle = '#ffffff'; var ex = b.vx < 0 ? b.x + 4 : b.x + 19;
        ctx.fillRect(ex, b.y + 8, 5, 5); ctx.fillStyle = '#111'; ctx.fillRect(ex + (b.vx < 0 ? 0 : 2), b.y + 9, 3, 3);
    }
    function drawHero(ctx, x, y, t, moving, blink) {
        if (blink && Math.floor(t * 12) % 2) return;
        ctx.save();
        ctx.translate(x + R.PW / 2, y);
        ctx.scale(face, 1);
        var step = moving ? Math.sin(t * 18) * 4 : 0;
        ctx.fillStyle = '#2d3a8c'; ctx.fillRect(-9, 22 + step * 0.2, 7, 8); ctx.fillRect(2, 22 - step * 0.2, 7, 8);
        Kit.fillRoundRect(ctx, -10, 10, 20, 15, 5, '#e8423f');
        ctx.fillStyle = '#ffd7b0'; ctx.beginPath(); ctx.arc(0, 6, 8, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#2e8b57'; ctx.fillRect(-9, -4, 18, 5); ctx.fillRect(0, -2, 12, 3);
        ctx.fillStyle = '#111'; ctx.fillRect(3, 4, 2, 3);
        ctx.restore();
    }

    Kit.game({
        id: 'game32',
        resumePaused: true,
        title: {zh: '简单闯关', en: 'Little Quest'},
        subtitle: {zh: '六个关卡：跳到旗子处，踩扁甲虫，避开尖刺和深坑', en: 'Six levels: reach the flag, stomp the beetles, avoid spikes and pits'},
        controls: {zh: '←→/AD/左下按钮：走  空格/↑/W/点击：跳（按住跳得高）  P：暂停  R：重来  M：声音', en: '←→/AD/corner buttons: walk  Space/↑/W/tap: jump (hold = higher)  P: pause  R: restart  M: sound'},
        width: W, height: H,
        lazy: true,
        background: '#1e2a4a', accent: '#e8423f', panel: '#26345c',
        sounds: {jump: Kit.sfx.jump, coin: Kit.sfx.score, stomp: Kit.sfx.hit, spring: {freq: 250, to: 1000, dur: 0.25, wave: 'square', vol: 0.25},
                 hurt: Kit.sfx.boom, flag: Kit.sfx.win, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { lives = 3; held = {}; beginLevel(this, 0); },
        restore: function (d) {
            if (!d || !(d.lv >= 0 && d.lv < R.LEVELS.length) || !(d.lives >= 1 && d.lives <= 3) || !Array.isArray(d.p) || d.p.length !== 3 ||
                !d.p.every(isFinite) || !Array.isArray(d.coins) || !Array.isArray(d.beetles) || !(d.levelScore >= 0)) return false;
            lives = d.lives;
            beginLevel(this, d.lv, true);
            levelScore = d.levelScore;
            levelT = +d.levelT || 0;
            p.x = d.p[0]; p.y = d.p[1]; p.vy = d.p[2];
            world.coins = world.coins.filter(function (c) { return d.coins.indexOf(c.i) >= 0; });
            var kept = {};
            d.beetles.forEach(function (b) { if (Array.isArray(b) && b.length === 4 && b.every(isFinite)) kept[b[0]] = b; });
            world.beetles = world.beetles.filter(function (b) { return kept[b.i]; });
            world.beetles.forEach(function (b) { var k = kept[b.i]; b.x = k[1]; b.y = k[2]; b.vx = k[3] < 0 ? -1 : 1; });
            return true;
        },
        update: function (dt) {
            var g = this;
            levelT += dt;
            idleT += dt;
            var dir = moveDir(g);
            if (dir) face = dir;
            // Beetles walk and turn at walls and at the edge of what they walk on.
            world.beetles.forEach(function (b) {
                b.vy = (b.vy || 0) + R.GRAVITY * dt;
                var front = b.vx < 0 ? b.x - 2 : b.x + b.w + 2, below = R.at(lv, Math.floor(front / T), Math.floor((b.y + b.h + 4) / T));
                if (b.ground && !R.standable(below)) b.vx = -b.vx;
                var sp = b.vx;
                b.vx = sp * R.beetleSpeed(lv);
                var res = Platform.move(b, world.solids, dt);
                b.ground = !!res.ground;
                b.vx = res.wall ? -sp : sp;
                if (b.y > H + 50) b.dead = true;
            });
            // The hero.
            p.vx = dir * R.RUN;
            p.vy += R.GRAVITY * dt;
            coyote = p.ground ? 0.1 : Math.max(0, coyote - dt);
            buffer = Math.max(0, buffer - dt);
            if (buffer > 0 && (p.ground || coyote > 0)) { p.vy = -R.JUMP; buffer = 0; coyote = 0; p.ground = false; g.play('jump'); }
            var from = Platform.box(p);
            var res = Platform.move(p, world.solids, dt);
            p.x = Kit.clamp(p.x, 0, world.width - p.w);
            p.ground = !!res.ground;
            if (res.ground && res.ground.tile === '*') { p.vy = -R.SPRING; p.ground = false; g.play('spring'); }
            p.hurt = Math.max(0, p.hurt - dt);
            Platform.touched(from, p, world.coins).forEach(function (c) {
                c.gone = true; g.score += 10; g.play('coin');
                pops.push({x: c.x + 9, y: c.y, text: '+10', t: 0});
            });
            world.coins = world.coins.filter(function (c) { return !c.gone; });
            var hurt = Platform.touched(from, p, world.spikes).length > 0 || p.y > H + 40;
            world.beetles.forEach(function (b) {
                if (b.dead || hurt) return;
                var m = R.meet(from, p, b);
                if (m === 'stomp') { b.dead = true; p.vy = -R.JUMP * 0.6; g.score += 50; g.play('stomp'); pops.push({x: b.x + 14, y: b.y, text: '+50', t: 0}); }
                else if (m === 'hurt') hurt = true;
            });
            world.beetles = world.beetles.filter(function (b) { return !b.dead; });
            if (hurt) { die(g); return; }
            if (Platform.overlap(p, world.flag)) {
                g.score += 100 + Math.max(0, Math.round(90 - levelT)) * 5;
                g.play('flag');
                if (lv + 1 >= R.LEVELS.length) {
                    g.over({win: true, title: {zh: '全部通关！', en: 'All levels cleared!'}, detail: Kit.format({zh: '剩余 {n} 条命', en: '{n} lives left'}, {n: lives})});
                    return;
                }
                beginLevel(g, lv + 1);
                return;
            }
            pops.forEach(function (q) { q.t += dt; });
            pops = pops.filter(function (q) { return q.t < 0.7; });
            saveAcc += dt;
            if (saveAcc > 1) { saveAcc = 0; save(g); }
        },
        idle: function (dt) { idleT += dt; },
        onKey: function (k) { if (k === ' ' || k === 'ArrowUp' || k === 'w') jumpPressed(); },
        onKeyUp: function (k) { if (k === ' ' || k === 'ArrowUp' || k === 'w') jumpReleased(); },
        // One finger at a time: hold a corner button to walk and slide the finger up to jump while
        // walking; a tap anywhere else jumps.
        onPointerDown: function (q) {
            if (q.touch) touched = true;
            var zone = q.y < H - 80 || q.x >= 160 ? 'jump' : (q.x < 78 ? 'left' : 'right');
            held = {};
            held[q.id] = zone;
            touchY = q.y;
            if (zone === 'jump') jumpPressed();
        },
        onPointerMove: function (q) {
            if (!q.down || !held[q.id] || held[q.id] === 'jump') return;
            if (q.y < touchY - 40) { jumpPressed(); touchY = q.y; }
            if (q.y > touchY) touchY = q.y;
        },
        onPointerUp: function (q) { if (held[q.id] === 'jump' || q.y < touchY - 20) jumpReleased(); held = {}; },
        onPause: function () { held = {}; },
        draw: function (ctx) {
            if (this.state === 'play') this.invalidate(); // every frame while playing; screens only on change
            var n = lv || 0, sky = ctx.createLinearGradient(0, 0, 0, H);
            sky.addColorStop(0, SKY[n][0]); sky.addColorStop(1, SKY[n][1]);
            ctx.fillStyle = sky; ctx.fillRect(0, 0, W, H);
            var cam = world ? Kit.clamp(p.x - W * 0.4, 0, world.width - W) : (idleT * 40) % 400;
            // Distant hills at a third of the scroll.
            ctx.fillStyle = Kit.rgba(Kit.shade(SKY[n][0], -0.35), 0.5);
            for (var hx = -((cam / 3) % 300) - 150; hx < W + 300; hx += 300) { ctx.beginPath(); ctx.ellipse(hx, H - 40, 190, 140, 0, Math.PI, 0); ctx.fill(); }
            if (!world) return;
            ctx.save();
            ctx.translate(-Math.round(cam), 0);
            var t = idleT;
            world.solids.forEach(function (s) {
                if (s.x + s.w < cam - T || s.x > cam + W + T) return;
                if (s.tile === '#') {
                    ctx.fillStyle = '#8b5a2b'; ctx.fillRect(s.x, s.y, s.w, s.h);
                    if (R.at(lv, Math.floor(s.x / T), Math.floor(s.y / T) - 1) !== '#') { ctx.fillStyle = '#4caf50'; ctx.fillRect(s.x, s.y, s.w, 9); ctx.fillStyle = '#7bd36f'; ctx.fillRect(s.x, s.y, s.w, 3); }
                    ctx.fillStyle = '#74481f'; for (var k = s.x + 10; k < s.x + s.w; k += 24) ctx.fillRect(k, s.y + 18, 5, 4);
                } else if (s.tile === 'B') {
                    ctx.fillStyle = '#c2563a'; ctx.fillRect(s.x, s.y, s.w, s.h);
                    ctx.fillStyle = '#8e3a25';
                    ctx.fillRect(s.x, s.y + T / 2 - 1, s.w, 2);
                    for (var bx = s.x; bx < s.x + s.w; bx += T / 2) { ctx.fillRect(bx, s.y, 2, T / 2); ctx.fillRect(bx + T / 4, s.y + T / 2, 2, T / 2); }
                } else if (s.tile === '=') {
                    Kit.fillRoundRect(ctx, s.x, s.y, s.w, s.h, 4, '#d9a45b');
                    ctx.fillStyle = '#a8793a'; ctx.fillRect(s.x, s.y + s.h - 3, s.w, 3);
                } else {
                    ctx.fillStyle = '#5d6b8a'; ctx.fillRect(s.x + 4, s.y + 14, T - 8, T - 14);
                    ctx.strokeStyle = '#c0c6d4'; ctx.lineWidth = 3; ctx.beginPath();
                    for (var z = 0; z < 3; z++) { ctx.moveTo(s.x + 8, s.y + 12 - z * 4); ctx.lineTo(s.x + T - 8, s.y + 10 - z * 4); }
                    ctx.stroke();
                    Kit.fillRoundRect(ctx, s.x + 2, s.y, T - 4, 6, 3, '#ff5e5e');
                }
            });
            ctx.fillStyle = '#d0d6e2';
            world.spikes.forEach(function (s) {
                ctx.beginPath();
                for (var i = 0; i < 3; i++) { ctx.moveTo(s.x + i * s.w / 3, s.y + s.h); ctx.lineTo(s.x + (i + 0.5) * s.w / 3, s.y - 4); ctx.lineTo(s.x + (i + 1) * s.w / 3, s.y + s.h); }
                ctx.fill();
            });
            world.coins.forEach(function (c) {
                var sq = Math.abs(Math.cos(t * 3 + c.i));
                ctx.fillStyle = '#ffd23f'; ctx.beginPath(); ctx.ellipse(c.x + 9, c.y + 9, 9 * sq + 1, 9, 0, 0, Math.PI * 2); ctx.fill();
                ctx.fillStyle = '#f4a300'; ctx.fillRect(c.x + 8, c.y + 4, 2, 10);
            });
            var f = world.flag;
            ctx.fillStyle = '#eeeeee'; ctx.fillRect(f.x + 8, f.y, 4, f.h);
            ctx.fillStyle = '#ff4d6d'; ctx.beginPath(); ctx.moveTo(f.x + 12, f.y + 2); ctx.lineTo(f.x + 40 + Math.sin(t * 5) * 3, f.y + 12); ctx.lineTo(f.x + 12, f.y + 24); ctx.fill();
            world.beetles.forEach(function (b) { drawBeetle(ctx, b, t); });
            drawHero(ctx, p.x, p.y, t, p.vx !== 0 && p.ground, false);
            pops.forEach(function (q) { tag(ctx, q.text, q.x, q.y - q.t * 40, 60, 18, {weight: 'bold', color: '#ffffff'}); });
            ctx.restore();
            Kit.fillRoundRect(ctx, 8, 8, 250, 32, 10, Kit.rgba('#1e2a4a', 0.88));
            Kit.fitText(ctx, Kit.format({zh: '第 {n}/{m} 关  生命 {l}', en: 'Level {n}/{m}  Lives {l}'}, {n: lv + 1, m: R.LEVELS.length, l: lives}), 133, 25, 230, 18, {weight: 'bold', color: '#ffffff'});
            if (!touched) return;
            // Touch buttons, faint, once a finger has been seen.
            ctx.fillStyle = Kit.rgba('#ffffff', 0.12);
            Kit.fillRoundRect(ctx, 12, H - 62, 60, 50, 12, Kit.rgba('#ffffff', 0.12));
            Kit.fillRoundRect(ctx, 84, H - 62, 60, 50, 12, Kit.rgba('#ffffff', 0.12));
            Kit.fillRoundRect(ctx, W - 72, H - 62, 60, 50, 12, Kit.rgba('#ffffff', 0.12));
            ctx.fillStyle = Kit.rgba('#ffffff', 0.45);
            ctx.beginPath(); ctx.moveTo(30, H - 37); ctx.lineTo(54, H - 50); ctx.lineTo(54, H - 24); ctx.fill();
            ctx.beginPath(); ctx.moveTo(126, H - 37); ctx.lineTo(102, H - 50); ctx.lineTo(102, H - 24); ctx.fill();
            ctx.beginPath(); ctx.moveTo(W - 42, H - 52); ctx.lineTo(W - 56, H - 26); ctx.lineTo(W - 28, H - 26); ctx.fill();
        }
    });
})();
