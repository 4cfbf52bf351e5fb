// Five in a row for two players: a 15 × 15 board, cells y * 15 + x, 0 empty, 1 black, 2 white;
// matches are played to three game wins.
var RulesFive = (function () {
    // The board and its winning line are the genre's (kit/genre/five.js); the match is this game's.
    var F = FiveInRow, WINS = 3;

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

    // The pause after a game: the finished board stays in view with its winning line, then the
    // next game's banner shows over the empty board.
    function interlude() { return Levels.interlude(1.8, 1.1); }

    return {N: F.N, WINS: WINS, empty: F.empty, winLine: F.winLine, endGame: endGame, interlude: interlude};
})();
