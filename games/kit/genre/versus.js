// What the board games played against the computer, or by two at one screen, have in common: the
// modes (the computer at three strengths, then two players) and the won / lost / drawn tally kept
// per mode under the game's `record` key, as {mode: [won, lost, drawn]}.

var Versus = (function () {
    function modes(twoPlayers) {
        return [
            {id: 'easy', label: {zh: '对电脑 · 简单', en: 'vs computer · easy'}},
            {id: 'normal', label: {zh: '对电脑 · 中等', en: 'vs computer · normal'}},
            {id: 'hard', label: {zh: '对电脑 · 困难', en: 'vs computer · hard'}},
            {id: 'two', label: twoPlayers}
        ];
    }

    function vsComputer(g) { return g.mode !== 'two'; }

    function records(g) {
        return g.store.get('record', 1, function (d) { return d && typeof d === 'object'; }) || {};
    }
    // [won, lost, drawn] of the current mode.
    function record(g) {
        var v = records(g)[g.mode];
        return Array.isArray(v) && v.length === 3 && v.every(function (n) { return typeof n === 'number'; }) ? v : [0, 0, 0];
    }
    // Counts one round: idx 0 won, 1 lost, 2 drawn (for two players: the first side, the second, a draw).
    function addRecord(g, idx) {
        var rec = records(g), v = record(g).slice();
        v[idx]++;
        rec[g.mode] = v;
        g.store.set('record', rec);
    }

    return {modes: modes, vsComputer: vsComputer, record: record, addRecord: addRecord};
})();
