// Link-up boards, shared by the pack's pair-linking games: two equal tiles go when a line of at
// most three straight pieces (two turns) joins them through empty cells; the line may run round
// the outside of the board. The rules are plain functions over a JSON-able board; the controller
// turns taps and keys into picks and draws the joining line.
//
// A board is {w, h, t: [tile kind of each cell, -1 empty]}, cells numbered row by row.

var LinkUp = (function () {
    var DIRS = [[0, 1], [1, 0], [0, -1], [-1, 0]];

    // The line joining cells a and c with the fewest turns (at most two), as the list of its corner
    // points in board coordinates {r, c} (-1 and w/h are the ring outside the board), or null.
    function path(b, a, c) {
        if (a === c || a < 0 || c < 0 || a >= b.t.length || c >= b.t.length) return null;
        if (b.t[a] < 0 || b.t[a] !== b.t[c]) return null;
        var W = b.w + 2, H = b.h + 2;
        var ar = Math.floor(a / b.w) + 1, ac = a % b.w + 1, tr = Math.floor(c / b.w) + 1, tc = c % b.w + 1;
        function free(r, q) {
            if (r < 0 || q < 0 || r >= H || q >= W) return false;
            if (r === 0 || q === 0 || r === H - 1 || q === W - 1) return true;
            if (r === tr && q === tc) return true;
            return b.t[(r - 1) * b.w + (q - 1)] < 0;
        }
        // Breadth first over straight runs: every run of turn count k starts from a cell first
        // reached with k - 1 turns.
        var seen = {}, layer = [{r: ar, c: ac, d: -1, prev: null}];
        for (var turns = 0; turns <= 2; turns++) {
            var next = [];
            for (var n = 0; n < layer.length; n++) {
                var from = layer[n];
                for (var d = 0; d < 4; d++) {
                    if (d === from.d || (from.d >= 0 && (d + 2) % 4 === from.d)) continue;
                    var r = from.r + DIRS[d][0], q = from.c + DIRS[d][1];
                    while (free(r, q)) {
                        var node = {r: r, c: q, d: d, prev: from};
                        if (r === tr && q === tc) return corners(node);
                        var key = r * W + q + ':' + d;
                        if (!seen[key]) { seen[key] = true; next.push(node); }
                        r += DIRS[d][0]; q += DIRS[d][1];
                    }
                }
            }
            layer = next;
        }
        return null;
    }
    // The end, the turning points and the start of a found line, from start to end.
    function corners(node) {
        var out = [{r: node.r - 1, c: node.c - 1}];
        for (var n = node; n.prev; n = n.prev) if (!n.prev.prev || n.prev.d !== n.d) out.push({r: n.prev.r - 1, c: n.prev.c - 1});
        return out.reverse();
    }

    // A shuffled board of w×h (w·h even) with every kind an even number of times, `kinds` kinds.
    function deal(w, h, kinds, rng) {
        var t = [], n = w * h;
        for (var i = 0; i < n / 2; i++) { var k = i % kinds; t.push(k, k); }
        rng.shuffle(t);
        var b = {w: w, h: h, t: t};
        if (!findPair(b)) shuffle(b, rng);
        return b;
    }

    function findPair(b) {
        var byKind = {};
        b.t.forEach(function (k, i) { if (k >= 0) (byKind[k] = byKind[k] || []).push(i); });
        for (var k in byKind) {
            var list = byKind[k];
            for (var x = 0; x < list.length; x++) for (var y = x + 1; y < list.length; y++) if (path(b, list[x], list[y])) return [list[x], list[y]];
        }
        return null;
    }

    function left(b) { return b.t.filter(function (k) { return k >= 0; }).length; }

    // Mixes the tiles left over the cells they stand on until some pair can be joined.
    function shuffle(b, rng) {
        var idx = [], ks = [];
        b.t.forEach(function (k, i) { if (k >= 0) { idx.push(i); ks.push(k); } });
        for (var tries = 0; tries < 50; tries++) {
            rng.shuffle(ks);
            idx.forEach(function (i, n) { b.t[i] = ks[n]; });
            if (!ks.length || findPair(b)) return;
        }
    }

    // Slides every tile as far as it goes towards `dir` ('down', 'up', 'left', 'right'), keeping
    // the order within each column or row; nothing happens for any other dir.
    function slide(b, dir) {
        var vertical = dir === 'down' || dir === 'up', lines = vertical ? b.w : b.h, len = vertical ? b.h : b.w;
        if (!vertical && dir !== 'left' && dir !== 'right') return;
        for (var l = 0; l < lines; l++) {
            var cells = [];
            for (var p = 0; p < len; p++) cells.push(vertical ? p * b.w + l : l * b.w + p);
            if (dir === 'down' || dir === 'right') cells.reverse();
            var tiles = cells.map(function (i) { return b.t[i]; }).filter(function (k) { return k >= 0; });
            cells.forEach(function (i, n) { b.t[i] = n < tiles.length ? tiles[n] : -1; });
        }
    }

    // A stored board as it was, or null when it is not a board of that size whose kinds pair up.
    function check(d, w, h, kinds) {
        if (!d || d.w !== w || d.h !== h || !Array.isArray(d.t) || d.t.length !== w * h) return null;
        var count = {};
        for (var i = 0; i < d.t.length; i++) {
            var k = d.t[i];
            if (k !== -1 && !(k === Math.floor(k) && k >= 0 && k < kinds)) return null;
            if (k >= 0) count[k] = (count[k] || 0) + 1;
        }
        for (var key in count) if (count[key] % 2) return null;
        return {w: w, h: h, t: d.t.slice()};
    }

    // ------------------------------------------------------------------ the controller

    // opts: {drawTile(ctx, kind, x, y, cw, ch, picked), onPair(a, c, line), onMiss(), ring, lineColor}
    function Controller(opts) {
        this.o = opts; this.b = null; this.x = 0; this.y = 0; this.cw = 40; this.ch = 40;
        this.sel = -1; this.cursor = 0; this.keyed = false; this.flash = null; this.hint = null;
    }
    Controller.prototype.set = function (b) { this.b = b; this.sel = -1; this.flash = null; this.hint = null; this.cursor = Math.min(this.cursor, b.t.length - 1); };
    Controller.prototype.layout = function (x, y, cw, ch) { this.x = x; this.y = y; this.cw = cw; this.ch = ch; };
    Controller.prototype.cellAt = function (px, py) {
        var c = Math.floor((px - this.x) / this.cw), r = Math.floor((py - this.y) / this.ch);
        return c < 0 || r < 0 || c >= this.b.w || r >= this.b.h ? -1 : r * this.b.w + c;
    };
    Controller.prototype.pick = function (i) {
        if (!this.b || i < 0 || this.b.t[i] < 0) return;
        this.cursor = i;
        if (this.sel < 0 || this.sel === i) { this.sel = this.sel === i ? -1 : i; return; }
        var line = path(this.b, this.sel, i);
        if (!line) {
            if (this.b.t[this.sel] === this.b.t[i] && this.o.onMiss) this.o.onMiss();
            this.sel = i;
            return;
        }
        var a = this.sel;
        this.flash = {line: line, cells: [a, i], kind: this.b.t[a], t: 0};
        this.b.t[a] = -1; this.b.t[i] = -1;
        this.sel = -1; this.hint = null;
        if (this.o.onPair) this.o.onPair(a, i, line);
    };
    Controller.prototype.tap = function (p) { if (this.b) { this.keyed = false; this.pick(this.cellAt(p.x, p.y)); } };
    Controller.prototype.key = function (k) {
        if (!this.b) return false;
        var d = {ArrowLeft: [0, -1], a: [0, -1], ArrowRight: [0, 1], d: [0, 1], ArrowUp: [-1, 0], w: [-1, 0], ArrowDown: [1, 0], s: [1, 0]}[k];
        this.keyed = true;
        if (d) {
            var r = Math.floor(this.cursor / this.b.w) + d[0], c = this.cursor % this.b.w + d[1];
            if (r >= 0 && c >= 0 && r < this.b.h && c < this.b.w) this.cursor = r * this.b.w + c;
            return true;
        }
        if (k === ' ' || k === 'Enter') { this.pick(this.cursor); return true; }
        return false;
    };
    Controller.prototype.update = function (dt) { if (this.flash && (this.flash.t += dt) > 0.35) this.flash = null; };
    // A tile: the game's drawing, kept as a picture per kind, pick and size (square cells).
    Controller.prototype.tile = function (ctx, k, x, y, picked) {
        var self = this, pic = this.cw === this.ch ? Kit.sprite(this, ctx, k + (picked ? 'p' : ''), this.cw, function (c, s) {
            self.o.drawTile(c, k, 0, 0, s, s, picked);
        }) : null;
        if (pic) ctx.drawImage(pic, x - this.cw * 0.1, y - this.ch * 0.1, this.cw * 1.2, this.ch * 1.2);
        else this.o.drawTile(ctx, k, x, y, this.cw, this.ch, picked);
    };
    Controller.prototype.center = function (r, c) { return {x: this.x + (c + 0.5) * this.cw, y: this.y + (r + 0.5) * this.ch}; };
    Controller.prototype.draw = function (ctx) {
        var b = this.b, self = this;
        if (!b) return;
        var pulse = 0.5 + 0.5 * Math.sin(performance.now() / 150);
        for (var i = 0; i < b.t.length; i++) {
            var x = this.x + (i % b.w) * this.cw, y = this.y + Math.floor(i / b.w) * this.ch;
            if (b.t[i] >= 0) this.tile(ctx, b.t[i], x, y, i === this.sel);
            if (this.hint && this.hint.indexOf(i) >= 0 && b.t[i] >= 0) Kit.strokeRoundRect(ctx, x + 2, y + 2, this.cw - 4, this.ch - 4, 8, Kit.rgba('#ffeb3b', 0.4 + 0.6 * pulse), 4);
            if (this.keyed && i === this.cursor) {
                ctx.setLineDash([6, 4]);
                Kit.strokeRoundRect(ctx, x + 3, y + 3, this.cw - 6, this.ch - 6, 8, this.o.ring || '#fff', 3);
                ctx.setLineDash([]);
            }
        }
        if (this.flash) {
            var f = this.flash, a = 1 - f.t / 0.35;
            f.cells.forEach(function (cell) {
                ctx.globalAlpha = a;
                self.tile(ctx, f.kind, self.x + (cell % b.w) * self.cw, self.y + Math.floor(cell / b.w) * self.ch, true);
            });
            ctx.globalAlpha = a;
            ctx.strokeStyle = this.o.lineColor || '#ffeb3b';
            ctx.lineWidth = Math.max(3, this.cw * 0.08);
            ctx.lineJoin = 'round';
            ctx.beginPath();
            f.line.forEach(function (p, n) { var q = self.center(p.r, p.c); if (n) ctx.lineTo(q.x, q.y); else ctx.moveTo(q.x, q.y); });
            ctx.stroke();
            ctx.globalAlpha = 1;
        }
    };

    return {path: path, deal: deal, findPair: findPair, left: left, shuffle: shuffle, slide: slide, check: check, Controller: Controller};
})();
