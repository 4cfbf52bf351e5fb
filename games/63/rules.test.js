// Rules of the pixel bird squasher, run inside the page by the pack test.

Kit.test('a slam catches only the birds at least half inside the pipe', function () {
    var x = RulesSquash.PIPES[1], half = RulesSquash.PW / 2;
    var birds = [{x: x, kind: 'plain'}, {x: x + half, kind: 'plain'}, {x: x - half - 1, kind: 'plain'},
                 {x: x + half + 1, kind: 'gold'}, {x: RulesSquash.PIPES[0], kind: 'plain'}, {x: x, kind: 'plain', dead: true}];
    Kit.assertEqual(RulesSquash.caught(birds, 1).map(function (b) { return birds.indexOf(b); }), [0, 1]);
});

Kit.test('combo multiplies, a bomb scores nothing, an empty slam ends the combo', function () {
    var cases = [
        [[{kind: 'plain'}], 0, {points: 10, bombs: 0, combo: 1}],
        [[{kind: 'plain'}, {kind: 'gold'}], 2, {points: 30 + 200, bombs: 0, combo: 4}],
        [[{kind: 'bomb'}], 3, {points: 0, bombs: 1, combo: 3}],
        [[], 5, {points: 0, bombs: 0, combo: 0}],
        [[{kind: 'plain'}], 20, {points: 80, bombs: 0, combo: 21}]
    ];
    cases.forEach(function (c, i) { Kit.assertEqual(RulesSquash.score(c[0], c[1]), c[2], 'case ' + i); });
});

Kit.test('a pipe closes, stays shut, reopens and then waits out its cooldown', function () {
    Kit.assertEqual([RulesSquash.closedness(0), RulesSquash.closedness(0.1), RulesSquash.closedness(5)], [0, 1, 0]);
    Kit.assert(!RulesSquash.canSlam({since: 0.2}), 'cooling down');
    Kit.assert(RulesSquash.canSlam({since: RulesSquash.COOLDOWN}), 'ready');
});

Kit.test('the HUD shows the multiplier the points were paid with, long combos included', function () {
    // After c squashes in a row the c-th bird was paid 10 × its multiplier: the HUD must say that.
    [1, 2, 7, 8, 9, 12, 26, 40].forEach(function (c) {
        var paid = RulesSquash.score([{kind: 'plain'}], c - 1).points / 10;
        Kit.assertEqual(RulesSquash.hud(5, c), {a: 5, b: paid}, 'combo ' + c);
    });
    Kit.assertEqual(RulesSquash.hud(0, 0).b, 1, 'no combo shows ×1');
});
