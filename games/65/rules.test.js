// Rules of 中国象棋, run inside the game page by the pack test.

function xqCount(text, side) { return Xiangqi.legalMoves(Xiangqi.fromText(text), side).length; }

Kit.test('move counts from the opening position', function () {
    var b = Xiangqi.fromText(Xiangqi.START);
    Kit.assertEqual(Xiangqi.toText(b), Xiangqi.START, 'position text round trip');
    Kit.assertEqual([1, 2, 3].map(function (d) { return Xiangqi.perft(b, 1, d); }), [44, 1920, 79666]);
    Kit.assertEqual(Xiangqi.perft(b, -1, 1), 44, 'black mirrors red');
});

Kit.test('the generals may never face each other on an open file', function () {
    var cases = [
        // [position, side to move, legal moves, what it shows]
        ['4k4/9/9/9/9/9/9/9/9/4K4', 1, 2, 'general may not step onto the open file'],
        ['4k4/9/9/9/9/9/9/9/9/4K4', -1, 2, 'the same for black'],
        ['4k4/9/9/9/9/4C4/9/9/9/4K4', 1, 10, 'the only piece between the generals stays on the file'],
        ['4k4/9/9/9/9/4C4/9/9/9/4K4', -1, 3, 'a piece between lets the general move freely']
    ];
    cases.forEach(function (c) { Kit.assertEqual(xqCount(c[0], c[1]), c[2], c[3]); });
    Kit.assert(Xiangqi.inCheck(Xiangqi.fromText('4k4/9/9/9/9/9/9/9/9/4K4'), 1), 'facing generals count as check');
});

Kit.test('a move that leaves the own general in check is illegal', function () {
    var pinned = '3k5/9/4r4/9/9/9/9/9/4N4/4K4';
    Kit.assertEqual(Xiangqi.pseudoMoves(Xiangqi.fromText(pinned), 1).length, 8, 'moves along the paths');
    Kit.assertEqual(xqCount(pinned, 1), 1, 'pinned horse stays, general avoids the open file');
    // In check from a chariot: only moves that end the check remain.
    Kit.assertEqual(xqCount('4k4/9/9/9/9/9/9/9/4R4/3K5', -1), 1, 'black general must leave the file, but not onto the open one');
});

Kit.test('legs, eyes, the river and cannon screens', function () {
    var cases = [
        ['3k5/9/9/9/9/2B6/9/9/9/5K3', 1, 4, 'elephant stays on its own side'],
        ['3k5/9/9/9/9/2B6/1P7/9/9/5K3', 1, 4, 'a blocked eye stops the elephant'],
        ['5k3/9/9/9/9/9/9/4N4/4P4/3K5', 1, 8, 'a blocked leg stops the horse'],
        ['3k5/9/9/4p4/9/4C4/9/9/9/5K3', 1, 15, 'a cannon without a target past its screen'],
        ['3k5/4r4/9/4p4/9/4C4/9/9/9/5K3', 1, 16, 'a cannon captures over one screen'],
        ['3k5/9/9/9/4P4/9/9/9/9/5K3', 1, 5, 'a soldier over the river steps sideways too'],
        ['3k5/9/9/9/9/4P4/9/9/9/5K3', 1, 3, 'a soldier at home only steps forward']
    ];
    cases.forEach(function (c) { Kit.assertEqual(xqCount(c[0], c[1]), c[2], c[3]); });
});

Kit.test('a third repetition under perpetual check loses for the checker', function () {
    // keys: positions after each ply; checks: whether that ply gave check.
    var keys = ['a', 'b', 'c', 'd', 'a', 'b', 'c', 'd', 'a'];
    Kit.assertEqual(Xiangqi.repetition(keys.slice(0, 5), [0, 1, 0, 1, 0]), null, 'second time is not yet a repetition');
    Kit.assertEqual(Xiangqi.repetition(keys, [0, 1, 0, 1, 0, 1, 0, 1, 0]), {loser: 'other'}, 'the side that keeps checking');
    Kit.assertEqual(Xiangqi.repetition(keys, [0, 0, 1, 0, 1, 0, 1, 0, 1]), {loser: 'mover'}, 'the mover keeps checking');
    Kit.assertEqual(Xiangqi.repetition(keys, [0, 1, 1, 1, 1, 1, 1, 1, 1]), {draw: true}, 'both checking');
    Kit.assertEqual(Xiangqi.repetition(keys, [0, 0, 0, 0, 0, 0, 0, 0, 0]), {draw: true}, 'quiet repetition');
});

Kit.test('the computer always answers with a legal move', function () {
    var pos = ['4k4/9/9/9/9/4C4/9/9/9/4K4', '3k5/9/4r4/9/9/9/9/9/4N4/4K4', Xiangqi.START];
    pos.forEach(function (p) {
        var b = Xiangqi.fromText(p), m = Xiangqi.chooseMove(b, 1, {depth: 2, timeMs: 200});
        Kit.assert(Xiangqi.legalMoves(b, 1).indexOf(m) >= 0, 'illegal answer in ' + p);
    });
    // Mate in one is found: the chariot closes the back rank.
    var mate = Xiangqi.fromText('4k4/R8/8R/9/9/9/9/9/9/3K5');
    Kit.assertEqual(Xiangqi.chooseMove(mate, 1, {depth: 3, timeMs: 600}), 26 * 90 + 8);
});

Kit.test('the panel names the winner once no move is left, never a turn or a bare check', function () {
    var cases = [
        // [position, side to move, vs computer, ended, turn, note]
        ['R3k4/R8/9/9/9/9/9/9/9/3K5', -1, true, null, 'youWin', 'mate'],
        ['R3k4/R8/9/9/9/9/9/9/9/3K5', -1, false, null, 'redWins', 'mate'],
        ['R3k4/R8/9/9/9/9/9/9/9/3K5', -1, false, {winner: 1}, 'redWins', 'mate'],
        ['4k4/R8/9/9/9/9/9/9/9/3K5', -1, true, null, 'thinking', null],
        ['R3k4/9/9/9/9/9/9/9/9/3K5', -1, true, null, 'thinking', 'check'],
        ['5k3/9/9/9/9/9/9/9/4r4/3K5', 1, true, null, 'youLose', null],
        ['4k4/R8/9/9/9/9/9/9/9/3K5', 1, true, {winner: 0}, 'draw', null]
    ];
    cases.forEach(function (c, i) {
        var s = Xiangqi.status(Xiangqi.fromText(c[0]), c[1], c[2], c[3]);
        Kit.assertEqual([s.turn, s.note], [c[4], c[5]], 'case ' + i);
    });
});
