// Rules of the timed healthy-food board.

Kit.test('quick matches build the combo up to five, a slow one starts it again', function () {
    var R = RulesHealthy, cases = [[1, 0.5, 2], [2, 2.5, 3], [4, 1, 5], [5, 1, 5], [4, 2.6, 1], [1, 30, 1]];
    cases.forEach(function (c) { Kit.assertEqual(R.combo(c[0], c[1]), c[2], 'combo ' + c[0] + ' after ' + c[1] + 's'); });
    Kit.assertEqual(R.points(3, 2, 3), 180);
});

Kit.test('only runs of four or more win back time', function () {
    function run(n) { var cells = []; for (var i = 0; i < n; i++) cells.push(i); return {cells: cells}; }
    var cases = [[[3], 0], [[4], 2], [[5], 4], [[6], 4], [[3, 4], 2], [[4, 5], 6], [[3, 3], 0]];
    cases.forEach(function (c) { Kit.assertEqual(RulesHealthy.bonusTime(c[0].map(run)), c[1], 'runs ' + c[0]); });
    var b = Match3.parse(['00001', '12123']);
    Kit.assertEqual(RulesHealthy.bonusTime(Match3.runs(b)), 2, 'a run of four on a board');
});
