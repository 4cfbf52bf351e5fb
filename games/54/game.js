// 消除QQ表情: link-up against the clock with faces of our own (eighteen, each with an outline, a
// skin and an expression of its own). Two equal faces go when a line with at most two turns joins
// them. The clock gives a second back for every pair; each level starts with less time. Three hints
// a run; a board with no pair left is mixed.

var RulesEmoji = (function () {
    var W = 12, H = 7, KINDS = 18, HINTS = 3;
    function clock(level) { return Math.max(90, 200 - 20 * (level - 1)); }
    // A pair is worth ten points, more in later levels; seconds left at the end of a level are
    // worth five each.
    function points(level) { return 10 + 2 * (level - 1); }
    function timeBonus(seconds) { return Math.floor(seconds) * 5; }
    // The eighteen faces, three to an outline: light, middle and dark skin, three expressions.
    var SHAPES = ['circle', 'square', 'triangle', 'hexagon', 'flower', 'diamond'];
    var SKINS = [['#ffe066', '#e07a00', '#9d1463'], ['#a0e7e5', '#3a86ff', '#1b2f6b'], ['#ffc8dd', '#ef476f', '#6a040f'],
                 ['#c7f5b8', '#38b000', '#1b4332'], ['#e4cffc', '#9d4edd', '#3c096c'], ['#fde4cf', '#c8a27a', '#4e342e']];
    var FACES = [
        [['dot', 'smile', ''], ['happy', 'grin', ''], ['dot', 'frown', 'tear']],
        [['shades', 'smile', ''], ['x', 'o', ''], ['wink', 'tongue', '']],
        [['dot', 'frown', 'angry'], ['heart', 'smile', ''], ['sleepy', 'flat', 'zzz']],
        [['dot', 'kiss', 'blush'], ['big', 'o', ''], ['happy', 'grin', 'sweat']],
        [['wink', 'smile', 'star'], ['dot', 'flat', 'brows'], ['dot', 'grin', 'horns']],
        [['big', 'frown', 'tear'], ['happy', 'smile', 'blush'], ['x', 'zigzag', '']]
    ];
    var LOOKS = [];
    SHAPES.forEach(function (shape, g) {
        FACES[g].forEach(function (f, n) { LOOKS.push({shape: shape, skin: SKINS[g][n], eyes: f[0], mouth: f[1], extra: f[2]}); });
    });
    // Relative luminance of a colour #rrggbb (0 black … 1 white).
    function luminance(hex) {
        var v = [1, 3, 5].map(function (i) {
            var c = parseInt(hex.substr(i, 2), 16) / 255;
            return c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4);
        });
        return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
    }
    return {W: W, H: H, KINDS: KINDS, HINTS: HINTS, LOOKS: LOOKS, luminance: luminance, clock: clock, points: points, timeBonus: timeBonus};
})();

(function () {
    var W = 800, H = 600, TOP = 76, R = RulesEmoji, CELL = 58;
    var BX = (W - CELL * R.W) / 2, BY = TOP + (H - TOP - 8 - CELL * R.H) / 2;
    var ctl, game, lv, left, hints, mixNote = 0, saveAcc = 0;
    // A face: its outline shape and skin, then eyes, mouth and an extra. Six outlines (circle,
    // square, triangle, hexagon, flower, diamond) hold three faces each, one light, one middle and
    // one dark, with three different expressions: outline and expression alone tell all eighteen
    // apart (for colour-blind eyes), and colour and lightness make it quicker.
    function shapePath(ctx, shape, cx, cy, r) {
        var i, a;
        ctx.beginPath();
        if (shape === 'circle') ctx.arc(cx, cy, r, 0, Math.PI * 2);
        else if (shape === 'square') Kit.roundRect(ctx, cx - r * 0.92, cy - r * 0.92, r * 1.84, r * 1.84, r * 0.3);
        else if (shape === 'triangle') {
            // a rounded triangle, point up, wide enough for a face
            var pts = [[0, -1.05], [1.05, 0.85], [-1.05, 0.85]];
            ctx.moveTo(cx + (pts[0][0] + pts[2][0]) / 2 * r, cy + (pts[0][1] + pts[2][1]) / 2 * r);
            for (i = 0; i < 3; i++) { var p1 = pts[i], p2 = pts[(i + 1) % 3]; ctx.arcTo(cx + p1[0] * r, cy + p1[1] * r, cx + p2[0] * r, cy + p2[1] * r, r * 0.3); }
            ctx.closePath();
        } else if (shape === 'hexagon') { for (i = 0; i < 6; i++) { a = i * Math.PI / 3; ctx.lineTo(cx + Math.cos(a) * r * 1.02, cy + Math.sin(a) * r * 1.02); } ctx.closePath(); }
        else if (shape === 'flower') { for (i = 0; i < 8; i++) { a = i * Math.PI / 4; ctx.arc(cx + Math.cos(a) * r * 0.72, cy + Math.sin(a) * r * 0.72, r * 0.32, a - Math.PI / 2, a + Math.PI / 2); } ctx.closePath(); }
        else { ctx.moveTo(cx, cy - r * 1.08); ctx.lineTo(cx + r * 1.0, cy); ctx.lineTo(cx, cy + r * 1.08); ctx.lineTo(cx - r * 1.0, cy); ctx.closePath(); }
    }

    function drawEmoji(ctx, k, x, y, w, h, picked) {
        var L = R.LOOKS[k] || R.LOOKS[0], cx = x + w / 2, cy = y + h / 2, r = Math.min(w, h) * 0.4;
        var dark = R.luminance(L.skin) < 0.25, ink = dark ? '#ffffff' : '#2b1d16';
        if (picked) { ctx.fillStyle = 'rgba(255,255,255,0.9)'; ctx.beginPath(); ctx.arc(cx, cy, r * 1.22, 0, 7); ctx.fill(); }
        shapePath(ctx, L.shape, cx, cy, r);
        ctx.fillStyle = L.skin; ctx.fill();
        ctx.lineWidth = Math.max(1.2, r * 0.08); ctx.strokeStyle = dark ? Kit.shade(L.skin, 0.35) : Kit.shade(L.skin, -0.45); ctx.stroke();
        var ex = r * 0.36, ey = cy - r * 0.12, lw = Math.max(1.5, r * 0.1);
        ctx.fillStyle = ink; ctx.strokeStyle = ink; ctx.lineWidth = lw; ctx.lineCap = 'round'; ctx.lineJoin = 'round';
        [-1, 1].forEach(function (side) {
            var px = cx + side * ex;
            ctx.beginPath();
            if (L.eyes === 'dot' || (L.eyes === 'wink' && side < 0)) { ctx.arc(px, ey, r * 0.12, 0, 7); ctx.fill(); }
            else if (L.eyes === 'happy' || L.eyes === 'wink') { ctx.arc(px, ey + r * 0.06, r * 0.13, Math.PI * 1.1, Math.PI * 1.9); ctx.stroke(); }
            else if (L.eyes === 'x') { ctx.moveTo(px - r * 0.1, ey - r * 0.1); ctx.lineTo(px + r * 0.1, ey + r * 0.1); ctx.moveTo(px + r * 0.1, ey - r * 0.1); ctx.lineTo(px - r * 0.1, ey + r * 0.1); ctx.stroke(); }
            else if (L.eyes === 'heart') { ctx.fillStyle = dark ? '#ff8fab' : '#d00000'; ctx.arc(px - r * 0.07, ey - r * 0.03, r * 0.09, Math.PI, 0); ctx.arc(px + r * 0.07, ey - r * 0.03, r * 0.09, Math.PI, 0); ctx.lineTo(px, ey + r * 0.16); ctx.fill(); ctx.fillStyle = ink; }
            else if (L.eyes === 'shades') { Kit.fillRoundRect(ctx, px - r * 0.24, ey - r * 0.14, r * 0.48, r * 0.28, r * 0.1, dark ? '#e0e0e0' : '#111111'); }
            else if (L.eyes === 'big') { ctx.arc(px, ey, r * 0.17, 0, 7); ctx.stroke(); ctx.beginPath(); ctx.arc(px, ey, r * 0.07, 0, 7); ctx.fill(); }
            else if (L.eyes === 'sleepy') { ctx.moveTo(px - r * 0.13, ey + r * 0.02); ctx.lineTo(px + r * 0.13, ey + r * 0.02); ctx.stroke(); }
        });
        if (L.eyes === 'shades') { ctx.beginPath(); ctx.moveTo(cx - ex, ey - r * 0.08); ctx.lineTo(cx + ex, ey - r * 0.08); ctx.stroke(); }
        var my = cy + r * 0.36;
        ctx.beginPath();
        if (L.mouth === 'smile') { ctx.arc(cx, my - r * 0.18, r * 0.3, 0.35, Math.PI - 0.35); ctx.stroke(); }
        else if (L.mouth === 'grin') { ctx.moveTo(cx - r * 0.38, my - r * 0.08); ctx.quadraticCurveTo(cx, my + r * 0.45, cx + r * 0.38, my - r * 0.08); ctx.closePath(); ctx.fill(); }
        else if (L.mouth === 'tongue') { ctx.arc(cx, my - r * 0.12, r * 0.28, 0.3, Math.PI - 0.3); ctx.stroke(); ctx.fillStyle = '#ef5350'; ctx.beginPath(); ctx.ellipse(cx + r * 0.06, my + r * 0.12, r * 0.12, r * 0.15, 0, 0, 7); ctx.fill(); }
        else if (L.mouth === 'o') { ctx.ellipse(cx, my, r * 0.12, r * 0.16, 0, 0, 7); ctx.fill(); }
        else if (L.mouth === 'frown') { ctx.arc(cx, my + r * 0.18, r * 0.26, Math.PI + 0.45, -0.45); ctx.stroke(); }
        else if (L.mouth === 'flat') { ctx.moveTo(cx - r * 0.22, my); ctx.lineTo(cx + r * 0.22, my); ctx.stroke(); }
        else if (L.mouth === 'zigzag') { ctx.moveTo(cx - r * 0.3, my); for (var z = 1; z <= 6; z++) ctx.lineTo(cx - r * 0.3 + z * r * 0.1, my + (z % 2 ? -r * 0.08 : r * 0.04)); ctx.stroke(); }
        else if (L.mouth === 'kiss') { ctx.arc(cx, my - r * 0.06, r * 0.08, Math.PI / 2, Math.PI * 1.5, true); ctx.arc(cx, my + r * 0.1, r * 0.08, -Math.PI / 2, Math.PI / 2, true); ctx.stroke(); }
        var extra = L.extra;
        if (extra === 'tear') { ctx.fillStyle = '#29b6f6'; ctx.beginPath(); ctx.ellipse(cx + ex, ey + r * 0.32, r * 0.09, r * 0.15, 0, 0, 7); ctx.fill(); }
        if (extra === 'blush') { ctx.fillStyle = 'rgba(239,83,80,0.55)'; ctx.beginPath(); ctx.arc(cx - r * 0.56, cy + r * 0.16, r * 0.13, 0, 7); ctx.arc(cx + r * 0.56, cy + r * 0.16, r * 0.13, 0, 7); ctx.fill(); }
        if (extra === 'angry') { ctx.beginPath(); ctx.moveTo(cx - r * 0.55, ey - r * 0.32); ctx.lineTo(cx - r * 0.16, ey - r * 0.16); ctx.moveTo(cx + r * 0.55, ey - r * 0.32); ctx.lineTo(cx + r * 0.16, ey - r * 0.16); ctx.stroke(); }
        if (extra === 'sweat') { ctx.fillStyle = '#4fc3f7'; ctx.beginPath(); ctx.ellipse(cx + r * 0.64, cy - r * 0.42, r * 0.1, r * 0.16, 0.3, 0, 7); ctx.fill(); }
        if (extra === 'horns') { ctx.fillStyle = dark ? '#ffd166' : '#6a1b9a'; ctx.beginPath(); ctx.moveTo(cx - r * 0.62, cy - r * 0.5); ctx.lineTo(cx - r * 0.62, cy - r * 1.1); ctx.lineTo(cx - r * 0.3, cy - r * 0.72); ctx.moveTo(cx + r * 0.62, cy - r * 0.5); ctx.lineTo(cx + r * 0.62, cy - r * 1.1); ctx.lineTo(cx + r * 0.3, cy - r * 0.72); ctx.fill(); }
        if (extra === 'zzz') { ctx.strokeStyle = dark ? '#ffffff' : '#3949ab'; ctx.lineWidth = lw * 0.8; ctx.beginPath(); var zx = cx + r * 0.5, zy = cy - r * 0.85, zs = r * 0.3; ctx.moveTo(zx, zy); ctx.lineTo(zx + zs, zy); ctx.lineTo(zx, zy + zs); ctx.lineTo(zx + zs, zy + zs); ctx.stroke(); }
        if (extra === 'star') { ctx.fillStyle = dark ? '#ffe066' : '#f9a825'; ctx.beginPath(); for (var i = 0; i < 10; i++) { var a = -Math.PI / 2 + i * Math.PI / 5, rr = i % 2 ? r * 0.1 : r * 0.24; ctx.lineTo(cx + r * 0.66 + Math.cos(a) * rr, cy - r * 0.68 + Math.sin(a) * rr); } ctx.fill(); }
        if (extra === 'brows') { ctx.beginPath(); ctx.moveTo(cx - ex - r * 0.15, ey - r * 0.3); ctx.lineTo(cx - ex + r * 0.15, ey - r * 0.36); ctx.moveTo(cx + ex - r * 0.15, ey - r * 0.36); ctx.lineTo(cx + ex + r * 0.15, ey - r * 0.3); ctx.stroke(); }
    }

    function save() { game.saveRound({board: ctl.b, level: lv, left: Math.round(left * 10) / 10, hints: hints}); }

    function startLevel(n) {
        lv = n; left = R.clock(n);
        ctl.set(LinkUp.deal(R.W, R.H, R.KINDS, game.rng));
        save();
    }

    function hint(g) {
        if (!ctl.b || ctl.hint || hints <= 0) return;
        var pair = LinkUp.findPair(ctl.b);
        if (!pair) return;
        ctl.hint = pair;
        hints--;
        g.play('click');
        save();
    }

    ctl = new LinkUp.Controller({
        drawTile: drawEmoji, ring: '#1565c0', lineColor: '#ff4081',
        onPair: function () {
            game.score += R.points(lv);
            left = Math.min(R.clock(lv), left + 1);
            game.play('pair');
            if (!LinkUp.left(ctl.b)) {
                game.score += R.timeBonus(left);
                game.play('up');
                startLevel(lv + 1);
                return;
            }
            if (!LinkUp.findPair(ctl.b)) { LinkUp.shuffle(ctl.b, game.rng); mixNote = 1.5; }
            save();
        },
        onMiss: function () { game.play('bad'); }
    });
    ctl.layout(BX, BY, CELL, CELL);
    ctl.set(LinkUp.deal(R.W, R.H, R.KINDS, Kit.rng()));

    game = Kit.game({
        id: 'game54',
        resumePaused: true,
        title: {zh: '表情连连看', en: 'Face Link'},
        subtitle: {zh: '连接两个相同表情（最多拐两个弯），赶在时间用完前清空', en: 'Join equal faces with at most two turns before the clock runs out'},
        controls: {zh: '点击两个表情  方向键+空格  H 提示  P 暂停  R 重来', en: 'Tap two faces  Arrows+Space  H: hint  P: pause'},
        width: W, height: H,
        background: '#bbdefb',
        accent: '#ffd93b',
        lazy: true,
        sounds: {pair: Kit.sfx.score, bad: {freq: 220, to: 160, dur: 0.12, wave: 'square', vol: 0.2}, up: Kit.sfx.win,
                 win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { hints = R.HINTS; startLevel(1); },
        restore: function (d) {
            if (!d || typeof d.level !== 'number' || d.level < 1 || d.level > 999 || typeof d.left !== 'number' || !(d.left > 0) ||
                typeof d.hints !== 'number' || d.hints < 0 || d.hints > R.HINTS) return false;
            var b = LinkUp.check(d.board, R.W, R.H, R.KINDS);
            if (!b || !LinkUp.left(b)) return false;
            lv = Math.floor(d.level); left = Math.min(d.left, R.clock(lv)); hints = Math.floor(d.hints);
            if (!LinkUp.findPair(b)) LinkUp.shuffle(b, this.rng);
            ctl.set(b);
            return true;
        },
        update: function (dt) {
            ctl.update(dt);
            var shown = Math.ceil(left);
            left -= dt;
            mixNote = Math.max(0, mixNote - dt);
            if (ctl.flash || ctl.hint || mixNote > 0 || Math.ceil(left) !== shown) this.invalidate();
            if (left <= 0) {
                left = 0;
                this.over({win: false, title: {zh: '时间到', en: "Time's up"}, detail: Kit.format({zh: '到达第 {n} 关', en: 'Reached level {n}'}, {n: lv})});
                return;
            }
            saveAcc += dt;
            if (saveAcc > 2) { saveAcc = 0; save(); }
        },
        onTap: function (p) {
            if (p.y < TOP && p.x > W - 150) { hint(this); return; }
            ctl.tap(p);
        },
        onKey: function (k) { if (k === 'h') hint(this); else ctl.key(k); },

        draw: function (ctx) {
            ctx.fillStyle = '#bbdefb';
            ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = '#a7d3f7';
            for (var i = 0; i < 14; i++) { ctx.beginPath(); ctx.arc((i * 137) % W, ((i * 89) % H), 30 + (i % 3) * 14, 0, 7); ctx.fill(); }
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: lv || 1}), 20, 24, 150, 24, {align: 'left', weight: 'bold', color: '#0d47a1'});
            Kit.fitText(ctx, Kit.t({zh: '得分 ', en: 'Score '}) + this.score, 20, 54, 160, 21, {align: 'left', weight: 'bold', color: '#0d47a1'});
            var full = R.clock(lv || 1), t = left === undefined ? full : Math.max(0, left), tw = 420, tx = 180;
            Kit.fillRoundRect(ctx, tx, 22, tw, 32, 14, '#e3f2fd');
            Kit.fillRoundRect(ctx, tx, 22, Math.max(28, tw * t / full), 32, 14, t < 20 ? '#ff8a80' : '#90caf9');
            Kit.fitText(ctx, Math.ceil(t) + 's', tx + tw / 2, 39, 100, 22, {weight: 'bold', color: '#0a2f6b'});
            Kit.fillRoundRect(ctx, W - 140, 16, 120, 44, 14, hints ? '#ffd93b' : '#cfd8dc');
            Kit.fitText(ctx, Kit.format({zh: '提示 ×{n}', en: 'Hint ×{n}'}, {n: hints === undefined ? R.HINTS : hints}), W - 80, 38, 112, 22, {weight: 'bold', color: '#5d4037'});
            ctl.draw(ctx);
            if (mixNote > 0) {
                ctx.globalAlpha = Math.min(1, mixNote);
                Kit.fillRoundRect(ctx, W / 2 - 150, H / 2 - 30, 300, 60, 16, 'rgba(13,71,161,0.9)');
                Kit.fitText(ctx, Kit.t({zh: '没有可连的了，重新洗牌', en: 'No pair left: faces mixed'}), W / 2, H / 2, 280, 22, {weight: 'bold', color: '#fff'});
                ctx.globalAlpha = 1;
            }
        }
    });
    game.ctl = ctl; // the board, for a look from the console
})();
