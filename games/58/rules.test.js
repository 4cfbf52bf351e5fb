// Rules of the boxing game, run inside the page by the pack test.

Kit.test('each attack is stopped only by its own defence', function () {
    // [attack, defence, damage at level 0]
    var cases = [['jab', 'none', 8], ['jab', 'block', 0], ['jab', 'duck', 0],
                 ['hook', 'none', 12], ['hook', 'block', 6], ['hook', 'duck', 0],
                 ['upper', 'none', 15], ['upper', 'block', 0], ['upper', 'duck', 23]];
    cases.forEach(function (c) { Kit.assertEqual(RulesBoxing.taken(c[0], c[1], 0), c[2], c[0] + ' against ' + c[1]); });
    Kit.assert(RulesBoxing.taken('jab', 'none', 4) > RulesBoxing.taken('jab', 'none', 0), 'later opponents hit harder');
});

Kit.test('what a punch meets: the open side in the first bout, only openings later, and counters for punches into the guard', function () {
    // [hand, state, guard, feint, level, result, damage, stagger, provoked]
    var cases = [['left', 'idle', 'left', false, 0, 'blocked', 1, false, false], ['right', 'idle', 'left', false, 0, 'hit', 6, false, false],
                 ['left', 'windup', 'none', false, 0, 'hit', 6, true, false],
                 ['right', 'idle', 'both', false, 1, 'blocked', 0, false, true], ['left', 'idle', 'none', false, 3, 'blocked', 0, false, true],
                 ['left', 'windup', 'none', false, 2, 'hit', 2, false, false], ['left', 'windup', 'none', true, 2, 'blocked', 0, false, true],
                 ['left', 'recover', 'both', false, 4, 'blocked', 0, false, true],
                 ['right', 'open', 'none', false, 4, 'counter', 10, false, false], ['left', 'stagger', 'none', false, 0, 'counter', 10, false, false]];
    cases.forEach(function (c, i) {
        var r = RulesBoxing.punch(c[0], {state: c[1], guard: c[2], feint: c[3]}, c[4]);
        Kit.assertEqual([r.result, r.damage, r.stagger, r.provoked], c.slice(5), 'case ' + i);
    });
});

Kit.test('combinations land blow after blow; only a fully missed combination leaves an opening; a feint is pulled back', function () {
    var R = RulesBoxing, rng = Kit.rng(3);
    // [level, combination, defence held for every blow, blows landed, state after]
    var cases = [[1, ['jab', 'jab', 'hook'], 'duck', 3, 'open'], [1, ['jab', 'hook'], 'block', 2, 'recover'],
                 [2, ['feint', 'upper'], 'block', 1, 'open'], [4, ['feint', 'feint', 'hook'], 'none', 1, 'recover']];
    cases.forEach(function (c) {
        var foe = R.freshFoe(c[0]), landed = [];
        foe.queue = c[1].slice();
        foe.state = 'idle'; foe.t = 0; foe.wait = 1e9;
        // start the combination by hand, then let it run
        foe.wait = 0;
        var save = R.FOES[c[0]].pattern;
        R.FOES[c[0]].pattern = [c[1]];
        for (var t = 0; t < 6 && foe.state !== 'open' && foe.state !== 'recover'; t += 0.01) {
            var a = R.foeStep(foe, 0.01, rng, c[0]);
            if (a) { landed.push(a); R.resolve(foe, R.taken(a, c[2], c[0]) === 0, rng, c[0]); }
        }
        R.FOES[c[0]].pattern = save;
        Kit.assertEqual([landed.length, foe.state], [c[3], c[4]], c[1].join('+') + ' against ' + c[2]);
        Kit.assert(landed.indexOf('feint') < 0, 'a feint landed');
    });
});

// A whole bout played by a strategy: (bout, rng) → {defence, punch: 'left' | 'right' | null}.
function playBout(level, strategy, seed) {
    var R = RulesBoxing, b = R.bout(level), rng = Kit.rng(seed), side = 'left';
    for (var n = 0; b.t < R.FIGHT; n++) {
        var me = strategy(b, side);
        if (me.punch) { if (R.throwPunch(b, me.punch, me.defence)) side = side === 'left' ? 'right' : 'left'; }
        if (b.foeHp <= 0) return 'won';
        R.tick(b, 0.02, rng, me.defence);
        if (b.hp <= 0) return 'lost';
    }
    return R.onPoints(b) ? 'won' : 'lost';
}
// Punches as fast as the gloves allow, never defends.
function masher(b, side) { return {defence: 'none', punch: side}; }
// Reads the opponent: ignores feints, meets each real blow with its defence a fifth of a second
// before it lands, punches only the open side (first bout) or an opening.
function reader(b, side) {
    var f = b.foe;
    if (f.state === 'windup' && !f.feint && f.dur - f.t < 0.2) return {defence: f.attack === 'hook' ? 'duck' : 'block', punch: null};
    if (f.state === 'open' || f.state === 'stagger') return {defence: 'none', punch: side};
    if (b.level === 0 && f.state === 'idle' && f.guard !== 'both') return {defence: 'none', punch: f.guard === 'left' ? 'right' : 'left'};
    return {defence: 'none', punch: null};
}

Kit.test('mashing loses from the second bout on; reading the opponent wins every bout', function () {
    for (var level = 0; level < RulesBoxing.FOES.length; level++) {
        for (var seed = 1; seed <= 3; seed++) {
            if (level > 0) Kit.assertEqual(playBout(level, masher, seed), 'lost', 'masher, bout ' + (level + 1) + ', seed ' + seed);
            Kit.assertEqual(playBout(level, reader, seed), 'won', 'reader, bout ' + (level + 1) + ', seed ' + seed);
        }
    }
});

Kit.test('a blow lands exactly when its wind-up ends, and the wind-up shortens with each opponent', function () {
    for (var level = 0; level < RulesBoxing.FOES.length; level++) {
        var foe = RulesBoxing.freshFoe(level), rng = Kit.rng(7), t = 0, landed = null, started = null;
        while (t < 10 && !landed) {
            var a = RulesBoxing.foeStep(foe, 0.01, rng, level);
            t += 0.01;
            if (foe.state === 'windup' && started === null) started = t;
            if (a) landed = t;
        }
        Kit.assert(landed !== null, 'an attack came');
        var first = RulesBoxing.FOES[level].pattern.some(function (c) { return c[0] === 'feint'; }) ? null : RulesBoxing.windup(level);
        if (first !== null) Kit.assert(Math.abs(landed - started - first) < 0.021, 'level ' + level + ': wind-up ' + (landed - started));
        if (level) Kit.assert(RulesBoxing.windup(level) < RulesBoxing.windup(level - 1) || RulesBoxing.windup(level) === 0.38, 'shorter');
    }
});
