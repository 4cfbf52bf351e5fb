// Rules of the maze chase, run inside the page by the pack test.

Kit.test('every dot of the maze can be reached from the start', function () {
    var seen = {}, todo = [RulesMaze.START], dots = RulesMaze.dots();
    Kit.assertEqual(RulesMaze.MAP.every(function (r) { return r.length === RulesMaze.COLS; }), true, 'rows of equal length');
    while (todo.length) {
        var c = todo.pop(), k = c[0] + ',' + c[1];
        if (seen[k]) continue;
        seen[k] = true;
        for (var d in RulesMaze.DIRS) {
            var nx = RulesMaze.wrapX(c[0] + RulesMaze.DIRS[d][0]), ny = c[1] + RulesMaze.DIRS[d][1];
            if (RulesMaze.open(nx, ny)) todo.push([nx, ny]);
        }
    }
    var missed = Object.keys(dots).filter(function (k) { return !seen[k]; });
    Kit.assertEqual(missed, []);
    Kit.assert(seen[RulesMaze.DOOR_OUT[0] + ',' + RulesMaze.DOOR_OUT[1]], 'the chasers come out on the path');
});

Kit.test('a chaser never turns back and takes the way nearest its target', function () {
    // At (1,3): up (1,2) dot, down (1,4), right (2,3) open; left is wall.
    Kit.assertEqual(RulesMaze.choose(1, 3, 'left', [1, 0], Math.random), 'up');
    Kit.assertEqual(RulesMaze.choose(1, 3, 'left', [1, 19], Math.random), 'down');
    Kit.assertEqual(RulesMaze.choose(1, 3, 'up', [1, 19], Math.random), 'right', 'down would be a reversal');
    Kit.assertEqual(RulesMaze.choose(4, 3, 'right', [4, 3], Math.random) !== 'left', true);
    for (var i = 0; i < 30; i++) Kit.assert(RulesMaze.choose(4, 3, 'right', null, Math.random) !== 'left', 'frightened never reverses');
});

Kit.test('each chaser has its own habit', function () {
    var player = {x: 9, y: 15, dir: 'left'};
    var chasers = [{x: 9, y: 11}, {x: 0, y: 0}, {x: 0, y: 0}, {x: 9, y: 13}];
    Kit.assertEqual(RulesMaze.target(0, player, chasers), [9, 15], 'straight at it');
    Kit.assertEqual(RulesMaze.target(1, player, chasers), [5, 15], 'four ahead');
    Kit.assertEqual(RulesMaze.target(2, player, chasers), [5, 19], 'mirrored around two ahead');
    Kit.assertEqual(RulesMaze.target(3, player, chasers), RulesMaze.CORNERS[3], 'close: back off');
    chasers[3] = {x: 1, y: 1};
    Kit.assertEqual(RulesMaze.target(3, player, chasers), [9, 15], 'far: come');
});

Kit.test('scatter and chase alternate, then chase holds', function () {
    Kit.assertEqual([0, 8, 28, 40, 56, 100].map(RulesMaze.phase), ['scatter', 'chase', 'scatter', 'chase', 'scatter', 'chase']);
});
