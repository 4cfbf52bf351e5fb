// Scenes for 大家来找茬, made from a seed: a garden or a sea floor full of small objects, and the
// copy of it with a few changes. Scene units: 400 × 300.

var Scenes = (function () {
    var SW = 400, SH = 300;
    // Per theme: what may stand in the top row (sky or surface) and what below it.
    var THEMES = {
        garden: {top: ['cloud', 'bird'], low: ['tree', 'flower', 'house', 'mushroom', 'ball']},
        sea: {top: ['boat', 'fish', 'bubble'], low: ['fish', 'star', 'weed', 'shell', 'bubble', 'crab']}
    };
    var PALETTE = ['#e63946', '#f4a261', '#e9c46a', '#2a9d8f', '#457b9d', '#9b5de5', '#f15bb5', '#06d6a0'];

    // The objects of a scene: a jittered grid so that they rarely overlap.
    function make(seed, level) {
        var r = Kit.rng(seed), theme = seed % 2 ? 'sea' : 'garden', kinds = THEMES[theme], objs = [];
        var cols = 6, rows = 4, cw = SW / cols, ch = (SH - 30) / rows;
        for (var row = 0; row < rows; row++) for (var col = 0; col < cols; col++) {
            if (r() < 0.2) continue;
            var kind = r.pick(row ? kinds.low : kinds.top);
            objs.push({k: kind, x: Math.round(cw * (col + 0.5) + r.range(-cw, cw) * 0.2), y: Math.round(30 + ch * (row + 0.5) + r.range(-ch, ch) * 0.15),
                       s: Math.round(r.range(0.42, 0.52) * Math.min(cw, ch) * 2) / 2, c: r.int(PALETTE.length), m: r() < 0.5 ? 1 : -1});
        }
        // The changes on the right: an object gone, recoloured, or grown.
        var count = diffCount(level), picks = r.shuffle(objs.map(function (o, i) { return i; })).slice(0, count);
        var diffs = picks.map(function (i) {
            var kind = r.pick(['gone', 'color', 'size']), o = objs[i];
            if (kind === 'color' && /^(cloud|bubble|weed|bird)$/.test(o.k)) kind = 'size'; // their colour hardly shows
            return {i: i, kind: kind, c: (o.c + 2 + r.int(PALETTE.length - 3)) % PALETTE.length, x: o.x, y: o.y, rad: Math.max(18, o.s * 1.1)};
        });
        return {theme: theme, objs: objs, diffs: diffs};
    }

    function diffCount(level) { return Math.min(7, 2 + level); }
    function timeFor(level) { return Math.max(45, 70 - level * 4) + diffCount(level) * 5; }

    // The difference at a scene point that is not found yet, or -1.
    function hit(scene, found, x, y) {
        var best = -1, bestD = Infinity;
        scene.diffs.forEach(function (d, i) {
            if (found.indexOf(i) >= 0) return;
            var dist = Math.sqrt((d.x - x) * (d.x - x) + (d.y - y) * (d.y - y));
            if (dist <= d.rad && dist < bestD) { best = i; bestD = dist; }
        });
        return best;
    }

    // The objects as they look on one side: the left shows the original, the right the changes.
    function objectsFor(scene, right) {
        return scene.objs.map(function (o, i) {
            var d = null;
            if (right) scene.diffs.forEach(function (x) { if (x.i === i) d = x; });
            if (!d) return o;
            if (d.kind === 'gone') return null;
            var copy = {k: o.k, x: o.x, y: o.y, s: o.s, c: o.c, m: o.m};
            if (d.kind === 'color') copy.c = d.c;
            else copy.s = o.s * 1.45;
            return copy;
        }).filter(function (o) { return o; });
    }

    function draw(ctx, scene, right) {
        var garden = scene.theme === 'garden';
        var g = ctx.createLinearGradient(0, 0, 0, SH);
        if (garden) { g.addColorStop(0, '#bde0fe'); g.addColorStop(0.45, '#e0f4ff'); g.addColorStop(0.46, '#a7d36f'); g.addColorStop(1, '#6aa84f'); }
        else { g.addColorStop(0, '#48cae4'); g.addColorStop(1, '#023e8a'); }
        ctx.fillStyle = g;
        ctx.fillRect(0, 0, SW, SH);
        if (!garden) { ctx.fillStyle = '#e9d8a6'; ctx.beginPath(); ctx.moveTo(0, SH); ctx.quadraticCurveTo(SW / 2, SH - 40, SW, SH - 10); ctx.lineTo(SW, SH); ctx.fill(); }
        objectsFor(scene, right).forEach(function (o) { drawObject(ctx, o); });
    }

    function drawObject(ctx, o) {
        var s = o.s, col = PALETTE[o.c], dark = Kit.shade(col, -0.35);
        ctx.save();
        ctx.translate(o.x, o.y);
        ctx.scale(o.m, 1);
        ctx.lineWidth = Math.max(1, s * 0.08);
        ctx.lineJoin = ctx.lineCap = 'round';
        ctx.beginPath();
        switch (o.k) {
        case 'tree':
            ctx.fillStyle = '#7f5539'; ctx.fillRect(-s * 0.12, 0, s * 0.24, s * 0.9);
            ctx.fillStyle = Kit.mix('#2d6a4f', col, 0.25); ctx.arc(0, -s * 0.2, s * 0.65, 0, 7); ctx.fill();
            ctx.beginPath(); ctx.fillStyle = col; ctx.arc(s * 0.25, -s * 0.35, s * 0.12, 0, 7); ctx.arc(-s * 0.25, 0, s * 0.12, 0, 7); ctx.fill();
            break;
        case 'flower':
            ctx.strokeStyle = '#2d6a4f'; ctx.moveTo(0, 0); ctx.lineTo(0, s); ctx.stroke();
            ctx.fillStyle = col;
            for (var p = 0; p < 5; p++) { ctx.beginPath(); ctx.arc(Math.cos(p * 1.2566) * s * 0.38, Math.sin(p * 1.2566) * s * 0.38, s * 0.28, 0, 7); ctx.fill(); }
            ctx.beginPath(); ctx.fillStyle = '#ffd166'; ctx.arc(0, 0, s * 0.24, 0, 7); ctx.fill();
            break;
        case 'house':
            ctx.fillStyle = '#fefae0'; ctx.fillRect(-s * 0.7, -s * 0.3, s * 1.4, s);
            ctx.fillStyle = col; ctx.moveTo(-s * 0.9, -s * 0.3); ctx.lineTo(0, -s); ctx.lineTo(s * 0.9, -s * 0.3); ctx.fill();
            ctx.fillStyle = dark; ctx.fillRect(-s * 0.45, s * 0.15, s * 0.35, s * 0.55);
            ctx.fillStyle = '#8ecae6'; ctx.fillRect(s * 0.1, -s * 0.1, s * 0.4, s * 0.35);
            break;
        case 'cloud':
            ctx.fillStyle = '#ffffff'; ctx.arc(-s * 0.5, 0, s * 0.4, 0, 7); ctx.arc(0, -s * 0.2, s * 0.5, 0, 7); ctx.arc(s * 0.5, 0, s * 0.4, 0, 7); ctx.fill();
            ctx.beginPath(); ctx.fillStyle = Kit.mix('#ffffff', col, 0.35); ctx.arc(0, s * 0.1, s * 0.3, 0, 7); ctx.fill();
            break;
        case 'bird':
            ctx.strokeStyle = dark; ctx.lineWidth = s * 0.14; ctx.moveTo(-s * 0.8, -s * 0.2); ctx.quadraticCurveTo(-s * 0.4, -s * 0.5, 0, 0); ctx.quadraticCurveTo(s * 0.4, -s * 0.5, s * 0.8, -s * 0.2); ctx.stroke();
            ctx.beginPath(); ctx.fillStyle = col; ctx.arc(0, 0, s * 0.18, 0, 7); ctx.fill();
            break;
        case 'mushroom':
            ctx.fillStyle = '#fefae0'; ctx.fillRect(-s * 0.2, -s * 0.1, s * 0.4, s * 0.7);
            ctx.fillStyle = col; ctx.arc(0, -s * 0.1, s * 0.7, Math.PI, 0); ctx.fill();
            ctx.beginPath(); ctx.fillStyle = '#ffffff'; ctx.arc(-s * 0.3, -s * 0.4, s * 0.12, 0, 7); ctx.arc(s * 0.25, -s * 0.3, s * 0.1, 0, 7); ctx.fill();
            break;
        case 'ball':
            ctx.fillStyle = col; ctx.arc(0, s * 0.2, s * 0.55, 0, 7); ctx.fill();
            ctx.beginPath(); ctx.strokeStyle = '#ffffff'; ctx.lineWidth = s * 0.12; ctx.arc(0, s * 0.2, s * 0.55, -0.4, 1.2); ctx.stroke();
            break;
        case 'fish':
            ctx.fillStyle = col; ctx.ellipse(0, 0, s * 0.7, s * 0.42, 0, 0, 7); ctx.moveTo(s * 0.5, 0); ctx.lineTo(s * 1.05, -s * 0.4); ctx.lineTo(s * 1.05, s * 0.4); ctx.fill();
            ctx.beginPath(); ctx.fillStyle = '#ffffff'; ctx.arc(-s * 0.35, -s * 0.08, s * 0.12, 0, 7); ctx.fill();
            ctx.beginPath(); ctx.strokeStyle = dark; ctx.moveTo(0, -s * 0.35); ctx.lineTo(0, s * 0.35); ctx.stroke();
            break;
        case 'boat':
            ctx.fillStyle = '#8d5524'; ctx.moveTo(-s, 0); ctx.lineTo(s, 0); ctx.lineTo(s * 0.7, s * 0.4); ctx.lineTo(-s * 0.7, s * 0.4); ctx.fill();
            ctx.beginPath(); ctx.fillStyle = col; ctx.moveTo(0, -s); ctx.lineTo(s * 0.7, -s * 0.1); ctx.lineTo(0, -s * 0.1); ctx.fill();
            ctx.strokeStyle = '#5c3d1e'; ctx.beginPath(); ctx.moveTo(0, -s); ctx.lineTo(0, 0); ctx.stroke();
            break;
        case 'star':
            ctx.fillStyle = col;
            for (var k = 0; k < 10; k++) { var a = -Math.PI / 2 + k * Math.PI / 5, rr = k % 2 ? s * 0.32 : s * 0.75; ctx.lineTo(Math.cos(a) * rr, Math.sin(a) * rr); }
            ctx.closePath(); ctx.fill();
            break;
        case 'weed':
            ctx.strokeStyle = Kit.mix('#2d6a4f', col, 0.3); ctx.lineWidth = s * 0.18;
            for (var w = -1; w <= 1; w++) { ctx.moveTo(w * s * 0.3, s); ctx.bezierCurveTo(w * s * 0.3 + s * 0.4, s * 0.3, w * s * 0.3 - s * 0.4, -s * 0.2, w * s * 0.35, -s * 0.8); }
            ctx.stroke();
            break;
        case 'shell':
            ctx.fillStyle = col; ctx.moveTo(0, s * 0.5); ctx.arc(0, s * 0.5, s * 0.75, Math.PI * 1.1, Math.PI * 1.9); ctx.closePath(); ctx.fill();
            ctx.strokeStyle = dark; ctx.beginPath();
            for (var f = 1; f < 5; f++) { var b = Math.PI * (1.1 + f * 0.16); ctx.moveTo(0, s * 0.5); ctx.lineTo(Math.cos(b) * s * 0.7, s * 0.5 + Math.sin(b) * s * 0.7); }
            ctx.stroke();
            break;
        case 'bubble':
            ctx.strokeStyle = Kit.mix('#ffffff', col, 0.3); ctx.arc(0, 0, s * 0.5, 0, 7); ctx.moveTo(s * 0.75, s * 0.5); ctx.arc(s * 0.55, s * 0.5, s * 0.2, 0, 7); ctx.stroke();
            break;
        default: // crab
            ctx.fillStyle = col; ctx.ellipse(0, 0, s * 0.6, s * 0.4, 0, 0, 7); ctx.fill();
            ctx.beginPath(); ctx.arc(-s * 0.75, -s * 0.45, s * 0.22, 0, 7); ctx.arc(s * 0.75, -s * 0.45, s * 0.22, 0, 7); ctx.fill();
            ctx.beginPath(); ctx.fillStyle = '#222'; ctx.arc(-s * 0.18, -s * 0.2, s * 0.08, 0, 7); ctx.arc(s * 0.18, -s * 0.2, s * 0.08, 0, 7); ctx.fill();
        }
        ctx.restore();
    }

    // The pause after the last change of a level is found: both pictures stay in view with every
    // change ringed, then the next level's banner shows over its new pictures.
    function interlude() { return Levels.interlude(1.6, 1.3); }

    return {SW: SW, SH: SH, interlude: interlude, make: make, hit: hit, draw: draw, objectsFor: objectsFor, diffCount: diffCount, timeFor: timeFor};
})();
