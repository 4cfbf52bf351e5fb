// Rules of the closing-cave game, run inside the game page by the pack test.

// Walks a cave as the dot would: the heights the dot can have on leaving each column, crossing
// into the next (inside both passages at once) and moving at most `reach` within a column.
function passable(cols, v) {
    var R = LineRules.R, lo = cols[0].top + R, hi = cols[0].bot - R, r = LineRules.reach(v);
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
