// 大鱼吃小鱼: steer a little fish through the sea; eat the fish smaller than you to grow, flee the
// bigger ones. Grow to the level's size to reach the next sea, where bigger hunters are more
// common and everything swims faster. A bite from a bigger fish costs one of three lives; you
// keep your size and are safe for two seconds.

var RulesFish = (function () {
    var W = 960, H = 600, START_R = 18, GOAL_R = 72;
    // What a touch between the player (radius pr) and a fish (radius fr) does:
    // 'eat' when the fish is smaller, 'hurt' when it is bigger, 'bump' when they are about equal.
    function outcome(pr, fr) {
        if (fr < pr * 0.92) return 'eat';
        if (fr > pr * 1.08) return 'hurt';
        return 'bump';
    }
    // Two fish touch when their bodies overlap (a little grace so a graze does not count).
    function touching(ax, ay, ar, bx, by, br) {
        var d = ar + br * 0.75;
        return (ax - bx) * (ax - bx) + (ay - by) * (ay - by) < d * d * 0.8;
    }
    // The player grows by a part of what it ate, counted by area, so small fry alone grow slowly.
    function grow(pr, fr) { return Math.sqrt(pr * pr + fr * fr * 0.3); }
    function points(fr) { return Math.max(1, Math.round(fr / 4)); }
    // Sizes of new fish relative to the player: more hunters in later seas.
    function sizeFor(rng, pr, lv) {
        var bigger = rng() < Math.min(0.55, 0.25 + lv * 0.05);
        var r = bigger ? pr * rng.range(1.15, 2.6) : pr * rng.range(0.3, 0.85);
        return Kit.clamp(r, 6, 150);
    }
    function speedFor(rng, r, lv) { return (40 + rng() * 70 + 900 / (r + 10)) * (1 + (lv - 1) * 0.1); }
    return {W: W, H: H, START_R: START_R, GOAL_R: GOAL_R, outcome: outcome, touching: touching, grow: grow,
            points: points, sizeFor: sizeFor, speedFor: speedFor};
})();

(function () {
    var R = RulesFish, W = R.W, H = R.H;
    var lv, me, fish, lives, rng, spawnT, safe, pops, banner, saveT, target, bubbles, weeds, t = 0;
    var HUES = [20, 45, 90, 170, 200, 280, 320];

    function save(g) {
        g.saveRound({lv: lv, me: {x: me.x, y: me.y, r: me.r}, fish: fish, lives: lives, rng: rng.state(), spawnT: spawnT});
    }
    function startLevel(g, n) {
        lv = n; me = {x: W / 2, y: H / 2, r: R.START_R, face: 1, chomp: 0}; fish = []; spawnT = 0; safe = 2; banner = 2;
        target = null;
        for (var i = 0; i < 6; i++) spawn(true);
        save(g);
    }
    function spawn(anywhere) {
        var r = R.sizeFor(rng, me.r, lv), left = rng() < 0.5, sp = R.speedFor(rng, r, lv);
        var x = anywhere ? rng.range(0, W) : (left ? -r - 10 : W + r + 10);
        if (anywhere && Math.abs(x - me.x) < 200) x = (x + W / 2) % W;
        fish.push({x: x, y: rng.range(60, H - 40), r: r, vx: left ? sp : -sp, ph: rng() * 6, hue: HUES[rng.int(HUES.length)]});
    }
    function swim(dt) {
        t += dt;
        fish.forEach(function (f) { f.ph += dt * 2; f.x += f.vx * dt; f.y += Math.sin(f.ph) * 12 * dt; });
        fish = fish.filter(function (f) { return f.x > -f.r - 40 && f.x < W + f.r + 40; });
    }

    Kit.game({
        id: 'game11',
        resumePaused: true,
        title: {zh: '大鱼吃小鱼', en: 'Big Fish, Little Fish'},
        subtitle: {zh: '吃比你小的鱼长大，躲开比你大的鱼', en: 'Eat the fish smaller than you to grow; flee the bigger ones'},
        controls: {zh: '鼠标/触摸：游向那里  方向键/WASD：游动  P：暂停  R：重来  M：声音',
                   en: 'Mouse/touch: swim there  Arrows/WASD: swim  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#062a47', accent: '#ffb547', panel: 'rgba(4,30,52,0.94)',
        sounds: {eat: {freq: 420, to: 220, dur: 0.08, wave: 'square', vol: 0.25}, hurt: Kit.sfx.hit, level: Kit.sfx.win,
                 lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            rng = Kit.rng(); lives = 3; pops = []; saveT = 0;
            startLevel(this, 1);
        },
        restore: function (d) {
            if (!d || !(d.lv >= 1 && d.lv < 1000) || !(d.lives >= 1 && d.lives <= 3) || !d.me || !isFinite(d.me.x) || !isFinite(d.me.y) ||
                !(d.me.r >= R.START_R && d.me.r < R.GOAL_R) || !Array.isArray(d.fish) || d.fish.length > 200 ||
                !d.fish.every(function (f) { return f && isFinite(f.x) && isFinite(f.y) && f.r > 0 && isFinite(f.vx) && isFinite(f.hue); }) ||
                typeof d.rng !== 'number' || !isFinite(d.spawnT)) return false;
            lv = d.lv; lives = d.lives; fish = d.fish; rng = Kit.rng(d.rng); spawnT = d.spawnT;
            me = {x: Kit.clamp(d.me.x, 0, W), y: Kit.clamp(d.me.y, 0, H), r: d.me.r, face: 1, chomp: 0};
            safe = 2; banner = 0; pops = []; saveT = 0; target = null;
            return true;
        },
        update: function (dt) {
            var k = this.keys, sp = 300 - me.r * 1.5, dx = 0, dy = 0;
            if (k.ArrowLeft || k.a) dx -= 1;
            if (k.ArrowRight || k.d) dx += 1;
            if (k.ArrowUp || k.w) dy -= 1;
            if (k.ArrowDown || k.s) dy += 1;
            if (dx || dy) { target = null; var n = Math.sqrt(dx * dx + dy * dy); me.x += dx / n * sp * dt; me.y += dy / n * sp * dt; if (dx) me.face = dx; }
            else if (target) {
                var tx = target.x - me.x, ty = target.y - me.y, d = Math.sqrt(tx * tx + ty * ty);
                if (d > 2) { var s = Math.min(d, sp * dt); me.x += tx / d * s; me.y += ty / d * s; if (Math.abs(tx) > 4) me.face = tx > 0 ? 1 : -1; }
            }
            me.x = Kit.clamp(me.x, me.r, W - me.r); me.y = Kit.clamp(me.y, me.r, H - me.r);
            if (safe > 0) safe -= dt;
            if (banner > 0) banner -= dt;
            if (me.chomp > 0) me.chomp -= dt;
            spawnT -= dt;
            if (spawnT <= 0 && fish.length < 14 + lv) { spawn(false); spawnT = Math.max(0.4, 1.2 - lv * 0.1) * rng.range(0.6, 1.4); }
            swim(dt);
            for (var i = fish.length - 1; i >= 0; i--) {
                var f = fish[i];
                if (!R.touching(me.x, me.y, me.r, f.x, f.y, f.r)) continue;
                var res = R.outcome(me.r, f.r);
                if (res === 'eat') {
                    fish.splice(i, 1);
                    me.r = Math.min(R.GOAL_R, R.grow(me.r, f.r)); me.chomp = 0.2;
                    var pts = R.points(f.r) * lv;
                    this.score += pts; this.play('eat');
                    pops.push({x: f.x, y: f.y, t: 0.8, text: '+' + pts});
                    if (me.r >= R.GOAL_R) {
                        this.play('level'); this.score += 50 * lv;
                        startLevel(this, lv + 1);
                        return;
                    }
                    save(this);
                } else if (res === 'hurt' && safe <= 0) {
                    lives--; safe = 2; this.play('hurt');
                    if (lives <= 0) {
                        this.over({win: false, title: {zh: '被吃掉了', en: 'Eaten!'}, detail: Kit.format({zh: '第 {n} 片海', en: 'Sea {n}'}, {n: lv})});
                        return;
                    }
                    save(this);
                }
            }
            pops.forEach(function (p) { p.t -= dt; p.y -= 30 * dt; });
            pops = pops.filter(function (p) { return p.t > 0; });
            saveT += dt;
            if (saveT > 2) { saveT = 0; save(this); }
        },
        idle: function (dt) {
            if (!fish) { // a sea to look at behind the start screen
                rng = Kit.rng(11); lv = 1; lives = 3; pops = []; me = {x: W / 2, y: H / 2, r: R.START_R, face: 1, chomp: 0}; fish = [];
                for (var i = 0; i < 10; i++) spawn(true);
            }
            swim(dt);
        },
        onPointerMove: function (p) { if (p.down || !p.touch) target = {x: p.x, y: p.y}; },
        onPointerDown: function (p) { target = {x: p.x, y: p.y}; },
        draw: function (ctx) {
            var sea = ctx.createLinearGradient(0, 0, 0, H);
            sea.addColorStop(0, '#1f7fb8'); sea.addColorStop(0.5, '#0d4f80'); sea.addColorStop(1, '#062a47');
            ctx.fillStyle = sea; ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = 'rgba(255,255,255,0.06)';
            for (var i = 0; i < 5; i++) { ctx.beginPath(); ctx.moveTo(120 + i * 190, 0); ctx.lineTo(180 + i * 190, 0); ctx.lineTo(90 + i * 190 + 40, H); ctx.lineTo(30 + i * 190, H); ctx.fill(); }
            ctx.fillStyle = '#c9a66b'; ctx.beginPath(); ctx.moveTo(0, H);
            for (var x = 0; x <= W; x += 80) ctx.quadraticCurveTo(x + 40, H - 30 - (x % 160 ? 8 : 0), x + 80, H - 18);
            ctx.lineTo(W, H); ctx.fill();
            if (!weeds) { var wr = Kit.rng(11); weeds = []; for (var w = 0; w < 9; w++) weeds.push([wr() * W, 60 + wr() * 110, wr() * 6]); }
            ctx.strokeStyle = '#2e8b57'; ctx.lineWidth = 7; ctx.lineCap = 'round';
            weeds.forEach(function (w) {
                ctx.beginPath(); ctx.moveTo(w[0], H - 14);
                ctx.quadraticCurveTo(w[0] + Math.sin(t + w[2]) * 18, H - w[1] / 2, w[0] + Math.sin(t * 1.3 + w[2]) * 10, H - w[1]); ctx.stroke();
            });
            if (!bubbles) { var br = Kit.rng(12); bubbles = []; for (var b = 0; b < 14; b++) bubbles.push([br() * W, br() * H, 2 + br() * 5]); }
            ctx.strokeStyle = 'rgba(255,255,255,0.35)'; ctx.lineWidth = 1.5;
            bubbles.forEach(function (b) { var y = (b[1] - t * 30 * (1 + b[2] / 5)) % H; if (y < 0) y += H; ctx.beginPath(); ctx.arc(b[0], y, b[2], 0, Math.PI * 2); ctx.stroke(); });
            if (!fish) return;
            fish.forEach(function (f) { drawFish(ctx, f.x, f.y, f.r, f.vx >= 0 ? 1 : -1, f.hue, me && R.outcome(me.r, f.r), f.ph, 0); });
            if (this.state !== 'start' && !(safe > 0 && Math.floor(safe * 8) % 2)) drawFish(ctx, me.x, me.y, me.r, me.face, -1, 'me', t * 3, me.chomp);
            for (i = 0; i < 3; i++) { ctx.fillStyle = i < lives ? '#ffb547' : 'rgba(255,255,255,0.2)'; drawMini(ctx, 30 + i * 34, 26); }
            // The HUD keeps a dark band of its own: fish swim beneath it and the light plays on the water.
            ctx.fillStyle = 'rgba(0,20,45,0.6)'; ctx.fillRect(0, 0, W, 48);
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 片海', en: 'Sea {n}'}, {n: lv}), W / 2, 24, 240, 22, {weight: 'bold', color: '#e0f4ff'});
            // growth bar
            var frac = Kit.clamp((me.r - R.START_R) / (R.GOAL_R - R.START_R), 0, 1);
            Kit.fillRoundRect(ctx, W - 230, 14, 210, 20, 10, 'rgba(0,0,0,0.35)');
            Kit.fillRoundRect(ctx, W - 228, 16, Math.max(16, 206 * frac), 16, 8, '#ffb547');
            Kit.fitText(ctx, {zh: '成长', en: 'Growth'}, W - 240, 24, 80, 16, {align: 'right', color: '#e0f4ff'});
            pops.forEach(function (p) { ctx.globalAlpha = Kit.clamp(p.t / 0.8, 0, 1); Kit.fitText(ctx, p.text, p.x, p.y, 80, 20, {weight: 'bold', color: '#fff3b0'}); });
            ctx.globalAlpha = 1;
            if (banner > 0 && this.state === 'play') {
                ctx.globalAlpha = Kit.clamp(banner, 0, 1);
                ctx.fillStyle = 'rgba(0,20,45,0.6)'; ctx.fillRect(0, H / 2 - 122, W, 64);
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 片海：长到最大！', en: 'Sea {n}: grow to full size!'}, {n: lv}), W / 2, H / 2 - 90, W - 100, 40, {weight: 'bold', color: '#ffffff'});
                ctx.globalAlpha = 1;
            }
        }
    });

    function drawMini(ctx, x, y) {
        ctx.beginPath(); ctx.ellipse(x, y, 11, 7, 0, 0, Math.PI * 2); ctx.fill();
        ctx.beginPath(); ctx.moveTo(x - 8, y); ctx.lineTo(x - 17, y - 7); ctx.lineTo(x - 17, y + 7); ctx.fill();
    }
    // A fish facing `dir` (1 right, -1 left). Hunters bigger than the player look dark and toothy.
    function drawFish(ctx, x, y, r, dir, hue, rel, ph, chomp) {
        var body, fin;
        if (rel === 'me') { body = '#ff9a2e'; fin = '#ffd166'; }
        else if (rel === 'hurt') { body = Kit.hsl(hue, 35, 32); fin = Kit.hsl(hue, 40, 22); }
        else { body = Kit.hsl(hue, 75, 62); fin = Kit.hsl(hue, 80, 48); }
        ctx.save(); ctx.translate(x, y); ctx.scale(dir, 1);
        var wag = Math.sin(ph * 3) * r * 0.15;
        ctx.fillStyle = fin;
        ctx.beginPath(); ctx.moveTo(-r * 0.8, 0); ctx.lineTo(-r * 1.45, -r * 0.6 + wag); ctx.lineTo(-r * 1.35, wag); ctx.lineTo(-r * 1.45, r * 0.6 + wag); ctx.closePath(); ctx.fill();
        ctx.beginPath(); ctx.moveTo(-r * 0.3, -r * 0.55); ctx.quadraticCurveTo(0, -r * 1.05, r * 0.35, -r * 0.55); ctx.fill();
        ctx.fillStyle = body; ctx.beginPath(); ctx.ellipse(0, 0, r, r * 0.62, 0, 0, Math.PI * 2); ctx.fill();
        if (rel === 'me') { ctx.fillStyle = '#ffffff'; ctx.fillRect(-r * 0.2, -r * 0.58, r * 0.16, r * 1.16); }
        else if (rel !== 'hurt') { ctx.fillStyle = 'rgba(255,255,255,0.25)'; ctx.beginPath(); ctx.ellipse(r * 0.1, r * 0.22, r * 0.6, r * 0.22, 0, 0, Math.PI * 2); ctx.fill(); }
        ctx.fillStyle = '#fff'; ctx.beginPath(); ctx.arc(r * 0.52, -r * 0.18, r * 0.2, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#111'; ctx.beginPath(); ctx.arc(r * 0.58, -r * 0.18, r * 0.1, 0, Math.PI * 2); ctx.fill();
        if (rel === 'hurt') {
            ctx.strokeStyle = '#111'; ctx.lineWidth = Math.max(1.5, r * 0.06); ctx.beginPath(); ctx.moveTo(r * 0.35, -r * 0.42); ctx.lineTo(r * 0.72, -r * 0.3); ctx.stroke();
            ctx.fillStyle = '#fff';
            for (var i = 0; i < 3; i++) { ctx.beginPath(); ctx.moveTo(r * (0.62 + i * 0.1), r * 0.18); ctx.lineTo(r * (0.67 + i * 0.1), r * 0.34); ctx.lineTo(r * (0.72 + i * 0.1), r * 0.18); ctx.fill(); }
        } else {
            var open = chomp > 0 ? 0.35 : 0.08;
            ctx.fillStyle = '#3a1010'; ctx.beginPath(); ctx.moveTo(r * 1.0, r * 0.12); ctx.lineTo(r * 0.7, r * 0.16); ctx.lineTo(r * 1.0, r * (0.16 + open)); ctx.fill();
        }
        ctx.restore();
    }
})();
