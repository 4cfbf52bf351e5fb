// Rules of the red envelope rain, run inside the page by the pack test.

Kit.test('a level ends when its clock runs out: passed with the sum reached, lost without', function () {
    var R = RulesEnvelopes;
    // [got, seconds left, frame step, level, result, seconds left after]
    var cases = [
        [0, 10, 0.05, 1, 'play', 9.95],
        [R.target(1), 0.03, 0.05, 1, 'next', 0],
        [R.target(1) - 1, 0.03, 0.05, 1, 'over', 0],
        [R.target(1), 0.03, 0.05, 2, 'over', 0],          // level 2 asks for more
        [500, 3, 0.05, 1, 'play', 2.95]                   // reaching the sum early does not cut the level short
    ];
    cases.forEach(function (c, i) {
        var st = {got: c[0], left: c[1]};
        Kit.assertEqual(R.tick(st, c[2], c[3]), c[4], 'case ' + i);
        Kit.assertEqual(Math.round(st.left * 1000) / 1000, c[5], 'left in case ' + i);
    });
});

Kit.test('opening: money adds up, a clock adds time, a firecracker takes five seconds but never below zero', function () {
    var R = RulesEnvelopes, st = {got: 10, left: 20};
    Kit.assertEqual(R.open(st, 'red', 4), {got: 14, left: 20});
    Kit.assertEqual(R.open(st, 'gold', 15), {got: 25, left: 20});
    Kit.assertEqual(R.open(st, 'clock', 0), {got: 10, left: 23});
    Kit.assertEqual(R.open(st, 'cracker', 0), {got: 10, left: 15});
    Kit.assertEqual(R.open({got: 10, left: 2}, 'cracker', 0), {got: 10, left: 0});
    var rng = Kit.rng(7), reds = [], golds = [];
    for (var i = 0; i < 200; i++) { reds.push(R.money('red', rng)); golds.push(R.money('gold', rng)); }
    Kit.assertEqual([Math.min.apply(null, reds), Math.max.apply(null, reds)], [1, 5]);
    Kit.assertEqual([Math.min.apply(null, golds), Math.max.apply(null, golds)], [10, 20]);
});

Kit.test('a tap takes the envelope on top, within a finger\'s reach', function () {
    var items = [{k: 'red', x: 100, y: 100, r: 30}, {k: 'cracker', x: 120, y: 100, r: 30}];
    Kit.assertEqual(Fall.pickAt(items, 110, 100, 10), 1, 'the one drawn last is on top');
    Kit.assertEqual(Fall.pickAt(items, 75, 100, 10), 0);
    Kit.assertEqual(Fall.pickAt(items, 100, 137, 10), 0, 'the pad widens the target');
    Kit.assertEqual(Fall.pickAt(items, 100, 145, 10), -1);
});
