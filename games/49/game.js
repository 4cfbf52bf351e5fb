// 灌篮高手: throw basketballs at a hoop that moves about. Drag back and let go to throw (or hold
// Space and let go as the power swings); the ball bounces off the rim and the board. A basket is
// 2 points, a clean one that touches nothing 3 and gives back 3 seconds. Every five baskets the hoop
// moves faster and further. Sixty seconds on the clock. Rules in RulesHoops (tested by rules.test.js).

var RulesHoops = (function () {
    var W = 960, H = 600, FLOOR = 560, BALL = 20, GRAV = 1500, RIM = 36, START = {x: 150, y: 460};

    // The hoop's centre at time t for level n: it drifts sideways, and from level 3 also up and down.
    function hoopAt(t, n) {
        var reach = Math.min(150, 20 + n * 26), speed = 0.5 + n * 0.16;
        return {x: 700 + Math.sin(t * speed) * reach, y: 260 + (n >= 3 ? Math.sin(t * speed * 1.37 + 1) * Math.min(90, (n - 2) * 22) : 0)};
    }
    // What the ball can touch: the two ends of the rim and the board behind it.
    function parts(h) {
        return [{cx: h.x - RIM, cy: h.y, r: 4, part: 'rim'}, {cx: h.x + RIM, cy: h.y, r: 4, part: 'rim'},
                {x: h.x + RIM + 6, y: h.y - 120, w: 10, h: 140, part: 'board'}];
    }
    // Moves the ball {x, y, vx, vy} for dt seconds. The path is swept against the rim and the board
    // (with the ball's radius), and a basket is the ball's centre crossing the rim's line downwards
    // between its two ends. Returns {touched: 'rim'|'board'|null, basket: bool}.
    function step(b, dt, h) {
        var out = {touched: null, basket: false}, left = dt, list = parts(h);
        b.vy += GRAV * dt;
        for (var guard = 0; guard < 4 && left > 1e-6; guard++) {
            var x1 = b.x + b.vx * left, y1 = b.y + b.vy * left;
            var hit = Shoot.first(b.x, b.y, x1, y1, list, function (p) { return p; }, BALL);
            var t = hit ? hit.t : 1, ex = b.x + (x1 - b.x) * t, ey = b.y + (y1 - b.y) * t;
            if (b.y < h.y && ey >= h.y && b.vy > 0) {
                var cx = b.x + (ex - b.x) * ((h.y - b.y) / ((ey - b.y) || 1));
                if (cx > h.x - RIM && cx < h.x + RIM) out.basket = true;
            }
            if (!hit) { b.x = x1; b.y = y1; break; }
            out.touched = out.touched || hit.item.part;
            var nx = hit.nx, ny = hit.ny;
            if (hit.item.part === 'rim') { // a round rim end: the normal points from it to the ball
                var dx = ex - hit.item.cx, dy = ey - hit.item.cy, d = Math.hypot(dx, dy) || 1;
                nx = dx / d; ny = dy / d;
            } else if (!nx && !ny) nx = b.x < hit.item.x + hit.item.w / 2 ? -1 : 1; // started inside the board
            b.x = ex + nx * 0.5; b.y = ey + ny * 0.5;
            Shoot.reflect(b, nx, ny);
            b.vx *= 0.72; b.vy *= 0.72;
            left *= 1 - t;
        }
        if (b.y > FLOOR - BALL) { b.y = FLOOR - BALL; b.vy = -Math.abs(b.vy) * 0.55; b.vx *= 0.8; b.bounces = (b.bounces || 0) + 1; }
        return out;
    }
    // Throw velocity from a drag (slingshot: the ball flies opposite the pull), at most 1300 px/s.
    function throwFrom(dx, dy) {
        var len = Math.hypot(dx, dy), sp = Math.min(1300, len * 6.5);
        return len < 8 ? null : {vx: -dx / len * sp, vy: -dy / len * sp};
    }
    return {W: W, H: H, FLOOR: FLOOR, BALL: BALL, GRAV: GRAV, RIM: RIM, START: START, hoopAt: hoopAt, parts: parts, step: step, throwFrom: throwFrom};
})();

(function () {
    var R = RulesHoops, W = R.W, H = R.H, S = R.START, ROUND = 60;
    var st, ball = null, drag = null, aimV = null, charging = false, chargeT = 0, keyAngle = 0.95, popups = [], sparks = [], saveAcc = 0, net = 0;

    function level() { return 1 + Math.floor(st.baskets / 5); }
    function save(g) { g.saveRound({st: st}); }
    function keyThrowVelocity() {
        var p = 0.55 + 0.45 * Math.abs(Math.sin(chargeT * 2.2)), sp = 1300 * p;
        return {vx: Math.cos(keyAngle) * sp, vy: -Math.sin(keyAngle) * sp};
    }
    function launch(g, v) {
        if (!v || ball) return;
        ball = {x: S.x, y: S.y, vx: v.vx, vy: v.vy, touched: false, life: 0, spin: 0};
        g.play('throw');
    }

    Kit.game({
        id: 'game49',
        resumePaused: true,
        title: {zh: '灌篮高手', en: 'Hoop Shot'},
        subtitle: {zh: '向后拖动再松手投篮，篮筐会移动；60 秒内尽量多进球', en: 'Drag back and let go to shoot at the moving hoop; score all you can in 60 s'},
        controls: {zh: '向后拖动并松开：投篮  ↑↓：角度  按住空格松开：力度  P：暂停  R：重来',
                   en: 'Drag back & release: shoot  ↑↓: angle  Hold & release Space: power  P: pause  R: restart'},
        width: W, height: H,
        background: '#2a1a3a', accent: '#ff8a2a',
        sounds: {throw: {freq: 260, to: 380, dur: 0.08, wave: 'triangle', vol: 0.3}, rim: {freq: 700, to: 650, dur: 0.12, wave: 'square', vol: 0.15},
                 board: Kit.sfx.hit, score: Kit.sfx.score, swish: Kit.sfx.merge, win: Kit.sfx.win, lose: Kit.sfx.lose},

        newRound: function () {
            st = {left: ROUND, baskets: 0, streak: 0, t: 0};
            ball = null;
            save(this);
        },
        restore: function (data) {
            var s = data && data.st;
            if (!s || !(s.left > 0 && s.left <= ROUND + 100) || !(s.baskets >= 0) || typeof s.t !== 'number' || typeof s.streak !== 'number') return false;
            st = s;
            ball = null;
            return true;
        },
        update: function (dt) {
            var g = this;
            st.left -= dt;
            st.t += dt;
            net = Math.max(0, net - dt);
            if (charging) chargeT += dt;
            var turn = (g.keys.ArrowUp || g.keys.w ? 1 : 0) - (g.keys.ArrowDown || g.keys.s ? 1 : 0);
            keyAngle = Kit.clamp(keyAngle + turn * 0.8 * dt, 0.3, 1.45);
            var h = R.hoopAt(st.t, level());
            if (ball) {
                ball.life += dt;
                ball.spin += ball.vx * dt / 20;
                var r = R.step(ball, dt, h);
                if (r.touched) { ball.touched = true; g.play(r.touched === 'rim' ? 'rim' : 'board'); }
                if (r.basket && !ball.scored) {
                    ball.scored = true;
                    var clean = !ball.touched, pts = clean ? 3 : 2;
                    st.streak++;
                    if (st.streak >= 3) pts += 1;
                    st.baskets++;
                    g.score += pts;
                    if (clean) st.left = Math.min(ROUND, st.left + 3);
                    net = 0.5;
                    popups.push({x: h.x, y: h.y - 40, text: (clean ? Kit.t({zh: '空心！', en: 'Swish! '}) : '') + '+' + pts, life: 1.2});
                    Shoot.burst(sparks, h.x, h.y + 20, '#ffd24a', 16, 240, g.rng);
                    g.play(clean ? 'swish' : 'score');
                    save(g);
                }
                if (ball.bounces >= 2 || ball.x < -60 || ball.x > W + 60 || ball.life > 5) {
                    if (!ball.scored) st.streak = 0;
                    ball = null;
                }
            }
            Shoot.stepParticles(sparks, dt, 400);
            popups.forEach(function (p) { p.life -= dt; p.y -= 40 * dt; });
            popups = popups.filter(function (p) { return p.life > 0; });
            if (st.left <= 0) {
                st.left = 0;
                g.over({win: st.baskets >= 10, title: {zh: '时间到', en: 'Time up'},
                        detail: Kit.format({zh: '进球 {n} 个', en: '{n} baskets'}, {n: st.baskets})});
                return;
            }
            saveAcc += dt;
            if (saveAcc > 2) { saveAcc = 0; save(g); }
        },
        onKey: function (k) { if (k === ' ' && !charging && !ball) { charging = true; chargeT = 0; } },
        onKeyUp: function (k) { if (k === ' ' && charging) { charging = false; launch(this, keyThrowVelocity()); } },
        onPointerDown: function (p) { if (!ball) { drag = {x: p.x, y: p.y}; aimV = null; } },
        onPointerMove: function (p) { if (drag && p.down) aimV = R.throwFrom(p.x - drag.x, p.y - drag.y); },
        onPointerUp: function (p) {
            if (!drag) return;
            var v = R.throwFrom(p.x - drag.x, p.y - drag.y);
            drag = null; aimV = null;
            launch(this, v);
        },
        onPause: function () { charging = false; drag = null; aimV = null; },
        draw: function (ctx) {
            var g = this;
            var wall = ctx.createLinearGradient(0, 0, 0, R.FLOOR);
            wall.addColorStop(0, '#2a1a3a'); wall.addColorStop(1, '#5a2f5a');
            ctx.fillStyle = wall; ctx.fillRect(0, 0, W, H);
            // Crowd lights and the wooden floor with its lines.
            for (var i = 0; i < 14; i++) { ctx.fillStyle = Kit.rgba('#ffe0a0', 0.12 + 0.06 * Math.sin(g.time * 2 + i)); ctx.beginPath(); ctx.arc(40 + i * 68, 40, 18, 0, Math.PI * 2); ctx.fill(); }
            ctx.fillStyle = '#c98a4a'; ctx.fillRect(0, R.FLOOR, W, H - R.FLOOR);
            ctx.fillStyle = '#b27538'; for (var x = 0; x < W; x += 48) ctx.fillRect(x, R.FLOOR, 2, H - R.FLOOR);
            ctx.fillStyle = '#ffffff'; ctx.fillRect(0, R.FLOOR, W, 3);
            if (!st) return;
            var h = R.hoopAt(st.t, level());
            // Hoop: pole, board, rim and net.
            ctx.fillStyle = '#6a6a7a'; ctx.fillRect(h.x + R.RIM + 22, h.y - 60, 10, R.FLOOR - h.y + 60);
            Kit.fillRoundRect(ctx, h.x + R.RIM + 6, h.y - 120, 10, 140, 3, '#f2f2f2');
            ctx.strokeStyle = '#e0403a'; ctx.lineWidth = 3; ctx.strokeRect(h.x + R.RIM + 6, h.y - 60, 10, 44);
            ctx.strokeStyle = '#ffffff'; ctx.lineWidth = 2;
            var sway = net > 0 ? Math.sin(net * 30) * 4 : 0;
            for (var k = 0; k <= 4; k++) {
                var tx = h.x - R.RIM + k * R.RIM / 2, bx = h.x - R.RIM * 0.6 + k * R.RIM * 0.3 + sway;
                ctx.beginPath(); ctx.moveTo(tx, h.y); ctx.lineTo(bx, h.y + 52); ctx.stroke();
            }
            for (k = 1; k <= 3; k++) {
                var yy = h.y + k * 13, ww = R.RIM * (1 - k * 0.13);
                ctx.beginPath(); ctx.moveTo(h.x - ww, yy); ctx.lineTo(h.x + ww + sway, yy); ctx.stroke();
            }
            function drawBall(b) {
                ctx.save(); ctx.translate(b.x, b.y); ctx.rotate(b.spin || 0);
                ctx.fillStyle = '#ff8a2a'; ctx.beginPath(); ctx.arc(0, 0, R.BALL, 0, Math.PI * 2); ctx.fill();
                ctx.strokeStyle = '#5a2a0a'; ctx.lineWidth = 2;
                ctx.beginPath(); ctx.moveTo(-R.BALL, 0); ctx.lineTo(R.BALL, 0); ctx.moveTo(0, -R.BALL); ctx.lineTo(0, R.BALL); ctx.stroke();
                ctx.beginPath(); ctx.arc(-R.BALL * 1.2, 0, R.BALL * 0.9, -0.8, 0.8); ctx.stroke();
                ctx.beginPath(); ctx.arc(R.BALL * 1.2, 0, R.BALL * 0.9, Math.PI - 0.8, Math.PI + 0.8); ctx.stroke();
                ctx.restore();
            }
            // The ball goes behind the rim's front only while it drops through.
            var behind = ball && ball.y < h.y + 40 && ball.y > h.y - 10 && Math.abs(ball.x - h.x) < R.RIM;
            if (ball && behind) drawBall(ball);
            ctx.strokeStyle = '#ff5a1a'; ctx.lineWidth = 6;
            ctx.beginPath(); ctx.moveTo(h.x - R.RIM, h.y); ctx.lineTo(h.x + R.RIM + 6, h.y); ctx.stroke();
            if (ball && !behind) drawBall(ball);
            // The thrower's spot and, while aiming, the first part of the path.
            ctx.fillStyle = 'rgba(255,255,255,0.15)'; ctx.beginPath(); ctx.ellipse(S.x, R.FLOOR, 50, 10, 0, 0, Math.PI * 2); ctx.fill();
            // The shooter: a player in a purple kit, arms up towards the ball.
            var px = S.x - 34;
            ctx.fillStyle = '#3a2a1a'; ctx.fillRect(px - 12, R.FLOOR - 46, 9, 46); ctx.fillRect(px + 3, R.FLOOR - 46, 9, 46);
            Kit.fillRoundRect(ctx, px - 16, R.FLOOR - 104, 32, 62, 8, '#6a24a6');
            Kit.fitText(ctx, '7', px, R.FLOOR - 76, 24, 22, {weight: 'bold', color: '#ffd24a'});
            ctx.fillStyle = '#c98a5a'; ctx.beginPath(); ctx.arc(px, R.FLOOR - 120, 15, 0, Math.PI * 2); ctx.fill();
            ctx.strokeStyle = '#c98a5a'; ctx.lineWidth = 8; ctx.lineCap = 'round';
            ctx.beginPath(); ctx.moveTo(px + 10, R.FLOOR - 96); ctx.lineTo(S.x - 10, S.y + (ball ? -30 : 6)); ctx.stroke();
            ctx.lineCap = 'butt';
            if (!ball) {
                drawBall({x: S.x, y: S.y, spin: 0});
                var v = aimV || (charging || !drag ? keyThrowVelocity() : null);
                if (v && (aimV || charging)) {
                    ctx.fillStyle = 'rgba(255,255,255,0.75)';
                    for (var tt = 0.05; tt < 0.4; tt += 0.05) {
                        ctx.beginPath(); ctx.arc(S.x + v.vx * tt, S.y + v.vy * tt + 0.5 * R.GRAV * tt * tt, 4, 0, Math.PI * 2); ctx.fill();
                    }
                } else if (!drag) {
                    ctx.strokeStyle = 'rgba(255,255,255,0.5)'; ctx.lineWidth = 3;
                    ctx.beginPath(); ctx.moveTo(S.x, S.y); ctx.lineTo(S.x + Math.cos(keyAngle) * 70, S.y - Math.sin(keyAngle) * 70); ctx.stroke();
                }
            }
            Shoot.drawParticles(ctx, sparks, 5);
            // Points float up on a small dark pill of their own, readable over whatever swims or flies beneath.
            function popup(p, color, size) {
                var w = 18 + String(p.text).length * size * 0.62;
                ctx.globalAlpha = Math.min(1, p.life * 2);
                Kit.fillRoundRect(ctx, p.x - w / 2, p.y - size * 0.7, w, size * 1.4, size * 0.5, 'rgba(16,12,24,0.78)');
                Kit.fitText(ctx, p.text, p.x, p.y, w + 40, size, {weight: 'bold', color: color});
                ctx.globalAlpha = 1;
            }
            popups.forEach(function (p) { popup(p, '#ffd24a', 30); });
            Kit.fitText(ctx, Kit.format({zh: '得分 {n}', en: 'Score {n}'}, {n: g.score}), 20, 90, 200, 28, {align: 'left', weight: 'bold', color: '#ffffff'});
            Kit.fitText(ctx, Kit.format({zh: '进球 {n}  第 {l} 级', en: '{n} baskets  level {l}'}, {n: st.baskets, l: level()}), 20, 124, 260, 20, {align: 'left', color: '#e0c8ff'});
            Kit.fillRoundRect(ctx, W / 2 - 70, 76, 140, 48, 10, 'rgba(0,0,0,0.45)');
            Kit.fitText(ctx, String(Math.ceil(st.left)), W / 2, 101, 120, 36, {weight: 'bold', color: st.left < 10 ? '#ff5a4a' : '#ffd24a'});
            if (st.streak >= 2) Kit.fitText(ctx, Kit.format({zh: '连进 {n}', en: 'Streak {n}'}, {n: st.streak}), W - 20, 90, 200, 22, {align: 'right', weight: 'bold', color: '#ffd24a'});
        }
    });
})();
