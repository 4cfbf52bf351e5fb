// 打地鼠: whack the moles in a garden of nine holes. Each level lasts thirty seconds and asks for a
// score; moles come faster, stay shorter and more at once as the levels go on. Golden moles are
// worth three times as much; hitting a bomb costs one of three lives.

var RulesMoles = (function () {
    var LEVEL_TIME = 30, LIVES = 3, WORTH = {mole: 10, gold: 30, bomb: 0};
    function target(level) { return 120 + 50 * (level - 1); }
    function pace(level) {
        var bomb = Math.min(0.25, 0.06 + 0.03 * (level - 1)), gold = 0.08;
        return {
            every: Math.max(0.3, 0.95 - 0.08 * (level - 1)),
            stay: Math.max(0.4, 1.1 - 0.08 * (level - 1)),
            most: Math.min(4, 1 + Math.floor((level + 1) / 2)),
            pick: function (rng) { var x = rng(); return x < bomb ? 'bomb' : x < bomb + gold ? 'gold' : 'mole'; }
        };
    }
    return {LEVEL_TIME: LEVEL_TIME, LIVES: LIVES, WORTH: WORTH, target: target, pace: pace};
})();

(function () {
    var W = 800, H = 600, R = RulesMoles, KINDS = ['mole', 'gold', 'bomb'];
    var HOLES = [];
    [[0, 250, 0.8], [1, 375, 0.9], [2, 510, 1.0]].forEach(function (row) {
        for (var c = 0; c < 3; c++) HOLES.push({x: 400 + (c - 1) * 230 * row[2], y: row[1], s: row[2]});
    });
    // Number keys as on a number pad: 7 8 9 the back row, 1 2 3 the front row.
    var PAD = {7: 0, 8: 1, 9: 2, 4: 3, 5: 4, 6: 5, 1: 6, 2: 7, 3: 8};
    var game, f, lv, levelScore, lives, left, pace, cursor = 4, keyed = false, mouse = {x: W / 2, y: H / 2}, swing = 0, pops = [], saveAcc = 0, banner = 0;

    function save() { game.saveRound({level: lv, levelScore: levelScore, lives: lives, left: Math.round(left * 10) / 10, field: f}); }

    function startLevel(n) {
        lv = n; levelScore = 0; left = R.LEVEL_TIME; pace = R.pace(n); banner = 1.6;
        f = Whack.field(9);
        save();
    }

    function whack(g, i) {
        swing = 0.15;
        var h = HOLES[i], kind = Whack.hit(f, i);
        if (!kind) { g.play('miss'); return; }
        if (kind === 'bomb') {
            lives--;
            pops.push({x: h.x, y: h.y - 80 * h.s, text: Kit.t({zh: '炸弹！', en: 'Bomb!'}), color: '#ff8a80', t: 0});
            g.play('boom');
            if (lives <= 0) {
                g.over({win: false, title: {zh: '炸弹把锤子炸飞了', en: 'Blown up'}, detail: Kit.format({zh: '到达第 {n} 关', en: 'Reached level {n}'}, {n: lv})});
                return;
            }
        } else {
            var pts = R.WORTH[kind];
            g.score += pts; levelScore += pts;
            pops.push({x: h.x, y: h.y - 80 * h.s, text: '+' + pts, color: kind === 'gold' ? '#ffd54f' : '#fff', t: 0});
            g.play(kind === 'gold' ? 'gold' : 'hit');
        }
        save();
    }

    function holeAt(p) {
        for (var i = 0; i < HOLES.length; i++) {
            var h = HOLES[i];
            if (Math.abs(p.x - h.x) < 85 * h.s && p.y > h.y - 120 * h.s && p.y < h.y + 35 * h.s) return i;
        }
        return -1;
    }

    // A text over the scene on a dark backing of its own, so whatever lies behind it never washes it out.
    function tag(ctx, text, x, y, w, size, opts) {
        var l = Kit.layoutText(ctx, text, w, size, opts), tw = 0;
        l.lines.forEach(function (line) { tw = Math.max(tw, ctx.measureText(line).width); });
        var pad = l.size * 0.35;
        Kit.fillRoundRect(ctx, x - tw / 2 - pad, y - l.height / 2 - pad * 0.3, tw + 2 * pad, l.height + pad * 0.6, pad, 'rgba(62,39,35,0.9)');
        Kit.fitText(ctx, text, x, y, w, size, opts);
    }
    function drawFigure(ctx, kind, x, y, s, up, stunned) {
        ctx.save();
        ctx.beginPath();
        ctx.rect(x - 100 * s, y - 200 * s, 200 * s, 200 * s); // the hole's rim hides what is below
        ctx.clip();
        var by = y + (1 - up) * 110 * s;
        if (kind === 'bomb') {
            ctx.fillStyle = '#263238'; ctx.beginPath(); ctx.arc(x, by - 45 * s, 38 * s, 0, 7); ctx.fill();
            ctx.fillStyle = '#546e7a'; ctx.fillRect(x - 10 * s, by - 92 * s, 20 * s, 14 * s);
            ctx.strokeStyle = '#8d6e63'; ctx.lineWidth = 4 * s; ctx.beginPath(); ctx.moveTo(x, by - 92 * s); ctx.quadraticCurveTo(x + 14 * s, by - 110 * s, x + 24 * s, by - 104 * s); ctx.stroke();
            ctx.fillStyle = Math.sin(performance.now() / 60) > 0 ? '#ffeb3b' : '#ff7043'; ctx.beginPath(); ctx.arc(x + 26 * s, by - 105 * s, 6 * s, 0, 7); ctx.fill();
            ctx.fillStyle = 'rgba(255,255,255,0.3)'; ctx.beginPath(); ctx.arc(x - 13 * s, by - 58 * s, 10 * s, 0, 7); ctx.fill();
        } else {
            var fur = kind === 'gold' ? '#ffca28' : '#8d6e63';
            ctx.fillStyle = fur;
            ctx.beginPath(); ctx.ellipse(x, by - 40 * s, 44 * s, 62 * s, 0, 0, 7); ctx.fill();
            ctx.fillStyle = kind === 'gold' ? '#fff3c4' : '#d7ccc8';
            ctx.beginPath(); ctx.ellipse(x, by - 30 * s, 26 * s, 22 * s, 0, 0, 7); ctx.fill();
            ctx.fillStyle = '#f48fb1'; ctx.beginPath(); ctx.ellipse(x, by - 44 * s, 10 * s, 7 * s, 0, 0, 7); ctx.fill();
            ctx.strokeStyle = '#3e2723'; ctx.fillStyle = '#3e2723'; ctx.lineWidth = 3 * s;
            if (stunned) {
                [-1, 1].forEach(function (k) { var ex = x + k * 17 * s, ey = by - 68 * s; ctx.beginPath(); ctx.moveTo(ex - 6 * s, ey - 6 * s); ctx.lineTo(ex + 6 * s, ey + 6 * s); ctx.moveTo(ex + 6 * s, ey - 6 * s); ctx.lineTo(ex - 6 * s, ey + 6 * s); ctx.stroke(); });
            } else {
                ctx.beginPath(); ctx.arc(x - 17 * s, by - 68 * s, 6 * s, 0, 7); ctx.arc(x + 17 * s, by - 68 * s, 6 * s, 0, 7); ctx.fill();
            }
            ctx.fillStyle = '#fff'; ctx.fillRect(x - 6 * s, by - 36 * s, 5 * s, 8 * s); ctx.fillRect(x + 1 * s, by - 36 * s, 5 * s, 8 * s);
            ctx.fillStyle = '#f8bbd0'; ctx.beginPath(); ctx.ellipse(x - 44 * s, by - 20 * s, 12 * s, 8 * s, 0.4, 0, 7); ctx.ellipse(x + 44 * s, by - 20 * s, 12 * s, 8 * s, -0.4, 0, 7); ctx.fill();
            if (kind === 'gold') { ctx.fillStyle = '#fff'; ctx.beginPath(); ctx.arc(x + 24 * s, by - 88 * s, 4 * s, 0, 7); ctx.arc(x - 28 * s, by - 78 * s, 3 * s, 0, 7); ctx.fill(); }
        }
        ctx.restore();
    }

    function drawHammer(ctx, x, y) {
        ctx.save();
        ctx.translate(x, y);
        ctx.rotate(swing > 0 ? -0.2 : -0.9);
        ctx.fillStyle = '#a1887f'; ctx.fillRect(-5, -10, 10, 80);
        Kit.fillRoundRect(ctx, -34, -34, 68, 30, 8, '#e53935');
        Kit.fillRoundRect(ctx, -34, -34, 10, 30, 4, '#ffcdd2');
        Kit.fillRoundRect(ctx, 24, -34, 10, 30, 4, '#ffcdd2');
        ctx.restore();
    }

    game = Kit.game({
        id: 'game61',
        resumePaused: true,
        title: {zh: '打地鼠', en: 'Whack the Moles'},
        subtitle: {zh: '每关 30 秒达到目标分；金地鼠三倍分，别砸炸弹', en: 'Reach each level\'s score in 30 s; gold moles pay triple, never hit a bomb'},
        controls: {zh: '点击地鼠  数字键 1–9 或方向键+空格  P 暂停  R 重来', en: 'Click a mole  Keys 1–9 or arrows+Space  P pause  R restart'},
        width: W, height: H,
        background: '#7cb342',
        accent: '#ffd54f',
        sounds: {hit: Kit.sfx.hit, gold: Kit.sfx.score, boom: Kit.sfx.boom, miss: {freq: 160, dur: 0.05, wave: 'noise', vol: 0.2},
                 up: Kit.sfx.win, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { lives = R.LIVES; pops = []; startLevel(1); },
        restore: function (d) {
            if (!d || typeof d.level !== 'number' || d.level < 1 || d.level > 999 || typeof d.levelScore !== 'number' || d.levelScore < 0 ||
                typeof d.lives !== 'number' || d.lives < 1 || d.lives > R.LIVES || typeof d.left !== 'number' || !(d.left > 0 && d.left <= R.LEVEL_TIME)) return false;
            var fl = Whack.check(d.field, 9, KINDS);
            if (!fl) return false;
            lv = Math.floor(d.level); levelScore = d.levelScore; lives = d.lives; left = d.left; f = fl; pace = R.pace(lv); pops = [];
            return true;
        },
        update: function (dt) {
            Whack.step(f, dt, pace, this.rng);
            left -= dt;
            swing = Math.max(0, swing - dt);
            banner = Math.max(0, banner - dt);
            pops.forEach(function (p) { p.t += dt; });
            pops = pops.filter(function (p) { return p.t < 0.8; });
            if (left <= 0) {
                if (levelScore >= R.target(lv)) { this.play('up'); startLevel(lv + 1); }
                else this.over({win: false, title: {zh: '没达到目标', en: 'Target missed'}, detail: Kit.format({zh: '止步第 {n} 关', en: 'Stopped at level {n}'}, {n: lv})});
                return;
            }
            saveAcc += dt;
            if (saveAcc > 2) { saveAcc = 0; save(); }
        },
        onPointerMove: function (p) { mouse = p; keyed = false; },
        onPointerDown: function (p) {
            mouse = p; keyed = false;
            var i = holeAt(p);
            if (i >= 0) whack(this, i); else swing = 0.15;
        },
        onKey: function (k) {
            if (PAD[k] !== undefined) { cursor = PAD[k]; keyed = true; whack(this, cursor); return; }
            var d = {ArrowLeft: -1, a: -1, ArrowRight: 1, d: 1, ArrowUp: -3, w: -3, ArrowDown: 3, s: 3}[k];
            if (d) {
                keyed = true;
                var next = cursor + d;
                if (next >= 0 && next < 9 && (Math.abs(d) === 3 || Math.floor(next / 3) === Math.floor(cursor / 3))) cursor = next;
            } else if (k === ' ' || k === 'Enter') { keyed = true; whack(this, cursor); }
        },

        draw: function (ctx) {
            var sky = ctx.createLinearGradient(0, 0, 0, 170);
            sky.addColorStop(0, '#81d4fa'); sky.addColorStop(1, '#e1f5fe');
            ctx.fillStyle = sky; ctx.fillRect(0, 0, W, 170);
            ctx.fillStyle = '#9ccc65'; ctx.beginPath(); ctx.ellipse(200, 175, 260, 50, 0, Math.PI, 0); ctx.ellipse(640, 180, 300, 60, 0, Math.PI, 0); ctx.fill();
            ctx.fillStyle = '#7cb342'; ctx.fillRect(0, 170, W, H - 170);
            ctx.fillStyle = '#8bc34a';
            for (var gx = 0; gx < 12; gx++) { ctx.beginPath(); ctx.ellipse((gx * 97) % W, 210 + (gx * 53) % 380, 30, 8, 0, 0, 7); ctx.fill(); }
            HOLES.forEach(function (h, i) {
                ctx.fillStyle = '#4e342e'; ctx.beginPath(); ctx.ellipse(h.x, h.y, 75 * h.s, 26 * h.s, 0, 0, 7); ctx.fill();
                ctx.fillStyle = '#3e2723'; ctx.beginPath(); ctx.ellipse(h.x, h.y + 3 * h.s, 62 * h.s, 18 * h.s, 0, 0, 7); ctx.fill();
                var hole = f && f.holes[i];
                if (hole && hole.kind) drawFigure(ctx, hole.kind, h.x, h.y, h.s, Whack.height(hole), hole.hit >= 0);
                ctx.fillStyle = '#6d4c41'; ctx.beginPath(); ctx.ellipse(h.x, h.y + 10 * h.s, 78 * h.s, 16 * h.s, 0, 0, Math.PI); ctx.fill();
                if (keyed && i === cursor && game.state === 'play') Kit.strokeRoundRect(ctx, h.x - 85 * h.s, h.y - 125 * h.s, 170 * h.s, 160 * h.s, 14, '#fff59d', 3);
                var keyNo = Object.keys(PAD).filter(function (k) { return PAD[k] === i; })[0];
                tag(ctx, keyNo, h.x + 70 * h.s, h.y + 22 * h.s, 30, 15 * h.s, {weight: 'bold', color: '#ffffff'});
            });
            // The header: level, time, lives and the level's score against its target.
            Kit.fillRoundRect(ctx, 16, 12, W - 32, 56, 16, 'rgba(255,255,255,0.85)');
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: lv || 1}), 36, 40, 120, 24, {align: 'left', weight: 'bold', color: '#3f6b22'});
            var tl = left === undefined ? R.LEVEL_TIME : Math.max(0, left);
            Kit.fitText(ctx, Math.ceil(tl) + 's', 200, 40, 80, 26, {weight: 'bold', color: tl < 6 ? '#e53935' : '#33691e'});
            var need = R.target(lv || 1), prog = Kit.clamp((levelScore || 0) / need, 0, 1);
            Kit.fillRoundRect(ctx, 260, 30, 260, 20, 10, '#dcedc8');
            Kit.fillRoundRect(ctx, 260, 30, Math.max(20, 260 * prog), 20, 10, prog >= 1 ? '#ffb300' : '#7cb342');
            Kit.fitText(ctx, (levelScore || 0) + ' / ' + need, 390, 41, 240, 14, {weight: 'bold', color: '#1b3a0c'});
            Kit.fitText(ctx, Kit.t({zh: '总分 ', en: 'Score '}) + game.score, 600, 40, 120, 18, {weight: 'bold', color: '#33691e'});
            for (var l = 0; l < R.LIVES; l++) {
                ctx.fillStyle = l < (lives === undefined ? R.LIVES : lives) ? '#e53935' : '#cfd8dc';
                ctx.beginPath(); ctx.arc(700 + l * 26 - 5, 36, 6, Math.PI, 0); ctx.arc(700 + l * 26 + 5, 36, 6, Math.PI, 0); ctx.lineTo(700 + l * 26, 50); ctx.fill();
            }
            pops.forEach(function (p) { tag(ctx, p.text, p.x, p.y - p.t * 60, 160, 30, {weight: 'bold', color: p.color}); });
            if (banner > 0 && game.state === 'play') {
                Kit.fillRoundRect(ctx, W / 2 - 200, 110, 400, 80, 20, 'rgba(51,105,30,0.94)');
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 关：30 秒内得 {t} 分', en: 'Level {n}: score {t} in 30 s'}, {n: lv, t: R.target(lv)}), W / 2, 150, 370, 26, {weight: 'bold', color: '#fff'});
            }
            if (game.state === 'play' && !keyed) drawHammer(ctx, mouse.x, mouse.y);
        }
    });
})();
