// Rules of 2048军旗版, run inside the game page by the pack test.

function rowArmy(values) {
    var g = RulesArmy.empty();
    values.forEach(function (v, i) { g[i] = v; });
    return g;
}

Kit.test('equal ranks merge once per move into the next rank', function () {
    var B = RulesArmy.BOMB;
    var cases = [
        [[1, 1, 1, 1], [2, 2, 0, 0], 8],
        [[1, 1, 2, 0], [2, 2, 0, 0], 4],
        [[3, 3, 3, 0], [4, 3, 0, 0], 16],
        [[8, 8, 0, 0], [9, 0, 0, 0], 512],
        [[9, 9, 0, 0], [9, 9, 0, 0], 0],     // 司令 is the top rank
        [[1, 2, 1, 2], [1, 2, 1, 2], 0],
        // A bomb takes the piece it meets with it, and only one.
        [[5, B, 0, 0], [0, 0, 0, 0], 0],
        [[B, 1, 1, 0], [1, 0, 0, 0], 0],
        [[2, 2, B, 0], [3, B, 0, 0], 8],
        [[3, B, 3, 0], [3, 0, 0, 0], 0],     // the piece after a blast does not merge into the gap's neighbour
        [[B, B, 0, 0], [B, B, 0, 0], 0]
    ];
    cases.forEach(function (c) {
        var r = RulesArmy.slide(rowArmy(c[0]), 'left');
        Kit.assertEqual(r.grid.slice(0, 4), c[1], 'left of ' + c[0]);
        Kit.assertEqual(r.gained, c[2], 'points of ' + c[0]);
    });
});

Kit.test('a bomb next to a piece is always a move', function () {
    var g = [1, 2, 1, 2, 2, 1, 2, 1, 1, 2, 1, 2, 2, 1, 2, 1];
    Kit.assert(!RulesArmy.canMove(g), 'locked board moves');
    g[0] = RulesArmy.BOMB;
    Kit.assert(RulesArmy.canMove(g), 'bomb cannot blast');
});

Kit.test('damaged saved boards are refused', function () {
    Kit.assert(RulesArmy.valid(rowArmy([1, 9, RulesArmy.BOMB]), RulesArmy.tileOk), 'good board');
    Kit.assert(!RulesArmy.valid(rowArmy([11]), RulesArmy.tileOk), 'unknown piece');
    Kit.assert(!RulesArmy.valid(rowArmy([1.5]), RulesArmy.tileOk), 'fraction');
    Kit.assert(!RulesArmy.valid([1, 2], RulesArmy.tileOk), 'short');
});
