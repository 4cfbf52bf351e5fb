// 像素小鸟飞行: a chunky pixel bird flaps between mossy brick pillars. Each flap lifts it, gravity
// pulls it down; every pillar passed scores one, and the gaps narrow. Every ten points a new stage
// brings something new: pillars that slide up and down, bats that flit between the pillars, gusts
// of wind in the gaps, and at last all of them at once. A coin in a gap is worth three. The storm
// mode flies the last stage from the first pillar, faster.

var RulesPixelBird = (function () {
    var W = 360, H = 640, GROUND = 560, BX = 110, BR = 11, PW = 60, SPACING = 210;
    var GRAVITY = 1500, FLAP = -430, SPEED = 150;

    function gapSize(score) { return Math.max(112, 170 - 3 * score); }
    function speed(score, mode) { return Math.min(mode === 'storm' ? 250 : 230, SPEED + 3 * score + (mode === 'storm' ? 30 : 0)); }
    // The stage (1 …) a score is in: ten pillars each; the storm mode is in the last from the start.
    var STAGES = [{zh: '草地', en: 'Meadow'}, {zh: '移动砖柱', en: 'Sliding pillars'}, {zh: '蝙蝠洞', en: 'Bat cave'},
                  {zh: '大风', en: 'Gusts'}, {zh: '暴风雨', en: 'Storm'}];
    function stage(score, mode) { return mode === 'storm' ? STAGES.length : Math.min(STAGES.length, 1 + Math.floor(score / 10)); }
    // What a stage adds: sliding pillars from 2, bats from 3, gusts from 4 (all of them in 5).
    function features(st) { return {slide: st >= 2, bats: st >= 3, wind: st >= 4}; }
    var BAT = 10, GUST = 300;
    // The pillar that follows: a gap centre from the seed; later ones may slide, keep a bat in the
    // open space after them, or blow a gust up or down through their gap.
    function pillar(r, x, score, mode) {
        var g = gapSize(score), f = features(stage(score, mode));
        var p = {x: x, gy: r.range(90 + g / 2, GROUND - 60 - g / 2), g: g, amp: f.slide && r() < 0.45 ? r.range(30, 70) : 0,
                 ph: r() * 6.28, coin: r() < 0.3, done: false, bat: 0, bph: 0, wind: 0};
        if (f.bats && r() < 0.4) { p.bat = r.range(50, 90); p.bph = r() * 6.28; }
        if (f.wind && r() < 0.35) p.wind = r() < 0.5 ? -1 : 1;
        return p;
    }
    // Where pillar p's bat is at time t: between this pillar and the next, bobbing slowly about the
    // gap's height, never into the ground or the top.
    function batAt(p, t) {
        return {x: p.x + PW + (SPACING - PW) / 2 + Math.sin(t * 1.3 + p.bph) * 18,
                y: Kit.clamp(p.gy + p.bat * Math.sin(t * 1.1 + p.bph), 60, GROUND - 60)};
    }
    // Did the bird touch the bat while it moved from y0 to y1 and the bat from b0 to b1?
    function batHit(y0, y1, b0, b1) {
        var n = Math.max(1, Math.ceil(Math.max(Math.abs(y1 - y0), Math.abs(b1.x - b0.x), Math.abs(b1.y - b0.y)) / 2));
        for (var i = 0; i <= n; i++) {
            var s = i / n, dx = BX - (b0.x + (b1.x - b0.x) * s), dy = y0 + (y1 - y0) * s - (b0.y + (b1.y - b0.y) * s);
            if (dx * dx + dy * dy < (BR + BAT) * (BR + BAT)) return true;
        }
        return false;
    }
    // The push of pillar p's gust on the bird (px/s², up is negative) while the bird is in its reach.
    function gust(p) { return p.wind && BX > p.x - 40 && BX < p.x + PW + 40 ? p.wind * GUST : 0; }
    function gapY(p, t) { return Math.max(60 + p.g / 2, Math.min(GROUND - 40 - p.g / 2, p.gy + p.amp * Math.sin(t * 1.6 + p.ph))); }
    function flap(bird) { bird.vy = FLAP; }
    function fall(bird, dt, push) {
        var a = GRAVITY + (push || 0);
        bird.y += bird.vy * dt + a * dt * dt / 2; bird.vy = Math.min(700, bird.vy + a * dt);
    }

    // The round bird against the two columns of a pillar (their grassy lips stick out by four).
    function circleRect(x, y, x0, y0, x1, y1) {
        var dx = x - Kit.clamp(x, x0, x1), dy = y - Kit.clamp(y, y0, y1);
        return dx * dx + dy * dy < BR * BR;
    }
    function touches(x, y, p, gy) {
        return circleRect(x, y, p.x - 4, -1e4, p.x + PW + 4, gy - p.g / 2) || circleRect(x, y, p.x - 4, gy + p.g / 2, p.x + PW + 4, 1e4);
    }
    // Did the bird touch the pillar while it moved from y0 to y1 and the pillar from px0 to px1?
    // The step is cut into pieces of at most two pixels of relative motion.
    function hit(y0, y1, p, px0, px1, gy0, gy1) {
        var n = Math.max(1, Math.ceil(Math.max(Math.abs(y1 - y0), Math.abs(px1 - px0), Math.abs(gy1 - gy0)) / 2));
        for (var i = 0; i <= n; i++) {
            var s = i / n, q = {x: px0 + (px1 - px0) * s, g: p.g};
            if (touches(BX, y0 + (y1 - y0) * s, q, gy0 + (gy1 - gy0) * s)) return true;
        }
        return false;
    }
    // The score and the hints are white on a dark plate, readable over the sky and its clouds.
    var PLATE = 'rgba(18,38,64,0.75)';
    return {W: W, H: H, GROUND: GROUND, PLATE: PLATE, STAGES: STAGES, stage: stage, features: features, batAt: batAt, batHit: batHit, gust: gust, BAT: BAT, BX: BX, BR: BR, PW: PW, SPACING: SPACING, gapSize: gapSize, speed: speed,
            pillar: pillar, gapY: gapY, flap: flap, fall: fall, touches: touches, hit: hit};
})();

(function () {
    var R = RulesPixelBird, W = R.W, H = R.H, PX = 4;
    var bird, pillars, waiting, dead, deadT, scroll, saveT, coins, t, banner, lastStage;
    // The bird, 9×7 pixels: . none, y yellow, o orange, w white, k black, r red.
    var SPRITE = ['..yyyy...', '.yyyywk..', 'yyyyywwo.', 'wwyyyyrrr', 'wwwyyyoo.', '.yyyyyy..', '..ooo....'];
    var WING_UP = ['.ww', 'ww.'], COL = {y: '#ffd23f', o: '#ff7f11', w: '#ffffff', k: '#1b1b1b', r: '#e4572e'};

    function save(g) {
        g.saveRound({bird: {y: bird.y, vy: bird.vy}, pillars: pillars.map(function (p) { return [p.x, p.gy, p.g, p.amp, p.ph, p.coin ? 1 : 0, p.done ? 1 : 0, p.bat, p.bph, p.wind]; }), t: t, coins: coins});
        saveT = 0;
    }
    function fresh() { bird = {y: H * 0.42, vy: 0}; pillars = []; waiting = true; dead = false; deadT = 0; scroll = 0; saveT = 0; coins = 0; t = 0; banner = null; lastStage = 0; }
    function addPillars(g) {
        var last = pillars.length ? pillars[pillars.length - 1].x : W + 40 - R.SPACING;
        while (last < W + R.SPACING) { last += R.SPACING; pillars.push(R.pillar(g.rng, last, g.score, g.mode)); }
        pillars = pillars.filter(function (p) { return p.x + R.PW + (p.bat ? R.SPACING : 0) > -10; });
    }
    function flapNow(g) {
        if (dead) return;
        waiting = false;
        R.flap(bird);
        g.play('flap');
    }
    function px(ctx, rows, x, y, s, map) {
        for (var r = 0; r < rows.length; r++) for (var c = 0; c < rows[r].length; c++) {
            var ch = rows[r][c];
            if (ch === '.') continue;
            ctx.fillStyle = map[ch];
            ctx.fillRect(x + c * s, y + r * s, s, s);
        }
    }

    // The best of the days before the modes counts for the classic mode.
    (function () {
        var st = Kit.store('game64.'), num = function (d) { return typeof d === 'number' && isFinite(d); }, old = st.get('best', 1, num);
        if (old !== undefined && st.get('best.classic', 1, num) === undefined) st.set('best.classic', old, 1);
    })();

    Kit.game({
        id: 'game64',
        resumePaused: true,
        title: {zh: '像素小鸟飞行', en: 'Pixel Bird'},
        subtitle: {zh: '拍动翅膀，从砖柱间的缺口飞过去；每十分换一个新阶段', en: 'Flap through the gaps between the brick pillars; every ten points a new stage'},
        controls: {zh: '空格/↑/W/点击：拍翅膀  P：暂停  R：重来  M：声音', en: 'Space/↑/W/click: flap  P: pause  R: restart  M: sound'},
        width: W, height: H, background: '#4d9de0', accent: '#ffd23f',
        modes: [{id: 'classic', label: {zh: '经典', en: 'Classic'}}, {id: 'storm', label: {zh: '暴风雨', en: 'Storm'}}],
        sounds: {flap: {freq: 500, to: 800, dur: 0.06, wave: 'square', vol: 0.15}, point: Kit.sfx.score, coin: Kit.sfx.merge,
                 crash: Kit.sfx.hit, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { fresh(); lastStage = R.stage(0, this.mode); addPillars(this); save(this); },
        restore: function (d) {
            if (!d || !d.bird || !(d.bird.y > 0 && d.bird.y < R.GROUND) || typeof d.bird.vy !== 'number' || !Array.isArray(d.pillars) ||
                !d.pillars.every(function (a) { return Array.isArray(a) && (a.length === 7 || a.length === 10) && a.every(function (v) { return typeof v === 'number' && isFinite(v); }); }) ||
                typeof d.t !== 'number' || !(d.coins >= 0)) return false;
            fresh();
            bird.y = d.bird.y;
            t = d.t; coins = d.coins;
            // A round saved before bats and gusts has pillars of seven numbers: they have neither.
            pillars = d.pillars.map(function (a) { return {x: a[0], gy: a[1], g: a[2], amp: a[3], ph: a[4], coin: !!a[5], done: !!a[6], bat: a[7] || 0, bph: a[8] || 0, wind: Kit.clamp(Math.round(a[9] || 0), -1, 1)}; });
            lastStage = R.stage(this.score, this.mode);
            addPillars(this);
            return true;
        },
        update: function (dt) {
            var g = this;
            if (dead) {
                deadT += dt;
                if (bird.y < R.GROUND - R.BR) R.fall(bird, dt);
                bird.y = Math.min(bird.y, R.GROUND - R.BR);
                if (deadT > 0.9) { g.store.set('last', g.score); g.over({win: false, detail: medal(g.score)}); }
                return;
            }
            if (waiting) { bird.y = H * 0.42 + Math.sin(g.time * 5) * 8; scroll += 60 * dt; return; }
            t += dt;
            var y0 = bird.y, push = 0;
            pillars.forEach(function (p) { push += R.gust(p); });
            R.fall(bird, dt, push);
            var sp = R.speed(g.score, g.mode), t0 = t - dt;
            scroll += sp * dt;
            if (bird.y < R.BR) { bird.y = R.BR; bird.vy = 0; }
            for (var i = 0; i < pillars.length; i++) {
                var p = pillars[i], x0 = p.x;
                p.x -= sp * dt;
                if (R.hit(y0, bird.y, p, x0, p.x, R.gapY(p, t0), R.gapY(p, t))) { dead = true; break; }
                if (p.bat) {
                    var b0 = R.batAt({x: x0, gy: p.gy, bat: p.bat, bph: p.bph}, t0), b1 = R.batAt(p, t);
                    if (R.batHit(y0, bird.y, b0, b1)) { dead = true; break; }
                }
                if (p.coin && Math.abs(p.x + R.PW / 2 - R.BX) < 20 && Math.abs(bird.y - R.gapY(p, t)) < 30) { p.coin = false; coins++; g.score += 3; g.play('coin'); }
                if (!p.done && p.x + R.PW < R.BX - R.BR) { p.done = true; g.score++; g.play('point'); }
            }
            var st = R.stage(g.score, g.mode);
            if (st > lastStage) { lastStage = st; banner = {st: st, t: 2.2}; g.play('coin'); }
            if (banner) { banner.t -= dt; if (banner.t <= 0) banner = null; }
            if (bird.y >= R.GROUND - R.BR) { bird.y = R.GROUND - R.BR; dead = true; }
            if (dead) { g.play('crash'); g.clearRound(); return; }
            addPillars(g);
            saveT += dt;
            if (saveT > 1.5) save(g);
        },
        onKey: function (k) { if (k === ' ' || k === 'ArrowUp' || k === 'w' || k === 'Enter') flapNow(this); },
        onPointerDown: function () { flapNow(this); },
        draw: function (ctx) {
            // Sky bands, pixel clouds and a far city, all in blocks.
            var bands = ['#4d9de0', '#5aa8e6', '#6ab4ec', '#7cc0f0'];
            for (var b = 0; b < 4; b++) { ctx.fillStyle = bands[b]; ctx.fillRect(0, b * 120, W, 120); }
            ctx.fillStyle = '#8cc8f2'; ctx.fillRect(0, 480, W, 80);
            var s = scroll || 0;
            ctx.fillStyle = '#ffffff';
            for (var c = 0; c < 4; c++) {
                var cx = ((c * 130 - s * 0.2) % 520 + 520) % 520 - 80, cy = 70 + (c % 2) * 90;
                ctx.fillRect(cx, cy, 64, 16); ctx.fillRect(cx + 12, cy - 12, 32, 12); ctx.fillRect(cx + 40, cy - 4, 28, 8);
            }
            ctx.fillStyle = '#5c8fb8';
            for (var k = 0; k < 12; k++) {
                var hx = ((k * 44 - s * 0.4) % 528 + 528) % 528 - 60, hh = 30 + (k * 37) % 50;
                ctx.fillRect(hx, R.GROUND - hh, 40, hh);
            }
            if (!pillars) return;
            var tt = t || 0;
            pillars.forEach(function (p) {
                var gy = R.gapY(p, tt), top = gy - p.g / 2, bottom = gy + p.g / 2;
                [[0, top], [bottom, R.GROUND]].forEach(function (seg) {
                    ctx.fillStyle = '#8d6e63';
                    ctx.fillRect(p.x, seg[0], R.PW, seg[1] - seg[0]);
                    ctx.fillStyle = '#6d4c41';
                    for (var y = seg[0]; y < seg[1]; y += 16) {
                        var row = Math.floor(y / 16) % 2;
                        ctx.fillRect(p.x, y, R.PW, 3);
                        ctx.fillRect(p.x + (row ? 18 : 38), y, 3, Math.min(16, seg[1] - y));
                    }
                });
                ctx.fillStyle = '#7cb342';
                ctx.fillRect(p.x - 4, top - 12, R.PW + 8, 12);
                ctx.fillRect(p.x - 4, bottom, R.PW + 8, 12);
                ctx.fillStyle = '#558b2f';
                ctx.fillRect(p.x - 4, top - 4, R.PW + 8, 4);
                ctx.fillRect(p.x - 4, bottom + 8, R.PW + 8, 4);
                if (p.coin) {
                    var cx2 = p.x + R.PW / 2;
                    ctx.fillStyle = '#ffca28'; ctx.fillRect(cx2 - 8, gy - 12, 16, 24); ctx.fillRect(cx2 - 12, gy - 8, 24, 16);
                    ctx.fillStyle = '#fff59d'; ctx.fillRect(cx2 - 4, gy - 8, 4, 12);
                }
            });
            // Gusts: pale arrows streaming through the gap; bats: purple pixel wings.
            pillars.forEach(function (p) {
                if (p.wind) {
                    var gy2 = R.gapY(p, tt), cx3 = p.x + R.PW / 2;
                    ctx.fillStyle = Kit.rgba('#e8f6ff', 0.8);
                    for (var a = 0; a < 2; a++) {
                        var ay = gy2 + p.wind * ((((tt * 90 + a * 50) % 100) - 50));
                        ctx.fillRect(cx3 - 4, ay - 14, 8, 28);
                        ctx.fillRect(cx3 - 14, ay + p.wind * 8 - 4, 28, 8);
                        ctx.fillRect(cx3 - 8, ay + p.wind * 14 - 4, 16, 8);
                    }
                }
                if (p.bat) {
                    var b = R.batAt(p, tt), up = Math.floor(tt * 8 + p.bph) % 2;
                    ctx.fillStyle = '#4a2a6a';
                    ctx.fillRect(b.x - 6, b.y - 6, 12, 12);
                    ctx.fillRect(b.x - 18, b.y - (up ? 10 : -2), 12, 6);
                    ctx.fillRect(b.x + 6, b.y - (up ? 10 : -2), 12, 6);
                    ctx.fillStyle = '#ff5a5f';
                    ctx.fillRect(b.x - 4, b.y - 3, 3, 3); ctx.fillRect(b.x + 1, b.y - 3, 3, 3);
                }
            });
            // Ground.
            ctx.fillStyle = '#8bc34a'; ctx.fillRect(0, R.GROUND, W, 14);
            ctx.fillStyle = '#d7b377'; ctx.fillRect(0, R.GROUND + 14, W, H - R.GROUND - 14);
            ctx.fillStyle = '#c19a5b';
            for (var gx = -((s) % 24); gx < W; gx += 24) ctx.fillRect(gx, R.GROUND + 22, 12, 6);
            // The bird, tilted by its speed in steps of 30°.
            var tilt = dead ? 1.2 : Math.round(Kit.clamp(bird.vy / 600, -0.5, 1.2) * 2) / 2 * 0.6;
            ctx.save();
            ctx.translate(R.BX, bird.y);
            ctx.rotate(tilt);
            px(ctx, SPRITE, -18, -14, PX, COL);
            if (Math.floor((this.time || 0) * 10) % 2 && !dead) px(ctx, WING_UP, -14, -14, PX, COL);
            ctx.restore();
            Kit.fillRoundRect(ctx, W / 2 - 46, 30, 92, 60, 14, R.PLATE);
            Kit.fitText(ctx, String(this.score), W / 2, 60, 80, 48, {weight: 'bold', color: '#ffffff'});
            if (this.state === 'play' || this.state === 'over') {
                Kit.fillRoundRect(ctx, W - 118, 10, 110, 26, 10, R.PLATE);
                Kit.fitText(ctx, Kit.t(R.STAGES[R.stage(this.score, this.mode) - 1]), W - 63, 23, 100, 15, {weight: 'bold', color: '#ffd23f'});
            }
            if (banner && this.state === 'play' && !waiting) {
                ctx.globalAlpha = Math.min(1, banner.t);
                Kit.fillRoundRect(ctx, W * 0.08, H * 0.3 - 30, W * 0.84, 60, 14, R.PLATE);
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 阶段：{name}', en: 'Stage {n}: {name}'}, {n: banner.st, name: Kit.t(R.STAGES[banner.st - 1])}), W / 2, H * 0.3, W * 0.78, 26, {weight: 'bold', color: '#ffffff'});
                ctx.globalAlpha = 1;
            }
            if (waiting && this.state === 'play') {
                Kit.fillRoundRect(ctx, W * 0.06, H * 0.6 - 22, W * 0.88, 44, 12, R.PLATE);
                Kit.fitText(ctx, {zh: '点击或按空格起飞', en: 'Click or press Space to flap'}, W / 2, H * 0.6, W * 0.82, 22, {weight: 'bold', color: '#ffffff'});
            }
        }
    });

    function medal(score) {
        if (score >= 50) return {zh: '金质奖章！', en: 'Gold medal!'};
        if (score >= 25) return {zh: '银质奖章！', en: 'Silver medal!'};
        if (score >= 10) return {zh: '铜质奖章！', en: 'Bronze medal!'};
        return {zh: '10 分可得铜质奖章', en: '10 points earn a bronze medal'};
    }
})();
