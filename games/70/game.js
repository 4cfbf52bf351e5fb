// 记忆小游戏: the pads light up in a sequence with their tones; repeat it. Every round adds one
// step and plays a little faster, and the rounds change as the sequence grows: from five steps
// every third round is asked backwards, from eight every fourth turns the ring one pad on after
// the show (press the colours where they have gone). A wrong pad, or five seconds without a
// press, costs one of three lives and plays the same sequence again.

var Simon = (function () {
    var LIVES = 3;
    // Adds one random pad to the sequence.
    function extend(seq, pads, rng) { seq.push(rng.int(pads)); return seq; }

    // What a round of this length asks: 'forward', 'back' (repeat it last step first) or 'turn'
    // (the ring turns one pad on before the player repeats it).
    function kind(len) {
        if (len >= 8 && len % 4 === 0) return 'turn';
        if (len >= 5 && len % 3 === 0) return 'back';
        return 'forward';
    }

    // The player pressed `pad` as step `pos` of a round of that kind: 'wrong', 'ok' (go on) or
    // 'done'.
    function check(seq, pos, pad, how) {
        if (pos < 0 || pos >= seq.length) return 'wrong';
        var want = how === 'back' ? seq[seq.length - 1 - pos] : seq[pos];
        if (want !== pad) return 'wrong';
        return pos === seq.length - 1 ? 'done' : 'ok';
    }

    // The pad (its colour and tone) at ring position p when the ring has turned `turns` pads on,
    // and the position of a pad.
    function padAt(p, turns, pads) { return ((p - turns) % pads + pads) % pads; }
    function placeOf(pad, turns, pads) { return (pad + turns) % pads; }

    // Seconds one step is lit while showing a sequence of this length: faster as it grows.
    function stepTime(len) { return Math.max(0.28, 0.62 - len * 0.025); }

    function valid(seq, pads) {
        return Array.isArray(seq) && seq.length >= 1 && seq.length <= 500 && seq.every(function (p) {
            return typeof p === 'number' && p === Math.floor(p) && p >= 0 && p < pads;
        });
    }
    return {extend: extend, kind: kind, check: check, padAt: padAt, placeOf: placeOf, stepTime: stepTime, valid: valid, TIMEOUT: 5, LIVES: LIVES};
})();

(function () {
    var W = 640, H = 760, CX = 320, CY = 384, R_OUT = 290, R_IN = 112, TURN_TIME = 0.8;
    var COLORS = ['#2ecc71', '#e74c3c', '#f1c40f', '#3498db', '#9b59b6', '#e67e22'];
    var NOTES = [330, 392, 494, 587, 659, 784];
    var KEYS4 = {q: 0, w: 1, s: 2, a: 3}, pads = 4;
    var seq, phase, phaseT, showPos, inPos, lit = -1, litUntil = 0, idleT, lives, turns = 0, oops = 0;

    function save(g) { g.saveRound({pads: pads, seq: seq, lives: lives, turns: turns % pads}); }
    function how() { return Simon.kind(seq.length); }

    function startShow(g, delay) {
        phase = 'show';
        showPos = -1;
        phaseT = -(delay || 0.8);
        lit = -1;
        g.invalidate();
    }

    function light(g, pad, secs) {
        lit = pad;
        litUntil = g.time + secs;
        g.play('pad' + pad);
    }

    // A press at ring position p.
    function press(g, p) {
        if (phase !== 'input' || p < 0 || p >= pads) return;
        var pad = Simon.padAt(p, turns, pads);
        light(g, pad, 0.22);
        idleT = 0;
        var r = Simon.check(seq, inPos, pad, how());
        if (r === 'wrong') {
            miss(g, {zh: '按错了', en: 'Wrong pad'});
        } else if (r === 'done') {
            g.score = seq.length;
            Simon.extend(seq, pads, g.rng);
            save(g);
            startShow(g, 1.0);
        } else {
            inPos++;
        }
    }

    // A wrong pad or a wait too long: a life goes and the same sequence plays again.
    function miss(g, why) {
        lit = -1;
        lives--;
        g.play('buzz');
        if (lives <= 0) {
            g.over({win: false, title: why, detail: Kit.format({zh: '你记住了 {n} 步', en: 'You remembered {n} steps'}, {n: g.score})});
            return;
        }
        oops = 1.2;
        save(g);
        startShow(g, 1.4);
    }

    // Pads are sectors of a ring, the first position starting at the top left; `shift` turns the
    // drawing on by a fraction of a pad (the ring turning).
    function padAngles(i, shift) {
        var span = Math.PI * 2 / pads, a0 = -Math.PI / 2 - (pads === 4 ? Math.PI / 2 : span / 2) + (i + (shift || 0)) * span;
        return [a0, a0 + span];
    }
    function placeAt(x, y) {
        var dx = x - CX, dy = y - CY, r = Math.sqrt(dx * dx + dy * dy);
        if (r < R_IN || r > R_OUT) return -1;
        var a = Math.atan2(dy, dx);
        for (var i = 0; i < pads; i++) {
            var s = padAngles(i), t = a;
            while (t < s[0]) t += Math.PI * 2;
            if (t < s[1]) return i;
        }
        return -1;
    }

    var sounds = {win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click, buzz: {freq: 140, to: 90, dur: 0.35, wave: 'square', vol: 0.25},
                  turn: {freq: 300, to: 600, dur: 0.5, wave: 'triangle', vol: 0.2}};
    NOTES.forEach(function (f, i) { sounds['pad' + i] = [{freq: f, dur: 0.3, wave: 'sine', vol: 0.5}, {freq: f * 2, dur: 0.2, wave: 'sine', vol: 0.12}]; });

    Kit.game({
        id: 'game70',
        resumePaused: true,
        title: {zh: '记忆小游戏', en: 'Echo Pads'},
        subtitle: {zh: '看灯、听音，按同样的顺序重复；有时要倒着按，有时色块会转走', en: 'Repeat the sequence; later backwards, or after the ring turns'},
        controls: {zh: '点击色块 / 1-6 或 Q W A S：按键  P：暂停  R：重来  M：声音', en: 'Click pads / 1-6 or Q W A S: press  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#141726',
        hud: false, // score and best are drawn in the game area
        accent: '#2ecc71',
        modes: [{id: 'four', label: {zh: '四色', en: 'Four pads'}}, {id: 'six', label: {zh: '六色（更难）', en: 'Six pads (harder)'}}],
        sounds: sounds,

        newRound: function (mode) {
            pads = mode === 'six' ? 6 : 4;
            lives = Simon.LIVES; turns = 0; oops = 0;
            seq = Simon.extend([], pads, this.rng);
            save(this);
            startShow(this, 0.8);
        },
        restore: function (d) {
            // (a round saved before the lives and the turning ring has neither)
            var n = d && (d.pads === 6 ? 6 : d.pads === 4 ? 4 : 0);
            if (!n || !Simon.valid(d.seq, n)) return false;
            var l = d.lives === undefined ? Simon.LIVES : d.lives, t = d.turns === undefined ? 0 : d.turns;
            if ([l, t].some(function (v) { return typeof v !== 'number' || v !== Math.floor(v) || v < 0; }) || l < 1 || l > Simon.LIVES || t >= n) return false;
            pads = n; lives = l; turns = t; oops = 0;
            seq = d.seq.slice();
            this.score = seq.length - 1;
            startShow(this, 1.2);
            return true;
        },
        update: function (dt) {
            var g = this;
            if (lit >= 0 && g.time > litUntil) { lit = -1; g.invalidate(); }
            if (oops > 0) oops -= dt;
            if (phase === 'show') {
                phaseT += dt;
                var step = Simon.stepTime(seq.length), at = Math.floor(phaseT / step);
                if (phaseT >= 0 && at !== showPos) {
                    showPos = at;
                    if (showPos >= seq.length) {
                        if (how() === 'turn') { phase = 'turn'; phaseT = 0; g.play('turn'); }
                        else { phase = 'input'; inPos = 0; idleT = 0; }
                    } else light(g, seq[showPos], step * 0.7);
                }
            } else if (phase === 'turn') {
                phaseT += dt;
                if (phaseT >= TURN_TIME) {
                    turns = (turns + 1) % pads;
                    save(g);
                    phase = 'input'; inPos = 0; idleT = 0;
                }
            } else if (phase === 'input') {
                idleT += dt;
                if (idleT > Simon.TIMEOUT) miss(g, {zh: '太慢了', en: 'Too slow'});
            }
            g.invalidate();
        },
        onKey: function (k) {
            if (/^[1-6]$/.test(k)) press(this, Number(k) - 1);
            else if (pads === 4 && k in KEYS4) press(this, KEYS4[k]);
        },
        onPointerDown: function (p) { press(this, placeAt(p.x, p.y)); },

        draw: function (ctx) {
            var g = this;
            ctx.fillStyle = '#141726';
            ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = '#0b0d17';
            ctx.beginPath(); ctx.arc(CX, CY, R_OUT + 14, 0, Math.PI * 2); ctx.fill();
            var shift = phase === 'turn' ? Kit.easeOut(Kit.clamp(phaseT / TURN_TIME, 0, 1)) : 0;
            for (var i = 0; i < pads; i++) {
                // position i shows the pad the turns have brought there
                var pad = Simon.padAt(i, turns, pads), a = padAngles(i, shift), on = pad === lit, c = COLORS[pad];
                ctx.beginPath();
                ctx.arc(CX, CY, R_OUT, a[0] + 0.035, a[1] - 0.035);
                ctx.arc(CX, CY, R_IN + 10, a[1] - 0.09, a[0] + 0.09, true);
                ctx.closePath();
                var grad = ctx.createRadialGradient(CX, CY, R_IN, CX, CY, R_OUT);
                grad.addColorStop(0, on ? Kit.shade(c, 0.55) : Kit.shade(c, -0.55));
                grad.addColorStop(1, on ? Kit.shade(c, 0.2) : Kit.shade(c, -0.3));
                ctx.fillStyle = grad;
                if (on) { ctx.shadowColor = c; ctx.shadowBlur = 40; }
                ctx.fill();
                ctx.shadowBlur = 0;
            }
            // The keys belong to the places, not to the pads: their labels stay put.
            for (var q = 0; q < pads; q++) {
                var b = padAngles(q), mid = (b[0] + b[1]) / 2, lr = (R_OUT + R_IN) / 2 + 20;
                var label = String(q + 1) + (pads === 4 ? ' ' + 'QWSA'[q] : '');
                var lx = CX + Math.cos(mid) * lr, ly = CY + Math.sin(mid) * lr;
                ctx.font = Kit.font(Kit.layoutText(ctx, label, 90, 24, {weight: 'bold'}).size, 'bold');
                var lw = ctx.measureText(label).width + 18;
                Kit.fillRoundRect(ctx, lx - lw / 2, ly - 17, lw, 34, 17, 'rgba(11,13,23,0.8)');
                Kit.fitText(ctx, label, lx, ly, 90, 24, {weight: 'bold', color: '#e4e7f3'});
            }
            ctx.fillStyle = '#1f2338';
            ctx.beginPath(); ctx.arc(CX, CY, R_IN, 0, Math.PI * 2); ctx.fill();
            var len = seq ? seq.length : 1, kind = seq ? how() : 'forward';
            Kit.fitText(ctx, String(len), CX, CY - 24, R_IN * 1.4, 60, {weight: 'bold', color: '#fff'});
            var msg = oops > 0 ? {zh: '再来一次', en: 'Once more'} :
                      phase === 'turn' ? {zh: '色块转走了！', en: 'The ring turns!'} :
                      phase === 'input' ? (kind === 'back' ? {zh: '倒着按！', en: 'Backwards!'} : {zh: '轮到你了', en: 'Your turn'}) :
                      kind === 'back' ? {zh: '记住，要倒着按', en: 'Watch: then backwards'} : kind === 'turn' ? {zh: '看好，之后会转', en: 'Watch: then it turns'} : {zh: '看好了…', en: 'Watch…'};
            var hot = oops > 0 ? '#ff8a80' : phase === 'input' ? '#2ecc71' : kind !== 'forward' ? '#f1c40f' : '#b4b9cf';
            Kit.fitText(ctx, msg, CX, CY + 30, R_IN * 1.7, 22, {color: hot, weight: 'bold', lines: 2});
            if (phase === 'input' && g.state === 'play') {
                var left = Kit.clamp(1 - idleT / Simon.TIMEOUT, 0, 1);
                ctx.strokeStyle = left < 0.35 ? '#e74c3c' : '#58607e';
                ctx.lineWidth = 6;
                ctx.beginPath(); ctx.arc(CX, CY, R_IN - 8, -Math.PI / 2, -Math.PI / 2 + Math.PI * 2 * left); ctx.stroke();
            }
            Kit.fitText(ctx, Kit.format({zh: '步数 {n}   最佳 {b}', en: 'Steps {n}   Best {b}'}, {n: g.score, b: Math.max(g.best, g.score)}),
                        W / 2 - 60, 36, W - 200, 26, {weight: 'bold', color: '#d7dbef'});
            for (var h = 0; h < Simon.LIVES; h++) {
                var hx = W - 110 + h * 34, full = h < (lives === undefined ? Simon.LIVES : lives);
                ctx.fillStyle = full ? '#e74c3c' : '#2c3150';
                ctx.beginPath();
                ctx.moveTo(hx, 50); ctx.bezierCurveTo(hx - 16, 38, hx - 10, 24, hx, 32); ctx.bezierCurveTo(hx + 10, 24, hx + 16, 38, hx, 50);
                ctx.fill();
            }
            if (seq && phase === 'input') {
                Kit.fitText(ctx, Kit.format({zh: '第 {i} / {n} 步', en: 'Step {i} of {n}'}, {i: inPos + 1, n: seq.length}), W / 2, H - 30, W - 60, 22, {color: '#9aa1c0'});
            }
        }
    });
})();
