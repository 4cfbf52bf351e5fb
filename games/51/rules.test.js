// Rules of the mooncake race, run inside the page by the pack test.

Kit.test('a bite on the beat takes more, a tap between beats finds nothing and chokes', function () {
    var R = RulesFeast;
    Kit.assertEqual(['perfect', 'great', 'good', 'miss'].map(R.bites), [3, 2, 1, 0]);
    // [tap time, bites] against beats at 1 s and 2 s
    var cases = [[1, 3], [1.07, 2], [0.88, 1], [1.5, 0], [0.7, 0], [2.03, 3]];
    cases.forEach(function (c) {
        var song = new Rhythm.Song([{t: 1, lane: 0}, {t: 2, lane: 0}], R.WIN);
        song.advance(c[0]);
        var res = song.tap();
        Kit.assertEqual(res ? R.bites(res.grade) : 0, c[1], 'tap at ' + c[0]);
    });
    // one beat feeds one bite only
    var once = new Rhythm.Song([{t: 1, lane: 0}], R.WIN);
    once.advance(1);
    Kit.assert(once.tap() !== null && once.tap() === null, 'a second tap on the same beat chokes');
});

Kit.test('rivals get hungrier each heat but never out-eat a perfect player', function () {
    var R = RulesFeast, rng = Kit.rng(51);
    function rate(s) { var sum = 0; for (var i = 0; i < 4000; i++) sum += R.rivalBites(rng, s); return sum / 4000; }
    var first = rate(R.skill(1, 0)), later = rate(R.skill(5, 2));
    Kit.assert(first > 1 && first < 1.8, 'heat 1: ' + first);
    Kit.assert(later > first + 0.6 && later < 3, 'heat 5: ' + later);
    Kit.assert(R.skill(30, 2) < 1, 'skill stays below perfect');
});

Kit.test('the drum has rests, off-beats only from the third heat, and enough beats to finish', function () {
    var R = RulesFeast;
    [1, 2, 3, 6].forEach(function (n) {
        var b = R.beats(n), beat = 60 / b.bpm, offbeats = 0, gaps = 0;
        for (var i = 1; i < b.notes.length; i++) {
            var d = (b.notes[i].t - b.notes[i - 1].t) / beat;
            if (Math.abs(d - 0.5) < 1e-6) offbeats++;
            if (d > 1.5) gaps++;
        }
        Kit.assert(gaps > 10, 'heat ' + n + ' has rests');
        Kit.assertEqual(offbeats > 0, n >= 3, 'heat ' + n + ' off-beats');
        Kit.assert(b.notes.length > R.TOTAL * 2, 'heat ' + n + ' long enough for the slowest eater');
    });
    Kit.assertEqual([R.cakes(0), R.cakes(R.BITES - 1), R.cakes(R.BITES), R.cakes(R.TOTAL + 5)], [0, 0, 1, R.CAKES]);
});
