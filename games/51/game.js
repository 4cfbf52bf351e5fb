// 吃月饼大赛: a mooncake-eating race at the moon festival. The drum gives the beat; bite on the
// beat (a ring closes on your mooncake) and a good bite takes a bigger piece. A tap between beats
// makes you choke for a moment. Three rivals eat at their own pace; whoever finishes the stack
// first wins the heat. Each heat won brings quicker drums and hungrier rivals.

var RulesFeast = (function () {
    var BITES = 14, CAKES = 5, TOTAL = BITES * CAKES, CHOKE = 1.0;
    // Timing windows (s): a little wider than the concert's, one tap serves every beat.
    var WIN = {perfect: 0.05, great: 0.1, good: 0.15};
    var RIVALS = [
        {zh: '小猪', en: 'Piglet', c: '#ff9fb0'}, {zh: '熊仔', en: 'Bear cub', c: '#a0703a'}, {zh: '猴哥', en: 'Monkey', c: '#d8a060'}
    ];
    // Bites of one tap by grade.
    function bites(grade) { return {perfect: 3, great: 2, good: 1}[grade] || 0; }
    // The skill of rival i in heat n (1-based): each heat they get hungrier, the last rival most.
    function skill(n, i) { return Math.min(0.96, 0.5 + (n - 1) * 0.08 + i * 0.05); }
    // A rival's bites on one beat: a skilled rival hits the beat more often and better.
    function rivalBites(rng, s) {
        var v = rng();
        if (v < s * 0.55) return 3;
        if (v < s * 0.9) return 2;
        if (v < s) return 1;
        return 0;
    }
    // The drum's beats for heat n: bars of four with rests, and off-beats from the third heat.
    function beats(n) {
        var bpm = Math.min(150, 96 + (n - 1) * 8), beat = 60 / bpm, rng = Kit.rng(5100 + n), out = [];
        var bars = [[1, 1, 1, 1], [1, 1, 1, 0], [1, 0, 1, 1], [1, 1, 0, 1]];
        for (var bar = 0; bar < 60; bar++) {
            var p = bar < 2 ? bars[0] : bars[rng.int(bars.length)];
            for (var i = 0; i < 4; i++) {
                var t = (bar * 4 + i) * beat;
                if (p[i]) out.push({t: t, lane: 0});
                if (n >= 3 && i === 1 && p[2] && rng() < 0.25 + n * 0.03) out.push({t: t + beat / 2, lane: 0});
            }
        }
        return {bpm: bpm, notes: out};
    }
    // How many whole mooncakes a number of bites has eaten.
    function cakes(b) { return Math.min(CAKES, Math.floor(b / BITES)); }
    return {WIN: WIN, BITES: BITES, CAKES: CAKES, TOTAL: TOTAL, CHOKE: CHOKE, RIVALS: RIVALS, bites: bites, skill: skill,
            rivalBites: rivalBites, beats: beats, cakes: cakes};
})();

(function () {
    var R = RulesFeast, W = 900, H = 600, SEAT_Y = 420;
    var SEATS = [180, 420, 600, 780];
    var heat, song, me, rivals, choke, rng, pops, flash, saveT, lanterns, t0 = 0, combo;
    var WIN = R.WIN;

    function save(g) {
        g.saveRound({heat: heat, t: song.t, grades: song.saveGrades(), me: me, rivals: rivals, rng: rng.state(), combo: combo});
    }
    function startHeat(g, n, lead) {
        heat = n;
        song = new Rhythm.Song(R.beats(n).notes, WIN, lead);
        me = 0; rivals = [0, 0, 0]; choke = 0; pops = []; flash = 0; combo = 0;
        save(g);
    }
    function bite(g) {
        if (choke > 0 || song.t < -0.3) return;
        var res = song.tap();
        if (!res) {
            choke = R.CHOKE; combo = 0; g.play('choke');
            pops.push({x: SEATS[0], y: SEAT_Y - 120, t: 0.9, text: {zh: '噎住了！', en: 'Choking!'}, c: '#ff9a8a'});
            return;
        }
        var b = R.bites(res.grade);
        me += b; combo++;
        g.score += b * 10 + Math.min(combo, 30);
        flash = 0.15;
        g.play(res.grade === 'perfect' ? 'perfect' : 'bite');
        pops.push({x: SEATS[0], y: SEAT_Y - 120, t: 0.6, text: {perfect: {zh: '完美 +3', en: 'Perfect +3'}, great: {zh: '很好 +2', en: 'Great +2'}, good: {zh: '还行 +1', en: 'Good +1'}}[res.grade],
                   c: {perfect: '#ffe66b', great: '#9af0a4', good: '#a8d4ff'}[res.grade]});
    }
    // Ends the heat when someone has eaten the whole stack; true when it ended.
    function finish(g) {
        if (me >= R.TOTAL) {
            g.score += 200 * heat;
            g.play('win');
            pops.push({x: W / 2, y: 250, t: 2, big: true, text: Kit.format({zh: '第 {n} 轮胜利！', en: 'Heat {n} won!'}, {n: heat}), c: '#ffe66b'});
            startHeat(g, heat + 1, 3);
            return true;
        }
        for (var i = 0; i < 3; i++) if (rivals[i] >= R.TOTAL) {
            g.over({win: false, title: Kit.format({zh: '{who}先吃完了', en: '{who} finished first'}, {who: Kit.t(R.RIVALS[i])}),
                    detail: Kit.format({zh: '第 {n} 轮，你吃了 {c} 个月饼', en: 'Heat {n}: you ate {c} mooncakes'}, {n: heat, c: (me / R.BITES).toFixed(1)})});
            return true;
        }
        return false;
    }

    Kit.game({
        id: 'game51',
        resumePaused: true,
        title: {zh: '吃月饼大赛', en: 'Mooncake Eating Contest'},
        subtitle: {zh: '跟着鼓点咬月饼，踩准拍子吃得更快，先吃完五个就赢', en: 'Bite on the drum beat; the better the timing, the bigger the bite. Finish five first'},
        controls: {zh: '空格/任意方向键/点击：咬一口（踩着鼓点）  P：暂停  R：重来  M：声音',
                   en: 'Space/any arrow/click: bite on the beat  P: pause  R: restart  M: sound'},
        width: W, height: H,
        background: '#2a0f2e', accent: '#ffcf5a', panel: 'rgba(48,16,46,0.94)',
        sounds: {drum: {freq: 110, to: 60, dur: 0.1, wave: 'sine', vol: 0.6}, bite: {freq: 240, to: 180, dur: 0.06, wave: 'noise', vol: 0.3},
                 perfect: [{freq: 240, to: 180, dur: 0.06, wave: 'noise', vol: 0.3}, {freq: 880, dur: 0.06, wave: 'square', vol: 0.15, at: 0.03}],
                 choke: {freq: 180, to: 120, dur: 0.25, wave: 'saw', vol: 0.25}, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { rng = Kit.rng(); saveT = 0; startHeat(this, 1, 2); },
        restore: function (d) {
            if (!d || !(d.heat >= 1 && d.heat < 100) || !isFinite(d.t) || !(d.me >= 0 && d.me < R.TOTAL) || !Array.isArray(d.rivals) ||
                d.rivals.length !== 3 || !d.rivals.every(function (v) { return v >= 0 && v < R.TOTAL; }) || typeof d.rng !== 'number' || !(d.combo >= 0)) return false;
            heat = d.heat; song = new Rhythm.Song(R.beats(heat).notes, WIN, 0);
            if (!song.loadGrades(d.grades) || song.done()) return false;
            song.t = d.t - 1.5;
            me = d.me; rivals = d.rivals.slice(); rng = Kit.rng(d.rng); combo = d.combo; choke = 0; pops = []; flash = 0; saveT = 0;
            return true;
        },
        update: function (dt) {
            var g = this, before = song.t;
            song.advance(dt).forEach(function () { combo = 0; });
            // the drum and the rivals go on every beat the song clock passed
            for (var i = song.first - 8 < 0 ? 0 : song.first - 8; i < song.notes.length; i++) {
                var n = song.notes[i];
                if (n.t > song.t) break;
                if (n.t <= before) continue;
                g.play('drum');
                for (var k = 0; k < 3; k++) rivals[k] = Math.min(R.TOTAL, rivals[k] + R.rivalBites(rng, R.skill(heat, k)));
                if (finish(g)) return;
            }
            if (finish(g)) return;
            if (choke > 0) choke -= dt;
            if (flash > 0) flash -= dt;
            pops.forEach(function (p) { p.t -= dt; p.y -= 30 * dt; });
            pops = pops.filter(function (p) { return p.t > 0; });
            if (song.done()) {
                this.over({win: false, title: {zh: '鼓声停了', en: 'The drum stopped'}, detail: {zh: '这一轮没人吃完', en: 'Nobody finished this heat'}});
                return;
            }
            saveT += dt;
            if (saveT > 2) { saveT = 0; save(this); }
        },
        idle: function (dt) { t0 += dt; },
        onKey: function (k) {
            if (k === ' ' || k === 'Enter' || k === 'ArrowUp' || k === 'ArrowDown' || k === 'ArrowLeft' || k === 'ArrowRight' ||
                k === 'w' || k === 'a' || k === 's' || k === 'd' || k === 'j' || k === 'k') bite(this);
        },
        onPointerDown: function () { bite(this); },
        draw: function (ctx) {
            var t = song ? song.t : t0;
            var sky = ctx.createLinearGradient(0, 0, 0, H);
            sky.addColorStop(0, '#1c0b2a'); sky.addColorStop(1, '#4a1a3a');
            ctx.fillStyle = sky; ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = '#fff2c0'; ctx.beginPath(); ctx.arc(W - 70, 262, 32, 0, Math.PI * 2); ctx.fill();
            if (!lanterns) { lanterns = []; for (var i = 0; i < 7; i++) lanterns.push([60 + i * 130, 200 + (i % 2) * 18, i * 0.9]); }
            ctx.strokeStyle = '#8a5a3a'; ctx.lineWidth = 2; ctx.beginPath(); ctx.moveTo(0, 196); ctx.quadraticCurveTo(W / 2, 236, W, 196); ctx.stroke();
            lanterns.forEach(function (l) {
                var sw = Math.sin(t * 1.5 + l[2]) * 3;
                ctx.fillStyle = '#e8262e'; ctx.beginPath(); ctx.ellipse(l[0] + sw, l[1] + 20, 18, 16, 0, 0, Math.PI * 2); ctx.fill();
                ctx.fillStyle = '#ffcf3f'; ctx.fillRect(l[0] + sw - 9, l[1] + 2, 18, 4); ctx.fillRect(l[0] + sw - 9, l[1] + 34, 18, 4);
            });
            // the table
            ctx.fillStyle = '#8a2a1e'; ctx.fillRect(0, SEAT_Y + 40, W, H - SEAT_Y - 40);
            ctx.fillStyle = '#b8382a'; ctx.fillRect(0, SEAT_Y + 40, W, 14);
            var mine = me || 0, theirs = rivals || [0, 0, 0];
            drawSeat(ctx, SEATS[0], 0, mine, true, choke > 0, t);
            for (var k = 0; k < 3; k++) drawSeat(ctx, SEATS[k + 1], k + 1, theirs[k], false, false, t);
            // race board: one bar per eater
            Kit.fillRoundRect(ctx, 20, 12, W - 40, 108, 14, 'rgba(0,0,0,0.35)');
            var names = [{zh: '你', en: 'You'}].concat(R.RIVALS), vals = [mine].concat(theirs);
            for (i = 0; i < 4; i++) {
                var y = 24 + i * 24;
                Kit.fitText(ctx, names[i], 110, y + 8, 90, 16, {align: 'right', weight: i === 0 ? 'bold' : 'normal', color: i === 0 ? '#ffe66b' : '#f0d8e8'});
                Kit.fillRoundRect(ctx, 122, y, W - 220, 16, 8, 'rgba(255,255,255,0.12)');
                Kit.fillRoundRect(ctx, 122, y, Math.max(16, (W - 220) * vals[i] / R.TOTAL), 16, 8, i === 0 ? '#ffcf5a' : '#c890b0');
                Kit.fitText(ctx, R.cakes(vals[i]) + '/' + R.CAKES, W - 60, y + 8, 70, 16, {color: '#fff'});
            }
            if (!song) return;
            drawBeatStrip(ctx);
            Kit.fitText(ctx, Kit.format({zh: '第 {n} 轮  {b} 拍/分', en: 'Heat {n}  {b} bpm'}, {n: heat, b: R.beats(heat).bpm}), 110, 150, 200, 18, {color: '#f0d8e8'});
            pops.forEach(function (p) { tag(ctx, p.text, p.x, p.y, p.big ? 500 : 200, p.big ? 44 : 24, {weight: 'bold', color: p.c}); });
            if (song.t < 0) tag(ctx, String(Math.ceil(-song.t)), W / 2, 300, 200, 80, {weight: 'bold', color: '#ffffff'});
        }
    });

    // The coming beats scroll towards the drum on the left; the ring around your cake closes on each.
    // A text over the scene on a dark backing of its own, so whatever lies behind it never washes it out.
    function tag(ctx, text, x, y, w, size, opts) {
        var l = Kit.layoutText(ctx, text, w, size, opts), tw = 0;
        l.lines.forEach(function (line) { tw = Math.max(tw, ctx.measureText(line).width); });
        var pad = l.size * 0.35;
        Kit.fillRoundRect(ctx, x - tw / 2 - pad, y - l.height / 2 - pad * 0.3, tw + 2 * pad, l.height + pad * 0.6, pad, 'rgba(40,12,24,0.9)');
        Kit.fitText(ctx, text, x, y, w, size, opts);
    }
    function drawBeatStrip(ctx) {
        var x0 = 300, x1 = W - 40, y = 160, span = 2.2;
        Kit.fillRoundRect(ctx, x0 - 30, y - 18, x1 - x0 + 30, 36, 18, 'rgba(0,0,0,0.3)');
        ctx.fillStyle = '#d04030'; ctx.beginPath(); ctx.arc(x0, y, 16, 0, Math.PI * 2); ctx.fill();
        ctx.strokeStyle = '#ffcf5a'; ctx.lineWidth = 3; ctx.stroke();
        var next = null;
        for (var i = song.first; i < song.notes.length; i++) {
            var n = song.notes[i], d = n.t - song.t;
            if (d > span) break;
            if (n.grade) continue;
            if (next === null && d > -0.15) next = d;
            ctx.fillStyle = '#ffe9a8'; ctx.beginPath(); ctx.arc(x0 + d / span * (x1 - x0), y, 9, 0, Math.PI * 2); ctx.fill();
        }
        if (next !== null && next < 0.9 && choke <= 0) {
            var r = 52 + Math.max(0, next) * 110;
            ctx.strokeStyle = Kit.rgba('#ffe66b', Kit.clamp(1 - next, 0.2, 1)); ctx.lineWidth = 5;
            ctx.beginPath(); ctx.arc(SEATS[0], SEAT_Y + 30, r, 0, Math.PI * 2); ctx.stroke();
        }
    }
    function drawSeat(ctx, x, who, bitesDone, mine, choking, t) {
        var big = mine ? 1.25 : 1, y = SEAT_Y;
        ctx.save(); ctx.translate(x, y - 40); ctx.scale(big, big);
        var col = who === 0 ? '#f6d7b0' : R.RIVALS[who - 1].c, chew = Math.sin(t * 12) * (bitesDone > 0 ? 2 : 0);
        // ears by character
        ctx.fillStyle = Kit.shade(col, -0.15);
        if (who === 0) { ctx.fillStyle = '#2a1a1a'; ctx.beginPath(); ctx.arc(-26, -34, 13, 0, Math.PI * 2); ctx.arc(26, -34, 13, 0, Math.PI * 2); ctx.fill(); ctx.fillStyle = '#e8262e'; ctx.fillRect(-30, -38, 8, 5); ctx.fillRect(22, -38, 8, 5); }
        else if (who === 1) { ctx.beginPath(); ctx.moveTo(-30, -30); ctx.lineTo(-34, -56); ctx.lineTo(-12, -40); ctx.moveTo(30, -30); ctx.lineTo(34, -56); ctx.lineTo(12, -40); ctx.fill(); }
        else if (who === 2) { ctx.beginPath(); ctx.arc(-28, -32, 12, 0, Math.PI * 2); ctx.arc(28, -32, 12, 0, Math.PI * 2); ctx.fill(); }
        else { ctx.beginPath(); ctx.arc(-38, 0, 12, 0, Math.PI * 2); ctx.arc(38, 0, 12, 0, Math.PI * 2); ctx.fill(); }
        ctx.fillStyle = col; ctx.beginPath(); ctx.arc(0, 0, 40, 0, Math.PI * 2); ctx.fill();
        if (who === 0) { ctx.fillStyle = '#2a1a1a'; ctx.beginPath(); ctx.arc(0, 0, 40, Math.PI * 1.08, Math.PI * 1.92); ctx.quadraticCurveTo(0, -22, -37, -14); ctx.fill(); }
        if (who === 3) { ctx.fillStyle = '#f6dcb8'; ctx.beginPath(); ctx.ellipse(0, 8, 28, 24, 0, 0, Math.PI * 2); ctx.fill(); }
        ctx.fillStyle = '#222';
        if (choking) { ctx.lineWidth = 3; ctx.strokeStyle = '#222'; ctx.beginPath(); ctx.moveTo(-20, -12); ctx.lineTo(-8, -4); ctx.moveTo(-20, -4); ctx.lineTo(-8, -12); ctx.moveTo(8, -12); ctx.lineTo(20, -4); ctx.moveTo(8, -4); ctx.lineTo(20, -12); ctx.stroke(); }
        else { ctx.beginPath(); ctx.arc(-14, -8, 4.5, 0, Math.PI * 2); ctx.arc(14, -8, 4.5, 0, Math.PI * 2); ctx.fill(); }
        if (who === 1) { ctx.fillStyle = '#ff7f98'; ctx.beginPath(); ctx.ellipse(0, 8, 13, 9, 0, 0, Math.PI * 2); ctx.fill(); ctx.fillStyle = '#a03050'; ctx.beginPath(); ctx.arc(-4, 8, 2.5, 0, Math.PI * 2); ctx.arc(4, 8, 2.5, 0, Math.PI * 2); ctx.fill(); }
        else if (who === 2) { ctx.fillStyle = '#222'; ctx.beginPath(); ctx.ellipse(0, 6, 6, 4, 0, 0, Math.PI * 2); ctx.fill(); }
        ctx.fillStyle = choking ? '#6a2a8a' : '#8a2030'; ctx.beginPath(); ctx.ellipse(0, 22 + chew * 0.3, 9, 4 + Math.abs(chew), 0, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = 'rgba(255,120,120,0.45)'; ctx.beginPath(); ctx.arc(-26, 10, 7, 0, Math.PI * 2); ctx.arc(26, 10, 7, 0, Math.PI * 2); ctx.fill();
        ctx.restore();
        // plate, the cake being eaten, and the stack of finished plates
        var py = y + 30, rr = mine ? 38 : 30;
        ctx.fillStyle = '#f4f0e8'; ctx.beginPath(); ctx.ellipse(x, py + 6, rr + 14, (rr + 14) * 0.38, 0, 0, Math.PI * 2); ctx.fill();
        var done = R.cakes(bitesDone);
        if (done < R.CAKES) {
            var left = 1 - (bitesDone - done * R.BITES) / R.BITES;
            ctx.fillStyle = '#b8741f'; ctx.beginPath(); ctx.moveTo(x, py); ctx.arc(x, py, rr, -Math.PI / 2, -Math.PI / 2 + Math.PI * 2 * left); ctx.closePath(); ctx.fill();
            ctx.fillStyle = '#e8a83e'; ctx.beginPath(); ctx.moveTo(x, py - 3); ctx.arc(x, py - 3, rr, -Math.PI / 2, -Math.PI / 2 + Math.PI * 2 * left); ctx.closePath(); ctx.fill();
            ctx.strokeStyle = '#b8741f'; ctx.lineWidth = 2; ctx.beginPath(); ctx.arc(x, py - 3, rr * 0.55, -Math.PI / 2, -Math.PI / 2 + Math.PI * 2 * left); ctx.stroke();
        }
        for (var s = 0; s < done; s++) {
            ctx.fillStyle = s % 2 ? '#e6e0d4' : '#f4f0e8';
            ctx.beginPath(); ctx.ellipse(x + rr + 34, py + 10 - s * 7, 18, 6, 0, 0, Math.PI * 2); ctx.fill();
        }
        if (mine) Kit.fitText(ctx, {zh: '你', en: 'You'}, x, y + 100, 80, 20, {weight: 'bold', color: '#ffe66b'});
    }
})();
