// Rules of the boxing game, run inside the page by the pack test.

Kit.test('each attack is stopped only by its own defence', function () {
    // [attack, defence, damage at level 0]
    var cases = [['jab', 'none', 8], ['jab', 'block', 0], ['jab', 'duck', 0],
                 ['hook', 'none', 12], ['hook', 'block', 6], ['hook', 'duck', 0],
                 ['upper', 'none', 15], ['upper', 'block', 0], ['upper', 'duck', 23]];
    cases.forEach(function (c) { Kit.assertEqual(RulesBoxing.taken(c[0], c[1], 0), c[2], c[0] + ' against ' + c[1]); });
    Kit.assert(RulesBoxing.taken('jab', 'none', 4) > RulesBoxing.taken('jab', 'none', 0), 'later opponents hit harder');
});

Kit.test('a punch lands on the open side, counts double while the opponent is open, staggers early foes', function () {
    // [hand, state, guard, level, result, stagger]
    var cases = [['left', 'idle', 'left', 0, 'blocked', false], ['right', 'idle', 'left', 0, 'hit', false],
                 ['left', 'idle', 'both', 2, 'blocked', false], ['right', 'recover', 'both', 4, 'counter', false],
                 ['left', 'windup', 'none', 1, 'hit', true], ['left', 'windup', 'none', 3, 'hit', false]];
    cases.forEach(function (c, i) {
        var r = RulesBoxing.punch(c[0], {state: c[1], guard: c[2]}, c[3]);
        Kit.assertEqual([r.result, r.stagger], [c[4], c[5]], 'case ' + i);
    });
    Kit.assert(RulesBoxing.punch('left', {state: 'recover', guard: 'none'}, 0).damage > RulesBoxing.punch('left', {state: 'idle', guard: 'none'}, 0).damage);
});

Kit.test('an attack lands exactly when its wind-up ends, and the wind-up shortens with each opponent', function () {
    for (var level = 0; level < RulesBoxing.FOES.length; level++) {
        var foe = RulesBoxing.freshFoe(), rng = Kit.rng(7), t = 0, landed = null, started = null;
        while (t < 10 && !landed) {
            var a = RulesBoxing.foeStep(foe, 0.01, rng, level);
            t += 0.01;
            if (foe.state === 'windup' && started === null) started = t;
            if (a) landed = t;
        }
        Kit.assert(landed !== null, 'an attack came');
        Kit.assert(Math.abs(landed - started - RulesBoxing.windup(level)) < 0.021, 'level ' + level + ': wind-up ' + (landed - started));
        if (level) Kit.assert(RulesBoxing.windup(level) < RulesBoxing.windup(level - 1) || RulesBoxing.windup(level) === 0.38, 'shorter');
    }
});
