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
