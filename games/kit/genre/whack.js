// Pop-up fields, shared by the pack's whack-a-mole games: holes from which figures rise, stay a
// moment and sink again, and the rule of what a hit counts for. Plain functions over a JSON-able
// field; each game draws its own holes and figures and chooses what rises.
//
// A field is {holes: [{kind, t, stay, hit}], wait}: kind is null for an empty hole, t the seconds
// since the figure started to rise, stay how long it stays fully up, hit the seconds since it was
// hit (-1 while not hit). `wait` counts down to the next figure.

var Whack = (function () {
    var RISE = 0.15, SINK = 0.15, STUNNED = 0.35;

    function field(n) {
        var holes = [];
        for (var i = 0; i < n; i++) holes.push({kind: null, t: 0, stay: 0, hit: -1});
        return {holes: holes, wait: 0.6};
    }

    // How far the figure of a hole stands out, 0 (hidden) … 1 (fully up).
    function height(h) {
        if (h.kind === null) return 0;
        if (h.hit >= 0) return Math.max(0, 1 - h.hit / STUNNED);
        if (h.t < RISE) return h.t / RISE;
        if (h.t < RISE + h.stay) return 1;
        return Math.max(0, 1 - (h.t - RISE - h.stay) / SINK);
    }

    // Hits hole i: returns the kind hit, or null when nothing is there to hit (an empty hole, a
    // figure barely showing, one already hit, one almost gone).
    function hit(f, i) {
        var h = f.holes[i];
        if (!h || h.kind === null || h.hit >= 0 || height(h) < 0.35) return null;
        h.hit = 0;
        return h.kind;
    }

    // Advances the field by dt seconds. `pace` = {every: seconds between figures, stay: seconds a
    // figure stays up, most: figures up at once, pick(rng) → the kind of the next figure}.
    // Returns the figures that went down unhit this step: [{hole, kind}].
    function step(f, dt, pace, rng) {
        var gone = [];
        f.holes.forEach(function (h, i) {
            if (h.kind === null) return;
            if (h.hit >= 0) {
                h.hit += dt;
                if (h.hit >= STUNNED) { h.kind = null; h.hit = -1; }
                return;
            }
            h.t += dt;
            if (h.t >= RISE + h.stay + SINK) { gone.push({hole: i, kind: h.kind}); h.kind = null; }
        });
        f.wait -= dt;
        if (f.wait <= 0) {
            var up = f.holes.filter(function (h) { return h.kind !== null; }).length, free = [];
            f.holes.forEach(function (h, i) { if (h.kind === null) free.push(i); });
            if (up < pace.most && free.length) {
                var h = f.holes[rng.pick(free)];
                h.kind = pace.pick(rng); h.t = 0; h.hit = -1;
                h.stay = pace.stay * (0.8 + 0.4 * rng());
            }
            f.wait = pace.every * (0.7 + 0.6 * rng());
        }
        return gone;
    }

    // A stored field as it was, or null when damaged.
    function check(d, n, kinds) {
        if (!d || !Array.isArray(d.holes) || d.holes.length !== n || typeof d.wait !== 'number' || !isFinite(d.wait)) return null;
        var ok = d.holes.every(function (h) {
            return h && (h.kind === null || kinds.indexOf(h.kind) >= 0) && typeof h.t === 'number' && h.t >= 0 &&
                typeof h.stay === 'number' && h.stay >= 0 && h.stay < 10 && typeof h.hit === 'number';
        });
        if (!ok) return null;
        return {holes: d.holes.map(function (h) { return {kind: h.kind, t: h.t, stay: h.stay, hit: h.hit}; }), wait: d.wait};
    }

    return {RISE: RISE, SINK: SINK, STUNNED: STUNNED, field: field, height: height, hit: hit, step: step, check: check};
})();
