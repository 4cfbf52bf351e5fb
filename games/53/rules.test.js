// Rules of 图像之谜拼图, run inside the game page by the pack test.

Kit.test('a tile slides only along the gap\'s row or column, pushing the tiles between', function () {
    var cases = [
        // board (3×3), tapped index, board after
        [[1, 2, 3, 4, 5, 6, 7, 8, 0], 7, [1, 2, 3, 4, 5, 6, 7, 0, 8]],
        [[1, 2, 3, 4, 5, 6, 7, 8, 0], 6, [1, 2, 3, 4, 5, 6, 0, 7, 8]],
        [[1, 2, 3, 4, 5, 6, 7, 8, 0], 2, [1, 2, 0, 4, 5, 3, 7, 8, 6]],
        [[0, 2, 3, 4, 5, 6, 7, 8, 1], 6, [4, 2, 3, 7, 5, 6, 0, 8, 1]],
        [[1, 2, 3, 4, 5, 6, 7, 8, 0], 4, [1, 2, 3, 4, 5, 6, 7, 8, 0]],
        [[1, 2, 3, 4, 5, 6, 7, 8, 0], 8, [1, 2, 3, 4, 5, 6, 7, 8, 0]]
    ];
    cases.forEach(function (c) {
        var b = c[0].slice(), moved = Slide.slide(b, 3, c[1]);
        Kit.assertEqual(b, c[2], 'tap ' + c[1] + ' on ' + c[0]);
        Kit.assertEqual(moved.length > 0, c[0].join() !== c[2].join(), 'moves reported for tap ' + c[1]);
    });
});

Kit.test('arrow keys move the tile beside the gap towards it', function () {
    var b = [1, 2, 3, 4, 0, 5, 6, 7, 8];
    Kit.assertEqual(Slide.tileFor(b, 3, 'left'), 5);
    Kit.assertEqual(Slide.tileFor(b, 3, 'right'), 3);
    Kit.assertEqual(Slide.tileFor(b, 3, 'up'), 7);
    Kit.assertEqual(Slide.tileFor(b, 3, 'down'), 1);
    Kit.assertEqual(Slide.tileFor([1, 2, 3, 4, 5, 6, 7, 8, 0], 3, 'left'), -1, 'edge');
});

Kit.test('every shuffle can be solved and is not solved already', function () {
    var rng = Kit.rng(21);
    [3, 4, 5].forEach(function (n) {
        for (var k = 0; k < 20; k++) {
            var b = Slide.shuffle(n, k < 3 ? 1 : n * n * 12, rng);
            Kit.assert(Slide.solvable(b, n), n + '×' + n + ' shuffle not solvable: ' + b);
            Kit.assert(!Slide.solved(b), 'shuffle left it solved');
        }
    });
});

Kit.test('two tiles swapped cannot be solved and are refused when stored', function () {
    [3, 4].forEach(function (n) {
        var b = Slide.solvedBoard(n);
        Kit.assert(Slide.valid(b, n), 'solved board refused');
        var t = b[0]; b[0] = b[1]; b[1] = t;
        Kit.assert(!Slide.solvable(b, n), n + '×' + n + ' swap counted solvable');
        Kit.assert(!Slide.valid(b, n), 'swapped board accepted');
    });
    Kit.assert(!Slide.valid([1, 1, 2, 3, 4, 5, 6, 7, 0], 3), 'repeated tile');
    Kit.assert(!Slide.valid([1, 2, 3], 3), 'short board');
});

Kit.test('a finished level stays in view before the next one starts', function () {
    var it = Slide.interlude(), seen = [], starts = 0;
    for (var t = 0; t < 6; t += 0.05) { seen.push(Levels.stage(it)); if (Levels.advance(it, 0.05)) starts++; }
    Kit.assert(seen.slice(0, 16).every(function (s) { return s === 'finished'; }), 'the finished level shows under 0.8 s');
    Kit.assert(seen.indexOf('banner') > 0 && seen[seen.length - 1] === 'done', 'no banner, or no end: ' + seen.join(' '));
    Kit.assertEqual(starts, 1, 'the next level set up once');
    var skipped = Slide.interlude();
    Levels.skip(skipped);
    Kit.assertEqual([Levels.stage(skipped), Levels.advance(skipped, 0.01)], ['banner', true], 'a tap goes on to the banner');
});
