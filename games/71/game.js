// 看图猜词2.0: name pictures against the clock. Each picture starts hidden under 16 covers that lift
// one by one; the sooner the right word is picked from four, the more points. Right answers add
// time, wrong ones take time away. QuizRules holds the rules (tested by rules.test.js);
// Pictures71 (pictures.js) draws the pictures.

var QuizRules = (function () {
    var COVERS = 16, START = 60, MAX = 90, GAIN = 2, LOSS = 5;

    // Four distinct picture indexes, the answer among them once, in random order.
    function choices(count, answer, rng) {
        var out = [answer];
        while (out.length < Math.min(4, count)) {
            var c = rng.int(count);
            if (out.indexOf(c) < 0) out.push(c);
        }
        return rng.shuffle(out);
    }
    // Points for a right answer while `covered` covers still hide the picture.
    function points(covered) { return 1 + Math.floor(Math.max(0, Math.min(COVERS, covered)) / 4); }
    // Seconds a right answer adds: two at first, half a second less every ten pictures, down to half.
    function gain(asked) { return Math.max(0.5, GAIN - 0.5 * Math.floor((asked || 0) / 10)); }
    // How fast the clock runs: a little faster with every picture asked, up to twice as fast.
    function drain(asked) { return Math.min(2, 1 + asked * 0.025); }
    // Seconds left after an answer to the picture numbered `asked` (from 0).
    function afterAnswer(left, right, asked) { return right ? Math.min(MAX, left + gain(asked)) : Math.max(0, left - LOSS); }
    // Sudden death: the seconds for one picture, fewer as the run goes on; a wrong answer ends it.
    function limit(asked) { return Math.max(3, 10 - asked * 0.2); }
    // The picture to ask next in a run, or -1 when every picture has been asked once.
    function next(run) { return run.at < run.order.length ? run.order[run.at] : -1; }
    // Seconds between two covers lifting; later pictures reveal more slowly.
    function revealEvery(asked) { return Math.min(0.8, 0.4 + asked * 0.012); }
    // The order of the pictures: all of them shuffled, each once, before any repeats.
    function order(count, rng) {
        var list = [];
        for (var i = 0; i < count; i++) list.push(i);
        return rng.shuffle(list);
    }

    return {COVERS: COVERS, START: START, MAX: MAX, GAIN: GAIN, LOSS: LOSS, choices: choices, points: points,
            gain: gain, drain: drain, afterAnswer: afterAnswer, limit: limit, next: next, revealEvery: revealEvery, order: order};
})();

(function () {
    var W = 960, H = 600, N = Pictures71.length, COVERS = QuizRules.COVERS;
    var q, feedback, btnRects, sel, savedAt;
    var COVER_COLORS = ['#5a189a', '#7b2cbf', '#9d4edd', '#3c096c'];

    // q: {order, at (position in order), left, asked, streak, choices, lift (cover order),
    //     lifted (count), clock (seconds to the next lift)}
    function sudden(g) { return g.mode === 'sudden'; }
    function nextQuestion(g) {
        var answer = QuizRules.next(q);
        if (answer < 0) { endRound(g, true); return; }
        if (sudden(g)) q.left = QuizRules.limit(q.asked);
        q.choices = QuizRules.choices(N, answer, g.rng);
        q.lift = g.rng.shuffle(QuizRules.order(COVERS, g.rng));
        q.lifted = 3;
        q.clock = QuizRules.revealEvery(q.asked);
        sel = 0;
        feedback = null;
        save(g);
    }
    function answerOf() { return q.order[q.at]; }
    function save(g) { savedAt = g.time; g.saveRound(q); }

    function choose(g, i) {
        if (!q || feedback || i < 0 || i >= q.choices.length) return;
        var right = q.choices[i] === answerOf();
        if (right) {
            q.streak++;
            var pts = QuizRules.points(COVERS - q.lifted) + (q.streak >= 5 ? 1 : 0);
            g.score += pts;
            feedback = {pick: i, right: true, t: 0.8, pts: pts};
            g.play('right');
        } else {
            q.streak = 0;
            feedback = {pick: i, right: false, t: 1.2};
            g.play('wrong');
        }
        if (sudden(g)) q.left = right ? q.left : 0;
        else q.left = QuizRules.afterAnswer(q.left, right, q.asked);
        q.asked++;
        q.at++;
    }

    function layout() {
        btnRects = [];
        for (var i = 0; i < 4; i++) btnRects.push({x: 500, y: 150 + i * 96, w: 420, h: 78});
    }
    function inside(p, r) { return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h; }

    function validRound(d) {
        if (!d || !Array.isArray(d.order) || d.order.length !== N || !Array.isArray(d.choices) || !Array.isArray(d.lift)) return false;
        var okIdx = function (v, n) { return typeof v === 'number' && v >= 0 && v < n && v % 1 === 0; };
        if (!d.order.every(function (v) { return okIdx(v, N); }) || !d.choices.every(function (v) { return okIdx(v, N); })) return false;
        if (d.lift.length !== COVERS || !d.lift.every(function (v) { return okIdx(v, COVERS); })) return false;
        if (!okIdx(d.at, N) || d.choices.indexOf(d.order[d.at]) < 0) return false;
        var seen = {};
        if (!d.order.every(function (v) { return !seen[v] && (seen[v] = true); })) return false;
        return typeof d.left === 'number' && d.left > 0 && d.left <= QuizRules.MAX && okIdx(d.lifted, COVERS + 1) &&
            typeof d.asked === 'number' && typeof d.streak === 'number' && typeof d.clock === 'number';
    }

    Kit.game({
        id: 'game71',
        resumePaused: true,
        title: {zh: '看图猜词2.0', en: 'Picture Quiz 2.0'},
        subtitle: {zh: '图片一点点露出来，越早猜对得分越高', en: 'The picture uncovers bit by bit: guess early for more points'},
        controls: {zh: '点击答案 或 按 1-4（↑↓+回车）  答对加时，答错 -5 秒  P：暂停  M：声音', en: 'Click an answer or press 1-4 (Up/Down+Enter)  right adds time, wrong -5 s  P: pause  M: sound'},
        modes: [
            {id: 'clock', label: {zh: '计时赛：答对加时，时钟越走越快', en: 'Against the clock: right answers add time'}},
            {id: 'sudden', label: {zh: '一错出局：每张图限时越来越短', en: 'Sudden death: one miss ends the run'}}
        ],
        width: W, height: H,
        background: '#240046',
        lazy: true, // the screens stand still; play asks for every frame
        accent: '#ffbe0b',
        sounds: {right: Kit.sfx.score, wrong: {freq: 200, to: 110, dur: 0.25, wave: 'saw', vol: 0.3}, lift: {freq: 1200, dur: 0.03, wave: 'sine', vol: 0.12},
                 win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            q = {order: QuizRules.order(N, this.rng), at: 0, left: QuizRules.START, asked: 0, streak: 0};
            nextQuestion(this);
        },
        restore: function (d) {
            if (!validRound(d)) return false;
            q = d;
            sel = 0;
            feedback = null;
            savedAt = this.time;
            return true;
        },

        onTap: function (p) {
            if (!q) return;
            layout();
            for (var i = 0; i < 4; i++) if (inside(p, btnRects[i])) { sel = i; choose(this, i); return; }
        },
        onPointerMove: function (p) {
            if (!q || feedback) return;
            layout();
            for (var i = 0; i < 4; i++) if (inside(p, btnRects[i])) sel = i;
        },
        onKey: function (k) {
            if (!q) return;
            if (/^[1-4]$/.test(k)) { sel = Number(k) - 1; choose(this, sel); }
            else if (k === 'ArrowUp' || k === 'w') sel = (sel + 3) % 4;
            else if (k === 'ArrowDown' || k === 's') sel = (sel + 1) % 4;
            else if (k === ' ' || k === 'Enter') choose(this, sel);
        },

        update: function (dt) {
            if (!q) return;
            this.invalidate();
            if (feedback) {
                feedback.t -= dt;
                if (feedback.t <= 0) {
                    if (q.left <= 0) { endRound(this); return; }
                    nextQuestion(this);
                }
                return;
            }
            q.left -= dt * (sudden(this) ? 1 : QuizRules.drain(q.asked));
            if (q.left <= 0) { q.left = 0; endRound(this); return; }
            q.clock -= dt;
            if (q.clock <= 0 && q.lifted < COVERS) {
                q.lifted++;
                q.clock = QuizRules.revealEvery(q.asked);
                this.play('lift');
            }
            if (this.time - savedAt > 2) save(this);
        },

        draw: function (ctx) {
            ctx.fillStyle = '#240046';
            ctx.fillRect(0, 0, W, H);
            // spotlight stripes behind everything
            ctx.fillStyle = 'rgba(255,255,255,0.03)';
            for (var s = 0; s < 8; s++) {
                ctx.beginPath(); ctx.moveTo(W / 2, -40); ctx.lineTo(s * 140 - 40, H); ctx.lineTo(s * 140 + 20, H); ctx.closePath(); ctx.fill();
            }
            var left = q ? q.left : QuizRules.START;
            // the clock bar
            var barW = W - 200;
            Kit.fillRoundRect(ctx, 40, 24, barW, 26, 13, 'rgba(255,255,255,0.12)');
            var full = q && sudden(this) ? QuizRules.limit(q.asked - (feedback ? 1 : 0)) : QuizRules.START;
            var frac = Math.max(0, Math.min(1, left / full)), low = left < (full < 20 ? 3 : 10);
            if (frac > 0) Kit.fillRoundRect(ctx, 40, 24, Math.max(26, barW * frac), 26, 13, low ? '#ff006e' : '#ffbe0b');
            Kit.fitText(ctx, Math.ceil(left) + (this.lang === 'zh' ? ' 秒' : ' s'), W - 40, 38, 110, 28, {align: 'right', weight: 'bold', color: low ? '#ff006e' : '#ffbe0b'});
            Kit.fitText(ctx, Kit.format({zh: '得分 {s}', en: 'Score {s}'}, {s: this.score}), 40, 86, 300, 30, {align: 'left', weight: 'bold', color: '#fff'});
            if (q && q.streak >= 2) Kit.fitText(ctx, Kit.format({zh: '连对 {n}', en: 'Streak {n}'}, {n: q.streak}), W - 40, 86, 300, 24, {align: 'right', weight: 'bold', color: '#ffbe0b'});
            // the picture card
            var px = 50, py = 120, ps = 400;
            ctx.save();
            ctx.beginPath(); Kit.roundRect(ctx, px, py, ps, ps, 22); ctx.clip();
            ctx.fillStyle = '#e9dcff';
            ctx.fillRect(px, py, ps, ps);
            ctx.save();
            ctx.translate(px + 20, py + 20);
            ctx.scale(1.8, 1.8);
            var pic = Pictures71[q ? (feedback ? q.order[q.at - 1] : answerOf()) : 0];
            if (pic) pic.draw(ctx);
            ctx.restore();
            if (q && !feedback) {
                var cs = ps / 4, shownN = q.lifted;
                for (var c = 0; c < COVERS; c++) {
                    var k = q.lift.indexOf(c);
                    if (k < shownN) continue;
                    var cx = px + (c % 4) * cs, cy = py + Math.floor(c / 4) * cs;
                    ctx.fillStyle = COVER_COLORS[(c + Math.floor(c / 4)) % 4];
                    ctx.fillRect(cx, cy, cs, cs);
                    Kit.fitText(ctx, '?', cx + cs / 2, cy + cs / 2, cs * 0.6, cs * 0.5, {weight: 'bold', color: 'rgba(255,255,255,0.25)', decor: true});
                }
            }
            ctx.restore();
            if (q && !feedback) {
                Kit.fitText(ctx, Kit.format({zh: '现在答对 +{p} 分', en: 'Right now: +{p}'}, {p: QuizRules.points(COVERS - q.lifted)}), px + ps / 2, py + ps + 34, ps, 22, {color: '#e0aaff'});
            }
            if (!q) return;
            layout();
            var answer = feedback ? q.order[q.at - 1] : answerOf();
            for (var i = 0; i < 4; i++) {
                var r = btnRects[i], name = Pictures71[q.choices[i]];
                var fill = '#3c096c';
                if (feedback) {
                    if (q.choices[i] === answer) fill = '#1f7a00';
                    else if (i === feedback.pick) fill = '#d00000';
                } else if (i === sel) fill = '#7b2cbf';
                Kit.fillRoundRect(ctx, r.x, r.y, r.w, r.h, 16, fill);
                Kit.strokeRoundRect(ctx, r.x, r.y, r.w, r.h, 16, 'rgba(255,255,255,0.25)', 2);
                Kit.fillRoundRect(ctx, r.x + 14, r.y + 16, 46, 46, 12, 'rgba(0,0,0,0.3)');
                Kit.fitText(ctx, String(i + 1), r.x + 37, r.y + 40, 40, 26, {weight: 'bold', color: fill === '#3c096c' || fill === '#7b2cbf' ? '#ffbe0b' : '#ffffff'});
                Kit.fitText(ctx, name[this.lang] || name.en, r.x + 80, r.y + r.h / 2 + 1, r.w - 100, 32, {align: 'left', weight: 'bold', color: '#fff'});
            }
            if (feedback) {
                var msg = feedback.right ? Kit.format({zh: '答对了 +{p}', en: 'Right! +{p}'}, {p: feedback.pts}) : (sudden(this) ? Kit.t({zh: '答错了', en: 'Wrong!'}) : Kit.format({zh: '答错了 -{s} 秒', en: 'Wrong: -{s} s'}, {s: QuizRules.LOSS}));
                Kit.fitText(ctx, msg, 710, 114, 420, 28, {weight: 'bold', color: feedback.right ? '#70e000' : '#ff4d6d'});
            } else {
                Kit.fitText(ctx, {zh: '这是什么？', en: 'What is it?'}, 710, 114, 420, 28, {weight: 'bold', color: '#fff'});
            }
        }
    });

    // The run ends when the time is up (or, in sudden death, at the first miss) or once every
    // picture has been asked; seconds still left then count as points.
    function endRound(g, all) {
        if (all) {
            g.score += Math.ceil(q.left);
            g.over({win: true, title: {zh: '全部猜完！', en: 'Every picture named!'},
                    detail: Kit.format({zh: '{n} 张图，剩余 {s} 秒计入得分', en: '{n} pictures, {s} s left added to the score'}, {n: q.asked, s: Math.ceil(q.left)})});
            return;
        }
        g.over({win: true, title: sudden(g) ? {zh: '出局！', en: 'Out!'} : {zh: '时间到！', en: "Time's up!"},
                detail: Kit.format({zh: '猜了 {n} 张图', en: '{n} pictures answered'}, {n: q.asked})});
    }
})();
