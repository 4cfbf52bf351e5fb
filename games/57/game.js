// 3D拼图魔方: a 2×2×2 pocket cube in candy colours, played as a run of levels. Each level scrambles
// it to a known distance from solved (the fewest quarter turns that undo it, worked out when the
// level is made) and gives a budget of turns from that distance; run out and the run ends. Undo
// takes back the last turn and gives it back, so trying a line costs nothing but the turns it
// keeps on the cube.

var Pocket = (function () {
    var LEVELS = 15, HINTS = 3;
    // The distance each level is scrambled to: it grows slowly; the last five, past what a player
    // finds by trying alone, are where the hints earned on the way count (the hardest positions of
    // the pocket cube lie fourteen quarter turns away).
    var DISTANCE = [2, 3, 4, 4, 5, 5, 6, 6, 7, 8, 8, 9, 9, 10, 10];
    function distance(level) { return DISTANCE[Kit.clamp(level, 1, LEVELS) - 1]; }
    // Turns for a level scrambled `d` turns from solved: twice the distance and four more.
    function budget(d) { return 2 * d + 4; }
    function scrambleLength(level) { return distance(level); }

    // Quarter turns of the three layers that do not hold the corner at (-1, -1, -1): that corner
    // stays put, so each position has one solved form, and six moves reach every position.
    var MOVES = [];
    [0, 1, 2].forEach(function (axis) { [1, -1].forEach(function (dir) { MOVES.push({axis: axis, layer: 1, dir: dir}); }); });
    var perms = null, solvedKey = null, near = null, NEAR = 6;
    function setup() {
        if (perms) return;
        var base = Cube.create(2), id = 0;
        base.cubies.forEach(function (cb) { cb.st.forEach(function (st) { st.c = id++; }); });
        var start = Cube.facelets(base);
        perms = MOVES.map(function (mv) {
            var c = Cube.create(2), k = 0;
            c.cubies.forEach(function (cb) { cb.st.forEach(function (st) { st.c = k++; }); });
            Cube.turn(c, mv);
            return Cube.facelets(c).map(function (idAt) { return start.indexOf(idAt); });
        });
        var solved = Cube.facelets(Cube.create(2));
        solvedKey = solved.join('');
        // Every position within NEAR turns of solved, with its distance (breadth first).
        near = {};
        near[solvedKey] = 0;
        var frontier = [solved];
        for (var dep = 1; dep <= NEAR; dep++) {
            var next = [];
            frontier.forEach(function (st) {
                perms.forEach(function (pm) {
                    var n = apply(st, pm), key = n.join('');
                    if (near[key] === undefined) { near[key] = dep; next.push(n); }
                });
            });
            frontier = next;
        }
    }
    function apply(state, pm) { return pm.map(function (from) { return state[from]; }); }
    function moveIndex(mv) {
        for (var i = 0; i < MOVES.length; i++) if (MOVES[i].axis === mv.axis && MOVES[i].layer === mv.layer && MOVES[i].dir === mv.dir) return i;
        return -1;
    }
    // The stickers after `moves` (of MOVES) from solved.
    function after(moves) {
        setup();
        var st = Cube.facelets(Cube.create(2));
        moves.forEach(function (mv) { st = apply(st, perms[moveIndex(mv)]); });
        return st;
    }
    // Fewest quarter turns from the stickers `state` (corner (-1,-1,-1) in place) back to solved,
    // up to 2·NEAR; -1 beyond.
    function solveLength(state) {
        setup();
        var best = -1;
        function dfs(st, depth, limit) {
            var d = near[st.join('')];
            if (d !== undefined && (best < 0 || depth + d < best)) best = depth + d;
            if (depth >= limit || (best >= 0 && depth + 1 >= best)) return;
            for (var i = 0; i < perms.length; i++) dfs(apply(st, perms[i]), depth + 1, limit);
        }
        for (var lim = 0; lim <= NEAR && best < 0; lim++) dfs(state, 0, lim);
        return best;
    }
    // A scramble whose fewest-turns distance is exactly `d` (tries random walks without a turn
    // undoing the one before; the closest one found if none hits).
    function scramble(d, rng) {
        var bestMoves = null, bestDist = -1;
        for (var tries = 0; tries < 60; tries++) {
            var moves = [], last = -1;
            while (moves.length < d) {
                var i = rng.int(MOVES.length);
                if (last >= 0 && MOVES[i].axis === MOVES[last].axis && MOVES[i].dir !== MOVES[last].dir) continue;
                moves.push(MOVES[i]);
                last = i;
            }
            var dist = solveLength(after(moves));
            if (dist === d) return {moves: moves, distance: d};
            if (dist > bestDist) { bestDist = dist; bestMoves = moves; }
        }
        return {moves: bestMoves, distance: bestDist};
    }
    // The stickers of `cube` seen with its corner that starts at (-1, -1, -1) turned back into
    // place (the player may turn any layer, and so move that corner): the form solveLength reads.
    var ROTATIONS = null;
    function placed(cube) {
        if (!ROTATIONS) { // the 24 ways to hold the cube, as whole-cube quarter turns
            ROTATIONS = [];
            var seen = {}, queue = [[]];
            while (queue.length) {
                var seq = queue.shift(), c = Cube.create(2);
                seq.forEach(function (a) { Cube.turn(c, {axis: a, layer: 1, dir: 1}); Cube.turn(c, {axis: a, layer: -1, dir: 1}); });
                var key = Cube.facelets(c).join('');
                if (seen[key]) continue;
                seen[key] = true;
                ROTATIONS.push(seq);
                [0, 1, 2].forEach(function (a) { queue.push(seq.concat([a])); });
            }
        }
        for (var i = 0; i < ROTATIONS.length; i++) {
            var c = Cube.fromFacelets(2, Cube.facelets(cube));
            ROTATIONS[i].forEach(function (a) { Cube.turn(c, {axis: a, layer: 1, dir: 1}); Cube.turn(c, {axis: a, layer: -1, dir: 1}); });
            var home = c.cubies.filter(function (cb) { return cb.p[0] === -1 && cb.p[1] === -1 && cb.p[2] === -1; })[0];
            var ok = home.st.every(function (st) { return st.c === (st.n[0] ? 1 : st.n[1] ? 3 : 5); });
            if (ok) return Cube.facelets(c);
        }
        return null;
    }
    // A hint: a turn of the cube as it lies (any of its twelve quarter turns) that brings it one
    // turn nearer to solved, or null when it is solved or further than solveLength looks.
    function hint(cube) {
        var d = solveLength(placed(cube));
        if (d <= 0) return null;
        for (var axis = 0; axis < 3; axis++) for (var layer = -1; layer <= 1; layer += 2) for (var dir = -1; dir <= 1; dir += 2) {
            var c = Cube.fromFacelets(2, Cube.facelets(cube)), mv = {axis: axis, layer: layer, dir: dir};
            Cube.turn(c, mv);
            if (solveLength(placed(c)) === d - 1) return mv;
        }
        return null;
    }
    // Hints in hand after a level is solved: one more, up to HINTS.
    function hintsAfterLevel(h) { return Math.min(HINTS, h + 1); }
    // Undo: the history of the player's turns as [axis, layer, dir]; the turn that takes back the last.
    function undoMove(hist) {
        if (!hist.length) return null;
        var h = hist[hist.length - 1];
        return {axis: h[0], layer: h[1], dir: -h[2]};
    }
    function validHistory(hist) {
        return Array.isArray(hist) && hist.length <= 200 && hist.every(function (h) {
            return Array.isArray(h) && h.length === 3 && (h[0] === 0 || h[0] === 1 || h[0] === 2) && (h[1] === 1 || h[1] === -1) && (h[2] === 1 || h[2] === -1);
        });
    }
    return {LEVELS: LEVELS, HINTS: HINTS, placed: placed, hint: hint, hintsAfterLevel: hintsAfterLevel, MOVES: MOVES, distance: distance, budget: budget, scrambleLength: scrambleLength, after: after,
            solveLength: solveLength, scramble: scramble, undoMove: undoMove, validHistory: validHistory};
})();

(function () {
    var W = 720, H = 720, N = 2;
    var LOOK = {colors: ['#ff5d8f', '#ff9f1c', '#ffe066', '#2ec4b6', '#4d96ff', '#9b5de5'], body: '#fdf6ff', edge: '#d9cdea', inset: 0.2, radius: 0.22};
    var UNDO = {x: 24, y: H - 84, w: 176, h: 60}, HINT = {x: W - 200, y: H - 84, w: 176, h: 60};
    var phase, level, turnsLeft, budget, dist, hist = [], banner = 0, hints = 1, play, game;

    function save(g) {
        if (phase !== 'solve') return;
        g.saveRound({v: 2, level: level, cube: Cube.facelets(play.cube), turnsLeft: turnsLeft, budget: budget, dist: dist, hist: hist,
                     hints: hints, yaw: play.view.yaw, pitch: play.view.pitch});
    }

    function startLevel(g) {
        play.reset(Cube.create(N));
        var sc = Pocket.scramble(Pocket.distance(level), g.rng);
        dist = sc.distance;
        budget = turnsLeft = Pocket.budget(dist);
        hist = [];
        phase = 'scramble';
        play.push(sc.moves, 0.08, false);
    }

    function undo(g) {
        var mv = Pocket.undoMove(hist);
        if (phase !== 'solve' || play.busy() || !mv) { g.play('bump'); return; }
        play.push([mv], 0.16, 'undo');
    }

    // A hint makes the next turn of a shortest way back for the player: it costs a hint and the
    // turn, and undo takes the turn back but not the hint.
    function useHint(g) {
        var mv = phase === 'solve' && !play.busy() && hints > 0 ? Pocket.hint(play.cube) : null;
        if (!mv) { g.play('bump'); return; }
        hints--;
        play.push([mv], 0.35, true);
    }

    function turned(mv, byPlayer) {
        var g = game;
        if (!byPlayer) {
            if (!play.busy()) {
                if (Cube.solved(play.cube)) { startLevel(g); return; }
                phase = 'solve';
                save(g);
            }
            return;
        }
        if (phase !== 'solve') return;
        g.play('turn');
        if (byPlayer === 'undo') { hist.pop(); turnsLeft = Math.min(budget, turnsLeft + 1); save(g); return; }
        turnsLeft--;
        hist.push([mv.axis, mv.layer, mv.dir]);
        if (Cube.solved(play.cube)) {
            g.score = level;
            g.play('level');
            if (level >= Pocket.LEVELS) {
                g.over({win: true, title: {zh: '全部复原！', en: 'All levels solved!'}, detail: Kit.format({zh: '{n} 关全部完成', en: 'All {n} levels done'}, {n: Pocket.LEVELS})});
                return;
            }
            level++;
            hints = Pocket.hintsAfterLevel(hints);
            phase = 'banner';
            banner = 1.3;
            play.queue = [];
            g.saveRound({v: 2, level: level, cube: null, hints: hints});
            return;
        }
        if (turnsLeft <= 0) {
            play.queue = [];
            g.over({win: false, title: {zh: '步数用完了', en: 'Out of turns'}, detail: Kit.format({zh: '停在第 {l} 关', en: 'Stopped at level {l}'}, {l: level})});
            return;
        }
        save(g);
    }
    play = new CubePlay(N, LOOK, turned);

    game = Kit.game({
        id: 'game57',
        title: {zh: '3D拼图魔方', en: 'Pocket Cube 3D'},
        subtitle: {zh: '二阶魔方闯关：在限定步数内复原，可撤销；每关多一次提示', en: 'A 2×2×2 cube, level by level: solve it within your turns; each level earns a hint'},
        controls: {zh: '拖色块转层  拖空白/方向键看  UDLRFB 转面  Z 撤销  H 提示', en: 'Drag sticker: turn  Drag/arrows: look  UDLRFB  Z: undo  H: hint'},
        width: W, height: H,
        background: '#e4dcff',
        hud: false, // score and best are drawn in the game area
        accent: '#9b5de5',
        panel: 'rgba(60,36,98,0.92)',
        keys: {r: true},
        sounds: {turn: {freq: 520, to: 380, dur: 0.06, wave: 'triangle', vol: 0.3}, bump: {freq: 160, dur: 0.06, wave: 'sine', vol: 0.25},
                 level: Kit.sfx.score, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { level = 1; banner = 0; hints = 1; startLevel(this); },
        restore: function (d) {
            if (!d || typeof d.level !== 'number' || d.level < 1 || d.level > Pocket.LEVELS || d.level !== Math.floor(d.level)) return false;
            if (d.hints !== undefined && !(d.hints >= 0 && d.hints <= Pocket.HINTS && d.hints % 1 === 0)) return false;
            hints = d.hints === undefined ? 1 : d.hints; // rounds saved before hints get one
            level = d.level;
            this.score = level - 1;
            if (d.cube === null) { startLevel(this); return true; } // between two levels
            var cube = Cube.fromFacelets(N, d.cube);
            if (!cube || Cube.solved(cube) || typeof d.turnsLeft !== 'number' || d.turnsLeft < 1 || d.turnsLeft % 1) return false;
            if (d.v === 2) {
                if (!(d.budget >= d.turnsLeft && d.budget <= 60 && d.budget % 1 === 0) || !(d.dist >= 1 && d.dist <= 14) || !Pocket.validHistory(d.hist)) return false;
                budget = d.budget; dist = d.dist; hist = d.hist.slice();
            } else {
                // a round saved before undo: its turns stand, with nothing to take back
                if (d.turnsLeft > 40) return false;
                budget = d.turnsLeft; dist = 0; hist = [];
            }
            play.reset(cube);
            if (typeof d.yaw === 'number' && isFinite(d.yaw)) play.view.yaw = d.yaw;
            if (typeof d.pitch === 'number' && isFinite(d.pitch)) play.view.pitch = Kit.clamp(d.pitch, -1.4, 1.4);
            turnsLeft = d.turnsLeft;
            phase = 'solve';
            return true;
        },
        update: function (dt) {
            if (phase === 'banner') {
                banner -= dt;
                if (banner <= 0) startLevel(this);
                return;
            }
            play.update(dt);
        },
        idle: function (dt) { play.view.yaw += dt * 0.4; },
        onKey: function (k, e) {
            if (k === 'z' || k === 'Backspace') { undo(this); return; }
            if (k === 'h') { useHint(this); return; }
            if (phase !== 'solve' && /^[udlrfb]$/.test(k)) return;
            play.key(k, e);
        },
        onPointerDown: function (p) {
            if (p.x >= UNDO.x && p.x <= UNDO.x + UNDO.w && p.y >= UNDO.y && p.y <= UNDO.y + UNDO.h) { undo(this); play.drag = null; return; }
            if (p.x >= HINT.x && p.x <= HINT.x + HINT.w && p.y >= HINT.y && p.y <= HINT.y + HINT.h) { useHint(this); play.drag = null; return; }
            play.pointerDown(p, phase === 'solve');
        },
        onPointerMove: function (p) { play.pointerMove(p); },
        onPointerUp: function () { play.pointerUp(); },

        draw: function (ctx) {
            var bg = ctx.createLinearGradient(0, 0, 0, H);
            bg.addColorStop(0, '#f3efff'); bg.addColorStop(1, '#cbb8f2');
            ctx.fillStyle = bg;
            ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = 'rgba(90,60,140,0.12)';
            ctx.beginPath(); ctx.ellipse(W / 2, H * 0.84, 220, 34, 0, 0, Math.PI * 2); ctx.fill();
            play.draw(ctx, {cx: W / 2, cy: H / 2 + 10, size: 480});
            // Texts sized to stay readable when the view is small.
            Kit.fitText(ctx, Kit.format({zh: '第 {l}/{n} 关', en: 'Level {l}/{n}'}, {l: level || 1, n: Pocket.LEVELS}), 24, 40, 300, 34, {align: 'left', weight: 'bold', color: '#5a2ea6'});
            var left = phase === 'solve' ? Kit.format({zh: '剩 {t} 步', en: '{t} turns left'}, {t: turnsLeft}) : phase === 'banner' ? {zh: '过关！', en: 'Solved!'} : {zh: '打乱中…', en: 'Scrambling…'};
            Kit.fitText(ctx, left, W - 24, 40, 300, 34, {align: 'right', weight: 'bold', color: phase === 'solve' && turnsLeft <= 3 ? '#b71c2c' : '#a3164f'});
            if (dist && phase === 'solve') Kit.fitText(ctx, Kit.format({zh: '最少 {d} 步可复原', en: 'Solvable in {d} turns'}, {d: dist}), W - 24, 84, 320, 26, {align: 'right', color: '#5b4a7a'});
            Kit.fitText(ctx, Kit.format({zh: '最佳 {b} 关', en: 'Best: {b} levels'}, {b: Math.max(this.best, this.score)}), 24, 84, 300, 26, {align: 'left', color: '#5b4a7a'});
            var can = phase === 'solve' && hist.length > 0;
            Kit.fillRoundRect(ctx, UNDO.x, UNDO.y, UNDO.w, UNDO.h, 16, can ? '#7b3fc4' : '#75668f');
            Kit.fitText(ctx, Kit.t({zh: '↶ 撤销', en: '↶ Undo'}), UNDO.x + UNDO.w / 2, UNDO.y + UNDO.h / 2 + 1, UNDO.w - 20, 30, {weight: 'bold', color: '#ffffff'});
            var canHint = phase === 'solve' && hints > 0;
            Kit.fillRoundRect(ctx, HINT.x, HINT.y, HINT.w, HINT.h, 16, canHint ? '#c2185b' : '#75668f');
            Kit.fitText(ctx, Kit.format({zh: '提示 ×{n}', en: 'Hint ×{n}'}, {n: hints}), HINT.x + HINT.w / 2, HINT.y + HINT.h / 2 + 1, HINT.w - 20, 30, {weight: 'bold', color: '#ffffff'});
        }
    });
})();
