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
