// 青蛙吃苍蝇: a frog on a lily pad shoots its tongue at the insects that cross the pond. Each level
// is a day of 45 seconds with a number of insects to catch; flies are easy, dragonflies fast,
// golden beetles rare and worth most. Wasps sting: catching one costs a life. The day ends the
// round when the frog is still hungry. The tongue's tip is tested along its whole path in a frame,
// so a fast tongue cannot skip over an insect.

var RulesFrog = (function () {
    var W = 900, H = 600, FX = 450, FY = 505, REACH = 470, TONGUE_SPEED = 1700, TIP = 9, DAY = 45;
    var KINDS = {
        fly: {pts: 10, r: 13, speed: 90}, dragonfly: {pts: 25, r: 17, speed: 190},
        beetle: {pts: 50, r: 15, speed: 130}, wasp: {pts: 0, r: 15, speed: 120}
    };
    function goal(lv) { return 6 + lv * 2; }
    function weights(lv) { return {fly: 50, dragonfly: 10 + lv * 3, beetle: 3, wasp: 4 + lv * 3}; }
    function spawnGap(lv) { return Math.max(0.35, 1.3 * Math.pow(0.9, lv - 1)); }
    function speedScale(lv) { return 1 + (lv - 1) * 0.12; }

    // Distance check of a circle (cx, cy, r) against the segment a→b: true when they touch.
    function segmentHits(ax, ay, bx, by, cx, cy, r) {
        var dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        var t = len2 ? Kit.clamp(((cx - ax) * dx + (cy - ay) * dy) / len2, 0, 1) : 0;
        var px = ax + dx * t - cx, py = ay + dy * t - cy;
        return px * px + py * py <= r * r;
    }
    // The tongue's length after dt: it runs out to REACH, then back. t = {len, dir: 1 out / -1 back / 0 home}.
    function tongueStep(t, dt) {
        if (t.dir === 0) return t;
        t.len += t.dir * TONGUE_SPEED * dt;
        if (t.dir > 0 && t.len >= REACH) { t.len = REACH; t.dir = -1; }
        else if (t.dir < 0 && t.len <= 0) { t.len = 0; t.dir = 0; }
        return t;
    }
    // The first insect the tip met on its way from length l0 to l1 along angle a (index or -1).
    function sweep(bugs, a, l0, l1) {
        var ca = Math.cos(a), sa = Math.sin(a);
        var best = -1, bestD = Infinity;
        for (var i = 0; i < bugs.length; i++) {
            var b = bugs[i];
            if (!segmentHits(FX + ca * l0, FY + sa * l0, FX + ca * l1, FY + sa * l1, b.x, b.y, b.r + TIP)) continue;
            var d = (b.x - FX) * ca + (b.y - FY) * sa;
            if (d < bestD) { bestD = d; best = i; }
        }
        return best;
    }
    function pick(rng, weights) {
        var total = 0, k;
        for (k in weights) total += weights[k];
        var v = rng() * total;
        for (k in weights) { v -= weights[k]; if (v < 0) return k; }
        return k;
    }
    // Aim stays in the upper half: from just above the left to just above the right.
    function clampAim(a) { return Kit.clamp(a, -Math.PI + 0.12, -0.12); }
    return {W: W, H: H, FX: FX, FY: FY, REACH: REACH, TIP: TIP, DAY: DAY, KINDS: KINDS, goal: goal, weights: weights,
            spawnGap: spawnGap, speedScale: speedScale, pick: pick, segmentHits: segmentHits, tongueStep: tongueStep, sweep: sweep, clampAim: clampAim};
})();

(function () {
    var R = RulesFrog, W = R.W, H = R.H;
    var lv, caught, left, lives, bugs, tongue, aim, rng, spawnT, pops, banner, saveT, blink = 0, hurt = 0;
    var KEYS = Object.keys(R.KINDS);

    function save(g) {
        g.saveRound({lv: lv, caught: caught, left: left, lives: lives, bugs: bugs, aim: aim, rng: rng.state(), spawnT: spawnT});
    }
    function startLevel(g, n) {
        lv = n; caught = 0; left = R.DAY; bugs = []; spawnT = 0.2; banner = 2;
        tongue = {len: 0, dir: 0, bug: null};
        save(g);
    }
    function spawn() {
        var k = R.pick(rng, R.weights(lv)), kind = R.KINDS[k], fromLeft = rng() < 0.5;
        var sp = kind.speed * R.speedScale(lv) * rng.range(0.8, 1.2);
        bugs.push({k: k, x: fromLeft ? -20 : W + 20, y0: rng.range(70, 400), y: 0, vx: fromLeft ? sp : -sp,
                   ph: rng() * 6, amp: k === 'dragonfly' ? 50 : rng.range(10, 35), r: kind.r, freq: k === 'dragonfly' ? 3 : 1.6});
    }
    function shoot(g) {
        if (tongue.dir !== 0) return;
        tongue = {len: 0, dir: 1, bug: null};
        g.play('tongue');
    }

    Kit.game({
        id: 'game6',
        resumePaused: true,
        title: {zh: '青蛙吃苍蝇', en: 'Frog and Flies'},
        subtitle: {zh: '伸舌头抓虫子，每天吃够数量；别碰黄蜂', en: 'Flick your tongue to catch enough insects each day; avoid the wasps'},
        controls: {zh: '鼠标/触摸：瞄准并出舌  ←→/AD：瞄准  空格：出舌  P：暂停  R：重来  M：声音',
                   en: 'Mouse/touch: aim and flick  ←→/AD: aim  Space: flick  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#0e3b3a', accent: '#b6f25c', panel: 'rgba(10,40,36,0.94)',
        sounds: {tongue: {freq: 500, to: 900, dur: 0.06, wave: 'triangle', vol: 0.3}, gulp: {freq: 300, to: 140, dur: 0.12, wave: 'square', vol: 0.3},
                 sting: Kit.sfx.hit, level: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            rng = Kit.rng(); lives = 3; aim = -Math.PI / 2; pops = []; saveT = 0;
            startLevel(this, 1);
        },
        restore: function (d) {
            if (!d || !(d.lv >= 1 && d.lv < 1000) || !(d.caught >= 0) || !(d.left > 0 && d.left <= 1000) || !(d.lives >= 1 && d.lives <= 3) ||
                !Array.isArray(d.bugs) || !d.bugs.every(function (b) { return b && KEYS.indexOf(b.k) >= 0 && isFinite(b.x) && isFinite(b.y0) && isFinite(b.vx) && b.r > 0; }) ||
                !isFinite(d.aim) || typeof d.rng !== 'number' || !isFinite(d.spawnT)) return false;
            lv = d.lv; caught = d.caught; left = d.left; lives = d.lives; bugs = d.bugs; aim = R.clampAim(d.aim);
            rng = Kit.rng(d.rng); spawnT = d.spawnT; tongue = {len: 0, dir: 0, bug: null}; pops = []; banner = 0; saveT = 0;
            return true;
        },
        update: function (dt) {
            var k = this.keys;
            if (k.ArrowLeft || k.a) aim = R.clampAim(aim - 1.8 * dt);
            if (k.ArrowRight || k.d) aim = R.clampAim(aim + 1.8 * dt);
            if (banner > 0) banner -= dt;
            if (hurt > 0) hurt -= dt;
            blink = (blink + dt) % 4;
            spawnT -= dt;
            if (spawnT <= 0) { spawn(); spawnT += R.spawnGap(lv) * rng.range(0.6, 1.4); }
            bugs.forEach(function (b) { b.ph += dt * b.freq * 2; b.x += b.vx * dt; b.y = b.y0 + Math.sin(b.ph) * b.amp; });
            bugs = bugs.filter(function (b) { return b.x > -40 && b.x < W + 40; });
            // the tongue: out, catching the first insect on its way, then back with it
            var l0 = tongue.len;
            R.tongueStep(tongue, dt);
            if (!tongue.bug && tongue.len > l0) {
                var hit = R.sweep(bugs, aim, l0, tongue.len);
                if (hit >= 0) { tongue.bug = bugs.splice(hit, 1)[0]; tongue.dir = -1; }
            }
            if (tongue.bug) { tongue.bug.x = R.FX + Math.cos(aim) * tongue.len; tongue.bug.y = R.FY + Math.sin(aim) * tongue.len; }
            if (tongue.dir === 0 && tongue.bug) {
                var b = tongue.bug;
                tongue.bug = null;
                if (b.k === 'wasp') {
                    lives--; hurt = 0.6; this.play('sting');
                    pops.push({x: R.FX, y: R.FY - 80, t: 1, text: {zh: '被蜇了！', en: 'Stung!'}, c: '#ffb0a0'});
                    if (lives <= 0) {
                        this.over({win: false, detail: Kit.format({zh: '第 {n} 天', en: 'Day {n}'}, {n: lv})});
                        return;
                    }
                } else {
                    caught++; this.score += R.KINDS[b.k].pts * lv; this.play('gulp');
                    pops.push({x: R.FX, y: R.FY - 80, t: 1, text: '+' + R.KINDS[b.k].pts * lv, c: '#eaff9a'});
                }
                save(this);
            }
            pops.forEach(function (p) { p.t -= dt; p.y -= 40 * dt; });
            pops = pops.filter(function (p) { return p.t > 0; });
            left -= dt;
            if (caught >= R.goal(lv)) {
                this.score += Math.ceil(left) * 5;
                this.play('level');
                startLevel(this, lv + 1);
            } else if (left <= 0) {
                left = 0;
                this.over({win: false, title: {zh: '天黑了', en: 'Night falls'},
                           detail: Kit.format({zh: '第 {n} 天还差 {m} 只', en: 'Day {n}: {m} insects short'}, {n: lv, m: R.goal(lv) - caught})});
                return;
            }
            saveT += dt;
            if (saveT > 1.5) { saveT = 0; save(this); }
        },
        onKey: function (key) { if (key === ' ' || key === 'Enter' || key === 'ArrowUp' || key === 'w') shoot(this); },
        onPointerMove: function (p) { if (tongue.dir === 0) aim = R.clampAim(Math.atan2(p.y - R.FY, p.x - R.FX)); },
        onPointerDown: function (p) {
            if (tongue.dir !== 0) return;
            aim = R.clampAim(Math.atan2(p.y - R.FY, p.x - R.FX));
            shoot(this);
        },
        draw: function (ctx) {
            var dusk = left === undefined ? 0 : Kit.clamp(1 - left / R.DAY, 0, 1);
            var sky = ctx.createLinearGradient(0, 0, 0, 380);
            sky.addColorStop(0, Kit.mix('#7fd3e6', '#2d3a6e', dusk)); sky.addColorStop(1, Kit.mix('#d8f2d0', '#c8785a', dusk));
            ctx.fillStyle = sky; ctx.fillRect(0, 0, W, 380);
            ctx.fillStyle = Kit.mix('#3f8f5a', '#2a5a4a', dusk);
            ctx.beginPath(); ctx.moveTo(0, 380);
            for (var x = 0; x <= W; x += 60) ctx.quadraticCurveTo(x + 30, 330 + (x % 120 ? 10 : -10), x + 60, 380);
            ctx.lineTo(W, 380); ctx.fill();
            var water = ctx.createLinearGradient(0, 380, 0, H);
            water.addColorStop(0, '#2f8a8a'); water.addColorStop(1, '#0e3b3a');
            ctx.fillStyle = water; ctx.fillRect(0, 380, W, H - 380);
            ctx.strokeStyle = 'rgba(255,255,255,0.15)'; ctx.lineWidth = 2;
            [[140, 430, 60], [700, 450, 80], [300, 560, 50], [820, 560, 40]].forEach(function (r) { ctx.beginPath(); ctx.ellipse(r[0], r[1], r[2], r[2] * 0.25, 0, 0, Math.PI * 2); ctx.stroke(); });
            // reeds
            ctx.strokeStyle = '#2d6b3a'; ctx.lineWidth = 5;
            [30, 52, 70, 840, 862, 880].forEach(function (x, i) { ctx.beginPath(); ctx.moveTo(x, 420); ctx.quadraticCurveTo(x + (i % 2 ? 8 : -8), 330, x + 4, 250 + i * 12); ctx.stroke(); });
            ctx.fillStyle = '#6b3e1f'; [52, 862].forEach(function (x) { Kit.fillRoundRect(ctx, x - 4, 250, 12, 44, 6, '#6b3e1f'); });
            // lily pads
            pad(ctx, 190, 500, 60); pad(ctx, 720, 520, 50); pad(ctx, R.FX, R.FY + 42, 110);
            if (!bugs) { drawFrog(ctx, -Math.PI / 2, false, false); return; }
            bugs.forEach(function (b) { drawBug(ctx, b); });
            // the aim guide, the tongue, the frog
            if (tongue.dir === 0) {
                ctx.setLineDash([6, 10]); ctx.strokeStyle = 'rgba(255,255,255,0.35)'; ctx.lineWidth = 2;
                ctx.beginPath(); ctx.moveTo(R.FX + Math.cos(aim) * 60, R.FY + Math.sin(aim) * 60);
                ctx.lineTo(R.FX + Math.cos(aim) * R.REACH, R.FY + Math.sin(aim) * R.REACH); ctx.stroke(); ctx.setLineDash([]);
            }
            if (tongue.len > 0) {
                var tx = R.FX + Math.cos(aim) * tongue.len, ty = R.FY + Math.sin(aim) * tongue.len;
                ctx.strokeStyle = '#ff6f91'; ctx.lineWidth = 8; ctx.lineCap = 'round';
                ctx.beginPath(); ctx.moveTo(R.FX, R.FY - 6); ctx.lineTo(tx, ty); ctx.stroke();
                ctx.fillStyle = '#ff4f79'; ctx.beginPath(); ctx.arc(tx, ty, R.TIP, 0, Math.PI * 2); ctx.fill();
            }
            if (tongue.bug) drawBug(ctx, tongue.bug);
            drawFrog(ctx, aim, hurt > 0, blink > 3.8);
            // HUD
            for (var i = 0; i < 3; i++) {
                ctx.fillStyle = i < lives ? '#ff5a7a' : 'rgba(0,0,0,0.25)';
                ctx.beginPath(); ctx.arc(28 + i * 30, 28, 10, 0, Math.PI * 2); ctx.fill();
            }
            Kit.fillRoundRect(ctx, W / 2 - 170, 10, 340, 36, 18, 'rgba(8,40,40,0.7)');
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 天  {c}/{g} 只', en: 'Day {n}  {c}/{g} caught'}, {n: lv, c: caught, g: R.goal(lv)}),
                        W / 2, 28, 320, 22, {weight: 'bold', color: '#f4ffd8'});
            var secs = Math.ceil(left);
            Kit.fillRoundRect(ctx, W - 118, 10, 108, 36, 18, 'rgba(8,40,40,0.7)');
            Kit.fitText(ctx, secs + (Kit.lang === 'zh' ? ' 秒' : ' s'), W - 20, 28, 100, 24, {align: 'right', weight: 'bold', color: secs <= 8 ? '#ffb0a0' : '#f4ffd8'});
            pops.forEach(function (p) {
                ctx.globalAlpha = Kit.clamp(p.t, 0, 1);
                Kit.fitText(ctx, p.text, p.x + 2, p.y + 2, 200, 26, {weight: 'bold', color: 'rgba(0,40,30,0.7)'});
                Kit.fitText(ctx, p.text, p.x, p.y, 200, 26, {weight: 'bold', color: p.c});
            });
            ctx.globalAlpha = 1;
            if (banner > 0) {
                ctx.globalAlpha = Kit.clamp(banner, 0, 1);
                ctx.fillStyle = 'rgba(8,40,40,0.7)'; ctx.fillRect(0, 168, W, 64);
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 天：吃 {g} 只虫子', en: 'Day {n}: catch {g} insects'}, {n: lv, g: R.goal(lv)}),
                            W / 2, 200, W - 100, 40, {weight: 'bold', color: '#ffffff'});
                ctx.globalAlpha = 1;
            }
        }
    });

    function pad(ctx, x, y, r) {
        ctx.fillStyle = '#4caf50';
        ctx.beginPath(); ctx.moveTo(x, y); ctx.ellipse(x, y, r, r * 0.32, 0, 0.25, Math.PI * 2 - 0.05); ctx.closePath(); ctx.fill();
        ctx.strokeStyle = '#357a38'; ctx.lineWidth = 2; ctx.beginPath(); ctx.ellipse(x, y, r * 0.6, r * 0.18, 0, 0, Math.PI * 2); ctx.stroke();
    }
    function drawFrog(ctx, a, hurtNow, closed) {
        var x = R.FX, y = R.FY, body = hurtNow ? '#c9d65a' : '#5cc443';
        ctx.fillStyle = Kit.shade(body, -0.25);
        ctx.beginPath(); ctx.ellipse(x - 48, y + 30, 26, 12, -0.3, 0, Math.PI * 2); ctx.fill();
        ctx.beginPath(); ctx.ellipse(x + 48, y + 30, 26, 12, 0.3, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = body; ctx.beginPath(); ctx.ellipse(x, y + 10, 50, 36, 0, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#e8f7c8'; ctx.beginPath(); ctx.ellipse(x, y + 22, 30, 20, 0, 0, Math.PI * 2); ctx.fill();
        var lx = Math.cos(a) * 4, ly = Math.sin(a) * 4;
        [-24, 24].forEach(function (dx) {
            ctx.fillStyle = body; ctx.beginPath(); ctx.arc(x + dx, y - 22, 17, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#fff'; ctx.beginPath(); ctx.arc(x + dx, y - 23, 12, 0, Math.PI * 2); ctx.fill();
            if (closed) { ctx.strokeStyle = '#1d3a14'; ctx.lineWidth = 3; ctx.beginPath(); ctx.moveTo(x + dx - 8, y - 23); ctx.lineTo(x + dx + 8, y - 23); ctx.stroke(); }
            else { ctx.fillStyle = '#1d2a14'; ctx.beginPath(); ctx.arc(x + dx + lx, y - 23 + ly, 6, 0, Math.PI * 2); ctx.fill(); }
        });
        ctx.strokeStyle = '#2d6b1f'; ctx.lineWidth = 3; ctx.beginPath(); ctx.arc(x, y - 2, 20, 0.2, Math.PI - 0.2); ctx.stroke();
        ctx.fillStyle = '#ff9db0'; ctx.beginPath(); ctx.arc(x - 32, y + 2, 6, 0, Math.PI * 2); ctx.arc(x + 32, y + 2, 6, 0, Math.PI * 2); ctx.fill();
    }
    function drawBug(ctx, b) {
        var flap = Math.sin(b.ph * 8) * 0.5 + 0.5, dir = b.vx >= 0 ? 1 : -1;
        ctx.save(); ctx.translate(b.x, b.y); ctx.scale(dir, 1);
        ctx.fillStyle = 'rgba(230,245,255,0.75)';
        if (b.k === 'dragonfly') {
            ctx.beginPath(); ctx.ellipse(-2, -6 - flap * 4, 16, 5, -0.3, 0, Math.PI * 2); ctx.ellipse(-2, 6 + flap * 4, 16, 5, 0.3, 0, Math.PI * 2); ctx.fill();
            Kit.fillRoundRect(ctx, -24, -3, 34, 6, 3, '#2e7fd6');
            ctx.fillStyle = '#1f5aa8'; ctx.beginPath(); ctx.arc(12, 0, 6, 0, Math.PI * 2); ctx.fill();
        } else {
            ctx.beginPath(); ctx.ellipse(-2, -b.r * 0.6 - flap * 3, b.r * 0.7, b.r * 0.35, -0.5, 0, Math.PI * 2); ctx.fill();
            var col = b.k === 'fly' ? '#33363d' : b.k === 'beetle' ? '#f2b82b' : '#f2c12b';
            ctx.fillStyle = col; ctx.beginPath(); ctx.ellipse(0, 0, b.r * 0.8, b.r * 0.6, 0, 0, Math.PI * 2); ctx.fill();
            if (b.k === 'wasp') {
                ctx.fillStyle = '#1a1a1a'; ctx.fillRect(-b.r * 0.35, -b.r * 0.55, 4, b.r * 1.1); ctx.fillRect(b.r * 0.05, -b.r * 0.58, 4, b.r * 1.16);
                ctx.beginPath(); ctx.moveTo(-b.r * 0.8, 0); ctx.lineTo(-b.r * 1.2, 2); ctx.lineTo(-b.r * 0.8, 4); ctx.fill();
            }
            if (b.k === 'beetle') { ctx.strokeStyle = '#9a6a10'; ctx.lineWidth = 2; ctx.beginPath(); ctx.moveTo(-b.r * 0.8, 0); ctx.lineTo(b.r * 0.6, 0); ctx.stroke(); }
            ctx.fillStyle = b.k === 'fly' ? '#b02020' : '#222'; ctx.beginPath(); ctx.arc(b.r * 0.7, -2, b.r * 0.28, 0, Math.PI * 2); ctx.fill();
        }
        ctx.restore();
    }
})();
