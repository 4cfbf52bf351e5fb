// Rules of 双人五子棋, run inside the game page by the pack test.

function fiveBoard(cells, p) {
    var b = RulesFive.empty();
    cells.forEach(function (c) { b[c[1] * RulesFive.N + c[0]] = c[2] || p; });
    return b;
}

Kit.test('five or more in a line wins; four, a broken line or a wrapped row do not', function () {
    var cases = [
        [[[0, 0], [1, 1], [2, 2], [3, 3], [4, 4]], 5, 'diagonal'],
        [[[10, 14], [11, 13], [12, 12], [13, 11], [14, 10]], 5, 'rising diagonal in the corner'],
        [[[7, 2], [7, 3], [7, 4], [7, 5], [7, 6], [7, 7]], 6, 'six in a column'],
        [[[1, 9], [2, 9], [3, 9], [4, 9]], 0, 'four'],
        [[[11, 3], [12, 3], [13, 3], [14, 3], [0, 4]], 0, 'no wrap around the edge'],
        [[[1, 9], [2, 9], [3, 9, 2], [4, 9], [5, 9], [6, 9]], 0, 'cut by the other colour']
    ];
    cases.forEach(function (c) {
        var b = fiveBoard(c[0], 1), last = c[0][c[0].length - 1], line = RulesFive.winLine(b, last[1] * 15 + last[0]);
        Kit.assertEqual(line ? line.length : 0, c[1], c[2]);
    });
});

Kit.test('a match goes to three game wins; the loser opens the next game', function () {
    var m = {score: [0, 0], first: 1};
    Kit.assertEqual(RulesFive.endGame(m, 1), 0);
    Kit.assertEqual(m.first, 2, 'white lost, white opens');
    Kit.assertEqual(RulesFive.endGame(m, 0), 0);
    Kit.assertEqual(m.first, 1, 'a draw passes the first move on');
    RulesFive.endGame(m, 2);
    RulesFive.endGame(m, 1);
    Kit.assertEqual(m.score, [2, 1]);
    Kit.assertEqual(RulesFive.endGame(m, 1), 1, 'third win takes the match');
});

Kit.test('a finished level stays in view before the next one starts', function () {
    var it = RulesFive.interlude(), seen = [], starts = 0;
    for (var t = 0; t < 6; t += 0.05) { seen.push(Levels.stage(it)); if (Levels.advance(it, 0.05)) starts++; }
    Kit.assert(seen.slice(0, 16).every(function (s) { return s === 'finished'; }), 'the finished level shows under 0.8 s');
    Kit.assert(seen.indexOf('banner') > 0 && seen[seen.length - 1] === 'done', 'no banner, or no end: ' + seen.join(' '));
    Kit.assertEqual(starts, 1, 'the next level set up once');
    var skipped = RulesFive.interlude();
    Levels.skip(skipped);
    Kit.assertEqual([Levels.stage(skipped), Levels.advance(skipped, 0.01)], ['banner', true], 'a tap goes on to the banner');
});
