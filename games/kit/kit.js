/*
 * Mosslight game kit: the parts every game of the pack shares.
 *
 * A classic script (no modules, no network, no eval) that defines one global, `Kit`, plus the
 * page functions `gamePause()` and `gameResume()` that the launcher calls. A game page loads it with
 *   <script src="../kit/kit.js"></script>
 * and then its own game.js, which calls `Kit.game({...})` once. See games/README.md for the whole
 * API; the short version:
 *
 *   var g = Kit.game({
 *     id: 'game10',                       // storage prefix: keys are "game10.<name>"
 *     title: {zh: '…', en: '…'}, controls: {zh: '…', en: '…'},
 *     width: 480, height: 640,            // fixed logical size, letterboxed; omit to fill the view
 *     newRound: function (mode) {…},      // start a fresh round
 *     update: function (dt) {…}, draw: function (ctx, w, h) {…},
 *     onKey: function (key) {…}, onTap: function (p) {…}, onSwipe: function (dir) {…}
 *   });
 *
 * The kit owns the canvas (full window, sharp at any device pixel ratio), the frame loop, pausing
 * (launcher, hidden page, player), input (keyboard, mouse and touch through pointer events), the
 * storage helper, sounds (generated WAV data in <audio> elements), zh/en texts, the start, pause and
 * game-over screens, the controls line with its pause/sound/restart buttons, and the best score.
 */
(function () {
    'use strict';

    var Kit = {};
    window.Kit = Kit;

    // ---------------------------------------------------------------- texts

    Kit.lang = /^zh/i.test(navigator.language || '') ? 'zh' : 'en';

    // A text in the page's language: a plain string stays as it is; {zh, en} picks one.
    Kit.t = function (text) {
        if (text === undefined || text === null) return '';
        if (typeof text !== 'object') return String(text);
        return text[Kit.lang] !== undefined ? text[Kit.lang] : text.en !== undefined ? text.en : '';
    };

    // Replaces {name} placeholders: Kit.format('Level {n}', {n: 3}).
    Kit.format = function (text, values) {
        return Kit.t(text).replace(/\{(\w+)\}/g, function (all, name) {
            return values && values[name] !== undefined ? values[name] : all;
        });
    };

    var T = {
        start: {zh: '点击或按空格键开始', en: 'Click or press Space to start'},
        paused: {zh: '已暂停', en: 'Paused'},
        resume: {zh: '点击或按 P 继续', en: 'Click or press P to continue'},
        over: {zh: '游戏结束', en: 'Game over'},
        win: {zh: '胜利！', en: 'You win!'},
        again: {zh: '点击或按空格键再玩一次', en: 'Click or press Space to play again'},
        score: {zh: '得分', en: 'Score'},
        best: {zh: '最佳', en: 'Best'},
        newBest: {zh: '新纪录！', en: 'New best!'},
        restartAsk: {zh: '再点一次重新开始', en: 'Click again to restart'},
        choose: {zh: '选择模式（数字键或点击）', en: 'Choose a mode (number keys or click)'},
        cont: {zh: '继续', en: 'Continue'},
        view: {zh: '查看棋盘（V）', en: 'View board (V)'},
        viewBack: {zh: '点击或按任意键返回', en: 'Tap or press a key to go back'},
        contHint: {zh: '按空格键、回车键或点击，接着玩', en: 'Press Space or Enter, or tap, to play on'}
    };
    Kit.texts = T;

    // ---------------------------------------------------------------- small maths

    Kit.clamp = function (v, lo, hi) { return v < lo ? lo : v > hi ? hi : v; };
    Kit.lerp = function (a, b, t) { return a + (b - a) * t; };
    Kit.easeOut = function (t) { t = Kit.clamp(t, 0, 1); return 1 - (1 - t) * (1 - t) * (1 - t); };
    Kit.dist = function (x1, y1, x2, y2) { return Math.sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)); };

    // Seeded random numbers (mulberry32). Kit.rng(seed) returns a function giving [0, 1) with
    // helpers; the same seed gives the same sequence. `rng.state()` / `Kit.rng(state)` resume it.
    Kit.rng = function (seed) {
        var s = (seed === undefined ? (Date.now() ^ (Math.random() * 0x7fffffff)) : seed) >>> 0;
        function next() {
            s = (s + 0x6d2b79f5) >>> 0;
            var t = s;
            t = Math.imul(t ^ (t >>> 15), t | 1);
            t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
            return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
        }
        next.int = function (n) { return Math.floor(next() * n); };            // 0 … n-1
        next.range = function (a, b) { return a + next() * (b - a); };        // [a, b)
        next.pick = function (list) { return list[Math.floor(next() * list.length)]; };
        next.chance = function (p) { return next() < p; };
        next.shuffle = function (list) {
            for (var i = list.length - 1; i > 0; i--) {
                var j = Math.floor(next() * (i + 1));
                var tmp = list[i]; list[i] = list[j]; list[j] = tmp;
            }
            return list;
        };
        next.state = function () { return s; };
        return next;
    };
    Kit.random = Kit.rng();

    // ---------------------------------------------------------------- colours and drawing

    function parseColor(c) {
        var m = /^#([0-9a-f]{3}|[0-9a-f]{6})$/i.exec(c);
        if (!m) return [128, 128, 128];
        var h = m[1];
        if (h.length === 3) h = h[0] + h[0] + h[1] + h[1] + h[2] + h[2];
        return [parseInt(h.substr(0, 2), 16), parseInt(h.substr(2, 2), 16), parseInt(h.substr(4, 2), 16)];
    }
    function toHex(rgb) {
        return '#' + rgb.map(function (v) {
            var s = Math.round(Kit.clamp(v, 0, 255)).toString(16);
            return s.length < 2 ? '0' + s : s;
        }).join('');
    }
    // Mixes two "#rrggbb" colours: t = 0 gives a, 1 gives b.
    Kit.mix = function (a, b, t) {
        var x = parseColor(a), y = parseColor(b);
        return toHex([Kit.lerp(x[0], y[0], t), Kit.lerp(x[1], y[1], t), Kit.lerp(x[2], y[2], t)]);
    };
    // Lightens (amount > 0) or darkens (amount < 0) a "#rrggbb" colour; amount in -1 … 1.
    Kit.shade = function (c, amount) { return amount >= 0 ? Kit.mix(c, '#ffffff', amount) : Kit.mix(c, '#000000', -amount); };
    Kit.rgba = function (c, alpha) { var x = parseColor(c); return 'rgba(' + x[0] + ',' + x[1] + ',' + x[2] + ',' + alpha + ')'; };

    // Any "#rgb", "#rrggbb", "rgb(…)" or "rgba(…)" colour as "#rrggbb", laid over `under` (default
    // black) by its alpha: the colour a reader sees.
    Kit.solid = function (c, under) {
        var m = /^rgba?\(\s*([\d.]+)\s*,\s*([\d.]+)\s*,\s*([\d.]+)\s*(?:,\s*([\d.]+)\s*)?\)$/i.exec(String(c).trim());
        if (!m) return toHex(parseColor(String(c).trim()));
        var alpha = m[4] === undefined ? 1 : Kit.clamp(Number(m[4]), 0, 1);
        return Kit.mix(under || '#000000', toHex([Number(m[1]), Number(m[2]), Number(m[3])]), alpha);
    };
    // Relative luminance (0 black … 1 white) and the contrast ratio of two colours (1 … 21).
    Kit.luminance = function (c) {
        var x = parseColor(Kit.solid(c)).map(function (v) {
            v /= 255;
            return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
        });
        return 0.2126 * x[0] + 0.7152 * x[1] + 0.0722 * x[2];
    };
    Kit.contrast = function (a, b) {
        var la = Kit.luminance(a), lb = Kit.luminance(b);
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
    };
    // `color`, or the nearest shade of it that reads on `background` with a contrast ratio of at
    // least `ratio` (default 4.5): darker on a light background, lighter on a dark one.
    Kit.readable = function (color, background, ratio) {
        ratio = ratio || 4.5;
        color = Kit.solid(color, background);
        if (Kit.contrast(color, background) >= ratio) return color;
        var toward = Kit.contrast('#000000', background) >= Kit.contrast('#ffffff', background) ? '#000000' : '#ffffff';
        for (var t = 0.1; t < 1; t += 0.1) {
            var c = Kit.mix(color, toward, t);
            if (Kit.contrast(c, background) >= ratio) return c;
        }
        return toward;
    };
    Kit.hsl = function (h, s, l) { return 'hsl(' + h + ',' + s + '%,' + l + '%)'; };

    Kit.fontFamily = '"Noto Sans CJK SC", "Microsoft YaHei", "PingFang SC", "Segoe UI", sans-serif';
    Kit.font = function (size, weight) { return (weight || 'normal') + ' ' + Math.max(1, size).toFixed(1) + 'px ' + Kit.fontFamily; };

    // Adds a rounded rectangle to the current path (radius clamped to the size).
    Kit.roundRect = function (ctx, x, y, w, h, r) {
        r = Math.max(0, Math.min(r, w / 2, h / 2));
        ctx.moveTo(x + r, y);
        ctx.arcTo(x + w, y, x + w, y + h, r);
        ctx.arcTo(x + w, y + h, x, y + h, r);
        ctx.arcTo(x, y + h, x, y, r);
        ctx.arcTo(x, y, x + w, y, r);
        ctx.closePath();
    };
    Kit.fillRoundRect = function (ctx, x, y, w, h, r, fill) {
        ctx.beginPath();
        Kit.roundRect(ctx, x, y, w, h, r);
        if (fill) ctx.fillStyle = fill;
        ctx.fill();
    };
    // A piece drawn many times a frame, drawn once into a small canvas per key and pixel size and then
    // copied: `draw.call(owner, context, unit)` draws it in a unit-sized square (with a tenth of a
    // unit to spare on each side); the copy covers 1.2 units from 0.1 unit before the cell. Kept on
    // `owner`; null where the context cannot tell its scale (draw directly then).
    Kit.sprite = function (owner, ctx, key, unit, draw) {
        var m = ctx.getTransform ? ctx.getTransform() : null;
        if (!m || !m.a || typeof document === 'undefined') return null;
        var px = Math.max(4, Math.round(unit * 1.2 * m.a)), id = key + ':' + px;
        owner.sprites = owner.sprites || {};
        if (owner.sprites[id]) return owner.sprites[id];
        if (Object.keys(owner.sprites).length > 160) owner.sprites = {}; // after many resizes
        var c = document.createElement('canvas');
        c.width = c.height = px;
        var cx = c.getContext('2d');
        if (!cx) return null;
        cx.scale(px / (unit * 1.2), px / (unit * 1.2));
        cx.translate(unit * 0.1, unit * 0.1);
        draw.call(owner, cx, unit);
        owner.sprites[id] = c;
        return c;
    };
    Kit.strokeRoundRect = function (ctx, x, y, w, h, r, stroke, lineWidth) {
        ctx.beginPath();
        Kit.roundRect(ctx, x, y, w, h, r);
        if (stroke) ctx.strokeStyle = stroke;
        if (lineWidth) ctx.lineWidth = lineWidth;
        ctx.stroke();
    };

    // ---- text that stays readable

    // No text the player needs is drawn smaller than this many CSS pixels.
    Kit.minTextPx = 8;

    // CSS pixels per logical unit of a context's current transform (1 where it cannot tell).
    function cssScale(ctx) {
        var m = ctx.getTransform ? ctx.getTransform() : null;
        if (!m) return 1;
        var s = Math.sqrt(Math.abs(m.a * m.d - m.b * m.c));
        return s > 0 ? s / (window.devicePixelRatio || 1) : 1;
    }
    Kit.cssScale = cssScale;

    // Pieces a line may break between: words, and every CJK character (closing punctuation stays
    // with the character before it).
    var BREAKS = /[\u2e80-\u9fff\uac00-\ud7af][，。；：！？、）》」』,.;:!?)]*|[^\s\u2e80-\u9fff\uac00-\ud7af]+|\s+/g;
    function wrap(ctx, text, maxWidth) {
        var pieces = text.match(BREAKS) || [], lines = [], line = '';
        pieces.forEach(function (p) {
            var next = line + p;
            if (line && !/^\s+$/.test(p) && ctx.measureText(next.replace(/\s+$/, '')).width > maxWidth) {
                lines.push(line.replace(/\s+$/, ''));
                line = p;
            } else if (line || !/^\s+$/.test(p)) {
                line = next;
            }
        });
        if (line.replace(/\s+$/, '')) lines.push(line.replace(/\s+$/, ''));
        return lines;
    }
    function ellipsis(ctx, text, maxWidth) {
        if (ctx.measureText(text).width <= maxWidth) return text;
        var chars = Array.from(text);
        while (chars.length > 1 && ctx.measureText(chars.join('').replace(/\s+$/, '') + '…').width > maxWidth) chars.pop();
        return chars.join('').replace(/\s+$/, '') + '…';
    }

    // Lays a text out in at most `opts.lines` lines (default 1) no wider than maxWidth, without
    // drawing it: a `size` under the floor (Kit.minTextPx CSS pixels, or `opts.min`) is raised to
    // it; the font shrinks from `size` first by a fifth, then the text wraps, then it shrinks on
    // down to the floor, and what still does not fit ends in "…". `opts.decor` marks text the
    // player does not need (a texture, a far-away sign): it keeps its size and is not counted by
    // Kit.textReport. Returns {size, lines, height} (height: the line pitch times the lines).
    Kit.layoutText = function (ctx, text, maxWidth, size, opts) {
        opts = opts || {};
        text = Kit.t(text);
        var most = Math.max(1, opts.lines || 1);
        // A size asked for under the floor is raised to it (decoration, opts.decor, keeps its size).
        var floor = ((opts.min === undefined ? Kit.minTextPx : opts.min) + 0.02) / cssScale(ctx);
        if (opts.decor) floor = Math.min(size, floor);
        size = Math.max(size, floor);
        // Kit.font keeps one decimal: round down, so that a size that fits still fits as drawn.
        function at(sz) { sz = Math.max(floor, Math.floor(sz * 10) / 10); ctx.font = Kit.font(sz, opts.weight); return sz; }
        at(size);
        var w = ctx.measureText(text).width, lines = [text];
        if (w > maxWidth && w > 0) {
            var oneLine = size * maxWidth / w, asked = size, fits = false;
            if (oneLine >= Math.max(floor, size * 0.8) || most === 1) {
                size = at(Math.max(floor, oneLine));
                // Widths do not scale quite linearly with small fonts: step down the last bit.
                for (var k = 0; k < 12 && size - 0.1 >= floor && ctx.measureText(text).width > maxWidth; k++) size = at(size - 0.1);
                fits = ctx.measureText(text).width <= maxWidth;
            }
            if (!fits && most > 1) {
                size = at(Math.max(floor, asked * 0.8, Math.min(oneLine, asked)));
                lines = wrap(ctx, text, maxWidth);
                while (lines.length > most && size > floor) {
                    size = at(Math.max(floor, size * 0.92));
                    lines = wrap(ctx, text, maxWidth);
                }
            }
            if (lines.length > most) lines = lines.slice(0, most - 1).concat([lines.slice(most - 1).join(' ')]);
            lines = lines.map(function (l) { return ellipsis(ctx, l, maxWidth); });
            if (!opts.decor && /…$/.test(lines[lines.length - 1]) && !/…$/.test(text)) noteCut(text);
        }
        return {size: size, lines: lines, height: size * 1.25 * lines.length};
    };

    // Draws a text at (x, y) no wider than maxWidth (see Kit.layoutText: it shrinks, wraps onto up
    // to opts.lines lines, never below the floor, and ends what does not fit in "…"). opts: weight,
    // align ('center' default), baseline ('middle' default; several lines are centred on y then),
    // color, lines, min. Returns the size used.
    Kit.fitText = function (ctx, text, x, y, maxWidth, size, opts) {
        opts = opts || {};
        var l = Kit.layoutText(ctx, text, maxWidth, size, opts);
        ctx.textAlign = opts.align || 'center';
        ctx.textBaseline = opts.baseline || 'middle';
        if (opts.color) ctx.fillStyle = opts.color;
        var pitch = l.size * 1.25, y0 = y - (l.lines.length > 1 && ctx.textBaseline === 'middle' ? pitch * (l.lines.length - 1) / 2 : 0);
        quiet = !!opts.decor;
        for (var i = 0; i < l.lines.length; i++) {
            if (Kit.textContrast && !quiet) sampleContrast(ctx, l.lines[i], x, y0 + i * pitch);
            ctx.fillText(l.lines[i], x, y0 + i * pitch);
        }
        quiet = false;
        return l.size;
    };

    // The contrast of text drawn through Kit.fitText against what lies beneath it on its canvas,
    // measured only while Kit.textContrast is on (a test page turns it on; a call of
    // Kit.textReport does too): it reads back pixels. Before a line is drawn, a grid of points in
    // its ink box is read; the line counts with the contrast that three quarters of the points
    // reach (a few points on a grid line or an outline do not decide it). Each text and colour is
    // read again at most every CONTRAST_EVERY ms, and a frame reads at most CONTRAST_BUDGET lines.
    // The colour's own alpha counts; globalAlpha (a fade) does not.
    var CONTRAST_EVERY = 700, CONTRAST_BUDGET = 12, sampled = {}, sampledCount = 0, frameBudget = CONTRAST_BUDGET;
    Kit.textContrast = window.kitTextContrast === true;
    var colorProbe = null, colorCache = {};
    function rgbaOf(style) {
        if (typeof style !== 'string') return null; // a gradient or a pattern
        if (colorCache[style]) return colorCache[style];
        if (!colorProbe) colorProbe = document.createElement('canvas').getContext('2d');
        if (!colorProbe) return null;
        colorProbe.fillStyle = '#000000';
        colorProbe.fillStyle = style;
        var norm = colorProbe.fillStyle, m, out;
        if ((m = /^#([0-9a-f]{6})$/i.exec(norm))) out = parseColor(norm).concat([1]);
        else if ((m = /^rgba?\(\s*([\d.]+)\s*,\s*([\d.]+)\s*,\s*([\d.]+)\s*(?:,\s*([\d.]+)\s*)?\)$/.exec(norm)))
            out = [Number(m[1]), Number(m[2]), Number(m[3]), m[4] === undefined ? 1 : Number(m[4])];
        else return null;
        if (Object.keys(colorCache).length > 200) colorCache = {};
        return (colorCache[style] = out);
    }
    function sampleContrast(ctx, text, x, y) {
        if (frameBudget <= 0 || ctx.globalAlpha < 0.35 || !/\S/.test(text) || !ctx.getImageData || !ctx.getTransform) return;
        var color = rgbaOf(ctx.fillStyle);
        if (!color || color[3] < 0.05) return;
        var key = text + '|' + ctx.fillStyle, now = performance.now();
        if (sampled[key] && now - sampled[key] < CONTRAST_EVERY) return;
        if (++sampledCount > 600) { sampled = {}; sampledCount = 0; }
        sampled[key] = now;
        frameBudget--;
        var m = ctx.measureText(text), t = ctx.getTransform(), canvas = ctx.canvas;
        var left = x - (m.actualBoundingBoxLeft || 0), right = x + (m.actualBoundingBoxRight || m.width);
        var top = y - (m.actualBoundingBoxAscent || 0), bottom = y + (m.actualBoundingBoxDescent || 0);
        var xs = [], ys = [];
        [[left, top], [right, top], [left, bottom], [right, bottom]].forEach(function (p) {
            xs.push(t.a * p[0] + t.c * p[1] + t.e);
            ys.push(t.b * p[0] + t.d * p[1] + t.f);
        });
        var x0 = Math.max(0, Math.floor(Math.min.apply(null, xs))), x1 = Math.min(canvas.width, Math.ceil(Math.max.apply(null, xs)));
        var y0 = Math.max(0, Math.floor(Math.min.apply(null, ys))), y1 = Math.min(canvas.height, Math.ceil(Math.max.apply(null, ys)));
        if (x1 - x0 < 2 || y1 - y0 < 2) return;
        var data;
        try { data = ctx.getImageData(x0, y0, x1 - x0, y1 - y0).data; } catch (e) { return; }
        var w = x1 - x0, h = y1 - y0, ratios = [], a = color[3];
        for (var j = 0; j < 5; j++) {
            for (var i = 0; i < 6; i++) {
                var px = Math.min(w - 1, Math.floor((i + 0.5) * w / 6)), py = Math.min(h - 1, Math.floor((j + 0.5) * h / 5));
                var k = (py * w + px) * 4;
                if (data[k + 3] < 250) continue; // nothing opaque beneath yet (a sprite's clear corner)
                var under = [data[k], data[k + 1], data[k + 2]];
                var seen = [under[0] + (color[0] - under[0]) * a, under[1] + (color[1] - under[1]) * a, under[2] + (color[2] - under[2]) * a];
                ratios.push(Kit.contrast(toHex(seen), toHex(under)));
            }
        }
        if (ratios.length < 6) return;
        ratios.sort(function (p, q) { return p - q; });
        var ratio = ratios[Math.floor(ratios.length / 4)];
        if (ratio < report.textContrast) { report.textContrast = ratio; report.textContrastText = text; }
    }

    // The smallest text drawn so far, in CSS pixels, by any canvas of the page (text that is
    // nearly transparent does not count), the lowest contrast of the kit's screen texts and the
    // texts cut short: Kit.textReport() → {smallest, smallestText, contrast, contrastText, cut};
    // Kit.textReport(true) starts a new count. Tests read it.
    // `cut` lists (up to 20) texts that even the floor size could not fit and that ended in "…".
    // `textContrast` is the lowest contrast of the text drawn through Kit.fitText against the
    // canvas beneath it (see sampleContrast), with its text in `textContrastText`.
    function freshReport() {
        return {smallest: Infinity, smallestText: '', contrast: Infinity, contrastText: '', cut: [],
                textContrast: Infinity, textContrastText: ''};
    }
    var report = freshReport(), quiet = false;
    function rounded(v) { return v === Infinity ? null : Math.round(v * 100) / 100; }
    Kit.textReport = function (reset) {
        var out = {smallest: rounded(report.smallest), smallestText: report.smallestText,
                   contrast: rounded(report.contrast), contrastText: report.contrastText, cut: report.cut.slice(),
                   textContrast: rounded(report.textContrast), textContrastText: report.textContrastText};
        if (reset) { report = freshReport(); sampled = {}; sampledCount = 0; }
        Kit.textContrast = true;
        return out;
    };
    function noteCut(text) {
        if (report.cut.length < 20 && report.cut.indexOf(text) < 0) report.cut.push(text);
    }
    function noteContrast(text, ratio) {
        if (ratio < report.contrast) { report.contrast = ratio; report.contrastText = Kit.t(text); }
    }
    (function watchText() {
        var proto = window.CanvasRenderingContext2D && window.CanvasRenderingContext2D.prototype;
        if (!proto || !proto.fillText) return;
        var sizes = {};
        function note(ctx, text) {
            if (quiet || ctx.globalAlpha < 0.35 || !/\S/.test(text)) return;
            var f = ctx.font, px = sizes[f];
            if (px === undefined) {
                var m = /([\d.]+)px/.exec(f);
                px = sizes[f] = m ? Number(m[1]) : 10;
            }
            var css = px * cssScale(ctx);
            if (css < report.smallest) { report.smallest = css; report.smallestText = String(text); }
        }
        ['fillText', 'strokeText'].forEach(function (name) {
            var original = proto[name];
            proto[name] = function (text) {
                note(this, text);
                return original.apply(this, arguments);
            };
        });
    })();

    // ---------------------------------------------------------------- storage

    // Values are stored as JSON {"v": version, "t": time written, "d": data} under prefix + name. A value that is
    // missing, not JSON, of another version or rejected by `check` reads as undefined and is
    // removed, so the next write replaces it; nothing throws. Writes go through
    // localStorage.setItem (looked up at each call: the launcher hooks it to notice changes).
    function Store(prefix) { this.prefix = prefix; }
    Store.prototype.get = function (name, version, check) {
        var raw = null;
        try { raw = window.localStorage.getItem(this.prefix + name); } catch (e) { return undefined; }
        if (raw === null) return undefined;
        var obj = null;
        try { obj = JSON.parse(raw); } catch (e) { obj = null; }
        var ok = obj !== null && typeof obj === 'object' && obj.v === (version || 1) && 'd' in obj;
        if (ok && check) {
            try { ok = !!check(obj.d); } catch (e) { ok = false; }
        }
        if (!ok) {
            this.remove(name);
            return undefined;
        }
        return obj.d;
    };
    Store.prototype.set = function (name, value, version) {
        ownWrite++;
        try { window.localStorage.setItem(this.prefix + name, JSON.stringify({v: version || 1, t: Date.now(), d: value})); }
        catch (e) { /* storage full or switched off: play goes on */ }
        ownWrite--;
    };
    Store.prototype.remove = function (name) {
        ownWrite++;
        try { window.localStorage.removeItem(this.prefix + name); } catch (e) { /* as above */ }
        ownWrite--;
    };
    Kit.store = function (prefix) { return new Store(prefix); };

    // The launcher writes its copy of a game's storage back into the page after the page has
    // loaded (the game has read its storage by then). Its copy can be older than the page's own
    // storage (it is taken every few seconds and kept at the launcher's next settings save), or
    // newer (an imported save). Every value the kit writes carries its time: an older copy of one
    // of the game's keys is not written over the newer value; a newer or missing one is written and
    // the page reloads once, so that the game starts from it.
    var ownWrite = 0, watchedPrefix = null, reloadTimer = 0;
    function stamp(raw) {
        try {
            var obj = JSON.parse(raw);
            return obj && typeof obj.t === 'number' ? obj.t : 0;
        } catch (e) { return 0; }
    }
    (function hookExternalWrites() {
        var proto = window.Storage && window.Storage.prototype;
        if (!proto || !proto.setItem) return;
        var original = proto.setItem;
        proto.setItem = function (key, value) {
            if (ownWrite || !watchedPrefix || this !== safeLocalStorage() || String(key).indexOf(watchedPrefix) !== 0) {
                return original.apply(this, arguments);
            }
            var before = this.getItem(key), incoming = String(value);
            if (before === incoming || (before !== null && stamp(before) > stamp(incoming))) return undefined;
            original.apply(this, arguments);
            if (!reloadTimer) reloadTimer = setTimeout(reloadForRestore, 30);
            return undefined;
        };
    })();
    function safeLocalStorage() { try { return window.localStorage; } catch (e) { return null; } }
    function reloadForRestore() {
        try {
            var last = Number(window.sessionStorage.getItem('kit.restoreReload') || 0);
            if (Date.now() - last < 10000) return; // at most once in a row
            window.sessionStorage.setItem('kit.restoreReload', String(Date.now()));
        } catch (e) { return; }
        window.location.reload();
    }

    // ---------------------------------------------------------------- sound

    // Builds a WAV data URI (mono, 16 bit, 22050 Hz) from one or more notes:
    //   {freq: 440, to: 880, dur: 0.15, wave: 'square'|'sine'|'triangle'|'saw'|'noise',
    //    vol: 0.5, attack: 0.005, at: 0}
    // `to` slides the pitch; `at` delays a note (seconds) so an array makes a jingle.
    Kit.wav = function (notes) {
        if (!Array.isArray(notes)) notes = [notes];
        var rate = 22050, total = 0;
        notes.forEach(function (n) { total = Math.max(total, (n.at || 0) + (n.dur || 0.15)); });
        var count = Math.max(1, Math.ceil(total * rate)), samples = new Float32Array(count);
        var noise = Kit.rng(12345);
        notes.forEach(function (n) {
            var dur = n.dur || 0.15, start = Math.floor((n.at || 0) * rate), len = Math.floor(dur * rate);
            var f0 = n.freq || 440, f1 = n.to || f0, vol = n.vol === undefined ? 0.5 : n.vol;
            var attack = Math.max(1, Math.floor((n.attack || 0.005) * rate)), phase = 0, wave = n.wave || 'square';
            for (var i = 0; i < len && start + i < count; i++) {
                var t = i / len, f = f0 + (f1 - f0) * t;
                phase += f / rate;
                var p = phase - Math.floor(phase), v;
                if (wave === 'sine') v = Math.sin(2 * Math.PI * p);
                else if (wave === 'triangle') v = 4 * Math.abs(p - 0.5) - 1;
                else if (wave === 'saw') v = 2 * p - 1;
                else if (wave === 'noise') v = noise() * 2 - 1;
                else v = p < 0.5 ? 1 : -1;
                var env = Math.min(1, i / attack) * (1 - t) * (1 - t);
                samples[start + i] += v * vol * env;
            }
        });
        var bytes = 44 + count * 2, out = new Uint8Array(bytes), dv = new DataView(out.buffer);
        function str(o, s) { for (var i = 0; i < s.length; i++) out[o + i] = s.charCodeAt(i); }
        str(0, 'RIFF'); dv.setUint32(4, bytes - 8, true); str(8, 'WAVE'); str(12, 'fmt ');
        dv.setUint32(16, 16, true); dv.setUint16(20, 1, true); dv.setUint16(22, 1, true);
        dv.setUint32(24, rate, true); dv.setUint32(28, rate * 2, true); dv.setUint16(32, 2, true);
        dv.setUint16(34, 16, true); str(36, 'data'); dv.setUint32(40, count * 2, true);
        for (var i = 0; i < count; i++) dv.setInt16(44 + i * 2, Kit.clamp(samples[i], -1, 1) * 32767, true);
        var bin = '';
        for (var j = 0; j < bytes; j += 8192) bin += String.fromCharCode.apply(null, out.subarray(j, j + 8192));
        return 'data:audio/wav;base64,' + btoa(bin);
    };

    // A set of named sounds, each a few <audio> elements made once (so the launcher's volume
    // control reaches them). sounds.play(name) plays one unless muted; stopAll() silences all.
    function Sounds() {
        this.bank = {};
        this.muted = false;
        this.box = document.createElement('div');
        this.box.style.display = 'none';
        (document.body || document.documentElement).appendChild(this.box);
    }
    Sounds.prototype.add = function (name, notes, voices) {
        var uri = Kit.wav(notes), list = [];
        for (var i = 0; i < (voices || 3); i++) {
            var a = document.createElement('audio');
            // Audio that loads delays the page's load event (by seconds where the audio output is
            // slow to open): fetch only once the page has loaded.
            a.preload = 'none';
            a.src = uri;
            this.box.appendChild(a);
            list.push(a);
        }
        this.bank[name] = {list: list, next: 0};
    };
    Sounds.prototype.warm = function () {
        for (var k in this.bank) this.bank[k].list.forEach(function (a) { a.preload = 'auto'; });
    };
    Sounds.prototype.play = function (name) {
        var s = this.bank[name];
        if (!s || this.muted || Kit.paused) return;
        var a = s.list[s.next];
        s.next = (s.next + 1) % s.list.length;
        try {
            a.currentTime = 0;
            var p = a.play();
            if (p && p.catch) p.catch(function () { /* refused before the first click: stay quiet */ });
        } catch (e) { /* no audio output */ }
    };
    Sounds.prototype.stopAll = function () {
        for (var k in this.bank) this.bank[k].list.forEach(function (a) { try { a.pause(); } catch (e) {} });
    };

    // Ready-made sound notes; pass them to sounds via Kit.game({sounds: {...}}).
    Kit.sfx = {
        click: {freq: 660, dur: 0.05, wave: 'square', vol: 0.25},
        move: {freq: 300, to: 220, dur: 0.06, wave: 'triangle', vol: 0.35},
        merge: [{freq: 520, dur: 0.07, wave: 'square', vol: 0.25}, {freq: 780, dur: 0.09, wave: 'square', vol: 0.25, at: 0.05}],
        score: {freq: 880, to: 1320, dur: 0.12, wave: 'square', vol: 0.25},
        hit: {freq: 200, to: 60, dur: 0.15, wave: 'noise', vol: 0.45},
        jump: {freq: 280, to: 700, dur: 0.14, wave: 'square', vol: 0.25},
        shoot: {freq: 900, to: 200, dur: 0.1, wave: 'saw', vol: 0.2},
        boom: {freq: 120, to: 30, dur: 0.4, wave: 'noise', vol: 0.6},
        lose: [{freq: 440, to: 300, dur: 0.2, wave: 'triangle', vol: 0.4}, {freq: 300, to: 150, dur: 0.35, wave: 'triangle', vol: 0.4, at: 0.18}],
        win: [{freq: 523, dur: 0.12, wave: 'square', vol: 0.25}, {freq: 659, dur: 0.12, wave: 'square', vol: 0.25, at: 0.1},
              {freq: 784, dur: 0.12, wave: 'square', vol: 0.25, at: 0.2}, {freq: 1047, dur: 0.3, wave: 'square', vol: 0.25, at: 0.3}]
    };

    // ---------------------------------------------------------------- pausing

    // Three reasons can pause a game: the launcher (gamePause/gameResume), a hidden page, and the
    // player (P key, the bar's button). The game runs only when none holds. The launcher also
    // dispatches a plain 'visibilitychange' around its calls: only document.hidden counts here.
    var pauseReasons = {launcher: false, hidden: false, player: false};
    var current = null; // the one game of the page
    Kit.paused = false;

    function setPause(reason, on) {
        pauseReasons[reason] = on;
        if (reason === 'player' && current) current._resumeScreen = false;
        var paused = pauseReasons.launcher || pauseReasons.hidden || pauseReasons.player;
        if (paused === Kit.paused) return;
        Kit.paused = paused;
        if (current) current._pausedChanged(paused);
    }
    window.gamePause = function () { setPause('launcher', true); };
    window.gameResume = function () { setPause('launcher', false); };
    document.addEventListener('visibilitychange', function () { setPause('hidden', !!document.hidden); });

    // ---------------------------------------------------------------- the game

    var BAR_MIN = 18, BAR_MAX = 30;

    Kit.game = function (opts) {
        if (current) throw new Error('Kit.game: one game per page');
        var g = new Game(opts);
        current = Kit.current = g;
        g._boot();
        return g;
    };

    function Game(o) {
        this.o = o;
        this.id = o.id || 'game';
        this.store = Kit.store(this.id + '.');
        watchedPrefix = this.id + '.';
        this.lang = Kit.lang;
        this.t = Kit.t;
        this.rng = Kit.rng();
        this.state = 'start'; // 'start' | 'play' | 'over'
        this.mode = o.modes && o.modes.length ? o.modes[0].id : null;
        this.score = 0;
        this.best = 0;
        this.time = 0;        // seconds of play in this round (stops while paused)
        this.keys = {};       // keys held down now, by Kit key name
        this.width = o.width || 0;
        this.height = o.height || 0;
        this.result = null;
        this._dirtyUntil = 0;
        this._armedRestart = 0;
    }

    Game.prototype._boot = function () {
        var self = this, o = this.o;
        document.title = Kit.t(o.title) || document.title;
        var css = document.createElement('style');
        css.textContent = 'html,body{margin:0;padding:0;overflow:hidden;background:' + (o.background || '#000') +
            ';}canvas{position:fixed;left:0;top:0;display:block;touch-action:none;user-select:none;' +
            '-webkit-user-select:none;outline:none;}';
        (document.head || document.documentElement).appendChild(css);
        this.canvas = document.createElement('canvas');
        this.canvas.setAttribute('aria-label', Kit.t(o.title));
        this.canvas.tabIndex = 0;
        (document.body || document.documentElement).appendChild(this.canvas);
        this.ctx = this.canvas.getContext('2d');

        var options = this.store.get('options', 1, function (d) { return typeof d === 'object' && d; });
        this.options = options || {};
        this.sounds = new Sounds();
        this.sounds.muted = !!this.options.muted;
        var defs = o.sounds || {};
        for (var name in defs) this.sounds.add(name, defs[name]);
        var sounds = this.sounds;
        if (document.readyState === 'complete') setTimeout(function () { sounds.warm(); }, 0);
        else window.addEventListener('load', function () { setTimeout(function () { sounds.warm(); }, 0); });
        if (o.modes && this.options.mode) {
            for (var i = 0; i < o.modes.length; i++) if (o.modes[i].id === this.options.mode) this.mode = this.options.mode;
        }
        this.best = this._readBest();

        this._bindInput();
        window.addEventListener('resize', function () { self._layout(); self.invalidate(); if (Kit.paused) self._render(); });
        this._layout();

        // A round in progress resumes exactly where it was.
        var saved = this.store.get('round', 1, function (d) { return d && typeof d === 'object' && 'data' in d; });
        var restored = false;
        if (saved && o.restore) {
            if (!o.modes || o.modes.some(function (m) { return m.id === saved.mode; })) this.mode = saved.mode === undefined ? this.mode : saved.mode;
            this.best = this._readBest();
            // The best from before the round (the round may have raised the stored one already).
            this._roundBest = typeof saved.before === 'number' && isFinite(saved.before) ? saved.before : this.best;
            this.score = typeof saved.score === 'number' ? saved.score : 0;
            this.time = typeof saved.time === 'number' ? saved.time : 0;
            try {
                restored = o.restore.call(this, saved.data) === true;
            } catch (e) {
                // A value the game cannot use returns false; a throw is a fault of the game's
                // restore, never of the stored value: say so loudly, then start afresh.
                console.error('Kit: restore threw, the saved round is dropped: ' + (e && e.stack || e));
                restored = false;
            }
            if (!restored) { this.store.remove('round'); this.score = 0; this.time = 0; }
        }
        if (restored) {
            this.state = 'play';
            // A round with a clock or moving things waits for the player on the continue screen.
            var waits = typeof o.resumePaused === 'function' ? o.resumePaused.call(this) : o.resumePaused;
            if (waits) { pauseReasons.player = true; this._resumeScreen = true; }
        }
        else if (o.autoStart) this.start(this.mode);

        pauseReasons.hidden = !!document.hidden;
        Kit.paused = pauseReasons.launcher || pauseReasons.hidden || pauseReasons.player;
        this._last = performance.now();
        this.invalidate();
        // Paused from the start (a launcher pause, a hidden page, a round waiting on the continue
        // screen): drawn once, just after Kit.game has returned the game object to the page.
        if (Kit.paused) Promise.resolve().then(function () { if (Kit.paused) self._render(); });
        else this._loop();
        try { window.focus(); this.canvas.focus(); } catch (e) {}
    };

    // ---- rounds, score and best

    Game.prototype._bestKey = function () { return this.mode ? 'best.' + this.mode : 'best'; };
    Game.prototype._readBest = function () {
        var v = this.store.get(this._bestKey(), 1, function (d) { return typeof d === 'number' && isFinite(d); });
        return v === undefined ? 0 : v;
    };
    // Starts a fresh round (also the restart). `mode` is one of opts.modes' ids, or nothing.
    Game.prototype.start = function (mode) {
        if (mode !== undefined && mode !== null) this.mode = mode;
        if (this.o.modes && this.options.mode !== this.mode) this.setOption('mode', this.mode);
        this.best = this._roundBest = this._readBest();
        this.score = 0;
        this.time = 0;
        this.result = null;
        this.keys = {};
        this._viewing = false;
        this._banner = null;
        this.store.remove('round');
        var plays = this.store.get('plays', 1, function (d) { return typeof d === 'number'; }) || 0;
        this.store.set('plays', plays + 1);
        this.state = 'play';
        if (this.o.newRound) this.o.newRound.call(this, this.mode);
        this.invalidate();
    };
    // Ends the round: result = {win: bool, title?: text, detail?: text, score?: number}.
    // Records the best score (opts.best 'high': more is better; 'low': a lower score is better and
    // counts only when won, e.g. a time; 'none': no best) and drops the saved round. A record is
    // one over the best from before the round: saveRound may have stored the score already.
    Game.prototype.over = function (result) {
        if (this.state !== 'play') return;
        result = result || {};
        if (typeof result.score === 'number') this.score = result.score;
        var mode = this.o.best || 'high', before = this._roundBest === undefined ? this._readBest() : this._roundBest;
        var stored = this._readBest();
        this.result = result;
        this.result.newBest = false;
        if (mode === 'high') {
            this.result.newBest = this.score > before;
            this.best = Math.max(stored, before, this.score);
        } else if (mode === 'low') {
            this.result.newBest = !!result.win && (before === 0 || this.score < before);
            this.best = this.result.newBest ? this.score : stored;
        }
        if (mode !== 'none' && this.best !== stored) this.store.set(this._bestKey(), this.best);
        this.store.remove('round');
        this.state = 'over';
        this._viewing = false;
        this._banner = null;
        this._overAt = performance.now();
        this.keys = {};
        this.sounds.play(result.win ? 'win' : 'lose');
        this.invalidate();
    };
    // Keeps the round in progress (call it after every move or every few seconds); a restart of
    // the launcher resumes it through opts.restore(data). A higher score is stored as the best at
    // once, so that no quit loses it; the round keeps the best from before it, against which
    // over() tells a record.
    Game.prototype.saveRound = function (data) {
        if (this.state !== 'play') return;
        if (this._roundBest === undefined) this._roundBest = this.best;
        if ((this.o.best || 'high') === 'high' && this.score > this.best) {
            this.best = this.score;
            this.store.set(this._bestKey(), this.best);
        }
        this.store.set('round', {mode: this.mode, score: this.score, time: Math.round(this.time * 1000) / 1000,
                                 before: this._roundBest, data: data});
    };
    Game.prototype.clearRound = function () { this.store.remove('round'); };
    Game.prototype.setOption = function (name, value) {
        this.options[name] = value;
        this.store.set('options', this.options);
    };
    Game.prototype.play = function (name) { this.sounds.play(name); };
    Game.prototype.format = function (n) { return this.o.formatScore ? this.o.formatScore(n) : String(n); };
    // Asks for drawing: now, or for every frame of the next `ms` milliseconds (animations in lazy games).
    Game.prototype.invalidate = function (ms) {
        var until = performance.now() + (ms || 0);
        if (until > this._dirtyUntil) this._dirtyUntil = until;
        this._dirty = true;
    };
    Game.prototype.pause = function () { if (this.state === 'play') setPause('player', true); };
    // Shows a banner over the round (a finished level: "Level 3 cleared") for `seconds` of play,
    // holding the round meanwhile (no update, the clock stands; it pauses with the game), then
    // calls then() (start the next level there). `text` is a text or [title, detail]. Space, Enter
    // or a tap ends it early once it has shown for a moment. Keys and taps never reach the game
    // while it shows.
    Game.prototype.banner = function (text, seconds, then) {
        if (this.state !== 'play') return;
        var lines = Array.isArray(text) ? text : [text];
        this._banner = {title: lines[0], detail: lines[1], left: Math.max(0.1, seconds || 1.5), shown: 0, then: then};
        this.keys = {};
        this.invalidate();
    };
    Game.prototype.bannerShowing = function () { return !!this._banner && this.state === 'play'; };
    Game.prototype._endBanner = function () {
        var b = this._banner;
        this._banner = null;
        this.invalidate();
        if (b && b.then) b.then.call(this);
    };
    // The banner: a band across the middle of the game area, its text on its own backing.
    Game.prototype._drawBanner = function (ctx) {
        var b = this._banner, a = this.area, u = Math.min(a.w, a.h), back = '#141826';
        var w = Math.min(a.w, this._vw), x = Math.max(0, a.x);
        var title = Kit.layoutText(ctx, b.title, w * 0.9, Math.max(SCREEN_MIN + 3, u * 0.08), {weight: 'bold', lines: 2, min: SCREEN_MIN});
        var detail = b.detail ? Kit.layoutText(ctx, b.detail, w * 0.9, Math.max(SCREEN_MIN, u * 0.045), {lines: 2, min: SCREEN_MIN}) : null;
        var pad = Math.max(6, u * 0.03), h = title.height + (detail ? detail.height + pad * 0.5 : 0) + pad * 2;
        var y = a.y + (a.h - h) / 2;
        ctx.fillStyle = Kit.rgba(back, 0.9);
        ctx.fillRect(x, y, w, h);
        var cy = y + pad + title.height / 2;
        Kit.fitText(ctx, b.title, x + w / 2, cy, w * 0.9, title.size, {weight: 'bold', lines: 2, color: Kit.readable(this.o.accent || '#ffd166', back), min: SCREEN_MIN});
        if (detail) Kit.fitText(ctx, b.detail, x + w / 2, cy + title.height / 2 + pad * 0.5 + detail.height / 2, w * 0.9, detail.size,
                                {lines: 2, color: Kit.readable('#e8eaf4', back), min: SCREEN_MIN});
    };
    Game.prototype.resume = function () { setPause('player', false); };
    Game.prototype.toggleMute = function () {
        this.sounds.muted = !this.sounds.muted;
        if (this.sounds.muted) this.sounds.stopAll();
        this.setOption('muted', this.sounds.muted);
        this.invalidate();
    };
    Game.prototype._restartPressed = function () {
        var now = performance.now();
        if (this.state !== 'play' || now - this._armedRestart < 3000) {
            this._armedRestart = 0;
            setPause('player', false);
            this.start(this.mode);
            this.sounds.play('click');
        } else {
            this._armedRestart = now;
        }
        this.invalidate(3100);
    };

    // ---- layout: the view is the game area (top) and the controls bar (bottom)

    Game.prototype._layout = function () {
        var dpr = window.devicePixelRatio || 1;
        var vw = Math.max(1, window.innerWidth), vh = Math.max(1, window.innerHeight);
        if (vw === this._vw && vh === this._vh && dpr === this._dpr) return;
        this._vw = vw; this._vh = vh; this._dpr = dpr;
        this.canvas.style.width = vw + 'px';
        this.canvas.style.height = vh + 'px';
        this.canvas.width = Math.round(vw * dpr);
        this.canvas.height = Math.round(vh * dpr);
        this.bar = Math.round(Kit.clamp(vh * 0.05, BAR_MIN, BAR_MAX));
        var aw = vw, ah = vh - this.bar;
        if (this.o.width && this.o.height) {
            var s = Math.min(aw / this.o.width, ah / this.o.height);
            this.scale = s;
            this.area = {x: (aw - this.o.width * s) / 2, y: (ah - this.o.height * s) / 2, w: this.o.width * s, h: this.o.height * s};
            this.width = this.o.width; this.height = this.o.height;
        } else {
            this.scale = 1;
            this.area = {x: 0, y: 0, w: aw, h: ah};
            this.width = aw; this.height = ah;
        }
        if (this.o.onResize) this.o.onResize.call(this, this.width, this.height);
    };
    // View (CSS pixel) coordinates to the game's logical coordinates.
    Game.prototype._toGame = function (cx, cy) {
        return {x: (cx - this.area.x) / this.scale, y: (cy - this.area.y) / this.scale};
    };

    // ---- frame loop

    Game.prototype._loop = function () {
        var self = this;
        if (this._raf) return;
        this._last = performance.now();
        function frame(now) {
            self._raf = 0;
            if (Kit.paused) return;
            var dt = Math.min(0.05, Math.max(0, (now - self._last) / 1000));
            self._last = now;
            self._layout();
            if (self.state === 'play' && self._banner) {
                // A banner holds the round: no update, the clock stands, until it has shown.
                self._banner.left -= dt;
                self._banner.shown += dt;
                self._dirty = true;
                if (self._banner.left <= 0) self._endBanner();
            } else if (self.state === 'play') {
                self.time += dt;
                if (self.o.update) self.o.update.call(self, dt);
            } else if (self.o.idle) {
                self.o.idle.call(self, dt);
            }
            if (!self.o.lazy || self._dirty || now < self._dirtyUntil) self._render();
            self._raf = requestAnimationFrame(frame);
        }
        this._raf = requestAnimationFrame(frame);
    };
    Game.prototype._pausedChanged = function (paused) {
        if (paused) {
            if (this._raf) cancelAnimationFrame(this._raf);
            this._raf = 0;
            this.keys = {};
            this.sounds.stopAll();
            if (this.o.onPause) this.o.onPause.call(this);
            this._render();
        } else {
            if (this.o.onResume) this.o.onResume.call(this);
            this.invalidate();
            this._loop();
        }
    };

    Game.prototype._render = function () {
        this._dirty = false;
        frameBudget = CONTRAST_BUDGET;
        var ctx = this.ctx, dpr = this._dpr, a = this.area;
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.fillStyle = this.o.background || '#000';
        ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
        ctx.save();
        ctx.setTransform(dpr * this.scale, 0, 0, dpr * this.scale, dpr * a.x, dpr * a.y);
        ctx.beginPath();
        ctx.rect(0, 0, this.width, this.height);
        ctx.clip();
        if (this.o.draw) this.o.draw.call(this, ctx, this.width, this.height);
        ctx.restore();
        ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
        if (this._banner && this.state === 'play') this._drawBanner(ctx);
        this._drawScreen(ctx);
        this._drawBar(ctx);
    };

    // ---- the common screens, drawn over the game area in view pixels

    // The screen's panel over the whole view above the controls line. A line: {text, size (its
    // height as a part of the view's smaller side), weight, color, lines (how many lines it may
    // wrap onto), secondary (dropped first where the view is too small), button (a mode id)}.
    // Every text keeps at least SCREEN_MIN CSS pixels and its colour reads on the panel.
    var SCREEN_MIN = 9;
    var PANEL_MIN = 120;   // CSS px: a game area narrower than this lends its panel the room
    var BANNER_FIRM = 0.6; // seconds a banner shows before a key or tap may end it
    // `see`: the round must stay in view (the continue screen): the view is dimmed less, and the
    // panel sits low and lets the round show through; its text reads against the panel laid over
    // the worst case beneath (white under a dark panel, black under a light one).
    Game.prototype._panel = function (ctx, lines, see) {
        var vw = this._vw, vh = this._vh - this.bar, u = Math.min(vw, vh);
        var panel = this.o.panel || 'rgba(20,24,38,0.92)', back = Kit.solid(panel, '#202020');
        if (see) {
            back = Kit.solid(panel);
            panel = Kit.rgba(back, 0.78);
            back = Kit.mix(Kit.luminance(back) < 0.18 ? '#ffffff' : '#000000', back, 0.78);
        }
        ctx.fillStyle = 'rgba(0,0,0,' + (see ? 0.2 : 0.55) + ')';
        ctx.fillRect(0, 0, vw, vh);
        // Never wider than the game's own area (a portrait game's letterbox bars stay clear), unless
        // that is too narrow to hold the screen's text at all (the smallest windows).
        var area = this.area || {x: 0, w: vw}, aw = Math.min(vw, area.w);
        var pw = Math.min(vw * 0.92, Math.max(u * 1.1, 360), Math.max(aw * 0.96, Math.min(vw * 0.92, PANEL_MIN))), textW = pw * 0.9;
        var bw = Math.min(pw * 0.8, Math.max(u * 0.7, 240)), gap = u * 0.03;
        function measure(list) {
            var total = gap * 3;
            list.forEach(function (l) {
                if (l.button) {
                    l.h = Math.max(l.size * u, SCREEN_MIN * 2.2);
                    l.fit = Kit.layoutText(ctx, l.text, bw * 0.9, Math.max(SCREEN_MIN, l.h * 0.5), {weight: 'bold', min: SCREEN_MIN});
                } else {
                    l.fit = Kit.layoutText(ctx, l.text, textW, Math.max(SCREEN_MIN, l.size * u * 0.8),
                                           {weight: l.weight, lines: l.lines || 1, min: SCREEN_MIN});
                    l.h = l.fit.height;
                }
                total += l.h;
            });
            return total + gap * (list.length - 1);
        }
        var total = measure(lines);
        while (total > vh * 0.96 && lines.some(function (l) { return l.secondary; })) {
            var drop = lines.filter(function (l) { return l.secondary; }).pop();
            lines = lines.filter(function (l) { return l !== drop; });
            total = measure(lines);
        }
        if (total > vh * 0.96) { // the gaps give way last
            var rows = total - gap * (lines.length + 2);
            gap = Math.max(1, (vh * 0.96 - rows) / (lines.length + 2));
            total = rows + gap * (lines.length + 2);
        }
        var px = Kit.clamp(area.x + (aw - pw) / 2, 0, vw - pw), py = Math.max(0, see ? vh - total - gap * 2 : (vh - total) / 2);
        Kit.fillRoundRect(ctx, px, py, pw, total, Math.min(u * 0.04, 14), panel);
        var y = py + gap * 1.5, buttons = [];
        lines.forEach(function (l) {
            var cy = y + l.h / 2, color;
            ctx.font = Kit.font(l.fit.size, l.button ? 'bold' : l.weight);
            ctx.textAlign = 'center';
            ctx.textBaseline = 'middle';
            if (l.button) {
                var bx = px + (pw - bw) / 2, fill = l.color || '#4a5bd0';
                Kit.fillRoundRect(ctx, bx, y, bw, l.h, l.h * 0.25, fill);
                color = Kit.readable('#ffffff', fill);
                noteContrast(l.text, Kit.contrast(color, fill));
                buttons.push({x: bx, y: y, w: bw, h: l.h, id: l.button});
            } else {
                color = Kit.readable(l.color || '#ffffff', back);
                noteContrast(l.text, Kit.contrast(color, back));
            }
            ctx.fillStyle = color;
            var pitch = l.fit.size * 1.25;
            l.fit.lines.forEach(function (text, i) { ctx.fillText(text, px + pw / 2, cy + (i - (l.fit.lines.length - 1) / 2) * pitch); });
            y += l.h + gap;
        });
        this._buttons = buttons;
    };
    Game.prototype._drawScreen = function (ctx) {
        var o = this.o, lines = [], accent = o.accent || '#ffd166';
        this._buttons = [];
        if (this.state === 'start') {
            lines.push({text: o.title, size: 0.11, weight: 'bold', color: accent, lines: 2});
            if (o.subtitle) lines.push({text: o.subtitle, size: 0.05, color: '#dde', lines: 3});
            if (o.best !== 'none' && this.best) lines.push({text: Kit.t(T.best) + ': ' + this.format(this.best), size: 0.05, color: '#cfd', secondary: true});
            if (o.modes && o.modes.length) {
                lines.push({text: T.choose, size: 0.04, color: '#aab', secondary: true});
                var self = this;
                o.modes.forEach(function (m, i) {
                    lines.push({text: (i + 1) + '  ' + Kit.t(m.label), size: 0.075, button: m.id, color: m.id === self.mode ? '#4a5bd0' : '#3c4266'});
                });
            } else {
                lines.push({text: T.start, size: 0.055, color: '#fff', lines: 2});
            }
            this._panel(ctx, lines);
        } else if (this.state === 'over') {
            if (this._viewing) return; // the final board, until the next tap or key
            var r = this.result || {};
            lines.push({text: r.title || (r.win ? T.win : T.over), size: 0.1, weight: 'bold', color: r.win ? '#8f8' : accent, lines: 2});
            if (r.detail) lines.push({text: r.detail, size: 0.05, color: '#dde', lines: 2});
            if (o.best !== 'none') {
                lines.push({text: Kit.t(T.score) + ': ' + this.format(this.score), size: 0.06, color: '#fff'});
                lines.push({text: r.newBest ? T.newBest : Kit.t(T.best) + ': ' + this.format(this.best), size: 0.05, color: r.newBest ? '#ffd166' : '#cfd'});
            }
            lines.push({text: T.again, size: 0.05, color: '#fff', lines: 2});
            lines.push({text: o.viewLabel || T.view, size: 0.065, button: 'view', color: '#3c4266', secondary: true});
            this._panel(ctx, lines);
        } else if (Kit.paused && !pauseReasons.hidden) {
            if (this._resumeScreen) {
                this._panel(ctx, [{text: T.cont, size: 0.08, weight: 'bold', color: accent},
                                  {text: T.contHint, size: 0.045, color: '#fff', lines: 2}], true);
            } else {
                this._panel(ctx, [{text: T.paused, size: 0.1, weight: 'bold', color: accent}, {text: T.resume, size: 0.05, color: '#fff', lines: 2}]);
            }
        }
    };

    // ---- the controls line: controls text, score and best, pause / sound / restart buttons

    // The controls line in ever shorter forms: the whole line, then without the kit's own keys
    // (P, R, M: the bar has buttons for them), then item by item from the end. Items are the parts
    // of the line between two or more spaces.
    function controlForms(text) {
        var items = text.split(/\s{2,}/).filter(function (s) { return s; });
        var own = /^(?:[PRM](?:\s*[:：]|\s|$)|P[\s/]*R[\s/]*M$|buttons:|[PRM]\s*(?:暂停|重来|声音))/i;
        var forms = [text], mine = items.filter(function (s) { return !own.test(s); });
        for (var n = mine.length; n >= 1; n--) forms.push(mine.slice(0, n).join('  '));
        return forms;
    }
    Kit.controlForms = controlForms;

    Game.prototype._drawBar = function (ctx) {
        var h = this.bar, y = this._vh - h, w = this._vw, back = Kit.solid(this.o.barColor || '#10121c');
        ctx.fillStyle = this.o.barColor || 'rgba(16,18,28,1)';
        ctx.fillRect(0, y, w, h);
        var size = h * 0.52, b = h, right = w - h * 0.25;
        this._barButtons = [];
        var icons = ['restart', 'sound', 'pause'];
        for (var i = 0; i < icons.length; i++) {
            right -= b;
            this._barButtons.push({x: right, id: icons[i]});
            this._drawIcon(ctx, icons[i], right + b / 2, y + h / 2, h * 0.32);
        }
        var forms = this.o.controlsShort ? [Kit.t(this.o.controls), Kit.t(this.o.controlsShort)] : controlForms(Kit.t(this.o.controls));
        if (this._armedRestart && performance.now() - this._armedRestart < 3000) forms = [Kit.t(T.restartAsk)];
        else if (this.state === 'over' && this._viewing) forms = [Kit.t(T.viewBack)];
        var infos = [];
        if (this.o.best !== 'none' && this.o.hud !== false) {
            var low = this.o.best === 'low', best = low ? this.best : Math.max(this.best, this.score);
            var score = Kit.t(T.score) + ' ' + this.format(this.score);
            infos = [score + '   ' + Kit.t(T.best) + ' ' + (low && !best ? '—' : this.format(best)), score];
        }
        var pad = h * 0.4, infoW = 0, least = Math.max(Kit.minTextPx, size * 0.85), room = right - pad * 3;
        ctx.font = Kit.font(size, 'bold');
        if (infos.length) {
            // The score and best take at most 45 % of the line; the best goes first where they do not fit.
            var info = infos[0];
            if (ctx.measureText(info).width * least / size > room * 0.45) info = infos[1];
            infoW = Math.min(ctx.measureText(info).width, room * 0.45);
            Kit.fitText(ctx, info, right - pad, y + h / 2, infoW, size, {align: 'right', weight: 'bold', color: Kit.readable('#ffd166', back), min: least});
        }
        var space = Math.max(10, room - infoW);
        ctx.font = Kit.font(size);
        var text = forms[forms.length - 1];
        for (var f = 0; f < forms.length; f++) {
            if (ctx.measureText(forms[f]).width * least / size <= space * 0.97) { text = forms[f]; break; }
        }
        Kit.fitText(ctx, text, pad, y + h / 2, space, size, {align: 'left', color: Kit.readable('#c8cce0', back), min: least});
    };
    Game.prototype._drawIcon = function (ctx, id, cx, cy, r) {
        ctx.save();
        ctx.fillStyle = ctx.strokeStyle = '#c8cce0';
        ctx.lineWidth = Math.max(1.2, r * 0.22);
        ctx.lineCap = ctx.lineJoin = 'round';
        ctx.beginPath();
        if (id === 'pause') {
            if (Kit.paused) { ctx.moveTo(cx - r * 0.6, cy - r); ctx.lineTo(cx + r, cy); ctx.lineTo(cx - r * 0.6, cy + r); ctx.closePath(); ctx.fill(); }
            else { ctx.fillRect(cx - r * 0.75, cy - r, r * 0.5, r * 2); ctx.fillRect(cx + r * 0.25, cy - r, r * 0.5, r * 2); }
        } else if (id === 'sound') {
            ctx.moveTo(cx - r, cy - r * 0.35); ctx.lineTo(cx - r * 0.45, cy - r * 0.35); ctx.lineTo(cx + r * 0.15, cy - r);
            ctx.lineTo(cx + r * 0.15, cy + r); ctx.lineTo(cx - r * 0.45, cy + r * 0.35); ctx.lineTo(cx - r, cy + r * 0.35); ctx.closePath(); ctx.fill();
            ctx.beginPath();
            if (this.sounds.muted) { ctx.moveTo(cx + r * 0.45, cy - r * 0.4); ctx.lineTo(cx + r, cy + r * 0.4); ctx.moveTo(cx + r, cy - r * 0.4); ctx.lineTo(cx + r * 0.45, cy + r * 0.4); }
            else ctx.arc(cx + r * 0.2, cy, r * 0.65, -0.9, 0.9);
            ctx.stroke();
        } else {
            ctx.arc(cx, cy, r * 0.8, -Math.PI * 0.35, Math.PI * 1.4);
            ctx.stroke();
            ctx.beginPath();
            var ax = cx + r * 0.8 * Math.cos(-Math.PI * 0.35), ay = cy + r * 0.8 * Math.sin(-Math.PI * 0.35);
            ctx.moveTo(ax + r * 0.45, ay - r * 0.1); ctx.lineTo(ax, ay); ctx.lineTo(ax - r * 0.05, ay - r * 0.5);
            ctx.stroke();
        }
        ctx.restore();
    };

    // ---- input

    function keyName(e) { return e.key && e.key.length === 1 ? e.key.toLowerCase() : e.key; }

    Game.prototype._bindInput = function () {
        var self = this, o = this.o, c = this.canvas;
        window.addEventListener('keydown', function (e) {
            var k = keyName(e);
            if (k === ' ' || k === 'ArrowUp' || k === 'ArrowDown' || k === 'ArrowLeft' || k === 'ArrowRight' || k === 'Tab') e.preventDefault();
            self._key(k, e);
        });
        window.addEventListener('keyup', function (e) {
            var k = keyName(e);
            delete self.keys[k];
            if (self.state === 'play' && !Kit.paused && o.onKeyUp) o.onKeyUp.call(self, k, e);
        });
        window.addEventListener('blur', function () { self.keys = {}; });
        c.addEventListener('contextmenu', function (e) { e.preventDefault(); });
        var down = null;
        c.addEventListener('pointerdown', function (e) {
            e.preventDefault();
            try { c.focus(); c.setPointerCapture(e.pointerId); } catch (err) {}
            down = {x: e.clientX, y: e.clientY, t: performance.now(), id: e.pointerId, bar: e.clientY >= self._vh - self.bar};
            if (down.bar || self.state !== 'play' || Kit.paused || self._banner) return;
            if (o.onPointerDown) { o.onPointerDown.call(self, self._point(e, true)); self.invalidate(); }
        });
        c.addEventListener('pointermove', function (e) {
            if (self.state !== 'play' || Kit.paused || self._banner || !o.onPointerMove) return;
            if (down && down.bar) return;
            o.onPointerMove.call(self, self._point(e, !!down && down.id === e.pointerId));
            self.invalidate();
        });
        function up(e, cancelled) {
            var d = down;
            down = null;
            if (!d || d.id !== e.pointerId) return;
            var dx = e.clientX - d.x, dy = e.clientY - d.y, moved = Math.sqrt(dx * dx + dy * dy);
            if (d.bar) { if (!cancelled && moved < 20) self._barTap(e.clientX); return; }
            if (self.state !== 'play' || Kit.paused) { if (!cancelled && moved < 20) self._screenTap(e.clientX, e.clientY); return; }
            var p = self._point(e, false);
            if (o.onPointerUp) o.onPointerUp.call(self, p);
            if (self._banner) { if (!cancelled && moved < 20 && self._banner.shown > BANNER_FIRM) self._endBanner(); return; }
            if (!cancelled) {
                if (moved < 12 && o.onTap) o.onTap.call(self, p);
                else if (moved >= 24 && performance.now() - d.t < 800 && o.onSwipe) {
                    o.onSwipe.call(self, Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 'right' : 'left') : (dy > 0 ? 'down' : 'up'), p);
                }
            }
            self.invalidate();
        }
        c.addEventListener('pointerup', function (e) { up(e, false); });
        c.addEventListener('pointercancel', function (e) { up(e, true); });
    };
    Game.prototype._point = function (e, isDown) {
        var p = this._toGame(e.clientX, e.clientY);
        p.down = isDown;
        p.button = e.button;
        p.id = e.pointerId;
        p.touch = e.pointerType === 'touch';
        return p;
    };
    Game.prototype._key = function (k, e) {
        var o = this.o;
        this.invalidate();
        if (k === 'm' && !(o.keys && o.keys.m)) { this.toggleMute(); return; }
        if (this.state === 'start') {
            if (o.modes && /^[1-9]$/.test(k) && o.modes[Number(k) - 1]) { this.start(o.modes[Number(k) - 1].id); return; }
            if (k === ' ' || k === 'Enter') this.start(this.mode);
            return;
        }
        if (this.state === 'over') {
            if (this._viewing) { this._viewing = false; return; } // any key brings the panel back
            if (k === 'v') { this._viewing = true; return; }
            if ((k === ' ' || k === 'Enter' || k === 'r') && performance.now() - this._overAt > 400) this.start(this.mode);
            return;
        }
        if (Kit.paused) {
            if ((k === 'p' || k === ' ' || k === 'Enter') && !pauseReasons.launcher) setPause('player', false);
            return;
        }
        if (k === 'p' && !(o.keys && o.keys.p)) { setPause('player', true); return; }
        if (k === 'r' && !(o.keys && o.keys.r)) { this._restartPressed(); return; }
        if (this._banner) { if ((k === ' ' || k === 'Enter') && this._banner.shown > BANNER_FIRM) this._endBanner(); return; }
        this.keys[k] = true;
        if (o.onKey) o.onKey.call(this, k, e);
    };
    Game.prototype._barTap = function (x) {
        for (var i = 0; i < this._barButtons.length; i++) {
            var b = this._barButtons[i];
            if (x >= b.x && x < b.x + this.bar) {
                if (b.id === 'pause') {
                    if (Kit.paused) { if (!pauseReasons.launcher) setPause('player', false); }
                    else if (this.state === 'play') setPause('player', true);
                } else if (b.id === 'sound') this.toggleMute();
                else this._restartPressed();
                this.invalidate();
                if (Kit.paused) this._render();
                return;
            }
        }
    };
    Game.prototype._screenTap = function (x, y) {
        this.invalidate();
        if (Kit.paused && this.state === 'play') { if (!pauseReasons.launcher) setPause('player', false); return; }
        if (this.state === 'start') {
            var bs = this._buttons || [];
            if (this.o.modes && this.o.modes.length) {
                for (var i = 0; i < bs.length; i++) {
                    if (x >= bs[i].x && x < bs[i].x + bs[i].w && y >= bs[i].y && y < bs[i].y + bs[i].h) { this.start(bs[i].id); return; }
                }
                return;
            }
            this.start(this.mode);
        } else if (this.state === 'over') {
            if (this._viewing) { this._viewing = false; return; }
            var vb = (this._buttons || []).filter(function (b) { return b.id === 'view'; })[0];
            if (vb && x >= vb.x && x < vb.x + vb.w && y >= vb.y && y < vb.y + vb.h) { this._viewing = true; return; }
            if (performance.now() - this._overAt > 400) this.start(this.mode);
        }
    };

    // ---------------------------------------------------------------- rule tests

    // A tiny test runner for a game's rules.test.js: Kit.test(name, fn) registers a case;
    // Kit.runTests() runs them all and returns {passed: n, failed: [{name, message}]}.
    var cases = [];
    Kit.test = function (name, fn) { cases.push({name: name, fn: fn}); };
    Kit.assert = function (cond, message) { if (!cond) throw new Error(message || 'assertion failed'); };
    Kit.assertEqual = function (actual, expected, message) {
        var a = JSON.stringify(actual), b = JSON.stringify(expected);
        if (a !== b) throw new Error((message ? message + ': ' : '') + 'expected ' + b + ', got ' + a);
    };
    Kit.runTests = function () {
        var out = {passed: 0, failed: []};
        cases.forEach(function (c) {
            try { c.fn(); out.passed++; } catch (e) { out.failed.push({name: c.name, message: String(e && e.message || e)}); }
        });
        return out;
    };
})();
