// 弹球打砖块: breakout with levels. Bricks take one to three hits (steel ones only fall to a
// fireball); broken bricks sometimes drop a bonus to catch with the paddle: wider paddle, three
// balls, slower ball, fireball, extra life. Rules in RulesBreakout (tested by rules.test.js).

var RulesBreakout = (function () {
    var W = 600, H = 720, COLS = 10, BW = 56, BH = 22, BX = 20, BY = 90;
    var BONUS = ['wide', 'multi', 'slow', 'fire', 'life'];

    // Level layouts: one string per row, '.' empty, 1–3 hits, 's' steel (unbreakable).
    var LEVELS = [
        ['1111111111', '1111111111', '2222222222', '1111111111'],
        ['..222222..', '.21111112.', '2111331112', '.21111112.', '..222222..'],
        ['3.3.3.3.3.', '.2.2.2.2.2', '1111111111', 's1s1ss1s1s', '2222222222'],
        ['1........1', '12......21', '123....321', '123ssss321', '1222222221', '1111111111'],
        ['3333333333', '2s2s22s2s2', '1111111111', '2222222222', 's11s11s11s', '3333333333']
    ];
    function bricks(level) {
        var rows = LEVELS[(level - 1) % LEVELS.length], out = [];
        rows.forEach(function (row, r) {
            for (var c = 0; c < COLS; c++) {
                var ch = row[c];
                if (ch === '.') continue;
                out.push({c: c, r: r, hp: ch === 's' ? -1 : +ch, max: ch === 's' ? -1 : +ch});
            }
        });
        return out;
    }
    function brickRect(b) { return {x: BX + b.c * BW, y: BY + b.r * BH, w: BW - 4, h: BH - 4}; }
    function cleared(list) { return list.every(function (b) { return b.hp <= 0; }); }

    // Direction after the paddle: the further from its middle, the flatter the bounce (up to 60°).
    // Never straight up: a hit near the middle still leaves at MIN_ANGLE at least, to the side the
    // ball came from, so it cannot bounce up and down one column for ever.
    var MIN_ANGLE = Math.PI / 12;
    function paddleBounce(ball, paddleX, paddleW) {
        var off = Kit.clamp((ball.x - paddleX) / (paddleW / 2), -1, 1), sp = Math.hypot(ball.vx, ball.vy);
        var ang = off * Math.PI / 3;
        if (Math.abs(ang) < MIN_ANGLE) {
            var side = off > 0.01 ? 1 : off < -0.01 ? -1 : (ball.vx < 0 ? -1 : 1);
            ang = side * MIN_ANGLE;
        }
        ball.vx = sp * Math.sin(ang);
        ball.vy = -Math.abs(sp * Math.cos(ang));
    }
    // Moves a ball against the bricks: returns the brick hit (or null). It bounces off the side it
    // came through, except a fireball, which passes through breakable bricks.
    function hitBricks(ball, list, fire) {
        for (var i = 0; i < list.length; i++) {
            var b = list[i];
            if (b.hp === 0) continue;
            var r = brickRect(b);
            var nx = Kit.clamp(ball.x, r.x, r.x + r.w), ny = Kit.clamp(ball.y, r.y, r.y + r.h);
            var dx = ball.x - nx, dy = ball.y - ny;
            if (dx * dx + dy * dy > ball.r * ball.r) continue;
            if (fire && b.hp > 0) { b.hp = 0; return b; }
            // Which side: the smaller overlap decides.
            var overX = Math.min(ball.x + ball.r - r.x, r.x + r.w - (ball.x - ball.r));
            var overY = Math.min(ball.y + ball.r - r.y, r.y + r.h - (ball.y - ball.r));
            if (overX < overY) { ball.vx = ball.x < r.x + r.w / 2 ? -Math.abs(ball.vx) : Math.abs(ball.vx); }
            else { ball.vy = ball.y < r.y + r.h / 2 ? -Math.abs(ball.vy) : Math.abs(ball.vy); }
            if (b.hp > 0) b.hp--;
            return b;
        }
        return null;
    }
    // A falling bonus is caught when it overlaps the paddle's top.
    function caught(bonus, paddleX, paddleW, paddleY) {
        return bonus.y + 10 >= paddleY && bonus.y - 10 <= paddleY + 14 && Math.abs(bonus.x - paddleX) <= paddleW / 2 + 14;
    }
    return {W: W, H: H, BONUS: BONUS, LEVELS: LEVELS, MIN_ANGLE: MIN_ANGLE, bricks: bricks, brickRect: brickRect, cleared: cleared,
            paddleBounce: paddleBounce, hitBricks: hitBricks, caught: caught};
})();

(function () {
    var R = RulesBreakout, W = R.W, H = R.H, PY = H - 60;
    var level, bricks, balls, drops, lives, px, pw, held, effects, saveAcc = 0, banner = 0;
    var COLORS = {1: '#5fd1ff', 2: '#ffa94d', 3: '#ff5e7a'};
    var BONUS_LOOK = {wide: ['#4dd07a', '↔'], multi: ['#7c8cff', '3'], slow: ['#5fd1ff', 'S'], fire: ['#ff6a3d', 'F'], life: ['#ff5d8f', '♥']};

    function speed() { return Math.min(640, 360 + level * 30) * (effects.slow > 0 ? 0.7 : 1); }
    function newBall() { return {x: px, y: PY - 9, vx: 0, vy: 0, r: 8}; }
    function save(g) {
        g.saveRound({level: level, hp: bricks.map(function (b) { return b.hp; }), lives: lives});
    }
    function startLevel(g, lv) {
        level = lv;
        bricks = R.bricks(level);
        drops = [];
        effects = {wide: 0, slow: 0, fire: 0};
        px = W / 2;
        pw = 100;
        balls = [newBall()];
        held = true;
        banner = 1.5;
        save(g);
    }
    function launch() {
        if (!held) return;
        held = false;
        var sp = speed();
        balls[0].vx = sp * 0.35;
        balls[0].vy = -sp * 0.94;
    }

    Kit.game({
        id: 'game27',
        resumePaused: true,
        title: {zh: '弹球打砖块', en: 'Brick Breaker'},
        subtitle: {zh: '用挡板反弹小球击碎砖块，接住掉落的奖励', en: 'Bounce the ball to break every brick; catch the falling bonuses'},
        controls: {zh: '鼠标/触摸/←→：移动  空格/点击：发球  P：暂停  R：重来  M：声音', en: 'Mouse/touch/←→: move  Space/click: launch  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#0f1630', accent: '#5fd1ff',
        sounds: {hit: Kit.sfx.hit, wall: Kit.sfx.click, brick: Kit.sfx.score, bonus: Kit.sfx.merge, lost: Kit.sfx.boom,
                 win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { lives = 3; startLevel(this, 1); },
        restore: function (data) {
            if (!data || !(data.level >= 1 && data.level < 100) || !(data.lives >= 1 && data.lives <= 9)) return false;
            var list = R.bricks(data.level);
            if (!Array.isArray(data.hp) || data.hp.length !== list.length) return false;
            if (!data.hp.every(function (v, i) { return list[i].hp === -1 ? v === -1 : (v >= 0 && v <= list[i].max); })) return false;
            lives = data.lives;
            startLevel(this, data.level);
            bricks.forEach(function (b, i) { b.hp = data.hp[i]; });
            if (R.cleared(bricks)) return false;
            return true;
        },
        update: function (dt) {
            var g = this;
            banner = Math.max(0, banner - dt);
            saveAcc += dt;
            for (var e in effects) effects[e] = Math.max(0, effects[e] - dt);
            pw = effects.wide > 0 ? 160 : 100;
            var dir = (this.keys.ArrowRight || this.keys.d ? 1 : 0) - (this.keys.ArrowLeft || this.keys.a ? 1 : 0);
            px = Kit.clamp(px + dir * 620 * dt, pw / 2, W - pw / 2);
            if (held) { balls[0].x = px; balls[0].y = PY - 9; }
            else {
                var sp = speed();
                balls.forEach(function (b) {
                    var cur = Math.hypot(b.vx, b.vy) || 1;
                    b.vx *= sp / cur; b.vy *= sp / cur;
                    var steps = 3;
                    for (var s = 0; s < steps && !b.gone; s++) {
                        b.x += b.vx * dt / steps;
                        b.y += b.vy * dt / steps;
                        if (b.x < b.r) { b.x = b.r; b.vx = Math.abs(b.vx); g.play('wall'); }
                        if (b.x > W - b.r) { b.x = W - b.r; b.vx = -Math.abs(b.vx); g.play('wall'); }
                        if (b.y < 50 + b.r) { b.y = 50 + b.r; b.vy = Math.abs(b.vy); g.play('wall'); }
                        if (b.vy > 0 && b.y + b.r >= PY && b.y - b.r <= PY + 14 && Math.abs(b.x - px) <= pw / 2 + b.r) {
                            b.y = PY - b.r;
                            R.paddleBounce(b, px, pw);
                            g.play('hit');
                        }
                        var hit = R.hitBricks(b, bricks, effects.fire > 0);
                        if (hit) {
                            if (hit.hp === 0) {
                                g.score += 10 * hit.max * level;
                                if (g.rng() < 0.18) drops.push({x: b.x, y: hit.r * 22 + 100, kind: g.rng.pick(R.BONUS)});
                                g.play('brick');
                            } else g.play('wall');
                        }
                        if (b.y > H + 20) b.gone = true;
                    }
                });
                balls = balls.filter(function (b) { return !b.gone; });
                if (!balls.length) {
                    lives--;
                    g.play('lost');
                    if (lives <= 0) { g.over({win: false, detail: Kit.format({zh: '止步第 {n} 关', en: 'Stopped at level {n}'}, {n: level})}); return; }
                    balls = [newBall()];
                    held = true;
                    effects = {wide: 0, slow: 0, fire: 0};
                    save(g);
                }
            }
            drops.forEach(function (d) {
                d.y += 170 * dt;
                if (!d.gone && R.caught(d, px, pw, PY)) {
                    d.gone = true;
                    g.play('bonus');
                    g.score += 25;
                    if (d.kind === 'life') lives = Math.min(9, lives + 1);
                    else if (d.kind === 'multi' && !held) {
                        var b0 = balls[0];
                        for (var k = -1; k <= 1; k += 2) balls.push({x: b0.x, y: b0.y, vx: b0.vx * Math.cos(k * 0.5) - b0.vy * Math.sin(k * 0.5), vy: b0.vx * Math.sin(k * 0.5) + b0.vy * Math.cos(k * 0.5), r: 8});
                    } else effects[d.kind] = 10;
                }
                if (d.y > H) d.gone = true;
            });
            drops = drops.filter(function (d) { return !d.gone; });
            if (R.cleared(bricks)) {
                g.score += 200 * level;
                g.play('win');
                startLevel(g, level + 1);
                return;
            }
            if (saveAcc > 1.5) { saveAcc = 0; save(g); }
        },
        onKey: function (k) { if (k === ' ' || k === 'ArrowUp' || k === 'w') launch(); },
        onPointerMove: function (p) { px = Kit.clamp(p.x, pw / 2, W - pw / 2); },
        onPointerDown: function (p) { px = Kit.clamp(p.x, pw / 2, W - pw / 2); },
        onTap: function () { launch(); },
        draw: function (ctx) {
            var grad = ctx.createLinearGradient(0, 0, 0, H);
            grad.addColorStop(0, '#0f1630'); grad.addColorStop(1, '#23124a');
            ctx.fillStyle = grad;
            ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = '#2b3866';
            ctx.fillRect(0, 46, W, 4);
            if (!bricks) return;
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: level}), 14, 24, 140, 22, {align: 'left', weight: 'bold', color: '#5fd1ff'});
            Kit.fitText(ctx, Kit.format({zh: '得分 {n}', en: 'Score {n}'}, {n: this.score}), W / 2, 24, 200, 22, {weight: 'bold', color: '#ffffff'});
            for (var l = 0; l < Math.min(lives, 6); l++) {
                ctx.fillStyle = '#ff5d8f';
                ctx.beginPath(); ctx.arc(W - 20 - l * 22, 24, 7, 0, Math.PI * 2); ctx.fill();
            }
            bricks.forEach(function (b) {
                if (b.hp === 0) return;
                var r = R.brickRect(b);
                var col = b.hp < 0 ? '#9aa3b5' : COLORS[b.hp];
                Kit.fillRoundRect(ctx, r.x, r.y, r.w, r.h, 4, col);
                ctx.fillStyle = Kit.rgba('#ffffff', 0.35);
                ctx.fillRect(r.x + 3, r.y + 3, r.w - 6, 4);
                if (b.hp < 0) { ctx.fillStyle = '#6b7386'; ctx.fillRect(r.x + 6, r.y + r.h / 2, 3, 3); ctx.fillRect(r.x + r.w - 9, r.y + r.h / 2, 3, 3); }
            });
            drops.forEach(function (d) {
                var look = BONUS_LOOK[d.kind];
                Kit.fillRoundRect(ctx, d.x - 16, d.y - 10, 32, 20, 10, look[0]);
                Kit.fitText(ctx, look[1], d.x, d.y + 1, 28, 15, {weight: 'bold', color: '#0f1630'});
            });
            Kit.fillRoundRect(ctx, px - pw / 2, PY, pw, 14, 7, effects.wide > 0 ? '#4dd07a' : '#e8ecff');
            ctx.fillStyle = '#5fd1ff'; ctx.fillRect(px - pw / 2 + 8, PY + 5, pw - 16, 4);
            var fire = effects.fire > 0;
            balls.forEach(function (b) {
                ctx.fillStyle = fire ? '#ff6a3d' : '#ffffff';
                ctx.beginPath(); ctx.arc(b.x, b.y, b.r, 0, Math.PI * 2); ctx.fill();
                if (fire) { ctx.fillStyle = '#ffd23f'; ctx.beginPath(); ctx.arc(b.x, b.y, b.r * 0.5, 0, Math.PI * 2); ctx.fill(); }
            });
            if (held && this.state === 'play') Kit.fitText(ctx, {zh: '空格或点击发球', en: 'Space or click to launch'}, W / 2, PY - 60, W * 0.8, 22, {color: '#c9d4ff'});
            if (banner > 0) Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: level}), W / 2, H / 2 + 60, W * 0.8, 56, {weight: 'bold', color: '#ffffff'});
        }
    });
})();
