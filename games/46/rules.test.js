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
    var prev = null;
    for (var i = 0; i < 300; i++) {
        var g = prev = RulesTunnel.gate(11, i, prev), free = false;
        for (var c = 0; c < 9; c++) {
            var r = RulesTunnel.cellRect(c);
            if (!RulesTunnel.blocked(g, (r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2)) free = true;
        }
        Kit.assert(free, 'gate ' + i + ' has room');
        Kit.assert(g.ring < 0 || g.closed.indexOf(g.ring) < 0, 'gate ' + i + ' ring');
    }
    Kit.assert(RulesTunnel.speed(5000) === 26 && RulesTunnel.speed(100) > RulesTunnel.speed(0), 'speed');
});

// Where the plane fits inside cell c: the box its centre may be in without touching the blocks.
function tunnelBox(c) {
    var T = RulesTunnel, x = -1 + (c % 3 + 0.5) * T.CELL, y = -1 + (Math.floor(c / 3) + 0.5) * T.CELL;
    return {x0: x - (T.CELL / 2 - T.PW), x1: x + (T.CELL / 2 - T.PW), y0: y - (T.CELL / 2 - T.PH), y1: y + (T.CELL / 2 - T.PH)};
}

Kit.test('however fast the tunnel, every open cell of a gate leads to an open cell of the next in time', function () {
    var T = RulesTunnel;
    // The box is where the plane really fits: its corners pass an open cell between closed ones.
    var b = tunnelBox(4), walls = {closed: [0, 1, 2, 3, 5, 6, 7, 8]};
    Kit.assert(!T.blocked(walls, b.x0 + 1e-9, b.y0 + 1e-9) && !T.blocked(walls, b.x1 - 1e-9, b.y1 - 1e-9) && T.blocked(walls, b.x1 + 0.01, 0), 'the box fits');
    function gap(lo0, hi0, lo1, hi1) { return Math.max(0, lo1 - hi0, lo0 - hi1); }
    [1, 7, 99].forEach(function (seed) {
        var prev = null, full = 0;
        for (var i = 0; i < 400; i++) {
            var g = T.gate(seed, i, prev);
            if (g.closed.length === 8) full++;
            if (prev) {
                // The player flies at MOVE a second per axis and keeps a third of the time to react.
                var time = (g.d - prev.d) / T.speed(g.d - T.PZ) * 0.7;
                T.openCells(prev).forEach(function (a) {
                    var A = tunnelBox(a);
                    var ok = T.openCells(g).some(function (c) {
                        var B = tunnelBox(c);
                        return Math.max(gap(A.x0, A.x1, B.x0, B.x1), gap(A.y0, A.y1, B.y0, B.y1)) / T.MOVE <= time;
                    });
                    Kit.assert(ok, 'seed ' + seed + ', gate ' + i + ': no way on from cell ' + a);
                });
            }
            prev = g;
        }
        Kit.assert(full > 100, 'late gates still leave a single cell open (' + full + ')');
    });
});
