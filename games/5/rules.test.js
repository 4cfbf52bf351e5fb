// Rules of the cube, run inside the game page by the pack test.

Kit.test('a scramble followed by its inverse leaves the cube solved', function () {
    [2, 3].forEach(function (n) {
        var rng = Kit.rng(11 * n);
        for (var round = 0; round < 10; round++) {
            var cube = Cube.create(n), moves = Cube.scramble(n, 25, rng);
            Kit.assert(Cube.solved(cube), 'new cube not solved');
            moves.forEach(function (mv) { Cube.turn(cube, mv); });
            Kit.assert(!Cube.solved(cube), n + '-cube solved after a scramble');
            Cube.inverse(moves).forEach(function (mv) { Cube.turn(cube, mv); });
            Kit.assert(Cube.solved(cube), n + '-cube not solved after the inverse');
            Kit.assertEqual(Cube.facelets(cube), Cube.facelets(Cube.create(n)), 'stickers not back in place');
        }
    });
});

Kit.test('one turn unsolves, four of the same turn solve again', function () {
    ['u', 'd', 'l', 'r', 'f', 'b'].forEach(function (face) {
        var cube = Cube.create(3), mv = Cube.faceMove(3, face, false);
        Cube.turn(cube, mv);
        Kit.assert(!Cube.solved(cube), face + ' left the cube solved');
        Cube.turn(cube, Cube.faceMove(3, face, true));
        Kit.assert(Cube.solved(cube), face + ' then ' + face + "' is not the identity");
        for (var i = 0; i < 4; i++) Cube.turn(cube, mv);
        Kit.assert(Cube.solved(cube), face + ' four times is not the identity');
    });
});

Kit.test("R U R' U' six times is the identity, and face turns are clockwise", function () {
    var cube = Cube.create(3), seq = [['r', false], ['u', false], ['r', true], ['u', true]];
    for (var k = 0; k < 6; k++) {
        seq.forEach(function (s) { Cube.turn(cube, Cube.faceMove(3, s[0], s[1])); });
        Kit.assertEqual(Cube.solved(cube), k === 5, 'after ' + (k + 1) + ' times');
    }
    // R clockwise, seen from the right, carries the front column up to the top.
    var c = Cube.create(3);
    Cube.turn(c, Cube.faceMove(3, 'r', false));
    var top = c.cubies.filter(function (cb) { return cb.p[0] === 2 && cb.p[1] === 2 && cb.p[2] === 0; })[0];
    var up = top.st.filter(function (s) { return s.n[1] === 1; })[0];
    Kit.assertEqual(up.c, 4, 'front colour on top after R');
});

Kit.test('solved means one colour per side, wherever the centres went', function () {
    var cube = Cube.create(3);
    Cube.turn(cube, {axis: 0, layer: 0, dir: 1}); // the middle slice alone
    Kit.assert(!Cube.solved(cube), 'a turned middle slice counts as solved');
    Cube.turn(cube, {axis: 0, layer: 2, dir: 1});
    Cube.turn(cube, {axis: 0, layer: -2, dir: 1}); // the whole cube turned: still solved
    Kit.assert(Cube.solved(cube), 'a turned whole cube is not solved');
});

Kit.test('a saved cube comes back as it was, a damaged one is refused', function () {
    var cube = Cube.create(3);
    Cube.scramble(3, 20, Kit.rng(4)).forEach(function (mv) { Cube.turn(cube, mv); });
    var list = Cube.facelets(cube), back = Cube.fromFacelets(3, list);
    Kit.assertEqual(Cube.facelets(back), list);
    Kit.assertEqual(Cube.fromFacelets(3, list.slice(1)), null, 'short list');
    var bad = list.slice(); bad[0] = (bad[0] + 1) % 6;
    Kit.assertEqual(Cube.fromFacelets(3, bad), null, 'colour counts wrong');
    Kit.assertEqual(Cube.fromFacelets(3, 'x'), null, 'text');
});

Kit.test('a drag across a sticker turns its layer the way the drag goes', function () {
    var view = new CubeView({colors: [], body: '#000'});
    view.box = {cx: 300, cy: 300, s: 50, n: 3};
    var front = {cb: {p: [2, 0, 2]}, nrm: [0, 0, 1]}, top = {cb: {p: [0, 2, 2]}, nrm: [0, 1, 0]};
    var cases = [
        [front, 0, -40, {axis: 0, layer: 2, dir: -1}],  // right column up, like R
        [front, 0, 40, {axis: 0, layer: 2, dir: 1}],
        [front, 40, 0, {axis: 1, layer: 0, dir: 1}],    // middle row to the right
        [top, 40, 20, {axis: 2, layer: 2, dir: -1}]     // top edge towards the right face, like F
    ];
    cases.forEach(function (c, i) {
        Kit.assertEqual(view.dragMove(c[0], c[1], c[2]), c[3], 'case ' + i);
    });
});

Kit.test('a solve ends with one time: the clock, the message and the score agree', function () {
    // [seconds on the clock, the time every place shows]
    [[3.7, '0:03'], [4.2, '0:04'], [59.99, '0:59'], [61.5, '1:01'], [0.4, '0:01']].forEach(function (c) {
        var end = RulesCube3D.result(12, c[0]);
        Kit.assertEqual(RulesCube3D.fmt(end.score), c[1], 'score after ' + c[0] + ' s');
        Kit.assert(Kit.t(end.detail).indexOf(c[1]) >= 0, 'message after ' + c[0] + ' s: ' + Kit.t(end.detail));
        if (c[0] >= 1) Kit.assertEqual(RulesCube3D.fmt(c[0]), c[1], 'clock at ' + c[0] + ' s');
    });
});
