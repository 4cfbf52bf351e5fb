// Gomoku on a 15 × 15 board: five or more in a row wins. Cells are y * 15 + x; 0 empty, 1 black,
// 2 white. Also the computer player, which rates each empty cell by the lines it makes and blocks.
var Gomoku = (function () {
    // The board, its four directions and its winning line come from the genre (kit/genre/five.js).
    var F = FiveInRow, N = F.N, DIRS = F.DIRS, empty = F.empty, at = F.at, winLine = F.winLine;

    function full(b) { return b.indexOf(0) < 0; }

    // ---------------------------------------------------------------- rating cells

    var FIVE = 1000000, OPEN4 = 100000, FOUR = 12000, OPEN3 = 6000, THREE = 600, OPEN2 = 250, TWO = 40;
    var PATTERNS = [
        [FIVE, ['11111']],
        [OPEN4, ['011110']],
        [FOUR, ['11110', '01111', '11011', '10111', '11101']],
        [OPEN3, ['001110', '011100', '010110', '011010']],
        [THREE, ['01110', '11100', '00111', '11010', '01011', '10110', '01101', '10011', '11001', '10101']],
        [OPEN2, ['001100', '01010', '010010', '00110', '01100']],
        [TWO, ['11', '101', '1001']]
    ];

    // The best pattern player p gets along direction d by a stone on cell i.
    function lineValue(b, i, p, d) {
        var x0 = i % N, y0 = (i - x0) / N, s = '';
        for (var k = -5; k <= 5; k++) {
            var v = k === 0 ? p : at(b, x0 + DIRS[d][0] * k, y0 + DIRS[d][1] * k);
            s += v === p ? '1' : v === 0 ? '0' : '2';
        }
        var left = s.lastIndexOf('1', 4), right = s.indexOf('1', 6);
        if (left < 1 && (right < 0 || right > 9)) return 1; // no own stone within reach on this line
        for (var j = 0; j < PATTERNS.length; j++) {
            var list = PATTERNS[j][1];
            for (var q = 0; q < list.length; q++) {
                // The pattern must cover the centre (index 5) to count for this stone.
                var from = s.indexOf(list[q]);
                while (from >= 0) {
                    if (from <= 5 && from + list[q].length > 5) return PATTERNS[j][0];
                    from = s.indexOf(list[q], from + 1);
                }
            }
        }
        return 1;
    }

    // What a stone of p on cell i is worth: its lines, plus a bonus for two threats at once.
    function cellValue(b, i, p) {
        var sum = 0, strong = 0;
        for (var d = 0; d < 4; d++) {
            var v = lineValue(b, i, p, d);
            sum += v;
            if (v >= OPEN3) strong++;
        }
        if (strong >= 2 && sum < FIVE) sum += OPEN4;
        return sum;
    }

    // Empty cells within two of a stone (the centre on an empty board).
    function candidates(b) {
        var out = [], any = false;
        for (var i = 0; i < N * N; i++) {
            if (b[i]) { any = true; continue; }
            var x = i % N, y = (i - x) / N, near = false;
            for (var dy = -2; dy <= 2 && !near; dy++) {
                for (var dx = -2; dx <= 2; dx++) if (at(b, x + dx, y + dy) > 0) { near = true; break; }
            }
            if (near) out.push(i);
        }
        return any ? out : [7 * N + 7];
    }

    function ranked(b, p, defend) {
        var o = 3 - p;
        return candidates(b).map(function (i) {
            var a = cellValue(b, i, p), d = defend ? cellValue(b, i, o) : 0;
            return {i: i, a: a, d: d, v: a + d * defend};
        }).sort(function (x, y) { return y.v - x.v; });
    }

    // The computer's move for player p at level 0 (easy), 1 (normal) or 2 (hard).
    function chooseMove(b, p, level, rng) {
        rng = rng || Math.random;
        var o = 3 - p, list = ranked(b, p, level === 0 ? 0.6 : level === 1 ? 0.9 : 1.0);
        if (!list.length) return -1;
        var i;
        for (i = 0; i < list.length; i++) if (list[i].a >= FIVE) return list[i].i;          // win now
        var mustBlock = list.filter(function (c) { return c.d >= FIVE; });
        if (mustBlock.length && (level > 0 || rng() < 0.75)) return mustBlock[0].i;
        if (level === 0) {
            var top = list.slice(0, 5);
            return top[Math.floor(rng() * top.length)].i;
        }
        if (level === 1) {
            var near = list.filter(function (c) { return c.v >= list[0].v * 0.92; });
            return near[Math.floor(rng() * near.length)].i;
        }
        // Hard: a sure win of our own first, then look one reply ahead among the best cells.
        for (i = 0; i < list.length; i++) if (list[i].a >= OPEN4) return list[i].i;
        var theirs = list.filter(function (c) { return c.d >= OPEN4; });
        if (theirs.length) {
            theirs.sort(function (x, y) { return (y.d + y.a) - (x.d + x.a); });
            return theirs[0].i;
        }
        var best = list[0].i, bestScore = -Infinity, tries = list.slice(0, 8);
        tries.forEach(function (c) {
            b[c.i] = p;
            var reply = ranked(b, o, 0.9), threat = reply.length ? reply[0].a : 0, follow = 0;
            if (reply.length) {
                b[reply[0].i] = o;
                var again = ranked(b, p, 0);
                follow = again.length ? again[0].a : 0;
                b[reply[0].i] = 0;
            }
            b[c.i] = 0;
            var sc = c.v * 0.5 - threat + follow * 0.6;
            if (sc > bestScore) { bestScore = sc; best = c.i; }
        });
        return best;
    }

    function valid(b) {
        if (!Array.isArray(b) || b.length !== N * N) return false;
        return b.every(function (v) { return v === 0 || v === 1 || v === 2; });
    }

    return {N: N, empty: empty, winLine: winLine, full: full, cellValue: cellValue, candidates: candidates,
        chooseMove: chooseMove, valid: valid, FIVE: FIVE, OPEN4: OPEN4};
})();
