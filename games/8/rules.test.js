// Rules of the snake, run inside the page by the pack test.

Kit.test('a turn back onto the neck is ignored, also through two quick keys', function () {
    var s = RulesSnake.fresh(); // heading right
    Kit.assertEqual(RulesSnake.turn(s, 'left'), false, 'reverse');
    Kit.assertEqual(RulesSnake.turn(s, 'up'), true);
    Kit.assertEqual(RulesSnake.turn(s, 'down'), false, 'reverse of the queued turn');
    RulesSnake.step(s, Math.random);
    Kit.assertEqual(s.snake[0], [6, 6]);
});

Kit.test('walls and the body kill, the moving tail does not', function () {
    var s = RulesSnake.fresh();
    s.food = null;
    s.snake = [[19, 3], [18, 3]];
    Kit.assertEqual(RulesSnake.step(s, Math.random), 'dead', 'right wall');
    // A square of four: the head may follow its own tail.
    s = RulesSnake.fresh();
    s.food = null;
    s.snake = [[1, 1], [1, 2], [2, 2], [2, 1]];
    s.dir = 'right';
    Kit.assertEqual(RulesSnake.step(s, Math.random), 'move', 'into the tail cell');
    s = RulesSnake.fresh();
    s.snake = [[1, 1], [1, 2], [2, 2], [2, 1], [3, 1]];
    s.food = null;
    s.dir = 'right';
    Kit.assertEqual(RulesSnake.step(s, Math.random), 'dead', 'into the body');
});

Kit.test('eating grows by one and puts food on a free cell', function () {
    var s = RulesSnake.fresh();
    s.food = [7, 7];
    Kit.assertEqual(RulesSnake.step(s, function () { return 0; }), 'eat');
    Kit.assertEqual(s.snake.length, 4);
    Kit.assert(!s.snake.some(function (c) { return c[0] === s.food[0] && c[1] === s.food[1]; }), 'food on the snake');
});
