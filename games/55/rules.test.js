// Rules of the bullet dodger: swept hits, grazes, and patterns that stay fair.

Kit.test('a bullet is caught over the whole step: fast ones do not pass through the dot', function () {
    // [bullet x offset from the plane, speed, step, hit?, grazes]
    var cases = [[0, 150, 1 / 60, true, 0], [0, 4000, 0.05, true, 0], [9, 4000, 0.05, true, 0], [15, 4000, 0.05, false, 1],
                 [40, 4000, 0.05, false, 0]];
    cases.forEach(function (c, i) {
        var b = {x: 300 + c[0], y: 260, vx: 0, vy: c[1], r: 6};
        if (c[1] === 150) b.y = 300 - 11;    // slow: starts next to the dot
        var res = RulesDodge.step([b], c[2], 300, 300, 300, 300);
        Kit.assertEqual([res.hit, res.grazes], [c[3], c[4]], 'case ' + i);
    });
});

Kit.test('a moving plane is caught too, and a bullet grazes only once', function () {
    var b = {x: 300, y: 300, vx: 0, vy: 0, r: 6};
    Kit.assert(RulesDodge.step([b], 0.05, 200, 300, 400, 300).hit, 'the plane flew through the bullet');
    var c = {x: 300, y: 318, vx: 0, vy: 0, r: 6};
    Kit.assertEqual(RulesDodge.step([c], 0.05, 290, 300, 300, 300).grazes, 1);
    Kit.assertEqual(RulesDodge.step([c], 0.05, 300, 300, 310, 300).grazes, 0);
});

Kit.test('patterns grow denser and come faster, and new kinds join with the level', function () {
    var rng = Kit.rng(1);
    Kit.assert(RulesDodge.emit('ring', 6, rng, 300, 300).length > RulesDodge.emit('ring', 1, rng, 300, 300).length, 'rings');
    Kit.assert(RulesDodge.emit('rain', 5, rng, 300, 300).length > RulesDodge.emit('rain', 1, rng, 300, 300).length, 'rain');
    Kit.assertEqual([RulesDodge.level(0), RulesDodge.level(14.9), RulesDodge.level(30)], [1, 1, 3]);
    Kit.assertEqual([RulesDodge.kinds(1).length, RulesDodge.kinds(9).length], [2, 5]);
    Kit.assert(RulesDodge.gap(20) >= 0.55 && RulesDodge.gap(3) < RulesDodge.gap(1), 'gap');
});

Kit.test('every wall leaves a gap the plane can fly through', function () {
    var rng = Kit.rng(77);
    for (var n = 0; n < 200; n++) {
        var lv = 1 + n % 20, xs = RulesDodge.emit('wall', lv, rng, 300, 300).map(function (b) { return b.x; }).sort(function (a, b) { return a - b; });
        var widest = xs[0];
        for (var i = 1; i < xs.length; i++) widest = Math.max(widest, xs[i] - xs[i - 1]);
        widest = Math.max(widest, RulesDodge.W - xs[xs.length - 1]);
        Kit.assert(widest - 2 * 8 >= 4 * RulesDodge.GRAZE, 'wall ' + n + ' at level ' + lv + ': widest opening ' + widest);
    }
});

Kit.test('after the patterns stop growing, a new twist joins every other level', function () {
    var R = RulesDodge;
    Kit.assertEqual([8, 9, 11, 13, 15, 30].map(function (lv) { return R.twists(lv).join(' '); }),
                    ['', 'pairs', 'pairs split', 'pairs split seek', 'pairs split seek surge', 'pairs split seek surge']);
    Kit.assert(R.speed(20) > R.speed(12) && R.speed(200) <= R.speed(12) * 1.36, 'bullets keep speeding up, within a limit');
    // The twists really come: over many volleys of a late level there are pairs and seekers,
    // never two walls, and rings split.
    var rng = Kit.rng(5), pairs = 0, seek = 0;
    for (var n = 0; n < 300; n++) {
        var v = R.volley(14, rng), plain = v.filter(function (k) { return k !== 'seek'; });
        if (plain.length === 2) { pairs++; Kit.assert(plain[0] !== plain[1] && plain.indexOf('wall') < 0, 'pair ' + v); }
        if (v.indexOf('seek') >= 0) seek++;
    }
    Kit.assert(pairs > 50 && seek > 50, pairs + ' pairs, ' + seek + ' seekers');
    Kit.assert(R.volley(8, rng).length === 1, 'no twist early');
    Kit.assert(R.emit('ring', 11, rng, 300, 300).every(function (b) { return b.split > 0; }) && !R.emit('ring', 10, rng, 300, 300).some(function (b) { return b.split; }), 'split');
});

Kit.test('a splitting bullet becomes three after its fuse; a seeker turns after the plane only so fast', function () {
    var R = RulesDodge, list = [{x: 100, y: 100, vx: 0, vy: 200, r: 6, c: 0, split: 0.05}];
    R.step(list, 0.04, 500, 500, 500, 500);
    Kit.assertEqual(list.length, 1);
    R.step(list, 0.04, 500, 500, 500, 500);
    Kit.assertEqual([list.length, list.filter(function (b) { return !b.gone; }).length], [4, 3]);
    // A seeker flying right, the plane straight below it: in 0.1 s it turns 0.16 rad, no more.
    var s = [{x: 100, y: 100, vx: 200, vy: 0, r: 6, c: 5, home: 1}];
    R.step(s, 0.1, 100, 400, 100, 400);
    Kit.assert(Math.abs(Math.atan2(s[0].vy, s[0].vx) - R.TURN * 0.1) < 1e-9, 'turned ' + Math.atan2(s[0].vy, s[0].vx));
    s[0].home = 0;
    var vx = s[0].vx;
    R.step(s, 0.1, 100, 400, 100, 400);
    Kit.assertEqual(s[0].vx, vx, 'no more steering after its time');
});
