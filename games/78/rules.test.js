// Rules of 响应式翻牌, run inside the game page by the pack test.

Kit.test('the board grows each level and always has room for its cards', function () {
    var sizes = [[1280, 640], [400, 260], [260, 700], [3840, 2100]];
    for (var l = 1; l <= Layout78.PAIRS.length; l++) {
        if (l > 1) Kit.assert(Layout78.PAIRS[l - 1] > Layout78.PAIRS[l - 2], 'level ' + l + ' does not grow');
        sizes.forEach(function (s) {
            var n = Layout78.PAIRS[l - 1] * 2, gr = Layout78.grid(n, s[0], s[1]);
            Kit.assert(gr.cols * gr.rows >= n, n + ' cards in ' + gr.cols + '×' + gr.rows);
            Kit.assert(gr.cols * gr.rows - n < gr.cols, 'an empty row for ' + n + ' cards');
        });
    }
});

Kit.test('the grid follows the window shape', function () {
    var wide = Layout78.grid(12, 1600, 400), tall = Layout78.grid(12, 400, 1600);
    Kit.assert(wide.cols > wide.rows, 'wide window: ' + wide.cols + '×' + wide.rows);
    Kit.assert(tall.rows > tall.cols, 'tall window: ' + tall.cols + '×' + tall.rows);
});

Kit.test('a missed pair shows until hidden or the next flip', function () {
    var b = {faces: [0, 1, 1, 0], matched: [false, false, false, false], open: []};
    Memory.flip(b, 0);
    Kit.assertEqual(Memory.flip(b, 1), 'miss');
    Kit.assertEqual(Memory.flip(b, 2), 'first');
    Kit.assertEqual(Memory.flip(b, 1), 'match');
    Kit.assertEqual(Memory.flip(b, 2), 'ignored');
});
