// Rules of the tunnel flight: gates met at any speed, open cells, and gates that can be passed.

Kit.test('a gate is met exactly once however long the step', function () {
    var g = {d: 20, closed: [4], ring: -1}, at = 20 - RulesTunnel.PZ;
    // [from, to, met?]
    var cases = [[at - 0.1, at + 0.1, true], [at - 30, at + 30, true], [at - 1, at - 0.01, false], [at, at + 1, false], [at - 1, at, true]];
    cases.forEach(function (c, i) { Kit.assertEqual(RulesTunnel.meets(g, c[0], c[1]) >= 0, c[2], 'case ' + i); });
    Kit.assertEqual(RulesTunnel.meets(g, at - 1, at + 1), 0.5);
});

Kit.test('the plane is blocked by a closed cell it touches and free in an open one', function () {
    var g = {d: 20, closed: [0, 1, 2, 3, 5, 6, 7, 8], ring: 4};
    // [x, y, blocked?]
    var cases = [[0, 0, false], [0.15, 0, false], [0.2, 0, true], [0, 0.3, true], [-0.9, -0.9, true]];
    cases.forEach(function (c, i) { Kit.assertEqual(RulesTunnel.blocked(g, c[0], c[1]), c[2], 'case ' + i); });
    Kit.assert(RulesTunnel.inRing(g, 0, 0) && !RulesTunnel.inRing({closed: [], ring: -1}, 0, 0), 'ring');
});

Kit.test('gates close more cells further on, always leave one the plane fits, and rings sit in open cells', function () {
    Kit.assert(RulesTunnel.gate(3, 0).closed.length <= 4 && RulesTunnel.gate(3, 60).closed.length === 8, 'harder');
    for (var i = 0; i < 300; i++) {
        var g = RulesTunnel.gate(11, i), free = false;
        for (var c = 0; c < 9; c++) {
            var r = RulesTunnel.cellRect(c);
            if (!RulesTunnel.blocked(g, (r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2)) free = true;
        }
        Kit.assert(free, 'gate ' + i + ' has room');
        Kit.assert(g.ring < 0 || g.closed.indexOf(g.ring) < 0, 'gate ' + i + ' ring');
    }
    Kit.assert(RulesTunnel.speed(5000) === 26 && RulesTunnel.speed(100) > RulesTunnel.speed(0), 'speed');
});
