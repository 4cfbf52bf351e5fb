// 天降红包雨: red envelopes rain down; tap them before they reach the ground. Each level lasts 30
// seconds and sets a sum to collect; reach it and the next, faster level begins, fall short and
// the round ends. Gold envelopes hold more, clock envelopes add three seconds, firecrackers cost
// five seconds when tapped. The keyboard moves a hand over the sky and Space taps under it.

var RulesEnvelopes = (function () {
    var W = 900, H = 600, LEVEL_TIME = 30;
    var KINDS = {red: {r: 30}, gold: {r: 32}, clock: {r: 28}, cracker: {r: 30}};
    function target(lv) { return 60 + (lv - 1) * 35; }
    function fallSpeed(lv) { return 110 + (lv - 1) * 18; }
    function spawnGap(lv) { return Math.max(0.22, 0.6 * Math.pow(0.9, lv - 1)); }
    function weights(lv) { return {red: 60, gold: 6 + lv * 0.5, clock: 4, cracker: 6 + lv * 3}; }
    // Money inside an envelope: 1–5 in a red one, 10–20 in a gold one.
    function money(kind, rng) {
        if (kind === 'red') return 1 + rng.int(5);
        if (kind === 'gold') return 10 + rng.int(11);
        return 0;
    }
    // Opens an envelope: the level's state {got, left} after it.
    function open(st, kind, amount) {
        if (kind === 'cracker') return {got: st.got, left: Math.max(0, st.left - 5)};
        if (kind === 'clock') return {got: st.got, left: st.left + 3};
        return {got: st.got + amount, left: st.left};
    }
    // The level's clock: 'play' while time is left, then 'next' when the sum was reached, or 'over'.
    function tick(st, dt, lv) {
        st.left = Math.max(0, st.left - dt);
        if (st.left > 0) return 'play';
        return st.got >= target(lv) ? 'next' : 'over';
    }
    return {W: W, H: H, LEVEL_TIME: LEVEL_TIME, KINDS: KINDS, target: target, fallSpeed: fallSpeed,
            spawnGap: spawnGap, weights: weights, money: money, open: open, tick: tick};
})();

(function () {
    var R = RulesEnvelopes, W = R.W, H = R.H, PAD = 10;
    var lv, st, items, rng, spawnT, hand, pops, sparks, banner, saveT, clouds;

    function save(g) {
        g.saveRound({lv: lv, st: st, items: items, rng: rng.state(), spawnT: spawnT});
    }
    function startLevel(g, n) {
        lv = n; st = {got: 0, left: R.LEVEL_TIME}; items = []; spawnT = 0.3; banner = 1.8;
        save(g);
    }
    function spawn() {
        var k = Fall.weighted(rng, R.weights(lv)), r = R.KINDS[k].r;
        items.push({k: k, x: rng.range(r + 20, W - r - 20), y: -r - 10, vy: R.fallSpeed(lv) * rng.range(0.8, 1.3), r: r,
                    sway: rng.range(20, 60), swayRate: rng.range(1.5, 3), ph: rng() * 6, rot: 0, spin: 0, m: R.money(k, rng)});
    }
    function tapAt(g, x, y) {
        var i = Fall.pickAt(items, x, y, PAD);
        if (i < 0) return;
        var it = items.splice(i, 1)[0];
        st = R.open(st, it.k, it.m);
        var text, color;
        if (it.k === 'cracker') { g.play('bang'); text = {zh: '-5 秒', en: '-5 s'}; color = '#ffb0a0'; burst(it.x, it.y, '#ff8a3d', 18); }
        else if (it.k === 'clock') { g.play('clock'); text = {zh: '+3 秒', en: '+3 s'}; color = '#a0e0ff'; burst(it.x, it.y, '#a0e0ff', 10); }
        else { g.play(it.k === 'gold' ? 'gold' : 'coin'); g.score += it.m; text = '¥' + it.m; color = '#ffe27a'; burst(it.x, it.y, '#ffd23f', it.k === 'gold' ? 16 : 8); }
        pops.push({x: it.x, y: it.y, t: 1, text: text, c: color});
        save(g);
    }
    function burst(x, y, c, n) {
        for (var i = 0; i < n; i++) {
            var a = Math.random() * Math.PI * 2, s = 80 + Math.random() * 160;
            sparks.push({x: x, y: y, vx: Math.cos(a) * s, vy: Math.sin(a) * s - 60, t: 0.7, c: c});
        }
    }

    Kit.game({
        id: 'game79',
        resumePaused: true,
        title: {zh: '天降红包雨', en: 'Red Envelope Rain'},
        subtitle: {zh: '限时点开红包凑够金额，小心鞭炮', en: 'Tap envelopes to reach each level\'s sum in time; mind the firecrackers'},
        controls: {zh: '点击/触摸：抢红包  方向键/WASD：移动小手  空格：抢  P：暂停  R：重来  M：声音',
                   en: 'Click/tap: grab  Arrows/WASD: move the hand  Space: grab  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#5a0d12', accent: '#ffd23f', panel: 'rgba(70,10,16,0.94)',
        sounds: {coin: {freq: 1175, to: 1568, dur: 0.07, wave: 'square', vol: 0.2}, gold: Kit.sfx.merge, clock: Kit.sfx.score,
                 bang: Kit.sfx.boom, level: Kit.sfx.win, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            rng = Kit.rng(); pops = []; sparks = []; hand = {x: W / 2, y: H / 2, show: false}; saveT = 0;
            startLevel(this, 1);
        },
        restore: function (d) {
            if (!d || !(d.lv >= 1 && d.lv < 1000) || !d.st || !isFinite(d.st.got) || !(d.st.left > 0 && d.st.left < 1000) ||
                !Fall.validItems(d.items, Object.keys(R.KINDS)) || typeof d.rng !== 'number' || !isFinite(d.spawnT)) return false;
            lv = d.lv; st = {got: d.st.got, left: d.st.left}; items = d.items; rng = Kit.rng(d.rng); spawnT = d.spawnT;
            pops = []; sparks = []; hand = {x: W / 2, y: H / 2, show: false}; banner = 0; saveT = 0;
            return true;
        },
        update: function (dt) {
            var k = this.keys, sp = 520 * dt;
            if (k.ArrowLeft || k.a) { hand.x -= sp; hand.show = true; }
            if (k.ArrowRight || k.d) { hand.x += sp; hand.show = true; }
            if (k.ArrowUp || k.w) { hand.y -= sp; hand.show = true; }
            if (k.ArrowDown || k.s) { hand.y += sp; hand.show = true; }
            hand.x = Kit.clamp(hand.x, 0, W); hand.y = Kit.clamp(hand.y, 0, H);
            if (banner > 0) banner -= dt;
            spawnT -= dt;
            while (spawnT <= 0) { spawn(); spawnT += R.spawnGap(lv) * rng.range(0.6, 1.4); }
            Fall.step(items, dt, H);
            items.forEach(function (it) { it.rot = Math.sin(it.ph) * 0.25; });
            sparks.forEach(function (s) { s.t -= dt; s.x += s.vx * dt; s.y += s.vy * dt; s.vy += 400 * dt; });
            sparks = sparks.filter(function (s) { return s.t > 0; });
            pops.forEach(function (p) { p.t -= dt; p.y -= 50 * dt; });
            pops = pops.filter(function (p) { return p.t > 0; });
            var res = R.tick(st, dt, lv);
            if (res === 'next') {
                this.play('level');
                startLevel(this, lv + 1);
            } else if (res === 'over') {
                this.over({win: false, title: {zh: '时间到！', en: 'Time is up!'},
                           detail: Kit.format({zh: '第 {n} 关差 ¥{m}', en: 'Level {n}: ¥{m} short'}, {n: lv, m: R.target(lv) - st.got})});
                return;
            }
            saveT += dt;
            if (saveT > 1) { saveT = 0; save(this); }
        },
        onKey: function (key) {
            if (key === ' ' || key === 'Enter') { hand.show = true; tapAt(this, hand.x, hand.y); }
        },
        onPointerMove: function (p) { hand.x = p.x; hand.y = p.y; hand.show = !p.touch; },
        onPointerDown: function (p) { hand.x = p.x; hand.y = p.y; tapAt(this, p.x, p.y); },
        draw: function (ctx) {
            var bg = ctx.createLinearGradient(0, 0, 0, H);
            bg.addColorStop(0, '#8e1620'); bg.addColorStop(1, '#3e070c');
            ctx.fillStyle = bg; ctx.fillRect(0, 0, W, H);
            if (!clouds) { var cr = Kit.rng(79); clouds = []; for (var c = 0; c < 7; c++) clouds.push([cr() * W, 60 + cr() * 420, 30 + cr() * 40]); }
            ctx.strokeStyle = 'rgba(255,190,90,0.18)'; ctx.lineWidth = 6;
            clouds.forEach(function (c) {
                for (var j = 0; j < 3; j++) { ctx.beginPath(); ctx.arc(c[0] + j * c[2] * 0.8, c[1], c[2] * 0.5, Math.PI, 0); ctx.stroke(); }
            });
            // lanterns at the top corners
            lantern(ctx, 60, 0); lantern(ctx, W - 60, 0);
            if (!items) return;
            items.forEach(function (it) { drawItem(ctx, it); });
            sparks.forEach(function (s) { ctx.globalAlpha = Kit.clamp(s.t / 0.7, 0, 1); ctx.fillStyle = s.c; ctx.fillRect(s.x - 3, s.y - 3, 6, 6); });
            ctx.globalAlpha = 1;
            pops.forEach(function (p) {
                ctx.globalAlpha = Kit.clamp(p.t, 0, 1);
                // each rising line on a pill of its own: the packets falling behind never show through
                Kit.fillRoundRect(ctx, p.x - 62, p.y - 48, 124, 36, 14, '#3e070c');
                Kit.fitText(ctx, p.text, p.x, p.y - 30, 116, 28, {weight: 'bold', color: p.c});
            });
            ctx.globalAlpha = 1;
            // top bar: level, the sum collected against the target, the clock
            var tg = R.target(lv), frac = Kit.clamp(st.got / tg, 0, 1);
            // the label keeps its dark pill; the progress runs as a strip along the pill's foot
            Kit.fillRoundRect(ctx, 130, 14, W - 260, 40, 20, '#3e070c');
            if (frac > 0) Kit.fillRoundRect(ctx, 146, 46, Math.max(6, (W - 292) * frac), 5, 2.5, frac >= 1 ? '#7ddc6a' : '#ffcf3f');
            var label = Kit.format({zh: '第 {n} 关  ¥{g} / ¥{t}', en: 'Level {n}  ¥{g} / ¥{t}'}, {n: lv, g: st.got, t: tg});
            Kit.fitText(ctx, label, W / 2, 31, W - 300, 22, {weight: 'bold', color: '#fff4d0'});
            var secs = Math.ceil(st.left);
            Kit.fillRoundRect(ctx, W - 118, 14, 108, 40, 20, '#3e070c');
            Kit.fitText(ctx, secs + (Kit.lang === 'zh' ? ' 秒' : ' s'), W - 24, 35, 92, 28,
                        {align: 'right', weight: 'bold', color: secs <= 5 ? '#ff8a7a' : '#ffe9b0'});
            if (banner > 0) {
                ctx.globalAlpha = Kit.clamp(banner, 0, 1);
                Kit.fillRoundRect(ctx, 30, H / 2 - 34, W - 60, 68, 18, '#3e070c');
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 关：30 秒内抢到 ¥{t}', en: 'Level {n}: grab ¥{t} in 30 seconds'}, {n: lv, t: tg}),
                            W / 2, H / 2, W - 80, 40, {weight: 'bold', color: '#ffe27a'});
                ctx.globalAlpha = 1;
            }
            if (hand.show) drawHand(ctx, hand.x, hand.y);
        }
    });

    function lantern(ctx, x, y) {
        ctx.strokeStyle = '#ffcf3f'; ctx.lineWidth = 2; ctx.beginPath(); ctx.moveTo(x, y); ctx.lineTo(x, y + 70); ctx.stroke();
        ctx.fillStyle = '#e8262e'; ctx.beginPath(); ctx.ellipse(x, y + 100, 30, 34, 0, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#ffcf3f'; ctx.fillRect(x - 16, y + 64, 32, 6); ctx.fillRect(x - 16, y + 130, 32, 6);
        ctx.strokeStyle = '#ffcf3f'; ctx.beginPath(); ctx.moveTo(x, y + 136); ctx.lineTo(x, y + 156); ctx.stroke();
    }
    function envelope(ctx, it, body, flap, seal) {
        ctx.save(); ctx.translate(it.x, it.y); ctx.rotate(it.rot || 0);
        var w = it.r * 1.3, h = it.r * 1.75;
        Kit.fillRoundRect(ctx, -w / 2, -h / 2, w, h, 5, body);
        ctx.fillStyle = flap;
        ctx.beginPath(); ctx.moveTo(-w / 2, -h / 2 + 4); ctx.quadraticCurveTo(0, h * 0.05, w / 2, -h / 2 + 4); ctx.lineTo(w / 2, -h / 2 + 5); ctx.lineTo(-w / 2, -h / 2 + 5); ctx.fill();
        ctx.beginPath(); ctx.moveTo(-w / 2, -h / 2 + 2); ctx.quadraticCurveTo(0, h * 0.08, w / 2, -h / 2 + 2);
        ctx.lineTo(w / 2, -h / 2 + 8); ctx.lineTo(-w / 2, -h / 2 + 8); ctx.closePath(); ctx.fill();
        ctx.fillStyle = seal; ctx.beginPath(); ctx.arc(0, -h * 0.02, w * 0.2, 0, Math.PI * 2); ctx.fill();
        ctx.restore();
    }
    function drawItem(ctx, it) {
        if (it.k === 'red') envelope(ctx, it, '#e8262e', '#c41820', '#ffcf3f');
        else if (it.k === 'gold') envelope(ctx, it, '#ffcf3f', '#e0a61a', '#e8262e');
        else if (it.k === 'clock') {
            ctx.fillStyle = '#e8f6ff'; ctx.beginPath(); ctx.arc(it.x, it.y, it.r, 0, Math.PI * 2); ctx.fill();
            ctx.strokeStyle = '#3a8ad6'; ctx.lineWidth = 5; ctx.stroke();
            ctx.lineWidth = 4; ctx.lineCap = 'round'; ctx.beginPath();
            ctx.moveTo(it.x, it.y); ctx.lineTo(it.x, it.y - it.r * 0.6); ctx.moveTo(it.x, it.y); ctx.lineTo(it.x + it.r * 0.45, it.y + 4); ctx.stroke();
        } else {
            ctx.save(); ctx.translate(it.x, it.y); ctx.rotate((it.rot || 0) * 2 + 0.3);
            for (var i = -1; i <= 1; i++) {
                Kit.fillRoundRect(ctx, i * 14 - 6, -22, 12, 44, 3, '#c8141c');
                ctx.fillStyle = '#ffcf3f'; ctx.fillRect(i * 14 - 6, -6, 12, 4);
            }
            ctx.strokeStyle = '#5a3a1a'; ctx.lineWidth = 2; ctx.beginPath(); ctx.moveTo(0, -22); ctx.quadraticCurveTo(6, -34, 2, -40); ctx.stroke();
            ctx.fillStyle = '#ffb13b'; ctx.beginPath(); ctx.arc(2, -41, 4, 0, Math.PI * 2); ctx.fill();
            ctx.restore();
        }
    }
    function drawHand(ctx, x, y) {
        ctx.save(); ctx.translate(x, y);
        ctx.fillStyle = '#ffe0c0'; ctx.strokeStyle = '#7a3a1a'; ctx.lineWidth = 2;
        ctx.beginPath(); ctx.arc(0, 14, 12, 0, Math.PI * 2); ctx.fill(); ctx.stroke();
        Kit.fillRoundRect(ctx, -4, -6, 8, 18, 4, '#ffe0c0'); Kit.strokeRoundRect(ctx, -4, -6, 8, 18, 4, '#7a3a1a', 2);
        ctx.strokeStyle = 'rgba(255,240,160,0.9)'; ctx.beginPath(); ctx.arc(0, 0, PAD + 6, 0, Math.PI * 2); ctx.stroke();
        ctx.restore();
    }
})();
