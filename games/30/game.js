// 射箭小游戏: archery seen from the side. Ten arrows at targets ever further away (30 to 90 m),
// with a wind that changes for every arrow and pushes the arrow in flight. Draw the bow by dragging
// back (or hold Space), let go to shoot; the rings score 10 down to 1. A total of 50 earns bronze,
// 70 silver, 85 gold. Rules in RulesArchery (tested by rules.test.js).

var RulesArchery = (function () {
    var W = 960, H = 540, GROUND = 470, BOWX = 100, BOWY = 380, PX_PER_M = 9, GRAV = 9.8, FACE = 60, ARROWS = 10;
    var DIST = [30, 30, 40, 50, 50, 60, 70, 70, 80, 90];

    function targetX(d) { return BOWX + d * PX_PER_M; }
    function targetY() { return GROUND - 110; }
    // Ring score of a hit `dy` pixels from the centre of the face: ten bands of FACE / 10.
    function ring(dy) {
        var a = Math.abs(dy);
        return a > FACE ? 0 : Kit.clamp(10 - Math.floor(a / (FACE / 10)), 1, 10);
    }
    // Launch velocity (px/s) of an arrow drawn with `power` in 0 … 1 at `angle` (radians, up positive).
    function launch(angle, power) {
        var sp = (28 + 42 * Kit.clamp(power, 0, 1)) * PX_PER_M;
        return {vx: Math.cos(angle) * sp, vy: -Math.sin(angle) * sp};
    }
    // Moves an arrow {x, y, vx, vy} for dt seconds under gravity and the wind (m/s², + blows toward
    // the target). The whole step is checked against the target's plane, so a fast arrow cannot
    // jump over the face between two frames. Returns null (still flying) or
    // {kind: 'target', score, dy} / {kind: 'ground'} / {kind: 'out'}.
    function step(a, dt, wind, tx) {
        var ty = targetY();
        var x0 = a.x, y0 = a.y;
        a.vx += wind * PX_PER_M * dt;
        a.vy += GRAV * PX_PER_M * dt;
        var x1 = x0 + a.vx * dt, y1 = y0 + a.vy * dt;
        if ((x0 - tx) * (x1 - tx) <= 0 && x1 !== x0) {
            var t = (tx - x0) / (x1 - x0), y = y0 + (y1 - y0) * t;
            if (Math.abs(y - ty) <= FACE && t >= 0 && t <= 1) {
                a.x = tx; a.y = y;
                return {kind: 'target', score: ring(y - ty), dy: y - ty};
            }
        }
        if (y1 >= GROUND) {
            var f = (GROUND - y0) / (y1 - y0 || 1);
            a.x = x0 + (x1 - x0) * Kit.clamp(f, 0, 1); a.y = GROUND;
            return {kind: 'ground'};
        }
        a.x = x1; a.y = y1;
        if (x1 > W + 200 || x1 < -200 || y1 < -3000) return {kind: 'out'};
        return null;
    }
    function medal(total) { return total >= 85 ? 'gold' : total >= 70 ? 'silver' : total >= 50 ? 'bronze' : null; }
    // Wind for arrow i: stronger as the round goes on.
    function wind(i, rng) { var m = 1 + i * 0.45; return Math.round((rng() * 2 - 1) * m * 10) / 10; }
    return {W: W, H: H, GROUND: GROUND, BOWX: BOWX, BOWY: BOWY, FACE: FACE, ARROWS: ARROWS, DIST: DIST,
            targetX: targetX, targetY: targetY, ring: ring, launch: launch, step: step, medal: medal, wind: wind};
})();

(function () {
    var R = RulesArchery, W = R.W, H = R.H, MEDALS = {gold: ['#ffcf3a', {zh: '金牌', en: 'Gold'}], silver: ['#d8dde6', {zh: '银牌', en: 'Silver'}], bronze: ['#d98a4a', {zh: '铜牌', en: 'Bronze'}]};
    var st, angle = 0.12, power = 0, drawing = false, drag = null, arrow = null, stuck = null, shownFor = 0, clouds = [];

    (function () { var r = Kit.rng(30); for (var i = 0; i < 5; i++) clouds.push([r() * W, 40 + r() * 120, 40 + r() * 40]); })();
    function save(g) { g.saveRound({st: st}); }
    function total() { return st.scores.reduce(function (a, b) { return a + b; }, 0); }
    function nextArrow(g) {
        if (st.scores.length >= R.ARROWS) {
            var t = total(), m = R.medal(t);
            g.over({win: !!m, title: m ? MEDALS[m][1] : {zh: '再练练', en: 'Keep practising'},
                    detail: Kit.format({zh: '十箭共 {n} 环', en: '{n} points from ten arrows'}, {n: t}), score: t});
            return;
        }
        st.wind = R.wind(st.scores.length, g.rng);
        arrow = null; stuck = null; power = 0; drawing = false;
        save(g);
    }
    function loose(g) {
        if (arrow || stuck || !drawing) return;
        drawing = false;
        if (power < 0.08) { power = 0; return; }
        var v = R.launch(angle, power);
        arrow = {x: R.BOWX + Math.cos(angle) * 30, y: R.BOWY - Math.sin(angle) * 30, vx: v.vx, vy: v.vy};
        power = 0;
        g.play('loose');
    }
    function valid(s) {
        return s && Array.isArray(s.scores) && s.scores.length < R.ARROWS &&
            s.scores.every(function (v) { return v === Math.floor(v) && v >= 0 && v <= 10; }) &&
            (s.hits === undefined || (Array.isArray(s.hits) && s.hits.every(function (v) { return v === null || (typeof v === 'number' && Math.abs(v) <= R.FACE); }))) && typeof s.wind === 'number' && Math.abs(s.wind) < 20;
    }

    Kit.game({
        id: 'game30',
        resumePaused: false, // turn-based (one arrow at a time): only the clouds drift while it waits
        title: {zh: '射箭小游戏', en: 'Archery'},
        subtitle: {zh: '十支箭，靶子越来越远；算好风向和距离', en: 'Ten arrows at ever further targets; allow for wind and distance'},
        controls: {zh: '向后拖动：拉弓瞄准  松开：放箭  ↑↓：角度  按住空格：拉弓  P：暂停',
                   en: 'Drag back: draw & aim  Release: shoot  ↑↓: angle  Hold Space: draw  P: pause'},
        width: W, height: H,
        background: '#9fd6ff', accent: '#2f6b2f', panel: 'rgba(255,255,255,0.92)',
        sounds: {loose: {freq: 500, to: 150, dur: 0.12, wave: 'noise', vol: 0.3}, thud: Kit.sfx.hit, ten: Kit.sfx.score,
                 miss: {freq: 200, to: 120, dur: 0.15, wave: 'triangle', vol: 0.3}, win: Kit.sfx.win, lose: Kit.sfx.lose},

        newRound: function () {
            st = {scores: [], hits: [], wind: 0};
            nextArrow(this);
        },
        restore: function (data) {
            if (!data || !valid(data.st)) return false;
            st = data.st;
            if (!Array.isArray(st.hits) || st.hits.length !== st.scores.length) st.hits = st.scores.map(function () { return null; });
            arrow = null; stuck = null;
            return true;
        },
        update: function (dt) {
            var g = this;
            var turn = (g.keys.ArrowUp || g.keys.w ? 1 : 0) - (g.keys.ArrowDown || g.keys.s ? 1 : 0);
            angle = Kit.clamp(angle + turn * 0.5 * dt, -0.3, 1.1);
            if (drawing && !drag) power = Math.min(1, power + dt / 1.3);
            if (arrow) {
                var tx = R.targetX(R.DIST[st.scores.length]);
                for (var k = 0; k < 2 && arrow; k++) {
                    var r = R.step(arrow, dt / 2, st.wind, tx);
                    if (!r) continue;
                    st.scores.push(r.kind === 'target' ? r.score : 0);
                    st.hits.push(r.kind === 'target' ? Math.round(r.dy * 10) / 10 : null);
                    g.score = total();
                    stuck = {x: arrow.x, y: arrow.y, ang: Math.atan2(arrow.vy, arrow.vx), r: r};
                    g.play(r.kind !== 'target' ? 'miss' : r.score === 10 ? 'ten' : 'thud');
                    arrow = null;
                    shownFor = 0;
                    save(g);
                }
            } else if (stuck) {
                shownFor += dt;
                if (shownFor > 1.6) nextArrow(g);
            }
        },
        onKey: function (k) {
            if (k === ' ' && !arrow && !stuck) drawing = true;
            if ((k === 'Enter') && stuck) nextArrow(this);
        },
        onKeyUp: function (k) { if (k === ' ') loose(this); },
        onPointerDown: function (p) {
            if (stuck) { if (shownFor > 0.3) nextArrow(this); return; }
            if (arrow) return;
            drag = {x: p.x, y: p.y};
            drawing = true;
            power = 0;
        },
        onPointerMove: function (p) {
            if (!drag || !drawing) return;
            var dx = drag.x - p.x, dy = drag.y - p.y, len = Math.hypot(dx, dy);
            power = Math.min(1, len / 220);
            if (len > 12) angle = Kit.clamp(Math.atan2(-dy, dx), -0.3, 1.1);
        },
        onPointerUp: function () { if (drag) { drag = null; loose(this); } },
        draw: function (ctx) {
            var g = this;
            var sky = ctx.createLinearGradient(0, 0, 0, R.GROUND);
            sky.addColorStop(0, '#6fbfff'); sky.addColorStop(1, '#d8f0ff');
            ctx.fillStyle = sky; ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = 'rgba(255,255,255,0.85)';
            clouds.forEach(function (c) {
                var x = (c[0] + g.time * (st ? st.wind : 0) * 6 + W * 10) % (W + 200) - 100;
                ctx.beginPath(); ctx.arc(x, c[1], c[2] * 0.6, 0, Math.PI * 2); ctx.arc(x + c[2] * 0.6, c[1] + 6, c[2] * 0.5, 0, Math.PI * 2); ctx.arc(x - c[2] * 0.6, c[1] + 8, c[2] * 0.45, 0, Math.PI * 2); ctx.fill();
            });
            ctx.fillStyle = '#5cae4a'; ctx.fillRect(0, R.GROUND, W, H - R.GROUND);
            ctx.fillStyle = '#4b9a3c';
            for (var m = 10; m <= 90; m += 10) {
                var mx = R.BOWX + m * 9;
                ctx.fillRect(mx - 1, R.GROUND, 2, 10);
                Kit.fitText(ctx, m + 'm', mx, R.GROUND + 24, 40, 14, {color: '#163a12'});
            }
            if (!st) return;
            var n = Math.min(st.scores.length - (stuck ? 1 : 0), R.ARROWS - 1), d = R.DIST[Math.max(0, n)];
            var tx = R.targetX(d), ty = R.targetY();
            // Target: a stand with the face seen from the side, and its colours in a ring of stripes.
            ctx.fillStyle = '#8a5a32';
            ctx.fillRect(tx + 4, ty, 8, R.GROUND - ty);
            ctx.fillRect(tx - 30, R.GROUND - 8, 50, 8);
            var bands = ['#f4f4f4', '#f4f4f4', '#222222', '#222222', '#2f8fe0', '#2f8fe0', '#e0403a', '#e0403a', '#ffd23a', '#ffd23a'];
            for (var b = 0; b < 10; b++) {
                ctx.fillStyle = bands[b];
                var y0 = ty - R.FACE + b * 6, y1 = ty + R.FACE - (b + 1) * 6;
                ctx.fillRect(tx - 6, y0, 12, 6);
                ctx.fillRect(tx - 6, y1, 12, 6);
            }
            // Wind: a flag and a number.
            var wx = W / 2, wy = 40;
            Kit.fillRoundRect(ctx, wx - 120, wy - 24, 240, 48, 12, 'rgba(255,255,255,0.8)');
            Kit.fitText(ctx, Kit.format({zh: '风 {n} m/s²', en: 'Wind {n} m/s²'}, {n: Math.abs(st.wind).toFixed(1)}), wx + 20, wy, 150, 20, {weight: 'bold', color: '#22406a'});
            ctx.save(); ctx.translate(wx - 80, wy); ctx.scale(st.wind >= 0 ? 1 : -1, 1);
            var len = 8 + 30 * Math.min(1, Math.abs(st.wind) / 4);
            ctx.fillStyle = '#22406a'; ctx.fillRect(14 - len, -3, len, 6);
            ctx.beginPath(); ctx.moveTo(26, 0); ctx.lineTo(12, -10); ctx.lineTo(12, 10); ctx.fill();
            ctx.restore();
            Kit.fitText(ctx, Kit.format({zh: '第 {i}/10 箭  {d} 米', en: 'Arrow {i}/10  {d} m'}, {i: Math.min(10, n + 1), d: d}), 20, 30, 220, 22, {align: 'left', weight: 'bold', color: '#22406a'});
            Kit.fitText(ctx, Kit.format({zh: '总环数 {n}', en: 'Total {n}'}, {n: total()}), W - 20, 30, 200, 22, {align: 'right', weight: 'bold', color: '#22406a'});
            for (var s = 0; s < R.ARROWS; s++) {
                var v = st.scores[s], cx = W - 250 + s * 23;
                ctx.fillStyle = v === undefined ? 'rgba(255,255,255,0.5)' : v >= 9 ? '#ffd23a' : v >= 7 ? '#e0403a' : v >= 5 ? '#2f8fe0' : v > 0 ? '#555' : '#aaa';
                ctx.beginPath(); ctx.arc(cx, 62, 10, 0, Math.PI * 2); ctx.fill();
                if (v !== undefined) Kit.fitText(ctx, String(v), cx, 63, 18, 11, {weight: 'bold', color: v >= 9 ? '#000' : '#fff'});
            }
            // The face seen from the front, with this round's hits (a hit's height on it is what scores).
            var fx = W - 80, fy = 150, fr = 50, faceCols = ['#f4f4f4', '#222222', '#2f8fe0', '#e0403a', '#ffd23a'];
            Kit.fillRoundRect(ctx, fx - fr - 10, fy - fr - 10, fr * 2 + 20, fr * 2 + 20, 10, 'rgba(255,255,255,0.6)');
            for (var ring = 0; ring < 5; ring++) {
                ctx.fillStyle = faceCols[ring];
                ctx.beginPath(); ctx.arc(fx, fy, fr * (1 - ring / 5), 0, Math.PI * 2); ctx.fill();
            }
            st.hits.forEach(function (dy, i) {
                if (dy === null) return;
                var last = i === st.hits.length - 1;
                ctx.fillStyle = last ? '#00d060' : '#5a3a1a';
                ctx.beginPath(); ctx.arc(fx, fy + dy / R.FACE * fr, last ? 5 : 3.5, 0, Math.PI * 2); ctx.fill();
            });
            // The archer: a simple figure with a bow at the aim angle.
            var bx = R.BOWX, by = R.BOWY;
            ctx.strokeStyle = '#2f3a4a'; ctx.lineWidth = 7; ctx.lineCap = 'round';
            ctx.beginPath(); ctx.moveTo(bx - 30, by - 10); ctx.lineTo(bx - 30, by + 40); ctx.lineTo(bx - 44, R.GROUND); ctx.moveTo(bx - 30, by + 40); ctx.lineTo(bx - 16, R.GROUND); ctx.stroke();
            ctx.fillStyle = '#f2c9a0'; ctx.beginPath(); ctx.arc(bx - 30, by - 28, 14, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#2f6b2f'; ctx.beginPath(); ctx.arc(bx - 30, by - 32, 14, Math.PI, Math.PI * 2); ctx.fill();
            ctx.save(); ctx.translate(bx, by); ctx.rotate(-angle);
            var pull = (drawing ? power : 0) * 26;
            ctx.strokeStyle = '#2f3a4a'; ctx.lineWidth = 5;
            ctx.beginPath(); ctx.moveTo(-30, 0); ctx.lineTo(-4 - pull, 0); ctx.stroke();
            ctx.strokeStyle = '#8a4a22'; ctx.lineWidth = 5;
            ctx.beginPath(); ctx.arc(-12, 0, 36, -1.1, 1.1); ctx.stroke();
            ctx.strokeStyle = '#eeeeee'; ctx.lineWidth = 1.5;
            ctx.beginPath(); ctx.moveTo(-12 + Math.cos(-1.1) * 36, Math.sin(-1.1) * 36); ctx.lineTo(-8 - pull, 0); ctx.lineTo(-12 + Math.cos(1.1) * 36, Math.sin(1.1) * 36); ctx.stroke();
            if (!arrow && !stuck) drawArrow(ctx, 36 - pull, 0, 0);
            ctx.restore();
            ctx.lineCap = 'butt';
            if (drawing) {
                Kit.fillRoundRect(ctx, bx - 50, by + 70, 100, 12, 6, 'rgba(0,0,0,0.3)');
                Kit.fillRoundRect(ctx, bx - 50, by + 70, 100 * power, 12, 6, power > 0.85 ? '#e0403a' : '#ffd23a');
            }
            if (arrow) drawArrow(ctx, arrow.x, arrow.y, Math.atan2(arrow.vy, arrow.vx));
            if (stuck) {
                drawArrow(ctx, stuck.x, stuck.y, stuck.ang);
                var label = stuck.r.kind === 'target' ? (stuck.r.score === 10 ? {zh: '10 环！正中靶心', en: '10! Bullseye'} : Kit.format({zh: '{n} 环', en: '{n} points'}, {n: stuck.r.score}))
                    : {zh: '脱靶', en: 'Miss'};
                Kit.fitText(ctx, Kit.t(label), W / 2, 140, 500, 44, {weight: 'bold', color: stuck.r.kind === 'target' ? '#8a1808' : '#3a3a3a'});
            }
            function drawArrow(c, x, y, a) {
                c.save(); c.translate(x, y); c.rotate(a);
                c.strokeStyle = '#5a3a1a'; c.lineWidth = 3;
                c.beginPath(); c.moveTo(-48, 0); c.lineTo(0, 0); c.stroke();
                c.fillStyle = '#666'; c.beginPath(); c.moveTo(4, 0); c.lineTo(-8, -5); c.lineTo(-8, 5); c.fill();
                c.fillStyle = '#e0403a'; c.beginPath(); c.moveTo(-40, 0); c.lineTo(-50, -7); c.lineTo(-46, 0); c.lineTo(-50, 7); c.fill();
                c.restore();
            }
        }
    });
})();
