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

Kit.test('a clear spreads through every touching piece of the same food, and no further', function () {
    // [board (x: the cleared run, already empty; its kind is given), kind of the run, cells taken by the spread]
    var cases = [
        [['xxx11', '00022', '02222'], 0, [5, 6, 7, 10]],          // the 0s under the run, and the one below them
        [['xxx10', '11100', '22222'], 0, []],                     // 0s at cells 4, 8, 9 touch no cleared cell
        [['xxx00', '12100', '22222'], 0, [3, 4, 8, 9]],           // the cluster right of the run, whole
        [['x1', 'x1', 'x0', '00'], 0, [5, 6, 7]],                // beside the run and round the corner
        [['xxx', '.1.', '000'], 0, []],                          // missing cells and another food stop it
        [['xxx', '.0.', '000'], 0, [4, 6, 7, 8]]                 // through the one cell left
    ];
    cases.forEach(function (c, n) {
        var rows = c[0].map(function (r) { return r.replace(/x/g, '#'); });
        var b = Match3.parse(rows), cleared = [];
        rows.forEach(function (r, ri) { for (var ci = 0; ci < r.length; ci++) if (c[0][ri][ci] === 'x') cleared.push({i: ri * r.length + ci, k: c[1]}); });
        var got = RulesHealthy.spread(b, cleared).map(function (x) { return x.i; }).sort(function (p, q) { return p - q; });
        Kit.assertEqual(got, c[2], 'case ' + n);
        got.forEach(function (i) { Kit.assertEqual(b.k[i], Match3.NONE, 'cell ' + i + ' of case ' + n + ' left on the board'); });
    });
});

Kit.test('each step of a chain from the third on wins back a second', function () {
    Kit.assertEqual([1, 2, 3, 6].map(RulesHealthy.chainTime), [0, 0, 1, 1]);
});

Kit.test('the line under the board stays on the page, clear of the board, and the HUD reads on the page', function () {
    var L = RulesHealthy.LAYOUT, bottom = L.BY + L.N * L.CELL + 8, y = bottom - 8 + L.NOTE_GAP;
    Kit.assert(y - L.NOTE_SIZE * 0.6 >= bottom, 'over the board');
    Kit.assert(y + L.NOTE_SIZE * 0.6 <= L.H, 'past the foot of the page: ' + (y + L.NOTE_SIZE * 0.6));
    ['label', 'value', 'urgent', 'combo', 'idle'].forEach(function (k) {
        Kit.assert(Kit.contrast(RulesHealthy.INK[k], RulesHealthy.INK.page) >= 4.5, k);
    });
});

Kit.test('the special a clear has just made is not taken by its own spread', function () {
    // A run of four at cells 0-3 leaves a line piece at 1 (kind 0); the 0s under the run go.
    var b = Match3.parse(['####', '1000']);
    b.k[1] = 0; b.s[1] = Match3.LINE_H;
    var cleared = [0, 1, 2, 3].map(function (i) { return {i: i, k: 0}; });
    var got = RulesHealthy.spread(b, cleared, [1]).map(function (x) { return x.i; }).sort(function (p, q) { return p - q; });
    Kit.assertEqual(got, [5, 6, 7]);
    Kit.assertEqual([b.k[1], b.s[1]], [0, Match3.LINE_H], 'the line piece stays');
});

Kit.test('goals follow one another, and each met wins time and a bonus that grows', function () {
    var rng = Kit.rng(8);
    Kit.assertEqual([1, 2, 3, 4].map(function (n) { return RulesHealthy.goal(n, rng).type; }), ['score', 'kind', 'specials', 'score']);
    Kit.assert(RulesHealthy.goal(4, rng).need > RulesHealthy.goal(1, rng).need, 'the points asked grow');
    Kit.assert(RulesHealthy.reward(3).points > RulesHealthy.reward(1).points && RulesHealthy.reward(1).time > 0, 'rewards');
    var k = RulesHealthy.goal(2, rng);
    Kit.assert(k.kind < 5 && RulesHealthy.NAMES[k.kind], 'a kind on the board from the start');
});
