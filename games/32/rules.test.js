// Rules of the platformer, run inside the page by the pack test.

Kit.test('every level is well formed and its flag can be reached from the start', function () {
    var R = RulesPlatformer;
    R.LEVELS.forEach(function (rows, i) {
        Kit.assertEqual(rows.length, R.ROWS, 'rows of level ' + (i + 1));
        Kit.assert(rows.every(function (r) { return r.length === rows[0].length && /^[.#B=*^oESF]+$/.test(r); }), 'row widths of level ' + (i + 1));
        var all = rows.join('');
        Kit.assertEqual([all.split('S').length, all.split('F').length], [2, 2], 'one start and one flag in level ' + (i + 1));
        Kit.assert(R.reachable(i), 'flag of level ' + (i + 1) + ' out of reach');
    });
});

Kit.test('coming down on a beetle stomps it, even when falling fast; any other touch hurts', function () {
    var R = RulesPlatformer, b = {x: 200, y: 300, w: 28, h: 26};
    var cases = [
        [{x: 200, y: 266}, {x: 202, y: 276}, 'stomp'],   // a gentle landing on its back
        [{x: 200, y: 200}, {x: 204, y: 340}, 'stomp'],   // a long frame carries the feet past its back
        [{x: 160, y: 296}, {x: 190, y: 296}, 'hurt'],    // walked into its side
        [{x: 200, y: 340}, {x: 200, y: 310}, 'hurt'],    // jumped up into it from below
        [{x: 100, y: 296}, {x: 130, y: 296}, null]
    ];
    cases.forEach(function (c, i) {
        var from = {x: c[0].x, y: c[0].y, w: R.PW, h: R.PH}, to = {x: c[1].x, y: c[1].y, w: R.PW, h: R.PH};
        Kit.assertEqual(R.meet(from, to, b), c[2], 'case ' + i);
    });
});

Kit.test('a fast fall stops on a thin ledge and on the ground', function () {
    var R = RulesPlatformer, world = R.build(0);
    var ledge = world.solids.filter(function (s) { return s.tile === '='; })[0];
    var p = {x: ledge.x + 4, y: ledge.y - 400, w: R.PW, h: R.PH, vx: 0, vy: 4000};
    var res = Platform.move(p, world.solids, 0.2);
    Kit.assert(res.ground === ledge, 'landed on the ledge');
    Kit.assertEqual(p.y + p.h, ledge.y);
    var q = {x: world.start.x, y: 0, w: R.PW, h: R.PH, vx: 0, vy: 5000};
    Platform.move(q, world.solids, 0.2);
    Kit.assertEqual(q.y + q.h, 11 * R.T, 'stands on the ground row');
});
