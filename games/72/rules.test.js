// Rules of the carrot rocket: pick-ups at speed, fuel and hearts.

Kit.test('things are touched over the whole step, even when they rush past in one frame', function () {
    var C = RulesCarrot, r = {x: 180, y: 200};
    // [thing from, thing to, touched?]
    var cases = [[{x: 200, y: 210}, {x: 195, y: 210}, true], [{x: 260, y: 200}, {x: 100, y: 200}, true],
                 [{x: 260, y: 240}, {x: 100, y: 240}, false], [{x: 400, y: 200}, {x: 300, y: 200}, false]];
    cases.forEach(function (c, i) { Kit.assertEqual(C.touch(r, r, c[0], c[1], C.BODY + C.RADIUS.star), c[2], 'case ' + i); });
    // The rabbit moves too: flying down across a carrot that stays put still takes it.
    Kit.assert(C.touch({x: 180, y: 100}, {x: 180, y: 300}, {x: 180, y: 200}, {x: 180, y: 200}, C.BODY + C.RADIUS.carrot), 'moving rabbit');
});

Kit.test('what each thing does: stars count, golden carrots refuel up to full, hazards cost a heart', function () {
    var s = {fuel: 80, hearts: 3, stars: 2}, C = RulesCarrot;
    Kit.assertEqual([C.take(s, 'star'), C.take(s, 'carrot'), C.take({fuel: 30, hearts: 3, stars: 0}, 'carrot'), C.take(s, 'cloud'), C.take(s, 'hawk')],
                    [{fuel: 80, hearts: 3, stars: 3}, {fuel: 100, hearts: 3, stars: 2}, {fuel: 65, hearts: 3, stars: 0},
                     {fuel: 80, hearts: 2, stars: 2}, {fuel: 80, hearts: 2, stars: 2}]);
    Kit.assertEqual(s, {fuel: 80, hearts: 3, stars: 2}, 'the old state is left alone');
});

Kit.test('fuel burns to empty and no further; the sky gets faster and busier', function () {
    var C = RulesCarrot;
    Kit.assertEqual([C.burn(100, 2), C.burn(3, 1)], [89, 0]);
    Kit.assert(C.speed(5000) > C.speed(0) && C.speed(1e6) === 430, 'speed');
    Kit.assert(C.hazardGap(3000) < C.hazardGap(0) && C.hazardGap(1e6) === 0.55, 'hazards');
});
