// Rules of the tilt maze, run inside the page by the pack test.

Kit.test('a maze has exactly one way between any two cells; no hole lies on the way to the goal', function () {
    for (var level = 1; level <= RulesTilt.LEVELS; level++) {
        for (var seed = 1; seed <= 5; seed++) {
            var m = RulesTilt.maze(seed, level), n = m.cols * m.rows, d = RulesTilt.distances(m, 0).dist, passages = 0;
            Kit.assert(d.every(function (v) { return v >= 0; }), 'every cell reachable, level ' + level);
            for (var i = 0; i < n; i++) passages += (m.east[i] ? 0 : 1) + (m.south[i] ? 0 : 1);
            Kit.assertEqual(passages, n - 1, 'a tree, level ' + level);
            Kit.assertEqual([m.path[0], m.path[m.path.length - 1]], [0, m.goal]);
            Kit.assert(m.traps.length > 0 && m.traps.every(function (t) { return m.path.indexOf(t) < 0 && t !== 0; }), 'traps off the way, level ' + level);
        }
    }
});

Kit.test('a very fast ball bounces off a thin wall instead of passing through', function () {
    var m = RulesTilt.maze(3, 1), s = RulesTilt.cellSize(m), walls = [{x: 2 * s - 4, y: 0, w: 8, h: 10 * s}];
    m.traps = []; m.goal = m.cols * m.rows - 1;
    var ball = {x: s * 1.5, y: s * 0.5, vx: 5000, vy: 0};
    RulesTilt.roll(m, ball, walls, {x: 1, y: 0}, 0.25);
    Kit.assert(ball.x < 2 * s - 4, 'still left of the wall: ' + ball.x);
    Kit.assert(ball.vx < 0 || ball.x > 2 * s - 4 - RulesTilt.ballRadius(m) - 1, 'stopped or bounced');
});

Kit.test('a ball rolling fast across a hole still drops into it', function () {
    var m = RulesTilt.maze(3, 1), s = RulesTilt.cellSize(m), c = RulesTilt.center(m, 1);
    m.traps = [1]; m.goal = m.cols * m.rows - 1;
    var ball = {x: c.x - s * 0.35, y: c.y, vx: 850, vy: 0}; // one frame carries it from one side of the hole to the other
    var out = RulesTilt.roll(m, ball, [], {x: 0, y: 0}, 0.1);
    Kit.assertEqual(out.hole, 1);
});
