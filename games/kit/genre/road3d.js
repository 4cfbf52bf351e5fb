// Perspective roads for the 3D runners and racers: a camera looks down a road along z; points are
// projected to the screen, and positions along the road are compared on a loop or a straight line
// without missing anything that a long frame jumps over.

var Road3D = (function () {
    // cam: {x, y, z, depth, w, h}; depth = 1 / tan(half the field of view). Returns the screen
    // point and the scale (screen pixels per world unit), or null behind the camera.
    function project(wx, wy, wz, cam) {
        var dz = wz - cam.z;
        if (dz <= 1) return null;
        var s = cam.depth / dz * cam.w / 2;
        return {x: cam.w / 2 + (wx - cam.x) * s, y: cam.h / 2 - (wy - cam.y) * s, s: s};
    }

    // Signed distance from a to b on a loop of `length` (the shorter way round).
    function delta(a, b, length) {
        var d = b - a;
        if (d > length / 2) d -= length; else if (d < -length / 2) d += length;
        return d;
    }

    // Did a point that moved forward by d from a (on a loop of `length`, or a straight road when
    // length is 0) go past position p, that is, is p in (a, a + d]?
    function passed(a, d, p, length) {
        if (d <= 0) return false;
        var off = p - a;
        if (length) off = ((off % length) + length) % length;
        return off > 0 && off <= d;
    }

    // Laps completed for a distance run (backing over the line takes the lap away again).
    function laps(total, length) { return Math.max(0, Math.floor(total / length)); }

    // A filled trapezoid between two horizontal edges (x1 ± w1 at y1, x2 ± w2 at y2).
    function quad(ctx, x1, y1, w1, x2, y2, w2, color) {
        ctx.fillStyle = color;
        ctx.beginPath();
        ctx.moveTo(x1 - w1, y1); ctx.lineTo(x2 - w2, y2); ctx.lineTo(x2 + w2, y2); ctx.lineTo(x1 + w1, y1);
        ctx.closePath();
        ctx.fill();
    }

    return {project: project, delta: delta, passed: passed, laps: laps, quad: quad};
})();
