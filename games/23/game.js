// 开心消消乐: happy animal faces on a 9×9 meadow. Four in a line leave a line piece that clears its
// row or column, two crossing lines a bomb that clears the 3×3 around it, five in a line the
// rainbow piece that clears every face of the kind it is swapped with. Each level gives a number of
// moves to meet its goal, which changes from level to level: a score, a number of faces of one
// kind, or a number of specials made. A level whose moves run out short of it is retried.

var RulesHappy = (function () {
    function moves(level) { return Math.max(15, 26 - level); }
    function target(level) { return 1500 + 900 * (level - 1) + 150 * (level - 1) * (level - 1); }
    // Points: twenty a face, times the step of the cascade, plus a hundred for each special fired
    // and fifty for each one made.
    function points(info, chain) { return info.cleared.length * 20 * chain + info.fired.length * 100 + info.made.length * 50; }
    // Faces by kind, for the goals.
    var NAMES = [{zh: '小鸡', en: 'chicks'}, {zh: '青蛙', en: 'frogs'}, {zh: '小熊', en: 'bears'}, {zh: '狐狸', en: 'foxes'}, {zh: '兔子', en: 'bunnies'}, {zh: '小猫', en: 'cats'}];
    function goal(level, rng) { return Match3.levelGoal(level, {score: target, kinds: 6, specials: true}, rng); }
    return {moves: moves, target: target, points: points, goal: goal, NAMES: NAMES};
})();

(function () {
    var W = 800, H = 600, N = 9, CELL = 60, BX = 24, BY = 30, PX = BX + N * CELL + 24, PW = W - PX - 20;
    var R = RulesHappy, ctl, game, lv, moves, levelScore, goal, banner = 0, pops = [];
    var FACES = [
        ['#ffd23f', 'chick'], ['#6cc551', 'frog'], ['#b07a4f', 'bear'], ['#ff8c42', 'fox'], ['#ff9ec7', 'bunny'], ['#7aa6ff', 'cat']
    ];

    function drawFace(ctx, k, cx, cy, s) {
        var f = FACES[k] || FACES[0], c = f[0], r = s * 0.33, kind = f[1];
        ctx.save();
        ctx.translate(cx, cy + s * 0.04);
        ctx.fillStyle = c;
        if (kind === 'bear') { ctx.beginPath(); ctx.arc(-r * 0.75, -r * 0.75, r * 0.35, 0, 7); ctx.arc(r * 0.75, -r * 0.75, r * 0.35, 0, 7); ctx.fill(); }
        if (kind === 'fox' || kind === 'cat') {
            ctx.beginPath();
            ctx.moveTo(-r * 0.95, -r * 0.2); ctx.lineTo(-r * 0.75, -r * 1.25); ctx.lineTo(-r * 0.15, -r * 0.8);
            ctx.moveTo(r * 0.95, -r * 0.2); ctx.lineTo(r * 0.75, -r * 1.25); ctx.lineTo(r * 0.15, -r * 0.8);
            ctx.fill();
        }
        if (kind === 'bunny') { ctx.beginPath(); ctx.ellipse(-r * 0.4, -r * 1.05, r * 0.2, r * 0.55, -0.15, 0, 7); ctx.ellipse(r * 0.4, -r * 1.05, r * 0.2, r * 0.55, 0.15, 0, 7); ctx.fill(); }
        if (kind === 'frog') { ctx.beginPath(); ctx.arc(-r * 0.5, -r * 0.75, r * 0.38, 0, 7); ctx.arc(r * 0.5, -r * 0.75, r * 0.38, 0, 7); ctx.fill(); }
        if (kind === 'chick') { ctx.beginPath(); ctx.moveTo(-r * 0.1, -r * 0.95); ctx.lineTo(0, -r * 1.35); ctx.lineTo(r * 0.15, -r * 0.95); ctx.fill(); }
        ctx.beginPath(); ctx.arc(0, 0, r, 0, 7); ctx.fill();
        ctx.lineWidth = s * 0.03; ctx.strokeStyle = Kit.shade(c, -0.35); ctx.stroke();
        var ey = kind === 'frog' ? -r * 0.72 : -r * 0.15, ex = kind === 'frog' ? r * 0.5 : r * 0.36;
        ctx.fillStyle = '#2b2b3a';
        ctx.beginPath(); ctx.arc(-ex, ey, r * 0.13, 0, 7); ctx.arc(ex, ey, r * 0.13, 0, 7); ctx.fill();
        ctx.fillStyle = '#fff';
        ctx.beginPath(); ctx.arc(-ex + r * 0.04, ey - r * 0.05, r * 0.045, 0, 7); ctx.arc(ex + r * 0.04, ey - r * 0.05, r * 0.045, 0, 7); ctx.fill();
        ctx.fillStyle = 'rgba(255,90,120,0.45)';
        ctx.beginPath(); ctx.arc(-r * 0.6, r * 0.2, r * 0.15, 0, 7); ctx.arc(r * 0.6, r * 0.2, r * 0.15, 0, 7); ctx.fill();
        if (kind === 'chick') { ctx.fillStyle = '#ff8c1a'; ctx.beginPath(); ctx.moveTo(-r * 0.18, r * 0.1); ctx.lineTo(r * 0.18, r * 0.1); ctx.lineTo(0, r * 0.35); ctx.fill(); }
        else {
            ctx.strokeStyle = '#2b2b3a'; ctx.lineWidth = s * 0.03;
            ctx.beginPath(); ctx.arc(0, r * 0.15, r * 0.28, 0.2, Math.PI - 0.2); ctx.stroke();
        }
        ctx.restore();
    }

    function save() { game.saveRound({board: ctl.b, level: lv, moves: moves, levelScore: levelScore, goal: goal}); }
    function name(k) { return R.NAMES[k] || R.NAMES[0]; }

    function startLevel(n) {
        lv = n; moves = R.moves(n); levelScore = 0; goal = R.goal(n, game.rng); banner = 1.8;
        ctl.set(Match3.create(N, N, 6, game.rng));
        save();
    }

    ctl = new Match3.Controller({
        kinds: 6, specials: true, ring: '#ffffff',
        rng: function () { return game.rng; },
        drawPiece: drawFace,
        drawCell: function (ctx, x, y, s, i) {
            ctx.fillStyle = (i % N + Math.floor(i / N)) % 2 ? '#9fdc7c' : '#b3e690';
            ctx.fillRect(x, y, s, s);
        },
        onSwap: function () { moves--; game.play('swap'); },
        onBad: function () { game.play('bad'); },
        onMatch: function (info, chain) {
            var pts = R.points(info, chain);
            game.score += pts;
            levelScore += pts;
            Match3.advanceGoal(goal, info, pts);
            var mid = info.cleared[Math.floor(info.cleared.length / 2)];
            if (mid) pops.push({x: BX + (mid.i % N + 0.5) * CELL, y: BY + (Math.floor(mid.i / N) + 0.5) * CELL, text: '+' + pts, t: 0});
            game.play(info.fired.length ? 'boom' : 'pop');
        },
        onSettled: function () {
            Match3.settleLevel(game, {level: lv, met: Match3.goalMet(goal), moves: moves, save: save, startScore: game.score - levelScore,
                                      next: function () { game.score += moves * 100; startLevel(lv + 1); }});
        }
    });
    ctl.layout(BX, BY, CELL);
    ctl.set(Match3.create(N, N, 6, Kit.rng()));

    game = Kit.game(Object.assign({
        id: 'game23',
        title: {zh: '开心消消乐', en: 'Happy Faces'},
        subtitle: {zh: '四连出横竖消，交叉出炸弹，五连出彩虹', en: 'Four in a line: line clear  Crossing lines: bomb  Five: rainbow'},
        controls: {zh: '点击两个或拖动交换  方向键+空格  P 暂停  R 重来', en: 'Tap two or drag to swap  Arrows+Space  P pause  R restart'},
        width: W, height: H,
        background: '#7cc6f0',
        accent: '#ffd23f',
        lazy: true,
        sounds: {pop: Kit.sfx.merge, boom: Kit.sfx.boom, swap: Kit.sfx.move, bad: {freq: 200, to: 150, dur: 0.12, wave: 'square', vol: 0.25},
                 up: Kit.sfx.win, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { pops = []; var p = Match3.runStart(this); this.score = p.score; startLevel(p.level); },
        restore: function (d) {
            if (!d || typeof d.level !== 'number' || d.level < 1 || d.level > 999 || typeof d.moves !== 'number' || d.moves < 1 ||
                typeof d.levelScore !== 'number' || d.levelScore < 0) return false;
            var b = Match3.check(d.board, N, N, 6);
            if (!b) return false;
            // (a round saved before the goals asked for the level's score)
            var gl = d.goal === undefined ? {type: 'score', need: R.target(Math.floor(d.level)), have: Math.floor(d.levelScore)} : Match3.checkGoal(d.goal, 6);
            if (!gl) return false;
            lv = Math.floor(d.level); moves = d.moves; levelScore = d.levelScore; goal = gl; banner = 0;
            ctl.set(b);
            return true;
        },
        update: function (dt) {
            ctl.update(dt);
            if (banner > 0) banner -= dt;
            pops.forEach(function (p) { p.t += dt; });
            pops = pops.filter(function (p) { return p.t < 0.8; });
            if (ctl.busy() || ctl.hint || banner > -0.1 || pops.length) this.invalidate();
        },

        draw: function (ctx) {
            var grad = ctx.createLinearGradient(0, 0, 0, H);
            grad.addColorStop(0, '#7cc6f0'); grad.addColorStop(1, '#c8ecff');
            ctx.fillStyle = grad;
            ctx.fillRect(0, 0, W, H);
            Kit.fillRoundRect(ctx, BX - 8, BY - 8, N * CELL + 16, N * CELL + 16, 16, '#5fa83f');
            ctl.draw(ctx);
            pops.forEach(function (p) {
                ctx.globalAlpha = 1 - p.t / 0.8;
                var py = p.y - p.t * 50, lay = Kit.layoutText(ctx, p.text, 140, 26, {weight: 'bold'});
                ctx.font = Kit.font(lay.size, 'bold');
                var pw = ctx.measureText(p.text).width + lay.size * 0.8;
                Kit.fillRoundRect(ctx, p.x - pw / 2, py - lay.size * 0.68, pw, lay.size * 1.36, lay.size * 0.4, '#2b2b3a');
                Kit.fitText(ctx, p.text, p.x, py, 140, 26, {weight: 'bold', color: '#fff'});
            });
            ctx.globalAlpha = 1;
            // The side panel: level, moves, and the level's score against its target.
            var playing = this.state !== 'start' && lv;
            Kit.fillRoundRect(ctx, PX, BY - 8, PW, N * CELL + 16, 18, 'rgba(255,255,255,0.85)');
            var cx = PX + PW / 2;
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: lv || 1}), cx, 64, PW - 20, 28, {weight: 'bold', color: '#b84d0c'});
            Kit.fitText(ctx, Kit.t({zh: '剩余步数', en: 'Moves left'}), cx, 120, PW - 20, 16, {color: '#557'});
            Kit.fitText(ctx, playing ? String(moves) : '–', cx, 166, PW - 20, 56, {weight: 'bold', color: moves <= 3 ? '#e5484d' : '#2b2b3a'});
            var gl = goal || R.goal(1, Kit.rng(1)), prog = Kit.clamp(gl.have / gl.need, 0, 1);
            Kit.fitText(ctx, Match3.goalText(gl, name), cx, 226, PW - 20, 16, {color: '#445', weight: 'bold', lines: 2});
            if (gl.type === 'kind') drawFace(ctx, gl.kind, PX + 30, 261, 30);
            var bx0 = PX + (gl.type === 'kind' ? 50 : 16);
            Kit.fillRoundRect(ctx, bx0, 250, PX + PW - 16 - bx0, 22, 11, '#dde8f0');
            Kit.fillRoundRect(ctx, bx0, 250, Math.max(22, (PX + PW - 16 - bx0) * prog), 22, 11, '#6cc551');
            Kit.fitText(ctx, Math.min(gl.have, gl.need) + ' / ' + gl.need, cx, 292, PW - 20, 18, {weight: 'bold', color: '#2b2b3a'});
            Kit.fitText(ctx, Kit.t({zh: '总分', en: 'Score'}), cx, 350, PW - 20, 16, {color: '#557'});
            Kit.fitText(ctx, String(this.score), cx, 384, PW - 20, 34, {weight: 'bold', color: '#2b2b3a'});
            Kit.fitText(ctx, Kit.t({zh: '最佳 ', en: 'Best '}) + Math.max(this.best, this.score), cx, 424, PW - 20, 16, {color: '#557'});
            drawFace(ctx, 0, cx - 40, 500, 54);
            drawFace(ctx, 4, cx + 10, 510, 48);
            drawFace(ctx, 2, cx + 50, 496, 44);
            if (banner > 0 && this.state === 'play') {
                // at full strength while it shows, so that its text always reads on its plate
                Kit.fillRoundRect(ctx, BX + 60, BY + N * CELL / 2 - 50, N * CELL - 120, 100, 24, '#b84d0c');
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: lv}), BX + N * CELL / 2, BY + N * CELL / 2 - 14, N * CELL - 160, 40, {weight: 'bold', color: '#fff'});
                Kit.fitText(ctx, Match3.goalText(goal, name) + Kit.format({zh: '（{m} 步）', en: ' in {m} moves'}, {m: moves}), BX + N * CELL / 2, BY + N * CELL / 2 + 26, N * CELL - 160, 20, {color: '#fff'});
                ctx.globalAlpha = 1;
            }
        }
    }, ctl.input()));
})();
