// Rules of 围住神经猫, run inside the game page by the pack test.

function freeBoard() {
    var b = [];
    for (var i = 0; i < CatRules.COLS * CatRules.ROWS; i++) b.push(false);
    return b;
}
function at(x, y) { return y * CatRules.COLS + x; }

Kit.test('the cat always steps along a shortest way out', function () {
    var rng = Kit.rng(11);
    for (var n = 0; n < 40; n++) {
        var b = freeBoard();
        for (var k = 0; k < 25; k++) b[Math.floor(rng() * b.length)] = true;
        var cat = at(5, 5);
        b[cat] = false;
        var dist = CatRules.distances(b);
        var m = CatRules.catMove(b, cat, rng);
        if (dist[cat] < 0) { Kit.assertEqual(m, 'trapped', 'shut-in cat moved'); continue; }
        Kit.assert(typeof m === 'number', 'no move on an open board');
        Kit.assert(CatRules.neighbours(cat).indexOf(m) >= 0 && !b[m], 'stepped onto a stone or jumped');
        Kit.assertEqual(dist[m], dist[cat] - 1, 'not a shortest way, board ' + n);
    }
});

Kit.test('a cat on the edge runs off; a ring of stones traps it', function () {
    var b = freeBoard();
    Kit.assertEqual(CatRules.catMove(b, at(0, 4), Kit.rng(1)), 'out');
    Kit.assertEqual(CatRules.catMove(b, at(10, 7), Kit.rng(1)), 'out');
    var cat = at(5, 5);
    CatRules.neighbours(cat).forEach(function (n) { b[n] = true; });
    Kit.assertEqual(CatRules.catMove(b, cat, Kit.rng(1)), 'trapped');
    // A larger pen with room inside still counts as trapped: no way to the edge is left.
    var pen = freeBoard();
    for (var i = 0; i < pen.length; i++) {
        var x = i % 11, y = Math.floor(i / 11);
        if (y === 2 || y === 8 || ((x === 2 || x === 8) && y > 2 && y < 8)) pen[i] = true;
    }
    Kit.assertEqual(CatRules.catMove(pen, cat, Kit.rng(1)), 'trapped');
    pen[at(5, 2)] = false;
    Kit.assert(typeof CatRules.catMove(pen, cat, Kit.rng(1)) === 'number', 'gap ignored');
});

Kit.test('levels start with a way out and fewer stones as they rise', function () {
    for (var n = 1; n <= 8; n++) {
        var L = CatRules.level(CatRules.blocksFor(n), Kit.rng(n));
        Kit.assertEqual(L.blocked.filter(Boolean).length, CatRules.blocksFor(n));
        Kit.assert(CatRules.distances(L.blocked)[L.cat] > 0, 'level ' + n + ' starts shut');
        if (n > 1) Kit.assert(CatRules.blocksFor(n) <= CatRules.blocksFor(n - 1), 'more stones on level ' + n);
    }
});

Kit.test('past the last drop in starting stones the levels still get harder', function () {
    var capped = 1;
    while (CatRules.blocksFor(capped + 1) < CatRules.blocksFor(capped)) capped++;
    // Up to level 20 each level after the cap is harder than the one before in some way: fewer
    // stones to use (0: no limit), or dashes more often (0: none).
    for (var n = capped + 1; n <= 20; n++) {
        var before = CatRules.budgetFor(n - 1) || Infinity, now = CatRules.budgetFor(n) || Infinity;
        var dash = (CatRules.dashEvery(n) || Infinity) < (CatRules.dashEvery(n - 1) || Infinity);
        Kit.assert(now < before || dash, 'level ' + n + ' is no harder than level ' + (n - 1));
    }
    Kit.assert(CatRules.budgetFor(40) >= 16, 'the stone limit falls below a winnable count');
    // Dashes come on every fifth stone only.
    Kit.assertEqual([1, 4, 5, 6, 10].map(function (s) { return CatRules.dashes(12, s); }), [false, false, true, false, true]);
    Kit.assert(!CatRules.dashes(3, 5), 'dash on an early level');
    // Each new rule is announced on the level it starts.
    var told = [];
    for (var k = 1; k <= 20; k++) if (CatRules.news(k)) told.push(k);
    Kit.assertEqual(told, [7, 10, 16, 20], 'new rules announced');
    Kit.assert(CatRules.budgetFor(told[0]) && !CatRules.budgetFor(told[0] - 1), 'stone limit announced on another level');
});
