// Five in a row for two players: a 15 × 15 board, cells y * 15 + x, 0 empty, 1 black, 2 white;
// matches are played to three game wins.
var RulesFive = (function () {
    var N = 15, WINS = 3, DIRS = [[1, 0], [0, 1], [1, 1], [1, -1]];

    function empty() { var b = []; for (var i = 0; i < N * N; i++) b.push(0); return b; }
    function at(b, x, y) { return x < 0 || y < 0 || x >= N || y >= N ? -1 : b[y * N + x]; }

    // The line of five or more through cell i, or null.
    function winLine(b, i) {
        var p = b[i];
        if (!p) return null;
        var x0 = i % N, y0 = (i - x0) / N;
        for (var d = 0; d < 4; d++) {
            var dx = DIRS[d][0], dy = DIRS[d][1], line = [i], k;
            for (k = 1; at(b, x0 + dx * k, y0 + dy * k) === p; k++) line.push((y0 + dy * k) * N + x0 + dx * k);
            for (k = 1; at(b, x0 - dx * k, y0 - dy * k) === p; k++) line.unshift((y0 - dy * k) * N + x0 - dx * k);
            if (line.length >= 5) return line;
        }
        return null;
    }

    // Books a finished game into the match: the winner (0 for a draw) scores, the loser opens the
    // next game. Returns the winner of the match, or 0 while it goes on.
    function endGame(match, winner) {
        if (winner) {
            match.score[winner - 1]++;
            match.first = 3 - winner;
        } else match.first = 3 - match.first;
        if (match.score[0] >= WINS) return 1;
        if (match.score[1] >= WINS) return 2;
        return 0;
    }

    return {N: N, WINS: WINS, empty: empty, winLine: winLine, endGame: endGame};
})();
