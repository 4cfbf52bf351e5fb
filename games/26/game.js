// 看图猜词: a picture drawn by code; spell its name from a tray of tiles (Chinese characters or
// English letters). Levels go through every picture, in an order shuffled for each round; hints
// cost coins. GuessRules holds the tile rules (tested by rules.test.js); Pictures26 (pictures.js)
// draws the pictures.

var GuessRules = (function () {
    var ZH_POOL = '天地山水火木金土日月人大小上下口手足目耳花草鸟虫云雨雪风电光马牛羊鸡猫狗米面茶饭书笔门车船灯衣帽鞋果糖';

    // The answer as a list of tiles' texts for a language.
    function answerOf(pic, lang) { return lang === 'zh' ? pic.zh.split('') : pic.en.split(''); }

    // A shuffled tray of `count` tiles holding every tile of the answer plus decoys.
    function makeTiles(answer, count, lang, rng) {
        var tiles = answer.slice();
        var pool = lang === 'zh' ? ZH_POOL.split('') : 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('');
        while (tiles.length < count) {
            var t = rng.pick(pool);
            if (lang === 'zh' && tiles.indexOf(t) >= 0) continue;
            tiles.push(t);
        }
        return rng.shuffle(tiles);
    }
    // Tiles in the tray: more decoys as the run goes on (picture `level`, from 0), an even count.
    function trayFor(answer, level) { return Math.min(16, (answer.length <= 5 ? 12 : 14) + 2 * Math.floor((level || 0) / 12)); }
    // Against the clock: the seconds for picture `level`, fewer as the run goes on.
    function timeFor(level) { return Math.max(15, 45 - 1.5 * level); }

    // A puzzle state: {tiles: [text], slots: [tile index or -1], locked: [bool]}.
    function newPuzzle(answer, lang, rng, level) {
        var slots = [], locked = [];
        for (var i = 0; i < answer.length; i++) { slots.push(-1); locked.push(false); }
        return {tiles: makeTiles(answer, trayFor(answer, level), lang, rng), slots: slots, locked: locked};
    }
    function used(p, tile) { return p.slots.indexOf(tile) >= 0; }

    // Puts tile `tile` in the first empty slot; false when it is in use or no slot is free.
    function place(p, tile) {
        if (tile < 0 || tile >= p.tiles.length || used(p, tile)) return false;
        var at = p.slots.indexOf(-1);
        if (at < 0) return false;
        p.slots[at] = tile;
        return true;
    }
    // Takes the tile out of a slot (not a slot a hint filled).
    function remove(p, slot) {
        if (slot < 0 || slot >= p.slots.length || p.slots[slot] < 0 || p.locked[slot]) return false;
        p.slots[slot] = -1;
        return true;
    }
    // Removes the last removable tile (Backspace).
    function removeLast(p) {
        for (var i = p.slots.length - 1; i >= 0; i--) if (remove(p, i)) return true;
        return false;
    }
    // Places the first free tile showing `text` (typing a letter).
    function placeText(p, text) {
        for (var i = 0; i < p.tiles.length; i++) if (p.tiles[i] === text && !used(p, i)) return place(p, i);
        return false;
    }

    function check(p, answer) {
        if (p.slots.indexOf(-1) >= 0) return 'incomplete';
        for (var i = 0; i < answer.length; i++) if (p.tiles[p.slots[i]] !== answer[i]) return 'wrong';
        return 'right';
    }

    // Fills the first slot that does not hold its right tile with a right tile and locks it. A
    // wrong tile in that slot goes back to the tray; if every tile with the right text sits in
    // other slots where it is wrong, one of them moves. Returns the slot, or -1.
    function hint(p, answer) {
        for (var s = 0; s < answer.length; s++) {
            if (p.slots[s] >= 0 && p.tiles[p.slots[s]] === answer[s]) { p.locked[s] = true; continue; }
            var pick = -1;
            for (var t = 0; t < p.tiles.length && pick < 0; t++) if (p.tiles[t] === answer[s] && !used(p, t)) pick = t;
            for (var o = 0; o < p.slots.length && pick < 0; o++) {
                var ti = p.slots[o];
                if (o !== s && ti >= 0 && p.tiles[ti] === answer[s] && answer[o] !== answer[s] && !p.locked[o]) {
                    pick = ti;
                    p.slots[o] = -1;
                }
            }
            if (pick < 0) return -1;
            p.slots[s] = pick;
            p.locked[s] = true;
            return s;
        }
        return -1;
    }

    function validPuzzle(p, answer) {
        if (!p || !Array.isArray(p.tiles) || !Array.isArray(p.slots) || !Array.isArray(p.locked)) return false;
        if (p.slots.length !== answer.length || p.locked.length !== answer.length) return false;
        if (!p.tiles.every(function (t) { return typeof t === 'string' && t.length === 1; })) return false;
        var seen = {};
        for (var i = 0; i < p.slots.length; i++) {
            var s = p.slots[i];
            if (s === -1) continue;
            if (typeof s !== 'number' || s < 0 || s >= p.tiles.length || seen[s]) return false;
            seen[s] = true;
        }
        // the answer must still be spellable from the tray
        var counts = {};
        p.tiles.forEach(function (t) { counts[t] = (counts[t] || 0) + 1; });
        return answer.every(function (a) { return counts[a]-- > 0; });
    }

    // The order of the pictures in a round: a shuffle of 0 … n-1 fixed by the round's seed, so a
    // saved round comes back with the same order.
    function order(seed, n) {
        var list = [];
        for (var i = 0; i < n; i++) list.push(i);
        return Kit.rng(seed).shuffle(list);
    }
    function validSeed(seed) { return typeof seed === 'number' && seed === Math.floor(seed) && seed >= 1 && seed < 4294967296; }

    return {order: order, validSeed: validSeed, answerOf: answerOf, makeTiles: makeTiles, trayFor: trayFor, timeFor: timeFor, newPuzzle: newPuzzle, place: place, remove: remove,
            removeLast: removeLast, placeText: placeText, check: check, hint: hint, validPuzzle: validPuzzle};
})();

(function () {
    var W = 960, H = 600, HINT_COST = 8, START_COINS = 20, PRIZE = 5;
    // Rounds saved before the order was shuffled per round kept this one (seed 26).
    var OLD_SEED = 26;
    var ORDER = GuessRules.order(OLD_SEED, Pictures26.length), seed = OLD_SEED;
    var level, coins, puzzle, answer, cursor, flash, solved, tileRects, slotRects, buttons, left = 0, prize = PRIZE;

    function timed(g) { return g.mode === 'timed'; }

    function pic() { return Pictures26[ORDER[level]]; }

    function setup(g, n) {
        level = n;
        answer = GuessRules.answerOf(pic(), g.lang);
        puzzle = GuessRules.newPuzzle(answer, g.lang, g.rng, n);
        cursor = 0;
        flash = null;
        solved = 0;
        left = GuessRules.timeFor(n);
        save(g);
    }
    function save(g) { g.saveRound({level: level, coins: coins, puzzle: puzzle, lang: g.lang, seed: seed, left: Math.round(left * 10) / 10}); }
    function useSeed(s) { seed = s; ORDER = GuessRules.order(seed, Pictures26.length); }

    function afterChange(g) {
        var r = GuessRules.check(puzzle, answer);
        if (r === 'right') {
            solved = 1.3;
            prize = PRIZE + (timed(g) ? Math.floor(left / 10) : 0);
            coins += prize;
            g.score = level + 1;
            g.play('right');
            if (level + 1 >= ORDER.length) {
                g.over({win: true, title: {zh: '全部猜对了！', en: 'All solved!'}, detail: Kit.format({zh: '{n} 张图全部答对', en: 'All {n} pictures named'}, {n: ORDER.length})});
                return;
            }
        } else if (r === 'wrong') {
            flash = 0.7;
            g.play('wrong');
        } else {
            g.play('tap');
        }
        save(g);
        g.invalidate(800);
    }

    function useHint(g) {
        if (solved || coins < HINT_COST) { g.play('wrong'); return; }
        if (GuessRules.hint(puzzle, answer) < 0) return;
        coins -= HINT_COST;
        afterChange(g);
    }

    function layout() {
        var n = answer.length, area = 440, x0 = 480;
        var ss = Math.min(70, area / n - 10);
        slotRects = [];
        for (var i = 0; i < n; i++) slotRects.push({x: x0 + (area - n * (ss + 10) + 10) / 2 + i * (ss + 10), y: 130, w: ss, h: ss});
        var count = puzzle.tiles.length, cols = count / 2, ts = Math.min(64, area / cols - 8);
        tileRects = [];
        for (var t = 0; t < count; t++) {
            var c = t % cols, r = Math.floor(t / cols);
            tileRects.push({x: x0 + (area - cols * (ts + 8) + 8) / 2 + c * (ts + 8), y: 270 + r * (ts + 12), w: ts, h: ts});
        }
        buttons = [{id: 'hint', x: 490, y: 470, w: 200, h: 56}, {id: 'clear', x: 710, y: 470, w: 200, h: 56}];
    }
    function inside(p, r) { return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h; }

    Kit.game({
        id: 'game26',
        title: {zh: '看图猜词', en: 'Picture Words'},
        subtitle: {zh: '看图，用下面的字拼出它的名字', en: 'Name the picture with the letter tiles'},
        modes: [
            {id: 'calm', label: {zh: '慢慢想：不限时', en: 'Take your time'}},
            {id: 'timed', label: {zh: '限时：每张图的时间越来越短', en: 'Against the clock: less time for every picture'}}
        ],
        resumePaused: function () { return this.mode === 'timed'; },
        controls: {zh: '点字块填入，点格子取回  方向键+空格选字  退格删除  H 提示  P 暂停', en: 'Type or click letters  Backspace: take back  Tab: hint'},
        // English answers are typed, so P, R and M are letters there
        keys: Kit.lang === 'en' ? {p: true, r: true, m: true} : {},
        width: W, height: H,
        background: '#fdf0d5',
        accent: '#f77f00',
        panel: 'rgba(0,48,73,0.94)',
        lazy: true,
        sounds: {tap: Kit.sfx.click, right: Kit.sfx.win, wrong: {freq: 180, to: 120, dur: 0.2, wave: 'saw', vol: 0.3},
                 win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { coins = START_COINS; useSeed(1 + this.rng.int(2147483646)); setup(this, 0); },
        restore: function (d) {
            if (!d || typeof d.level !== 'number' || d.level < 0 || d.level >= ORDER.length || d.level % 1) return false;
            if (typeof d.coins !== 'number' || d.coins < 0 || d.coins > 1e6) return false;
            if (d.seed !== undefined && !GuessRules.validSeed(d.seed)) return false;
            useSeed(d.seed === undefined ? OLD_SEED : d.seed);
            level = d.level;
            coins = Math.floor(d.coins);
            answer = GuessRules.answerOf(pic(), this.lang);
            if (d.lang === this.lang && GuessRules.validPuzzle(d.puzzle, answer)) puzzle = d.puzzle;
            else puzzle = GuessRules.newPuzzle(answer, this.lang, this.rng, level);
            // Rounds kept before the clock came carry no time: they get the picture's full time.
            left = typeof d.left === 'number' && d.left > 0 && d.left <= GuessRules.timeFor(level) ? d.left : GuessRules.timeFor(level);
            cursor = 0; flash = null; solved = 0;
            this.score = level;
            return true;
        },

        onTap: function (p) {
            if (!puzzle || solved) return;
            layout();
            for (var t = 0; t < tileRects.length; t++) {
                if (inside(p, tileRects[t])) { cursor = t; if (GuessRules.place(puzzle, t)) afterChange(this); return; }
            }
            for (var s = 0; s < slotRects.length; s++) {
                if (inside(p, slotRects[s])) { if (GuessRules.remove(puzzle, s)) afterChange(this); return; }
            }
            if (inside(p, buttons[0])) useHint(this);
            else if (inside(p, buttons[1])) {
                var any = false;
                for (var i = 0; i < puzzle.slots.length; i++) any = GuessRules.remove(puzzle, i) || any;
                if (any) afterChange(this);
            }
        },
        onKey: function (k) {
            if (!puzzle || solved) return;
            var n = puzzle.tiles.length, cols = n / 2;
            if (k === 'ArrowLeft') cursor = (cursor + n - 1) % n;
            else if (k === 'ArrowRight') cursor = (cursor + 1) % n;
            else if (k === 'ArrowUp' || k === 'ArrowDown') cursor = (cursor + cols) % n;
            else if (k === ' ' || k === 'Enter') { if (GuessRules.place(puzzle, cursor)) afterChange(this); }
            else if (k === 'Backspace' || k === 'Delete') { if (GuessRules.removeLast(puzzle)) afterChange(this); }
            else if (k === 'Tab' || (k === 'h' && this.lang === 'zh')) useHint(this);
            else if (/^[a-z]$/.test(k) && this.lang === 'en') { if (GuessRules.placeText(puzzle, k.toUpperCase())) afterChange(this); }
            this.invalidate();
        },

        update: function (dt) {
            if (flash) { flash -= dt; if (flash <= 0) flash = null; }
            if (timed(this) && !solved && puzzle) {
                var before = Math.ceil(left);
                left -= dt;
                if (Math.ceil(left) !== before) { this.invalidate(); if (Math.ceil(left) % 5 === 0) save(this); }
                if (left <= 0) {
                    left = 0;
                    this.over({win: false, title: {zh: '时间到', en: 'Time is up'},
                               detail: Kit.format({zh: '答对 {n} 张图 · 这是“{a}”', en: '{n} pictures named · it was {a}'}, {n: level, a: answer.join('')})});
                    return;
                }
            }
            if (solved) {
                solved -= dt;
                if (solved <= 0) setup(this, level + 1);
                this.invalidate();
            }
        },

        draw: function (ctx) {
            ctx.fillStyle = '#fdf0d5';
            ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = '#003049';
            ctx.fillRect(0, 0, W, 70);
            var lv = level === undefined ? 0 : level;
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 关 / 共 {m} 关', en: 'Picture {n} of {m}'}, {n: lv + 1, m: ORDER.length}), 30, 35, 400, 28, {align: 'left', weight: 'bold', color: '#fdf0d5'});
            // coins
            ctx.fillStyle = '#fcbf49';
            ctx.beginPath(); ctx.arc(W - 150, 35, 16, 0, Math.PI * 2); ctx.fill();
            ctx.strokeStyle = '#e09f3e'; ctx.lineWidth = 3;
            ctx.beginPath(); ctx.arc(W - 150, 35, 9, 0, Math.PI * 2); ctx.stroke();
            Kit.fitText(ctx, String(coins === undefined ? START_COINS : coins), W - 124, 35, 100, 28, {align: 'left', weight: 'bold', color: '#fcbf49'});
            if (timed(this) && puzzle) {
                var low = left < 8;
                Kit.fillRoundRect(ctx, 450, 22, 250, 26, 13, 'rgba(255,255,255,0.15)');
                Kit.fillRoundRect(ctx, 450, 22, Math.max(26, 250 * left / GuessRules.timeFor(lv)), 26, 13, low ? '#e63946' : '#fcbf49');
                Kit.fitText(ctx, Math.ceil(left) + (this.lang === 'zh' ? ' 秒' : ' s'), 712, 35, 80, 26, {align: 'left', weight: 'bold', color: low ? '#ff8a8f' : '#fdf0d5'});
            }
            // the picture card
            ctx.fillStyle = 'rgba(0,0,0,0.12)';
            Kit.fillRoundRect(ctx, 46, 104, 390, 390, 24);
            Kit.fillRoundRect(ctx, 40, 96, 390, 390, 24, '#ffffff');
            Kit.fillRoundRect(ctx, 60, 116, 350, 350, 14, '#e3f2f7');
            ctx.save();
            ctx.translate(60, 116);
            ctx.scale(1.75, 1.75);
            (Pictures26[ORDER[lv]] || Pictures26[0]).draw(ctx);
            ctx.restore();
            if (!puzzle) return;
            layout();
            var self = this;
            Kit.fitText(ctx, {zh: '这是什么？', en: 'What is it?'}, 700, 100, 420, 24, {weight: 'bold', color: '#003049'});
            slotRects.forEach(function (r, i) {
                var t = puzzle.slots[i], bad = flash && Math.floor(flash * 8) % 2 === 0;
                var fill = solved ? '#2d7a3a' : bad ? '#c1121f' : puzzle.locked[i] ? '#fcbf49' : t >= 0 ? '#c2410c' : '#fff';
                Kit.fillRoundRect(ctx, r.x, r.y, r.w, r.h, 10, fill);
                Kit.strokeRoundRect(ctx, r.x, r.y, r.w, r.h, 10, '#003049', 3);
                if (t >= 0) Kit.fitText(ctx, puzzle.tiles[t], r.x + r.w / 2, r.y + r.h / 2 + 2, r.w * 0.8, r.h * 0.6, {weight: 'bold', color: fill === '#fcbf49' ? '#1b1b1b' : '#fff'});
            });
            tileRects.forEach(function (r, i) {
                var inUse = puzzle.slots.indexOf(i) >= 0;
                Kit.fillRoundRect(ctx, r.x, r.y + 4, r.w, r.h, 10, inUse ? 'rgba(0,0,0,0.05)' : '#7c2d12');
                if (!inUse) {
                    Kit.fillRoundRect(ctx, r.x, r.y, r.w, r.h, 10, '#c2410c');
                    Kit.fitText(ctx, puzzle.tiles[i], r.x + r.w / 2, r.y + r.h / 2 + 2, r.w * 0.8, r.h * 0.6, {weight: 'bold', color: '#fff'});
                }
                if (i === cursor) Kit.strokeRoundRect(ctx, r.x - 4, r.y - 4, r.w + 8, r.h + 12, 12, '#003049', 3);
            });
            buttons.forEach(function (b) {
                var dim = b.id === 'hint' && coins < HINT_COST;
                Kit.fillRoundRect(ctx, b.x, b.y, b.w, b.h, 14, dim ? '#9aa5ad' : b.id === 'hint' ? '#003049' : '#d62828');
                var label = b.id === 'hint' ? Kit.format({zh: '提示（{c} 金币）', en: 'Hint ({c} coins)'}, {c: HINT_COST}) : Kit.t({zh: '清空', en: 'Clear'});
                Kit.fitText(ctx, label, b.x + b.w / 2, b.y + b.h / 2, b.w * 0.88, 22, {weight: 'bold', color: '#fff'});
            });
            if (solved) Kit.fitText(ctx, {zh: '答对了！+' + prize + ' 金币', en: 'Right! +' + prize + ' coins'}, 700, 220, 420, 30, {weight: 'bold', color: '#1e7a3c'});
            else if (flash) Kit.fitText(ctx, {zh: '不对，再想想', en: 'Not quite, try again'}, 700, 220, 420, 26, {weight: 'bold', color: '#b51d1d'});
            Kit.fitText(ctx, timed(self) ? (self.lang === 'zh' ? '每关奖励 ' + PRIZE + ' 金币，每剩 10 秒再加 1' : PRIZE + ' coins a picture, +1 for every 10 s left')
                                        : (self.lang === 'zh' ? '每关奖励 ' + PRIZE + ' 金币' : PRIZE + ' coins for each picture'), 700, 560, 420, 21, {color: '#5c6670'});
        }
    });
})();
