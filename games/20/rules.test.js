// Rules of the ball stream, run inside the page by the pack test.

function ballzState(bricks, rings) {
    return {turn: 3, balls: 1, bricks: bricks, rings: rings || [], launchX: RulesBallz.W / 2};
}

Kit.test('a fast ball bounces off a brick instead of passing through it at a large step', function () {
    var C = RulesBallz.CELL, T = RulesBallz.TOP;
    // The brick in column 3, row 4; the ball starts two rows below and moves four rows up in one step.
    [0.05, 0.2, 0.4].forEach(function (dt) {
        var s = ballzState([{c: 3, r: 4, hp: 5}]);
        var ball = {x: 3.5 * C, y: T + 6.5 * C, vx: 0, vy: -4 * C / 0.2};
        RulesBallz.move(ball, dt, s);
        if (dt >= 0.2) {
            Kit.assertEqual(s.bricks[0].hp, 4, 'hit once at dt ' + dt);
            Kit.assert(ball.vy > 0 && ball.y > T + 5 * C, 'bounced back down at dt ' + dt);
        } else Kit.assertEqual(s.bricks[0].hp, 5, 'not reached yet at dt ' + dt);
    });
});

Kit.test('a ball breaks a brick at one, collects a ring it passes and lands on the floor', function () {
    var C = RulesBallz.CELL, T = RulesBallz.TOP;
    var s = ballzState([{c: 1, r: 2, hp: 1}], [{c: 1, r: 5}]);
    var ball = {x: 1.5 * C, y: T + 8 * C, vx: 0, vy: -2000};
    var r = RulesBallz.move(ball, 0.4, s);
    Kit.assertEqual([r.broken.length, r.rings, s.bricks.length, s.rings.length], [1, 1, 0, 0]);
    var down = {x: 100, y: RulesBallz.FLOOR - 40, vx: 0, vy: 3000};
    Kit.assert(RulesBallz.move(down, 0.1, ballzState([])).landed, 'landed');
    Kit.assertEqual(down.y, RulesBallz.FLOOR - RulesBallz.BR);
});

Kit.test('walls and a brick side send the ball back the way it came', function () {
    var C = RulesBallz.CELL, T = RulesBallz.TOP;
    var s = ballzState([{c: 4, r: 3, hp: 9}]);
    var ball = {x: 2.5 * C, y: T + 3.5 * C, vx: 3000, vy: -100};
    RulesBallz.move(ball, 0.05, s);
    Kit.assert(ball.vx < 0 && s.bricks[0].hp === 8, 'side of a brick');
    var wall = {x: 20, y: 300, vx: -3000, vy: -100};
    RulesBallz.move(wall, 0.05, ballzState([]));
    Kit.assert(wall.vx > 0 && wall.x >= RulesBallz.BR, 'left wall');
});

Kit.test('the wall moves down each turn and the round is lost when a brick reaches the last row', function () {
    var rng = Kit.rng(7);
    var s = ballzState([{c: 0, r: RulesBallz.ROWS - 3, hp: 2}]);
    Kit.assert(!RulesBallz.advance(s, rng), 'one row to spare');
    Kit.assert(RulesBallz.advance(s, rng), 'reached the last row');
    Kit.assertEqual(s.turn, 5);
    Kit.assert(s.bricks.filter(function (b) { return b.r === 0; }).every(function (b) { return b.hp === 5 || b.hp === 10; }), 'new row is as strong as the turn');
});
