// Rules of the timed face link-up.

Kit.test('each level starts with less time, down to a floor', function () {
    Kit.assertEqual([1, 2, 6, 7, 20].map(RulesEmoji.clock), [200, 180, 100, 90, 90]);
    Kit.assertEqual(RulesEmoji.timeBonus(12.9), 60);
});

Kit.test('the board of faces pairs every face and can be played from the start', function () {
    for (var seed = 1; seed <= 5; seed++) {
        var b = LinkUp.deal(RulesEmoji.W, RulesEmoji.H, RulesEmoji.KINDS, Kit.rng(seed));
        Kit.assert(LinkUp.check(b, RulesEmoji.W, RulesEmoji.H, RulesEmoji.KINDS), 'seed ' + seed);
        Kit.assert(LinkUp.findPair(b), 'a pair on seed ' + seed);
    }
});

Kit.test('the eighteen faces tell apart without colour: outline and expression differ for every pair', function () {
    var L = RulesEmoji.LOOKS;
    Kit.assertEqual(L.length, RulesEmoji.KINDS);
    for (var a = 0; a < L.length; a++) {
        for (var b = a + 1; b < L.length; b++) {
            var same = L[a].shape === L[b].shape, face = [L[a].eyes, L[a].mouth, L[a].extra].join(), other = [L[b].eyes, L[b].mouth, L[b].extra].join();
            Kit.assert(!(same && face === other), 'faces ' + a + ' and ' + b + ' differ only in colour');
            // faces sharing an outline differ in at least two of eyes, mouth and extra
            if (same) {
                var diff = (L[a].eyes !== L[b].eyes) + (L[a].mouth !== L[b].mouth) + (L[a].extra !== L[b].extra);
                Kit.assert(diff >= 2, 'faces ' + a + ' and ' + b + ' share an outline and look too alike');
            }
            Kit.assert(L[a].skin !== L[b].skin, 'faces ' + a + ' and ' + b + ' share a skin');
        }
    }
});

Kit.test('faces sharing an outline differ in lightness too (light, middle, dark), which survives colour blindness', function () {
    var L = RulesEmoji.LOOKS, lum = RulesEmoji.luminance;
    // [colour, luminance to two places]
    [['#000000', 0], ['#ffffff', 1], ['#808080', 0.22]].forEach(function (c) { Kit.assertEqual(Math.round(lum(c[0]) * 100) / 100, c[1], c[0]); });
    var groups = {};
    L.forEach(function (f) { (groups[f.shape] = groups[f.shape] || []).push(lum(f.skin)); });
    Object.keys(groups).forEach(function (shape) {
        var g = groups[shape].slice().sort(function (x, y) { return x - y; });
        Kit.assertEqual(g.length, 3, shape);
        for (var i = 1; i < g.length; i++) {
            var ratio = (g[i] + 0.05) / (g[i - 1] + 0.05);
            Kit.assert(ratio >= 1.8, shape + ': lightness steps too close (' + ratio.toFixed(2) + ')');
        }
    });
});
