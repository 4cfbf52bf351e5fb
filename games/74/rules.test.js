// Rules of 一笔连珠, run inside the game page by the pack test.

Kit.test('every level is one stroke: its hidden stroke joins all pearls legally', function () {
    for (var n = 1; n <= OneStroke.COUNT; n++) {
        var L = OneStroke.level(n), s = [];
        Kit.assertEqual(L.dots.filter(Boolean).length, L.count, 'pearl count of level ' + n);
        L.hidden.forEach(function (c) {
            Kit.assert(OneStroke.canExtend(L, s, c), 'level ' + n + ': hidden step refused');
            s.push(c);
        });
        Kit.assert(OneStroke.complete(L, s), 'level ' + n + ' not complete');
        Kit.assert(L.count >= L.w * L.h * 0.7, 'level ' + n + ' has too many holes');
    }
    Kit.assert(OneStroke.level(20).count > OneStroke.level(1).count, 'boards do not grow');
    Kit.assertEqual(OneStroke.level(9).hidden, OneStroke.level(9).hidden, 'level 9 changes between loads');
});

Kit.test('the stroke only moves side by side, onto unused pearls', function () {
    // 3×2 board, all pearls but the bottom right one.
    var L = {w: 3, h: 2, dots: [true, true, true, true, true, false], count: 5};
    var s = [0];
    Kit.assert(!OneStroke.canExtend(L, s, 4), 'diagonal step');
    Kit.assert(!OneStroke.canExtend(L, s, 2), 'jump over a pearl');
    Kit.assert(!OneStroke.canExtend(L, s, 0), 'the same pearl twice');
    Kit.assert(OneStroke.canExtend(L, s, 3), 'step down');
    s = [2];
    Kit.assert(!OneStroke.canExtend(L, s, 5), 'onto a hole');
    Kit.assert(!OneStroke.complete(L, [0, 1, 2]), 'three of five');
    Kit.assert(OneStroke.complete(L, [2, 1, 0, 3, 4]), 'all five');
    Kit.assert(OneStroke.validStroke(L, [2, 1, 0]), 'legal stored stroke');
    Kit.assert(!OneStroke.validStroke(L, [2, 0]), 'stored stroke with a jump');
    Kit.assert(!OneStroke.validStroke(L, 'x'), 'stored junk');
});

Kit.test('no level falls to a zig-zag, and the zig-zag check sees one from every corner', function () {
    for (var n = 1; n <= OneStroke.COUNT; n++) Kit.assert(!OneStroke.zigzag(OneStroke.level(n)), 'level ' + n + ' falls to a zig-zag');
    var full = {w: 3, h: 3, dots: [true, true, true, true, true, true, true, true, true], count: 9};
    var cornerHole = {w: 3, h: 2, dots: [true, true, true, true, true, false], count: 5};
    var columns = {w: 3, h: 3, dots: [true, true, false, true, true, true, true, false, false], count: 6};
    var none = {w: 3, h: 3, dots: [true, true, true, true, false, true, true, true, true], count: 8};
    [[full, true], [cornerHole, true], [columns, true], [none, false]].forEach(function (c, i) {
        Kit.assertEqual(OneStroke.zigzag(c[0]), c[1], 'board ' + i);
    });
});

Kit.test('the cursor of a fresh board depends on the pearls only, not on the hidden stroke', function () {
    for (var n = 1; n <= OneStroke.COUNT; n++) {
        var L = OneStroke.level(n), c = OneStroke.startCursor(L);
        Kit.assert(L.dots[c], 'level ' + n + ': cursor off the pearls');
        var other = Object.assign({}, L, {hidden: L.hidden.slice().reverse()});
        Kit.assertEqual(OneStroke.startCursor(other), c, 'level ' + n + ': cursor follows the hidden stroke');
    }
});

Kit.test('a finished level stays in view before the next one starts', function () {
    var it = OneStroke.interlude(), seen = [], starts = 0;
    for (var t = 0; t < 6; t += 0.05) { seen.push(Levels.stage(it)); if (Levels.advance(it, 0.05)) starts++; }
    Kit.assert(seen.slice(0, 16).every(function (s) { return s === 'finished'; }), 'the finished level shows under 0.8 s');
    Kit.assert(seen.indexOf('banner') > 0 && seen[seen.length - 1] === 'done', 'no banner, or no end: ' + seen.join(' '));
    Kit.assertEqual(starts, 1, 'the next level set up once');
    var skipped = OneStroke.interlude();
    Levels.skip(skipped);
    Kit.assertEqual([Levels.stage(skipped), Levels.advance(skipped, 0.01)], ['banner', true], 'a tap goes on to the banner');
});
