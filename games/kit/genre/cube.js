// A twisty cube of any size, its rules and its 3D drawing, shared by the two cube games.
//
// Model: coordinates are doubled so they stay integers: on an n-cube a cubie's centre has each
// coordinate in {-(n-1), …, n-1} in steps of 2, and spans ±1 around it. x points right, y up,
// z to the viewer. Every cubie carries its stickers: {n: outward normal, c: colour 0…5}. The
// colour of a sticker is the face it started on: 0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z.

var Cube = (function () {
    function create(n) {
        var cubies = [], m = n - 1;
        for (var x = -m; x <= m; x += 2) for (var y = -m; y <= m; y += 2) for (var z = -m; z <= m; z += 2) {
            var st = [];
            if (x === m) st.push({n: [1, 0, 0], c: 0});
            if (x === -m) st.push({n: [-1, 0, 0], c: 1});
            if (y === m) st.push({n: [0, 1, 0], c: 2});
            if (y === -m) st.push({n: [0, -1, 0], c: 3});
            if (z === m) st.push({n: [0, 0, 1], c: 4});
            if (z === -m) st.push({n: [0, 0, -1], c: 5});
            if (st.length) cubies.push({p: [x, y, z], st: st});
        }
        return {n: n, cubies: cubies};
    }

    // A vector turned by dir quarter turns (+1: counter-clockwise looking down the axis) about an axis.
    function rot(v, axis, dir) {
        var x = v[0], y = v[1], z = v[2];
        if (dir < 0) { // three quarter turns
            for (var i = 0; i < 3; i++) v = rot(v, axis, 1);
            return v;
        }
        if (axis === 0) return [x, -z, y];
        if (axis === 1) return [z, y, -x];
        return [-y, x, z];
    }
    // A vector turned by any angle about an axis (for the animation).
    function rotAngle(v, axis, a) {
        var c = Math.cos(a), s = Math.sin(a), x = v[0], y = v[1], z = v[2];
        if (axis === 0) return [x, y * c - z * s, y * s + z * c];
        if (axis === 1) return [x * c + z * s, y, -x * s + z * c];
        return [x * c - y * s, x * s + y * c, z];
    }

    // Turns the layer of cubies whose coordinate on `axis` is `layer` by a quarter turn.
    function turn(cube, mv) {
        cube.cubies.forEach(function (cb) {
            if (cb.p[mv.axis] !== mv.layer) return;
            cb.p = rot(cb.p, mv.axis, mv.dir);
            cb.st.forEach(function (s) { s.n = rot(s.n, mv.axis, mv.dir); });
        });
    }

    // The face turns by name, clockwise as seen looking at that face; `prime` turns back.
    var FACES = {r: [0, 1, -1], l: [0, -1, 1], u: [1, 1, -1], d: [1, -1, 1], f: [2, 1, -1], b: [2, -1, 1]};
    function faceMove(n, name, prime) {
        var f = FACES[name];
        if (!f) return null;
        return {axis: f[0], layer: f[1] * (n - 1), dir: prime ? -f[2] : f[2]};
    }

    function inverse(moves) {
        return moves.slice().reverse().map(function (mv) { return {axis: mv.axis, layer: mv.layer, dir: -mv.dir}; });
    }

    // `count` random outer-layer turns, never two in a row about the same axis.
    function scramble(n, count, rng) {
        var out = [], last = -1;
        while (out.length < count) {
            var axis = rng.int(3);
            if (axis === last) continue;
            last = axis;
            out.push({axis: axis, layer: (rng() < 0.5 ? -1 : 1) * (n - 1), dir: rng() < 0.5 ? -1 : 1});
        }
        return out;
    }

    function faceIndex(normal) {
        for (var a = 0; a < 3; a++) if (normal[a]) return a * 2 + (normal[a] > 0 ? 0 : 1);
        return -1;
    }

    // Solved: on each of the six sides every sticker shows one colour.
    function solved(cube) {
        var seen = [-1, -1, -1, -1, -1, -1];
        for (var i = 0; i < cube.cubies.length; i++) {
            var st = cube.cubies[i].st;
            for (var j = 0; j < st.length; j++) {
                var f = faceIndex(st[j].n);
                if (seen[f] < 0) seen[f] = st[j].c;
                else if (seen[f] !== st[j].c) return false;
            }
        }
        return true;
    }

    // The stickers as a flat list of 6·n² colours (side by side, row by row), for saving.
    function slot(n, p, normal) {
        var f = faceIndex(normal), axis = f >> 1, a1 = axis === 0 ? 1 : 0, a2 = axis === 2 ? 1 : 2;
        return f * n * n + ((p[a1] + n - 1) / 2) * n + (p[a2] + n - 1) / 2;
    }
    function facelets(cube) {
        var out = [];
        cube.cubies.forEach(function (cb) { cb.st.forEach(function (s) { out[slot(cube.n, cb.p, s.n)] = s.c; }); });
        return out;
    }
    // A cube from a saved list, or null when the list is not n·n stickers of each colour.
    function fromFacelets(n, list) {
        if (!Array.isArray(list) || list.length !== 6 * n * n) return null;
        var count = [0, 0, 0, 0, 0, 0];
        for (var i = 0; i < list.length; i++) {
            var c = list[i];
            if (typeof c !== 'number' || c !== Math.floor(c) || c < 0 || c > 5) return null;
            count[c]++;
        }
        if (count.some(function (k) { return k !== n * n; })) return null;
        var cube = create(n);
        cube.cubies.forEach(function (cb) { cb.st.forEach(function (s) { s.c = list[slot(n, cb.p, s.n)]; }); });
        return cube;
    }

    return {create: create, rot: rot, rotAngle: rotAngle, turn: turn, faceMove: faceMove, inverse: inverse,
            scramble: scramble, solved: solved, facelets: facelets, fromFacelets: fromFacelets};
})();

// Drawing a cube in 3D with a turning layer, picking stickers, and reading a drag on a sticker as
// a layer turn. look: {colors: [6], body, radius (sticker corner 0…1), inset}.
function CubeView(look) {
    this.look = look;
    this.yaw = -0.62;
    this.pitch = 0.52;
    this.polys = [];
}
CubeView.prototype.viewVec = function (v) {
    var c = Math.cos(this.yaw), s = Math.sin(this.yaw);
    var x = v[0] * c + v[2] * s, z = -v[0] * s + v[2] * c, y = v[1];
    var cp = Math.cos(this.pitch), sp = Math.sin(this.pitch);
    return [x, y * cp - z * sp, y * sp + z * cp];
};
// Screen point of a model point; the camera sits at distance 6n on the view axis.
CubeView.prototype.project = function (v, box) {
    var p = this.viewVec(v), d = box.n * 6, k = d / (d - p[2]);
    return [box.cx + p[0] * box.s * k, box.cy - p[1] * box.s * k, p[2]];
};
// box: {cx, cy, size, n}; anim: {axis, layer, angle} or null.
CubeView.prototype.draw = function (ctx, cube, box, anim) {
    var self = this, look = this.look, n = cube.n, faces = [];
    box.n = n;
    box.s = box.size / (n * 2 * 1.75);
    var cam = [0, 0, n * 6];
    cube.cubies.forEach(function (cb) {
        var turning = anim && cb.p[anim.axis] === anim.layer;
        function place(v) { return turning ? Cube.rotAngle(v, anim.axis, anim.angle) : v; }
        var centre = self.viewVec(place(cb.p));
        for (var a = 0; a < 3; a++) for (var sgn = -1; sgn <= 1; sgn += 2) {
            var nrm = [0, 0, 0];
            nrm[a] = sgn;
            var fc = [cb.p[0] + nrm[0], cb.p[1] + nrm[1], cb.p[2] + nrm[2]];
            var vn = self.viewVec(place(nrm)), vc = self.viewVec(place(fc));
            if (vn[0] * (cam[0] - vc[0]) + vn[1] * (cam[1] - vc[1]) + vn[2] * (cam[2] - vc[2]) <= 0) continue;
            var sticker = null;
            cb.st.forEach(function (s) { if (s.n[0] === nrm[0] && s.n[1] === nrm[1] && s.n[2] === nrm[2]) sticker = s; });
            faces.push({cb: cb, nrm: nrm, sticker: sticker, depth: centre[2] + vc[2] * 0.001, place: place, group: group(cb)});
        }
    });
    // While a layer turns, the cube is three slabs along the turning axis (below, the layer,
    // above) that cannot overlap one another: draw the slab nearest the camera last, and within a
    // slab by depth. The camera's coordinate on the axis tells the distance to each slab.
    function group(cb) {
        if (!anim) return 0;
        var unit = [0, 0, 0];
        unit[anim.axis] = 1;
        var ca = n * 6 * self.viewVec(unit)[2], v = cb.p[anim.axis];
        var lo = v < anim.layer ? -Infinity : v > anim.layer ? anim.layer + 1 : anim.layer - 1;
        var hi = v < anim.layer ? anim.layer - 1 : v > anim.layer ? Infinity : anim.layer + 1;
        return -(ca < lo ? lo - ca : ca > hi ? ca - hi : 0);
    }
    faces.sort(function (p, q) { return p.group - q.group || p.depth - q.depth; });
    this.polys = [];
    faces.forEach(function (f) {
        var a = f.nrm[0] ? 0 : f.nrm[1] ? 1 : 2, u = (a + 1) % 3, w = (a + 2) % 3;
        function quad(half, lift) {
            var pts = [];
            [[-1, -1], [1, -1], [1, 1], [-1, 1]].forEach(function (q) {
                var v = f.cb.p.slice();
                v[a] += f.nrm[a] * lift;
                v[u] += q[0] * half;
                v[w] += q[1] * half;
                pts.push(self.project(f.place(v), box));
            });
            return pts;
        }
        var body = quad(1, 1);
        self.path(ctx, body);
        ctx.fillStyle = look.body;
        ctx.fill();
        ctx.strokeStyle = look.edge || look.body;
        ctx.lineWidth = Math.max(1, box.s * 0.04);
        ctx.stroke();
        if (f.sticker) {
            var st = quad(1 - look.inset, 1.002);
            self.path(ctx, st);
            ctx.fillStyle = look.colors[f.sticker.c];
            ctx.fill();
            if (look.radius) {
                ctx.lineJoin = 'round';
                ctx.lineWidth = box.s * look.radius;
                ctx.strokeStyle = look.colors[f.sticker.c];
                ctx.stroke();
            }
            self.polys.push({pts: body, cb: f.cb, nrm: f.nrm});
        }
    });
    this.box = box;
};
CubeView.prototype.path = function (ctx, pts) {
    ctx.beginPath();
    ctx.moveTo(pts[0][0], pts[0][1]);
    for (var i = 1; i < pts.length; i++) ctx.lineTo(pts[i][0], pts[i][1]);
    ctx.closePath();
};
// The sticker under a screen point: {cb, nrm} or null (the front-most one drawn last wins).
CubeView.prototype.pick = function (x, y) {
    for (var i = this.polys.length - 1; i >= 0; i--) {
        var pts = this.polys[i].pts, inside = false;
        for (var j = 0, k = pts.length - 1; j < pts.length; k = j++) {
            if ((pts[j][1] > y) !== (pts[k][1] > y) && x < (pts[k][0] - pts[j][0]) * (y - pts[j][1]) / (pts[k][1] - pts[j][1]) + pts[j][0]) inside = !inside;
        }
        if (inside) return this.polys[i];
    }
    return null;
};
// The layer turn that moves the picked sticker most nearly along the screen drag (dx, dy).
CubeView.prototype.dragMove = function (hit, dx, dy) {
    var best = null, len = Math.sqrt(dx * dx + dy * dy) || 1, self = this;
    var q = [hit.cb.p[0] + hit.nrm[0], hit.cb.p[1] + hit.nrm[1], hit.cb.p[2] + hit.nrm[2]];
    var p0 = this.project(q, this.box);
    for (var axis = 0; axis < 3; axis++) {
        if (hit.nrm[axis]) continue;
        var p1 = self.project(Cube.rotAngle(q, axis, 0.1), self.box);
        var sx = p1[0] - p0[0], sy = p1[1] - p0[1], sl = Math.sqrt(sx * sx + sy * sy) || 1;
        var dot = (sx * dx + sy * dy) / (sl * len);
        if (!best || Math.abs(dot) > Math.abs(best.dot)) best = {axis: axis, dot: dot};
    }
    return {axis: best.axis, layer: hit.cb.p[best.axis], dir: best.dot > 0 ? 1 : -1};
};

// The play around a cube: queued turns with their animation, turning by drag or keys, turning the
// view by dragging the background or the arrow keys. onTurned(move, byPlayer) runs after each turn.
function CubePlay(n, look, onTurned) {
    this.n = n;
    this.cube = Cube.create(n);
    this.view = new CubeView(look);
    this.queue = [];
    this.anim = null;
    this.drag = null;
    this.onTurned = onTurned;
}
CubePlay.prototype.reset = function (cube) {
    this.cube = cube;
    this.queue = [];
    this.anim = null;
    this.drag = null;
    this.view.yaw = -0.62;
    this.view.pitch = 0.52;
};
// Queues turns; `secs` is the time of one turn, `byPlayer` is passed on to onTurned.
CubePlay.prototype.push = function (moves, secs, byPlayer) {
    var q = this.queue;
    moves.forEach(function (mv) { q.push({mv: mv, secs: secs, byPlayer: byPlayer}); });
};
CubePlay.prototype.busy = function () { return !!this.anim || this.queue.length > 0; };
CubePlay.prototype.update = function (dt) {
    var left = dt;
    while (left > 0) {
        if (!this.anim) {
            if (!this.queue.length) return;
            var next = this.queue.shift();
            this.anim = {mv: next.mv, secs: next.secs, byPlayer: next.byPlayer, t: 0};
        }
        var a = this.anim, need = (1 - a.t) * a.secs;
        if (left < need) { a.t += left / a.secs; return; }
        left -= need;
        this.anim = null;
        Cube.turn(this.cube, a.mv);
        if (this.onTurned) this.onTurned(a.mv, a.byPlayer);
    }
};
CubePlay.prototype.draw = function (ctx, box) {
    var a = this.anim, angle = a ? a.mv.dir * Math.PI / 2 * Kit.easeOut(a.t) : 0;
    this.view.draw(ctx, this.cube, box, a ? {axis: a.mv.axis, layer: a.mv.layer, angle: angle} : null);
};
// Keys: a face letter turns that face (Shift turns it back); arrows turn the view.
CubePlay.prototype.key = function (k, e) {
    var mv = Cube.faceMove(this.n, k, e && e.shiftKey);
    if (mv) { this.push([mv], 0.16, true); return true; }
    var v = this.view;
    if (k === 'ArrowLeft') v.yaw -= 0.2;
    else if (k === 'ArrowRight') v.yaw += 0.2;
    else if (k === 'ArrowUp') v.pitch = Kit.clamp(v.pitch - 0.15, -1.4, 1.4);
    else if (k === 'ArrowDown') v.pitch = Kit.clamp(v.pitch + 0.15, -1.4, 1.4);
    else return false;
    return true;
};
CubePlay.prototype.pointerDown = function (p, canTurn) {
    var hit = canTurn ? this.view.pick(p.x, p.y) : null;
    this.drag = {x: p.x, y: p.y, lx: p.x, ly: p.y, hit: hit, done: false};
};
CubePlay.prototype.pointerMove = function (p) {
    var d = this.drag;
    if (!d || !p.down || d.done) return;
    if (d.hit) {
        var dx = p.x - d.x, dy = p.y - d.y;
        if (dx * dx + dy * dy > 14 * 14) {
            d.done = true;
            this.push([this.view.dragMove(d.hit, dx, dy)], 0.16, true);
        }
    } else {
        this.view.yaw += (p.x - d.lx) * 0.01;
        this.view.pitch = Kit.clamp(this.view.pitch + (p.y - d.ly) * 0.01, -1.4, 1.4);
        d.lx = p.x; d.ly = p.y;
    }
};
CubePlay.prototype.pointerUp = function () { this.drag = null; };
