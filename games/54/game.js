// 消除QQ表情: link-up against the clock with round faces of our own. Two equal faces go when a
// line with at most two turns joins them. The clock gives a second back for every pair; each
// level starts with less time. Three hints a run; a board with no pair left is mixed.

var RulesEmoji = (function () {
    var W = 12, H = 7, KINDS = 18, HINTS = 3;
    function clock(level) { return Math.max(90, 200 - 20 * (level - 1)); }
    // A pair is worth ten points, more in later levels; seconds left at the end of a level are
    // worth five each.
    function points(level) { return 10 + 2 * (level - 1); }
    function timeBonus(seconds) { return Math.floor(seconds) * 5; }
    return {W: W, H: H, KINDS: KINDS, HINTS: HINTS, clock: clock, points: points, timeBonus: timeBonus};
})();

(function () {
    var W = 800, H = 600, TOP = 76, R = RulesEmoji, CELL = 58;
    var BX = (W - CELL * R.W) / 2, BY = TOP + (H - TOP - 8 - CELL * R.H) / 2;
    var ctl, game, lv, left, hints, mixNote = 0, saveAcc = 0;
    // Each face: skin, eyes, mouth, extra.
    var LOOKS = [
        ['#ffd93b', 'dot', 'smile', ''], ['#ffd93b', 'happy', 'grin', ''], ['#ffd93b', 'wink', 'tongue', ''], ['#ffd93b', 'dot', 'o', ''],
        ['#ffd93b', 'dot', 'frown', 'tear'], ['#ff7043', 'dot', 'frown', 'angry'], ['#ffd93b', 'shades', 'smile', ''], ['#ffd93b', 'heart', 'smile', ''],
        ['#ffd93b', 'happy', 'flat', 'zzz'], ['#ffd93b', 'x', 'o', ''], ['#ffd93b', 'dot', 'flat', ''], ['#ffd93b', 'happy', 'smile', 'blush'],
        ['#ffd93b', 'dot', 'kiss', 'blush'], ['#9ccc65', 'x', 'frown', ''], ['#ba68c8', 'dot', 'grin', 'horns'], ['#ffd93b', 'dot', 'grin', 'sweat'],
        ['#4fc3f7', 'dot', 'o', 'tear'], ['#ffb74d', 'wink', 'smile', 'star']
    ];

    function drawEmoji(ctx, k, x, y, w, h, picked) {
        var L = LOOKS[k] || LOOKS[0], cx = x + w / 2, cy = y + h / 2, r = Math.min(w, h) * 0.42;
        if (picked) { ctx.fillStyle = 'rgba(255,255,255,0.85)'; ctx.beginPath(); ctx.arc(cx, cy, r * 1.16, 0, 7); ctx.fill(); }
        ctx.fillStyle = L[0];
        ctx.beginPath(); ctx.arc(cx, cy, r, 0, 7); ctx.fill();
        ctx.lineWidth = Math.max(1.2, r * 0.07); ctx.strokeStyle = Kit.shade(L[0], -0.35); ctx.stroke();
        var ex = r * 0.36, ey = cy - r * 0.15, lw = Math.max(1.5, r * 0.09);
        ctx.fillStyle = '#3e2723'; ctx.strokeStyle = '#3e2723'; ctx.lineWidth = lw; ctx.lineCap = 'round';
        [-1, 1].forEach(function (side) {
            var px = cx + side * ex;
            ctx.beginPath();
            if (L[1] === 'dot' || (L[1] === 'wink' && side < 0)) { ctx.arc(px, ey, r * 0.12, 0, 7); ctx.fill(); }
            else if (L[1] === 'happy' || L[1] === 'wink') { ctx.arc(px, ey + r * 0.06, r * 0.13, Math.PI * 1.1, Math.PI * 1.9); ctx.stroke(); }
            else if (L[1] === 'x') { ctx.moveTo(px - r * 0.1, ey - r * 0.1); ctx.lineTo(px + r * 0.1, ey + r * 0.1); ctx.moveTo(px + r * 0.1, ey - r * 0.1); ctx.lineTo(px - r * 0.1, ey + r * 0.1); ctx.stroke(); }
            else if (L[1] === 'heart') { ctx.fillStyle = '#e53935'; ctx.arc(px - r * 0.07, ey - r * 0.03, r * 0.09, Math.PI, 0); ctx.arc(px + r * 0.07, ey - r * 0.03, r * 0.09, Math.PI, 0); ctx.lineTo(px, ey + r * 0.16); ctx.fill(); ctx.fillStyle = '#3e2723'; }
            else if (L[1] === 'shades') { Kit.fillRoundRect(ctx, px - r * 0.24, ey - r * 0.14, r * 0.48, r * 0.28, r * 0.1, '#212121'); }
        });
        if (L[1] === 'shades') { ctx.beginPath(); ctx.moveTo(cx - ex, ey - r * 0.08); ctx.lineTo(cx + ex, ey - r * 0.08); ctx.stroke(); }
        var my = cy + r * 0.35;
        ctx.beginPath();
        if (L[2] === 'smile') { ctx.arc(cx, my - r * 0.18, r * 0.3, 0.35, Math.PI - 0.35); ctx.stroke(); }
        else if (L[2] === 'grin') { ctx.moveTo(cx - r * 0.38, my - r * 0.08); ctx.quadraticCurveTo(cx, my + r * 0.45, cx + r * 0.38, my - r * 0.08); ctx.closePath(); ctx.fill(); }
        else if (L[2] === 'tongue') { ctx.arc(cx, my - r * 0.12, r * 0.28, 0.3, Math.PI - 0.3); ctx.stroke(); ctx.fillStyle = '#ef5350'; ctx.beginPath(); ctx.ellipse(cx + r * 0.06, my + r * 0.12, r * 0.12, r * 0.15, 0, 0, 7); ctx.fill(); }
        else if (L[2] === 'o') { ctx.ellipse(cx, my, r * 0.12, r * 0.16, 0, 0, 7); ctx.fill(); }
        else if (L[2] === 'frown') { ctx.arc(cx, my + r * 0.18, r * 0.26, Math.PI + 0.45, -0.45); ctx.stroke(); }
        else if (L[2] === 'flat') { ctx.moveTo(cx - r * 0.22, my); ctx.lineTo(cx + r * 0.22, my); ctx.stroke(); }
        else if (L[2] === 'kiss') { ctx.arc(cx, my - r * 0.06, r * 0.08, Math.PI / 2, Math.PI * 1.5, true); ctx.arc(cx, my + r * 0.1, r * 0.08, -Math.PI / 2, Math.PI / 2, true); ctx.stroke(); }
        var ex2 = L[3];
        if (ex2 === 'tear') { ctx.fillStyle = '#29b6f6'; ctx.beginPath(); ctx.ellipse(cx + ex, ey + r * 0.3, r * 0.08, r * 0.14, 0, 0, 7); ctx.fill(); }
        if (ex2 === 'blush') { ctx.fillStyle = 'rgba(239,83,80,0.5)'; ctx.beginPath(); ctx.arc(cx - r * 0.58, cy + r * 0.15, r * 0.13, 0, 7); ctx.arc(cx + r * 0.58, cy + r * 0.15, r * 0.13, 0, 7); ctx.fill(); }
        if (ex2 === 'angry') { ctx.beginPath(); ctx.moveTo(cx - r * 0.55, ey - r * 0.3); ctx.lineTo(cx - r * 0.18, ey - r * 0.16); ctx.moveTo(cx + r * 0.55, ey - r * 0.3); ctx.lineTo(cx + r * 0.18, ey - r * 0.16); ctx.stroke(); }
        if (ex2 === 'sweat') { ctx.fillStyle = '#4fc3f7'; ctx.beginPath(); ctx.ellipse(cx + r * 0.62, cy - r * 0.45, r * 0.1, r * 0.16, 0.3, 0, 7); ctx.fill(); }
        if (ex2 === 'horns') { ctx.fillStyle = '#6a1b9a'; ctx.beginPath(); ctx.moveTo(cx - r * 0.7, cy - r * 0.55); ctx.lineTo(cx - r * 0.6, cy - r * 1.1); ctx.lineTo(cx - r * 0.35, cy - r * 0.8); ctx.moveTo(cx + r * 0.7, cy - r * 0.55); ctx.lineTo(cx + r * 0.6, cy - r * 1.1); ctx.lineTo(cx + r * 0.35, cy - r * 0.8); ctx.fill(); }
        if (ex2 === 'zzz') Kit.fitText(ctx, 'z', cx + r * 0.7, cy - r * 0.7, r, r * 0.5, {weight: 'bold', color: '#5c6bc0'});
        if (ex2 === 'star') { ctx.fillStyle = '#fff176'; ctx.beginPath(); for (var i = 0; i < 10; i++) { var a = -Math.PI / 2 + i * Math.PI / 5, rr = i % 2 ? r * 0.09 : r * 0.22; ctx.lineTo(cx + r * 0.7 + Math.cos(a) * rr, cy - r * 0.7 + Math.sin(a) * rr); } ctx.fill(); }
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
        title: {zh: '表情连连看', en: 'Face Link'},
        subtitle: {zh: '连接两个相同表情（最多拐两个弯），赶在时间用完前清空', en: 'Join equal faces with at most two turns before the clock runs out'},
        controls: {zh: '点击两个表情  方向键+空格  H 提示  P 暂停  R 重来', en: 'Tap two faces  Arrows+Space  H hint  P pause  R restart'},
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
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: lv || 1}), 24, 26, 120, 22, {align: 'left', weight: 'bold', color: '#0d47a1'});
            Kit.fitText(ctx, Kit.t({zh: '得分 ', en: 'Score '}) + this.score, 24, 54, 150, 18, {align: 'left', color: '#0d47a1'});
            var full = R.clock(lv || 1), t = left === undefined ? full : Math.max(0, left), tw = 420, tx = 180;
            Kit.fillRoundRect(ctx, tx, 28, tw, 22, 11, '#e3f2fd');
            Kit.fillRoundRect(ctx, tx, 28, Math.max(22, tw * t / full), 22, 11, t < 20 ? '#e53935' : '#42a5f5');
            Kit.fitText(ctx, Math.ceil(t) + 's', tx + tw / 2, 40, 100, 15, {weight: 'bold', color: '#0d47a1'});
            Kit.fillRoundRect(ctx, W - 140, 16, 120, 44, 14, hints ? '#ffd93b' : '#cfd8dc');
            Kit.fitText(ctx, Kit.format({zh: '提示 ×{n}', en: 'Hint ×{n}'}, {n: hints === undefined ? R.HINTS : hints}), W - 80, 38, 110, 18, {weight: 'bold', color: '#5d4037'});
            ctl.draw(ctx);
            if (mixNote > 0) {
                ctx.globalAlpha = Math.min(1, mixNote);
                Kit.fillRoundRect(ctx, W / 2 - 150, H / 2 - 30, 300, 60, 16, 'rgba(13,71,161,0.9)');
                Kit.fitText(ctx, Kit.t({zh: '没有可连的了，重新洗牌', en: 'No pair left: faces mixed'}), W / 2, H / 2, 280, 22, {weight: 'bold', color: '#fff'});
                ctx.globalAlpha = 1;
            }
        }
    });
})();
