// 最强眼力: one tile of the grid has a slightly different colour; find it. Each find grows the grid
// and narrows the difference, and the kind of difference changes as the levels go: first the
// shade, from level 6 the hue, from level 11 the saturation, and from level 16 any of them. From
// level 8 every fourth grid hides two odd tiles (find both). Two modes: against the clock (a
// quick find wins back two seconds, a slow one one, a wrong tile costs three) or with three lives
// and no clock (a wrong tile costs a life).

var Eye = (function () {
    var MAX_N = 9, MIN_DELTA = 3, KINDS = ['light', 'hue', 'sat'];

    // Size of the grid and the size of the difference (3 … 22: percent of lightness, scaled for
    // hue and saturation) of the odd tile at a level (1 …).
    function levelPlan(level) {
        return {n: Math.min(MAX_N, 2 + Math.floor(level / 2)), delta: Math.max(MIN_DELTA, 22 - level * 1.1)};
    }
    // What differs at a level: the shade, the hue, the saturation, or (from 16) any of them.
    function kindAt(level, rng) {
        if (level <= 5) return 'light';
        if (level <= 10) return 'hue';
        if (level <= 15) return 'sat';
        return rng.pick(KINDS);
    }
    // How many tiles differ: two on every fourth level from 8 (the grid has room for them).
    function oddCount(level) { return level >= 8 && level % 4 === 0 ? 2 : 1; }
    // A level: the base colour, the odd tiles and their colour.
    function make(level, rng) {
        var s = levelPlan(level), hue = rng.int(360), sat = 45 + rng.int(40), light = 38 + rng.int(22), kind = kindAt(level, rng);
        var lv = {level: level, n: s.n, kind: kind, hue: hue, sat: sat, light: light, oddHue: hue, oddSat: sat, oddLight: light, found: []};
        var sign = rng() < 0.5 ? -1 : 1;
        if (kind === 'light') {
            if (light + s.delta > 88) sign = -1; else if (light - s.delta < 14) sign = 1;
            lv.oddLight = Math.round((light + sign * s.delta) * 10) / 10;
        } else if (kind === 'hue') {
            lv.oddHue = Math.round((hue + sign * s.delta * 1.5 + 360) % 360 * 10) / 10;
        } else {
            var ds = s.delta * 1.6;
            if (sat + ds > 100) sign = -1; else if (sat - ds < 15) sign = 1;
            lv.oddSat = Math.round((sat + sign * ds) * 10) / 10;
        }
        var cells = [];
        for (var i = 0; i < s.n * s.n; i++) cells.push(i);
        rng.shuffle(cells);
        lv.odd = cells[0];
        lv.odd2 = oddCount(level) > 1 ? cells[1] : -1;
        return lv;
    }
    function odds(lv) { return lv.odd2 >= 0 ? [lv.odd, lv.odd2] : [lv.odd]; }

    // A tap on tile i: 'found' for an odd tile not found yet, 'miss' for any tile of the base
    // colour, null outside the grid or on an odd tile already found.
    function pick(lv, i) {
        if (typeof i !== 'number' || i < 0 || i >= lv.n * lv.n || i !== Math.floor(i)) return null;
        if ((lv.found || []).indexOf(i) >= 0) return null;
        return odds(lv).indexOf(i) >= 0 ? 'found' : 'miss';
    }
    // Whether every odd tile of the level has been found.
    function complete(lv) { return odds(lv).every(function (i) { return (lv.found || []).indexOf(i) >= 0; }); }

    // Seconds won back by a find made `took` seconds after the grid appeared.
    function bonus(took) { return took < 2.5 ? 2 : 1; }

    // A stored level, checked; a level saved before the kinds of difference (shade only, one odd
    // tile) is read as such. Returns the level or null.
    function load(lv) {
        if (!lv || typeof lv.level !== 'number' || lv.level < 1 || lv.level !== Math.floor(lv.level) || lv.n !== levelPlan(lv.level).n) return null;
        var cells = lv.n * lv.n;
        function cell(v) { return typeof v === 'number' && v >= 0 && v < cells && v === Math.floor(v); }
        if (!cell(lv.odd)) return null;
        var out = {level: lv.level, n: lv.n, odd: lv.odd, odd2: lv.odd2 === undefined ? -1 : lv.odd2,
                   kind: lv.kind === undefined ? 'light' : lv.kind, hue: lv.hue, sat: lv.sat, light: lv.light,
                   oddHue: lv.oddHue === undefined ? lv.hue : lv.oddHue, oddSat: lv.oddSat === undefined ? lv.sat : lv.oddSat,
                   oddLight: lv.oddLight, found: lv.found === undefined ? [] : lv.found};
        if (KINDS.indexOf(out.kind) < 0 || (out.odd2 !== -1 && (!cell(out.odd2) || out.odd2 === out.odd))) return null;
        if (!Array.isArray(out.found) || out.found.length > 1 || !out.found.every(function (i) { return i === out.odd || i === out.odd2; })) return null;
        if (![out.hue, out.sat, out.light, out.oddHue, out.oddSat, out.oddLight].every(function (v) { return typeof v === 'number' && isFinite(v); })) return null;
        out.found = out.found.slice();
        return out;
    }
    function valid(lv) { return load(lv) !== null; }

    return {levelPlan: levelPlan, kindAt: kindAt, oddCount: oddCount, make: make, odds: odds, pick: pick, complete: complete,
            bonus: bonus, load: load, valid: valid, PENALTY: 3, START_TIME: 60, LIVES: 3};
})();

(function () {
    var W = 640, H = 760, BX = 40, BY = 130, BS = 560;
    var lv, timeLeft, lives, took = 0, cursor, flash = null, saveClock = 0, news = 0, quick = null;
    var NEWS = {hue: {zh: '新：这一关起是色相不同', en: 'New: the hue differs'}, sat: {zh: '新：这一关起是鲜艳度不同', en: 'New: vividness differs'},
                mixed: {zh: '新：任何一种差别都可能', en: 'New: any difference'}, twins: {zh: '这一关有两块不同！', en: 'Two odd tiles here!'}};

    function timed(g) { return g.mode !== 'lives'; }
    function tileRect(i) {
        var gap = Math.max(3, 14 - lv.n), size = (BS - gap * (lv.n + 1)) / lv.n;
        return {x: BX + gap + (i % lv.n) * (size + gap), y: BY + gap + Math.floor(i / lv.n) * (size + gap), s: size};
    }

    function save(g) { g.saveRound({lv: lv, timeLeft: Math.round(timeLeft * 10) / 10, lives: lives, took: Math.round(took * 10) / 10}); }

    function next(g) {
        lv = Eye.make(lv ? lv.level + 1 : 1, g.rng);
        took = 0;
        cursor = Math.min(cursor || 0, lv.n * lv.n - 1);
        // A new kind of difference, or a grid with two odd tiles, is announced for a moment.
        news = lv.odd2 >= 0 ? 'twins' : lv.level === 6 ? 'hue' : lv.level === 11 ? 'sat' : lv.level === 16 ? 'mixed' : 0;
        if (news) g.invalidate(2600);
        save(g);
    }

    function choose(g, i) {
        var r = Eye.pick(lv, i);
        if (!r) return;
        if (r === 'found') {
            lv.found.push(i);
            flash = {good: true, i: i, at: performance.now()};
            g.play('score');
            if (Eye.complete(lv)) {
                g.score = lv.level;
                if (timed(g)) {
                    var b = Eye.bonus(took);
                    timeLeft = Math.min(Eye.START_TIME, timeLeft + b);
                    quick = b > 1 ? {at: performance.now()} : null;
                }
                next(g);
            } else save(g);
        } else {
            flash = {good: false, i: i, at: performance.now()};
            g.play('hit');
            if (timed(g)) timeLeft = Math.max(0, timeLeft - Eye.PENALTY);
            else if (--lives <= 0) { end(g); return; }
            save(g);
        }
        g.invalidate(900);
    }
    function end(g) {
        g.over({win: false, title: timed(g) ? {zh: '时间到', en: 'Time is up'} : {zh: '三条命用完了', en: 'Out of lives'},
                detail: Kit.format({zh: '过了 {n} 关', en: '{n} grids solved'}, {n: g.score})});
    }

    // The best from before the modes was a best against the clock: it carries over to that mode.
    var kept = Kit.store('game36.'), before = kept.get('best', 1, function (d) { return typeof d === 'number' && d > 0; });
    if (before !== undefined && kept.get('best.timed', 1, function (d) { return typeof d === 'number'; }) === undefined) kept.set('best.timed', before);

    Kit.game({
        id: 'game36',
        resumePaused: function () { return this.mode !== 'lives'; },
        title: {zh: '最强眼力', en: 'Sharp Eyes'},
        subtitle: {zh: '找出颜色不同的那一块：深浅、色相、鲜艳度轮番考你', en: 'Find the tile of a different shade, then hue, then vividness'},
        controls: {zh: '点击/方向键+空格：选块  P：暂停  R：重来  M：声音', en: 'Click / arrows + Space: pick  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#1d2233',
        hud: false, // score and best are drawn in the game area
        accent: '#ffb347',
        modes: [{id: 'timed', label: {zh: '限时 60 秒', en: 'Against the clock'}}, {id: 'lives', label: {zh: '三条命', en: 'Three lives'}}],
        sounds: {score: Kit.sfx.score, hit: Kit.sfx.hit, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            lv = null;
            cursor = 0;
            timeLeft = Eye.START_TIME;
            lives = Eye.LIVES;
            flash = null; quick = null;
            this.score = 0;
            next(this);
        },
        restore: function (d) {
            // (a round saved before the modes has no lives and played against the clock)
            var l = d && Eye.load(d.lv);
            if (!l || typeof d.timeLeft !== 'number' || !(d.timeLeft > 0) || d.timeLeft > Eye.START_TIME) return false;
            var n = d.lives === undefined ? Eye.LIVES : d.lives;
            if (typeof n !== 'number' || n < 1 || n > Eye.LIVES || n !== Math.floor(n)) return false;
            lv = l;
            timeLeft = d.timeLeft;
            lives = n;
            took = typeof d.took === 'number' && d.took >= 0 ? d.took : 9;
            cursor = 0; news = 0; flash = null; quick = null;
            this.score = lv.level - 1;
            return true;
        },
        update: function (dt) {
            took += dt;
            saveClock += dt;
            if (saveClock > 2) { saveClock = 0; save(this); }
            if (!timed(this)) return;
            timeLeft -= dt;
            if (timeLeft <= 0) { timeLeft = 0; end(this); }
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
            var g = this, now = performance.now();
            ctx.fillStyle = '#1d2233';
            ctx.fillRect(0, 0, W, H);
            Kit.fitText(ctx, {zh: '最强眼力', en: 'Sharp Eyes'}, BX, 40, 300, 34, {align: 'left', weight: 'bold', color: '#ffb347'});
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: lv ? lv.level : 1}), W - BX, 40, 200, 26, {align: 'right', weight: 'bold', color: '#fff'});
            if (timed(g)) {
                // The clock: a bar that shrinks and turns red in the last ten seconds.
                var frac = Kit.clamp((timeLeft || 0) / Eye.START_TIME, 0, 1);
                Kit.fillRoundRect(ctx, BX, 76, BS, 22, 11, '#2e3550');
                if (frac > 0) Kit.fillRoundRect(ctx, BX, 76, Math.max(22, BS * frac), 22, 11, timeLeft < 10 ? '#ef5b5b' : '#5bd19a');
                // dark over the bar, light over the empty track once the bar is shorter than half
                Kit.fitText(ctx, Math.ceil(timeLeft || 0) + 's', BX + BS / 2, 87, 100, 16, {weight: 'bold', color: frac > 0.56 ? '#10131d' : '#e4e7f3'});
                if (quick && now - quick.at < 900) {
                    g.invalidate();
                    Kit.fitText(ctx, Kit.t({zh: '好快！+2 秒', en: 'Quick! +2 s'}), W - BX, 112, 200, 18, {align: 'right', weight: 'bold', color: '#5bd19a'});
                }
            } else {
                for (var h = 0; h < Eye.LIVES; h++) {
                    var hx = BX + 14 + h * 34, on = h < (lives || 0);
                    ctx.fillStyle = on ? '#ef5b5b' : '#3a4262';
                    ctx.beginPath();
                    ctx.moveTo(hx, 96); ctx.bezierCurveTo(hx - 16, 84, hx - 10, 70, hx, 78); ctx.bezierCurveTo(hx + 10, 70, hx + 16, 84, hx, 96);
                    ctx.fill();
                }
            }
            Kit.fillRoundRect(ctx, BX, BY, BS, BS, 18, '#2a3047');
            if (!lv) return;
            var base = Kit.hsl(lv.hue, lv.sat, lv.light), odd = Kit.hsl(lv.oddHue, lv.oddSat, lv.oddLight);
            for (var i = 0; i < lv.n * lv.n; i++) {
                var t = tileRect(i), isOdd = i === lv.odd || i === lv.odd2;
                Kit.fillRoundRect(ctx, t.x, t.y, t.s, t.s, t.s * 0.16, isOdd ? odd : base);
                if (lv.found.indexOf(i) >= 0) Kit.strokeRoundRect(ctx, t.x + 3, t.y + 3, t.s - 6, t.s - 6, t.s * 0.14, '#ffffff', 4);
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
            var cost = timed(g) ? {zh: '错一次扣 3 秒', en: 'a wrong tile costs 3 s'} : {zh: '错一次丢一条命', en: 'a wrong tile costs a life'};
            Kit.fitText(ctx, Kit.format({zh: '已过 {n}   最佳 {b}   ', en: 'Solved {n}   Best {b}   '}, {n: g.score, b: Math.max(g.best, g.score)}) + Kit.t(cost),
                        W / 2, BY + BS + 34, BS, 22, {color: '#aab3d0'});
            // (above the board, never over it: the clock is running)
            if (news && took < 2.5 && g.state === 'play') {
                g.invalidate();
                Kit.fitText(ctx, Kit.t(NEWS[news]), timed(g) ? BX : W - BX, 114, BS - 190, 20, {align: timed(g) ? 'left' : 'right', weight: 'bold', color: '#ffb347'});
            }
        }
    });
})();
