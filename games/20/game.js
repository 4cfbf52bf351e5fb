// 打砖块射击: aim a stream of balls at numbered bricks. Every hit takes one from a brick's number;
// at zero it breaks. After each volley the wall moves down a row and a new row comes in, stronger
// each turn; green rings give one more ball. The round ends when a brick reaches the floor.
// Rules in RulesBallz (tested by rules.test.js).

var RulesBallz = (function () {
    var COLS = 7, ROWS = 9, CELL = 70, TOP = 64, W = COLS * CELL, FLOOR = TOP + (ROWS + 1) * CELL, H = FLOOR + 44, BR = 8;

    function rectOf(b) { return {x: b.c * CELL + 3, y: TOP + b.r * CELL + 3, w: CELL - 6, h: CELL - 6}; }
    function ringOf(o) { return {cx: (o.c + 0.5) * CELL, cy: TOP + (o.r + 0.5) * CELL, r: 14}; }
    function fresh() { return {turn: 0, balls: 1, bricks: [], rings: [], launchX: W / 2}; }

    // Moves the wall down one row and brings in row 0 for the next turn. Returns true when a
    // brick has reached the last row (the round is lost).
    function advance(s, rng) {
        s.turn++;
        s.bricks.forEach(function (b) { b.r++; });
        s.rings.forEach(function (o) { o.r++; });
        s.rings = s.rings.filter(function (o) { return o.r < ROWS; });
        var cols = rng.shuffle([0, 1, 2, 3, 4, 5, 6]);
        var n = 2 + Math.min(4, Math.floor(rng() * (2 + s.turn / 6)));
        for (var i = 0; i < n; i++) {
            var strong = rng() < Math.min(0.4, s.turn / 40);
            s.bricks.push({c: cols[i], r: 0, hp: strong ? s.turn * 2 : s.turn});
        }
        s.rings.push({c: cols[n], r: 0});
        return s.bricks.some(function (b) { return b.r >= ROWS - 1; });
    }

    // Moves a ball by its velocity for dt seconds, bouncing off the walls, the ceiling and the
    // bricks (each contact takes one from a brick) and collecting rings. The whole path is swept,
    // so a fast ball never skips a brick. Returns {broken: [bricks], rings: n, landed: bool}.
    function move(ball, dt, s) {
        var out = {broken: [], rings: 0, landed: false};
        var left = dt;
        for (var guard = 0; guard < 12 && left > 1e-6; guard++) {
            var x1 = ball.x + ball.vx * left, y1 = ball.y + ball.vy * left;
            var walls = [{x: -1000, y: -1000, w: 1000, h: 4000}, {x: W, y: -1000, w: 1000, h: 4000}, {x: -1000, y: -1000, w: 3000, h: 1000 + TOP}];
            var live = s.bricks.filter(function (b) { return b.hp > 0; });
            var hitWall = Shoot.first(ball.x, ball.y, x1, y1, walls, function (r) { return r; }, BR);
            var hitBrick = Shoot.first(ball.x, ball.y, x1, y1, live, rectOf, BR);
            var hit = hitWall && (!hitBrick || hitWall.t <= hitBrick.t) ? hitWall : hitBrick;
            // Rings on the way up to the contact are collected.
            var reach = hit ? hit.t : 1, ex = ball.x + (x1 - ball.x) * reach, ey = ball.y + (y1 - ball.y) * reach;
            s.rings = s.rings.filter(function (o) {
                var c = ringOf(o);
                if (Shoot.sweepCircle(ball.x, ball.y, ex, ey, c.cx, c.cy, c.r + BR) < 0) return true;
                out.rings++;
                return false;
            });
            if (!hit) { ball.x = x1; ball.y = y1; break; }
            ball.x = ex + hit.nx * 0.01;
            ball.y = ey + hit.ny * 0.01;
            left *= 1 - hit.t;
            if (hit.nx === 0 && hit.ny === 0) { // started inside: push straight back out
                ball.vy = Math.abs(ball.vy);
                if (hit.item.hp !== undefined) { hit.item.hp = 0; out.broken.push(hit.item); }
                continue;
            }
            Shoot.reflect(ball, hit.nx, hit.ny);
            if (hit.item.hp !== undefined) {
                hit.item.hp--;
                if (hit.item.hp <= 0) out.broken.push(hit.item);
            }
        }
        // Keep a ball from creeping along the ceiling or a wall at a flat angle.
        if (Math.abs(ball.vy) < 60) ball.vy = ball.vy < 0 ? -60 : 60;
        if (ball.vy > 0 && ball.y >= FLOOR - BR) { ball.y = FLOOR - BR; out.landed = true; }
        s.bricks = s.bricks.filter(function (b) { return b.hp > 0; });
        return out;
    }
    // Aim angle from the launch point to a point, limited to 8° above the horizontal.
    function aimAngle(fromX, x, y) {
        var a = Math.atan2(FLOOR - BR - y, x - fromX);
        return Kit.clamp(a, 0.14, Math.PI - 0.14);
    }
    function valid(s) {
        function cell(o) { return o && o.c >= 0 && o.c < COLS && o.r >= 0 && o.r < ROWS && o.c === Math.floor(o.c) && o.r === Math.floor(o.r); }
        return !!s && s.turn >= 1 && s.balls >= 1 && s.balls < 1000 && s.launchX >= 0 && s.launchX <= W &&
            Array.isArray(s.bricks) && s.bricks.every(function (b) { return cell(b) && b.hp >= 1; }) &&
            Array.isArray(s.rings) && s.rings.every(cell);
    }
    return {COLS: COLS, ROWS: ROWS, CELL: CELL, TOP: TOP, W: W, H: H, FLOOR: FLOOR, BR: BR, rectOf: rectOf, ringOf: ringOf,
            fresh: fresh, advance: advance, move: move, aimAngle: aimAngle, valid: valid};
})();

(function () {
    var R = RulesBallz, W = R.W, H = R.H, FLOOR = R.FLOOR, SPEED = 900;
    var s, angle = Math.PI / 2, aiming = false, volley = null, sparks = [], keyTurn = 0;

    function save(g) { g.saveRound({s: s}); }
    function fire(g) {
        if (volley) return;
        volley = {left: s.balls, gap: 0, flying: [], nextX: null, t: 0, gained: 0};
        g.play('fire');
    }
    function endVolley(g) {
        s.launchX = volley.nextX === null ? s.launchX : volley.nextX;
        s.balls += volley.gained;
        volley = null;
        var lost = R.advance(s, g.rng);
        g.score = s.turn;
        if (lost) {
            g.over({win: false, detail: Kit.format({zh: '坚持了 {n} 回合，{b} 个球', en: 'Lasted {n} turns with {b} balls'}, {n: s.turn - 1, b: s.balls})});
            return;
        }
        save(g);
    }
    function hue(hp, turn) { return Kit.hsl(Math.round(200 - 200 * Math.min(1, hp / Math.max(4, turn * 1.6))), 75, 63); }

    Kit.game({
        id: 'game20',
        resumePaused: false, // turn-based: only the ball rings pulse while it waits
        title: {zh: '打砖块射击', en: 'Ball Stream'},
        subtitle: {zh: '瞄准后发射一串小球，打掉数字砖块；砖块碰到底就输了', en: 'Aim a stream of balls at the numbered bricks; do not let them reach the floor'},
        controls: {zh: '拖动/移动鼠标：瞄准  松开/点击/空格：发射  ←→：微调  ↓：加速回收  P：暂停',
                   en: 'Drag/mouse: aim  Release/click/Space: fire  ←→: fine aim  ↓: speed up  P: pause'},
        width: W, height: H,
        background: '#151827', accent: '#7df0c0',
        sounds: {fire: Kit.sfx.shoot, hit: {freq: 520, to: 480, dur: 0.04, wave: 'square', vol: 0.15}, brk: Kit.sfx.score,
                 ring: Kit.sfx.merge, win: Kit.sfx.win, lose: Kit.sfx.lose},

        newRound: function () {
            s = R.fresh();
            R.advance(s, this.rng);
            this.score = s.turn;
            volley = null;
            save(this);
        },
        restore: function (data) {
            if (!data || !R.valid(data.s)) return false;
            s = data.s;
            volley = null;
            return true;
        },
        update: function (dt) {
            var g = this;
            Shoot.stepParticles(sparks, dt, 300);
            if (keyTurn) angle = Kit.clamp(angle - keyTurn * 1.2 * dt, 0.14, Math.PI - 0.14);
            if (!volley) return;
            volley.t += dt;
            var fast = g.keys.ArrowDown || g.keys.s || volley.hurry ? 3 : volley.t > 8 ? 2 : 1;
            var step = dt * fast;
            volley.gap -= step;
            while (volley.left > 0 && volley.gap <= 0) {
                volley.flying.push({x: s.launchX, y: FLOOR - R.BR, vx: Math.cos(angle) * SPEED, vy: -Math.sin(angle) * SPEED});
                volley.left--;
                volley.gap += 0.07;
            }
            volley.flying.forEach(function (b) {
                if (b.done) return;
                var r = R.move(b, step, s);
                if (r.broken.length) {
                    g.play('brk');
                    r.broken.forEach(function (k) { var q = R.rectOf(k); Shoot.burst(sparks, q.x + q.w / 2, q.y + q.h / 2, '#ffd86b', 12, 220, g.rng); });
                } else if (b.vy !== b.lastVy) g.play('hit');
                b.lastVy = b.vy;
                if (r.rings) { volley.gained += r.rings; g.play('ring'); }
                if (r.landed) {
                    b.done = true;
                    if (volley.nextX === null) volley.nextX = Kit.clamp(b.x, 20, W - 20);
                }
            });
            volley.flying = volley.flying.filter(function (b) { return !b.done; });
            if (!volley.left && !volley.flying.length) endVolley(g);
        },
        onKey: function (k) {
            if (k === ' ' || k === 'Enter' || k === 'ArrowUp' || k === 'w') fire(this);
            else if (k === 'ArrowLeft' || k === 'a') keyTurn = -1;
            else if (k === 'ArrowRight' || k === 'd') keyTurn = 1;
            else if ((k === 'ArrowDown' || k === 's') && volley) volley.hurry = true;
        },
        onKeyUp: function (k) {
            if (k === 'ArrowLeft' || k === 'a' || k === 'ArrowRight' || k === 'd') keyTurn = 0;
        },
        onPointerDown: function (p) {
            if (volley) { if (volley.t > 1) volley.hurry = true; return; }
            aiming = true;
            angle = R.aimAngle(s.launchX, p.x, p.y);
        },
        onPointerMove: function (p) {
            if (volley || p.y > FLOOR - 10) return;
            if (aiming || !p.touch) angle = R.aimAngle(s.launchX, p.x, p.y);
        },
        onPointerUp: function (p) {
            if (!aiming) return;
            aiming = false;
            if (p.y < FLOOR - 10) fire(this);
        },
        draw: function (ctx) {
            var g = this, C = R.CELL;
            ctx.fillStyle = '#151827'; ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = '#1c2034';
            for (var r = 0; r <= R.ROWS; r++) for (var c = 0; c < R.COLS; c++) if ((r + c) % 2) ctx.fillRect(c * C, R.TOP + r * C, C, C);
            ctx.fillStyle = '#0d0f1a'; ctx.fillRect(0, 0, W, R.TOP);
            ctx.fillStyle = '#7df0c0'; ctx.fillRect(0, FLOOR, W, 3);
            if (!s) return;
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 回合', en: 'Turn {n}'}, {n: s.turn}), 16, 32, 170, 26, {align: 'left', weight: 'bold', color: '#7df0c0'});
            Kit.fitText(ctx, Kit.format({zh: '最佳 {n}', en: 'Best {n}'}, {n: Math.max(g.best, s.turn)}), W - 16, 32, 150, 22, {align: 'right', color: '#9aa3c7'});
            // Danger row shading.
            ctx.fillStyle = 'rgba(255,60,80,0.10)'; ctx.fillRect(0, R.TOP + (R.ROWS - 1) * C, W, C);
            s.bricks.forEach(function (b) {
                var q = R.rectOf(b);
                Kit.fillRoundRect(ctx, q.x, q.y, q.w, q.h, 8, hue(b.hp, s.turn));
                ctx.fillStyle = 'rgba(255,255,255,0.18)'; ctx.fillRect(q.x + 6, q.y + 5, q.w - 12, 5);
                Kit.fitText(ctx, String(b.hp), q.x + q.w / 2, q.y + q.h / 2 + 2, q.w - 10, 26, {weight: 'bold', color: '#10121e'});
            });
            s.rings.forEach(function (o) {
                var q = R.ringOf(o), pulse = 1 + Math.sin(g.time * 6) * 0.12;
                ctx.strokeStyle = '#5cff8a'; ctx.lineWidth = 4;
                ctx.beginPath(); ctx.arc(q.cx, q.cy, q.r * pulse, 0, Math.PI * 2); ctx.stroke();
                ctx.fillStyle = '#5cff8a'; ctx.beginPath(); ctx.arc(q.cx, q.cy, 5, 0, Math.PI * 2); ctx.fill();
            });
            Shoot.drawParticles(ctx, sparks, 5);
            ctx.fillStyle = '#ffffff';
            if (volley) {
                volley.flying.forEach(function (b) { ctx.beginPath(); ctx.arc(b.x, b.y, R.BR, 0, Math.PI * 2); ctx.fill(); });
                if (volley.nextX !== null) { ctx.fillStyle = '#aab4ff'; ctx.beginPath(); ctx.arc(volley.nextX, FLOOR - R.BR, R.BR, 0, Math.PI * 2); ctx.fill(); }
            } else {
                // Aim guide: a dotted line to the first wall.
                var x = s.launchX, y = FLOOR - R.BR, dx = Math.cos(angle), dy = -Math.sin(angle);
                ctx.fillStyle = 'rgba(255,255,255,0.7)';
                for (var d = 30; d < 520; d += 22) {
                    var px = x + dx * d, py = y + dy * d;
                    if (px < 0 || px > W || py < R.TOP) break;
                    ctx.beginPath(); ctx.arc(px, py, 3, 0, Math.PI * 2); ctx.fill();
                }
                ctx.fillStyle = '#ffffff';
                ctx.beginPath(); ctx.arc(x, y, R.BR, 0, Math.PI * 2); ctx.fill();
            }
            var count = volley ? volley.left : s.balls;
            Kit.fitText(ctx, '×' + count, Kit.clamp(s.launchX, 40, W - 40), FLOOR + 24, 80, 20, {weight: 'bold', color: '#c9d0ff'});
            if (volley && volley.t > 1.5) Kit.fitText(ctx, {zh: '↓ 加速', en: '↓ faster'}, W - 50, FLOOR + 24, 90, 18, {color: '#7df0c0'});
        }
    });
})();
