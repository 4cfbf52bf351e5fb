// 3D飞机躲避: a plane flies down a square tunnel, drawn in perspective. Gates of blocks stand
// across it, a 3×3 grid with at least one cell open; fly through the open ones and through the
// gold rings for points. The tunnel speeds up and the gates close more cells; three hull points.

var RulesTunnel = (function () {
    var PZ = 1.6, GAP = 7, PW = 0.17, PH = 0.09, CELL = 2 / 3, MOVE = 2.0, SLACK = 0.3;

    // Speed (tunnel units a second) after `dist` units.
    function speed(dist) { return Math.min(26, 9 + dist / 55); }
    // Gate i of a round (the same seed gives the same gates): its distance, its closed cells (0–8,
    // row by row from the top left) and, sometimes, a ring in an open cell. prev is gate i − 1:
    // whichever open cell of it the plane flew through, some open cell of this gate can be reached
    // in the time between the two (reopening cells where the draw left none in reach).
    function gate(seed, i, prev) {
        var r = Kit.rng((seed + i * 104729) >>> 0), n = Math.min(8, 3 + Math.floor(i / 6) + r.int(2));
        var cells = r.shuffle([0, 1, 2, 3, 4, 5, 6, 7, 8]);
        var g = {i: i, d: 14 + i * GAP, closed: cells.slice(0, n), ring: -1};
        if (prev) {
            var time = (g.d - prev.d) / speed(g.d - PZ);
            openCells(prev).forEach(function (a) {
                if (openCells(g).some(function (b) { return reachable(a, b, time); })) return;
                var near = g.closed.filter(function (b) { return reachable(a, b, time); });
                var c = near[r.int(near.length)];
                g.closed.splice(g.closed.indexOf(c), 1);
            });
        }
        g.closed.sort();
        var open = openCells(g);
        if (r() < 0.5) g.ring = open[r.int(open.length)];
        return g;
    }
    function openCells(g) {
        var out = [];
        for (var c = 0; c < 9; c++) if (g.closed.indexOf(c) < 0) out.push(c);
        return out;
    }
    // Seconds the plane needs from anywhere it fits in cell a to a place it fits in cell b, flying at
    // MOVE units a second on each axis.
    function moveTime(a, b) {
        var sx = CELL / 2 - PW, sy = CELL / 2 - PH;
        var dx = Math.max(0, Math.abs(a % 3 - b % 3) * CELL - 2 * sx), dy = Math.max(0, Math.abs(Math.floor(a / 3) - Math.floor(b / 3)) * CELL - 2 * sy);
        return Math.max(dx, dy) / MOVE;
    }
    // Can a player who reacts make it from cell a to cell b in `time` seconds? Some of the time
    // goes to seeing the gate and steering, so the move must fit in the rest.
    function reachable(a, b, time) { return moveTime(a, b) <= time * (1 - SLACK); }
    function cellRect(c) {
        var col = c % 3, row = Math.floor(c / 3);
        return {x0: -1 + col * CELL, x1: -1 + (col + 1) * CELL, y0: -1 + row * CELL, y1: -1 + (row + 1) * CELL};
    }
    // Does the plane at (x, y) touch a closed cell of gate g?
    function blocked(g, x, y) {
        return g.closed.some(function (c) {
            var r = cellRect(c);
            return x + PW > r.x0 && x - PW < r.x1 && y + PH > r.y0 && y - PH < r.y1;
        });
    }
    function inRing(g, x, y) {
        if (g.ring < 0) return false;
        var r = cellRect(g.ring);
        return Math.abs(x - (r.x0 + r.x1) / 2) < CELL * 0.4 && Math.abs(y - (r.y0 + r.y1) / 2) < CELL * 0.4;
    }
    // Does gate g pass the plane while the flight goes from dist0 to dist1? The plane is at depth PZ
    // ahead of the eye, so the gate meets it when dist reaches g.d - PZ. Returns the fraction of the
    // step at which it does, or -1.
    function meets(g, dist0, dist1) {
        var at = g.d - PZ;
        if (!(dist0 < at && dist1 >= at)) return -1;
        return (at - dist0) / (dist1 - dist0);
    }
    return {PZ: PZ, GAP: GAP, PW: PW, PH: PH, CELL: CELL, MOVE: MOVE, speed: speed, gate: gate, openCells: openCells, reachable: reachable, cellRect: cellRect, blocked: blocked, inRing: inRing, meets: meets};
})();

(function () {
    var R = RulesTunnel, W = 800, H = 500, F = 330, NEAR = 0.45;
    var seed, dist, lives, rings, px, py, inv, nextGate, lastGate, gates, saveT, target, flash, tilt;

    function proj(x, y, z) { return {x: W / 2 + x * F / z, y: H / 2 + y * F / z}; }
    function fillQuad(ctx, x0, y0, x1, y1, z) {
        var a = proj(x0, y0, z), b = proj(x1, y1, z);
        ctx.fillRect(a.x, a.y, b.x - a.x, b.y - a.y);
    }
    function refill() {
        while (gates.length && gates[0].d - dist < NEAR) gates.shift();
        while (!gates.length || gates[gates.length - 1].d - dist < 70) { lastGate = R.gate(seed, nextGate++, lastGate); gates.push(lastGate); }
    }
    function save(g) { g.saveRound({seed: seed, dist: dist, lives: lives, rings: rings, next: nextGate}); saveT = 0; }
    function setup(d) {
        px = 0; py = 0; inv = 1.5; saveT = 0; target = null; flash = 0; tilt = 0; gates = [];
        nextGate = Math.max(0, Math.ceil((d - 14 + R.PZ) / R.GAP));
        while (nextGate > 0 && 14 + nextGate * R.GAP - d < 6) nextGate++;
        // The gates before the first one shown decide which cells of it stay open.
        lastGate = null;
        for (var i = 0; i < nextGate; i++) lastGate = R.gate(seed, i, lastGate);
        refill();
    }

    Kit.game({
        id: 'game46',
        resumePaused: true,
        title: {zh: '3D飞机躲避', en: 'Tunnel Flight 3D'},
        subtitle: {zh: '在隧道里穿过方块间的空格，钻过金环得分', en: 'Fly through the open cells of every gate; gold rings score'},
        controls: {zh: '方向键/WASD 或鼠标/触摸：移动飞机  P：暂停  R：重来  M：声音', en: 'Arrows/WASD or mouse/touch: move the plane  P: pause  R: restart  M: sound'},
        width: W, height: H, background: '#0b0b1e', accent: '#00f5d4',
        sounds: {ring: Kit.sfx.score, hit: Kit.sfx.boom, pass: {freq: 400, to: 500, dur: 0.05, wave: 'triangle', vol: 0.1},
                 win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            seed = (this.rng() * 1e9) >>> 0;
            dist = 0; lives = 3; rings = 0;
            setup(0);
            save(this);
        },
        restore: function (d) {
            if (!d || typeof d.seed !== 'number' || !(d.dist >= 0 && d.dist < 1e6) || !(d.lives >= 1 && d.lives <= 3) ||
                !(d.rings >= 0 && d.rings === Math.floor(d.rings))) return false;
            seed = d.seed >>> 0; dist = d.dist; lives = Math.floor(d.lives); rings = d.rings;
            setup(dist);
            return true;
        },
        update: function (dt) {
            var g = this, k = this.keys;
            var dx = (k.ArrowRight || k.d ? 1 : 0) - (k.ArrowLeft || k.a ? 1 : 0);
            var dy = (k.ArrowDown || k.s ? 1 : 0) - (k.ArrowUp || k.w ? 1 : 0);
            var x0 = px, y0 = py, mv = R.MOVE * dt;
            if (dx || dy) { target = null; px += dx * mv; py += dy * mv; }
            else if (target) {
                px += Kit.clamp(target.x - px, -mv * 1.3, mv * 1.3);
                py += Kit.clamp(target.y - py, -mv * 1.3, mv * 1.3);
            }
            px = Kit.clamp(px, -1 + R.PW, 1 - R.PW);
            py = Kit.clamp(py, -1 + R.PH, 1 - R.PH);
            tilt = Kit.lerp(tilt, (px - x0) / Math.max(dt, 1e-3) * 0.15, 0.2);
            inv = Math.max(0, inv - dt);
            flash = Math.max(0, flash - dt);
            var d0 = dist, d1 = dist + R.speed(dist) * dt;
            dist = d1;
            for (var i = 0; i < gates.length; i++) {
                var gt = gates[i], s = R.meets(gt, d0, d1);
                if (s < 0) continue;
                var cx = x0 + (px - x0) * s, cy = y0 + (py - y0) * s;
                if (R.blocked(gt, cx, cy)) {
                    if (inv > 0) continue;
                    lives--; inv = 1.5; flash = 0.4;
                    g.play('hit');
                    if (lives <= 0) {
                        g.store.set('last', g.score);
                        g.over({win: false, detail: Kit.format({zh: '飞行 {d} 米，金环 {n} 个', en: '{d} m flown, {n} rings'}, {d: Math.floor(dist), n: rings})});
                        return;
                    }
                } else if (R.inRing(gt, cx, cy)) {
                    rings++; g.score += 50; g.play('ring'); gt.taken = true;
                } else g.play('pass');
            }
            g.score = Math.floor(dist) + rings * 50;
            refill();
            saveT += dt;
            if (saveT > 2) save(g);
        },
        onPointerDown: function (p) { target = {x: (p.x - W / 2) * R.PZ / F, y: (p.y - H / 2) * R.PZ / F}; },
        onPointerMove: function (p) { if (p.down || !p.touch) target = {x: (p.x - W / 2) * R.PZ / F, y: (p.y - H / 2) * R.PZ / F}; },
        draw: function (ctx) {
            ctx.fillStyle = '#0b0b1e';
            ctx.fillRect(0, 0, W, H);
            var d = dist || 0, t = this.time, z;
            // The far end, then the tunnel's walls as frames every two units, far to near.
            var far = proj(-1, -1, 60), far2 = proj(1, 1, 60);
            ctx.fillStyle = '#000000';
            ctx.fillRect(far.x, far.y, far2.x - far.x, far2.y - far.y);
            ctx.strokeStyle = '#3a1d7a';
            ctx.lineWidth = 1.5;
            [[-1, -1], [1, -1], [1, 1], [-1, 1]].forEach(function (c) {
                var a = proj(c[0], c[1], NEAR), b = proj(c[0], c[1], 60);
                ctx.beginPath(); ctx.moveTo(a.x, a.y); ctx.lineTo(b.x, b.y); ctx.stroke();
            });
            for (z = 2 - (d % 2); z < 60; z += 2) {
                if (z < NEAR) continue;
                var a = proj(-1, -1, z), b = proj(1, 1, z), fade = Math.max(0, 1 - z / 60);
                ctx.strokeStyle = Kit.rgba('#9b5de5', 0.15 + 0.6 * fade);
                ctx.lineWidth = 1 + 2 * fade;
                ctx.strokeRect(a.x, a.y, b.x - a.x, b.y - a.y);
            }
            if (!gates) return;
            for (var i = gates.length - 1; i >= 0; i--) {
                var gt = gates[i];
                z = gt.d - d;
                if (z < NEAR || z > 60) continue;
                var fadeG = Math.max(0, 1 - z / 60);
                gt.closed.forEach(function (c) {
                    var r = R.cellRect(c);
                    // The block's side faces (towards the middle), then its front.
                    ctx.fillStyle = Kit.mix('#0b0b1e', '#f15bb5', 0.25 + 0.5 * fadeG);
                    fillQuad(ctx, r.x0, r.y0, r.x1, r.y1, z + 0.5);
                    ctx.fillStyle = Kit.mix('#0b0b1e', c % 2 ? '#f15bb5' : '#fee440', 0.2 + 0.8 * fadeG);
                    fillQuad(ctx, r.x0 + 0.02, r.y0 + 0.02, r.x1 - 0.02, r.y1 - 0.02, z);
                    ctx.strokeStyle = Kit.rgba('#ffffff', 0.3 * fadeG);
                    ctx.lineWidth = 1;
                    var p0 = proj(r.x0 + 0.02, r.y0 + 0.02, z), p1 = proj(r.x1 - 0.02, r.y1 - 0.02, z);
                    ctx.strokeRect(p0.x, p0.y, p1.x - p0.x, p1.y - p0.y);
                });
                if (gt.ring >= 0 && !gt.taken) {
                    var rr = R.cellRect(gt.ring), c = proj((rr.x0 + rr.x1) / 2, (rr.y0 + rr.y1) / 2, z);
                    ctx.strokeStyle = Kit.rgba('#ffd60a', 0.3 + 0.7 * fadeG);
                    ctx.lineWidth = Math.max(1, 0.06 * F / z);
                    ctx.beginPath(); ctx.arc(c.x, c.y, 0.24 * F / z, 0, Math.PI * 2); ctx.stroke();
                }
            }
            // The plane from behind, at its depth.
            if (!(inv > 0 && Math.floor(t * 12) % 2) || this.state !== 'play') {
                var pp = proj(px, py, R.PZ), s = F / R.PZ;
                ctx.save();
                ctx.translate(pp.x, pp.y);
                ctx.rotate(Kit.clamp(tilt, -0.5, 0.5));
                ctx.fillStyle = '#00bbf9';
                ctx.beginPath(); ctx.moveTo(-R.PW * s, 0.02 * s); ctx.lineTo(R.PW * s, 0.02 * s); ctx.lineTo(0.03 * s, -0.03 * s); ctx.lineTo(-0.03 * s, -0.03 * s); ctx.fill();
                ctx.fillStyle = '#00f5d4';
                ctx.beginPath(); ctx.moveTo(0, -R.PH * s); ctx.lineTo(0.02 * s, 0); ctx.lineTo(-0.02 * s, 0); ctx.fill();
                ctx.fillStyle = '#e0fbfc';
                ctx.beginPath(); ctx.arc(0, 0.01 * s, 0.04 * s, 0, Math.PI * 2); ctx.fill();
                ctx.fillStyle = '#ff9f1c';
                ctx.beginPath(); ctx.arc(0, 0.01 * s, (0.02 + 0.005 * Math.sin(t * 50)) * s, 0, Math.PI * 2); ctx.fill();
                ctx.restore();
            }
            if (flash) { ctx.fillStyle = Kit.rgba('#ff0054', flash); ctx.fillRect(0, 0, W, H); }
            // The HUD keeps its plates: near blocks fill the view behind it.
            Kit.fillRoundRect(ctx, 6, 6, 176, 54, 10, 'rgba(11,11,30,0.85)');
            Kit.fillRoundRect(ctx, W - 96, 6, 90, 32, 10, 'rgba(11,11,30,0.85)');
            Kit.fitText(ctx, Kit.format({zh: '{d} 米', en: '{d} m'}, {d: Math.floor(d)}), 16, 22, 160, 20, {align: 'left', weight: 'bold', color: '#00f5d4'});
            Kit.fitText(ctx, Kit.format({zh: '金环 {n}', en: 'Rings {n}'}, {n: rings}), 16, 46, 160, 16, {align: 'left', color: '#ffd60a'});
            for (var l = 0; l < 3; l++) {
                ctx.fillStyle = l < lives ? '#00f5d4' : '#2a2a4a';
                Kit.fillRoundRect(ctx, W - 30 - l * 26, 12, 20, 20, 5);
            }
        }
    });
})();
