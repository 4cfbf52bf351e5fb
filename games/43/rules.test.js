// Rules of 大家来找茬, run inside the game page by the pack test.

Kit.test('a scene is the same for the same seed and has the promised changes', function () {
    for (var level = 1; level <= 6; level++) {
        var a = Scenes.make(1000 + level, level), b = Scenes.make(1000 + level, level);
        Kit.assertEqual(JSON.stringify(a), JSON.stringify(b), 'seed ' + level);
        Kit.assertEqual(a.diffs.length, Scenes.diffCount(level));
        var objects = a.diffs.map(function (d) { return d.i; });
        Kit.assertEqual(objects.filter(function (o, i) { return objects.indexOf(o) === i; }).length, objects.length, 'two changes on one object');
    }
});

Kit.test('each change really shows on the right and nowhere else', function () {
    for (var seed = 1; seed <= 30; seed++) {
        var sc = Scenes.make(seed, 4), left = Scenes.objectsFor(sc, false), right = Scenes.objectsFor(sc, true);
        Kit.assertEqual(JSON.stringify(left), JSON.stringify(sc.objs), 'left picture changed');
        var gone = sc.diffs.filter(function (d) { return d.kind === 'gone'; }).length;
        Kit.assertEqual(right.length, left.length - gone);
        sc.diffs.forEach(function (d) {
            var o = sc.objs[d.i], twin = right.filter(function (r) { return r.x === o.x && r.y === o.y && r.k === o.k; })[0];
            if (d.kind === 'gone') Kit.assert(!twin, 'a gone object still shows');
            else if (d.kind === 'color') Kit.assert(twin && twin.c !== o.c && twin.s === o.s, 'recolour not shown');
            else Kit.assert(twin && twin.s > o.s * 1.2 && twin.c === o.c, 'growth not shown');
        });
    }
});

Kit.test('a click finds a change near it once, and misses elsewhere', function () {
    var sc = {diffs: [{x: 100, y: 100, rad: 20}, {x: 300, y: 200, rad: 25}]};
    Kit.assertEqual(Scenes.hit(sc, [], 110, 105), 0);
    Kit.assertEqual(Scenes.hit(sc, [0], 110, 105), -1, 'found twice');
    Kit.assertEqual(Scenes.hit(sc, [], 300, 224), 1);
    Kit.assertEqual(Scenes.hit(sc, [], 200, 150), -1);
});

Kit.test('later levels have more changes and a clock that still allows them', function () {
    for (var l = 2; l <= 6; l++) {
        Kit.assert(Scenes.diffCount(l) >= Scenes.diffCount(l - 1), 'fewer changes at ' + l);
        Kit.assert(Scenes.timeFor(l) >= Scenes.diffCount(l) * 8, 'too little time at ' + l);
    }
});

Kit.test('a finished level stays in view before the next one starts', function () {
    var it = Scenes.interlude(), seen = [], starts = 0;
    for (var t = 0; t < 6; t += 0.05) { seen.push(Levels.stage(it)); if (Levels.advance(it, 0.05)) starts++; }
    Kit.assert(seen.slice(0, 16).every(function (s) { return s === 'finished'; }), 'the finished level shows under 0.8 s');
    Kit.assert(seen.indexOf('banner') > 0 && seen[seen.length - 1] === 'done', 'no banner, or no end: ' + seen.join(' '));
    Kit.assertEqual(starts, 1, 'the next level set up once');
    var skipped = Scenes.interlude();
    Levels.skip(skipped);
    Kit.assertEqual([Levels.stage(skipped), Levels.advance(skipped, 0.01)], ['banner', true], 'a tap goes on to the banner');
});
