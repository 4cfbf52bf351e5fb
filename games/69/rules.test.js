// Rules of the lipstick throw, run inside the page by the pack test.

Kit.test('a throw sticks where it lands and clashes with one standing in its way', function () {
    var L = RulesLipstick, rim = L.CY + L.radius(1), down = Math.PI / 2, g = L.gap(1);
    // [tip from, tip to, turn from, turn to, stuck angles, expected kind]
    var cases = [
        [600, 560, 0, 0.05, [down], null],                      // still below the others' reach
        [rim + 10, rim - 5, 0, 0, [], 'stick'],
        [rim + 10, rim - 5, 0, 0, [down + g * 1.2], 'stick'],   // just clear of a neighbour
        [rim + 10, rim - 5, 0, 0, [down + g * 0.8], 'clash'],
        [rim + 10, rim - 5, 0, 0, [down - Math.PI], 'stick']    // one on the far side
    ];
    cases.forEach(function (c, i) {
        var r = L.fly(c[0], c[1], c[2], c[3], c[4], 1);
        Kit.assertEqual(r && r.kind, c[5], 'case ' + i);
    });
    var r = L.fly(rim + 10, rim - 5, 0.3, 0.3, [], 1);
    Kit.assert(Math.abs(L.angleDiff(r.angle + 0.3, down)) < 1e-9, 'stuck angle is taken in the cushion\'s own frame');
});

Kit.test('a long frame cannot skip a clash: the cushion\'s whole turn during the flight counts', function () {
    var L = RulesLipstick, rim = L.CY + L.radius(1), down = Math.PI / 2;
    // A stuck lipstick 0.5 rad before the bottom; the cushion turns 1 rad while the throw goes
    // from far below straight past the rim in one frame: it swept across the path.
    var r = L.fly(700, rim - 50, 0, 1, [down - 0.5], 1);
    Kit.assertEqual(r && r.kind, 'clash');
    // Turning the other way it never came near.
    Kit.assertEqual(L.fly(700, rim - 50, 0, -1, [down - 0.5], 1).kind, 'stick');
    // The same many turns later.
    Kit.assertEqual(L.fly(700, rim - 50, 3, 4, [down - 3.5], 1).kind, 'clash');
});

Kit.test('lipsticks in place never reach into the band of the level and score', function () {
    var L = RulesLipstick;
    for (var level = 1; level <= 30; level++)
        Kit.assert(L.CY - L.reach(level) >= L.HUD, 'level ' + level + ': a lipstick reaches up to ' + (L.CY - L.reach(level)));
});
