// 图像之谜拼图: a landscape cut into sliding tiles with one gap. Slide the tiles until the picture
// is whole. Six levels: two of 3×3, two of 4×4, two of 5×5, each with a new picture.

var Slide = (function () {
    var SIZES = [3, 3, 4, 4, 5, 5];

    // Tiles 1 … n²-1 in reading order, then the gap (0).
    function solvedBoard(n) {
        var b = [];
        for (var i = 1; i < n * n; i++) b.push(i);
        b.push(0);
        return b;
    }
    function solved(b) {
        for (var i = 0; i < b.length - 1; i++) if (b[i] !== i + 1) return false;
        return b[b.length - 1] === 0;
    }

    // Slides tile i towards the gap, with every tile between them, when it shares the gap's row
    // or column. Returns the tiles moved as [{value, from, to}] (empty when it cannot move).
    function slide(b, n, i) {
        var gap = b.indexOf(0), moved = [];
        if (i < 0 || i >= b.length || i === gap) return moved;
        var gr = Math.floor(gap / n), gc = gap % n, r = Math.floor(i / n), c = i % n, step;
        if (r === gr) step = c < gc ? -1 : 1;
        else if (c === gc) step = r < gr ? -n : n;
        else return moved;
        for (var at = gap; at !== i; at += step) {
            moved.push({value: b[at + step], from: at + step, to: at});
            b[at] = b[at + step];
        }
        b[i] = 0;
        return moved;
    }

    // The tile that an arrow key moves: the one on the far side of the gap (left moves the tile
    // right of the gap to the left, and so on); -1 at the edge.
    function tileFor(b, n, dir) {
        var gap = b.indexOf(0), r = Math.floor(gap / n), c = gap % n;
        if (dir === 'left') return c < n - 1 ? gap + 1 : -1;
        if (dir === 'right') return c > 0 ? gap - 1 : -1;
        if (dir === 'up') return r < n - 1 ? gap + n : -1;
        if (dir === 'down') return r > 0 ? gap - n : -1;
        return -1;
    }

    // A shuffle made of legal moves from the solved board, so it can always be solved.
    function shuffle(n, steps, rng) {
        var b = solvedBoard(n), last = -1;
        for (var s = 0; s < steps || solved(b); s++) {
            var gap = b.indexOf(0), options = [];
            ['left', 'right', 'up', 'down'].forEach(function (d) {
                var t = tileFor(b, n, d);
                if (t >= 0 && t !== last) options.push(t);
            });
            last = gap;
            slide(b, n, rng.pick(options));
        }
        return b;
    }

    // Whether a board can be brought back by sliding: the usual parity of inversions.
    function solvable(b, n) {
        var inv = 0, tiles = b.filter(function (v) { return v; });
        for (var i = 0; i < tiles.length; i++) for (var j = i + 1; j < tiles.length; j++) if (tiles[i] > tiles[j]) inv++;
        if (n % 2 === 1) return inv % 2 === 0;
        var gapRowFromBottom = n - Math.floor(b.indexOf(0) / n);
        return (inv + gapRowFromBottom) % 2 === 1;
    }

    function valid(b, n) {
        if (!Array.isArray(b) || b.length !== n * n) return false;
        var seen = {};
        for (var i = 0; i < b.length; i++) {
            if (typeof b[i] !== 'number' || b[i] < 0 || b[i] >= n * n || seen[b[i]]) return false;
            seen[b[i]] = true;
        }
        return solvable(b, n);
    }

    // The pause after a solved picture: the whole picture stays in view, then the next level's
    // banner shows over its shuffled board.
    function interlude() { return Levels.interlude(1.8, 1.3); }

    return {SIZES: SIZES, interlude: interlude, solvedBoard: solvedBoard, solved: solved, slide: slide, tileFor: tileFor, shuffle: shuffle, solvable: solvable, valid: valid};
})();

(function () {
    var W = 720, H = 800, BX = 60, BY = 130, BS = 600, PIC = 1024;
    var board, level, moves, seed, pic = null, picSeed = -1, anim = null, peek = false, showNums = false, ending = null, whole = null;

    function n() { return Slide.SIZES[level - 1]; }
    function pictureSeed() { return (seed + level * 7919) >>> 0; }

    function picture() {
        if (picSeed !== pictureSeed()) {
            pic = pic || document.createElement('canvas');
            pic.width = pic.height = PIC;
            paintPicture(pic.getContext('2d'), PIC, pictureSeed());
            picSeed = pictureSeed();
        }
        return pic;
    }

    function save(g) { g.saveRound({level: level, board: board, moves: moves, seed: seed}); }

    function startLevel(g) {
        var size = n();
        board = Slide.shuffle(size, size * size * 12, g.rng);
        moves = 0;
        anim = null;
        save(g);
    }

    function levelPoints(size, used) { return Math.max(size * 20, size * size * 30 - used); }

    function tap(g, i) {
        if (ending || i < 0) { Levels.skip(ending); return; }
        var moved = Slide.slide(board, n(), i);
        if (!moved.length) return;
        moves++;
        anim = {moved: moved, start: performance.now()};
        g.play('move');
        if (Slide.solved(board)) {
            g.score += levelPoints(n(), moves);
            g.play('score');
            // Keep the finished picture to show it whole while the next level waits.
            whole = whole || document.createElement('canvas');
            whole.width = whole.height = 512;
            whole.getContext('2d').drawImage(picture(), 0, 0, 512, 512);
            ending = Slide.interlude();
            ending.level = level;
            g.invalidate();
            if (level >= Slide.SIZES.length) { ending.last = true; return; }
            level++;
            startLevel(g);
            return;
        }
        save(g);
    }

    function tileAt(p) {
        var size = n(), cs = BS / size;
        if (p.x < BX || p.y < BY || p.x >= BX + BS || p.y >= BY + BS) return -1;
        return Math.floor((p.y - BY) / cs) * size + Math.floor((p.x - BX) / cs);
    }

    Kit.game({
        id: 'game53',
        title: {zh: '图像之谜拼图', en: 'Picture Slide'},
        subtitle: {zh: '滑动方块，拼回完整的风景画', en: 'Slide the tiles until the landscape is whole'},
        controls: {zh: '点击/滑动/方向键：移动  H：看原图  N：编号  P：暂停  R：重来  M：声音',
                   en: 'Click/swipe/arrows: slide  H: show picture  N: numbers  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#f2ebe0',
        hud: false, // score and best are drawn in the game area
        accent: '#c8553d',
        lazy: true,
        sounds: {move: {freq: 340, to: 260, dur: 0.05, wave: 'triangle', vol: 0.3}, score: Kit.sfx.score, win: Kit.sfx.win, click: Kit.sfx.click},

        newRound: function () {
            seed = this.rng.int(1e9);
            level = 1;
            ending = null;
            showNums = !!this.options.numbers;
            startLevel(this);
        },
        restore: function (d) {
            if (!d || typeof d.level !== 'number' || d.level < 1 || d.level > Slide.SIZES.length || d.level !== Math.floor(d.level)) return false;
            var size = Slide.SIZES[d.level - 1];
            if (!Slide.valid(d.board, size) || Slide.solved(d.board) || typeof d.moves !== 'number' || typeof d.seed !== 'number') return false;
            level = d.level; board = d.board.slice(); moves = d.moves; seed = d.seed >>> 0; ending = null;
            showNums = !!this.options.numbers;
            return true;
        },
        update: function (dt) {
            if (!ending) return;
            this.invalidate();
            if (Levels.advance(ending, dt) && ending.last) {
                ending = null;
                this.over({win: true, title: {zh: '全部拼好！', en: 'Every picture restored!'}, detail: {zh: '六幅画都完成了', en: 'All six pictures are whole again'}});
                return;
            }
            if (Levels.stage(ending) === 'done') ending = null;
        },
        onKey: function (k) {
            var dirs = {ArrowLeft: 'left', a: 'left', ArrowRight: 'right', d: 'right', ArrowUp: 'up', w: 'up', ArrowDown: 'down', s: 'down'};
            if (dirs[k]) tap(this, Slide.tileFor(board, n(), dirs[k]));
            else if (k === 'h') peek = true;
            else if (k === 'n') { showNums = !showNums; this.setOption('numbers', showNums); }
        },
        onKeyUp: function (k) { if (k === 'h') { peek = false; this.invalidate(); } },
        onTap: function (p) {
            if (p.x >= W - 150 && p.y < BY - 10) { peek = !peek; return; }
            peek = false;
            tap(this, tileAt(p));
        },
        onSwipe: function (dir) { tap(this, Slide.tileFor(board, n(), dir)); },

        draw: function (ctx) {
            var g = this;
            ctx.fillStyle = '#f2ebe0';
            ctx.fillRect(0, 0, W, H);
            Kit.fitText(ctx, Kit.format({zh: '第 {l} / 6 关 · {n}×{n}', en: 'Level {l} of 6 · {n}×{n}'}, {l: Levels.stage(ending) === 'finished' ? ending.level : level || 1, n: Levels.stage(ending) === 'finished' ? Slide.SIZES[ending.level - 1] : board ? n() : 3}), BX, 48, 380, 32, {align: 'left', weight: 'bold', color: '#9c3b27'});
            Kit.fitText(ctx, Kit.format({zh: '步数 {m}   得分 {s}   最佳 {b}', en: 'Moves {m}   Score {s}   Best {b}'}, {m: moves || 0, s: g.score, b: Math.max(g.best, g.score)}),
                        BX, 94, 440, 22, {align: 'left', color: '#6b5a4a'});
            Kit.fillRoundRect(ctx, BX - 12, BY - 12, BS + 24, BS + 24, 16, '#5e4b3c');
            if (!board) return;
            var src = picture(), size = n(), cs = BS / size, ps = PIC / size;
            // The whole picture, small, as a guide (tap it, or hold H, to see it large).
            ctx.drawImage(Levels.stage(ending) === 'finished' ? whole : src, W - 150, 20, 90, 90);
            Kit.strokeRoundRect(ctx, W - 150, 20, 90, 90, 4, '#5e4b3c', 3);
            ctx.fillStyle = '#3b2f25';
            ctx.fillRect(BX, BY, BS, BS);
            if (Levels.stage(ending) === 'finished') {
                ctx.drawImage(whole, BX, BY, BS, BS);
                Kit.fillRoundRect(ctx, BX + BS / 2 - 190, BY + BS - 74, 380, 56, 14, 'rgba(94,75,60,0.88)');
                Kit.fitText(ctx, Kit.format({zh: '第 {l} 关完成！', en: 'Level {l} restored!'}, {l: ending.level}), BX + BS / 2, BY + BS - 46, 350, 30, {weight: 'bold', color: '#fff'});
                return;
            }
            if (peek) { ctx.drawImage(src, BX, BY, BS, BS); return; }
            var t = anim ? Kit.clamp((performance.now() - anim.start) / 120, 0, 1) : 1, e = Kit.easeOut(t);
            if (t < 1) g.invalidate(); // until the slide has been drawn to its end
            for (var i = 0; i < board.length; i++) {
                var v = board[i];
                if (!v) continue;
                var x = BX + (i % size) * cs, y = BY + Math.floor(i / size) * cs;
                if (t < 1) anim.moved.forEach(function (m) {
                    if (m.value === v && m.to === i) {
                        x = Kit.lerp(BX + (m.from % size) * cs, x, e);
                        y = Kit.lerp(BY + Math.floor(m.from / size) * cs, y, e);
                    }
                });
                var home = v - 1;
                ctx.drawImage(src, (home % size) * ps, Math.floor(home / size) * ps, ps, ps, x + 1.5, y + 1.5, cs - 3, cs - 3);
                ctx.strokeStyle = 'rgba(255,255,255,0.35)';
                ctx.lineWidth = 2;
                ctx.strokeRect(x + 2.5, y + 2.5, cs - 5, cs - 5);
                if (showNums) {
                    Kit.fillRoundRect(ctx, x + 6, y + 6, cs * 0.3, cs * 0.22, 6, 'rgba(0,0,0,0.55)');
                    Kit.fitText(ctx, String(v), x + 6 + cs * 0.15, y + 6 + cs * 0.11, cs * 0.26, cs * 0.16, {weight: 'bold', color: '#fff'});
                }
            }
            if (Levels.stage(ending) === 'banner') {
                ctx.fillStyle = 'rgba(94,75,60,0.85)';
                ctx.fillRect(BX, BY + BS / 2 - 50, BS, 100);
                Kit.fitText(ctx, Kit.format({zh: '第 {l} 关：{n}×{n}', en: 'Level {l}: {n}×{n}'}, {l: level, n: size}), W / 2, BY + BS / 2, BS - 40, 44, {weight: 'bold', color: '#fff'});
            }
            Kit.fitText(ctx, {zh: '按住 H 或点右上角小图可看原图', en: 'Hold H or tap the small picture to see it whole'}, W / 2, BY + BS + 40, BS, 20, {color: '#6b5a4a'});
        }
    });
})();
