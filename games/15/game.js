// 射击鸭子: a fairground shooting gallery. Wooden ducks glide along three water lanes (the back
// lane is small, quick and worth most), a wild duck now and then flies across the sky, and little
// ducklings swim among them: hitting one costs points. Eight shots to a clip; reach the level's
// target before the clock runs out. Rules in RulesDucks (tested by rules.test.js).

var RulesDucks = (function () {
    var W = 960, H = 600;
    // Lanes from the back to the front: water line, size of a duck, points, base speed.
    var LANES = [
        {y: 250, s: 0.7, pts: 30, speed: 150},
        {y: 360, s: 0.85, pts: 20, speed: 115},
        {y: 480, s: 1, pts: 10, speed: 85}
    ];
    var CLIP = 8;

    function target(level) { return 150 + 60 * (level - 1); }
    function speedOf(level, lane) { return LANES[lane].speed * (1 + 0.12 * (level - 1)); }
    function laneDir(level, lane) { return (lane + level) % 2 ? 1 : -1; }
    // A duck's hit shape: an ellipse around its body and head (d.x, d.y is the water line point).
    function shapeOf(d) {
        if (d.fly) return {cx: d.x, cy: d.y - 40, rx: 44, ry: 36};
        var s = LANES[d.lane].s;
        if (d.kind === 'chick') s *= 0.62;
        return {cx: d.x, cy: d.y - 38 * s, rx: 44 * s, ry: 40 * s};
    }
    function inside(d, x, y) {
        var e = shapeOf(d), dx = (x - e.cx) / e.rx, dy = (y - e.cy) / e.ry;
        return dx * dx + dy * dy <= 1;
    }
    // The duck a shot at (x, y) hits: flyers are in front of everything, then the front lane,
    // then the middle, then the back (what is drawn on top takes the shot).
    function hit(ducks, x, y) {
        var best = null;
        ducks.forEach(function (d) {
            if (d.down || !inside(d, x, y)) return;
            var depth = d.fly ? 9 : d.lane;
            if (!best || depth > (best.fly ? 9 : best.lane)) best = d;
        });
        return best;
    }
    // Points for hitting a duck: ducklings cost, golden ducks triple, flyers 50.
    function points(d) {
        if (d.kind === 'chick') return -30;
        var base = d.fly ? 50 : LANES[d.lane].pts;
        return d.kind === 'gold' ? base * 3 : base;
    }
    return {W: W, H: H, LANES: LANES, CLIP: CLIP, target: target, speedOf: speedOf, laneDir: laneDir,
            shapeOf: shapeOf, hit: hit, points: points};
})();

(function () {
    var R = RulesDucks, W = R.W, H = R.H, LEVEL_TIME = 40;
    var st, aim = {x: W / 2, y: H / 2}, flash = 0, popups = [], sparks = [], saveAcc = 0, banner = 0, recoil = 0;

    function chickChance(level) { return Math.min(0.28, 0.08 + 0.03 * level); }
    function spawnDuck(g, lane, x) {
        var r = g.rng(), kind = r < chickChance(st.level) ? 'chick' : r > 0.93 ? 'gold' : 'duck';
        st.ducks.push({lane: lane, x: x, y: R.LANES[lane].y, kind: kind, down: 0, bob: g.rng() * 6});
    }
    function startLevel(g, level) {
        st = {level: level, got: 0, left: LEVEL_TIME, ammo: R.CLIP, reload: 0, ducks: [], flyTimer: 4, gaps: [0, 0, 0]};
        for (var lane = 0; lane < 3; lane++) {
            for (var x = 60 + lane * 50; x < W; x += 210 + g.rng() * 90) spawnDuck(g, lane, x);
        }
        banner = 1.6;
        save(g);
    }
    function save(g) { g.saveRound({st: st}); }
    function validState(s) {
        return s && s.level >= 1 && s.level < 100 && typeof s.got === 'number' && s.left > 0 && s.left <= LEVEL_TIME &&
            s.ammo >= 0 && s.ammo <= R.CLIP && Array.isArray(s.ducks) && s.ducks.length < 80 &&
            s.ducks.every(function (d) { return d && typeof d.x === 'number' && typeof d.y === 'number' && (d.fly || R.LANES[d.lane]); });
    }
    function shoot(g) {
        if (st.reload > 0) return;
        if (st.ammo <= 0) { reload(); return; }
        st.ammo--;
        recoil = 0.12;
        g.play('shot');
        var d = R.hit(st.ducks, aim.x, aim.y);
        if (d) {
            var pts = R.points(d);
            d.down = 0.01;
            st.got += pts;
            g.score = Math.max(0, g.score + pts);
            popups.push({x: aim.x, y: aim.y - 20, text: (pts > 0 ? '+' : '') + pts, life: 0.9, bad: pts < 0});
            Shoot.burst(sparks, aim.x, aim.y, pts < 0 ? '#ffd84a' : '#ffffff', 10, 260, g.rng);
            g.play(pts < 0 ? 'quack' : 'hit');
            if (d.kind === 'gold') st.left = Math.min(LEVEL_TIME, st.left + 3);
        } else {
            Shoot.burst(sparks, aim.x, aim.y, '#c8a46a', 5, 120, g.rng);
        }
        if (st.ammo === 0) reload();
        save(g);
    }
    function reload() { if (st.reload <= 0 && st.ammo < R.CLIP) st.reload = 1.1; }

    Kit.game({
        id: 'game15',
        resumePaused: true,
        title: {zh: '射击鸭子', en: 'Duck Gallery'},
        subtitle: {zh: '打中木鸭得分，别打小黄鸭；在时间内达到目标分', en: 'Shoot the wooden ducks, spare the ducklings; reach the target in time'},
        controls: {zh: '鼠标/触摸：瞄准射击  方向键+空格：键盘射击  Q/右键/点弹匣：换弹  P：暂停',
                   en: 'Mouse/touch: aim & shoot  Arrows+Space: keys  Q/right-click/tap shells: reload  P: pause'},
        width: W, height: H,
        background: '#3a1f2b', accent: '#ffcf4a',
        sounds: {shot: {freq: 180, to: 50, dur: 0.12, wave: 'noise', vol: 0.5}, hit: Kit.sfx.score,
                 quack: [{freq: 420, to: 300, dur: 0.1, wave: 'saw', vol: 0.3}, {freq: 400, to: 280, dur: 0.12, wave: 'saw', vol: 0.3, at: 0.12}],
                 reload: Kit.sfx.click, level: Kit.sfx.win, win: Kit.sfx.win, lose: Kit.sfx.lose},

        newRound: function () { startLevel(this, 1); },
        restore: function (data) {
            if (!data || !validState(data.st)) return false;
            st = data.st;
            if (!Array.isArray(st.gaps)) st.gaps = [0, 0, 0];
            return true;
        },
        update: function (dt) {
            var g = this;
            banner = Math.max(0, banner - dt);
            flash = Math.max(0, flash - dt);
            recoil = Math.max(0, recoil - dt);
            var kx = (g.keys.ArrowRight || g.keys.d ? 1 : 0) - (g.keys.ArrowLeft || g.keys.a ? 1 : 0);
            var ky = (g.keys.ArrowDown || g.keys.s ? 1 : 0) - (g.keys.ArrowUp || g.keys.w ? 1 : 0);
            aim.x = Kit.clamp(aim.x + kx * 520 * dt, 0, W);
            aim.y = Kit.clamp(aim.y + ky * 520 * dt, 0, H);
            if (st.reload > 0) {
                st.reload -= dt;
                if (st.reload <= 0) { st.reload = 0; st.ammo = R.CLIP; g.play('reload'); }
            }
            st.left -= dt;
            // Ducks glide along their lanes; a hit one tips over and is gone.
            st.ducks.forEach(function (d) {
                if (d.down) { d.down += dt; return; }
                if (d.fly) {
                    d.x += d.vx * dt;
                    d.t += dt;
                    d.y = d.y0 + Math.sin(d.t * 3) * 40 - d.t * 12;
                    return;
                }
                d.x += R.laneDir(st.level, d.lane) * R.speedOf(st.level, d.lane) * dt;
                d.bob += dt;
            });
            st.ducks = st.ducks.filter(function (d) { return d.down < 0.5 && d.x > -120 && d.x < W + 120; });
            // Keep every lane filled: a new duck enters when the last one has moved in far enough.
            for (var lane = 0; lane < 3; lane++) {
                var dir = R.laneDir(st.level, lane), edge = dir > 0 ? -60 : W + 60, nearest = 1e9;
                st.ducks.forEach(function (d) { if (!d.fly && d.lane === lane) nearest = Math.min(nearest, Math.abs(d.x - edge)); });
                if (nearest > 180 + st.gaps[lane]) { spawnDuck(g, lane, edge); st.gaps[lane] = g.rng() * 120; }
            }
            st.flyTimer -= dt;
            if (st.flyTimer <= 0) {
                st.flyTimer = Math.max(3, 9 - st.level) + g.rng() * 4;
                var from = g.rng.chance(0.5) ? -50 : W + 50;
                st.ducks.push({fly: true, x: from, y0: 130 + g.rng() * 60, y: 150, vx: (from < 0 ? 1 : -1) * (230 + 25 * st.level), t: 0,
                               kind: g.rng.chance(0.15) ? 'gold' : 'duck', down: 0});
            }
            Shoot.stepParticles(sparks, dt, 500);
            popups.forEach(function (p) { p.life -= dt; p.y -= 40 * dt; });
            popups = popups.filter(function (p) { return p.life > 0; });
            if (st.got >= R.target(st.level)) {
                g.score += Math.ceil(st.left) * 2;
                g.play('level');
                startLevel(g, st.level + 1);
                return;
            }
            if (st.left <= 0) {
                st.left = 0;
                g.over({win: false, title: {zh: '时间到', en: 'Time up'},
                        detail: Kit.format({zh: '到达第 {n} 关', en: 'Reached level {n}'}, {n: st.level})});
                return;
            }
            saveAcc += dt;
            if (saveAcc > 2) { saveAcc = 0; save(g); }
        },
        onKey: function (k) {
            if (k === ' ' || k === 'Enter') shoot(this);
            else if (k === 'q' || k === 'Shift') reload();
        },
        onPointerMove: function (p) { aim.x = Kit.clamp(p.x, 0, W); aim.y = Kit.clamp(p.y, 0, H); },
        onPointerDown: function (p) {
            if (p.button === 2 || (p.x > W - 250 && p.y > H - 56)) { reload(); return; }
            aim.x = p.x; aim.y = p.y;
            shoot(this);
        },
        draw: function (ctx) {
            // Sky, hills, then the booth's frame and the three water lanes.
            var sky = ctx.createLinearGradient(0, 0, 0, 220);
            sky.addColorStop(0, '#5cb8ff'); sky.addColorStop(1, '#bfe6ff');
            ctx.fillStyle = sky; ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = '#6cc46a';
            ctx.beginPath(); ctx.moveTo(0, 220);
            for (var x = 0; x <= W; x += 40) ctx.lineTo(x, 200 - Math.sin(x / 130) * 24);
            ctx.lineTo(W, 240); ctx.lineTo(0, 240); ctx.fill();
            var lanes = R.LANES;
            for (var i = 0; i < 3; i++) {
                var top = i === 0 ? 210 : lanes[i - 1].y + 4;
                ctx.fillStyle = ['#5a3a2a', '#6b4531', '#7d5238'][i];
                ctx.fillRect(0, top, W, lanes[i].y - top + 30);
            }
            if (!st) return;
            var t = this.time, level = st.level;
            function drawDuck(d) {
                var s = d.fly ? 0.9 : R.LANES[d.lane].s, dir = d.fly ? (d.vx > 0 ? 1 : -1) : R.laneDir(level, d.lane);
                ctx.save();
                ctx.translate(d.x, d.y + (d.fly ? 0 : Math.sin(d.bob * 4) * 2));
                if (d.down) { ctx.rotate(dir * Math.min(1.5, d.down * 5)); ctx.globalAlpha = Math.max(0, 1 - d.down * 2); }
                ctx.scale(dir * s, s);
                var chick = d.kind === 'chick', body = chick ? '#fff07a' : d.kind === 'gold' ? '#f5a623' : d.fly ? '#8a6a4a' : '#f4f4f4';
                if (chick) { ctx.scale(0.62, 0.62); ctx.translate(0, 10); }
                if (!d.fly) { ctx.fillStyle = '#4a2e1e'; ctx.fillRect(-6, -6, 12, 40); }
                ctx.fillStyle = body;
                ctx.beginPath(); ctx.ellipse(-6, -30, 40, 24, 0, 0, Math.PI * 2); ctx.fill();
                ctx.beginPath(); ctx.arc(24, -62, 18, 0, Math.PI * 2); ctx.fill();
                if (d.fly) {
                    ctx.fillStyle = '#2f7a4a'; ctx.beginPath(); ctx.arc(24, -62, 18, Math.PI, Math.PI * 2); ctx.fill();
                    ctx.fillStyle = '#6b4f36';
                    ctx.beginPath(); ctx.moveTo(-20, -36); ctx.lineTo(10, -36); ctx.lineTo(-6, -36 - 40 * Math.abs(Math.sin(d.t * 12))); ctx.fill();
                }
                ctx.fillStyle = '#ff8c1a';
                ctx.beginPath(); ctx.moveTo(38, -64); ctx.lineTo(58, -58); ctx.lineTo(38, -52); ctx.fill();
                ctx.fillStyle = '#1a1a1a'; ctx.beginPath(); ctx.arc(28, -66, 3.5, 0, Math.PI * 2); ctx.fill();
                ctx.fillStyle = Kit.shade(body, -0.15);
                ctx.beginPath(); ctx.ellipse(-14, -30, 20, 11, -0.2, 0, Math.PI * 2); ctx.fill();
                if (!chick && !d.fly) {
                    // The painted target on a gallery duck's side.
                    ctx.fillStyle = '#e03a3a'; ctx.beginPath(); ctx.arc(-6, -28, 11, 0, Math.PI * 2); ctx.fill();
                    ctx.fillStyle = '#ffffff'; ctx.beginPath(); ctx.arc(-6, -28, 7, 0, Math.PI * 2); ctx.fill();
                    ctx.fillStyle = '#e03a3a'; ctx.beginPath(); ctx.arc(-6, -28, 3, 0, Math.PI * 2); ctx.fill();
                }
                if (d.kind === 'gold') {
                    // A golden duck glints.
                    ctx.fillStyle = '#ffffff';
                    var gl = 6 + 4 * Math.sin(t * 8 + d.x);
                    ctx.beginPath(); ctx.moveTo(-30, -70 - gl); ctx.lineTo(-27, -70); ctx.lineTo(-30, -70 + gl); ctx.lineTo(-33, -70); ctx.fill();
                    ctx.beginPath(); ctx.moveTo(-30 - gl, -70); ctx.lineTo(-30, -67); ctx.lineTo(-30 + gl, -70); ctx.lineTo(-30, -73); ctx.fill();
                }
                ctx.restore();
            }
            st.ducks.forEach(function (d) { if (d.fly) return; if (d.lane === 0) drawDuck(d); });
            for (i = 0; i < 3; i++) {
                // Waves in front of each lane.
                ctx.fillStyle = ['#2f7fd0', '#2a72c0', '#2466b0'][i];
                ctx.beginPath();
                var y = lanes[i].y, off = (t * 60 * (i % 2 ? 1 : -1)) % 60;
                ctx.moveTo(0, y + 40);
                for (x = -60; x <= W + 60; x += 30) ctx.lineTo(x + off, y + ((x / 30) % 2 ? -6 : 6));
                ctx.lineTo(W, y + 40); ctx.fill();
                ctx.fillStyle = '#8a5a3a'; ctx.fillRect(0, y + 30, W, 10);
                if (i < 2) st.ducks.forEach(function (d) { if (!d.fly && d.lane === i + 1) drawDuck(d); });
            }
            st.ducks.forEach(function (d) { if (d.fly) drawDuck(d); });
            // Curtain frame.
            ctx.fillStyle = '#b3263a';
            ctx.fillRect(0, 0, W, 26);
            for (x = 0; x < W; x += 48) { ctx.beginPath(); ctx.arc(x + 24, 26, 24, 0, Math.PI); ctx.fill(); }
            ctx.fillStyle = '#ffd24a';
            for (x = 0; x < W; x += 48) { ctx.beginPath(); ctx.arc(x + 24, 44, 4, 0, Math.PI * 2); ctx.fill(); }
            Shoot.drawParticles(ctx, sparks, 5);
            // Points float up on a small dark pill of their own, readable over whatever swims or flies beneath.
            function popup(p, color, size) {
                var w = 18 + String(p.text).length * size * 0.62;
                ctx.globalAlpha = Math.min(1, p.life * 2);
                Kit.fillRoundRect(ctx, p.x - w / 2, p.y - size * 0.7, w, size * 1.4, size * 0.5, 'rgba(16,12,24,0.78)');
                Kit.fitText(ctx, p.text, p.x, p.y, w + 40, size, {weight: 'bold', color: color});
                ctx.globalAlpha = 1;
            }
            popups.forEach(function (p) {
                popup(p, p.bad ? '#ff6a6a' : '#ffffff', 30);
            });
            // Status panel at the bottom: time, target, score, shells.
            ctx.fillStyle = 'rgba(40,20,20,0.82)'; ctx.fillRect(0, H - 56, W, 56);
            var need = R.target(level);
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: level}), 16, H - 28, 120, 24, {align: 'left', weight: 'bold', color: '#ffcf4a'});
            Kit.fitText(ctx, Kit.format({zh: '目标 {a}/{b}', en: 'Target {a}/{b}'}, {a: Math.max(0, st.got), b: need}), 150, H - 28, 190, 24, {align: 'left', color: '#ffffff'});
            Kit.fitText(ctx, Kit.format({zh: '时间 {n}', en: 'Time {n}'}, {n: Math.ceil(st.left)}), 350, H - 28, 130, 24, {align: 'left', weight: 'bold', color: st.left < 8 ? '#ff6a5a' : '#ffffff'});
            Kit.fitText(ctx, Kit.format({zh: '得分 {n}', en: 'Score {n}'}, {n: this.score}), 490, H - 28, 180, 24, {align: 'left', color: '#ffe9b0'});
            ctx.fillStyle = '#1a0e0e'; ctx.fillRect(W - 240, H - 48, 228, 40);
            for (i = 0; i < R.CLIP; i++) {
                ctx.fillStyle = i < st.ammo ? '#e8b33a' : '#4a3a30';
                Kit.fillRoundRect(ctx, W - 232 + i * 27, H - 44, 18, 32, 5, i < st.ammo ? '#d9463a' : '#4a3a30');
                ctx.fillRect(W - 232 + i * 27, H - 20, 18, 8);
            }
            if (st.reload > 0) Kit.fitText(ctx, {zh: '换弹中…', en: 'Reloading…'}, W - 126, H - 28, 200, 22, {weight: 'bold', color: '#ffffff'});
            if (banner > 0) {
                // The band stays dark until the text has nearly faded, so the text never sits on a half-clear band.
                ctx.fillStyle = Kit.rgba('#281414', 0.88 * Math.min(1, banner / 0.35)); ctx.fillRect(0, H / 2 - 80, W, 80);
                ctx.globalAlpha = Math.min(1, banner);
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 关  目标 {m} 分', en: 'Level {n}  target {m}'}, {n: level, m: need}), W / 2, H / 2 - 40, W * 0.8, 54,
                            {weight: 'bold', color: '#ffffff'});
                ctx.globalAlpha = 1;
            }
            // Crosshair.
            var a = aim, rr = 22 + recoil * 60;
            ctx.strokeStyle = '#ff2a2a'; ctx.lineWidth = 3;
            ctx.beginPath(); ctx.arc(a.x, a.y, rr, 0, Math.PI * 2); ctx.stroke();
            ctx.beginPath();
            ctx.moveTo(a.x - rr - 10, a.y); ctx.lineTo(a.x - 6, a.y); ctx.moveTo(a.x + 6, a.y); ctx.lineTo(a.x + rr + 10, a.y);
            ctx.moveTo(a.x, a.y - rr - 10); ctx.lineTo(a.x, a.y - 6); ctx.moveTo(a.x, a.y + 6); ctx.lineTo(a.x, a.y + rr + 10);
            ctx.stroke();
        }
    });
})();
