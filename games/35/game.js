// 变色弹球: hop a ball upwards through spinning rings and sliding bars. The ball may pass only
// through parts of its own colour; colour orbs between the obstacles change it. ColorRules decides
// which coloured parts the ball touches (tested by rules.test.js); the rest draws and plays.
// Past obstacle 16 rings that turn back and forth join in; once the spin and slide stop speeding
// up (obstacle 24) come pairs of bars sliding opposite ways and rings that breathe in and out.

var ColorRules = (function () {
    var COLORS = ['#ff4f81', '#ffd23f', '#3ee6c1', '#8c5cff'];
    var TAU = Math.PI * 2;

    function wrap(a) { a %= TAU; return a < 0 ? a + TAU : a; }

    // Segment index of a ring (4 equal arcs, arc 0 starting at angle `rot`, going clockwise on
    // screen, i.e. with growing angle in canvas coordinates) at angle `theta`.
    function ringSegment(rot, theta) { return Math.floor(wrap(theta - rot) / (TAU / 4)) % 4; }

    // The arcs of a ring {x, y, r, w (thickness), rot} that a ball {x, y, r} touches: [] when it
    // is clear of the band, otherwise the distinct segment indexes under the ball's width.
    function ringTouch(ring, ball) {
        var dx = ball.x - ring.x, dy = ball.y - ring.y, d = Math.sqrt(dx * dx + dy * dy);
        if (Math.abs(d - ring.r) >= ring.w / 2 + ball.r) return [];
        var theta = Math.atan2(dy, dx), spread = d > ball.r ? Math.asin(Math.min(1, ball.r / d)) : Math.PI;
        var out = [];
        [-spread, -spread / 2, 0, spread / 2, spread].forEach(function (o) {
            var s = ringSegment(ring.rot, theta + o);
            if (out.indexOf(s) < 0) out.push(s);
        });
        return out;
    }

    // A bar {y, h, seg (width of one colour), off} repeats the four colours along x, shifted by
    // `off`. Returns the colours under a ball crossing it, [] when clear.
    function barSegment(bar, x) { return Math.floor(((x - bar.off) % (4 * bar.seg) + 4 * bar.seg) % (4 * bar.seg) / bar.seg); }
    function barTouch(bar, ball) {
        if (Math.abs(ball.y - bar.y) >= bar.h / 2 + ball.r) return [];
        var out = [];
        [-ball.r * 0.95, 0, ball.r * 0.95].forEach(function (o) {
            var s = barSegment(bar, ball.x + o);
            if (out.indexOf(s) < 0) out.push(s);
        });
        return out;
    }

    // Whether a ball of colour `color` may be where it is, given the parts it touches.
    function safe(touched, color) { return touched.every(function (s) { return s === color; }); }

    // The next colour after an orb: any other colour.
    function nextColor(color, rng) { return (color + 1 + rng.int(3)) % 4; }

    // Spin (radians per second) and slide (px per second) after `passed` obstacles.
    function spin(passed) { return Math.min(3.2, 1.3 + passed * 0.08); }
    function slide(passed) { return Math.min(260, 90 + passed * 7); }
    // The kinds the n-th obstacle is drawn from: more of them further up.
    function kindsAt(n) {
        var k = ['ring', 'ring', 'bar', 'twin'];
        if (n >= 16) k.push('flip');
        if (n >= 24) k.push('bars', 'pulse');
        if (n >= 32) k.push('flip', 'bars', 'pulse');
        return k;
    }
    // A flipping ring turns one way for FLIP seconds, then the other way.
    var FLIP = 1.4;
    function flipSign(t) { return Math.floor(t / FLIP) % 2 ? -1 : 1; }
    // A breathing ring's radius at time t.
    function pulseRadius(base, t) { return base + 24 * Math.sin(t * 2.2); }

    return {COLORS: COLORS, wrap: wrap, ringSegment: ringSegment, ringTouch: ringTouch, barSegment: barSegment,
            barTouch: barTouch, safe: safe, nextColor: nextColor, spin: spin, slide: slide, kindsAt: kindsAt,
            FLIP: FLIP, flipSign: flipSign, pulseRadius: pulseRadius};
})();

(function () {
    var W = 540, H = 780, BALL_R = 11, GRAV = 1500, HOP = -540, GAP = 400, PAD_Y = H - 120;
    var C = ColorRules.COLORS;
    var ball, obstacles, orbs, cam, nextY, made, color, started, burst;

    function addObstacle(g) {
        var n = made++, kind = n < 2 ? 'ring' : g.rng.pick(ColorRules.kindsAt(n));
        var dirn = g.rng.chance(0.5) ? 1 : -1, y = nextY;
        if (kind === 'ring') {
            obstacles.push({kind: 'ring', x: W / 2, y: y, r: 110 - Math.min(20, n), w: 18, rot: g.rng() * Math.PI * 2, spin: dirn * ColorRules.spin(n), star: true, starY: y});
        } else if (kind === 'twin') {
            // two rings, one inside the other, turning opposite ways
            var s = ColorRules.spin(n) * 0.8;
            obstacles.push({kind: 'ring', x: W / 2, y: y, r: 130, w: 16, rot: g.rng() * 6.28, spin: dirn * s, star: true, starY: y});
            obstacles.push({kind: 'ring', x: W / 2, y: y, r: 98, w: 16, rot: g.rng() * 6.28, spin: -dirn * s * 1.2, star: false, starY: y});
        } else if (kind === 'flip') {
            obstacles.push({kind: 'ring', x: W / 2, y: y, r: 104, w: 18, rot: g.rng() * 6.28, spin: dirn * ColorRules.spin(n), star: true, starY: y, flip: true, t: 0});
        } else if (kind === 'pulse') {
            obstacles.push({kind: 'ring', x: W / 2, y: y, r: 100, base: 100, w: 16, rot: g.rng() * 6.28, spin: dirn * ColorRules.spin(n) * 0.7, star: true, starY: y, pulse: true, t: g.rng() * 3});
        } else if (kind === 'bars') {
            var sl = ColorRules.slide(n) * 0.8;
            obstacles.push({kind: 'bar', y: y - 40, h: 18, seg: W / 4 + 10, off: g.rng() * W, speed: dirn * sl, star: true, starY: y});
            obstacles.push({kind: 'bar', y: y + 40, h: 18, seg: W / 4 + 10, off: g.rng() * W, speed: -dirn * sl, star: false, starY: y});
        } else {
            obstacles.push({kind: 'bar', y: y, h: 20, seg: W / 4 + 10, off: g.rng() * W, speed: dirn * ColorRules.slide(n), star: true, starY: y});
        }
        orbs.push({y: y - GAP / 2, taken: false});
        nextY -= GAP;
    }

    function lose(g, why) {
        if (burst) return;
        burst = {t: 0.8, parts: []};
        for (var i = 0; i < 28; i++) {
            var a = Math.PI * 2 * i / 28, s = 120 + (i % 4) * 60;
            burst.parts.push({x: ball.x, y: ball.y, vx: Math.cos(a) * s, vy: Math.sin(a) * s, c: C[i % 4]});
        }
        g.play('pop');
        burst.why = why;
    }

    function hop(g) {
        if (!ball || burst) return;
        started = true;
        ball.vy = HOP;
        g.play('hop');
    }

    Kit.game({
        id: 'game35',
        title: {zh: '变色弹球', en: 'Color Hop'},
        subtitle: {zh: '小球只能穿过和自己同色的部分', en: 'The ball passes only through parts of its own colour'},
        controls: {zh: '空格/点击/↑：向上弹  P：暂停  R：重来  M：声音', en: 'Space/click/Up: hop  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#161a2e',
        lazy: true, // the screens stand still; play asks for every frame
        accent: '#ffd23f',
        sounds: {hop: {freq: 520, to: 700, dur: 0.06, wave: 'sine', vol: 0.35}, star: Kit.sfx.score,
                 swap: [{freq: 700, dur: 0.05, wave: 'triangle', vol: 0.3}, {freq: 1050, dur: 0.08, wave: 'triangle', vol: 0.3, at: 0.05}],
                 pop: Kit.sfx.boom, lose: Kit.sfx.lose, win: Kit.sfx.win, click: Kit.sfx.click},

        newRound: function () {
            ball = {x: W / 2, y: PAD_Y, vy: 0, r: BALL_R};
            obstacles = [];
            orbs = [];
            cam = 0;
            made = 0;
            nextY = H - 420;
            color = this.rng.int(4);
            started = false;
            burst = null;
            for (var i = 0; i < 4; i++) addObstacle(this);
        },

        onKey: function (k) { if (k === ' ' || k === 'ArrowUp' || k === 'w' || k === 'Enter') hop(this); },
        onPointerDown: function () { hop(this); },

        update: function (dt) {
            if (!ball) return;
            this.invalidate();
            var self = this;
            obstacles.forEach(function (o) {
                if (o.flip || o.pulse) o.t += dt;
                if (o.pulse) o.r = ColorRules.pulseRadius(o.base, o.t);
                if (o.kind === 'ring') o.rot = ColorRules.wrap(o.rot + o.spin * (o.flip ? ColorRules.flipSign(o.t) : 1) * dt);
                else o.off += o.speed * dt;
            });
            if (burst) {
                burst.t -= dt;
                burst.parts.forEach(function (p) { p.x += p.vx * dt; p.y += p.vy * dt; p.vy += 500 * dt; });
                if (burst.t <= 0) this.over({win: false, detail: burst.why});
                return;
            }
            if (!started) return;
            ball.vy += GRAV * dt;
            ball.y += ball.vy * dt;
            // the starting pad holds the ball while it is still in view
            if (ball.y > PAD_Y && PAD_Y - cam < H) { ball.y = PAD_Y; ball.vy = 0; }
            cam = Math.min(cam, ball.y - H * 0.55);
            if (ball.y - cam > H + BALL_R) { lose(this, {zh: '小球掉下去了', en: 'The ball fell'}); return; }
            for (var i = 0; i < obstacles.length; i++) {
                var o = obstacles[i];
                var touched = o.kind === 'ring' ? ColorRules.ringTouch(o, ball) : ColorRules.barTouch(o, ball);
                if (!ColorRules.safe(touched, color)) { lose(this, {zh: '撞上了别的颜色', en: 'Wrong colour!'}); return; }
                if (o.star && ball.y < o.starY) {
                    o.star = false;
                    this.score++;
                    this.play('star');
                }
            }
            orbs.forEach(function (orb) {
                if (!orb.taken && Math.abs(ball.y - orb.y) < BALL_R + 14) {
                    orb.taken = true;
                    color = ColorRules.nextColor(color, self.rng);
                    self.play('swap');
                }
            });
            // drop what fell far below, add what comes into view
            obstacles = obstacles.filter(function (o) { return o.y - cam < H + 300; });
            orbs = orbs.filter(function (b) { return b.y - cam < H + 300; });
            while (nextY - cam > -GAP) addObstacle(this);
        },

        draw: function (ctx) {
            ctx.fillStyle = '#161a2e';
            ctx.fillRect(0, 0, W, H);
            if (!ball) {
                drawRing(ctx, {x: W / 2, y: H * 0.45, r: 120, w: 20, rot: 0.4});
                drawBall(ctx, W / 2, H * 0.8, 0);
                return;
            }
            ctx.save();
            ctx.translate(0, -cam);
            ctx.fillStyle = '#2a3050';
            ctx.fillRect(W / 2 - 60, PAD_Y + BALL_R, 120, 10);
            obstacles.forEach(function (o) {
                if (o.y - cam < -200 || o.y - cam > H + 200) return;
                if (o.kind === 'ring') drawRing(ctx, o);
                else drawBar(ctx, o);
                if (o.star) drawStar(ctx, W / 2, o.starY, 14);
            });
            orbs.forEach(function (orb) { if (!orb.taken) drawOrb(ctx, W / 2, orb.y); });
            if (burst) burst.parts.forEach(function (p) { ctx.fillStyle = p.c; ctx.beginPath(); ctx.arc(p.x, p.y, 4, 0, Math.PI * 2); ctx.fill(); });
            else drawBall(ctx, ball.x, ball.y, color);
            ctx.restore();
            Kit.fillRoundRect(ctx, 18, 14, 96, 52, 14, '#161a2e'); // the rings pass behind it
            Kit.fitText(ctx, String(this.score), 34, 40, 72, 40, {align: 'left', weight: 'bold', color: '#ffffff'});
            if (!started && this.state === 'play') {
                Kit.fitText(ctx, {zh: '点击或按空格让小球弹起', en: 'Click or press Space to hop'}, W / 2, H - 60, W * 0.9, 24, {color: '#c8cce0'});
            }
        }
    });

    function drawRing(ctx, o) {
        ctx.lineWidth = o.w;
        ctx.lineCap = 'butt';
        for (var s = 0; s < 4; s++) {
            ctx.strokeStyle = C[s];
            ctx.beginPath();
            ctx.arc(o.x, o.y, o.r, o.rot + s * Math.PI / 2, o.rot + (s + 1) * Math.PI / 2);
            ctx.stroke();
        }
    }
    function drawBar(ctx, o) {
        var period = 4 * o.seg, start = ((o.off % period) + period) % period - period;
        for (var x = start; x < W; x += o.seg) {
            var s = ColorRules.barSegment(o, x + o.seg / 2);
            ctx.fillStyle = C[s];
            ctx.fillRect(x, o.y - o.h / 2, o.seg, o.h);
        }
    }
    function drawBall(ctx, x, y, c) {
        ctx.fillStyle = Kit.rgba(C[c], 0.25);
        ctx.beginPath(); ctx.arc(x, y, BALL_R * 1.7, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = C[c];
        ctx.beginPath(); ctx.arc(x, y, BALL_R, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = 'rgba(255,255,255,0.6)';
        ctx.beginPath(); ctx.arc(x - 3, y - 4, 3.5, 0, Math.PI * 2); ctx.fill();
    }
    function drawStar(ctx, x, y, r) {
        ctx.fillStyle = '#ffffff';
        ctx.beginPath();
        for (var i = 0; i < 10; i++) {
            var a = -Math.PI / 2 + i * Math.PI / 5, rr = i % 2 ? r * 0.45 : r;
            ctx.lineTo(x + Math.cos(a) * rr, y + Math.sin(a) * rr);
        }
        ctx.closePath();
        ctx.fill();
    }
    function drawOrb(ctx, x, y) {
        for (var s = 0; s < 4; s++) {
            ctx.fillStyle = C[s];
            ctx.beginPath();
            ctx.moveTo(x, y);
            ctx.arc(x, y, 13, s * Math.PI / 2, (s + 1) * Math.PI / 2);
            ctx.closePath();
            ctx.fill();
        }
    }
})();
