// Rules of the pop-up field and the mole levels.

function fieldWith(kind, t, stay) {
    var f = Whack.field(3);
    f.holes[1] = {kind: kind, t: t, stay: stay, hit: -1};
    f.wait = 99;
    return f;
}

Kit.test('a hit counts only on a figure that stands out, and only once', function () {
    var cases = [
        // kind, seconds since it started to rise, stay, what a hit on its hole gives
        [null, 0, 0, null],
        ['mole', 0.02, 1, null],          // barely out of the ground
        ['mole', 0.1, 1, 'mole'],         // two thirds up
        ['gold', 0.6, 1, 'gold'],         // fully up
        ['mole', 1.15 + 0.12, 1, null],   // nearly sunk again
        ['bomb', 0.5, 1, 'bomb']
    ];
    cases.forEach(function (c) {
        var f = fieldWith(c[0], c[1], c[2]);
        Kit.assertEqual(Whack.hit(f, 1), c[3], c[0] + ' at ' + c[1]);
        Kit.assertEqual(Whack.hit(f, 1), null, 'second hit on ' + c[0] + ' at ' + c[1]);
    });
    Kit.assertEqual(Whack.hit(fieldWith('mole', 0.5, 1), 7), null, 'a hole that does not exist');
});

Kit.test('an unhit figure goes down and is reported once; a hit one is not', function () {
    var f = fieldWith('mole', 0, 0.5), gone = [], pace = {every: 99, stay: 1, most: 1, pick: function () { return 'mole'; }};
    for (var n = 0; n < 40; n++) gone = gone.concat(Whack.step(f, 0.05, pace, Kit.rng(1)));
    Kit.assertEqual(gone, [{hole: 1, kind: 'mole'}]);
    Kit.assertEqual(f.holes[1].kind, null);
    var g = fieldWith('mole', 0.3, 0.5), escaped = [];
    Whack.hit(g, 1);
    for (var m = 0; m < 40; m++) escaped = escaped.concat(Whack.step(g, 0.05, pace, Kit.rng(1)));
    Kit.assertEqual(escaped, []);
});

Kit.test('never more figures up at once than the pace allows', function () {
    var f = Whack.field(9), rng = Kit.rng(4), most = 0;
    var pace = {every: 0.05, stay: 2, most: 3, pick: function () { return 'mole'; }};
    for (var n = 0; n < 400; n++) {
        Whack.step(f, 0.05, pace, rng);
        most = Math.max(most, f.holes.filter(function (h) { return h.kind; }).length);
    }
    Kit.assertEqual(most, 3);
});

Kit.test('later levels are faster and ask for more', function () {
    for (var n = 1; n < 10; n++) {
        var a = RulesMoles.pace(n), b = RulesMoles.pace(n + 1);
        Kit.assert(b.every <= a.every && b.stay <= a.stay && b.most >= a.most, 'pace of level ' + (n + 1));
        Kit.assert(RulesMoles.target(n + 1) > RulesMoles.target(n), 'target of level ' + (n + 1));
    }
});
