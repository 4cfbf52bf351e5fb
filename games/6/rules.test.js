// Rules of the frog's tongue, run inside the page by the pack test.

function bugOnLine(a, dist, off, r) {
    // an insect `dist` along the aim from the frog, pushed `off` to the side of the line
    return {x: RulesFrog.FX + Math.cos(a) * dist - Math.sin(a) * off, y: RulesFrog.FY + Math.sin(a) * dist + Math.cos(a) * off, r: r};
}

Kit.test('the tongue catches what its tip passed over during the frame, not only where it stops', function () {
    var R = RulesFrog, a = -Math.PI / 2 + 0.3, reach = 13 + R.TIP;
    // [distance along the aim, distance beside it, caught?] for a tip going from 100 to 185 in one frame
    var cases = [[140, 0, true], [186, 0, true], [140, reach - 1, true], [140, reach + 1, false],
                 [60, 0, false], [230, 0, false], [120, -(reach - 2), true]];
    cases.forEach(function (c) {
        Kit.assertEqual(R.sweep([bugOnLine(a, c[0], c[1], 13)], a, 100, 185), c[2] ? 0 : -1, c.join(' '));
    });
    // of two insects on the way, the nearer is caught
    Kit.assertEqual(R.sweep([bugOnLine(a, 170, 0, 13), bugOnLine(a, 120, 0, 13)], a, 100, 185), 1);
});

Kit.test('the tongue runs out to its reach, turns and comes home', function () {
    var R = RulesFrog, t = {len: 0, dir: 1}, turned = false, steps = 0;
    while (t.dir !== 0 && steps < 1000) {
        R.tongueStep(t, 0.05);
        Kit.assert(t.len >= 0 && t.len <= R.REACH, 'within reach: ' + t.len);
        if (t.dir === -1) turned = true;
        steps++;
    }
    Kit.assert(turned, 'turned');
    Kit.assertEqual([t.len, t.dir], [0, 0]);
    Kit.assertEqual([R.clampAim(0.5) < 0, R.clampAim(-4) > -Math.PI], [true, true], 'aim stays above the pad');
});
