// Rules of the archery game, run inside the page by the pack test.

Kit.test('rings score ten bands from the centre out', function () {
    var band = RulesArchery.FACE / 10;
    var cases = [[0, 10], [band - 0.1, 10], [band, 9], [-band * 1.5, 9], [band * 9.5, 1], [RulesArchery.FACE, 1], [RulesArchery.FACE + 1, 0], [-200, 0]];
    cases.forEach(function (c) { Kit.assertEqual(RulesArchery.ring(c[0]), c[1], 'dy ' + c[0]); });
});

Kit.test('a fast arrow hits the face even when one step jumps across the target', function () {
    var A = RulesArchery, tx = A.targetX(50), ty = A.targetY();
    // Flat and quick: 3000 px/s; at dt 0.1 one step covers 300 px, far more than the face is thick.
    [0.005, 0.1].forEach(function (dt) {
        var a = {x: tx - 200, y: ty - 2, vx: 3000, vy: 0}, r = null;
        for (var i = 0; i < 100 && !r; i++) r = A.step(a, dt, 0, tx);
        Kit.assertEqual([r && r.kind, r && r.score, a.x], ['target', 10, tx], 'dt ' + dt);
    });
    // Over the top of the face: flies on.
    var high = {x: tx - 100, y: ty - A.FACE - 20, vx: 3000, vy: 0};
    Kit.assertEqual(A.step(high, 0.1, 0, tx), null);
    Kit.assert(high.x > tx, 'passed over');
});

Kit.test('wind pushes the arrow and gravity pulls it down', function () {
    var A = RulesArchery;
    var calm = {x: 100, y: 200, vx: 300, vy: 0}, tail = {x: 100, y: 200, vx: 300, vy: 0}, head = {x: 100, y: 200, vx: 300, vy: 0};
    A.step(calm, 0.1, 0, 5000); A.step(tail, 0.1, 5, 5000); A.step(head, 0.1, -5, 5000);
    Kit.assert(tail.x > calm.x && calm.x > head.x, 'wind');
    Kit.assert(calm.y > 200, 'gravity');
    var low = {x: 100, y: A.GROUND - 2, vx: 100, vy: 500};
    Kit.assertEqual(A.step(low, 0.1, 0, 5000), {kind: 'ground'});
    Kit.assertEqual(low.y, A.GROUND);
});

Kit.test('medals', function () {
    [[100, 'gold'], [85, 'gold'], [84, 'silver'], [70, 'silver'], [50, 'bronze'], [49, null]].forEach(function (c) {
        Kit.assertEqual(RulesArchery.medal(c[0]), c[1], String(c[0]));
    });
});
