// Sliding-merge rules for the 2048 games on any square board. `combine(a, b)` says what two tiles
// that meet become: null (they stay apart) or {value, points}; value 0 means both vanish. A board
// with cells that never move (stones) passes `fixed(v)`: such a cell stays put and tiles slide up
// to it as to a wall, so it splits its line in two.

var SlideRules = {
    create: function (size, combine, fixed) {
        function empty() {
            var g = [];
            for (var i = 0; i < size * size; i++) g.push(0);
            return g;
        }

        // Cell indexes of each line, in the order its tiles move, for a direction.
        function lines(dir) {
            var out = [];
            for (var a = 0; a < size; a++) {
                var line = [];
                for (var b = 0; b < size; b++) {
                    if (dir === 'left') line.push(a * size + b);
                    else if (dir === 'right') line.push(a * size + (size - 1 - b));
                    else if (dir === 'up') line.push(b * size + a);
                    else line.push((size - 1 - b) * size + a);
                }
                out.push(line);
            }
            return out;
        }

        // Slides the board: {grid, gained, moved, moves: [{from, to, value, merged, vanished}]}.
        // A tile takes part in at most one combination per move; the pair nearest the wall goes first.
        function slide(grid, dir) {
            var next = empty(), gained = 0, moved = false, moves = [];
            lines(dir).forEach(function (line) {
                var target = 0, last = 0, open = false;
                line.forEach(function (cell, pos) {
                    var v = grid[cell];
                    if (fixed && fixed(v)) { next[cell] = v; target = pos + 1; open = false; return; }
                    if (!v) return;
                    var c = open ? combine(last, v) : null;
                    if (c) {
                        var to = line[target - 1];
                        next[to] = c.value;
                        gained += c.points || 0;
                        moves.push({from: cell, to: to, value: v, merged: true, vanished: !c.value});
                        if (!c.value) moves.forEach(function (m) { if (m.to === to && !m.merged) m.vanished = true; });
                        if (!c.value) target--;
                        open = false;
                        moved = true;
                    } else {
                        var dest = line[target];
                        next[dest] = v;
                        if (dest !== cell) moved = true;
                        moves.push({from: cell, to: dest, value: v, merged: false});
                        last = v;
                        open = true;
                        target++;
                    }
                });
            });
            return {grid: next, gained: gained, moved: moved, moves: moves};
        }

        function canMove(grid) {
            return ['left', 'right', 'up', 'down'].some(function (d) { return slide(grid, d).moved; });
        }

        // Puts pick(rng) on a random empty cell; returns its index or -1 on a full board.
        function spawn(grid, rng, pick) {
            var free = [];
            grid.forEach(function (v, i) { if (!v) free.push(i); });
            if (!free.length) return -1;
            var at = free[Math.floor(rng() * free.length)];
            grid[at] = pick(rng);
            return at;
        }

        function valid(grid, tileOk) {
            return Array.isArray(grid) && grid.length === size * size &&
                grid.every(function (v) { return v === 0 || tileOk(v); });
        }

        return {size: size, empty: empty, slide: slide, canMove: canMove, spawn: spawn, valid: valid};
    },

    // The arrow keys, WASD and swipes that slide a board: handlers for Kit.game that hand the
    // direction to the game's move(g, dir).
    input: function (move) {
        var dirs = {ArrowLeft: 'left', a: 'left', ArrowRight: 'right', d: 'right', ArrowUp: 'up', w: 'up', ArrowDown: 'down', s: 'down'};
        return {
            onKey: function (k) { if (dirs[k]) move(this, dirs[k]); },
            onSwipe: function (dir) { move(this, dir); }
        };
    }
};
