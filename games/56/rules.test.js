// Rules of the bear run, run inside the page by the pack test.

function findRow(seed, want) {
    for (var k = 4; k < 400; k++) { var lanes = RulesBears.row(seed, k); if (lanes.indexOf(want) >= 0) return {k: k, lane: lanes.indexOf(want), lanes: lanes}; }
    return null;
}
function bearsBefore(seed, k, lane) {
    var s = RulesBears.fresh(seed);
    s.d = k * RulesBears.ROW - 60;
    s.bears.forEach(function (b) { b.lane = lane; b.x = RulesBears.laneX(lane); });
    return s;
}

Kit.test('a long frame does not carry a bear through a rock; another lane or a jump over a log is safe', function () {
    var rock = findRow(5, 'rock'), log = findRow(5, 'log');
    var s = bearsBefore(5, rock.k, rock.lane);
    var out = RulesBears.step(s, 0.3);                       // several hundred units in one frame
    Kit.assert(s.d > rock.k * RulesBears.ROW + 300, 'ran past the row');
    Kit.assertEqual(out.hits.map(function (h) { return h.bear + h.kind; }), ['0rock', '1rock'], 'both bears ran into it');
    Kit.assertEqual(s.hearts, 2, 'one heart per bump');
    var free = rock.lanes.indexOf('') >= 0 ? rock.lanes.indexOf('') : rock.lanes.indexOf('honey');
    s = bearsBefore(5, rock.k, free);
    Kit.assertEqual(RulesBears.step(s, 0.3).hits.length, 0, 'free lane');
    s = bearsBefore(5, log.k, log.lane);
    s.bears[0].y = 150;
    Kit.assertEqual(RulesBears.step(s, 0.05).hits.length, 0, 'jumped the log');
    s = bearsBefore(5, rock.k, rock.lane);
    s.bears[0].y = 150;
    Kit.assertEqual(RulesBears.step(s, 0.05).hits.length, 1, 'a rock is too high to jump');
});

Kit.test('the little bear makes the lead bear\'s move only once it reaches the same spot', function () {
    var s = RulesBears.fresh(9);
    s.d = 2000;
    RulesBears.order(s, 'left');
    Kit.assertEqual([s.bears[0].lane, s.bears[1].lane], [0, 1]);
    var wait = RulesBears.GAP / RulesBears.speedAt(s.d);
    RulesBears.step(s, wait * 0.9);
    Kit.assertEqual(s.bears[1].lane, 1, 'not yet');
    RulesBears.step(s, wait * 0.1 + RulesBears.LAG + 0.01);
    Kit.assertEqual(s.bears[1].lane, 0, 'now');
});

Kit.test('rows with logs or rocks always leave a way through and are never next to each other', function () {
    var late = 0;
    for (var seed = 1; seed < 20; seed++) {
        var last = -9;
        for (var k = 0; k < 600; k++) {
            var lanes = RulesBears.row(seed, k), blocked = lanes.filter(function (x) { return x === 'rock' || x === 'log'; }).length;
            Kit.assert(lanes.indexOf('rock') < 0 || lanes.filter(function (x) { return x === 'rock'; }).length < 3, 'row ' + k + ' of seed ' + seed + ' is walled');
            // A row blocked in every lane (only a log to jump) comes only at top speed.
            if (blocked === 3) { late++; Kit.assert(k >= RulesBears.LATE && lanes.indexOf('log') >= 0, 'row ' + k + ' of seed ' + seed + ' is closed'); }
            if (blocked) { Kit.assert(k - last >= 2, 'rows ' + last + ' and ' + k + ' of seed ' + seed); last = k; }
        }
    }
    Kit.assert(late > 100, 'top speed brings trunks and rock-log rows: ' + late);
    // and more of them as the run goes on
    function closed(from) {
        var n = 0;
        for (var s2 = 1; s2 < 40; s2++) for (var k2 = from; k2 < from + 80; k2++) if (RulesBears.row(s2, k2).every(function (x) { return x === 'rock' || x === 'log'; })) n++;
        return n;
    }
    Kit.assert(closed(RulesBears.LATE + 200) > closed(RulesBears.LATE) * 1.3, 'no more closed rows later: ' + closed(RulesBears.LATE + 200) + ' vs ' + closed(RulesBears.LATE));
});

Kit.test('over a fallen trunk the lead bear\'s one jump carries both bears, and no jump costs a heart', function () {
    var R = RulesBears, seed = 0, k = -1;
    function open(lanes) { return lanes[1] !== 'rock' && lanes[1] !== 'log'; }
    // A trunk with nothing in the middle lane of the two rows before it.
    while (k < 0 && ++seed < 50) {
        for (var j = R.LATE; j < R.LATE + 300; j++) {
            if (R.row(seed, j).join() === 'log,log,log' && open(R.row(seed, j - 1)) && open(R.row(seed, j - 2))) { k = j; break; }
        }
    }
    // [seconds before the trunk the jump is ordered (none: no jump), hearts left]
    [[0.3, 3], [0.5, 3], [null, 2]].forEach(function (c) {
        var s = R.fresh(seed), z = k * R.ROW;
        s.d = z - 2000;
        while (R.bearZ(s, 1) < z + 200) {
            if (c[0] !== null && !s.queue.length && s.bears[0].y === 0 && s.d < z && z - s.d < R.speedAt(s.d) * c[0]) R.order(s, 'jump');
            R.step(s, 1 / 60);
        }
        Kit.assertEqual(s.hearts, c[1], c[0] === null ? 'ran into it' : 'jumped ' + c[0] + ' s before it');
    });
});
