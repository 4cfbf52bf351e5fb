// Rules of the colour-ball game, run inside the game page by the pack test.

var Q = Math.PI / 2;

Kit.test('a ring\'s arc is found from the angle and the ring\'s turn', function () {
    var cases = [
        // rot, theta, segment
        [0, 0.1, 0], [0, Q + 0.1, 1], [0, Math.PI + 0.1, 2], [0, -0.1, 3],
        [Q, 0.1, 3], [Q, Q + 0.1, 0], [-Q, 0.1, 1],
        [0, 4 * Math.PI + 0.1, 0], [10 * Math.PI, -Q - 0.1, 2]
    ];
    cases.forEach(function (c) {
        Kit.assertEqual(ColorRules.ringSegment(c[0], c[1]), c[2], 'rot ' + c[0].toFixed(2) + ' theta ' + c[1].toFixed(2));
    });
});

Kit.test('a ball crossing a ring touches the arc under it, and both arcs at a seam', function () {
    var ring = {x: 0, y: 0, r: 100, w: 16, rot: 0};
    // straight below the centre (canvas y grows downwards): angle pi/2, the start of arc 1
    Kit.assertEqual(ColorRules.ringTouch(ring, {x: 0, y: 100, r: 10}).sort(), [0, 1], 'seam at the bottom');
    Kit.assertEqual(ColorRules.ringTouch(ring, {x: 50, y: 86, r: 10}), [0], 'inside arc 0');
    ring.rot = Q / 2;
    Kit.assertEqual(ColorRules.ringTouch(ring, {x: 0, y: 100, r: 10}), [0], 'middle of arc 0 after a turn');
    Kit.assertEqual(ColorRules.ringTouch(ring, {x: 0, y: -100, r: 10}), [2], 'the top is arc 2');
});

Kit.test('a ball clear of the ring\'s band touches nothing', function () {
    var ring = {x: 0, y: 0, r: 100, w: 16, rot: 0.3};
    Kit.assertEqual(ColorRules.ringTouch(ring, {x: 0, y: 0, r: 10}), [], 'centre');
    Kit.assertEqual(ColorRules.ringTouch(ring, {x: 0, y: 100 - 8 - 10 - 0.5, r: 10}), [], 'just inside');
    Kit.assertEqual(ColorRules.ringTouch(ring, {x: 0, y: 100 + 8 + 10 + 0.5, r: 10}), [], 'just outside');
    Kit.assert(ColorRules.ringTouch(ring, {x: 0, y: 100 - 8 - 10 + 0.5, r: 10}).length > 0, 'grazing the inner edge');
});

Kit.test('a bar\'s colour repeats along it and follows its slide', function () {
    var bar = {y: 0, h: 20, seg: 100, off: 0};
    Kit.assertEqual([5, 105, 205, 305, 405, -5].map(function (x) { return ColorRules.barSegment(bar, x); }), [0, 1, 2, 3, 0, 3]);
    bar.off = 150;
    Kit.assertEqual(ColorRules.barSegment(bar, 160), 0);
    Kit.assertEqual(ColorRules.barSegment(bar, 140), 3);
    Kit.assertEqual(ColorRules.barTouch(bar, {x: 150, y: 0, r: 10}).sort(), [0, 3], 'seam');
    Kit.assertEqual(ColorRules.barTouch(bar, {x: 150, y: 31, r: 10}), [], 'above the bar');
});

Kit.test('the ball is safe only when every part it touches is its colour', function () {
    Kit.assert(ColorRules.safe([], 2), 'touching nothing');
    Kit.assert(ColorRules.safe([2], 2), 'own colour');
    Kit.assert(!ColorRules.safe([2, 3], 2), 'a seam with another colour');
    Kit.assert(!ColorRules.safe([1], 2), 'other colour');
});

Kit.test('an orb always changes the colour', function () {
    var rng = Kit.rng(4), seen = {};
    for (var i = 0; i < 400; i++) {
        var c = i % 4, n = ColorRules.nextColor(c, rng);
        Kit.assert(n !== c && n >= 0 && n < 4, 'from ' + c + ' to ' + n);
        seen[c + '>' + n] = true;
    }
    Kit.assertEqual(Object.keys(seen).length, 12, 'every change happens');
});

Kit.test('new obstacles join further up, also after the spin and slide stop rising', function () {
    var R = ColorRules, cap = 0;
    while (R.spin(cap + 1) > R.spin(cap) || R.slide(cap + 1) > R.slide(cap)) cap++;
    var early = R.kindsAt(2), late = R.kindsAt(cap + 1);
    Kit.assert(early.indexOf('flip') < 0 && early.indexOf('bars') < 0 && early.indexOf('pulse') < 0, 'too early: ' + early);
    ['flip', 'bars', 'pulse'].forEach(function (k) { Kit.assert(late.indexOf(k) >= 0, k + ' after the cap at ' + cap); });
    // a flipping ring turns back after FLIP seconds; a breathing ring grows and shrinks
    Kit.assertEqual([R.flipSign(0.1), R.flipSign(R.FLIP + 0.1), R.flipSign(2 * R.FLIP + 0.1)], [1, -1, 1]);
    var radii = [];
    for (var t = 0; t < 3; t += 0.1) radii.push(R.pulseRadius(100, t));
    Kit.assert(Math.max.apply(null, radii) > 115 && Math.min.apply(null, radii) < 85, 'breathes');
});
