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
        [[9, 9, 0, 0], [0, 0, 0, 0], 2048],  // 司令 is the top rank: two retire together
        [[9, 9, 9, 0], [9, 0, 0, 0], 2048],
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

Kit.test('every piece has a name in both languages, and the English names are English', function () {
    for (var v = 1; v <= RulesArmy.BOMB; v++) {
        if (v > RulesArmy.TOP && v !== RulesArmy.BOMB) continue;
        var zh = RulesArmy.label(v, 'zh'), en = RulesArmy.label(v, 'en');
        Kit.assert(/[\u4e00-\u9fff]/.test(zh), 'Chinese name of ' + v + ': ' + zh);
        Kit.assert(/^[A-Za-z .]+$/.test(en), 'English name of ' + v + ': ' + en);
    }
});

Kit.test('making Marshal asks once whether to keep going; playing on, the round goes on to a locked board', function () {
    var ex = SlideRules.extras(RulesArmy.UNDOS), before = {grid: rowArmy([8, 8])};
    Kit.assert(!SlideRules.moved(ex, before, 10, false), 'no question before the goal');
    Kit.assert(SlideRules.moved(ex, before, 10, true), 'the goal asks');
    // While asking, moves and undo wait for the answer; Space keeps going, E ends the round.
    Kit.assertEqual(['ArrowLeft', 'u', ' ', 'Enter', 'e'].map(function (k) { return SlideRules.key(ex, k); }), ['wait', 'wait', 'keep', 'keep', 'end']);
    Kit.assertEqual(SlideRules.undo(ex), null, 'no undo while asking');
    SlideRules.keepGoing(ex);
    Kit.assert(!SlideRules.moved(ex, before, 20, true), 'a second Marshal asks no more');
    Kit.assertEqual(SlideRules.key(ex, 'ArrowLeft'), null, 'moves go through again');
});
