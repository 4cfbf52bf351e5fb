// Timing rules of the forest concert (and of the rhythm kit it plays on), run by the pack test.

Kit.test('grades follow the timing windows on both sides of the note', function () {
    // [tap time minus note time (s), grade]
    var cases = [[0, 'perfect'], [0.04, 'perfect'], [-0.04, 'perfect'], [0.05, 'great'], [-0.08, 'great'],
                 [0.1, 'good'], [-0.13, 'good'], [0.15, null], [-0.3, null]];
    cases.forEach(function (c) {
        var song = new Rhythm.Song([{t: 1, lane: 0}]);
        song.advance(1 + c[0]);
        var res = song.tap(0);
        Kit.assertEqual(res ? res.grade : null, c[1], 'delta ' + c[0]);
    });
});

Kit.test('while the clock stands still no note ages: the tap after a pause is judged on song time', function () {
    var song = new Rhythm.Song([{t: 1, lane: 2}, {t: 1.5, lane: 2}]);
    Kit.assertEqual(song.advance(0.99), []);
    // The game is paused here: the wall clock runs on, the song clock does not move.
    var until = performance.now() + 60;
    while (performance.now() < until) { /* the player looks away */ }
    var res = song.tap(2);
    Kit.assertEqual(res && res.grade, 'perfect');
    // A note left alone is missed only once the song clock passes its window.
    Kit.assertEqual(song.advance(0.6).length, 0, 'still inside the window of the second note');
    var missed = song.advance(0.1);
    Kit.assertEqual(missed.map(function (n) { return n.t; }), [1.5]);
    Kit.assertEqual(song.tap(2), null, 'a late tap finds nothing');
    Kit.assert(song.done(), 'every note judged');
});

Kit.test('a tap takes the nearest open note of its own lane and nothing else', function () {
    var song = new Rhythm.Song([{t: 1, lane: 0}, {t: 1.1, lane: 0}, {t: 1.05, lane: 1}]);
    song.advance(1.08);
    Kit.assertEqual(song.tap(0).note.t, 1.1, 'nearest of the lane');
    Kit.assertEqual(song.tap(0).note.t, 1, 'then the other one');
    Kit.assertEqual(song.tap(0), null, 'no third note to take');
    Kit.assertEqual(song.tap(3), null, 'an empty lane');
    Kit.assertEqual(song.tap(1).grade, 'perfect');
    var early = new Rhythm.Song([{t: 2, lane: 0}]);
    early.advance(1);
    Kit.assertEqual(early.tap(0), null, 'a tap long before the note');
    Kit.assertEqual(early.notes[0].grade, undefined, 'does not use it up');
});

Kit.test('the grades of a round survive a save; a damaged record is refused', function () {
    var song = new Rhythm.Song(RulesConcert.notes('glade'));
    song.notes[0].grade = 'perfect'; song.notes[1].grade = 'great'; song.notes[2].grade = 'good'; song.notes[3].grade = 'miss';
    var s = song.saveGrades(), again = new Rhythm.Song(RulesConcert.notes('glade'));
    Kit.assert(again.loadGrades(s), 'loads');
    Kit.assertEqual(again.notes.slice(0, 5).map(function (n) { return n.grade; }), ['perfect', 'great', 'good', 'miss', null]);
    Kit.assertEqual(again.first, 4);
    Kit.assert(!again.loadGrades(s.slice(1)) && !again.loadGrades(s.replace('p', 'x')) && !again.loadGrades(42), 'refused');
});

Kit.test('each song is the same every time, a minute or more long, and on the four lanes', function () {
    Object.keys(RulesConcert.SONGS).forEach(function (id) {
        var a = RulesConcert.notes(id), b = RulesConcert.notes(id);
        Kit.assertEqual(a, b, id + ' repeats');
        Kit.assert(a[a.length - 1].t >= 55, id + ' long enough');
        Kit.assert(a.every(function (n) { return n.lane >= 0 && n.lane <= 3; }), id + ' lanes');
    });
    Kit.assertEqual([RulesConcert.mood(95, 'perfect'), RulesConcert.mood(5, 'miss')], [98, 0]);
});
