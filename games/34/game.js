// 头像迷阵消除: a maze of portrait tiles. Pick two equal faces that a line with at most two turns
// can join through empty cells (or round the outside) and both go. From the second level on, the
// tiles slide after each pair: down, left, up, right. Picking an equal pair that cannot be joined
// costs a heart; three lost in a level end the run. Six levels; a board with no pair left is mixed.

var RulesFaces = (function () {
    var LEVELS = [
        {w: 10, h: 6, kinds: 12, slide: null},
        {w: 10, h: 6, kinds: 12, slide: 'down'},
        {w: 12, h: 7, kinds: 14, slide: 'left'},
        {w: 12, h: 7, kinds: 14, slide: 'up'},
        {w: 12, h: 8, kinds: 16, slide: 'right'},
        {w: 12, h: 8, kinds: 16, slide: 'down'}
    ];
    var HEARTS = 3;
    // Points for a pair: ten, and five more when it came within three seconds of the last one.
    function points(since) { return since <= 3 ? 15 : 10; }
    return {LEVELS: LEVELS, HEARTS: HEARTS, points: points};
})();

(function () {
    var W = 800, H = 600, TOP = 70, R = RulesFaces;
    var ctl, game, lv, hearts, since, hintCost = 30, shake = 0, mixNote = 0;
    var BG = ['#ef476f', '#ffd166', '#06d6a0', '#118ab2', '#f78c6b', '#9b5de5', '#83c5be', '#e9c46a'];
    var HAIR = ['#2b2d42', '#8d5524', '#f4a261', '#e5e5e5'];
    var SKIN = ['#ffdbac', '#f1c27d', '#e0ac69', '#c68642'];

    function drawFace(ctx, k, x, y, w, h, picked) {
        var pad = 2, s = Math.min(w, h) - pad * 2, cx = x + w / 2, cy = y + h / 2 + s * 0.06, r = s * 0.28;
        Kit.fillRoundRect(ctx, x + pad, y + pad, w - pad * 2, h - pad * 2, s * 0.14, picked ? '#fffbe6' : BG[k % 8]);
        if (picked) Kit.strokeRoundRect(ctx, x + pad, y + pad, w - pad * 2, h - pad * 2, s * 0.14, '#ff006e', 4);
        var style = k % 4, hair = HAIR[(k >> 2) % 4], skin = SKIN[(k + (k >> 3)) % 4];
        ctx.fillStyle = Kit.shade(BG[k % 8], -0.25);
        ctx.beginPath(); ctx.ellipse(cx, y + h - pad - s * 0.06, s * 0.34, s * 0.16, 0, Math.PI, 0); ctx.fill(); // shoulders
        ctx.fillStyle = hair;
        if (style === 1) { ctx.beginPath(); ctx.ellipse(cx, cy + r * 0.3, r * 1.25, r * 1.35, 0, 0, 7); ctx.fill(); } // long hair
        if (style === 3) { ctx.beginPath(); ctx.arc(cx, cy - r * 1.15, r * 0.45, 0, 7); ctx.fill(); } // bun
        ctx.fillStyle = skin;
        ctx.beginPath(); ctx.arc(cx, cy, r, 0, 7); ctx.fill();
        ctx.fillStyle = hair;
        ctx.beginPath();
        if (style === 0) { ctx.arc(cx, cy - r * 0.15, r * 1.02, Math.PI * 1.05, Math.PI * 1.95); ctx.closePath(); } // short
        else if (style === 1) { ctx.arc(cx, cy - r * 0.1, r * 1.05, Math.PI, 0); ctx.lineTo(cx + r * 0.2, cy - r * 0.55); ctx.closePath(); }
        else if (style === 2) { for (var i = 0; i <= 6; i++) ctx.lineTo(cx - r + i * r / 3, cy - r * (i % 2 ? 0.6 : 1.3)); ctx.lineTo(cx + r, cy - r * 0.4); ctx.lineTo(cx - r, cy - r * 0.4); } // spikes
        else { ctx.arc(cx, cy - r * 0.2, r * 1.0, Math.PI, 0); }
        ctx.fill();
        ctx.fillStyle = '#222';
        ctx.beginPath(); ctx.arc(cx - r * 0.38, cy + r * 0.05, r * 0.11, 0, 7); ctx.arc(cx + r * 0.38, cy + r * 0.05, r * 0.11, 0, 7); ctx.fill();
        if (k >= 8) { // glasses
            ctx.strokeStyle = '#222'; ctx.lineWidth = Math.max(1.5, s * 0.03);
            ctx.beginPath(); ctx.arc(cx - r * 0.38, cy + r * 0.05, r * 0.25, 0, 7); ctx.moveTo(cx + r * 0.63, cy + r * 0.05); ctx.arc(cx + r * 0.38, cy + r * 0.05, r * 0.25, 0, 7); ctx.moveTo(cx - r * 0.13, cy + r * 0.05); ctx.lineTo(cx + r * 0.13, cy + r * 0.05); ctx.stroke();
        }
        ctx.strokeStyle = '#a0412d'; ctx.lineWidth = Math.max(1.5, s * 0.03);
        ctx.beginPath(); ctx.arc(cx, cy + r * 0.35, r * 0.3, 0.3, Math.PI - 0.3); ctx.stroke();
    }

    function layout() {
        var L = R.LEVELS[(lv || 1) - 1], cell = Math.min(Math.floor((W - 40) / L.w), Math.floor((H - TOP - 20) / L.h), 64);
        ctl.layout((W - cell * L.w) / 2, TOP + (H - TOP - 10 - cell * L.h) / 2, cell, cell);
    }

    function save() { game.saveRound({board: ctl.b, level: lv, hearts: hearts}); }

    function startLevel(n) {
        lv = n; hearts = R.HEARTS; since = 99;
        var L = R.LEVELS[n - 1];
        ctl.set(LinkUp.deal(L.w, L.h, L.kinds, game.rng));
        layout();
        save();
    }

    function hint(g) {
        if (!ctl.b || ctl.hint) return;
        var pair = LinkUp.findPair(ctl.b);
        if (!pair) return;
        ctl.hint = pair;
        g.score = Math.max(0, g.score - hintCost);
        g.play('click');
    }

    ctl = new LinkUp.Controller({
        drawTile: drawFace, ring: '#ffffff', lineColor: '#ff006e',
        onPair: function () {
            game.score += R.points(since);
            since = 0;
            game.play('pair');
            var L = R.LEVELS[lv - 1];
            if (L.slide) LinkUp.slide(ctl.b, L.slide);
            if (!LinkUp.left(ctl.b)) {
                game.score += 100 * lv;
                if (lv === R.LEVELS.length) {
                    game.over({win: true, title: {zh: '全部通关！', en: 'All levels cleared!'}});
                    return;
                }
                game.play('up');
                startLevel(lv + 1);
                return;
            }
            if (!LinkUp.findPair(ctl.b)) { LinkUp.shuffle(ctl.b, game.rng); mixNote = 1.5; }
            save();
        },
        onMiss: function () {
            hearts--;
            shake = 0.4;
            game.play('bad');
            if (hearts <= 0) {
                game.over({win: false, title: {zh: '心用完了', en: 'Out of hearts'}, detail: Kit.format({zh: '止步第 {n} 关', en: 'Stopped at level {n}'}, {n: lv})});
                return;
            }
            save();
        }
    });
    lv = 1;
    ctl.set(LinkUp.deal(10, 6, 12, Kit.rng()));
    layout();

    game = Kit.game({
        id: 'game34',
        title: {zh: '头像迷阵消除', en: 'Portrait Maze'},
        subtitle: {zh: '连接两个相同头像，连线最多拐两个弯', en: 'Join two equal portraits with a line of at most two turns'},
        controls: {zh: '点击两个头像  方向键+空格  H 提示  P 暂停  R 重来', en: 'Tap two portraits  Arrows+Space  H hint  P pause  R restart'},
        width: W, height: H,
        background: '#264653',
        accent: '#ffd166',
        lazy: true,
        sounds: {pair: Kit.sfx.score, bad: {freq: 220, to: 120, dur: 0.2, wave: 'square', vol: 0.25}, up: Kit.sfx.win,
                 win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { startLevel(1); },
        restore: function (d) {
            if (!d || typeof d.level !== 'number' || d.level < 1 || d.level > R.LEVELS.length || Math.floor(d.level) !== d.level ||
                typeof d.hearts !== 'number' || d.hearts < 1 || d.hearts > R.HEARTS) return false;
            var L = R.LEVELS[d.level - 1], b = LinkUp.check(d.board, L.w, L.h, L.kinds);
            if (!b || !LinkUp.left(b)) return false;
            lv = d.level; hearts = d.hearts; since = 99;
            if (!LinkUp.findPair(b)) LinkUp.shuffle(b, this.rng);
            ctl.set(b);
            layout();
            return true;
        },
        update: function (dt) {
            ctl.update(dt);
            since += dt;
            shake = Math.max(0, shake - dt);
            mixNote = Math.max(0, mixNote - dt);
            if (ctl.flash || ctl.hint || shake > 0 || mixNote > 0) this.invalidate();
        },
        onTap: function (p) {
            if (p.y < TOP && p.x > W - 150) { hint(this); return; }
            ctl.tap(p);
        },
        onKey: function (k) { if (k === 'h') hint(this); else ctl.key(k); },

        draw: function (ctx) {
            ctx.fillStyle = '#264653';
            ctx.fillRect(0, 0, W, H);
            Kit.fitText(ctx, Kit.format({zh: '第 {n}/{m} 关', en: 'Level {n}/{m}'}, {n: lv || 1, m: R.LEVELS.length}), 24, 34, 170, 26, {align: 'left', weight: 'bold', color: '#ffd166'});
            var L = R.LEVELS[(lv || 1) - 1], arrows = {down: '↓', up: '↑', left: '←', right: '→'};
            Kit.fitText(ctx, L.slide ? Kit.t({zh: '头像滑动 ', en: 'Tiles slide ' }) + arrows[L.slide] : Kit.t({zh: '头像不动', en: 'Tiles stay put'}), 200, 34, 170, 18, {align: 'left', color: '#a8dadc'});
            for (var i = 0; i < R.HEARTS; i++) {
                var hx = 400 + i * 34 + (shake ? Math.sin(shake * 60) * 4 : 0), full = i < (hearts === undefined ? R.HEARTS : hearts);
                ctx.fillStyle = full ? '#ef476f' : '#3d5a66';
                ctx.beginPath(); ctx.arc(hx - 6, 30, 8, Math.PI, 0); ctx.arc(hx + 6, 30, 8, Math.PI, 0); ctx.lineTo(hx, 46); ctx.closePath(); ctx.fill();
            }
            Kit.fitText(ctx, Kit.t({zh: '得分 ', en: 'Score '}) + this.score, 560, 34, 120, 20, {weight: 'bold', color: '#fff'});
            Kit.fillRoundRect(ctx, W - 140, 14, 120, 40, 12, '#e9c46a');
            Kit.fitText(ctx, Kit.format({zh: '提示 −{c}', en: 'Hint −{c}'}, {c: hintCost}), W - 80, 34, 110, 18, {weight: 'bold', color: '#264653'});
            ctl.draw(ctx);
            if (mixNote > 0) {
                ctx.globalAlpha = Math.min(1, mixNote);
                Kit.fillRoundRect(ctx, W / 2 - 150, H / 2 - 30, 300, 60, 16, 'rgba(38,70,83,0.92)');
                Kit.fitText(ctx, Kit.t({zh: '没有可连的了，重新洗牌', en: 'No pair left: tiles mixed'}), W / 2, H / 2, 280, 22, {weight: 'bold', color: '#ffd166'});
                ctx.globalAlpha = 1;
            }
        }
    });
})();
