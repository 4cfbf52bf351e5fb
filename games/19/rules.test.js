// Rules of the closing-cave game, run inside the game page by the pack test.

// Walks a cave as the dot would: the heights the dot can have on leaving each column, crossing
// into the next (inside both passages at once) and moving at most `reach` within a column.
function passable(cols, v, vmax) {
    var R = LineRules.R, lo = cols[0].top + R, hi = cols[0].bot - R, r = LineRules.reach(v, vmax);
    for (var i = 1; i < cols.length; i++) {
        lo = Math.max(lo, cols[i].top + R);
        hi = Math.min(hi, cols[i].bot - R);
        if (hi < lo) return i;
        lo = Math.max(cols[i].top + R, lo - r);
        hi = Math.min(cols[i].bot - R, hi + r);
    }
    return -1;
}

Kit.test('the cave always leaves a way through, at every speed and width', function () {
    [[220, 250], [380, 150], [540, 64]].forEach(function (c) {
        for (var seed = 1; seed <= 5; seed++) {
            var rng = Kit.rng(seed), cave = LineRules.newCave();
            for (var i = 0; i < 1500; i++) LineRules.addColumn(cave, rng, c[1], c[0]);
            Kit.assertEqual(passable(cave.cols, c[0]), -1, 'blocked at speed ' + c[0] + ' seed ' + seed);
            cave.cols.forEach(function (col) {
                Kit.assert(col.top >= 0 && col.bot <= LineRules.H && col.bot - col.top > 2 * LineRules.R, 'column off screen or shut');
            });
        }
    });
});

Kit.test('the dot touches a wall when any column under it is too narrow', function () {
    var cols = [{top: 100, bot: 300}, {top: 100, bot: 300}, {top: 200, bot: 300}];
    var R = LineRules.R, S = LineRules.SEG;
    Kit.assert(!LineRules.touches(cols, S * 0.5, 150), 'free dot touches');
    Kit.assert(LineRules.touches(cols, S * 0.5, 100 + R - 1), 'grazing the ceiling');
    Kit.assert(LineRules.touches(cols, S * 0.5, 300 - R + 1), 'grazing the floor');
    // near the end of column 1 the dot already overlaps column 2, whose ceiling is lower
    Kit.assert(LineRules.touches(cols, 2 * S - R + 1, 150), 'the next column was not checked');
    Kit.assert(!LineRules.touches(cols, 2 * S - R - 1, 150), 'the next column was checked too early');
});

Kit.test('steering moves at most the top speed and stops at the target', function () {
    Kit.assertEqual(LineRules.steer(200, 0.1, 1, null), 200 + LineRules.VMAX * 0.1);
    Kit.assertEqual(LineRules.steer(200, 0.1, -1, null), 200 - LineRules.VMAX * 0.1);
    Kit.assertEqual(LineRules.steer(200, 0.1, 0, 210), 210);
    Kit.assertEqual(LineRules.steer(200, 0.01, 0, 400), 200 + LineRules.VMAX * 0.01);
    Kit.assertEqual(LineRules.steer(LineRules.R, 0.1, -1, null), LineRules.R);
});

Kit.test('the cave speeds up and closes in over time, within limits', function () {
    Kit.assert(LineRules.speed(30) > LineRules.speed(0) && LineRules.width(30) < LineRules.width(0), 'no rise');
    Kit.assertEqual(LineRules.speed(1e4), LineRules.speed(2e4));
    Kit.assert(LineRules.width(1e4) > 2 * LineRules.R + 30, 'the passage shuts');
});

Kit.test('a cave made against the wind can be passed against the wind', function () {
    var vmax = LineRules.VMAX - LineRules.WIND_MAX;
    [[220, 250], [540, 64]].forEach(function (c) {
        for (var seed = 1; seed <= 4; seed++) {
            var rng = Kit.rng(seed), cave = LineRules.newCave();
            for (var i = 0; i < 1200; i++) LineRules.addColumn(cave, rng, c[1], c[0], vmax);
            Kit.assertEqual(passable(cave.cols, c[0], vmax), -1, 'blocked at speed ' + c[0] + ' seed ' + seed);
        }
    });
    // The cave is made a few seconds ahead: it must allow for a wind that starts by then.
    Kit.assertEqual(LineRules.windAhead(0, 4), 0);
    Kit.assert(LineRules.windAhead(LineRules.ZONE - 3, 4) > 0, 'a wind ahead is foreseen');
    Kit.assert(LineRules.windAhead(1000, 4) <= LineRules.WIND_MAX, 'within the limit');
});

Kit.test('zones bring wind and mirrored steering, blowing harder round after round', function () {
    var Z = LineRules.ZONE, kinds = [0, 1, 2, 3].map(function (n) { var z = LineRules.zone(n * Z + 1); return [z.wind > 0, z.wind < 0, z.mirror]; });
    Kit.assertEqual(kinds, [[false, false, false], [true, false, false], [false, false, true], [false, true, false]]);
    Kit.assert(LineRules.zone(5 * Z + 1).wind > LineRules.zone(Z + 1).wind, 'harder in the second round');
    Kit.assert(LineRules.zone(9 * Z + 1).mirror && LineRules.zone(9 * Z + 1).wind, 'mirrored winds later');
    // the wind drifts a dot that is not steered, and stops at the edges
    Kit.assertEqual(LineRules.steer(200, 0.1, 0, null, 100), 210);
    Kit.assertEqual(LineRules.steer(LineRules.H - LineRules.R, 0.1, 0, null, 100), LineRules.H - LineRules.R);
});

Kit.test('every fifth orb makes a shield, and only one is held', function () {
    var st = {orbs: 0, shield: 0, bonus: 0};
    for (var i = 0; i < LineRules.ORBS_PER_SHIELD - 1; i++) st = LineRules.collect(st);
    Kit.assertEqual(st.shield, 0);
    st = LineRules.collect(st);
    Kit.assertEqual(st.shield, 1);
    for (i = 0; i < LineRules.ORBS_PER_SHIELD; i++) st = LineRules.collect(st);
    Kit.assertEqual([st.shield, st.orbs, st.bonus > 0], [1, 2 * LineRules.ORBS_PER_SHIELD, true]);
});
