// Rules of the viking lane battle, run inside the page by the pack test.

function battle(units, extra) {
    var s = {silver: 0, units: units, house: RulesViking.HOUSE_HP, horn: 0, scale: 1};
    for (var k in extra) s[k] = extra[k];
    return s;
}

Kit.test('training costs silver and is refused without enough of it', function () {
    var s = battle([], {silver: 40});
    Kit.assertEqual(RulesViking.train(s, 'berserk'), null);
    Kit.assertEqual([s.silver, s.units.length], [40, 0]);
    Kit.assert(RulesViking.train(s, 'axe') !== null, 'an axeman for 30');
    Kit.assertEqual([s.silver, s.units.length], [10, 1]);
    Kit.assertEqual(RulesViking.train(s, 'raider'), null, 'raiders are not for sale');
});

Kit.test('units fight what is in their reach and walk otherwise', function () {
    // [viking, its x, raider x, strikes in the first step, walks in it]
    var cases = [['axe', 300, 315, true, false], ['axe', 300, 340, false, true], ['archer', 300, 465, true, false],
                 ['archer', 300, 480, false, true], ['axe', 300, 280, false, true]];
    cases.forEach(function (c, i) {
        var v = RulesViking.unit(c[0], c[1]), r = RulesViking.unit('raider', c[2]);
        RulesViking.step(battle([v, r]), 0.02);
        Kit.assertEqual([r.hp < r.max, v.x > c[1]], [c[3], c[4]], 'case ' + i);
    });
});

Kit.test('a raider at the door hits the longhouse; a beaten raider pays its bounty', function () {
    var r = RulesViking.unit('raider', RulesViking.HOUSE_X + 30);
    var s = battle([r]);
    var out = RulesViking.step(s, 0.02);
    Kit.assertEqual([out.houseHit, s.house], [1, RulesViking.HOUSE_HP - RulesViking.KINDS.raider.dmg]);
    var weak = RulesViking.unit('raider', 320);
    weak.hp = 1;
    s = battle([RulesViking.unit('axe', 300), weak]);
    out = RulesViking.step(s, 0.02);
    Kit.assertEqual([out.killed.length, s.silver, s.units.length], [1, RulesViking.KINDS.raider.bounty, 1]);
});

Kit.test('waves grow and the last wave of every saga brings the chief', function () {
    for (var saga = 0; saga < RulesViking.SAGAS; saga++) {
        var n = RulesViking.wavesIn(saga), last = RulesViking.wave(saga, n - 1);
        Kit.assertEqual(last[last.length - 1], 'chief', 'saga ' + saga);
        for (var w = 1; w < n; w++) Kit.assert(RulesViking.wave(saga, w).length > RulesViking.wave(saga, w - 1).length, 'wave ' + w + ' of saga ' + saga + ' is bigger');
        for (var w2 = 0; w2 < n - 1; w2++) Kit.assert(RulesViking.wave(saga, w2).indexOf('chief') < 0, 'no early chief');
    }
});
