// 别踩白块经典: tap the dark tile of each row, from the bottom up, never a white one.
// Four modes: classic (50 tiles against the clock), timed (30 seconds), scrolling (the rows move on
// their own and speed up; after a while rows with two dark tiles come, more and more of them) and
// stages (the rows scroll at a steady pace that steps up stage by stage, with a breather between;
// later stages bring the double rows). The rules live in PianoRules and are tested by rules.test.js.

var PianoRules = (function () {
    var COLS = 4, CLASSIC_TILES = 50, TIMED_SECONDS = 30;

    // A board is {rows: [dark column of row 0, row 1, …], next: index of the lowest row not yet
    // tapped, second: {row: its second dark column} for double rows, half: {row: column tapped}
    // for a double row one of whose tiles is tapped}. Rows are made ahead as needed; a column never
    // repeats three times in a row. `doubles` is the chance that a new row has two dark tiles.
    function newBoard(rng) {
        var b = {rows: [], next: 0, second: {}, half: {}};
        ensure(b, 8, rng);
        return b;
    }
    function ensure(b, count, rng, doubles) {
        while (b.rows.length < count) {
            var n = b.rows.length, col = rng.int(COLS), dch = typeof doubles === 'function' ? doubles(n) : doubles;
            if (n >= 2 && b.rows[n - 1] === col && b.rows[n - 2] === col) col = (col + 1 + rng.int(COLS - 1)) % COLS;
            b.rows.push(col);
            if (dch && n > 0 && rng() < dch) (b.second = b.second || {})[n] = (col + 1 + rng.int(COLS - 1)) % COLS;
        }
    }
    function dark(b, row, col) { return b.rows[row] === col || (!!b.second && b.second[row] === col); }

    // A tap on (row, col). Returns 'hit' (the dark tile of the lowest open row: it counts and the
    // next row opens), 'wrong' (a white tile, of any open row: the round is lost) or 'ignore'
    // (a tile already tapped, or a dark tile above the lowest open row).
    // A double row needs both of its dark tiles, in either order: the first gives 'half'.
    function tap(b, row, col) {
        if (row < b.next || row >= b.rows.length || col < 0 || col >= COLS) return 'ignore';
        if (!dark(b, row, col)) return 'wrong';
        var second = b.second || {}, half = b.half || (b.half = {});
        if (row !== b.next || half[row] === col) return 'ignore';
        if (second[row] !== undefined && half[row] === undefined) { half[row] = col; return 'half'; }
        b.next++;
        return 'hit';
    }

    // Keys D F J K (and 1-4) tap the columns of the lowest open row.
    var KEYS = {d: 0, f: 1, j: 2, k: 3, '1': 0, '2': 1, '3': 2, '4': 3};
    function keyColumn(key) { return KEYS[key] === undefined ? -1 : KEYS[key]; }

    // Scrolling mode: rows per second after `hits` tiles.
    function scrollSpeed(hits) { return Math.min(7, 1.7 + hits * 0.045); }
    // ... and its share of double rows: none for the first 25 tiles, then more, still rising once
    // the speed has stopped.
    function scrollDoubles(hits) { return hits < 25 ? 0 : Math.min(0.5, 0.08 + (hits - 25) * 0.0025); }

    // Stages mode: stage n (from 1) lasts stageTiles(n) tiles at a steady speed, a stage higher
    // scrolls faster, from stage 3 on with double rows; between stages the rows stand still for
    // STAGE_BREAK seconds. stageOf(hits) tells the stage a count of tiles is in.
    var STAGE_BREAK = 1.6;
    function stageTiles(n) { return 16 + 4 * n; }
    function stageOf(hits) {
        var n = 1;
        while (hits >= stageTiles(n)) { hits -= stageTiles(n); n++; }
        return n;
    }
    function stageStart(n) { var t = 0; for (var i = 1; i < n; i++) t += stageTiles(i); return t; }
    function stageSpeed(n) { return Math.min(8.5, 1.8 + 0.55 * (n - 1)); }
    function stageDoubles(n) { return n < 3 ? 0 : Math.min(0.45, 0.1 * (n - 2)); }

    // Whether a mode's round is over after `hits` tiles and `seconds` of play: 'win', 'time' or ''.
    function finished(mode, hits, seconds) {
        if (mode === 'classic' && hits >= CLASSIC_TILES) return 'win';
        if (mode === 'timed' && seconds >= TIMED_SECONDS) return 'time';
        return '';
    }

    return {COLS: COLS, CLASSIC_TILES: CLASSIC_TILES, TIMED_SECONDS: TIMED_SECONDS, newBoard: newBoard,
            ensure: ensure, tap: tap, dark: dark, keyColumn: keyColumn, scrollSpeed: scrollSpeed, scrollDoubles: scrollDoubles,
            STAGE_BREAK: STAGE_BREAK, stageTiles: stageTiles, stageOf: stageOf, stageStart: stageStart, stageSpeed: stageSpeed,
            stageDoubles: stageDoubles, finished: finished};
})();

(function () {
    var W = 480, H = 720, COLS = PianoRules.COLS, CW = W / COLS, RH = H / 4;
    // An original little tune, as steps of a pentatonic scale; each hit plays the next note.
    var TUNE = [0, 2, 4, 2, 5, 4, 2, 0, 1, 2, 4, 7, 5, 4, 2, 1, 0, 2, 4, 5, 7, 5, 4, 2, 4, 2, 1, 0];
    var SCALE = [262, 294, 330, 392, 440, 523, 587, 659];
    var board, pos, started, wrong, mode, flashes, stage = 1, breakT = 0, game = null;
    function doubles(n) {
        if (mode === 'scroll') return PianoRules.scrollDoubles(n);
        if (mode === 'stages') return PianoRules.stageDoubles(PianoRules.stageOf(n));
        return 0;
    }

    var sounds = {lose: Kit.sfx.lose, win: Kit.sfx.win, click: Kit.sfx.click,
                  buzz: {freq: 140, to: 90, dur: 0.3, wave: 'saw', vol: 0.35}};
    SCALE.forEach(function (f, i) {
        sounds['n' + i] = [{freq: f, dur: 0.35, wave: 'triangle', vol: 0.5}, {freq: f * 2, dur: 0.2, wave: 'sine', vol: 0.15}];
    });

    var opts = {
        id: 'game18',
        title: {zh: '别踩白块经典', en: 'Dark Keys Only'},
        subtitle: {zh: '从下往上点黑块，踩到白块就输了', en: 'Tap the dark tiles from the bottom up; never a white one'},
        controls: {zh: '点击黑块 或 D F J K 键  P：暂停  R：重来  M：声音', en: 'Tap dark tiles or keys D F J K  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#202536',
        lazy: true, // redraws only while something moves
        accent: '#4cc9f0',
        best: 'high',
        modes: [
            {id: 'classic', label: {zh: '经典：50 块计时', en: 'Classic: 50 tiles, fastest time'}},
            {id: 'timed', label: {zh: '限时：30 秒', en: 'Timed: 30 seconds'}},
            {id: 'scroll', label: {zh: '滚动：越来越快', en: 'Scrolling: faster and faster'}},
            {id: 'stages', label: {zh: '闯关：一关比一关快', en: 'Stages: each one faster'}}
        ],
        sounds: sounds,
        formatScore: function (n) {
            if ((game ? game.mode : mode) !== 'classic') return String(n);
            return n > 0 ? (n / 1000).toFixed(3) + '″' : '—';
        },

        newRound: function (m) {
            mode = m;
            game = this;
            opts.best = m === 'classic' ? 'low' : 'high';
            board = PianoRules.newBoard(this.rng);
            pos = 0;
            stage = 1;
            breakT = 0;
            started = false;
            wrong = null;
            flashes = [];
        },

        onTap: function (p) {
            if (!board || wrong) return;
            // Row of the tap: row k spans y from H - (k - pos + 1) * RH to H - (k - pos) * RH.
            var row = Math.floor((H - p.y) / RH + pos), col = Math.floor(p.x / CW);
            hitCell(this, row, col);
        },
        onKey: function (k) {
            if (!board || wrong) return;
            var col = PianoRules.keyColumn(k);
            if (col >= 0) hitCell(this, board.next, col);
        },

        update: function (dt) {
            if (!board) return;
            flashes = flashes.filter(function (f) { f.t -= dt; return f.t > 0; });
            if (started || wrong || flashes.length) this.invalidate();
            if (wrong) return;
            if (!started) { this.time = 0; return; }
            if (mode === 'scroll' || mode === 'stages') {
                if (mode === 'scroll') pos += PianoRules.scrollSpeed(board.next) * dt;
                else if (breakT > 0) breakT -= dt;
                else pos += PianoRules.stageSpeed(stage) * dt;
                // The lowest open row has scrolled out of the view: it was missed.
                if (board.next + 1 - pos <= 0) {
                    wrong = {row: board.next, col: board.rows[board.next], missed: true};
                    pos = board.next - 0.6;
                    lose(this, {zh: '漏掉了一个黑块', en: 'A dark tile slipped by'});
                    return;
                }
            } else {
                pos += (board.next - pos) * Math.min(1, dt * 18);
            }
            if (mode === 'classic') this.score = Math.round(this.time * 1000);
            var end = PianoRules.finished(mode, board.next, this.time);
            if (end === 'time') {
                this.over({win: true, title: {zh: '时间到！', en: 'Time is up!'},
                           detail: Kit.format({zh: '30 秒内点了 {n} 块', en: '{n} tiles in 30 seconds'}, {n: board.next})});
            }
            PianoRules.ensure(board, Math.ceil(pos) + 8, this.rng, doubles);
        },

        draw: function (ctx) {
            ctx.fillStyle = '#f7f8fc';
            ctx.fillRect(0, 0, W, H);
            if (!board) { drawIdle(ctx); return; }
            var first = Math.max(0, Math.floor(pos) - 1), last = Math.ceil(pos) + 5;
            for (var r = first; r <= last && r < board.rows.length; r++) {
                var y = H - (r - pos + 1) * RH;
                if (y > H || y + RH < 0) continue;
                var cols = board.second[r] === undefined ? [board.rows[r]] : [board.rows[r], board.second[r]];
                for (var ci = 0; ci < cols.length; ci++) {
                    var c = cols[ci], x = c * CW;
                    var done = r < board.next || board.half[r] === c;
                    ctx.fillStyle = done ? '#c9cfe0' : (r === 0 && !started ? '#2d6cdf' : cols.length > 1 ? '#3a1d5c' : '#1b1e2b');
                    ctx.fillRect(x + 1, y + 1, CW - 2, RH - 2);
                    if (r === 0 && !started && !done) {
                        Kit.fitText(ctx, this.lang === 'zh' ? '开始' : 'START', x + CW / 2, y + RH / 2, CW * 0.85, 30, {weight: 'bold', color: '#fff'});
                    }
                    if (!done) {
                        // a thin highlight gives the tile a key-like sheen
                        ctx.fillStyle = 'rgba(255,255,255,0.08)';
                        ctx.fillRect(x + 4, y + 4, CW - 8, RH * 0.18);
                    }
                }
            }
            flashes.forEach(function (f) {
                var fy = H - (f.row - pos + 1) * RH;
                ctx.fillStyle = 'rgba(76,201,240,' + (f.t * 2).toFixed(2) + ')';
                ctx.fillRect(f.col * CW, fy, CW, RH);
            });
            if (wrong) {
                var wy = H - (wrong.row - pos + 1) * RH;
                var blink = Math.floor(performance.now() / 160) % 2 === 0;
                ctx.fillStyle = blink ? '#ef233c' : '#ff8fa0';
                ctx.fillRect(wrong.col * CW, wy, CW, RH);
            }
            ctx.strokeStyle = '#d5d9e6';
            ctx.lineWidth = 2;
            ctx.beginPath();
            for (var i = 1; i < COLS; i++) { ctx.moveTo(i * CW, 0); ctx.lineTo(i * CW, H); }
            ctx.stroke();
            // the mode's own counter on top
            var txt;
            if (mode === 'classic') txt = (this.time).toFixed(3) + '″   ' + board.next + '/' + PianoRules.CLASSIC_TILES;
            else if (mode === 'timed') txt = Math.max(0, PianoRules.TIMED_SECONDS - this.time).toFixed(1) + '″   ' + board.next;
            else if (mode === 'stages') txt = Kit.format({zh: '第 {s} 关  {n}', en: 'Stage {s}  {n}'}, {s: stage, n: board.next});
            else txt = String(board.next);
            Kit.fillRoundRect(ctx, W / 2 - 130, 14, 260, 50, 25, '#202536');
            Kit.fitText(ctx, txt, W / 2, 40, 240, 30, {weight: 'bold', color: '#ff7a8c'});
            if (breakT > 0) {
                Kit.fillRoundRect(ctx, W / 2 - 150, H * 0.36, 300, 96, 18, '#202536');
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Stage {n}'}, {n: stage}), W / 2, H * 0.36 + 36, 270, 36, {weight: 'bold', color: '#4cc9f0'});
                Kit.fitText(ctx, PianoRules.stageDoubles(stage) > PianoRules.stageDoubles(stage - 1) && stage === 3 ?
                            {zh: '紫色行有两个黑块', en: 'Purple rows hold two dark tiles'} : {zh: '更快了', en: 'Faster now'},
                            W / 2, H * 0.36 + 72, 270, 20, {color: '#e8ecf8'});
            }
        }
    };

    function hitCell(g, row, col) {
        var r = PianoRules.tap(board, row, col);
        if (r === 'ignore') return;
        if (r === 'half') { started = true; flashes.push({row: row, col: col, t: 0.25}); g.play('n' + TUNE[board.next % TUNE.length]); return; }
        if (r === 'wrong') {
            wrong = {row: row, col: col};
            lose(g, {zh: '踩到白块了', en: 'You hit a white tile'});
            return;
        }
        started = true;
        flashes.push({row: row, col: col, t: 0.25});
        g.play('n' + TUNE[(board.next - 1) % TUNE.length]);
        if (mode !== 'classic') g.score = board.next;
        PianoRules.ensure(board, board.next + 8, g.rng, doubles);
        if (mode === 'stages' && PianoRules.stageOf(board.next) > stage) {
            stage = PianoRules.stageOf(board.next);
            breakT = PianoRules.STAGE_BREAK;
            g.play('win');
        }
        if (PianoRules.finished(mode, board.next, g.time) === 'win') {
            g.score = Math.round(g.time * 1000);
            g.over({win: true, title: {zh: '完成！', en: 'Done!'},
                    detail: Kit.format({zh: '{n} 块用时 {t} 秒', en: '{n} tiles in {t} s'}, {n: board.next, t: g.time.toFixed(3)})});
        }
    }

    function lose(g, why) {
        g.play('buzz');
        if (mode === 'classic') g.score = 0;
        if (mode === 'stages') why = Kit.format({zh: '{w}（第 {n} 关）', en: '{w} (stage {n})'}, {w: Kit.t(why), n: stage});
        g.over({win: false, detail: why, score: mode === 'classic' ? 0 : board.next});
    }

    function drawIdle(ctx) {
        for (var r = 0; r < 4; r++) {
            var c = (r * 3 + 1) % COLS;
            ctx.fillStyle = '#1b1e2b';
            ctx.fillRect(c * CW + 1, H - (r + 1) * RH + 1, CW - 2, RH - 2);
        }
    }

    game = Kit.game(opts);
    opts.best = game.mode === 'classic' ? 'low' : 'high';
})();
