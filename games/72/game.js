// 萝卜载兔子飞行: a rabbit rides a carrot rocket through the evening sky. The rocket burns fuel all
// the time; golden carrots fill it up, stars score, storm clouds and hawks knock off one of three
// hearts. The flight speeds up and the sky grows busier; the round ends when the fuel or the
// hearts run out.

var RulesCarrot = (function () {
    var W = 800, H = 450, BODY = 20, BURN = 5.5;

    function speed(dist) { return Math.min(430, 200 + dist / 40); }
    function burn(fuel, dt) { return Math.max(0, fuel - BURN * dt); }
    // What a touched thing does: {fuel, hearts, stars} after it.
    function take(s, kind) {
        var out = {fuel: s.fuel, hearts: s.hearts, stars: s.stars};
        if (kind === 'star') out.stars++;
        else if (kind === 'carrot') out.fuel = Math.min(100, out.fuel + 35);
        else if (kind === 'cloud' || kind === 'hawk') out.hearts--;
        return out;
    }
    // Seconds to the next hazard at a distance: shorter further on, never below a floor.
    function hazardGap(dist) { return Math.max(0.55, 2.2 - dist / 2500); }

    function segDist(ax, ay, bx, by) {
        var dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy, t = len > 0 ? Kit.clamp(-(ax * dx + ay * dy) / len, 0, 1) : 0;
        var x = ax + dx * t, y = ay + dy * t;
        return Math.sqrt(x * x + y * y);
    }
    // Did the rabbit (r0 → r1) and a thing (o0 → o1) touch during the step? Both move.
    function touch(r0, r1, o0, o1, reach) {
        return segDist(o0.x - r0.x, o0.y - r0.y, o1.x - r1.x, o1.y - r1.y) <= reach;
    }
    var RADIUS = {star: 14, carrot: 16, cloud: 36, hawk: 18};

    // A storm cloud's drawing reaches this far from its middle (its lightning hangs lower).
    var CLOUD = {left: 46, right: 48, top: 28, bottom: 58}, ROOM = 10;
    // Will pick-up p (a star or carrot) and cloud c ever overlap while both cross the sky? Both move
    // left at the flight speed sp, the cloud faster by its own drift (vx ≤ 0); p is gone once off
    // the left edge, so only the cloud's drift over that time matters.
    function onCloud(p, c, sp) {
        var r = RADIUS[p.kind] + ROOM;
        if (p.y + r < c.y - CLOUD.top || p.y - r > c.y + CLOUD.bottom) return false;
        var life = (Math.max(p.x, c.x) + 90) / sp, x0 = c.x + Math.min(0, c.vx) * life, x1 = c.x;
        return p.x + r > x0 - CLOUD.left && p.x - r < x1 + CLOUD.right;
    }
    function clearOf(things, p, sp) {
        return things.every(function (o) {
            if (o.gone) return true;
            if (o.kind === 'cloud' && p.kind !== 'cloud') return !onCloud(p, o, sp);
            if (p.kind === 'cloud' && (o.kind === 'star' || o.kind === 'carrot')) return !onCloud(o, p, sp);
            return true;
        });
    }
    // Puts the next thing of a kind just past the right edge: stars in a row or an arc, a carrot, a
    // cloud or a hawk. Stars and carrots keep off the clouds' paths: a few heights are tried, and
    // what still lies on a cloud is left out.
    function spawn(things, kind, r, sp) {
        var y, tries, i, add = [];
        for (tries = 0; tries < 8; tries++) {
            y = r.range(40, H - 50);
            add = [];
            if (kind === 'star') {
                var n = 3 + r.int(4), shape = r.int(2);
                for (i = 0; i < n; i++) add.push({kind: 'star', x: W + 30 + i * 40, y: Kit.clamp(y + (shape ? Math.sin(i / (n - 1) * Math.PI) * -50 : 0), 30, H - 40), vx: 0, t: 0});
            } else if (kind === 'carrot') add.push({kind: 'carrot', x: W + 30, y: y, vx: 0, t: 0});
            else if (kind === 'cloud') add.push({kind: 'cloud', x: W + 60, y: y, vx: -r.range(0, 40), t: 0});
            else add.push({kind: 'hawk', x: W + 40, y: y, y0: y, vx: -r.range(90, 160), t: 0, amp: r.range(20, 60)});
            if (add.every(function (o) { return clearOf(things, o, sp); })) break;
        }
        add.forEach(function (o) {
            if (o.kind === 'cloud') {
                // No height was clear: the stars and carrots still off screen in its way go.
                things.forEach(function (p) { if ((p.kind === 'star' || p.kind === 'carrot') && p.x > W && onCloud(p, o, sp)) p.gone = true; });
            }
            if (clearOf(things, o, sp)) things.push(o);
        });
    }
    return {W: W, H: H, BODY: BODY, RADIUS: RADIUS, CLOUD: CLOUD, speed: speed, burn: burn, take: take, hazardGap: hazardGap, touch: touch,
            onCloud: onCloud, spawn: spawn};
})();

(function () {
    var R = RulesCarrot, W = R.W, H = R.H;
    var rab, things, dist, fuel, hearts, stars, inv, nextStar, nextCarrot, nextHazard, saveT, target, pops, flame;
    var hills = [];
    var rnd = Kit.rng(72);
    for (var i = 0; i < 10; i++) hills.push({x: i * 110, h: 40 + rnd() * 70, w: 120 + rnd() * 80});

    function save(g) { g.saveRound({dist: dist, fuel: fuel, hearts: hearts, stars: stars, y: rab.y}); saveT = 0; }
    function setup(y) {
        rab = {x: 180, y: y, vx: 0, vy: 0};
        things = []; pops = []; inv = 1.5; nextStar = 0.8; nextCarrot = 4; nextHazard = 2.5; saveT = 0; target = null; flame = 0;
    }
    function spawn(g, kind) { R.spawn(things, kind, g.rng, R.speed(dist)); }

    Kit.game({
        id: 'game72',
        resumePaused: true,
        title: {zh: '萝卜载兔子飞行', en: 'Carrot Rocket Rabbit'},
        subtitle: {zh: '驾驶萝卜火箭：吃金萝卜加油，收集星星，躲开乌云和老鹰', en: 'Fly the carrot rocket: golden carrots refuel, stars score; dodge storm clouds and hawks'},
        controls: {zh: '方向键/WASD 或鼠标/触摸：飞行  P：暂停  R：重来  M：声音', en: 'Arrows/WASD or mouse/touch: fly  P: pause  R: restart  M: sound'},
        width: W, height: H, background: '#2b1d3f', accent: '#ff9f1c',
        sounds: {star: Kit.sfx.score, carrot: Kit.sfx.merge, hit: Kit.sfx.hit, low: {freq: 300, dur: 0.1, wave: 'square', vol: 0.15},
                 win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { dist = 0; fuel = 100; hearts = 3; stars = 0; setup(H / 2); save(this); },
        restore: function (d) {
            if (!d || !(d.dist >= 0 && d.dist < 1e7) || !(d.fuel > 0 && d.fuel <= 100) || !(d.hearts >= 1 && d.hearts <= 3) ||
                !(d.stars >= 0 && d.stars === Math.floor(d.stars)) || !(d.y >= 0 && d.y <= H)) return false;
            dist = d.dist; fuel = d.fuel; hearts = Math.floor(d.hearts); stars = d.stars;
            setup(d.y);
            return true;
        },
        update: function (dt) {
            var g = this, k = this.keys, sp = R.speed(dist);
            var ax = (k.ArrowRight || k.d ? 1 : 0) - (k.ArrowLeft || k.a ? 1 : 0), ay = (k.ArrowDown || k.s ? 1 : 0) - (k.ArrowUp || k.w ? 1 : 0);
            if (ax || ay) target = null;
            var r0 = {x: rab.x, y: rab.y};
            if (target) { ax = Kit.clamp((target.x - rab.x) / 60, -1, 1); ay = Kit.clamp((target.y - rab.y) / 60, -1, 1); }
            rab.vx = Kit.lerp(rab.vx, ax * 300, Math.min(1, dt * 8));
            rab.vy = Kit.lerp(rab.vy, ay * 320, Math.min(1, dt * 8));
            rab.x = Kit.clamp(rab.x + rab.vx * dt, 70, W * 0.62);
            rab.y = Kit.clamp(rab.y + rab.vy * dt, 30, H - 30);
            dist += sp * dt / 10;
            var before = fuel;
            fuel = R.burn(fuel, dt);
            if (before > 20 && fuel <= 20) g.play('low');
            inv = Math.max(0, inv - dt);
            flame += dt;
            nextStar -= dt; nextCarrot -= dt; nextHazard -= dt;
            if (nextStar <= 0) { spawn(g, 'star'); nextStar = g.rng.range(1.2, 2.4); }
            if (nextCarrot <= 0) { spawn(g, 'carrot'); nextCarrot = g.rng.range(3.5, 5.5) + dist / 3000; }
            if (nextHazard <= 0) { spawn(g, g.rng() < Math.min(0.6, 0.2 + dist / 4000) ? 'hawk' : 'cloud'); nextHazard = R.hazardGap(dist) * g.rng.range(0.8, 1.3); }
            var state = {fuel: fuel, hearts: hearts, stars: stars};
            things.forEach(function (o) {
                var o0 = {x: o.x, y: o.y};
                o.t += dt;
                o.x += (o.vx - sp) * dt;
                if (o.kind === 'hawk') o.y = o.y0 + Math.sin(o.t * 3) * o.amp;
                if (o.gone || !R.touch(r0, rab, o0, o, R.BODY + R.RADIUS[o.kind])) return;
                var hazard = o.kind === 'cloud' || o.kind === 'hawk';
                if (hazard && inv > 0) return;
                state = R.take(state, o.kind);
                o.gone = true;
                pops.push({x: o.x, y: o.y, t: 0, kind: o.kind});
                if (hazard) { inv = 1.6; g.play('hit'); } else g.play(o.kind);
            });
            fuel = state.fuel; hearts = state.hearts; stars = state.stars;
            things = things.filter(function (o) { return !o.gone && o.x > -90; });
            pops.forEach(function (p) { p.t += dt; });
            pops = pops.filter(function (p) { return p.t < 0.5; });
            g.score = Math.floor(dist) + stars * 10;
            if (hearts <= 0 || fuel <= 0) {
                g.store.set('last', g.score);
                g.over({win: false, title: fuel <= 0 ? {zh: '燃料耗尽', en: 'Out of fuel'} : undefined,
                        detail: Kit.format({zh: '飞行 {d} 米，星星 {n} 颗', en: '{d} m flown, {n} stars'}, {d: Math.floor(dist), n: stars})});
                return;
            }
            saveT += dt;
            if (saveT > 2) save(g);
        },
        onPointerDown: function (p) { target = {x: p.x, y: p.y}; },
        onPointerMove: function (p) { if (p.down || !p.touch) target = {x: p.x, y: p.y}; },
        onPointerUp: function (p) { if (p.touch) target = null; },
        draw: function (ctx) {
            var d = dist || 0, t = this.time;
            var g = ctx.createLinearGradient(0, 0, 0, H);
            g.addColorStop(0, '#2b1d3f'); g.addColorStop(0.55, '#a4508b'); g.addColorStop(1, '#ff9f6b');
            ctx.fillStyle = g;
            ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = '#ffe8a3';
            ctx.beginPath(); ctx.arc(620, 120, 40, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#5b2a5e';
            hills.forEach(function (h) {
                var x = ((h.x - d * 2) % 1100 + 1100) % 1100 - 150;
                ctx.beginPath(); ctx.ellipse(x + h.w / 2, H, h.w / 2, h.h, 0, Math.PI, 0); ctx.fill();
            });
            if (!things) return;
            things.forEach(function (o) { drawThing(ctx, o, t); });
            pops.forEach(function (p) {
                ctx.strokeStyle = Kit.rgba(p.kind === 'star' ? '#ffe066' : p.kind === 'carrot' ? '#ff9f1c' : '#ffffff', 1 - p.t / 0.5);
                ctx.lineWidth = 3;
                ctx.beginPath(); ctx.arc(p.x, p.y, 10 + p.t * 60, 0, Math.PI * 2); ctx.stroke();
            });
            if (!(inv > 0 && Math.floor(t * 12) % 2) || this.state !== 'play') drawRider(ctx, rab.x, rab.y, flame, rab.vy);
            // Fuel gauge and hearts, on plates: clouds and hawks pass beneath them.
            Kit.fillRoundRect(ctx, 8, 6, 256, 32, 10, 'rgba(43,29,63,0.85)');
            Kit.fillRoundRect(ctx, W / 2 - 118, 6, 236, 32, 10, 'rgba(43,29,63,0.85)');
            Kit.fillRoundRect(ctx, W - 106, 6, 98, 32, 10, 'rgba(43,29,63,0.85)');
            Kit.fillRoundRect(ctx, 16, 14, 180, 16, 8, 'rgba(0,0,0,0.35)');
            Kit.fillRoundRect(ctx, 16, 14, Math.max(16, 180 * fuel / 100), 16, 8, fuel < 20 ? '#ef476f' : '#ff9f1c');
            Kit.fitText(ctx, {zh: '燃料', en: 'Fuel'}, 204, 22, 70, 14, {align: 'left', weight: 'bold', color: fuel < 20 ? '#ff8fa3' : '#ffd6a5'});
            for (var i = 0; i < 3; i++) heart(ctx, W - 30 - i * 30, 22, i < hearts ? '#ff4d6d' : 'rgba(255,255,255,0.25)');
            Kit.fitText(ctx, Kit.format({zh: '{d} 米  ★{n}', en: '{d} m  ★{n}'}, {d: Math.floor(d), n: stars}), W / 2, 22, 220, 20, {weight: 'bold', color: '#ffffff'});
        }
    });

    function heart(ctx, x, y, c) {
        ctx.fillStyle = c;
        ctx.beginPath();
        ctx.moveTo(x, y + 9);
        ctx.bezierCurveTo(x - 14, y - 1, x - 8, y - 12, x, y - 5);
        ctx.bezierCurveTo(x + 8, y - 12, x + 14, y - 1, x, y + 9);
        ctx.fill();
    }
    function star(ctx, x, y, r, rot) {
        ctx.beginPath();
        for (var i = 0; i < 10; i++) {
            var a = rot + i * Math.PI / 5 - Math.PI / 2, rr = i % 2 ? r * 0.45 : r;
            ctx.lineTo(x + Math.cos(a) * rr, y + Math.sin(a) * rr);
        }
        ctx.closePath(); ctx.fill();
    }
    function carrot(ctx, x, y, len, gold) {
        ctx.fillStyle = gold ? '#ffd166' : '#ff8c1a';
        ctx.beginPath(); ctx.moveTo(x - len / 2, y - len * 0.2); ctx.quadraticCurveTo(x + len * 0.2, y - len * 0.18, x + len / 2, y); ctx.quadraticCurveTo(x + len * 0.2, y + len * 0.18, x - len / 2, y + len * 0.2); ctx.closePath(); ctx.fill();
        ctx.strokeStyle = gold ? '#e0a800' : '#d96b00'; ctx.lineWidth = 2;
        ctx.beginPath();
        for (var i = 1; i < 4; i++) { var cx = x - len / 2 + i * len / 4; ctx.moveTo(cx, y - len * 0.12); ctx.lineTo(cx, y - len * 0.04); }
        ctx.stroke();
        ctx.fillStyle = '#4caf50';
        ctx.beginPath(); ctx.moveTo(x - len / 2, y); ctx.lineTo(x - len / 2 - len * 0.3, y - len * 0.25); ctx.lineTo(x - len / 2 - len * 0.18, y); ctx.lineTo(x - len / 2 - len * 0.3, y + len * 0.25); ctx.closePath(); ctx.fill();
    }
    function drawThing(ctx, o, t) {
        if (o.kind === 'star') { ctx.fillStyle = '#ffe066'; star(ctx, o.x, o.y, 14, t * 2); }
        else if (o.kind === 'carrot') {
            ctx.fillStyle = Kit.rgba('#fff3b0', 0.35 + 0.2 * Math.sin(t * 8));
            ctx.beginPath(); ctx.arc(o.x, o.y, 22, 0, Math.PI * 2); ctx.fill();
            carrot(ctx, o.x, o.y, 36, true);
        } else if (o.kind === 'cloud') {
            ctx.fillStyle = '#4a4e69';
            ctx.beginPath();
            ctx.arc(o.x, o.y, 28, 0, Math.PI * 2); ctx.arc(o.x + 26, o.y + 6, 22, 0, Math.PI * 2); ctx.arc(o.x - 26, o.y + 8, 20, 0, Math.PI * 2);
            ctx.fill();
            if (Math.floor(o.t * 3) % 3 === 0) {
                ctx.strokeStyle = '#ffe066'; ctx.lineWidth = 3;
                ctx.beginPath(); ctx.moveTo(o.x, o.y + 20); ctx.lineTo(o.x - 8, o.y + 38); ctx.lineTo(o.x + 4, o.y + 38); ctx.lineTo(o.x - 6, o.y + 58); ctx.stroke();
            }
        } else {
            var wing = Math.sin(o.t * 14) * 12;
            ctx.fillStyle = '#6d4c41';
            ctx.beginPath(); ctx.ellipse(o.x, o.y, 18, 8, 0, 0, Math.PI * 2); ctx.fill();
            ctx.beginPath(); ctx.moveTo(o.x - 4, o.y); ctx.lineTo(o.x + 6, o.y - 4 - wing - 14); ctx.lineTo(o.x + 12, o.y); ctx.fill();
            ctx.beginPath(); ctx.moveTo(o.x + 14, o.y - 2); ctx.lineTo(o.x + 26, o.y - 10); ctx.lineTo(o.x + 22, o.y); ctx.fill();
            ctx.fillStyle = '#ffb703';
            ctx.beginPath(); ctx.moveTo(o.x - 18, o.y - 2); ctx.lineTo(o.x - 26, o.y + 1); ctx.lineTo(o.x - 17, o.y + 3); ctx.fill();
            ctx.fillStyle = '#fff';
            ctx.beginPath(); ctx.arc(o.x - 11, o.y - 3, 2.5, 0, Math.PI * 2); ctx.fill();
        }
    }
    // The rabbit astride its carrot, facing right, ears streaming back.
    function drawRider(ctx, x, y, t, vy) {
        ctx.save();
        ctx.translate(x, y);
        ctx.rotate(Kit.clamp(vy / 1200, -0.25, 0.25));
        var fl = 14 + Math.sin(t * 40) * 5;
        ctx.fillStyle = '#ffd166';
        ctx.beginPath(); ctx.moveTo(-30, -6); ctx.lineTo(-30 - fl - 10, 0); ctx.lineTo(-30, 6); ctx.fill();
        ctx.fillStyle = '#ff5400';
        ctx.beginPath(); ctx.moveTo(-30, -3); ctx.lineTo(-30 - fl, 0); ctx.lineTo(-30, 3); ctx.fill();
        // The carrot, tip forward, leaves behind.
        ctx.save(); ctx.scale(-1, 1); carrot(ctx, -2, 8, 64, false); ctx.restore();
        // Body, legs, head, ears.
        ctx.fillStyle = '#f8f9fa';
        ctx.beginPath(); ctx.ellipse(-4, -8, 13, 12, 0, 0, Math.PI * 2); ctx.fill();
        ctx.beginPath(); ctx.ellipse(4, 4, 8, 4, 0.3, 0, Math.PI * 2); ctx.fill();
        ctx.beginPath(); ctx.arc(10, -22, 10, 0, Math.PI * 2); ctx.fill();
        var sway = Math.sin(t * 6) * 0.12;
        [[-0.9, 0], [-1.1, 4]].forEach(function (e) {
            ctx.save(); ctx.translate(6 + e[1], -30); ctx.rotate(e[0] + sway);
            ctx.fillStyle = '#f8f9fa'; ctx.beginPath(); ctx.ellipse(0, -12, 4.5, 13, 0, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#ffafcc'; ctx.beginPath(); ctx.ellipse(0, -12, 2, 9, 0, 0, Math.PI * 2); ctx.fill();
            ctx.restore();
        });
        ctx.fillStyle = '#22223b';
        ctx.beginPath(); ctx.arc(14, -24, 2, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#ff8fab';
        ctx.beginPath(); ctx.arc(19.5, -20, 2, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#f8f9fa';
        ctx.beginPath(); ctx.arc(-16, -4, 5, 0, Math.PI * 2); ctx.fill();
        ctx.restore();
    }
})();
