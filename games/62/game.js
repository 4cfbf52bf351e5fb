// 驴子跳跳: a donkey bounces up an endless tower of ledges. It jumps by itself whenever it lands;
// steer it left and right (it wraps around the sides). Blue ledges drift, brown ones crumble after
// one bounce, springs throw it high, carrots are worth points, bees knock it down. The rows are
// made from the round's seed, so a saved climb comes back exactly. Rules in RulesDonkey.

var RulesDonkey = (function () {
    var W = 480, H = 720, GRAVITY = 1500, JUMP = 820, SPRING = 1350, DW = 44, DH = 40, PW = 76, PH = 14, RUN = 380;

    function jumpHeight() { return JUMP * JUMP / (2 * GRAVITY); }
    // How far the donkey can drift sideways while rising from a bounce.
    function reach() { return RUN * JUMP / GRAVITY; }
    function gapAt(k) { return Math.min(170, 84 + k * 0.35); }
    // Past row LATE (where the gaps and the mix of ledges stop changing) the climb reaches the
    // stormy heights of `late` rounds (rounds saved before them keep the old tower): the main
    // ledges narrow, and bands of wind push the donkey sideways, calm and gusty in turn, the gusts
    // blowing right and left by turns.
    var LATE = 250, WIND = 90, WIND_MAX = 150, BAND = 2400, LATE_H = 0;
    for (var g = 1; g <= LATE; g++) LATE_H += gapAt(g);
    function windAt(height, late) {
        if (!late || height < LATE_H) return 0;
        var b = Math.floor((height - LATE_H) / BAND);
        var w = Math.min(WIND_MAX, WIND + 10 * Math.floor(b / 2)); // each gusty band a little stronger
        return b % 2 === 0 ? 0 : b % 4 === 1 ? w : -w;
    }
    function ledgeWidth(k, late) { return late && k > LATE ? Math.max(54, PW - (k - LATE) * 0.15) : PW; }
    // Row k: one main ledge always reachable from row k-1, sometimes a crumbling decoy, a carrot or a
    // bee. Rows are made in order from the seed and kept, so a row is the same every time it is asked.
    var made = {seed: -1, late: false, rows: []};
    function makeRow(seed, k, prev, late) {
        var r = Kit.rng((seed * 15485863 + k * 32452843) >>> 0);
        if (k === 0) return {k: 0, y: 0, main: {id: '0m', x: 0, w: W, kind: 'plain', amp: 0, phase: 0}, extra: null, carrot: null, bee: null};
        var y = prev.y - gapAt(k);
        var lvl = Math.min(1, k / 250), kind = 'plain';
        if (k > 5) {
            var p = r();
            if (p < 0.08) kind = 'spring'; else if (p < 0.08 + 0.35 * lvl + 0.05) kind = 'drift';
        }
        // A wind blowing against the way to go leaves less room for drifting ledges and wide steps.
        var wind = Math.max(Math.abs(windAt(-prev.y, late)), Math.abs(windAt(-y, late)));
        var amp = kind === 'drift' ? (40 + r() * 50) * (wind ? 0.5 : 1) : 0;
        // A drifting ledge (this one or the last) eats into the sideways step allowed.
        var span = Math.max(30, Math.min(reach() * 0.8 * Math.min(1, (RUN - wind) / (RUN - WIND)), 120 + k) - amp - prev.main.amp);
        var x = (k === 1 ? W / 2 - PW / 2 : prev.main.x) + (r() * 2 - 1) * span;
        x = ((x % W) + W) % W;
        if (x > W - PW) x = k % 2 ? W - PW : 0;
        var out = {k: k, y: y, main: {id: k + 'm', x: x, kind: kind, amp: amp, phase: r() * 6}, extra: null, carrot: null, bee: null};
        if (ledgeWidth(k, late) < PW) out.main.size = ledgeWidth(k, late);
        if (k > 8 && r() < 0.25 + 0.3 * lvl) {
            var ex = (x + PW + 60 + r() * (W - 2 * PW - 120)) % (W - PW);
            out.extra = {id: k + 'x', x: ex, kind: 'crumble', amp: 0, phase: 0};
        }
        if (r() < 0.22) out.carrot = {id: k + 'c', x: x + PW / 2 - 10, y: y - 46, w: 20, h: 30};
        if (k > 30 && r() < 0.05 + 0.12 * lvl) out.bee = {id: k + 'b', y: y - gapAt(k) / 2 - 10, speed: 70 + r() * 80 * (1 + lvl), phase: r() * W};
        return out;
    }
    function row(seed, k, late) {
        late = late === true;
        if (made.seed !== seed || made.late !== late) made = {seed: seed, late: late, rows: []};
        while (made.rows.length <= k) made.rows.push(makeRow(seed, made.rows.length, made.rows[made.rows.length - 1], late));
        return made.rows[k];
    }
    // Where a ledge is at time t (the drifting ones swing about their place).
    function ledgeBox(p, y, t) {
        return {id: p.id, x: p.x + (p.amp ? Math.sin(t * 1.3 + p.phase) * p.amp : 0), y: y, w: p.w || p.size || PW, h: PH, oneWay: true, kind: p.kind};
    }
    function beeBox(b, t) {
        var span = W + 60, x = ((b.phase + b.speed * t) % span + span) % span - 30;
        return {id: b.id, x: x - 16, y: b.y - 12, w: 32, h: 24};
    }
    function fresh(seed) {
        return {seed: seed, x: W / 2 - DW / 2, y: -DH, vx: 0, vy: -JUMP, t: 0, top: 0, carrots: 0, gone: [], cam: -H + 160, late: true};
    }
    // The rows on and near the screen.
    function rows(s) {
        var k = 0;
        while (row(s.seed, k, s.late).y > s.cam - 200) k++;
        var out = [];
        for (; k >= 0 && row(s.seed, k, s.late).y < s.cam + H + 200; k--) out.push(row(s.seed, k, s.late));
        return out.reverse();
    }
    // One step: {landed, bounced, spring, crumbled, carrot, bee, lost}.
    function step(s, list, dt, steer) {
        s.t += dt;
        var solids = [], carrots = [], bees = [];
        list.forEach(function (r) {
            [r.main, r.extra].forEach(function (p) { if (p && s.gone.indexOf(p.id) < 0) solids.push(ledgeBox(p, r.y, s.t)); });
            if (r.carrot && s.gone.indexOf(r.carrot.id) < 0) carrots.push(r.carrot);
            if (r.bee && s.gone.indexOf(r.bee.id) < 0) bees.push(beeBox(r.bee, s.t));
        });
        var b = {x: s.x, y: s.y, w: DW, h: DH, vx: (steer || 0) * RUN + windAt(-s.y, s.late === true), vy: s.vy + GRAVITY * dt};
        var from = Platform.box(b);
        var res = Platform.move(b, solids, dt), out = {};
        s.x = b.x; s.y = b.y; s.vy = b.vy; s.vx = b.vx;
        if (s.x + DW / 2 < 0) s.x += W; else if (s.x + DW / 2 > W) s.x -= W;
        if (res.ground) {
            out.landed = res.ground;
            s.vy = res.ground.kind === 'spring' ? -SPRING : -JUMP;
            if (res.ground.kind === 'spring') out.spring = true;
            if (res.ground.kind === 'crumble') { s.gone.push(res.ground.id); out.crumbled = res.ground; }
        }
        var got = Platform.touched(from, b, carrots);
        if (got.length) { s.gone.push(got[0].id); s.carrots++; out.carrot = got[0]; }
        var stung = Platform.touched(from, b, bees);
        if (stung.length) { s.gone.push(stung[0].id); out.bee = stung[0]; s.vy = Math.max(s.vy, 300); }
        s.top = Math.max(s.top, -s.y);
        s.cam = Math.min(s.cam, s.y - H * 0.45);
        if (s.y > s.cam + H + 20) out.lost = true;
        if (s.gone.length > 60) s.gone = s.gone.slice(-40);
        return out;
    }
    function score(s) { return Math.floor(s.top / 10) + s.carrots * 50; }
    // The round a save holds (checked with valid first); one saved before `late` existed keeps
    // the tower it had.
    function load(d) {
        var s = fresh(d.seed);
        for (var k in s) if (k in d) s[k] = d[k];
        s.late = d.late === true;
        return s;
    }
    function valid(d) {
        return !!d && d.seed >= 0 && [d.x, d.y, d.vy, d.t, d.top, d.cam].every(function (v) { return typeof v === 'number' && isFinite(v); }) &&
            d.carrots >= 0 && Array.isArray(d.gone) && d.y < d.cam + H;
    }
    return {W: W, H: H, DW: DW, DH: DH, PW: PW, PH: PH, JUMP: JUMP, GRAVITY: GRAVITY, RUN: RUN, LATE: LATE, LATE_H: LATE_H, WIND: WIND, WIND_MAX: WIND_MAX,
            windAt: windAt, ledgeWidth: ledgeWidth, jumpHeight: jumpHeight, reach: reach, gapAt: gapAt,
            row: row, ledgeBox: ledgeBox, beeBox: beeBox, fresh: fresh, rows: rows, step: step, score: score, valid: valid, load: load};
})();

(function () {
    var R = RulesDonkey, W = R.W, H = R.H;
    var s, target = null, saveAcc = 0, puffs = [], idleT = 0, face = 1, banner = 0;

    function save(g) { g.saveRound(s); }
    function drawDonkey(ctx, x, y, squash, dir) {
        ctx.save();
        ctx.translate(x + R.DW / 2, y + R.DH);
        ctx.scale(dir, 1 - squash);
        ctx.fillStyle = '#9c8b7a';
        ctx.fillRect(-16, -12, 5, 12); ctx.fillRect(10, -12, 5, 12);
        Kit.fillRoundRect(ctx, -22, -30, 40, 22, 10, '#a89584');
        ctx.fillStyle = '#6d5d4f'; ctx.fillRect(-24, -28, 6, 12);
        // Head with a pale muzzle and two long ears.
        ctx.save();
        ctx.translate(14, -34);
        ctx.rotate(-0.35);
        Kit.fillRoundRect(ctx, -6, -12, 18, 26, 8, '#a89584');
        Kit.fillRoundRect(ctx, -5, 6, 18, 12, 6, '#e8dccd');
        ctx.fillStyle = '#8a7868';
        ctx.beginPath(); ctx.ellipse(-2, -18, 4, 11, -0.3, 0, Math.PI * 2); ctx.fill();
        ctx.beginPath(); ctx.ellipse(8, -18, 4, 11, 0.3, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#222'; ctx.fillRect(5, -4, 3, 3);
        ctx.restore();
        ctx.fillStyle = '#4a3f36'; ctx.fillRect(6, -42, 4, 14);
        ctx.restore();
    }
    function drawLedge(ctx, b) {
        var col = {plain: '#5cb85c', drift: '#4da3ff', crumble: '#b07a45', spring: '#5cb85c'}[b.kind];
        Kit.fillRoundRect(ctx, b.x, b.y, b.w, b.h, 7, col);
        ctx.fillStyle = Kit.rgba('#ffffff', 0.35); ctx.fillRect(b.x + 6, b.y + 3, b.w - 12, 3);
        if (b.kind === 'crumble') { ctx.strokeStyle = '#6e4a26'; ctx.lineWidth = 2; ctx.beginPath(); ctx.moveTo(b.x + 25, b.y); ctx.lineTo(b.x + 32, b.y + 8); ctx.lineTo(b.x + 28, b.y + 14); ctx.moveTo(b.x + 52, b.y); ctx.lineTo(b.x + 46, b.y + 14); ctx.stroke(); }
        if (b.kind === 'spring') {
            ctx.strokeStyle = '#c0c6d4'; ctx.lineWidth = 3; ctx.beginPath();
            for (var i = 0; i < 4; i++) { ctx.moveTo(b.x + 30, b.y - i * 4); ctx.lineTo(b.x + 46, b.y - i * 4 - 2); }
            ctx.stroke();
            Kit.fillRoundRect(ctx, b.x + 26, b.y - 18, 24, 5, 2, '#ff5e5e');
        }
    }

    Kit.game({
        id: 'game62',
        resumePaused: true,
        title: {zh: '驴子跳跳', en: 'Donkey Hop'},
        subtitle: {zh: '驴子落地就起跳，左右操控它越跳越高；棕色台阶会碎，小心蜜蜂', en: 'The donkey bounces on every ledge; steer it ever higher. Brown ledges crumble; mind the bees'},
        controls: {zh: '←→/AD/按住左右半屏：移动（穿过边缘）  P：暂停  R：重来  M：声音', en: '←→/AD/hold left or right half: steer (wraps)  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#cfeefd', accent: '#e07b39', panel: '#3b5d7a',
        sounds: {hop: {freq: 360, to: 620, dur: 0.08, wave: 'triangle', vol: 0.3}, spring: {freq: 300, to: 1200, dur: 0.25, wave: 'square', vol: 0.25},
                 crumble: Kit.sfx.hit, carrot: Kit.sfx.score, bee: Kit.sfx.boom, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { s = R.fresh(Math.floor(this.rng() * 1e6)); puffs = []; target = null; banner = 0; save(this); },
        restore: function (d) {
            if (!R.valid(d)) return false;
            s = R.load(d);
            return true;
        },
        update: function (dt) {
            var g = this, steer = (this.keys.ArrowRight || this.keys.d ? 1 : 0) - (this.keys.ArrowLeft || this.keys.a ? 1 : 0);
            if (!steer && target !== null) steer = target > W / 2 ? 1 : -1;
            if (steer) face = steer;
            var was = s.top, out = R.step(s, R.rows(s), dt, steer);
            if (s.late && was < R.LATE_H && s.top >= R.LATE_H) banner = 4;
            banner = Math.max(0, banner - dt);
            if (out.landed) { g.play(out.spring ? 'spring' : 'hop'); puffs.push({x: s.x + R.DW / 2, y: s.y + R.DH, t: 0, c: out.crumbled ? '#b07a45' : '#ffffff'}); }
            if (out.crumbled) g.play('crumble');
            if (out.carrot) g.play('carrot');
            if (out.bee) g.play('bee');
            g.score = R.score(s);
            if (out.lost) {
                g.over({win: false, detail: Kit.format({zh: '爬到 {h} 米，胡萝卜 {c}', en: '{h} m high, {c} carrots'}, {h: Math.floor(s.top / 10), c: s.carrots})});
                return;
            }
            puffs.forEach(function (p) { p.t += dt; });
            puffs = puffs.filter(function (p) { return p.t < 0.4; });
            saveAcc += dt;
            if (saveAcc > 1.5 || out.carrot || out.crumbled) { saveAcc = 0; save(g); }
        },
        idle: function (dt) { idleT += dt; },
        onPointerDown: function (p) { target = p.x; },
        onPointerMove: function (p) { if (p.down) target = p.x; },
        onPointerUp: function () { target = null; },
        draw: function (ctx) {
            var cam = s ? s.cam : 0;
            var sky = ctx.createLinearGradient(0, 0, 0, H);
            var high = Kit.clamp(-cam / 30000, 0, 1);
            sky.addColorStop(0, Kit.mix('#8fd3fe', '#1b1f4a', high)); sky.addColorStop(1, Kit.mix('#eaf8ff', '#6b5ca5', high));
            ctx.fillStyle = sky; ctx.fillRect(0, 0, W, H);
            // Clouds drift past at a third of the climbing speed.
            for (var i = 0; i < 6; i++) {
                var cy = ((i * 260 - cam / 3) % (H + 200) + H + 200) % (H + 200) - 100, cx = (i * 173) % (W - 120) + 20;
                ctx.fillStyle = Kit.rgba('#ffffff', 0.7);
                ctx.beginPath(); ctx.arc(cx, cy, 26, 0, Math.PI * 2); ctx.arc(cx + 30, cy - 10, 32, 0, Math.PI * 2); ctx.arc(cx + 62, cy, 24, 0, Math.PI * 2); ctx.fill();
            }
            if (!s) {
                ctx.fillStyle = '#7bc96f'; ctx.fillRect(0, H - 60, W, 60);
                var hop = Math.abs(Math.sin(idleT * 3)) * 140;
                drawDonkey(ctx, W / 2 - R.DW / 2, H - 60 - R.DH - hop, 0, 1);
                return;
            }
            ctx.save();
            ctx.translate(0, -cam);
            if (cam > -H - 200) { ctx.fillStyle = '#7bc96f'; ctx.fillRect(0, 0, W, 400); ctx.fillStyle = '#5fae55'; ctx.fillRect(0, 0, W, 8); }
            R.rows(s).forEach(function (r) {
                [r.main, r.extra].forEach(function (p) { if (p && p.w === undefined && s.gone.indexOf(p.id) < 0) drawLedge(ctx, R.ledgeBox(p, r.y, s.t)); });
                if (r.carrot && s.gone.indexOf(r.carrot.id) < 0) {
                    var c = r.carrot;
                    ctx.fillStyle = '#ff8c1a'; ctx.beginPath(); ctx.moveTo(c.x + 3, c.y + 8); ctx.lineTo(c.x + 17, c.y + 8); ctx.lineTo(c.x + 10, c.y + 30); ctx.fill();
                    ctx.fillStyle = '#3fae49'; ctx.beginPath(); ctx.ellipse(c.x + 7, c.y + 3, 3, 7, -0.4, 0, Math.PI * 2); ctx.ellipse(c.x + 13, c.y + 3, 3, 7, 0.4, 0, Math.PI * 2); ctx.fill();
                }
                if (r.bee && s.gone.indexOf(r.bee.id) < 0) {
                    var b = R.beeBox(r.bee, s.t);
                    ctx.fillStyle = Kit.rgba('#ffffff', 0.8); ctx.beginPath(); ctx.ellipse(b.x + 12, b.y + 2, 8, 6, -0.5, 0, Math.PI * 2); ctx.ellipse(b.x + 22, b.y + 2, 8, 6, 0.5, 0, Math.PI * 2); ctx.fill();
                    ctx.fillStyle = '#ffcc00'; ctx.beginPath(); ctx.ellipse(b.x + 16, b.y + 14, 16, 10, 0, 0, Math.PI * 2); ctx.fill();
                    ctx.fillStyle = '#222'; ctx.fillRect(b.x + 10, b.y + 5, 5, 18); ctx.fillRect(b.x + 19, b.y + 5, 5, 18);
                }
            });
            puffs.forEach(function (p) { ctx.fillStyle = Kit.rgba(p.c, 0.6 * (1 - p.t / 0.4)); ctx.beginPath(); ctx.arc(p.x - 14 - p.t * 50, p.y, 6 + p.t * 20, 0, Math.PI * 2); ctx.arc(p.x + 14 + p.t * 50, p.y, 6 + p.t * 20, 0, Math.PI * 2); ctx.fill(); });
            var squash = s.vy < -R.JUMP * 0.8 ? 0.15 : 0;
            drawDonkey(ctx, s.x, s.y, squash, face);
            if (s.x < 0) drawDonkey(ctx, s.x + W, s.y, squash, face);
            if (s.x + R.DW > W) drawDonkey(ctx, s.x - W, s.y, squash, face);
            ctx.restore();
            // Streaks blow across the view where the wind blows, and the HUD says which way.
            var wind = R.windAt(-s.y, s.late === true);
            if (wind) {
                ctx.strokeStyle = Kit.rgba('#ffffff', 0.45); ctx.lineWidth = 2;
                for (var st = 0; st < 9; st++) {
                    var sx = ((st * 131 + s.t * wind * 3) % (W + 120) + W + 120) % (W + 120) - 60, sy = (st * 83 + 40) % (H - 80) + 60;
                    ctx.beginPath(); ctx.moveTo(sx, sy); ctx.lineTo(sx - Math.sign(wind) * 46, sy); ctx.stroke();
                }
                Kit.fillRoundRect(ctx, W - 130, 10, 120, 36, 10, Kit.rgba('#2c465c', 0.9));
                Kit.fitText(ctx, wind > 0 ? {zh: '风 →', en: 'Wind →'} : {zh: '← 风', en: '← Wind'}, W - 70, 29, 104, 20, {weight: 'bold', color: '#ffe08a'});
            }
            if (banner > 0) {
                Kit.fillRoundRect(ctx, 30, 70, W - 60, 110, 16, 'rgba(27,31,74,0.92)');
                Kit.fitText(ctx, {zh: '风暴高空！', en: 'Stormy heights!'}, W / 2, 100, W - 90, 28, {weight: 'bold', color: '#ffe08a'});
                Kit.fitText(ctx, {zh: '阵风把驴子吹向一边，台阶越来越窄', en: 'Gusts push the donkey sideways; the ledges grow narrower'}, W / 2, 146, W - 90, 18, {lines: 2, color: '#ffffff'});
            }
            Kit.fillRoundRect(ctx, 10, 10, 260, 36, 10, Kit.rgba('#2c465c', 0.9));
            Kit.fitText(ctx, Kit.format({zh: '{h} 米  胡萝卜 {c}', en: '{h} m  Carrots {c}'}, {h: Math.floor(s.top / 10), c: s.carrots}), 140, 29, 240, 20, {weight: 'bold', color: '#ffffff'});
        }
    });
})();
