// Special pieces of the swap-three board.

function cells(info) { return info.cleared.map(function (c) { return c.i; }); }

Kit.test('long and crossing runs leave the right special in the right place', function () {
    var L = Match3.LINE_H, V = Match3.LINE_V, B = Match3.BOMB, C = Match3.COLOUR;
    var cases = [
        // rows, the swapped pair (or null for a cascade), where the special lands, its special, its kind
        [['0000', '1212', '2121'], [3, 7], 3, L, 0],
        [['1012', '2021', '1012', '2021'], null, 5, V, 0],
        [['00000', '12121'], null, 2, C, Match3.RAINBOW],
        [['00000', '12121'], [4, 9], 4, C, Match3.RAINBOW],
        [['0001', '0212', '0121'], null, 0, B, 0]
    ];
    cases.forEach(function (c) {
        var b = Match3.parse(c[0]), info = Match3.clearStep(b, c[1], true);
        Kit.assertEqual(info.made.length, 1, c[0].join('/') + ' makes one special');
        Kit.assertEqual([b.s[c[2]], b.k[c[2]]], [c[3], c[4]], c[0].join('/'));
    });
    var plain = Match3.parse(['0000', '1212', '2121']);
    Kit.assertEqual(Match3.clearStep(plain, [1, 5], false).made, [], 'no specials on a board without them');
    Kit.assertEqual(plain.s[1], 0);
});

Kit.test('a special caught in a clear fires, and what it clears can fire another', function () {
    var b = Match3.parse(['1232', '0001', '2323']);
    b.s[4] = Match3.LINE_V; // the first piece of the run clears its column
    Kit.assertEqual(cells(Match3.clearStep(b, null, false)), [0, 4, 5, 6, 8]);

    var c = Match3.parse(['1232', '0001', '2323', '1231']);
    c.s[4] = Match3.LINE_H; // clears row 1, which holds a bomb at its end
    c.s[7] = Match3.BOMB;
    Kit.assertEqual(cells(Match3.clearStep(c, null, false)), [2, 3, 4, 5, 6, 7, 10, 11]);
});

Kit.test('the rainbow piece clears every piece of the kind it is swapped with', function () {
    var b = Match3.parse(['*122', '1231', '2312']);
    Kit.assert(Match3.swapValid(b, 0, 1), 'a rainbow swap always counts');
    Match3.swap(b, 0, 1);
    Kit.assertEqual(cells(Match3.clearStep(b, [0, 1], true)), [0, 1, 4, 7, 10]);

    var two = Match3.parse(['**1', '231']);
    Match3.swap(two, 0, 1);
    Kit.assertEqual(cells(Match3.clearStep(two, [0, 1], true)).length, 6, 'two rainbows clear the board');
});

Kit.test('a level is harder than the one before it', function () {
    for (var n = 1; n < 12; n++) {
        Kit.assert(RulesHappy.target(n + 1) > RulesHappy.target(n), 'target ' + n);
        Kit.assert(RulesHappy.moves(n + 1) <= RulesHappy.moves(n), 'moves ' + n);
    }
});

Kit.test('a level lost to its moves is retried by the next round, with the score the run had when it began', function () {
    var kept = {}, ended = null;
    var g = {store: {get: function (k) { return kept[k]; }, set: function (k, v) { kept[k] = JSON.parse(JSON.stringify(v)); }, remove: function (k) { delete kept[k]; }},
             play: function () {}, over: function (r) { ended = r; }};
    // Level 3 began at 4100 points; 900 were made in it, short of its target.
    var score = 5000, levelScore = 900;
    Kit.assert(levelScore < RulesHappy.target(3), 'the fixture is a lost level');
    Match3.settleLevel(g, {level: 3, met: false, moves: 0, startScore: score - levelScore, save: function () {}, next: function () {}});
    Kit.assert(ended && !ended.win, 'the round ends lost');
    Kit.assertEqual(Match3.runStart(g), {level: 3, score: 4100});
    Kit.assertEqual(Match3.runStart(g).level, 1, 'used once');
});

Kit.test('the goal changes from level to level: points, faces of one kind, specials', function () {
    var rng = Kit.rng(6);
    Kit.assertEqual([1, 2, 3, 4, 5, 6, 7].map(function (n) { return RulesHappy.goal(n, rng).type; }),
                    ['score', 'kind', 'specials', 'score', 'kind', 'specials', 'score']);
    Kit.assertEqual(RulesHappy.goal(4, rng).need, RulesHappy.target(4));
    // Without specials in the game, the third step asks for a kind too.
    Kit.assertEqual(Match3.levelGoal(3, {score: RulesHappy.target, kinds: 5, specials: false}, rng).type, 'kind');
    var k = RulesHappy.goal(2, rng);
    Kit.assert(k.kind >= 0 && k.kind < 6 && RulesHappy.NAMES[k.kind], 'a kind on the board, with a name');
});

Kit.test('a clear counts towards its goal only by what the goal asks', function () {
    var info = {kinds: {1: 3, 4: 5}, made: [{i: 3, k: 1, s: 1}], cleared: []};
    // [goal, points of the clear, have after]
    [[{type: 'score', need: 100, have: 10}, 60, 70], [{type: 'kind', kind: 4, need: 9, have: 1}, 60, 6],
     [{type: 'kind', kind: 2, need: 9, have: 1}, 60, 1], [{type: 'specials', need: 3, have: 2}, 60, 3]].forEach(function (c, n) {
        var met = Match3.advanceGoal(c[0], info, c[1]);
        Kit.assertEqual([c[0].have, met], [c[2], c[2] >= c[0].need], 'case ' + n);
    });
    Kit.assertEqual(Match3.checkGoal({type: 'kind', kind: 6, need: 9, have: 0}, 6), null, 'kind off the board');
    Kit.assertEqual(Match3.checkGoal({type: 'time', need: 9, have: 0}, 6), null, 'unknown goal');
    Kit.assertEqual(Match3.checkGoal({type: 'specials', need: 0, have: 0}, 6), null, 'nothing to do');
    Kit.assertEqual(Match3.checkGoal({type: 'kind', kind: 2, need: 9, have: 4}, 6), {type: 'kind', need: 9, have: 4, kind: 2});
});
