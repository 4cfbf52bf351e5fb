// Rules of the racer, run inside the page by the pack test.

Kit.test('laps count crossings of the line, however long the frame, and backing over it takes one back', function () {
    var L = 10000, car = {z: 9000, total: 9000};
    RulesRace.advance(car, 3000, L);                 // over the line in one long frame
    Kit.assertEqual([car.z, Road3D.laps(car.total, L)], [2000, 1]);
    RulesRace.advance(car, -2500, L);                // back over it
    Kit.assertEqual([car.z, Road3D.laps(car.total, L)], [9500, 0]);
    RulesRace.advance(car, 600, L);                  // and forward again: still the first lap
    Kit.assertEqual(Road3D.laps(car.total, L), 1);
    for (var i = 0; i < 20; i++) RulesRace.advance(car, 1000, L);
    Kit.assertEqual([Road3D.laps(car.total, L), car.z], [3, 100]);
});

Kit.test('a fast car stops behind the rival it runs into, and only when side by side', function () {
    var L = 100000, C = RulesRace.CARLEN;
    // [car z, car x, rival z, rival x, car move, rival move, expected move]
    var cases = [
        [1000, 0, 2000, 0.1, 5000, 100, 2000 + 100 - C - 1000],   // a long frame would jump past it
        [1000, 0, 2000, 0.8, 5000, 100, 5000],                    // in another lane
        [1000, 0, 2000, 0, 500, 100, 500],                        // not reached yet
        [99000, 0, 500, 0, 3000, 0, 1500 - C],                    // across the line
        [3000, 0, 2000, 0, 5000, 100, 5000]                       // the rival is behind
    ];
    cases.forEach(function (c, i) {
        var p = {z: c[0], x: c[1], speed: 9000}, r = {z: c[2], x: c[3], speed: 6000};
        Kit.assertEqual(RulesRace.bump(p, r, c[4], c[5], L), c[6], 'case ' + i);
        Kit.assertEqual(p.speed < 9000, c[6] !== c[4], 'slowed in case ' + i);
    });
});

Kit.test('every track climbs back to where it started', function () {
    RulesRace.TRACKS.forEach(function (t, i) {
        var segs = RulesRace.build(i);
        Kit.assert(Math.abs(segs[segs.length - 1].y2) < 1e-6, 'track ' + i + ' ends at height ' + segs[segs.length - 1].y2);
    });
});

Kit.test('the score is only ever one the player finished with: banked at each finish, never the distance run', function () {
    var R = RulesRace;
    // Mid-race, however far the car has run, the score is what earlier finishes banked.
    [[0, 0], [0, 52000], [230, 1000], [230, 61000]].forEach(function (c) {
        Kit.assertEqual(R.liveScore({cup: c[0], p: {total: c[1]}, rivals: []}), c[0], 'cup ' + c[0] + ' after ' + c[1]);
    });
    // [cup before, place, race time, banked after]: the quick-race bonus only for the first three.
    var cases = [[0, 1, 80, 220], [220, 3, 150, 320], [0, 4, 60, 30], [0, 6, 90, 10], [100, 2, 260, 170]];
    cases.forEach(function (c) { Kit.assertEqual(R.finishScore(c[0], c[1], c[2]), c[3], 'place ' + c[1] + ' in ' + c[2] + ' s'); });
});
