// 双人五子棋: five in a row for two players at one screen, a match to three game wins; the loser
// of a game opens the next. With the clock on, each move has twenty seconds. Rules in rules.js.

(function () {
    var F = RulesFive, N = F.N;
    var W = 900, H = 700, CELL = 42, BX = 56, BY = 56, PX = 700, PW = 186, MOVE_TIME = 20;
    var TX = {
        title: {zh: '双人五子棋', en: 'Gomoku for Two'},
        black: {zh: '黑方', en: 'Black'}, white: {zh: '白方', en: 'White'},
        toMove: {zh: '落子中', en: 'to move'},
        firstTo: {zh: '先胜 {n} 局者赢得比赛', en: 'First to {n} games wins'},
        game: {zh: '第 {n} 局', en: 'Game {n}'},
        gameWon: {zh: '{p}赢下这一局！', en: '{p} takes this game!'},
        timeUp: {zh: '{p}超时', en: '{p} ran out of time'},
        gameDrawn: {zh: '这一局平局', en: 'This game is drawn'},
        opens: {zh: '第 {n} 局：{p}先行', en: 'Game {n}: {p} opens'},
        matchWon: {zh: '{p}赢得比赛', en: '{p} wins the match'},
        score: {zh: '比分 {a} : {b}', en: 'Score {a} : {b}'}
    };

    var st = null, board = null, line = null, ending = null, saveTick = 0;
    var aim = FiveInRow.aim(BX, BY, CELL);

    function timed(g) { return g.mode === 'timed'; }
    function turn() { return st.moves.length % 2 === 0 ? st.first : 3 - st.first; }
    function name(p) { return Kit.t(p === 1 ? TX.black : TX.white); }
    function save(g) { g.saveRound(st); }

    function rebuild() {
        board = F.empty();
        var p = st.first;
        st.moves.forEach(function (i) { board[i] = p; p = 3 - p; });
    }

    function place(g, i) {
        if (ending) { Levels.skip(ending); return; }
        if (board[i]) return;
        var p = turn();
        board[i] = p;
        st.moves.push(i);
        st.clock = MOVE_TIME;
        g.play('stone');
        line = F.winLine(board, i);
        if (line) endGame(g, p, Kit.format(TX.gameWon, {p: name(p)}));
        else if (st.moves.length === N * N) endGame(g, 0, Kit.t(TX.gameDrawn));
        else save(g);
    }

    function endGame(g, winner, text) {
        var champion = F.endGame(st, winner);
        st.games++;
        ending = F.interlude();
        ending.text = text;
        g.play(winner ? 'game' : 'click');
        if (champion) {
            st.champion = champion;
            g.clearRound();
        } else {
            st.moves = [];
            st.clock = MOVE_TIME;
            save(g);   // the next game is what a restart resumes
        }
    }

    // ---------------------------------------------------------------- drawing

    function stone(ctx, x, y, p, alpha) {
        ctx.save();
        ctx.globalAlpha = alpha || 1;
        ctx.beginPath(); ctx.arc(x, y, CELL * 0.43, 0, Math.PI * 2);
        ctx.fillStyle = p === 1 ? '#161310' : '#f7f3ea'; ctx.fill();
        ctx.lineWidth = 1.5; ctx.strokeStyle = p === 1 ? '#000' : '#a89f8c'; ctx.stroke();
        ctx.beginPath(); ctx.arc(x - CELL * 0.13, y - CELL * 0.14, CELL * 0.11, 0, Math.PI * 2);
        ctx.fillStyle = p === 1 ? 'rgba(255,255,255,0.28)' : 'rgba(255,255,255,0.9)'; ctx.fill();
        ctx.restore();
    }

    function playerCard(ctx, p, y, active) {
        Kit.fillRoundRect(ctx, PX, y, PW, 150, 14, active ? '#f3e1b3' : '#d9c89d');
        if (active) Kit.strokeRoundRect(ctx, PX, y, PW, 150, 14, '#c0392b', 4);
        ctx.save(); ctx.translate(0, 0); stone(ctx, PX + 40, y + 42, p); ctx.restore();
        Kit.fitText(ctx, name(p), PX + 72, y + 42, PW - 84, 26, {align: 'left', weight: 'bold', color: '#3b2a14'});
        Kit.fitText(ctx, String(st.score[p - 1]), PX + PW / 2, y + 100, PW - 30, 48, {weight: 'bold', color: '#7a3b12'});
        if (active && !ending) Kit.fitText(ctx, TX.toMove, PX + PW / 2, y + 136, PW - 20, 14, {weight: 'bold', color: '#a52a1e'});
    }

    function draw(g, ctx) {
        ctx.fillStyle = '#4b6b3a'; ctx.fillRect(0, 0, W, H);
        // Bamboo stripes behind the board.
        ctx.fillStyle = 'rgba(255,255,255,0.05)';
        for (var s = 0; s < W; s += 56) ctx.fillRect(s, 0, 26, H);
        var span = CELL * (N - 1);
        var grad = ctx.createLinearGradient(BX - 40, BY - 40, BX + span + 40, BY + span + 40);
        grad.addColorStop(0, '#e8bf7a'); grad.addColorStop(1, '#cf9a52');
        Kit.fillRoundRect(ctx, BX - 40, BY - 40, span + 80, span + 80, 10, grad);
        ctx.strokeStyle = 'rgba(120,70,20,0.07)'; ctx.lineWidth = 5;
        ctx.beginPath();
        for (var gy = BY - 30; gy < BY + span + 40; gy += 23) { ctx.moveTo(BX - 40, gy); ctx.bezierCurveTo(BX + span * 0.3, gy + 6, BX + span * 0.6, gy - 6, BX + span + 40, gy + 2); }
        ctx.stroke();
        ctx.strokeStyle = '#4a2e12'; ctx.lineWidth = 1.4;
        ctx.beginPath();
        FiveInRow.gridPath(ctx, BX, BY, CELL);
        ctx.stroke();
        ctx.lineWidth = 3; ctx.strokeRect(BX, BY, span, span);
        ctx.fillStyle = '#4a2e12';
        FiveInRow.STARS.forEach(function (p) { ctx.beginPath(); ctx.arc(BX + p[0] * CELL, BY + p[1] * CELL, 5, 0, Math.PI * 2); ctx.fill(); });
        if (!st) return;
        for (var i = 0; i < N * N; i++) if (board[i]) stone(ctx, BX + (i % N) * CELL, BY + Math.floor(i / N) * CELL, board[i]);
        if (line) {
            line.forEach(function (c) {
                ctx.beginPath(); ctx.arc(BX + (c % N) * CELL, BY + Math.floor(c / N) * CELL, CELL * 0.47, 0, Math.PI * 2);
                ctx.strokeStyle = '#e53935'; ctx.lineWidth = 4; ctx.stroke();
            });
        }
        var who = turn(), ghost = aim.ghost(), cursor = aim.cursor;
        if (!ending && g.state === 'play' && ghost >= 0 && !board[ghost]) stone(ctx, BX + (ghost % N) * CELL, BY + Math.floor(ghost / N) * CELL, who, 0.45);
        if (aim.kbd && !ending) {
            var cx = BX + (cursor % N) * CELL, cy = BY + Math.floor(cursor / N) * CELL;
            ctx.strokeStyle = '#c0392b'; ctx.lineWidth = 3;
            ctx.strokeRect(cx - CELL / 2 + 3, cy - CELL / 2 + 3, CELL - 6, CELL - 6);
        }
        // Players, match score and the move clock.
        Kit.fitText(ctx, Kit.format(TX.game, {n: st.games + (st.champion || Levels.stage(ending) === 'finished' ? 0 : 1)}), PX + PW / 2, 50, PW, 26, {weight: 'bold', color: '#fdf6e3'});
        Kit.fitText(ctx, Kit.format(TX.firstTo, {n: F.WINS}), PX + PW / 2, 84, PW, 15, {color: '#ffffff', lines: 2});
        playerCard(ctx, 1, 110, who === 1 && !ending);
        playerCard(ctx, 2, 290, who === 2 && !ending);
        // The finished game's result beside the board, so that the board stays uncovered.
        if (Levels.stage(ending) === 'finished') Kit.fitText(ctx, ending.text, PX + PW / 2, 500, PW, 20, {weight: 'bold', color: '#ffe8a3', lines: 3});
        if (timed(g) && !ending) {
            var f = Math.max(0, st.clock / MOVE_TIME);
            Kit.fillRoundRect(ctx, PX, 470, PW, 22, 11, '#2f4725');
            Kit.fillRoundRect(ctx, PX, 470, Math.max(22, PW * f), 22, 11, f > 0.3 ? '#f1c40f' : '#e74c3c');
            Kit.fitText(ctx, Math.ceil(st.clock) + 's', PX + PW / 2, 510, PW, 16, {weight: 'bold', color: '#fdf6e3'});
        }
        if (Levels.stage(ending) === 'banner') {
            Kit.fillRoundRect(ctx, BX + span / 2 - 220, BY + span / 2 - 36, 440, 72, 16, 'rgba(40,25,10,0.82)');
            Kit.fitText(ctx, Kit.format(TX.opens, {n: st.games + 1, p: name(st.first)}), BX + span / 2, BY + span / 2, 410, 30, {weight: 'bold', color: '#ffe8a3'});
        }
    }

    Kit.game({
        id: 'game29',
        resumePaused: function () { return this.mode === 'timed'; }, // the move clock
        title: TX.title,
        subtitle: {zh: '两人轮流落子，先连成五子者赢一局，先胜三局者赢得比赛', en: 'Take turns; five in a row wins a game, three games win the match'},
        controls: {zh: '点击落子  方向键+空格：落子  P：暂停  R：重来', en: 'Click to place a stone  Arrows+Space: place  P: pause  R: restart'},
        width: W, height: H,
        background: '#3a5530',
        accent: '#f3d27a',
        lazy: true,
        hud: false,
        best: 'none',
        modes: [
            {id: 'free', label: {zh: '不限时', en: 'No clock'}},
            {id: 'timed', label: {zh: '每步 20 秒', en: '20 seconds a move'}}
        ],
        sounds: {
            stone: {freq: 300, to: 220, dur: 0.06, wave: 'triangle', vol: 0.55},
            game: [{freq: 660, dur: 0.1, wave: 'square', vol: 0.22}, {freq: 880, dur: 0.16, wave: 'square', vol: 0.22, at: 0.09}],
            tick: {freq: 1200, dur: 0.03, wave: 'square', vol: 0.15},
            click: Kit.sfx.click, win: Kit.sfx.win, lose: Kit.sfx.win
        },

        newRound: function () {
            st = {moves: [], first: 1, score: [0, 0], games: 0, clock: MOVE_TIME};
            line = null; ending = null; aim.cursor = 7 * N + 7;
            rebuild();
            save(this);
        },
        restore: function (d) {
            if (!d || !Array.isArray(d.moves) || !Array.isArray(d.score) || d.score.length !== 2) return false;
            if (d.first !== 1 && d.first !== 2 || typeof d.games !== 'number' || typeof d.clock !== 'number') return false;
            if (!d.score.every(function (v) { return v === (v | 0) && v >= 0 && v < F.WINS; })) return false;
            var seen = {};
            for (var k = 0; k < d.moves.length; k++) {
                var i = d.moves[k];
                if (typeof i !== 'number' || i !== (i | 0) || i < 0 || i >= N * N || seen[i]) return false;
                seen[i] = true;
            }
            st = {moves: d.moves, first: d.first, score: d.score, games: d.games, clock: Kit.clamp(d.clock, 1, MOVE_TIME)};
            rebuild();
            for (var j = 0; j < st.moves.length; j++) if (F.winLine(board, st.moves[j])) return false;
            line = null; ending = null;
            return true;
        },

        update: function (dt) {
            if (ending) {
                this.invalidate();
                if (Levels.advance(ending, dt)) {
                    line = null;
                    if (st.champion) {
                        ending = null;
                        this.over({win: true, title: Kit.format(TX.matchWon, {p: name(st.champion)}),
                            detail: Kit.format(TX.score, {a: st.score[0], b: st.score[1]})});
                        return;
                    }
                    rebuild();
                }
                if (Levels.stage(ending) === 'done') ending = null;
                return;
            }
            if (!timed(this)) return;
            var before = Math.ceil(st.clock);
            st.clock -= dt;
            if (Math.ceil(st.clock) !== before) {
                this.invalidate();
                if (st.clock <= 5 && st.clock > 0) this.play('tick');
                if (++saveTick % 3 === 0) save(this);
            }
            if (st.clock <= 0) {
                var loser = turn();
                endGame(this, 3 - loser, Kit.format(TX.timeUp, {p: name(loser)}));
            }
        },

        onKey: function (k) {
            if (k === ' ' || k === 'Enter') { aim.kbd = true; place(this, aim.cursor); return; }
            aim.key(k);
        },
        onPointerMove: function (p) { aim.move(p); },
        onTap: function (p) {
            aim.kbd = false;
            var i = aim.at(p);
            if (i >= 0) { aim.cursor = i; place(this, i); }
        },

        draw: function (ctx) { draw(this, ctx); }
    });
})();
