// Rules of the flip-card games, run inside the game page by the pack test.

function boardOf(faces) { return {faces: faces, matched: faces.map(function () { return false; }), open: []}; }

Kit.test('a deal holds every face exactly twice', function () {
    var b = Memory.deal(8, Kit.rng(5)), count = {};
    b.faces.forEach(function (f) { count[f] = (count[f] || 0) + 1; });
    Kit.assertEqual(b.faces.length, 16);
    for (var f = 0; f < 8; f++) Kit.assertEqual(count[f], 2, 'face ' + f);
});

Kit.test('two equal cards stay up, two different ones go down', function () {
    var b = boardOf([0, 1, 0, 1]);
    Kit.assertEqual(Memory.flip(b, 0), 'first');
    Kit.assertEqual(Memory.flip(b, 2), 'match');
    Kit.assert(b.matched[0] && b.matched[2] && !b.matched[1], 'match not kept');
    Kit.assertEqual(Memory.flip(b, 1), 'first');
    Kit.assertEqual(Memory.flip(b, 0), 'ignored', 'a matched card turned again');
    Kit.assertEqual(Memory.flip(b, 3), 'match');
    Kit.assert(Memory.done(b), 'board not done');
});

Kit.test('a missed pair shows until hidden or the next flip', function () {
    var b = boardOf([0, 1, 1, 0]);
    Memory.flip(b, 0);
    Kit.assertEqual(Memory.flip(b, 1), 'miss');
    Kit.assertEqual(b.open, [0, 1]);
    Kit.assertEqual(Memory.flip(b, 2), 'first', 'third card while a miss shows');
    Kit.assertEqual(b.open, [2]);
    Kit.assertEqual(Memory.flip(b, 1), 'match', 'the hidden card can be taken again');
    Memory.flip(b, 0); Memory.flip(b, 3);
    Kit.assert(Memory.done(b), 'not done');
});

Kit.test('the same card twice is not a pair', function () {
    var b = boardOf([0, 0]);
    Memory.flip(b, 0);
    Kit.assertEqual(Memory.flip(b, 0), 'ignored');
    Kit.assert(!b.matched[0], 'card matched with itself');
    Kit.assertEqual(Memory.flip(b, 5), 'ignored', 'outside the board');
});

Kit.test('a damaged saved board is refused', function () {
    Kit.assert(Memory.check(boardOf([0, 1, 1, 0]), 2), 'good board');
    Kit.assertEqual(Memory.check(boardOf([0, 0, 0, 1]), 2), null);
    Kit.assertEqual(Memory.check(boardOf([0, 1, 1]), 2), null);
    var half = boardOf([0, 1, 1, 0]); half.matched[0] = true;
    Kit.assertEqual(Memory.check(half, 2), null, 'half a pair matched');
    Kit.assertEqual(Memory.check({faces: 'x'}, 2), null);
});
