// Rules of the penguin bat, run inside the page by the pack test.

Kit.test('the sweet spot flies furthest; early hits go high, late hits flat, out of reach nothing', function () {
    var P = RulesPenguin;
    function range(v) { return v.vx * (-2 * v.vy) / 620; }
    var sweet = P.launch(P.SWEET), early = P.launch(P.SWEET - P.WINDOW * 0.6), late = P.launch(P.SWEET + P.WINDOW * 0.6);
    Kit.assert(range(sweet) > range(early) && range(sweet) > range(late), 'sweet spot is best');
    Kit.assert(-early.vy / early.vx > -sweet.vy / sweet.vx && -late.vy / late.vx < -sweet.vy / sweet.vx, 'early high, late flat');
    Kit.assertEqual([P.launch(P.SWEET - P.WINDOW - 1), P.launch(P.SWEET + P.WINDOW + 1)], [null, null]);
    Kit.assertEqual(Math.round(sweet.quality * 100), 100);
});

Kit.test('a fast penguin meets a seal in its path instead of flying through it', function () {
    var P = RulesPenguin, G = P.GROUND;
    [0.01, 0.05].forEach(function (dt) {
        var seal = {kind: 'seal', x: 1000};
        var p = {x: 800, y: G - 30, vx: 6000, vy: 0}, ev = null;
        for (var i = 0; i < 20 && ev !== 'seal'; i++) ev = P.step(p, dt, [seal]);
        Kit.assertEqual(ev, 'seal', 'dt ' + dt);
        Kit.assert(p.vy < 0 && p.x < 1000, 'bounced up before the seal at dt ' + dt);
        Kit.assert(seal.used, 'a seal bounces once');
    });
    var drift = {kind: 'drift', x: 1000}, q = {x: 800, y: G - 20, vx: 8000, vy: 0};
    Kit.assertEqual(P.step(q, 0.05, [drift]), 'drift');
    Kit.assert(q.vx <= 8000 * 0.4 && q.x < 1000, 'a drift takes most of the speed');
});

Kit.test('the penguin bounces, slides and stops on the snow', function () {
    var P = RulesPenguin, p = {x: 500, y: P.GROUND - 40, vx: 300, vy: 900};
    Kit.assertEqual(P.step(p, 0.05, []), 'ground');
    Kit.assert(p.vy < 0 && p.y === P.GROUND - P.PR, 'bounce');
    var ev = null;
    for (var i = 0; i < 2000 && ev !== 'stopped'; i++) ev = P.step(p, 0.02, []);
    Kit.assertEqual([ev, p.vx], ['stopped', 0]);
    Kit.assertEqual(P.metres(P.LEDGE.x + 1234), 123);
});

// One flight of a stage over a seeded field: swung `off` windows from the sweet spot (-1 … 1), in
// the wind of that penguin, with the flap used as the penguin starts to come down. Calls back with
// the penguin every frame.
function penguinFlight(off, seed, each, stage, wind) {
    var P = RulesPenguin, st = stage || P.stage(1), win = st.window, v = P.launch(P.SWEET + off * win, win);
    var rng = Kit.rng(seed), objs = [], made = 0, flap = false, p = {x: P.DROP_X, y: P.SWEET + off * win, vx: v.vx, vy: v.vy};
    for (var t = 0; t < 60; t += 1 / 60) {
        if (p.x + P.W > made) { objs = objs.concat(P.objectsBetween(made, made + 2000, rng, st)); made += 2000; }
        if (!flap && p.vy > 0 && p.y < P.GROUND - 20) { flap = true; p.vy = Math.min(p.vy, -330); p.vx += 60; }
        var ev = P.step(p, 1 / 60, objs, wind || 0);
        if (each) each(p);
        if (ev === 'stopped' || ev === 'hole') break;
    }
    return P.metres(p.x);
}

Kit.test('the view rises with a high flight: the penguin never leaves it', function () {
    var P = RulesPenguin;
    [0, 0.3, -0.5, -0.9, 0.8].forEach(function (off) {
        var low = Infinity, high = -Infinity;
        penguinFlight(off, 5, function (p) { var sy = p.y - P.cameraY(p.y); low = Math.min(low, sy); high = Math.max(high, sy); });
        Kit.assert(low >= P.PR + 40 && high <= P.GROUND, 'swing ' + off + ': penguin seen between ' + Math.round(low) + ' and ' + Math.round(high));
    });
    Kit.assertEqual(P.cameraY(P.GROUND - P.PR), 0, 'on the snow the view stays on the field');
});

Kit.test('every stage\'s goal takes good timing: sloppy swings fall short on every field, good ones reach it', function () {
    var P = RulesPenguin;
    for (var n = 1; n <= 8; n++) {
        var st = P.stage(n), reached = 0, fields = 20;
        for (var s = 1; s <= fields; s++) {
            var sloppy = 0, good = 0;
            for (var k = 0; k < P.PENGUINS; k++) {
                var w = P.windFor(st, s, k);
                sloppy += penguinFlight(k % 2 ? 0.6 : -0.6, s * 101 + k, null, st, w);
                good += penguinFlight(k % 2 ? 0.12 : -0.12, s * 101 + k, null, st, w);
            }
            Kit.assert(sloppy < st.goal, 'stage ' + n + ', field ' + s + ': sloppy swings made ' + sloppy + ' of ' + st.goal + ' m');
            if (good >= st.goal) reached++;
        }
        Kit.assert(reached >= (n === 1 ? fields : fields * 0.4), 'stage ' + n + ': good swings reached the goal on only ' + reached + ' fields');
    }
});

Kit.test('stages bring their hazards in turn, and the goal keeps rising past the table', function () {
    var P = RulesPenguin, s1 = P.stage(1), s2 = P.stage(2), s3 = P.stage(3), s4 = P.stage(4), s9 = P.stage(9), s10 = P.stage(10);
    Kit.assertEqual([s1.wind, s1.holes, s1.gulls], [0, 0, 0]);
    Kit.assert(s2.wind > 0 && s3.holes > 0 && s4.gulls > 0, 'wind, then holes, then gulls');
    Kit.assert(s10.goal > s9.goal && s10.drop >= s9.drop && s10.window <= s9.window, 'it keeps getting harder');
    Kit.assertEqual(P.windFor(s1, 7, 0), 0, 'no wind on the first stage');
    Kit.assertEqual(P.windFor(s2, 7, 3), P.windFor(s2, 7, 3), 'the wind is fixed by the seed');
    var kinds = {};
    P.objectsBetween(0, 40000, Kit.rng(3), s4).forEach(function (o) { kinds[o.kind] = true; });
    Kit.assertEqual(Object.keys(kinds).sort(), ['drift', 'gull', 'hole', 'seal']);
    kinds = {};
    P.objectsBetween(0, 40000, Kit.rng(3), s1).forEach(function (o) { kinds[o.kind] = true; });
    Kit.assertEqual(Object.keys(kinds).sort(), ['drift', 'seal']);
});

Kit.test('a penguin that lands in a hole or slides into one stops there; one flying over keeps going', function () {
    var P = RulesPenguin, G = P.GROUND - P.PR, hole = {kind: 'hole', x: 1000};
    // [start x, y, vx, vy, dt, expected event]
    var cases = [
        [900, G, 4000, 0, 0.05, 'hole'],        // slides right across it in one long step
        [990, G - 30, 100, 600, 0.05, 'hole'],  // comes down on it
        [900, G - 200, 600, -50, 0.05, null],   // passes high above
        [1100, G, 300, 0, 0.05, null]           // already past it
    ];
    cases.forEach(function (c, i) {
        var p = {x: c[0], y: c[1], vx: c[2], vy: c[3]}, ev = P.step(p, c[4], [hole]);
        Kit.assertEqual(ev === 'hole' ? 'hole' : null, c[5], 'case ' + i);
        if (ev === 'hole') Kit.assert(p.vx === 0 && Math.abs(p.x - hole.x) <= P.HOLE, 'case ' + i + ' stops in the hole');
    });
    var lifted = {x: 800, y: 300, vx: 500, vy: 200}, gull = {kind: 'gull', x: 830, y: 306};
    Kit.assertEqual(P.step(lifted, 0.05, [gull]), 'gull');
    Kit.assert(lifted.vy < 0 && lifted.vx > 500 && gull.used, 'a gull lifts the penguin once');
});
