// Rules of the duck gallery, run inside the page by the pack test.

Kit.test('a shot takes the duck drawn in front: flyer, then front lane, then back', function () {
    var back = {lane: 0, x: 300, y: RulesDucks.LANES[0].y, kind: 'duck', down: 0};
    var mid = {lane: 1, x: 300, y: RulesDucks.LANES[0].y + 30, kind: 'duck', down: 0};
    var flyer = {fly: true, x: 300, y: RulesDucks.LANES[0].y + 10, kind: 'duck', down: 0};
    var x = 300, y = RulesDucks.LANES[0].y - 20;
    var cases = [[[back], back], [[back, mid], mid], [[mid, back], mid], [[back, flyer, mid], flyer], [[], null]];
    cases.forEach(function (c, i) {
        Kit.assert(RulesDucks.hit(c[0], x, y) === c[1], 'case ' + i);
    });
    var fallen = {lane: 2, x: 300, y: RulesDucks.LANES[0].y + 20, kind: 'duck', down: 0.2};
    Kit.assert(RulesDucks.hit([back, fallen], x, y) === back, 'a duck already hit does not take the shot');
});

Kit.test('a shot beside a duck misses it; a duckling is smaller than a duck', function () {
    var y = RulesDucks.LANES[2].y;
    var duck = {lane: 2, x: 500, y: y, kind: 'duck', down: 0}, chick = {lane: 2, x: 500, y: y, kind: 'chick', down: 0};
    Kit.assert(RulesDucks.hit([duck], 500, y - 38) === duck, 'body');
    Kit.assert(RulesDucks.hit([duck], 560, y - 38) === null, 'beside');
    Kit.assert(RulesDucks.hit([chick], 500, y - 70) === null, 'above a duckling');
});

Kit.test('points: lanes, golden triple, ducklings cost', function () {
    var cases = [[{lane: 0, kind: 'duck'}, 30], [{lane: 2, kind: 'duck'}, 10], [{lane: 1, kind: 'gold'}, 60],
                 [{fly: true, kind: 'duck'}, 50], [{fly: true, kind: 'gold'}, 150], [{lane: 0, kind: 'chick'}, -30]];
    cases.forEach(function (c) { Kit.assertEqual(RulesDucks.points(c[0]), c[1], JSON.stringify(c[0])); });
});
