// Rules of the swap-three board and of the fruit levels.

Kit.test('runs are found in rows and columns, never across a missing cell', function () {
    var cases = [
        [['0001', '1232', '2313'], [['h', 0, 3]]],
        [['0120', '0231', '0312'], [['v', 0, 3]]],
        [['00.00', '12312'], []],
        [['11111', '23232'], [['h', 1, 5]]],
        [['2002', '2012', '2312'], [['v', 2, 3], ['v', 2, 3]]]
    ];
    cases.forEach(function (c) {
        var got = Match3.runs(Match3.parse(c[0])).map(function (r) { return [r.dir, r.kind, r.cells.length]; });
        got.sort(); c[1].sort();
        Kit.assertEqual(got, c[1], c[0].join('/'));
    });
    var gap = Match3.parse(['00.00', '12312']);
    gap.k[2] = 0; // whatever a damaged save left in the missing cell
    Kit.assertEqual(Match3.runs(gap).length, 0, 'a run through a missing cell');
});

Kit.test('a swap counts only when it lines up three through a swapped piece', function () {
    var b = Match3.parse(['0102', '2033', '1232']);
    Kit.assert(Match3.swapValid(b, 1, 5), 'down into the row of zeros: 0 0 0');
    Kit.assert(!Match3.swapValid(b, 0, 4), 'swap that makes nothing');
    Kit.assert(!Match3.swapValid(b, 1, 6), 'cells that are not neighbours');
    Kit.assert(!Match3.adjacent(b, 3, 4), 'end of one row and start of the next');
    Kit.assertEqual(b.k, Match3.parse(['0102', '2033', '1232']).k, 'testing a swap leaves the board as it was');
});

Kit.test('pieces fall past missing cells and new ones fill the top', function () {
    var b = Match3.parse(['2', '.', '#', '1', '#']);
    b.k[2] = -1; b.k[4] = -1; // two holes under the pieces
    var rng = Kit.rng(3), drop = Match3.collapse(b, 5, rng);
    Kit.assertEqual([b.k[3], b.k[4]], [2, 1], 'the two pieces keep their order at the bottom');
    Kit.assert(b.k[0] >= 0 && b.k[2] >= 0, 'the top is refilled');
    Kit.assertEqual(b.k[1], -1, 'the missing cell stays missing');
    Kit.assertEqual(drop[4], 1, 'the piece above the hole fell one row');
    Kit.assertEqual(drop[3], 3, 'the top piece fell past the missing cell');
});

Kit.test('a cascade clears and refills until nothing matches', function () {
    var b = Match3.parse(['1234', '3412', '0001']);
    var info = Match3.clearStep(b, null, false);
    Kit.assertEqual(info.cleared.map(function (c) { return c.i; }), [8, 9, 10]);
    Kit.assertEqual(info.kinds, {0: 3});
    Kit.assertEqual(b.k.slice(8), [-1, -1, -1, 1]);
});

Kit.test('a stored board is refused when it is damaged', function () {
    var good = Match3.parse(['0120', '1201', '2012']);
    Kit.assert(Match3.check(good, 4, 3, 3), 'a good board');
    var cases = [null, {}, Match3.parse(['0120', '1201']), Match3.parse(['0001', '1201', '2012']),
                 Match3.parse(['0150', '1201', '2012']), {w: 4, h: 3, k: 'abc', s: []}];
    cases.forEach(function (c, n) { Kit.assert(!Match3.check(c, 4, 3, 3), 'case ' + n); });
});

Kit.test('later levels need more, drain faster and bring more fruit', function () {
    Kit.assert(RulesFruit.target(5) > RulesFruit.target(1), 'target');
    Kit.assert(RulesFruit.drain(5) > RulesFruit.drain(1), 'drain');
    Kit.assertEqual([1, 3, 6].map(RulesFruit.kinds), [5, 6, 7]);
    Kit.assertEqual(RulesFruit.points(3, 2), 60);
});

Kit.test('four in a line leave a ripe fruit, five or more a basket, three nothing', function () {
    function run(n) { var c = []; for (var i = 0; i < n; i++) c.push(i); return {cells: c}; }
    Kit.assertEqual([3, 4, 5, 6].map(function (n) { return RulesFruit.leaves(run(n)); }), [0, RulesFruit.RIPE, RulesFruit.BASKET, RulesFruit.BASKET]);
});

Kit.test('a ripe fruit takes its kind in its row and column, a basket its kind everywhere', function () {
    var RIPE = RulesFruit.RIPE, BASKET = RulesFruit.BASKET;
    // [board, cell of the special, special, cells taken]
    var cases = [
        [['1021', '0300', '1410', '2221'], 6, RIPE, [4, 7]],             // the 0s of row 1; column 2 holds none
        [['1021', '0300', '1410', '2221'], 6, BASKET, [1, 4, 7, 11]],    // every 0 on the board
        [['1021', '0300', '1410', '2221'], 13, RIPE, [12, 14]],          // a 2: its row only (cell 2 is in another column)
        [['0.0', '000'], 0, RIPE, [2, 3]],                               // the missing cell is skipped, the row goes on
        [['12', '34'], 0, BASKET, []]                                    // nothing else of its kind
    ];
    cases.forEach(function (c, n) {
        var b = Match3.parse(c[0]);
        var got = RulesFruit.squeeze(b, c[1], c[2], b.k[c[1]]).sort(function (x, y) { return x - y; });
        Kit.assertEqual(got, c[3], 'case ' + n);
    });
});

Kit.test('specials are saved apart from the board and come back on their cells; damaged lists are refused', function () {
    var b = Match3.parse(['0120', '1201', '2012']);
    b.s[2] = RulesFruit.RIPE; b.s[7] = RulesFruit.BASKET;
    var m = RulesFruit.marks(b);
    Kit.assert(Match3.check(m.board, 4, 3, 3), 'the plain board passes the shared check');
    Kit.assertEqual(m.marks, [[2, RulesFruit.RIPE], [7, RulesFruit.BASKET]]);
    var back = RulesFruit.unmark(Match3.clone(m.board), m.marks);
    Kit.assertEqual(back.s, b.s);
    // [marks, accepted?]
    [[[], true], [[[2, 5]], true], [[[2, 7]], false], [[[99, 5]], false], [[[2, 5], [2, 6]], false], [[[1.5, 5]], false], ['x', false]].forEach(function (c, n) {
        Kit.assertEqual(RulesFruit.unmark(Match3.clone(m.board), c[0]) !== null, c[1], 'marks case ' + n);
    });
});

Kit.test('the texts over the page read on what lies under them', function () {
    var I = RulesFruit.INK;
    // [text, backgrounds it is drawn over]
    [[I.level, [I.page]], [I.barText, [I.track, I.juice, I.fresh, I.low]], [I.bannerText, [I.banner]]].forEach(function (c) {
        c[1].forEach(function (under) { Kit.assert(Kit.contrast(c[0], under) >= 4.5, c[0] + ' on ' + under); });
    });
});

Kit.test('the levels ask for points, then fruit of one kind, then specials, and every goal kind grows on the board', function () {
    var rng = Kit.rng(12);
    for (var n = 1; n <= 9; n++) {
        var gl = RulesFruit.goal(n, rng);
        Kit.assertEqual(gl.type, ['score', 'kind', 'specials'][(n - 1) % 3], 'level ' + n);
        if (gl.type === 'kind') Kit.assert(gl.kind < RulesFruit.kinds(n) && RulesFruit.NAMES[gl.kind], 'kind ' + gl.kind + ' not on the board at level ' + n);
        if (gl.type === 'score') Kit.assertEqual(gl.need, RulesFruit.target(n));
    }
});
