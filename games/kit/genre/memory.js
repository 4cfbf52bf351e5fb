// The rules of a flip-card memory game, shared by the two card-matching games of the pack.
// A board is {faces: [face of each card], matched: [bool], open: [card indexes face up, ≤ 2]}.

var Memory = (function () {
    // A shuffled deck of `pairs` pairs: faces 0 … pairs-1, each twice (face ids may be remapped).
    function deal(pairs, rng) {
        var faces = [];
        for (var i = 0; i < pairs; i++) faces.push(i, i);
        rng.shuffle(faces);
        return {faces: faces, matched: faces.map(function () { return false; }), open: []};
    }

    // Flips card i. Returns what happened:
    //   'ignored'  the card is matched, already face up, or outside the board;
    //   'first'    the first card of a pair is now face up;
    //   'match'    it matches the open card: both stay face up for good;
    //   'miss'     it does not match: both stay open until `hide` or the next flip.
    // Flipping while a missed pair is still showing turns that pair down first.
    function flip(b, i) {
        if (typeof i !== 'number' || i < 0 || i >= b.faces.length || b.matched[i] || b.open.indexOf(i) >= 0) return 'ignored';
        if (b.open.length >= 2) hide(b);
        b.open.push(i);
        if (b.open.length === 1) return 'first';
        var a = b.open[0];
        if (b.faces[a] === b.faces[i]) {
            b.matched[a] = b.matched[i] = true;
            b.open = [];
            return 'match';
        }
        return 'miss';
    }

    // Turns a missed pair face down again.
    function hide(b) { if (b.open.length >= 2) b.open = []; }

    function done(b) { return b.matched.every(function (m) { return m; }); }

    // Swaps the faces of two cards that lie face down (not matched, not open) and differ, so
    // that what the player remembers of them is wrong. Returns the two cards, or null when there
    // are no such two.
    function swapHidden(b, rng) {
        var down = [];
        b.faces.forEach(function (f, i) { if (!b.matched[i] && b.open.indexOf(i) < 0) down.push(i); });
        rng.shuffle(down);
        for (var x = 0; x < down.length; x++) {
            for (var y = x + 1; y < down.length; y++) {
                var p = down[x], q = down[y];
                if (b.faces[p] === b.faces[q]) continue;
                var f = b.faces[p];
                b.faces[p] = b.faces[q];
                b.faces[q] = f;
                return [p, q];
            }
        }
        return null;
    }

    // A stored board as it was, or null when it is not a well-formed board of `pairs` pairs.
    function check(b, pairs) {
        if (!b || !Array.isArray(b.faces) || !Array.isArray(b.matched) || !Array.isArray(b.open)) return null;
        if (b.faces.length !== pairs * 2 || b.matched.length !== pairs * 2 || b.open.length > 2) return null;
        var count = {};
        for (var i = 0; i < b.faces.length; i++) {
            var f = b.faces[i];
            if (typeof f !== 'number' || f !== Math.floor(f) || f < 0 || f >= pairs) return null;
            count[f] = (count[f] || 0) + 1;
            if (typeof b.matched[i] !== 'boolean') return null;
        }
        for (var k in count) if (count[k] !== 2) return null;
        for (var j = 0; j < b.faces.length; j++) {
            var mate = b.faces.indexOf(b.faces[j]) === j ? b.faces.lastIndexOf(b.faces[j]) : b.faces.indexOf(b.faces[j]);
            if (b.matched[j] !== b.matched[mate]) return null;
        }
        if (!b.open.every(function (o) { return typeof o === 'number' && o >= 0 && o < b.faces.length && !b.matched[o]; })) return null;
        return {faces: b.faces.slice(), matched: b.matched.slice(), open: b.open.length === 2 ? [] : b.open.slice()};
    }

    return {deal: deal, flip: flip, hide: hide, done: done, swapHidden: swapHidden, check: check};
})();
