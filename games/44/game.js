// 经典扫雷2.0: minesweeper on a honeycomb. Every cell has six neighbours (rows are offset by half a
// cell), so the numbers run from 1 to 6. First opened cell safe, chording, best time per size.

var HexGrid = {
    // Neighbours of cell i on a board of pointy-top hexagons whose odd rows sit half a cell right.
    neighbours: function (cols, rows) {
        return function (i) {
            var x = i % cols, y = Math.floor(i / cols), odd = y % 2, out = [];
            var d = odd ? [[0, -1], [1, -1], [-1, 0], [1, 0], [0, 1], [1, 1]] : [[-1, -1], [0, -1], [-1, 0], [1, 0], [-1, 1], [0, 1]];
            d.forEach(function (v) {
                var nx = x + v[0], ny = y + v[1];
                if (nx >= 0 && ny >= 0 && nx < cols && ny < rows) out.push(ny * cols + nx);
            });
            return out;
        };
    }
};

(function () {
    var SIZES = {
        easy: {cols: 9, rows: 9, mines: 11},
        normal: {cols: 14, rows: 12, mines: 30},
        hard: {cols: 21, rows: 14, mines: 62}
    };
    var NUM = ['', '#2467c9', '#2f8a2a', '#d0392b', '#6a2bb0', '#a0521a', '#0f8a8a'];
    var S3 = Math.sqrt(3);
    var R = Mines.round({
        sizes: SIZES,
        neighbours: HexGrid.neighbours,
        layout: computeLayout,
        cellAt: cellAt,
        won: {zh: '蜂巢清理完毕！', en: 'Hive cleared!'},
        lost: {zh: '惊动了蜂雷', en: 'Boom!'}
    });

    function centre(i) {
        var size = R.size, layout = R.layout;
        var x = i % size.cols, y = Math.floor(i / size.cols), r = layout.r;
        return {x: layout.x + S3 * r * (x + 0.5 + (y % 2) * 0.5), y: layout.y + r + y * 1.5 * r};
    }
    function cellAt(p) {
        var layout = R.layout, size = R.size;
        if (!layout) return -1;
        var r = layout.r, row = Math.round((p.y - layout.y - r) / (1.5 * r)), best = -1, bd = Infinity;
        for (var y = row - 1; y <= row + 1; y++) {
            if (y < 0 || y >= size.rows) continue;
            var col = Math.round((p.x - layout.x) / (S3 * r) - 0.5 - (y % 2) * 0.5);
            for (var x = col - 1; x <= col + 1; x++) {
                if (x < 0 || x >= size.cols) continue;
                var c = centre(y * size.cols + x), d = Kit.dist(c.x, c.y, p.x, p.y);
                if (d < bd) { bd = d; best = y * size.cols + x; }
            }
        }
        return bd <= r ? best : -1;
    }

    // The honeycomb's place and cell radius in a view of w × h, below the counters.
    function computeLayout(w, h) {
        var size = R.size, layout;
        var hud = Kit.clamp(h * 0.1, 26, 60), m = Math.max(6, Math.min(w, h) * 0.02);
        var r = Math.min((w - 2 * m) / ((size.cols + 0.5) * S3), (h - hud - 2 * m) / (1.5 * size.rows + 0.5));
        r = Math.max(4, r);
        var bw = (size.cols + 0.5) * S3 * r, bh = (1.5 * size.rows + 0.5) * r;
        layout = {hud: hud, r: r, x: (w - bw) / 2, y: hud + (h - hud - bh) / 2, w: bw, h: bh};
        var bs = hud * 0.74;
        layout.flagBtn = {x: w / 2 - bs / 2, y: (hud - bs) / 2, w: bs, h: bs};
        return layout;
    }

    function hexPath(ctx, cx, cy, r) {
        ctx.beginPath();
        for (var k = 0; k < 6; k++) {
            var a = Math.PI / 6 + k * Math.PI / 3;
            if (k) ctx.lineTo(cx + r * Math.cos(a), cy + r * Math.sin(a));
            else ctx.moveTo(cx + r * Math.cos(a), cy + r * Math.sin(a));
        }
        ctx.closePath();
    }
    // A bee-striped mine: a round dark body with amber bands and short spikes.
    function drawMine(ctx, cx, cy, r, colour) {
        ctx.strokeStyle = colour || '#2b1a0a';
        ctx.lineWidth = Math.max(1, r * 0.16);
        ctx.beginPath();
        for (var a = 0; a < 6; a++) {
            var ang = a * Math.PI / 3;
            ctx.moveTo(cx, cy);
            ctx.lineTo(cx + Math.cos(ang) * r * 0.8, cy + Math.sin(ang) * r * 0.8);
        }
        ctx.stroke();
        ctx.fillStyle = colour || '#2b1a0a';
        ctx.beginPath();
        ctx.arc(cx, cy, r * 0.55, 0, Math.PI * 2);
        ctx.fill();
        ctx.fillStyle = '#ffb41f';
        ctx.fillRect(cx - r * 0.42, cy - r * 0.12, r * 0.84, r * 0.22);
    }
    function drawFlag(ctx, cx, cy, r, wrong) {
        ctx.fillStyle = '#4a2d12';
        ctx.fillRect(cx - r * 0.3, cy - r * 0.6, r * 0.12, r * 1.1);
        ctx.fillStyle = '#1f8fff';
        ctx.beginPath();
        ctx.moveTo(cx - r * 0.2, cy - r * 0.62);
        ctx.lineTo(cx + r * 0.55, cy - r * 0.35);
        ctx.lineTo(cx - r * 0.2, cy - r * 0.06);
        ctx.closePath();
        ctx.fill();
        if (wrong) {
            ctx.strokeStyle = '#d0392b';
            ctx.lineWidth = Math.max(1, r * 0.16);
            ctx.beginPath();
            ctx.moveTo(cx - r * 0.55, cy - r * 0.55); ctx.lineTo(cx + r * 0.55, cy + r * 0.55);
            ctx.moveTo(cx + r * 0.55, cy - r * 0.55); ctx.lineTo(cx - r * 0.55, cy + r * 0.55);
            ctx.stroke();
        }
    }

    Kit.game(Object.assign({
        id: 'game44',
        resumePaused: true,
        title: {zh: '经典扫雷2.0', en: 'Hex Minesweeper'},
        subtitle: {zh: '六边形蜂巢：每格有六个邻居', en: 'A honeycomb field: every cell has six neighbours'},
        controls: {zh: '左键：翻开  右键/长按/F：插旗  点数字：快开  方向键+空格',
                   en: 'Click: open  Right/hold/F: flag  Click a number: chord  Arrows+Space'},
        background: '#3b2412',
        accent: '#ffc23d',
        panel: 'rgba(52,30,12,0.94)',
        barColor: '#24160a',
        lazy: true,
        best: 'low',
        hud: false,
        modes: [
            {id: 'easy', label: {zh: '小蜂巢 9×9 · 11 雷', en: 'Small hive 9×9 · 11 mines'}},
            {id: 'normal', label: {zh: '中蜂巢 14×12 · 30 雷', en: 'Medium hive 14×12 · 30 mines'}},
            {id: 'hard', label: {zh: '大蜂巢 21×14 · 62 雷', en: 'Large hive 21×14 · 62 mines'}}
        ],
        formatScore: function (n) { return n ? n.toFixed(1) + (Kit.lang === 'zh' ? ' 秒' : ' s') : '—'; },
        sounds: {open: {freq: 740, dur: 0.05, wave: 'triangle', vol: 0.3}, flag: {freq: 440, to: 620, dur: 0.07, wave: 'square', vol: 0.2},
                 boom: Kit.sfx.boom, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        draw: function (ctx, w, h) {
            var grad = ctx.createRadialGradient(w / 2, h / 2, 0, w / 2, h / 2, Math.max(w, h) * 0.7);
            grad.addColorStop(0, '#5a3818');
            grad.addColorStop(1, '#2c1a0b');
            ctx.fillStyle = grad;
            ctx.fillRect(0, 0, w, h);
            var board = R.board, clock = R.clock, flagMode = R.flagMode, cursor = R.cursor;
            if (!board) return;
            if (!R.layout) R.relayout(w, h);
            var L = R.layout, r = L.r, hud = L.hud;
            var left = board.mines - Mines.flags(board), bw = Math.min(w * 0.3, hud * 2.6), m = Math.max(6, w * 0.02);
            Kit.fillRoundRect(ctx, m, hud * 0.15, bw, hud * 0.7, hud * 0.35, '#24160a');
            drawMine(ctx, m + hud * 0.45, hud * 0.5, hud * 0.3, '#7a5326');
            Kit.fitText(ctx, String(left), m + hud * 0.85, hud * 0.5, bw - hud, hud * 0.46, {align: 'left', weight: 'bold', color: '#ffc23d'});
            Kit.fillRoundRect(ctx, w - m - bw, hud * 0.15, bw, hud * 0.7, hud * 0.35, '#24160a');
            Kit.fitText(ctx, String(Math.floor(clock)), w - m - hud * 0.3, hud * 0.5, bw - hud * 0.6, hud * 0.46, {align: 'right', weight: 'bold', color: '#9fe0ff'});
            var fb = L.flagBtn;
            hexPath(ctx, fb.x + fb.w / 2, fb.y + fb.h / 2, fb.w * 0.55);
            ctx.fillStyle = flagMode ? '#ffc23d' : '#7a5326';
            ctx.fill();
            // Flag mode for touch: while on, a tap plants a flag instead of opening.
            drawFlag(ctx, fb.x + fb.w / 2 + fb.w * 0.05, fb.y + fb.h / 2, fb.w * 0.42, false);
            if (!flagMode) { hexPath(ctx, fb.x + fb.w / 2, fb.y + fb.h / 2, fb.w * 0.55); ctx.fillStyle = 'rgba(122,83,38,0.55)'; ctx.fill(); }

            var lost = board.lost;
            ctx.textAlign = 'center';
            ctx.textBaseline = 'middle';
            ctx.lineWidth = Math.max(1, r * 0.08);
            for (var i = 0; i < board.count; i++) {
                var c = centre(i);
                hexPath(ctx, c.x, c.y, r * 0.97);
                if (board.open[i]) {
                    ctx.fillStyle = i === board.exploded ? '#ff5a3c' : '#f6e7c4';
                    ctx.fill();
                    if (board.mine[i]) drawMine(ctx, c.x, c.y, r * 0.7);
                    else {
                        var n = Mines.around(board, i);
                        if (n) {
                            ctx.font = Kit.font(r * 0.95, 'bold');
                            ctx.fillStyle = NUM[n];
                            ctx.fillText(String(n), c.x, c.y + r * 0.05);
                        }
                    }
                } else {
                    var gr = ctx.createLinearGradient(c.x, c.y - r, c.x, c.y + r);
                    gr.addColorStop(0, '#ffd25e');
                    gr.addColorStop(1, '#e0921c');
                    ctx.fillStyle = gr;
                    ctx.fill();
                    ctx.strokeStyle = '#a8640f';
                    ctx.stroke();
                    if (board.flag[i]) drawFlag(ctx, c.x, c.y, r * 0.72, lost && !board.mine[i]);
                    else if (lost && board.mine[i]) drawMine(ctx, c.x, c.y, r * 0.62);
                }
            }
            if (R.showCursor && this.state === 'play') {
                var q = centre(cursor);
                hexPath(ctx, q.x, q.y, r * 0.9);
                ctx.strokeStyle = '#1f8fff';
                ctx.lineWidth = Math.max(2, r * 0.16);
                ctx.stroke();
            }
        }
    }, R.handlers));
})();
