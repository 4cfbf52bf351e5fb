// Rules of the donkey climb, run inside the page by the pack test.

Kit.test('every main ledge can be reached from the one below it', function () {
    var R = RulesDonkey, g = R.GRAVITY, v = R.JUMP, run = R.reach() * g / v;
    for (var seed = 1; seed < 12; seed++) {
        for (var k = 2; k < 600; k++) {
            var lo = R.row(seed, k - 1), hi = R.row(seed, k), rise = lo.y - hi.y;
            Kit.assert(rise < R.jumpHeight() - 20, 'rise ' + rise + ' at row ' + k);
            // Time until a bounce from the lower ledge falls back to the upper one's height.
            var t = (v + Math.sqrt(v * v - 2 * g * rise)) / g;
            var dx = Math.abs(hi.main.x - lo.main.x);
            dx = Math.min(dx, R.W - dx) + lo.main.amp + hi.main.amp;
            Kit.assert(dx - R.PW < run * t * 0.9, 'ledge ' + k + ' of seed ' + seed + ' is out of reach: ' + dx);
        }
    }
});

Kit.test('a fast fall lands on a thin ledge; a ledge is passed from below; crumbling ones go', function () {
    var R = RulesDonkey;
    function world(kind) { return [{k: 5, y: -1000, main: {id: '5m', x: 100, kind: kind, amp: 0, phase: 0}, extra: null, carrot: null, bee: null}]; }
    var cases = [['plain', -R.JUMP], ['spring', -1350], ['crumble', -R.JUMP]];
    cases.forEach(function (c) {
        var s = R.fresh(1);
        s.x = 110; s.y = -1400; s.vy = 2500; s.cam = -1600;
        var out = R.step(s, world(c[0]), 0.3);
        Kit.assert(out.landed, c[0] + ' landed');
        Kit.assertEqual([s.y + R.DH, s.vy], [-1000, c[1]], c[0]);
        Kit.assertEqual(s.gone.indexOf('5m') >= 0, c[0] === 'crumble', c[0] + ' gone');
    });
    var up = R.fresh(1);
    up.x = 110; up.y = -1000 + 30; up.vy = -R.JUMP; up.cam = -1600;
    Kit.assert(!R.step(up, world('plain'), 0.15).landed, 'passes up through');
    Kit.assert(up.y + R.DH < -1000, 'and is above it');
});

Kit.test('the donkey wraps around the sides', function () {
    var R = RulesDonkey, s = R.fresh(1);
    s.x = R.W - R.DW / 2 - 2; s.y = -3000; s.vy = 0; s.cam = -3300;
    R.step(s, [], 0.05, 1);
    Kit.assert(s.x < 0, 'came back in on the left: ' + s.x);
});

Kit.test('in the stormy heights every ledge is still in reach against the wind, and only there do winds blow and ledges narrow', function () {
    var R = RulesDonkey, g = R.GRAVITY, v = R.JUMP, windy = 0, narrow = 0;
    for (var seed = 1; seed < 10; seed++) {
        for (var k = 2; k < R.LATE + 350; k++) {
            var lo = R.row(seed, k - 1, true), hi = R.row(seed, k, true), rise = lo.y - hi.y;
            if (k <= R.LATE) Kit.assertEqual(hi, R.row(seed, k), 'row ' + k + ' below the heights is the old one');
            var wind = Math.max(Math.abs(R.windAt(-lo.y, true)), Math.abs(R.windAt(-hi.y, true)));
            if (wind) { windy++; Kit.assert(k > R.LATE, 'wind at row ' + k); }
            var w = R.ledgeBox(hi.main, hi.y, 0).w;
            if (w < R.PW) { narrow++; Kit.assert(k > R.LATE, 'narrow ledge at row ' + k); }
            var t = (v + Math.sqrt(v * v - 2 * g * rise)) / g;
            var dx = Math.abs(hi.main.x - lo.main.x);
            dx = Math.min(dx, R.W - dx) + lo.main.amp + hi.main.amp;
            Kit.assert(dx - w < (R.RUN - wind) * t * 0.9, 'ledge ' + k + ' of seed ' + seed + ' is out of reach against the wind: ' + dx);
        }
    }
    Kit.assert(windy > 500 && narrow > 1000, 'the heights bring wind (' + windy + ' rows) and narrow ledges (' + narrow + ')');
});

Kit.test('the wind pushes the donkey, and a round saved before the heights feels none', function () {
    var R = RulesDonkey, y = -(R.LATE_H + 2400 * 1.5); // the first gusty band blows to the right
    Kit.assert(Math.abs(R.windAt(R.LATE_H + 2400 * 9.5, true)) > R.WIND, 'later gusts are stronger');
    Kit.assertEqual(R.windAt(R.LATE_H + 2400 * 401, true), R.WIND_MAX, 'up to a limit');
    [[true, R.WIND], [false, 0]].forEach(function (c) {
        var s = R.fresh(1);
        s.late = c[0]; s.x = 200; s.y = y; s.vy = 0; s.cam = y - 300;
        R.step(s, [], 0.1, 0);
        Kit.assert(Math.abs(s.x - 200 - c[1] * 0.1) < 1e-6, 'late ' + c[0] + ': moved ' + (s.x - 200));
    });
});

Kit.test('a climb saved before the stormy heights comes back on the tower it had', function () {
    var R = RulesDonkey, s = R.fresh(3);
    var old = JSON.parse(JSON.stringify(s));
    delete old.late;
    // [saved climb, stormy heights?]
    [[s, true], [old, false], [Object.assign({}, old, {late: 1}), false]].forEach(function (c, i) {
        Kit.assert(R.valid(c[0]), 'case ' + i + ' is a valid save');
        Kit.assertEqual(R.load(c[0]).late, c[1], 'case ' + i);
    });
});
