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

Kit.test('each round brings its new rule: the eye pair from round 2, the clock pair from 3, swaps from 4', function () {
    var rng = Kit.rng(4);
    // [round, eye pair?, clock pair?]
    [[1, false, false], [2, true, false], [3, true, true], [6, true, true]].forEach(function (c) {
        var sp = Rules73.specials(c[0], rng);
        Kit.assertEqual([sp.peek >= 0, sp.clock >= 0], [c[1], c[2]], 'round ' + c[0]);
        Kit.assert(Rules73.validSpecials(sp), 'valid at round ' + c[0]);
        Kit.assert(sp.peek < 0 || sp.peek !== sp.clock, 'one pair, two roles');
    });
    Kit.assertEqual([[3, 3], [4, 1], [4, 2], [4, 3], [4, 6], [5, 0]].map(function (c) { return Rules73.swapDue(c[0], c[1]); }), [false, false, false, true, true, false]);
    Kit.assertEqual([1, 2, 5, 9].map(Rules73.points), [10, 20, 50, 50], 'streak points, capped');
});

Kit.test('a swap changes two hidden cards of different faces, never an open or matched one', function () {
    var b = boardOf([0, 1, 0, 1, 2, 2]);
    b.matched[4] = b.matched[5] = true;
    b.open = [0];
    var before = b.faces.slice(), pair = Memory.swapHidden(b, Kit.rng(2));
    Kit.assert(pair, 'no swap');
    pair.forEach(function (c) { Kit.assert([1, 2, 3].indexOf(c) >= 0, 'touched card ' + c); });
    Kit.assert(b.faces[pair[0]] === before[pair[1]] && b.faces[pair[1]] === before[pair[0]] && before[pair[0]] !== before[pair[1]], 'not a swap of two faces');
    var counts = {};
    b.faces.forEach(function (f) { counts[f] = (counts[f] || 0) + 1; });
    Kit.assertEqual(counts, {0: 2, 1: 2, 2: 2}, 'every face still twice');
    var alike = boardOf([0, 0, 1, 1]);
    alike.matched[2] = alike.matched[3] = true;
    Kit.assertEqual(Memory.swapHidden(alike, Kit.rng(1)), null, 'two hidden cards of one face: nothing to swap');
});
