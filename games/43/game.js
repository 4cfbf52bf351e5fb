// 大家来找茬: two pictures side by side (one above the other in a tall window); the right one has
// a few changes. Click them in either picture before the clock runs out. A wrong click costs five
// seconds; a hint shows one change for ten. Six levels, each with more changes.

(function () {
    var LEVELS = 6, PENALTY = 5, HINT_COST = 10;
    var scene, seed, level, found, timeLeft, marks = [], cursor = {x: 200, y: 150}, showCursor = false, hint = -1, hintT = 0, ending = null, saveClock = 0;
    var L = null; // layout: two panels and the top line

    function layout(g) {
        var w = g.width, h = g.height, top = Math.max(30, Math.min(56, h * 0.09)), pad = Math.max(6, Math.min(w, h) * 0.02);
        var side = w / (h - top) > 1.1, aw = w - pad * (side ? 3 : 2), ah = h - top - pad * (side ? 2 : 3);
        var pw = side ? aw / 2 : aw, ph = side ? ah : ah / 2, s = Math.min(pw / Scenes.SW, ph / Scenes.SH);
        var sw = Scenes.SW * s, sh = Scenes.SH * s, panels = [];
        if (side) {
            var x0 = (w - sw * 2 - pad) / 2, y0 = top + (h - top - sh) / 2;
            panels = [{x: x0, y: y0}, {x: x0 + sw + pad, y: y0}];
        } else {
            var x1 = (w - sw) / 2, y1 = top + (h - top - sh * 2 - pad) / 2;
            panels = [{x: x1, y: y1}, {x: x1, y: y1 + sh + pad}];
        }
        L = {top: top, s: s, sw: sw, sh: sh, panels: panels};
    }

    function save(g) { g.saveRound({level: level, seed: seed, found: found, timeLeft: Math.round(timeLeft * 10) / 10}); }

    function startLevel(g) {
        seed = g.rng.int(1e9);
        scene = Scenes.make(seed, level);
        found = [];
        marks = [];
        hint = -1;
        timeLeft = Scenes.timeFor(level);
        save(g);
    }

    // A click at scene point (x, y); `where` says which panel (for the miss mark).
    function pick(g, x, y, where) {
        if (ending) { Levels.skip(ending); return; }
        var d = Scenes.hit(scene, found, x, y);
        if (d >= 0) {
            found.push(d);
            if (hint === d) hint = -1;
            g.score += 10;
            g.play('found');
            if (found.length === scene.diffs.length) {
                g.score += Math.ceil(timeLeft);
                // The next level is set up once the finished one has been seen (and saved then);
                // after the last one the result follows instead.
                ending = Scenes.interlude();
                ending.bonus = Math.ceil(timeLeft);
                ending.last = level >= LEVELS;
                if (ending.last) g.clearRound();
                return;
            }
        } else {
            timeLeft = Math.max(0, timeLeft - PENALTY);
            marks.push({x: x, y: y, p: where, at: g.time});
            g.play('miss');
        }
        save(g);
    }

    function toScene(p) {
        for (var i = 0; i < 2; i++) {
            var q = L.panels[i];
            if (p.x >= q.x && p.x < q.x + L.sw && p.y >= q.y && p.y < q.y + L.sh) return {x: (p.x - q.x) / L.s, y: (p.y - q.y) / L.s, p: i};
        }
        return null;
    }

    function ring(ctx, x, y, r, color, width) {
        ctx.strokeStyle = color;
        ctx.lineWidth = width;
        ctx.beginPath();
        ctx.arc(x, y, r, 0, Math.PI * 2);
        ctx.stroke();
    }

    Kit.game({
        id: 'game43',
        resumePaused: true,
        title: {zh: '大家来找茬', en: 'Spot the Changes'},
        subtitle: {zh: '右边的图有几处不同，把它们都找出来', en: 'The right picture has a few changes: find them all'},
        controls: {zh: '点击不同处 / 方向键移动+空格  H：提示（-10 秒）  P：暂停  R：重来  M：声音',
                   en: 'Click a change / arrows + Space  H: hint (-10 s)  P: pause  R: restart  M: sound'},
        background: '#fff4e0',
        hud: false, // score and best are drawn in the game area
        accent: '#e76f51',
        sounds: {found: Kit.sfx.score, miss: Kit.sfx.hit, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { level = 1; ending = null; layout(this); startLevel(this); },
        restore: function (d) {
            if (!d || typeof d.level !== 'number' || d.level < 1 || d.level > LEVELS || d.level !== Math.floor(d.level) || typeof d.seed !== 'number') return false;
            var sc = Scenes.make(d.seed >>> 0, d.level);
            if (!Array.isArray(d.found) || !d.found.every(function (i) { return typeof i === 'number' && i >= 0 && i < sc.diffs.length; })) return false;
            if (d.found.length >= sc.diffs.length || typeof d.timeLeft !== 'number' || !(d.timeLeft > 0) || d.timeLeft > Scenes.timeFor(d.level)) return false;
            level = d.level; seed = d.seed >>> 0; scene = sc; found = d.found.slice(); timeLeft = d.timeLeft; marks = []; hint = -1; ending = null;
            layout(this);
            return true;
        },
        onResize: function () { layout(this); },
        update: function (dt) {
            if (ending) {
                if (Levels.advance(ending, dt)) {
                    if (ending.last) {
                        ending = null;
                        this.over({win: true, title: {zh: '火眼金睛！', en: 'Eagle eyes!'}, detail: Kit.format({zh: '{n} 关全部找完', en: 'All {n} levels spotted'}, {n: LEVELS})});
                        return;
                    }
                    level++;
                    startLevel(this);
                }
                if (Levels.stage(ending) === 'done') ending = null;
                return;
            }
            timeLeft -= dt;
            if (hintT > 0) hintT -= dt;
            if ((saveClock += dt) > 2) { saveClock = 0; save(this); }
            if (timeLeft <= 0) {
                timeLeft = 0;
                this.over({win: false, title: {zh: '时间到', en: 'Time is up'},
                           detail: Kit.format({zh: '第 {l} 关还差 {n} 处', en: 'Level {l}: {n} changes left'}, {l: level, n: scene.diffs.length - found.length})});
            }
        },
        onKey: function (k) {
            var step = 12;
            if (k === 'ArrowLeft' || k === 'a') cursor.x -= step;
            else if (k === 'ArrowRight' || k === 'd') cursor.x += step;
            else if (k === 'ArrowUp' || k === 'w') cursor.y -= step;
            else if (k === 'ArrowDown' || k === 's') cursor.y += step;
            else if (k === ' ' || k === 'Enter') { pick(this, cursor.x, cursor.y, 1); return; }
            else if (k === 'h') {
                if (ending || timeLeft <= HINT_COST) return;
                for (var i = 0; i < scene.diffs.length; i++) if (found.indexOf(i) < 0) { hint = i; break; }
                hintT = 3;
                timeLeft -= HINT_COST;
                save(this);
                return;
            }
            cursor.x = Kit.clamp(cursor.x, 0, Scenes.SW);
            cursor.y = Kit.clamp(cursor.y, 0, Scenes.SH);
            showCursor = true;
        },
        onTap: function (p) {
            var q = toScene(p);
            if (!q) return;
            showCursor = false;
            cursor = {x: q.x, y: q.y};
            pick(this, q.x, q.y, q.p);
        },

        draw: function (ctx, w, h) {
            var g = this;
            ctx.fillStyle = '#fff4e0';
            ctx.fillRect(0, 0, w, h);
            if (!L || !scene) return;
            var fs = L.top * 0.5;
            Kit.fitText(ctx, Kit.format({zh: '第 {l}/{n} 关  找到 {f}/{d}', en: 'Level {l}/{n}  found {f} of {d}'}, {l: level, n: LEVELS, f: found.length, d: scene.diffs.length}),
                        L.top * 0.4, L.top / 2, w * 0.5, fs, {align: 'left', weight: 'bold', color: '#b5442a'});
            if (Levels.stage(ending) === 'finished') Kit.fitText(ctx, Kit.format({zh: '全部找到！+{b}', en: 'All found! +{b}'}, {b: ending.bonus}), w / 2 + w * 0.1, L.top / 2, w * 0.16, fs, {weight: 'bold', color: '#1d7a6f'});
            else Kit.fitText(ctx, Math.ceil(timeLeft) + 's', w / 2 + w * 0.1, L.top / 2, w * 0.12, fs, {weight: 'bold', color: timeLeft < 10 ? '#d62828' : '#264653'});
            Kit.fitText(ctx, Kit.format({zh: '得分 {s}  最佳 {b}', en: 'Score {s}  Best {b}'}, {s: g.score, b: Math.max(g.best, g.score)}), w - L.top * 0.4, L.top / 2, w * 0.3, fs * 0.85, {align: 'right', color: '#264653'});
            for (var i = 0; i < 2; i++) {
                var q = L.panels[i];
                ctx.save();
                ctx.translate(q.x, q.y);
                ctx.fillStyle = '#264653';
                ctx.fillRect(-3, -3, L.sw + 6, L.sh + 6);
                ctx.beginPath(); ctx.rect(0, 0, L.sw, L.sh); ctx.clip();
                ctx.scale(L.s, L.s);
                Scenes.draw(ctx, scene, i === 1);
                found.forEach(function (d) { var f = scene.diffs[d]; ring(ctx, f.x, f.y, f.rad, '#ffffff', 6); ring(ctx, f.x, f.y, f.rad, '#2a9d8f', 3.5); });
                if (hint >= 0 && hintT > 0 && found.indexOf(hint) < 0) {
                    var hd = scene.diffs[hint];
                    ring(ctx, hd.x, hd.y, hd.rad * (1.3 + 0.2 * Math.sin(g.time * 8)), '#ffd166', 4);
                }
                marks.forEach(function (m) {
                    var age = g.time - m.at;
                    if (age > 0.8 || m.p !== i) return;
                    ctx.strokeStyle = 'rgba(214,40,40,' + (1 - age / 0.8) + ')';
                    ctx.lineWidth = 4;
                    ctx.beginPath(); ctx.moveTo(m.x - 9, m.y - 9); ctx.lineTo(m.x + 9, m.y + 9); ctx.moveTo(m.x + 9, m.y - 9); ctx.lineTo(m.x - 9, m.y + 9); ctx.stroke();
                });
                if (showCursor && g.state === 'play') {
                    ctx.strokeStyle = '#000'; ctx.lineWidth = 2;
                    ctx.beginPath(); ctx.arc(cursor.x, cursor.y, 10, 0, 7); ctx.moveTo(cursor.x - 16, cursor.y); ctx.lineTo(cursor.x + 16, cursor.y); ctx.moveTo(cursor.x, cursor.y - 16); ctx.lineTo(cursor.x, cursor.y + 16); ctx.stroke();
                }
                ctx.restore();
            }
            if (Levels.stage(ending) === 'banner') {
                ctx.fillStyle = 'rgba(38,70,83,0.85)';
                ctx.fillRect(0, h / 2 - h * 0.08, w, h * 0.16);
                Kit.fitText(ctx, Kit.format({zh: '第 {l} 关：{n} 处不同', en: 'Level {l}: {n} changes'}, {l: level, n: Scenes.diffCount(level)}), w / 2, h / 2, w * 0.9, h * 0.07, {weight: 'bold', color: '#fff'});
            }
        }
    });
})();
