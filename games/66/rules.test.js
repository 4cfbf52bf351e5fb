// Rules of the classic shooter and of the shared plane engine as it uses them, run inside the page
// by the pack test.

function classicWorld(stats) {
    var cfg = RulesClassicPlanes.cfg, w = Planes.newWorld(cfg, stats || {level: 1, kills: 0, lives: 3, bombs: 0, power: 1}, 7);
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
        var f = Planes.addFoe(w, s.cfg, 'scout', 200, 300);
        f.vy = 0;
        w.shots.push({x: 200 + c[0], y: 300 + f.r + 14, vx: 0, vy: -c[1], r: 4});
        Planes.step(w, s.cfg, c[2], {});
        Kit.assertEqual(w.foes.length === 0, c[3], 'case ' + i);
        if (c[3]) Kit.assertEqual(w.points, 10, 'points of case ' + i);
    });
});

Kit.test('three planes: a hit costs one and a gun, the third hit ends the run', function () {
    var s = classicWorld({level: 1, kills: 0, lives: 3, bombs: 0, power: 3}), w = s.w, p = w.player;
    // [lives after the hit, guns after it, over?]
    var cases = [[2, 2, false], [1, 1, false], [0, 1, true]];
    cases.forEach(function (c, i) {
        p.inv = 0;
        w.bullets.push({x: p.x, y: p.y - 40, vx: 0, vy: 1600, r: 5});    // through the plane in one step
        Planes.step(w, s.cfg, 0.05, {});
        Kit.assertEqual([w.lives, w.power, w.over], c, 'hit ' + (i + 1));
    });
});

Kit.test('each kind has its own volley, and each sheet\'s boss its own pattern', function () {
    var V = RulesClassicPlanes.volley;
    // [kind, stage, phase, bullets]
    var cases = [['scout', 1, 1, 0], ['weaver', 1, 1, 1], ['gunner', 1, 1, 1], ['heavy', 1, 1, 3],
                 ['boss', 1, 0, 7], ['boss', 1, 1, 2], ['boss', 2, 0, 5], ['boss', 2, 1, 12], ['boss', 3, 0, 4], ['boss', 3, 1, 4],
                 ['boss', 4, 0, 9]];
    cases.forEach(function (c) { Kit.assertEqual(V(c[0], c[1], c[2], 240, 100, 240, 600).length, c[3], c.slice(0, 3).join(' ')); });
    // a weaver drops its shot straight down; a gunner aims at the player
    var down = V('weaver', 1, 1, 100, 100, 400, 600)[0], aimed = V('gunner', 1, 1, 100, 100, 400, 400)[0];
    Kit.assert(down[0] === 0 && down[1] > 0, 'weaver straight down');
    Kit.assert(Math.abs(aimed[0] - aimed[1]) < 1e-6 && aimed[0] > 0, 'gunner aims along the diagonal');
    // the fortress's spiral turns from one volley to the next
    Kit.assert(JSON.stringify(V('boss', 3, 1, 0, 0, 0, 1)) !== JSON.stringify(V('boss', 3, 2, 0, 0, 0, 1)), 'the spiral turns');
});

Kit.test('the sheets send different mixes of enemies, heavier as the laps go on', function () {
    var k = RulesClassicPlanes.pickKind;
    function mix(stage) {
        var c = {scout: 0, weaver: 0, gunner: 0, heavy: 0};
        for (var i = 0; i < 100; i++) c[k(stage, (i + 0.5) / 100)]++;
        return [c.scout, c.weaver, c.gunner, c.heavy];
    }
    Kit.assertEqual(mix(1), [55, 35, 8, 2]);
    Kit.assertEqual(mix(2), [39, 15, 40, 6]);
    Kit.assertEqual(mix(3), [30, 30, 18, 22]);
    Kit.assert(mix(6)[3] > mix(3)[3] && mix(4)[2] > mix(1)[2], 'the second lap is heavier');
});

Kit.test('a stage stops sending enemies at its quota, the boss comes once the sky is clear, and downing it opens the next stage', function () {
    var R = RulesClassicPlanes, s = classicWorld({level: 2, kills: R.quota(2) - 1, lives: 3, bombs: 0, power: 1}), w = s.w;
    w.spawnT = 0;
    Planes.step(w, s.cfg, 0.01, {});
    Kit.assert(w.foes.length > 0 && !w.boss, 'short of the quota enemies still come');
    w.foes = [];
    w.kills = R.quota(2);
    w.spawnT = 0;
    Planes.step(w, s.cfg, 0.01, {});
    Kit.assert(w.boss && w.foes.length === 1, 'the boss alone comes at the quota');
    w.boss.hp = 1;
    w.shots.push({x: w.boss.x, y: w.boss.y + 20, vx: 0, vy: -10, r: 4});
    Planes.step(w, s.cfg, 0.01, {});
    Kit.assertEqual([w.level, w.kills, !!w.boss], [3, 0, false]);
    Kit.assert(w.items.length === 2, 'the boss drops two power-ups');
});

Kit.test('saved rounds: today\'s come back as they were, older one-life saves get three planes, damaged ones are refused', function () {
    var f = RulesClassicPlanes.fromSave;
    // [saved, expected lives (or null: refused)]
    var cases = [
        [{level: 4, kills: 3, lives: 1, bombs: 0, power: 1}, 3],
        [{level: 4, kills: 3, lives: 1, bombs: 2, power: 3, version: 2, rapid: 4}, 1],
        [{level: 2, kills: 5, lives: 4, bombs: 0, power: 5, version: 2}, 4],
        [{level: 0, kills: 0, lives: 1, bombs: 0, power: 1}, null],
        [{level: 1, kills: 0, lives: 0, bombs: 0, power: 1, version: 2}, null],
        [{level: 1, kills: 0, lives: 2, bombs: 0}, null],
        [null, null], ['x', null]
    ];
    cases.forEach(function (c, i) {
        var r = f(c[0]);
        Kit.assertEqual(r ? r.lives : null, c[1], 'case ' + i);
    });
    Kit.assertEqual(f({level: 1, kills: 500, lives: 3, bombs: 0, power: 1}).kills, RulesClassicPlanes.quota(1), 'kills past the quota');
});

Kit.test('the plane takes a rapid-fire item it touches and leaves the others to the shared engine', function () {
    var s = classicWorld(), w = s.w, p = w.player;
    // [item kind, distance from the plane, taken here?]
    var cases = [['rapid', 0, true], ['rapid', 30, true], ['rapid', 60, false], ['power', 0, false], ['shield', 10, false]];
    cases.forEach(function (c) {
        w.items = [{kind: c[0], x: p.x + c[1], y: p.y, t: 0}];
        Kit.assertEqual([RulesClassicPlanes.takeRapid(w), w.items.length], [c[2], c[2] ? 0 : 1], c[0] + ' at ' + c[1]);
    });
});

Kit.test('the top line keeps stage, score and planes apart at any number of planes', function () {
    // [lives, icons drawn, count shown]
    [[1, 1, null], [3, 3, null], [4, 1, '×4'], [5, 1, '×5']].forEach(function (c) {
        var z = RulesClassicPlanes.hudZones(c[0]);
        Kit.assertEqual([z.icons.length, z.count && z.count.text], [c[1], c[2]], c[0] + ' lives');
        Kit.assert(z.stage.x1 + 8 <= z.score.x0, 'stage and score apart');
        Kit.assert(z.score.x1 + 12 <= z.lives.x0, c[0] + ' lives: the planes start at ' + z.lives.x0 + ', the score ends at ' + z.score.x1);
        z.icons.forEach(function (x, i) {
            Kit.assert(x - z.iconHalf >= z.lives.x0 && x + z.iconHalf <= RulesClassicPlanes.W, 'icon ' + i + ' inside its zone');
            if (i) Kit.assert(z.icons[i - 1] - x >= 2 * z.iconHalf, 'icons ' + i + ' apart');
        });
        if (z.count) Kit.assert(z.count.x1 <= z.icons[0] - z.iconHalf, 'the count beside its icon');
    });
});
