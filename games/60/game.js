// 2048军旗版: 2048 with the ranks of army chess. Two equal pieces merge into the next rank, from
// 工兵 up to 司令 (the goal); past it the player may keep going, and two 司令 retire together for a
// big bonus, freeing their cells. Three steps back a round. Now and then a 炸弹 (bomb) appears: when it meets any piece both are
// removed, which frees room but can also take a piece you were building. The sliding rules live
// in slide.js (shared with the other 2048 game of this set).

var RulesArmy = (function () {
    var RANKS = ['', '工兵', '排长', '连长', '营长', '团长', '旅长', '师长', '军长', '司令'];
    var EN = ['', 'Sapper', 'Lieut.', 'Captain', 'Major', 'Colonel', 'Brig.', 'Maj. Gen.', 'General', 'Marshal'];
    var BOMB = 10, TOP = 9, UNDOS = 3;
    var rules = SlideRules.create(4, function (a, b) {
        if (a === BOMB && b === BOMB) return null;
        if (a === BOMB || b === BOMB) return {value: 0, points: 0};
        if (a === b && a < TOP) return {value: a + 1, points: Math.pow(2, a + 1)};
        if (a === TOP && b === TOP) return {value: 0, points: 2048}; // two marshals retire
        return null;
    });
    // A new piece: mostly 工兵, sometimes 排长; a bomb now and then while none is on the board.
    rules.pick = function (grid) {
        return function (rng) {
            if (grid.indexOf(BOMB) < 0 && grid.some(function (v) { return v >= 3 && v < BOMB; }) && rng() < 0.06) return BOMB;
            return rng() < 0.88 ? 1 : 2;
        };
    };
    // A piece's name in the player's language (the bomb included).
    rules.label = function (v, lang) {
        if (v === BOMB) return lang === 'zh' ? '炸弹' : 'Bomb';
        return (lang === 'zh' ? RANKS : EN)[v] || '';
    };
    rules.UNDOS = UNDOS;
    rules.RANKS = RANKS;
    rules.EN = EN;
    rules.BOMB = BOMB;
    rules.TOP = TOP;
    rules.tileOk = function (v) { return v === BOMB || (typeof v === 'number' && v >= 1 && v <= TOP && Math.floor(v) === v); };
    return rules;
})();

(function () {
    var N = 4, W = 600, H = 760, BOARD = 560, PAD = 16, X0 = (W - BOARD) / 2, Y0 = 170;
    var CELL = (BOARD - PAD * (N + 1)) / N;
    var grid, ex, anim = null, spawned = -1, blast = null, choice = null, undoBtn = {x: W - X0 - 236, y: 128, w: 236, h: 34};
    var CHOICE = {veil: 'rgba(28,40,22,0.93)', text: '#f7e7b8', keep: '#f7c948', keepText: '#2b1d05', end: '#e9ddb9', endText: '#3a2a10'};

    function cellXY(i) {
        return {x: X0 + PAD + (i % N) * (CELL + PAD), y: Y0 + PAD + Math.floor(i / N) * (CELL + PAD)};
    }
    function save(g) { g.saveRound({grid: grid, ex: ex}); }
    function rank(v) { return RulesArmy.label(v, Kit.lang); }
    function highest() { return Math.max.apply(null, grid.filter(function (v) { return v !== RulesArmy.BOMB; }).concat([0])); }

    function move(g, dir) {
        if (anim && performance.now() - anim.start < 120) anim = null;
        if (ex.goal === 1) return; // the question over the board waits for its answer
        var r = RulesArmy.slide(grid, dir);
        if (!r.moved) return;
        var before = {grid: grid.slice()}, score = g.score;
        grid = r.grid;
        g.score += r.gained;
        var boom = r.moves.filter(function (m) { return m.vanished; });
        blast = boom.length ? {at: boom[0].to, start: performance.now()} : null;
        spawned = RulesArmy.spawn(grid, g.rng, RulesArmy.pick(grid));
        anim = {moves: r.moves, start: performance.now()};
        g.invalidate(blast ? 600 : 280);
        g.play(blast ? 'boom' : r.gained ? 'merge' : 'move');
        if (SlideRules.moved(ex, before, score, grid.indexOf(RulesArmy.TOP) >= 0)) { save(g); return; }
        if (!RulesArmy.canMove(grid)) { end(g); return; }
        save(g);
    }
    // The round ends on a locked board: won once the goal was made and the player played on.
    function end(g) {
        if (ex.goal === 2) {
            g.over({win: true, title: {zh: '战功卓著', en: 'A glorious career'}, detail: Kit.format({zh: '晋升司令后继续，得分 {s}', en: 'Played on past Marshal: {s} points'}, {s: g.score})});
            return;
        }
        g.over({win: false, detail: Kit.format({zh: '最高军衔：{r}', en: 'Highest rank: {r}'}, {r: rank(highest())})});
    }
    function act(g, what) {
        if (what === 'keep') {
            SlideRules.keepGoing(ex);
            g.play('click');
            if (!RulesArmy.canMove(grid)) { end(g); return; }
            save(g);
        } else if (what === 'end') {
            g.over({win: true, title: {zh: '晋升司令！', en: 'Promoted to Marshal!'}, detail: {zh: '从工兵一路升到司令', en: 'From Sapper all the way to Marshal'}});
        } else if (what === 'undo') {
            var back = SlideRules.undo(ex);
            if (!back) { g.play('bump'); return; }
            grid = back.round.grid.slice();
            g.score = back.score;
            anim = null; blast = null; spawned = -1;
            g.play('move');
            save(g);
        }
        g.invalidate();
    }
    var more = {
        key: function (g, k) { var what = SlideRules.key(ex, k); if (what && what !== 'wait') act(g, what); return !!what; },
        tap: function (g, p) {
            if (ex.goal === 1 && choice) {
                if (SlideRules.inside(p, choice.keep)) act(g, 'keep');
                else if (SlideRules.inside(p, choice.end)) act(g, 'end');
            } else if (SlideRules.inside(p, undoBtn)) act(g, 'undo');
        }
    };

    // A wooden piece: rank in red characters, a row of pips for the rank below.
    function drawPiece(ctx, x, y, v, scale) {
        var s = CELL * scale, ox = x + (CELL - s) / 2, oy = y + (CELL - s) / 2, r = s * 0.14;
        var moving = scale !== 1; // growing in or bumping: the text keeps the piece's proportions
        ctx.fillStyle = 'rgba(40,30,10,0.35)';
        ctx.beginPath();
        Kit.roundRect(ctx, ox + 3, oy + 6, s, s, r);
        ctx.fill();
        if (v === RulesArmy.BOMB) {
            Kit.fillRoundRect(ctx, ox, oy, s, s, r, '#2b2b2b');
            Kit.strokeRoundRect(ctx, ox + s * 0.06, oy + s * 0.06, s * 0.88, s * 0.88, r * 0.7, '#d94a2b', Math.max(2, s * 0.03));
            ctx.fillStyle = '#111';
            ctx.beginPath();
            ctx.arc(ox + s * 0.5, oy + s * 0.46, s * 0.22, 0, Math.PI * 2);
            ctx.fill();
            ctx.strokeStyle = '#e8c25a';
            ctx.lineWidth = Math.max(2, s * 0.04);
            ctx.beginPath();
            ctx.moveTo(ox + s * 0.62, oy + s * 0.28);
            ctx.quadraticCurveTo(ox + s * 0.72, oy + s * 0.14, ox + s * 0.82, oy + s * 0.2);
            ctx.stroke();
            ctx.fillStyle = '#ffb02e';
            ctx.beginPath();
            ctx.arc(ox + s * 0.83, oy + s * 0.2, s * 0.05, 0, Math.PI * 2);
            ctx.fill();
            Kit.fitText(ctx, rank(v), ox + s / 2, oy + s * 0.84, s * 0.86, s * 0.15, {weight: 'bold', color: '#f0dcb0', decor: moving});
            return;
        }
        var t = (v - 1) / (RulesArmy.TOP - 1);
        var face = Kit.mix('#f4e4c1', '#f7c948', t), edge = Kit.mix('#b58a4c', '#b8321f', t);
        Kit.fillRoundRect(ctx, ox, oy, s, s, r, edge);
        var gr = ctx.createLinearGradient(0, oy, 0, oy + s);
        gr.addColorStop(0, Kit.shade(face, 0.25));
        gr.addColorStop(1, face);
        Kit.fillRoundRect(ctx, ox + s * 0.05, oy + s * 0.05, s * 0.9, s * 0.9, r * 0.8, gr);
        Kit.strokeRoundRect(ctx, ox + s * 0.11, oy + s * 0.11, s * 0.78, s * 0.78, r * 0.5, Kit.rgba(edge, 0.7), Math.max(1.5, s * 0.02));
        var txtColour = v >= 7 ? '#8a1010' : v >= 4 ? '#a31d13' : '#2f5d2a';
        var name = rank(v), zh = Kit.lang === 'zh';
        Kit.fitText(ctx, name, ox + s / 2, oy + s * 0.44, s * 0.86, zh ? s * 0.34 : s * 0.2, {weight: 'bold', color: txtColour, decor: moving, lines: zh ? 1 : 2});
        // Pips: one per rank, in a row under the name.
        var pip = s * 0.05, gap = s * 0.075, w = (v - 1) * gap;
        ctx.fillStyle = Kit.rgba(edge, 0.9);
        for (var k = 0; k < v; k++) {
            ctx.beginPath();
            ctx.arc(ox + s / 2 - w / 2 + k * gap, oy + s * 0.74, pip / 1.4, 0, Math.PI * 2);
            ctx.fill();
        }
    }

    Kit.game(Object.assign({
        id: 'game60',
        title: {zh: '2048军旗版', en: '2048 Army Ranks'},
        subtitle: {zh: '两个同级合并晋升：工兵→…→司令；炸弹与棋子同归于尽', en: 'Merge equal ranks up to Marshal; a bomb removes any piece it meets'},
        controls: {zh: '方向键/WASD/滑动：移动  U：悔一步  P：暂停  R：重来  M：声音', en: 'Arrows/WASD/swipe: move  U: undo  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#2f4a2a',
        accent: '#f7c948',
        panel: 'rgba(30,42,24,0.94)',
        barColor: '#1c2a18',
        lazy: true,
        hud: false,
        sounds: {move: {freq: 330, to: 260, dur: 0.06, wave: 'triangle', vol: 0.3},
                 merge: [{freq: 440, dur: 0.06, wave: 'square', vol: 0.22}, {freq: 660, dur: 0.1, wave: 'square', vol: 0.22, at: 0.06}],
                 boom: Kit.sfx.boom, bump: {freq: 110, dur: 0.05, wave: 'sine', vol: 0.3}, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            grid = RulesArmy.empty();
            ex = SlideRules.extras(RulesArmy.UNDOS);
            anim = null;
            blast = null;
            RulesArmy.spawn(grid, this.rng, RulesArmy.pick(grid));
            spawned = RulesArmy.spawn(grid, this.rng, RulesArmy.pick(grid));
            save(this);
        },
        restore: function (data) {
            if (!data || !RulesArmy.valid(data.grid, RulesArmy.tileOk)) return false;
            var e = SlideRules.loadExtras(data.ex, RulesArmy.UNDOS, function (r) { return !!r && RulesArmy.valid(r.grid, RulesArmy.tileOk); }, false);
            if (!e || (e.goal !== 1 && !RulesArmy.canMove(data.grid))) return false;
            if (e.goal === 0 && data.grid.indexOf(RulesArmy.TOP) >= 0) return false;
            grid = data.grid.slice();
            ex = e;
            anim = null; blast = null; spawned = -1;
            return true;
        },

        draw: function (ctx) {
            ctx.fillStyle = '#35542f';
            ctx.fillRect(0, 0, W, H);
            // Title bar: the name and the ladder of ranks reached so far.
            Kit.fitText(ctx, this.lang === 'zh' ? '军旗 2048' : 'Army 2048', X0, 58, 260, 44, {align: 'left', weight: 'bold', color: '#f7e7b8'});
            var top = grid ? highest() : 0;
            for (var k = 1; k <= RulesArmy.TOP; k++) {
                var lx = X0 + (k - 1) * 29;
                Kit.fillRoundRect(ctx, lx, 96, 25, 25, 5, k <= top ? Kit.mix('#f4e4c1', '#f7c948', (k - 1) / 8) : '#28402a');
                // The ladder's characters are a reminder of the order; a small view keeps the boxes only.
                if (22 * Kit.cssScale(ctx) >= 9) Kit.fitText(ctx, Kit.lang === 'zh' ? RulesArmy.RANKS[k][0] : String(k), lx + 12.5, 109, 22, 16, {weight: 'bold', color: k <= top ? '#a0281b' : '#a9bd9a'});
            }
            Kit.fitText(ctx, ex && ex.goal === 2 ? Kit.t({zh: '司令+司令：退役 +2048', en: 'Marshal + Marshal: +2048'}) : Kit.t({zh: '目标：司令', en: 'Goal: Marshal'}),
                        X0, 145, ex && ex.goal === 2 ? 300 : 260, 18, {align: 'left', color: '#c9dcb8'});
            if (ex) {
                var can = this.state === 'play' && !!ex.prev && ex.undos > 0 && ex.goal !== 1;
                Kit.fillRoundRect(ctx, undoBtn.x, undoBtn.y, undoBtn.w, undoBtn.h, 8, can ? '#223820' : '#2a4226');
                Kit.fitText(ctx, Kit.format({zh: '↶ 悔一步（剩 {n}）', en: '↶ Undo ({n} left)'}, {n: ex.undos}), undoBtn.x + undoBtn.w / 2, undoBtn.y + undoBtn.h / 2, undoBtn.w - 12, 18,
                            {weight: 'bold', color: can ? '#f7e7b8' : '#a9bd9a'});
            }
            var boxes = [[{zh: '战功', en: 'SCORE'}, this.score], [{zh: '最佳', en: 'BEST'}, Math.max(this.best, this.score)]];
            for (var b = 0; b < 2; b++) {
                var bx = W - X0 - 236 + b * 122;
                Kit.fillRoundRect(ctx, bx, 40, 112, 80, 10, '#223820');
                Kit.fitText(ctx, boxes[b][0], bx + 56, 62, 100, 17, {weight: 'bold', color: '#c9dcb8'});
                Kit.fitText(ctx, String(boxes[b][1]), bx + 56, 96, 100, 30, {weight: 'bold', color: '#f7e7b8'});
            }
            // The board: a paper field with the lines of a war-chess board.
            Kit.fillRoundRect(ctx, X0, Y0, BOARD, BOARD, 12, '#e9ddb9');
            ctx.strokeStyle = '#8a7a55';
            ctx.lineWidth = 2;
            ctx.beginPath();
            for (var i = 0; i < N; i++) {
                var c = X0 + PAD + CELL / 2 + i * (CELL + PAD), r0 = Y0 + PAD + CELL / 2, r1 = Y0 + BOARD - PAD - CELL / 2;
                ctx.moveTo(c, r0); ctx.lineTo(c, r1);
                ctx.moveTo(X0 + PAD + CELL / 2, Y0 + PAD + CELL / 2 + i * (CELL + PAD));
                ctx.lineTo(X0 + BOARD - PAD - CELL / 2, Y0 + PAD + CELL / 2 + i * (CELL + PAD));
            }
            ctx.stroke();
            for (var j = 0; j < N * N; j++) {
                var p = cellXY(j);
                Kit.strokeRoundRect(ctx, p.x + 4, p.y + 4, CELL - 8, CELL - 8, 10, '#a8976c', 2);
            }
            if (!grid) return;
            var now = performance.now(), t = anim ? (now - anim.start) / 120 : 2;
            if (t < 1) {
                this.invalidate(); // keep drawing until the animation has played out
                var e = Kit.easeOut(t);
                anim.moves.forEach(function (m) {
                    var a = cellXY(m.from), d = cellXY(m.to);
                    drawPiece(ctx, Kit.lerp(a.x, d.x, e), Kit.lerp(a.y, d.y, e), m.value, 1);
                });
                return;
            }
            var pop = anim ? Math.min(1, (now - anim.start - 120) / 140) : 1;
            if (pop < 1) this.invalidate();
            for (var q = 0; q < N * N; q++) {
                if (!grid[q]) continue;
                var pt = cellXY(q), scale = 1;
                if (q === spawned && pop < 1) scale = 0.3 + 0.7 * pop;
                else if (anim && pop < 1 && anim.moves.some(function (m) { return m.merged && !m.vanished && m.to === q; })) scale = 1 + 0.1 * Math.sin(pop * Math.PI);
                drawPiece(ctx, pt.x, pt.y, grid[q], scale);
            }
            if (blast) {
                var bt = (now - blast.start) / 450;
                if (bt < 1) {
                    this.invalidate();
                    var bp = cellXY(blast.at);
                    ctx.fillStyle = 'rgba(255,' + Math.round(180 - 120 * bt) + ',40,' + (1 - bt) + ')';
                    ctx.beginPath();
                    ctx.arc(bp.x + CELL / 2, bp.y + CELL / 2, CELL * (0.3 + 0.5 * bt), 0, Math.PI * 2);
                    ctx.fill();
                } else {
                    blast = null;
                }
            }
            choice = null;
            if (ex.goal === 1 && this.state === 'play') choice = SlideRules.drawChoice(ctx, X0, Y0, BOARD, BOARD, Kit.t({zh: '晋升司令！', en: 'Promoted to Marshal!'}), CHOICE);
        }
    }, SlideRules.input(move, more)));
})();
