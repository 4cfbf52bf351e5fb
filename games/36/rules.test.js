// Rules of 最强眼力, run inside the game page by the pack test.

Kit.test('the grid grows and the difference narrows, within limits', function () {
    var lastN = 0, lastD = 100;
    for (var level = 1; level <= 60; level++) {
        var s = Eye.levelPlan(level);
        Kit.assert(s.n >= lastN && s.n >= 2 && s.n <= 9, 'grid size at level ' + level + ': ' + s.n);
        Kit.assert(s.delta <= lastD && s.delta >= 3, 'difference at level ' + level + ': ' + s.delta);
        lastN = s.n; lastD = s.delta;
    }
    Kit.assertEqual(Eye.levelPlan(1).n, 2);
    Kit.assertEqual(Eye.levelPlan(60).n, 9);
});

Kit.test('the odd tiles differ in the kind of their level only, by its difference, and stay visible', function () {
    var rng = Kit.rng(3);
    for (var level = 1; level <= 40; level++) {
        var lv = Eye.make(level, rng), delta = Eye.levelPlan(level).delta;
        var odds = Eye.odds(lv);
        Kit.assertEqual(odds.length, Eye.oddCount(level), 'odd tiles at level ' + level);
        odds.forEach(function (i) { Kit.assert(i >= 0 && i < lv.n * lv.n, 'odd tile outside the grid'); });
        Kit.assert(odds.length < 2 || odds[0] !== odds[1], 'two odd tiles on one cell');
        var dl = Math.abs(lv.oddLight - lv.light), ds = Math.abs(lv.oddSat - lv.sat), dh = Math.abs(lv.oddHue - lv.hue);
        dh = Math.min(dh, 360 - dh);
        // [kind, expected (lightness, saturation, hue) differences]
        var want = {light: [delta, 0, 0], sat: [0, delta * 1.6, 0], hue: [0, 0, delta * 1.5]}[lv.kind];
        Kit.assert(want && Math.abs(dl - want[0]) < 0.11 && Math.abs(ds - want[1]) < 0.11 && Math.abs(dh - want[2]) < 0.11,
                   lv.kind + ' at level ' + level + ': ' + [dl, ds, dh]);
        Kit.assert(lv.oddLight > 5 && lv.oddLight < 95 && lv.oddSat >= 10 && lv.oddSat <= 100, 'odd tile colour out of range at level ' + level);
        Kit.assert(Eye.valid(lv), 'made level is not valid');
    }
});

Kit.test('the kind of difference changes as the levels go, and grids with two odd tiles come in', function () {
    var rng = Kit.rng(9), seen = {};
    // [level, kind it must have (null: any)]
    [[1, 'light'], [5, 'light'], [6, 'hue'], [10, 'hue'], [11, 'sat'], [15, 'sat']].forEach(function (c) {
        Kit.assertEqual(Eye.kindAt(c[0], rng), c[1], 'level ' + c[0]);
    });
    for (var level = 16; level < 60; level++) seen[Eye.kindAt(level, rng)] = true;
    Kit.assertEqual(Object.keys(seen).sort(), ['hue', 'light', 'sat'], 'all kinds late on');
    Kit.assertEqual([1, 4, 7, 8, 9, 12, 16].map(Eye.oddCount), [1, 1, 1, 2, 1, 2, 2]);
});

Kit.test('a grid with two odd tiles is solved by finding both, each once', function () {
    var lv = {level: 8, n: 6, odd: 3, odd2: 20, kind: 'hue', hue: 10, sat: 50, light: 50, oddHue: 30, oddSat: 50, oddLight: 50, found: []};
    Kit.assertEqual([Eye.pick(lv, 3), Eye.pick(lv, 20), Eye.pick(lv, 4)], ['found', 'found', 'miss']);
    lv.found.push(3);
    Kit.assert(!Eye.complete(lv), 'one of two is not done');
    Kit.assertEqual(Eye.pick(lv, 3), null, 'a found tile again counts for nothing');
    lv.found.push(20);
    Kit.assert(Eye.complete(lv), 'both found');
    Kit.assertEqual([Eye.bonus(1), Eye.bonus(4)], [2, 1], 'a quick find wins back more');
});

Kit.test('only the odd tile counts as found', function () {
    var lv = {level: 3, n: 3, odd: 4, hue: 10, sat: 50, light: 50, oddLight: 40};
    var found = [];
    for (var i = 0; i < 9; i++) if (Eye.pick(lv, i) === 'found') found.push(i);
    Kit.assertEqual(found, [4]);
    Kit.assertEqual(Eye.pick(lv, 0), 'miss');
    Kit.assertEqual(Eye.pick(lv, 9), null);
    Kit.assertEqual(Eye.pick(lv, -1), null);
});

Kit.test('a damaged saved level is refused', function () {
    Kit.assert(!Eye.valid({level: 3, n: 7, odd: 0, hue: 1, sat: 1, light: 1, oddLight: 1}), 'wrong size');
    Kit.assert(!Eye.valid({level: 1, n: 2, odd: 4, hue: 1, sat: 1, light: 1, oddLight: 1}), 'odd outside');
    Kit.assert(!Eye.valid({level: 1, n: 2, odd: 1, hue: 'x', sat: 1, light: 1, oddLight: 1}), 'colour text');
    Kit.assert(!Eye.valid(null), 'null');
    Kit.assert(!Eye.valid({level: 8, n: 6, odd: 3, odd2: 3, hue: 1, sat: 1, light: 1, oddLight: 1}), 'two odd tiles on one cell');
    Kit.assert(!Eye.valid({level: 3, n: 3, odd: 1, kind: 'size', hue: 1, sat: 1, light: 1, oddLight: 1}), 'unknown kind');
    // A level saved before the kinds of difference: shade only, one odd tile.
    Kit.assertEqual(Eye.load({level: 3, n: 3, odd: 1, hue: 5, sat: 50, light: 40, oddLight: 30}),
                    {level: 3, n: 3, odd: 1, odd2: -1, kind: 'light', hue: 5, sat: 50, light: 40, oddHue: 5, oddSat: 50, oddLight: 30, found: []});
});
