// 压扁像素小鸟: pixel birds fly left to right through four pipes. Click a pipe (or press 1–4) to
// slam it shut: every bird inside is squashed. Don't squash the red bomb birds, don't let five
// plain birds escape. Birds come faster and thicker as the squashes add up.
// Rules in RulesSquash (tested by rules.test.js).

var RulesSquash = (function () {
    var W = 800, H = 450, PIPES = [170, 330, 490, 650], PW = 64, GAP_TOP = 130, GAP_BOTTOM = 330;
    var CLOSE = 0.08, SHUT = 0.12, OPEN = 0.2, COOLDOWN = 0.55, MISSES = 5;

    // How far a pipe is closed (0 open … 1 shut) for the time since it was slammed.
    function closedness(t) {
        if (t < 0) return 0;
        if (t < CLOSE) return t / CLOSE;
        if (t < CLOSE + SHUT) return 1;
        if (t < CLOSE + SHUT + OPEN) return 1 - (t - CLOSE - SHUT) / OPEN;
        return 0;
    }
    // The birds a slam of pipe i catches: those whose body is at least half inside the pipe.
    function caught(birds, i) {
        var x = PIPES[i];
        return birds.filter(function (b) { return !b.dead && Math.abs(b.x - x) <= PW / 2; });
    }
    function canSlam(pipe) { return pipe.since >= COOLDOWN; }
    // The multiplier a bird squashed at this combo count scores with (the HUD shows the same).
    var MAX_MULT = 8;
    function multiplier(combo) { return Kit.clamp(combo, 1, MAX_MULT); }
    // Points and penalties of one slam: {points, bombs, combo}. A slam on nothing ends the combo.
    function score(hit, combo) {
        var points = 0, bombs = 0;
        hit.forEach(function (b) {
            if (b.kind === 'bomb') bombs++;
            else { combo++; points += (b.kind === 'gold' ? 50 : 10) * multiplier(combo); }
        });
        if (!hit.length) combo = 0;
        return {points: points, bombs: bombs, combo: combo};
    }
    // What the HUD's line shows: the squashes and the multiplier the last bird was paid with.
    function hud(squashed, combo) { return {a: squashed, b: multiplier(combo)}; }
    function level(squashed) { return 1 + Math.floor(squashed / 12); }
    function spawnGap(lv) { return Math.max(0.35, 1.6 * Math.pow(0.88, lv - 1)); }
    function birdSpeed(lv) { return 90 + lv * 14; }
    // A new bird: mostly plain, some gold (fast, worth more), some bombs from level 2 on.
    function newBird(rng, lv) {
        var r = rng(), kind = r < 0.1 ? 'gold' : (lv >= 2 && r < 0.1 + Math.min(0.25, 0.05 * lv) ? 'bomb' : 'plain');
        var sp = birdSpeed(lv) * (0.8 + rng() * 0.4) * (kind === 'gold' ? 1.4 : 1);
        return {x: -30, y: GAP_TOP + 30 + rng() * (GAP_BOTTOM - GAP_TOP - 60), vx: sp, phase: rng() * 6, kind: kind, dead: false};
    }
    return {W: W, H: H, PIPES: PIPES, PW: PW, GAP_TOP: GAP_TOP, GAP_BOTTOM: GAP_BOTTOM, COOLDOWN: COOLDOWN, MISSES: MISSES,
            closedness: closedness, caught: caught, canSlam: canSlam, multiplier: multiplier, hud: hud, score: score, level: level, spawnGap: spawnGap,
            birdSpeed: birdSpeed, newBird: newBird};
})();

(function () {
    var R = RulesSquash, W = R.W, H = R.H;
    var birds, pipes, splats, misses, squashed, combo, spawnT, saveAcc = 0, popups;
    // Pixel art of the birds: 8×6, '.' empty, letters index the palette of the bird's kind.
    var SPRITE = ['..bbb...', '.bbwkb..', 'bbbbbbo.', 'ybbbbb..', '.yybbb..', '..y..y..'];
    var PAL = {plain: {b: '#4fa3f7', w: '#ffffff', k: '#111111', o: '#ff9f1c', y: '#2f7fd1'},
               gold: {b: '#ffd23f', w: '#ffffff', k: '#111111', o: '#ff6a00', y: '#e0a800'},
               bomb: {b: '#e63946', w: '#ffffff', k: '#111111', o: '#333333', y: '#a4161a'}};

    function save(g) {
        g.saveRound({birds: birds.filter(function (b) { return !b.dead; }), misses: misses, squashed: squashed, combo: combo});
    }
    function fresh() {
        birds = []; splats = []; popups = [];
        pipes = R.PIPES.map(function () { return {since: 9}; });
        misses = 0; squashed = 0; combo = 0; spawnT = 0.8;
    }
    function slam(g, i) {
        var p = pipes[i];
        if (!p || !R.canSlam(p)) return;
        p.since = 0;
        var hit = R.caught(birds, i), res = R.score(hit, combo);
        combo = res.combo;
        hit.forEach(function (b) {
            b.dead = true;
            splats.push({x: R.PIPES[i], y: b.y, kind: b.kind, t: 0});
            if (b.kind !== 'bomb') squashed++;
        });
        g.score += res.points;
        if (res.points) popups.push({x: R.PIPES[i], y: R.GAP_TOP - 10, text: '+' + res.points, t: 0});
        g.play(res.bombs ? 'boom' : (hit.length ? 'squash' : 'slam'));
        if (res.bombs) {
            misses += res.bombs;
            combo = 0;
            if (misses >= R.MISSES) { lose(g); return; }
        }
        save(g);
    }
    function lose(g) {
        g.over({win: false, detail: Kit.format({zh: '压扁了 {n} 只小鸟', en: '{n} birds squashed'}, {n: squashed})});
    }
    function drawBird(ctx, b, flat) {
        var s = 5, pal = PAL[b.kind], flap = Math.sin(b.phase * 3) > 0;
        for (var r = 0; r < SPRITE.length; r++) for (var c = 0; c < 8; c++) {
            var ch = SPRITE[r][c];
            if (ch === '.') continue;
            if (r === 5 && flap) continue;
            ctx.fillStyle = pal[ch];
            if (flat) ctx.fillRect(b.x - 4 * s * 1.6 + c * s * 1.6, b.y - 4 + r * 1.6, s * 1.6, 1.6);
            else ctx.fillRect(Math.round(b.x - 4 * s + c * s), Math.round(b.y - 3 * s + r * s), s, s);
        }
        if (b.kind === 'bomb' && !flat) { ctx.fillStyle = '#ffd23f'; ctx.fillRect(b.x - 5, b.y - 3 * s - 8, 4, 6); }
    }

    Kit.game({
        id: 'game63',
        title: {zh: '压扁像素小鸟', en: 'Squash the Pixel Birds'},
        subtitle: {zh: '在小鸟飞过时合上管道压扁它；别压红色炸弹鸟，漏掉 5 只就输了', en: 'Slam a pipe shut while a bird flies through it; spare the red bombs; 5 misses and it ends'},
        controls: {zh: '点击管道/1-4：合上管道  P：暂停  R：重来  M：声音', en: 'Click a pipe or 1–4: slam it  P: pause  R: restart  M: sound'},
        width: W, height: H, resumePaused: true,
        background: '#6ec6e8', accent: '#3fa34d', panel: '#1f3b2a',
        sounds: {slam: Kit.sfx.click, squash: Kit.sfx.hit, boom: Kit.sfx.boom, escape: Kit.sfx.move, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            fresh();
            save(this);
        },
        restore: function (d) {
            if (!d || !Array.isArray(d.birds) || !(d.misses >= 0 && d.misses < R.MISSES) || !(d.squashed >= 0) || !(d.combo >= 0)) return false;
            var ok = d.birds.every(function (b) {
                return b && typeof b.x === 'number' && typeof b.y === 'number' && b.vx > 0 && PAL[b.kind];
            });
            if (!ok) return false;
            fresh();
            birds = d.birds;
            misses = d.misses; squashed = d.squashed; combo = d.combo;
            return true;
        },
        update: function (dt) {
            var g = this, lv = R.level(squashed);
            pipes.forEach(function (p) { p.since += dt; });
            spawnT -= dt;
            if (spawnT <= 0) {
                birds.push(R.newBird(g.rng, lv));
                spawnT = R.spawnGap(lv) * (0.7 + g.rng() * 0.6);
            }
            birds.forEach(function (b) {
                b.x += b.vx * dt;
                b.phase += dt;
                b.y += Math.sin(b.phase * 4) * 20 * dt;
                b.y = Kit.clamp(b.y, R.GAP_TOP + 20, R.GAP_BOTTOM - 20);
                if (b.x > W + 30 && !b.dead) {
                    b.dead = true;
                    if (b.kind !== 'bomb') { misses++; combo = 0; g.play('escape'); }
                }
            });
            birds = birds.filter(function (b) { return !b.dead; });
            if (misses >= R.MISSES) { lose(g); return; }
            splats.forEach(function (s) { s.t += dt; });
            splats = splats.filter(function (s) { return s.t < 1.2; });
            popups.forEach(function (s) { s.t += dt; });
            popups = popups.filter(function (s) { return s.t < 0.8; });
            saveAcc += dt;
            if (saveAcc > 2) { saveAcc = 0; save(g); }
        },
        idle: function (dt) { if (birds) birds.forEach(function (b) { b.phase += dt; }); },
        onKey: function (k) {
            var i = {'1': 0, '2': 1, '3': 2, '4': 3, j: 0, k: 1, l: 2, ';': 3}[k];
            if (i !== undefined) slam(this, i);
        },
        onPointerDown: function (p) {
            var best = -1, bd = 1e9;
            R.PIPES.forEach(function (x, i) { var d = Math.abs(p.x - x); if (d < bd) { bd = d; best = i; } });
            if (bd < 80) slam(this, best);
        },
        draw: function (ctx) {
            var sky = ctx.createLinearGradient(0, 0, 0, H);
            sky.addColorStop(0, '#6ec6e8'); sky.addColorStop(1, '#c8ecf7');
            ctx.fillStyle = sky;
            ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = '#ffffff';
            [[90, 60], [420, 40], [700, 80]].forEach(function (c) { ctx.fillRect(c[0], c[1], 80, 16); ctx.fillRect(c[0] + 16, c[1] - 12, 44, 12); });
            ctx.fillStyle = '#8bd45b'; ctx.fillRect(0, H - 24, W, 24);
            ctx.fillStyle = '#6bb343'; for (var x = 0; x < W; x += 24) ctx.fillRect(x, H - 24, 12, 6);
            if (!pipes) return;
            // The birds fly behind the pipes' lips.
            birds.forEach(function (b) { drawBird(ctx, b, false); });
            splats.forEach(function (s) {
                ctx.globalAlpha = Math.max(0, 1 - s.t / 1.2);
                drawBird(ctx, {x: s.x, y: (R.GAP_TOP + R.GAP_BOTTOM) / 2, kind: s.kind, phase: 0}, true);
                if (s.kind === 'bomb') { ctx.fillStyle = '#ff9f1c'; ctx.beginPath(); ctx.arc(s.x, (R.GAP_TOP + R.GAP_BOTTOM) / 2, 20 + s.t * 60, 0, Math.PI * 2); ctx.fill(); }
                ctx.globalAlpha = 1;
            });
            var mid = (R.GAP_TOP + R.GAP_BOTTOM) / 2;
            R.PIPES.forEach(function (px, i) {
                var c = R.closedness(pipes[i].since), top = R.GAP_TOP + (mid - R.GAP_TOP) * c, bottom = R.GAP_BOTTOM - (R.GAP_BOTTOM - mid) * c;
                var ready = R.canSlam(pipes[i]);
                var body = ready ? '#3fa34d' : '#2f7a3a', lip = ready ? '#58c262' : '#3f9447';
                ctx.fillStyle = body;
                ctx.fillRect(px - R.PW / 2, 0, R.PW, top - 18);
                ctx.fillRect(px - R.PW / 2, bottom + 18, R.PW, H - 24 - bottom - 18);
                ctx.fillStyle = lip;
                ctx.fillRect(px - R.PW / 2 - 8, top - 20, R.PW + 16, 20);
                ctx.fillRect(px - R.PW / 2 - 8, bottom, R.PW + 16, 20);
                ctx.fillStyle = Kit.rgba('#ffffff', 0.25);
                ctx.fillRect(px - R.PW / 2 + 6, 0, 8, top - 20);
                ctx.fillRect(px - R.PW / 2 + 6, bottom + 20, 8, H - 24 - bottom - 20);
                Kit.fitText(ctx, String(i + 1), px, H - 12, 40, 16, {weight: 'bold', color: '#1f3b2a'});
            });
            popups.forEach(function (s) { Kit.fitText(ctx, s.text, s.x, s.y - s.t * 40, 120, 24, {weight: 'bold', color: '#ffffff'}); });
            Kit.fillRoundRect(ctx, 8, 8, 230, 34, 10, Kit.rgba('#1f3b2a', 0.7));
            Kit.fitText(ctx, Kit.format({zh: '压扁 {a}  连击 ×{b}', en: 'Squashed {a}  Combo ×{b}'}, R.hud(squashed, combo)), 123, 26, 214, 18, {weight: 'bold', color: '#ffffff'});
            Kit.fillRoundRect(ctx, W - 238, 8, 230, 34, 10, Kit.rgba('#1f3b2a', 0.7));
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 级', en: 'Level {n}'}, {n: R.level(squashed)}), W - 190, 26, 80, 18, {weight: 'bold', color: '#ffd23f'});
            for (var m = 0; m < R.MISSES; m++) {
                ctx.fillStyle = m < misses ? '#e63946' : Kit.rgba('#ffffff', 0.4);
                ctx.fillRect(W - 130 + m * 22, 18, 14, 14);
            }
        }
    });
})();
