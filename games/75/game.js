// 森林协奏曲: four forest singers (a frog, an owl, a bluebird and a cricket) sit at the foot of
// four lanes; their notes float down and are tapped as they reach the singer, who then sings it.
// A concert of three songs of our own, slow to quick, each a minute or more. Misses sour the
// forest's mood; when it runs out the concert stops. Timing is judged on the song's own clock (see rhythm.js).

var RulesConcert = (function () {
    var ORDER = ['morning', 'glade', 'moon'];
    var NAMES = {morning: {zh: '晨曲', en: 'Morning song'}, glade: {zh: '林间圆舞', en: 'Glade waltz'}, moon: {zh: '月夜狂想', en: 'Moonlit rhapsody'}};
    var SONGS = {
        morning: {bpm: 96, beats: 96, seed: 7501, eighths: 0, chords: 0, travel: 1.7},
        glade: {bpm: 112, beats: 128, seed: 7502, eighths: 0.25, chords: 0.06, travel: 1.35},
        moon: {bpm: 132, beats: 160, seed: 7503, eighths: 0.4, chords: 0.14, travel: 1.05}
    };
    // The notes of a song: a melody that steps between neighbouring lanes, with rests at the ends
    // of phrases, eighth notes and two-lane chords as the songs get harder. Same song, same notes.
    function notes(id) {
        var s = SONGS[id], rng = Kit.rng(s.seed), beat = 60 / s.bpm, out = [], lane = 1;
        for (var b = 0; b < s.beats; b++) {
            if (b % 16 === 15 || (b % 8 === 7 && rng() < 0.5)) continue; // breathe at phrase ends
            lane = Kit.clamp(lane + [-1, 0, 1, 1, -1, 2, -2][rng.int(7)], 0, 3);
            out.push({t: b * beat, lane: lane});
            if (rng() < s.chords) out.push({t: b * beat, lane: (lane + 2) % 4});
            if (rng() < s.eighths && b % 16 !== 14) {
                var l2 = Kit.clamp(lane + (rng() < 0.5 ? -1 : 1), 0, 3);
                out.push({t: (b + 0.5) * beat, lane: l2});
            }
        }
        return out;
    }
    // The forest's mood after a grade: misses cost, good taps win a little back.
    function mood(m, grade) {
        var d = {perfect: 3, great: 2, good: 1, miss: -9}[grade] || 0;
        return Kit.clamp(m + d, 0, 100);
    }
    // Share of the best possible: perfect 1, great 0.7, good 0.4, miss 0.
    function accuracy(counts) {
        var n = counts.perfect + counts.great + counts.good + counts.miss;
        return n ? (counts.perfect + counts.great * 0.7 + counts.good * 0.4) / n : 0;
    }
    function rank(acc) { return acc >= 0.95 ? 'S' : acc >= 0.85 ? 'A' : acc >= 0.7 ? 'B' : acc >= 0.55 ? 'C' : 'D'; }
    return {ORDER: ORDER, NAMES: NAMES, SONGS: SONGS, notes: notes, mood: mood, accuracy: accuracy, rank: rank};
})();

(function () {
    var R = RulesConcert, W = 900, H = 600, LANE_W = 120, LX = (W - LANE_W * 4) / 2, HIT_Y = 470;
    var SINGERS = [
        {zh: '青蛙', en: 'Frog', c: '#5cc443', key: 'D'}, {zh: '猫头鹰', en: 'Owl', c: '#b07a4a', key: 'F'},
        {zh: '蓝鸟', en: 'Bluebird', c: '#4aa3ff', key: 'J'}, {zh: '蟋蟀', en: 'Cricket', c: '#e6c640', key: 'K'}
    ];
    var KEYMAP = {d: 0, f: 1, j: 2, k: 3, 1: 0, 2: 1, 3: 2, 4: 3, ArrowLeft: 0, ArrowDown: 1, ArrowUp: 2, ArrowRight: 3};
    var song, songIdx, banner = 0, tune, moodV, combo, maxCombo, counts, pops, flashes, saveT, trees, flies, idleT = 0;

    function save(g) {
        g.saveRound({song: songIdx, t: song.t, grades: song.saveGrades(), mood: moodV, combo: combo, maxCombo: maxCombo, counts: counts});
    }
    function begin(idx, lead) {
        var id = R.ORDER[idx];
        songIdx = idx; tune = R.SONGS[id]; banner = lead ? 2.5 : 0;
        song = new Rhythm.Song(R.notes(id), null, lead);
        pops = []; flashes = [0, 0, 0, 0]; saveT = 0;
    }
    function grade(g, res, lane) {
        counts[res.grade]++;
        g.score += Rhythm.points(res.grade, combo);
        combo++; maxCombo = Math.max(maxCombo, combo);
        moodV = R.mood(moodV, res.grade);
        flashes[lane] = 0.25;
        g.play('s' + lane);
        pops.push({lane: lane, t: 0.6, text: {perfect: {zh: '完美', en: 'Perfect'}, great: {zh: '很好', en: 'Great'}, good: {zh: '不错', en: 'Good'}}[res.grade],
                   c: {perfect: '#ffe66b', great: '#8ff0a4', good: '#9ad0ff'}[res.grade]});
    }
    function miss(g, lane) {
        counts.miss++; combo = 0; moodV = R.mood(moodV, 'miss');
        pops.push({lane: lane, t: 0.6, text: {zh: '错过', en: 'Miss'}, c: '#ff8a8a'});
    }
    function tapLane(g, lane) {
        flashes[lane] = Math.max(flashes[lane], 0.1);
        var res = song.tap(lane);
        if (res) grade(g, res, lane);
    }

    Kit.game({
        id: 'game75',
        resumePaused: true,
        title: {zh: '森林协奏曲', en: 'Forest Concert'},
        subtitle: {zh: '音符落到歌手身边时按下；三首曲子，一首比一首快', en: 'Tap each note as it reaches its singer; three songs, each quicker'},
        controls: {zh: 'D F J K / 1-4 / 方向键 / 点击轨道：演奏  P：暂停  R：重来  M：声音',
                   en: 'D F J K / 1-4 / arrows / tap a lane: play  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#0f2a24', accent: '#b8f58a', panel: 'rgba(12,36,30,0.94)',
        sounds: {s0: {freq: 262, dur: 0.22, wave: 'square', vol: 0.22}, s1: {freq: 330, to: 320, dur: 0.3, wave: 'triangle', vol: 0.45},
                 s2: [{freq: 392, to: 440, dur: 0.12, wave: 'sine', vol: 0.45}, {freq: 440, to: 392, dur: 0.12, wave: 'sine', vol: 0.4, at: 0.1}],
                 s3: [{freq: 523, dur: 0.05, wave: 'saw', vol: 0.2}, {freq: 523, dur: 0.05, wave: 'saw', vol: 0.2, at: 0.07}],
                 next: Kit.sfx.merge, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            begin(0, 3);
            moodV = 100; combo = 0; maxCombo = 0; counts = {perfect: 0, great: 0, good: 0, miss: 0};
            save(this);
        },
        restore: function (d) {
            if (!d || !(d.song >= 0 && d.song < R.ORDER.length && d.song % 1 === 0) || !isFinite(d.t) || !(d.mood > 0 && d.mood <= 100) || !(d.combo >= 0) || !(d.maxCombo >= d.combo) || !d.counts ||
                !['perfect', 'great', 'good', 'miss'].every(function (k) { return d.counts[k] >= 0; })) return false;
            begin(d.song, 0);
            if (!song.loadGrades(d.grades) || song.done()) return false;
            song.t = d.t - 1.5; // a moment to find the keys again
            moodV = d.mood; combo = d.combo; maxCombo = d.maxCombo;
            counts = {perfect: d.counts.perfect, great: d.counts.great, good: d.counts.good, miss: d.counts.miss};
            return true;
        },
        update: function (dt) {
            var g = this;
            song.advance(dt).forEach(function (n) { miss(g, n.lane); });
            for (var i = 0; i < 4; i++) if (flashes[i] > 0) flashes[i] -= dt;
            pops.forEach(function (p) { p.t -= dt; });
            pops = pops.filter(function (p) { return p.t > 0; });
            if (moodV <= 0) {
                this.over({win: false, title: {zh: '森林不高兴了', en: 'The forest fell silent'},
                           detail: Kit.format({zh: '第 {n} 首坚持到 {p}%', en: 'Song {n}: got {p}% through'}, {n: songIdx + 1, p: Math.floor(100 * Kit.clamp(song.t / song.length(), 0, 1))})});
                return;
            }
            if (banner > 0) banner -= dt;
            if (song.done() && songIdx < R.ORDER.length - 1) {
                this.score += Math.round(moodV) * 10;
                this.play('next');
                begin(songIdx + 1, 3);
                save(this);
                return;
            }
            if (song.done()) {
                var acc = R.accuracy(counts);
                this.over({win: true, title: Kit.format({zh: '演出结束：{r}', en: 'Concert over: {r}'}, {r: R.rank(acc)}),
                           detail: Kit.format({zh: '准确率 {a}%  最高连击 {c}', en: 'Accuracy {a}%  best combo {c}'}, {a: Math.round(acc * 100), c: maxCombo})});
                return;
            }
            saveT += dt;
            if (saveT > 2) { saveT = 0; save(this); }
        },
        idle: function (dt) { idleT += dt; },
        onKey: function (k) { if (k in KEYMAP) tapLane(this, KEYMAP[k]); },
        onPointerDown: function (p) {
            var lane = Math.floor((p.x - LX) / LANE_W);
            if (lane >= 0 && lane < 4 && p.y > 40) tapLane(this, lane);
        },
        draw: function (ctx) {
            var t = song ? song.t : idleT;
            var sky = ctx.createLinearGradient(0, 0, 0, H);
            sky.addColorStop(0, '#183d52'); sky.addColorStop(0.6, '#1d4a3a'); sky.addColorStop(1, '#0f2a24');
            ctx.fillStyle = sky; ctx.fillRect(0, 0, W, H);
            if (!trees) {
                var tr = Kit.rng(75); trees = []; flies = [];
                for (var i = 0; i < 14; i++) trees.push([tr() * W, 200 + tr() * 160, 40 + tr() * 50, tr() < 0.5]);
                for (i = 0; i < 24; i++) flies.push([tr() * W, tr() * 420, tr() * 6]);
            }
            trees.forEach(function (tt) {
                ctx.fillStyle = tt[3] ? '#12372c' : '#163f31';
                ctx.beginPath(); ctx.moveTo(tt[0], tt[1] - tt[2] * 2.4); ctx.lineTo(tt[0] + tt[2], tt[1] + 120); ctx.lineTo(tt[0] - tt[2], tt[1] + 120); ctx.fill();
            });
            flies.forEach(function (f) {
                var a = 0.3 + 0.7 * Math.abs(Math.sin(t * 1.3 + f[2]));
                ctx.fillStyle = 'rgba(230,255,140,' + (a * 0.8).toFixed(2) + ')';
                ctx.beginPath(); ctx.arc(f[0] + Math.sin(t * 0.7 + f[2]) * 12, f[1] + Math.cos(t * 0.5 + f[2]) * 8, 2.5, 0, Math.PI * 2); ctx.fill();
            });
            // lanes
            for (var l = 0; l < 4; l++) {
                var x = LX + l * LANE_W;
                ctx.fillStyle = Kit.rgba(SINGERS[l].c, flashes && flashes[l] > 0 ? 0.28 : 0.1);
                ctx.fillRect(x + 6, 0, LANE_W - 12, HIT_Y + 30);
                ctx.strokeStyle = Kit.rgba(SINGERS[l].c, 0.9); ctx.lineWidth = 4;
                ctx.beginPath(); ctx.arc(x + LANE_W / 2, HIT_Y, 34, 0, Math.PI * 2); ctx.stroke();
            }
            if (song) {
                var travel = tune.travel;
                for (var n = song.first; n < song.notes.length; n++) {
                    var no = song.notes[n], dtn = no.t - song.t;
                    if (dtn > travel) break;
                    if (no.grade && no.grade !== 'miss') continue;
                    var y = HIT_Y - dtn / travel * (HIT_Y - 10);
                    if (y > H) continue;
                    drawNote(ctx, LX + no.lane * LANE_W + LANE_W / 2, y, SINGERS[no.lane].c, no.grade === 'miss');
                }
            }
            for (l = 0; l < 4; l++) drawSinger(ctx, l, LX + l * LANE_W + LANE_W / 2, HIT_Y + 62, flashes && flashes[l] > 0);
            for (l = 0; l < 4; l++) tag(ctx, SINGERS[l].key, LX + l * LANE_W + LANE_W / 2, HIT_Y, 40, 22, {weight: 'bold', color: '#ffffff'});
            if (!song || !pops) return;
            pops.forEach(function (p) {
                var px = LX + p.lane * LANE_W + LANE_W / 2, py = HIT_Y - 60 - (0.6 - p.t) * 50;
                Kit.fillRoundRect(ctx, px - LANE_W / 2 + 8, py - 16, LANE_W - 16, 32, 16, 'rgba(10,30,24,0.9)');
                Kit.fitText(ctx, p.text, px, py, LANE_W - 24, 22, {weight: 'bold', color: p.c});
            });
            ctx.globalAlpha = 1;
            // mood (left), progress (top), combo (right)
            Kit.fitText(ctx, {zh: '心情', en: 'Mood'}, 95, 30, 140, 18, {color: '#dff5d0'});
            Kit.fillRoundRect(ctx, 75, 48, 40, 380, 12, 'rgba(0,0,0,0.35)');
            var mh = 372 * moodV / 100;
            Kit.fillRoundRect(ctx, 79, 52 + 372 - mh, 32, mh, 10, moodV > 40 ? '#7ddc6a' : '#ff9a6a');
            var frac = Kit.clamp(song.t / song.length(), 0, 1);
            Kit.fillRoundRect(ctx, LX, 10, LANE_W * 4, 10, 5, 'rgba(0,0,0,0.35)');
            Kit.fillRoundRect(ctx, LX, 10, Math.max(10, LANE_W * 4 * frac), 10, 5, '#b8f58a');
            if (combo > 1) {
                Kit.fitText(ctx, String(combo), W - 95, 200, 150, 64, {weight: 'bold', color: '#ffe66b'});
                Kit.fitText(ctx, {zh: '连击', en: 'combo'}, W - 95, 245, 150, 22, {color: '#dff5d0'});
            }
            if (banner > 0) {
                ctx.globalAlpha = Kit.clamp(banner, 0, 1);
                Kit.fitText(ctx, Kit.format({zh: '第 {n} 首：{s}', en: 'Song {n}: {s}'}, {n: songIdx + 1, s: Kit.t(R.NAMES[R.ORDER[songIdx]])}),
                            W / 2, 150, LANE_W * 4, 34, {weight: 'bold', color: '#b8f58a'});
                ctx.globalAlpha = 1;
            }
            if (song.t < 0) Kit.fitText(ctx, String(Math.ceil(-song.t)), W / 2, 240, 200, 90, {weight: 'bold', color: '#ffffff'});
        }
    });

    // A text over the scene on a dark backing of its own, so whatever lies behind it never washes it out.
    function tag(ctx, text, x, y, w, size, opts) {
        var l = Kit.layoutText(ctx, text, w, size, opts), tw = 0;
        l.lines.forEach(function (line) { tw = Math.max(tw, ctx.measureText(line).width); });
        var pad = l.size * 0.35;
        Kit.fillRoundRect(ctx, x - tw / 2 - pad, y - l.height / 2 - pad * 0.3, tw + 2 * pad, l.height + pad * 0.6, pad, 'rgba(10,30,24,0.9)');
        Kit.fitText(ctx, text, x, y, w, size, opts);
    }
    function drawNote(ctx, x, y, c, missed) {
        ctx.globalAlpha = missed ? 0.35 : 1;
        ctx.fillStyle = Kit.shade(c, -0.35); ctx.beginPath(); ctx.arc(x, y + 2, 26, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = c; ctx.beginPath(); ctx.arc(x, y, 26, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#ffffff';
        ctx.beginPath(); ctx.ellipse(x - 5, y + 7, 8, 6, -0.4, 0, Math.PI * 2); ctx.fill();
        ctx.fillRect(x + 1.5, y - 14, 3.5, 21);
        ctx.beginPath(); ctx.moveTo(x + 5, y - 14); ctx.quadraticCurveTo(x + 15, y - 8, x + 11, y); ctx.lineTo(x + 5, y - 8); ctx.fill();
        ctx.globalAlpha = 1;
    }
    function drawSinger(ctx, i, x, y, singing) {
        var c = SINGERS[i].c, open = singing ? 1 : 0;
        ctx.save(); ctx.translate(x, y);
        if (i === 0) { // frog
            ctx.fillStyle = c; ctx.beginPath(); ctx.ellipse(0, 6, 30, 20, 0, 0, Math.PI * 2); ctx.fill();
            ctx.beginPath(); ctx.arc(-14, -12, 10, 0, Math.PI * 2); ctx.arc(14, -12, 10, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#fff'; ctx.beginPath(); ctx.arc(-14, -13, 6, 0, Math.PI * 2); ctx.arc(14, -13, 6, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#111'; ctx.beginPath(); ctx.arc(-14, -13, 3, 0, Math.PI * 2); ctx.arc(14, -13, 3, 0, Math.PI * 2); ctx.fill();
            if (open) { ctx.fillStyle = '#ffd0e0'; ctx.beginPath(); ctx.arc(0, 18, 12, 0, Math.PI * 2); ctx.fill(); }
            ctx.fillStyle = '#2d6b1f'; ctx.fillRect(-10, 4, 20, 3 + open * 5);
        } else if (i === 1) { // owl
            ctx.fillStyle = c; ctx.beginPath(); ctx.ellipse(0, 0, 24, 30, 0, 0, Math.PI * 2); ctx.fill();
            ctx.beginPath(); ctx.moveTo(-20, -18); ctx.lineTo(-16, -36); ctx.lineTo(-6, -24); ctx.moveTo(20, -18); ctx.lineTo(16, -36); ctx.lineTo(6, -24); ctx.fill();
            ctx.fillStyle = '#f0dcb8'; ctx.beginPath(); ctx.ellipse(0, 10, 14, 16, 0, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#fff'; ctx.beginPath(); ctx.arc(-10, -10, 9, 0, Math.PI * 2); ctx.arc(10, -10, 9, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#111'; ctx.beginPath(); ctx.arc(-10, -10, open ? 5 : 3, 0, Math.PI * 2); ctx.arc(10, -10, open ? 5 : 3, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#f2a23a'; ctx.beginPath(); ctx.moveTo(-4, -2); ctx.lineTo(4, -2); ctx.lineTo(0, 6 + open * 4); ctx.fill();
        } else if (i === 2) { // bluebird
            ctx.fillStyle = c; ctx.beginPath(); ctx.ellipse(0, 4, 26, 20, 0, 0, Math.PI * 2); ctx.fill();
            ctx.beginPath(); ctx.arc(8, -14, 13, 0, Math.PI * 2); ctx.fill();
            ctx.beginPath(); ctx.moveTo(-20, 0); ctx.lineTo(-38, -8); ctx.lineTo(-34, 8); ctx.fill();
            ctx.fillStyle = '#ffb0a0'; ctx.beginPath(); ctx.ellipse(2, 12, 14, 9, 0, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#111'; ctx.beginPath(); ctx.arc(12, -17, 3, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#f2c23a'; ctx.beginPath(); ctx.moveTo(19, -16 - open * 3); ctx.lineTo(31, -12); ctx.lineTo(19, -9 + open * 3); ctx.fill();
        } else { // cricket
            ctx.strokeStyle = '#5a4a10'; ctx.lineWidth = 3;
            ctx.beginPath(); ctx.moveTo(-10, 10); ctx.lineTo(-24, -6 - open * 4); ctx.lineTo(-30, 20); ctx.moveTo(10, 10); ctx.lineTo(24, -6 - open * 4); ctx.lineTo(30, 20); ctx.stroke();
            ctx.fillStyle = c; ctx.beginPath(); ctx.ellipse(0, 6, 14, 24, 0, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = Kit.shade(c, -0.3); ctx.beginPath(); ctx.ellipse(0, 10, 11, 18 + open * 2, 0, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = c; ctx.beginPath(); ctx.arc(0, -20, 10, 0, Math.PI * 2); ctx.fill();
            ctx.strokeStyle = '#5a4a10'; ctx.lineWidth = 2; ctx.beginPath(); ctx.moveTo(-4, -28); ctx.quadraticCurveTo(-14, -44, -22, -40); ctx.moveTo(4, -28); ctx.quadraticCurveTo(14, -44, 22, -40); ctx.stroke();
            ctx.fillStyle = '#111'; ctx.beginPath(); ctx.arc(-4, -22, 2.5, 0, Math.PI * 2); ctx.arc(4, -22, 2.5, 0, Math.PI * 2); ctx.fill();
        }
        ctx.restore();
        if (singing) {
            ctx.fillStyle = Kit.rgba(c, 0.9);
            ctx.font = Kit.font(22, 'bold'); ctx.textAlign = 'center'; ctx.fillText('♪', x + 30, y - 34);
        }
    }
})();
