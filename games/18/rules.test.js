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
