// Rules of the link-up board: the joining line of at most two turns, and the sliding levels.

function board(rows) {
    var t = [];
    rows.forEach(function (row) { for (var i = 0; i < row.length; i++) t.push(row[i] === '.' ? -1 : +row[i]); });
    return {w: rows[0].length, h: rows.length, t: t};
}
function turns(line) { return line ? line.length - 2 : null; }

Kit.test('two tiles join only by a line of at most two turns through empty cells or round the outside', function () {
    var cases = [
        // rows, from, to, turns of the best line (null: none)
        [['1..1'], 0, 3, 0],
        [['1.', '.1'], 0, 3, 1],
        [['1.3', '3.3', '3.1'], 0, 8, 2],
        [['121'], 0, 2, 2],
        [['12.', '222', '.21'], 0, 8, null],
        [['3113', '3223', '3333'], 1, 2, 0],
        [['3223', '3113', '3333'], 5, 6, 0],
        [['333', '313', '333', '313', '333'], 4, 10, null],
        [['12'], 0, 1, null],
        [['1.1'], 0, 0, null],
        [['1.1'], 1, 2, null]
    ];
    cases.forEach(function (c) {
        Kit.assertEqual(turns(LinkUp.path(board(c[0]), c[1], c[2])), c[3], c[0].join('/') + ' ' + c[1] + '→' + c[2]);
    });
    Kit.assertEqual(LinkUp.path(board(['1.3', '3.3', '3.1']), 0, 8), [{r: 0, c: 0}, {r: 0, c: 1}, {r: 2, c: 1}, {r: 2, c: 2}], 'the corners of the line');
    Kit.assert(LinkUp.path(board(['121']), 0, 2)[1].r !== 0, 'the line leaves the board');
});

Kit.test('tiles slide as far as they go, keeping their order', function () {
    var cases = [
        ['down', ['1.2', '.3.'], ['...', '132']],
        ['up', ['1.2', '.3.'], ['132', '...']],
        ['left', ['1.2', '.3.'], ['12.', '3..']],
        ['right', ['1.2', '.3.'], ['.12', '..3']],
        [null, ['1.2', '.3.'], ['1.2', '.3.']]
    ];
    cases.forEach(function (c) {
        var b = board(c[1]);
        LinkUp.slide(b, c[0]);
        Kit.assertEqual(b.t, board(c[2]).t, String(c[0]));
    });
});

Kit.test('a dealt board pairs up and has a pair to start with; a damaged one is refused', function () {
    RulesFaces.LEVELS.forEach(function (L, n) {
        var b = LinkUp.deal(L.w, L.h, L.kinds, Kit.rng(n + 7));
        Kit.assert(LinkUp.check(b, L.w, L.h, L.kinds), 'level ' + (n + 1) + ' pairs up');
        Kit.assert(LinkUp.findPair(b), 'level ' + (n + 1) + ' has a pair');
    });
    Kit.assert(!LinkUp.check(board(['1.1', '..1']), 3, 2, 4), 'an odd kind');
    Kit.assert(!LinkUp.check(board(['1.1']), 3, 2, 4), 'the wrong size');
    Kit.assert(!LinkUp.check({w: 3, h: 1, t: [1, 'x', 1]}, 3, 1, 4), 'a wrong value');
});
