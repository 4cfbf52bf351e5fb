// 简约打地鼠: a minimal whack-a-mole on nine squares, one for each of the keys 1–9 (1 2 3 the top
// row). The game is played in rounds of a fixed number of pop-ups, with no clock: each round sets a
// points goal to reach by its last pop-up. Four kinds of mark rise: a dot (1 point), a ring that
// takes two blows (3 points), a diamond that is gone in a blink (5 points) and a red cross that must
// be left alone (a blow on it costs 5 points). Hits in a row build a combo that multiplies the
// points (a combo ends with its round); a blow on an empty square breaks it and costs a point. Each round brings
// more pop-ups, faster, shorter and more of the cross; a round short of its goal ends the run.

var RulesSimpleMoles = (function () {
    var KINDS = ['dot', 'ring', 'cracked', 'diamond', 'cross'];
    var WORTH = {dot: 1, ring: 0, cracked: 3, diamond: 5, cross: -5};

    // Pop-ups in a round, and the points it asks for.
    function quota(round) { return 16 + 4 * round; }
    function goal(round) { return 18 + 12 * (round - 1) + (round - 1) * (round - 1); }
    // The combo's multiplier for the hits in a row before this one: ×1, ×2 from 5, ×3 from 10, ×4 from 20.
    function multiplier(streak) { return streak >= 20 ? 4 : streak >= 10 ? 3 : streak >= 5 ? 2 : 1; }
    // What a blow on a kind (null: an empty square) does: {points, streak (the new one), kind left
    // standing or null}. A ring takes two blows: the first cracks it and keeps the combo going.
    function blow(kind, streak) {
        if (kind === null || kind === 'cross') return {points: kind ? WORTH.cross : -1, streak: 0, left: null};
        if (kind === 'ring') return {points: 0, streak: streak, left: 'cracked'};
        return {points: WORTH[kind] * multiplier(streak), streak: streak + 1, left: null};
    }
    // The kind of the next pop-up from a roll in [0, 1): the cross and the diamond grow more common.
    function pick(round, roll) {
        var cross = Math.min(0.3, 0.06 + 0.04 * (round - 1)), diamond = Math.min(0.15, 0.05 + 0.015 * (round - 1)), ring = round < 2 ? 0 : Math.min(0.2, 0.1 + 0.02 * (round - 1));
        return roll < cross ? 'cross' : roll < cross + diamond ? 'diamond' : roll < cross + diamond + ring ? 'ring' : 'dot';
    }
    // How the field runs in a round once `spawned` pop-ups have risen (none after the quota).
    function pace(round, spawned) {
        return {
            every: Math.max(0.3, 0.85 - 0.07 * (round - 1)),
            stay: Math.max(0.4, 1.05 - 0.08 * (round - 1)),
            most: spawned >= quota(round) ? 0 : Math.min(3, 1 + Math.floor(round / 2)),
            pick: function (rng) { return pick(round, rng()); }
        };
    }
    // The square of a key: '1' … '9' as they read, top row first; -1 for any other key.
    function square(key) { return /^[1-9]$/.test(key) ? +key - 1 : -1; }
    return {KINDS: KINDS, WORTH: WORTH, quota: quota, goal: goal, multiplier: multiplier, blow: blow, pick: pick, pace: pace, square: square};
})();

(function () {
    var W = 600, H = 640, R = RulesSimpleMoles, SIZE = 160, GAP = 16, X0 = (W - SIZE * 3 - GAP * 2) / 2, Y0 = 112;
    var COL = {dot: '#eceff1', ring: '#4fc3f7', cracked: '#4fc3f7', diamond: '#ffca28', cross: '#ef5350'};
    var game, f, round, spawned, got, streak, flash = [], saveAcc = 0, banner = null, pops = [];

    function save() { game.saveRound({v: 2, field: f, round: round, spawned: spawned, got: got, streak: streak}); }
    function rect(i) { return {x: X0 + (i % 3) * (SIZE + GAP), y: Y0 + Math.floor(i / 3) * (SIZE + GAP)}; }
    function startRound(n) {
        round = n; spawned = 0; got = 0; streak = 0;
        f = Whack.field(9);
        f.wait = 1.6;
        banner = {t: 1.8};
    }

    function whack(g, i) {
        if (i < 0 || i > 8 || banner) return;
        var h = f.holes[i], kind = h.kind && Whack.height(h) >= 0.35 && h.hit < 0 ? h.kind : null;
        var r = R.blow(kind, streak);
        if (kind) Whack.hit(f, i);
        if (r.left) { h.kind = r.left; h.hit = -1; }
        streak = r.streak;
        got = Math.max(0, got + r.points);
        g.score = Math.max(0, g.score + r.points);
        flash[i] = {t: 0, color: r.points > 0 || r.left ? '#26a69a' : '#ef5350'};
        if (r.points) pops.push({i: i, t: 0, text: (r.points > 0 ? '+' : '') + r.points});
        g.play(r.points < 0 ? 'miss' : r.points > 3 ? 'gold' : 'hit');
        save();
    }
    function endRound(g) {
        if (got >= R.goal(round)) { g.play('round'); startRound(round + 1); save(); return; }
        g.over({win: false, title: {zh: '未达目标', en: 'Goal missed'},
                detail: Kit.format({zh: '第 {n} 轮：{a}/{b} 分', en: 'Round {n}: {a} of {b} points'}, {n: round, a: got, b: R.goal(round)})});
    }

    game = Kit.game({
        id: 'game67',
        resumePaused: true,
        title: {zh: '简约打地鼠', en: 'Simple Moles'},
        subtitle: {zh: '每轮达到目标分，连击加倍，别碰红叉', en: 'Reach each round\'s goal; leave the red cross alone'},
        controls: {zh: '数字键 1–9 / 点击  P 暂停  R 重来', en: 'Keys 1–9 / tap  P pause  R restart'},
        width: W, height: H,
        background: '#263238',
        accent: '#4db6ac',
        hud: false,
        sounds: {hit: {freq: 520, to: 780, dur: 0.07, wave: 'triangle', vol: 0.35}, gold: {freq: 780, to: 1170, dur: 0.1, wave: 'triangle', vol: 0.35},
                 miss: {freq: 140, dur: 0.12, wave: 'square', vol: 0.2}, round: Kit.sfx.score,
                 win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { streak = 0; flash = []; pops = []; startRound(1); save(); },
        restore: function (d) {
            if (!d || typeof d.streak !== 'number' || d.streak < 0) return false;
            if (d.v !== 2) {
                // a round of the first version (moles and three misses): its field goes on as round 1
                var old = Whack.check(d.field, 9, ['mole']);
                if (!old) return false;
                old.holes.forEach(function (h) { if (h.kind) h.kind = 'dot'; });
                startRound(1); f = old; banner = null; streak = Math.floor(d.streak); flash = []; pops = [];
                return true;
            }
            var fl = Whack.check(d.field, 9, R.KINDS);
            if (!fl || !(d.round >= 1 && d.round < 1000 && d.round % 1 === 0) || !(d.spawned >= 0 && d.spawned <= R.quota(d.round)) ||
                typeof d.got !== 'number' || !(d.got >= 0)) return false;
            round = d.round; spawned = Math.floor(d.spawned); got = Math.floor(d.got); streak = Math.floor(d.streak);
            f = fl; flash = []; pops = []; banner = null;
            return true;
        },
        update: function (dt) {
            var g = this;
            flash.forEach(function (fl) { if (fl) fl.t += dt; });
            pops.forEach(function (p) { p.t += dt; });
            pops = pops.filter(function (p) { return p.t < 0.7; });
            if (banner) { banner.t -= dt; if (banner.t <= 0) banner = null; return; }
            var pace = R.pace(round, spawned), pick = pace.pick;
            pace.pick = function (rng) { spawned++; return pick(rng); };
            var gone = Whack.step(f, dt, pace, this.rng);
            // A mark that got away breaks the combo, except the cross, which was rightly left alone.
            gone.forEach(function (x) { if (x.kind !== 'cross') streak = 0; });
            if (spawned >= R.quota(round) && f.holes.every(function (h) { return !h.kind; })) { endRound(g); return; }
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
            var rd = round || 1, need = R.goal(rd), have = got || 0, st = streak || 0;
            // Top line: round and pop-ups left, the score, the combo. Below it the goal's bar.
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 轮', en: 'Round {n}'}, {n: rd}), X0, 34, 170, 26, {align: 'left', weight: 'bold', color: '#4db6ac'});
            Kit.fitText(ctx, String(this.score), W / 2, 34, 160, 40, {weight: 'bold', color: '#eceff1'});
            var mult = R.multiplier(st);
            Kit.fitText(ctx, '×' + mult + (st ? '  ' + st : ''), W - X0, 34, 170, 26, {align: 'right', weight: 'bold', color: mult > 1 ? '#ffca28' : '#90a4ae'});
            var bw = SIZE * 3 + GAP * 2, prog = Math.min(1, have / need);
            Kit.fillRoundRect(ctx, X0, 64, bw, 32, 8, '#37474f');
            if (prog > 0) Kit.fillRoundRect(ctx, X0, 64, Math.max(16, bw * prog), 32, 8, prog >= 1 ? '#26a69a' : '#455a64');
            var left = Math.max(0, R.quota(rd) - (spawned || 0));
            Kit.fitText(ctx, Kit.format({zh: '目标 {a}/{b}   剩 {c} 个', en: 'Goal {a}/{b}   {c} to come'}, {a: have, b: need, c: left}), W / 2, 80, bw - 20, 22, {weight: 'bold', color: '#eceff1'});
            for (var i = 0; i < 9; i++) {
                var r = rect(i), hole = f && f.holes[i], fl = flash[i];
                var base = fl && fl.t < 0.25 ? Kit.mix(fl.color, '#37474f', fl.t / 0.25) : '#37474f';
                Kit.fillRoundRect(ctx, r.x, r.y, SIZE, SIZE, 18, base);
                tag(ctx, String(i + 1), r.x + 20, r.y + 22, 30, 22, {color: '#b0bec5'});
                if (hole && hole.kind) drawMark(ctx, hole, r.x + SIZE / 2, r.y + SIZE / 2 + 6);
            }
            pops.forEach(function (p) {
                var r = rect(p.i);
                tag(ctx, p.text, r.x + SIZE - 30, r.y + 26 - p.t * 30, 60, 26, {weight: 'bold', color: p.text[0] === '+' ? '#ffca28' : '#ff8a80'});
            });
            if (banner && this.state === 'play') {
                Kit.fillRoundRect(ctx, X0, Y0 + SIZE + GAP - 10, bw, SIZE + 20, 18, 'rgba(38,50,56,0.94)');
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 轮', en: 'Round {n}'}, {n: rd}), W / 2, Y0 + SIZE + GAP + 40, bw - 40, 44, {weight: 'bold', color: '#4db6ac'});
                Kit.fitText(ctx, Kit.format({zh: '{q} 个里拿到 {g} 分', en: '{g} points from {q} pop-ups'}, {q: R.quota(rd), g: need}), W / 2, Y0 + SIZE + GAP + 100, bw - 40, 28, {color: '#eceff1'});
            }
        }
    });

    // The round as it stands, for a look from the console.
    game.peek = function () { return {field: f, round: round, spawned: spawned, got: got, streak: streak}; };

    // The marks: plain shapes that differ in outline as well as colour.
    // A text over the scene on a dark backing of its own, so whatever lies behind it never washes it out.
    function tag(ctx, text, x, y, w, size, opts) {
        var l = Kit.layoutText(ctx, text, w, size, opts), tw = 0;
        l.lines.forEach(function (line) { tw = Math.max(tw, ctx.measureText(line).width); });
        var pad = l.size * 0.35;
        Kit.fillRoundRect(ctx, x - tw / 2 - pad, y - l.height / 2 - pad * 0.3, tw + 2 * pad, l.height + pad * 0.6, pad, 'rgba(30,40,45,0.92)');
        Kit.fitText(ctx, text, x, y, w, size, opts);
    }
    function drawMark(ctx, hole, cx, cy) {
        var up = Whack.height(hole), rad = SIZE * 0.32 * up, k = hole.kind, c = hole.hit >= 0 ? '#80cbc4' : COL[k];
        if (rad <= 0) return;
        ctx.save();
        ctx.fillStyle = c; ctx.strokeStyle = c;
        if (k === 'dot') {
            ctx.beginPath(); ctx.arc(cx, cy, rad, 0, 7); ctx.fill();
        } else if (k === 'ring' || k === 'cracked') {
            ctx.lineWidth = rad * 0.3;
            ctx.beginPath(); ctx.arc(cx, cy, rad * 0.85, 0, 7); ctx.stroke();
            if (k === 'ring') { ctx.beginPath(); ctx.arc(cx, cy, rad * 0.3, 0, 7); ctx.fill(); }
            else { ctx.strokeStyle = '#263238'; ctx.lineWidth = rad * 0.12; ctx.beginPath(); ctx.moveTo(cx - rad * 0.2, cy - rad); ctx.lineTo(cx + rad * 0.1, cy); ctx.lineTo(cx - rad * 0.1, cy + rad); ctx.stroke(); }
        } else if (k === 'diamond') {
            ctx.beginPath(); ctx.moveTo(cx, cy - rad * 1.1); ctx.lineTo(cx + rad * 0.8, cy); ctx.lineTo(cx, cy + rad * 1.1); ctx.lineTo(cx - rad * 0.8, cy); ctx.closePath(); ctx.fill();
        } else {
            Kit.fillRoundRect(ctx, cx - rad, cy - rad, rad * 2, rad * 2, rad * 0.2, c);
            ctx.strokeStyle = '#263238'; ctx.lineWidth = rad * 0.28; ctx.lineCap = 'round';
            ctx.beginPath(); ctx.moveTo(cx - rad * 0.5, cy - rad * 0.5); ctx.lineTo(cx + rad * 0.5, cy + rad * 0.5);
            ctx.moveTo(cx + rad * 0.5, cy - rad * 0.5); ctx.lineTo(cx - rad * 0.5, cy + rad * 0.5); ctx.stroke();
        }
        ctx.restore();
    }
})();
