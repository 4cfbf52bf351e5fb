// Rules of the brick breaker, run inside the page by the pack test.

Kit.test('the paddle bounce depends on where the ball lands', function () {
    // ball x, its sideways speed coming in, angle from vertical (paddle at 300, 100 wide): a hit in the
    // middle never sends the ball straight up, where it would bounce in one column for ever.
    var cases = [[300, 0, 15], [300, -40, -15], [301, 40, 15], [299, 40, -15], [350, 0, 60], [250, 0, -60], [330, 0, 36]];
    cases.forEach(function (c) {
        var b = {x: c[0], y: 650, vx: c[1], vy: 400, r: 8};
        RulesBreakout.paddleBounce(b, 300, 100);
        Kit.assert(b.vy < 0, 'goes up from ' + c[0]);
        Kit.assertEqual(Math.round(Math.atan2(b.vx, -b.vy) * 180 / Math.PI), c[2], 'angle from ' + c[0]);
        Kit.assertEqual(Math.round(Math.hypot(b.vx, b.vy)), Math.round(Math.hypot(c[1], 400)), 'speed kept');
    });
});

Kit.test('a brick hit from below sends the ball down; from the side sends it back', function () {
    var list = [{c: 4, r: 0, hp: 2, max: 2}];
    var r = RulesBreakout.brickRect(list[0]);
    var below = {x: r.x + r.w / 2, y: r.y + r.h + 5, vx: 50, vy: -300, r: 8};
    Kit.assert(RulesBreakout.hitBricks(below, list, false) === list[0], 'hit');
    Kit.assertEqual([below.vy > 0, below.vx > 0, list[0].hp], [true, true, 1]);
    var side = {x: r.x - 5, y: r.y + r.h / 2, vx: 300, vy: -50, r: 8};
    RulesBreakout.hitBricks(side, list, false);
    Kit.assertEqual([side.vx < 0, side.vy < 0, list[0].hp], [true, true, 0]);
});

Kit.test('steel stands, a fireball breaks through without bouncing', function () {
    var steel = [{c: 0, r: 0, hp: -1, max: -1}], r = RulesBreakout.brickRect(steel[0]);
    var b = {x: r.x + 10, y: r.y + r.h + 5, vx: 0, vy: -300, r: 8};
    RulesBreakout.hitBricks(b, steel, true);
    Kit.assertEqual([steel[0].hp, b.vy > 0], [-1, true]);
    Kit.assert(RulesBreakout.cleared([{hp: 0}, {hp: -1}]), 'steel does not block the level');
    var three = [{c: 0, r: 0, hp: 3, max: 3}];
    var f = {x: r.x + 10, y: r.y + r.h + 5, vx: 0, vy: -300, r: 8};
    RulesBreakout.hitBricks(f, three, true);
    Kit.assertEqual([three[0].hp, f.vy < 0], [0, true]);
});
