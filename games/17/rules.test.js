// Rules of the level goals.

Kit.test('a clear counts towards the goals of its kinds only, never below zero', function () {
    var goals = [[0, 5], [3, 2]];
    Kit.assert(!RulesDaily.collect(goals, {0: 3, 1: 4}), 'not met yet');
    Kit.assertEqual(goals, [[0, 2], [3, 2]]);
    Kit.assert(RulesDaily.collect(goals, {0: 6, 3: 2}), 'all met');
    Kit.assertEqual(goals, [[0, 0], [3, 0]]);
});

Kit.test('levels ask for more of more kinds, and every goal kind is on the board', function () {
    var rng = Kit.rng(5), prev = 0;
    for (var n = 1; n <= 9; n++) {
        var def = RulesDaily.level(n, rng), need = 0;
        def.goals.forEach(function (gl) { need += gl[1]; Kit.assert(gl[0] < def.kinds, 'kind ' + gl[0] + ' at level ' + n); });
        Kit.assert(need > prev, 'level ' + n + ' asks for more');
        Kit.assertEqual(def.shape.length, 8);
        prev = need;
    }
});

Kit.test('every board shape leaves a playable board', function () {
    RulesDaily.SHAPES.forEach(function (shape, n) {
        var b = Match3.create(8, 8, 6, Kit.rng(n + 1), shape);
        Kit.assertEqual(Match3.runs(b).length, 0, 'shape ' + n + ' starts calm');
        Kit.assert(Match3.hasMove(b), 'shape ' + n + ' has a move');
        Kit.assertEqual(b.k.filter(function (k) { return k === -1; }).length, shape.join('').split('.').length - 1, 'holes of shape ' + n);
    });
});

Kit.test('a clear wipes one layer of jelly under each cleared sweet and knocks each crate beside it once', function () {
    // [cleared cells, jelly before (cell: layers), crates before, jelly wiped, crates after, broken]
    var cases = [
        [[0, 1, 2], {1: 1, 2: 2}, {}, 2, {}, []],
        [[0, 1, 2], {}, {10: 1}, 0, {}, [10]],                          // 10 is below 2
        [[0, 1, 2], {}, {11: 1}, 0, {11: 1}, []],                       // diagonal: untouched
        [[9, 10, 11], {}, {1: 2, 18: 1, 12: 1}, 0, {1: 1}, [12, 18]],     // beside three: each knocked once
        [[7, 15, 23], {}, {8: 1}, 0, {8: 1}, []],                       // 7 and 8 are on different rows
        [[3, 4, 5], {3: 1, 4: 1, 5: 1}, {}, 3, {}, []]
    ];
    cases.forEach(function (c, n) {
        var jelly = [], crates = {};
        for (var i = 0; i < 64; i++) jelly.push(c[1][i] || 0);
        for (var k in c[2]) crates[k] = c[2][k];
        var r = RulesDaily.clearAt(c[0], jelly, crates);
        Kit.assertEqual([r.jelly, crates, r.broken.sort(function (a, b) { return a - b; })], [c[3], c[4], c[5]], 'case ' + n);
    });
    var twice = [];
    for (var i = 0; i < 64; i++) twice.push(i === 5 ? 2 : 0);
    RulesDaily.clearAt([5], twice, {});
    Kit.assertEqual(twice[5], 1, 'a double layer needs two clears');
});

Kit.test('a level is done only with every goal met and every layer of jelly wiped', function () {
    var none = [], some = [];
    for (var i = 0; i < 64; i++) { none.push(0); some.push(i === 9 ? 1 : 0); }
    // [goals, jelly, done?]
    [[[[0, 0], [1, 0]], none, true], [[[0, 0], [1, 1]], none, false], [[[0, 0]], some, false]].forEach(function (c, n) {
        Kit.assertEqual(RulesDaily.done(c[0], c[1]), c[2], 'case ' + n);
    });
});

Kit.test('jelly from level 2 and crates from level 3 sit on cells of the board, crates never side by side', function () {
    var rng = Kit.rng(17);
    for (var n = 1; n <= 9; n++) {
        var def = RulesDaily.level(n, rng), shape = def.shape.join(''), crates = Object.keys(def.crates).map(Number);
        Kit.assertEqual(RulesDaily.jellyLeft(def.jelly) > 0, n >= 2, 'jelly at level ' + n);
        Kit.assertEqual(crates.length > 0, n >= 3, 'crates at level ' + n);
        crates.forEach(function (c) {
            Kit.assert(shape[c] !== '.' && !def.jelly[c], 'crate on a hole or on jelly at level ' + n);
            Kit.assert(def.mask[Math.floor(c / 8)][c % 8] === '.', 'a crate is not kept out of the board');
            Kit.assert(!def.crates[c + 1] || c % 8 === 7, 'crates side by side');
            Kit.assert(!def.crates[c + 8], 'crates one above the other');
        });
        var b = Match3.create(8, 8, def.kinds, rng, def.mask);
        Kit.assert(Match3.hasMove(b) && !Match3.runs(b).length, 'level ' + n + ' board playable');
    }
});

// A stand-in for the game object: the store in memory, the end of the round noted.
function fakeRun17() {
    var kept = {};
    return {ended: null, played: [], saved: 0, nexts: 0, kept: kept,
            store: {get: function (k) { return kept[k]; }, set: function (k, v) { kept[k] = JSON.parse(JSON.stringify(v)); }, remove: function (k) { delete kept[k]; }},
            play: function (n) { this.played.push(n); }, over: function (r) { this.ended = r; }};
}

Kit.test('a level lost to its moves is retried by the next round, with the score the run had when it began', function () {
    var g = fakeRun17(), o = {level: 4, met: false, moves: 0, startScore: 5200,
                              save: function () { g.saved++; }, next: function () { g.nexts++; }};
    Match3.settleLevel(g, o);
    Kit.assert(g.ended && !g.ended.win, 'the round ends lost');
    Kit.assertEqual(Match3.runStart(g), {level: 4, score: 5200});
    Kit.assertEqual(Match3.runStart(g), {level: 1, score: 0}, 'the retry is used once: a restart in it begins a fresh run');
    // A level met, or with moves left, is no loss and leaves no retry behind.
    [[true, 0, 'next'], [false, 3, 'save']].forEach(function (c) {
        var h = fakeRun17();
        Match3.settleLevel(h, {level: 2, met: c[0], moves: c[1], startScore: 80, save: function () { h.saved++; }, next: function () { h.nexts++; }});
        Kit.assertEqual([h.ended, h.nexts, h.saved, Match3.runStart(h).level], [null, c[2] === 'next' ? 1 : 0, c[2] === 'save' ? 1 : 0, 1], c[2]);
    });
});

Kit.test('a damaged retry point begins at level 1', function () {
    [null, 3, {level: 0, score: 1}, {level: 2.5, score: 1}, {level: 3, score: -4}, {level: 3}, {level: '3', score: 1}].forEach(function (d) {
        Kit.assertEqual(Match3.retryPoint(d), {level: 1, score: 0}, JSON.stringify(d));
    });
    Kit.assertEqual(Match3.retryPoint({level: 7, score: 930}), {level: 7, score: 930});
});
