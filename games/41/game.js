// 英雄宝石消消乐: a hero fights a line of monsters with gems. Red gems are sword strikes (armour
// blunts them), blue gems magic (armour does not), green gems heal, purple gems raise a shield and
// gold gems are coins. Every few moves the monster strikes back; the shield takes the blow first.
// Each monster is tougher than the last; the run ends when the hero falls.

var RulesHero = (function () {
    var SWORD = 0, MAGIC = 1, HEAL = 2, SHIELD = 3, GOLD = 4, HERO_HP = 100;
    // The n-th monster (from 1): hit points, strike, moves between strikes, armour.
    function monster(n) {
        return {hp: 40 + 22 * (n - 1), atk: 8 + 3 * (n - 1), every: n < 5 ? 3 : 2, armour: Math.floor((n - 1) / 2)};
    }
    // What one clear does: `kinds` counts the gems cleared by kind; chain is the cascade step.
    function effect(kinds, chain, armour) {
        function n(k) { return kinds[k] || 0; }
        var sword = Math.max(1, 3 - armour) * n(SWORD); // at least one a gem, whatever the armour
        return {damage: (sword + 2 * n(MAGIC)) * chain, heal: 2 * n(HEAL) * chain, shield: 2 * n(SHIELD) * chain, coins: 5 * n(GOLD) * chain};
    }
    // The monster strikes: the shield takes what it can, the rest comes off the hero.
    function strike(hero, atk) {
        var absorbed = Math.min(hero.shield, atk);
        hero.shield -= absorbed;
        hero.hp = Math.max(0, hero.hp - (atk - absorbed));
        return atk - absorbed;
    }
    // The numbers that rise over the scene: each kind's colour, all on one dark backing so they
    // read over the sky, the hero and the monster alike.
    var FLOATS = {damage: '#ffdd57', heal: '#7cfc8a', shield: '#d9b8ff', coins: '#ffbe0b', hurt: '#ff8a8a'}, FLOAT_BACK = '#1b1530';
    return {FLOATS: FLOATS, FLOAT_BACK: FLOAT_BACK, SWORD: SWORD, MAGIC: MAGIC, HEAL: HEAL, SHIELD: SHIELD, GOLD: GOLD, HERO_HP: HERO_HP, monster: monster, effect: effect, strike: strike};
})();

(function () {
    var W = 720, H = 640, NC = 8, NR = 6, CELL = 70, BX = (W - NC * CELL) / 2, BY = 212;
    var R = RulesHero, ctl, game, hero, wave, mon, mhp, count, fx = [], lunge = 0, shake = 0, hurt = 0;
    var GEMS = ['#e5383b', '#3a86ff', '#38b000', '#9d4edd', '#ffbe0b'];
    var MON_COLORS = ['#7bd389', '#8d6cab', '#a0785a', '#c9d6df', '#e76f51', '#457b9d'];

    function drawGem(ctx, k, cx, cy, s) {
        var r = s * 0.36, c = GEMS[k] || '#888';
        ctx.save();
        ctx.translate(cx, cy);
        ctx.beginPath();
        var sides = [6, 4, 8, 3, 5][k] || 6, rot = [0, Math.PI / 4, Math.PI / 8, -Math.PI / 2, -Math.PI / 2][k] || 0;
        for (var i = 0; i < sides; i++) { var a = rot + i * Math.PI * 2 / sides; ctx.lineTo(Math.cos(a) * r * (k === 3 ? 1.15 : 1), Math.sin(a) * r * (k === 3 ? 1.15 : 1) + (k === 3 ? r * 0.15 : 0)); }
        ctx.closePath();
        var grad = ctx.createLinearGradient(-r, -r, r, r);
        grad.addColorStop(0, Kit.shade(c, 0.45)); grad.addColorStop(1, Kit.shade(c, -0.2));
        ctx.fillStyle = grad;
        ctx.fill();
        ctx.lineWidth = s * 0.035; ctx.strokeStyle = Kit.shade(c, -0.45); ctx.stroke();
        // A small sign of what the gem does.
        ctx.strokeStyle = 'rgba(255,255,255,0.9)'; ctx.fillStyle = 'rgba(255,255,255,0.9)'; ctx.lineWidth = s * 0.05; ctx.lineCap = 'round';
        ctx.beginPath();
        if (k === 0) { ctx.moveTo(-r * 0.35, r * 0.35); ctx.lineTo(r * 0.35, -r * 0.35); ctx.moveTo(-r * 0.4, r * 0.1); ctx.lineTo(-r * 0.1, r * 0.4); ctx.stroke(); }
        else if (k === 1) { for (var p = 0; p < 8; p++) { var an = p * Math.PI / 4, rr = p % 2 ? r * 0.15 : r * 0.42; ctx.lineTo(Math.cos(an) * rr, Math.sin(an) * rr); } ctx.fill(); }
        else if (k === 2) { ctx.moveTo(-r * 0.35, 0); ctx.lineTo(r * 0.35, 0); ctx.moveTo(0, -r * 0.35); ctx.lineTo(0, r * 0.35); ctx.stroke(); }
        else if (k === 3) { ctx.moveTo(-r * 0.3, -r * 0.15); ctx.lineTo(r * 0.3, -r * 0.15); ctx.lineTo(r * 0.25, r * 0.2); ctx.lineTo(0, r * 0.45); ctx.lineTo(-r * 0.25, r * 0.2); ctx.closePath(); ctx.stroke(); }
        else { ctx.arc(0, 0, r * 0.3, 0, 7); ctx.stroke(); }
        ctx.restore();
    }

    function drawHero(ctx, x, y, s) {
        ctx.save();
        ctx.translate(x + lunge * 60, y);
        ctx.fillStyle = '#3a86ff'; Kit.fillRoundRect(ctx, -s * 0.3, -s * 0.1, s * 0.6, s * 0.7, s * 0.12, '#3a86ff'); // tunic
        ctx.fillStyle = '#ffd6a5'; ctx.beginPath(); ctx.arc(0, -s * 0.35, s * 0.25, 0, 7); ctx.fill(); // face
        ctx.fillStyle = '#adb5bd'; ctx.beginPath(); ctx.arc(0, -s * 0.42, s * 0.28, Math.PI, 0); ctx.fill(); // helmet
        ctx.fillStyle = '#e5383b'; ctx.fillRect(-s * 0.04, -s * 0.82, s * 0.08, s * 0.14);
        ctx.fillStyle = '#222'; ctx.beginPath(); ctx.arc(s * 0.08, -s * 0.32, s * 0.035, 0, 7); ctx.fill();
        ctx.strokeStyle = '#dee2e6'; ctx.lineWidth = s * 0.07; ctx.lineCap = 'round';
        ctx.beginPath(); ctx.moveTo(s * 0.3, s * 0.15); ctx.lineTo(s * 0.75, -s * 0.35); ctx.stroke(); // sword
        ctx.strokeStyle = '#8d5524'; ctx.beginPath(); ctx.moveTo(s * 0.24, s * 0.08); ctx.lineTo(s * 0.38, s * 0.24); ctx.stroke();
        if (hero && hero.shield > 0) { ctx.fillStyle = 'rgba(157,78,221,0.35)'; ctx.beginPath(); ctx.arc(0, 0, s * 0.75, 0, 7); ctx.fill(); }
        if (hurt > 0) { ctx.fillStyle = 'rgba(229,56,59,' + hurt + ')'; ctx.beginPath(); ctx.arc(0, 0, s * 0.8, 0, 7); ctx.fill(); }
        ctx.restore();
    }

    function drawMonster(ctx, n, x, y, s) {
        var c = MON_COLORS[(n - 1) % MON_COLORS.length], look = (n - 1) % 4;
        ctx.save();
        ctx.translate(x + Math.sin(shake * 40) * shake * 14, y + Math.sin(performance.now() / 300) * 3);
        ctx.fillStyle = c;
        ctx.beginPath();
        if (look === 0) { ctx.arc(0, s * 0.1, s * 0.55, Math.PI, 0); ctx.lineTo(s * 0.55, s * 0.5); ctx.lineTo(-s * 0.55, s * 0.5); } // slime
        else if (look === 1) { ctx.arc(0, 0, s * 0.4, 0, 7); ctx.moveTo(-s * 0.3, -s * 0.1); ctx.lineTo(-s * 0.95, -s * 0.45); ctx.lineTo(-s * 0.7, s * 0.2); ctx.moveTo(s * 0.3, -s * 0.1); ctx.lineTo(s * 0.95, -s * 0.45); ctx.lineTo(s * 0.7, s * 0.2); } // bat
        else if (look === 2) Kit.roundRect(ctx, -s * 0.5, -s * 0.5, s, s, s * 0.18); // stone
        else { ctx.arc(0, -s * 0.1, s * 0.45, Math.PI, 0); ctx.lineTo(s * 0.45, s * 0.5); for (var i = 0; i < 4; i++) ctx.lineTo(s * (0.45 - 0.225 * (i + 0.5)), s * (i % 2 ? 0.5 : 0.35)); ctx.lineTo(-s * 0.45, s * 0.5); } // ghost
        ctx.closePath();
        ctx.fill();
        ctx.fillStyle = Kit.shade(c, -0.4);
        ctx.beginPath(); ctx.moveTo(-s * 0.3, -s * 0.35); ctx.lineTo(-s * 0.2, -s * 0.7); ctx.lineTo(-s * 0.1, -s * 0.38);
        ctx.moveTo(s * 0.3, -s * 0.35); ctx.lineTo(s * 0.2, -s * 0.7); ctx.lineTo(s * 0.1, -s * 0.38); ctx.fill(); // horns
        ctx.fillStyle = '#fff'; ctx.beginPath(); ctx.arc(-s * 0.16, -s * 0.05, s * 0.11, 0, 7); ctx.arc(s * 0.16, -s * 0.05, s * 0.11, 0, 7); ctx.fill();
        ctx.fillStyle = '#d00000'; ctx.beginPath(); ctx.arc(-s * 0.18, -s * 0.03, s * 0.05, 0, 7); ctx.arc(s * 0.14, -s * 0.03, s * 0.05, 0, 7); ctx.fill();
        ctx.strokeStyle = '#222'; ctx.lineWidth = s * 0.04;
        ctx.beginPath(); ctx.moveTo(-s * 0.2, s * 0.22); ctx.lineTo(-s * 0.07, s * 0.15); ctx.lineTo(s * 0.07, s * 0.22); ctx.lineTo(s * 0.2, s * 0.15); ctx.stroke();
        ctx.restore();
    }

    function bar(ctx, x, y, w, v, max, color, label) {
        Kit.fillRoundRect(ctx, x, y, w, 18, 9, 'rgba(0,0,0,0.45)');
        Kit.fillRoundRect(ctx, x, y, Math.max(18, w * Kit.clamp(v / max, 0, 1)), 18, 9, color);
        Kit.fitText(ctx, label, x + w / 2, y + 10, w - 10, 13, {weight: 'bold', color: '#fff'});
    }

    function float(text, x, y, color) { fx.push({text: text, x: x, y: y, color: color, t: 0}); }

    function save() { game.saveRound({board: ctl.b, hero: hero, wave: wave, mhp: mhp, count: count}); }

    function meet(n) {
        wave = n; mon = R.monster(n); mhp = mon.hp; count = mon.every;
    }

    ctl = new Match3.Controller({
        kinds: 5, specials: false, ring: '#ffffff',
        rng: function () { return game.rng; },
        drawPiece: drawGem,
        drawCell: function (ctx, x, y, s, i) {
            ctx.fillStyle = (i % NC + Math.floor(i / NC)) % 2 ? '#2a2340' : '#332a4d';
            ctx.fillRect(x, y, s, s);
        },
        onSwap: function () { count--; game.play('swap'); },
        onBad: function () { game.play('bad'); },
        onMatch: function (info, chain) {
            var e = R.effect(info.kinds, chain, mon.armour);
            if (e.damage && mhp > 0) {
                mhp = Math.max(0, mhp - e.damage);
                game.score += e.damage;
                lunge = 1; shake = 0.4;
                float('-' + e.damage, 560, 110, R.FLOATS.damage);
                game.play('hit');
            } else game.play('pop');
            if (e.heal) { hero.hp = Math.min(R.HERO_HP, hero.hp + e.heal); float('+' + e.heal, 150, 70, R.FLOATS.heal); }
            if (e.shield) { hero.shield = Math.min(60, hero.shield + e.shield); float('+' + e.shield, 150, 96, R.FLOATS.shield); }
            if (e.coins) { game.score += e.coins; float('+' + e.coins, 360, 120, R.FLOATS.coins); }
        },
        onSettled: function () {
            if (mhp <= 0) {
                game.score += 100 * wave;
                hero.hp = Math.min(R.HERO_HP, hero.hp + 10);
                game.play('up');
                meet(wave + 1);
            } else if (count <= 0) {
                var lost = R.strike(hero, mon.atk);
                count = mon.every;
                hurt = lost ? 0.6 : 0;
                float(lost ? '-' + lost : '0', 150, 40, R.FLOATS.hurt);
                game.play('ouch');
                if (hero.hp <= 0) {
                    game.over({win: false, title: {zh: '英雄倒下了', en: 'The hero fell'},
                               detail: Kit.format({zh: '击败了 {n} 只怪物', en: '{n} monsters defeated'}, {n: wave - 1})});
                    return;
                }
            }
            save();
        }
    });
    ctl.layout(BX, BY, CELL);
    ctl.set(Match3.create(NC, NR, 5, Kit.rng()));

    game = Kit.game({
        id: 'game41',
        resumePaused: false, // turn-based: the hero and the monster only breathe while it waits
        title: {zh: '英雄宝石消消乐', en: 'Gem Hero'},
        subtitle: {zh: '红剑 蓝法 绿疗 紫盾 金币：用宝石打败一只只怪物', en: 'Red sword, blue magic, green heal, purple shield, gold coins'},
        controls: {zh: '点击两颗宝石或拖动交换  方向键+空格  P 暂停  R 重来', en: 'Tap two gems or drag to swap  Arrows+Space  P pause  R restart'},
        width: W, height: H,
        background: '#1b1530',
        accent: '#ffbe0b',
        sounds: {pop: Kit.sfx.merge, hit: Kit.sfx.hit, ouch: Kit.sfx.boom, swap: Kit.sfx.move, bad: {freq: 200, to: 150, dur: 0.12, wave: 'square', vol: 0.25},
                 up: Kit.sfx.win, win: Kit.sfx.win, lose: Kit.sfx.lose, click: Kit.sfx.click},

        newRound: function () {
            hero = {hp: R.HERO_HP, shield: 0};
            fx = [];
            meet(1);
            ctl.set(Match3.create(NC, NR, 5, this.rng));
            save();
        },
        restore: function (d) {
            if (!d || !d.hero || typeof d.hero.hp !== 'number' || !(d.hero.hp > 0 && d.hero.hp <= R.HERO_HP) ||
                typeof d.hero.shield !== 'number' || d.hero.shield < 0 || typeof d.wave !== 'number' || d.wave < 1 || d.wave > 999 ||
                typeof d.mhp !== 'number' || d.mhp <= 0 || typeof d.count !== 'number' || d.count < 1) return false;
            var b = Match3.check(d.board, NC, NR, 5);
            if (!b) return false;
            meet(Math.floor(d.wave));
            hero = {hp: d.hero.hp, shield: d.hero.shield}; mhp = Math.min(d.mhp, mon.hp); count = Math.min(d.count, mon.every);
            ctl.set(b);
            return true;
        },
        update: function (dt) {
            ctl.update(dt);
            lunge = Math.max(0, lunge - dt * 4);
            shake = Math.max(0, shake - dt);
            hurt = Math.max(0, hurt - dt);
            fx.forEach(function (f) { f.t += dt; });
            fx = fx.filter(function (f) { return f.t < 1; });
        },
        onPointerDown: function (p) { ctl.pointerDown(p); },
        onPointerMove: function (p) { ctl.pointerMove(p); },
        onTap: function (p) { ctl.tap(p); },
        onKey: function (k) { ctl.key(k); },

        draw: function (ctx) {
            var sky = ctx.createLinearGradient(0, 0, 0, BY);
            sky.addColorStop(0, '#3d2c6b'); sky.addColorStop(1, '#7a4f9a');
            ctx.fillStyle = sky;
            ctx.fillRect(0, 0, W, BY);
            ctx.fillStyle = '#4a3a2a';
            ctx.fillRect(0, BY - 36, W, 28);
            ctx.fillStyle = '#1b1530';
            ctx.fillRect(0, BY - 8, W, H - BY + 8);
            var n = wave || 1, m = mon || R.monster(1);
            drawHero(ctx, 150, BY - 96, 100);
            drawMonster(ctx, n, 560, BY - 96, 110);
            bar(ctx, 40, 14, 220, hero ? hero.hp : R.HERO_HP, R.HERO_HP, '#2b7a0b', Kit.t({zh: '生命 ', en: 'HP '}) + (hero ? hero.hp : R.HERO_HP) + (hero && hero.shield ? Kit.t({zh: '  护盾 ', en: '  shield '}) + hero.shield : ''));
            bar(ctx, 460, 14, 220, mhp === undefined ? m.hp : mhp, m.hp, '#b8262a', Kit.format({zh: '怪物 {n}', en: 'Monster {n}'}, {n: n}) + '  ' + (mhp === undefined ? m.hp : mhp));
            var note = Kit.format({zh: '{c} 步后攻击', en: 'Strikes in {c}'}, {c: count === undefined ? m.every : count});
            if (m.armour) note += Kit.format({zh: ' · 护甲 {a}', en: ' · armour {a}'}, {a: m.armour});
            Kit.fitText(ctx, note, 560, BY - 22, 260, 16, {weight: 'bold', color: count === 1 ? '#ff8080' : '#f1e9ff'});
            Kit.fitText(ctx, Kit.t({zh: '得分 ', en: 'Score '}) + this.score, W / 2, 24, 180, 20, {weight: 'bold', color: '#ffbe0b'});
            ctl.draw(ctx);
            fx.forEach(function (f) {
                ctx.globalAlpha = 1 - f.t;
                var fy = f.y - f.t * 40, tw = Kit.layoutText(ctx, f.text, 120, 28, {weight: 'bold'});
                ctx.font = Kit.font(tw.size, 'bold');
                var bw = ctx.measureText(f.text).width + tw.size * 0.8;
                Kit.fillRoundRect(ctx, f.x - bw / 2, fy - tw.size * 0.68, bw, tw.size * 1.36, tw.size * 0.4, R.FLOAT_BACK);
                Kit.fitText(ctx, f.text, f.x, fy, 120, 28, {weight: 'bold', color: f.color});
            });
            ctx.globalAlpha = 1;
        }
    });
})();
