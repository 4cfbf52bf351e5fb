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

Kit.test('stones split a line: blocks slide up to a stone, never past it, and merge only within their part', function () {
    var S = Rules25.STONE, C = Rules25.CRACKED;
    // [row before, row after sliding left, points]
    var cases = [
        [[0, S, 0, 2, 2], [0, S, 4, 0, 0], 4],
        [[2, S, 2, 0, 0], [2, S, 2, 0, 0], 0],       // equal blocks on both sides of a stone stay apart
        [[0, 0, 2, S, 4], [2, 0, 0, S, 4], 0],
        [[4, 4, C, 8, 8], [8, 0, C, 16, 0], 40],      // the merge at cell 3 breaks the cracked stone (16 more)
        [[S, 2, 2, 2, 0], [S, 4, 2, 0, 0], 4],        // the merge beside the stone cracks it (checked below)
        [[2, 2, S, 0, 0], [4, 0, S, 0, 0], 4]
    ];
    cases.forEach(function (c) {
        var r = Rules25.slide(row25(c[0]), 'left'), row = r.grid.slice(0, 5);
        // a stone beside a merge has taken a blow: compare without that change
        var plain = row.map(function (v, i) { return Rules25.isStone(c[0][i]) ? c[0][i] : v; });
        Kit.assertEqual(plain, c[1], 'left of ' + c[0]);
        Kit.assertEqual(r.gained, c[2], 'points of ' + c[0]);
    });
    Kit.assert(!Rules25.slide(row25([2, S, 4, 0, 0]), 'right').grid.slice(0, 5).some(function (v, i) { return i === 1 && v !== S; }), 'a stone moved');
});

Kit.test('a merge beside a stone cracks it, beside a cracked one breaks it; each stone takes one blow a move', function () {
    var S = Rules25.STONE, C = Rules25.CRACKED;
    // [first row, direction, cell of the stone, its value after, points]
    var cases = [
        [[S, 2, 2, 0, 0], 'left', 0, C, 4],
        [[C, 2, 2, 0, 0], 'left', 0, 0, 4 + 16],
        [[S, 0, 0, 2, 2], 'left', 0, C, 4],           // the merged block lands beside the stone
        [[S, 0, 0, 2, 2], 'right', 0, S, 4],          // it lands at the far wall: nothing happens
        [[2, 2, 4, 4, S], 'left', 4, S, 12],          // merges at cells 0 and 1, the stone at 4 is not beside them
        [[4, 4, S, 2, 2], 'left', 2, C, 12]           // the merge at cell 3 is beside it, the one at cell 0 is not
    ];
    cases.forEach(function (c, i) {
        var r = Rules25.slide(row25(c[0]), c[1]);
        Kit.assertEqual([r.grid[c[2]], r.gained], [c[3], c[4]], 'case ' + i);
    });
    // three merges land beside one stone in the same move: it takes one blow
    var g = Rules25.empty();
    [8, 4, 2, 2, 0].forEach(function (v, i) { g[5 + i] = v; g[15 + i] = v; });
    g[12] = S; g[13] = 2; g[14] = 2;
    var up = Rules25.slide(g, 'left');
    Kit.assertEqual([up.grid[7], up.grid[13], up.grid[17], up.gained], [4, 4, 4, 12], 'the three merges');
    Kit.assertEqual(up.grid[12], C, 'one blow');
});

Kit.test('stones drop every thirty moves while there is room and fewer than four stand; old boards without stones are valid', function () {
    var S = Rules25.STONE, g = Rules25.empty();
    // [moves made, stones on the board, due?]
    var cases = [[30, 0, true], [29, 0, false], [0, 0, false], [60, 3, true], [90, 4, false]];
    cases.forEach(function (c) {
        var b = Rules25.empty();
        for (var i = 0; i < c[1]; i++) b[i] = S;
        Kit.assertEqual(Rules25.stoneDue(b, c[0]), c[2], c[0] + ' moves, ' + c[1] + ' stones');
    });
    for (var i = 0; i < 22; i++) g[i] = 2 << (i % 10);
    Kit.assertEqual(Rules25.stoneDue(g, 30), false, 'a nearly full board gets no stone');
    // [grid cell values, valid?]
    [[0, true], [2, true], [S, true], [Rules25.CRACKED, true], [3, false], [-3, false], ['2', false]].forEach(function (c) {
        var b = Rules25.empty(); b[7] = c[0];
        Kit.assertEqual(Rules25.valid(b), c[1], 'value ' + c[0]);
    });
});

Kit.test('the number reads well on every block, over the whole of its face', function () {
    for (var v = 2; v <= 131072; v *= 2) {
        var c = Rules25.colour(v);
        [c.top, c.face].forEach(function (under) {
            Kit.assert(Kit.contrast(under, c.text) >= 4.5, v + ': contrast ' + Kit.contrast(under, c.text).toFixed(2));
        });
    }
});

Kit.test('2048 asks once whether to keep going, and undo brings back the moves count with the board', function () {
    var ex = SlideRules.extras(Rules25.UNDOS), grid = Rules25.empty();
    grid[6] = Rules25.STONE;
    SlideRules.moved(ex, {grid: grid.slice(), count: 29}, 120, false);
    Kit.assertEqual(SlideRules.undo(ex), {round: {grid: grid, count: 29}, score: 120});
    Kit.assert(SlideRules.moved(ex, {grid: grid, count: 30}, 130, true), 'the goal asks');
    SlideRules.keepGoing(ex);
    Kit.assert(!SlideRules.moved(ex, {grid: grid, count: 31}, 140, true), 'once');
});
