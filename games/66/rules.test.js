// Rules of the classic shooter and of the shared plane engine, run inside the page by the pack test.

function classicWorld() {
    var cfg = RulesClassicPlanes.cfg, w = Planes.newWorld(cfg, {level: 1, kills: 0, lives: 1, bombs: 0, power: 1}, 7);
    w.spawnT = 1e9;          // no new enemies: only what the case puts there
    w.player.gun = 1e9;      // and no new shots
    w.player.inv = 0;
    return {cfg: cfg, w: w};
}

Kit.test('a fast shot hits what it passes at a large frame step, and only that', function () {
    // [shot x offset from the enemy, shot speed, frame step, hit?]
    var cases = [[0, 760, 1 / 60, true], [0, 3000, 0.05, true], [20, 3000, 0.05, true], [40, 3000, 0.05, false], [0, 3000, 0.001, false]];
    cases.forEach(function (c, i) {
        var s = classicWorld(), w = s.w;
        var f = Planes.addFoe(w, s.cfg, 'small', 200, 300);
        f.vy = 0;
        // The shot starts just below the enemy, out of reach, and flies straight up through it.
        w.shots.push({x: 200 + c[0], y: 300 + f.r + 14, vx: 0, vy: -c[1], r: 4});
        Planes.step(w, s.cfg, c[2], {});
        Kit.assertEqual(w.foes.length === 0, c[3], 'case ' + i);
        if (c[3]) Kit.assertEqual(w.points, 10, 'points of case ' + i);
    });
});

Kit.test('an enemy flying into the plane ends the one-life round even at a large step', function () {
    var s = classicWorld(), w = s.w, p = w.player;
    var f = Planes.addFoe(w, s.cfg, 'mid', p.x, p.y - 70);
    f.vy = 2400;    // 120 units in one step of 0.05 s: from above the plane to below it
    Planes.step(w, s.cfg, 0.05, {});
    Kit.assert(w.over, 'the round ends');
    Kit.assertEqual(w.lives, 0);
});

Kit.test('bigger enemies become more common with the level', function () {
    var k = RulesClassicPlanes.pickKind;
    Kit.assertEqual([k(1, 0), k(1, 0.05), k(1, 0.2), k(5, 0.05), k(5, 0.2), k(5, 0.5), k(20, 0.1)],
                    ['mid', 'mid', 'small', 'big', 'mid', 'small', 'big']);
});

Kit.test('the level rises every twenty seconds and the enemies come faster', function () {
    var s = classicWorld(), w = s.w;
    for (var i = 0; i < 41 * 20; i++) Planes.step(w, s.cfg, 0.05, {});
    Kit.assertEqual(w.level, 3);
    Kit.assert(Planes.spawnGap(3) < Planes.spawnGap(1) && Planes.spawnGap(100) >= 0.28, 'gap shrinks to its floor');
});
