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

// A snake heading right along row 7 with `n` apples eaten, the next apple right in front.
function snakeAbout(n) {
    var s = RulesSnake.fresh();
    s.eaten = n - 1;
    s.food = [7, 7];
    return s;
}

Kit.test('every fifth apple drops a rock away from the head and off its line, which then kills', function () {
    for (var seed = 1; seed <= 40; seed++) {
        var s = snakeAbout(RulesSnake.ROCK_EVERY), rng = Kit.rng(seed);
        Kit.assertEqual(RulesSnake.step(s, rng), 'eat');
        Kit.assert(s.warn, 'a rock is on its way');
        var c = s.warn.at, h = s.snake[0];
        Kit.assert(Math.abs(c[0] - h[0]) + Math.abs(c[1] - h[1]) >= RulesSnake.ROCK_CLEAR, 'near the head: ' + c);
        Kit.assert(!(c[1] === h[1] && c[0] > h[0]), 'straight ahead of the head: ' + c);
    }
    Kit.assertEqual(snakeAbout(RulesSnake.ROCK_EVERY - 1).warn, null);
    // The shadow hardens after its warning time unless the snake lies on it.
    s = RulesSnake.fresh();
    s.warn = {at: [5, 7], t: RulesSnake.ROCK_WARN};
    RulesSnake.tick(s, RulesSnake.ROCK_WARN + 0.1);
    Kit.assertEqual(s.rocks.length, 0, 'waits for the body to pass');
    s.warn.at = [12, 3];
    RulesSnake.tick(s, 0.05);
    Kit.assertEqual(s.rocks, [[12, 3]]);
    s.snake = [[11, 3], [10, 3], [9, 3]];
    s.food = null;
    Kit.assertEqual(RulesSnake.step(s, Math.random), 'dead', 'into the rock');
});

Kit.test('a golden apple sheds three cells; quick apples raise the streak, a pause ends it', function () {
    var s = RulesSnake.fresh();
    s.snake = [[9, 7], [8, 7], [7, 7], [6, 7], [5, 7], [4, 7], [3, 7]];
    s.gold = {at: [10, 7], left: 3};
    Kit.assertEqual([RulesSnake.step(s, Math.random), s.snake.length, s.gold], ['gold', 4, null]);
    s = RulesSnake.fresh();
    s.food = [7, 7];
    RulesSnake.step(s, function () { return 0.99; });
    RulesSnake.tick(s, 1);
    s.food = [8, 7];
    RulesSnake.step(s, function () { return 0.99; });
    Kit.assertEqual(s.streak, 2);
    RulesSnake.tick(s, 5);
    Kit.assertEqual(s.streak, 0, 'lapsed');
    Kit.assertEqual([RulesSnake.applePoints(1), RulesSnake.applePoints(3), RulesSnake.applePoints(50)], [10, 20, 40]);
});

Kit.test('a saved round from before the rocks still loads; a damaged rock list does not', function () {
    var old = {snake: [[6, 7], [5, 7]], dir: 'right', queue: [], food: [1, 1], eaten: 4, dead: false};
    Kit.assert(RulesSnake.valid(old), 'old shape');
    Kit.assertEqual(RulesSnake.upgrade(old).rocks, []);
    var bad = RulesSnake.fresh();
    bad.rocks = [[40, 2]];
    Kit.assert(!RulesSnake.valid(bad), 'rock off the field');
});
