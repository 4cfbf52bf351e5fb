// 小方块回家: a little block slides on ice. Once pushed it glides until a wall stops it, so it must
// come to rest exactly on its home. Twenty levels, made from fixed seeds and each checked to be
// solvable; later levels are larger and need more moves.

var SlideHome = (function () {
    var DIRS = {left: [-1, 0], right: [1, 0], up: [0, -1], down: [0, 1]}, NAMES = ['left', 'right', 'up', 'down'];
    var COUNT = 20;

    // Where the block comes to rest when pushed from `at` (the board's edge stops it like a wall).
    function slide(L, at, dir) {
        var d = DIRS[dir], x = at % L.w, y = Math.floor(at / L.w);
        for (;;) {
            var nx = x + d[0], ny = y + d[1];
            if (nx < 0 || ny < 0 || nx >= L.w || ny >= L.h || L.wall[ny * L.w + nx]) break;
            x = nx; y = ny;
        }
        return y * L.w + x;
    }

    // Fewest pushes from the start to rest on home, or -1.
    function solve(L) {
        var dist = {}, queue = [L.start];
        dist[L.start] = 0;
        for (var q = 0; q < queue.length; q++) {
            var c = queue[q];
            if (c === L.home) return dist[c];
            for (var k = 0; k < 4; k++) {
                var n = slide(L, c, NAMES[k]);
                if (!(n in dist)) { dist[n] = dist[c] + 1; queue.push(n); }
            }
        }
        return -1;
    }

    function shape(n) {
        var w = Math.min(12, 6 + Math.floor((n - 1) / 3)), h = Math.min(9, 5 + Math.floor((n - 1) / 4));
        return {w: w, h: h, moves: Math.min(10, 1 + Math.ceil(n / 2))};
    }

    // Level n (1 … COUNT): the first seed whose board needs between `moves` and `moves`+3 pushes.
    function level(n) {
        var s = shape(n);
        for (var attempt = 0; ; attempt++) {
            var rng = Kit.rng(n * 7919 + attempt * 104729);
            var L = {w: s.w, h: s.h, wall: [], start: 0, home: 0};
            var density = 0.12 + 0.1 * rng();
            for (var i = 0; i < s.w * s.h; i++) L.wall.push(rng() < density);
            var free = [];
            for (var j = 0; j < s.w * s.h; j++) if (!L.wall[j]) free.push(j);
            if (free.length < 4) continue;
            L.start = free[Math.floor(rng() * free.length)];
            L.home = free[Math.floor(rng() * free.length)];
            if (L.home === L.start) continue;
            var m = solve(L);
            if (m >= s.moves && m <= s.moves + 2) { L.par = m; L.n = n; return L; }
            if (attempt > 4000 && m >= 2) { L.par = m; L.n = n; return L; }
        }
    }

    // The pause after a level: the block at home stays in view, then the next level's banner.
    function interlude() { return Levels.interlude(1.3, 1.0); }

    return {COUNT: COUNT, interlude: interlude, DIRS: DIRS, slide: slide, solve: solve, level: level, shape: shape};
})();

(function () {
    var H = SlideHome, L, at, levelNo, unlocked, moves, trail, anim = null, ending = null, layout, history;

    function save(g) { g.saveRound({level: levelNo, at: at, moves: moves, history: history.slice(-200)}); }
    function load(g, n) {
        levelNo = n;
        Levels.choose(g, n);
        L = H.level(n);
        at = L.start; moves = 0; history = []; anim = null;
        computeLayout(g.width, g.height);
        save(g);
    }

    function push(g, dir) {
        if (anim) return;
        var to = H.slide(L, at, dir);
        if (to === at) { g.play('bump'); return; }
        history.push(at);
        anim = {from: at, to: to, start: performance.now(), dur: 60 + 45 * Kit.dist(at % L.w, Math.floor(at / L.w), to % L.w, Math.floor(to / L.w))};
        at = to;
        moves++;
        g.play('slide');
        g.invalidate(anim.dur + 30);
        save(g);
    }
    function arrived(g) {
        var next = Levels.cleared(g, levelNo, H.COUNT, unlocked, {zh: '全部回家了！', en: 'Home at last!'});
        if (!next) return;
        unlocked = next;
        g.play('home');
        // The next level is set up (and saved) now, but shown once the finished one has been seen.
        ending = H.interlude();
        ending.text = moves <= L.par ? {zh: '完美！最少步数', en: 'Perfect: fewest moves!'} : Kit.format({zh: '到家了！{m} 步', en: 'Home! {m} moves'}, {m: moves});
        ending.L = L; ending.at = at; ending.level = levelNo; ending.moves = moves;
        g.invalidate();
        load(g, levelNo + 1);
    }
    // Input while a level ends: it cuts the look at the finished level short, or the banner.
    function waiting(g) {
        if (!ending) return false;
        g.invalidate();
        if (Levels.stage(ending) === 'finished') { Levels.skip(ending); return true; }
        ending = null;
        return false;
    }

    function computeLayout(w, h) {
        if (!L) return;
        var hud = Kit.clamp(h * 0.12, 28, 64), m = Math.max(8, Math.min(w, h) * 0.03);
        var t = Math.floor(Math.min((w - 2 * m) / (L.w + 1), (h - hud - 2 * m) / (L.h + 1)));
        layout = {hud: hud, t: t, x: Math.floor((w - t * L.w) / 2), y: Math.floor(hud + (h - hud - t * L.h) / 2)};
    }
    function xy(i) { return {x: layout.x + (i % L.w) * layout.t, y: layout.y + Math.floor(i / L.w) * layout.t}; }

    function drawBlock(ctx, x, y, t, dir) {
        var p = t * 0.1, s = t - 2 * p;
        Kit.fillRoundRect(ctx, x + p, y + p + t * 0.05, s, s, t * 0.18, '#b83a5e');
        Kit.fillRoundRect(ctx, x + p, y + p, s, s - t * 0.05, t * 0.18, '#ff6f91');
        ctx.fillStyle = 'rgba(255,255,255,0.35)';
        ctx.fillRect(x + p + s * 0.15, y + p + s * 0.1, s * 0.3, s * 0.08);
        var look = dir ? H.DIRS[dir] : [0, 0];
        ctx.fillStyle = '#fff';
        ctx.beginPath();
        ctx.arc(x + t * 0.37, y + t * 0.45, t * 0.1, 0, Math.PI * 2);
        ctx.arc(x + t * 0.63, y + t * 0.45, t * 0.1, 0, Math.PI * 2);
        ctx.fill();
        ctx.fillStyle = '#2a1b2e';
        ctx.beginPath();
        ctx.arc(x + t * 0.37 + look[0] * t * 0.04, y + t * 0.45 + look[1] * t * 0.04, t * 0.05, 0, Math.PI * 2);
        ctx.arc(x + t * 0.63 + look[0] * t * 0.04, y + t * 0.45 + look[1] * t * 0.04, t * 0.05, 0, Math.PI * 2);
        ctx.fill();
    }
    function drawHome(ctx, x, y, t) {
        ctx.fillStyle = '#ffd166';
        ctx.beginPath();
        ctx.moveTo(x + t * 0.5, y + t * 0.12);
        ctx.lineTo(x + t * 0.9, y + t * 0.48);
        ctx.lineTo(x + t * 0.1, y + t * 0.48);
        ctx.closePath();
        ctx.fill();
        ctx.fillStyle = '#fff3d6';
        ctx.fillRect(x + t * 0.2, y + t * 0.46, t * 0.6, t * 0.42);
        ctx.fillStyle = '#e08a3c';
        ctx.fillRect(x + t * 0.42, y + t * 0.6, t * 0.16, t * 0.28);
    }

    Kit.game({
        id: 'game28',
        title: {zh: '小方块回家', en: 'Block Goes Home'},
        subtitle: {zh: '方块在冰上滑到撞墙才停，让它正好停在家门口', en: 'The block slides until it hits something: make it stop right at home'},
        controls: {zh: '方向键/滑动/点击：推  Z：撤销  X：本关重来  [ ] 或 Q E：选关',
                   en: 'Arrows/swipe/tap: push  Z: undo  X: retry  [ ] or Q E: level'},
        background: '#12373f',
        accent: '#ff6f91',
        lazy: true,
        hud: false,
        sounds: {slide: {freq: 520, to: 300, dur: 0.12, wave: 'sine', vol: 0.3}, bump: {freq: 100, dur: 0.05, wave: 'triangle', vol: 0.35},
                 home: Kit.sfx.score, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            ending = null;
            unlocked = Levels.unlocked(this, H.COUNT);
            this.score = unlocked - 1;
            load(this, Levels.start(this, unlocked));
        },
        restore: function (d) {
            ending = null;
            unlocked = Levels.unlocked(this, H.COUNT);
            if (!Levels.resumable(d, unlocked)) return false;
            var lv = H.level(d.level), n = lv.w * lv.h;
            var cellOk = function (c) { return typeof c === 'number' && c >= 0 && c < n && Math.floor(c) === c && !lv.wall[c]; };
            if (!cellOk(d.at) || d.at === lv.home || typeof d.moves !== 'number' || !Array.isArray(d.history) || !d.history.every(cellOk)) return false;
            L = lv; levelNo = d.level; at = d.at; moves = d.moves; history = d.history.slice(); anim = null;
            this.score = unlocked - 1;
            computeLayout(this.width, this.height);
            return true;
        },
        onResize: function (w, h) { computeLayout(w, h); },

        update: function (dt) {
            if (ending) {
                Levels.advance(ending, dt);
                if (Levels.stage(ending) === 'done') ending = null;
                this.invalidate();
            }
            if (anim && performance.now() - anim.start >= anim.dur) {
                anim = null;
                this.invalidate();
                if (at === L.home) arrived(this);
            }
        },

        onKey: function (k) {
            if (waiting(this)) return;
            var dirs = {ArrowLeft: 'left', a: 'left', ArrowRight: 'right', d: 'right', ArrowUp: 'up', w: 'up', ArrowDown: 'down', s: 'down'};
            if (dirs[k]) push(this, dirs[k]);
            else if ((k === 'z' || k === 'u' || k === 'Backspace') && history.length && !anim) { at = history.pop(); moves++; this.play('click'); save(this); }
            else if (k === 'x') { this.play('click'); load(this, levelNo); }
            else if ((k === '[' || k === 'q') && levelNo > 1) load(this, levelNo - 1);
            else if ((k === ']' || k === 'e') && levelNo < unlocked) load(this, levelNo + 1);
        },
        onSwipe: function (dir) { if (!waiting(this)) push(this, dir); },
        onTap: function (p) {
            if (waiting(this)) return;
            var c = xy(at), t = layout.t, dx = p.x - (c.x + t / 2), dy = p.y - (c.y + t / 2);
            if (Math.abs(dx) < t / 2 && Math.abs(dy) < t / 2) return;
            push(this, Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 'right' : 'left') : (dy > 0 ? 'down' : 'up'));
        },

        draw: function (ctx, w, h) {
            if (Levels.stage(ending) !== 'finished') { paint(this, ctx, w, h); return; }
            // The finished level, drawn in the place of the next one for a moment.
            var keep = [L, at, levelNo, moves, layout, anim];
            L = ending.L; at = ending.at; levelNo = ending.level; moves = ending.moves; anim = null;
            computeLayout(w, h);
            paint(this, ctx, w, h);
            L = keep[0]; at = keep[1]; levelNo = keep[2]; moves = keep[3]; layout = keep[4]; anim = keep[5];
        }
    });

    function paint(self, ctx, w, h) {
        (function () {
            var bg = ctx.createLinearGradient(0, 0, 0, h);
            bg.addColorStop(0, '#18505a');
            bg.addColorStop(1, '#0f2f36');
            ctx.fillStyle = bg;
            ctx.fillRect(0, 0, w, h);
            if (!L) return;
            if (!layout) computeLayout(w, h);
            var t = layout.t, hud = layout.hud;
            Kit.fitText(ctx, Kit.format({zh: '第 {n}/{m} 关', en: 'Level {n}/{m}'}, {n: levelNo, m: H.COUNT}), w * 0.03, hud * 0.5, w * 0.3, hud * 0.46, {align: 'left', weight: 'bold', color: '#ff9fb5'});
            if (Levels.stage(ending) === 'finished') Kit.fitText(ctx, ending.text, w * 0.5, hud * 0.5, w * 0.34, hud * 0.44, {weight: 'bold', color: '#ff9fb5'});
            else Kit.fitText(ctx, Kit.format({zh: '步数 {m}  最少 {p}', en: 'Moves {m}  Par {p}'}, {m: moves, p: L.par}), w * 0.5, hud * 0.5, w * 0.34, hud * 0.4, {color: '#bfe6ea'});
            Kit.fitText(ctx, Kit.format({zh: '已开 {u} 关', en: 'Unlocked {u}'}, {u: unlocked}), w * 0.97, hud * 0.5, w * 0.28, hud * 0.38, {align: 'right', color: '#bfe6ea'});
            // Ice, with a rim of stone around the board.
            Kit.fillRoundRect(ctx, layout.x - t * 0.35, layout.y - t * 0.35, L.w * t + t * 0.7, L.h * t + t * 0.7, t * 0.3, '#5b6d73');
            for (var i = 0; i < L.w * L.h; i++) {
                var q = xy(i);
                if (L.wall[i]) {
                    ctx.fillStyle = '#5b6d73';
                    ctx.fillRect(q.x, q.y, t, t);
                    Kit.fillRoundRect(ctx, q.x + t * 0.08, q.y + t * 0.08, t * 0.84, t * 0.84, t * 0.2, '#7d9097');
                    ctx.fillStyle = '#95a8ae';
                    ctx.fillRect(q.x + t * 0.2, q.y + t * 0.18, t * 0.35, t * 0.1);
                } else {
                    ctx.fillStyle = (i % L.w + Math.floor(i / L.w)) % 2 ? '#d4f1f4' : '#c5eaef';
                    ctx.fillRect(q.x, q.y, t, t);
                }
            }
            var hm = xy(L.home);
            drawHome(ctx, hm.x, hm.y, t);
            var pos = xy(at), dir = null;
            if (anim) {
                this.invalidate(); // update() ends the slide; keep drawing until then
                var e = Kit.easeOut((performance.now() - anim.start) / anim.dur), a = xy(anim.from);
                pos = {x: Kit.lerp(a.x, pos.x, e), y: Kit.lerp(a.y, pos.y, e)};
                var dx = (anim.to % L.w) - (anim.from % L.w), dy = Math.floor(anim.to / L.w) - Math.floor(anim.from / L.w);
                dir = Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 'right' : 'left') : (dy > 0 ? 'down' : 'up');
            }
            drawBlock(ctx, pos.x, pos.y, t, dir);
            if (Levels.stage(ending) === 'banner') {
                Kit.fillRoundRect(ctx, w * 0.15, h * 0.42, w * 0.7, h * 0.14, 12, 'rgba(255,111,145,0.92)');
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: levelNo}), w / 2, h * 0.49, w * 0.65, h * 0.07, {weight: 'bold', color: '#2a0f18'});
            }
        }).call(self);
    }
})();
