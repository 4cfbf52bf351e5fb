// Minesweeper rules on any board shape: cells are numbered 0 … count-1 and the board's
// `neighbours(i)` gives the cells around cell i (8 on a square grid, 6 on a hex grid).

var Mines = (function () {
    // A fresh, unmined board. Mines are laid on the first reveal so that it is never a mine.
    function create(count, mines, neighbours) {
        var b = {count: count, mines: mines, neighbours: neighbours, laid: false, lost: false, exploded: -1,
                 mine: [], open: [], flag: [], opened: 0};
        for (var i = 0; i < count; i++) { b.mine.push(false); b.open.push(false); b.flag.push(false); }
        return b;
    }

    // Lays the mines at random, keeping `first` and, where the board has room, its neighbours free.
    function lay(b, first, rng) {
        var keep = {}, free = [];
        keep[first] = true;
        var around = b.neighbours(first);
        if (b.count - around.length - 1 >= b.mines) around.forEach(function (n) { keep[n] = true; });
        for (var i = 0; i < b.count; i++) if (!keep[i]) free.push(i);
        for (var k = 0; k < b.mines && free.length; k++) {
            var j = Math.floor(rng() * free.length);
            b.mine[free[j]] = true;
            free[j] = free[free.length - 1];
            free.pop();
        }
        b.laid = true;
    }

    function around(b, i) {
        var n = 0;
        b.neighbours(i).forEach(function (c) { if (b.mine[c]) n++; });
        return n;
    }
    function flagsAround(b, i) {
        var n = 0;
        b.neighbours(i).forEach(function (c) { if (b.flag[c]) n++; });
        return n;
    }

    // Opens a cell (and the empty area around it). Returns the list of cells opened; a mine
    // sets b.lost. Flagged or open cells do nothing.
    function reveal(b, i, rng) {
        if (b.lost || b.open[i] || b.flag[i]) return [];
        if (!b.laid) lay(b, i, rng);
        if (b.mine[i]) {
            b.open[i] = true;
            b.lost = true;
            b.exploded = i;
            return [i];
        }
        var out = [], stack = [i];
        while (stack.length) {
            var c = stack.pop();
            if (b.open[c] || b.flag[c] || b.mine[c]) continue;
            b.open[c] = true;
            b.opened++;
            out.push(c);
            if (around(b, c) === 0) stack.push.apply(stack, b.neighbours(c));
        }
        return out;
    }

    // Chording: on an open number whose flags around it match it, opens every other neighbour.
    function chord(b, i, rng) {
        if (b.lost || !b.open[i] || b.mine[i]) return [];
        var n = around(b, i);
        if (n === 0 || flagsAround(b, i) !== n) return [];
        var out = [];
        b.neighbours(i).forEach(function (c) { out = out.concat(reveal(b, c, rng)); });
        return out;
    }

    function toggleFlag(b, i) {
        if (b.lost || b.open[i]) return false;
        b.flag[i] = !b.flag[i];
        return true;
    }

    function won(b) { return !b.lost && b.laid && b.opened === b.count - b.mines; }

    function flags(b) { return b.flag.filter(Boolean).length; }

    // The board as plain data for storage, and back (null when damaged).
    function save(b) {
        function bits(list) { return list.map(function (v) { return v ? '1' : '0'; }).join(''); }
        return {count: b.count, mines: b.mines, laid: b.laid, mine: bits(b.mine), open: bits(b.open), flag: bits(b.flag)};
    }
    function load(d, count, mines, neighbours) {
        var re = /^[01]*$/;
        if (!d || d.count !== count || d.mines !== mines || typeof d.laid !== 'boolean') return null;
        if (['mine', 'open', 'flag'].some(function (k) { return typeof d[k] !== 'string' || d[k].length !== count || !re.test(d[k]); })) return null;
        var b = create(count, mines, neighbours);
        b.laid = d.laid;
        var laidMines = 0;
        for (var i = 0; i < count; i++) {
            b.mine[i] = d.mine[i] === '1';
            b.open[i] = d.open[i] === '1';
            b.flag[i] = d.flag[i] === '1' && !b.open[i];
            if (b.mine[i]) laidMines++;
            if (b.open[i] && b.mine[i]) return null; // a finished round is not resumed
            if (b.open[i]) b.opened++;
        }
        if (b.laid ? laidMines !== mines : laidMines !== 0 || b.opened !== 0) return null;
        if (won(b)) return null;
        return b;
    }

    return {create: create, lay: lay, reveal: reveal, chord: chord, toggleFlag: toggleFlag, around: around,
            won: won, flags: flags, save: save, load: load};
})();
