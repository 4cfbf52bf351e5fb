// The board of the five-in-a-row games: 15 × 15 points, cells y * 15 + x, 0 empty, 1 black,
// 2 white; the line that wins; and the board as the player works it (the point under the pointer,
// the keyboard cursor, the lines and star points the games draw in their own colours).

var FiveInRow = (function () {
    var N = 15, DIRS = [[1, 0], [0, 1], [1, 1], [1, -1]];
    var STARS = [[3, 3], [11, 3], [7, 7], [3, 11], [11, 11]];

    function empty() { var b = []; for (var i = 0; i < N * N; i++) b.push(0); return b; }
    // What lies at (x, y): the cell's stone, or -1 off the board.
    function at(b, x, y) { return x < 0 || y < 0 || x >= N || y >= N ? -1 : b[y * N + x]; }

    // The cells of the first line of five or more through cell i, or null.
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

    // The point of a board drawn from (bx, by), `cell` apart, that p is close to, or -1.
    function pointAt(p, bx, by, cell) {
        var x = Math.round((p.x - bx) / cell), y = Math.round((p.y - by) / cell);
        if (x < 0 || y < 0 || x >= N || y >= N) return -1;
        return Kit.dist(p.x, p.y, bx + x * cell, by + y * cell) < cell * 0.48 ? y * N + x : -1;
    }

    // Where the keyboard cursor goes on key k (arrows, WASD; it stops at the edge), or -1 for a
    // key that does not move it.
    function step(cursor, k) {
        var x = cursor % N, y = (cursor - x) / N;
        if (k === 'ArrowLeft' || k === 'a') x = Math.max(0, x - 1);
        else if (k === 'ArrowRight' || k === 'd') x = Math.min(N - 1, x + 1);
        else if (k === 'ArrowUp' || k === 'w') y = Math.max(0, y - 1);
        else if (k === 'ArrowDown' || k === 's') y = Math.min(N - 1, y + 1);
        else return -1;
        return y * N + x;
    }

    // The point the player works on a board drawn from (bx, by), `cell` apart: the keyboard cursor
    // (`kbd` while the keys lead) or the point under the pointer (`hover`).
    function aim(bx, by, cell) {
        var a = {cursor: 7 * N + 7, kbd: false, hover: -1};
        a.at = function (p) { return pointAt(p, bx, by, cell); };
        // Moves the cursor on an arrow or WASD key; false for any other key.
        a.key = function (k) {
            var next = step(a.cursor, k);
            if (next < 0) return false;
            a.kbd = true;
            a.cursor = next;
            return true;
        };
        a.move = function (p) {
            var i = a.at(p);
            if (i !== a.hover) { a.hover = i; a.kbd = false; }
        };
        // Where a ghost stone shows the next move.
        a.ghost = function () { return a.kbd ? a.cursor : a.hover; };
        return a;
    }

    // Adds the board's lines to the current path.
    function gridPath(ctx, bx, by, cell) {
        var span = cell * (N - 1);
        for (var k = 0; k < N; k++) {
            ctx.moveTo(bx, by + k * cell); ctx.lineTo(bx + span, by + k * cell);
            ctx.moveTo(bx + k * cell, by); ctx.lineTo(bx + k * cell, by + span);
        }
    }

    return {N: N, DIRS: DIRS, STARS: STARS, empty: empty, at: at, winLine: winLine, pointAt: pointAt, step: step, aim: aim,
            gridPath: gridPath};
})();
