// 最强眼力: one tile of the grid has a slightly different colour; find it before the clock runs
// out. Each find grows the grid and narrows the difference; a wrong tile costs three seconds.

var Eye = (function () {
    var MAX_N = 9, MIN_DELTA = 3;

    // Size of the grid and the lightness difference (in percent) of the odd tile at a level (1 …).
    function levelPlan(level) {
        return {n: Math.min(MAX_N, 2 + Math.floor(level / 2)), delta: Math.max(MIN_DELTA, 22 - level * 1.1)};
    }

    // A level: the base colour, the odd tile's index and its colour.
    function make(level, rng) {
        var s = levelPlan(level), hue = rng.int(360), sat = 45 + rng.int(40), light = 38 + rng.int(22);
        var sign = light + s.delta > 88 ? -1 : light - s.delta < 14 ? 1 : (rng() < 0.5 ? -1 : 1);
        return {level: level, n: s.n, odd: rng.int(s.n * s.n), hue: hue, sat: sat, light: light,
                oddLight: Math.round((light + sign * s.delta) * 10) / 10};
    }

    // A tap on tile i: 'found' for the odd tile, 'miss' for any other, null outside the grid.
    function pick(lv, i) {
        if (typeof i !== 'number' || i < 0 || i >= lv.n * lv.n || i !== Math.floor(i)) return null;
        return i === lv.odd ? 'found' : 'miss';
    }

    function valid(lv) {
        return !!lv && typeof lv.level === 'number' && lv.level >= 1 && lv.n === levelPlan(lv.level).n &&
            typeof lv.odd === 'number' && lv.odd >= 0 && lv.odd < lv.n * lv.n &&
            [lv.hue, lv.sat, lv.light, lv.oddLight].every(function (v) { return typeof v === 'number' && isFinite(v); });
    }

    return {levelPlan: levelPlan, make: make, pick: pick, valid: valid, PENALTY: 3, START_TIME: 60, BONUS: 1};
})();

(function () {
    var W = 640, H = 760, BX = 40, BY = 130, BS = 560;
    var lv, timeLeft, cursor, flash = null, saveClock = 0;

    function tileRect(i) {
        var gap = Math.max(3, 14 - lv.n), size = (BS - gap * (lv.n + 1)) / lv.n;
        return {x: BX + gap + (i % lv.n) * (size + gap), y: BY + gap + Math.floor(i / lv.n) * (size + gap), s: size};
    }

    function save(g) { g.saveRound({lv: lv, timeLeft: Math.round(timeLeft * 10) / 10}); }

    function next(g) {
        lv = Eye.make(lv ? lv.level + 1 : 1, g.rng);
        cursor = Math.min(cursor || 0, lv.n * lv.n - 1);
        save(g);
    }

    function choose(g, i) {
        var r = Eye.pick(lv, i);
        if (!r) return;
        if (r === 'found') {
            g.score = lv.level;
            timeLeft = Math.min(Eye.START_TIME, timeLeft + Eye.BONUS);
            flash = {good: true, i: i, at: performance.now()};
            g.play('score');
            next(g);
        } else {
            timeLeft = Math.max(0, timeLeft - Eye.PENALTY);
            flash = {good: false, i: i, at: performance.now()};
            g.play('hit');
            save(g);
        }
        g.invalidate(400);
    }

    Kit.game({
        id: 'game36',
        resumePaused: true,
        title: {zh: '最强眼力', en: 'Sharp Eyes'},
        subtitle: {zh: '找出颜色不同的那一块', en: 'Find the one tile of a different shade'},
        controls: {zh: '点击/方向键+空格：选块  P：暂停  R：重来  M：声音', en: 'Click / arrows + Space: pick  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#1d2233',
        hud: false, // score and best are drawn in the game area
        accent: '#ffb347',
        sounds: {score: Kit.sfx.score, hit: Kit.sfx.hit, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            lv = null;
            cursor = 0;
            timeLeft = Eye.START_TIME;
            flash = null;
            this.score = 0;
            next(this);
        },
        restore: function (d) {
            if (!d || !Eye.valid(d.lv) || typeof d.timeLeft !== 'number' || !(d.timeLeft > 0) || d.timeLeft > Eye.START_TIME) return false;
            lv = d.lv;
            timeLeft = d.timeLeft;
            cursor = 0;
            this.score = lv.level - 1;
            return true;
        },
        update: function (dt) {
            timeLeft -= dt;
            saveClock += dt;
            if (saveClock > 2) { saveClock = 0; save(this); }
            if (timeLeft <= 0) {
                timeLeft = 0;
                this.over({win: false, title: {zh: '时间到', en: 'Time is up'},
                           detail: Kit.format({zh: '你找到了 {n} 块', en: 'You found {n} tiles'}, {n: this.score})});
            }
        },
        onKey: function (k) {
            var n = lv.n, c = cursor % n, r = Math.floor(cursor / n);
            if (k === 'ArrowLeft' || k === 'a') c = (c + n - 1) % n;
            else if (k === 'ArrowRight' || k === 'd') c = (c + 1) % n;
            else if (k === 'ArrowUp' || k === 'w') r = (r + n - 1) % n;
            else if (k === 'ArrowDown' || k === 's') r = (r + 1) % n;
            else if (k === ' ' || k === 'Enter') { choose(this, cursor); return; }
            cursor = r * n + c;
            this.showCursor = true;
        },
        onTap: function (p) {
            this.showCursor = false;
            for (var i = 0; i < lv.n * lv.n; i++) {
                var t = tileRect(i);
                if (p.x >= t.x && p.x < t.x + t.s && p.y >= t.y && p.y < t.y + t.s) { choose(this, i); return; }
            }
        },

        draw: function (ctx) {
            var g = this;
            ctx.fillStyle = '#1d2233';
            ctx.fillRect(0, 0, W, H);
            Kit.fitText(ctx, {zh: '最强眼力', en: 'Sharp Eyes'}, BX, 40, 300, 34, {align: 'left', weight: 'bold', color: '#ffb347'});
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: lv ? lv.level : 1}), W - BX, 40, 200, 26, {align: 'right', weight: 'bold', color: '#fff'});
            // The clock: a bar that shrinks and turns red in the last ten seconds.
            var frac = Kit.clamp((timeLeft || 0) / Eye.START_TIME, 0, 1);
            Kit.fillRoundRect(ctx, BX, 76, BS, 22, 11, '#2e3550');
            if (frac > 0) Kit.fillRoundRect(ctx, BX, 76, Math.max(22, BS * frac), 22, 11, timeLeft < 10 ? '#ef5b5b' : '#5bd19a');
            Kit.fitText(ctx, Math.ceil(timeLeft || 0) + 's', BX + BS / 2, 87, 100, 16, {weight: 'bold', color: '#10131d'});
            Kit.fillRoundRect(ctx, BX, BY, BS, BS, 18, '#2a3047');
            if (!lv) return;
            var base = Kit.hsl(lv.hue, lv.sat, lv.light), odd = Kit.hsl(lv.hue, lv.sat, lv.oddLight), now = performance.now();
            for (var i = 0; i < lv.n * lv.n; i++) {
                var t = tileRect(i);
                Kit.fillRoundRect(ctx, t.x, t.y, t.s, t.s, t.s * 0.16, i === lv.odd ? odd : base);
                if (g.showCursor && i === cursor && g.state === 'play') Kit.strokeRoundRect(ctx, t.x - 2, t.y - 2, t.s + 4, t.s + 4, t.s * 0.16, '#ffffff', 4);
            }
            if (flash && now - flash.at < 400 && !flash.good && flash.i < lv.n * lv.n) {
                var f = tileRect(flash.i);
                ctx.strokeStyle = 'rgba(239,91,91,' + (1 - (now - flash.at) / 400) + ')';
                ctx.lineWidth = 6;
                ctx.beginPath();
                ctx.moveTo(f.x + f.s * 0.25, f.y + f.s * 0.25); ctx.lineTo(f.x + f.s * 0.75, f.y + f.s * 0.75);
                ctx.moveTo(f.x + f.s * 0.75, f.y + f.s * 0.25); ctx.lineTo(f.x + f.s * 0.25, f.y + f.s * 0.75);
                ctx.stroke();
            }
            Kit.fitText(ctx, Kit.format({zh: '已找到 {n}   最佳 {b}   错一次扣 3 秒', en: 'Found {n}   Best {b}   a wrong tile costs 3 s'},
                                        {n: g.score, b: Math.max(g.best, g.score)}), W / 2, BY + BS + 34, BS, 22, {color: '#aab3d0'});
        }
    });
})();
