// Rules of the pocket cube, run inside the game page by the pack test. The cube itself
// (kit/genre/cube.js) is tested with game 5, which plays on the same file.

function mv57(axis, dir) { return {axis: axis, layer: 1, dir: dir}; }

Kit.test('the fewest turns back to solved, worked out for known positions', function () {
    // [turns from solved, fewest turns back]
    var cases = [
        [[], 0],
        [[mv57(0, 1)], 1],
        [[mv57(0, 1), mv57(0, -1)], 0],                               // a turn and its undo
        [[mv57(0, 1), mv57(0, 1)], 2],                                // a half turn
        [[mv57(0, 1), mv57(0, 1), mv57(0, 1)], 1],                    // three quarters are one back
        [[mv57(0, 1), mv57(1, 1)], 2],
        [[mv57(0, 1), mv57(1, 1), mv57(0, -1), mv57(1, -1)], 4],      // a commutator
        [[mv57(0, 1), mv57(1, 1), mv57(2, 1), mv57(0, 1), mv57(1, 1), mv57(2, 1), mv57(0, 1), mv57(1, 1)], 8]
    ];
    cases.forEach(function (c, i) { Kit.assertEqual(Pocket.solveLength(Pocket.after(c[0])), c[1], 'case ' + i); });
});

Kit.test('every level is scrambled to its distance and its budget covers that distance with room to spare, also after level 5', function () {
    var rng = Kit.rng(57);
    for (var l = 1; l <= Pocket.LEVELS; l++) {
        var d = Pocket.distance(l), sc = Pocket.scramble(d, rng);
        Kit.assertEqual(sc.distance, d, 'level ' + l);
        Kit.assertEqual(Pocket.solveLength(Pocket.after(sc.moves)), d, 'level ' + l + ' measured');
        Kit.assert(Pocket.budget(d) >= 2 * d + 4, 'level ' + l + ': ' + Pocket.budget(d) + ' turns for distance ' + d);
        if (l > 1) Kit.assert(d >= Pocket.distance(l - 1), 'level ' + l + ' is easier');
        Kit.assert(d <= (l <= 10 ? 8 : 10), 'level ' + l + ' is beyond what a player can find by trying' + (l > 10 ? ' with hints' : ''));
    }
});

Kit.test('undo takes back the last turn of the history, and a damaged history is refused', function () {
    Kit.assertEqual(Pocket.undoMove([[0, 1, 1], [2, 1, -1]]), {axis: 2, layer: 1, dir: 1});
    Kit.assertEqual(Pocket.undoMove([]), null);
    // [history, valid?]
    [[[], true], [[[0, 1, 1], [1, -1, -1]], true], [[[3, 1, 1]], false], [[[0, 0, 1]], false], [[[0, 1, 2]], false],
     [[[0, 1]], false], ['x', false], [null, false]].forEach(function (c, i) {
        Kit.assertEqual(Pocket.validHistory(c[0]), c[1], 'case ' + i);
    });
});

Kit.test('a hint is a turn one nearer to solved, however the cube is held and whichever layers were turned', function () {
    var rng = Kit.rng(5);
    // [turns from solved, as layers of either side (the corner the solver keeps in place moves too)]
    var cases = [
        [{axis: 0, layer: -1, dir: 1}],
        [{axis: 1, layer: -1, dir: 1}, {axis: 0, layer: 1, dir: -1}],
        [{axis: 0, layer: 1, dir: 1}, {axis: 0, layer: -1, dir: 1}, {axis: 2, layer: -1, dir: -1}],   // a whole-cube turn, then one
        Cube.scramble(2, 7, rng), Cube.scramble(2, 12, rng), Cube.scramble(2, 20, rng)
    ];
    cases.forEach(function (moves, i) {
        var cube = Cube.create(2);
        moves.forEach(function (mv) { Cube.turn(cube, mv); });
        var d = Pocket.solveLength(Pocket.placed(cube));
        Kit.assert(d >= 1, 'case ' + i + ' is scrambled');
        // Follow the hints all the way back.
        for (var step = d; step > 0; step--) {
            var mv = Pocket.hint(cube);
            Kit.assert(mv, 'case ' + i + ': no hint at ' + step);
            Cube.turn(cube, mv);
            Kit.assertEqual(Pocket.solveLength(Pocket.placed(cube)), step - 1, 'case ' + i + ' after a hint');
        }
        Kit.assert(Cube.solved(cube), 'case ' + i + ' solved by its hints');
        Kit.assertEqual(Pocket.hint(cube), null, 'no hint for a solved cube');
    });
    Kit.assertEqual([0, 1, 2, 3].map(Pocket.hintsAfterLevel), [1, 2, 3, 3]);
});
