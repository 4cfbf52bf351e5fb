// Rules of the tank battle, run inside the page by the pack test.

function tanksEmptyMap() { var m = []; for (var i = 0; i < RulesTanks.N * RulesTanks.N; i++) m.push(0); return m; }

Kit.test('a fast shell stops at the first wall it meets, even over a long frame step', function () {
    var T = RulesTanks, N = T.N, C = T.C;
    // Row 10 of bricks at columns 6 and 7 (the shell flies up the line between them), steel at row 5.
    var cases = [['brick', T.BRICK, 'wall'], ['steel', T.STEEL, 'steel']];
    // The same wall turned on its side (columns ↔ rows), with the shell flying left.
    function at(across, along, flip) { return flip ? across * N + along : along * N + across; }
    cases.forEach(function (c) {
        [false, true].forEach(function (flip) {
            var m = tanksEmptyMap(), name = c[0] + (flip ? ' sideways' : '');
            m[at(6, 10, flip)] = m[at(7, 10, flip)] = c[1];
            m[at(7, 5, flip)] = T.STEEL;
            var s = flip ? {x: 15 * C, y: 7 * C, dir: 'left', speed: 400} : {x: 7 * C, y: 15 * C, dir: 'up', speed: 400};
            var hit = T.shellStep(s, 0.5, m, [], []), pos = flip ? s.x : s.y;
            Kit.assertEqual(hit && hit.kind, c[2], name);
            Kit.assert(pos > 10 * C && pos < 11 * C + 6, name + ' stopped at the wall, at ' + pos);
            if (c[1] === T.BRICK) Kit.assertEqual([hit.broke, m[at(6, 10, flip)], m[at(7, 10, flip)]], [2, 0, 0], name + ': both bricks of the pair break');
            else Kit.assertEqual(m[at(7, 10, flip)], T.STEEL, name + ': steel stands');
        });
    });
});

Kit.test('a shell flies over water and through trees, and meets a tank or an oncoming shell', function () {
    var T = RulesTanks, N = T.N, C = T.C, m = tanksEmptyMap();
    m[10 * N + 6] = T.WATER; m[10 * N + 7] = T.TREES;
    var s = {x: 7 * C, y: 15 * C, dir: 'up', speed: 400};
    Kit.assertEqual(T.shellStep(s, 0.3, m, [], []), null);
    var tank = {x: 7 * C, y: 2 * C, side: 'e'};
    var hit = T.shellStep(s, 0.5, m, [tank], []);
    Kit.assert(hit && hit.kind === 'tank' && hit.tank === tank, 'tank hit');
    var a = {x: 100, y: 300, dir: 'right', speed: 600, side: 'p'}, b = {x: 200, y: 300, dir: 'left', speed: 600, side: 'e'};
    var r = T.shellStep(a, 0.1, m, [], [a, b]);
    Kit.assert(r === null || r.kind === 'shell', 'no wall');
    // 60 px a step each, 100 px apart: the second shell's step crosses the first one's place.
    r = r || T.shellStep(b, 0.1, m, [], [a, b]);
    Kit.assert(r && r.kind === 'shell', 'shells meet');
});

Kit.test('tanks: walls, water and the edge block; a two-cell gap lets one through', function () {
    var T = RulesTanks, N = T.N, C = T.C, m = tanksEmptyMap();
    m[5 * N + 4] = T.STEEL; m[5 * N + 7] = T.STEEL; m[12 * N + 12] = T.WATER; m[12 * N + 3] = T.TREES;
    var cases = [[6 * C, 5 * C + 10, true], [5 * C, 5 * C + 10, false], [12 * C, 12 * C, false], [3 * C, 12 * C, true], [10, 100, false], [T.FIELD - 18, 100, true]];
    cases.forEach(function (c) { Kit.assertEqual(T.tankFits(m, c[0], c[1]), c[2], JSON.stringify(c)); });
});

Kit.test('every level walls the flag in with bricks and leaves the spawn places clear', function () {
    var T = RulesTanks, N = T.N;
    for (var level = 1; level <= T.LEVELS.length; level++) {
        var m = T.buildMap(level);
        Kit.assertEqual([m[24 * N + 12], m[25 * N + 13]], [T.BASE, T.BASE], 'flag ' + level);
        Kit.assertEqual([m[23 * N + 12], m[24 * N + 11], m[25 * N + 14]], [T.BRICK, T.BRICK, T.BRICK], 'wall ' + level);
        T.SPAWNS.concat([T.PLAYER]).forEach(function (s) {
            Kit.assert(T.tankFits(m, s[0] * T.C, s[1] * T.C), 'spawn ' + s + ' on level ' + level);
        });
    }
});
