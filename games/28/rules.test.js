// Rules of 小方块回家, run inside the game page by the pack test.

function board28(rows) {
    var L = {w: rows[0].length, h: rows.length, wall: [], start: -1, home: -1};
    rows.join('').split('').forEach(function (c, i) {
        L.wall.push(c === '#');
        if (c === 'S') L.start = i;
        if (c === 'H') L.home = i;
    });
    return L;
}

Kit.test('the block glides until a wall or the edge stops it, passing over home', function () {
    var L = board28(['S..H..#.',
                     '........',
                     '.#......']);
    Kit.assertEqual(SlideHome.slide(L, L.start, 'right'), 5, 'stops before the wall, not on home');
    Kit.assertEqual(SlideHome.slide(L, L.start, 'left'), 0, 'already at the edge');
    Kit.assertEqual(SlideHome.slide(L, L.start, 'down'), 16, 'bottom edge');
    Kit.assertEqual(SlideHome.slide(L, 9, 'down'), 9, 'wall right below');
    Kit.assertEqual(SlideHome.slide(L, 7, 'left'), 7, 'wall right beside');
});

Kit.test('the fewest pushes are counted on the sliding moves', function () {
    // Home has a wall below it, but nothing can bring the block into its column from above.
    var L = board28(['S....',
                     '.....',
                     '..H..',
                     '..#..']);
    Kit.assertEqual(SlideHome.solve(L), -1, 'nothing can stop the block on home');
    // A stone at the top gives a stop above home: right, then down.
    var M = board28(['S..#.',
                     '.....',
                     '..H..',
                     '..#..']);
    Kit.assertEqual(SlideHome.solve(M), 2);
});

Kit.test('every level can be solved, needs more pushes as it rises and stays the same', function () {
    var last = 0;
    for (var n = 1; n <= SlideHome.COUNT; n++) {
        var L = SlideHome.level(n);
        Kit.assertEqual(SlideHome.solve(L), L.par, 'par of level ' + n);
        Kit.assert(L.par >= 2 && L.start !== L.home && !L.wall[L.start] && !L.wall[L.home], 'level ' + n);
        if (n % 5 === 0) { Kit.assert(L.par >= last, 'level ' + n + ' easier than level ' + (n - 5)); last = L.par; }
    }
    Kit.assertEqual(SlideHome.level(7).wall, SlideHome.level(7).wall, 'level 7 changes between loads');
});

Kit.test('a finished level stays in view before the next one starts', function () {
    var it = SlideHome.interlude(), seen = [], starts = 0;
    for (var t = 0; t < 6; t += 0.05) { seen.push(Levels.stage(it)); if (Levels.advance(it, 0.05)) starts++; }
    Kit.assert(seen.slice(0, 16).every(function (s) { return s === 'finished'; }), 'the finished level shows under 0.8 s');
    Kit.assert(seen.indexOf('banner') > 0 && seen[seen.length - 1] === 'done', 'no banner, or no end: ' + seen.join(' '));
    Kit.assertEqual(starts, 1, 'the next level set up once');
    var skipped = SlideHome.interlude();
    Levels.skip(skipped);
    Kit.assertEqual([Levels.stage(skipped), Levels.advance(skipped, 0.01)], ['banner', true], 'a tap goes on to the banner');
});
