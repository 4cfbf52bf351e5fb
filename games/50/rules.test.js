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
    Kit.assert(q.vx < 8000 * 0.2 && q.x < 1000, 'a drift takes the speed');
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

// One flight over a seeded field: swung `off` windows from the sweet spot (-1 … 1), with the
// flap used as the penguin starts to come down. Calls back with the penguin every frame.
function penguinFlight(off, seed, each) {
    var P = RulesPenguin, v = P.launch(P.SWEET + off * P.WINDOW), rng = Kit.rng(seed), objs = [], made = 0, flap = false;
    var p = {x: P.DROP_X, y: P.SWEET + off * P.WINDOW, vx: v.vx, vy: v.vy};
    for (var t = 0; t < 60; t += 1 / 60) {
        if (p.x + P.W > made) { objs = objs.concat(P.objectsBetween(made, made + 2000, rng)); made += 2000; }
        if (!flap && p.vy > 0 && p.y < P.GROUND - 20) { flap = true; p.vy = Math.min(p.vy, -330); p.vx += 60; }
        var ev = P.step(p, 1 / 60, objs);
        if (each) each(p);
        if (ev === 'stopped') break;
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

Kit.test('the goal takes good timing: sloppy swings fall short of it on every field, good ones reach it', function () {
    var P = RulesPenguin;
    for (var s = 1; s <= 20; s++) {
        var sloppy = 0, good = 0;
        for (var k = 0; k < P.PENGUINS; k++) {
            sloppy += penguinFlight(k % 2 ? 0.6 : -0.6, s * 101 + k);
            good += penguinFlight(k % 2 ? 0.12 : -0.12, s * 101 + k);
        }
        Kit.assert(sloppy < P.GOAL, 'field ' + s + ': sloppy swings made ' + sloppy + ' m');
        Kit.assert(good >= P.GOAL, 'field ' + s + ': good swings made only ' + good + ' m');
    }
});
