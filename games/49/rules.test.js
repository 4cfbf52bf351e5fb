// Rules of the hoop game, run inside the page by the pack test.

Kit.test('a basket is the ball dropping through the rim, even in one long step', function () {
    var R = RulesHoops, h = {x: 700, y: 260};
    // [start x, start y, vx, vy, dt, basket?]
    var cases = [
        [700, 200, 0, 300, 0.02, false],  // not there yet
        [700, 200, 0, 600, 0.2, true],    // drops through
        [700, 150, 0, 3000, 0.05, true],  // far past the rim in one step
        [700, 320, 0, -900, 0.05, false], // going up through it does not count
        [600, 200, 0, 600, 0.2, false]    // beside the hoop
    ];
    cases.forEach(function (c, i) {
        var b = {x: c[0], y: c[1], vx: c[2], vy: c[3]};
        Kit.assertEqual(R.step(b, c[4], h).basket, c[5], 'case ' + i);
    });
});

Kit.test('the ball bounces off the rim and the board instead of passing through', function () {
    var R = RulesHoops, h = {x: 700, y: 260};
    // Flat and fast at the board's height: it comes back.
    var b = {x: 650, y: 180, vx: 4000, vy: -R.GRAV * 0.05 / 2};
    var r = R.step(b, 0.05, h);
    Kit.assertEqual(r.touched, 'board');
    Kit.assert(b.vx < 0 && b.x < h.x + R.RIM + 6, 'back off the board');
    // Dropping right onto the front end of the rim: it is thrown up and away, not scored.
    var c = {x: h.x - R.RIM - 14, y: 200, vx: 0, vy: 900};
    r = R.step(c, 0.05, h);
    Kit.assertEqual([r.touched, r.basket, c.vy < 0, c.x < h.x - R.RIM], ['rim', false, true, true]);
});

Kit.test('a throw flies opposite the pull, and a tiny pull throws nothing', function () {
    var v = RulesHoops.throwFrom(-60, 80);
    Kit.assert(v.vx > 0 && v.vy < 0, 'up and right');
    Kit.assertEqual(Math.round(Math.hypot(v.vx, v.vy)), 650);
    Kit.assertEqual(RulesHoops.throwFrom(3, 2), null);
    Kit.assertEqual(Math.round(Math.hypot.apply(null, [RulesHoops.throwFrom(0, 900).vx, RulesHoops.throwFrom(0, 900).vy])), 1300);
});
