// Rules of the dark-tiles game, run inside the game page by the pack test.

function boardOf(cols) { return {rows: cols.slice(), next: 0}; }

Kit.test('only the dark tile of the lowest open row counts', function () {
    var b = boardOf([2, 0, 3, 1]);
    Kit.assertEqual(PianoRules.tap(b, 1, 0), 'ignore', 'dark tile above the open row');
    Kit.assertEqual(b.next, 0, 'a tap above moved the board');
    Kit.assertEqual(PianoRules.tap(b, 0, 2), 'hit', 'dark tile of the open row');
    Kit.assertEqual(b.next, 1);
    Kit.assertEqual(PianoRules.tap(b, 0, 2), 'ignore', 'the same tile twice');
    Kit.assertEqual(PianoRules.tap(b, 0, 1), 'ignore', 'a white tile of a row already played');
    Kit.assertEqual(b.next, 1);
});

Kit.test('a white tile of any open row loses', function () {
    [[0, 0], [0, 1], [0, 3], [1, 1], [2, 0]].forEach(function (t) {
        var b = boardOf([2, 0, 3, 1]);
        Kit.assertEqual(PianoRules.tap(b, t[0], t[1]), 'wrong', 'row ' + t[0] + ' column ' + t[1]);
    });
});

Kit.test('keys D F J K play the columns from the left', function () {
    Kit.assertEqual(['d', 'f', 'j', 'k', 'a', ' '].map(PianoRules.keyColumn), [0, 1, 2, 3, -1, -1]);
});

Kit.test('classic ends on the fiftieth tile and timed after thirty seconds', function () {
    Kit.assertEqual(PianoRules.finished('classic', 49, 100), '');
    Kit.assertEqual(PianoRules.finished('classic', 50, 3), 'win');
    Kit.assertEqual(PianoRules.finished('timed', 200, 29.9), '');
    Kit.assertEqual(PianoRules.finished('timed', 0, 30), 'time');
    Kit.assertEqual(PianoRules.finished('scroll', 500, 500), '');
});

Kit.test('rows never put the dark tile in one column three times running', function () {
    var rng = Kit.rng(11), b = PianoRules.newBoard(rng);
    PianoRules.ensure(b, 2000, rng);
    for (var i = 2; i < b.rows.length; i++) {
        Kit.assert(!(b.rows[i] === b.rows[i - 1] && b.rows[i] === b.rows[i - 2]), 'three in column ' + b.rows[i] + ' at ' + i);
        Kit.assert(b.rows[i] >= 0 && b.rows[i] < 4, 'column out of range');
    }
});

Kit.test('scrolling speeds up and is capped', function () {
    Kit.assert(PianoRules.scrollSpeed(40) > PianoRules.scrollSpeed(0), 'no speed-up');
    Kit.assertEqual(PianoRules.scrollSpeed(5000), PianoRules.scrollSpeed(9000));
});

Kit.test('a double row needs both dark tiles, in either order, and its white tiles still lose', function () {
    // [taps on row 0 of a board whose row 0 is dark in columns 1 and 3, results]
    var cases = [[[1, 3], ['half', 'hit']], [[3, 1], ['half', 'hit']], [[1, 1, 3], ['half', 'ignore', 'hit']],
                 [[1, 0], ['half', 'wrong']], [[2], ['wrong']]];
    cases.forEach(function (c) {
        var b = boardOf([1, 2]);
        b.second = {0: 3};
        b.half = {};
        var got = c[0].map(function (col) { return PianoRules.tap(b, 0, col); });
        Kit.assertEqual(got, c[1], 'taps ' + c[0]);
        Kit.assertEqual(b.next, c[1][c[1].length - 1] === 'hit' ? 1 : 0, 'row done after ' + c[0]);
    });
});

Kit.test('double rows come only later, and keep rising after the scrolling speed stops', function () {
    var rng = Kit.rng(5), b = PianoRules.newBoard(rng);
    PianoRules.ensure(b, 400, rng, PianoRules.scrollDoubles);
    Kit.assert(Object.keys(b.second).every(function (r) { return +r >= 25; }), 'no double row among the first 25');
    Object.keys(b.second).forEach(function (r) { Kit.assert(b.second[r] !== b.rows[r], 'two different columns in row ' + r); });
    var capped = 1;
    while (PianoRules.scrollSpeed(capped) < PianoRules.scrollSpeed(capped + 1)) capped++;
    Kit.assert(PianoRules.scrollDoubles(capped + 60) > PianoRules.scrollDoubles(capped), 'something new past the top speed');
});

Kit.test('stages follow one another at rising steady speeds', function () {
    var R = PianoRules, first = R.stageTiles(1);
    Kit.assertEqual([R.stageOf(0), R.stageOf(first - 1), R.stageOf(first), R.stageStart(2), R.stageStart(3)],
                    [1, 1, 2, first, first + R.stageTiles(2)]);
    for (var n = 1; n < 12; n++) Kit.assert(R.stageSpeed(n + 1) > R.stageSpeed(n), 'stage ' + (n + 1) + ' faster');
    Kit.assertEqual([R.stageDoubles(1), R.stageDoubles(2)], [0, 0]);
    Kit.assert(R.stageDoubles(3) > 0, 'double rows from stage 3');
});
