// Rules of snake 2.0, run inside the page by the pack test.

Kit.test('the field wraps at its edges where there is no wall', function () {
    var s = RulesSnake2.fresh(1);
    s.food = null;
    s.snake = [[23, 5], [22, 5]];
    Kit.assertEqual(RulesSnake2.step(s, Math.random), 'move');
    Kit.assertEqual(s.snake[0], [0, 5]);
    s = RulesSnake2.fresh(2); // a level with a top wall
    s.food = null;
    s.snake = [[5, 1], [5, 2]];
    s.dir = 'up';
    Kit.assertEqual(RulesSnake2.step(s, Math.random), 'dead');
});

Kit.test('bonus food grows without counting towards the goal; the goal ends the level', function () {
    var s = RulesSnake2.fresh(1);
    s.food = [20, 10];
    s.bonus = {at: [7, 7], left: 3};
    Kit.assertEqual(RulesSnake2.step(s, Math.random), 'bonus');
    Kit.assertEqual([s.snake.length, s.eaten], [4, 0]);
    s.food = [8, 7];
    s.eaten = RulesSnake2.GOAL - 1;
    Kit.assertEqual(RulesSnake2.step(s, Math.random), 'level');
});

Kit.test('food never lands on a wall or the snake', function () {
    for (var lv = 1; lv <= 6; lv++) {
        var s = RulesSnake2.fresh(lv);
        for (var i = 0; i < 50; i++) {
            var c = RulesSnake2.freeCell(s, Math.random);
            var bad = s.walls.concat(s.snake).some(function (w) { return w[0] === c[0] && w[1] === c[1]; });
            Kit.assert(!bad, 'level ' + lv + ' cell ' + c);
        }
    }
});

// Plays a level without input from its start for `seconds` at the level's fastest pace; returns the
// step it died at, or -1.
function snake2Idle(level, seconds) {
    var s = RulesSnake2.fresh(level), iv = RulesSnake2.interval(level, RulesSnake2.GOAL - 1);
    s.food = null;
    for (var i = 0; i < Math.ceil(seconds / iv); i++) if (RulesSnake2.step(s, Math.random) === 'dead') return i;
    return -1;
}

Kit.test('every layout starts (and respawns) on a line the snake survives for two seconds untouched', function () {
    for (var lv = 1; lv <= 18; lv++) { // three rounds of the six layouts, at rising speed
        var s = RulesSnake2.fresh(lv);
        s.snake.forEach(function (c) {
            Kit.assert(!s.walls.some(function (w) { return w[0] === c[0] && w[1] === c[1]; }), 'level ' + lv + ' starts in a wall');
        });
        Kit.assertEqual(snake2Idle(lv, 2.2), -1, 'level ' + lv + ' dies without input at step');
    }
});

Kit.test('the snake holds still while the level banner shows, then keeps its pace', function () {
    var clock = {acc: 0, banner: RulesSnake2.GRACE}, moved = 0, t;
    for (t = 0; t < RulesSnake2.GRACE - 0.01; t += 0.05) moved += RulesSnake2.due(clock, 0.05, 0.1);
    Kit.assertEqual(moved, 0, 'steps under the banner');
    Kit.assert(RulesSnake2.GRACE >= 1, 'the banner shows for at least a second');
    for (t = 0; t < 1.05; t += 0.05) moved += RulesSnake2.due(clock, 0.05, 0.1);
    Kit.assert(moved >= 9 && moved <= 11, 'steps in the second after the banner: ' + moved);
});
