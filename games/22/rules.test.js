// Rules of the maze chase, run inside the page by the pack test.

Kit.test('every dot of every maze can be reached from the start, and no corridor ends blind', function () {
    var M = RulesMaze, was = M.MAPS.indexOf(M.MAP) + 1;
    Kit.assert(M.MAPS.length >= 3, 'several mazes');
    M.MAPS.forEach(function (map, n) {
        M.setMaze(n + 1);
        var seen = {}, todo = [M.START], dots = M.dots();
        Kit.assertEqual(map.length === M.ROWS && map.every(function (r) { return r.length === M.COLS; }), true, 'maze ' + n + ' size');
        while (todo.length) {
            var c = todo.pop(), k = c[0] + ',' + c[1];
            if (seen[k]) continue;
            seen[k] = true;
            for (var d in M.DIRS) {
                var nx = M.wrapX(c[0] + M.DIRS[d][0]), ny = c[1] + M.DIRS[d][1];
                if (M.open(nx, ny)) todo.push([nx, ny]);
            }
        }
        Kit.assertEqual(Object.keys(dots).filter(function (k) { return !seen[k]; }), [], 'maze ' + n + ' dots out of reach');
        Kit.assert(seen[M.DOOR_OUT[0] + ',' + M.DOOR_OUT[1]] && seen[M.FRUIT[0] + ',' + M.FRUIT[1]], 'maze ' + n + ': door and fruit on the path');
        // a dot in a blind alley would make chasers (which never turn back) stop there
        Object.keys(dots).forEach(function (k) {
            var c = k.split(',').map(Number), ways = 0;
            for (var d in M.DIRS) if (M.open(c[0] + M.DIRS[d][0], c[1] + M.DIRS[d][1])) ways++;
            Kit.assert(ways >= 2, 'maze ' + n + ': blind alley at ' + k);
        });
        Kit.assert(Object.keys(dots).length > M.FRUIT_AT[M.FRUIT_AT.length - 1], 'maze ' + n + ' has dots for both fruits');
    });
    Kit.assertEqual([M.setMaze(4), M.setMaze(1)], [M.MAPS[0], M.MAPS[0]]);
    M.setMaze(was); // the maze of the round on screen
});

Kit.test('a fruit comes twice per maze, at set counts of dots, worth more later', function () {
    var M = RulesMaze, seen = [];
    for (var n = 0; n < 200; n++) if (M.fruitDue(n, n + 1)) seen.push(n + 1);
    Kit.assertEqual(seen, M.FRUIT_AT);
    Kit.assert(M.fruitPoints(3) > M.fruitPoints(1) && M.fruitPoints(50) === M.fruitPoints(8), 'points rise to a top');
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
