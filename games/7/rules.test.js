// Rules of 蜘蛛纸牌, run inside the game page by the pack test.

function spiderCard(r, s, up) { return {r: r, s: s, up: up !== false}; }
// A table from short column descriptions: 'x' is a face-down card, '5h' a face-up five of hearts
// (suits s h c d are 0 1 2 3).
function spiderTable(cols, stock) {
    var st = {cols: [], stock: stock || [], done: [], moves: 0, score: 500};
    for (var c = 0; c < 10; c++) {
        st.cols.push((cols[c] || []).map(function (t) { return t === 'x' ? spiderCard(7, 0, false) : spiderCard(Number(t.slice(0, -1)), 'shcd'.indexOf(t.slice(-1))); }));
    }
    return st;
}

Kit.test('the deal: 54 cards in ten columns, ten face up, fifty in stock', function () {
    [1, 2, 4].forEach(function (suits) {
        var st = RulesSpider.deal(suits, Kit.rng(suits * 11));
        Kit.assertEqual(st.cols.map(function (c) { return c.length; }), [6, 6, 6, 6, 5, 5, 5, 5, 5, 5], suits + ' suits: column sizes');
        Kit.assertEqual(st.cols.map(function (c) { return c.filter(function (x) { return x.up; }).length; }), [1, 1, 1, 1, 1, 1, 1, 1, 1, 1], 'only the last card face up');
        Kit.assert(st.cols.every(function (c) { return c[c.length - 1].up; }), 'the face-up card is the last one');
        Kit.assertEqual(st.stock.length, 50, 'stock');
        // Every card of the chosen suits appears 8 / suits times.
        var all = st.stock.concat.apply(st.stock, st.cols), count = {};
        all.forEach(function (x) { count[x.s + ':' + x.r] = (count[x.s + ':' + x.r] || 0) + 1; });
        Kit.assertEqual(Object.keys(count).length, 13 * suits, suits + ' suits: distinct cards');
        Kit.assert(Object.keys(count).every(function (k) { return count[k] === 8 / suits; }), suits + ' suits: copies');
    });
});

Kit.test('dealing a row puts one face-up card on every column, never onto a gap', function () {
    var st = RulesSpider.deal(1, Kit.rng(3));
    Kit.assert(RulesSpider.dealRow(st), 'deal refused');
    Kit.assertEqual(st.stock.length, 40);
    Kit.assertEqual(st.cols.map(function (c) { return c.length; }), [7, 7, 7, 7, 6, 6, 6, 6, 6, 6]);
    Kit.assert(st.cols.every(function (c) { return c[c.length - 1].up; }), 'new cards face up');
    st.cols[3] = [];
    Kit.assert(!RulesSpider.canDeal(st) && !RulesSpider.dealRow(st), 'dealt with an empty column');
    Kit.assertEqual(st.stock.length, 40, 'a refused deal takes nothing');
});

Kit.test('a run moves only when it is one suit in sequence, onto the next higher card', function () {
    var st = spiderTable([['x', '9h', '8s', '7s'], ['x', '7s', '6h'], ['9c'], ['8d'], []]);
    Kit.assertEqual(RulesSpider.runStart(st, 0), 2, 'run stops at the suit change');
    Kit.assertEqual(RulesSpider.runStart(st, 1), 2, 'mixed suits are not one run');
    var cases = [
        [0, 2, 2, true, '8-7 of one suit onto a 9 of another suit'],
        [0, 1, 2, false, '9-8-7 with two suits cannot move together'],
        [0, 3, 3, true, 'a single 7 onto an 8'],
        [0, 2, 3, false, 'an 8 onto an 8'],
        [1, 1, 3, false, 'mixed 7-6 cannot move as one'],
        [0, 2, 4, true, 'any run onto an empty column'],
        [0, 0, 4, false, 'a face-down card never moves']
    ];
    cases.forEach(function (c) { Kit.assertEqual(RulesSpider.canMove(st, c[0], c[1], c[2]), c[3], c[4]); });
    Kit.assert(RulesSpider.move(st, 0, 2, 2), 'move refused');
    Kit.assertEqual(st.cols[2].map(function (x) { return x.r; }), [9, 8, 7], 'run landed');
    Kit.assertEqual(st.cols[0].length, 2, 'run left');
    Kit.assert(RulesSpider.move(st, 0, 1, 4) && st.cols[0][0].up, 'the uncovered card turns face up');
});

Kit.test('a finished king-to-ace run of one suit leaves the table', function () {
    var run = [];
    for (var r = 13; r >= 2; r--) run.push(r + 'h');
    var st = spiderTable([['x'].concat(run), ['1h']]);
    Kit.assert(RulesSpider.move(st, 1, 0, 0), 'ace refused');
    Kit.assertEqual(st.done, [1], 'run collected');
    Kit.assertEqual(st.cols[0].length, 1, 'only the face-down card stays');
    Kit.assert(st.cols[0][0].up, 'and it turns up');
    Kit.assertEqual(st.score, 500 - 1 + 100, 'one move, one run');
    var mixed = spiderTable([run.slice(0, 11).concat(['2c']), ['1h']]);
    RulesSpider.move(mixed, 1, 0, 0);
    Kit.assertEqual(mixed.done, [], 'a run with another suit stays');
});

Kit.test('a damaged saved table is refused', function () {
    var st = RulesSpider.deal(2, Kit.rng(5));
    Kit.assert(RulesSpider.valid(st), 'fresh deal');
    st.stock.pop();
    Kit.assert(!RulesSpider.valid(st), 'a card missing');
    Kit.assert(!RulesSpider.valid({cols: 'x'}), 'wrong shape');
});

// What a move gains, measured on the table alone: cards on the next higher card of their suit, of
// any suit, face-down cards and empty columns.
function spiderGain(st) {
    var m = {suited: 0, ordered: 0, down: 0, empty: 0};
    st.cols.forEach(function (col) {
        if (!col.length) m.empty++;
        col.forEach(function (c, i) {
            if (!c.up) m.down++;
            var u = col[i - 1];
            if (u && u.up && c.up && u.r === c.r + 1) { m.ordered++; if (u.s === c.s) m.suited++; }
        });
    });
    return m;
}

Kit.test('every hint makes progress: a suit joined, a card turned, a column emptied or a sequence made', function () {
    // From one 7 to another 7: neither move is a hint; a 6 of hearts onto the 7 of hearts is.
    var st = spiderTable([['x', '7s', '6s', '5s'], ['x', '7s'], ['x', '7c', '6h'], ['x', '7h'], ['9d']]);
    var got = RulesSpider.hints(st).map(function (h) { return [h.from, h.idx, h.to]; });
    Kit.assert(!got.some(function (h) { return h[0] === 0 && h[2] === 1; }), 'hint moves a run between two 7s of spades');
    Kit.assert(!got.some(function (h) { return h[0] === 2 && h[2] === 1; }), 'hint moves a 6 of hearts between two 7s of other suits');
    Kit.assert(got.some(function (h) { return h[0] === 2 && h[1] === 2 && h[2] === 3; }), 'no hint to join the hearts');
    // The same over played tables of every suit count.
    [1, 2, 4].forEach(function (suits) {
        for (var seed = 1; seed <= 12; seed++) {
            var t = RulesSpider.deal(suits, Kit.rng(seed * 7 + suits)), rng = Kit.rng(seed);
            for (var step = 0; step < 60; step++) {
                var list = RulesSpider.hints(t);
                list.forEach(function (h) {
                    var copy = JSON.parse(JSON.stringify(t)), a = spiderGain(copy);
                    Kit.assert(RulesSpider.move(copy, h.from, h.idx, h.to), 'hint not a legal move');
                    var b = spiderGain(copy);
                    var gain = copy.done.length > t.done.length || b.suited > a.suited || b.down < a.down || b.empty > a.empty ||
                        (b.ordered > a.ordered && b.suited >= a.suited);
                    Kit.assert(gain, suits + ' suits, seed ' + seed + ': hint ' + JSON.stringify(h) + ' gains nothing');
                });
                if (list.length && rng() < 0.8) { var h = list[rng.int(Math.min(3, list.length))]; RulesSpider.move(t, h.from, h.idx, h.to); }
                else if (!RulesSpider.dealRow(t)) break;
            }
        }
    });
});

Kit.test('the won table lays out every finished run, king to ace of its suit', function () {
    var won = spiderTable([]);
    won.done = [0, 1, 0, 1, 2, 3, 2, 3];
    var runs = RulesSpider.finale(won);
    Kit.assertEqual(runs.length, 8, 'runs');
    runs.forEach(function (run, k) {
        Kit.assertEqual(run.map(function (c) { return c.r; }), [13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1], 'run ' + k);
        Kit.assert(run.every(function (c) { return c.s === won.done[k] && c.up; }), 'run ' + k + ' suit or face');
    });
    Kit.assert(RulesSpider.won(won), 'a table with eight runs is won');
});
