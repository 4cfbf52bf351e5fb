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
    Kit.assertEqual(QuizRules.afterAnswer(30, true, 0), 30 + QuizRules.GAIN);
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

Kit.test('a run asks every picture once and then ends', function () {
    var run = {order: QuizRules.order(Pictures71.length, Kit.rng(5)), at: 0}, asked = [];
    for (var k = 0; k < Pictures71.length * 2; k++) {
        var p = QuizRules.next(run);
        if (p < 0) break;
        asked.push(p);
        run.at++;
    }
    Kit.assertEqual(asked.slice().sort(function (a, b) { return a - b; }), Pictures71.map(function (p, i) { return i; }), 'a picture repeats or is missing');
    Kit.assert(Pictures71.length >= 40, 'too few pictures for a run');
});

Kit.test('the clock tightens: a steady player runs out before the end, a quick one just makes it', function () {
    // A player who answers every picture right after `each` seconds; returns the pictures named.
    function run(each) {
        var left = QuizRules.START;
        for (var asked = 0; asked < Pictures71.length; asked++) {
            left -= each * QuizRules.drain(asked);
            if (left <= 0) return asked;
            left = QuizRules.afterAnswer(left, true, asked);
        }
        return asked;
    }
    Kit.assert(run(2.5) < Pictures71.length, 'a 2.5 s player never runs out: ' + run(2.5));
    Kit.assertEqual(run(1.2), Pictures71.length, 'a quick player cannot finish');
    Kit.assert(QuizRules.gain(35) < QuizRules.gain(0) && QuizRules.drain(30) > QuizRules.drain(0), 'nothing tightens');
    Kit.assert(QuizRules.limit(40) < QuizRules.limit(0) && QuizRules.limit(1000) >= 3, 'sudden death limit');
});
