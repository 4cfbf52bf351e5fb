// Landscapes drawn from a seed: sky, sun or moon, hills, a lake or fields, trees, houses, balloons.
// paintPicture(ctx, size, seed) paints one into a size×size square.

function paintPicture(ctx, S, seed) {
    var r = Kit.rng(seed);
    var skies = [['#ffb88c', '#de6262', '#fff1c1'], ['#7ec8f2', '#d9f1ff', '#fffbe0'], ['#2c3e72', '#c86b85', '#ffd27f'],
                 ['#0f1a3d', '#3a4f8f', '#f4f1d0'], ['#a1e3d8', '#f8f4c4', '#ffffff']];
    var sky = r.pick(skies), night = sky === skies[3];
    var g = ctx.createLinearGradient(0, 0, 0, S * 0.7);
    g.addColorStop(0, sky[0]); g.addColorStop(1, sky[1]);
    ctx.fillStyle = g;
    ctx.fillRect(0, 0, S, S);
    if (night) {
        ctx.fillStyle = '#ffffff';
        for (var i = 0; i < 60; i++) { ctx.globalAlpha = r.range(0.3, 1); ctx.fillRect(r() * S, r() * S * 0.55, S * 0.004, S * 0.004); }
        ctx.globalAlpha = 1;
    }
    // Sun or moon.
    var sx = r.range(0.15, 0.85) * S, sy = r.range(0.12, 0.3) * S, sr = r.range(0.06, 0.1) * S;
    ctx.fillStyle = Kit.rgba(sky[2], 0.25);
    ctx.beginPath(); ctx.arc(sx, sy, sr * 1.8, 0, Math.PI * 2); ctx.fill();
    ctx.fillStyle = sky[2];
    ctx.beginPath(); ctx.arc(sx, sy, sr, 0, Math.PI * 2); ctx.fill();
    // Clouds.
    ctx.fillStyle = night ? 'rgba(200,210,255,0.18)' : 'rgba(255,255,255,0.8)';
    for (var c = 0; c < 3; c++) {
        var cx = r() * S, cy = r.range(0.08, 0.35) * S, cw = r.range(0.08, 0.14) * S;
        ctx.beginPath();
        ctx.arc(cx, cy, cw * 0.5, 0, 7); ctx.arc(cx + cw * 0.5, cy - cw * 0.2, cw * 0.45, 0, 7); ctx.arc(cx + cw, cy, cw * 0.4, 0, 7);
        ctx.fill();
    }
    // Hills, far to near, each darker and greener.
    var hue = r.int(360), layers = 3;
    for (var l = 0; l < layers; l++) {
        var base = S * (0.45 + l * 0.1), amp = S * (0.12 - l * 0.025), f1 = r.range(1.5, 4), f2 = r.range(4, 9), ph = r() * 6;
        ctx.fillStyle = Kit.hsl((hue + 90 + l * 20) % 360, 35 + l * 10, night ? 18 + l * 6 : 62 - l * 14);
        ctx.beginPath();
        ctx.moveTo(0, S);
        for (var x = 0; x <= S; x += S / 60) {
            var t = x / S;
            ctx.lineTo(x, base - amp * (0.6 * Math.sin(t * f1 * Math.PI + ph) + 0.4 * Math.sin(t * f2 * Math.PI + ph * 2)));
        }
        ctx.lineTo(S, S);
        ctx.fill();
    }
    var ground = S * 0.72;
    if (r() < 0.5) {
        // A lake with the sky in it.
        var lg = ctx.createLinearGradient(0, ground, 0, S);
        lg.addColorStop(0, Kit.shade(sky[1], -0.1)); lg.addColorStop(1, Kit.shade(sky[0], -0.3));
        ctx.fillStyle = lg;
        ctx.fillRect(0, ground, S, S - ground);
        ctx.fillStyle = 'rgba(255,255,255,0.25)';
        for (var w = 0; w < 14; w++) ctx.fillRect(r() * S, ground + r() * (S - ground), r.range(0.04, 0.12) * S, S * 0.005);
        ctx.fillStyle = Kit.rgba(sky[2], 0.35);
        ctx.fillRect(sx - sr, ground + (ground - sy) * 0.3, sr * 2, S * 0.01);
    } else {
        // Striped fields.
        var cols = ['#e9c46a', '#8ab17d', '#d4a373', '#a7c957'];
        for (var k = 0; k < 5; k++) {
            ctx.fillStyle = night ? Kit.shade(cols[k % 4], -0.6) : cols[(k + hue) % 4];
            ctx.beginPath();
            var y0 = ground + (S - ground) * k / 5, y1 = ground + (S - ground) * (k + 1) / 5;
            ctx.moveTo(0, y0); ctx.lineTo(S, y0 - S * 0.03); ctx.lineTo(S, y1 - S * 0.03); ctx.lineTo(0, y1);
            ctx.fill();
        }
    }
    // Trees and houses along the shore.
    for (var n = 0; n < 9; n++) {
        var tx = r() * S, ty = ground + r.range(-0.02, 0.04) * S, th = r.range(0.06, 0.12) * S;
        if (r() < 0.3) {
            var hw = th * 0.9;
            ctx.fillStyle = r.pick(['#f4f1de', '#e07a5f', '#f2cc8f', '#81b29a']);
            ctx.fillRect(tx - hw / 2, ty - th * 0.6, hw, th * 0.6);
            ctx.fillStyle = r.pick(['#9b2226', '#3d405b', '#bb3e03']);
            ctx.beginPath(); ctx.moveTo(tx - hw * 0.65, ty - th * 0.6); ctx.lineTo(tx, ty - th * 1.05); ctx.lineTo(tx + hw * 0.65, ty - th * 0.6); ctx.fill();
            ctx.fillStyle = night ? '#ffd166' : '#3d405b';
            ctx.fillRect(tx - hw * 0.15, ty - th * 0.4, hw * 0.3, hw * 0.3);
        } else {
            ctx.fillStyle = '#5b3a29';
            ctx.fillRect(tx - th * 0.05, ty - th * 0.3, th * 0.1, th * 0.3);
            ctx.fillStyle = Kit.hsl((hue + 110 + r.int(40)) % 360, 45, night ? 20 : 30 + r.int(15));
            ctx.beginPath(); ctx.moveTo(tx - th * 0.3, ty - th * 0.25); ctx.lineTo(tx, ty - th * 1.1); ctx.lineTo(tx + th * 0.3, ty - th * 0.25); ctx.fill();
        }
    }
    // Balloons.
    var balloons = 1 + r.int(3);
    for (var b = 0; b < balloons; b++) {
        var bx = r.range(0.1, 0.9) * S, by = r.range(0.12, 0.42) * S, br = r.range(0.04, 0.07) * S, bh = r.int(360);
        ctx.strokeStyle = '#4a3b2b'; ctx.lineWidth = S * 0.003;
        ctx.beginPath(); ctx.moveTo(bx - br * 0.5, by + br * 0.8); ctx.lineTo(bx - br * 0.25, by + br * 1.5); ctx.moveTo(bx + br * 0.5, by + br * 0.8); ctx.lineTo(bx + br * 0.25, by + br * 1.5); ctx.stroke();
        for (var s = 0; s < 4; s++) {
            ctx.fillStyle = Kit.hsl((bh + s * 40) % 360, 75, 58);
            ctx.beginPath(); ctx.ellipse(bx, by, br * (1 - s * 0.25), br * 1.1, 0, 0, Math.PI * 2); ctx.fill();
        }
        ctx.fillStyle = '#8d6e4c';
        ctx.fillRect(bx - br * 0.28, by + br * 1.5, br * 0.56, br * 0.4);
    }
}
