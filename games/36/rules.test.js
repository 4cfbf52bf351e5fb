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

Kit.test('exactly one tile differs and its shade stays visible', function () {
    var rng = Kit.rng(3);
    for (var level = 1; level <= 40; level++) {
        var lv = Eye.make(level, rng);
        Kit.assert(lv.odd >= 0 && lv.odd < lv.n * lv.n, 'odd tile outside the grid');
        var d = Math.abs(lv.oddLight - lv.light);
        Kit.assert(Math.abs(d - Eye.levelPlan(level).delta) < 0.11, 'difference ' + d + ' at level ' + level);
        Kit.assert(lv.oddLight > 5 && lv.oddLight < 95, 'odd tile lightness ' + lv.oddLight);
        Kit.assert(Eye.valid(lv), 'made level is not valid');
    }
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
});
