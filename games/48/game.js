// 接金币: coins rain from the evening sky; move the basket to catch them and keep clear of the
// bombs. Copper, silver and gold coins, a rare jade gem and a heart that gives a life back. Every
// 100 points the level rises: things fall faster and thicker, and more of them are bombs. A run of
// catches without letting a coin drop raises the multiplier. Three bombs end the round.
// As the levels rise new things join: a magnet that draws coins in (level 3), a bubble that takes
// one bomb (level 5), gusts of wind that blow everything sideways (level 6), fast comets worth 30
// (level 10), and past level 20, where the pace stops rising, bombs that come in pairs, more often
// level by level.

var RulesCoins = (function () {
    var W = 900, H = 600, RIM = 500, HALF = 56;
    var KINDS = {
        copper: {pts: 1, r: 15}, silver: {pts: 5, r: 17}, gold: {pts: 10, r: 20},
        gem: {pts: 25, r: 18}, bomb: {pts: 0, r: 21}, heart: {pts: 0, r: 18},
        comet: {pts: 30, r: 16}, magnet: {pts: 0, r: 19}, shield: {pts: 0, r: 19}
    };
    var COINS = ['copper', 'silver', 'gold', 'gem', 'comet'], MAGNET_TIME = 6;
    function level(score) { return 1 + Math.floor(score / 100); }
    function fallSpeed(lv) { return 170 + (Math.min(20, lv) - 1) * 24; }
    function spawnGap(lv) { return Math.max(0.26, 0.85 * Math.pow(0.91, lv - 1)); }
    function weights(lv, lives) {
        var l = Math.min(20, lv);
        return {copper: 40, silver: 24, gold: 12 + l, gem: 2 + l * 0.3, bomb: 8 + l * 2.2, heart: lives < 3 ? 1.5 : 0,
                magnet: lv >= 3 ? 1.2 : 0, shield: lv >= 5 ? 1 : 0, comet: lv >= 10 ? 3 : 0};
    }
    // Past the top pace a bomb brings a second one beside it, more often level by level.
    function pairChance(lv) { return lv <= 20 ? 0 : Math.min(0.6, 0.1 * (lv - 20)); }
    // Wind from level 6: every 16 s a gust of 4 s, each the other way, blowing items sideways (units/s).
    function gust(t, lv) {
        if (lv < 6) return 0;
        var n = Math.floor(t / 16), into = t - n * 16;
        return into < 12 ? 0 : (n % 2 ? -1 : 1) * Math.min(150, 70 + (Math.min(20, lv) - 6) * 6);
    }
    // Points of a catch with the current run of catches: ×1, ×2 from 10 in a row, ×3 from 20, ×4 from 30.
    function multiplier(run) { return Math.min(4, 1 + Math.floor(run / 10)); }
    // What a caught item does to the round: {score, lives, run}.
    // st: {score, lives, run, shield, magnet}; a bubble (shield) takes a bomb whole.
    function catchItem(st, kind) {
        var out = {score: st.score, lives: st.lives, run: st.run, shield: !!st.shield, magnet: st.magnet || 0};
        if (kind === 'bomb') {
            if (out.shield) out.shield = false;
            else { out.lives--; out.run = 0; }
        } else if (kind === 'heart') out.lives = Math.min(5, st.lives + 1);
        else if (kind === 'shield') out.shield = true;
        else if (kind === 'magnet') out.magnet = MAGNET_TIME;
        else { out.run = st.run + 1; out.score = st.score + KINDS[kind].pts * multiplier(out.run); }
        return out;
    }
    // Under the magnet a coin low enough drifts towards the basket at 320 units/s.
    function pull(it, bx, dt) {
        if (COINS.indexOf(it.k) < 0 || it.y < 180) return it.x;
        var step = 320 * dt;
        return Math.abs(bx - it.x) <= step ? bx : it.x + (bx > it.x ? step : -step);
    }
    // The basket's top speed (units per second) under keys and pointer alike: it crosses the field in
    // about 1.7 s, so a coin at the far side must be gone for early, and two far apart cannot both be had.
    var BASKET_SPEED = 540;
    function moveBasket(bx, target, dt) {
        var step = BASKET_SPEED * dt;
        return Math.abs(target - bx) <= step ? target : bx + (target > bx ? step : -step);
    }
    return {W: W, H: H, RIM: RIM, HALF: HALF, KINDS: KINDS, BASKET_SPEED: BASKET_SPEED, moveBasket: moveBasket, level: level, fallSpeed: fallSpeed,
            spawnGap: spawnGap, weights: weights, multiplier: multiplier, catchItem: catchItem, pairChance: pairChance,
            gust: gust, pull: pull, COINS: COINS};
})();

(function () {
    var R = RulesCoins, W = R.W, H = R.H;
    var items, bx, target, lives, run, spawnT, rng, pops, flash, saveT, stars, shield, magnet;
    var KEYS = Object.keys(R.KINDS);
    var NEWS = {3: {zh: '新：磁铁吸金币', en: 'New: magnets'}, 5: {zh: '新：护罩挡炸弹', en: 'New: bubbles stop a bomb'},
                6: {zh: '新：阵风', en: 'New: gusts of wind'}, 10: {zh: '新：彗星币 30 分', en: 'New: comets worth 30'},
                21: {zh: '炸弹成双了', en: 'Bombs come in pairs'}};

    function save(g) {
        g.saveRound({items: items, bx: bx, lives: lives, run: run, spawnT: spawnT, rng: rng.state(), shield: shield, magnet: magnet});
    }
    function spawn(lv) {
        var k = Fall.weighted(rng, R.weights(lv, lives)), r = R.KINDS[k].r;
        var x = rng.range(r + 10, W - r - 10), vy = R.fallSpeed(lv) * rng.range(0.85, 1.2) * (k === 'comet' ? 1.7 : 1);
        items.push({k: k, x: x, y: -r, vy: vy, r: r, sway: k === 'heart' || k === 'shield' ? 60 : 0, spin: rng.range(-3, 3), rot: 0});
        if (k === 'bomb' && rng() < R.pairChance(lv)) {
            var x2 = x + (x < W / 2 ? 1 : -1) * rng.range(70, 130);
            items.push({k: 'bomb', x: x2, y: -r - rng.range(0, 40), vy: vy, r: r, sway: 0, spin: rng.range(-3, 3), rot: 0});
        }
    }

    Kit.game({
        id: 'game48',
        resumePaused: true,
        title: {zh: '接金币', en: 'Coin Catcher'},
        subtitle: {zh: '移动篮子接住金币，千万别接炸弹', en: 'Move the basket to catch the coins, never the bombs'},
        controls: {zh: '鼠标/触摸/←→/AD：移动篮子  P：暂停  R：重来  M：声音', en: 'Mouse/touch/←→/AD: move the basket  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#1b1033', accent: '#ffcf3f',
        sounds: {coin: {freq: 988, to: 1480, dur: 0.08, wave: 'square', vol: 0.2}, gem: Kit.sfx.merge,
                 boom: Kit.sfx.boom, life: Kit.sfx.score, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            items = []; pops = []; bx = target = W / 2; lives = 3; run = 0; spawnT = 0.5; flash = 0; saveT = 0; shield = false; magnet = 0;
            rng = Kit.rng();
            save(this);
        },
        restore: function (d) {
            if (!d || !Fall.validItems(d.items, KEYS) || !isFinite(d.bx) || !(d.lives >= 1 && d.lives <= 5) ||
                !(d.run >= 0) || !isFinite(d.spawnT) || typeof d.rng !== 'number') return false;
            items = d.items; bx = target = Kit.clamp(d.bx, R.HALF, W - R.HALF); lives = d.lives; run = d.run;
            spawnT = d.spawnT; rng = Kit.rng(d.rng); pops = []; flash = 0; saveT = 0;
            shield = d.shield === true; magnet = d.magnet > 0 && d.magnet <= 6 ? d.magnet : 0; // absent in older rounds
            return true;
        },
        update: function (dt) {
            var lv = R.level(this.score), k = this.keys;
            if (k.ArrowLeft || k.a) target = bx - R.BASKET_SPEED * dt;
            if (k.ArrowRight || k.d) target = bx + R.BASKET_SPEED * dt;
            target = Kit.clamp(target, R.HALF, W - R.HALF);
            var bx0 = bx;
            bx = R.moveBasket(bx, target, dt);
            spawnT -= dt;
            if (spawnT <= 0) { spawn(lv); spawnT += R.spawnGap(lv) * rng.range(0.7, 1.3); }
            var wind = R.gust(this.time, lv);
            magnet = Math.max(0, magnet - dt);
            items.forEach(function (it) {
                if (wind) it.x = Kit.clamp(it.x + wind * dt, it.r, W - it.r);
                if (magnet > 0) it.x = R.pull(it, bx, dt);
            });
            var gone = Fall.step(items, dt, H);
            for (var i = items.length - 1; i >= 0; i--) {
                var it = items[i];
                if (!Fall.crossed(it, R.RIM, bx0, bx, R.HALF)) continue;
                items.splice(i, 1);
                var before = this.score, hadShield = shield, res = R.catchItem({score: this.score, lives: lives, run: run, shield: shield, magnet: magnet}, it.k);
                this.score = res.score; lives = res.lives; run = res.run; shield = res.shield; magnet = res.magnet;
                if (it.k === 'bomb' && hadShield) { this.play('life'); pops.push({x: it.x, y: R.RIM - 30, t: 1, text: Kit.t({zh: '挡住了', en: 'Blocked'}), c: '#9fe8ff'}); }
                else if (it.k === 'magnet' || it.k === 'shield') { this.play('gem'); pops.push({x: it.x, y: R.RIM - 30, t: 1, text: Kit.t(it.k === 'magnet' ? {zh: '磁铁', en: 'Magnet'} : {zh: '护罩', en: 'Bubble'}), c: '#9fe8ff'}); }
                else if (it.k === 'bomb') { this.play('boom'); flash = 0.5; pops.push({x: it.x, y: R.RIM - 30, t: 1, text: '-♥', c: '#ff6b4a'}); }
                else if (it.k === 'heart') { this.play('life'); pops.push({x: it.x, y: R.RIM - 30, t: 1, text: '+♥', c: '#ff6b9a'}); }
                else { this.play(it.k === 'gem' ? 'gem' : 'coin'); pops.push({x: it.x, y: R.RIM - 30, t: 1, text: '+' + (this.score - before), c: '#ffe27a'}); }
                if (R.level(this.score) > lv) pops.push({x: W / 2, y: H / 2 - 60, t: 1.6, big: true,
                    text: Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: R.level(this.score)}), c: '#ffcf3f'});
                if (R.level(this.score) > lv && NEWS[R.level(this.score)]) pops.push({x: W / 2, y: H / 2 - 10, t: 2.2, big: true,
                    text: Kit.t(NEWS[R.level(this.score)]), c: '#9fe8ff'});
                save(this);
                if (lives <= 0) {
                    this.over({win: false, detail: Kit.format({zh: '到达第 {n} 关', en: 'Reached level {n}'}, {n: lv})});
                    return;
                }
            }
            gone.forEach(function (it) { if (R.COINS.indexOf(it.k) >= 0) run = 0; });
            pops.forEach(function (p) { p.t -= dt; p.y -= 40 * dt; });
            pops = pops.filter(function (p) { return p.t > 0; });
            if (flash > 0) flash -= dt;
            saveT += dt;
            if (saveT > 2) { saveT = 0; save(this); }
        },
        onPointerMove: function (p) { target = p.x; },
        onPointerDown: function (p) { target = p.x; },
        draw: function (ctx) {
            var sky = ctx.createLinearGradient(0, 0, 0, H);
            sky.addColorStop(0, '#1b1033'); sky.addColorStop(0.65, '#4b2160'); sky.addColorStop(1, '#a2475e');
            ctx.fillStyle = sky; ctx.fillRect(0, 0, W, H);
            if (!stars) { var sr = Kit.rng(48); stars = []; for (var s = 0; s < 60; s++) stars.push([sr() * W, sr() * 330, sr() * 1.6 + 0.4]); }
            ctx.fillStyle = 'rgba(255,240,200,0.7)';
            stars.forEach(function (st) { ctx.fillRect(st[0], st[1], st[2], st[2]); });
            // moon and roofs
            ctx.fillStyle = '#ffe9a8'; ctx.beginPath(); ctx.arc(780, 90, 38, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#4b2160'; ctx.beginPath(); ctx.arc(796, 80, 34, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#2a1238';
            ctx.beginPath(); ctx.moveTo(0, H);
            [[0, 470], [80, 440], [160, 470], [240, 420], [340, 470], [460, 430], [560, 470], [660, 410], [760, 465], [840, 440], [900, 465], [900, H]]
                .forEach(function (q) { ctx.lineTo(q[0], q[1]); });
            ctx.fill();
            ctx.fillStyle = '#3a1a2e'; ctx.fillRect(0, 548, W, 52);
            if (!items) return;
            items.forEach(function (it) { drawItem(ctx, it); });
            drawBasket(ctx, bx);
            if (shield) { ctx.strokeStyle = '#9fe8ff'; ctx.lineWidth = 3; ctx.beginPath(); ctx.ellipse(bx, R.RIM + 18, R.HALF + 18, 46, 0, 0, Math.PI * 2); ctx.stroke(); }
            if (magnet > 0) { ctx.fillStyle = Kit.rgba('#9fe8ff', 0.12); ctx.fillRect(bx - 160, 180, 320, R.RIM - 180); }
            var wind = R.gust(this.time, R.level(this.score));
            if (wind) {
                ctx.strokeStyle = Kit.rgba('#ffffff', 0.22); ctx.lineWidth = 2; ctx.beginPath();
                for (var wi = 0; wi < 10; wi++) {
                    var wy = 60 + wi * 44, wx = ((wi * 173 + this.time * wind * 3) % W + W) % W;
                    ctx.moveTo(wx, wy); ctx.lineTo(wx - Math.sign(wind) * 40, wy);
                }
                ctx.stroke();
            }
            // HUD: lives, level, multiplier, on a strip of their own so the sky never shows through
            Kit.fillRoundRect(ctx, 8, 8, W - 16, 40, 12, 'rgba(18,10,40,0.72)');
            for (var i = 0; i < lives; i++) heart(ctx, 26 + i * 30, 28, 11, '#ff5a7a');
            var lv = R.level(this.score), m = R.multiplier(run);
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: lv}), W / 2, 28, 200, 24, {weight: 'bold', color: '#ffe9a8'});
            if (magnet > 0 || shield) Kit.fitText(ctx, (shield ? Kit.t({zh: '护罩', en: 'Bubble'}) + '  ' : '') + (magnet > 0 ? Kit.t({zh: '磁铁 ', en: 'Magnet '}) + Math.ceil(magnet) : ''),
                                                  W / 2, 58, 260, 18, {weight: 'bold', color: '#9fe8ff'});
            Kit.fitText(ctx, Kit.format({zh: '连接 {r}  ×{m}', en: 'Run {r}  ×{m}'}, {r: run, m: m}), W - 16, 28, 220, 20,
                        {align: 'right', weight: 'bold', color: m > 1 ? '#ffcf3f' : '#d8c8f0'});
            pops.forEach(function (p) {
                ctx.globalAlpha = Kit.clamp(p.t, 0, 1);
                Kit.fitText(ctx, p.text, p.x, p.y, p.big ? 400 : 120, p.big ? 48 : 24, {weight: 'bold', color: p.c});
            });
            ctx.globalAlpha = 1;
            if (flash > 0) { ctx.fillStyle = 'rgba(255,90,60,' + (flash * 0.6) + ')'; ctx.fillRect(0, 0, W, H); }
        }
    });

    function heart(ctx, x, y, s, c) {
        ctx.fillStyle = c;
        ctx.beginPath();
        ctx.moveTo(x, y + s);
        ctx.bezierCurveTo(x - s * 1.6, y - s * 0.2, x - s * 0.7, y - s * 1.3, x, y - s * 0.4);
        ctx.bezierCurveTo(x + s * 0.7, y - s * 1.3, x + s * 1.6, y - s * 0.2, x, y + s);
        ctx.fill();
    }
    function coin(ctx, it, face, rim) {
        var w = Math.abs(Math.cos(it.rot || 0)) * 0.75 + 0.25;
        ctx.save(); ctx.translate(it.x, it.y); ctx.scale(w, 1);
        ctx.fillStyle = rim; ctx.beginPath(); ctx.arc(0, 0, it.r, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = face; ctx.beginPath(); ctx.arc(0, 0, it.r * 0.8, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = rim; var h = it.r * 0.28; ctx.fillRect(-h, -h, h * 2, h * 2);
        ctx.fillStyle = 'rgba(255,255,255,0.45)'; ctx.beginPath(); ctx.arc(-it.r * 0.35, -it.r * 0.4, it.r * 0.2, 0, Math.PI * 2); ctx.fill();
        ctx.restore();
    }
    function drawItem(ctx, it) {
        if (it.k === 'copper') coin(ctx, it, '#e08b4a', '#9c5424');
        else if (it.k === 'silver') coin(ctx, it, '#dfe6ee', '#8d9aa8');
        else if (it.k === 'gold') coin(ctx, it, '#ffd23f', '#c48a12');
        else if (it.k === 'gem') {
            ctx.save(); ctx.translate(it.x, it.y); ctx.rotate((it.rot || 0) * 0.3);
            var r = it.r;
            ctx.fillStyle = '#2fd39a'; ctx.beginPath(); ctx.moveTo(0, -r); ctx.lineTo(r, -r * 0.2); ctx.lineTo(0, r); ctx.lineTo(-r, -r * 0.2); ctx.closePath(); ctx.fill();
            ctx.fillStyle = '#a7ffe0'; ctx.beginPath(); ctx.moveTo(0, -r); ctx.lineTo(r * 0.4, -r * 0.2); ctx.lineTo(-r * 0.4, -r * 0.2); ctx.closePath(); ctx.fill();
            ctx.restore();
        } else if (it.k === 'heart') heart(ctx, it.x, it.y, it.r * 0.9, '#ff5a7a');
        else if (it.k === 'comet') {
            var tail = ctx.createLinearGradient(it.x, it.y - 70, it.x, it.y);
            tail.addColorStop(0, 'rgba(255,210,120,0)'); tail.addColorStop(1, 'rgba(255,210,120,0.7)');
            ctx.fillStyle = tail; ctx.beginPath(); ctx.moveTo(it.x - it.r * 0.8, it.y); ctx.lineTo(it.x, it.y - 70); ctx.lineTo(it.x + it.r * 0.8, it.y); ctx.fill();
            coin(ctx, it, '#fff1a8', '#e0a020');
        } else if (it.k === 'magnet') {
            ctx.save(); ctx.translate(it.x, it.y);
            ctx.strokeStyle = '#e8413c'; ctx.lineWidth = 8; ctx.beginPath(); ctx.arc(0, -2, it.r * 0.6, Math.PI, 0); ctx.stroke();
            ctx.fillStyle = '#dfe6ee'; ctx.fillRect(-it.r * 0.6 - 4, -2, 8, 10); ctx.fillRect(it.r * 0.6 - 4, -2, 8, 10);
            ctx.restore();
        } else if (it.k === 'shield') {
            ctx.fillStyle = Kit.rgba('#9fe8ff', 0.35); ctx.beginPath(); ctx.arc(it.x, it.y, it.r, 0, Math.PI * 2); ctx.fill();
            ctx.strokeStyle = '#9fe8ff'; ctx.lineWidth = 3; ctx.stroke();
            ctx.fillStyle = '#ffffff'; ctx.beginPath(); ctx.arc(it.x - 6, it.y - 6, 4, 0, Math.PI * 2); ctx.fill();
        }
        else {
            ctx.fillStyle = '#1a1a22'; ctx.beginPath(); ctx.arc(it.x, it.y + 3, it.r, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#4a4a5a'; ctx.beginPath(); ctx.arc(it.x - 6, it.y - 3, 5, 0, Math.PI * 2); ctx.fill();
            ctx.strokeStyle = '#c9a56b'; ctx.lineWidth = 3; ctx.beginPath(); ctx.moveTo(it.x + 4, it.y - it.r + 2);
            ctx.quadraticCurveTo(it.x + 10, it.y - it.r - 10, it.x + 16, it.y - it.r - 6); ctx.stroke();
            var f = 3 + Math.abs(Math.sin((it.rot || 0) * 4)) * 4;
            ctx.fillStyle = '#ffb13b'; ctx.beginPath(); ctx.arc(it.x + 17, it.y - it.r - 7, f, 0, Math.PI * 2); ctx.fill();
        }
    }
    function drawBasket(ctx, x) {
        var top = R.RIM, w = R.HALF;
        ctx.fillStyle = '#8a5a2b';
        ctx.beginPath(); ctx.moveTo(x - w, top); ctx.lineTo(x + w, top); ctx.lineTo(x + w * 0.75, top + 50); ctx.lineTo(x - w * 0.75, top + 50); ctx.closePath(); ctx.fill();
        ctx.strokeStyle = '#c08a4c'; ctx.lineWidth = 3;
        for (var i = 1; i < 4; i++) { ctx.beginPath(); ctx.moveTo(x - w + i * 3, top + i * 12.5); ctx.lineTo(x + w - i * 3, top + i * 12.5); ctx.stroke(); }
        for (var j = -3; j <= 3; j++) { ctx.beginPath(); ctx.moveTo(x + j * w / 4, top); ctx.lineTo(x + j * w * 0.75 / 4, top + 50); ctx.stroke(); }
        Kit.fillRoundRect(ctx, x - w - 6, top - 6, w * 2 + 12, 12, 6, '#d9a35e');
    }
})();
