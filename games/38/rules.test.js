// Rules of 双人五子棋2.0, run inside the game page by the pack test.

function gomokuBoard(stones) {
    // stones: [[x, y, player], …]
    var b = Gomoku.empty();
    stones.forEach(function (s) { b[s[1] * Gomoku.N + s[0]] = s[2]; });
    return b;
}
function gomokuRow(x0, y0, dx, dy, n, p) {
    var out = [];
    for (var k = 0; k < n; k++) out.push([x0 + dx * k, y0 + dy * k, p]);
    return out;
}

Kit.test('five or more in a line wins, in every direction, never across the edge', function () {
    var cases = [
        [gomokuRow(3, 4, 1, 0, 5, 1), 5, 'row'],
        [gomokuRow(6, 2, 0, 1, 5, 2), 5, 'column'],
        [gomokuRow(0, 0, 1, 1, 5, 1), 5, 'diagonal from the corner'],
        [gomokuRow(4, 10, 1, -1, 5, 2), 5, 'rising diagonal'],
        [gomokuRow(2, 7, 1, 0, 6, 1), 6, 'six count as well'],
        [gomokuRow(2, 7, 1, 0, 4, 1), 0, 'four do not'],
        [gomokuRow(12, 3, 1, 0, 3, 1).concat(gomokuRow(0, 4, 1, 0, 2, 1)), 0, 'no wrap to the next row'],
        [gomokuRow(2, 7, 1, 0, 2, 1).concat([[4, 7, 2]], gomokuRow(5, 7, 1, 0, 2, 1)), 0, 'broken by the other colour']
    ];
    cases.forEach(function (c) {
        var b = gomokuBoard(c[0]), last = c[0][c[0].length - 1], line = Gomoku.winLine(b, last[1] * Gomoku.N + last[0]);
        Kit.assertEqual(line ? line.length : 0, c[1], c[2]);
    });
});

Kit.test('the computer takes a win and blocks the other side', function () {
    [0, 1, 2].forEach(function (level) {
        var rng = Kit.rng(9);
        // White (2) has four in a row open at (9, 5): it must complete it.
        var win = gomokuBoard(gomokuRow(5, 5, 1, 0, 4, 2).concat(gomokuRow(5, 8, 1, 0, 3, 1), [[2, 2, 1]]));
        var m = Gomoku.chooseMove(win, 2, level, rng);
        Kit.assert(m === 5 * 15 + 9 || m === 5 * 15 + 4, 'level ' + level + ' missed the win: ' + m);
        if (level === 0) return; // the easy player may overlook a block
        // Black threatens five at (4, 6) or (9, 6) after an open four: white must block one end.
        var block = gomokuBoard(gomokuRow(5, 6, 1, 0, 4, 1).concat([[5, 7, 2], [6, 7, 2], [7, 8, 2]]));
        m = Gomoku.chooseMove(block, 2, level, rng);
        Kit.assert(m === 6 * 15 + 4 || m === 6 * 15 + 9, 'level ' + level + ' did not block: ' + m);
    });
});

Kit.test('the computer only plays empty cells', function () {
    var rng = Kit.rng(3), b = Gomoku.empty(), p = 1;
    for (var n = 0; n < 40; n++) {
        var m = Gomoku.chooseMove(b, p, n % 3, rng);
        Kit.assert(m >= 0 && m < 225 && !b[m], 'bad cell ' + m);
        b[m] = p;
        if (Gomoku.winLine(b, m)) break;
        p = 3 - p;
    }
    Kit.assertEqual(Gomoku.chooseMove(Gomoku.empty(), 1, 2, rng), 7 * 15 + 7, 'opens in the centre');
});
