// Rules of the space shooter: formations, lives, bombs and levels.

function spaceWorld(stats) {
    var cfg = RulesSpacePlanes.cfg, w = Planes.newWorld(cfg, stats || {level: 1, kills: 0, lives: 3, bombs: 3, power: 1}, 5);
    w.spawnT = 1e9;
    w.player.gun = 1e9;
    w.player.inv = 0;
    return {cfg: cfg, w: w};
}

Kit.test('formations: gunship, line, V and snake, larger at higher levels', function () {
    var f = RulesSpacePlanes.formation;
    Kit.assertEqual(f(1, 0.1, 240).map(function (s) { return s.kind; }), ['gunship']);
    Kit.assertEqual(f(1, 0.5, 240).length, 4);
    Kit.assertEqual(f(8, 0.9, 240).length, 7);
    var v = f(1, 0.7, 240);
    Kit.assert(v[0].y < v[1].y && v[3].y < v[2].y, 'a V points down: its middle leads');
    Kit.assertEqual(f(1, 0.95, 240).every(function (s) { return s.path === 'sine' && s.x === 240; }), true);
});

Kit.test('a hit costs a life, the blinking after it protects, the last life ends the round', function () {
    var s = spaceWorld({level: 1, kills: 0, lives: 2, bombs: 0, power: 1}), w = s.w, p = w.player;
    w.bullets.push({x: p.x, y: p.y - 30, vx: 0, vy: 1200, r: 5});
    w.bullets.push({x: p.x + 4, y: p.y - 40, vx: 0, vy: 1200, r: 5});
    Planes.step(w, s.cfg, 0.05, {});
    Kit.assertEqual([w.lives, w.over, w.bullets.length], [1, false, 0]);
    p.inv = 0;
    w.bullets.push({x: p.x, y: p.y - 30, vx: 0, vy: 1200, r: 5});
    Planes.step(w, s.cfg, 0.05, {});
    Kit.assertEqual([w.lives, w.over], [0, true]);
});

Kit.test('a bomb clears the bullets, wrecks the enemies on screen and is used up', function () {
    var s = spaceWorld({level: 1, kills: 0, lives: 3, bombs: 1, power: 1}), w = s.w;
    Planes.addFoe(w, s.cfg, 'dart', 100, 200);
    Planes.addFoe(w, s.cfg, 'gunship', 300, 200);
    Planes.addFoe(w, s.cfg, 'dart', 100, -300);     // not on screen yet
    w.bullets.push({x: 10, y: 10, vx: 0, vy: 0, r: 5});
    Kit.assert(Planes.bomb(w, s.cfg), 'first bomb');
    Kit.assertEqual([w.bombs, w.bullets.length, w.foes.filter(function (f) { return !f.dead; }).length, w.points], [0, 0, 1, 60]);
    Kit.assert(!Planes.bomb(w, s.cfg), 'no bomb left');
});

Kit.test('the level\'s quota of kills brings the mothership once the sky is clear; downing it raises the level', function () {
    var s = spaceWorld({level: 2, kills: RulesSpacePlanes.bossAfter(2) - 1, lives: 3, bombs: 0, power: 1}), w = s.w;
    var f = Planes.addFoe(w, s.cfg, 'dart', 240, 300);
    f.vy = 0;
    w.shots.push({x: 240, y: 330, vx: 0, vy: -820, r: 4});
    Planes.step(w, s.cfg, 0.05, {});
    Planes.step(w, s.cfg, 0.05, {});
    Kit.assertEqual([w.level, !!w.boss, w.boss && w.boss.type], [2, true, 1], 'the second level\'s mothership is the star core');
    w.boss.hp = 1;
    w.boss.y = 300; w.boss.vy = 0;
    w.shots.push({x: w.boss.x, y: 300 + 80, vx: 0, vy: -820, r: 4});
    Planes.step(w, s.cfg, 0.05, {});
    Kit.assertEqual([w.level, w.kills, w.boss], [3, 0, null]);
});

Kit.test('a mine shot down bursts into a ring of bullets; a bombed one does not', function () {
    var s = spaceWorld({level: 2, kills: 0, lives: 3, bombs: 1, power: 1}), w = s.w;
    var m = Planes.addFoe(w, s.cfg, 'mine', 100, 200);
    m.vy = 0; m.hp = 1;
    w.shots.push({x: 100, y: 230, vx: 0, vy: -820, r: 4});
    Planes.step(w, s.cfg, 0.05, {});
    Kit.assertEqual(w.bullets.length, RulesSpacePlanes.cfg.foes.mine.burst);
    w.bullets = [];
    Planes.addFoe(w, s.cfg, 'mine', 300, 200).hp = 1;
    Planes.bomb(w, s.cfg);
    Kit.assertEqual(w.bullets.length, 0);
});
