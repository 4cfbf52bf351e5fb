// Spider solitaire rules. A card is {r: 1…13, s: 0…3, up: bool}; the state is
// {cols: [10 lists, bottom first], stock: [cards], done: [suit of each finished run], moves, score}.
var RulesSpider = (function () {
    var SUITS = {1: [0], 2: [0, 1], 4: [0, 1, 2, 3]};

    // A fresh game: 104 cards (eight suits' worth, from 1, 2 or 4 suits), 54 dealt in ten columns
    // (six in the first four, five in the rest) with only the last card of each face up, 50 in stock.
    function deal(suitCount, rng) {
        var suits = SUITS[suitCount] || SUITS[1], deck = [];
        for (var k = 0; k < 8; k++) {
            var s = suits[k % suits.length];
            for (var r = 1; r <= 13; r++) deck.push({r: r, s: s, up: false});
        }
        for (var i = deck.length - 1; i > 0; i--) {
            var j = Math.floor(rng() * (i + 1)), t = deck[i];
            deck[i] = deck[j]; deck[j] = t;
        }
        var cols = [];
        for (var c = 0; c < 10; c++) cols.push(deck.splice(0, c < 4 ? 6 : 5));
        cols.forEach(function (col) { col[col.length - 1].up = true; });
        return {cols: cols, stock: deck, done: [], moves: 0, score: 500};
    }

    // Index where the movable run at the end of column c starts: face-up cards of one suit, each
    // one lower than the card above it. -1 for an empty column.
    function runStart(state, c) {
        var col = state.cols[c], i = col.length - 1;
        if (i < 0) return -1;
        while (i > 0 && col[i - 1].up && col[i - 1].s === col[i].s && col[i - 1].r === col[i].r + 1) i--;
        return i;
    }

    function canMove(state, from, idx, to) {
        if (from === to || to < 0 || to > 9) return false;
        var src = state.cols[from];
        if (idx < 0 || idx >= src.length || idx < runStart(state, from)) return false;
        var dst = state.cols[to];
        return !dst.length || dst[dst.length - 1].r === src[idx].r + 1;
    }

    function flipTop(col) {
        if (col.length && !col[col.length - 1].up) { col[col.length - 1].up = true; return true; }
        return false;
    }

    // Takes a finished run (king down to ace of one suit) off the end of column c.
    function collect(state, c) {
        var col = state.cols[c], n = col.length;
        if (n < 13) return false;
        var start = runStart(state, c);
        if (start > n - 13 || col[n - 13].r !== 13 || col[n - 1].r !== 1) return false;
        state.done.push(col[n - 1].s);
        col.splice(n - 13, 13);
        state.score += 100;
        flipTop(col);
        return true;
    }

    // Moves the cards from index idx of column `from` to column `to`; returns false if not allowed.
    function move(state, from, idx, to) {
        if (!canMove(state, from, idx, to)) return false;
        var run = state.cols[from].splice(idx);
        state.cols[to] = state.cols[to].concat(run);
        flipTop(state.cols[from]);
        collect(state, to);
        state.moves++;
        state.score--;
        return true;
    }

    function canDeal(state) {
        return state.stock.length >= 10 && state.cols.every(function (col) { return col.length > 0; });
    }
    // One card face up on every column from the stock.
    function dealRow(state) {
        if (!canDeal(state)) return false;
        for (var c = 0; c < 10; c++) {
            var card = state.stock.pop();
            card.up = true;
            state.cols[c].push(card);
        }
        for (var d = 0; d < 10; d++) collect(state, d);
        state.moves++;
        state.score--;
        return true;
    }

    function won(state) { return state.done.length === 8; }

    // Useful moves, best first: {from, idx, to, value}. A move onto the same suit or one that
    // uncovers a card is worth more; moving a whole column to an empty one is left out.
    function hints(state) {
        var out = [];
        for (var from = 0; from < 10; from++) {
            var col = state.cols[from], start = runStart(state, from);
            if (start < 0) continue;
            for (var idx = start; idx < col.length; idx++) {
                for (var to = 0; to < 10; to++) {
                    if (!canMove(state, from, idx, to)) continue;
                    var dst = state.cols[to], v = 0;
                    // A run that already sits on the next higher card gains nothing on another
                    // one unless it joins its own suit there (from one 7 to another 7: no).
                    var under = idx > 0 ? col[idx - 1] : null;
                    if (under && under.up && under.r === col[idx].r + 1 &&
                        (under.s === col[idx].s || !dst.length || dst[dst.length - 1].s !== col[idx].s)) continue;
                    if (!dst.length) {
                        if (idx === 0) continue;
                        v = idx === start && !col[idx - 1].up ? 3 : 0;
                        if (!v) continue;
                    } else {
                        var same = dst[dst.length - 1].s === col[idx].s;
                        var uncovers = idx === start && idx > 0 && !col[idx - 1].up;
                        var frees = idx === 0;
                        var breaks = idx > start || (idx > 0 && col[idx - 1].up && col[idx - 1].r === col[idx].r + 1);
                        v = (same ? 5 : 1) + (uncovers ? 4 : 0) + (frees ? 3 : 0) - (breaks && !same ? 6 : 0) - (breaks && same ? 1 : 0);
                        if (v <= 0) continue;
                    }
                    out.push({from: from, idx: idx, to: to, value: v});
                }
            }
        }
        out.sort(function (a, b) { return b.value - a.value; });
        return out;
    }

    function valid(state) {
        if (!state || !Array.isArray(state.cols) || state.cols.length !== 10 || !Array.isArray(state.stock) || !Array.isArray(state.done)) return false;
        var n = 0;
        function card(c) { return c && typeof c === 'object' && c.r >= 1 && c.r <= 13 && (c.r | 0) === c.r && c.s >= 0 && c.s <= 3 && typeof c.up === 'boolean'; }
        for (var i = 0; i < 10; i++) {
            if (!Array.isArray(state.cols[i]) || !state.cols[i].every(card)) return false;
            n += state.cols[i].length;
        }
        if (!state.stock.every(card)) return false;
        return n + state.stock.length + 13 * state.done.length === 104 && typeof state.score === 'number' && typeof state.moves === 'number';
    }

    // The finished table as shown once the game is won: the eight runs laid out in columns, each
    // king down to ace of its suit, face up, in the order they were finished.
    function finale(state) {
        return state.done.map(function (suit) {
            var run = [];
            for (var r = 13; r >= 1; r--) run.push({r: r, s: suit, up: true});
            return run;
        });
    }

    return {finale: finale, deal: deal, runStart: runStart, canMove: canMove, move: move, canDeal: canDeal, dealRow: dealRow,
        collect: collect, won: won, hints: hints, valid: valid};
})();
