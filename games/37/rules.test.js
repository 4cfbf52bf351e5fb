// Rules of the falling blocks, run inside the page by the pack test.

function colsOf(p) { return RulesBlocks.cells(p).map(function (q) { return q[0]; }); }

Kit.test('rotation against a wall nudges the piece inside the well', function () {
    var board = RulesBlocks.emptyBoard();
    // [piece, side pushed to (-1 left, 1 right), turn direction]: each piece stands upright first.
    var cases = [['I', -1, 1], ['I', 1, 1], ['I', -1, -1], ['I', 1, -1], ['T', 1, 1], ['T', -1, -1],
                 ['J', 1, 1], ['L', -1, -1], ['S', 1, 1], ['Z', -1, -1]];
    cases.forEach(function (c) {
        var p = RulesBlocks.spawn(c[0]);
        p.y = 5;
        p = RulesBlocks.tryRotate(board, p, c[2]);
        while (RulesBlocks.moved(board, p, c[1], 0)) p = RulesBlocks.moved(board, p, c[1], 0);
        var atWall = colsOf(p).some(function (x) { return x === (c[1] < 0 ? 0 : RulesBlocks.COLS - 1); });
        Kit.assert(atWall, c[0] + ' pushed to the wall');
        var q = RulesBlocks.tryRotate(board, p, c[2]);
        Kit.assert(q !== null, c[0] + ' turns at the wall');
        Kit.assert(colsOf(q).every(function (x) { return x >= 0 && x < RulesBlocks.COLS; }), c[0] + ' inside after turning: ' + colsOf(q));
        Kit.assertEqual(RulesBlocks.cells(q).length, 4);
    });
});

Kit.test('rotation that fits nowhere is refused, and one that fits in place does not move', function () {
    var board = RulesBlocks.emptyBoard();
    var p = RulesBlocks.spawn('T');
    p.y = 8;
    var q = RulesBlocks.tryRotate(board, p, 1);
    Kit.assertEqual([q.x, q.y], [p.x, p.y], 'no nudge in open space');
    // An I lying in a one-row slot roofed and floored by full rows cannot stand up.
    for (var c = 0; c < 10; c++) { board[10][c] = 'Z'; board[12][c] = 'Z'; board[9][c] = 'Z'; board[13][c] = 'Z'; }
    var i = RulesBlocks.spawn('I');
    i.y = 10; // its row 1 is board row 11
    Kit.assert(RulesBlocks.fits(board, i), 'lies in the slot');
    Kit.assertEqual(RulesBlocks.tryRotate(board, i, 1), null);
});

Kit.test('full rows clear and the rows above fall, several at once', function () {
    var b = RulesBlocks.emptyBoard();
    for (var c = 0; c < 10; c++) { b[19][c] = 'I'; b[18][c] = c === 4 ? '' : 'J'; b[17][c] = 'L'; }
    b[16][0] = 'T';
    var p = {kind: 'O', m: [[1]], x: 4, y: 18};
    var res = RulesBlocks.lock(b, p);
    Kit.assertEqual(res.lines, 3);
    Kit.assertEqual(b[19][0], 'T');
    Kit.assertEqual(b.length, 20);
    Kit.assertEqual([RulesBlocks.points(1, 1), RulesBlocks.points(4, 2)], [100, 1600]);
});

Kit.test('a bag holds each of the seven pieces once', function () {
    Kit.assertEqual(RulesBlocks.bag(Math.random).sort().join(''), 'IJLOSTZ');
});

Kit.test('hold never brings in a piece that overlaps the stack', function () {
    var R = RulesBlocks, board = R.emptyBoard();
    // The stack reaches the spawn rows except for a T-shaped hole that only the falling T fits in.
    for (var r = 0; r < R.ROWS; r++) for (var c = 0; c < R.COLS; c++) board[r][c] = 'Z';
    R.cells(R.spawn('T')).forEach(function (q) { board[q[1]][q[0]] = ''; });
    var t = R.spawn('T');
    Kit.assert(R.fits(board, t), 'the T fits its hole');
    // [held piece, queue]: a held I, or none held and an O next in the queue
    [['I', ['S']], [null, ['O', 'L']]].forEach(function (c) {
        Kit.assertEqual(R.holdSwap(board, t, c[0], c[1]), null, 'hold of ' + (c[0] || 'the queue') + ' is refused');
    });
    var open = R.holdSwap(R.emptyBoard(), t, 'I', ['S']);
    Kit.assertEqual([open.piece.kind, open.hold, open.fromQueue], ['I', 'T', false]);
    var first = R.holdSwap(R.emptyBoard(), t, null, ['O']);
    Kit.assertEqual([first.piece.kind, first.hold, first.fromQueue], ['O', 'T', true]);
});

Kit.test('moves and turns on the stack delay the lock only so many times', function () {
    var R = RulesBlocks, p = {y: 17}, lk = R.newLock(p), t = 0, locked = false;
    // A piece on the floor turned every 0.3 s (under the delay) must still lock within a few seconds.
    while (!locked && t < 30) {
        t += 0.05;
        locked = R.lockTick(lk, 0.05, true);
        if (Math.abs(t % 0.3) < 0.05) R.lockShifted(lk, p);
    }
    Kit.assert(locked, 'never locks while turned on the spot');
    Kit.assert(t <= (R.MAX_RESETS + 1) * 0.3 + R.LOCK_DELAY, 'locked after ' + t.toFixed(2) + ' s');
    Kit.assert(R.MAX_RESETS >= 10 && R.MAX_RESETS <= 20, 'a fair number of resets');
    // Reaching a lower row gives the piece its resets back; without a move it locks after the delay.
    R.lockFell(lk, {y: 18});
    Kit.assertEqual([lk.resets, R.lockTick(lk, 0.05, true)], [0, false]);
    Kit.assertEqual(R.lockTick(lk, R.LOCK_DELAY, true), true);
    Kit.assertEqual(R.lockTick(R.newLock(p), 5, false), false, 'a falling piece never locks');
});

// A board filled everywhere except the cells of the place the k-th kick of p's turn gives, so that
// the turn can only land there (the turn does not look at the cells p leaves).
function onlyKick(p, dir, k) {
    var R = RulesBlocks, to = (p.rot + (dir > 0 ? 1 : 3)) % 4, off = R.kicks(p.kind, p.rot, to)[k];
    var target = {kind: p.kind, m: R.rotate(p.m, dir), x: p.x + off[0], y: p.y + off[1], rot: to};
    var b = R.emptyBoard();
    for (var r = 0; r < R.ROWS; r++) for (var c = 0; c < R.COLS; c++) b[r][c] = 'Z';
    R.cells(target).forEach(function (q) { if (q[1] >= 0) b[q[1]][q[0]] = ''; });
    return {board: b, target: target};
}

Kit.test('a blocked turn tries the places of its table in order, for I and for the others', function () {
    var R = RulesBlocks;
    // [piece, its turn state, direction, the kick that alone fits, the move it makes]
    var cases = [['T', 0, 1, 3, [0, 2]], ['T', 0, 1, 2, [-1, -1]], ['T', 2, -1, 4, [-1, 2]], ['S', 1, 1, 1, [1, 0]],
                 ['L', 3, 1, 3, [0, -2]], ['J', 0, -1, 4, [1, 2]], ['I', 0, 1, 1, [-2, 0]], ['I', 1, 1, 4, [2, 1]],
                 ['I', 3, 1, 3, [1, 2]], ['I', 0, -1, 2, [2, 0]]];
    cases.forEach(function (c) {
        var p = R.spawn(c[0]);
        for (var i = 0; i < c[1]; i++) p = {kind: p.kind, m: R.rotate(p.m, 1), x: p.x, y: p.y, rot: (p.rot + 1) % 4};
        p.x = 3; p.y = 8;
        var f = onlyKick(p, c[2], c[3]);
        var q = R.tryRotate(f.board, p, c[2]);
        Kit.assert(q !== null, c[0] + ' turn ' + c[1] + (c[2] > 0 ? '+' : '-') + ' refused');
        Kit.assertEqual([q.x - p.x, q.y - p.y, q.rot], [c[4][0], c[4][1], (c[1] + (c[2] > 0 ? 1 : 3)) % 4], c[0] + ' from state ' + c[1]);
    });
    // four turns the same way come back to the spawn state and place in open space
    var t = R.spawn('T'), e = R.emptyBoard();
    t.y = 5;
    var u = t;
    for (var n = 0; n < 4; n++) u = R.tryRotate(e, u, 1);
    Kit.assertEqual([u.x, u.y, u.rot, u.m], [t.x, t.y, 0, t.m]);
});
