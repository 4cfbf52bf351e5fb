// Rules of the picture quiz, run inside the game page by the pack test.

Kit.test('four different choices, the answer among them exactly once', function () {
    var rng = Kit.rng(8), n = Pictures71.length, where = [0, 0, 0, 0];
    for (var i = 0; i < 400; i++) {
        var answer = i % n, c = QuizRules.choices(n, answer, rng);
        Kit.assertEqual(c.length, 4, 'count');
        Kit.assertEqual(c.filter(function (x) { return x === answer; }).length, 1, 'answer once');
        c.forEach(function (x, k) { Kit.assert(x >= 0 && x < n && c.indexOf(x) === k, 'duplicate or out of range: ' + c); });
        where[c.indexOf(answer)]++;
    }
    where.forEach(function (w, k) { Kit.assert(w > 50, 'the answer is rarely at place ' + (k + 1)); });
});

Kit.test('no two pictures share a name in either language', function () {
    ['zh', 'en'].forEach(function (lang) {
        var seen = {};
        Pictures71.forEach(function (p) {
            Kit.assert(p[lang] && !seen[p[lang]], 'name ' + p[lang]);
            seen[p[lang]] = true;
        });
    });
});

Kit.test('an early answer earns more, and time moves within bounds', function () {
    Kit.assertEqual([16, 13, 12, 8, 4, 3, 0, -2, 20].map(QuizRules.points), [5, 4, 4, 3, 2, 1, 1, 1, 5]);
    Kit.assertEqual(QuizRules.afterAnswer(30, true), 30 + QuizRules.GAIN);
    Kit.assertEqual(QuizRules.afterAnswer(QuizRules.MAX - 1, true), QuizRules.MAX);
    Kit.assertEqual(QuizRules.afterAnswer(30, false), 30 - QuizRules.LOSS);
    Kit.assertEqual(QuizRules.afterAnswer(3, false), 0);
});

Kit.test('every picture comes once before any repeats', function () {
    var o = QuizRules.order(Pictures71.length, Kit.rng(3));
    Kit.assertEqual(o.slice().sort(function (a, b) { return a - b; }), Pictures71.map(function (p, i) { return i; }));
});

Kit.test('covers lift more slowly as the round goes on, up to a limit', function () {
    Kit.assert(QuizRules.revealEvery(20) > QuizRules.revealEvery(0), 'no slow-down');
    Kit.assertEqual(QuizRules.revealEvery(500), QuizRules.revealEvery(900));
});
