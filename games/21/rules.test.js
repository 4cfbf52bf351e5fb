// Rules of the planet guard, run inside the page by the pack test.

Kit.test('the shield stops a rock inside its arc, even one fast enough to jump past it in a step', function () {
    var P = RulesPlanet, up = -Math.PI / 2;
    // Rock straight above the planet, falling; [start distance, end distance, aim, expected].
    var cases = [
        [200, 150, up, null],             // still far
        [200, 80, up, 'shield'],          // crosses the ring
        [300, 0, up, 'shield'],           // jumps from far out to the centre in one step
        [300, 0, up + Math.PI, 'planet'], // shield on the other side
        [200, 80, up + P.ARC + 0.3, null],// just outside the arc: reaches the ring, not the planet yet
        [70, 40, up, 'planet']            // already inside the ring: the shield cannot help
    ];
    cases.forEach(function (c, i) {
        Kit.assertEqual(P.rockStep(P.CX, P.CY - c[0], P.CX, P.CY - c[1], 15, c[2]), c[3], 'case ' + i);
    });
});

Kit.test('a fast shot meets a moving rock instead of skipping it', function () {
    var P = RulesPlanet;
    var rocks = [{kind: 'small', x: 300, y: 100, vx: 0, vy: 0}, {kind: 'big', x: 300, y: 200, vx: 0, vy: 0}];
    // The shot moves 400 px up in one step: it meets the nearer rock (the big one at y 200) first.
    var shot = {x: 300, y: 420, vx: 0, vy: -2000};
    Kit.assertEqual(P.shotHit(shot, rocks, 0.2), 1);
    // The big rock starts beside the shot's line but moves into it during the step.
    var moving = [{kind: 'small', x: 300, y: 100, vx: 0, vy: 0}, {kind: 'big', x: 245, y: 200, vx: 500, vy: 0}];
    Kit.assertEqual(P.shotHit(shot, moving, 0.2), 1);
    Kit.assertEqual(P.shotHit({x: 300, y: 420, vx: 0, vy: -200}, rocks, 0.2), -1, 'too slow to reach');
});

Kit.test('angle differences wrap around', function () {
    var cases = [[0.1, -0.1, 0.2], [3.1, -3.1, 6.2 - 2 * Math.PI], [-3.1, 3.1, 2 * Math.PI - 6.2], [7, 0, 7 - 2 * Math.PI]];
    cases.forEach(function (c) { Kit.assert(Math.abs(RulesPlanet.angleDiff(c[0], c[1]) - c[2]) < 1e-9, JSON.stringify(c)); });
});

Kit.test('the halves of a big rock broken anywhere in the field are out of play within seconds', function () {
    var P = RulesPlanet;
    // Where the big rock breaks: [distance from the planet, direction it comes from], with the
    // shield turned away so that only the planet or the edge of the screen can end a half.
    var cases = [[120, 0], [220, -Math.PI / 2], [260, Math.PI], [300, 0.4], [400, 2.5], [230, Math.PI / 2]];
    var left = 0;
    cases.forEach(function (c) {
        var x = P.CX + Math.cos(c[1]) * c[0], y = P.CY + Math.sin(c[1]) * c[0], aim = c[1] + Math.PI;
        var big = {kind: 'big', x: x, y: y, vx: -Math.cos(c[1]) * 80, vy: -Math.sin(c[1]) * 80, hp: 0, spin: 0};
        P.split(big).forEach(function (k, h) {
            var end = null;
            for (var t = 0; t < 30 && !end; t += 0.02) {
                var nx = k.x + k.vx * 0.02, ny = k.y + k.vy * 0.02;
                end = P.rockStep(k.x, k.y, nx, ny, P.KINDS.small.r, aim);
                k.x = nx; k.y = ny;
                if (!end && P.gone(k)) end = 'gone';
            }
            Kit.assert(end, 'half ' + h + ' of a rock broken ' + c[0] + ' px out is still in play');
            if (end === 'gone') left++;
        });
    });
    Kit.assert(left >= 4, 'most halves broken far out miss the planet and leave');
});

Kit.test('a rock coming in from outside the screen is in play; one leaving it is not', function () {
    var P = RulesPlanet;
    var cases = [[-40, 300, 60, 0, false], [-40, 300, -60, 0, true], [P.W + 40, 300, 0, 50, true], [P.W + 40, 300, -10, 50, false],
                 [400, -40, 0, 60, false], [400, P.H + 40, 5, 60, true], [400, 300, -60, 0, false], [P.W + 5, 300, 10, 0, false]];
    cases.forEach(function (c, i) {
        Kit.assertEqual(P.gone({kind: 'small', x: c[0], y: c[1], vx: c[2], vy: c[3]}), c[4], 'case ' + i);
    });
});

Kit.test('the gun heats as it fires, stops at full heat and fires again only once it has cooled', function () {
    var P = RulesPlanet, h = {heat: 0, over: false}, shots = 0, t;
    // Held down: five shots a second outrun the cooling, so the gun stops within a few seconds.
    for (t = 0; t < 10 && !h.over; t += 0.2) { h = P.heatStep(h.heat, h.over, 1, 0.2); shots++; }
    Kit.assert(h.over && shots > 15 && shots < 40, 'overheats after ' + shots + ' shots');
    // Still stopped while warm, free again once cooled to the resume mark.
    h = P.heatStep(h.heat, h.over, 0, 0.5);
    Kit.assert(h.over, 'still stopped half a second later');
    for (t = 0; t < 5 && h.over; t += 0.1) h = P.heatStep(h.heat, h.over, 0, 0.1);
    Kit.assert(!h.over && h.heat <= P.HEAT_RESUME + 1e-9, 'cooled and free again');
    // Tapping two shots a second never overheats it.
    h = {heat: 0, over: false};
    for (t = 0; t < 60; t += 0.5) h = P.heatStep(h.heat, h.over, 1, 0.5);
    Kit.assert(!h.over, 'a steady tap stays cool');
});

Kit.test('a widened shield catches what the plain one lets past; a giant passes any shield', function () {
    var P = RulesPlanet, up = -Math.PI / 2, off = up + P.ARC + 0.3;
    // A rock falling straight down on the planet's top while the shield is turned a little away.
    var step = function (arc) { return P.rockStep(P.CX, P.CY - 200, P.CX, P.CY - 80, 15, off, arc); };
    Kit.assertEqual([step(P.ARC), step(P.ARC * P.WIDE)], [null, 'shield']);
    Kit.assertEqual(P.rockStep(P.CX, P.CY - 300, P.CX, P.CY, P.KINDS.giant.r, up, -1), 'planet');
});

Kit.test('waves bring iron, giants and saucers in turn; a wave ends only when its saucers are down too', function () {
    var P = RulesPlanet;
    Kit.assertEqual([P.wave(3).kinds.indexOf('iron') < 0, P.wave(4).kinds.indexOf('iron') >= 0], [true, true]);
    Kit.assertEqual([1, 4, 5, 10, 11].map(function (n) { return P.wave(n).giant; }), [false, false, true, true, false]);
    Kit.assertEqual([5, 6, 9].map(function (n) { return P.wave(n).saucers; }), [0, 1, 2]);
    var base = {toSpawn: 0, rocks: [], saucers: [], saucersToCome: 0};
    Kit.assert(P.waveOver(base), 'empty');
    Kit.assert(!P.waveOver({toSpawn: 0, rocks: [], saucers: [{}], saucersToCome: 0}), 'a saucer still circles');
    Kit.assert(!P.waveOver({toSpawn: 0, rocks: [], saucers: [], saucersToCome: 1}), 'a saucer still to come');
    Kit.assert(P.waveOver({toSpawn: 0, rocks: []}), 'a round saved before saucers');
    // A giant breaks into three big rocks, a big one into two small, the rest into nothing.
    Kit.assertEqual(['giant', 'big', 'small', 'iron', 'comet'].map(function (k) {
        return P.split({kind: k, x: 0, y: 0, vx: 10, vy: 0}).map(function (o) { return o.kind; }).join();
    }), ['big,big,big', 'small,small', '', '', '']);
    var u = {a: 0, d: 520, dir: 1};
    for (var i = 0; i < 200; i++) P.saucerStep(u, 0.05);
    Kit.assert(u.d === P.ORBIT && u.a > 0 && Math.abs(Math.hypot(u.x - P.CX, u.y - P.CY) - P.ORBIT) < 1e-6, 'a saucer settles into its orbit and circles');
});
