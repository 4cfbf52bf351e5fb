// Rules of 小人推箱子, run inside the game page by the pack test.

function playSoko(L, s, moves) {
    var names = {l: 'left', r: 'right', u: 'up', d: 'down'};
    for (var i = 0; i < moves.length; i++) if (!SokoRules.step(L, s, names[moves[i]])) return false;
    return true;
}

Kit.test('every level can be solved with the game\'s own rules', function () {
    var solutions = [
        'rr',
        'lldrurrdrdl',
        'lulldldrrurrdl',
        'uululldrrurdrurrdll',
        'ruruululdllddrruruuld',
        'lldrurrruulllddlddrulurrrdrullldrr',
        'luuluurdrrrrurdlllddrrlldlluulurrrrr',
        'uluurrrrdddrruldluluulllddrrrrdrrululduullldldrrr',
        'drrrurruullddldllurrruurrdlulduldd',
        'luuuudrrruuldddurrdldluddllluuluruur',
    ];
    Kit.assertEqual(solutions.length, LEVELS.length);
    LEVELS.forEach(function (rows, n) {
        var L = SokoRules.parse(rows), s = SokoRules.start(L);
        Kit.assertEqual(L.boxes.length, L.goal.filter(Boolean).length, 'crates and targets of level ' + (n + 1));
        Kit.assert(!SokoRules.solved(L, s), 'level ' + (n + 1) + ' starts solved');
        Kit.assert(playSoko(L, s, solutions[n]), 'a step of level ' + (n + 1) + ' was refused');
        Kit.assert(SokoRules.solved(L, s), 'level ' + (n + 1) + ' not solved');
    });
});

Kit.test('one crate at a time, never into a wall', function () {
    var L = SokoRules.parse(['#######',
                             '#@$$ .#',
                             '#$   .#',
                             '#.#####',
                             '#######']);
    var s = SokoRules.start(L);
    Kit.assertEqual(SokoRules.step(L, s, 'right'), null, 'pushed two crates');
    Kit.assertEqual(SokoRules.step(L, s, 'down'), {pushed: 2}, 'a free crate');
    Kit.assertEqual(s.boxes[2], 22);
    Kit.assertEqual(SokoRules.step(L, s, 'down'), null, 'pushed into a wall');
    Kit.assertEqual(SokoRules.step(L, s, 'left'), null, 'walked into a wall');
    Kit.assertEqual([s.player, s.moves, s.pushes], [15, 1, 1]);
});

Kit.test('undo takes back walks and pushes exactly, back to the start', function () {
    var L = SokoRules.parse(LEVELS[3]), s = SokoRules.start(L);
    var snapshots = [JSON.stringify([s.player, s.boxes, s.moves, s.pushes])];
    var names = {l: 'left', r: 'right', u: 'up', d: 'down'}, path = 'uululldrrurdrurrdll';
    for (var i = 0; i < path.length; i++) {
        SokoRules.step(L, s, names[path[i]]);
        snapshots.push(JSON.stringify([s.player, s.boxes, s.moves, s.pushes]));
    }
    Kit.assert(s.pushes > 0, 'the path pushes');
    for (var k = snapshots.length - 2; k >= 0; k--) {
        Kit.assert(SokoRules.undo(s), 'undo refused');
        Kit.assertEqual(JSON.stringify([s.player, s.boxes, s.moves, s.pushes]), snapshots[k], 'after undo to step ' + k);
    }
    Kit.assert(!SokoRules.undo(s), 'undo past the start');
});

Kit.test('a stored state that does not fit the level is refused', function () {
    var L = SokoRules.parse(LEVELS[0]), good = SokoRules.start(L);
    Kit.assert(SokoRules.validState(L, good), 'start state');
    Kit.assert(!SokoRules.validState(L, Object.assign({}, good, {player: 0})), 'player in a wall');
    Kit.assert(!SokoRules.validState(L, Object.assign({}, good, {boxes: []})), 'crate missing');
    Kit.assert(!SokoRules.validState(L, Object.assign({}, good, {boxes: [good.player]})), 'crate under the player');
    Kit.assert(!SokoRules.validState(L, null), 'nothing');
});

Kit.test('after the last level the next run opens at level 1; a middle level goes on', function () {
    // A stand-in for the game object: options and storage in memory, the end of the run noted.
    function stub() {
        var g = {score: 0, options: {}, ended: null, kept: {}};
        g.setOption = function (k, v) { g.options[k] = v; };
        g.store = {set: function (k, v) { g.kept[k] = v; }, get: function (k) { return g.kept[k]; }};
        g.over = function (r) { g.ended = r; };
        return g;
    }
    var last = stub(), n = LEVELS.length;
    last.options.level = n;
    Kit.assertEqual(SokoRules.cleared(last, n, n, 12), 0, 'the run goes on past the last level');
    Kit.assert(last.ended && last.ended.win, 'the run is not won');
    Kit.assertEqual(Levels.start(last, n), 1, 'play again reopens the last level');
    var mid = stub();
    Kit.assertEqual(SokoRules.cleared(mid, 3, 3, 20), 4, 'level 4 not unlocked');
    Kit.assert(!mid.ended, 'a middle level ends the run');
});

Kit.test('a finished level stays in view before the next one starts', function () {
    var it = SokoRules.interlude(), seen = [], starts = 0;
    for (var t = 0; t < 6; t += 0.05) { seen.push(Levels.stage(it)); if (Levels.advance(it, 0.05)) starts++; }
    Kit.assert(seen.slice(0, 16).every(function (s) { return s === 'finished'; }), 'the finished level shows under 0.8 s');
    Kit.assert(seen.indexOf('banner') > 0 && seen[seen.length - 1] === 'done', 'no banner, or no end: ' + seen.join(' '));
    Kit.assertEqual(starts, 1, 'the next level set up once');
    var skipped = SokoRules.interlude();
    Levels.skip(skipped);
    Kit.assertEqual([Levels.stage(skipped), Levels.advance(skipped, 0.01)], ['banner', true], 'a tap goes on to the banner');
});
