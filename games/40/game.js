// 经典扫雷: minesweeper on a square grid in three sizes. The first cell opened is never a mine
// (nor are its neighbours), an open number with all its mines flagged opens the rest around it
// (chording), and the best time of each size is kept.

// The board's layout as a plain rule, so that a test can check every size at the smallest view.
var RulesMinesweeper = {
    // Cells as large as the view allows; the numbers stay at the text floor even where a cell is
    // small (Expert in a 400 px wide window), since a digit of 8 px still fits a cell of 12.
    layout: function (w, h, size) {
        var hud = Kit.clamp(h * 0.1, 26, 60), m = Math.max(6, Math.min(w, h) * 0.02);
        var cell = Math.floor(Math.min((w - 2 * m) / size.cols, (h - hud - 2 * m) / size.rows));
        cell = Math.max(6, cell);
        var bw = cell * size.cols, bh = cell * size.rows;
        var layout = {hud: hud, cell: cell, num: Math.max(cell * 0.62, Kit.minTextPx + 0.05),
                      x: Math.floor((w - bw) / 2), y: Math.floor(hud + (h - hud - bh) / 2), w: bw, h: bh};
        var bs = hud * 0.74;
        layout.flagBtn = {x: w / 2 - bs / 2, y: (hud - bs) / 2, w: bs, h: bs};
        return layout;
    }
};

(function () {
    var SIZES = {
        easy: {cols: 9, rows: 9, mines: 10},
        normal: {cols: 16, rows: 16, mines: 40},
        hard: {cols: 30, rows: 16, mines: 99}
    };
    RulesMinesweeper.sizes = SIZES;
    var NUM = ['', '#2f6fd6', '#2e8b3e', '#d23b3b', '#1d2f8a', '#8a2a1d', '#178b8b', '#222', '#777'];
    var R = Mines.round({
        sizes: SIZES,
        neighbours: neighboursOf,
        layout: computeLayout,
        cellAt: cellAt,
        won: {zh: '扫雷成功！', en: 'Field cleared!'},
        lost: {zh: '踩到地雷了', en: 'Boom!'}
    });

    function neighboursOf(cols, rows) {
        return function (i) {
            var x = i % cols, y = Math.floor(i / cols), out = [];
            for (var dy = -1; dy <= 1; dy++) {
                for (var dx = -1; dx <= 1; dx++) {
                    if (!dx && !dy) continue;
                    var nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < cols && ny < rows) out.push(ny * cols + nx);
                }
            }
            return out;
        };
    }

    function cellAt(p) {
        var layout = R.layout, size = R.size;
        if (!layout) return -1;
        var x = Math.floor((p.x - layout.x) / layout.cell), y = Math.floor((p.y - layout.y) / layout.cell);
        if (x < 0 || y < 0 || x >= size.cols || y >= size.rows) return -1;
        return y * size.cols + x;
    }

    // The board's place and cell size in a view of w × h, below the counters.
    function computeLayout(w, h) { return RulesMinesweeper.layout(w, h, R.size); }
    function drawMine(ctx, cx, cy, r, colour) {
        ctx.fillStyle = colour || '#1c1f2b';
        ctx.beginPath();
        ctx.arc(cx, cy, r * 0.55, 0, Math.PI * 2);
        ctx.fill();
        ctx.strokeStyle = colour || '#1c1f2b';
        ctx.lineWidth = Math.max(1, r * 0.14);
        ctx.beginPath();
        for (var a = 0; a < 4; a++) {
            var ang = a * Math.PI / 4;
            ctx.moveTo(cx - Math.cos(ang) * r * 0.8, cy - Math.sin(ang) * r * 0.8);
            ctx.lineTo(cx + Math.cos(ang) * r * 0.8, cy + Math.sin(ang) * r * 0.8);
        }
        ctx.stroke();
        ctx.fillStyle = '#fff';
        ctx.beginPath();
        ctx.arc(cx - r * 0.2, cy - r * 0.2, r * 0.14, 0, Math.PI * 2);
        ctx.fill();
    }
    function drawFlag(ctx, cx, cy, r, wrong) {
        ctx.fillStyle = '#3a3a44';
        ctx.fillRect(cx - r * 0.06 - r * 0.25, cy - r * 0.6, r * 0.12, r * 1.15);
        ctx.fillRect(cx - r * 0.55, cy + r * 0.45, r * 0.8, r * 0.14);
        ctx.fillStyle = '#e8402f';
        ctx.beginPath();
        ctx.moveTo(cx - r * 0.24, cy - r * 0.62);
        ctx.lineTo(cx + r * 0.55, cy - r * 0.33);
        ctx.lineTo(cx - r * 0.24, cy - r * 0.04);
        ctx.closePath();
        ctx.fill();
        if (wrong) {
            ctx.strokeStyle = '#111';
            ctx.lineWidth = Math.max(1, r * 0.15);
            ctx.beginPath();
            ctx.moveTo(cx - r * 0.6, cy - r * 0.6); ctx.lineTo(cx + r * 0.6, cy + r * 0.6);
            ctx.moveTo(cx + r * 0.6, cy - r * 0.6); ctx.lineTo(cx - r * 0.6, cy + r * 0.6);
            ctx.stroke();
        }
    }

    var g = Kit.game(Object.assign({
        id: 'game40',
        resumePaused: true,
        title: {zh: '经典扫雷', en: 'Minesweeper'},
        subtitle: {zh: '找出所有地雷，第一下永远安全', en: 'Open every safe cell; the first click is always safe'},
        controls: {zh: '左键：翻开  右键/长按/F：插旗  点数字：快开  方向键+空格',
                   en: 'Click: open  Right/hold/F: flag  Click a number: chord  Arrows+Space'},
        background: '#27324a',
        accent: '#7fc8ff',
        lazy: true,
        best: 'low',
        hud: false,
        modes: [
            {id: 'easy', label: {zh: '初级 9×9 · 10 雷', en: 'Beginner 9×9 · 10 mines'}},
            {id: 'normal', label: {zh: '中级 16×16 · 40 雷', en: 'Intermediate 16×16 · 40 mines'}},
            {id: 'hard', label: {zh: '高级 30×16 · 99 雷', en: 'Expert 30×16 · 99 mines'}}
        ],
        formatScore: function (n) { return n ? n.toFixed(1) + (Kit.lang === 'zh' ? ' 秒' : ' s') : '—'; },
        sounds: {open: Kit.sfx.click, flag: {freq: 520, to: 700, dur: 0.06, wave: 'triangle', vol: 0.3},
                 boom: Kit.sfx.boom, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},
        keys: {},

        draw: function (ctx, w, h) {
            var grad = ctx.createLinearGradient(0, 0, 0, h);
            grad.addColorStop(0, '#2c3a57');
            grad.addColorStop(1, '#1d2436');
            ctx.fillStyle = grad;
            ctx.fillRect(0, 0, w, h);
            var board = R.board, size = R.size, clock = R.clock, flagMode = R.flagMode, cursor = R.cursor;
            if (!board) return;
            if (!R.layout) R.relayout(w, h);
            var L = R.layout, c = L.cell, hud = L.hud;
            // Counters: mines left on the left, time on the right, the flag-mode switch between.
            var left = board.mines - Mines.flags(board);
            Kit.fillRoundRect(ctx, L.x, hud * 0.15, Math.min(L.w * 0.3, hud * 2.6), hud * 0.7, hud * 0.15, '#141a28');
            drawMine(ctx, L.x + hud * 0.45, hud * 0.5, hud * 0.3, '#ff6b5a');
            Kit.fitText(ctx, String(left), L.x + hud * 0.85, hud * 0.5, Math.min(L.w * 0.3, hud * 2.6) - hud, hud * 0.46, {align: 'left', weight: 'bold', color: '#ff6b5a'});
            var tw = Math.min(L.w * 0.3, hud * 2.6);
            Kit.fillRoundRect(ctx, L.x + L.w - tw, hud * 0.15, tw, hud * 0.7, hud * 0.15, '#141a28');
            Kit.fitText(ctx, String(Math.floor(clock)), L.x + L.w - hud * 0.25, hud * 0.5, tw - hud * 0.5, hud * 0.46, {align: 'right', weight: 'bold', color: '#7fc8ff'});
            var fb = L.flagBtn;
            // Flag mode for touch: while on, a tap plants a flag instead of opening.
            Kit.fillRoundRect(ctx, fb.x, fb.y, fb.w, fb.h, fb.w * 0.2, flagMode ? '#ffd166' : '#46516e');
            drawFlag(ctx, fb.x + fb.w / 2 + fb.w * 0.06, fb.y + fb.h / 2, fb.w * 0.4, false);
            if (!flagMode) Kit.fillRoundRect(ctx, fb.x, fb.y, fb.w, fb.h, fb.w * 0.2, 'rgba(70,81,110,0.55)');

            Kit.fillRoundRect(ctx, L.x - 4, L.y - 4, L.w + 8, L.h + 8, 6, '#141a28');
            var lost = board.lost, bevel = Math.max(1, Math.round(c * 0.1));
            ctx.textAlign = 'center';
            ctx.textBaseline = 'middle';
            for (var i = 0; i < board.count; i++) {
                var x = L.x + (i % size.cols) * c, y = L.y + Math.floor(i / size.cols) * c, cx = x + c / 2, cy = y + c / 2;
                if (board.open[i]) {
                    ctx.fillStyle = i === board.exploded ? '#ff5a4a' : ((i + Math.floor(i / size.cols)) % 2 ? '#d9dfea' : '#e3e8f1');
                    ctx.fillRect(x, y, c, c);
                    if (board.mine[i]) drawMine(ctx, cx, cy, c * 0.42);
                    else {
                        var n = Mines.around(board, i);
                        if (n) {
                            ctx.font = Kit.font(Math.max(L.num, (Kit.minTextPx + 0.05) / Kit.cssScale(ctx)), 'bold');
                            ctx.fillStyle = NUM[n];
                            ctx.fillText(String(n), cx, cy + c * 0.04);
                        }
                    }
                } else {
                    ctx.fillStyle = '#7d8fb8';
                    ctx.fillRect(x, y, c, c);
                    ctx.fillStyle = '#a9b8da';
                    ctx.fillRect(x, y, c, bevel);
                    ctx.fillRect(x, y, bevel, c);
                    ctx.fillStyle = '#54627f';
                    ctx.fillRect(x, y + c - bevel, c, bevel);
                    ctx.fillRect(x + c - bevel, y, bevel, c);
                    if (board.flag[i]) drawFlag(ctx, cx, cy, c * 0.42, lost && !board.mine[i]);
                    else if (lost && board.mine[i]) drawMine(ctx, cx, cy, c * 0.38);
                }
            }
            ctx.strokeStyle = 'rgba(20,26,40,0.25)';
            ctx.lineWidth = 1;
            ctx.beginPath();
            for (var gx = 1; gx < size.cols; gx++) { ctx.moveTo(L.x + gx * c + 0.5, L.y); ctx.lineTo(L.x + gx * c + 0.5, L.y + L.h); }
            for (var gy = 1; gy < size.rows; gy++) { ctx.moveTo(L.x, L.y + gy * c + 0.5); ctx.lineTo(L.x + L.w, L.y + gy * c + 0.5); }
            ctx.stroke();
            if (R.showCursor && this.state === 'play') {
                ctx.strokeStyle = '#ffd166';
                ctx.lineWidth = Math.max(2, c * 0.1);
                ctx.strokeRect(L.x + (cursor % size.cols) * c + 1, L.y + Math.floor(cursor / size.cols) * c + 1, c - 2, c - 2);
            }
        }
    }, R.handlers));
    window.MinesGame = g;
})();
