// 响应式翻牌: flip-card matching whose board grows every level (6 cards up to 36) and is laid out
// to fill whatever window it gets. Each level allows a few misses; run out and the game ends.

var Layout78 = (function () {
    var PAIRS = [3, 4, 6, 8, 10, 12, 15, 18];

    // Columns and rows for `count` cards in a w×h area: the grid that gives the largest cards
    // (cards about 4:5), preferring full rows.
    function grid(count, w, h) {
        var best = null;
        for (var cols = 1; cols <= count; cols++) {
            var rows = Math.ceil(count / cols), empty = cols * rows - count;
            var cw = Math.min(w / cols, (h / rows) * 0.8), score = cw * (empty ? 0.93 : 1);
            if (!best || score > best.score) best = {cols: cols, rows: rows, score: score};
        }
        return {cols: best.cols, rows: best.rows};
    }

    function misses(level) { return PAIRS[level - 1] + 2; }

    return {PAIRS: PAIRS, grid: grid, misses: misses, FACES: 36};
})();

(function () {
    var SHAPES = 6, COLORS = ['#ff6b6b', '#ffd93d', '#6bcb77', '#4d96ff', '#c77dff', '#ff9f45'];
    var board, faceSet, level, missesLeft, hideAt, cursor = 0, showCursor = false, banner = 0, flipAt = [];
    var lay = null;

    function pairs() { return Layout78.PAIRS[level - 1]; }

    function layout(g) {
        var w = g.width, h = g.height, top = Math.max(34, h * 0.1), pad = Math.max(6, Math.min(w, h) * 0.02);
        var count = pairs() * 2, gr = Layout78.grid(count, w - pad * 2, h - top - pad * 2);
        var cw = Math.min((w - pad * 2) / gr.cols, (h - top - pad * 2) / gr.rows * 0.8), ch = cw / 0.8, gap = cw * 0.08;
        var x0 = (w - cw * gr.cols) / 2, y0 = top + pad + (h - top - pad * 2 - ch * gr.rows) / 2;
        lay = {cols: gr.cols, rows: gr.rows, cw: cw, ch: ch, gap: gap, x0: x0, y0: y0, top: top, count: count};
    }
    function cardRect(i) {
        var c = i % lay.cols, r = Math.floor(i / lay.cols), inRow = Math.min(lay.cols, lay.count - r * lay.cols);
        var x = lay.x0 + (lay.cols - inRow) * lay.cw / 2 + c * lay.cw;
        return {x: x + lay.gap / 2, y: lay.y0 + r * lay.ch + lay.gap / 2, w: lay.cw - lay.gap, h: lay.ch - lay.gap};
    }

    function save(g) { g.saveRound({level: level, board: board, faceSet: faceSet, missesLeft: missesLeft}); }

    function startLevel(g) {
        board = Memory.deal(pairs(), g.rng);
        var all = [];
        for (var f = 0; f < Layout78.FACES; f++) all.push(f);
        faceSet = g.rng.shuffle(all).slice(0, pairs());
        missesLeft = Layout78.misses(level);
        hideAt = 0;
        flipAt = [];
        cursor = 0;
        layout(g);
        save(g);
        g.invalidate();
    }

    function flip(g, i) {
        if (banner > 0 || i >= board.faces.length) return;
        var r = Memory.flip(board, i);
        if (r === 'ignored') return;
        flipAt[i] = performance.now();
        g.invalidate(220);
        if (r === 'first') { g.play('flip'); hideAt = 0; }
        else if (r === 'miss') {
            g.play('miss');
            hideAt = g.time + 0.8;
            missesLeft--;
            if (missesLeft < 0) {
                g.over({win: false, title: {zh: '机会用完了', en: 'Out of tries'}, detail: Kit.format({zh: '停在第 {l} 关', en: 'Stopped at level {l}'}, {l: level})});
                return;
            }
        } else if (r === 'match') {
            g.score += 1;
            g.play('match');
            if (Memory.done(board)) {
                g.score += missesLeft;
                if (level >= Layout78.PAIRS.length) {
                    g.over({win: true, title: {zh: '全部通关！', en: 'Every level cleared!'}, detail: {zh: '36 张牌也难不倒你', en: 'Even 36 cards could not stop you'}});
                    return;
                }
                level++;
                banner = 1.3;
            }
        }
        save(g);
    }

    function drawFace(ctx, f, cx, cy, r) {
        var shape = f % SHAPES, color = COLORS[(shape + Math.floor(f / SHAPES)) % COLORS.length];
        ctx.fillStyle = color;
        ctx.strokeStyle = Kit.shade(color, -0.35);
        ctx.lineWidth = r * 0.12;
        ctx.lineJoin = 'round';
        ctx.beginPath();
        if (shape === 0) ctx.arc(cx, cy, r, 0, Math.PI * 2);
        else if (shape === 1) { ctx.moveTo(cx, cy - r); ctx.lineTo(cx + r * 0.95, cy + r * 0.75); ctx.lineTo(cx - r * 0.95, cy + r * 0.75); ctx.closePath(); }
        else if (shape === 2) ctx.rect(cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6);
        else if (shape === 3) { ctx.moveTo(cx, cy - r); ctx.lineTo(cx + r * 0.75, cy); ctx.lineTo(cx, cy + r); ctx.lineTo(cx - r * 0.75, cy); ctx.closePath(); }
        else if (shape === 4) { for (var k = 0; k < 10; k++) { var a = -Math.PI / 2 + k * Math.PI / 5, q = k % 2 ? r * 0.45 : r; ctx.lineTo(cx + Math.cos(a) * q, cy + Math.sin(a) * q); } ctx.closePath(); }
        else { for (var j = 0; j < 6; j++) { var b = j * Math.PI / 3; ctx.lineTo(cx + Math.cos(b) * r, cy + Math.sin(b) * r); } ctx.closePath(); }
        ctx.fill();
        ctx.stroke();
        // Two eyes make every shape a little creature.
        ctx.fillStyle = '#2b2140';
        ctx.beginPath();
        ctx.arc(cx - r * 0.25, cy - r * 0.02, r * 0.1, 0, Math.PI * 2);
        ctx.arc(cx + r * 0.25, cy - r * 0.02, r * 0.1, 0, Math.PI * 2);
        ctx.fill();
    }

    Kit.game({
        id: 'game78',
        title: {zh: '响应式翻牌', en: 'Growing Cards'},
        subtitle: {zh: '每关牌更多，失误次数有限', en: 'More cards every level, only a few misses allowed'},
        controls: {zh: '点击/方向键+空格：翻牌  P：暂停  R：重来  M：声音', en: 'Click / arrows + Space: turn a card  P: pause  R: restart  M: sound'},
        background: '#2b2140',
        accent: '#ffd93d',
        sounds: {flip: Kit.sfx.click, match: Kit.sfx.score, miss: Kit.sfx.move, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { level = 1; banner = 0; startLevel(this); },
        restore: function (d) {
            if (!d || typeof d.level !== 'number' || d.level < 1 || d.level > Layout78.PAIRS.length || d.level !== Math.floor(d.level)) return false;
            var n = Layout78.PAIRS[d.level - 1], b = Memory.check(d.board, n);
            if (!b || Memory.done(b) || !Array.isArray(d.faceSet) || d.faceSet.length !== n) return false;
            if (!d.faceSet.every(function (f) { return typeof f === 'number' && f >= 0 && f < Layout78.FACES && f === Math.floor(f); })) return false;
            if (typeof d.missesLeft !== 'number' || d.missesLeft < 0 || d.missesLeft > Layout78.misses(d.level)) return false;
            level = d.level; board = b; faceSet = d.faceSet.slice(); missesLeft = d.missesLeft; hideAt = 0; banner = 0;
            layout(this);
            return true;
        },
        onResize: function () { if (board) layout(this); },
        update: function (dt) {
            if (banner > 0) {
                banner -= dt;
                if (banner <= 0) { banner = 0; startLevel(this); }
                this.invalidate();
            }
            if (hideAt && this.time >= hideAt) { hideAt = 0; Memory.hide(board); this.invalidate(); }
        },
        onKey: function (k) {
            if (!lay) return;
            var n = board.faces.length, c = lay.cols;
            if (k === 'ArrowLeft' || k === 'a') cursor = (cursor + n - 1) % n;
            else if (k === 'ArrowRight' || k === 'd') cursor = (cursor + 1) % n;
            else if (k === 'ArrowUp' || k === 'w') cursor = cursor - c >= 0 ? cursor - c : cursor;
            else if (k === 'ArrowDown' || k === 's') cursor = cursor + c < n ? cursor + c : cursor;
            else if (k === ' ' || k === 'Enter') { flip(this, cursor); return; }
            showCursor = true;
        },
        onTap: function (p) {
            showCursor = false;
            for (var i = 0; i < board.faces.length; i++) {
                var q = cardRect(i);
                if (p.x >= q.x && p.x < q.x + q.w && p.y >= q.y && p.y < q.y + q.h) { cursor = i; flip(this, i); return; }
            }
        },

        draw: function (ctx, w, h) {
            var g = this, now = performance.now();
            var bg = ctx.createLinearGradient(0, 0, w, h);
            bg.addColorStop(0, '#2b2140'); bg.addColorStop(1, '#4a2c6b');
            ctx.fillStyle = bg;
            ctx.fillRect(0, 0, w, h);
            if (!board || !lay) return;
            var th = lay.top, fs = th * 0.45;
            Kit.fitText(ctx, Kit.format({zh: '第 {l} 关 · {n} 张牌', en: 'Level {l} · {n} cards'}, {l: level, n: lay.count}), th * 0.4, th * 0.55, w * 0.45, fs, {align: 'left', weight: 'bold', color: '#ffd93d'});
            // Tries left as small hearts.
            var total = Layout78.misses(level), hr = Math.min(th * 0.16, w * 0.45 / (total * 2.6 + 2));
            for (var k = 0; k < total; k++) {
                var hx = w - th * 0.4 - hr - k * hr * 2.6, hy = th * 0.55;
                ctx.fillStyle = k < missesLeft ? '#ff6b6b' : 'rgba(255,255,255,0.18)';
                ctx.beginPath();
                ctx.moveTo(hx, hy + hr);
                ctx.bezierCurveTo(hx - hr * 1.6, hy - hr * 0.2, hx - hr * 0.7, hy - hr * 1.5, hx, hy - hr * 0.5);
                ctx.bezierCurveTo(hx + hr * 0.7, hy - hr * 1.5, hx + hr * 1.6, hy - hr * 0.2, hx, hy + hr);
                ctx.fill();
            }
            for (var i = 0; i < board.faces.length; i++) {
                var q = cardRect(i), up = board.matched[i] || board.open.indexOf(i) >= 0;
                var t = flipAt[i] ? Kit.clamp((now - flipAt[i]) / 200, 0, 1) : 1, sx = 1;
                if (t < 0.5) { sx = 1 - t * 2; up = !up; } else if (t < 1) sx = (t - 0.5) * 2;
                var cw = Math.max(1, q.w * sx), x = q.x + (q.w - cw) / 2, rad = q.w * 0.12;
                if (up) {
                    Kit.fillRoundRect(ctx, x, q.y, cw, q.h, rad, board.matched[i] ? '#f4eefc' : '#ffffff');
                    ctx.save();
                    ctx.translate(x + cw / 2, q.y + q.h / 2);
                    ctx.scale(sx, 1);
                    if (board.matched[i]) ctx.globalAlpha = 0.55;
                    drawFace(ctx, faceSet[board.faces[i]], 0, 0, q.w * 0.3);
                    ctx.restore();
                } else {
                    var cg = ctx.createLinearGradient(x, q.y, x + cw, q.y + q.h);
                    cg.addColorStop(0, '#ff6fb5'); cg.addColorStop(1, '#ff9f45');
                    Kit.fillRoundRect(ctx, x, q.y, cw, q.h, rad, cg);
                    ctx.fillStyle = 'rgba(255,255,255,0.35)';
                    ctx.beginPath();
                    ctx.arc(x + cw / 2, q.y + q.h / 2, Math.min(cw, q.h) * 0.18, 0, Math.PI * 2);
                    ctx.fill();
                }
                if (showCursor && i === cursor && g.state === 'play') Kit.strokeRoundRect(ctx, q.x - 3, q.y - 3, q.w + 6, q.h + 6, rad, '#ffd93d', Math.max(2, q.w * 0.04));
            }
            if (banner > 0) {
                ctx.fillStyle = 'rgba(43,33,64,0.7)';
                ctx.fillRect(0, h * 0.4, w, h * 0.2);
                Kit.fitText(ctx, Kit.format({zh: '第 {l} 关：{n} 张牌', en: 'Level {l}: {n} cards'}, {l: level, n: pairs() * 2}), w / 2, h / 2, w * 0.9, h * 0.08, {weight: 'bold', color: '#ffd93d'});
            }
        }
    });
})();
