// 捕鱼: an underwater net cannon. Every shot costs as many coins as the net's size; the shell
// opens into a net where it meets the first fish (or where its flight ends) and wears down every fish
// inside. A fish worn down to nothing is caught and pays its coins. Coins buy larger nets. Reach
// 3000 coins to win; run out and the round is over. Rules in RulesFishing (tested by rules.test.js).

var RulesFishing = (function () {
    var W = 960, H = 600, CANNON = {x: 480, y: 560}, GOAL = 3000;
    var FISH = {
        minnow: {r: 14, hp: 1, coins: 2, speed: 90, col: '#ffd94a'},
        stripe: {r: 18, hp: 2, coins: 5, speed: 75, col: '#ff8a3a'},
        puffer: {r: 22, hp: 3, coins: 9, speed: 50, col: '#9ee35a'},
        turtle: {r: 28, hp: 5, coins: 16, speed: 40, col: '#3ab08a'},
        ray: {r: 34, hp: 8, coins: 28, speed: 55, col: '#7a8cff'},
        shark: {r: 44, hp: 14, coins: 60, speed: 65, col: '#8a9bb0'},
        golden: {r: 52, hp: 30, coins: 200, speed: 45, col: '#ffc21a'}
    };
    var NETS = [null, {radius: 40, power: 1}, {radius: 52, power: 2}, {radius: 64, power: 3}, {radius: 76, power: 5}, {radius: 90, power: 8}];
    var UNLOCK = [0, 0, 80, 250, 600, 1200]; // coins to unlock net size n

    // The first fish a shell meets on its way from (x0, y0) to (x1, y1) this frame (swept, so a fast
    // shell cannot jump over a small fish), or null.
    function shellHits(x0, y0, x1, y1, fish) {
        var hit = Shoot.first(x0, y0, x1, y1, fish, function (f) { return f.hp > 0 ? {cx: f.x, cy: f.y, r: FISH[f.kind].r} : null; }, 4);
        return hit;
    }
    // A net of size `level` opening at (x, y): every fish touching it loses the net's power.
    // Returns the fish caught (worn to 0) and the coins they pay.
    function castNet(x, y, level, fish) {
        var net = NETS[level], caught = [], coins = 0;
        fish.forEach(function (f) {
            if (f.hp <= 0) return;
            if (Kit.dist(x, y, f.x, f.y) > net.radius + FISH[f.kind].r * 0.6) return;
            f.hp -= net.power;
            if (f.hp <= 0) { f.hp = 0; caught.push(f); coins += FISH[f.kind].coins; }
        });
        return {caught: caught, coins: coins};
    }
    // Can the player still play? A shot costs the net's level in coins.
    function broke(coins, inFlight) { return coins < 1 && !inFlight; }
    // The net chosen when the player asks for size `wanted` (a key, a button, a purchase): only one
    // that is unlocked and that the coins pay for a shot of; otherwise the current one stays, no
    // larger than the coins still pay for.
    function chooseNet(wanted, current, coins, unlocked) {
        if (wanted >= 1 && wanted <= unlocked && coins >= wanted) return wanted;
        return Math.max(1, Math.min(current, unlocked, Math.floor(coins)));
    }
    // Which kinds swim in after `t` seconds of play: bigger ones join as time goes on.
    function kindsAt(t) {
        var k = ['minnow', 'minnow', 'minnow', 'stripe', 'stripe', 'puffer'];
        if (t > 20) k.push('turtle', 'puffer');
        if (t > 45) k.push('ray', 'turtle');
        if (t > 80) k.push('shark', 'ray');
        return k;
    }
    return {W: W, H: H, CANNON: CANNON, GOAL: GOAL, FISH: FISH, NETS: NETS, UNLOCK: UNLOCK,
            shellHits: shellHits, castNet: castNet, broke: broke, chooseNet: chooseNet, kindsAt: kindsAt};
})();

(function () {
    var R = RulesFishing, W = R.W, H = R.H, CX = R.CANNON.x, CY = R.CANNON.y;
    var st, aim = -Math.PI / 2, shells = [], nets = [], popups = [], bubbles = [], saveAcc = 0, firing = false, cool = 0;

    (function () { var r = Kit.rng(3); for (var i = 0; i < 40; i++) bubbles.push([r() * W, r() * H, 2 + r() * 4, 20 + r() * 30]); })();
    function save(g) { g.saveRound({st: st}); }
    function spawn(g, kind) {
        var k = R.FISH[kind], left = g.rng.chance(0.5), y = 60 + g.rng() * (H - 260);
        var n = kind === 'minnow' ? 4 : kind === 'stripe' ? 3 : kind === 'golden' || kind === 'shark' ? 1 : g.rng.int(2) + 1;
        for (var i = 0; i < n; i++) {
            st.fish.push({kind: kind, x: left ? -60 - i * 50 : W + 60 + i * 50, y: y + (i % 2) * 26, vx: (left ? 1 : -1) * k.speed * (0.9 + g.rng() * 0.3),
                          hp: k.hp, phase: g.rng() * 6, gone: 0});
        }
    }
    function fire(g) {
        var level = st.net;
        if (cool > 0 || shells.length >= 3) return;
        if (st.coins < level) { level = Math.max(1, st.coins); if (st.coins < 1) return; }
        cool = 0.22;
        st.coins -= level;
        var sp = 720, ox = CX + Math.cos(aim) * 56, oy = CY + Math.sin(aim) * 56;
        shells.push({x: ox, y: oy, vx: Math.cos(aim) * sp, vy: Math.sin(aim) * sp, level: level, life: 1.4});
        g.play('fire');
    }
    function open(g, x, y, level) {
        var res = R.castNet(x, y, level, st.fish);
        nets.push({x: x, y: y, r: R.NETS[level].radius, life: 0.5});
        res.caught.forEach(function (f) {
            f.gone = 0.01;
            popups.push({x: f.x, y: f.y, text: '+' + R.FISH[f.kind].coins, life: 1});
        });
        if (res.coins) { st.coins += res.coins; g.score = Math.max(g.score, st.coins); g.play('catch'); } else g.play('net');
    }
    function setNet(g, n) { st.net = R.chooseNet(n, st.net, st.coins, st.unlocked); }
    function upgrade(g) {
        var next = st.unlocked + 1;
        if (next > 5 || st.coins < R.UNLOCK[next]) return;
        st.coins -= R.UNLOCK[next];
        st.unlocked = next;
        st.net = R.chooseNet(next, st.net, st.coins, next);
        g.play('buy');
        save(g);
    }
    function valid(s) {
        var num = function (v) { return typeof v === 'number' && isFinite(v); };
        return s && num(s.coins) && s.coins >= 0 && s.unlocked >= 1 && s.unlocked <= 5 && s.net >= 1 && s.net <= s.unlocked && num(s.t) &&
            Array.isArray(s.fish) && s.fish.length < 200 && s.fish.every(function (f) { return f && R.FISH[f.kind] && num(f.x) && num(f.y) && num(f.vx) && num(f.hp); });
    }
    // Buttons under the cannon: smaller net, larger net, buy the next size.
    var BTN = {minus: {x: CX - 130, y: H - 44, w: 44, h: 36}, plus: {x: CX + 86, y: H - 44, w: 44, h: 36}, buy: {x: W - 230, y: H - 48, w: 210, h: 40}};
    function inBtn(b, p) { return p.x >= b.x && p.x <= b.x + b.w && p.y >= b.y && p.y <= b.y + b.h; }

    Kit.game({
        id: 'game3',
        resumePaused: true,
        title: {zh: '捕鱼', en: 'Net Cannon'},
        subtitle: {zh: '开炮撒网捕鱼赚金币，买更大的网；攒到 3000 金币获胜', en: 'Fire nets to catch fish for coins, buy bigger nets; reach 3000 coins'},
        controls: {zh: '鼠标/触摸：瞄准开炮  ←→+空格：键盘开炮  ↑↓/±：网的大小  U/按钮：升级  P：暂停',
                   en: 'Mouse/touch: aim & fire  ←→+Space: keys  ↑↓/±: net size  U/button: upgrade  P: pause'},
        width: W, height: H,
        background: '#06263f', accent: '#ffc21a',
        sounds: {fire: {freq: 500, to: 200, dur: 0.1, wave: 'square', vol: 0.15}, net: {freq: 300, to: 200, dur: 0.12, wave: 'triangle', vol: 0.2},
                 catch: [{freq: 900, dur: 0.06, wave: 'square', vol: 0.2}, {freq: 1300, dur: 0.1, wave: 'square', vol: 0.2, at: 0.06}],
                 buy: Kit.sfx.merge, win: Kit.sfx.win, lose: Kit.sfx.lose},

        newRound: function () {
            st = {coins: 100, unlocked: 1, net: 1, t: 0, fish: [], spawnIn: 0, bossIn: 70};
            shells = []; nets = [];
            this.score = st.coins;
            save(this);
        },
        restore: function (data) {
            if (!data || !valid(data.st)) return false;
            st = data.st;
            if (typeof st.spawnIn !== 'number') st.spawnIn = 0;
            if (typeof st.bossIn !== 'number') st.bossIn = 70;
            shells = []; nets = [];
            return true;
        },
        update: function (dt) {
            var g = this;
            st.t += dt;
            cool -= dt;
            var turn = (g.keys.ArrowRight || g.keys.d ? 1 : 0) - (g.keys.ArrowLeft || g.keys.a ? 1 : 0);
            aim = Kit.clamp(aim + turn * 1.8 * dt, -Math.PI + 0.15, -0.15);
            if (firing || g.keys[' ']) fire(g);
            st.spawnIn -= dt;
            if (st.spawnIn <= 0 && st.fish.length < 40) { spawn(g, g.rng.pick(R.kindsAt(st.t))); st.spawnIn = 0.9 + g.rng() * 1.2; }
            st.bossIn -= dt;
            if (st.bossIn <= 0) { spawn(g, 'golden'); st.bossIn = 60; }
            st.fish.forEach(function (f) {
                if (f.gone) { f.gone += dt; return; }
                f.phase += dt;
                f.x += f.vx * dt;
                f.y += Math.sin(f.phase * 1.6) * 18 * dt;
            });
            st.fish = st.fish.filter(function (f) { return f.gone < 0.6 && (f.vx > 0 ? f.x < W + 300 : f.x > -300); });
            for (var i = shells.length - 1; i >= 0; i--) {
                var s = shells[i], nx = s.x + s.vx * dt, ny = s.y + s.vy * dt;
                var hit = R.shellHits(s.x, s.y, nx, ny, st.fish.filter(function (f) { return !f.gone; }));
                s.life -= dt;
                if (hit) {
                    open(g, s.x + (nx - s.x) * hit.t, s.y + (ny - s.y) * hit.t, s.level);
                    shells.splice(i, 1);
                    continue;
                }
                s.x = nx; s.y = ny;
                // Bounce off the sides and the top, like the shells of a real arcade tank.
                if (s.x < 10 || s.x > W - 10) s.vx = -s.vx;
                if (s.y < 10) s.vy = Math.abs(s.vy);
                if (s.life <= 0) { open(g, s.x, s.y, s.level); shells.splice(i, 1); }
            }
            nets.forEach(function (n) { n.life -= dt; });
            nets = nets.filter(function (n) { return n.life > 0; });
            popups.forEach(function (p) { p.life -= dt; p.y -= 50 * dt; });
            popups = popups.filter(function (p) { return p.life > 0; });
            if (st.coins >= R.GOAL) {
                g.over({win: true, title: {zh: '满载而归！', en: 'A full haul!'}, detail: Kit.format({zh: '用时 {n} 秒', en: 'In {n} seconds'}, {n: Math.round(st.t)}), score: st.coins});
                return;
            }
            if (R.broke(st.coins, shells.length > 0)) {
                g.over({win: false, title: {zh: '金币用完了', en: 'Out of coins'}, detail: Kit.format({zh: '最多时 {n} 金币', en: 'Peak {n} coins'}, {n: g.score})});
                return;
            }
            saveAcc += dt;
            if (saveAcc > 2) { saveAcc = 0; save(g); }
        },
        onKey: function (k) {
            if (k === 'ArrowUp' || k === 'w' || k === '=' || k === '+') setNet(this, st.net + 1);
            else if (k === 'ArrowDown' || k === 's' || k === '-') setNet(this, st.net - 1);
            else if (k === 'u') upgrade(this);
            else if (/^[1-5]$/.test(k)) setNet(this, Number(k));
        },
        onPointerMove: function (p) { if (p.y < CY - 10) aim = Kit.clamp(Math.atan2(p.y - CY, p.x - CX), -Math.PI + 0.15, -0.15); },
        onPointerDown: function (p) {
            if (inBtn(BTN.minus, p)) { setNet(this, st.net - 1); return; }
            if (inBtn(BTN.plus, p)) { setNet(this, st.net + 1); return; }
            if (inBtn(BTN.buy, p)) { upgrade(this); return; }
            if (p.y < CY - 10) aim = Kit.clamp(Math.atan2(p.y - CY, p.x - CX), -Math.PI + 0.15, -0.15);
            firing = true;
            fire(this);
        },
        onPointerUp: function () { firing = false; },
        onPause: function () { firing = false; },
        draw: function (ctx) {
            var g = this, t = g.time;
            var sea = ctx.createLinearGradient(0, 0, 0, H);
            sea.addColorStop(0, '#0f6fa8'); sea.addColorStop(1, '#06263f');
            ctx.fillStyle = sea; ctx.fillRect(0, 0, W, H);
            // Light rays and bubbles.
            ctx.fillStyle = 'rgba(255,255,255,0.05)';
            for (var i = 0; i < 5; i++) { ctx.beginPath(); ctx.moveTo(120 + i * 190 + Math.sin(t * 0.3 + i) * 30, 0); ctx.lineTo(200 + i * 190, 0); ctx.lineTo(90 + i * 190, H); ctx.lineTo(30 + i * 190, H); ctx.fill(); }
            ctx.fillStyle = 'rgba(255,255,255,0.25)';
            bubbles.forEach(function (b) { var y = (b[1] - t * b[3]) % H; if (y < 0) y += H; ctx.beginPath(); ctx.arc(b[0] + Math.sin(t + b[1]) * 6, y, b[2], 0, Math.PI * 2); ctx.fill(); });
            // Sand and weeds.
            ctx.fillStyle = '#c9a865'; ctx.beginPath(); ctx.moveTo(0, H - 30);
            for (var x = 0; x <= W; x += 60) ctx.lineTo(x, H - 34 + Math.sin(x) * 6);
            ctx.lineTo(W, H); ctx.lineTo(0, H); ctx.fill();
            ctx.strokeStyle = '#2f9a5a'; ctx.lineWidth = 6;
            [60, 140, 820, 900].forEach(function (wx, j) {
                ctx.beginPath(); ctx.moveTo(wx, H - 30);
                for (var k = 1; k < 6; k++) ctx.lineTo(wx + Math.sin(t * 1.5 + k + j) * 10, H - 30 - k * 22);
                ctx.stroke();
            });
            if (!st) return;
            st.fish.forEach(function (f) {
                var k = R.FISH[f.kind], dir = f.vx > 0 ? 1 : -1, r = k.r;
                ctx.save(); ctx.translate(f.x, f.y); ctx.scale(dir, 1);
                if (f.gone) { ctx.rotate(f.gone * 8); ctx.globalAlpha = Math.max(0, 1 - f.gone * 1.6); }
                var wag = Math.sin(f.phase * 10) * 0.3;
                ctx.fillStyle = Kit.shade(k.col, -0.2);
                if (f.kind === 'ray') {
                    ctx.beginPath(); ctx.moveTo(r, 0); ctx.lineTo(0, -r * (0.9 + wag * 0.3)); ctx.lineTo(-r, 0); ctx.lineTo(0, r * (0.9 - wag * 0.3)); ctx.fill();
                    ctx.strokeStyle = Kit.shade(k.col, -0.2); ctx.lineWidth = 3; ctx.beginPath(); ctx.moveTo(-r, 0); ctx.lineTo(-r * 1.8, wag * 10); ctx.stroke();
                } else if (f.kind === 'turtle') {
                    ctx.fillStyle = '#7ad0a0';
                    ctx.beginPath(); ctx.ellipse(r * 0.95, 0, r * 0.3, r * 0.24, 0, 0, Math.PI * 2); ctx.fill();
                    ctx.beginPath(); ctx.ellipse(r * 0.4, -r * 0.7, r * 0.3, r * 0.12, -0.6 + wag, 0, Math.PI * 2); ctx.ellipse(r * 0.4, r * 0.7, r * 0.3, r * 0.12, 0.6 - wag, 0, Math.PI * 2); ctx.fill();
                } else {
                    ctx.beginPath(); ctx.moveTo(-r * 0.8, 0); ctx.lineTo(-r * 1.5, -r * 0.6 + wag * r * 0.3); ctx.lineTo(-r * 1.5, r * 0.6 + wag * r * 0.3); ctx.fill();
                }
                if (f.kind !== 'ray') {
                    ctx.fillStyle = k.col;
                    ctx.beginPath(); ctx.ellipse(0, 0, r, r * (f.kind === 'puffer' ? 0.9 : f.kind === 'shark' ? 0.45 : 0.62), 0, 0, Math.PI * 2); ctx.fill();
                }
                if (f.kind === 'stripe') { ctx.fillStyle = '#ffffff'; ctx.fillRect(-r * 0.2, -r * 0.55, r * 0.22, r * 1.1); }
                if (f.kind === 'turtle') { ctx.fillStyle = '#2a7a5a'; ctx.beginPath(); ctx.arc(0, 0, r * 0.45, 0, Math.PI * 2); ctx.fill(); }
                if (f.kind === 'shark') { ctx.fillStyle = k.col; ctx.beginPath(); ctx.moveTo(-r * 0.2, -r * 0.35); ctx.lineTo(r * 0.1, -r * 0.9); ctx.lineTo(r * 0.3, -r * 0.35); ctx.fill(); ctx.fillStyle = '#e8eef5'; ctx.beginPath(); ctx.ellipse(r * 0.2, r * 0.18, r * 0.6, r * 0.18, 0, 0, Math.PI * 2); ctx.fill(); }
                if (f.kind === 'puffer') { ctx.strokeStyle = '#4a8a2a'; ctx.lineWidth = 2; for (var s = 0; s < 8; s++) { var a = s / 8 * Math.PI * 2; ctx.beginPath(); ctx.moveTo(Math.cos(a) * r * 0.85, Math.sin(a) * r * 0.8); ctx.lineTo(Math.cos(a) * r * 1.1, Math.sin(a) * r); ctx.stroke(); } }
                if (f.kind === 'golden') { ctx.fillStyle = '#fff3b0'; ctx.beginPath(); ctx.moveTo(-r * 0.3, -r * 0.5); ctx.lineTo(0, -r * 1); ctx.lineTo(r * 0.3, -r * 0.5); ctx.fill(); }
                ctx.fillStyle = '#ffffff'; ctx.beginPath(); ctx.arc(r * 0.55, -r * 0.15, Math.max(3, r * 0.16), 0, Math.PI * 2); ctx.fill();
                ctx.fillStyle = '#111'; ctx.beginPath(); ctx.arc(r * 0.6, -r * 0.15, Math.max(1.5, r * 0.08), 0, Math.PI * 2); ctx.fill();
                ctx.restore();
                if (!f.gone && f.hp < k.hp) {
                    ctx.fillStyle = 'rgba(0,0,0,0.4)'; ctx.fillRect(f.x - r, f.y - r - 12, r * 2, 5);
                    ctx.fillStyle = '#5cff8a'; ctx.fillRect(f.x - r, f.y - r - 12, r * 2 * f.hp / k.hp, 5);
                }
            });
            nets.forEach(function (n) {
                var a = Math.min(1, n.life * 3);
                ctx.strokeStyle = Kit.rgba('#ffffff', a * 0.9); ctx.lineWidth = 2;
                ctx.beginPath(); ctx.arc(n.x, n.y, n.r, 0, Math.PI * 2); ctx.stroke();
                for (var k = -2; k <= 2; k++) {
                    ctx.beginPath(); ctx.moveTo(n.x + k * n.r / 3, n.y - Math.sqrt(n.r * n.r - k * k * n.r * n.r / 9)); ctx.lineTo(n.x + k * n.r / 3, n.y + Math.sqrt(n.r * n.r - k * k * n.r * n.r / 9)); ctx.stroke();
                    ctx.beginPath(); ctx.moveTo(n.x - Math.sqrt(n.r * n.r - k * k * n.r * n.r / 9), n.y + k * n.r / 3); ctx.lineTo(n.x + Math.sqrt(n.r * n.r - k * k * n.r * n.r / 9), n.y + k * n.r / 3); ctx.stroke();
                }
            });
            shells.forEach(function (s) {
                ctx.fillStyle = '#ffe08a'; ctx.beginPath(); ctx.arc(s.x, s.y, 6 + s.level, 0, Math.PI * 2); ctx.fill();
                ctx.strokeStyle = '#a87a10'; ctx.lineWidth = 2; ctx.stroke();
            });
            // Points float up on a small dark pill of their own, readable over whatever swims or flies beneath.
            function popup(p, color, size) {
                var w = 18 + String(p.text).length * size * 0.62;
                ctx.globalAlpha = Math.min(1, p.life * 2);
                Kit.fillRoundRect(ctx, p.x - w / 2, p.y - size * 0.7, w, size * 1.4, size * 0.5, 'rgba(16,12,24,0.78)');
                Kit.fitText(ctx, p.text, p.x, p.y, w + 40, size, {weight: 'bold', color: color});
                ctx.globalAlpha = 1;
            }
            popups.forEach(function (p) { popup(p, '#ffe04a', 26); });
            // The cannon and its bar.
            ctx.fillStyle = 'rgba(0,20,40,0.75)'; ctx.fillRect(0, H - 56, W, 56);
            ctx.save(); ctx.translate(CX, CY); ctx.rotate(aim + Math.PI / 2);
            ctx.fillStyle = '#b0bccc'; ctx.fillRect(-10 - st.net * 2, -60, 20 + st.net * 4, 56);
            ctx.fillStyle = '#e0e8f2'; ctx.fillRect(-6 - st.net * 2, -60, 6, 56);
            ctx.restore();
            ctx.fillStyle = '#5a6a80'; ctx.beginPath(); ctx.arc(CX, CY + 4, 34, Math.PI, Math.PI * 2); ctx.fill();
            Kit.fitText(ctx, Kit.format({zh: '网 {n}', en: 'Net {n}'}, {n: st.net}), CX, H - 22, 70, 18, {weight: 'bold', color: '#ffffff'});
            [['minus', '−', st.net > 1], ['plus', '+', st.net < st.unlocked]].forEach(function (b) {
                var r = BTN[b[0]];
                Kit.fillRoundRect(ctx, r.x, r.y, r.w, r.h, 8, b[2] ? '#2f8fe0' : '#34465a');
                Kit.fitText(ctx, b[1], r.x + r.w / 2, r.y + r.h / 2 + 1, r.w, 26, {weight: 'bold', color: '#ffffff'});
            });
            Kit.fitText(ctx, Kit.format({zh: '金币 {n}', en: 'Coins {n}'}, {n: st.coins}), 20, H - 28, 220, 26, {align: 'left', weight: 'bold', color: '#ffc21a'});
            var next = st.unlocked + 1, b = BTN.buy;
            if (next <= 5) {
                var can = st.coins >= R.UNLOCK[next];
                Kit.fillRoundRect(ctx, b.x, b.y, b.w, b.h, 10, can ? '#ffc21a' : '#34465a');
                Kit.fitText(ctx, Kit.format({zh: '升级到 {n} 号网：{c}', en: 'Net {n}: {c} coins'}, {n: next, c: R.UNLOCK[next]}), b.x + b.w / 2, b.y + b.h / 2 + 1, b.w - 14, 18, {weight: 'bold', color: can ? '#3a2a00' : '#b4c2d0'});
            }
            // Goal bar, on a backing of its own over the light of the water.
            Kit.fillRoundRect(ctx, 10, 6, 380, 34, 10, 'rgba(0,20,40,0.7)');
            Kit.fillRoundRect(ctx, 20, 16, 260, 14, 7, 'rgba(0,0,0,0.35)');
            Kit.fillRoundRect(ctx, 20, 16, 260 * Math.min(1, st.coins / R.GOAL), 14, 7, '#ffc21a');
            Kit.fitText(ctx, Kit.format({zh: '目标 {n}', en: 'Goal {n}'}, {n: R.GOAL}), 290, 24, 120, 16, {align: 'left', color: '#ffffff'});
        }
    });
})();
