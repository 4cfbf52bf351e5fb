// Rules of the wolf round.

Kit.test('what a blow does to each figure', function () {
    var cases = [
        ['wolf', 0, {points: 10, combo: 1, hearts: 0, stays: null}],
        ['wolf', 2, {points: 30, combo: 3, hearts: 0, stays: null}],
        ['wolf', 4, {points: 40, combo: 4, hearts: 0, stays: null}],
        ['hat', 2, {points: 0, combo: 2, hearts: 0, stays: 'wolf'}],
        ['sheep', 3, {points: 0, combo: 0, hearts: -1, stays: null}]
    ];
    cases.forEach(function (c) { Kit.assertEqual(RulesWolf.blow(c[0], c[1]), c[2], c[0] + ' at combo ' + c[1]); });
});

Kit.test('a wolf in a hat needs a second blow', function () {
    var f = Whack.field(2);
    f.holes[0] = {kind: 'hat', t: 0.5, stay: 1, hit: -1};
    var first = RulesWolf.blow(Whack.hit(f, 0), 0);
    f.holes[0].kind = first.stays; f.holes[0].hit = -1; // as the game does
    Kit.assertEqual(first.points, 0);
    Kit.assertEqual(Whack.hit(f, 0), 'wolf', 'the bare wolf can be hit again');
    Kit.assertEqual(Whack.hit(f, 0), null, 'but not a third time');
});

Kit.test('the wolves grow bolder as the round goes on', function () {
    var a = RulesWolf.pace(0), b = RulesWolf.pace(60), c = RulesWolf.pace(500);
    Kit.assert(b.every < a.every && b.stay < a.stay && b.most > a.most, 'bolder after a minute');
    Kit.assertEqual([c.every, c.stay, c.most], [RulesWolf.pace(90).every, RulesWolf.pace(90).stay, 4]);
});

Kit.test('the clock running out is a win only with the goal scored', function () {
    [[0, false], [RulesWolf.GOAL - 10, false], [RulesWolf.GOAL, true], [RulesWolf.GOAL + 400, true]].forEach(function (c) {
        Kit.assertEqual(RulesWolf.timeUp(c[0]).win, c[1], 'score ' + c[0]);
    });
});
