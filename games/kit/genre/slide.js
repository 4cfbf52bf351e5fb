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
    // direction to the game's move(g, dir). `more` (optional) gets the other keys and the taps
    // first: {key(g, k) → true when it took the key, tap(g, p)}.
    input: function (move, more) {
        var dirs = {ArrowLeft: 'left', a: 'left', ArrowRight: 'right', d: 'right', ArrowUp: 'up', w: 'up', ArrowDown: 'down', s: 'down'};
        return {
            onKey: function (k) {
                if (more && more.key && more.key(this, k)) return;
                if (dirs[k]) move(this, dirs[k]);
            },
            onSwipe: function (dir) { move(this, dir); },
            onTap: function (p) { if (more && more.tap) more.tap(this, p); }
        };
    },

    // ---- the step back and the play on past the goal, shared by the 2048s
    //
    // Their state is a plain object kept in the saved round: {prev: {round, score} before the last
    // move, or null; undos: steps back left this round; goal: 0 before the goal tile is made, 1
    // while the player is asked whether to keep going, 2 while playing on past it}.

    extras: function (undos) { return {prev: null, undos: undos, goal: 0}; },

    // After a move: the round before it (`before`, with its `score`) becomes the step back. The
    // first time the goal is made (`goalMade`) the player is asked; returns true while asking.
    moved: function (ex, before, score, goalMade) {
        ex.prev = {round: before, score: score};
        if (goalMade && ex.goal === 0) ex.goal = 1;
        return ex.goal === 1;
    },

    // A step back: {round, score} as they were before the last move, or null when there is no
    // move to take back, none left, or the question is open. One step: a second undo in a row
    // finds nothing.
    undo: function (ex) {
        if (!ex.prev || ex.undos <= 0 || ex.goal === 1) return null;
        var back = ex.prev;
        ex.prev = null;
        ex.undos--;
        return back;
    },

    // The answer to the question: play on (the round ends later, won, when the board locks).
    keepGoing: function (ex) { if (ex.goal === 1) ex.goal = 2; },

    // Stored extras, checked: a round saved before them (nothing stored) gets fresh ones with
    // `won` (the old flag) as keeping going; a damaged value gives null.
    loadExtras: function (d, undos, roundOk, won) {
        if (d === undefined) { var ex = SlideRules.extras(undos); if (won) ex.goal = 2; return ex; }
        if (!d || typeof d !== 'object') return null;
        if (typeof d.undos !== 'number' || d.undos < 0 || d.undos > undos || Math.floor(d.undos) !== d.undos) return null;
        if (d.goal !== 0 && d.goal !== 1 && d.goal !== 2) return null;
        var prev = null;
        if (d.prev !== null) {
            if (!d.prev || typeof d.prev.score !== 'number' || !(d.prev.score >= 0) || !roundOk(d.prev.round)) return null;
            prev = {round: JSON.parse(JSON.stringify(d.prev.round)), score: d.prev.score};
        }
        return {prev: prev, undos: d.undos, goal: d.goal};
    },

    // The question over the board, drawn in the rectangle (x, y, w, h) of the game's units:
    // `title` and two buttons, "keep going" and "end here". Returns the buttons' rectangles
    // {keep, end} for taps. style: {veil, text, keep, keepText, end, endText}.
    drawChoice: function (ctx, x, y, w, h, title, style) {
        ctx.fillStyle = style.veil;
        Kit.roundRect(ctx, x, y, w, h, Math.min(w, h) * 0.04);
        ctx.fill();
        var b = SlideRules.choiceButtons(x, y, w, h);
        Kit.fitText(ctx, title, x + w / 2, y + h * 0.28, w * 0.86, h * 0.09, {weight: 'bold', color: style.text, lines: 2});
        Kit.fitText(ctx, Kit.t({zh: '继续挑战更大的数？', en: 'Play on for more?'}), x + w / 2, y + h * 0.42, w * 0.86, h * 0.05, {color: style.text});
        Kit.fillRoundRect(ctx, b.keep.x, b.keep.y, b.keep.w, b.keep.h, b.keep.h * 0.3, style.keep);
        Kit.fillRoundRect(ctx, b.end.x, b.end.y, b.end.w, b.end.h, b.end.h * 0.3, style.end);
        Kit.fitText(ctx, Kit.t({zh: '继续（空格）', en: 'Keep going (Space)'}), b.keep.x + b.keep.w / 2, b.keep.y + b.keep.h / 2, b.keep.w * 0.9, b.keep.h * 0.34, {weight: 'bold', color: style.keepText, lines: 2});
        Kit.fitText(ctx, Kit.t({zh: '到此结束（E）', en: 'End here (E)'}), b.end.x + b.end.w / 2, b.end.y + b.end.h / 2, b.end.w * 0.9, b.end.h * 0.34, {weight: 'bold', color: style.endText, lines: 2});
        return b;
    },
    choiceButtons: function (x, y, w, h) {
        var bw = w * 0.4, bh = Math.min(h * 0.16, 80), by = y + h * 0.56;
        return {keep: {x: x + w * 0.07, y: by, w: bw, h: bh}, end: {x: x + w * 0.53, y: by, w: bw, h: bh}};
    },
    // What a key does beside the moves: 'keep' or 'end' while asking (Space/Enter, E; any other key
    // waits for the answer: 'wait'), 'undo' for U, Z or Backspace, else null.
    key: function (ex, k) {
        if (ex.goal === 1) return k === ' ' || k === 'Enter' ? 'keep' : k === 'e' ? 'end' : 'wait';
        return k === 'u' || k === 'z' || k === 'Backspace' ? 'undo' : null;
    },
    inside: function (p, r) { return !!r && p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; }
};
