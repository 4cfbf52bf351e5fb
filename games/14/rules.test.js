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
