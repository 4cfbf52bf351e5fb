// 简约打地鼠: a minimal whack-a-mole on nine squares, one for each of the keys 1–9 (1 2 3 the top
// row). Moles come faster with every hit; a mole that gets away or a blow on an empty square is a
// miss, and the third miss ends the round.

var RulesSimpleMoles = (function () {
    var MISSES = 3;
    function pace(hits) {
        return {
            every: Math.max(0.28, 0.9 - 0.012 * hits),
            stay: Math.max(0.35, 1.0 - 0.012 * hits),
            most: Math.min(3, 1 + Math.floor(hits / 15)),
            pick: function () { return 'mole'; }
        };
    }
    // The square of a key: '1' … '9' as they read, top row first; -1 for any other key.
    function square(key) { return /^[1-9]$/.test(key) ? +key - 1 : -1; }
    return {MISSES: MISSES, pace: pace, square: square};
})();

(function () {
    var W = 600, H = 640, R = RulesSimpleMoles, SIZE = 160, GAP = 16, X0 = (W - SIZE * 3 - GAP * 2) / 2, Y0 = 110;
    var game, f, misses, flash = [], saveAcc = 0, streak = 0;

    function save() { game.saveRound({field: f, misses: misses, streak: streak}); }
    function rect(i) { return {x: X0 + (i % 3) * (SIZE + GAP), y: Y0 + Math.floor(i / 3) * (SIZE + GAP)}; }

    function miss(g, i) {
        misses++;
        streak = 0;
        if (i >= 0) flash[i] = {t: 0, color: '#ef5350'};
        g.play('miss');
        if (misses >= R.MISSES) { g.over({win: false, detail: Kit.format({zh: '打中 {n} 只', en: '{n} moles hit'}, {n: g.score})}); return; }
        save();
    }
    function whack(g, i) {
        if (i < 0 || i > 8) return;
        if (Whack.hit(f, i)) {
            g.score++;
            streak++;
            flash[i] = {t: 0, color: '#26a69a'};
            g.play('hit');
            save();
        } else if (!f.holes[i].kind) miss(g, i);
    }

    game = Kit.game({
        id: 'game67',
        title: {zh: '简约打地鼠', en: 'Simple Moles'},
        subtitle: {zh: '按数字键 1–9 或点击方块；漏掉或打空三次结束', en: 'Press 1–9 or tap a square; three misses end the round'},
        controls: {zh: '数字键 1–9 / 点击  P 暂停  R 重来', en: 'Keys 1–9 / tap  P pause  R restart'},
        width: W, height: H,
        background: '#263238',
        accent: '#4db6ac',
        sounds: {hit: {freq: 520, to: 780, dur: 0.07, wave: 'triangle', vol: 0.35}, miss: {freq: 140, dur: 0.12, wave: 'square', vol: 0.2},
                 win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { f = Whack.field(9); misses = 0; streak = 0; flash = []; save(); },
        restore: function (d) {
            if (!d || typeof d.misses !== 'number' || d.misses < 0 || d.misses >= R.MISSES || typeof d.streak !== 'number' || d.streak < 0) return false;
            var fl = Whack.check(d.field, 9, ['mole']);
            if (!fl) return false;
            f = fl; misses = Math.floor(d.misses); streak = Math.floor(d.streak); flash = [];
            return true;
        },
        update: function (dt) {
            var g = this, gone = Whack.step(f, dt, R.pace(this.score), this.rng);
            flash.forEach(function (fl) { if (fl) fl.t += dt; });
            for (var n = 0; n < gone.length && this.state === 'play'; n++) miss(g, gone[n].hole);
            saveAcc += dt;
            if (saveAcc > 2 && this.state === 'play') { saveAcc = 0; save(); }
        },
        onPointerDown: function (p) {
            for (var i = 0; i < 9; i++) {
                var r = rect(i);
                if (p.x >= r.x && p.x < r.x + SIZE && p.y >= r.y && p.y < r.y + SIZE) { whack(this, i); return; }
            }
        },
        onKey: function (k) { whack(this, R.square(k)); },

        draw: function (ctx) {
            ctx.fillStyle = '#263238';
            ctx.fillRect(0, 0, W, H);
            Kit.fitText(ctx, String(this.score), W / 2, 50, 200, 48, {weight: 'bold', color: '#eceff1'});
            Kit.fitText(ctx, Kit.t({zh: '最佳 ', en: 'best ' }) + Math.max(this.best, this.score), X0, 50, 160, 16, {align: 'left', color: '#78909c'});
            for (var m = 0; m < R.MISSES; m++) {
                ctx.fillStyle = m < (misses || 0) ? '#ef5350' : '#455a64';
                ctx.beginPath(); ctx.arc(W - X0 - 12 - m * 26, 50, 9, 0, 7); ctx.fill();
            }
            if (streak >= 5) Kit.fitText(ctx, Kit.format({zh: '连中 {n}', en: 'streak {n}'}, {n: streak}), W / 2, 88, 200, 14, {color: '#4db6ac'});
            for (var i = 0; i < 9; i++) {
                var r = rect(i), hole = f && f.holes[i], fl = flash[i];
                var base = fl && fl.t < 0.25 ? Kit.mix(fl.color, '#37474f', fl.t / 0.25) : '#37474f';
                Kit.fillRoundRect(ctx, r.x, r.y, SIZE, SIZE, 18, base);
                Kit.fitText(ctx, String(i + 1), r.x + 18, r.y + 20, 30, 16, {color: '#78909c'});
                if (hole && hole.kind) {
                    var up = Whack.height(hole), cx = r.x + SIZE / 2, cy = r.y + SIZE / 2 + 8, rad = SIZE * 0.32 * up;
                    ctx.fillStyle = hole.hit >= 0 ? '#80cbc4' : '#eceff1';
                    ctx.beginPath(); ctx.arc(cx, cy, rad, 0, 7); ctx.fill();
                    if (up > 0.5) {
                        ctx.fillStyle = '#263238';
                        ctx.beginPath(); ctx.arc(cx - rad * 0.32, cy - rad * 0.15, rad * 0.1, 0, 7); ctx.arc(cx + rad * 0.32, cy - rad * 0.15, rad * 0.1, 0, 7); ctx.fill();
                        ctx.fillStyle = '#f48fb1'; ctx.beginPath(); ctx.arc(cx, cy + rad * 0.12, rad * 0.09, 0, 7); ctx.fill();
                    }
                }
            }
        }
    });
})();
