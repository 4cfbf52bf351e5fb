// Rules of the rooftop runner, run inside the page by the pack test.

function track(items) {
    return [{i: 0, ground: [{x: 0, y: RulesRunner.GROUND, w: 1e7, h: 200}], hazards: items.hazards || [], ledges: items.ledges || [], coins: items.coins || []}];
}
function runnerAt(x, y) { var s = RulesRunner.fresh(1); s.x = x; if (y !== undefined) s.y = y; return s; }

Kit.test('a long frame does not carry the runner through a hurdle, a coin or a thin ledge', function () {
    var x = 100000, G = RulesRunner.GROUND; // far along: top speed
    var hurdle = {x: x + 150, y: G - 40, w: 20, h: 40, kind: 'hurdle'};
    var s = runnerAt(x);
    var out = RulesRunner.step(s, track({hazards: [hurdle]}), 0.6);
    Kit.assert(s.x > hurdle.x + hurdle.w, 'went past it in one step');
    Kit.assert(out.hit === hurdle, 'the hurdle was hit');
    var coin = {id: '0:0', x: x + 150, y: G - 30, w: 20, h: 20};
    s = runnerAt(x);
    Kit.assertEqual(RulesRunner.step(s, track({coins: [coin]}), 0.6).got.length, 1, 'coin collected');
    Kit.assertEqual(s.coins, 1);
    // Falling fast from high above onto a 14-unit ledge.
    var ledge = {x: x - 200, y: G - 110, w: 800, h: 14, oneWay: true};
    s = runnerAt(x, G - 600);
    s.vy = 3000; s.air = 1;
    RulesRunner.step(s, track({ledges: [ledge]}), 0.2);
    Kit.assertEqual([s.y + RulesRunner.STAND, s.air], [ledge.y, 0], 'landed on the ledge');
});

Kit.test('sliding passes under a bar, standing or getting up beneath it crashes', function () {
    var G = RulesRunner.GROUND, x = 5000;
    var bar = {x: x + 40, y: G - 400, w: 100, h: 362, kind: 'bar'};
    var cases = [[0.6, false], [0, true], [0.1, true]]; // slide time left, crash expected
    cases.forEach(function (c) {
        var s = runnerAt(x), hit = false;
        s.slide = c[0];
        for (var t = 0; t < 40 && s.x < bar.x + bar.w + 10; t++) if (RulesRunner.step(s, track({hazards: [bar]}), 1 / 60).hit) hit = true;
        Kit.assertEqual(hit, c[1], 'slide ' + c[0]);
    });
});

Kit.test('the track is the same for a seed, and every gap is narrower than one jump', function () {
    Kit.assertEqual(RulesRunner.chunk(42, 7), RulesRunner.chunk(42, 7));
    for (var seed = 1; seed < 30; seed++) {
        for (var i = 0; i < 40; i++) {
            var c = RulesRunner.chunk(seed, i), g = c.ground;
            Kit.assertEqual(g[0].x, i * RulesRunner.CHUNK, 'ground starts the chunk');
            Kit.assertEqual(g[g.length - 1].x + g[g.length - 1].w, (i + 1) * RulesRunner.CHUNK, 'and ends it');
            var reach = RulesRunner.speedAt(i * RulesRunner.CHUNK) * RulesRunner.airTime();
            for (var k = 1; k < g.length; k++) {
                var gap = g[k].x - (g[k - 1].x + g[k - 1].w);
                Kit.assert(gap > 0 && gap < reach, 'gap ' + gap + ' in chunk ' + i + ' of seed ' + seed);
            }
        }
    }
});

Kit.test('at top speed the track asks for the double jump and for jump-then-slide, and only there', function () {
    var R = RulesRunner, wide = 0, combos = 0;
    for (var seed = 1; seed < 20; seed++) {
        for (var i = 0; i < R.LATE + 12; i++) {
            var c = R.chunk(seed, i, true), sp = R.speedAt(i * R.CHUNK), one = sp * R.airTime(), two = sp * R.doubleAirTime();
            if (i < R.LATE) Kit.assertEqual(c, R.chunk(seed, i), 'chunk ' + i + ' before top speed is the old one');
            for (var k = 1; k < c.ground.length; k++) {
                var gap = c.ground[k].x - (c.ground[k - 1].x + c.ground[k - 1].w);
                Kit.assert(gap < two * 0.8, 'gap ' + gap + ' in chunk ' + i + ' beyond the double jump');
                if (gap > one) { wide++; Kit.assert(i >= R.LATE, 'a double-jump gap before top speed, chunk ' + i); }
            }
            // A bar behind a hurdle leaves the time of a jump and a fifth of a second to get down.
            c.hazards.forEach(function (next, n) {
                var h = c.hazards[n - 1];
                if (!next.pair) return;
                combos++;
                Kit.assertEqual([h.kind, next.kind], ['hurdle', 'bar'], 'the run in chunk ' + i);
                Kit.assert(i >= R.LATE, 'a hurdle-bar run before top speed, chunk ' + i);
                Kit.assert(next.x - (h.x + h.w) >= one + sp * 0.2, 'no time to land before the bar in chunk ' + i);
            });
        }
    }
    Kit.assert(wide > 20 && combos > 20, 'late chunks bring them: ' + wide + ' wide gaps, ' + combos + ' hurdle-bar runs');
});

Kit.test('past top speed the wide gaps and hurdle-bar runs grow more frequent', function () {
    var R = RulesRunner;
    function count(from) {
        var n = 0;
        for (var seed = 1; seed < 30; seed++) for (var i = from; i < from + 15; i++) {
            var c = R.chunk(seed, i, true), one = R.speedAt(i * R.CHUNK) * R.airTime();
            n += c.hazards.filter(function (h) { return h.pair; }).length;
            for (var k = 1; k < c.ground.length; k++) if (c.ground[k].x - (c.ground[k - 1].x + c.ground[k - 1].w) > one) n++;
        }
        return n;
    }
    Kit.assert(count(R.LATE + 60) > count(R.LATE) * 1.4, 'later: ' + count(R.LATE + 60) + ', at top speed: ' + count(R.LATE));
});

Kit.test('the double jump carries the runner over a wide gap that one jump does not', function () {
    var R = RulesRunner, G = R.GROUND, x = R.TOP_X + 5000, sp = R.speedAt(x), gap = Math.round(sp * R.doubleAirTime() * 0.72);
    function over(twice) {
        var s = RulesRunner.fresh(1);
        s.x = x - 20;
        var world = [{i: 0, ground: [{x: 0, y: G, w: x, h: 200}, {x: x + gap, y: G, w: 1e7, h: 200}], hazards: [], ledges: [], coins: []}];
        R.jump(s);
        for (var t = 0; t < 120; t++) {
            if (twice && s.vy >= 0 && s.air === 1) R.jump(s);
            if (R.step(s, world, 1 / 60).fell) return false;
            if (s.x > x + gap + 40 && !s.air) return true;
        }
        return false;
    }
    Kit.assertEqual([over(false), over(true)], [false, true]);
});

Kit.test('a round saved before the late track comes back on the track it had', function () {
    var R = RulesRunner, s = R.fresh(3);
    s.x = R.TOP_X + 900;
    var old = JSON.parse(JSON.stringify(s));
    delete old.late;
    // [saved round, late track?]
    [[s, true], [old, false], [Object.assign({}, old, {late: 'yes'}), false]].forEach(function (c, i) {
        Kit.assert(R.valid(c[0]), 'case ' + i + ' is a valid save');
        var back = R.load(c[0]);
        Kit.assertEqual([back.late, back.x], [c[1], s.x], 'case ' + i);
    });
});
