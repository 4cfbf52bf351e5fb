// Rules of 经典扫雷2.0, run inside the game page by the pack test.

Kit.test('a hex cell has six neighbours, offset by row', function () {
    var n = HexGrid.neighbours(5, 5);
    var cases = [
        [12, [6, 7, 11, 13, 16, 17]],  // row 2 (even): the row above and below lean left
        [7, [2, 3, 6, 8, 12, 13]],     // row 1 (odd): they lean right
        [0, [1, 5]],                   // corner of an even row
        [9, [4, 8, 14]],               // right edge of an odd row
        [24, [18, 19, 23]]             // last cell (row 4, even)
    ];
    cases.forEach(function (c) { Kit.assertEqual(n(c[0]).sort(function (a, b) { return a - b; }), c[1], 'cell ' + c[0]); });
    // Being a neighbour goes both ways.
    for (var i = 0; i < 25; i++) n(i).forEach(function (j) { Kit.assert(n(j).indexOf(i) >= 0, i + ' and ' + j); });
});

Kit.test('the first opened cell and its six neighbours are never mines', function () {
    var n = HexGrid.neighbours(9, 9);
    for (var seed = 1; seed <= 200; seed++) {
        var b = Mines.create(81, 11, n), first = (seed * 7) % 81;
        Mines.reveal(b, first, Kit.rng(seed));
        Kit.assert(!b.lost, 'lost on the first click, seed ' + seed);
        n(first).forEach(function (c) { Kit.assert(!b.mine[c], 'mine beside the first click, seed ' + seed); });
        Kit.assertEqual(b.mine.filter(Boolean).length, 11);
    }
});

Kit.test('numbers count the six neighbours and chording needs matching flags', function () {
    var n = HexGrid.neighbours(5, 5), b = Mines.create(25, 2, n);
    b.mine[6] = b.mine[17] = true; // two of cell 12's neighbours
    b.mine[0] = false;
    b.laid = true;
    Mines.reveal(b, 12, Kit.rng(1));
    Kit.assertEqual(Mines.around(b, 12), 2);
    Mines.toggleFlag(b, 6);
    Kit.assertEqual(Mines.chord(b, 12, Kit.rng(1)), [], 'one flag of two');
    Mines.toggleFlag(b, 17);
    Kit.assertEqual(Mines.chord(b, 12, Kit.rng(1)).length > 0, true, 'both flags');
    Kit.assert(!b.lost, 'chord on correct flags');
});
