// Rules of the minimal whack-a-mole.

Kit.test('the keys 1–9 name the squares in reading order, other keys none', function () {
    var cases = [['1', 0], ['3', 2], ['4', 3], ['9', 8], ['0', -1], ['a', -1], [' ', -1], ['10', -1]];
    cases.forEach(function (c) { Kit.assertEqual(RulesSimpleMoles.square(c[0]), c[1], 'key ' + c[0]); });
});

Kit.test('the pace quickens with the hits and then holds', function () {
    var a = RulesSimpleMoles.pace(0), b = RulesSimpleMoles.pace(30), c = RulesSimpleMoles.pace(500);
    Kit.assert(b.every < a.every && b.stay < a.stay && b.most > a.most, 'faster after 30 hits');
    Kit.assertEqual([c.every, c.stay, c.most], [0.28, 0.35, 3]);
});
