// Rules of 斗地主, run inside the game page by the pack test.

// Card ids from rank names: '3' … '10', 'J', 'Q', 'K', 'A', '2', 'sj' (small joker), 'bj' (big joker).
function ddzCards(text) {
    var used = {}, ranks = {J: 11, Q: 12, K: 13, A: 14, '2': 15, sj: 16, bj: 17};
    return text.split(' ').map(function (t) {
        var r = ranks[t] || Number(t);
        for (var id = 0; id < 54; id++) if (DouDizhu.rank(id) === r && !used[id]) { used[id] = true; return id; }
        throw new Error('no card ' + t);
    });
}
function ddzShape(text) {
    var r = DouDizhu.readings(ddzCards(text));
    return r.length ? r[0].type + ' ' + r[0].rank + ' ' + r[0].len : 'none';
}

Kit.test('every combination is read with its type, rank and length', function () {
    var cases = [
        ['3', 'single 3 1'], ['2', 'single 15 1'], ['bj', 'single 17 1'],
        ['7 7', 'pair 7 1'], ['sj bj', 'rocket 17 1'], ['9 9 9', 'triple 9 1'],
        ['9 9 9 4', 'triple1 9 1'], ['9 9 9 4 4', 'triple2 9 1'], ['9 9 9 sj bj', 'none'],
        ['3 4 5 6 7', 'straight 7 5'], ['10 J Q K A', 'straight 14 5'], ['J Q K A 2', 'none'],
        ['3 4 5 6', 'none'], ['3 4 5 6 7 8 9 10 J Q K A', 'straight 14 12'],
        ['5 5 6 6 7 7', 'pairs 7 3'], ['5 5 6 6', 'none'], ['K K A A 2 2', 'none'],
        ['5 5 5 6 6 6', 'plane 6 2'], ['5 5 5 6 6 6 3 9', 'plane1 6 2'], ['5 5 5 6 6 6 3 3 9 9', 'plane2 6 2'],
        ['5 5 5 7 7 7', 'none'], ['A A A 2 2 2', 'none'],
        ['8 8 8 8', 'bomb 8 1'], ['8 8 8 8 3 4', 'four2 8 1'], ['8 8 8 8 3 3 4 4', 'four22 8 1'],
        ['3 3 3 4 4 4 5 5 5 6 6 6', 'plane 6 4'], ['3 3 4 5', 'none']
    ];
    cases.forEach(function (c) { Kit.assertEqual(ddzShape(c[0]), c[1], c[0]); });
});

Kit.test('a bomb beats any non-bomb; the rocket beats everything', function () {
    function beats(a, b) { return !!DouDizhu.playable(ddzCards(a), DouDizhu.playable(ddzCards(b), null)); }
    var cases = [
        ['3 3 3 3', '2', true], ['3 3 3 3', 'A A A K', true], ['3 3 3 3', '3 4 5 6 7 8 9 10 J Q K A', true],
        ['3 3 3 3', '5 5 5 6 6 6 3 9', true], ['3 3 3 3', '2 2 2 2', false], ['4 4 4 4', '3 3 3 3', true],
        ['sj bj', '2 2 2 2', true], ['2 2 2 2', 'sj bj', false], ['sj bj', '3', true],
        ['8 8 8 8 3 4', '7 7 7 7', false], ['8 8 8 8 3 4', '7 7 7 7 5 6', true], ['A', '2', false],
        ['2', 'A', true], ['bj', 'sj', true], ['2', 'sj', false], ['4 5 6 7 8', '3 4 5 6 7', true],
        ['4 5 6 7 8 9', '3 4 5 6 7', false], ['Q Q', 'J J', true], ['Q Q', 'J', false],
        ['9 9 9 3', '8 8 8 K', true], ['9 9 9 3', '8 8 8 K K', false], ['6 6 6 7 7 7 8 9', '5 5 5 6 6 6 3 9', true]
    ];
    cases.forEach(function (c) { Kit.assertEqual(beats(c[0], c[1]), c[2], c[0] + ' over ' + c[1]); });
});

Kit.test('the stake doubles for each bomb and for a spring', function () {
    // settle(landlord seat, winner seat, bid, bombs, spring) → points per seat
    Kit.assertEqual(DouDizhu.settle(0, 0, 3, 0, false), [6, -3, -3], 'landlord wins');
    Kit.assertEqual(DouDizhu.settle(0, 2, 2, 1, false), [-8, 4, 4], 'farmers win with one bomb');
    Kit.assertEqual(DouDizhu.settle(1, 1, 1, 2, true), [-8, 16, -8], 'two bombs and a spring');
});

Kit.test('the computer players only make legal plays', function () {
    var rng = Kit.rng(42);
    for (var n = 0; n < 20; n++) {
        var d = DouDizhu.deal(rng), hands = d.hands, landlord = n % 3, prev = null, prevSeat = -1, turn = landlord, steps = 0;
        hands[landlord] = DouDizhu.sortHand(hands[landlord].concat(d.bottom));
        while (steps++ < 200) {
            if (prevSeat === turn) prev = null;
            var play = DouDizhu.choosePlay({hand: hands[turn], prev: prev, prevSeat: prevSeat, landlord: landlord, me: turn,
                counts: hands.map(function (h) { return h.length; }), level: n % 3, played: [], rng: rng});
            if (play) {
                var shape = DouDizhu.playable(play, prev);
                Kit.assert(shape, 'illegal play');
                Kit.assert(play.every(function (id) { return hands[turn].indexOf(id) >= 0; }), 'card not in hand');
                hands[turn] = DouDizhu.minus(hands[turn], play);
                prev = shape; prevSeat = turn;
                if (!hands[turn].length) break;
            } else Kit.assert(prev, 'passed while leading');
            turn = (turn + 1) % 3;
        }
        Kit.assert(steps < 200, 'hand never ended');
    }
});

Kit.test('every seat is named, the own seat as "You", with its side and the turn', function () {
    var tags = DouDizhuTable.seatTags({phase: 'play', landlord: 2, turn: 0, bidTurn: 1});
    Kit.assertEqual(tags[0].name, {zh: '你', en: 'You'}, 'own seat');
    Kit.assert(tags[1].name && tags[2].name && tags[1].name.en !== tags[2].name.en && tags[1].name.en !== 'You', 'computer seats');
    Kit.assertEqual(tags.map(function (t) { return t.role && t.role.en; }), ['Farmer', 'Farmer', 'Landlord']);
    Kit.assertEqual(tags.map(function (t) { return t.turn; }), [true, false, false], 'turn while playing');
    var bidding = DouDizhuTable.seatTags({phase: 'bid', landlord: -1, turn: -1, bidTurn: 1});
    Kit.assertEqual(bidding.map(function (t) { return [t.role, t.turn]; }), [[null, false], [null, true], [null, false]], 'while bidding');
});
