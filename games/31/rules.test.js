// Rules of the power-up shooter: guns by power, items, the boss and the levels.

function skyWorld(stats) {
    var cfg = RulesPlanes2.cfg, w = Planes.newWorld(cfg, stats || {level: 1, kills: 0, lives: 3, bombs: 2, power: 1}, 9);
    w.spawnT = 1e9;
    w.player.gun = 1e9;
    w.player.inv = 0;
    return {cfg: cfg, w: w};
}

Kit.test('each power level adds a gun, and the count stops at five', function () {
    Kit.assertEqual([0, 1, 2, 3, 4, 5, 9].map(function (p) { return Planes.pattern(p).length; }), [1, 1, 2, 3, 4, 5, 5]);
});

Kit.test('items: a gun, a shield that takes one hit, a bomb, a life; a hit costs a gun', function () {
    var s = skyWorld({level: 1, kills: 0, lives: 2, bombs: 0, power: 2}), w = s.w, p = w.player;
    ['power', 'shield', 'bomb', 'life'].forEach(function (k, i) { w.items.push({kind: k, x: p.x, y: p.y - 10 - i, t: 0}); });
    Planes.step(w, s.cfg, 0.02, {});
    Kit.assertEqual([w.power, w.bombs, w.lives, p.shield > 7], [3, 1, 3, true]);
    w.bullets.push({x: p.x, y: p.y - 20, vx: 0, vy: 600, r: 5});
    Planes.step(w, s.cfg, 0.05, {});
    Kit.assertEqual([w.lives, w.power, p.shield], [3, 3, 0], 'the shield took it');
    p.inv = 0;
    w.bullets.push({x: p.x, y: p.y - 20, vx: 0, vy: 600, r: 5});
    Planes.step(w, s.cfg, 0.05, {});
    Kit.assertEqual([w.lives, w.power], [2, 2]);
});

Kit.test('the boss comes once the kills are reached and the screen is clear; downing it opens the next level', function () {
    var s = skyWorld({level: 2, kills: RulesPlanes2.bossAfter(2) - 1, lives: 3, bombs: 0, power: 1}), w = s.w;
    var f = Planes.addFoe(w, s.cfg, 'small', 240, 300, {vy: 0});
    w.spawnT = 5;
    Planes.step(w, s.cfg, 0.02, {});
    Kit.assert(!w.boss, 'not while an enemy is left');
    f.hp = 0; f.dead = true; w.kills++;
    Planes.step(w, s.cfg, 0.02, {});
    Kit.assert(w.boss && w.boss.hp === 170 * 1.5, 'the boss of level 2 is stronger');
    w.boss.hp = 1;
    w.boss.y = 200;
    w.shots.push({x: w.boss.x, y: 300, vx: 0, vy: -800, r: 4});
    Planes.step(w, s.cfg, 0.05, {});
    Kit.assertEqual([w.level, w.kills, !!w.boss, w.items.length], [3, 0, false, 2]);
});

Kit.test('a damaged saved round is refused', function () {
    var ok = {level: 3, kills: 4, lives: 2, bombs: 1, power: 5};
    Kit.assert(Planes.validStats(ok), 'valid');
    [null, 5, {}, {level: 0, kills: 0, lives: 1, bombs: 0, power: 1}, {level: 2, kills: 0, lives: 0, bombs: 0, power: 1},
     {level: 2, kills: 0, lives: 1, bombs: 0, power: 6}, {level: 2.5, kills: 0, lives: 1, bombs: 0, power: 1},
     {level: '2', kills: 0, lives: 1, bombs: 0, power: 1}].forEach(function (d, i) { Kit.assert(!Planes.validStats(d), 'case ' + i); });
});
