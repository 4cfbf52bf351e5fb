// 围住神经猫: a cat sits in the middle of a honeycomb. Each turn the player blocks one free cell,
// then the cat takes one step along a shortest way to the edge; from an edge cell it runs off and
// the round is lost. Shut it in (no way left to the edge) to clear the level. Each level starts
// with fewer blocked cells.

var CatRules = (function () {
    var COLS = 11, ROWS = 11;

    function neighbours(i) {
        var x = i % COLS, y = Math.floor(i / COLS), out = [];
        var d = y % 2 ? [[0, -1], [1, -1], [-1, 0], [1, 0], [0, 1], [1, 1]] : [[-1, -1], [0, -1], [-1, 0], [1, 0], [-1, 1], [0, 1]];
        d.forEach(function (v) {
            var nx = x + v[0], ny = y + v[1];
            if (nx >= 0 && ny >= 0 && nx < COLS && ny < ROWS) out.push(ny * COLS + nx);
        });
        return out;
    }
    function onEdge(i) {
        var x = i % COLS, y = Math.floor(i / COLS);
        return x === 0 || y === 0 || x === COLS - 1 || y === ROWS - 1;
    }

    // Steps from every free cell to outside the board (an edge cell is 1 step away); -1: no way out.
    function distances(blocked) {
        var dist = [], queue = [];
        for (var i = 0; i < COLS * ROWS; i++) {
            dist.push(-1);
            if (!blocked[i] && onEdge(i)) { dist[i] = 1; queue.push(i); }
        }
        for (var q = 0; q < queue.length; q++) {
            var c = queue[q];
            neighbours(c).forEach(function (n) {
                if (!blocked[n] && dist[n] < 0) { dist[n] = dist[c] + 1; queue.push(n); }
            });
        }
        return dist;
    }

    // The cat's move: 'out' from an edge cell, the next cell of a shortest way out (ties: the cell
    // with more free neighbours, then rng), or 'trapped' when no way out is left.
    function catMove(blocked, cat, rng) {
        if (onEdge(cat)) return 'out';
        var dist = distances(blocked);
        var best = [], bd = Infinity;
        neighbours(cat).forEach(function (n) {
            if (blocked[n] || dist[n] < 0) return;
            var free = neighbours(n).filter(function (m) { return !blocked[m]; }).length;
            var key = dist[n] * 10 - free;
            if (key < bd) { bd = key; best = [n]; } else if (key === bd) best.push(n);
        });
        if (!best.length) return 'trapped';
        return best[Math.floor(rng() * best.length)];
    }

    // A level: the cat in the middle, `count` random blocked cells around it.
    function level(count, rng) {
        var blocked = [], cat = Math.floor(ROWS / 2) * COLS + Math.floor(COLS / 2);
        for (var i = 0; i < COLS * ROWS; i++) blocked.push(false);
        var placed = 0;
        while (placed < count) {
            var c = Math.floor(rng() * COLS * ROWS);
            if (c === cat || blocked[c]) continue;
            blocked[c] = true;
            placed++;
        }
        if (distances(blocked)[cat] < 0) return level(count, rng); // never start already shut in
        return {blocked: blocked, cat: cat};
    }

    function blocksFor(levelNo) { return Math.max(5, 16 - 2 * (levelNo - 1)); }
    // Once the stones given at the start stop falling (level 6), the levels change in other ways:
    // from level 7 the player has only so many stones, fewer each level; from level 10 the cat
    // dashes two cells after every fifth stone, from level 16 every fourth, from level 20 every third.
    var BUDGET_FROM = 7, DASH_FROM = 10;
    function budgetFor(levelNo) { return levelNo < BUDGET_FROM ? 0 : Math.max(18, 32 - (levelNo - BUDGET_FROM)); }
    function dashEvery(levelNo) { return levelNo < DASH_FROM ? 0 : levelNo < 16 ? 5 : levelNo < 20 ? 4 : 3; }
    function dashes(levelNo, stones) { var k = dashEvery(levelNo); return k > 0 && stones > 0 && stones % k === 0; }
    // The new rule a level brings, if any: 'budget' or 'dash'.
    function news(levelNo) { return levelNo === BUDGET_FROM ? 'budget' : dashEvery(levelNo) !== dashEvery(levelNo - 1) ? 'dash' : null; }

    return {COLS: COLS, ROWS: ROWS, neighbours: neighbours, onEdge: onEdge, distances: distances,
            catMove: catMove, level: level, blocksFor: blocksFor, budgetFor: budgetFor, dashes: dashes, news: news,
            dashEvery: dashEvery};
})();

(function () {
    var C = CatRules, S3 = Math.sqrt(3);
    var lvl, blocked, cat, steps, catFrom, catAt, fleeing, ending, cursor, showCursor, hover, layout;

    function save(g) {
        g.saveRound({level: lvl, blocked: blocked.map(function (b) { return b ? 1 : 0; }).join(''), cat: cat, steps: steps});
    }

    function startLevel(g, n) {
        lvl = n;
        var L = C.level(C.blocksFor(n), g.rng);
        blocked = L.blocked;
        cat = L.cat;
        steps = 0;
        catFrom = cat; catAt = -1; fleeing = null; ending = null;
        cursor = cat;
        save(g);
    }

    function computeLayout(w, h) {
        var hud = Kit.clamp(h * 0.12, 26, 64), m = Math.max(6, Math.min(w, h) * 0.03);
        var r = Math.min((w - 2 * m) / ((C.COLS + 0.5) * S3), (h - hud - 2 * m) / (1.5 * C.ROWS + 0.5));
        var bw = (C.COLS + 0.5) * S3 * r, bh = (1.5 * C.ROWS + 0.5) * r;
        layout = {hud: hud, r: r, x: (w - bw) / 2, y: hud + (h - hud - bh) / 2, w: bw, h: bh};
    }
    function centre(i) {
        var x = i % C.COLS, y = Math.floor(i / C.COLS), r = layout.r;
        return {x: layout.x + S3 * r * (x + 0.5 + (y % 2) * 0.5), y: layout.y + r + y * 1.5 * r};
    }
    function cellAt(p) {
        var best = -1, bd = Infinity;
        for (var i = 0; i < C.COLS * C.ROWS; i++) {
            var c = centre(i), d = Kit.dist(c.x, c.y, p.x, p.y);
            if (d < bd) { bd = d; best = i; }
        }
        return bd <= layout.r ? best : -1;
    }

    function block(g, i) {
        if (ending !== null || fleeing || i < 0 || blocked[i] || i === cat) return;
        blocked[i] = true;
        steps++;
        g.play('block');
        var m = C.catMove(blocked, cat, g.rng), from = cat;
        // A dash: a second step at once along a shortest way out.
        if (typeof m === 'number' && C.dashes(lvl, steps)) {
            var m2 = C.catMove(blocked, m, g.rng);
            if (typeof m2 === 'number') { cat = m; m = m2; }
        }
        var budget = C.budgetFor(lvl);
        if (typeof m === 'number' && budget && steps >= budget) {
            // Out of stones with the cat still free: it walks away.
            catFrom = from; cat = m; catAt = performance.now();
            ending = {win: false, t: 0.9, why: 'stones'};
            g.play('escape');
        } else if (m === 'trapped') {
            ending = {win: true, t: 0.8};
            g.play('score');
        } else if (m === 'out') {
            // Run off the board, away from the middle.
            var c = centre(cat), mid = centre(Math.floor(C.ROWS / 2) * C.COLS + Math.floor(C.COLS / 2));
            var dx = c.x - mid.x, dy = c.y - mid.y, len = Math.max(1, Math.sqrt(dx * dx + dy * dy));
            fleeing = {x: c.x, y: c.y, dx: dx / len, dy: dy / len, t: 0};
            ending = {win: false, t: 0.9};
            g.play('escape');
        } else {
            catFrom = from;
            cat = m;
            catAt = performance.now();
        }
        g.invalidate(900);
        if (ending === null) save(g);
    }

    function drawCat(ctx, x, y, r, mood) {
        // Our own round cat: a grey-blue body, cream face, pointed ears and a striped tail.
        ctx.save();
        ctx.translate(x, y);
        ctx.strokeStyle = '#51607a';
        ctx.lineWidth = r * 0.22;
        ctx.lineCap = 'round';
        ctx.beginPath();
        ctx.moveTo(r * 0.5, r * 0.55);
        ctx.quadraticCurveTo(r * 1.25, r * 0.5, r * 1.05, -r * 0.2);
        ctx.stroke();
        ctx.fillStyle = '#7f90b0';
        ctx.beginPath();
        ctx.ellipse(0, r * 0.35, r * 0.75, r * 0.6, 0, 0, Math.PI * 2);
        ctx.fill();
        ctx.beginPath();
        ctx.moveTo(-r * 0.68, -r * 0.45); ctx.lineTo(-r * 0.55, -r * 1.15); ctx.lineTo(-r * 0.12, -r * 0.72);
        ctx.moveTo(r * 0.68, -r * 0.45); ctx.lineTo(r * 0.55, -r * 1.15); ctx.lineTo(r * 0.12, -r * 0.72);
        ctx.fill();
        ctx.beginPath();
        ctx.arc(0, -r * 0.35, r * 0.7, 0, Math.PI * 2);
        ctx.fill();
        ctx.fillStyle = '#f5ead6';
        ctx.beginPath();
        ctx.ellipse(0, -r * 0.2, r * 0.48, r * 0.4, 0, 0, Math.PI * 2);
        ctx.fill();
        ctx.fillStyle = '#f29bb0';
        ctx.beginPath();
        ctx.moveTo(-r * 0.6, -r * 0.6); ctx.lineTo(-r * 0.53, -r * 0.98); ctx.lineTo(-r * 0.3, -r * 0.72);
        ctx.moveTo(r * 0.6, -r * 0.6); ctx.lineTo(r * 0.53, -r * 0.98); ctx.lineTo(r * 0.3, -r * 0.72);
        ctx.fill();
        ctx.fillStyle = '#1d2433';
        if (mood === 'sad') {
            ctx.lineWidth = r * 0.09;
            ctx.strokeStyle = '#1d2433';
            ctx.beginPath();
            ctx.moveTo(-r * 0.36, -r * 0.42); ctx.lineTo(-r * 0.14, -r * 0.34);
            ctx.moveTo(r * 0.36, -r * 0.42); ctx.lineTo(r * 0.14, -r * 0.34);
            ctx.stroke();
        } else {
            ctx.beginPath();
            ctx.arc(-r * 0.24, -r * 0.36, r * 0.1, 0, Math.PI * 2);
            ctx.arc(r * 0.24, -r * 0.36, r * 0.1, 0, Math.PI * 2);
            ctx.fill();
        }
        ctx.fillStyle = '#e2687f';
        ctx.beginPath();
        ctx.moveTo(-r * 0.07, -r * 0.17); ctx.lineTo(r * 0.07, -r * 0.17); ctx.lineTo(0, -r * 0.08);
        ctx.fill();
        ctx.restore();
    }

    Kit.game({
        id: 'game59',
        title: {zh: '围住神经猫', en: 'Trap the Cat'},
        subtitle: {zh: '每次点一格放石头，别让猫跑出棋盘', en: 'Place a stone each turn; shut the cat in before it runs off the edge'},
        controls: {zh: '点击/空格：放石头  方向键：选格  P：暂停  R：重来  M：声音',
                   en: 'Click/Space: place a stone  Arrows: choose a cell  P: pause  R: restart  M: sound'},
        background: '#dff0d0',
        accent: '#ffcf4a',
        lazy: true,
        hud: false,
        sounds: {block: {freq: 180, to: 120, dur: 0.08, wave: 'triangle', vol: 0.4},
                 escape: [{freq: 600, to: 900, dur: 0.15, wave: 'square', vol: 0.2}, {freq: 900, to: 1200, dur: 0.15, wave: 'square', vol: 0.2, at: 0.12}],
                 score: Kit.sfx.score, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            this.score = 0;
            computeLayout(this.width, this.height);
            startLevel(this, 1);
        },
        restore: function (d) {
            var n = C.COLS * C.ROWS;
            if (!d || typeof d.level !== 'number' || d.level < 1 || d.level > 999 || Math.floor(d.level) !== d.level) return false;
            if (typeof d.blocked !== 'string' || d.blocked.length !== n || !/^[01]+$/.test(d.blocked)) return false;
            if (typeof d.cat !== 'number' || d.cat < 0 || d.cat >= n || d.blocked[d.cat] === '1' || typeof d.steps !== 'number') return false;
            var b = d.blocked.split('').map(function (c) { return c === '1'; });
            if (C.distances(b)[d.cat] < 0) return false;
            lvl = d.level; blocked = b; cat = d.cat; steps = d.steps;
            catFrom = cat; catAt = -1; fleeing = null; ending = null; cursor = cat;
            computeLayout(this.width, this.height);
            return true;
        },
        onResize: function (w, h) { computeLayout(w, h); },

        update: function (dt) {
            if (fleeing) { fleeing.t += dt; this.invalidate(); }
            if (ending === null) return;
            ending.t -= dt;
            if (ending.t > 0) return;
            var e = ending;
            ending = null;
            fleeing = null;
            if (e.win) {
                this.score = lvl;
                this.play('click');
                startLevel(this, lvl + 1);
                this.invalidate(1500);
                this.banner = performance.now();
            } else {
                this.over({win: false, score: lvl - 1, title: e.why === 'stones' ? {zh: '石头用完了！', en: 'Out of stones!'} : {zh: '猫跑掉了！', en: 'The cat got away!'},
                           detail: Kit.format({zh: '通过了 {n} 关', en: '{n} levels cleared'}, {n: lvl - 1})});
            }
        },

        onPointerMove: function (p) { if (!p.down) { var c = cellAt(p); if (c !== hover) { hover = c; this.invalidate(); } } },
        onTap: function (p) { showCursor = false; var i = cellAt(p); if (i >= 0) { cursor = i; block(this, i); } },
        onKey: function (k) {
            var x = cursor % C.COLS, y = Math.floor(cursor / C.COLS);
            var d = {ArrowLeft: [-1, 0], a: [-1, 0], ArrowRight: [1, 0], d: [1, 0], ArrowUp: [0, -1], w: [0, -1], ArrowDown: [0, 1], s: [0, 1]}[k];
            showCursor = true;
            if (d) cursor = Kit.clamp(y + d[1], 0, C.ROWS - 1) * C.COLS + Kit.clamp(x + d[0], 0, C.COLS - 1);
            else if (k === ' ' || k === 'Enter') block(this, cursor);
        },

        draw: function (ctx, w, h) {
            ctx.fillStyle = '#dff0d0';
            ctx.fillRect(0, 0, w, h);
            if (!blocked) return;
            if (!layout) computeLayout(w, h);
            var L = layout, r = L.r, hud = L.hud;
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 关', en: 'Level {n}'}, {n: lvl}), w * 0.04, hud * 0.5, w * 0.3, hud * 0.5, {align: 'left', weight: 'bold', color: '#3c6b2f'});
            var budget = C.budgetFor(lvl);
            if (budget) Kit.fitText(ctx, Kit.format({zh: '石头 {s}/{b}', en: 'Stones {s}/{b}'}, {s: steps, b: budget}), w * 0.5, hud * 0.5, w * 0.28, hud * 0.42, {weight: 'bold', color: budget - steps <= 3 ? '#b3261e' : '#3c6b2f'});
            else Kit.fitText(ctx, Kit.format({zh: '步数 {s}', en: 'Stones {s}'}, {s: steps}), w * 0.5, hud * 0.5, w * 0.28, hud * 0.42, {color: '#356127'});
            Kit.fitText(ctx, Kit.format({zh: '最佳 {b} 关', en: 'Best: {b} levels'}, {b: Math.max(this.best, lvl - 1)}), w * 0.96, hud * 0.5, w * 0.3, hud * 0.42, {align: 'right', color: '#356127'});
            for (var i = 0; i < C.COLS * C.ROWS; i++) {
                var c = centre(i);
                ctx.beginPath();
                ctx.arc(c.x, c.y, r * 0.82, 0, Math.PI * 2);
                if (blocked[i]) {
                    ctx.fillStyle = '#5d6b78';
                    ctx.fill();
                    ctx.fillStyle = '#7d8c99';
                    ctx.beginPath();
                    ctx.arc(c.x - r * 0.18, c.y - r * 0.2, r * 0.42, 0, Math.PI * 2);
                    ctx.fill();
                } else {
                    ctx.fillStyle = i === hover && i !== cat ? '#c8e6a6' : '#b6dc8f';
                    ctx.fill();
                }
                if (showCursor && i === cursor && this.state === 'play') {
                    ctx.strokeStyle = '#e07a1f';
                    ctx.lineWidth = Math.max(2, r * 0.14);
                    ctx.beginPath();
                    ctx.arc(c.x, c.y, r * 0.86, 0, Math.PI * 2);
                    ctx.stroke();
                }
            }
            var pos = centre(cat), mood = ending && ending.win ? 'sad' : 'calm';
            if (catAt >= 0) {
                var t = Math.min(1, (performance.now() - catAt) / 160), from = centre(catFrom);
                if (t < 1) this.invalidate();
                pos = {x: Kit.lerp(from.x, pos.x, Kit.easeOut(t)), y: Kit.lerp(from.y, pos.y, Kit.easeOut(t))};
            }
            if (fleeing) pos = {x: fleeing.x + fleeing.dx * fleeing.t * r * 9, y: fleeing.y + fleeing.dy * fleeing.t * r * 9};
            // The stone that sets off a dash: a dashed orange ring round the cat gives warning.
            if (C.dashes(lvl, steps + 1) && ending === null && !fleeing) {
                ctx.save();
                ctx.setLineDash([r * 0.3, r * 0.2]);
                ctx.strokeStyle = '#d9480f';
                ctx.lineWidth = Math.max(2, r * 0.16);
                ctx.beginPath();
                ctx.arc(pos.x, pos.y, r * 1.15, 0, Math.PI * 2);
                ctx.stroke();
                ctx.restore();
            }
            drawCat(ctx, pos.x, pos.y - r * 0.25, r * 0.95, mood);
            var news = C.news(lvl), long = news ? 3200 : 1400;
            if (this.banner && performance.now() - this.banner < long) {
                this.invalidate();
                var bh = news ? h * 0.24 : h * 0.14;
                Kit.fillRoundRect(ctx, w * 0.12, h * 0.49 - bh / 2, w * 0.76, bh, 12, 'rgba(60,107,47,0.92)');
                Kit.fitText(ctx, Kit.format({zh: '围住了！第 {n} 关', en: 'Caught! Level {n}'}, {n: lvl}), w / 2, news ? h * 0.44 : h * 0.49, w * 0.7, h * 0.07, {weight: 'bold', color: '#fff'});
                if (news) Kit.fitText(ctx, news === 'budget' ? Kit.format({zh: '新规则：只有 {b} 块石头', en: 'New: only {b} stones'}, {b: C.budgetFor(lvl)})
                                                              : Kit.format({zh: '新规则：每放 {k} 块石头，猫冲两格', en: 'New: after every {k} stones the cat dashes two cells'}, {k: C.dashEvery(lvl)}),
                                      w / 2, h * 0.54, w * 0.7, h * 0.05, {weight: 'bold', color: '#fff3bf', lines: 2});
            }
        }
    });
})();
