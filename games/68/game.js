// 切积木: a block slides over the tower; drop it and whatever hangs over the edge is cut off.
// The rules (where a dropped block lands, what is cut, when it misses) live in StackRules and are
// tested by rules.test.js; the rest is drawing and wiring to the kit.
// The tower changes as it grows: from floor 12 the block's slide surges and slows across the field,
// from floor 14 every seventh block is gold (an exact drop on it scores 10 and widens the tower),
// every 25 floors a landmark widens it too, and from floor 45, where the slide stops speeding up,
// a block may double back once on its way.

var StackRules = (function () {
    var PERFECT = 5; // a drop this close to the block below counts as exact

    // Drops `moving` ({x, w}) on `top` ({x, w}). Returns
    //   {kind: 'miss'}                                 nothing overlaps: the block falls
    //   {kind: 'perfect', block}                       within PERFECT: snapped onto the block below
    //   {kind: 'cut', block, cut: {x, w}}              the overlap stays, the overhang falls
    function drop(top, moving, tolerance) {
        var tol = tolerance === undefined ? PERFECT : tolerance;
        var left = Math.max(top.x, moving.x), right = Math.min(top.x + top.w, moving.x + moving.w);
        var overlap = right - left;
        if (overlap <= 0) return {kind: 'miss'};
        if (Math.abs(moving.x - top.x) <= tol && Math.abs(moving.w - top.w) <= tol) {
            return {kind: 'perfect', block: {x: top.x, w: top.w}};
        }
        var cut = moving.x < top.x ? {x: moving.x, w: top.x - moving.x} : {x: right, w: moving.x + moving.w - right};
        return {kind: 'cut', block: {x: left, w: overlap}, cut: cut};
    }

    // After a run of exact drops the block grows back a little, never past `max` nor out of the
    // play field [0, fieldW]. It grows to both sides evenly.
    function regrow(block, amount, max, fieldW) {
        var w = Math.min(max, block.w + amount), x = block.x - (w - block.w) / 2;
        x = Math.max(0, Math.min(fieldW - w, x));
        return {x: x, w: w};
    }

    // Slide speed (field units per second) for the n-th block of the tower.
    function speed(n) { return Math.min(560, 170 + n * 9); }
    // From floor 12 the speed surges and slows with the block's place x across a field fieldW wide.
    function speedAt(n, x, fieldW) {
        var base = speed(n);
        return n < 12 ? base : base * (1 + 0.45 * Math.sin(x / fieldW * Math.PI * 3));
    }
    function isGold(n) { return n >= 14 && n % 7 === 0; }
    var LANDMARK = 25;
    function isLandmark(n) { return n > 0 && n % LANDMARK === 0; }
    // From floor 45 a block may double back once: the place where it turns, or null.
    function feintAt(n, r, fieldW) { return n >= 45 && r() < Math.min(0.6, 0.25 + (n - 45) * 0.01) ? r.range(fieldW * 0.25, fieldW * 0.75) : null; }

    function validStack(s, fieldW) {
        return Array.isArray(s) && s.length >= 1 && s.length < 10000 && s.every(function (b) {
            return b && typeof b.x === 'number' && typeof b.w === 'number' && b.w > 0 && b.x >= -1 && b.x + b.w <= fieldW + 1;
        });
    }

    return {PERFECT: PERFECT, drop: drop, regrow: regrow, speed: speed, speedAt: speedAt, isGold: isGold,
            LANDMARK: LANDMARK, isLandmark: isLandmark, feintAt: feintAt, validStack: validStack};
})();

(function () {
    var W = 540, H = 720, BH = 34, DX = 16, DY = 12, START_W = 240, BASE_Y = 640;
    var stack, moving, dir, debris, combo, camera, flash, hue0, banner = null;
    var STARS = (function () {
        var r = Kit.rng(68), out = [];
        for (var i = 0; i < 50; i++) out.push([r() * W, r() * H, r() < 0.2 ? 3 : 2]);
        return out;
    })();

    function blockY(i) { return BASE_Y - i * BH; }
    function hueOf(i) { return (hue0 + i * 9) % 360; }

    function newMoving(g) {
        var top = stack[stack.length - 1], n = stack.length;
        dir = n % 2 ? 1 : -1;
        moving = {x: dir > 0 ? Math.min(top.x - top.w * 0.8, 0) : Math.max(top.x + top.w * 0.8, W - top.w), w: top.w};
        moving.speed = StackRules.speed(n);
        moving.feint = StackRules.feintAt(n, g.rng, W);
        g.invalidate();
    }

    function save(g) {
        g.saveRound({stack: stack, combo: combo, hue: hue0});
    }

    function dropBlock(g) {
        if (!moving) return;
        var top = stack[stack.length - 1], r = StackRules.drop(top, moving);
        var y = blockY(stack.length);
        if (r.kind === 'miss') {
            debris.push({x: moving.x, w: moving.w, y: y, vy: 0, vx: dir * 60, h: hueOf(stack.length)});
            moving = null;
            g.play('lose');
            g.over({win: false, detail: g.lang === 'zh' ? '积木掉下去了，塔高 ' + (stack.length - 1) + ' 层' : 'The block fell. Tower: ' + (stack.length - 1) + ' floors'});
            return;
        }
        var block = r.block, n = stack.length;
        if (r.kind === 'perfect') {
            combo++;
            if (combo >= 3) block = StackRules.regrow(block, 12, START_W, W);
            if (StackRules.isGold(n)) { block = StackRules.regrow(block, 40, START_W, W); g.score += 9; banner = {t: 1.2, text: {zh: '金块 +10', en: 'Gold +10'}}; }
            flash = {i: stack.length, t: 0.5};
            g.score += 1 + Math.min(combo, 5);
            g.play(combo >= 3 || StackRules.isGold(n) ? 'grow' : 'perfect');
        } else {
            combo = 0;
            debris.push({x: r.cut.x, w: r.cut.w, y: y, vy: 0, vx: (r.cut.x < block.x ? -1 : 1) * 50, h: hueOf(stack.length)});
            g.score += 1;
            g.play('place');
        }
        if (StackRules.isLandmark(n)) {
            block = StackRules.regrow(block, 40, START_W, W);
            g.score += 10;
            banner = {t: 1.6, text: Kit.format({zh: '第 {n} 层！', en: 'Floor {n}!'}, {n: n})};
            g.play('grow');
        }
        stack.push(block);
        save(g);
        newMoving(g);
    }

    // Animation shared by play and the screens: debris falls, the camera follows the tower.
    function anim(dt) {
        var want = Math.max(0, (stack.length - 9) * BH);
        camera += (want - camera) * Math.min(1, dt * 4);
        for (var i = debris.length - 1; i >= 0; i--) {
            var d = debris[i];
            d.vy += 900 * dt;
            d.y += d.vy * dt;
            d.x += d.vx * dt;
            if (d.y + camera > H + 100) debris.splice(i, 1);
        }
        if (flash) { flash.t -= dt; if (flash.t <= 0) flash = null; }
        if (banner) { banner.t -= dt; if (banner.t <= 0) banner = null; }
    }

    function face(ctx, x, y, w, h) {
        var col = 'hsl(' + h + ',62%,';
        // front
        ctx.fillStyle = col + '56%)';
        ctx.fillRect(x, y, w, BH);
        // top
        ctx.fillStyle = col + '72%)';
        ctx.beginPath();
        ctx.moveTo(x, y); ctx.lineTo(x + DX, y - DY); ctx.lineTo(x + w + DX, y - DY); ctx.lineTo(x + w, y);
        ctx.closePath(); ctx.fill();
        // side
        ctx.fillStyle = col + '40%)';
        ctx.beginPath();
        ctx.moveTo(x + w, y); ctx.lineTo(x + w + DX, y - DY); ctx.lineTo(x + w + DX, y - DY + BH); ctx.lineTo(x + w, y + BH);
        ctx.closePath(); ctx.fill();
        ctx.fillStyle = 'rgba(255,255,255,0.12)';
        ctx.fillRect(x, y, w, 3);
    }

    Kit.game({
        id: 'game68',
        resumePaused: true,
        title: {zh: '切积木', en: 'Slice Stack'},
        subtitle: {zh: '对准下面的积木放下，多出来的部分会被切掉', en: 'Drop each block on the tower; the overhang is sliced off'},
        controls: {zh: '空格/点击：放下积木  P：暂停  R：重来  M：声音', en: 'Space/click: drop the block  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#1b1f3a',
        lazy: true, // the screens stand still; play asks for every frame
        accent: '#ffb86b',
        sounds: {
            place: {freq: 330, to: 260, dur: 0.08, wave: 'triangle', vol: 0.4},
            perfect: [{freq: 660, dur: 0.08, wave: 'square', vol: 0.2}, {freq: 990, dur: 0.1, wave: 'square', vol: 0.2, at: 0.06}],
            grow: Kit.sfx.win,
            lose: Kit.sfx.lose, win: Kit.sfx.win, click: Kit.sfx.click
        },

        newRound: function () {
            hue0 = this.rng.int(360);
            stack = [{x: (W - START_W) / 2, w: START_W}];
            debris = [];
            combo = 0;
            camera = 0;
            flash = null;
            banner = null;
            save(this);
            newMoving(this);
        },
        restore: function (d) {
            if (!d || !StackRules.validStack(d.stack, W)) return false;
            stack = d.stack.map(function (b) { return {x: b.x, w: b.w}; });
            combo = typeof d.combo === 'number' ? d.combo : 0;
            hue0 = typeof d.hue === 'number' ? d.hue % 360 : 200;
            debris = [];
            flash = null;
            camera = Math.max(0, (stack.length - 9) * BH);
            newMoving(this);
            return true;
        },

        onKey: function (k) { if (k === ' ' || k === 'Enter' || k === 'ArrowDown') dropBlock(this); },
        onTap: function () { dropBlock(this); },

        update: function (dt) {
            this.invalidate();
            if (moving) {
                var before = moving.x;
                moving.x += dir * StackRules.speedAt(stack.length, moving.x + moving.w / 2, W) * dt;
                if (moving.feint !== null && (before + moving.w / 2 - moving.feint) * (moving.x + moving.w / 2 - moving.feint) <= 0) { dir = -dir; moving.feint = null; }
                var lo = -moving.w * 0.7, hi = W - moving.w * 0.3;
                if (moving.x < lo) { moving.x = lo; dir = 1; }
                if (moving.x > hi) { moving.x = hi; dir = -1; }
            }
            anim(dt);
        },
        idle: function (dt) {
            if (!stack) return;
            if (debris.length || flash) this.invalidate();
            anim(dt);
        },

        draw: function (ctx) {
            var n = stack ? stack.length : 1;
            var sky = ctx.createLinearGradient(0, 0, 0, H);
            var h = hue0 === undefined ? 220 : (hue0 + n * 9 + 180) % 360;
            sky.addColorStop(0, 'hsl(' + h + ',40%,14%)');
            sky.addColorStop(1, 'hsl(' + ((h + 40) % 360) + ',45%,26%)');
            ctx.fillStyle = sky;
            ctx.fillRect(0, 0, W, H);
            // faint stars drift with the camera
            ctx.fillStyle = 'rgba(255,255,255,0.35)';
            var cam = camera || 0;
            STARS.forEach(function (st) { ctx.fillRect(st[0], (st[1] + cam * 0.3) % H, st[2], st[2]); });
            if (!stack) {
                face(ctx, (W - START_W) / 2, BASE_Y, START_W, 200);
                return;
            }
            ctx.save();
            ctx.translate(0, cam);
            // ground
            ctx.fillStyle = 'rgba(0,0,0,0.25)';
            ctx.fillRect(0, BASE_Y + BH, W, H);
            var first = Math.max(0, Math.floor((cam - 40) / BH) - 1);
            for (var i = first; i < stack.length; i++) {
                var y = blockY(i);
                if (y + cam > H + BH) continue;
                face(ctx, stack[i].x, y, stack[i].w, hueOf(i));
            }
            if (flash) {
                var fb = stack[flash.i];
                if (fb) {
                    ctx.strokeStyle = 'rgba(255,255,255,' + (flash.t * 2).toFixed(2) + ')';
                    ctx.lineWidth = 3;
                    var grow = (0.5 - flash.t) * 30;
                    ctx.strokeRect(fb.x - grow, blockY(flash.i) - grow - DY, fb.w + grow * 2 + DX, BH + grow * 2 + DY);
                }
            }
            debris.forEach(function (d) { face(ctx, d.x, d.y, d.w, d.h); });
            if (moving && this.state === 'play') {
                face(ctx, moving.x, blockY(stack.length), moving.w, StackRules.isGold(stack.length) ? 48 : hueOf(stack.length));
                if (StackRules.isGold(stack.length)) { ctx.fillStyle = 'rgba(255,240,160,0.6)'; ctx.fillRect(moving.x, blockY(stack.length) + BH / 2 - 2, moving.w, 4); }
            }
            ctx.restore();
            // floor count
            Kit.fitText(ctx, String(stack.length - 1), W / 2, 70, 200, 64, {weight: 'bold', color: '#ffffff'});
            var nextMark = (Math.floor((stack.length - 1) / StackRules.LANDMARK) + 1) * StackRules.LANDMARK;
            Kit.fitText(ctx, Kit.format({zh: '目标 {n} 层', en: 'Goal: floor {n}'}, {n: nextMark}), W / 2, 146, 300, 18, {color: '#dfe3f5'});
            if (banner) {
                Kit.fillRoundRect(ctx, W / 2 - 150, 180, 300, 64, 16, '#141830');
                Kit.fitText(ctx, banner.text, W / 2, 212, 270, 34, {weight: 'bold', color: '#ffe08a'});
            }
            if (combo >= 2) {
                Kit.fitText(ctx, (this.lang === 'zh' ? '完美 ×' : 'Perfect ×') + combo, W / 2, 118, 300, 24, {color: '#ffe08a'});
            }
        }
    });

})();
