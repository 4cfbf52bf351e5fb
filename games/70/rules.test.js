// Rules of 记忆小游戏, run inside the game page by the pack test.

Kit.test('a sequence is repeated step by step and any wrong pad ends it', function () {
    var seq = [2, 0, 3];
    Kit.assertEqual([Simon.check(seq, 0, 2), Simon.check(seq, 1, 0), Simon.check(seq, 2, 3)], ['ok', 'ok', 'done']);
    Kit.assertEqual(Simon.check(seq, 0, 1), 'wrong');
    Kit.assertEqual(Simon.check(seq, 2, 0), 'wrong', 'last step');
    Kit.assertEqual(Simon.check(seq, 3, 3), 'wrong', 'past the end');
    Kit.assertEqual(Simon.check([1], 0, 1), 'done', 'one step');
});

Kit.test('each round keeps the old steps and adds one pad in range', function () {
    var rng = Kit.rng(9);
    [4, 6].forEach(function (pads) {
        var seq = [];
        for (var n = 1; n <= 30; n++) {
            var before = seq.slice();
            Simon.extend(seq, pads, rng);
            Kit.assertEqual(seq.length, n);
            Kit.assertEqual(seq.slice(0, n - 1), before, 'old steps changed');
            Kit.assert(seq[n - 1] >= 0 && seq[n - 1] < pads, 'pad ' + seq[n - 1] + ' of ' + pads);
        }
    });
});

Kit.test('the show gets faster but stays followable', function () {
    Kit.assert(Simon.stepTime(10) < Simon.stepTime(1), 'no speed-up');
    Kit.assert(Simon.stepTime(1000) >= 0.25, 'too fast');
});

Kit.test('a damaged saved sequence is refused', function () {
    Kit.assert(Simon.valid([0, 3, 1], 4), 'good sequence');
    Kit.assert(!Simon.valid([0, 4], 4), 'pad out of range');
    Kit.assert(!Simon.valid([], 4), 'empty');
    Kit.assert(!Simon.valid('0,1', 4), 'text');
    Kit.assert(!Simon.valid([0.5], 4), 'fraction');
});

Kit.test('the rounds change as the sequence grows: backwards from five steps, a turning ring from eight', function () {
    // [length, kind]
    [[1, 'forward'], [3, 'forward'], [5, 'forward'], [6, 'back'], [7, 'forward'], [8, 'turn'], [9, 'back'], [12, 'turn'], [15, 'back'], [16, 'turn']].forEach(function (c) {
        Kit.assertEqual(Simon.kind(c[0]), c[1], 'length ' + c[0]);
    });
    var seq = [2, 0, 3];
    Kit.assertEqual([Simon.check(seq, 0, 3, 'back'), Simon.check(seq, 1, 0, 'back'), Simon.check(seq, 2, 2, 'back')], ['ok', 'ok', 'done']);
    Kit.assertEqual(Simon.check(seq, 0, 2, 'back'), 'wrong', 'the first step is wrong in a backwards round');
});

Kit.test('after the ring turns, each place holds the pad from the place before it', function () {
    [4, 6].forEach(function (pads) {
        for (var turns = 0; turns < pads; turns++) {
            var seen = {};
            for (var p = 0; p < pads; p++) {
                var pad = Simon.padAt(p, turns, pads);
                seen[pad] = true;
                Kit.assertEqual(Simon.placeOf(pad, turns, pads), p, 'place of pad ' + pad);
            }
            Kit.assertEqual(Object.keys(seen).length, pads, 'every pad somewhere');
        }
        Kit.assertEqual(Simon.padAt(1, 1, pads), 0, 'one turn moves pad 0 to place 1');
        Kit.assertEqual(Simon.padAt(0, 1, pads), pads - 1, 'and the last pad to place 0');
    });
});
