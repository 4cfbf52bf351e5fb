// 16宫格翻牌匹配: sixteen cards, eight pairs of pictures. Turn two at a time; a pair stays up.
// Six rounds against a clock that gets shorter each round, with a shorter look at the cards first.
// Pairs in a row build a streak that is worth more a pair. Each round brings something new: from
// round 2 one pair is an eye (matched, it shows every card for a moment), from round 3 one is a
// clock (five seconds more), and from round 4 every third miss swaps two hidden cards.

var Rules73 = (function () {
    var PEEK_FROM = 2, CLOCK_FROM = 3, SWAP_FROM = 4, SWAP_EVERY = 3, STREAK_MAX = 5;
    // The special pairs of a round: the face of the eye pair and of the clock pair, -1 for none.
    function specials(round, rng) {
        var faces = rng.shuffle([0, 1, 2, 3, 4, 5, 6, 7]);
        return {peek: round >= PEEK_FROM ? faces[0] : -1, clock: round >= CLOCK_FROM ? faces[1] : -1};
    }
    // Whether the miss that brought the round's misses to `misses` swaps two hidden cards.
    function swapDue(round, misses) { return round >= SWAP_FROM && misses > 0 && misses % SWAP_EVERY === 0; }
    // Points for a pair that makes the streak `streak` long (1 for the first pair after a miss).
    function points(streak) { return 10 * Math.min(STREAK_MAX, Math.max(1, streak)); }
    function validSpecials(sp) {
        function face(v) { return v === -1 || (typeof v === 'number' && v >= 0 && v < 8 && v === Math.floor(v)); }
        return !!sp && face(sp.peek) && face(sp.clock) && (sp.peek === -1 || sp.peek !== sp.clock);
    }
    return {specials: specials, swapDue: swapDue, points: points, validSpecials: validSpecials, PEEK: 1.2, CLOCK_BONUS: 5};
})();

(function () {
    var W = 640, H = 780, BX = 40, BY = 150, BS = 560, GAP = 14, CARD = (BS - GAP * 5) / 4, ROUNDS = 6;
    var board, round, timeLeft, preview, hideAt, cursor = 0, showCursor = false, banner = 0, flipAt = [], saveClock = 0;
    var R = Rules73, sp = {peek: -1, clock: -1}, misses = 0, streak = 0, note = null, swapped = null;

    function roundTime(r) { return Math.max(26, 68 - r * 8); }
    function previewTime(r) { return Math.max(0.6, 2.8 - r * 0.4); }

    function cardRect(i) { return {x: BX + GAP + (i % 4) * (CARD + GAP), y: BY + GAP + Math.floor(i / 4) * (CARD + GAP)}; }

    function save(g) { g.saveRound({round: round, board: board, timeLeft: Math.round(timeLeft * 10) / 10, specials: sp, misses: misses, streak: streak}); }
    function say(text, g) { note = {text: text, at: performance.now()}; g.invalidate(1600); }

    function startRound(g) {
        board = Memory.deal(8, g.rng);
        sp = R.specials(round, g.rng);
        misses = 0; swapped = null;
        timeLeft = roundTime(round);
        preview = previewTime(round);
        hideAt = 0;
        flipAt = [];
        save(g);
        g.invalidate();
    }

    function flip(g, i) {
        if (preview > 0 || banner > 0) return;
        var r = Memory.flip(board, i);
        if (r === 'ignored') return;
        flipAt[i] = performance.now();
        g.invalidate(200);
        if (r === 'first') { g.play('flip'); hideAt = 0; }
        else if (r === 'miss') {
            g.play('miss');
            hideAt = g.time + 0.9;
            streak = 0;
            misses++;
            if (R.swapDue(round, misses)) {
                swapped = Memory.swapHidden(board, g.rng);
                if (swapped) { swapped.at = performance.now(); say({zh: '两张暗牌换了位置！', en: 'Two hidden cards swapped!'}, g); }
            }
        } else if (r === 'match') {
            streak++;
            g.score += R.points(streak);
            g.play('match');
            var f = board.faces[i];
            if (f === sp.peek && !Memory.done(board)) { preview = R.PEEK; say({zh: '眼睛：看一眼全部', en: 'Eye: a look at them all'}, g); }
            else if (f === sp.clock) { timeLeft = Math.min(roundTime(round), timeLeft + R.CLOCK_BONUS); say({zh: '时钟：+5 秒', en: 'Clock: +5 s'}, g); }
            if (Memory.done(board)) {
                g.score += Math.ceil(timeLeft);
                if (round >= ROUNDS) {
                    g.over({win: true, title: {zh: '全部翻开！', en: 'All rounds cleared!'},
                            detail: Kit.format({zh: '{n} 轮全部完成', en: 'All {n} rounds done in time'}, {n: ROUNDS})});
                    return;
                }
                round++;
                banner = 1.4;
                board.open = [];
            }
        }
        save(g);
    }

    // Eight pictures, drawn around (0, 0) in a box of about ±1.
    function face(ctx, id) {
        ctx.lineJoin = ctx.lineCap = 'round';
        ctx.beginPath();
        if (id === 0) { // sun
            ctx.fillStyle = '#f39c12';
            for (var k = 0; k < 12; k++) { var a = k * Math.PI / 6; ctx.moveTo(Math.cos(a) * 0.55, Math.sin(a) * 0.55); ctx.lineTo(Math.cos(a + 0.13) * 0.9, Math.sin(a + 0.13) * 0.9); ctx.lineTo(Math.cos(a + 0.26) * 0.55, Math.sin(a + 0.26) * 0.55); }
            ctx.fill(); ctx.beginPath(); ctx.arc(0, 0, 0.5, 0, 7); ctx.fillStyle = '#f7c948'; ctx.fill();
        } else if (id === 1) { // moon
            ctx.arc(0, 0, 0.75, 0, Math.PI * 2); ctx.arc(0.32, -0.2, 0.62, 0, Math.PI * 2, true); ctx.fillStyle = '#f4d03f'; ctx.fill('evenodd');
        } else if (id === 2) { // heart
            ctx.moveTo(0, 0.8); ctx.bezierCurveTo(-1.1, 0, -0.7, -0.9, 0, -0.4); ctx.bezierCurveTo(0.7, -0.9, 1.1, 0, 0, 0.8); ctx.fillStyle = '#e74c3c'; ctx.fill();
        } else if (id === 3) { // fish
            ctx.ellipse(-0.1, 0, 0.6, 0.38, 0, 0, Math.PI * 2); ctx.moveTo(0.4, 0); ctx.lineTo(0.85, -0.4); ctx.lineTo(0.85, 0.4); ctx.closePath(); ctx.fillStyle = '#3498db'; ctx.fill();
            ctx.beginPath(); ctx.arc(-0.4, -0.08, 0.08, 0, 7); ctx.fillStyle = '#fff'; ctx.fill();
        } else if (id === 4) { // leaf
            ctx.moveTo(-0.7, 0.7); ctx.quadraticCurveTo(-0.7, -0.7, 0.75, -0.75); ctx.quadraticCurveTo(0.7, 0.7, -0.7, 0.7); ctx.fillStyle = '#27ae60'; ctx.fill();
            ctx.beginPath(); ctx.moveTo(-0.75, 0.75); ctx.lineTo(0.4, -0.4); ctx.strokeStyle = '#1e8449'; ctx.lineWidth = 0.08; ctx.stroke();
        } else if (id === 5) { // star
            for (var s = 0; s < 10; s++) { var b = -Math.PI / 2 + s * Math.PI / 5, rr = s % 2 ? 0.36 : 0.85; ctx.lineTo(Math.cos(b) * rr, Math.sin(b) * rr); }
            ctx.closePath(); ctx.fillStyle = '#8e44ad'; ctx.fill();
        } else if (id === 6) { // umbrella
            ctx.arc(0, 0, 0.8, Math.PI, 0); ctx.closePath(); ctx.fillStyle = '#e84393'; ctx.fill();
            ctx.beginPath(); ctx.moveTo(0, 0); ctx.lineTo(0, 0.65); ctx.arc(-0.18, 0.65, 0.18, 0, Math.PI); ctx.strokeStyle = '#6c3483'; ctx.lineWidth = 0.1; ctx.stroke();
        } else { // water drop
            ctx.moveTo(0, -0.85); ctx.bezierCurveTo(0.3, -0.3, 0.6, 0, 0.6, 0.3); ctx.arc(0, 0.3, 0.6, 0, Math.PI); ctx.bezierCurveTo(-0.6, 0, -0.3, -0.3, 0, -0.85); ctx.fillStyle = '#16a085'; ctx.fill();
            ctx.beginPath(); ctx.arc(-0.22, 0.35, 0.14, 0, 7); ctx.fillStyle = 'rgba(255,255,255,0.6)'; ctx.fill();
        }
    }

    // The corner badge of a special pair: an eye or a clock face on a dark disc.
    function badge(ctx, cx, cy, kind) {
        ctx.save();
        ctx.fillStyle = '#0e3b43';
        ctx.beginPath(); ctx.arc(cx, cy, 15, 0, 7); ctx.fill();
        ctx.strokeStyle = '#f7c948'; ctx.fillStyle = '#f7c948'; ctx.lineWidth = 2.5;
        ctx.beginPath();
        if (kind === 'peek') {
            ctx.moveTo(cx - 10, cy); ctx.quadraticCurveTo(cx, cy - 9, cx + 10, cy); ctx.quadraticCurveTo(cx, cy + 9, cx - 10, cy); ctx.stroke();
            ctx.beginPath(); ctx.arc(cx, cy, 3.2, 0, 7); ctx.fill();
        } else {
            ctx.arc(cx, cy, 9, 0, 7); ctx.stroke();
            ctx.beginPath(); ctx.moveTo(cx, cy); ctx.lineTo(cx, cy - 6); ctx.moveTo(cx, cy); ctx.lineTo(cx + 5, cy + 2); ctx.stroke();
        }
        ctx.restore();
    }

    function drawCard(ctx, i, up, now) {
        var p = cardRect(i), t = flipAt[i] ? Kit.clamp((now - flipAt[i]) / 180, 0, 1) : 1;
        var sx = 1; // the turn: the old side narrows, then the new side widens
        if (t < 0.5) { sx = 1 - t * 2; up = !up; } else if (t < 1) sx = (t - 0.5) * 2;
        var w = CARD * Math.max(0.05, sx), x = p.x + (CARD - w) / 2;
        Kit.fillRoundRect(ctx, x + 3, p.y + 5, w, CARD, 14, 'rgba(0,0,0,0.25)');
        if (up) {
            Kit.fillRoundRect(ctx, x, p.y, w, CARD, 14, board.matched[i] ? '#fff8e6' : '#fdf3dc');
            if (board.matched[i]) Kit.strokeRoundRect(ctx, x + 3, p.y + 3, w - 6, CARD - 6, 12, '#d4ac0d', 4);
            ctx.save();
            ctx.translate(x + w / 2, p.y + CARD / 2);
            ctx.scale(CARD * 0.38 * sx, CARD * 0.38);
            face(ctx, board.faces[i]);
            ctx.restore();
            var f = board.faces[i];
            if ((f === sp.peek || f === sp.clock) && sx > 0.6) badge(ctx, x + w - 24, p.y + 24, f === sp.peek ? 'peek' : 'clock');
        } else {
            Kit.fillRoundRect(ctx, x, p.y, w, CARD, 14, '#148f77');
            ctx.save();
            ctx.beginPath(); Kit.roundRect(ctx, x + 8, p.y + 8, w - 16, CARD - 16, 10); ctx.clip();
            ctx.strokeStyle = 'rgba(255,255,255,0.18)'; ctx.lineWidth = 3;
            ctx.beginPath();
            for (var d = -CARD; d < CARD * 2; d += 18) { ctx.moveTo(x + d, p.y); ctx.lineTo(x + d + CARD, p.y + CARD); ctx.moveTo(x + d + CARD, p.y); ctx.lineTo(x + d, p.y + CARD); }
            ctx.stroke();
            ctx.restore();
        }
    }

    Kit.game({
        id: 'game73',
        resumePaused: true,
        title: {zh: '16宫格翻牌匹配', en: 'Sixteen Cards'},
        subtitle: {zh: '翻开两张相同的图片，六轮，越来越快，每轮有新花样', en: 'Match the eight pairs: six rounds, each faster, each with something new'},
        controls: {zh: '点击/方向键+空格：翻牌  P：暂停  R：重来  M：声音', en: 'Click / arrows + Space: turn a card  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#0e3b43',
        hud: false, // score and best are drawn in the game area
        accent: '#f7c948',
        sounds: {flip: Kit.sfx.click, match: Kit.sfx.merge, miss: Kit.sfx.move, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { round = 1; banner = 0; streak = 0; note = null; startRound(this); },
        restore: function (d) {
            var b = d && Memory.check(d.board, 8);
            if (!b || Memory.done(b) || typeof d.round !== 'number' || d.round < 1 || d.round > ROUNDS || d.round !== Math.floor(d.round) ||
                typeof d.timeLeft !== 'number' || !(d.timeLeft > 0) || d.timeLeft > roundTime(d.round)) return false;
            // (a round saved before the special pairs has none, and no misses or streak kept)
            var s = d.specials === undefined ? {peek: -1, clock: -1} : d.specials;
            var m = d.misses === undefined ? 0 : d.misses, st = d.streak === undefined ? 0 : d.streak;
            if (!R.validSpecials(s) || [m, st].some(function (v) { return typeof v !== 'number' || v < 0 || v !== Math.floor(v); })) return false;
            board = b; round = d.round; timeLeft = d.timeLeft; preview = 0; banner = 0; hideAt = 0;
            sp = {peek: s.peek, clock: s.clock}; misses = m; streak = st; note = null; swapped = null;
            return true;
        },
        update: function (dt) {
            var g = this;
            if (banner > 0) {
                banner -= dt;
                if (banner <= 0) { banner = 0; startRound(g); }
                g.invalidate();
                return;
            }
            if (preview > 0) { preview -= dt; g.invalidate(); return; }
            if (hideAt && g.time >= hideAt) { hideAt = 0; Memory.hide(board); g.invalidate(); }
            timeLeft -= dt;
            if ((saveClock += dt) > 2) { saveClock = 0; save(g); }
            if (timeLeft <= 0) {
                timeLeft = 0;
                g.over({win: false, title: {zh: '时间到', en: 'Time is up'}, detail: Kit.format({zh: '停在第 {r} 轮', en: 'Stopped in round {r}'}, {r: round})});
            }
            g.invalidate();
        },
        onKey: function (k) {
            var c = cursor % 4, r = Math.floor(cursor / 4);
            if (k === 'ArrowLeft' || k === 'a') c = (c + 3) % 4;
            else if (k === 'ArrowRight' || k === 'd') c = (c + 1) % 4;
            else if (k === 'ArrowUp' || k === 'w') r = (r + 3) % 4;
            else if (k === 'ArrowDown' || k === 's') r = (r + 1) % 4;
            else if (k === ' ' || k === 'Enter') { flip(this, cursor); return; }
            cursor = r * 4 + c;
            showCursor = true;
        },
        onTap: function (p) {
            showCursor = false;
            for (var i = 0; i < 16; i++) {
                var q = cardRect(i);
                if (p.x >= q.x && p.x < q.x + CARD && p.y >= q.y && p.y < q.y + CARD) { cursor = i; flip(this, i); return; }
            }
        },

        draw: function (ctx) {
            var g = this, now = performance.now();
            ctx.fillStyle = '#0e3b43';
            ctx.fillRect(0, 0, W, H);
            Kit.fitText(ctx, Kit.format({zh: '第 {r} / {n} 轮', en: 'Round {r} of {n}'}, {r: round || 1, n: ROUNDS}), BX, 44, 260, 30, {align: 'left', weight: 'bold', color: '#f7c948'});
            Kit.fitText(ctx, Kit.format({zh: '得分 {s}  最佳 {b}', en: 'Score {s}  Best {b}'}, {s: g.score, b: Math.max(g.best, g.score)}), W - BX, 44, 300, 24, {align: 'right', weight: 'bold', color: '#e8f6f3'});
            var frac = round ? Kit.clamp(timeLeft / roundTime(round), 0, 1) : 1;
            Kit.fillRoundRect(ctx, BX, 92, BS, 20, 10, '#0a2a30');
            Kit.fillRoundRect(ctx, BX, 92, Math.max(20, BS * frac), 20, 10, timeLeft < 10 ? '#e74c3c' : '#f7c948');
            Kit.fillRoundRect(ctx, BX, BY, BS, BS, 20, '#0a2a30');
            if (!board) return;
            for (var i = 0; i < 16; i++) {
                var up = board.matched[i] || board.open.indexOf(i) >= 0 || preview > 0;
                drawCard(ctx, i, up, now);
                if (showCursor && i === cursor && g.state === 'play') { var q = cardRect(i); Kit.strokeRoundRect(ctx, q.x - 4, q.y - 4, CARD + 8, CARD + 8, 16, '#ffffff', 4); }
            }
            var fresh = {2: {zh: '新：眼睛牌，配上看一眼全部', en: 'New: the eye pair shows them all'}, 3: {zh: '新：时钟牌，配上加 5 秒', en: 'New: the clock pair adds 5 s'},
                         4: {zh: '新：每错三次，两张暗牌换位', en: 'New: every third miss swaps two cards'}}[round];
            var line = banner > 0 ? (fresh ? Kit.t(fresh) : Kit.format({zh: '第 {r} 轮！时间更短', en: 'Round {r}! Less time'}, {r: round}))
                : note && now - note.at < 1500 ? Kit.t(note.text)
                : preview > 0 ? {zh: '记住它们…', en: 'Remember them…'} : {zh: '连对得分更高，剩余秒数为奖励', en: 'Pairs in a row score more; seconds left are a bonus'};
            var loud = banner > 0 || (note && now - note.at < 1500);
            Kit.fitText(ctx, line, W / 2, BY + BS + 40, BS, 26, {weight: loud ? 'bold' : 'normal', color: loud ? '#f7c948' : '#a3d9cf', lines: 2});
            if (swapped && now - swapped.at < 1200 && g.state === 'play') {
                g.invalidate();
                [swapped[0], swapped[1]].forEach(function (c) {
                    var q = cardRect(c);
                    Kit.strokeRoundRect(ctx, q.x - 3, q.y - 3, CARD + 6, CARD + 6, 16, '#ff9f43', 5);
                });
            }
            if (streak >= 2 && g.state === 'play') {
                Kit.fitText(ctx, Kit.format({zh: '连对 ×{n}', en: 'Streak ×{n}'}, {n: Math.min(5, streak)}), W - BX, 128, 200, 18, {align: 'right', weight: 'bold', color: '#f7c948'});
            }
        }
    });
})();
