// Rules of the level goals.

Kit.test('a clear counts towards the goals of its kinds only, never below zero', function () {
    var goals = [[0, 5], [3, 2]];
    Kit.assert(!RulesDaily.collect(goals, {0: 3, 1: 4}), 'not met yet');
    Kit.assertEqual(goals, [[0, 2], [3, 2]]);
    Kit.assert(RulesDaily.collect(goals, {0: 6, 3: 2}), 'all met');
    Kit.assertEqual(goals, [[0, 0], [3, 0]]);
});

Kit.test('levels ask for more of more kinds, and every goal kind is on the board', function () {
    var rng = Kit.rng(5), prev = 0;
    for (var n = 1; n <= 9; n++) {
        var def = RulesDaily.level(n, rng), need = 0;
        def.goals.forEach(function (gl) { need += gl[1]; Kit.assert(gl[0] < def.kinds, 'kind ' + gl[0] + ' at level ' + n); });
        Kit.assert(need > prev, 'level ' + n + ' asks for more');
        Kit.assertEqual(def.shape.length, 8);
        prev = need;
    }
});

Kit.test('every board shape leaves a playable board', function () {
    RulesDaily.SHAPES.forEach(function (shape, n) {
        var b = Match3.create(8, 8, 6, Kit.rng(n + 1), shape);
        Kit.assertEqual(Match3.runs(b).length, 0, 'shape ' + n + ' starts calm');
        Kit.assert(Match3.hasMove(b), 'shape ' + n + ' has a move');
        Kit.assertEqual(b.k.filter(function (k) { return k === -1; }).length, shape.join('').split('.').length - 1, 'holes of shape ' + n);
    });
});
