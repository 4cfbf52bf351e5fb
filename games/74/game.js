// 一笔连珠: join every pearl of the board in one stroke. The line runs between side-by-side pearls,
// never crosses itself and may start at any pearl. Twenty levels made from fixed seeds (each is
// built along a hidden stroke, so it can be solved); the boards grow as the levels rise.

var OneStroke = (function () {
    var COUNT = 20;

    function shape(n) {
        var side = Math.min(8, 4 + Math.floor((n - 1) / 4));
        return {w: side, h: side + (n % 2 && side < 8 ? 1 : 0)};
    }

    function neighbours(w, h, i) {
        var x = i % w, y = Math.floor(i / w), out = [];
        if (x > 0) out.push(i - 1);
        if (x < w - 1) out.push(i + 1);
        if (y > 0) out.push(i - w);
        if (y < h - 1) out.push(i + w);
        return out;
    }

    // Level n: a random walk that prefers cells with few free neighbours; its cells are the pearls.
    function level(n) {
        var s = shape(n), need = Math.ceil(s.w * s.h * (n <= 4 ? 0.85 : 0.78));
        for (var attempt = 0; ; attempt++) {
            var rng = Kit.rng(n * 6151 + attempt * 92821), seen = [], path = [];
            for (var i = 0; i < s.w * s.h; i++) seen.push(false);
            var c = Math.floor(rng() * s.w * s.h);
            for (;;) {
                seen[c] = true;
                path.push(c);
                var options = neighbours(s.w, s.h, c).filter(function (m) { return !seen[m]; });
                if (!options.length) break;
                var scored = options.map(function (m) {
                    return {m: m, k: neighbours(s.w, s.h, m).filter(function (q) { return !seen[q]; }).length + rng() * 1.5};
                });
                scored.sort(function (a, b) { return a.k - b.k; });
                c = scored[0].m;
            }
            // A small board seldom leaves a walk that long without being a zig-zag: ask for a
            // pearl less every 150 tries.
            if (path.length >= need - Math.floor(attempt / 150) || attempt > 1500) {
                var dots = [];
                for (var j = 0; j < s.w * s.h; j++) dots.push(seen[j]);
                var L = {w: s.w, h: s.h, dots: dots, count: path.length, hidden: path};
                if (!zigzag(L) || attempt > 1500) return L;
            }
        }
    }

    // Whether the board falls to a zig-zag: the pearls taken row by row (or column by column),
    // turning at each end, from any corner, form a legal stroke. Such a board needs no thought.
    function zigzag(L) {
        for (var o = 0; o < 8; o++) {
            var cols = o & 4, flipA = o & 1, flipB = o & 2, outer = cols ? L.w : L.h, inner = cols ? L.h : L.w, order = [];
            for (var a = 0; a < outer; a++) {
                for (var b = 0; b < inner; b++) {
                    var aa = flipA ? outer - 1 - a : a, bb = (a % 2 ? !flipB : flipB) ? inner - 1 - b : b;
                    var cell = cols ? bb * L.w + aa : aa * L.w + bb;
                    if (L.dots[cell]) order.push(cell);
                }
            }
            var ok = true;
            for (var k = 1; k < order.length && ok; k++) ok = neighbours(L.w, L.h, order[k - 1]).indexOf(order[k]) >= 0;
            if (ok) return true;
        }
        return false;
    }

    // Where the keyboard cursor waits on a fresh board: the pearl nearest the middle, found from the
    // pearls alone, so that it tells nothing of where a stroke may start.
    function startCursor(L) {
        var best = -1, bestD = Infinity, mx = (L.w - 1) / 2, my = (L.h - 1) / 2;
        for (var i = 0; i < L.w * L.h; i++) {
            if (!L.dots[i]) continue;
            var d = Math.abs(i % L.w - mx) + Math.abs(Math.floor(i / L.w) - my) + i * 1e-6;
            if (d < bestD) { bestD = d; best = i; }
        }
        return best;
    }

    // Can `cell` extend the stroke? (a pearl, not yet used, beside the stroke's end)
    function canExtend(L, stroke, cell) {
        if (cell < 0 || cell >= L.w * L.h || !L.dots[cell] || stroke.indexOf(cell) >= 0) return false;
        if (!stroke.length) return true;
        return neighbours(L.w, L.h, stroke[stroke.length - 1]).indexOf(cell) >= 0;
    }

    function complete(L, stroke) { return stroke.length === L.count; }

    // A stored stroke is used only when every step of it is legal on this board.
    function validStroke(L, stroke) {
        if (!Array.isArray(stroke)) return false;
        var s = [];
        for (var i = 0; i < stroke.length; i++) {
            if (typeof stroke[i] !== 'number' || !canExtend(L, s, stroke[i])) return false;
            s.push(stroke[i]);
        }
        return !complete(L, s);
    }

    // The pause after a level: the joined board stays in view, then the next level's banner.
    function interlude() { return Levels.interlude(1.4, 1.1); }

    return {COUNT: COUNT, interlude: interlude, shape: shape, neighbours: neighbours, level: level, zigzag: zigzag, startCursor: startCursor, canExtend: canExtend, complete: complete, validStroke: validStroke};
})();

(function () {
    var O = OneStroke, L, levelNo, unlocked, stroke, cursor, showCursor, layout, ending = null, dragging = false;

    function save(g) { g.saveRound({level: levelNo, stroke: stroke}); }
    function load(g, n) {
        levelNo = n;
        Levels.choose(g, n);
        L = O.level(n);
        stroke = [];
        cursor = O.startCursor(L);
        dragging = false;
        computeLayout(g.width, g.height);
        save(g);
    }

    function extend(g, cell) {
        if (!O.canExtend(L, stroke, cell)) return false;
        stroke.push(cell);
        g.play('link');
        if (O.complete(L, stroke)) { finished(g); return true; }
        save(g);
        return true;
    }
    // A quick drag can skip pearls: follow a straight row or column of free pearls up to `to`.
    function reach(g, to) {
        if (!stroke.length) return;
        var end = stroke[stroke.length - 1], ex = end % L.w, ey = Math.floor(end / L.w), tx = to % L.w, ty = Math.floor(to / L.w);
        if (ex !== tx && ey !== ty) return;
        var step = ex === tx ? (ty > ey ? L.w : -L.w) : (tx > ex ? 1 : -1);
        for (var c = end + step; dragging && O.canExtend(L, stroke, c); c += step) {
            extend(g, c);
            if (c === to) return;
        }
    }
    function back(g, to) {
        // Take the stroke back so that it ends at `to` (or clear it for -1).
        var k = stroke.indexOf(to);
        stroke.length = k + 1;
        g.play('back');
        save(g);
    }
    function finished(g) {
        dragging = false;
        var next = Levels.cleared(g, levelNo, O.COUNT, unlocked, {zh: '一笔画成！', en: 'All strokes drawn!'});
        if (!next) return;
        unlocked = next;
        g.play('done');
        // The next level is set up (and saved) now, but shown once the joined one has been seen.
        ending = O.interlude();
        ending.level = levelNo; ending.stroke = stroke.slice(); ending.L = L;
        g.invalidate();
        load(g, levelNo + 1);
    }

    function computeLayout(w, h) {
        if (!L) return;
        var hud = Kit.clamp(h * 0.12, 28, 64), m = Math.max(10, Math.min(w, h) * 0.04);
        var t = Math.floor(Math.min((w - 2 * m) / L.w, (h - hud - 2 * m) / L.h));
        layout = {hud: hud, t: t, x: Math.floor((w - t * L.w) / 2), y: Math.floor(hud + (h - hud - t * L.h) / 2)};
    }
    function centre(i) { return {x: layout.x + (i % L.w + 0.5) * layout.t, y: layout.y + (Math.floor(i / L.w) + 0.5) * layout.t}; }
    function cellAt(p, slack) {
        var x = Math.floor((p.x - layout.x) / layout.t), y = Math.floor((p.y - layout.y) / layout.t);
        if (x < 0 || y < 0 || x >= L.w || y >= L.h) return -1;
        var i = y * L.w + x, c = centre(i);
        return Kit.dist(p.x, p.y, c.x, c.y) <= layout.t * (slack || 0.5) ? i : -1;
    }

    // Input while a level ends: it cuts the look at the finished board short, or the banner.
    function waiting(g) {
        if (!ending) return false;
        g.invalidate();
        if (Levels.stage(ending) === 'finished') { Levels.skip(ending); return true; }
        ending = null;
        return false;
    }

    function touch(g, i) {
        if (i < 0 || !L.dots[i]) return;
        var k = stroke.indexOf(i);
        if (k >= 0) { if (k < stroke.length - 1) back(g, i); dragging = true; return; }
        if (!stroke.length || O.canExtend(L, stroke, i)) { extend(g, i); dragging = true; return; }
        // A pearl away from the stroke: start over from it.
        stroke = [];
        extend(g, i);
        dragging = true;
    }

    Kit.game({
        id: 'game74',
        title: {zh: '一笔连珠', en: 'One Stroke Pearls'},
        subtitle: {zh: '一笔连起所有珠子：只走相邻的珠子，不能重复', en: 'Join every pearl in one stroke, side by side, never twice'},
        controls: {zh: '拖动：连线  点珠子：退回  方向键+空格  Z：退一步  X：清空',
                   en: 'Drag: draw  Tap a pearl: back  Arrows+Space  Z: undo  X: clear'},
        background: '#14122b',
        accent: '#7ee0ff',
        lazy: true,
        hud: false,
        sounds: {link: {freq: 660, to: 880, dur: 0.06, wave: 'sine', vol: 0.3}, back: {freq: 400, to: 300, dur: 0.05, wave: 'sine', vol: 0.25},
                 done: Kit.sfx.score, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            unlocked = Levels.unlocked(this, O.COUNT);
            this.score = unlocked - 1;
            ending = null;
            load(this, Levels.start(this, unlocked));
        },
        restore: function (d) {
            unlocked = Levels.unlocked(this, O.COUNT);
            if (!Levels.resumable(d, unlocked)) return false;
            var lv = O.level(d.level);
            if (!O.validStroke(lv, d.stroke)) return false;
            ending = null;
            L = lv; levelNo = d.level; stroke = d.stroke.slice(); cursor = stroke.length ? stroke[stroke.length - 1] : O.startCursor(L);
            this.score = unlocked - 1;
            computeLayout(this.width, this.height);
            return true;
        },
        onResize: function (w, h) { computeLayout(w, h); },

        onPointerDown: function (p) { showCursor = false; if (!waiting(this)) touch(this, cellAt(p, 0.5)); },
        onPointerMove: function (p) {
            if (!p.down || !dragging || ending) return;
            var i = cellAt(p, 0.42);
            if (i < 0 || !L.dots[i] || i === stroke[stroke.length - 1]) return;
            if (stroke.length >= 2 && i === stroke[stroke.length - 2]) back(this, i);
            else if (!extend(this, i)) reach(this, i);
        },
        onPointerUp: function () { dragging = false; },

        update: function (dt) {
            if (!ending) return;
            Levels.advance(ending, dt);
            if (Levels.stage(ending) === 'done') ending = null;
            this.invalidate();
        },

        onKey: function (k) {
            if (waiting(this)) return;
            var d = {ArrowLeft: [-1, 0], a: [-1, 0], ArrowRight: [1, 0], d: [1, 0], ArrowUp: [0, -1], w: [0, -1], ArrowDown: [0, 1], s: [0, 1]}[k];
            showCursor = true;
            if (d) {
                var from = stroke.length ? stroke[stroke.length - 1] : cursor;
                var x = from % L.w + d[0], y = Math.floor(from / L.w) + d[1];
                if (x < 0 || y < 0 || x >= L.w || y >= L.h) return;
                var to = y * L.w + x;
                if (!stroke.length) { cursor = to; return; }
                if (stroke.length >= 2 && to === stroke[stroke.length - 2]) back(this, to);
                else extend(this, to);
                cursor = stroke.length ? stroke[stroke.length - 1] : cursor;
            } else if ((k === ' ' || k === 'Enter') && !stroke.length) {
                extend(this, cursor);
            } else if ((k === 'z' || k === 'Backspace') && stroke.length) {
                stroke.pop();
                if (stroke.length) cursor = stroke[stroke.length - 1];
                this.play('back');
                save(this);
            } else if (k === 'x') {
                stroke = [];
                this.play('click');
                save(this);
            } else if ((k === '[' || k === 'q') && levelNo > 1) load(this, levelNo - 1);
            else if ((k === ']' || k === 'e') && levelNo < unlocked) load(this, levelNo + 1);
        },

        draw: function (ctx, w, h) {
            if (Levels.stage(ending) !== 'finished') { paint(this, ctx, w, h); return; }
            // The finished level, drawn in the place of the next one for a moment.
            var keep = [L, stroke, layout, levelNo];
            L = ending.L; stroke = ending.stroke; levelNo = ending.level;
            computeLayout(w, h);
            paint(this, ctx, w, h);
            L = keep[0]; stroke = keep[1]; layout = keep[2]; levelNo = keep[3];
        }
    });

    function paint(self, ctx, w, h) {
        (function () {
            var bg = ctx.createRadialGradient(w / 2, h / 2, 0, w / 2, h / 2, Math.max(w, h) * 0.7);
            bg.addColorStop(0, '#272257');
            bg.addColorStop(1, '#100e24');
            ctx.fillStyle = bg;
            ctx.fillRect(0, 0, w, h);
            if (!L) return;
            if (!layout) computeLayout(w, h);
            var t = layout.t, hud = layout.hud, self = this;
            Kit.fitText(ctx, Kit.format({zh: '第 {n}/{m} 关', en: 'Level {n}/{m}'}, {n: levelNo, m: O.COUNT}), w * 0.03, hud * 0.5, w * 0.3, hud * 0.46, {align: 'left', weight: 'bold', color: '#7ee0ff'});
            Kit.fitText(ctx, Kit.format({zh: '已连 {a}/{b}', en: 'Joined {a}/{b}'}, {a: stroke.length, b: L.count}), w * 0.5, hud * 0.5, w * 0.3, hud * 0.4, {color: '#c9c3ff'});
            Kit.fitText(ctx, Kit.format({zh: '已开 {u} 关', en: 'Unlocked {u}'}, {u: unlocked}), w * 0.97, hud * 0.5, w * 0.28, hud * 0.38, {align: 'right', color: '#c9c3ff'});
            // Faint guide lines between neighbouring pearls.
            ctx.strokeStyle = 'rgba(160,150,255,0.16)';
            ctx.lineWidth = Math.max(1, t * 0.06);
            ctx.beginPath();
            for (var i = 0; i < L.w * L.h; i++) {
                if (!L.dots[i]) continue;
                var c = centre(i);
                if (i % L.w < L.w - 1 && L.dots[i + 1]) { ctx.moveTo(c.x, c.y); ctx.lineTo(c.x + t, c.y); }
                if (i + L.w < L.w * L.h && L.dots[i + L.w]) { ctx.moveTo(c.x, c.y); ctx.lineTo(c.x, c.y + t); }
            }
            ctx.stroke();
            // The stroke, its colour running from cyan to pink along its length.
            ctx.lineCap = ctx.lineJoin = 'round';
            ctx.lineWidth = t * 0.28;
            for (var k = 1; k < stroke.length; k++) {
                var a = centre(stroke[k - 1]), b = centre(stroke[k]);
                ctx.strokeStyle = Kit.hsl(190 + 140 * k / Math.max(1, L.count), 90, 62);
                ctx.beginPath();
                ctx.moveTo(a.x, a.y);
                ctx.lineTo(b.x, b.y);
                ctx.stroke();
            }
            for (var j = 0; j < L.w * L.h; j++) {
                if (!L.dots[j]) continue;
                var q = centre(j), used = stroke.indexOf(j);
                var gr = ctx.createRadialGradient(q.x - t * 0.08, q.y - t * 0.08, t * 0.02, q.x, q.y, t * 0.24);
                if (used >= 0) {
                    gr.addColorStop(0, '#ffffff');
                    gr.addColorStop(1, Kit.hsl(190 + 140 * used / Math.max(1, L.count), 90, 60));
                } else {
                    gr.addColorStop(0, '#ffffff');
                    gr.addColorStop(1, '#a7a1d6');
                }
                ctx.fillStyle = gr;
                ctx.beginPath();
                ctx.arc(q.x, q.y, t * (used >= 0 ? 0.24 : 0.2), 0, Math.PI * 2);
                ctx.fill();
            }
            if (stroke.length) {
                var end = centre(stroke[stroke.length - 1]), st = centre(stroke[0]);
                ctx.strokeStyle = '#ffffff';
                ctx.lineWidth = Math.max(2, t * 0.05);
                ctx.beginPath();
                ctx.arc(end.x, end.y, t * 0.33, 0, Math.PI * 2);
                ctx.stroke();
                ctx.fillStyle = '#100e24';
                ctx.beginPath();
                ctx.arc(st.x, st.y, t * 0.07, 0, Math.PI * 2);
                ctx.fill();
            }
            if (showCursor && !stroke.length && self.state === 'play') {
                var cc = centre(cursor);
                ctx.strokeStyle = '#ffd166';
                ctx.lineWidth = Math.max(2, t * 0.06);
                ctx.beginPath();
                ctx.arc(cc.x, cc.y, t * 0.36, 0, Math.PI * 2);
                ctx.stroke();
            }
            if (Levels.stage(ending) === 'banner') {
                Kit.fillRoundRect(ctx, w * 0.2, h * 0.42, w * 0.6, h * 0.14, 12, 'rgba(126,224,255,0.92)');
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: levelNo}), w / 2, h * 0.49, w * 0.55, h * 0.07, {weight: 'bold', color: '#14122b'});
            }
        }).call(self);
    }
})();
