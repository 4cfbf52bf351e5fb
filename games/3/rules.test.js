// Rules of the net cannon, run inside the page by the pack test.

Kit.test('a fast shell opens on a small fish it would jump over in one frame', function () {
    var F = RulesFishing;
    var fish = [{kind: 'minnow', x: 300, y: 200, hp: 1}, {kind: 'shark', x: 300, y: 60, hp: 14}];
    // 400 px in one step straight up through both: the nearer minnow is met first.
    var hit = F.shellHits(300, 420, 300, 20, fish);
    Kit.assert(hit && hit.item === fish[0], 'minnow first');
    Kit.assert(Math.abs(420 - 400 * hit.t - (200 + 14 + 4)) < 0.01, 'opens at the minnow\'s edge');
    Kit.assertEqual(F.shellHits(300, 420, 300, 240, fish), null, 'short of it');
    fish[0].hp = 0;
    Kit.assert(F.shellHits(300, 420, 300, 20, fish).item === fish[1], 'a caught fish no longer stops shells');
});

Kit.test('a net wears down every fish it touches and pays for those caught', function () {
    var F = RulesFishing;
    var fish = [{kind: 'minnow', x: 100, y: 100, hp: 1}, {kind: 'puffer', x: 130, y: 100, hp: 3}, {kind: 'stripe', x: 400, y: 100, hp: 2}];
    var r = F.castNet(100, 100, 1, fish);
    Kit.assertEqual([r.caught.length, r.coins, fish[1].hp, fish[2].hp], [1, 2, 2, 2]);
    r = F.castNet(110, 100, 3, fish);
    Kit.assertEqual([r.caught.length, r.coins, fish[1].hp], [1, 9, 0], 'size 3 finishes the puffer');
    Kit.assertEqual(F.castNet(110, 100, 5, fish).caught.length, 0, 'caught fish are not caught twice');
});

Kit.test('out of coins ends the round only when no shell is still flying', function () {
    var cases = [[0, false, true], [0, true, false], [1, false, false]];
    cases.forEach(function (c) { Kit.assertEqual(RulesFishing.broke(c[0], c[1]), c[2], JSON.stringify(c)); });
});

Kit.test('a net the coins cannot pay for is not chosen, not even the one just bought', function () {
    // [wanted, current, coins, unlocked, chosen]
    var cases = [
        [5, 1, 3, 5, 1],    // bought net 5 with 3 coins left: keep the small one
        [5, 4, 3, 5, 3],    // the current one is too dear as well: the largest the coins pay for
        [5, 1, 5, 5, 5],    // exactly enough
        [3, 2, 40, 2, 2],   // not unlocked yet
        [2, 1, 1, 5, 1],    // + with one coin
        [1, 3, 100, 3, 1],  // smaller is always fine
        [0, 1, 100, 3, 1]   // no net 0
    ];
    cases.forEach(function (c) { Kit.assertEqual(RulesFishing.chooseNet(c[0], c[1], c[2], c[3]), c[4], JSON.stringify(c)); });
});
