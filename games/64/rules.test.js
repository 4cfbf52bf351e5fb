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

Kit.test('every ten points a stage adds something; the storm mode has it all from the start', function () {
    var B = RulesPixelBird;
    Kit.assertEqual([0, 9, 10, 25, 35, 99].map(function (s) { return B.stage(s, 'classic'); }), [1, 1, 2, 3, 4, 5]);
    Kit.assertEqual(B.stage(0, 'storm'), 5);
    var r = Kit.rng(9);
    function count(score, mode, key) {
        var n = 0;
        for (var i = 0; i < 200; i++) if (B.pillar(r, 0, score, mode)[key]) n++;
        return n;
    }
    // [score, mode, sliding?, bats?, gusts?]
    [[5, 'classic', false, false, false], [15, 'classic', true, false, false], [25, 'classic', true, true, false],
     [35, 'classic', true, true, true], [0, 'storm', true, true, true]].forEach(function (c) {
        Kit.assertEqual([count(c[0], c[1], 'amp') > 40, count(c[0], c[1], 'bat') > 40, count(c[0], c[1], 'wind') > 40], c.slice(2), c[0] + ' ' + c[1]);
    });
    Kit.assert(B.speed(0, 'storm') > B.speed(0, 'classic'), 'the storm is faster');
});

Kit.test('a bat keeps to the open space between two pillars and is met over the whole step', function () {
    var B = RulesPixelBird, r = Kit.rng(3);
    for (var i = 0; i < 100; i++) {
        var p = B.pillar(r, 200, 40, 'classic');
        if (!p.bat) continue;
        for (var t = 0; t < 8; t += 0.1) {
            var b = B.batAt(p, t);
            Kit.assert(b.x - B.BAT > p.x + B.PW + 4 && b.x + B.BAT < p.x + B.SPACING - 4, 'pillar ' + i + ': the bat stays clear of the columns');
            Kit.assert(b.y >= 60 && b.y <= B.GROUND - 60, 'and inside the sky');
        }
    }
    // The bird falls past a bat in one long step: still a hit. Beside it: none.
    Kit.assert(B.batHit(200, 300, {x: B.BX, y: 250}, {x: B.BX, y: 250}), 'swept');
    Kit.assert(!B.batHit(200, 300, {x: B.BX + 40, y: 250}, {x: B.BX + 40, y: 250}), 'beside');
});

Kit.test('a gust pushes only while the bird is at its pillar, up or down', function () {
    var B = RulesPixelBird, p = {x: B.BX - 30, wind: -1}, bird = {y: 300, vy: 0}, calm = {y: 300, vy: 0};
    Kit.assert(B.gust(p) < 0 && B.gust({x: B.BX - 30, wind: 1}) > 0, 'up and down');
    Kit.assertEqual([B.gust({x: B.BX + 60, wind: 1}), B.gust({x: B.BX - 200, wind: 1}), B.gust({x: B.BX, wind: 0})], [0, 0, 0]);
    B.fall(bird, 0.1, B.gust(p)); B.fall(calm, 0.1, 0);
    Kit.assert(bird.y < calm.y && bird.vy < calm.vy, 'the gust lifts');
});
