// Rules of 经典扫雷, run inside the game page by the pack test.

function squareBoard(cols, rows, mines) {
    return Mines.create(cols * rows, mines, function (i) {
        var x = i % cols, y = Math.floor(i / cols), out = [];
        for (var dy = -1; dy <= 1; dy++) for (var dx = -1; dx <= 1; dx++) {
            if ((dx || dy) && x + dx >= 0 && y + dy >= 0 && x + dx < cols && y + dy < rows) out.push((y + dy) * cols + x + dx);
        }
        return out;
    });
}
// A board with mines at the given cells, as if laid by the first click.
function mined(cols, rows, cells) {
    var b = squareBoard(cols, rows, cells.length);
    cells.forEach(function (c) { b.mine[c] = true; });
    b.laid = true;
    return b;
}

Kit.test('the first opened cell is never a mine, on any seed and any cell', function () {
    for (var seed = 1; seed <= 300; seed++) {
        var rng = Kit.rng(seed), b = squareBoard(9, 9, 10), first = seed % 81;
        Mines.reveal(b, first, rng);
        Kit.assert(!b.lost, 'lost on the first click, seed ' + seed);
        Kit.assertEqual(b.mine.filter(Boolean).length, 10, 'mines laid');
        b.neighbours(first).forEach(function (n) { Kit.assert(!b.mine[n], 'mine next to the first click, seed ' + seed); });
    }
    // A board too full to keep the neighbours free still spares the first cell.
    var full = squareBoard(3, 3, 8);
    Mines.reveal(full, 4, Kit.rng(3));
    Kit.assert(!full.lost && !full.mine[4] && Mines.won(full), 'crowded board');
});

Kit.test('an empty cell opens the area around it up to the numbers', function () {
    var b = mined(5, 5, [24]);
    var opened = Mines.reveal(b, 0, Kit.rng(1));
    Kit.assertEqual(opened.length, 24);
    Kit.assert(Mines.won(b), 'all safe cells open');
    var c = mined(5, 1, [2]);
    Kit.assertEqual(Mines.reveal(c, 0, Kit.rng(1)).sort(), [0, 1], 'stops at the number');
});

Kit.test('chording opens the neighbours only when the flags match the number', function () {
    // . . .
    // . 1 .     mine at 0
    // . . .
    var b = mined(3, 3, [0]);
    Mines.reveal(b, 4, Kit.rng(1));
    Kit.assertEqual(Mines.chord(b, 4, Kit.rng(1)), [], 'no flag: no chord');
    Mines.toggleFlag(b, 0);
    Mines.toggleFlag(b, 1);
    Kit.assertEqual(Mines.chord(b, 4, Kit.rng(1)).length, 0, 'more flags than the number');
    Kit.assert(b.lost === false, 'lost on a refused chord');
    Mines.toggleFlag(b, 1);
    Mines.chord(b, 4, Kit.rng(1));
    Kit.assert(!b.lost && Mines.won(b), 'correct flags open the rest');
    // A wrong flag that matches the count sets off the mine it hides.
    var w = mined(3, 3, [0]);
    Mines.reveal(w, 4, Kit.rng(1));
    Mines.toggleFlag(w, 8);
    Mines.chord(w, 4, Kit.rng(1));
    Kit.assert(w.lost && w.exploded === 0, 'wrong flag loses');
});

Kit.test('flags protect cells; open cells cannot be flagged', function () {
    var b = mined(4, 4, [15]);
    Mines.toggleFlag(b, 15);
    Kit.assertEqual(Mines.reveal(b, 15, Kit.rng(1)), [], 'flagged cell opened');
    Kit.assert(!b.lost, 'flag ignored');
    Mines.reveal(b, 0, Kit.rng(1));
    Kit.assert(!Mines.toggleFlag(b, 0), 'open cell flagged');
});

Kit.test('a saved board comes back the same, a damaged one is refused', function () {
    var b = squareBoard(9, 9, 10);
    Mines.reveal(b, 40, Kit.rng(5));
    var first = b.neighbours(40)[0];
    for (var i = 0; i < 81; i++) if (b.mine[i]) { Mines.toggleFlag(b, i); break; }
    var d = JSON.parse(JSON.stringify(Mines.save(b)));
    var back = Mines.load(d, 81, 10, b.neighbours);
    Kit.assert(back, 'refused a good board');
    Kit.assertEqual(Mines.save(back), Mines.save(b));
    Kit.assertEqual(back.opened, b.opened);
    Kit.assert(!Mines.load(d, 81, 40, b.neighbours), 'other mine count');
    Kit.assert(!Mines.load(Object.assign({}, d, {mine: d.mine.slice(1)}), 81, 10, b.neighbours), 'short');
    Kit.assert(!Mines.load(Object.assign({}, d, {open: d.open.replace(/0/g, 'x')}), 81, 10, b.neighbours), 'not bits');
    Kit.assert(!Mines.load('junk', 81, 10, b.neighbours), 'text');
    Kit.assert(first >= 0);
});

Kit.test('every size fits the smallest view with numbers at the text floor', function () {
    // Views as the game gets them: the window less the controls line.
    [[400, 236], [400, 276], [520, 236], [1280, 696]].forEach(function (v) {
        Object.keys(RulesMinesweeper.sizes).forEach(function (mode) {
            var s = RulesMinesweeper.sizes[mode], L = RulesMinesweeper.layout(v[0], v[1], s), at = mode + ' at ' + v.join('×');
            Kit.assert(L.num >= Kit.minTextPx, 'numbers under the floor: ' + at + ' ' + L.num);
            Kit.assert(L.num <= L.cell * 0.75, 'number wider than its cell: ' + at);
            Kit.assert(L.x >= 0 && L.y >= L.hud && L.x + L.w <= v[0] && L.y + L.h <= v[1], 'board outside the view: ' + at);
        });
    });
});
