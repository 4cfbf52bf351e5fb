// Rules of the gem battles.

Kit.test('armour blunts sword gems only, and a cascade step multiplies everything', function () {
    var R = RulesHero, cases = [
        // kinds cleared, chain, armour, expected effect
        [{0: 3}, 1, 0, {damage: 9, heal: 0, shield: 0, coins: 0}],
        [{0: 3}, 1, 2, {damage: 3, heal: 0, shield: 0, coins: 0}],
        [{0: 3}, 1, 5, {damage: 3, heal: 0, shield: 0, coins: 0}],
        [{1: 3}, 1, 2, {damage: 6, heal: 0, shield: 0, coins: 0}],
        [{0: 3, 1: 3}, 2, 1, {damage: 24, heal: 0, shield: 0, coins: 0}],
        [{2: 4, 3: 3, 4: 3}, 3, 0, {damage: 0, heal: 24, shield: 18, coins: 45}]
    ];
    cases.forEach(function (c) { Kit.assertEqual(R.effect(c[0], c[1], c[2]), c[3], JSON.stringify(c[0]) + ' chain ' + c[1] + ' armour ' + c[2]); });
});

Kit.test('the shield takes a blow before the hero does', function () {
    var cases = [[{hp: 50, shield: 0}, 10, {hp: 40, shield: 0}, 10], [{hp: 50, shield: 4}, 10, {hp: 44, shield: 0}, 6],
                 [{hp: 50, shield: 20}, 10, {hp: 50, shield: 10}, 0], [{hp: 5, shield: 0}, 10, {hp: 0, shield: 0}, 10]];
    cases.forEach(function (c) {
        var lost = RulesHero.strike(c[0], c[1]);
        Kit.assertEqual([c[0], lost], [c[2], c[3]]);
    });
});

Kit.test('each monster is tougher than the one before it', function () {
    for (var n = 1; n < 10; n++) {
        var a = RulesHero.monster(n), b = RulesHero.monster(n + 1);
        Kit.assert(b.hp > a.hp && b.atk > a.atk && b.every <= a.every && b.armour >= a.armour, 'monster ' + (n + 1));
    }
});

Kit.test('the numbers rising over the scene read on their backing', function () {
    Object.keys(RulesHero.FLOATS).forEach(function (k) {
        var c = Kit.contrast(RulesHero.FLOATS[k], RulesHero.FLOAT_BACK);
        Kit.assert(c >= 4.5, k + ': contrast ' + c.toFixed(2));
    });
});
