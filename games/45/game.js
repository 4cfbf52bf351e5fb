// 锅打灰太狼: grey wolves sneak up behind the haystacks and bushes of a sheep meadow; bop them with a
// frying pan before they duck away. A wolf in a hat takes two blows. Sheep pop up too: hitting one
// costs a heart. Wolves hit one after the other build a combo. Ninety seconds; the wolves grow
// bolder as the clock runs down.

var RulesWolf = (function () {
    var ROUND = 90, HEARTS = 3, COMBO_MAX = 4, GOAL = 1200;
    // The pace after `elapsed` seconds of the round.
    function pace(elapsed) {
        var k = Kit.clamp(elapsed / ROUND, 0, 1), sheep = 0.12 + 0.1 * k, hat = 0.05 + 0.15 * k;
        return {
            every: 0.9 - 0.5 * k, stay: 1.1 - 0.5 * k, most: k < 0.3 ? 2 : k < 0.7 ? 3 : 4,
            pick: function (rng) { var x = rng(); return x < sheep ? 'sheep' : x < sheep + hat ? 'hat' : 'wolf'; }
        };
    }
    // What a blow on a figure does: {points, combo, hearts, stays: kind it becomes and keeps standing}.
    function blow(kind, combo) {
        if (kind === 'sheep') return {points: 0, combo: 0, hearts: -1, stays: null};
        if (kind === 'hat') return {points: 0, combo: combo, hearts: 0, stays: 'wolf'};
        var c = Math.min(COMBO_MAX, combo + 1);
        return {points: 10 * c, combo: c, hearts: 0, stays: null};
    }
    // The end of the clock: the wolves are chased off only by a score of GOAL or more.
    function timeUp(score) { return {win: score >= GOAL}; }
    return {ROUND: ROUND, HEARTS: HEARTS, GOAL: GOAL, pace: pace, blow: blow, timeUp: timeUp};
})();

(function () {
    var W = 800, H = 600, R = RulesWolf, KINDS = ['wolf', 'hat', 'sheep'];
    var SPOTS = [
        {x: 130, y: 300, s: 0.8, cover: 'hay'}, {x: 310, y: 300, s: 0.8, cover: 'hay'}, {x: 490, y: 300, s: 0.8, cover: 'hay'}, {x: 670, y: 300, s: 0.8, cover: 'hay'},
        {x: 210, y: 480, s: 1, cover: 'bush'}, {x: 400, y: 480, s: 1, cover: 'bush'}, {x: 590, y: 480, s: 1, cover: 'bush'}
    ];
    var game, f, hearts, combo, cursor = 5, keyed = false, pan = {x: W / 2, y: H / 2}, swing = 0, pops = [], saveAcc = 0;

    // A text over the meadow on a dark backing of its own, so the sky, hay or a sheep behind it
    // never washes it out.
    function tag(ctx, text, x, y, w, size, opts) {
        var l = Kit.layoutText(ctx, text, w, size, opts), tw = 0;
        l.lines.forEach(function (line) { tw = Math.max(tw, ctx.measureText(line).width); });
        var pad = l.size * 0.35;
        Kit.fillRoundRect(ctx, x - tw / 2 - pad, y - l.height / 2 - pad * 0.3, tw + 2 * pad, l.height + pad * 0.6, pad, 'rgba(38,50,56,0.92)');
        Kit.fitText(ctx, text, x, y, w, size, opts);
    }

    function save() { game.saveRound({field: f, hearts: hearts, combo: combo}); }

    function bop(g, i) {
        swing = 0.18;
        var s = SPOTS[i];
        if (!s) return;
        pan = {x: s.x + 40 * s.s, y: s.y - 110 * s.s};
        var kind = Whack.hit(f, i);
        if (!kind) { g.play('swish'); return; }
        var r = R.blow(kind, combo);
        combo = r.combo;
        if (r.stays) { // the hat flies off; the wolf stands a little longer
            var h = f.holes[i];
            h.kind = r.stays; h.hit = -1; h.stay += 0.4;
            pops.push({x: s.x, y: s.y - 150 * s.s, text: Kit.t({zh: '帽子飞了！', en: 'Hat off!'}), color: '#fff', t: 0});
            g.play('clang');
        } else if (r.hearts < 0) {
            hearts += r.hearts;
            pops.push({x: s.x, y: s.y - 150 * s.s, text: Kit.t({zh: '是小羊！', en: 'A sheep!'}), color: '#ffab9f', t: 0});
            g.play('baa');
            if (hearts <= 0) { g.over({win: false, title: {zh: '小羊们生气了', en: 'The sheep are cross'}}); return; }
        } else {
            g.score += r.points;
            pops.push({x: s.x, y: s.y - 150 * s.s, text: '+' + r.points + (combo > 1 ? ' ×' + combo : ''), color: '#ffee58', t: 0});
            g.play('bonk');
        }
        save();
    }

    function spotAt(p) {
        for (var i = SPOTS.length - 1; i >= 0; i--) {
            var s = SPOTS[i];
            if (Math.abs(p.x - s.x) < 80 * s.s && p.y > s.y - 190 * s.s && p.y < s.y + 30 * s.s) return i;
        }
        return -1;
    }

    function drawWolf(ctx, x, y, s, hat, dazed) {
        ctx.fillStyle = '#8e9aa6';
        ctx.beginPath(); ctx.moveTo(x - 48 * s, y - 110 * s); ctx.lineTo(x - 36 * s, y - 175 * s); ctx.lineTo(x - 12 * s, y - 130 * s); ctx.fill();
        ctx.beginPath(); ctx.moveTo(x + 48 * s, y - 110 * s); ctx.lineTo(x + 36 * s, y - 175 * s); ctx.lineTo(x + 12 * s, y - 130 * s); ctx.fill();
        ctx.fillStyle = '#e8b4b8';
        ctx.beginPath(); ctx.moveTo(x - 40 * s, y - 120 * s); ctx.lineTo(x - 35 * s, y - 158 * s); ctx.lineTo(x - 22 * s, y - 130 * s); ctx.fill();
        ctx.fillStyle = '#8e9aa6';
        ctx.beginPath(); ctx.ellipse(x, y - 80 * s, 55 * s, 58 * s, 0, 0, 7); ctx.fill(); // head
        ctx.fillStyle = '#cfd8dc';
        ctx.beginPath(); ctx.ellipse(x, y - 50 * s, 34 * s, 26 * s, 0, 0, 7); ctx.fill(); // muzzle
        ctx.fillStyle = '#263238'; ctx.beginPath(); ctx.ellipse(x, y - 66 * s, 11 * s, 8 * s, 0, 0, 7); ctx.fill(); // nose
        ctx.strokeStyle = '#263238'; ctx.lineWidth = 3 * s;
        ctx.beginPath(); ctx.moveTo(x - 20 * s, y - 44 * s); ctx.quadraticCurveTo(x, y - 32 * s, x + 20 * s, y - 44 * s); ctx.stroke();
        ctx.fillStyle = '#fff'; ctx.beginPath(); ctx.moveTo(x - 12 * s, y - 40 * s); ctx.lineTo(x - 8 * s, y - 31 * s); ctx.lineTo(x - 4 * s, y - 38 * s); ctx.fill();
        if (dazed) {
            ctx.strokeStyle = '#263238';
            [-1, 1].forEach(function (k) { var ex = x + k * 22 * s, ey = y - 95 * s; ctx.beginPath(); ctx.arc(ex, ey, 8 * s, 0, 5.5); ctx.stroke(); });
            ctx.fillStyle = '#ffee58';
            for (var st = 0; st < 3; st++) { var a = performance.now() / 200 + st * 2.1; ctx.beginPath(); ctx.arc(x + Math.cos(a) * 40 * s, y - 150 * s + Math.sin(a) * 8 * s, 5 * s, 0, 7); ctx.fill(); }
        } else {
            ctx.fillStyle = '#ffd54f';
            ctx.beginPath(); ctx.ellipse(x - 22 * s, y - 95 * s, 11 * s, 8 * s, -0.3, 0, 7); ctx.ellipse(x + 22 * s, y - 95 * s, 11 * s, 8 * s, 0.3, 0, 7); ctx.fill();
            ctx.fillStyle = '#263238';
            ctx.beginPath(); ctx.arc(x - 20 * s, y - 95 * s, 4 * s, 0, 7); ctx.arc(x + 20 * s, y - 95 * s, 4 * s, 0, 7); ctx.fill();
            ctx.strokeStyle = '#455a64'; ctx.lineWidth = 4 * s;
            ctx.beginPath(); ctx.moveTo(x - 36 * s, y - 112 * s); ctx.lineTo(x - 10 * s, y - 104 * s); ctx.moveTo(x + 36 * s, y - 112 * s); ctx.lineTo(x + 10 * s, y - 104 * s); ctx.stroke();
        }
        ctx.strokeStyle = '#6d7a86'; ctx.lineWidth = 2.5 * s; // a scar over one eye
        ctx.beginPath(); ctx.moveTo(x + 14 * s, y - 120 * s); ctx.lineTo(x + 30 * s, y - 78 * s); ctx.stroke();
        if (hat) {
            ctx.fillStyle = '#c62828';
            Kit.fillRoundRect(ctx, x - 34 * s, y - 175 * s, 68 * s, 42 * s, 8 * s, '#c62828');
            ctx.fillStyle = '#8e0000'; ctx.fillRect(x - 56 * s, y - 138 * s, 112 * s, 10 * s);
            ctx.fillStyle = '#ffd54f'; ctx.fillRect(x - 34 * s, y - 150 * s, 68 * s, 8 * s);
        }
    }
    function drawSheep(ctx, x, y, s) {
        ctx.fillStyle = '#fafafa';
        for (var i = 0; i < 8; i++) { var a = i * Math.PI / 4; ctx.beginPath(); ctx.arc(x + Math.cos(a) * 42 * s, y - 85 * s + Math.sin(a) * 38 * s, 22 * s, 0, 7); ctx.fill(); }
        ctx.fillStyle = '#424242'; ctx.beginPath(); ctx.ellipse(x, y - 72 * s, 26 * s, 32 * s, 0, 0, 7); ctx.fill();
        ctx.beginPath(); ctx.ellipse(x - 30 * s, y - 88 * s, 14 * s, 7 * s, 0.4, 0, 7); ctx.ellipse(x + 30 * s, y - 88 * s, 14 * s, 7 * s, -0.4, 0, 7); ctx.fill();
        ctx.fillStyle = '#fff'; ctx.beginPath(); ctx.arc(x - 10 * s, y - 80 * s, 6 * s, 0, 7); ctx.arc(x + 10 * s, y - 80 * s, 6 * s, 0, 7); ctx.fill();
        ctx.fillStyle = '#000'; ctx.beginPath(); ctx.arc(x - 9 * s, y - 79 * s, 3 * s, 0, 7); ctx.arc(x + 11 * s, y - 79 * s, 3 * s, 0, 7); ctx.fill();
        ctx.fillStyle = '#fafafa'; ctx.beginPath(); ctx.arc(x, y - 110 * s, 16 * s, 0, 7); ctx.fill();
    }
    function drawCover(ctx, sp) {
        var x = sp.x, y = sp.y, s = sp.s;
        if (sp.cover === 'hay') {
            ctx.fillStyle = '#e6b84d'; Kit.fillRoundRect(ctx, x - 80 * s, y - 40 * s, 160 * s, 80 * s, 18 * s, '#e6b84d');
            ctx.strokeStyle = '#c9962b'; ctx.lineWidth = 3 * s;
            for (var i = -2; i <= 2; i++) { ctx.beginPath(); ctx.moveTo(x + i * 28 * s, y - 36 * s); ctx.lineTo(x + i * 28 * s + 8 * s, y + 36 * s); ctx.stroke(); }
            ctx.fillStyle = '#a1662f'; ctx.fillRect(x - 80 * s, y - 6 * s, 160 * s, 9 * s);
        } else {
            ctx.fillStyle = '#2e7d32';
            [[-55, 0, 40], [-20, -18, 46], [22, -14, 44], [58, 2, 38], [0, 12, 46]].forEach(function (b) { ctx.beginPath(); ctx.arc(x + b[0] * s, y + b[1] * s, b[2] * s, 0, 7); ctx.fill(); });
            ctx.fillStyle = '#43a047';
            [[-30, -22, 14], [18, -30, 12], [50, -8, 10]].forEach(function (b) { ctx.beginPath(); ctx.arc(x + b[0] * s, y + b[1] * s, b[2] * s, 0, 7); ctx.fill(); });
            ctx.fillStyle = '#e53935'; ctx.beginPath(); ctx.arc(x - 40 * s, y + 6 * s, 5 * s, 0, 7); ctx.arc(x + 34 * s, y + 18 * s, 5 * s, 0, 7); ctx.fill();
        }
    }
    function drawPan(ctx, x, y) {
        ctx.save();
        ctx.translate(x, y);
        ctx.rotate(swing > 0 ? 0.5 : -0.35);
        ctx.fillStyle = '#5d4037'; Kit.fillRoundRect(ctx, 34, -7, 70, 14, 6, '#5d4037');
        ctx.fillStyle = '#37474f'; ctx.beginPath(); ctx.ellipse(0, 0, 40, 36, 0, 0, 7); ctx.fill();
        ctx.fillStyle = '#546e7a'; ctx.beginPath(); ctx.ellipse(-4, -3, 30, 27, 0, 0, 7); ctx.fill();
        ctx.fillStyle = 'rgba(255,255,255,0.25)'; ctx.beginPath(); ctx.ellipse(-14, -12, 10, 6, -0.6, 0, 7); ctx.fill();
        ctx.restore();
    }

    game = Kit.game({
        id: 'game45',
        resumePaused: true,
        title: {zh: '锅打灰太狼', en: 'Pan the Grey Wolf'},
        subtitle: {zh: '90 秒内用平底锅敲灰狼得 1200 分，戴帽的要敲两下，别敲到小羊', en: 'Score 1200 in 90 s bopping grey wolves; hats take two blows; spare the sheep'},
        controls: {zh: '点击 / 数字键 1–7 / 方向键+空格  P 暂停  R 重来', en: 'Click / keys 1–7 / arrows+Space  P pause  R restart'},
        width: W, height: H,
        background: '#8bc34a',
        accent: '#b0bec5',
        sounds: {bonk: {freq: 300, to: 120, dur: 0.12, wave: 'triangle', vol: 0.45}, clang: {freq: 1200, to: 900, dur: 0.18, wave: 'square', vol: 0.2},
                 baa: {freq: 440, to: 400, dur: 0.35, wave: 'saw', vol: 0.2}, swish: {freq: 800, dur: 0.06, wave: 'noise', vol: 0.12},
                 win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { f = Whack.field(SPOTS.length); hearts = R.HEARTS; combo = 0; pops = []; save(); },
        restore: function (d) {
            if (!d || typeof d.hearts !== 'number' || d.hearts < 1 || d.hearts > R.HEARTS || typeof d.combo !== 'number' || d.combo < 0 ||
                this.time >= R.ROUND) return false;
            var fl = Whack.check(d.field, SPOTS.length, KINDS);
            if (!fl) return false;
            f = fl; hearts = Math.floor(d.hearts); combo = Math.floor(d.combo); pops = [];
            return true;
        },
        update: function (dt) {
            var gone = Whack.step(f, dt, R.pace(this.time), this.rng);
            if (gone.some(function (x) { return x.kind !== 'sheep'; })) combo = 0; // a wolf got away
            swing = Math.max(0, swing - dt);
            pops.forEach(function (p) { p.t += dt; });
            pops = pops.filter(function (p) { return p.t < 0.8; });
            if (this.time >= R.ROUND) {
                var end = R.timeUp(this.score);
                this.over({win: end.win, title: end.win ? {zh: '灰狼被赶跑了！', en: 'The wolves are chased off!'} : {zh: '时间到，灰狼还在', en: 'Time! The wolves stay'},
                           detail: Kit.format({zh: '得分 {s} / 目标 {g}', en: 'You scored {s} of {g}'}, {s: this.score, g: R.GOAL})});
                return;
            }
            saveAcc += dt;
            if (saveAcc > 2) { saveAcc = 0; save(); }
        },
        onPointerMove: function (p) { pan = p; keyed = false; },
        onPointerDown: function (p) {
            pan = p; keyed = false;
            var i = spotAt(p);
            if (i >= 0) bop(this, i); else swing = 0.18;
        },
        onKey: function (k) {
            if (/^[1-7]$/.test(k)) { cursor = +k - 1; keyed = true; bop(this, cursor); return; }
            var d = {ArrowLeft: -1, a: -1, ArrowRight: 1, d: 1}[k];
            if (d) { cursor = (cursor + d + SPOTS.length) % SPOTS.length; keyed = true; }
            else if (k === 'ArrowUp' || k === 'w') { if (cursor >= 4) cursor = Math.min(3, cursor - 3); keyed = true; }
            else if (k === 'ArrowDown' || k === 's') { if (cursor < 4) cursor = Math.min(6, 4 + Math.max(0, cursor - 1)); keyed = true; }
            else if (k === ' ' || k === 'Enter') { keyed = true; bop(this, cursor); }
        },

        draw: function (ctx) {
            var sky = ctx.createLinearGradient(0, 0, 0, 220);
            sky.addColorStop(0, '#4fc3f7'); sky.addColorStop(1, '#b3e5fc');
            ctx.fillStyle = sky; ctx.fillRect(0, 0, W, 220);
            ctx.fillStyle = '#fff'; [[120, 130, 26], [156, 120, 34], [192, 132, 24], [600, 112, 26], [636, 104, 32]].forEach(function (c) { ctx.beginPath(); ctx.arc(c[0], c[1], c[2], 0, 7); ctx.fill(); });
            ctx.fillStyle = '#9ccc65'; ctx.fillRect(0, 210, W, H - 210);
            ctx.fillStyle = '#a1887f'; // the meadow's fence
            for (var fx = 10; fx < W; fx += 60) ctx.fillRect(fx, 190, 12, 50);
            ctx.fillRect(0, 200, W, 8); ctx.fillRect(0, 222, W, 8);
            var t = this.time;
            SPOTS.forEach(function (sp, i) {
                var hole = f && f.holes[i];
                if (hole && hole.kind) {
                    var up = Whack.height(hole);
                    ctx.save();
                    ctx.beginPath(); ctx.rect(sp.x - 120 * sp.s, sp.y - 260 * sp.s, 240 * sp.s, 260 * sp.s); ctx.clip();
                    var by = sp.y + (1 - up) * 170 * sp.s;
                    if (hole.kind === 'sheep') drawSheep(ctx, sp.x, by, sp.s);
                    else drawWolf(ctx, sp.x, by, sp.s, hole.kind === 'hat', hole.hit >= 0);
                    ctx.restore();
                }
                drawCover(ctx, sp);
                if (keyed && i === cursor && game.state === 'play') Kit.strokeRoundRect(ctx, sp.x - 90 * sp.s, sp.y - 200 * sp.s, 180 * sp.s, 250 * sp.s, 16, '#fff59d', 3);
                tag(ctx, String(i + 1), sp.x, sp.y + 28 * sp.s, 30, 15, {weight: 'bold', color: '#ffffff'});
            });
            Kit.fillRoundRect(ctx, 16, 12, W - 32, 50, 16, 'rgba(38,50,56,0.75)');
            var left = Math.max(0, R.ROUND - (this.state === 'start' ? 0 : t));
            Kit.fitText(ctx, Kit.t({zh: '得分 ', en: 'Score '}) + this.score + ' / ' + R.GOAL, 40, 37, 230, 22, {align: 'left', weight: 'bold', color: this.score >= R.GOAL ? '#ffee58' : '#fff'});
            Kit.fitText(ctx, Math.ceil(left) + 's', W / 2, 37, 100, 26, {weight: 'bold', color: left < 10 ? '#ff8a80' : '#fff'});
            if (combo > 1) Kit.fitText(ctx, Kit.format({zh: '连击 ×{n}', en: 'Combo ×{n}'}, {n: combo}), W / 2 + 120, 37, 120, 18, {weight: 'bold', color: '#ffee58'});
            for (var l = 0; l < R.HEARTS; l++) {
                ctx.fillStyle = l < (hearts === undefined ? R.HEARTS : hearts) ? '#ff5252' : '#78909c';
                var hx = W - 110 + l * 30;
                ctx.beginPath(); ctx.arc(hx - 6, 32, 7, Math.PI, 0); ctx.arc(hx + 6, 32, 7, Math.PI, 0); ctx.lineTo(hx, 48); ctx.fill();
            }
            pops.forEach(function (p) { tag(ctx, p.text, p.x, p.y - p.t * 60, 200, 28, {weight: 'bold', color: p.color}); });
            if (game.state === 'play') drawPan(ctx, pan.x, pan.y);
        }
    });
})();
