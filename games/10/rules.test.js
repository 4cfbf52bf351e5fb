// Rules of 2048中文版, run inside the game page by the pack test (MOSSLIGHT_GAME_RULES).

Kit.test('a line merges each pair once per move', function () {
    var cases = [
        [[2, 2, 2, 2], [4, 4, 0, 0], 8],
        [[2, 2, 4, 0], [4, 4, 0, 0], 4],
        [[4, 4, 8, 0], [8, 8, 0, 0], 8],
        [[2, 0, 0, 2], [4, 0, 0, 0], 4],
        [[2, 4, 2, 4], [2, 4, 2, 4], 0],
        [[0, 2, 2, 2], [4, 2, 0, 0], 4],
        [[8, 8, 8, 0], [16, 8, 0, 0], 16]
    ];
    cases.forEach(function (c) {
        var grid = Rules2048.empty();
        for (var i = 0; i < 4; i++) grid[i] = c[0][i];
        var r = Rules2048.slide(grid, 'left');
        Kit.assertEqual(r.grid.slice(0, 4), c[1], 'left of ' + c[0]);
        Kit.assertEqual(r.gained, c[2], 'points of ' + c[0]);
    });
});

Kit.test('every direction slides towards its wall', function () {
    var grid = Rules2048.empty();
    grid[5] = 2; // row 1, column 1
    Kit.assertEqual(Rules2048.slide(grid, 'left').grid[4], 2);
    Kit.assertEqual(Rules2048.slide(grid, 'right').grid[7], 2);
    Kit.assertEqual(Rules2048.slide(grid, 'up').grid[1], 2);
    Kit.assertEqual(Rules2048.slide(grid, 'down').grid[13], 2);
    var column = Rules2048.empty();
    column[1] = 2; column[5] = 2; column[9] = 2;
    Kit.assertEqual([1, 5, 9, 13].map(function (i) { return Rules2048.slide(column, 'down').grid[i]; }), [0, 0, 2, 4]);
});

Kit.test('a move that changes nothing is not a move', function () {
    var grid = Rules2048.empty();
    grid[0] = 2; grid[1] = 4;
    Kit.assert(!Rules2048.slide(grid, 'left').moved, 'packed line moved');
    Kit.assert(Rules2048.slide(grid, 'right').moved, 'packed line cannot move right');
});

Kit.test('a full board without equal neighbours is lost', function () {
    var stuck = [2, 4, 2, 4, 4, 2, 4, 2, 2, 4, 2, 4, 4, 2, 4, 2];
    Kit.assert(!Rules2048.canMove(stuck), 'stuck board can move');
    var open = stuck.slice();
    open[1] = 2;
    Kit.assert(Rules2048.canMove(open), 'equal neighbours cannot merge');
});

Kit.test('spawn fills one empty cell with 2 or 4', function () {
    var rng = Kit.rng(7);
    for (var n = 0; n < 50; n++) {
        var grid = [2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2, 4, 8, 16, 32, 0];
        Kit.assertEqual(Rules2048.spawn(grid, rng), 15);
        Kit.assert(grid[15] === 2 || grid[15] === 4, 'spawned ' + grid[15]);
    }
    Kit.assertEqual(Rules2048.spawn([2, 4, 2, 4, 4, 2, 4, 2, 2, 4, 2, 4, 4, 2, 4, 2], rng), -1);
});

Kit.test('tiles are captioned in Chinese numerals', function () {
    var want = {2: '二', 16: '十六', 128: '一百二十八', 1024: '一千零二十四', 2048: '二千零四十八',
                4096: '四千零九十六', 8192: '八千一百九十二', 16384: '一万六千三百八十四', 65536: '六万五千五百三十六',
                131072: '十三万一千零七十二'};
    for (var n in want) Kit.assertEqual(Rules2048.chinese(Number(n)), want[n], String(n));
});

Kit.test('a damaged saved board is refused', function () {
    Kit.assert(!Rules2048.valid([2, 3, 0]), 'short board');
    Kit.assert(!Rules2048.valid(Rules2048.empty().map(function () { return 3; })), 'not powers of two');
    Kit.assert(!Rules2048.valid('2,2'), 'text');
    Kit.assert(Rules2048.valid(Rules2048.empty()), 'empty board');
});

Kit.test('undo takes back one move, its points included, as often as the round allows', function () {
    var ex = SlideRules.extras(2), a = {grid: [2, 2]}, b = {grid: [4, 0]};
    Kit.assertEqual(SlideRules.undo(ex), null, 'nothing to take back at the start');
    SlideRules.moved(ex, a, 0, false);
    SlideRules.moved(ex, b, 4, false);
    Kit.assertEqual(SlideRules.undo(ex), {round: {grid: [4, 0]}, score: 4}, 'the last move only');
    Kit.assertEqual(SlideRules.undo(ex), null, 'one step: a second undo in a row finds nothing');
    SlideRules.moved(ex, a, 0, false);
    Kit.assertEqual(SlideRules.undo(ex).score, 0);
    SlideRules.moved(ex, a, 0, false);
    Kit.assertEqual([SlideRules.undo(ex), ex.undos], [null, 0], 'none left');
    Kit.assertEqual(['u', 'z', 'Backspace', 'ArrowUp', ' '].map(function (k) { return SlideRules.key(ex, k); }), ['undo', 'undo', 'undo', null, null]);
});

Kit.test('2048 asks once whether to keep going, and a stored round of any age comes back or is refused', function () {
    var ex = SlideRules.extras(Rules2048.UNDOS);
    Kit.assert(SlideRules.moved(ex, {grid: Rules2048.empty()}, 0, true), 'the goal asks');
    SlideRules.keepGoing(ex);
    Kit.assert(!SlideRules.moved(ex, {grid: Rules2048.empty()}, 0, true), 'once');
    var ok = function (r) { return !!r && Rules2048.valid(r.grid); }, grid = Rules2048.empty();
    // [stored extras, old flag "won", goal after loading or null when refused]
    [[undefined, false, 0], [undefined, true, 2], [{prev: null, undos: 3, goal: 1}, false, 1],
     [{prev: {round: {grid: grid}, score: 8}, undos: 1, goal: 0}, false, 0],
     [{prev: null, undos: 4, goal: 0}, false, null], [{prev: null, undos: 1, goal: 3}, false, null],
     [{prev: {round: {grid: [3]}, score: 8}, undos: 1, goal: 0}, false, null], [{prev: {round: {grid: grid}}, undos: 1, goal: 0}, false, null],
     ['x', false, null]].forEach(function (c, n) {
        var e = SlideRules.loadExtras(c[0], Rules2048.UNDOS, ok, c[1]);
        Kit.assertEqual(e ? e.goal : null, c[2], 'case ' + n);
    });
});

Kit.test('the numerals read well on every tile', function () {
    for (var v = 2; v <= 131072; v *= 2) {
        var c = Rules2048.colours(v);
        Kit.assert(Kit.contrast(c[0], c[1]) >= 4.5, v + ': contrast ' + Kit.contrast(c[0], c[1]).toFixed(2));
    }
});
