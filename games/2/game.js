// 一个都不能死: several lanes run at once, each with its own runner; one key per lane makes that
// runner jump. One crash ends the run, so every lane needs watching. Eight levels add lanes and
// speed. The rules (jump, obstacles, collisions, level table) live in LaneRules, tested by
// rules.test.js.

var LaneRules = (function () {
    var GRAVITY = 2600, JUMP_H = 72, RUNNER_W = 24, RUNNER_H = 26, RUNNER_X = 150;
    var V0 = Math.sqrt(2 * GRAVITY * JUMP_H);
    var AIR = 2 * V0 / GRAVITY;          // seconds in the air
    var REACT = 0.3;                     // seconds on the ground between obstacles at the least

    var LEVELS = [
        {lanes: 2, speed: 250, time: 20, extra: 1.6},
        {lanes: 2, speed: 300, time: 20, extra: 1.2},
        {lanes: 3, speed: 260, time: 22, extra: 1.6},
        {lanes: 3, speed: 300, time: 22, extra: 1.2},
        {lanes: 4, speed: 270, time: 24, extra: 1.7},
        {lanes: 4, speed: 310, time: 24, extra: 1.3},
        {lanes: 4, speed: 350, time: 26, extra: 1.1},
        {lanes: 4, speed: 390, time: 28, extra: 0.9}
    ];

    // Seconds a jump stays higher than `h`.
    function timeAbove(h) {
        var d = V0 * V0 - 2 * GRAVITY * h;
        return d <= 0 ? 0 : 2 * Math.sqrt(d) / GRAVITY;
    }
    // Whether a well-timed jump clears an obstacle {w, h} at `speed`.
    function clearable(ob, speed) { return timeAbove(ob.h) * speed >= ob.w + RUNNER_W + 2; }
    // Least distance between the back of one obstacle and the front of the next.
    function minGap(speed) { return speed * (AIR + REACT); }

    // Adds obstacles to a lane ({obs: [{x, w, h}], nextX}) until they reach `toX`.
    function fill(lane, toX, speed, extra, rng) {
        while (lane.nextX < toX) {
            var h = 16 + rng.int(26), w = 18 + rng.int(32);
            while (!clearable({w: w, h: h}, speed) && w > 12) w -= 4;
            lane.obs.push({x: lane.nextX, w: w, h: h});
            lane.nextX += w + minGap(speed) + rng() * extra * speed;
        }
    }

    function newLane(startX, rng, speed, extra) {
        var lane = {obs: [], nextX: startX, y: 0, vy: 0, buffered: 0};
        fill(lane, startX + 2000, speed, extra, rng);
        return lane;
    }

    // Asks for a jump: taken at once on the ground, or remembered for 0.12 s before landing.
    function jump(lane) {
        if (lane.y <= 0) { lane.vy = V0; lane.y = 0.0001; return true; }
        lane.buffered = 0.12;
        return false;
    }
    // Moves the runner (height y above the ground, vertical speed vy) and the obstacles.
    function step(lane, dt, speed) {
        lane.buffered = Math.max(0, lane.buffered - dt);
        if (lane.y > 0 || lane.vy > 0) {
            lane.vy -= GRAVITY * dt;
            lane.y += lane.vy * dt;
            if (lane.y <= 0) {
                lane.y = 0; lane.vy = 0;
                if (lane.buffered > 0) { lane.buffered = 0; jump(lane); }
            }
        }
        var dx = speed * dt;
        for (var i = 0; i < lane.obs.length; i++) lane.obs[i].x -= dx;
        lane.nextX -= dx;
        while (lane.obs.length && lane.obs[0].x + lane.obs[0].w < -50) lane.obs.shift();
    }
    // The obstacle the runner touches, or null. The runner is a box RUNNER_W wide at RUNNER_X,
    // its feet y above the ground; obstacles stand on the ground.
    function hit(lane) {
        for (var i = 0; i < lane.obs.length; i++) {
            var o = lane.obs[i];
            if (o.x > RUNNER_X + RUNNER_W / 2) break;
            if (o.x + o.w > RUNNER_X - RUNNER_W / 2 && lane.y < o.h - 2) return o;
        }
        return null;
    }

    function level(n) { return LEVELS[Math.max(0, Math.min(LEVELS.length - 1, n - 1))]; }

    return {LEVELS: LEVELS, V0: V0, AIR: AIR, JUMP_H: JUMP_H, RUNNER_W: RUNNER_W, RUNNER_H: RUNNER_H,
            RUNNER_X: RUNNER_X, timeAbove: timeAbove, clearable: clearable, minGap: minGap, fill: fill,
            newLane: newLane, jump: jump, step: step, hit: hit, level: level};
})();

(function () {
    var W = 960, H = 560, TOP = 56, KEYS = ['a', 's', 'd', 'f'], ALT = ['1', '2', '3', '4'];
    var COLORS = [
        {band: '#ffe3b3', ground: '#d49a52', body: '#ff7b54', name: 'fox'},
        {band: '#c9f2e4', ground: '#4fa889', body: '#2a9d8f', name: 'frog'},
        {band: '#dcd6ff', ground: '#7c6fd1', body: '#6a4cff', name: 'plum'},
        {band: '#ffd6e4', ground: '#d76b93', body: '#e63973', name: 'berry'}
    ];
    var lanes, levelNo, levelTime, banner, crash, meters, preview = null;

    function setupLevel(g, n) {
        levelNo = n;
        var L = LaneRules.level(n);
        lanes = [];
        for (var i = 0; i < L.lanes; i++) lanes.push(LaneRules.newLane(W + 150 + i * 170 + g.rng() * 120, g.rng, L.speed, L.extra));
        levelTime = 0;
        banner = 1.8;
        crash = null;
        g.saveRound({level: n});
    }

    function laneBox(i) {
        var lh = (H - TOP) / lanes.length;
        return {y: TOP + i * lh, h: lh, ground: TOP + (i + 1) * lh - Math.min(22, lh * 0.16)};
    }

    function jumpLane(g, i) {
        if (!lanes || crash || i < 0 || i >= lanes.length) return;
        if (LaneRules.jump(lanes[i])) g.play('jump');
    }

    function drawRunner(ctx, x, feet, c, t, airborne, dead) {
        var w = LaneRules.RUNNER_W, h = LaneRules.RUNNER_H;
        var legs = airborne ? 0.6 : Math.sin(t * 22);
        ctx.strokeStyle = '#3a2f3f';
        ctx.lineWidth = 3;
        ctx.lineCap = 'round';
        ctx.beginPath();
        ctx.moveTo(x - 4, feet - 8); ctx.lineTo(x - 4 + legs * 5, feet);
        ctx.moveTo(x + 4, feet - 8); ctx.lineTo(x + 4 - legs * 5, feet);
        ctx.stroke();
        ctx.fillStyle = dead ? '#555' : c.body;
        ctx.beginPath();
        ctx.ellipse(x, feet - h / 2 - 5, w / 2 + 2, h / 2, 0, 0, Math.PI * 2);
        ctx.fill();
        ctx.fillStyle = '#fff';
        ctx.beginPath(); ctx.arc(x + 5, feet - h / 2 - 9, 4.5, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#222';
        ctx.beginPath(); ctx.arc(x + 6.5, feet - h / 2 - 9, 2, 0, Math.PI * 2); ctx.fill();
        if (dead) {
            ctx.strokeStyle = '#fff'; ctx.lineWidth = 2;
            ctx.beginPath(); ctx.moveTo(x + 2, feet - 24); ctx.lineTo(x + 9, feet - 17); ctx.moveTo(x + 9, feet - 24); ctx.lineTo(x + 2, feet - 17); ctx.stroke();
        }
    }

    Kit.game({
        id: 'game2',
        resumePaused: true,
        title: {zh: '一个都不能死', en: 'Nobody Falls'},
        subtitle: {zh: '每条跑道一个小人，一个键管一条跑道，谁都不能撞上', en: 'One runner per lane, one key per lane: keep every runner alive'},
        controls: {zh: 'A S D F（或 1-4、点击跑道）：对应跑道跳  P：暂停  R：重来  M：声音', en: 'A S D F (or 1-4, tap a lane): that lane jumps  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#2b2440',
        lazy: true, // the screens stand still; play asks for every frame
        accent: '#ff7b54',
        sounds: {jump: {freq: 380, to: 760, dur: 0.09, wave: 'square', vol: 0.18}, crash: Kit.sfx.hit,
                 level: Kit.sfx.score, lose: Kit.sfx.lose, win: Kit.sfx.win, click: Kit.sfx.click},

        newRound: function () { meters = 0; setupLevel(this, 1); },
        restore: function (d) {
            if (!d || typeof d.level !== 'number' || d.level < 1 || d.level > LaneRules.LEVELS.length) return false;
            meters = this.score;
            setupLevel(this, Math.floor(d.level));
            return true;
        },

        onKey: function (k) {
            var i = KEYS.indexOf(k);
            if (i < 0) i = ALT.indexOf(k);
            if (i >= 0) jumpLane(this, i);
        },
        onPointerDown: function (p) {
            if (!lanes || p.y < TOP) return;
            jumpLane(this, Math.floor((p.y - TOP) / ((H - TOP) / lanes.length)));
        },

        update: function (dt) {
            if (!lanes) return;
            this.invalidate();
            if (crash) {
                crash.t -= dt;
                if (crash.t <= 0) {
                    this.over({win: false, detail: Kit.format({zh: '第 {n} 关，第 {l} 条跑道撞上了', en: 'Level {n}: lane {l} crashed'}, {n: levelNo, l: crash.lane + 1})});
                }
                return;
            }
            if (banner > 0) { banner -= dt; return; }
            var L = LaneRules.level(levelNo);
            levelTime += dt;
            meters += L.speed * dt / 40;
            this.score = Math.floor(meters);
            for (var i = 0; i < lanes.length; i++) {
                LaneRules.step(lanes[i], dt, L.speed);
                // Near the end of a level no new obstacles come, so the lanes run out clear.
                if (levelTime < L.time - 2.5) LaneRules.fill(lanes[i], W + 400, L.speed, L.extra, this.rng);
                if (LaneRules.hit(lanes[i])) {
                    crash = {lane: i, t: 0.7};
                    this.play('crash');
                    return;
                }
            }
            if (levelTime >= L.time) {
                this.score += levelNo * 50;
                meters += levelNo * 50;
                if (levelNo >= LaneRules.LEVELS.length) {
                    this.over({win: true, title: {zh: '全员生还！', en: 'Everybody made it!'}, detail: {zh: '八关全部通过', en: 'All eight levels cleared'}});
                    return;
                }
                this.play('level');
                setupLevel(this, levelNo + 1);
            }
        },

        draw: function (ctx) {
            ctx.fillStyle = '#2b2440';
            ctx.fillRect(0, 0, W, H);
            if (!preview) preview = [LaneRules.newLane(400, Kit.rng(5), 250, 1), LaneRules.newLane(650, Kit.rng(9), 250, 1)];
            var showLanes = lanes || preview;
            var saved = lanes;
            lanes = showLanes;
            var t = this.time, L = LaneRules.level(levelNo || 1);
            for (var i = 0; i < lanes.length; i++) {
                var b = laneBox(i), c = COLORS[i % COLORS.length], lane = lanes[i];
                ctx.fillStyle = c.band;
                ctx.fillRect(0, b.y, W, b.h);
                // distant hills scroll slower than the ground
                ctx.fillStyle = Kit.rgba(c.ground, 0.18);
                var off = (t * L.speed * 0.3) % 240;
                for (var hx = -off - 240; hx < W + 240; hx += 240) {
                    ctx.beginPath();
                    ctx.ellipse(hx + 120, b.ground, 130, Math.min(b.h * 0.45, 60), 0, Math.PI, 0);
                    ctx.fill();
                }
                ctx.fillStyle = c.ground;
                ctx.fillRect(0, b.ground, W, b.y + b.h - b.ground);
                ctx.fillStyle = 'rgba(0,0,0,0.12)';
                var dash = (t * L.speed) % 40;
                for (var gx = -dash; gx < W; gx += 40) ctx.fillRect(gx, b.ground + 5, 18, 3);
                // obstacles: dark spiky stones
                lane.obs.forEach(function (o) {
                    if (o.x > W + 10 || o.x + o.w < -10) return;
                    ctx.fillStyle = '#3b3350';
                    ctx.beginPath();
                    ctx.moveTo(o.x, b.ground);
                    ctx.lineTo(o.x + o.w * 0.15, b.ground - o.h);
                    ctx.lineTo(o.x + o.w * 0.5, b.ground - o.h * 0.8);
                    ctx.lineTo(o.x + o.w * 0.85, b.ground - o.h);
                    ctx.lineTo(o.x + o.w, b.ground);
                    ctx.closePath();
                    ctx.fill();
                });
                var dead = crash && crash.lane === i;
                drawRunner(ctx, LaneRules.RUNNER_X, b.ground - lane.y, c, t + i * 0.3, lane.y > 0, dead);
                // the lane's key
                var kx = 38, ky = b.y + b.h / 2, r = Math.min(20, b.h * 0.22);
                // A dark key cap ringed in the runner's colour keeps the letter readable on any lane.
                ctx.fillStyle = '#2b2440';
                ctx.beginPath(); ctx.arc(kx, ky, r, 0, Math.PI * 2); ctx.fill();
                ctx.strokeStyle = c.body; ctx.lineWidth = 3; ctx.stroke();
                Kit.fitText(ctx, KEYS[i].toUpperCase(), kx, ky + 1, r * 1.5, r * 1.2, {weight: 'bold', color: '#fff'});
                if (dead) {
                    ctx.fillStyle = 'rgba(239,35,60,' + (0.25 + 0.2 * Math.sin(performance.now() / 60)).toFixed(2) + ')';
                    ctx.fillRect(0, b.y, W, b.h);
                }
                ctx.fillStyle = 'rgba(0,0,0,0.25)';
                ctx.fillRect(0, b.y + b.h - 2, W, 2);
            }
            lanes = saved;
            // top bar: level and progress through it
            ctx.fillStyle = '#2b2440';
            ctx.fillRect(0, 0, W, TOP);
            var lv = levelNo || 1;
            Kit.fitText(ctx, Kit.format({zh: '第 {n}/8 关  {l} 条跑道', en: 'Level {n}/8  {l} lanes'}, {n: lv, l: L.lanes}), 20, TOP / 2, 320, 24, {align: 'left', weight: 'bold', color: '#ffd9c7'});
            var frac = lanes ? Math.min(1, levelTime / L.time) : 0;
            Kit.fillRoundRect(ctx, 360, TOP / 2 - 8, 400, 16, 8, 'rgba(255,255,255,0.15)');
            if (frac > 0) Kit.fillRoundRect(ctx, 360, TOP / 2 - 8, Math.max(16, 400 * frac), 16, 8, '#ff7b54');
            Kit.fitText(ctx, (meters ? Math.floor(meters) : 0) + (this.lang === 'zh' ? ' 米' : ' m'), W - 20, TOP / 2, 170, 24, {align: 'right', weight: 'bold', color: '#fff'});
            if (lanes && banner > 0 && !crash) {
                ctx.fillStyle = 'rgba(43,36,64,' + (0.9 * Math.min(1, banner / 0.35)).toFixed(2) + ')';
                ctx.fillRect(0, H / 2 - 50, W, 100);
                ctx.globalAlpha = Math.min(1, banner);
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 关：{l} 条跑道', en: 'Level {n}: {l} lanes'}, {n: levelNo, l: L.lanes}), W / 2, H / 2 - 12, W * 0.8, 40, {weight: 'bold', color: '#ffd9c7'});
                Kit.fitText(ctx, {zh: '按各跑道左边的键让它跳', en: 'Press the key at the left of a lane to jump'}, W / 2, H / 2 + 26, W * 0.8, 20, {color: '#fff'});
                ctx.globalAlpha = 1;
            }
        }
    });
})();
