// Things that fall from the sky and are caught or tapped: shared by the catching games.
// An item is a plain object {x, y, vx, vy, r, ...}: centre, speed (units per second) and radius.

var Fall = (function () {
    // Moves every item by dt; `sway` items drift sideways on a sine (phase in item.ph). Returns the
    // items that left the field through the bottom (their y is past `bottom` + r) and removes them.
    function step(items, dt, bottom) {
        var gone = [];
        for (var i = items.length - 1; i >= 0; i--) {
            var it = items[i];
            it.py = it.y;
            it.px = it.x;
            if (it.sway) {
                it.ph = (it.ph || 0) + dt * (it.swayRate || 2);
                it.x += Math.cos(it.ph) * it.sway * dt;
            }
            it.x += (it.vx || 0) * dt;
            it.y += it.vy * dt;
            if (it.spin) it.rot = (it.rot || 0) + it.spin * dt;
            if (it.y - it.r > bottom) { gone.push(it); items.splice(i, 1); }
        }
        return gone;
    }

    // Did an item's centre cross the catcher's rim (the line y = rimY from x - halfW to x + halfW)
    // during the last step? The item went from (px, py) to (x, y) and the catcher from cx0 to cx1
    // in the same time, so a fast item or a long frame cannot slip through between two frames.
    // `grace` widens the rim by part of the item (a coin that lands on the edge counts).
    function crossed(it, rimY, cx0, cx1, halfW, grace) {
        var y0 = it.py === undefined ? it.y : it.py, y1 = it.y;
        if (!(y0 < rimY && y1 >= rimY)) return false;
        var t = y1 === y0 ? 1 : (rimY - y0) / (y1 - y0);
        var x0 = it.px === undefined ? it.x : it.px;
        var ix = x0 + (it.x - x0) * t, cx = cx0 + (cx1 - cx0) * t;
        return Math.abs(ix - cx) <= halfW + (grace === undefined ? it.r * 0.5 : grace);
    }

    // A tap at (x, y) hits the item when it falls inside its radius plus `pad` (fingers are broad).
    function hit(it, x, y, pad) {
        var dx = x - it.x, dy = y - it.y, r = it.r + (pad || 0);
        return dx * dx + dy * dy <= r * r;
    }
    // The topmost (last drawn) item under a tap, or -1.
    function pickAt(items, x, y, pad) {
        for (var i = items.length - 1; i >= 0; i--) if (hit(items[i], x, y, pad)) return i;
        return -1;
    }

    // Keeps only well-formed items (for a restored round): finite numbers where they matter.
    function validItems(list, kinds) {
        if (!Array.isArray(list) || list.length > 400) return false;
        return list.every(function (it) {
            return it && typeof it === 'object' && isFinite(it.x) && isFinite(it.y) && isFinite(it.vy) &&
                isFinite(it.r) && it.r > 0 && (!kinds || kinds.indexOf(it.k) >= 0);
        });
    }
    // Picks a key of `weights` ({name: weight}) with the given random function.
    function weighted(rng, weights) {
        var total = 0, k;
        for (k in weights) total += weights[k];
        var v = rng() * total;
        for (k in weights) { v -= weights[k]; if (v < 0) return k; }
        return k;
    }
    return {step: step, crossed: crossed, hit: hit, pickAt: pickAt, validItems: validItems, weighted: weighted};
})();
