var LEVELS = [
    ['#######',
     '#     #',
     '# @$ .#',
     '#     #',
     '#######'],
    ['#######',
     '#  @  #',
     '# $.$ #',
     '#  .  #',
     '#######'],
    ['########',
     '#  .   #',
     '# $$ @ #',
     '#  .   #',
     '########'],
    ['#########',
     '#       #',
     '# $ . $ #',
     '## #.# ##',
     '#   @   #',
     '#########'],
    ['  ####  ',
     '###  ###',
     '#   $  #',
     '# #.$.##',
     '#  $.  #',
     '###@ ###',
     '  ####  '],
    [' ###### ',
     ' #    # ',
     '##$##.# ',
     '#  @  ##',
     '# $  . #',
     '#  ##  #',
     '########'],
    ['##########',
     '#    #   #',
     '# $$   . #',
     '#  # ##. #',
     '## #  $. #',
     ' # @  ####',
     ' ######   '],
    ['#######  ',
     '#     ## ',
     '# $#.  ##',
     '#  $ .$ #',
     '##@ #.  #',
     ' ########'],
    ['  ######',
     '  #    #',
     '###$$$ #',
     '#@ $.. #',
     '# $...##',
     '####  # ',
     '   #### '],
    [' ####### ',
     ' #  .  # ',
     '## $#$ ##',
     '#  . .  #',
     '# $ # $ #',
     '##  .  ##',
     ' #  @  # ',
     ' ####### ']
];

// 小人推箱子: push every crate onto a target. Ten levels of our own (each checked solvable), undo
// without limit, the level's restart, and the levels reached kept across restarts.
var SokoRules = (function () {
    var DIRS = {left: [-1, 0], right: [1, 0], up: [0, -1], down: [0, 1]};

    function parse(rows) {
        var h = rows.length, w = 0;
        rows.forEach(function (r) { w = Math.max(w, r.length); });
        var L = {w: w, h: h, wall: [], goal: [], boxes: [], player: -1};
        for (var y = 0; y < h; y++) {
            for (var x = 0; x < w; x++) {
                var c = rows[y][x] || ' ', i = y * w + x;
                L.wall.push(c === '#');
                L.goal.push(c === '.' || c === '*' || c === '+');
                if (c === '$' || c === '*') L.boxes.push(i);
                if (c === '@' || c === '+') L.player = i;
            }
        }
        return L;
    }

    function start(L) { return {player: L.player, boxes: L.boxes.slice(), moves: 0, pushes: 0, history: []}; }

    // One step; returns {pushed: box number or -1} or null when the way is shut. Every step is
    // recorded so that undo can take it back.
    function step(L, s, dir) {
        var d = DIRS[dir];
        if (!d) return null;
        var x = s.player % L.w, y = Math.floor(s.player / L.w), nx = x + d[0], ny = y + d[1];
        if (nx < 0 || ny < 0 || nx >= L.w || ny >= L.h) return null;
        var to = ny * L.w + nx;
        if (L.wall[to]) return null;
        var b = s.boxes.indexOf(to), pushed = -1;
        if (b >= 0) {
            var bx = nx + d[0], by = ny + d[1];
            if (bx < 0 || by < 0 || bx >= L.w || by >= L.h) return null;
            var beyond = by * L.w + bx;
            if (L.wall[beyond] || s.boxes.indexOf(beyond) >= 0) return null;
            s.history.push([s.player, b, to]);
            s.boxes[b] = beyond;
            s.pushes++;
            pushed = b;
        } else {
            s.history.push([s.player, -1, -1]);
        }
        s.player = to;
        s.moves++;
        return {pushed: pushed};
    }

    function undo(s) {
        var last = s.history.pop();
        if (!last) return false;
        s.player = last[0];
        if (last[1] >= 0) { s.boxes[last[1]] = last[2]; s.pushes--; }
        s.moves--;
        return true;
    }

    function solved(L, s) { return s.boxes.every(function (b) { return L.goal[b]; }); }

    // Cells the player can walk to without pushing: the path to `target` as directions, or null.
    function walk(L, s, target) {
        var prev = {}, queue = [s.player], names = ['left', 'right', 'up', 'down'];
        prev[s.player] = null;
        for (var q = 0; q < queue.length; q++) {
            var c = queue[q];
            if (c === target) {
                var path = [];
                while (prev[c]) { path.unshift(prev[c][1]); c = prev[c][0]; }
                return path;
            }
            for (var k = 0; k < 4; k++) {
                var d = DIRS[names[k]], x = c % L.w + d[0], y = Math.floor(c / L.w) + d[1], n = y * L.w + x;
                if (x < 0 || y < 0 || x >= L.w || y >= L.h || L.wall[n] || s.boxes.indexOf(n) >= 0 || n in prev) continue;
                prev[n] = [c, names[k]];
                queue.push(n);
            }
        }
        return null;
    }

    // A stored state is used only when it fits the level exactly.
    function validState(L, d) {
        if (!d || typeof d.player !== 'number' || !Array.isArray(d.boxes) || d.boxes.length !== L.boxes.length) return false;
        var n = L.w * L.h, cells = {};
        var ok = [d.player].concat(d.boxes).every(function (c) {
            if (typeof c !== 'number' || c < 0 || c >= n || Math.floor(c) !== c || L.wall[c] || cells[c]) return false;
            cells[c] = true;
            return true;
        });
        return ok && typeof d.moves === 'number' && typeof d.pushes === 'number' && Array.isArray(d.history) &&
            d.history.every(function (h) { return Array.isArray(h) && h.length === 3 && h.every(function (v) { return typeof v === 'number'; }); });
    }

    // Level n solved with `moves` moves: unlocks the next and returns the highest unlocked level, or,
    // after the last, ends the run as won and returns 0; the next run then opens at level 1.
    function cleared(g, n, unlocked, moves) {
        return Levels.cleared(g, n, LEVELS.length, unlocked, {zh: '全部推完了！', en: 'All levels solved!'},
                              Kit.format({zh: '最后一关用了 {m} 步', en: 'Last level in {m} moves'}, {m: moves}));
    }

    // The pause after a level: the solved level stays in view, then the next level's banner.
    function interlude() { return Levels.interlude(1.3, 1.0); }

    return {interlude: interlude, parse: parse, start: start, step: step, undo: undo, solved: solved, walk: walk, validState: validState, cleared: cleared};
})();

(function () {
    var R = SokoRules, levelNo, L, s, unlocked, layout, anim = null, ending = null, queue = [], stepT = 0, buttons = [];

    function readUnlocked(g) {
        var v = g.store.get('unlocked', 1, function (d) { return typeof d === 'number' && d >= 1 && d <= LEVELS.length; });
        return v || 1;
    }
    function save(g) {
        g.saveRound({level: levelNo, player: s.player, boxes: s.boxes, moves: s.moves, pushes: s.pushes, history: s.history.slice(-400)});
    }
    function load(g, n) {
        levelNo = n;
        Levels.choose(g, n);
        L = R.parse(LEVELS[n - 1]);
        s = R.start(L);
        anim = null;
        queue = [];
        computeLayout(g.width, g.height);
        save(g);
    }

    function go(g, dir) {
        if (!s || anim && anim.end > performance.now() + 20) { if (queue.length < 3) queue.push(dir); return; }
        var from = s.player, boxesFrom = s.boxes.slice(), r = R.step(L, s, dir);
        if (!r) { queue = []; return; }
        anim = {from: from, boxes: boxesFrom, start: performance.now(), end: performance.now() + 90, dir: dir};
        g.invalidate(120);
        g.play(r.pushed >= 0 ? 'push' : 'step');
        if (R.solved(L, s)) {
            var next = R.cleared(g, levelNo, unlocked, s.moves);
            if (!next) return;
            unlocked = next;
            g.play('score');
            // The next level is set up (and saved) now, but shown once the solved one has been seen.
            ending = R.interlude();
            ending.level = levelNo; ending.L = L; ending.s = s;
            g.invalidate();
            load(g, levelNo + 1);
            return;
        }
        save(g);
    }
    // Input while a level ends: it cuts the look at the solved level short, or the banner.
    function waiting(g) {
        if (!ending) return false;
        g.invalidate();
        if (Levels.stage(ending) === 'finished') { Levels.skip(ending); return true; }
        ending = null;
        return false;
    }
    function undo(g) {
        if (R.undo(s)) { anim = null; queue = []; g.play('step'); save(g); }
    }
    function pick(g, n) {
        if (n < 1 || n > unlocked || n === levelNo) return;
        g.play('click');
        load(g, n);
    }

    function computeLayout(w, h) {
        if (!L) return;
        var hud = Kit.clamp(h * 0.12, 28, 64), m = Math.max(8, Math.min(w, h) * 0.03);
        var t = Math.floor(Math.min((w - 2 * m) / L.w, (h - hud - 2 * m) / L.h));
        layout = {hud: hud, t: t, x: Math.floor((w - t * L.w) / 2), y: Math.floor(hud + (h - hud - t * L.h) / 2)};
        var bs = hud * 0.72, gap = bs * 0.25;
        // HUD buttons from the right: next level, previous level, restart level, undo.
        buttons = ['next', 'prev', 'reset', 'undo'].map(function (id, k) {
            return {id: id, x: w - m - bs - k * (bs + gap), y: (hud - bs) / 2, w: bs, h: bs};
        });
    }

    function xy(i) { return {x: layout.x + (i % L.w) * layout.t, y: layout.y + Math.floor(i / L.w) * layout.t}; }

    function drawCrate(ctx, x, y, t, onGoal) {
        var p = t * 0.08, s = t - 2 * p;
        Kit.fillRoundRect(ctx, x + p, y + p, s, s, t * 0.08, onGoal ? '#3aa35b' : '#c98a3d');
        ctx.strokeStyle = onGoal ? '#1f6e38' : '#7d4f1c';
        ctx.lineWidth = Math.max(1.5, t * 0.07);
        ctx.strokeRect(x + p + t * 0.1, y + p + t * 0.1, s - t * 0.2, s - t * 0.2);
        ctx.beginPath();
        ctx.moveTo(x + p + t * 0.1, y + p + t * 0.1); ctx.lineTo(x + t - p - t * 0.1, y + t - p - t * 0.1);
        ctx.moveTo(x + t - p - t * 0.1, y + p + t * 0.1); ctx.lineTo(x + p + t * 0.1, y + t - p - t * 0.1);
        ctx.stroke();
    }
    function drawWorker(ctx, x, y, t, dir) {
        var cx = x + t / 2, cy = y + t / 2;
        ctx.fillStyle = '#2f6fd6';
        Kit.fillRoundRect(ctx, cx - t * 0.24, cy - t * 0.02, t * 0.48, t * 0.4, t * 0.12, '#2f6fd6');
        ctx.fillStyle = '#f3c9a0';
        ctx.beginPath();
        ctx.arc(cx, cy - t * 0.18, t * 0.2, 0, Math.PI * 2);
        ctx.fill();
        ctx.fillStyle = '#f2b619';
        ctx.beginPath();
        ctx.arc(cx, cy - t * 0.24, t * 0.21, Math.PI, 0);
        ctx.fill();
        ctx.fillRect(cx - t * 0.26, cy - t * 0.26, t * 0.52, t * 0.05);
        var ex = {left: -0.07, right: 0.07, up: 0, down: 0}[dir || 'down'];
        ctx.fillStyle = '#222';
        if (dir !== 'up') {
            ctx.beginPath();
            ctx.arc(cx - t * 0.07 + ex * t, cy - t * 0.14, t * 0.028, 0, Math.PI * 2);
            ctx.arc(cx + t * 0.07 + ex * t, cy - t * 0.14, t * 0.028, 0, Math.PI * 2);
            ctx.fill();
        }
    }
    function drawButton(ctx, b) {
        Kit.fillRoundRect(ctx, b.x, b.y, b.w, b.h, b.w * 0.2, (b.id === 'next' && levelNo >= unlocked) || (b.id === 'prev' && levelNo <= 1) ? '#4a4e5e' : '#5b6b94');
        var cx = b.x + b.w / 2, cy = b.y + b.h / 2, r = b.w * 0.26;
        ctx.fillStyle = ctx.strokeStyle = '#fff';
        ctx.lineWidth = Math.max(1.5, b.w * 0.08);
        ctx.lineCap = 'round';
        ctx.beginPath();
        if (b.id === 'next' || b.id === 'prev') {
            var sgn = b.id === 'next' ? 1 : -1;
            ctx.moveTo(cx - sgn * r * 0.6, cy - r); ctx.lineTo(cx + sgn * r * 0.6, cy); ctx.lineTo(cx - sgn * r * 0.6, cy + r);
            ctx.stroke();
        } else if (b.id === 'undo') {
            ctx.arc(cx + r * 0.1, cy + r * 0.15, r * 0.8, Math.PI * 1.1, Math.PI * 0.45, false);
            ctx.stroke();
            ctx.beginPath();
            ctx.moveTo(cx - r * 1.05, cy - r * 0.7); ctx.lineTo(cx - r * 0.75, cy + r * 0.05); ctx.lineTo(cx - r * 0.05, cy - r * 0.3);
            ctx.stroke();
        } else {
            // Retry: a full circle arrow.
            ctx.arc(cx, cy, r * 0.85, -Math.PI * 0.3, Math.PI * 1.45);
            ctx.stroke();
            ctx.beginPath();
            var ax = cx + r * 0.85 * Math.cos(-Math.PI * 0.3), ay = cy + r * 0.85 * Math.sin(-Math.PI * 0.3);
            ctx.moveTo(ax - r * 0.55, ay - r * 0.1); ctx.lineTo(ax, ay); ctx.lineTo(ax + r * 0.05, ay + r * 0.55);
            ctx.stroke();
        }
    }

    Kit.game({
        id: 'game39',
        title: {zh: '小人推箱子', en: 'Crate Pusher'},
        subtitle: {zh: '把所有箱子推到目标点上，一次只能推一个', en: 'Push every crate onto a target; you can push one crate at a time'},
        controls: {zh: '方向键/滑动/点击：走  Z：撤销  X：本关重来  [ ] 或 Q E：选关',
                   en: 'Arrows/swipe/tap: walk  Z: undo  X: retry  [ ] or Q E: level'},
        background: '#2d2a3a',
        accent: '#f2b619',
        lazy: true,
        hud: false,
        sounds: {step: {freq: 200, dur: 0.03, wave: 'triangle', vol: 0.25}, push: {freq: 120, to: 90, dur: 0.08, wave: 'saw', vol: 0.25},
                 score: Kit.sfx.score, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            ending = null;
            unlocked = readUnlocked(this);
            this.score = unlocked - 1;
            load(this, Levels.start(this, unlocked));
        },
        restore: function (d) {
            ending = null;
            unlocked = readUnlocked(this);
            if (!Levels.resumable(d, unlocked)) return false;
            var lv = R.parse(LEVELS[d.level - 1]);
            if (!R.validState(lv, d)) return false;
            levelNo = d.level; L = lv;
            s = {player: d.player, boxes: d.boxes.slice(), moves: d.moves, pushes: d.pushes, history: d.history.slice()};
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
            if (queue.length && (!anim || anim.end <= performance.now())) {
                stepT -= dt;
                if (stepT <= 0) { stepT = 0.02; go(this, queue.shift()); }
            }
            if (queue.length) this.invalidate(100);
        },

        onKey: function (k) {
            if (waiting(this)) return;
            var dirs = {ArrowLeft: 'left', a: 'left', ArrowRight: 'right', d: 'right', ArrowUp: 'up', w: 'up', ArrowDown: 'down', s: 'down'};
            if (dirs[k]) go(this, dirs[k]);
            else if (k === 'z' || k === 'u' || k === 'Backspace') undo(this);
            else if (k === 'x') { this.play('click'); load(this, levelNo); }
            else if (k === '[' || k === 'q') pick(this, levelNo - 1);
            else if (k === ']' || k === 'e') pick(this, levelNo + 1);
        },
        onSwipe: function (dir) { if (!waiting(this)) go(this, dir); },
        onTap: function (p) {
            if (waiting(this)) return;
            for (var k = 0; k < buttons.length; k++) {
                var b = buttons[k];
                if (p.x >= b.x && p.x < b.x + b.w && p.y >= b.y && p.y < b.y + b.h) {
                    if (b.id === 'undo') undo(this);
                    else if (b.id === 'reset') { this.play('click'); load(this, levelNo); }
                    else if (b.id === 'prev') pick(this, levelNo - 1);
                    else pick(this, levelNo + 1);
                    return;
                }
            }
            var x = Math.floor((p.x - layout.x) / layout.t), y = Math.floor((p.y - layout.y) / layout.t);
            if (x < 0 || y < 0 || x >= L.w || y >= L.h) return;
            var target = y * L.w + x, px = s.player % L.w, py = Math.floor(s.player / L.w);
            if (Math.abs(px - x) + Math.abs(py - y) === 1) { go(this, x < px ? 'left' : x > px ? 'right' : y < py ? 'up' : 'down'); return; }
            var path = R.walk(L, s, target);
            if (path) queue = path.slice(0, 60);
        },

        draw: function (ctx, w, h) {
            if (Levels.stage(ending) !== 'finished') { paint(this, ctx, w, h); return; }
            // The solved level, drawn in the place of the next one for a moment.
            var keep = [L, s, levelNo, layout, anim];
            L = ending.L; s = ending.s; levelNo = ending.level; anim = null;
            computeLayout(w, h);
            paint(this, ctx, w, h);
            L = keep[0]; s = keep[1]; levelNo = keep[2]; layout = keep[3]; anim = keep[4];
        }
    });

    function paint(self, ctx, w, h) {
        (function () {
            ctx.fillStyle = '#2d2a3a';
            ctx.fillRect(0, 0, w, h);
            if (!L) return;
            if (!layout) computeLayout(w, h);
            var t = layout.t, hud = layout.hud;
            Kit.fitText(ctx, Kit.format({zh: '第 {n}/{m} 关', en: 'Level {n}/{m}'}, {n: levelNo, m: LEVELS.length}), w * 0.03, hud * 0.5, w * 0.28, hud * 0.46, {align: 'left', weight: 'bold', color: '#f2b619'});
            Kit.fitText(ctx, Kit.format({zh: '步数 {m}  推 {p}', en: 'Moves {m}  Pushes {p}'}, {m: s.moves, p: s.pushes}), w * 0.33, hud * 0.5, w * 0.26, hud * 0.38, {align: 'left', color: '#cfc8e8'});
            buttons.forEach(function (b) { drawButton(ctx, b); });
            // Floor inside the walls (cells reachable from the player), then walls and targets.
            for (var i = 0; i < L.w * L.h; i++) {
                var q = xy(i);
                if (L.wall[i]) {
                    Kit.fillRoundRect(ctx, q.x + 1, q.y + 1, t - 2, t - 2, t * 0.12, '#6a5f8c');
                    ctx.fillStyle = '#8478ad';
                    ctx.fillRect(q.x + t * 0.12, q.y + t * 0.12, t * 0.76, t * 0.16);
                } else if (inside(i)) {
                    ctx.fillStyle = (i % L.w + Math.floor(i / L.w)) % 2 ? '#e9e2cf' : '#f1ebd9';
                    ctx.fillRect(q.x, q.y, t, t);
                    if (L.goal[i]) {
                        ctx.strokeStyle = '#d9534f';
                        ctx.lineWidth = Math.max(2, t * 0.08);
                        ctx.beginPath();
                        ctx.arc(q.x + t / 2, q.y + t / 2, t * 0.2, 0, Math.PI * 2);
                        ctx.stroke();
                        ctx.fillStyle = '#d9534f';
                        ctx.beginPath();
                        ctx.arc(q.x + t / 2, q.y + t / 2, t * 0.07, 0, Math.PI * 2);
                        ctx.fill();
                    }
                }
            }
            var e = anim ? Kit.clamp((performance.now() - anim.start) / (anim.end - anim.start), 0, 1) : 1;
            if (e < 1) this.invalidate(); // keep drawing until the step has played out
            s.boxes.forEach(function (b, k) {
                var to = xy(b), from = anim ? xy(anim.boxes[k]) : to;
                drawCrate(ctx, Kit.lerp(from.x, to.x, e), Kit.lerp(from.y, to.y, e), t, L.goal[b] && e >= 1);
            });
            var pt = xy(s.player), pf = anim ? xy(anim.from) : pt;
            drawWorker(ctx, Kit.lerp(pf.x, pt.x, e), Kit.lerp(pf.y, pt.y, e), t, anim && anim.dir);
            if (Levels.stage(ending) === 'banner') {
                Kit.fillRoundRect(ctx, w * 0.2, h * 0.42, w * 0.6, h * 0.14, 12, 'rgba(242,182,25,0.92)');
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: levelNo}), w / 2, h * 0.49, w * 0.55, h * 0.07, {weight: 'bold', color: '#2d2a3a'});
            }
        }).call(self);
    }

    // Floor cells: those the player could reach if no crate were in the way.
    var insideOf = null, insideFor = null;
    function inside(i) {
        if (insideFor !== L) {
            insideFor = L;
            insideOf = {};
            var stack = [L.player];
            while (stack.length) {
                var c = stack.pop();
                if (insideOf[c] || L.wall[c]) continue;
                insideOf[c] = true;
                var x = c % L.w, y = Math.floor(c / L.w);
                if (x > 0) stack.push(c - 1);
                if (x < L.w - 1) stack.push(c + 1);
                if (y > 0) stack.push(c - L.w);
                if (y < L.h - 1) stack.push(c + L.w);
            }
        }
        return !!insideOf[i];
    }
})();
