// 飞机躲避: a small plane in a box of turrets that fire ever denser patterns: aimed bursts, rings,
// spirals, falling rain and walls with one gap. The plane cannot shoot; it survives. Only the dot
// in its middle can be hit, and a bullet that passes close by without hitting scores a graze.
// Three shields; the score is the time survived (tenths of seconds) plus the grazes. Once the
// patterns are as dense and fast as they get, new twists join: two patterns at once, bullets that
// split in three, seekers that steer after the plane, and bullets that keep speeding up.

var RulesDodge = (function () {
    var W = 600, H = 600, HIT = 4, GRAZE = 22;
    var KINDS = ['aimed', 'rain', 'ring', 'spiral', 'wall'];

    // Difficulty from the seconds survived: 1 at the start, one step every fifteen seconds.
    function level(t) { return 1 + Math.floor(t / 15); }
    // Seconds between two patterns: shrinks with the level, never below a floor.
    function gap(lv) { return Math.max(0.55, 2.1 - 0.18 * (lv - 1)); }
    // The patterns that can come at a level: a new one every level until all are in.
    function kinds(lv) { return KINDS.slice(0, Math.min(KINDS.length, 1 + lv)); }
    // Past level 12 the bullets keep getting a little faster, up to a third more.
    function speed(lv) { return (150 + 14 * Math.min(lv, 12)) * (1 + Math.min(0.35, 0.025 * Math.max(0, lv - 12))); }
    // The twists that join once the patterns stop growing, by the level they come at.
    var TWISTS = [{id: 'pairs', lv: 9, text: {zh: '双重弹幕！', en: 'Two patterns at once!'}},
                  {id: 'split', lv: 11, text: {zh: '分裂弹！', en: 'Bullets that split!'}},
                  {id: 'seek', lv: 13, text: {zh: '追踪弹！', en: 'Seekers!'}},
                  {id: 'surge', lv: 15, text: {zh: '越来越快！', en: 'Faster and faster!'}}];
    function twists(lv) { return TWISTS.filter(function (t) { return lv >= t.lv; }).map(function (t) { return t.id; }); }
    function twistAt(lv) { return TWISTS.filter(function (t) { return t.lv === lv; })[0] || null; }
    // The patterns of one volley at a level: one kind, or two different ones with the 'pairs' twist;
    // with 'seek' a volley of seekers sometimes comes along.
    function volley(lv, rng) {
        var list = kinds(lv), out = [rng.pick(list)], tw = twists(lv);
        if (tw.indexOf('pairs') >= 0 && rng() < 0.5) {
            var other = list.filter(function (k) { return k !== out[0] && k !== 'wall'; });
            if (out[0] !== 'wall' && other.length) out.push(rng.pick(other));
        }
        if (tw.indexOf('seek') >= 0 && rng() < 0.35) out.push('seek');
        return out;
    }

    // Bullets of one pattern: [{x, y, vx, vy, r, c}] (c: colour index).
    function emit(kind, lv, rng, px, py) {
        var out = [], sp = speed(lv), i, n, a;
        function add(x, y, ang, v, c) { out.push({x: x, y: y, vx: Math.cos(ang) * v, vy: Math.sin(ang) * v, r: 6, c: c}); }
        function edge() {
            var s = rng.int(4), u = rng();
            return s === 0 ? [u * W, -8] : s === 1 ? [W + 8, u * H] : s === 2 ? [u * W, H + 8] : [-8, u * H];
        }
        if (kind === 'seek') {
            // Three slow bullets from one corner that steer after the plane for a while.
            var cx0 = rng.pick([20, W - 20]), cy0 = rng.pick([20, H - 20]);
            a = Math.atan2(py - cy0, px - cx0);
            for (i = 0; i < 3; i++) { add(cx0, cy0, a + (i - 1) * 0.5, sp * 0.55, 5); out[i].home = 2.2; out[i].delay = i * 0.25; }
            return out;
        }
        if (kind === 'aimed') {
            n = 2 + Math.min(4, lv);
            var e = edge();
            a = Math.atan2(py - e[1], px - e[0]);
            for (i = 0; i < n; i++) add(e[0], e[1], a + (i - (n - 1) / 2) * 0.09, sp * (1 + i * 0.04), 0);
        } else if (kind === 'rain') {
            n = 6 + 2 * Math.min(lv, 8);
            for (i = 0; i < n; i++) add(rng() * W, -8 - rng() * 120, Math.PI / 2 + rng.range(-0.15, 0.15), sp * rng.range(0.7, 1.1), 1);
        } else if (kind === 'ring') {
            n = 10 + 3 * Math.min(lv, 8);
            var cx = rng.range(80, W - 80), cy = -8;
            var off = rng() * Math.PI * 2;
            for (i = 0; i < n; i++) add(cx, cy, off + Math.PI * 2 * i / n, sp * 0.8, 2);
        } else if (kind === 'spiral') {
            n = 16 + 4 * Math.min(lv, 6);
            var sx = rng.pick([40, W - 40]), sy = 40, turn = rng.pick([-1, 1]);
            for (i = 0; i < n; i++) {
                var b = {x: sx, y: sy, r: 5, c: 3, delay: i * 0.06};
                a = Math.PI / 2 + turn * i * 0.35;
                b.vx = Math.cos(a) * sp * 0.9; b.vy = Math.sin(a) * sp * 0.9;
                out.push(b);
            }
        } else {
            // A wall of bullets across the box with one gap, at least four times the plane's width.
            var gw = Math.max(90, 170 - 10 * lv), g0 = rng.range(20, W - 20 - gw), fromTop = rng() < 0.5;
            for (var x = 6; x < W; x += 22) {
                if (x + 6 > g0 && x - 6 < g0 + gw) continue;
                add(x, fromTop ? -8 : H + 8, fromTop ? Math.PI / 2 : -Math.PI / 2, sp * 0.75, 4);
            }
        }
        // With the 'split' twist, rings and aimed bursts split in three after a moment.
        if (twists(lv).indexOf('split') >= 0 && (kind === 'ring' || kind === 'aimed')) out.forEach(function (b) { b.split = 0.9 + rng() * 0.3; });
        return out;
    }

    // The seekers turn towards the plane at most this fast (radians a second).
    var TURN = 1.6;
    // Moves the bullets one step and checks them against the plane (a dot of radius HIT) over the
    // whole step. Returns {hit, grazes}: a bullet grazes once, when it first comes within GRAZE
    // without hitting; a hit removes the bullet.
    function step(bullets, dt, p0x, p0y, p1x, p1y) {
        var res = {hit: false, grazes: 0};
        var pl = {px: p0x, py: p0y, x: p1x, y: p1y};
        var born = [];
        bullets.forEach(function (b) {
            if (b.delay > 0) { b.delay -= dt; if (b.delay > 0) return; }
            if (b.home > 0) {
                b.home -= dt;
                var v = Math.sqrt(b.vx * b.vx + b.vy * b.vy), a0 = Math.atan2(b.vy, b.vx), want = Math.atan2(p1y - b.y, p1x - b.x);
                var turn = Math.atan2(Math.sin(want - a0), Math.cos(want - a0));
                a0 += Kit.clamp(turn, -TURN * dt, TURN * dt);
                b.vx = Math.cos(a0) * v; b.vy = Math.sin(a0) * v;
            }
            if (b.split > 0) {
                b.split -= dt;
                if (b.split <= 0) {
                    var sv = Math.sqrt(b.vx * b.vx + b.vy * b.vy) * 0.9, sa = Math.atan2(b.vy, b.vx);
                    [-0.45, 0, 0.45].forEach(function (o) { born.push({x: b.x, y: b.y, vx: Math.cos(sa + o) * sv, vy: Math.sin(sa + o) * sv, r: 4, c: b.c}); });
                    b.gone = true;
                    return;
                }
            }
            b.px = b.x; b.py = b.y;
            b.x += b.vx * dt; b.y += b.vy * dt;
            if (Planes.sweep(b, pl, b.r + HIT)) { b.gone = true; res.hit = true; }
            else if (!b.grazed && Planes.sweep(b, pl, b.r + GRAZE)) { b.grazed = true; res.grazes++; }
            if (b.x < -160 || b.x > W + 160 || b.y < -200 || b.y > H + 160) b.gone = true;
        });
        born.forEach(function (b) { bullets.push(b); });
        return res;
    }
    return {W: W, H: H, HIT: HIT, GRAZE: GRAZE, TURN: TURN, level: level, gap: gap, kinds: kinds, speed: speed, twists: twists, twistAt: twistAt,
            volley: volley, emit: emit, step: step};
})();

(function () {
    var R = RulesDodge, W = R.W, H = R.H;
    var COLORS = ['#ff4d6d', '#4cc9f0', '#ffd60a', '#b5179e', '#80ed99', '#ff9e00'];
    var p, bullets, shields, inv, nextT, grazes, saveT, sparks, target, lastLv, banner;

    function save(g) { g.saveRound({t: g.time, shields: shields, grazes: grazes}); saveT = 0; }
    function reset() {
        p = {x: W / 2, y: H * 0.7};
        bullets = []; sparks = []; inv = 1.5; nextT = 1.2; saveT = 0; target = null; lastLv = 1; banner = null;
    }

    Kit.game({
        id: 'game55',
        resumePaused: true,
        title: {zh: '飞机躲避', en: 'Bullet Dodge'},
        subtitle: {zh: '躲开越来越密的弹幕，只有机身中间的光点会被击中', en: 'Dodge ever denser bullets: only the dot in the plane\'s middle can be hit'},
        controls: {zh: '鼠标/触摸拖动或方向键/WASD：移动  按住 Shift：慢速  P：暂停  R：重来  M：声音', en: 'Mouse/drag or arrows/WASD: move  Hold Shift: slow  P: pause  R: restart  M: sound'},
        width: W, height: H, background: '#0d0221', accent: '#ff4d6d',
        sounds: {hit: Kit.sfx.boom, graze: {freq: 1800, dur: 0.03, wave: 'triangle', vol: 0.12}, level: Kit.sfx.score,
                 win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { shields = 3; grazes = 0; reset(); save(this); },
        restore: function (d) {
            if (!d || typeof d.t !== 'number' || !(d.t >= 0 && d.t < 36000) || !(d.shields >= 1 && d.shields <= 3) ||
                !(d.grazes >= 0 && d.grazes === Math.floor(d.grazes))) return false;
            shields = Math.floor(d.shields); grazes = d.grazes;
            reset();
            this.time = d.t;
            lastLv = R.level(d.t);
            return true;
        },
        update: function (dt) {
            var g = this, k = this.keys, x0 = p.x, y0 = p.y;
            var dx = (k.ArrowRight || k.d ? 1 : 0) - (k.ArrowLeft || k.a ? 1 : 0);
            var dy = (k.ArrowDown || k.s ? 1 : 0) - (k.ArrowUp || k.w ? 1 : 0);
            var sp = k.Shift ? 130 : 290;
            if (dx || dy) {
                target = null;
                var n = Math.sqrt(dx * dx + dy * dy);
                p.x += dx / n * sp * dt; p.y += dy / n * sp * dt;
            } else if (target) {
                var tx = target.x - p.x, ty = target.y - p.y, d = Math.sqrt(tx * tx + ty * ty), mv = Math.min(d, 520 * dt);
                if (d > 0) { p.x += tx / d * mv; p.y += ty / d * mv; }
            }
            p.x = Kit.clamp(p.x, 10, W - 10); p.y = Kit.clamp(p.y, 10, H - 10);
            var lv = R.level(this.time);
            if (lv > lastLv) {
                lastLv = lv; g.play('level');
                var tw = R.twistAt(lv);
                if (tw) banner = {text: tw.text, t: 2.2};
            }
            if (banner) { banner.t -= dt; if (banner.t <= 0) banner = null; }
            nextT -= dt;
            if (nextT <= 0) {
                R.volley(lv, g.rng).forEach(function (kind) { bullets = bullets.concat(R.emit(kind, lv, g.rng, p.x, p.y)); });
                nextT = R.gap(lv);
            }
            inv = Math.max(0, inv - dt);
            var res = R.step(bullets, dt, x0, y0, p.x, p.y);
            if (res.grazes) {
                grazes += res.grazes;
                g.play('graze');
                sparks.push({x: p.x, y: p.y, t: 0});
            }
            if (res.hit && inv <= 0) {
                shields--;
                g.play('hit');
                inv = 2;
                bullets = bullets.filter(function (b) { return Kit.dist(b.x, b.y, p.x, p.y) > 140; });
                sparks.push({x: p.x, y: p.y, t: 0, big: true});
                if (shields <= 0) {
                    this.score = Math.floor(this.time * 10) + grazes;
                    g.store.set('last', g.score);
                    g.over({win: false, detail: Kit.format({zh: '坚持了 {s} 秒，擦弹 {n} 次', en: 'Survived {s} s with {n} grazes'}, {s: this.time.toFixed(1), n: grazes})});
                    return;
                }
                save(g);
            }
            bullets = bullets.filter(function (b) { return !b.gone; });
            sparks.forEach(function (s) { s.t += dt; });
            sparks = sparks.filter(function (s) { return s.t < 0.4; });
            this.score = Math.floor(this.time * 10) + grazes;
            saveT += dt;
            if (saveT > 2) save(g);
        },
        onPointerDown: function (p2) { target = {x: p2.x, y: p2.y - (p2.touch ? 50 : 0)}; },
        onPointerMove: function (p2) { if (p2.down || !p2.touch) target = {x: p2.x, y: p2.y - (p2.touch ? 50 : 0)}; },
        draw: function (ctx) {
            var t = this.time;
            ctx.fillStyle = '#0d0221';
            ctx.fillRect(0, 0, W, H);
            // A slowly turning grid of rings, for depth.
            ctx.strokeStyle = '#1f0b4a';
            ctx.lineWidth = 2;
            for (var r = 60; r < 480; r += 60) {
                ctx.beginPath(); ctx.arc(W / 2, H / 2, r + (t * 20) % 60, 0, Math.PI * 2); ctx.stroke();
            }
            ctx.strokeStyle = '#3a0ca3';
            ctx.strokeRect(2, 2, W - 4, H - 4);
            if (!bullets) return;
            sparks.forEach(function (s) {
                ctx.strokeStyle = Kit.rgba(s.big ? '#ff4d6d' : '#ffffff', 1 - s.t / 0.4);
                ctx.lineWidth = 2;
                ctx.beginPath(); ctx.arc(s.x, s.y, (s.big ? 30 : 12) + s.t * 80, 0, Math.PI * 2); ctx.stroke();
            });
            if (!(inv > 0 && Math.floor(t * 12) % 2) || this.state !== 'play') {
                Planes.drawJet(ctx, p.x, p.y, 26, {body: '#f1faee', wing: '#7209b7', glass: '#4cc9f0', flame: '#ff9f1c'}, false, t);
                ctx.fillStyle = '#ffffff';
                ctx.beginPath(); ctx.arc(p.x, p.y, R.HIT + 1, 0, Math.PI * 2); ctx.fill();
                ctx.strokeStyle = '#ff4d6d'; ctx.lineWidth = 1.5; ctx.stroke();
            }
            bullets.forEach(function (b) {
                if (b.delay > 0) return;
                ctx.fillStyle = COLORS[b.c];
                ctx.beginPath(); ctx.arc(b.x, b.y, b.r + 2, 0, Math.PI * 2); ctx.fill();
                if (b.split > 0 || b.home > 0) { ctx.strokeStyle = COLORS[b.c]; ctx.lineWidth = 1.5; ctx.beginPath(); ctx.arc(b.x, b.y, b.r + 5, 0, Math.PI * 2); ctx.stroke(); }
                ctx.fillStyle = '#ffffff';
                ctx.beginPath(); ctx.arc(b.x, b.y, b.r * 0.5, 0, Math.PI * 2); ctx.fill();
            });
            Kit.fitText(ctx, Kit.format({zh: '{s} 秒', en: '{s} s'}, {s: t.toFixed(1)}), W / 2, 24, 160, 22, {weight: 'bold', color: '#ffffff'});
            Kit.fitText(ctx, Kit.format({zh: '强度 {n}', en: 'Level {n}'}, {n: R.level(t)}), 14, 24, 120, 18, {align: 'left', weight: 'bold', color: '#4cc9f0'});
            Kit.fitText(ctx, Kit.format({zh: '擦弹 {n}', en: 'Grazes {n}'}, {n: grazes}), 14, 48, 120, 16, {align: 'left', color: '#ffd60a'});
            if (banner && this.state === 'play') {
                var ba = Math.min(1, banner.t);
                ctx.globalAlpha = ba;
                Kit.fillRoundRect(ctx, W * 0.15, H * 0.3 - 28, W * 0.7, 56, 14, 'rgba(13,2,33,0.85)');
                Kit.fitText(ctx, banner.text, W / 2, H * 0.3, W * 0.64, 30, {weight: 'bold', color: '#ffd60a'});
                ctx.globalAlpha = 1;
            }
            for (var i = 0; i < 3; i++) {
                ctx.fillStyle = i < shields ? '#4cc9f0' : '#2b2250';
                ctx.beginPath(); ctx.arc(W - 22 - i * 26, 24, 9, 0, Math.PI * 2); ctx.fill();
            }
        }
    });
})();
