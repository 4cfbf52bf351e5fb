// Hit tests shared by the shooting and throwing games. A projectile moves along a segment each
// frame; testing only where it ends lets a fast shot pass through a thin target at a large frame
// step, so these look at the whole segment and report where along it (t in 0 … 1) contact starts.

var Shoot = (function () {
    // First contact of a point moving from (x0, y0) to (x1, y1) with a circle (cx, cy, r).
    // Returns t in [0, 1], or -1 when the segment misses. A start inside the circle is t = 0.
    function sweepCircle(x0, y0, x1, y1, cx, cy, r) {
        var dx = x1 - x0, dy = y1 - y0, fx = x0 - cx, fy = y0 - cy;
        var c = fx * fx + fy * fy - r * r;
        if (c <= 0) return 0;
        var a = dx * dx + dy * dy;
        if (a === 0) return -1;
        var b = 2 * (fx * dx + fy * dy);
        var disc = b * b - 4 * a * c;
        if (disc < 0) return -1;
        var t = (-b - Math.sqrt(disc)) / (2 * a);
        return t >= 0 && t <= 1 ? t : -1;
    }

    // First contact of a point moving from (x0, y0) to (x1, y1) with a rectangle {x, y, w, h}
    // grown by `pad` on every side (a ball's radius, a bullet's half size). Returns null or
    // {t, nx, ny}: where along the segment it enters and the normal of the side it comes through.
    // A start inside is {t: 0, nx: 0, ny: 0}.
    function sweepRect(x0, y0, x1, y1, rect, pad) {
        pad = pad || 0;
        var left = rect.x - pad, right = rect.x + rect.w + pad, top = rect.y - pad, bottom = rect.y + rect.h + pad;
        if (x0 > left && x0 < right && y0 > top && y0 < bottom) return {t: 0, nx: 0, ny: 0};
        var dx = x1 - x0, dy = y1 - y0, tin = -Infinity, tout = 1, nx = 0, ny = 0;
        var axes = [[x0, dx, left, right, 1], [y0, dy, top, bottom, 0]];
        for (var i = 0; i < 2; i++) {
            var p = axes[i][0], d = axes[i][1], lo = axes[i][2], hi = axes[i][3];
            if (d === 0) {
                if (p <= lo || p >= hi) return null;
                continue;
            }
            var t1 = (lo - p) / d, t2 = (hi - p) / d, n = -1;
            if (t1 > t2) { var s = t1; t1 = t2; t2 = s; n = 1; }
            if (t1 > tin) {
                tin = t1;
                nx = axes[i][4] ? n : 0;
                ny = axes[i][4] ? 0 : n;
            }
            if (t2 < tout) tout = t2;
            if (tin > tout) return null;
        }
        if (tin < 0 || tin > 1) return null;
        return {t: tin, nx: nx, ny: ny};
    }

    // The earliest contact of a moving point with a list of circles or rectangles; `shape(item)`
    // returns {cx, cy, r} or {x, y, w, h}. Returns {item, index, t, nx, ny} or null.
    function first(x0, y0, x1, y1, list, shape, pad) {
        var best = null;
        for (var i = 0; i < list.length; i++) {
            var s = shape(list[i], i);
            if (!s) continue;
            var hit;
            if (s.r !== undefined) {
                var t = sweepCircle(x0, y0, x1, y1, s.cx, s.cy, s.r + (pad || 0));
                hit = t < 0 ? null : {t: t, nx: 0, ny: 0};
            } else hit = sweepRect(x0, y0, x1, y1, s, pad);
            if (hit && (!best || hit.t < best.t)) best = {item: list[i], index: i, t: hit.t, nx: hit.nx, ny: hit.ny};
        }
        return best;
    }

    // Reflects a velocity {vx, vy} off a surface with normal (nx, ny) (unit length, axis-aligned or not).
    function reflect(v, nx, ny) {
        var d = v.vx * nx + v.vy * ny;
        if (d >= 0) return v;
        v.vx -= 2 * d * nx;
        v.vy -= 2 * d * ny;
        return v;
    }

    // True when something of radius r at (x, y), moving in a straight line at (vx, vy), is wholly
    // outside the field [0, w] × [0, h] and not heading back into it: it can never be met again, so
    // the game should drop it (a wave or level that waits for it would never end). Something that
    // starts outside and flies in is not leaving.
    function leaving(x, y, vx, vy, r, w, h) {
        return (x < -r && vx <= 0) || (x > w + r && vx >= 0) || (y < -r && vy <= 0) || (y > h + r && vy >= 0);
    }

    // A tiny particle list: bursts of sparks that fade (drawn as squares).
    function burst(list, x, y, color, n, speed, rng) {
        var r = rng || Math.random;
        for (var i = 0; i < n; i++) {
            var a = r() * Math.PI * 2, s = speed * (0.3 + r() * 0.7);
            list.push({x: x, y: y, vx: Math.cos(a) * s, vy: Math.sin(a) * s, life: 0.5 + r() * 0.4, color: color});
        }
    }
    function stepParticles(list, dt, gravity) {
        for (var i = list.length - 1; i >= 0; i--) {
            var p = list[i];
            p.life -= dt;
            if (p.life <= 0) { list.splice(i, 1); continue; }
            p.x += p.vx * dt;
            p.y += p.vy * dt;
            p.vy += (gravity || 0) * dt;
        }
    }
    function drawParticles(ctx, list, size) {
        list.forEach(function (p) {
            ctx.globalAlpha = Math.min(1, p.life * 2);
            ctx.fillStyle = p.color;
            ctx.fillRect(p.x - size / 2, p.y - size / 2, size, size);
        });
        ctx.globalAlpha = 1;
    }

    return {sweepCircle: sweepCircle, sweepRect: sweepRect, first: first, reflect: reflect, leaving: leaving,
            burst: burst, stepParticles: stepParticles, drawParticles: drawParticles};
})();
