// Rules of the fish game, run inside the page by the pack test.

Kit.test('a touch eats the smaller fish, hurts against a bigger one and only bumps an equal', function () {
    var R = RulesFish;
    // [player radius, other radius, outcome]
    var cases = [[20, 10, 'eat'], [20, 18, 'eat'], [20, 19, 'bump'], [20, 20, 'bump'], [20, 21, 'bump'],
                 [20, 22, 'hurt'], [20, 60, 'hurt'], [60, 50, 'eat']];
    cases.forEach(function (c) { Kit.assertEqual(R.outcome(c[0], c[1]), c[2], c[0] + ' vs ' + c[1]); });
});

Kit.test('fish touch only when their bodies overlap', function () {
    var R = RulesFish;
    Kit.assert(R.touching(100, 100, 20, 120, 100, 10), 'overlapping');
    Kit.assert(!R.touching(100, 100, 20, 135, 100, 10), 'a hair apart');
    Kit.assert(!R.touching(100, 100, 20, 100, 140, 20), 'one above the other');
});

Kit.test('growth goes by the area eaten and reaches the goal in a sensible number of meals', function () {
    var R = RulesFish, r = R.START_R, meals = 0;
    Kit.assert(R.grow(20, 10) > 20 && R.grow(20, 10) < R.grow(20, 15), 'bigger meals grow more');
    while (r < R.GOAL_R && meals < 1000) { r = R.grow(r, r * 0.6); meals++; }
    Kit.assert(meals >= 10 && meals <= 60, 'meals to the goal: ' + meals);
});
