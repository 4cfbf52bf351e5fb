// 记忆小游戏: the pads light up in a sequence with their tones; repeat it. Every round adds one
// step and plays a little faster. A wrong pad, or five seconds without a press, ends the game.

var Simon = (function () {
    // Adds one random pad to the sequence.
    function extend(seq, pads, rng) { seq.push(rng.int(pads)); return seq; }

    // The player pressed `pad` as step `pos` of the sequence: 'wrong', 'ok' (go on) or 'done'.
    function check(seq, pos, pad) {
        if (pos < 0 || pos >= seq.length || seq[pos] !== pad) return 'wrong';
        return pos === seq.length - 1 ? 'done' : 'ok';
    }

    // Seconds one step is lit while showing a sequence of this length: faster as it grows.
    function stepTime(len) { return Math.max(0.28, 0.62 - len * 0.025); }

    function valid(seq, pads) {
        return Array.isArray(seq) && seq.length >= 1 && seq.length <= 500 && seq.every(function (p) {
            return typeof p === 'number' && p === Math.floor(p) && p >= 0 && p < pads;
        });
    }
    return {extend: extend, check: check, stepTime: stepTime, valid: valid, TIMEOUT: 5};
})();

(function () {
    var W = 640, H = 760, CX = 320, CY = 384, R_OUT = 290, R_IN = 112;
    var COLORS = ['#2ecc71', '#e74c3c', '#f1c40f', '#3498db', '#9b59b6', '#e67e22'];
    var NOTES = [330, 392, 494, 587, 659, 784];
    var KEYS4 = {q: 0, w: 1, s: 2, a: 3}, pads = 4;
    var seq, phase, phaseT, showPos, inPos, lit = -1, litUntil = 0, idleT;

    function save(g) { g.saveRound({pads: pads, seq: seq}); }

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

    function press(g, pad) {
        if (phase !== 'input' || pad < 0 || pad >= pads) return;
        light(g, pad, 0.22);
        idleT = 0;
        var r = Simon.check(seq, inPos, pad);
        if (r === 'wrong') {
            lose(g, {zh: '按错了', en: 'Wrong pad'});
        } else if (r === 'done') {
            g.score = seq.length;
            Simon.extend(seq, pads, g.rng);
            save(g);
            startShow(g, 1.0);
        } else {
            inPos++;
        }
    }

    function lose(g, why) {
        lit = -1;
        g.over({win: false, title: why, detail: Kit.format({zh: '你记住了 {n} 步', en: 'You remembered {n} steps'}, {n: g.score})});
    }

    // Pads are sectors of a ring, the first one starting at the top left.
    function padAngles(i) {
        var span = Math.PI * 2 / pads, a0 = -Math.PI / 2 - (pads === 4 ? Math.PI / 2 : span / 2) + i * span;
        return [a0, a0 + span];
    }
    function padAt(x, y) {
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

    var sounds = {win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click};
    NOTES.forEach(function (f, i) { sounds['pad' + i] = [{freq: f, dur: 0.3, wave: 'sine', vol: 0.5}, {freq: f * 2, dur: 0.2, wave: 'sine', vol: 0.12}]; });

    Kit.game({
        id: 'game70',
        resumePaused: true,
        title: {zh: '记忆小游戏', en: 'Echo Pads'},
        subtitle: {zh: '看灯、听音，按同样的顺序重复', en: 'Watch and listen, then repeat the sequence'},
        controls: {zh: '点击色块 / 1-6 或 Q W A S：按键  P：暂停  R：重来  M：声音', en: 'Click pads / 1-6 or Q W A S: press  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#141726',
        hud: false, // score and best are drawn in the game area
        accent: '#2ecc71',
        modes: [{id: 'four', label: {zh: '四色', en: 'Four pads'}}, {id: 'six', label: {zh: '六色（更难）', en: 'Six pads (harder)'}}],
        sounds: sounds,

        newRound: function (mode) {
            pads = mode === 'six' ? 6 : 4;
            seq = Simon.extend([], pads, this.rng);
            save(this);
            startShow(this, 0.8);
        },
        restore: function (d) {
            var n = d && (d.pads === 6 ? 6 : d.pads === 4 ? 4 : 0);
            if (!n || !Simon.valid(d.seq, n)) return false;
            pads = n;
            seq = d.seq.slice();
            this.score = seq.length - 1;
            startShow(this, 1.2);
            return true;
        },
        update: function (dt) {
            var g = this;
            if (lit >= 0 && g.time > litUntil) { lit = -1; g.invalidate(); }
            if (phase === 'show') {
                phaseT += dt;
                var step = Simon.stepTime(seq.length), at = Math.floor(phaseT / step);
                if (phaseT >= 0 && at !== showPos) {
                    showPos = at;
                    if (showPos >= seq.length) { phase = 'input'; inPos = 0; idleT = 0; }
                    else light(g, seq[showPos], step * 0.7);
                }
            } else if (phase === 'input') {
                idleT += dt;
                if (idleT > Simon.TIMEOUT) lose(g, {zh: '太慢了', en: 'Too slow'});
            }
            g.invalidate();
        },
        onKey: function (k) {
            if (/^[1-6]$/.test(k)) press(this, Number(k) - 1);
            else if (pads === 4 && k in KEYS4) press(this, KEYS4[k]);
        },
        onPointerDown: function (p) { press(this, padAt(p.x, p.y)); },

        draw: function (ctx) {
            var g = this;
            ctx.fillStyle = '#141726';
            ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = '#0b0d17';
            ctx.beginPath(); ctx.arc(CX, CY, R_OUT + 14, 0, Math.PI * 2); ctx.fill();
            for (var i = 0; i < pads; i++) {
                var a = padAngles(i), on = i === lit, c = COLORS[i];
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
                var mid = (a[0] + a[1]) / 2, lr = (R_OUT + R_IN) / 2 + 20;
                var label = String(i + 1) + (pads === 4 ? ' ' + 'QWSA'[i] : '');
                Kit.fitText(ctx, label, CX + Math.cos(mid) * lr, CY + Math.sin(mid) * lr, 90, 24, {weight: 'bold', color: Kit.rgba('#ffffff', on ? 0.9 : 0.35)});
            }
            ctx.fillStyle = '#1f2338';
            ctx.beginPath(); ctx.arc(CX, CY, R_IN, 0, Math.PI * 2); ctx.fill();
            var len = seq ? seq.length : 1;
            Kit.fitText(ctx, String(len), CX, CY - 18, R_IN * 1.4, 64, {weight: 'bold', color: '#fff'});
            var msg = phase === 'input' ? {zh: '轮到你了', en: 'Your turn'} : {zh: '看好了…', en: 'Watch…'};
            Kit.fitText(ctx, msg, CX, CY + 34, R_IN * 1.6, 22, {color: phase === 'input' ? '#2ecc71' : '#aab'});
            if (phase === 'input' && g.state === 'play') {
                var left = Kit.clamp(1 - idleT / Simon.TIMEOUT, 0, 1);
                ctx.strokeStyle = left < 0.35 ? '#e74c3c' : '#58607e';
                ctx.lineWidth = 6;
                ctx.beginPath(); ctx.arc(CX, CY, R_IN - 8, -Math.PI / 2, -Math.PI / 2 + Math.PI * 2 * left); ctx.stroke();
            }
            Kit.fitText(ctx, Kit.format({zh: '步数 {n}   最佳 {b}', en: 'Steps {n}   Best {b}'}, {n: g.score, b: Math.max(g.best, g.score)}),
                        W / 2, 36, W - 60, 26, {weight: 'bold', color: '#d7dbef'});
            if (seq && phase === 'input') {
                Kit.fitText(ctx, Kit.format({zh: '第 {i} / {n} 步', en: 'Step {i} of {n}'}, {i: inPos + 1, n: seq.length}), W / 2, H - 30, W - 60, 22, {color: '#8d94b4'});
            }
        }
    });
})();
