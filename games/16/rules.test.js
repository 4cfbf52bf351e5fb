// Rules of the raft: obstacles met at any step, banks, and a river that can always be passed.

Kit.test('the raft meets a rock or a log on its way even when one step jumps past it', function () {
    var F = RulesRaft, rock = {kind: 'rock', d: 1000, off: 0, r: 20}, cx = F.river(1000).cx;
    // [x from, d from, x to, d to, hit?]
    var cases = [[cx, 960, cx, 970, true], [cx, 900, cx, 1100, true], [cx, 900, cx, 930, false], [cx + 60, 900, cx + 60, 1100, false],
                 [cx - 80, 1000, cx + 80, 1000, true]];
    cases.forEach(function (c, i) { Kit.assertEqual(F.hitAlong([rock], c[0], c[1], c[2], c[3], 0, 0.05) === rock, c[4], 'case ' + i); });
    var log = {kind: 'log', d: 2000, len: 100, sp: 40, ph: 0}, p = F.place(log, 0);
    Kit.assert(F.hitAlong([log], p.x, 1900, p.x, 2100, 0, 0.05) === log, 'log');
    Kit.assert(!F.hitAlong([log], p.x + 100, 1900, p.x + 100, 2100, 0, 0.05), 'beside the log');
});

Kit.test('logs drift from bank to bank and back, staying on the water', function () {
    var F = RulesRaft, log = {kind: 'log', d: 5000, len: 110, sp: 50, ph: 0}, rv = F.river(5000), seen = [];
    for (var t = 0; t < 30; t += 0.1) {
        var p = F.place(log, t);
        Kit.assert(p.x - p.hw >= rv.cx - rv.hw - 0.01 && p.x + p.hw <= rv.cx + rv.hw + 0.01, 'inside at ' + t);
        seen.push(p.x);
    }
    Kit.assert(Math.max.apply(null, seen) - Math.min.apply(null, seen) > rv.hw, 'it travels');
});

Kit.test('banks hold the raft; the current quickens; the start is clear', function () {
    var F = RulesRaft, rv = F.river(3000);
    Kit.assertEqual([F.bank(rv.cx, 3000).bumped, F.bank(rv.cx - rv.hw, 3000).bumped, F.bank(rv.cx + rv.hw + 50, 3000).x], [false, true, rv.cx + rv.hw - F.RR]);
    Kit.assert(F.current(20000) > F.current(0) && F.current(1e6) === 300, 'current');
    Kit.assertEqual([F.segment(1, 0).length, F.segment(1, 1).length], [0, 0]);
});

Kit.test('every row of obstacles leaves a channel wider than the raft', function () {
    var F = RulesRaft;
    for (var k = 2; k < 80; k++) {
        F.segment(17, k).forEach(function (o) {
            if (o.kind === 'coin') return;
            var rv = F.river(o.d);
            for (var t = 0; t < 20; t += 0.5) {
                var p = F.place(o, t), left = p.x - p.hw - (rv.cx - rv.hw), right = rv.cx + rv.hw - (p.x + p.hw);
                Kit.assert(Math.max(left, right) >= 2 * F.RR + 20, 'segment ' + k + ' at ' + t);
            }
        });
        var ds = F.segment(17, k).map(function (o) { return o.d; });
        for (var i = 1; i < ds.length; i++) Kit.assert(Math.abs(ds[i] - ds[i - 1]) >= F.ROW / 2, 'rows apart in segment ' + k);
    }
});

Kit.test('the river and its sand stay inside the view all the way to the sea', function () {
    for (var d = 0; d <= RulesRaft.GOAL; d += 37) {
        var rv = RulesRaft.river(d);
        Kit.assert(rv.cx - rv.hw - 8 >= 0 && rv.cx + rv.hw + 8 <= RulesRaft.W, 'at ' + d);
    }
});

Kit.test('obstacle rows keep a full row apart, across segment borders too', function () {
    var F = RulesRaft;
    [3, 17, 991].forEach(function (seed) {
        var ds = [];
        for (var k = 0; k < 90; k++) F.segment(seed, k).forEach(function (o) { if (o.kind !== 'coin') ds.push(o.d); });
        for (var i = 1; i < ds.length; i++) {
            Kit.assert(ds[i] - ds[i - 1] >= F.ROW, 'seed ' + seed + ': rows at ' + ds[i - 1] + ' and ' + ds[i]);
        }
    });
});
