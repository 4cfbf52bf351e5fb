// Rules of the rabbit's maze, run inside the page by the pack test.

Kit.test('a rabbit and a fox that run through each other within one frame meet', function () {
    var R = RulesRabbit;
    // [rabbit from, rabbit to, fox from, fox to, meet?]
    var cases = [
        [[3, 5], [4, 5], [4, 5], [3, 5], true],          // head-on: they swap cells between two frames
        [[3, 5], [3.2, 5], [3.5, 5], [3.3, 5], true],    // close at the end of the frame
        [[3, 5], [4, 5], [5, 5], [6, 5], false],         // same way, a cell apart all along
        [[2, 5], [4, 5], [3, 3], [3, 7], true],          // crossing paths at the same moment
        [[2, 5], [4, 5], [3, 5.8], [3, 7], false],       // the fox had already gone by
        [[3, 5], [3, 5], [6, 5], [6, 5], false]          // nobody moving
    ];
    cases.forEach(function (c, i) { Kit.assertEqual(R.closest(c[0], c[1], c[2], c[3]) < 0.6, c[4], 'case ' + i); });
});

Kit.test('a long step walks through several cells and stops at a wall, never inside it', function () {
    var R = RulesRabbit, m = R.parse(0), a = R.actor(1, 3), arrived = [];
    // row 3 of the first garden is open from x = 1 to x = 13
    R.walk(m, a, 20, function (b) { return R.open(m, b.x + 1, b.y) ? 'right' : null; }, function (b) { arrived.push(b.x); });
    Kit.assertEqual([a.x, a.y, a.p], [13, 3, 0]);
    Kit.assertEqual(arrived.length, 12, 'every cell on the way was visited (cakes are eaten there)');
    var b = R.actor(1, 3);
    R.walk(m, b, 0.3, function () { return 'right'; });
    R.reverse(b);
    Kit.assertEqual([b.x, b.tx, Math.round(b.p * 10) / 10, b.dir], [2, 1, 0.7, 'left']);
    Kit.assertEqual(R.pos(b)[0].toFixed(2), '1.30', 'turning round does not jump');
});

Kit.test('every garden can be cleared: each cake is reachable and no fox starts next to the rabbit', function () {
    var R = RulesRabbit;
    for (var n = 0; n < R.COUNT; n++) {
        var m = R.parse(n), dist = R.distances(m, m.rabbit[0], m.rabbit[1]);
        Kit.assert(m.cakes.length > 20, 'garden ' + n + ' has cakes');
        m.cakes.concat(m.thorns).forEach(function (c) { Kit.assert(dist[c] > 0, 'garden ' + n + ' cell ' + c + ' reachable'); });
        m.foxes.forEach(function (f) { Kit.assert(dist[f.y * R.COLS + f.x] >= 6, 'garden ' + n + ' fox far enough'); });
    }
    var up = 0;
    for (var t = 0; t < 3; t += 0.01) if (R.thornUp(t, 40)) up++;
    Kit.assert(up > 100 && up < 140, 'thorns stand 40% of the time: ' + up);
});
