// 蜘蛛纸牌: spider solitaire with one, two or four suits. Build runs from king down to ace in one
// suit; a finished run leaves the table. Rules in rules.js (RulesSpider); this file draws and
// handles the mouse, touch and keys.

(function () {
    var R = RulesSpider;
    var W = 1000, H = 720, CW = 84, CH = 116, GAP = 12, X0 = 26, TOP = 104, DOWN = 12, UP = 32;
    var SUIT_COL = ['#1f2933', '#c62828', '#1f2933', '#c62828'];
    var LABEL = ['', 'A', '2', '3', '4', '5', '6', '7', '8', '9', '10', 'J', 'Q', 'K'];
    var TX = {
        moves: {zh: '步数 {n}', en: 'Moves {n}'},
        score: {zh: '得分 {s}  最佳 {b}', en: 'Score {s}  Best {b}'},
        undo: {zh: '撤销 U', en: 'Undo U'}, hint: {zh: '提示 H', en: 'Hint H'}, deal: {zh: '发牌 D', en: 'Deal D'},
        fillFirst: {zh: '每列都要有牌才能发牌', en: 'Fill every column before dealing'},
        noHint: {zh: '没有好走法了：发牌或撤销', en: 'No useful move: deal or undo'},
        won: {zh: '八组全部完成！', en: 'All eight runs complete!'},
        detail: {zh: '用了 {n} 步', en: 'In {n} moves'}
    };

    var st = null, undoStack = [], drag = null, held = null, selCol = 0, selIdx = -1, kbd = false;
    var hintShow = null, hintTime = 0, hintAt = 0, msg = null, msgTime = 0, buttons = [];
    var finale = null; // the won table, shown for a moment before the game-over screen
    var FINALE = 3;

    function colX(c) { return X0 + c * (CW + GAP); }
    // y position of every card of column c, squeezed so that the column fits the table.
    function colYs(c) {
        var col = st.cols[c], need = 0, i;
        for (i = 0; i < col.length - 1; i++) need += col[i].up ? UP : DOWN;
        var room = H - 10 - TOP - CH, f = need > room ? room / need : 1, ys = [], y = TOP;
        for (i = 0; i < col.length; i++) { ys.push(y); y += (col[i].up ? UP : DOWN) * f; }
        return ys;
    }

    function snapshot() { return JSON.stringify(st); }
    // The running score is drawn by the game; the kit hears of it only when the game is won, so
    // that the best score is one of a finished game.
    function save(g) {
        g.saveRound({st: st, undo: undoStack.slice(-20)});
    }
    function say(t) { msg = t; msgTime = 2; }

    function afterChange(g, before) {
        undoStack.push(before);
        if (undoStack.length > 200) undoStack.shift();
        hintShow = null; hintAt = 0;
        save(g);
        if (R.won(st)) {
            g.clearRound();
            finale = {t: 0};
            held = null; drag = null;
            g.invalidate();
        }
    }
    // A key or a click while the won table shows goes on to the game-over screen (not the very
    // click that won).
    function skipFinale() {
        if (!finale) return false;
        if (finale.t > 0.4) finale.t = FINALE;
        return true;
    }

    function tryMove(g, from, idx, to) {
        var before = snapshot(), done = st.done.length;
        if (!R.move(st, from, idx, to)) return false;
        g.play(st.done.length > done ? 'run' : 'move');
        afterChange(g, before);
        return true;
    }
    function deal(g) {
        if (!st.stock.length) return;
        if (!R.canDeal(st)) { say(TX.fillFirst); g.play('no'); return; }
        var before = snapshot();
        R.dealRow(st);
        g.play('deal');
        afterChange(g, before);
    }
    function undo(g) {
        if (!undoStack.length) return;
        st = JSON.parse(undoStack.pop());
        held = null; hintShow = null;
        save(g);
        g.play('click');
    }
    function hint(g) {
        var list = R.hints(st);
        if (!list.length) { say(TX.noHint); hintShow = null; return; }
        hintShow = list[hintAt % list.length];
        hintAt++;
        hintTime = 2;
        g.play('click');
    }

    // Where a click on a run sends it: onto its own suit, then onto any suit, then an empty column.
    function autoMove(g, from, idx) {
        var card = st.cols[from][idx], best = -1, bestV = -1;
        for (var to = 0; to < 10; to++) {
            if (!R.canMove(st, from, idx, to)) continue;
            var dst = st.cols[to], v;
            if (!dst.length) v = idx === 0 ? -1 : 1;
            else v = dst[dst.length - 1].s === card.s ? 3 : 2;
            if (v > bestV) { bestV = v; best = to; }
        }
        if (best >= 0 && bestV > 0) return tryMove(g, from, idx, best);
        g.play('no');
        return false;
    }

    function cardAt(p) {
        for (var c = 0; c < 10; c++) {
            var x = colX(c);
            if (p.x < x || p.x >= x + CW) continue;
            var ys = colYs(c);
            for (var i = ys.length - 1; i >= 0; i--) if (p.y >= ys[i] && p.y < ys[i] + CH) return {col: c, idx: i};
            return {col: c, idx: -1};
        }
        return null;
    }
    function columnAt(x) {
        var c = Math.floor((x - X0 + GAP / 2) / (CW + GAP));
        return c >= 0 && c < 10 ? c : -1;
    }

    // ---------------------------------------------------------------- drawing

    function suitPath(ctx, suit, x, y, s) {
        ctx.beginPath();
        if (suit === 1) {
            ctx.moveTo(x, y + s * 0.9);
            ctx.bezierCurveTo(x - s * 1.2, y + s * 0.1, x - s * 0.6, y - s * 0.9, x, y - s * 0.3);
            ctx.bezierCurveTo(x + s * 0.6, y - s * 0.9, x + s * 1.2, y + s * 0.1, x, y + s * 0.9);
        } else if (suit === 3) {
            ctx.moveTo(x, y - s); ctx.lineTo(x + s * 0.7, y); ctx.lineTo(x, y + s); ctx.lineTo(x - s * 0.7, y); ctx.closePath();
        } else if (suit === 0) {
            ctx.moveTo(x, y - s);
            ctx.bezierCurveTo(x + s * 1.2, y - s * 0.1, x + s * 0.6, y + s * 0.9, x, y + s * 0.3);
            ctx.bezierCurveTo(x - s * 0.6, y + s * 0.9, x - s * 1.2, y - s * 0.1, x, y - s);
            ctx.moveTo(x, y + s * 0.2); ctx.lineTo(x + s * 0.35, y + s); ctx.lineTo(x - s * 0.35, y + s); ctx.closePath();
        } else {
            ctx.arc(x, y - s * 0.45, s * 0.42, 0, Math.PI * 2);
            ctx.moveTo(x - s * 0.4, y + s * 0.1); ctx.arc(x - s * 0.45, y + s * 0.1, s * 0.42, 0, Math.PI * 2);
            ctx.moveTo(x + s * 0.85, y + s * 0.1); ctx.arc(x + s * 0.45, y + s * 0.1, s * 0.42, 0, Math.PI * 2);
            ctx.moveTo(x, y); ctx.lineTo(x + s * 0.3, y + s); ctx.lineTo(x - s * 0.3, y + s); ctx.closePath();
        }
        ctx.fill();
    }

    function drawBack(ctx, x, y, w, h) {
        Kit.fillRoundRect(ctx, x, y, w, h, 7, '#5b3f8c');
        Kit.strokeRoundRect(ctx, x + 4, y + 4, w - 8, h - 8, 5, '#b9a3e3', 1.5);
        // A small web in the middle of the back.
        var cx = x + w / 2, cy = y + h / 2, r = Math.min(w, h) * 0.32;
        ctx.strokeStyle = 'rgba(220,205,250,0.7)'; ctx.lineWidth = 1;
        ctx.beginPath();
        for (var k = 0; k < 8; k++) { var a = k * Math.PI / 4; ctx.moveTo(cx, cy); ctx.lineTo(cx + Math.cos(a) * r, cy + Math.sin(a) * r); }
        for (var ring = 1; ring <= 3; ring++) {
            for (var j = 0; j <= 8; j++) {
                var b = j * Math.PI / 4, rr = r * ring / 3;
                if (j === 0) ctx.moveTo(cx + rr, cy); else ctx.lineTo(cx + Math.cos(b) * rr, cy + Math.sin(b) * rr);
            }
        }
        ctx.stroke();
    }

    function drawCard(ctx, card, x, y, mark) {
        if (!card.up) { drawBack(ctx, x, y, CW, CH); return; }
        Kit.fillRoundRect(ctx, x, y, CW, CH, 7, mark ? '#fff6c8' : '#ffffff');
        Kit.strokeRoundRect(ctx, x, y, CW, CH, 7, mark ? '#f9a825' : '#8d93a5', mark ? 3 : 1);
        var c = SUIT_COL[card.s];
        Kit.fitText(ctx, LABEL[card.r], x + 5, y + 15, 50, 22, {align: 'left', weight: 'bold', color: c});
        ctx.fillStyle = c;
        suitPath(ctx, card.s, x + CW - 16, y + 15, 8);
        suitPath(ctx, card.s, x + CW / 2, y + CH * 0.6, 17);
    }

    function button(ctx, id, text, x, y, w, h, on) {
        Kit.fillRoundRect(ctx, x, y, w, h, 10, on ? '#7e57c2' : '#4a4466');
        Kit.fitText(ctx, text, x + w / 2, y + h / 2, w - 12, h * 0.45, {weight: 'bold', color: on ? '#fff' : '#cfcae6'});
        buttons.push({id: id, x: x, y: y, w: w, h: h});
    }

    function draw(g, ctx) {
        buttons = [];
        var grad = ctx.createLinearGradient(0, 0, 0, H);
        grad.addColorStop(0, '#23335a'); grad.addColorStop(1, '#172341');
        ctx.fillStyle = grad; ctx.fillRect(0, 0, W, H);
        if (!st) return;
        // Finished runs, as kings fanned out at the top left.
        Kit.strokeRoundRect(ctx, X0, 14, 56, 76, 6, 'rgba(255,255,255,0.22)', 1.5);
        for (var d = 0; d < st.done.length; d++) {
            var fx = X0 + d * 30;
            Kit.fillRoundRect(ctx, fx, 14, 56, 76, 6, '#ffffff');
            Kit.strokeRoundRect(ctx, fx, 14, 56, 76, 6, '#8d93a5', 1);
            Kit.fitText(ctx, 'K', fx + 11, 27, 16, 16, {weight: 'bold', color: SUIT_COL[st.done[d]]});
            ctx.fillStyle = SUIT_COL[st.done[d]];
            suitPath(ctx, st.done[d], fx + 11, 44, 6);
        }
        Kit.fitText(ctx, st.done.length + ' / 8', X0 + Math.max(1, st.done.length) * 30 + 44, 52, 60, 18, {align: 'left', weight: 'bold', color: '#c5cae9'});
        // Buttons, score and move count in the middle.
        var bx = 366;
        button(ctx, 'undo', Kit.t(TX.undo), bx, 22, 104, 40, undoStack.length > 0 && !finale);
        button(ctx, 'hint', Kit.t(TX.hint), bx + 116, 22, 104, 40, true);
        button(ctx, 'deal', Kit.t(TX.deal), bx + 232, 22, 104, 40, R.canDeal(st));
        Kit.fitText(ctx, Kit.format(TX.score, {s: st.score, b: g.best || '-'}) + '    ' + Kit.format(TX.moves, {n: st.moves}), bx + 168, 80, 330, 16, {color: '#c5cae9'});
        // The stock: one back per deal left.
        var deals = Math.floor(st.stock.length / 10);
        for (var k = deals - 1; k >= 0; k--) drawBack(ctx, W - X0 - CW * 0.72 - k * 14, 10, CW * 0.72, 84);
        if (deals) buttons.push({id: 'deal', x: W - X0 - CW * 0.72 - (deals - 1) * 14, y: 10, w: CW * 0.72 + (deals - 1) * 14, h: 84});

        for (var c = 0; c < 10; c++) {
            var x = colX(c), col = st.cols[c], ys = colYs(c);
            Kit.strokeRoundRect(ctx, x, TOP, CW, CH, 7, 'rgba(255,255,255,0.16)', 2);
            var hiStart = hintShow && hintShow.from === c ? hintShow.idx : held && held.col === c ? held.idx : kbd && selCol === c ? selIdx : 99;
            for (var i = 0; i < col.length; i++) {
                if (drag && drag.moved && drag.col === c && i >= drag.idx) break;
                drawCard(ctx, col[i], x, ys[i], i >= hiStart);
            }
            if (hintShow && hintShow.to === c) {
                var ty = col.length ? ys[ys.length - 1] : TOP;
                Kit.strokeRoundRect(ctx, x - 3, ty - 3, CW + 6, CH + 6, 9, '#66bb6a', 4);
            }
            if (kbd && selCol === c) {
                ctx.fillStyle = '#ffd54f';
                ctx.beginPath(); ctx.moveTo(x + CW / 2 - 10, TOP - 14); ctx.lineTo(x + CW / 2 + 10, TOP - 14); ctx.lineTo(x + CW / 2, TOP - 4); ctx.closePath(); ctx.fill();
            }
        }
        if (drag && drag.moved) {
            var run = st.cols[drag.col].slice(drag.idx);
            run.forEach(function (card, j) { drawCard(ctx, card, drag.x - drag.dx, drag.y - drag.dy + j * UP, false); });
        }
        if (finale) {
            // The eight runs, king to ace, laid out on the cleared table.
            R.finale(st).forEach(function (run, k) {
                run.forEach(function (card, j) { drawCard(ctx, card, colX(k + 1), TOP + j * UP * 0.9, false); });
            });
            Kit.fillRoundRect(ctx, W / 2 - 260, H - 64, 520, 50, 12, 'rgba(0,0,0,0.72)');
            Kit.fitText(ctx, TX.won, W / 2, H - 39, 490, 26, {weight: 'bold', color: '#ffd54f'});
        }
        if (msg && msgTime > 0) {
            Kit.fillRoundRect(ctx, W / 2 - 230, H / 2 - 26, 460, 52, 12, 'rgba(0,0,0,0.7)');
            Kit.fitText(ctx, msg, W / 2, H / 2, 430, 22, {weight: 'bold', color: '#fff'});
        }
    }

    Kit.game({
        id: 'game7',
        title: {zh: '蜘蛛纸牌', en: 'Spider Solitaire'},
        subtitle: {zh: '把同花色从 K 到 A 排成一列就能收走，收齐八列获胜', en: 'Build king-to-ace runs of one suit; clear all eight to win'},
        controls: {zh: '拖动或点击牌  ←→↑↓+空格：选列移牌  D：发牌  U：撤销  H：提示  P：暂停', en: 'Drag or click cards  Arrows+Space: pick and drop  D: deal  U: undo  H: hint  P: pause'},
        width: W, height: H,
        background: '#141d36',
        accent: '#b39ddb',
        lazy: true,
        hud: false,
        modes: [
            {id: '1', label: {zh: '单色（简单）', en: 'One suit (easy)'}},
            {id: '2', label: {zh: '双色（中等）', en: 'Two suits (medium)'}},
            {id: '4', label: {zh: '四色（困难）', en: 'Four suits (hard)'}}
        ],
        sounds: {
            move: {freq: 900, to: 400, dur: 0.05, wave: 'noise', vol: 0.3},
            deal: [{freq: 700, to: 300, dur: 0.05, wave: 'noise', vol: 0.3}, {freq: 700, to: 300, dur: 0.05, wave: 'noise', vol: 0.3, at: 0.06},
                   {freq: 700, to: 300, dur: 0.05, wave: 'noise', vol: 0.3, at: 0.12}],
            run: Kit.sfx.merge, click: Kit.sfx.click, no: {freq: 180, dur: 0.1, wave: 'square', vol: 0.2},
            win: Kit.sfx.win, lose: Kit.sfx.lose
        },

        newRound: function (mode) {
            st = R.deal(Number(mode) || 1, this.rng);
            undoStack = []; drag = null; held = null; hintShow = null; selCol = 0; selIdx = -1; finale = null;
            save(this);
        },
        restore: function (d) {
            if (!d || !R.valid(d.st) || R.won(d.st)) return false;
            st = d.st; finale = null;
            undoStack = Array.isArray(d.undo) ? d.undo.filter(function (s) {
                try { return typeof s === 'string' && R.valid(JSON.parse(s)); } catch (e) { return false; }
            }) : [];
            return true;
        },

        update: function (dt) {
            if (finale) {
                finale.t += dt;
                this.invalidate();
                if (finale.t >= FINALE) {
                    finale = null;
                    this.over({win: true, score: st.score, title: TX.won, detail: Kit.format(TX.detail, {n: st.moves})});
                }
                return;
            }
            if (msgTime > 0) { msgTime -= dt; this.invalidate(); }
            if (hintTime > 0) { hintTime -= dt; if (hintTime <= 0) hintShow = null; this.invalidate(); }
        },

        onKey: function (k) {
            if (skipFinale()) return;
            kbd = true;
            if (k === 'd') { deal(this); return; }
            if (k === 'u' || k === 'z' || k === 'Backspace') { undo(this); return; }
            if (k === 'h') { hint(this); return; }
            var start = R.runStart(st, selCol);
            if (k === 'ArrowLeft' || k === 'ArrowRight') {
                selCol = (selCol + (k === 'ArrowLeft' ? 9 : 1)) % 10;
                selIdx = st.cols[selCol].length - 1;
            } else if (k === 'ArrowUp') {
                if (selIdx < 0) selIdx = st.cols[selCol].length - 1;
                if (selIdx > start) selIdx--;
            } else if (k === 'ArrowDown') {
                if (selIdx < st.cols[selCol].length - 1) selIdx++;
            } else if (k === ' ' || k === 'Enter') {
                if (held) {
                    var h = held;
                    held = null;
                    if (h.col !== selCol && !tryMove(this, h.col, h.idx, selCol)) this.play('no');
                    selIdx = st.cols[selCol].length - 1;
                } else if (st.cols[selCol].length) {
                    if (selIdx < start || selIdx >= st.cols[selCol].length) selIdx = st.cols[selCol].length - 1;
                    held = {col: selCol, idx: selIdx};
                    this.play('click');
                }
            }
        },
        onPointerDown: function (p) {
            if (skipFinale()) return;
            kbd = false;
            var hit = cardAt(p);
            drag = null;
            if (!hit || hit.idx < 0 || hit.idx < R.runStart(st, hit.col)) return;
            var ys = colYs(hit.col);
            drag = {col: hit.col, idx: hit.idx, x: p.x, y: p.y, sx: p.x, sy: p.y, dx: p.x - colX(hit.col), dy: p.y - ys[hit.idx], moved: false};
        },
        onPointerMove: function (p) {
            if (!drag || !p.down) return;
            drag.x = p.x; drag.y = p.y;
            if (Kit.dist(p.x, p.y, drag.sx, drag.sy) > 8) drag.moved = true;
        },
        onPointerUp: function (p) {
            var d = drag;
            drag = null;
            if (!d || !d.moved) return;
            var to = columnAt(p.x - d.dx + CW / 2);
            if (to >= 0 && to !== d.col && !tryMove(this, d.col, d.idx, to)) this.play('no');
        },
        onTap: function (p) {
            if (finale) return;
            for (var i = 0; i < buttons.length; i++) {
                var b = buttons[i];
                if (p.x >= b.x && p.x < b.x + b.w && p.y >= b.y && p.y < b.y + b.h) {
                    if (b.id === 'undo') undo(this); else if (b.id === 'hint') hint(this); else deal(this);
                    return;
                }
            }
            var hit = cardAt(p);
            if (!hit || hit.idx < 0) return;
            if (hit.idx >= R.runStart(st, hit.col)) autoMove(this, hit.col, hit.idx);
        },

        draw: function (ctx) { draw(this, ctx); }
    });
})();
