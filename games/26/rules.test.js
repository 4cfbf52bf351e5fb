// Rules of the picture-word game, run inside the game page by the pack test.

function puzzleOf(tiles, answer) {
    return {tiles: tiles.split(''), slots: answer.split('').map(function () { return -1; }), locked: answer.split('').map(function () { return false; })};
}
function spelled(p) { return p.slots.map(function (s) { return s < 0 ? '_' : p.tiles[s]; }).join(''); }

Kit.test('the tray always holds every tile of the answer, repeated letters included', function () {
    var rng = Kit.rng(5);
    Pictures26.forEach(function (pic) {
        ['zh', 'en'].forEach(function (lang) {
            var answer = GuessRules.answerOf(pic, lang), p = GuessRules.newPuzzle(answer, lang, rng);
            var counts = {};
            p.tiles.forEach(function (t) { counts[t] = (counts[t] || 0) + 1; });
            answer.forEach(function (a) { Kit.assert(counts[a]-- > 0, pic.en + ' (' + lang + ') lacks ' + a); });
            Kit.assert(p.tiles.length % 2 === 0 && p.tiles.length >= answer.length + 4, 'tray size for ' + pic.en);
        });
        Kit.assert(/^[A-Z]{3,8}$/.test(pic.en) && pic.zh.length >= 1 && pic.zh.length <= 4, 'answer of ' + pic.en);
    });
});

Kit.test('tiles fill the first empty slot and come back from any slot', function () {
    var p = puzzleOf('LABXNYOO', 'BALLOON');
    Kit.assert(GuessRules.place(p, 2), 'place B');
    Kit.assert(!GuessRules.place(p, 2), 'the same tile twice');
    GuessRules.place(p, 1);
    Kit.assertEqual(spelled(p), 'BA_____');
    Kit.assert(GuessRules.remove(p, 0), 'take B back');
    Kit.assertEqual(spelled(p), '_A_____');
    GuessRules.place(p, 4);
    Kit.assertEqual(spelled(p), 'NA_____', 'the gap is filled first');
    Kit.assert(GuessRules.removeLast(p) && GuessRules.removeLast(p) && !GuessRules.removeLast(p), 'backspace');
});

Kit.test('the word is checked only when complete', function () {
    var p = puzzleOf('TACXS', 'CAT'), answer = ['C', 'A', 'T'];
    GuessRules.placeText(p, 'C'); GuessRules.placeText(p, 'A');
    Kit.assertEqual(GuessRules.check(p, answer), 'incomplete');
    GuessRules.placeText(p, 'S');
    Kit.assertEqual(GuessRules.check(p, answer), 'wrong');
    GuessRules.removeLast(p); GuessRules.placeText(p, 'T');
    Kit.assertEqual(GuessRules.check(p, answer), 'right');
});

Kit.test('a hint fills the first wrong slot even when the right letter sits elsewhere', function () {
    var answer = 'BALLOON'.split('');
    // the only L's are in slots 4 and 5 (wrong there); a hint for slot 2 must fetch one of them
    var p = puzzleOf('BALLOONX', 'BALLOON');
    p.slots = [0, 1, -1, -1, 2, 3, -1];
    Kit.assertEqual(GuessRules.hint(p, answer), 2);
    Kit.assertEqual(p.tiles[p.slots[2]], 'L');
    Kit.assert(p.locked[2], 'the hinted slot is not locked');
    Kit.assertEqual(p.slots.filter(function (s) { return s >= 0; }).length, 4, 'a tile got lost or doubled');
    Kit.assert(!GuessRules.remove(p, 2), 'a hinted tile came out');
    // hints in a row finish the word
    while (GuessRules.hint(p, answer) >= 0) { /* next */ }
    Kit.assertEqual(GuessRules.check(p, answer), 'right');
    Kit.assertEqual(spelled(p), 'BALLOON');
});

Kit.test('a hint takes a repeated letter from where it is wrong, not from where it is right', function () {
    var answer = 'BALLOON'.split(''), p = puzzleOf('BALLOONX', 'BALLOON');
    p.slots = [0, 1, -1, 2, -1, 3, -1]; // B A _ L _ L _ : the L in slot 3 is right, the one in slot 5 wrong
    Kit.assertEqual(GuessRules.hint(p, answer), 2);
    Kit.assertEqual(spelled(p), 'BALL___');
});

Kit.test('a hint replaces a wrong tile and keeps right ones', function () {
    var answer = 'KEY'.split(''), p = puzzleOf('YEKQ', 'KEY');
    p.slots = [3, 1, -1]; // Q E _
    Kit.assertEqual(GuessRules.hint(p, answer), 0);
    Kit.assertEqual(spelled(p), 'KE_');
    Kit.assertEqual(GuessRules.hint(p, answer), 2, 'the right E was not kept');
    Kit.assertEqual(spelled(p), 'KEY');
});

Kit.test('a damaged saved puzzle is refused', function () {
    var answer = ['C', 'A', 'T'], good = puzzleOf('TACXS', 'CAT');
    Kit.assert(GuessRules.validPuzzle(good, answer), 'good puzzle');
    var twice = puzzleOf('TACXS', 'CAT'); twice.slots = [1, 1, -1];
    var far = puzzleOf('TACXS', 'CAT'); far.slots = [9, -1, -1];
    var short = puzzleOf('TACXS', 'CA');
    var noT = puzzleOf('XACXS', 'CAT');
    [twice, far, short, noT, null, {tiles: 'TAC'}].forEach(function (p, i) {
        Kit.assert(!GuessRules.validPuzzle(p, answer), 'case ' + i);
    });
});

Kit.test('each round shuffles the pictures by its seed: the same seed the same order, others another', function () {
    var n = Pictures26.length, first = {};
    // [seed, seed] pairs that must agree
    [[1, 1], [26, 26], [2147483646, 2147483646]].forEach(function (c) {
        Kit.assertEqual(GuessRules.order(c[0], n), GuessRules.order(c[1], n), 'seed ' + c[0]);
    });
    for (var s = 1; s <= 40; s++) {
        var o = GuessRules.order(s, n);
        Kit.assertEqual(o.slice().sort(function (a, b) { return a - b; }), Pictures26.map(function (p, i) { return i; }), 'seed ' + s + ' is not a permutation');
        first[o[0]] = true;
    }
    Kit.assert(Object.keys(first).length >= 10, 'forty rounds start with only ' + Object.keys(first).length + ' different pictures');
    // [seed, valid?]
    [[1, true], [123456, true], [0, false], [-3, false], [1.5, false], ['7', false], [null, false], [4294967296, false]].forEach(function (c) {
        Kit.assertEqual(GuessRules.validSeed(c[0]), c[1], 'seed ' + c[0]);
    });
});

Kit.test('later pictures get more decoys and, against the clock, less time, within bounds', function () {
    // [answer length, level, tray size]
    [[3, 0, 12], [6, 0, 14], [3, 12, 14], [6, 24, 16], [3, 37, 16], [8, 37, 16]].forEach(function (c) {
        var answer = 'ABCDEFGH'.slice(0, c[0]).split('');
        Kit.assertEqual(GuessRules.trayFor(answer, c[1]), c[2], c[0] + ' letters at level ' + c[1]);
        var p = GuessRules.newPuzzle(answer, 'en', Kit.rng(c[1] + 1), c[1]);
        Kit.assertEqual(p.tiles.length, c[2], 'tray made');
        Kit.assert(GuessRules.validPuzzle(p, answer), 'answer not spellable at level ' + c[1]);
    });
    Kit.assertEqual([0, 10, 20, 30, 100].map(GuessRules.timeFor), [45, 30, 15, 15, 15]);
});

Kit.test('every picture has a letters-only English name and a short Chinese one, no two alike', function () {
    var en = {}, zh = {};
    Pictures26.forEach(function (p) {
        Kit.assert(/^[A-Z]{3,8}$/.test(p.en) && !en[p.en], 'English name ' + p.en);
        Kit.assert(p.zh.length >= 1 && p.zh.length <= 4 && !zh[p.zh], 'Chinese name ' + p.zh);
        en[p.en] = zh[p.zh] = true;
    });
    Kit.assert(Pictures26.length >= 36, 'too few pictures');
});
