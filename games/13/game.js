// 跑酷小游戏: an endless rooftop runner. The runner speeds up as the distance grows; jump (twice
// in the air) over hurdles and gaps, slide under the bars, collect coins. Three hearts; a fall or a
// crash costs one. The track is made chunk by chunk from the round's seed, so a saved round comes
// back exactly. Rules in RulesRunner (tested by rules.test.js); movement in the platform genre file.

var RulesRunner = (function () {
    var W = 800, H = 450, GROUND = 370, CHUNK = 900, GRAVITY = 2300, JUMP = 760;
    var STAND = 56, SLIDE = 28, WIDTH = 30;

    var TOP = 640, TOP_X = (TOP - 280) / 0.011, LATE = Math.ceil(TOP_X / CHUNK);
    function speedAt(x) { return Math.min(TOP, 280 + Math.max(0, x) * 0.011); }
    function airTime() { return 2 * JUMP / GRAVITY; }
    // In the air with both jumps, the second at the top of the first.
    function doubleAirTime() {
        var v2 = JUMP * 0.85, high = (JUMP * JUMP + v2 * v2) / (2 * GRAVITY);
        return JUMP / GRAVITY + v2 / GRAVITY + Math.sqrt(2 * high / GRAVITY);
    }

    // Chunk i of the track for a seed: ground pieces, hurdles and bars (hazards), one-way ledges and
    // coins. Gaps are never wider than a single jump covers at the chunk's speed. Once the runner is
    // at top speed (`late` tracks; rounds saved before it existed keep the old track) two more
    // things come: wide gaps that only the double jump clears, and a hurdle with a bar close behind
    // it (jump, then slide as soon as the feet are down), more of them the further the run goes.
    function chunk(seed, i, late) {
        var r = Kit.rng((seed * 7919 + i * 104729) >>> 0), x0 = i * CHUNK, x1 = x0 + CHUNK;
        var c = {i: i, ground: [], hazards: [], ledges: [], coins: []};
        var sp = speedAt(x0), cursor = x0 + 120, groundFrom = x0, n = 0;
        function coin(x, y) { c.coins.push({id: i + ':' + (n++), x: x - 10, y: y - 10, w: 20, h: 20}); }
        while (cursor < x1 - 160) {
            var kind = i < 2 ? 'coins' : r.pick(i < 4 ? ['coins', 'hurdle', 'hurdle', 'gap'] : ['coins', 'hurdle', 'gap', 'bar', 'bar', 'ledge']);
            if (late && i >= LATE && r.chance(Math.min(0.6, 0.3 + (i - LATE) * 0.005))) kind = r.pick(['wide', 'combo']);
            var w = 0;
            if (kind === 'wide') {
                w = Math.round(sp * doubleAirTime() * (0.66 + 0.06 * r()));
                if (cursor + w > x1 - 60) break;
                c.ground.push({x: groundFrom, y: GROUND, w: cursor - groundFrom, h: H - GROUND + 60});
                groundFrom = cursor + w;
                for (var a = 1; a < 4; a++) coin(cursor + w * a / 4, GROUND - 150 - (a === 2 ? 70 : 30));
            } else if (kind === 'combo') {
                var bw = 60 + r.int(40), after = Math.round(sp * 0.95);
                w = 24 + after + bw;
                if (cursor + w > x1 - 60) break;
                c.hazards.push({x: cursor, y: GROUND - 40, w: 24, h: 40, kind: 'hurdle'});
                c.hazards.push({x: cursor + 24 + after, y: GROUND - 400, w: bw, h: 400 - 38, kind: 'bar', pair: true});
                coin(cursor + 12, GROUND - 150);
            } else if (kind === 'gap') {
                w = Math.round(Math.min(sp * airTime() * 0.55, 70 + r() * (40 + i * 12)));
                if (cursor + w > x1 - 60) break;
                c.ground.push({x: groundFrom, y: GROUND, w: cursor - groundFrom, h: H - GROUND + 60});
                groundFrom = cursor + w;
                coin(cursor + w / 2, GROUND - 120);
            } else if (kind === 'hurdle') {
                w = 22 + r.int(18);
                var h = 34 + r.int(16);
                c.hazards.push({x: cursor, y: GROUND - h, w: w, h: h, kind: 'hurdle'});
            } else if (kind === 'bar') {
                w = 60 + r.int(60);
                c.hazards.push({x: cursor, y: GROUND - 400, w: w, h: 400 - 38, kind: 'bar'});
                for (var k = 0; k < 3; k++) coin(cursor + w / 2 + (k - 1) * 26, GROUND - 14);
            } else if (kind === 'ledge') {
                w = 160 + r.int(120);
                c.ledges.push({x: cursor, y: GROUND - 110, w: w, h: 14, oneWay: true});
                for (var q = 20; q < w - 10; q += 30) coin(cursor + q, GROUND - 140);
            } else {
                w = 120;
                for (var m = 0; m < 5; m++) coin(cursor + m * 30, GROUND - 30 - Math.sin(m / 4 * Math.PI) * 60);
            }
            cursor += w + sp * 0.75 + r() * 220;
        }
        c.ground.push({x: groundFrom, y: GROUND, w: x1 - groundFrom, h: H - GROUND + 60});
        return c;
    }

    function fresh(seed) {
        return {seed: seed, x: 160, y: GROUND - STAND, vy: 0, air: 0, slide: 0, hearts: 3, coins: 0, hurt: 0, taken: [], late: true};
    }
    function body(s) {
        var h = s.slide > 0 ? SLIDE : STAND;
        return {x: s.x, y: s.y + STAND - h, w: WIDTH, h: h};
    }
    function jump(s) {
        if (s.air >= 2) return false;
        s.vy = -JUMP * (s.air ? 0.85 : 1);
        s.air++;
        s.slide = 0;
        return true;
    }
    function slide(s) {
        if (s.air) { s.vy = Math.max(s.vy, JUMP * 0.8); return; } // a dive back down
        s.slide = 0.6;
    }

    // Advances the runner by dt against the chunks: {hit, fell, got: [coins]}.
    function step(s, chunks, dt) {
        var solids = [], hazards = [], coins = [];
        chunks.forEach(function (c) { solids.push.apply(solids, c.ground.concat(c.ledges)); hazards.push.apply(hazards, c.hazards); coins.push.apply(coins, c.coins); });
        var b = body(s), from = Platform.box(b);
        b.vx = speedAt(s.x);
        b.vy = s.vy + GRAVITY * dt;
        var res = Platform.move(b, solids, dt);
        s.x = b.x;
        s.y = b.y - (STAND - b.h);
        s.vy = b.vy;
        if (res.ground) s.air = 0; else if (!s.air) s.air = 1;
        // Standing up under a bar is a crash too: the sweep below covers the full height again.
        s.slide = Math.max(0, s.slide - dt);
        s.hurt = Math.max(0, s.hurt - dt);
        var out = {hit: null, fell: false, got: []};
        var now = body(s);
        if (s.hurt === 0) {
            var hit = Platform.touched(from, now, hazards);
            if (hit.length) out.hit = hit[0];
        }
        Platform.touched(from, now, coins).forEach(function (c) {
            if (s.taken.indexOf(c.id) < 0) { s.taken.push(c.id); s.coins++; out.got.push(c); }
        });
        if (s.y > H + 40) out.fell = true;
        return out;
    }
    // Back on the track after a fall: the start of the next ground piece ahead, from above.
    function respawn(s, chunks) {
        var best = null;
        chunks.forEach(function (c) { c.ground.forEach(function (g) { if (g.x + g.w > s.x + 80 && (!best || g.x < best.x)) best = g; }); });
        if (best) s.x = Math.max(best.x + 20, s.x);
        s.y = GROUND - STAND - 120;
        s.vy = 0;
        s.air = 1;
        s.hurt = 1.5;
    }
    function score(s) { return Math.floor(s.x / 10) + s.coins * 10; }
    // The round a save holds (checked with valid first); one saved before `late` existed keeps
    // the track it had.
    function load(d) {
        var s = fresh(d.seed);
        for (var k in s) if (k in d) s[k] = d[k];
        s.late = d.late === true;
        return s;
    }
    function valid(d) {
        return !!d && d.seed >= 0 && d.x >= 0 && isFinite(d.x) && isFinite(d.y) && isFinite(d.vy) && d.hearts >= 1 && d.hearts <= 3 &&
            d.coins >= 0 && Array.isArray(d.taken) && d.taken.every(function (t) { return typeof t === 'string'; });
    }
    return {W: W, H: H, GROUND: GROUND, CHUNK: CHUNK, STAND: STAND, SLIDE: SLIDE, WIDTH: WIDTH, GRAVITY: GRAVITY, JUMP: JUMP,
            TOP_X: TOP_X, LATE: LATE, speedAt: speedAt, airTime: airTime, doubleAirTime: doubleAirTime, chunk: chunk, fresh: fresh, body: body, jump: jump, slide: slide, step: step,
            respawn: respawn, score: score, valid: valid, load: load};
})();

(function () {
    var R = RulesRunner, W = R.W, H = R.H;
    var s, chunks = {}, saveAcc = 0, sparks = [], runT = 0, banner = 0;

    function near() {
        var first = Math.floor((s.x - 300) / R.CHUNK), list = [];
        for (var i = Math.max(0, first); i <= first + 2; i++) {
            if (!chunks[i]) chunks[i] = R.chunk(s.seed, i, s.late === true);
            var c = chunks[i];
            c.coins = c.coins.filter(function (k) { return s.taken.indexOf(k.id) < 0; });
            list.push(c);
        }
        for (var k in chunks) if (+k < first - 1) delete chunks[k];
        // Keep the taken list short: ids of chunks left behind are no longer needed.
        s.taken = s.taken.filter(function (id) { return +id.split(':')[0] >= first; });
        return list;
    }
    function save(g) { g.saveRound(s); }

    function drawRunner(ctx, x, y, sliding, t, blink) {
        if (blink && Math.floor(t * 12) % 2) return;
        ctx.save();
        ctx.translate(x, y);
        ctx.lineCap = 'round';
        if (sliding) {
            ctx.strokeStyle = '#2a2f45'; ctx.lineWidth = 7;
            ctx.beginPath(); ctx.moveTo(4, 24); ctx.lineTo(30, 26); ctx.stroke();
            Kit.fillRoundRect(ctx, 2, 8, 30, 16, 8, '#ff7a2f');
            ctx.fillStyle = '#ffd7b0'; ctx.beginPath(); ctx.arc(34, 12, 9, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#1fb5a3'; ctx.fillRect(28, 2, 16, 5);
        } else {
            var a = Math.sin(t * 16) * 0.8;
            ctx.strokeStyle = '#2a2f45'; ctx.lineWidth = 7;
            ctx.beginPath(); ctx.moveTo(15, 36); ctx.lineTo(15 + Math.sin(a) * 14, 55); ctx.stroke();
            ctx.beginPath(); ctx.moveTo(15, 36); ctx.lineTo(15 - Math.sin(a) * 14, 55); ctx.stroke();
            Kit.fillRoundRect(ctx, 5, 14, 22, 26, 8, '#ff7a2f');
            ctx.strokeStyle = '#ffd7b0'; ctx.lineWidth = 5;
            ctx.beginPath(); ctx.moveTo(16, 20); ctx.lineTo(16 - Math.sin(a) * 12, 34); ctx.stroke();
            ctx.fillStyle = '#ffd7b0'; ctx.beginPath(); ctx.arc(17, 8, 9, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#1fb5a3'; ctx.fillRect(8, -2, 20, 5); ctx.fillRect(22, 0, 10, 3);
            ctx.fillStyle = '#2a2f45'; ctx.fillRect(21, 6, 3, 3);
        }
        ctx.restore();
    }

    Kit.game({
        id: 'game13',
        resumePaused: true,
        title: {zh: '跑酷小游戏', en: 'Rooftop Run'},
        subtitle: {zh: '跳过栏杆和缺口，滑过横杆，收集金币；越跑越快', en: 'Jump hurdles and gaps, slide under bars, grab coins; it keeps getting faster'},
        controls: {zh: '空格/↑/点击：跳（可二段跳）  ↓/下滑：滑铲  P：暂停  R：重来  M：声音', en: 'Space/↑/tap: jump (twice)  ↓/swipe down: slide  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#231942', accent: '#ff7a2f', panel: '#2e2352',
        sounds: {jump: Kit.sfx.jump, coin: Kit.sfx.score, hit: Kit.sfx.hit, fall: Kit.sfx.boom, lose: Kit.sfx.lose, click: Kit.sfx.click,
                 slide: {freq: 300, to: 120, dur: 0.12, wave: 'noise', vol: 0.25}},

        newRound: function () {
            chunks = {};
            sparks = [];
            banner = 0;
            s = R.fresh(Math.floor(this.rng() * 1e6));
            save(this);
        },
        restore: function (d) {
            if (!R.valid(d)) return false;
            chunks = {};
            sparks = [];
            s = R.load(d);
            return true;
        },
        update: function (dt) {
            var g = this;
            runT += dt;
            if ((this.keys.ArrowDown || this.keys.s) && !s.air) s.slide = Math.max(s.slide, 0.1);
            var was = s.x, res = R.step(s, near(), dt);
            if (s.late && was < R.TOP_X && s.x >= R.TOP_X) banner = 4;
            banner = Math.max(0, banner - dt);
            res.got.forEach(function (c) { sparks.push({x: c.x + 10, y: c.y + 10, t: 0}); g.play('coin'); });
            if (res.fell || res.hit) {
                s.hearts--;
                g.play(res.fell ? 'fall' : 'hit');
                if (s.hearts <= 0) {
                    g.score = R.score(s);
                    g.over({win: false, detail: Kit.format({zh: '跑了 {d} 米，金币 {c}', en: '{d} m run, {c} coins'}, {d: Math.floor(s.x / 10), c: s.coins})});
                    return;
                }
                if (res.fell) R.respawn(s, near()); else s.hurt = 1.5;
                save(g);
            }
            g.score = R.score(s);
            sparks.forEach(function (p) { p.t += dt; });
            sparks = sparks.filter(function (p) { return p.t < 0.5; });
            saveAcc += dt;
            if (saveAcc > 2) { saveAcc = 0; save(g); }
        },
        idle: function (dt) { runT += dt; },
        onKey: function (k) {
            if (k === ' ' || k === 'ArrowUp' || k === 'w') { if (R.jump(s)) this.play('jump'); }
            if (k === 'ArrowDown' || k === 's') { R.slide(s); this.play('slide'); }
        },
        onTap: function (p) { if (R.jump(s)) this.play('jump'); },
        onSwipe: function (dir) {
            if (dir === 'down') { R.slide(s); this.play('slide'); } else if (dir === 'up' && R.jump(s)) this.play('jump');
        },
        draw: function (ctx) {
            // Night falls over the city once the runner is at top speed.
            var sky = ctx.createLinearGradient(0, 0, 0, H), night = s && s.late ? Kit.clamp((s.x - R.TOP_X) / 8000, 0, 1) : 0;
            sky.addColorStop(0, Kit.mix('#231942', '#0b0a1f', night)); sky.addColorStop(0.6, Kit.mix('#9f3a6e', '#2b2159', night)); sky.addColorStop(1, Kit.mix('#ff9e5e', '#5a3f8c', night));
            ctx.fillStyle = sky;
            ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = Kit.mix('#ffd66b', '#f1f0ff', night);
            ctx.beginPath(); ctx.arc(620, 250 - 150 * night, 70 - 30 * night, 0, Math.PI * 2); ctx.fill();
            var cam = s ? s.x - 180 : runT * 200;
            // Two layers of far towers, scrolling slower than the track.
            [[0.2, '#3b2a63', 140, 7], [0.45, '#4d2f6e', 200, 13]].forEach(function (L) {
                var off = cam * L[0], span = L[2];
                for (var i = Math.floor(off / span) - 1; i < (off + W) / span + 1; i++) {
                    var hh = 90 + ((i * L[3] * 37) % 130 + 130) % 130;
                    ctx.fillStyle = L[1];
                    ctx.fillRect(i * span - off, R.GROUND - hh - (L[0] < 0.3 ? 50 : 0), span * 0.7, hh + 100);
                }
            });
            if (!s) {
                ctx.fillStyle = '#2a2342'; ctx.fillRect(0, R.GROUND, W, H - R.GROUND);
                drawRunner(ctx, 180, R.GROUND - R.STAND, false, runT, false);
                return;
            }
            var list = near();
            ctx.save();
            ctx.translate(-cam, 0);
            list.forEach(function (c) {
                c.ground.forEach(function (gr) {
                    ctx.fillStyle = '#2a2342'; ctx.fillRect(gr.x, gr.y, gr.w, gr.h);
                    ctx.fillStyle = '#5c4a8a'; ctx.fillRect(gr.x, gr.y, gr.w, 8);
                    ctx.fillStyle = '#3a2f5c';
                    for (var wx = gr.x + 30; wx < gr.x + gr.w - 30; wx += 70) ctx.fillRect(wx, gr.y + 30, 26, 20);
                });
                c.ledges.forEach(function (l) {
                    Kit.fillRoundRect(ctx, l.x, l.y, l.w, l.h, 4, '#1fb5a3');
                    ctx.fillStyle = '#157d72'; ctx.fillRect(l.x + 10, l.y + l.h, 6, R.GROUND - l.y - l.h); ctx.fillRect(l.x + l.w - 16, l.y + l.h, 6, R.GROUND - l.y - l.h);
                });
                c.hazards.forEach(function (h) {
                    if (h.kind === 'hurdle') {
                        ctx.fillStyle = '#e63946'; ctx.fillRect(h.x, h.y, h.w, 10);
                        ctx.fillStyle = '#f1faee'; ctx.fillRect(h.x + 3, h.y + 10, 5, h.h - 10); ctx.fillRect(h.x + h.w - 8, h.y + 10, 5, h.h - 10);
                        ctx.fillStyle = '#ffffff'; ctx.fillRect(h.x + h.w / 2 - 4, h.y, 8, 10);
                    } else {
                        ctx.fillStyle = '#394264'; ctx.fillRect(h.x + 6, h.y, 10, h.h); ctx.fillRect(h.x + h.w - 16, h.y, 10, h.h);
                        for (var bx = h.x; bx < h.x + h.w; bx += 20) { ctx.fillStyle = (bx - h.x) % 40 ? '#ffd23f' : '#2a2f45'; ctx.fillRect(bx, h.y + h.h - 22, Math.min(20, h.x + h.w - bx), 22); }
                    }
                });
                c.coins.forEach(function (k) {
                    ctx.fillStyle = '#ffd23f'; ctx.beginPath(); ctx.arc(k.x + 10, k.y + 10, 9, 0, Math.PI * 2); ctx.fill();
                    ctx.fillStyle = '#f4a300'; ctx.fillRect(k.x + 8, k.y + 4, 4, 12);
                });
            });
            sparks.forEach(function (p) { ctx.strokeStyle = Kit.rgba('#ffd23f', 1 - p.t * 2); ctx.lineWidth = 3; ctx.beginPath(); ctx.arc(p.x, p.y, 10 + p.t * 40, 0, Math.PI * 2); ctx.stroke(); });
            var b = R.body(s);
            drawRunner(ctx, b.x, b.y, s.slide > 0, runT, s.hurt > 0);
            ctx.restore();
            Kit.fillRoundRect(ctx, 10, 10, 300, 36, 10, Kit.rgba('#231942', 0.7));
            Kit.fitText(ctx, Kit.format({zh: '{d} 米  金币 {c}', en: '{d} m  Coins {c}'}, {d: Math.floor(s.x / 10), c: s.coins}), 160, 29, 280, 20, {weight: 'bold', color: '#ffffff'});
            if (banner > 0) {
                Kit.fillRoundRect(ctx, 90, 70, W - 180, 96, 16, 'rgba(20,16,46,0.92)');
                Kit.fitText(ctx, {zh: '全速！', en: 'Top speed!'}, W / 2, 98, W - 220, 30, {weight: 'bold', color: '#ffd23f'});
                Kit.fitText(ctx, {zh: '宽缺口要二段跳；跨栏后紧接横杆，落地就滑铲', en: 'Wide gaps need the double jump; a bar right after a hurdle: land, then slide'},
                            W / 2, 138, W - 220, 18, {lines: 2, color: '#ffffff'});
            }
            for (var i = 0; i < 3; i++) {
                var hx = W - 40 - i * 34;
                ctx.fillStyle = i < s.hearts ? '#ff4d6d' : Kit.rgba('#ffffff', 0.25);
                ctx.beginPath(); ctx.arc(hx - 6, 24, 8, 0, Math.PI * 2); ctx.arc(hx + 6, 24, 8, 0, Math.PI * 2); ctx.fill();
                ctx.beginPath(); ctx.moveTo(hx - 14, 27); ctx.lineTo(hx + 14, 27); ctx.lineTo(hx, 42); ctx.fill();
            }
        }
    });
})();
