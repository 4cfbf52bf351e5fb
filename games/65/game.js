// 中国象棋: xiangqi against the computer at three strengths, or for two at one screen.
// The rules and the computer player live in rules.js (Xiangqi); this file draws and wires them.

(function () {
    var X = Xiangqi;
    var W = 960, H = 700, CELL = 66, BX = 58, BY = 44, PR = 29;
    var PX = 652, PW = 292; // the side panel
    var LEVELS = {
        easy: {depth: 2, timeMs: 300, noise: 90, factor: 1},
        normal: {depth: 3, timeMs: 500, noise: 12, factor: 2},
        hard: {depth: 9, timeMs: 850, noise: 0, factor: 3}
    };
    var NAMES = {
        1: ['', '帅', '仕', '相', '马', '车', '炮', '兵'],
        '-1': ['', '将', '士', '象', '马', '车', '炮', '卒']
    };
    var TX = {
        title: {zh: '中国象棋', en: 'Xiangqi'},
        vsAi: {zh: '对电脑 · {l}', en: 'vs computer · {l}'},
        two: {zh: '双人对弈', en: 'Two players'},
        easy: {zh: '简单', en: 'easy'}, normal: {zh: '中等', en: 'normal'}, hard: {zh: '困难', en: 'hard'},
        redMove: {zh: '红方走棋', en: 'Red to move'}, blackMove: {zh: '黑方走棋', en: 'Black to move'},
        yourMove: {zh: '轮到你（红方）', en: 'Your move (red)'}, thinking: {zh: '电脑思考中…', en: 'Computer thinking…'},
        check: {zh: '将军！', en: 'Check!'}, checkmate: {zh: '将死！', en: 'Checkmate!'},
        undo: {zh: '悔棋 (U)', en: 'Undo (U)'},
        record: {zh: '胜 {w}  负 {l}  和 {d}', en: 'Won {w}  Lost {l}  Drawn {d}'},
        captured: {zh: '吃子', en: 'Captured'},
        moves: {zh: '第 {n} 回合', en: 'Move {n}'},
        redWins: {zh: '红方胜', en: 'Red wins'}, blackWins: {zh: '黑方胜', en: 'Black wins'},
        youWin: {zh: '你赢了！', en: 'You win!'}, youLose: {zh: '你输了', en: 'You lose'}, draw: {zh: '和棋', en: 'Draw'},
        mate: {zh: '无子可走', en: 'No legal move left'},
        perpetual: {zh: '长将判负', en: 'Perpetual check loses'},
        repeat: {zh: '重复局面，判和', en: 'Repeated position: drawn'},
        quiet: {zh: '六十回合未吃子，判和', en: 'Sixty moves without a capture: drawn'}
    };

    var st = null;   // the round: {moves, board, side, caps, keys, checks, sinceCapture}
    var sel = -1, targets = [], cursor = 85, showCursor = false, aiWait = 0, slide = null;
    var result = null; // a finished game's result, shown once the final position has been seen
    var buttons = [];

    var vsAi = Versus.vsComputer;
    function key(b, side) { return X.toText(b) + (side > 0 ? 'r' : 'b'); }

    function fresh() {
        var b = X.fromText(X.START);
        return {moves: [], board: b, side: 1, caps: [], keys: [key(b, 1)], checks: [false], quiet: [0]};
    }
    // Plays move m on the round; returns false when it is not legal.
    function apply(r, m) {
        if (X.legalMoves(r.board, r.side).indexOf(m) < 0) return false;
        var cap = X.makeMove(r.board, m);
        r.moves.push(m);
        r.caps.push(cap);
        r.side = -r.side;
        r.keys.push(key(r.board, r.side));
        r.checks.push(X.inCheck(r.board, r.side));
        r.quiet.push(cap ? 0 : r.quiet[r.quiet.length - 1] + 1);
        return true;
    }
    function undoOne(r) {
        if (!r.moves.length) return;
        X.unmakeMove(r.board, r.moves.pop(), r.caps.pop());
        r.side = -r.side;
        r.keys.pop(); r.checks.pop(); r.quiet.pop();
    }

    var record = Versus.record, addRecord = Versus.addRecord;

    // Ends the round when the side to move has no move, or by repetition or the quiet-move rule.
    function judge(g) {
        var r = st, winner = 0, why = null;
        if (!X.legalMoves(r.board, r.side).length) { winner = -r.side; why = TX.mate; }
        else {
            var rep = X.repetition(r.keys, r.checks), mover = -r.side;
            if (rep && rep.loser) { winner = rep.loser === 'mover' ? -mover : mover; why = TX.perpetual; }
            else if (rep) why = TX.repeat;
            else if (r.quiet[r.quiet.length - 1] >= 120) why = TX.quiet;
        }
        if (!why) return false;
        r.ended = {winner: winner};
        var title, score = 0, win = false;
        if (vsAi(g)) {
            if (winner === 1) {
                win = true;
                var mine = Math.ceil(r.moves.length / 2);
                score = Math.max(100, 1000 - 5 * mine) * LEVELS[g.mode].factor;
                title = TX.youWin;
            } else title = winner === -1 ? TX.youLose : TX.draw;
            addRecord(g, winner === 1 ? 0 : winner === -1 ? 1 : 2);
        } else {
            title = winner === 1 ? TX.redWins : winner === -1 ? TX.blackWins : TX.draw;
            win = winner !== 0;
            addRecord(g, winner === 1 ? 0 : winner === -1 ? 1 : 2);
        }
        // The final position (and the panel naming the winner) stays in view a moment first.
        g.clearRound();
        result = {t: 1.8, over: {win: win, title: title, detail: why, score: score}};
        g.invalidate();
        return true;
    }
    // A key or a click while the final position shows goes on to the result.
    function skipResult() {
        if (!result) return false;
        if (result.t < 1.4) result.t = 0;
        return true;
    }

    function save(g) { g.saveRound({moves: st.moves}); }

    function afterMove(g, m) {
        slide = {m: m, t: 0};
        sel = -1; targets = [];
        g.play(st.caps[st.caps.length - 1] ? 'capture' : 'move');
        if (st.checks[st.checks.length - 1]) g.play('check');
        save(g);
        if (judge(g)) return;
        if (vsAi(g) && st.side === -1) aiWait = 0.35;
        g.invalidate(300);
    }

    function humanTurn(g) { return g.state === 'play' && !result && (!vsAi(g) || st.side === 1) && aiWait <= 0; }

    function tapSquare(g, sq) {
        if (!humanTurn(g)) return;
        var v = st.board[sq];
        if (sel >= 0 && targets.indexOf(sq) >= 0) {
            var m = sel * 90 + sq;
            if (apply(st, m)) afterMove(g, m);
            return;
        }
        if (v * st.side > 0) {
            sel = sq;
            targets = X.legalMoves(st.board, st.side).filter(function (mm) { return ((mm / 90) | 0) === sq; }).map(function (mm) { return mm % 90; });
            g.play('click');
        } else {
            sel = -1; targets = [];
        }
    }

    function undo(g) {
        if (g.state !== 'play' || result || !st.moves.length || aiWait > 0) return;
        undoOne(st);
        if (vsAi(g) && st.side === -1) undoOne(st);
        sel = -1; targets = []; slide = null;
        save(g);
        g.play('click');
    }

    // ---------------------------------------------------------------- drawing

    function sqXY(sq) { var x = sq % 9, y = (sq - x) / 9; return {x: BX + x * CELL, y: BY + y * CELL}; }

    function drawBoard(ctx) {
        var grad = ctx.createLinearGradient(0, 0, 0, H);
        grad.addColorStop(0, '#e9c98f'); grad.addColorStop(1, '#d9ae6c');
        Kit.fillRoundRect(ctx, BX - 42, BY - 38, CELL * 8 + 84, CELL * 9 + 76, 14, grad);
        Kit.strokeRoundRect(ctx, BX - 42, BY - 38, CELL * 8 + 84, CELL * 9 + 76, 14, '#8a5a2b', 3);
        ctx.strokeStyle = '#5b3716';
        ctx.lineWidth = 3;
        ctx.strokeRect(BX - 6, BY - 6, CELL * 8 + 12, CELL * 9 + 12);
        ctx.lineWidth = 1.6;
        ctx.beginPath();
        for (var y = 0; y < 10; y++) { ctx.moveTo(BX, BY + y * CELL); ctx.lineTo(BX + 8 * CELL, BY + y * CELL); }
        for (var x = 0; x < 9; x++) {
            if (x === 0 || x === 8) { ctx.moveTo(BX + x * CELL, BY); ctx.lineTo(BX + x * CELL, BY + 9 * CELL); continue; }
            ctx.moveTo(BX + x * CELL, BY); ctx.lineTo(BX + x * CELL, BY + 4 * CELL);
            ctx.moveTo(BX + x * CELL, BY + 5 * CELL); ctx.lineTo(BX + x * CELL, BY + 9 * CELL);
        }
        [[0, 2], [7, 9]].forEach(function (p) {
            ctx.moveTo(BX + 3 * CELL, BY + p[0] * CELL); ctx.lineTo(BX + 5 * CELL, BY + p[1] * CELL);
            ctx.moveTo(BX + 5 * CELL, BY + p[0] * CELL); ctx.lineTo(BX + 3 * CELL, BY + p[1] * CELL);
        });
        ctx.stroke();
        // Corner marks where cannons and soldiers start.
        ctx.beginPath();
        [[1, 2], [7, 2], [1, 7], [7, 7], [0, 3], [2, 3], [4, 3], [6, 3], [8, 3], [0, 6], [2, 6], [4, 6], [6, 6], [8, 6]].forEach(function (p) {
            var cx = BX + p[0] * CELL, cy = BY + p[1] * CELL, a = 5, b = 14;
            [-1, 1].forEach(function (sx) {
                if ((sx < 0 && p[0] === 0) || (sx > 0 && p[0] === 8)) return;
                [-1, 1].forEach(function (sy) {
                    ctx.moveTo(cx + sx * a, cy + sy * b); ctx.lineTo(cx + sx * a, cy + sy * a); ctx.lineTo(cx + sx * b, cy + sy * a);
                });
            });
        });
        ctx.stroke();
        var ry = BY + 4.5 * CELL;
        Kit.fitText(ctx, '楚  河', BX + 2 * CELL, ry, CELL * 3, CELL * 0.55, {color: '#4a2a0e', weight: 'bold'});
        Kit.fitText(ctx, '汉  界', BX + 6 * CELL, ry, CELL * 3, CELL * 0.55, {color: '#4a2a0e', weight: 'bold'});
    }

    function drawPiece(ctx, v, x, y, lifted) {
        var red = v > 0;
        ctx.save();
        if (lifted) { ctx.translate(0, -4); ctx.shadowColor = 'rgba(0,0,0,0.45)'; ctx.shadowBlur = 12; ctx.shadowOffsetY = 6; }
        else { ctx.shadowColor = 'rgba(0,0,0,0.35)'; ctx.shadowBlur = 4; ctx.shadowOffsetY = 2; }
        ctx.beginPath(); ctx.arc(x, y, PR, 0, Math.PI * 2);
        var grad = ctx.createRadialGradient(x - 8, y - 10, 4, x, y, PR);
        grad.addColorStop(0, '#fff6e0'); grad.addColorStop(1, '#e8cf9c');
        ctx.fillStyle = grad; ctx.fill();
        ctx.restore();
        ctx.save();
        if (lifted) ctx.translate(0, -4);
        ctx.beginPath(); ctx.arc(x, y, PR - 4, 0, Math.PI * 2);
        ctx.strokeStyle = red ? '#b3261e' : '#222'; ctx.lineWidth = 2; ctx.stroke();
        Kit.fitText(ctx, NAMES[red ? 1 : -1][Math.abs(v)], x, y + 1, PR * 1.5, PR * 1.15, {weight: 'bold', color: red ? '#b3261e' : '#1d1d1d'});
        ctx.restore();
    }

    function button(ctx, id, text, x, y, w, h, enabled) {
        Kit.fillRoundRect(ctx, x, y, w, h, 10, enabled ? '#8a5a2b' : '#d6c4a0');
        Kit.fitText(ctx, text, x + w / 2, y + h / 2, w - 16, h * 0.45, {weight: 'bold', color: enabled ? '#fff' : '#5a4630'});
        buttons.push({id: id, x: x, y: y, w: w, h: h});
    }

    function drawPanel(g, ctx) {
        buttons = [];
        Kit.fillRoundRect(ctx, PX, 6, PW, H - 12, 14, '#f4e6c8');
        var cx = PX + PW / 2, y = 48;
        Kit.fitText(ctx, TX.title, cx, y, PW - 30, 38, {weight: 'bold', color: '#7a2a18'});
        y += 40;
        var mode = vsAi(g) ? Kit.format(TX.vsAi, {l: Kit.t(TX[g.mode] || TX.normal)}) : Kit.t(TX.two);
        Kit.fitText(ctx, mode, cx, y, PW - 30, 20, {color: '#6b4e2e'});
        y += 52;
        if (st) {
            var now = X.status(st.board, st.side, vsAi(g), st.ended);
            var dot = now.winner === null ? st.side : now.winner;
            ctx.beginPath(); ctx.arc(PX + 30, y, 10, 0, Math.PI * 2);
            ctx.fillStyle = dot === 1 ? '#b3261e' : dot === -1 ? '#1d1d1d' : '#8a7a66'; ctx.fill();
            Kit.fitText(ctx, TX[now.turn], PX + 48, y, PW - 64, 22, {align: 'left', weight: 'bold', color: '#3a2410'});
            y += 34;
            if (now.note) Kit.fitText(ctx, now.note === 'mate' ? TX.checkmate : TX.check, cx, y, PW - 30, 26, {weight: 'bold', color: '#c62828'});
            y += 34;
            Kit.fitText(ctx, Kit.format(TX.moves, {n: Math.floor(st.moves.length / 2) + 1}), cx, y, PW - 30, 18, {color: '#6b4e2e'});
            y += 30;
            button(ctx, 'undo', Kit.t(TX.undo), PX + 30, y, PW - 60, 46, st.moves.length > 0 && aiWait <= 0 && !st.ended);
            y += 76;
            Kit.fitText(ctx, TX.captured, PX + 20, y, PW - 40, 18, {align: 'left', color: '#6b4e2e'});
            y += 26;
            var i, n = 0;
            for (i = 0; i < st.caps.length; i++) {
                var c = st.caps[i];
                if (!c) continue;
                var px = PX + 34 + (n % 8) * 32, py = y + Math.floor(n / 8) * 34;
                ctx.save(); ctx.translate(px, py); ctx.scale(0.5, 0.5); drawPiece(ctx, c, 0, 0, false); ctx.restore();
                n++;
            }
        }
        var rec = record(g);
        Kit.fitText(ctx, Kit.format(TX.record, {w: rec[0], l: rec[1], d: rec[2]}), cx, H - 40, PW - 30, 20, {weight: 'bold', color: '#6b4e2e'});
    }

    Kit.game({
        id: 'game65',
        // A round restored with the computer to move waits for the player before it replies.
        resumePaused: function () { return aiWait > 0; },
        title: TX.title,
        subtitle: {zh: '红方先行，将死对方的将帅即胜', en: 'Red moves first; checkmate the other general to win'},
        controls: {zh: '点击棋子再点落点  方向键+空格：选子走子  U：悔棋  P：暂停  R：重来', en: 'Click a piece, then its target  Arrows+Space: pick and move  U: undo  P: pause  R: restart'},
        width: W, height: H,
        background: '#3b2a1a',
        accent: '#f2c46d',
        lazy: true,
        hud: false,
        modes: Versus.modes(TX.two),
        sounds: {
            move: {freq: 180, to: 120, dur: 0.07, wave: 'triangle', vol: 0.5},
            capture: [{freq: 150, to: 80, dur: 0.1, wave: 'noise', vol: 0.45}, {freq: 260, to: 140, dur: 0.08, wave: 'triangle', vol: 0.4, at: 0.02}],
            check: [{freq: 880, dur: 0.08, wave: 'square', vol: 0.2, at: 0.08}, {freq: 660, dur: 0.12, wave: 'square', vol: 0.2, at: 0.17}],
            click: Kit.sfx.click, win: Kit.sfx.win, lose: Kit.sfx.lose
        },

        newRound: function () {
            st = fresh(); result = null;
            sel = -1; targets = []; aiWait = 0; slide = null; cursor = 85;
            save(this);
        },
        restore: function (data) {
            if (!data || !Array.isArray(data.moves) || data.moves.length > 2000) return false;
            var r = fresh();
            for (var i = 0; i < data.moves.length; i++) {
                var m = data.moves[i];
                if (typeof m !== 'number' || !apply(r, m)) return false;
            }
            if (!X.legalMoves(r.board, r.side).length) return false;
            st = r; result = null;
            sel = -1; targets = []; slide = null;
            aiWait = this.mode !== 'two' && st.side === -1 ? 0.3 : 0;
            return true;
        },

        update: function (dt) {
            if (slide) { slide.t += dt / 0.18; if (slide.t >= 1) slide = null; this.invalidate(); }
            if (result) {
                result.t -= dt;
                this.invalidate();
                if (result.t <= 0) { var end = result.over; result = null; this.over(end); }
                return;
            }
            if (aiWait > 0) {
                aiWait -= dt;
                this.invalidate();
                if (aiWait <= 0 && st.side === -1 && vsAi(this)) {
                    aiWait = 0;
                    var lv = LEVELS[this.mode] || LEVELS.normal, r = st, rng = this.rng;
                    var m = X.chooseMove(r.board, -1, {
                        depth: lv.depth, timeMs: lv.timeMs, noise: lv.noise, rng: rng,
                        // Never step into a repetition that would lose for perpetual check.
                        avoid: function (mv) {
                            apply(r, mv);
                            var rep = X.repetition(r.keys, r.checks);
                            undoOne(r);
                            return !!(rep && rep.loser === 'mover');
                        }
                    });
                    if (m >= 0 && apply(st, m)) afterMove(this, m);
                }
            }
        },

        onKey: function (k) {
            if (skipResult()) return;
            var x = cursor % 9, y = (cursor - x) / 9;
            if (k === 'ArrowLeft' || k === 'a') x = Math.max(0, x - 1);
            else if (k === 'ArrowRight' || k === 'd') x = Math.min(8, x + 1);
            else if (k === 'ArrowUp' || k === 'w') y = Math.max(0, y - 1);
            else if (k === 'ArrowDown' || k === 's') y = Math.min(9, y + 1);
            else if (k === ' ' || k === 'Enter') { showCursor = true; tapSquare(this, cursor); return; }
            else if (k === 'u' || k === 'Backspace') { undo(this); return; }
            else return;
            showCursor = true;
            cursor = y * 9 + x;
            this.invalidate(); // the cursor moved: draw it
        },
        onTap: function (p) {
            if (skipResult()) return;
            showCursor = false;
            for (var i = 0; i < buttons.length; i++) {
                var b = buttons[i];
                if (p.x >= b.x && p.x < b.x + b.w && p.y >= b.y && p.y < b.y + b.h) { if (b.id === 'undo') undo(this); return; }
            }
            var x = Math.round((p.x - BX) / CELL), y = Math.round((p.y - BY) / CELL);
            if (x < 0 || x > 8 || y < 0 || y > 9) { sel = -1; targets = []; return; }
            if (Kit.dist(p.x, p.y, BX + x * CELL, BY + y * CELL) > CELL * 0.55) return;
            cursor = y * 9 + x;
            tapSquare(this, cursor);
        },

        draw: function (ctx) {
            ctx.fillStyle = '#3b2a1a';
            ctx.fillRect(0, 0, W, H);
            drawBoard(ctx);
            if (!st) { drawPanel(this, ctx); return; }
            var last = st.moves.length ? st.moves[st.moves.length - 1] : -1, i, p;
            if (last >= 0) {
                [(last / 90) | 0, last % 90].forEach(function (sq) {
                    var q = sqXY(sq);
                    ctx.strokeStyle = '#1e6fd9'; ctx.lineWidth = 2.5;
                    ctx.strokeRect(q.x - PR - 3, q.y - PR - 3, PR * 2 + 6, PR * 2 + 6);
                });
            }
            var inCheck = st.checks[st.checks.length - 1], gen = inCheck ? X.findGeneral(st.board, st.side) : -1;
            for (i = 0; i < 90; i++) {
                var v = st.board[i];
                if (!v) continue;
                p = sqXY(i);
                if (slide && i === slide.m % 90) {
                    var f = sqXY((slide.m / 90) | 0), e = Kit.easeOut(slide.t);
                    p = {x: Kit.lerp(f.x, p.x, e), y: Kit.lerp(f.y, p.y, e)};
                }
                if (i === gen) { ctx.beginPath(); ctx.arc(p.x, p.y, PR + 6, 0, Math.PI * 2); ctx.fillStyle = 'rgba(220,30,30,0.55)'; ctx.fill(); }
                drawPiece(ctx, v, p.x, p.y, i === sel);
            }
            targets.forEach(function (sq) {
                var q = sqXY(sq);
                ctx.beginPath();
                if (st.board[sq]) { ctx.arc(q.x, q.y, PR + 2, 0, Math.PI * 2); ctx.strokeStyle = 'rgba(30,140,60,0.9)'; ctx.lineWidth = 4; ctx.stroke(); }
                else { ctx.arc(q.x, q.y, 9, 0, Math.PI * 2); ctx.fillStyle = 'rgba(30,140,60,0.8)'; ctx.fill(); }
            });
            if (showCursor) {
                p = sqXY(cursor);
                ctx.strokeStyle = '#ffffff'; ctx.lineWidth = 3;
                ctx.setLineDash([8, 6]);
                ctx.strokeRect(p.x - PR - 6, p.y - PR - 6, PR * 2 + 12, PR * 2 + 12);
                ctx.setLineDash([]);
            }
            drawPanel(this, ctx);
        }
    });
})();
