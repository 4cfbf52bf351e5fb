// Rules of the minimal whack-a-mole.

Kit.test('the keys 1–9 name the squares in reading order, other keys none', function () {
    var cases = [['1', 0], ['3', 2], ['4', 3], ['9', 8], ['0', -1], ['a', -1], [' ', -1], ['10', -1]];
    cases.forEach(function (c) { Kit.assertEqual(RulesSimpleMoles.square(c[0]), c[1], 'key ' + c[0]); });
});

Kit.test('what a blow does to each kind, with and without a combo', function () {
    // [kind hit (null: empty square), streak before, points, streak after, kind left standing]
    var cases = [['dot', 0, 1, 1, null], ['dot', 4, 1, 5, null], ['dot', 5, 2, 6, null], ['dot', 10, 3, 11, null], ['dot', 25, 4, 26, null],
                 ['diamond', 0, 5, 1, null], ['diamond', 12, 15, 13, null],
                 ['ring', 7, 0, 7, 'cracked'], ['cracked', 7, 6, 8, null],
                 ['cross', 12, -5, 0, null], [null, 12, -1, 0, null]];
    cases.forEach(function (c) {
        var r = RulesSimpleMoles.blow(c[0], c[1]);
        Kit.assertEqual([r.points, r.streak, r.left], c.slice(2), c[0] + ' at streak ' + c[1]);
    });
});

Kit.test('mashing every square loses points: empty squares and crosses cost more than luck brings', function () {
    // A masher strikes all nine squares while one dot is up: one hit, eight empty blows.
    var streak = 0, pts = 0;
    for (var i = 0; i < 9; i++) { var r = RulesSimpleMoles.blow(i === 4 ? 'dot' : null, streak); streak = r.streak; pts += r.points; }
    Kit.assert(pts < 0 && streak === 0, 'mashing paid ' + pts);
});

Kit.test('rounds ask more from more pop-ups, and bring more crosses, faster', function () {
    var M = RulesSimpleMoles;
    // [round, pop-ups, goal]
    [[1, 20, 18], [2, 24, 31], [3, 28, 46], [5, 36, 82]].forEach(function (c) {
        Kit.assertEqual([M.quota(c[0]), M.goal(c[0])], [c[1], c[2]], 'round ' + c[0]);
    });
    // the goal stays within reach: at most nine tenths of what a perfect combo on plain dots brings
    for (var r = 1; r <= 6; r++) {
        var streak = 0, best = 0;
        for (var n = 0; n < M.quota(r); n++) { var b = M.blow('dot', streak); streak = b.streak; best += b.points; }
        Kit.assert(M.goal(r) <= best * 0.9, 'round ' + r + ' asks ' + M.goal(r) + ' of ' + best);
    }
    var a = M.pace(1, 0), b = M.pace(6, 0);
    Kit.assert(b.every < a.every && b.stay < a.stay && b.most > a.most, 'faster later');
    Kit.assertEqual(M.pace(2, M.quota(2)).most, 0, 'nothing rises after the quota');
    function share(round, kind) { var n = 0; for (var i = 0; i < 100; i++) if (M.pick(round, (i + 0.5) / 100) === kind) n++; return n; }
    Kit.assertEqual([share(1, 'cross'), share(1, 'ring'), share(1, 'diamond')], [6, 0, 5]);
    Kit.assert(share(5, 'cross') > share(1, 'cross') && share(20, 'cross') === 30, 'crosses grow to a cap');
});
