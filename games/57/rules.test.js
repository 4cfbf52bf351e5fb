// Rules of the pocket cube, run inside the game page by the pack test. The cube itself
// (kit/genre/cube.js) is tested with game 5, which plays on the same file.

Kit.test('levels scramble more and the turn budget always covers undoing the scramble', function () {
    for (var l = 1; l <= Pocket.LEVELS; l++) {
        Kit.assert(Pocket.budget(l) >= Pocket.scrambleLength(l) + 4, 'level ' + l + ' budget too small');
        if (l > 1) Kit.assert(Pocket.scrambleLength(l) >= Pocket.scrambleLength(l - 1), 'level ' + l + ' is easier');
    }
});
