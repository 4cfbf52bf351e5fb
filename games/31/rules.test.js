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

Kit.test('a drone item adds two straight guns beside the plane until it runs out', function () {
    var s = skyWorld({level: 1, kills: 0, lives: 3, bombs: 0, power: 1}), w = s.w, p = w.player;
    function volley() { w.shots = []; p.gun = 0; Planes.step(w, s.cfg, 0.001, {}); p.gun = 1e9; return w.shots.length; }
    Kit.assertEqual(volley(), 1);
    w.items.push({kind: 'drone', x: p.x, y: p.y, t: 0});
    Planes.step(w, s.cfg, 0.01, {});
    Kit.assertEqual([w.drone > 14, volley()], [true, 3]);
    Planes.step(w, s.cfg, 0.05, {});
    w.drone = 0.01;
    Planes.step(w, s.cfg, 0.05, {});
    Kit.assertEqual(volley(), 1, 'the drones are gone');
});

Kit.test('the three bosses take turns by level, and each fires faster once down to half strength', function () {
    Kit.assertEqual([1, 2, 3, 4].map(function (l) { return Planes.bossKind(RulesPlanes2.cfg, l).patterns[0]; }), ['fan', 'aimed', 'launch', 'fan']);
    var s = skyWorld({level: 3, kills: 0, lives: 3, bombs: 0, power: 1}), w = s.w;
    var b = Planes.addFoe(w, s.cfg, 'boss', 240, 130, {path: 'boss', phase: 0, type: 2});
    w.boss = b;
    function reload() { b.fire = 0.0001; w.bullets = []; Planes.step(w, s.cfg, 0.01, {}); return b.fire; }
    var calm = [reload(), reload(), reload()];
    b.hp = b.max / 2;
    var angry = [reload(), reload(), reload()];
    Kit.assert(b.angry && w.banner > 0 && Kit.t(Planes.bannerText(w)).length > 0, 'furious, and it is announced');
    angry.forEach(function (a, i) { Kit.assert(a < calm[i] * 0.8, 'volley ' + i + ' comes sooner: ' + a + ' vs ' + calm[i]); });
    Kit.assert(w.foes.some(function (f) { return f.kind === 'diver' && f.launched; }), 'the carrier launched divers');
});

Kit.test('the HUD and banners stay readable over the palest sky and a white cloud', function () {
    var look = RulesPlanes2.cfg.look, back = look.hudBack || Planes.HUD_BACK;
    ['#ffffff', '#9fd3ff'].forEach(function (under) {
        var plate = Kit.solid(back, under);
        [look.hud, look.text || '#ffffff'].forEach(function (ink) {
            Kit.assert(Kit.contrast(ink, plate) >= 4.5, ink + ' on ' + plate + ': ' + Kit.contrast(ink, plate));
        });
    });
});

Kit.test('the HUD line keeps level, score and lives apart at any lives and any growth of the HUD', function () {
    var W = RulesPlanes2.W;
    // [lives, icons drawn, count shown]
    [[1, 1, null], [3, 3, null], [4, 1, '×4'], [5, 1, '×5']].forEach(function (c) {
        [1, 1.5, 1.8, 2.2].forEach(function (hs) {
            var z = Planes.lifeIcons(W, c[0], hs), at = c[0] + ' lives at ×' + hs;
            Kit.assertEqual([z.icons.length, z.count && z.count.text], [c[1], c[2]], at);
            Kit.assert(z.level.x1 <= z.score.x0 && z.level.x1 - z.level.x0 >= 80, at + ': room for the level');
            Kit.assert(z.score.x1 + 10 <= z.x0, at + ': the lives start at ' + z.x0 + ', the score ends at ' + z.score.x1);
            z.icons.forEach(function (x, i) {
                Kit.assert(x + z.half <= W && x - z.half >= z.x0, at + ': icon ' + i + ' inside');
                if (i) Kit.assert(z.icons[i - 1] - x >= 2 * z.half, at + ': icons ' + i + ' apart');
            });
            if (z.count) Kit.assert(z.count.x1 <= z.icons[0] - z.half, at + ': the count beside its icon');
        });
    });
});

Kit.test('once the level\'s kills are in, no more enemies come, so the boss is not kept waiting', function () {
    var s = skyWorld({level: 1, kills: RulesPlanes2.bossAfter(1), lives: 3, bombs: 0, power: 1}), w = s.w;
    var f = Planes.addFoe(w, s.cfg, 'small', 240, 300, {vy: 0});
    w.spawnT = 0;
    for (var i = 0; i < 40; i++) Planes.step(w, s.cfg, 0.05, {});
    Kit.assertEqual([w.foes.length, !!w.boss], [1, false], 'nothing new while the last one flies');
    f.dead = true;
    Planes.step(w, s.cfg, 0.05, {});
    Kit.assert(w.boss, 'then the boss');
});
