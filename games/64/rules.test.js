// Rules of the pixel bird: pillars cannot jump over the bird, and gaps stay fair.

Kit.test('the bird meets a pillar over the whole step, corners included', function () {
    var B = RulesPixelBird, p = {g: 140}, gy = 370;   // gap from 300 to 440
    // [bird y from, to, pillar x from, to, hit?]
    var cases = [
        [360, 370, B.BX - 20, B.BX - 24, false],               // inside the gap
        [360, 430, B.BX - 20, B.BX - 24, true],                // falls onto the lower column
        [250, 250, B.BX + 30, B.BX - 110, true],               // a huge step: the pillar would jump over the bird
        [250, 250, B.BX + 30, B.BX + 20, false],               // not there yet
        [296, 296, B.BX + 30, B.BX + 10, true],                // the lip's corner
        [289, 289, B.BX - B.PW - 4 - 14, B.BX - B.PW - 30, false]  // already past
    ];
    cases.forEach(function (c, i) { Kit.assertEqual(B.hit(c[0], c[1], p, c[2], c[3], gy, gy), c[4], 'case ' + i); });
});

Kit.test('gaps narrow and speed rises to their limits; sliding pillars only from ten points, their gap inside the sky', function () {
    var B = RulesPixelBird;
    Kit.assertEqual([B.gapSize(0), B.gapSize(10), B.gapSize(100)], [170, 140, 112]);
    Kit.assertEqual([B.speed(0), B.speed(100)], [150, 230]);
    var r = Kit.rng(4), slid = 0;
    for (var i = 0; i < 200; i++) {
        var early = B.pillar(r, 0, 5), late = B.pillar(r, 0, 30);
        Kit.assertEqual(early.amp, 0);
        if (late.amp) slid++;
        for (var t = 0; t < 6; t += 0.25) {
            var y = B.gapY(late, t);
            Kit.assert(y - late.g / 2 >= 60 && y + late.g / 2 <= B.GROUND - 40, 'pillar ' + i + ' at ' + t);
        }
    }
    Kit.assert(slid > 40, 'some slide');
});

Kit.test('the white score stays readable on its plate over a white cloud and the palest sky', function () {
    ['#ffffff', '#8cc8f2', '#4d9de0'].forEach(function (under) {
        var plate = Kit.solid(RulesPixelBird.PLATE, under);
        Kit.assert(Kit.contrast('#ffffff', plate) >= 4.5, 'over ' + under + ': ' + Kit.contrast('#ffffff', plate));
    });
});
