// Rules of the stacking game, run inside the game page by the pack test.

Kit.test('a drop keeps only the overlap and cuts the overhang on the right side', function () {
    var top = {x: 100, w: 200};
    var cases = [
        // moving block, kind, kept block, cut piece
        [{x: 150, w: 200}, 'cut', {x: 150, w: 150}, {x: 300, w: 50}],
        [{x: 40, w: 200}, 'cut', {x: 100, w: 140}, {x: 40, w: 60}],
        [{x: 299, w: 200}, 'cut', {x: 299, w: 1}, {x: 300, w: 199}],
        [{x: 103, w: 200}, 'perfect', {x: 100, w: 200}, undefined],
        [{x: 95, w: 200}, 'perfect', {x: 100, w: 200}, undefined]
    ];
    cases.forEach(function (c) {
        var r = StackRules.drop(top, c[0]);
        Kit.assertEqual(r.kind, c[1], 'kind at ' + c[0].x);
        Kit.assertEqual(r.block, c[2], 'kept at ' + c[0].x);
        Kit.assertEqual(r.cut, c[3], 'cut at ' + c[0].x);
    });
});

Kit.test('a block that only touches or misses the tower falls', function () {
    var top = {x: 100, w: 200};
    Kit.assertEqual(StackRules.drop(top, {x: 300, w: 120}).kind, 'miss', 'touching on the right');
    Kit.assertEqual(StackRules.drop(top, {x: -20, w: 120}).kind, 'miss', 'touching on the left');
    Kit.assertEqual(StackRules.drop(top, {x: 400, w: 120}).kind, 'miss', 'far away');
});

Kit.test('kept and cut parts add up to the dropped block', function () {
    var rng = Kit.rng(3), top = {x: 120, w: 180};
    for (var i = 0; i < 200; i++) {
        var m = {x: rng.range(-100, 400), w: 180};
        var r = StackRules.drop(top, m, 0);
        if (r.kind !== 'cut') continue;
        Kit.assert(Math.abs(r.block.w + r.cut.w - m.w) < 1e-9, 'widths at ' + m.x);
        Kit.assert(r.block.x >= top.x && r.block.x + r.block.w <= top.x + top.w + 1e-9, 'kept part overhangs at ' + m.x);
    }
});

Kit.test('regrowing stays inside the field and under the starting width', function () {
    Kit.assertEqual(StackRules.regrow({x: 100, w: 100}, 20, 240, 540), {x: 90, w: 120});
    Kit.assertEqual(StackRules.regrow({x: 0, w: 100}, 20, 240, 540), {x: 0, w: 120});
    Kit.assertEqual(StackRules.regrow({x: 440, w: 100}, 20, 240, 540), {x: 420, w: 120});
    Kit.assertEqual(StackRules.regrow({x: 100, w: 235}, 20, 240, 540).w, 240);
});

Kit.test('the slide gets faster with height, up to a limit', function () {
    Kit.assert(StackRules.speed(10) > StackRules.speed(1), 'no speed-up');
    Kit.assertEqual(StackRules.speed(1000), StackRules.speed(2000));
});

Kit.test('a damaged saved tower is refused', function () {
    Kit.assert(!StackRules.validStack([], 540), 'empty');
    Kit.assert(!StackRules.validStack([{x: 0, w: -3}], 540), 'negative width');
    Kit.assert(!StackRules.validStack([{x: 500, w: 200}], 540), 'outside the field');
    Kit.assert(!StackRules.validStack('tower', 540), 'text');
    Kit.assert(StackRules.validStack([{x: 150, w: 240}, {x: 160, w: 230}], 540), 'good tower');
});

Kit.test('the tower changes as it grows: surging slides, gold blocks, landmarks, blocks that double back', function () {
    var R = StackRules, W = 540;
    // the slide is even low down and surges higher up
    Kit.assertEqual([R.speedAt(5, 100, W), R.speedAt(5, 400, W)], [R.speed(5), R.speed(5)]);
    var seen = [];
    for (var x = 0; x <= W; x += 20) seen.push(R.speedAt(20, x, W));
    Kit.assert(Math.max.apply(null, seen) > 1.3 * R.speed(20) && Math.min.apply(null, seen) < 0.7 * R.speed(20), 'no surge at floor 20');
    Kit.assert(seen.every(function (v) { return v > 0; }), 'the block always moves');
    Kit.assertEqual([7, 13, 14, 21, 28].map(R.isGold), [false, false, true, true, true]);
    Kit.assertEqual([0, 24, 25, 50].map(R.isLandmark), [false, false, true, true]);
    // past the top speed some blocks turn once, somewhere in the middle of the field
    var rng = Kit.rng(3), turns = 0;
    Kit.assertEqual(R.feintAt(44, rng, W), null);
    for (var i = 0; i < 200; i++) {
        var f = R.feintAt(60, rng, W);
        if (f !== null) { turns++; Kit.assert(f >= W * 0.25 && f <= W * 0.75, 'turn at ' + f); }
    }
    Kit.assert(R.speed(45) === R.speed(200) && turns > 40 && turns < 160, 'turns: ' + turns);
});
