// Rules of 2048方块版, run inside the game page by the pack test.

function row25(values) {
    var g = Rules25.empty();
    values.forEach(function (v, i) { g[i] = v; });
    return g;
}

Kit.test('a 5-wide line merges each pair once per move', function () {
    var cases = [
        [[2, 2, 2, 2, 2], [4, 4, 2, 0, 0], 8],
        [[2, 2, 4, 4, 0], [4, 8, 0, 0, 0], 12],
        [[4, 4, 8, 0, 0], [8, 8, 0, 0, 0], 8],
        [[2, 0, 0, 0, 2], [4, 0, 0, 0, 0], 4],
        [[2, 4, 2, 4, 2], [2, 4, 2, 4, 2], 0],
        [[0, 8, 8, 8, 8], [16, 16, 0, 0, 0], 32],
        [[16, 8, 8, 0, 16], [16, 16, 16, 0, 0], 16]
    ];
    cases.forEach(function (c) {
        var r = Rules25.slide(row25(c[0]), 'left');
        Kit.assertEqual(r.grid.slice(0, 5), c[1], 'left of ' + c[0]);
        Kit.assertEqual(r.gained, c[2], 'points of ' + c[0]);
    });
});

Kit.test('every direction slides towards its own wall on the 5×5 board', function () {
    var g = Rules25.empty();
    g[6] = 2; // row 1, column 1
    Kit.assertEqual(Rules25.slide(g, 'left').grid[5], 2);
    Kit.assertEqual(Rules25.slide(g, 'right').grid[9], 2);
    Kit.assertEqual(Rules25.slide(g, 'up').grid[1], 2);
    Kit.assertEqual(Rules25.slide(g, 'down').grid[21], 2);
    var col = Rules25.empty();
    col[2] = 4; col[7] = 4; col[12] = 4; col[17] = 4;
    Kit.assertEqual([2, 7, 12, 17, 22].map(function (i) { return Rules25.slide(col, 'up').grid[i]; }), [8, 8, 0, 0, 0]);
});

Kit.test('no change is no move, and a locked board is lost', function () {
    Kit.assert(!Rules25.slide(row25([2, 4]), 'left').moved, 'packed line moved');
    var stuck = [];
    for (var i = 0; i < 25; i++) stuck.push((i % 5 + Math.floor(i / 5)) % 2 ? 2 : 4);
    Kit.assert(!Rules25.canMove(stuck), 'checkerboard can move');
    stuck[0] = stuck[1];
    Kit.assert(Rules25.canMove(stuck), 'equal neighbours cannot merge');
});
