// 维京战争: a side-view lane battle. Raiders come in waves from the right towards the longhouse;
// spend the silver that flows in on vikings (axemen, shield bearers, archers, berserkers) who march
// out and fight. Blow the horn now and then to make every viking charge. Hold out through each
// saga's waves (the last brings their chief); five sagas in all. Rules in RulesViking.

var RulesViking = (function () {
    var W = 800, HOUSE_X = 90, CAMP_X = 770, HOUSE_HP = 300, HORN_TIME = 5, HORN_WAIT = 30, SAGAS = 5;
    var KINDS = {
        axe:     {side: 'v', cost: 30, hp: 60,  dmg: 12, range: 22,  speed: 42, rate: 1.0, bounty: 0},
        shield:  {side: 'v', cost: 45, hp: 160, dmg: 5,  range: 22,  speed: 30, rate: 1.0, bounty: 0},
        archer:  {side: 'v', cost: 40, hp: 35,  dmg: 9,  range: 170, speed: 36, rate: 1.3, bounty: 0},
        berserk: {side: 'v', cost: 85, hp: 95,  dmg: 26, range: 22,  speed: 62, rate: 0.8, bounty: 0},
        raider:  {side: 'r', hp: 55,  dmg: 10, range: 22,  speed: 34, rate: 1.0, bounty: 12},
        slinger: {side: 'r', hp: 30,  dmg: 8,  range: 150, speed: 32, rate: 1.4, bounty: 14},
        troll:   {side: 'r', hp: 260, dmg: 22, range: 26,  speed: 20, rate: 1.6, bounty: 40},
        chief:   {side: 'r', hp: 520, dmg: 30, range: 26,  speed: 22, rate: 1.2, bounty: 120}
    };
    var TRAIN = ['axe', 'shield', 'archer', 'berserk'];

    function wavesIn(saga) { return 3 + saga; }
    // Wave n (0-based) of a saga: the raiders it brings, strongest last; the saga's last wave brings the chief.
    function wave(saga, n) {
        var size = 3 + saga + n * 2, list = [];
        for (var i = 0; i < size; i++) {
            var k = 'raider';
            if (i % 4 === 3) k = 'slinger';
            if ((saga >= 1 && i === size - 1 && n >= 1) || (saga >= 3 && i % 6 === 5)) k = 'troll';
            list.push(k);
        }
        if (n === wavesIn(saga) - 1) list.push('chief');
        return list;
    }
    function unit(kind, x, scale) {
        var k = KINDS[kind], s = k.side === 'r' ? (scale || 1) : 1;
        return {kind: kind, side: k.side, x: x, hp: Math.round(k.hp * s), max: Math.round(k.hp * s), cd: 0, hit: 0};
    }
    function foeScale(saga) { return 1 + saga * 0.18; }
    // Buying a viking: needs the silver; returns the new unit or null.
    function train(state, kind) {
        var k = KINDS[kind];
        if (!k || k.side !== 'v' || state.silver < k.cost) return null;
        state.silver -= k.cost;
        var u = unit(kind, HOUSE_X + 20);
        state.units.push(u);
        return u;
    }
    // The nearest enemy ahead of u within its range (vikings look right, raiders left).
    function target(u, units) {
        var k = KINDS[u.kind], best = null, bd = Infinity;
        units.forEach(function (o) {
            if (o.side === u.side || o.hp <= 0) return;
            var d = u.side === 'v' ? o.x - u.x : u.x - o.x;
            if (d >= -10 && d <= k.range && d < bd) { bd = d; best = o; }
        });
        return best;
    }
    // One step of the battle: units fight what is in range, walk otherwise; raiders at the door hit
    // the longhouse. Returns {killed: [units], houseHit, shots: [{from, to}]}.
    function step(state, dt) {
        var out = {killed: [], houseHit: 0, shots: []}, horn = state.horn > 0;
        state.units.forEach(function (u) {
            if (u.hp <= 0) return;
            var k = KINDS[u.kind], boost = horn && u.side === 'v' ? 1.6 : 1;
            u.cd = Math.max(0, u.cd - dt);
            u.hit = Math.max(0, u.hit - dt);
            var t = target(u, state.units);
            if (t) {
                if (u.cd === 0) {
                    t.hp -= Math.round(k.dmg * boost * (u.side === 'r' ? state.scale : 1));
                    t.hit = 0.15;
                    u.cd = k.rate / boost;
                    if (k.range > 60) out.shots.push({from: u.x, to: t.x, side: u.side});
                }
            } else if (u.side === 'r' && u.x <= HOUSE_X + 30) {
                if (u.cd === 0) { state.house -= Math.round(k.dmg * state.scale); out.houseHit += 1; u.cd = k.rate; }
            } else {
                u.x += (u.side === 'v' ? 1 : -1) * k.speed * boost * dt;
                if (u.side === 'v') u.x = Math.min(u.x, CAMP_X - 40);
                if (u.side === 'r') u.x = Math.max(u.x, HOUSE_X + 30);
            }
        });
        state.units = state.units.filter(function (u) {
            if (u.hp > 0) return true;
            out.killed.push(u);
            if (u.side === 'r') state.silver += KINDS[u.kind].bounty;
            return false;
        });
        return out;
    }
    function income(saga) { return 7 + saga; }
    return {W: W, HOUSE_X: HOUSE_X, CAMP_X: CAMP_X, HOUSE_HP: HOUSE_HP, HORN_TIME: HORN_TIME, HORN_WAIT: HORN_WAIT, SAGAS: SAGAS,
            KINDS: KINDS, TRAIN: TRAIN, wavesIn: wavesIn, wave: wave, unit: unit, foeScale: foeScale, train: train, target: target,
            step: step, income: income};
})();

(function () {
    var R = RulesViking, W = R.W, H = 450, GROUND = 340;
    var st, shots = [], saveAcc = 0, banner = null, idleT = 0, buttons = [];
    var NAMES = {axe: {zh: '斧手', en: 'Axeman'}, shield: {zh: '盾卫', en: 'Shield'}, archer: {zh: '弓手', en: 'Archer'}, berserk: {zh: '狂战士', en: 'Berserker'}};

    function startSaga(g, saga) {
        st.saga = saga; st.wave = 0; st.spawn = []; st.next = 6; st.units = []; st.house = R.HOUSE_HP;
        st.scale = R.foeScale(saga); st.silver = Math.max(st.silver || 0, 60);
        banner = {text: Kit.format({zh: '第 {n} 章传奇', en: 'Saga {n}'}, {n: saga + 1}), t: 2.5};
        save(g);
    }
    function save(g) { g.saveRound(st); }
    function buy(g, i) {
        var kind = R.TRAIN[i];
        if (!kind) return;
        if (R.train(st, kind)) { g.play('train'); save(g); } else g.play('nope');
    }
    function horn(g) {
        if (st.hornWait > 0) return;
        st.horn = R.HORN_TIME; st.hornWait = R.HORN_WAIT;
        g.play('horn');
    }

    function drawFigure(ctx, u, t) {
        var x = u.x, y = u.y || GROUND, k = R.KINDS[u.kind], big = u.kind === 'troll' ? 1.6 : u.kind === 'chief' ? 1.35 : 1;
        var walk = Math.sin(t * 9 + x) * 4, dir = u.side === 'v' ? 1 : -1;
        ctx.save();
        ctx.translate(x, y);
        ctx.scale(dir * big, big);
        var skin = u.kind === 'troll' ? '#7fa35b' : '#f0c8a0';
        var coat = {axe: '#2f6fb3', shield: '#3a5a7a', archer: '#3f8f5a', berserk: '#b33a3a', raider: '#4a4a52', slinger: '#5b4a3a', troll: '#5d7a43', chief: '#2b2b33'}[u.kind];
        ctx.fillStyle = '#3a2a1e'; ctx.fillRect(-7, -14 + walk * 0.3, 5, 14); ctx.fillRect(2, -14 - walk * 0.3, 5, 14);
        Kit.fillRoundRect(ctx, -9, -34, 18, 22, 5, coat);
        ctx.fillStyle = skin; ctx.beginPath(); ctx.arc(0, -41, 7, 0, Math.PI * 2); ctx.fill();
        if (u.side === 'v') {
            ctx.fillStyle = '#9aa3ad'; ctx.beginPath(); ctx.arc(0, -43, 7.5, Math.PI, 0); ctx.fill();
            ctx.fillStyle = '#f3e9d2'; ctx.beginPath(); ctx.moveTo(-7, -45); ctx.lineTo(-11, -53); ctx.lineTo(-5, -47); ctx.fill(); ctx.beginPath(); ctx.moveTo(7, -45); ctx.lineTo(11, -53); ctx.lineTo(5, -47); ctx.fill();
            ctx.fillStyle = '#d9a05b'; ctx.fillRect(-6, -37, 12, 5);
        } else if (u.kind !== 'troll') {
            ctx.fillStyle = '#6b6b6b'; ctx.beginPath(); ctx.arc(0, -44, 8, Math.PI, 0); ctx.fill();
            ctx.fillStyle = '#222'; ctx.fillRect(-6, -43, 12, 3);
        } else { ctx.fillStyle = '#3f5a2b'; ctx.fillRect(-3, -52, 6, 5); }
        // Weapons.
        if (u.kind === 'shield' || u.kind === 'raider' || u.kind === 'chief') { ctx.fillStyle = u.side === 'v' ? '#c0392b' : '#3b3b3b'; ctx.beginPath(); ctx.arc(10, -24, 10, 0, Math.PI * 2); ctx.fill(); ctx.fillStyle = '#f1c40f'; ctx.beginPath(); ctx.arc(10, -24, 3, 0, Math.PI * 2); ctx.fill(); }
        if (u.kind === 'axe' || u.kind === 'berserk' || u.kind === 'chief' || u.kind === 'raider') {
            var swing = u.cd > 0 ? (1 - u.cd / k.rate) * 1.5 : 0;
            ctx.save(); ctx.translate(6, -30); ctx.rotate(-0.6 + swing);
            ctx.fillStyle = '#6b4a2a'; ctx.fillRect(0, -3, 18, 3);
            ctx.fillStyle = '#cfd6dd'; ctx.beginPath(); ctx.moveTo(16, -8); ctx.lineTo(23, -6); ctx.lineTo(23, 4); ctx.lineTo(16, 2); ctx.fill();
            ctx.restore();
        }
        if (u.kind === 'archer' || u.kind === 'slinger') { ctx.strokeStyle = '#8b5a2b'; ctx.lineWidth = 2; ctx.beginPath(); ctx.arc(8, -28, 11, -1.3, 1.3); ctx.stroke(); }
        if (u.kind === 'troll') { ctx.fillStyle = '#6b4a2a'; ctx.fillRect(8, -40, 6, 30); ctx.fillRect(4, -46, 14, 10); }
        ctx.restore();
        if (u.hit > 0) { ctx.fillStyle = Kit.rgba('#ffffff', 0.6); ctx.beginPath(); ctx.arc(x, y - 28 * big, 12 * big, 0, Math.PI * 2); ctx.fill(); }
        if (u.hp < u.max) {
            ctx.fillStyle = '#222'; ctx.fillRect(x - 12, y - 64 * big, 24, 4);
            ctx.fillStyle = u.side === 'v' ? '#4ade80' : '#f87171'; ctx.fillRect(x - 12, y - 64 * big, 24 * u.hp / u.max, 4);
        }
    }
    function drawHouse(ctx, hp) {
        var x = R.HOUSE_X;
        ctx.fillStyle = '#6b4a2a'; ctx.fillRect(x - 80, GROUND - 70, 120, 70);
        ctx.fillStyle = '#4a3220'; for (var i = 0; i < 6; i++) ctx.fillRect(x - 78 + i * 20, GROUND - 70, 3, 70);
        ctx.fillStyle = '#3a2415'; ctx.beginPath(); ctx.moveTo(x - 96, GROUND - 66); ctx.lineTo(x - 20, GROUND - 120); ctx.lineTo(x + 56, GROUND - 66); ctx.fill();
        ctx.strokeStyle = '#d9a05b'; ctx.lineWidth = 4; ctx.beginPath(); ctx.moveTo(x - 20, GROUND - 120); ctx.quadraticCurveTo(x - 40, GROUND - 140, x - 30, GROUND - 146); ctx.moveTo(x - 20, GROUND - 120); ctx.quadraticCurveTo(x, GROUND - 140, x - 10, GROUND - 146); ctx.stroke();
        ctx.fillStyle = '#2a1a10'; ctx.fillRect(x + 8, GROUND - 40, 20, 40);
        ctx.fillStyle = '#222'; ctx.fillRect(x - 70, GROUND - 136, 100, 8);
        ctx.fillStyle = hp > R.HOUSE_HP * 0.3 ? '#4ade80' : '#f87171'; ctx.fillRect(x - 70, GROUND - 136, 100 * Math.max(0, hp) / R.HOUSE_HP, 8);
    }
    function drawCamp(ctx) {
        var x = R.CAMP_X;
        [[-50, 0.8], [0, 1]].forEach(function (c) {
            ctx.fillStyle = '#5a4a3a'; ctx.beginPath(); ctx.moveTo(x + c[0] - 30 * c[1], GROUND); ctx.lineTo(x + c[0], GROUND - 60 * c[1]); ctx.lineTo(x + c[0] + 30 * c[1], GROUND); ctx.fill();
            ctx.fillStyle = '#2b221a'; ctx.beginPath(); ctx.moveTo(x + c[0] - 8, GROUND); ctx.lineTo(x + c[0], GROUND - 20); ctx.lineTo(x + c[0] + 8, GROUND); ctx.fill();
        });
        ctx.fillStyle = '#444'; ctx.fillRect(x - 20, GROUND - 100, 3, 40);
        ctx.fillStyle = '#8b1e1e'; ctx.fillRect(x - 17, GROUND - 100, 22, 14);
    }

    Kit.game({
        id: 'game1',
        resumePaused: true,
        title: {zh: '维京战争', en: 'Viking War'},
        subtitle: {zh: '用银币训练维京战士，击退一波波来袭的强盗，守住长屋', en: 'Spend silver on vikings, beat back the raiders wave after wave, keep the longhouse standing'},
        controls: {zh: '1-4/点击按钮：训练战士  H/号角按钮：冲锋  P：暂停  R：重来  M：声音', en: '1–4/click a button: train  H/horn button: charge  P: pause  R: restart  M: sound'},
        width: W, height: H,
        lazy: true,
        background: '#1b2336', accent: '#d9a05b', panel: '#2a3450',
        sounds: {train: Kit.sfx.click, nope: {freq: 140, dur: 0.12, wave: 'square', vol: 0.2}, hit: Kit.sfx.hit, horn: {freq: 220, to: 200, dur: 0.8, wave: 'saw', vol: 0.25},
                 wave: Kit.sfx.move, house: Kit.sfx.boom, saga: Kit.sfx.win, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () { st = {silver: 60, horn: 0, hornWait: 0, kills: 0}; shots = []; startSaga(this, 0); },
        restore: function (d) {
            if (!d || !(d.saga >= 0 && d.saga < R.SAGAS) || !(d.wave >= 0 && d.wave <= R.wavesIn(d.saga)) || !(d.house > 0) || !(d.silver >= 0) ||
                !Array.isArray(d.units) || !Array.isArray(d.spawn) || ![d.next, d.horn, d.hornWait, d.scale, d.kills].every(isFinite)) return false;
            var ok = d.units.every(function (u) { return u && R.KINDS[u.kind] && isFinite(u.x) && u.hp > 0 && isFinite(u.cd); }) &&
                d.spawn.every(function (k) { return R.KINDS[k] && R.KINDS[k].side === 'r'; });
            if (!ok) return false;
            st = d;
            shots = [];
            return true;
        },
        update: function (dt) {
            var g = this;
            idleT += dt;
            if (banner) { banner.t -= dt; if (banner.t <= 0) banner = null; }
            st.silver += R.income(st.saga) * dt;
            st.horn = Math.max(0, st.horn - dt);
            st.hornWait = Math.max(0, st.hornWait - dt);
            // The next wave marches out when its time comes; its raiders leave the camp one by one.
            st.next -= dt;
            if (st.next <= 0 && st.wave < R.wavesIn(st.saga) && !st.spawn.length) {
                st.spawn = R.wave(st.saga, st.wave);
                st.wave++;
                st.next = 22;
                st.gap = 0;
                banner = {text: Kit.format({zh: '第 {n}/{m} 波来袭', en: 'Wave {n}/{m}'}, {n: st.wave, m: R.wavesIn(st.saga)}), t: 1.5};
                g.play('wave');
            }
            st.gap = (st.gap || 0) - dt;
            if (st.spawn.length && st.gap <= 0) {
                st.units.push(R.unit(st.spawn.shift(), R.CAMP_X - 20, st.scale));
                st.gap = 1.1;
            }
            var out = R.step(st, dt);
            out.shots.forEach(function (s) { shots.push({from: s.from, to: s.to, side: s.side, t: 0}); });
            out.killed.forEach(function (u) { if (u.side === 'r') { st.kills++; g.score += R.KINDS[u.kind].bounty * 5; } });
            if (out.killed.length) g.play('hit');
            if (out.houseHit) g.play('house');
            if (st.house <= 0) {
                g.over({win: false, title: {zh: '长屋失守', en: 'The longhouse fell'}, detail: Kit.format({zh: '第 {s} 章，击败 {k} 个强盗', en: 'Saga {s}, {k} raiders beaten'}, {s: st.saga + 1, k: st.kills})});
                return;
            }
            var raiders = st.units.some(function (u) { return u.side === 'r'; });
            if (st.wave >= R.wavesIn(st.saga) && !st.spawn.length && !raiders) {
                g.score += 300 * (st.saga + 1) + Math.round(st.house);
                g.play('saga');
                if (st.saga + 1 >= R.SAGAS) { g.over({win: true, title: {zh: '英灵殿在召唤！', en: 'A saga for the ages!'}, detail: Kit.format({zh: '击败 {k} 个强盗', en: '{k} raiders beaten'}, {k: st.kills})}); return; }
                startSaga(g, st.saga + 1);
                return;
            }
            // Once a wave is beaten the next one comes sooner.
            if (!raiders && !st.spawn.length && st.next > 6) st.next = 6;
            shots.forEach(function (s) { s.t += dt; });
            shots = shots.filter(function (s) { return s.t < 0.3; });
            saveAcc += dt;
            if (saveAcc > 1) { saveAcc = 0; save(g); }
        },
        idle: function (dt) { idleT += dt; },
        onKey: function (k) {
            if (/^[1-4]$/.test(k)) buy(this, +k - 1);
            if (k === 'h' || k === ' ') horn(this);
        },
        onTap: function (p) {
            for (var i = 0; i < buttons.length; i++) {
                var b = buttons[i];
                if (p.x >= b.x && p.x <= b.x + b.w && p.y >= b.y && p.y <= b.y + b.h) { if (b.id === 'horn') horn(this); else buy(this, b.id); return; }
            }
        },
        draw: function (ctx) {
            if (this.state === 'play') this.invalidate(); // every frame while playing; screens only on change
            var sky = ctx.createLinearGradient(0, 0, 0, GROUND);
            sky.addColorStop(0, '#1b2336'); sky.addColorStop(1, '#c9735a');
            ctx.fillStyle = sky; ctx.fillRect(0, 0, W, H);
            ctx.fillStyle = '#3b4766';
            ctx.beginPath(); ctx.moveTo(0, GROUND - 60); ctx.lineTo(120, GROUND - 170); ctx.lineTo(260, GROUND - 80); ctx.lineTo(420, GROUND - 200); ctx.lineTo(600, GROUND - 90); ctx.lineTo(720, GROUND - 160); ctx.lineTo(W, GROUND - 70); ctx.lineTo(W, GROUND); ctx.lineTo(0, GROUND); ctx.fill();
            ctx.fillStyle = '#eef3f7'; ctx.beginPath(); ctx.moveTo(405, GROUND - 190); ctx.lineTo(420, GROUND - 200); ctx.lineTo(440, GROUND - 186); ctx.lineTo(425, GROUND - 180); ctx.fill();
            ctx.fillStyle = '#4b6b3a'; ctx.fillRect(0, GROUND, W, H - GROUND);
            ctx.fillStyle = '#5b7d45'; ctx.fillRect(0, GROUND, W, 6);
            drawCamp(ctx);
            drawHouse(ctx, st ? st.house : R.HOUSE_HP);
            var t = idleT;
            if (!st) {
                [['axe', 200], ['shield', 240], ['raider', 560], ['troll', 620]].forEach(function (u) { drawFigure(ctx, {kind: u[0], side: R.KINDS[u[0]].side, x: u[1], hp: 1, max: 1, cd: 0, hit: 0}, t); });
                return;
            }
            st.units.slice().sort(function (a, b) { return a.side < b.side ? -1 : 1; }).forEach(function (u) { drawFigure(ctx, u, t); });
            shots.forEach(function (s) {
                var x = Kit.lerp(s.from, s.to, s.t / 0.3), y = GROUND - 30 - Math.sin(s.t / 0.3 * Math.PI) * 30;
                ctx.strokeStyle = s.side === 'v' ? '#f3e9d2' : '#888'; ctx.lineWidth = 2;
                ctx.beginPath(); ctx.moveTo(x, y); ctx.lineTo(x + (s.side === 'v' ? -10 : 10), y + 2); ctx.stroke();
            });
            if (st.horn > 0) { ctx.fillStyle = Kit.rgba('#ffd23f', 0.12 + 0.08 * Math.sin(t * 10)); ctx.fillRect(0, 0, W, GROUND); }
            // Silver, wave and the training buttons.
            Kit.fillRoundRect(ctx, 8, 8, 340, 34, 10, Kit.rgba('#000000', 0.45));
            Kit.fitText(ctx, Kit.format({zh: '银币 {s}   第 {g} 章  波次 {w}/{n}', en: 'Silver {s}   Saga {g}  Wave {w}/{n}'}, {s: Math.floor(st.silver), g: st.saga + 1, w: st.wave, n: R.wavesIn(st.saga)}), 178, 26, 320, 18, {weight: 'bold', color: '#f3e9d2'});
            buttons = [];
            R.TRAIN.forEach(function (kind, i) {
                var b = {id: i, x: 14 + i * 150, y: H - 92, w: 140, h: 80}, can = st.silver >= R.KINDS[kind].cost;
                buttons.push(b);
                Kit.fillRoundRect(ctx, b.x, b.y, b.w, b.h, 12, can ? '#2f4a7a' : '#2a2f3d');
                Kit.strokeRoundRect(ctx, b.x, b.y, b.w, b.h, 12, can ? '#d9a05b' : '#4a5060', 2);
                ctx.save(); ctx.beginPath(); ctx.rect(b.x, b.y, b.w, b.h); ctx.clip();
                drawFigure(ctx, {kind: kind, side: 'v', x: b.x + 30, y: b.y + 72, hp: 1, max: 1, cd: 0, hit: 0}, 0);
                ctx.restore();
                // The name and price stay clear of the figure; a button the silver cannot pay for is
                // dimmed by its panel, its text still readable.
                Kit.fitText(ctx, (i + 1) + ' ' + Kit.t(NAMES[kind]), b.x + 97, b.y + 26, 80, 17, {weight: 'bold', color: can ? '#ffffff' : '#a9afbd'});
                Kit.fitText(ctx, '◆ ' + R.KINDS[kind].cost, b.x + 97, b.y + 54, 80, 17, {color: can ? '#f3e9d2' : '#a9afbd'});
            });
            var hb = {id: 'horn', x: W - 176, y: H - 92, w: 162, h: 80}, ready = st.hornWait <= 0;
            buttons.push(hb);
            Kit.fillRoundRect(ctx, hb.x, hb.y, hb.w, hb.h, 12, ready ? '#7a4a1a' : '#3a2f26');
            if (!ready) Kit.fillRoundRect(ctx, hb.x, hb.y + hb.h * (1 - st.hornWait / R.HORN_WAIT), hb.w, hb.h * st.hornWait / R.HORN_WAIT, 12, Kit.rgba('#000000', 0.35));
            Kit.fitText(ctx, Kit.t({zh: 'H 号角冲锋', en: 'H  War horn'}), hb.x + hb.w / 2, hb.y + 30, hb.w - 16, 18, {weight: 'bold', color: ready ? '#ffd23f' : '#c0ad8a'});
            Kit.fitText(ctx, ready ? Kit.t({zh: '就绪', en: 'ready'}) : Math.ceil(st.hornWait) + 's', hb.x + hb.w / 2, hb.y + 56, hb.w - 16, 15, {color: '#f3e9d2'});
            if (banner) {
                ctx.globalAlpha = Math.min(1, banner.t);
                Kit.fitText(ctx, banner.text, W / 2, 110, W * 0.7, 38, {weight: 'bold', color: '#ffffff'});
                ctx.globalAlpha = 1;
            }
        }
    });
})();
