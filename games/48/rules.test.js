// Rules of the coin catcher, run inside the page by the pack test.

function fallOnce(x, y, vy, dt) {
    var it = {k: 'gold', x: x, y: y, vy: vy, r: 20};
    Fall.step([it], dt, 10000);
    return it;
}

Kit.test('a fast coin is caught even when it crosses the rim between two frames', function () {
    var R = RulesCoins;
    // [coin x, y before, speed, frame step, basket x before, basket x after, caught?]
    var cases = [
        [450, R.RIM - 30, 3000, 0.05, 450, 450, true],    // 150 units per frame, from above to far below the rim
        [450, R.RIM - 5, 200, 0.05, 450, 450, true],      // an ordinary step
        [450, R.RIM - 200, 3000, 0.05, 450, 450, false],  // still above after the step
        [450, R.RIM + 1, 3000, 0.05, 450, 450, false],    // already below: no second catch
        [600, R.RIM - 30, 3000, 0.05, 450, 450, false],   // beside the basket
        [700, R.RIM - 75, 3000, 0.05, 600, 800, true],    // the basket sweeps under it as it crosses
        [790, R.RIM - 75, 3000, 0.05, 600, 800, false]    // the basket only gets there after it fell by
    ];
    cases.forEach(function (c, i) {
        var it = fallOnce(c[0], c[1], c[2], c[3]);
        Kit.assertEqual(Fall.crossed(it, R.RIM, c[4], c[5], R.HALF), c[6], 'case ' + i);
    });
});

Kit.test('catches score with the run multiplier; a bomb costs a life and the run', function () {
    var R = RulesCoins, st = {score: 0, lives: 3, run: 0};
    for (var i = 0; i < 9; i++) st = R.catchItem(st, 'copper');
    Kit.assertEqual(st, {score: 9, lives: 3, run: 9, shield: false, magnet: 0});
    st = R.catchItem(st, 'gold');                   // the tenth in a row counts double
    Kit.assertEqual(st, {score: 29, lives: 3, run: 10, shield: false, magnet: 0});
    st = R.catchItem(st, 'bomb');
    Kit.assertEqual(st, {score: 29, lives: 2, run: 0, shield: false, magnet: 0});
    st = R.catchItem(R.catchItem(R.catchItem(R.catchItem(st, 'heart'), 'heart'), 'heart'), 'heart');
    Kit.assertEqual(st.lives, 5, 'lives stop at five');
    Kit.assertEqual([R.multiplier(0), R.multiplier(19), R.multiplier(20), R.multiplier(500)], [1, 2, 3, 4]);
});

Kit.test('the level rises every 100 points and things fall faster and thicker', function () {
    var R = RulesCoins;
    Kit.assertEqual([R.level(0), R.level(99), R.level(100), R.level(2500)], [1, 1, 2, 26]);
    Kit.assertEqual(R.fallSpeed(40), R.fallSpeed(20), 'the pace stops at level 20');
    Kit.assert(R.fallSpeed(5) > R.fallSpeed(1) && R.spawnGap(5) < R.spawnGap(1), 'harder');
    Kit.assert(R.spawnGap(20) >= 0.26, 'never a wall of items');
});

Kit.test('the basket has a top speed: a coin across the field must be planned for', function () {
    var R = RulesCoins;
    // Frames of 1/60 s from the left edge towards a target at the right edge.
    function timeTo(from, to) {
        var bx = from, t = 0;
        while (bx !== to && t < 10) { bx = R.moveBasket(bx, to, 1 / 60); t += 1 / 60; }
        return t;
    }
    var across = timeTo(R.HALF, R.W - R.HALF);
    Kit.assert(across >= 1.2, 'crosses the field in ' + across.toFixed(2) + ' s');
    // ... yet a coin falling from the top at the first level's pace can be reached from anywhere.
    Kit.assert(across < (R.RIM / R.fallSpeed(1)), 'a slow coin is always in reach');
    Kit.assertEqual(R.moveBasket(300, 305, 1 / 60), 305, 'stops on its target');
});

Kit.test('new things join as the levels rise, and past the top pace bombs pair up', function () {
    var R = RulesCoins;
    // [level, kinds that must be possible, kinds that must not]
    [[1, [], ['magnet', 'shield', 'comet']], [3, ['magnet'], ['shield', 'comet']], [5, ['magnet', 'shield'], ['comet']],
     [10, ['magnet', 'shield', 'comet'], []]].forEach(function (c) {
        var w = R.weights(c[0], 3);
        c[1].forEach(function (k) { Kit.assert(w[k] > 0, k + ' at level ' + c[0]); });
        c[2].forEach(function (k) { Kit.assert(!(w[k] > 0), k + ' too early at level ' + c[0]); });
    });
    Kit.assertEqual([R.pairChance(20), R.pairChance(21) > 0, R.pairChance(30) > R.pairChance(22)], [0, true, true]);
    Kit.assertEqual([R.gust(13, 5), R.gust(13, 6) !== 0, R.gust(5, 6)], [0, true, 0]);
    Kit.assert(R.gust(13, 6) * R.gust(29, 6) < 0, 'gusts change sides');
});

Kit.test('a bubble takes a bomb whole; the magnet pulls only coins, only low enough', function () {
    var R = RulesCoins, st = {score: 40, lives: 2, run: 12, shield: false, magnet: 0};
    st = R.catchItem(st, 'shield');
    st = R.catchItem(st, 'bomb');
    Kit.assertEqual([st.lives, st.run, st.shield], [2, 12, false]);
    st = R.catchItem(st, 'bomb');
    Kit.assertEqual([st.lives, st.run], [1, 0]);
    Kit.assertEqual(R.catchItem(st, 'magnet').magnet > 0, true);
    Kit.assertEqual(R.pull({k: 'gold', x: 100, y: 300}, 400, 0.1), 132);
    Kit.assertEqual(R.pull({k: 'bomb', x: 100, y: 300}, 400, 0.1), 100, 'bombs are not pulled');
    Kit.assertEqual(R.pull({k: 'gold', x: 100, y: 50}, 400, 0.1), 100, 'too high up');
    // A round saved before bubbles and magnets: catching works with neither.
    Kit.assertEqual(R.catchItem({score: 0, lives: 3, run: 0}, 'bomb').lives, 2);
});
