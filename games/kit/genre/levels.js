// The bookkeeping of the level runs (a fixed row of levels played in order, every level reached
// open for replay): the highest level unlocked, kept under the game's `unlocked` key, and the level
// played last, kept as the option `level`, so that the next round opens where the player left off.

var Levels = {
    // The highest level unlocked of `count`, 1 for a new player.
    unlocked: function (g, count) {
        return g.store.get('unlocked', 1, function (d) { return typeof d === 'number' && d >= 1 && d <= count && Math.floor(d) === d; }) || 1;
    },
    // The level a fresh round opens: the one played last while it is unlocked, else the highest.
    start: function (g, unlocked) {
        var want = g.options.level;
        return typeof want === 'number' && want >= 1 && want <= unlocked ? want : unlocked;
    },
    // Whether saved round data names a level the player may be on.
    resumable: function (d, unlocked) {
        return !!d && typeof d.level === 'number' && d.level >= 1 && d.level <= unlocked && Math.floor(d.level) === d.level;
    },
    choose: function (g, n) {
        if (g.options.level !== n) g.setOption('level', n);
    },
    // Level n of `count` cleared: unlocks the next and returns the new highest unlocked, or, after the
    // last level, ends the round as won with the title `won` (the next run opens at level 1) and
    // returns 0. `detail` replaces the game-over line "All n levels cleared".
    cleared: function (g, n, count, unlocked, won, detail) {
        g.score = Math.max(g.score, n);
        if (n >= count) {
            g.store.set('unlocked', count);
            g.setOption('level', 1);
            g.over({win: true, score: count, title: won,
                    detail: detail || Kit.format({zh: '通过全部 {n} 关', en: 'All {n} levels cleared'}, {n: count})});
            return 0;
        }
        unlocked = Math.max(unlocked, n + 1);
        g.store.set('unlocked', unlocked);
        return unlocked;
    },

    // The pause between two levels: the finished level stays in view, uncovered, for `show`
    // seconds; then the next level is set up and a banner names it over the fresh board for
    // `banner` seconds. Levels.stage(it) is 'finished', 'banner' or 'done'; Levels.advance(it, dt)
    // moves it on and returns true once, at the moment the next level is to be set up.
    interlude: function (show, banner) { return {t: 0, show: show, banner: banner}; },
    stage: function (it) {
        return !it ? 'done' : it.t < it.show ? 'finished' : it.t < it.show + it.banner ? 'banner' : 'done';
    },
    advance: function (it, dt) {
        it.t += dt;
        if (it.started || it.t < it.show) return false;
        it.started = true;
        return true;
    },
    // A tap or a key while the finished level shows: go on to the banner at once.
    skip: function (it) { if (it) it.t = Math.max(it.t, it.show); }
};
