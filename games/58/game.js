// 3D拳王拳击: first-person boxing against five opponents of rising skill. Read the wind-up: a jab
// can be blocked or ducked, a hook must be ducked (a block only halves it), an uppercut must be
// blocked (ducking into it hurts more). Each opponent fights to a pattern of its own: single blows,
// combinations, feints (a wind-up pulled back, the real blow comes quicker) and counters. From the
// second bout on the guard is up between attacks: the one clean opening comes when the last blow of
// a combination misses (blocked or dodged), and a punch into the guard draws a quick counter, so
// mashing the buttons loses. Knock them out or lead when the bell rings.
// Rules in RulesBoxing (tested by rules.test.js).

var RulesBoxing = (function () {
    var FIGHT = 75, COOLDOWN = 0.32, COUNTER_WINDUP = 0.4;
    var FOES = [
        {name: {zh: '大块头波波', en: 'Big Bo'}, hp: 80, skin: '#e0ac69', trunks: '#3a86ff', hair: '#2b2b2b',
         pattern: [['jab'], ['hook'], ['jab']], style: {zh: '单拳慢攻：打他没护住的一侧', en: 'Slow single blows: hit the side he leaves open'}},
        {name: {zh: '快手小林', en: 'Quick Lin'}, hp: 90, skin: '#f1c27d', trunks: '#8ac926', hair: '#5a3825',
         pattern: [['jab', 'jab'], ['jab', 'hook'], ['jab', 'jab', 'hook']], style: {zh: '连击：整套落空后再反击', en: 'Combinations: strike back once the whole combo misses'}},
        {name: {zh: '石头吴', en: 'Stone Wu'}, hp: 100, skin: '#c68642', trunks: '#6a4c93', hair: '#111111',
         pattern: [['feint', 'upper'], ['hook'], ['feint', 'hook'], ['upper']], style: {zh: '虚晃：虚线圈是假动作，真拳紧随其后', en: 'Feints: a dashed ring is a fake, the real blow follows fast'}},
        {name: {zh: '双拳阿凯', en: 'Twin-Fist Kai'}, hp: 110, skin: '#8d5524', trunks: '#ff924c', hair: '#1b1b1b',
         pattern: [['hook', 'upper'], ['jab', 'hook', 'upper'], ['feint', 'jab', 'jab']], style: {zh: '摆拳接上勾拳：先躲再挡', en: 'Hook then uppercut: duck, then block'}},
        {name: {zh: '冠军玛拉', en: 'Champion Mara'}, hp: 120, skin: '#ffdbac', trunks: '#ff595e', hair: '#c0392b',
         pattern: [['feint', 'hook', 'upper'], ['jab', 'feint', 'upper'], ['jab', 'jab', 'hook', 'upper'], ['feint', 'feint', 'hook']],
         style: {zh: '虚实混合的长连击：看清每一拳', en: 'Long combos mixed with feints: read every blow'}}
    ];
    // Damage taken from an attack for the defence held when it lands: 0 = avoided.
    var DEFENCE = {
        jab: {none: 1, block: 0, duck: 0},
        hook: {none: 1, block: 0.5, duck: 0},
        upper: {none: 1, block: 0, duck: 1.5}
    };
    var POWER = {jab: 8, hook: 12, upper: 15};

    function windup(level) { return Math.max(0.38, 0.95 - level * 0.13); }
    function pause(level) { return Math.max(0.45, 1.6 - level * 0.25); }
    // Seconds the opponent stays open after its combination missed.
    function openTime(level) { return Math.max(0.75, 1.2 - level * 0.1); }
    function taken(kind, defence, level) { return Math.round(POWER[kind] * (1 + level * 0.12) * DEFENCE[kind][defence]); }

    function freshFoe(level) { return {state: 'idle', t: 0, wait: 1.2, guard: level ? 'both' : 'none', attack: null, feint: false, queue: [], dur: 0}; }
    function sideGuard(rng) { return rng.pick(['none', 'left', 'right']); }
    // Starts the next blow of the combination in hand (a feint looks like a hook or an uppercut).
    function nextBlow(foe, rng, level, quick) {
        var m = foe.queue.shift();
        foe.state = 'windup'; foe.t = 0; foe.guard = 'none';
        foe.feint = m === 'feint';
        foe.attack = foe.feint ? (rng() < 0.5 ? 'hook' : 'upper') : m;
        foe.dur = windup(level) * (quick ? 0.75 : 1);
    }

    // A punch with the 'left' or 'right' hand: {result: 'counter' | 'hit' | 'blocked', damage,
    // stagger, provoked}. Open after a miss or staggered: a counter (double). In the first bout the
    // guard covers one side at a time and a clean hit on a wind-up staggers; later the guard is up
    // between attacks, a punch into it is wasted and draws a quick counter, and a punch into a
    // wind-up only grazes (a feint's wind-up is a trap: it is guarded).
    function punch(side, foe, level) {
        if (foe.state === 'open' || foe.state === 'stagger') return {result: 'counter', damage: 10, stagger: false, provoked: false};
        if (foe.state === 'windup' && !foe.feint) {
            return level === 0 ? {result: 'hit', damage: 6, stagger: true, provoked: false} : {result: 'hit', damage: 2, stagger: false, provoked: false};
        }
        if (foe.state === 'idle' && level === 0 && foe.guard !== 'both' && foe.guard !== side) return {result: 'hit', damage: 6, stagger: false, provoked: false};
        return {result: 'blocked', damage: level === 0 ? 1 : 0, stagger: false, provoked: level > 0};
    }
    // A punch into the guard: an opponent between attacks answers at once with a quick jab.
    function provoke(foe) {
        if (foe.state !== 'idle' && foe.state !== 'recover') return false;
        foe.queue = ['jab'];
        foe.state = 'windup'; foe.t = 0; foe.guard = 'none'; foe.feint = false; foe.attack = 'jab'; foe.dur = COUNTER_WINDUP;
        return true;
    }

    // Advances the opponent by dt: returns the attack that lands now (or null). The game then
    // tells how it went through resolve().
    function foeStep(foe, dt, rng, level) {
        foe.t += dt;
        if (foe.state === 'idle') {
            if (level === 0 && rng() < dt * 0.8) foe.guard = sideGuard(rng);
            if (foe.t >= foe.wait) {
                foe.queue = rng.pick(FOES[level].pattern).slice();
                nextBlow(foe, rng, level, false);
            }
        } else if (foe.state === 'windup' && foe.t >= foe.dur) {
            if (foe.feint) {
                // pulled back: the real blow comes at once, quicker
                if (!foe.queue.length) foe.queue = ['jab'];
                nextBlow(foe, rng, level, true);
                return null;
            }
            return foe.attack;
        } else if ((foe.state === 'recover' && foe.t >= 0.5) || (foe.state === 'open' && foe.t >= openTime(level)) || (foe.state === 'stagger' && foe.t >= 0.7)) {
            foe.state = 'idle'; foe.t = 0; foe.wait = pause(level) * (0.6 + rng() * 0.8);
            foe.guard = level ? 'both' : sideGuard(rng);
        }
        return null;
    }
    // After a blow landed (avoided or not): the combination goes on, or it ends open (the last blow
    // missed) or guarded (it hit).
    function resolve(foe, avoided, rng, level) {
        if (foe.queue.length) { nextBlow(foe, rng, level, true); return; }
        foe.state = avoided ? 'open' : 'recover';
        foe.t = 0;
        foe.guard = avoided ? 'none' : 'both';
    }

    // A bout: {level, hp, foeHp, t, cool, foe}. tick() runs it for dt with the defence held and
    // returns what happened ({attack, damage, defence} when a blow landed); throwPunch() is a punch.
    function bout(level) { return {level: level, hp: 100, foeHp: FOES[level].hp, t: 0, cool: 0, foe: freshFoe(level)}; }
    function tick(b, dt, rng, defence) {
        b.t += dt;
        b.cool = Math.max(0, b.cool - dt);
        var attack = foeStep(b.foe, dt, rng, b.level);
        if (!attack) return null;
        var dmg = taken(attack, defence, b.level);
        b.hp = Math.max(0, b.hp - dmg);
        resolve(b.foe, dmg === 0, rng, b.level);
        return {attack: attack, damage: dmg, defence: defence};
    }
    function throwPunch(b, side, defence) {
        if (b.cool > 0 || defence !== 'none') return null;
        b.cool = COOLDOWN;
        var res = punch(side, b.foe, b.level);
        b.foeHp = Math.max(0, b.foeHp - res.damage);
        if (res.stagger) { b.foe.state = 'stagger'; b.foe.t = 0; b.foe.queue = []; }
        if (res.provoked) provoke(b.foe);
        return res;
    }
    // The result at the bell: the one with more of their strength left wins.
    function onPoints(b) { return b.hp / 100 > b.foeHp / FOES[b.level].hp; }

    return {FIGHT: FIGHT, COOLDOWN: COOLDOWN, FOES: FOES, DEFENCE: DEFENCE, windup: windup, openTime: openTime, taken: taken,
            punch: punch, provoke: provoke, foeStep: foeStep, resolve: resolve, freshFoe: freshFoe, bout: bout, tick: tick,
            throwPunch: throwPunch, onPoints: onPoints};
})();

(function () {
    var R = RulesBoxing, W = 800, H = 450;
    var st, foe, hands = {left: 0, right: 0}, shake = 0, flash = null, saveAcc = 0, held = {}, banner = null, idleT = 0;

    function defence(g) {
        var block = g.keys.ArrowDown || g.keys.s, duck = g.keys.ArrowUp || g.keys.w || g.keys[' '];
        for (var id in held) { if (held[id] === 'block') block = true; if (held[id] === 'duck') duck = true; }
        return duck ? 'duck' : block ? 'block' : 'none';
    }
    function startFight(g, level) {
        st = R.bout(level);
        foe = st.foe;
        banner = {text: Kit.format({zh: '第 {n} 战：{name}', en: 'Bout {n}: {name}'}, {n: level + 1, name: Kit.t(R.FOES[level].name)}), style: R.FOES[level].style, t: 3};
        save(g);
    }
    function save(g) { g.saveRound({level: st.level, hp: st.hp, foeHp: st.foeHp, t: Math.round(st.t * 100) / 100}); }
    function endFight(g, won, how) {
        if (!won) { g.over({win: false, title: {zh: '败北', en: 'Defeated'}, detail: how}); return; }
        g.score += 500 + st.hp * 5 + Math.max(0, Math.round(R.FIGHT - st.t)) * 3;
        g.play('bell');
        if (st.level + 1 >= R.FOES.length) { g.over({win: true, title: {zh: '拳王！', en: 'Champion!'}, detail: how}); return; }
        startFight(g, st.level + 1);
    }
    function throwPunch(g, side) {
        var res = R.throwPunch(st, side, defence(g));
        if (!res) return;
        hands[side] = 0.25;
        g.score += res.damage * 10;
        flash = {text: {counter: {zh: '反击！', en: 'Counter!'}, hit: {zh: '击中', en: 'Hit'}, blocked: res.provoked ? {zh: '被挡，小心反击', en: 'Blocked: counter coming'} : {zh: '被挡', en: 'Blocked'}}[res.result], t: 0.5, side: side, good: res.result !== 'blocked'};
        g.play(res.result === 'blocked' ? 'block' : 'punch');
        if (st.foeHp <= 0) endFight(g, true, {zh: '击倒获胜', en: 'Won by knockout'});
    }

    function drawFoe(ctx, cx, cy, sc, f, t) {
        var lvl = R.FOES[st ? st.level : 0], lean = 0, armL = 0, armR = 0, hi = 0;
        if (f && f.state === 'windup') {
            var k = Math.min(1, f.t / (f.dur || R.windup(st.level)));
            if (f.attack === 'jab') armL = -k * 40; else if (f.attack === 'hook') { armR = k * 90; lean = -k * 20; } else hi = k * 70;
        } else if (f && (f.state === 'recover' || f.state === 'open')) { lean = 10; }
        ctx.save();
        ctx.translate(cx + lean * sc, cy);
        ctx.scale(sc, sc);
        var breathe = Math.sin(t * 3) * 3;
        // Legs and trunks, chest, head, gloves (guard positions show where punches are blocked).
        ctx.fillStyle = Kit.shade(lvl.skin, -0.1); ctx.fillRect(-70, 120, 50, 160); ctx.fillRect(20, 120, 50, 160);
        Kit.fillRoundRect(ctx, -85, 60, 170, 90, 20, lvl.trunks);
        ctx.fillStyle = '#ffffff'; ctx.fillRect(-85, 60, 170, 12);
        Kit.fillRoundRect(ctx, -100, -120 + breathe, 200, 190, 60, lvl.skin);
        ctx.fillStyle = Kit.shade(lvl.skin, -0.15); ctx.fillRect(-4, -80 + breathe, 8, 110);
        ctx.fillStyle = lvl.skin; ctx.beginPath(); ctx.ellipse(0, -185 + breathe, 62, 74, 0, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = lvl.hair; ctx.beginPath(); ctx.ellipse(0, -228 + breathe, 60, 34, 0, Math.PI, 0); ctx.fill();
        ctx.fillStyle = '#222'; ctx.fillRect(-28, -195 + breathe, 14, 8); ctx.fillRect(14, -195 + breathe, 14, 8);
        ctx.fillStyle = Kit.shade(lvl.skin, -0.3); ctx.fillRect(-18, -150 + breathe, 36, 6);
        var glove = '#d62828', gy = -120;
        var gl = {x: -95, y: gy}, gr = {x: 95, y: gy};
        if (f) {
            if (f.guard === 'left' || f.guard === 'both') gl = {x: -50, y: -190};   // guards the side the player's left hand hits
            if (f.guard === 'right' || f.guard === 'both') gr = {x: 50, y: -190};
            if (f.state === 'windup') { gl.y += armL; gr.x += armR; gl.y += hi; gr.y += hi; }
            if (f.state === 'recover') { var reach = Math.max(0, 1 - f.t / 0.25); if (f.attack === 'jab') gl = {x: 0, y: -150 + 60 * reach, big: reach}; else if (f.attack === 'hook') gr = {x: 40 - 60 * reach, y: -160, big: reach}; else gr = {x: 20, y: -260 + 60 * reach, big: reach}; }
            if (f.state === 'stagger' || f.state === 'open') { gl = {x: -130, y: -60}; gr = {x: 130, y: -60}; }
        }
        [gl, gr].forEach(function (g) {
            var r = 48 * (1 + (g.big || 0) * 0.8);
            ctx.fillStyle = glove; ctx.beginPath(); ctx.arc(g.x, g.y, r, 0, Math.PI * 2); ctx.fill();
            ctx.fillStyle = '#f8f8f8'; ctx.fillRect(g.x - r * 0.6, g.y + r * 0.55, r * 1.2, r * 0.3);
        });
        if (f && f.state === 'windup') {
            // A real blow glows yellow; a feint shows a pale dashed ring (it will be pulled back).
            var mark = f.attack === 'jab' ? gl : f.attack === 'hook' ? gr : {x: 0, y: gy + hi};
            if (f.feint) { ctx.strokeStyle = 'rgba(200,230,255,0.75)'; ctx.setLineDash([14, 12]); ctx.lineWidth = 7; }
            else { ctx.strokeStyle = Kit.rgba('#ffd23f', 0.6 + 0.4 * Math.sin(t * 30)); ctx.lineWidth = 10; }
            ctx.beginPath(); ctx.arc(mark.x, mark.y, 62, 0, Math.PI * 2); ctx.stroke();
            ctx.setLineDash([]);
        }
        if (f && (f.state === 'open' || f.state === 'stagger')) {
            ctx.strokeStyle = Kit.rgba('#4ade80', 0.55 + 0.35 * Math.sin(t * 20)); ctx.lineWidth = 12;
            ctx.beginPath(); ctx.ellipse(0, -185, 84, 96, 0, 0, Math.PI * 2); ctx.stroke();
        }
        ctx.restore();
    }
    function drawGlove(ctx, x, y, r, right) {
        ctx.fillStyle = '#1d4ed8'; ctx.beginPath(); ctx.arc(x, y, r, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#3b82f6'; ctx.beginPath(); ctx.arc(x + (right ? -r * 0.3 : r * 0.3), y - r * 0.3, r * 0.45, 0, Math.PI * 2); ctx.fill();
        ctx.fillStyle = '#f8f8f8'; ctx.fillRect(x - r * 0.7, y + r * 0.6, r * 1.4, r * 0.4);
    }
    // A text over the ring on a dark backing of its own (the crowd, the gloves and the red flash of
    // a blow taken are busy and bright behind it).
    function tag(ctx, text, x, y, w, size, opts) {
        var l = Kit.layoutText(ctx, text, w, size, opts), tw = 0, a = opts.align || 'center';
        l.lines.forEach(function (line) { tw = Math.max(tw, ctx.measureText(line).width); });
        var pad = l.size * 0.35, x0 = a === 'left' ? x : a === 'right' ? x - tw : x - tw / 2;
        Kit.fillRoundRect(ctx, x0 - pad, y - l.height / 2 - pad * 0.3, tw + 2 * pad, l.height + pad * 0.6, pad, 'rgba(20,13,31,0.9)');
        Kit.fitText(ctx, text, x, y, w, size, opts);
    }
    function bar(ctx, x, y, w, frac, col, label, right) {
        Kit.fillRoundRect(ctx, x, y, w, 18, 9, Kit.rgba('#000000', 0.5));
        var fw = Math.max(0, w * frac);
        if (fw > 2) Kit.fillRoundRect(ctx, right ? x + w - fw : x, y, fw, 18, 9, col);
        tag(ctx, label, right ? x + w - 6 : x + 6, y + 34, w - 12, 19, {align: right ? 'right' : 'left', weight: 'bold', color: '#ffffff'});
    }

    var game = Kit.game({
        id: 'game58',
        resumePaused: true,
        title: {zh: '3D拳王拳击', en: 'Ring King 3D'},
        subtitle: {zh: '挡刺拳和上勾拳，躲摆拳；虚晃别上当，对手落空才有破绽', en: 'Block jabs and uppercuts, duck hooks; strike when their combo misses'},
        controls: {zh: '←→ 出拳  ↓ 格挡  ↑/空格 下躲  触摸：点两侧，按住下/上方', en: '←→ punch  ↓ block  ↑/Space duck  tap sides, hold low/high'},
        width: W, height: H,
        lazy: true,
        background: '#140d1f', accent: '#ffd23f', panel: '#2a1838',
        sounds: {punch: Kit.sfx.hit, block: Kit.sfx.click, hurt: Kit.sfx.boom, dodge: Kit.sfx.move, bell: {freq: 1200, to: 1150, dur: 0.6, wave: 'triangle', vol: 0.35},
                 win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { held = {}; startFight(this, 0); },
        restore: function (d) {
            if (!d || !(d.level >= 0 && d.level < R.FOES.length && d.level % 1 === 0) || !(d.hp > 0 && d.hp <= 100) || !(d.foeHp > 0 && d.foeHp < 1000) ||
                !(d.t >= 0 && d.t < R.FIGHT)) return false;
            startFight(this, d.level);
            // (an older round may hold more strength than today's opponent has)
            st.hp = d.hp; st.foeHp = Math.min(d.foeHp, R.FOES[d.level].hp); st.t = d.t;
            return true;
        },
        update: function (dt) {
            var g = this;
            idleT += dt;
            hands.left = Math.max(0, hands.left - dt); hands.right = Math.max(0, hands.right - dt);
            shake = Math.max(0, shake - dt);
            if (flash) { flash.t -= dt; if (flash.t <= 0) flash = null; }
            if (banner) { banner.t -= dt; if (banner.t <= 0) banner = null; }
            var landed = R.tick(st, dt, g.rng, defence(g));
            if (landed) {
                var def = landed.defence, dmg = landed.damage;
                if (dmg > 0) {
                    shake = 0.3; g.play('hurt');
                    flash = {text: {zh: '中拳 -' + dmg, en: 'Hit -' + dmg}, t: 0.6, bad: true};
                    if (st.hp <= 0) { endFight(g, false, {zh: '被击倒了', en: 'Knocked out'}); return; }
                } else { g.play(def === 'duck' ? 'dodge' : 'block'); flash = {text: def === 'duck' ? {zh: '躲开了', en: 'Dodged'} : {zh: '挡住了', en: 'Blocked'}, t: 0.5, good: true}; }
            }
            if (st.t >= R.FIGHT) {
                var won = R.onPoints(st);
                endFight(g, won, won ? {zh: '点数获胜', en: 'Won on points'} : {zh: '点数落败', en: 'Lost on points'});
                return;
            }
            saveAcc += dt;
            if (saveAcc > 1) { saveAcc = 0; save(g); }
        },
        idle: function (dt) { idleT += dt; },
        onKey: function (k) {
            if (k === 'ArrowLeft' || k === 'a') throwPunch(this, 'left');
            if (k === 'ArrowRight' || k === 'd') throwPunch(this, 'right');
        },
        onPointerDown: function (p) {
            if (p.x < W * 0.3) throwPunch(this, 'left');
            else if (p.x > W * 0.7) throwPunch(this, 'right');
            else { held = {}; held[p.id] = p.y > H * 0.55 ? 'block' : 'duck'; }
        },
        onPointerUp: function () { held = {}; },
        onPause: function () { held = {}; },
        draw: function (ctx) {
            if (this.state === 'play') this.invalidate(); // every frame while playing; screens only on change
            var def = st && this.state === 'play' ? defence(this) : 'none', dy = def === 'duck' ? 70 : 0, sx = shake > 0 ? Math.sin(shake * 80) * 10 : 0;
            ctx.fillStyle = '#140d1f'; ctx.fillRect(0, 0, W, H);
            ctx.save();
            ctx.translate(sx, -dy * 0.4);
            // Crowd, lights, the ring floor and ropes in perspective.
            for (var i = 0; i < 70; i++) { ctx.fillStyle = Kit.hsl((i * 47) % 360, 40, 25 + (i % 3) * 6); ctx.beginPath(); ctx.arc((i * 97) % W + 10, 60 + (i % 5) * 22, 12, 0, Math.PI * 2); ctx.fill(); }
            ctx.fillStyle = Kit.rgba('#fff3b0', 0.08); ctx.beginPath(); ctx.moveTo(W / 2 - 60, 0); ctx.lineTo(W / 2 + 60, 0); ctx.lineTo(W / 2 + 300, H); ctx.lineTo(W / 2 - 300, H); ctx.fill();
            ctx.fillStyle = '#2f6db5'; ctx.beginPath(); ctx.moveTo(W * 0.22, 200); ctx.lineTo(W * 0.78, 200); ctx.lineTo(W + 200, H + 60); ctx.lineTo(-200, H + 60); ctx.fill();
            ctx.fillStyle = '#3b82c4'; ctx.beginPath(); ctx.moveTo(W * 0.3, 230); ctx.lineTo(W * 0.7, 230); ctx.lineTo(W * 0.85, 330); ctx.lineTo(W * 0.15, 330); ctx.fill();
            ['#e63946', '#f1faee', '#457b9d'].forEach(function (c, k) {
                ctx.strokeStyle = c; ctx.lineWidth = 4;
                ctx.beginPath(); ctx.moveTo(-50, 240 - k * 40); ctx.lineTo(W * 0.22, 160 - k * 26); ctx.lineTo(W * 0.78, 160 - k * 26); ctx.lineTo(W + 50, 240 - k * 40); ctx.stroke();
            });
            ctx.fillStyle = '#cfcfcf'; ctx.fillRect(W * 0.22 - 5, 100, 10, 102); ctx.fillRect(W * 0.78 - 5, 100, 10, 102);
            var near = foe && (foe.state === 'windup' || foe.state === 'recover') ? 0.08 : 0;
            drawFoe(ctx, W / 2, 300, 0.62 + near, st && this.state === 'play' ? foe : null, idleT);
            ctx.restore();
            // The player's gloves: guard low, punch out, raised together to block.
            var lx = 170, rx = W - 170, gy = H - 40, gr = 70;
            if (def === 'block') { lx = W / 2 - 70; rx = W / 2 + 70; gy = H - 150; }
            var pl = hands.left / 0.25, pr = hands.right / 0.25;
            drawGlove(ctx, Kit.lerp(lx, W / 2 - 40, pl), gy - pl * 180 + dy * 0.5, gr * (1 - pl * 0.45), false);
            drawGlove(ctx, Kit.lerp(rx, W / 2 + 40, pr), gy - pr * 180 + dy * 0.5, gr * (1 - pr * 0.45), true);
            if (!st) return;
            bar(ctx, 16, 14, 300, st.hp / 100, '#4ade80', Kit.t({zh: '你', en: 'You'}), false);
            bar(ctx, W - 316, 14, 300, st.foeHp / R.FOES[st.level].hp, '#f87171', Kit.t(R.FOES[st.level].name), true);
            Kit.fillRoundRect(ctx, W / 2 - 44, 8, 88, 34, 10, Kit.rgba('#000000', 0.5));
            Kit.fitText(ctx, String(Math.max(0, Math.ceil(R.FIGHT - st.t))), W / 2, 26, 80, 24, {weight: 'bold', color: '#ffd23f'});
            tag(ctx, Kit.format({zh: '第 {n}/5 战', en: 'Bout {n}/5'}, {n: st.level + 1}), W / 2, 60, 160, 18, {color: '#ffffff'});
            if (flash) tag(ctx, Kit.t(flash.text), W / 2, H * 0.42, 300, 34, {weight: 'bold', color: flash.bad ? '#ff7b7b' : flash.good ? '#ffd23f' : '#ffffff'});
            if (banner) { // stays whole until it goes: a fading text would melt into the crowd
                Kit.fillRoundRect(ctx, W * 0.08, H * 0.3 - 34, W * 0.84, 104, 18, Kit.rgba('#140d1f', 0.9));
                Kit.fitText(ctx, banner.text, W / 2, H * 0.3, W * 0.8, 36, {weight: 'bold', color: '#ffffff'});
                Kit.fitText(ctx, banner.style, W / 2, H * 0.3 + 44, W * 0.8, 24, {weight: 'bold', color: '#ffd23f'});
            }
            if (shake > 0) { ctx.fillStyle = Kit.rgba('#ff0000', shake * 0.5); ctx.fillRect(0, 0, W, H); }
        }
    });
    // The bout as it stands, for a look from the console.
    game.peek = function () { return st; };
})();
