// Side-view movement shared by the jumping games (runner, platformer, climbing donkey): a body is a
// box {x, y, w, h, vx, vy} (y grows downward) moved against solid boxes. Each frame is cut into
// steps no longer than half the body's smaller side, so a fast body never passes through a thin
// platform or a narrow hazard, however long the frame.

var Platform = (function () {
    function overlap(a, b) {
        return a.x < b.x + b.w && a.x + a.w > b.x && a.y < b.y + b.h && a.y + a.h > b.y;
    }

    // The box swept by a body going from `from` to `to` (both {x, y, w, h}).
    function swept(from, to) {
        var x = Math.min(from.x, to.x), y = Math.min(from.y, to.y);
        return {x: x, y: y, w: Math.max(from.x + from.w, to.x + to.w) - x, h: Math.max(from.y + from.h, to.y + to.h) - y};
    }

    // Moves `body` by its speed for `dt` seconds. `solids` are boxes; a box with `oneWay` is only
    // solid from above (the body lands on it when falling, passes it going up or sideways).
    // Returns {ground, ceiling, wall}: the box landed on, the box bumped from below, the box run into.
    function move(body, solids, dt) {
        var dx = body.vx * dt, dy = body.vy * dt;
        var limit = Math.max(1, Math.min(body.w, body.h) / 2);
        var steps = Math.max(1, Math.ceil(Math.max(Math.abs(dx), Math.abs(dy)) / limit));
        var res = {ground: null, ceiling: null, wall: null};
        for (var s = 0; s < steps; s++) {
            body.x += dx / steps;
            for (var i = 0; i < solids.length; i++) {
                var b = solids[i];
                if (b.oneWay || !overlap(body, b)) continue;
                if (dx > 0) body.x = b.x - body.w; else if (dx < 0) body.x = b.x + b.w;
                res.wall = b;
                dx = 0;
            }
            var bottom = body.y + body.h;
            body.y += dy / steps;
            for (var j = 0; j < solids.length; j++) {
                var c = solids[j];
                if (!overlap(body, c)) continue;
                if (dy > 0 && bottom <= c.y + 0.01) {
                    body.y = c.y - body.h;
                    res.ground = c;
                    dy = 0;
                } else if (!c.oneWay && dy < 0) {
                    body.y = c.y + c.h;
                    res.ceiling = c;
                    dy = 0;
                }
            }
            if (res.wall) body.vx = 0;
            if (res.ground && body.vy > 0) body.vy = 0;
            if (res.ceiling && body.vy < 0) body.vy = 0;
        }
        return res;
    }

    // Is the body standing on one of the solids (touching its top)?
    function standing(body, solids) {
        var feet = {x: body.x, y: body.y + body.h, w: body.w, h: 1};
        for (var i = 0; i < solids.length; i++) {
            var b = solids[i];
            if (overlap(feet, b) && Math.abs(body.y + body.h - b.y) < 0.5) return b;
        }
        return null;
    }

    // The items (boxes) a body touched on its way from `from` to its present box.
    function touched(from, body, items) {
        var path = swept(from, body);
        return items.filter(function (it) { return !it.gone && overlap(path, it); });
    }

    // Speed needed to jump `height` units under `gravity`.
    function jumpSpeed(height, gravity) { return Math.sqrt(2 * height * gravity); }

    function box(b) { return {x: b.x, y: b.y, w: b.w, h: b.h}; }

    return {overlap: overlap, swept: swept, move: move, standing: standing, touched: touched, jumpSpeed: jumpSpeed, box: box};
})();
