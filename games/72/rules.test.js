// Rules of the carrot rocket: pick-ups at speed, fuel and hearts.

Kit.test('things are touched over the whole step, even when they rush past in one frame', function () {
    var C = RulesCarrot, r = {x: 180, y: 200};
    // [thing from, thing to, touched?]
    var cases = [[{x: 200, y: 210}, {x: 195, y: 210}, true], [{x: 260, y: 200}, {x: 100, y: 200}, true],
                 [{x: 260, y: 240}, {x: 100, y: 240}, false], [{x: 400, y: 200}, {x: 300, y: 200}, false]];
    cases.forEach(function (c, i) { Kit.assertEqual(C.touch(r, r, c[0], c[1], C.BODY + C.RADIUS.star), c[2], 'case ' + i); });
    // The rabbit moves too: flying down across a carrot that stays put still takes it.
    Kit.assert(C.touch({x: 180, y: 100}, {x: 180, y: 300}, {x: 180, y: 200}, {x: 180, y: 200}, C.BODY + C.RADIUS.carrot), 'moving rabbit');
});

Kit.test('what each thing does: stars count, golden carrots refuel up to full, hazards cost a heart', function () {
    var s = {fuel: 80, hearts: 3, stars: 2}, C = RulesCarrot;
    Kit.assertEqual([C.take(s, 'star'), C.take(s, 'carrot'), C.take({fuel: 30, hearts: 3, stars: 0}, 'carrot'), C.take(s, 'cloud'), C.take(s, 'hawk')],
                    [{fuel: 80, hearts: 3, stars: 3}, {fuel: 100, hearts: 3, stars: 2}, {fuel: 65, hearts: 3, stars: 0},
                     {fuel: 80, hearts: 2, stars: 2}, {fuel: 80, hearts: 2, stars: 2}]);
    Kit.assertEqual(s, {fuel: 80, hearts: 3, stars: 2}, 'the old state is left alone');
});

Kit.test('fuel burns to empty and no further; the sky gets faster and busier', function () {
    var C = RulesCarrot;
    Kit.assertEqual([C.burn(100, 2), C.burn(3, 1)], [89, 0]);
    Kit.assert(C.speed(5000) > C.speed(0) && C.speed(1e6) === 430, 'speed');
    Kit.assert(C.hazardGap(3000) < C.hazardGap(0) && C.hazardGap(1e6) === 0.55, 'hazards');
});

Kit.test('stars and carrots never lie on a storm cloud, however the sky fills up', function () {
    var C = RulesCarrot, B = C.CLOUD;
    // A star beside a slow cloud is clear; one in its body or in the path of a drifting cloud is not.
    var cloud = {kind: 'cloud', x: 860, y: 200, vx: -40};
    Kit.assertEqual([[870, 200], [870, 300], [700, 210], [1100, 210]].map(function (p) {
        return C.onCloud({kind: 'star', x: p[0], y: p[1]}, cloud, 200);
    }), [true, false, true, false]);
    // Fly the sky for a while at several speeds, spawning as the game does, and look at every frame.
    [[3, 200], [8, 320], [21, 430]].forEach(function (run) {
        var r = Kit.rng(run[0]), sp = run[1], things = [], dt = 1 / 30, seen = 0;
        for (var f = 0; f < 3000; f++) {
            if (f % 9 === 0) C.spawn(things, r.pick(['star', 'star', 'carrot', 'cloud', 'cloud', 'hawk']), r, sp);
            things.forEach(function (o) { o.x += (o.vx - sp) * dt; });
            things = things.filter(function (o) { return !o.gone && o.x > -90; });
            things.forEach(function (p) {
                if (p.kind !== 'star' && p.kind !== 'carrot') return;
                seen++;
                things.forEach(function (c) {
                    if (c.kind !== 'cloud') return;
                    var r2 = C.RADIUS[p.kind];
                    var over = p.x + r2 > c.x - B.left && p.x - r2 < c.x + B.right && p.y + r2 > c.y - B.top && p.y - r2 < c.y + B.bottom;
                    Kit.assert(!over, 'speed ' + sp + ', frame ' + f + ': a ' + p.kind + ' at ' + Math.round(p.x) + ',' + Math.round(p.y) + ' on a cloud');
                });
            });
        }
        Kit.assert(seen > 20000, 'stars and carrots still come (' + seen + ' seen)');
    });
});
