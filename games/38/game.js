// 双人五子棋2.0: gomoku against the computer at three strengths, or against a friend; undo, the
// last stone marked, the winning line lit. Rules and the computer player are in rules.js (Gomoku).

(function () {
    var G = Gomoku, N = G.N;
    var W = 960, H = 700, CELL = 42, BX = 60, BY = 58, PX = 708, PW = 240;
    var LEVEL = {easy: 0, normal: 1, hard: 2};
    var TX = {
        title: {zh: '双人五子棋2.0', en: 'Gomoku 2.0'},
        vsAi: {zh: '对电脑 · {l}', en: 'vs computer · {l}'}, two: {zh: '好友对战', en: 'Two players'},
        easy: {zh: '简单', en: 'easy'}, normal: {zh: '中等', en: 'normal'}, hard: {zh: '困难', en: 'hard'},
        yourMove: {zh: '轮到你（黑棋）', en: 'Your move (black)'}, thinking: {zh: '电脑思考中…', en: 'Computer thinking…'},
        blackMove: {zh: '黑棋落子', en: 'Black to move'}, whiteMove: {zh: '白棋落子', en: 'White to move'},
        undo: {zh: '悔棋 (U)', en: 'Undo (U)'},
        moves: {zh: '已下 {n} 手', en: '{n} stones placed'},
        record: {zh: '胜 {w}  负 {l}  和 {d}', en: 'Won {w}  Lost {l}  Drawn {d}'},
        youWin: {zh: '你赢了！', en: 'You win!'}, youLose: {zh: '电脑赢了', en: 'The computer wins'},
        blackWins: {zh: '黑棋胜', en: 'Black wins'}, whiteWins: {zh: '白棋胜', en: 'White wins'}, draw: {zh: '和棋', en: 'Draw'},
        five: {zh: '五子连珠', en: 'Five in a row'}, boardFull: {zh: '棋盘已满', en: 'The board is full'}
    };

    var st = null;     // {board, moves: [cells], turn: 1 | 2}
    var aim = FiveInRow.aim(BX, BY, CELL), aiWait = 0, line = null, endWait = 0, buttons = [];

    var vsAi = Versus.vsComputer;
    function save(g) { g.saveRound({moves: st.moves}); }

    var record = Versus.record, addRecord = Versus.addRecord;

    function place(g, i) {
        if (st.board[i] || line) return false;
        st.board[i] = st.turn;
        st.moves.push(i);
        g.play('stone');
        line = G.winLine(st.board, i);
        if (line || G.full(st.board)) {
            // Show the finished board a moment before the result screen.
            endWait = 1.2;
            g.clearRound();
            g.invalidate(1300);
            return true;
        }
        st.turn = 3 - st.turn;
        save(g);
        if (vsAi(g) && st.turn === 2) aiWait = 0.4;
        return true;
    }

    function finish(g) {
        var winner = line ? st.board[line[0]] : 0, title, win = false, score = 0;
        if (vsAi(g)) {
            win = winner === 1;
            title = winner === 1 ? TX.youWin : winner === 2 ? TX.youLose : TX.draw;
            if (win) score = (LEVEL[g.mode] + 1) * (300 - st.moves.length);
        } else {
            title = winner === 1 ? TX.blackWins : winner === 2 ? TX.whiteWins : TX.draw;
            win = winner > 0;
        }
        addRecord(g, winner === 1 ? 0 : winner === 2 ? 1 : 2);
        g.over({win: win, title: title, detail: line ? TX.five : TX.boardFull, score: score});
    }

    function humanTurn(g) { return g.state === 'play' && !line && aiWait <= 0 && (!vsAi(g) || st.turn === 1); }

    function undo(g) {
        if (!humanTurn(g) || !st.moves.length) return;
        var back = vsAi(g) ? (st.moves.length >= 2 ? 2 : 0) : 1;
        for (var k = 0; k < back; k++) { st.board[st.moves.pop()] = 0; st.turn = 3 - st.turn; }
        if (back) { g.play('click'); save(g); }
    }

    // ---------------------------------------------------------------- drawing

    function stone(ctx, x, y, who, alpha) {
        ctx.save();
        ctx.globalAlpha = alpha || 1;
        ctx.beginPath(); ctx.arc(x + 1.5, y + 2.5, CELL * 0.44, 0, Math.PI * 2); ctx.fillStyle = 'rgba(0,0,0,0.25)'; ctx.fill();
        var grad = ctx.createRadialGradient(x - CELL * 0.14, y - CELL * 0.16, CELL * 0.05, x, y, CELL * 0.46);
        if (who === 1) { grad.addColorStop(0, '#6d7a8a'); grad.addColorStop(1, '#0d1117'); }
        else { grad.addColorStop(0, '#ffffff'); grad.addColorStop(1, '#c5ccd6'); }
        ctx.beginPath(); ctx.arc(x, y, CELL * 0.44, 0, Math.PI * 2); ctx.fillStyle = grad; ctx.fill();
        ctx.restore();
    }

    function button(ctx, id, text, x, y, w, h, on) {
        Kit.fillRoundRect(ctx, x, y, w, h, 12, on ? '#00796b' : '#4f5b66');
        Kit.fitText(ctx, text, x + w / 2, y + h / 2, w - 16, h * 0.45, {weight: 'bold', color: on ? '#fff' : '#dde3e8'});
        if (on) buttons.push({id: id, x: x, y: y, w: w, h: h});
    }

    function draw(g, ctx) {
        buttons = [];
        ctx.fillStyle = '#263238'; ctx.fillRect(0, 0, W, H);
        var span = CELL * (N - 1);
        Kit.fillRoundRect(ctx, BX - 48, BY - 48, span + 96, span + 96, 16, '#b8c7d1');
        Kit.fillRoundRect(ctx, BX - 40, BY - 40, span + 80, span + 80, 10, '#dfe7ec');
        ctx.strokeStyle = '#5d7180'; ctx.lineWidth = 1.3;
        ctx.beginPath();
        FiveInRow.gridPath(ctx, BX, BY, CELL);
        ctx.stroke();
        ctx.fillStyle = '#5d7180';
        FiveInRow.STARS.forEach(function (s) {
            ctx.beginPath(); ctx.arc(BX + s[0] * CELL, BY + s[1] * CELL, 4.5, 0, Math.PI * 2); ctx.fill();
        });
        // The coordinates are a help for the record, not for play: a small view leaves them out.
        for (var c = 0; c < N && 20 * Kit.cssScale(ctx) >= 10; c++) {
            Kit.fitText(ctx, String.fromCharCode(65 + c), BX + c * CELL, BY - 29, 20, 12, {color: '#46555f'});
            Kit.fitText(ctx, String(N - c), BX - 30, BY + c * CELL, 20, 12, {color: '#46555f'});
        }
        if (st) {
            for (var i = 0; i < N * N; i++) if (st.board[i]) stone(ctx, BX + (i % N) * CELL, BY + Math.floor(i / N) * CELL, st.board[i]);
            var last = st.moves[st.moves.length - 1];
            if (last !== undefined) {
                ctx.beginPath(); ctx.arc(BX + (last % N) * CELL, BY + Math.floor(last / N) * CELL, 6, 0, Math.PI * 2);
                ctx.fillStyle = '#e53935'; ctx.fill();
            }
            if (line) {
                var a = line[0], b = line[line.length - 1];
                ctx.strokeStyle = 'rgba(229,57,53,0.85)'; ctx.lineWidth = 6; ctx.lineCap = 'round';
                ctx.beginPath(); ctx.moveTo(BX + (a % N) * CELL, BY + Math.floor(a / N) * CELL); ctx.lineTo(BX + (b % N) * CELL, BY + Math.floor(b / N) * CELL); ctx.stroke();
            }
            var ghost = aim.ghost(), cursor = aim.cursor;
            if (humanTurn(g) && ghost >= 0 && !st.board[ghost]) stone(ctx, BX + (ghost % N) * CELL, BY + Math.floor(ghost / N) * CELL, st.turn, 0.4);
            if (aim.kbd) {
                var cx = BX + (cursor % N) * CELL, cy = BY + Math.floor(cursor / N) * CELL;
                ctx.strokeStyle = '#ff7043'; ctx.lineWidth = 2.5;
                ctx.strokeRect(cx - CELL / 2 + 2, cy - CELL / 2 + 2, CELL - 4, CELL - 4);
            }
        }
        // The side panel.
        Kit.fillRoundRect(ctx, PX, 18, PW, H - 36, 16, '#33444f');
        var mx = PX + PW / 2, y = 64;
        Kit.fitText(ctx, TX.title, mx, y, PW - 30, 32, {weight: 'bold', color: '#80cbc4'});
        y += 38;
        Kit.fitText(ctx, vsAi(g) ? Kit.format(TX.vsAi, {l: Kit.t(TX[g.mode] || TX.normal)}) : Kit.t(TX.two), mx, y, PW - 30, 18, {color: '#cfd8dc', lines: 2});
        y += 56;
        if (st) {
            var turnText = vsAi(g) ? (st.turn === 1 ? TX.yourMove : TX.thinking) : (st.turn === 1 ? TX.blackMove : TX.whiteMove);
            ctx.save(); ctx.translate(PX + 34, y); stoneSmall(ctx, st.turn); ctx.restore();
            Kit.fitText(ctx, turnText, PX + 56, y, PW - 70, 20, {align: 'left', weight: 'bold', color: '#fff', lines: 2});
            y += 40;
            Kit.fitText(ctx, Kit.format(TX.moves, {n: st.moves.length}), mx, y, PW - 30, 16, {color: '#b0bec5'});
            y += 36;
            button(ctx, 'undo', Kit.t(TX.undo), PX + 30, y, PW - 60, 46, st.moves.length > 0 && humanTurn(g));
        }
        var rec = record(g);
        Kit.fitText(ctx, Kit.format(TX.record, {w: rec[0], l: rec[1], d: rec[2]}), mx, H - 60, PW - 30, 18, {weight: 'bold', color: '#80cbc4', lines: 2});
    }
    function stoneSmall(ctx, who) {
        ctx.beginPath(); ctx.arc(0, 0, 12, 0, Math.PI * 2);
        ctx.fillStyle = who === 1 ? '#0d1117' : '#f5f7f9'; ctx.fill();
        ctx.strokeStyle = '#90a4ae'; ctx.lineWidth = 1.5; ctx.stroke();
    }

    Kit.game({
        id: 'game38',
        title: TX.title,
        subtitle: {zh: '黑棋先行，横竖斜先连成五子者胜', en: 'Black first; five in a row in any direction wins'},
        controls: {zh: '点击落子  方向键+空格：落子  U：悔棋  P：暂停  R：重来', en: 'Click to place  Arrows+Space: place  U: undo  P: pause  R: restart'},
        width: W, height: H,
        background: '#1c262c',
        accent: '#80cbc4',
        lazy: true,
        hud: false,
        modes: Versus.modes(TX.two),
        sounds: {
            stone: {freq: 520, to: 380, dur: 0.05, wave: 'triangle', vol: 0.5},
            click: Kit.sfx.click, win: Kit.sfx.win, lose: Kit.sfx.lose
        },

        newRound: function () {
            st = {board: G.empty(), moves: [], turn: 1};
            line = null; aiWait = 0; endWait = 0; aim.cursor = 7 * N + 7;
            save(this);
        },
        restore: function (d) {
            if (!d || !Array.isArray(d.moves) || d.moves.length >= N * N) return false;
            var s = {board: G.empty(), moves: [], turn: 1};
            for (var k = 0; k < d.moves.length; k++) {
                var i = d.moves[k];
                if (typeof i !== 'number' || i !== (i | 0) || i < 0 || i >= N * N || s.board[i]) return false;
                s.board[i] = s.turn;
                s.moves.push(i);
                if (G.winLine(s.board, i)) return false;
                s.turn = 3 - s.turn;
            }
            st = s;
            line = null; endWait = 0;
            aiWait = this.mode !== 'two' && st.turn === 2 ? 0.3 : 0;
            return true;
        },

        update: function (dt) {
            if (endWait > 0) {
                endWait -= dt;
                if (endWait <= 0) finish(this);
                return;
            }
            if (aiWait > 0) {
                aiWait -= dt;
                this.invalidate();
                if (aiWait <= 0) {
                    aiWait = 0;
                    var m = G.chooseMove(st.board, 2, LEVEL[this.mode] === undefined ? 1 : LEVEL[this.mode], this.rng);
                    if (m >= 0) place(this, m);
                }
            }
        },

        onKey: function (k) {
            if (k === ' ' || k === 'Enter') { aim.kbd = true; if (humanTurn(this)) place(this, aim.cursor); return; }
            if (k === 'u' || k === 'Backspace') { undo(this); return; }
            aim.key(k);
        },
        onPointerMove: function (p) { aim.move(p); },
        onTap: function (p) {
            aim.kbd = false;
            for (var b = 0; b < buttons.length; b++) {
                var bt = buttons[b];
                if (p.x >= bt.x && p.x < bt.x + bt.w && p.y >= bt.y && p.y < bt.y + bt.h) { undo(this); return; }
            }
            var i = aim.at(p);
            if (i >= 0 && humanTurn(this)) { aim.cursor = i; place(this, i); }
        },

        draw: function (ctx) { draw(this, ctx); }
    });
})();
