// Rules of the throttle game: speed control and walls that cannot be skipped at a large step.

Kit.test('throttle: faster, slower, back to cruising, within the limits', function () {
    var s = RulesGaps.speed;
    Kit.assertEqual([s(180, 1, 0.1), s(180, -1, 0.1), s(300, 0, 0.1), s(100, 0, 0.1), s(415, 1, 0.1), s(75, -1, 0.1)],
                    [206, 148, 291, 109, RulesGaps.VMAX, RulesGaps.VMIN]);
});

Kit.test('a wall is hit even when one step jumps right over it, and a clear pass is clear', function () {
    var open = {x: 1000, gap: 120, amp: 0, freq: 0, phase: 0, kind: 'slide'};         // gap always at the plane
    var shut = {x: 1000, gap: 120, amp: 150, freq: 0, phase: Math.PI / 2, kind: 'slide'}; // always far below
    Kit.assert(!RulesGaps.crash(open, 900, 1200, 0, 0.05), 'open');
    Kit.assert(RulesGaps.crash(shut, 900, 1200, 0, 0.05), 'the jump over a shut wall');
    Kit.assert(!RulesGaps.crash(shut, 900, 990, 0, 0.05), 'still before it');
    // The gap is at the plane only for a moment: slowly through it crashes, quickly does not.
    var moving = {x: 1000, gap: 100, amp: 150, freq: 1, phase: 0, kind: 'slide'};
    Kit.assert(RulesGaps.clearAt(moving, 0) && !RulesGaps.clearAt(moving, 0.25), 'the gap moves away');
    Kit.assert(!RulesGaps.crash(moving, 990, 1000 + RulesGaps.WALL + RulesGaps.PLANE + 2, 0, 0.02), 'quick');
    Kit.assert(RulesGaps.crash(moving, 990, 1000 + RulesGaps.WALL + RulesGaps.PLANE + 2, 0, 0.5), 'slow');
});

Kit.test('walls come from the seed, closer and with narrower gaps later on, doors only later', function () {
    var a = RulesGaps.wall(42, 3), b = RulesGaps.wall(42, 3);
    Kit.assertEqual(a, b);
    var early = RulesGaps.wall(42, 1), late = RulesGaps.wall(42, 40);
    Kit.assert(late.gap < early.gap && late.gap >= 62, 'gap narrows to a floor');
    Kit.assert(RulesGaps.wall(42, 41).x - late.x < RulesGaps.wall(42, 2).x - early.x + 60, 'closer');
    for (var i = 0; i < 8; i++) Kit.assertEqual(RulesGaps.wall(5, i).kind, 'slide');
    var doors = 0;
    for (var j = 8; j < 60; j++) if (RulesGaps.wall(5, j).kind === 'door') doors++;
    Kit.assert(doors > 5, 'doors appear');
});

Kit.test('every gap opens wide enough for the plane at some moment', function () {
    for (var i = 0; i < 80; i++) {
        var w = RulesGaps.wall(99, i), ok = false;
        for (var t = 0; t < 20 && !ok; t += 0.01) ok = RulesGaps.clearAt(w, t);
        Kit.assert(ok, 'wall ' + i);
    }
});

Kit.test('sectors of ten walls: doors from the second, twin walls from the third, both in the fourth', function () {
    var R = RulesGaps;
    Kit.assertEqual([0, 9, 10, 20, 30, 90].map(R.sector), [1, 1, 2, 3, 4, 4]);
    function kinds(from, to) {
        var k = {};
        for (var s = 1; s < 6; s++) for (var i = from; i < to; i++) k[R.wall(s, i).kind] = true;
        return Object.keys(k).sort().join(' ');
    }
    Kit.assertEqual([kinds(0, 10), kinds(10, 20), kinds(20, 30), kinds(30, 60)], ['slide', 'door slide', 'slide twin', 'door slide twin']);
});

Kit.test('a fast pass adds to the streak, which multiplies the points up to ×5; a slow pass ends it', function () {
    var R = RulesGaps;
    // [speed, streak before, points, streak after]
    [[180, 0, 16, 0], [280, 0, 21, 1], [420, 2, 3 * 28, 3], [420, 5, 5 * 28, 5], [200, 4, 17, 0]].forEach(function (c, i) {
        Kit.assertEqual(R.passScore(c[0], c[1]), {points: c[2], streak: c[3]}, 'case ' + i);
    });
});

Kit.test('every twin wall can be threaded at some steady speed, and flying at a wrong one crashes', function () {
    var R = RulesGaps, twins = 0;
    for (var i = 20; i < 80; i++) {
        var w = R.wall(13, i);
        if (w.kind !== 'twin') continue;
        twins++;
        var ok = false, bad = false;
        // Arrive at the first slab at t0 and fly through both at speed v.
        for (var v = R.VMIN; v <= R.VMAX && !ok; v += 5) {
            for (var t0 = 0; t0 < 4 && !ok; t0 += 0.02) {
                var x0 = w.x - 2, x1 = R.wallEnd(w) + R.PLANE + 2, t1 = t0 + (x1 - x0) / v;
                if (!R.crash(w, x0, x1, t0, t1)) ok = true; else bad = true;
            }
        }
        Kit.assert(ok && bad, 'twin wall ' + i + (ok ? ' cannot be missed' : ' cannot be passed'));
    }
    Kit.assert(twins > 5, twins + ' twin walls');
});
