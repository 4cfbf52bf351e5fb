// Rules of the many-lanes runner, run inside the game page by the pack test.

// Plays one lane with a runner that jumps at the best moment for each obstacle; returns the
// seconds survived (or `seconds` when it never crashes).
function botRun(level, seed, seconds) {
    var L = LaneRules.level(level), rng = Kit.rng(seed), lane = LaneRules.newLane(900, rng, L.speed, L.extra);
    var dt = 1 / 120, jumped = null;
    for (var t = 0; t < seconds; t += dt) {
        LaneRules.fill(lane, 1400, L.speed, L.extra, rng);
        var o = lane.obs.filter(function (ob) { return ob.x + ob.w > LaneRules.RUNNER_X - LaneRules.RUNNER_W / 2; })[0];
        if (o && o !== jumped && lane.y <= 0) {
            // take off so that the middle of the obstacle passes under the top of the jump
            var mid = o.x + o.w / 2 - LaneRules.RUNNER_X;
            if (mid <= L.speed * LaneRules.AIR / 2) { LaneRules.jump(lane); jumped = o; }
        }
        LaneRules.step(lane, dt, L.speed);
        if (LaneRules.hit(lane)) return t;
    }
    return seconds;
}

Kit.test('every level can be survived by well-timed jumps', function () {
    for (var level = 1; level <= LaneRules.LEVELS.length; level++) {
        for (var seed = 1; seed <= 4; seed++) {
            Kit.assertEqual(botRun(level, seed, 30), 30, 'level ' + level + ' seed ' + seed);
        }
    }
});

Kit.test('a runner that never jumps crashes into the first obstacle', function () {
    var lane = LaneRules.newLane(400, Kit.rng(2), 300, 1), crashed = false;
    for (var i = 0; i < 600 && !crashed; i++) { LaneRules.step(lane, 1 / 60, 300); crashed = !!LaneRules.hit(lane); }
    Kit.assert(crashed, 'ran through an obstacle');
});

Kit.test('generated obstacles can be cleared and leave room to land', function () {
    LaneRules.LEVELS.forEach(function (L, n) {
        var lane = LaneRules.newLane(0, Kit.rng(n + 1), L.speed, L.extra);
        LaneRules.fill(lane, 20000, L.speed, L.extra, Kit.rng(n + 7));
        for (var i = 0; i < lane.obs.length; i++) {
            var o = lane.obs[i];
            Kit.assert(LaneRules.clearable(o, L.speed), 'too big at level ' + (n + 1));
            Kit.assert(o.h < LaneRules.JUMP_H, 'too tall at level ' + (n + 1));
            if (i > 0) {
                var p = lane.obs[i - 1];
                Kit.assert(o.x - (p.x + p.w) >= LaneRules.minGap(L.speed) - 1e-6, 'too close at level ' + (n + 1));
            }
        }
    });
});

Kit.test('a jump is taken only from the ground, and one asked just before landing is kept', function () {
    var lane = {obs: [], nextX: 1e9, y: 0, vy: 0, buffered: 0};
    Kit.assert(LaneRules.jump(lane), 'no jump from the ground');
    LaneRules.step(lane, 0.05, 300);
    var vy = lane.vy;
    Kit.assert(!LaneRules.jump(lane), 'jumped in the air');
    Kit.assertEqual(lane.vy, vy, 'a jump in the air changed the speed');
    // land, then ask just before touching down
    while (lane.y > 0 && lane.vy > -LaneRules.V0 * 0.9) LaneRules.step(lane, 0.01, 300);
    LaneRules.jump(lane);
    for (var i = 0; i < 20 && lane.vy <= 0; i++) LaneRules.step(lane, 0.01, 300);
    Kit.assert(lane.vy > 0, 'the early press was lost');
});

Kit.test('levels add lanes and speed', function () {
    var prev = LaneRules.LEVELS[0];
    LaneRules.LEVELS.slice(1).forEach(function (L) {
        Kit.assert(L.lanes >= prev.lanes, 'fewer lanes');
        Kit.assert(L.lanes > prev.lanes || L.speed > prev.speed, 'no harder');
        prev = L;
    });
    Kit.assertEqual(LaneRules.level(99), LaneRules.LEVELS[LaneRules.LEVELS.length - 1]);
});
