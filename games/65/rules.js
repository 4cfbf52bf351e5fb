// Xiangqi rules and the computer player. The board is 90 cells, index y * 9 + x, row 0 at the top
// (black's side) and row 9 at the bottom (red's side). Red pieces are positive, black negative:
// 1 general, 2 advisor, 3 elephant, 4 horse, 5 chariot, 6 cannon, 7 soldier.
var Xiangqi = (function () {
    var K = 1, A = 2, B = 3, N = 4, R = 5, C = 6, P = 7;
    var START = 'rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR';
    var LETTERS = {k: K, a: A, b: B, n: N, r: R, c: C, p: P};

    function fromText(text) {
        var b = new Int8Array(90), rows = text.split('/');
        if (rows.length !== 10) return null;
        for (var y = 0; y < 10; y++) {
            var x = 0, row = rows[y];
            for (var i = 0; i < row.length; i++) {
                var ch = row[i];
                if (ch >= '1' && ch <= '9') { x += Number(ch); continue; }
                var t = LETTERS[ch.toLowerCase()];
                if (!t || x > 8) return null;
                b[y * 9 + x] = ch === ch.toUpperCase() ? t : -t;
                x++;
            }
            if (x !== 9) return null;
        }
        return b;
    }
    function toText(b) {
        var out = [];
        for (var y = 0; y < 10; y++) {
            var row = '', gap = 0;
            for (var x = 0; x < 9; x++) {
                var v = b[y * 9 + x];
                if (!v) { gap++; continue; }
                if (gap) { row += gap; gap = 0; }
                var ch = 'kabnrcp'[Math.abs(v) - 1];
                row += v > 0 ? ch.toUpperCase() : ch;
            }
            if (gap) row += gap;
            out.push(row);
        }
        return out.join('/');
    }

    function inPalace(x, y, side) { return x >= 3 && x <= 5 && (side > 0 ? y >= 7 : y <= 2); }
    function ownHalf(y, side) { return side > 0 ? y >= 5 : y <= 4; }

    var ORTHO = [[1, 0], [-1, 0], [0, 1], [0, -1]], DIAG = [[1, 1], [1, -1], [-1, 1], [-1, -1]];
    var HORSE = [[1, 2, 0, 1], [-1, 2, 0, 1], [1, -2, 0, -1], [-1, -2, 0, -1], [2, 1, 1, 0], [2, -1, 1, 0], [-2, 1, -1, 0], [-2, -1, -1, 0]];

    // Moves of `side` that follow the pieces' paths, not yet checked for the own general's safety.
    // A move is from * 90 + to.
    function pseudoMoves(b, side, capturesOnly) {
        var out = [];
        function add(from, x, y) {
            if (x < 0 || x > 8 || y < 0 || y > 9) return;
            var to = y * 9 + x, t = b[to];
            if (t * side > 0) return;
            if (capturesOnly && !t) return;
            out.push(from * 90 + to);
        }
        for (var i = 0; i < 90; i++) {
            var v = b[i];
            if (v * side <= 0) continue;
            var type = v * side, x = i % 9, y = (i - x) / 9, d, nx, ny;
            if (type === K) {
                for (d = 0; d < 4; d++) { nx = x + ORTHO[d][0]; ny = y + ORTHO[d][1]; if (inPalace(nx, ny, side)) add(i, nx, ny); }
            } else if (type === A) {
                for (d = 0; d < 4; d++) { nx = x + DIAG[d][0]; ny = y + DIAG[d][1]; if (inPalace(nx, ny, side)) add(i, nx, ny); }
            } else if (type === B) {
                for (d = 0; d < 4; d++) {
                    nx = x + 2 * DIAG[d][0]; ny = y + 2 * DIAG[d][1];
                    if (nx < 0 || nx > 8 || ny < 0 || ny > 9 || !ownHalf(ny, side)) continue;
                    if (b[(y + DIAG[d][1]) * 9 + x + DIAG[d][0]]) continue;
                    add(i, nx, ny);
                }
            } else if (type === N) {
                for (d = 0; d < 8; d++) {
                    var h = HORSE[d];
                    nx = x + h[0]; ny = y + h[1];
                    if (nx < 0 || nx > 8 || ny < 0 || ny > 9) continue;
                    if (b[(y + h[3]) * 9 + x + h[2]]) continue;
                    add(i, nx, ny);
                }
            } else if (type === R || type === C) {
                for (d = 0; d < 4; d++) {
                    var dx = ORTHO[d][0], dy = ORTHO[d][1], jumped = false;
                    nx = x + dx; ny = y + dy;
                    while (nx >= 0 && nx <= 8 && ny >= 0 && ny <= 9) {
                        var t = b[ny * 9 + nx];
                        if (type === R) {
                            if (!t) { if (!capturesOnly) out.push(i * 90 + ny * 9 + nx); }
                            else { if (t * side < 0) out.push(i * 90 + ny * 9 + nx); break; }
                        } else if (!jumped) {
                            if (!t) { if (!capturesOnly) out.push(i * 90 + ny * 9 + nx); }
                            else jumped = true;
                        } else if (t) {
                            if (t * side < 0) out.push(i * 90 + ny * 9 + nx);
                            break;
                        }
                        nx += dx; ny += dy;
                    }
                }
            } else if (type === P) {
                add(i, x, y - side);
                if (!ownHalf(y, side)) { add(i, x - 1, y); add(i, x + 1, y); }
            }
        }
        return out;
    }

    function findGeneral(b, side) {
        var g = side * K;
        for (var y = side > 0 ? 7 : 0, end = y + 3; y < end; y++) {
            for (var x = 3; x <= 5; x++) if (b[y * 9 + x] === g) return y * 9 + x;
        }
        return -1;
    }

    // True when the general of `side` is attacked, or faces the other general on an open file.
    function inCheck(b, side) {
        var at = findGeneral(b, side);
        if (at < 0) return true;
        var x = at % 9, y = (at - x) / 9, e = -side, d;
        for (d = 0; d < 4; d++) {
            var dx = ORTHO[d][0], dy = ORTHO[d][1], nx = x + dx, ny = y + dy, screens = 0;
            while (nx >= 0 && nx <= 8 && ny >= 0 && ny <= 9) {
                var t = b[ny * 9 + nx];
                if (t) {
                    if (screens === 0) {
                        if (t === e * R || (t === e * K && dx === 0)) return true;
                        if (t === e * P && Math.abs(nx - x) + Math.abs(ny - y) === 1 && ny !== y - e) return true;
                    } else if (t === e * C) return true;
                    if (++screens > 1) break;
                }
                nx += dx; ny += dy;
            }
        }
        for (d = 0; d < 8; d++) {
            // A horse at at + (h0, h1) reaches the general unless its own leg is blocked: the leg
            // sits next to the horse, towards the general along the long step.
            var h = HORSE[d], hx = x + h[0], hy = y + h[1];
            if (hx < 0 || hx > 8 || hy < 0 || hy > 9 || b[hy * 9 + hx] !== e * N) continue;
            var lx = hx - h[2], ly = hy - h[3];
            if (!b[ly * 9 + lx]) return true;
        }
        return false;
    }

    function makeMove(b, m) {
        var from = (m / 90) | 0, to = m % 90, cap = b[to];
        b[to] = b[from];
        b[from] = 0;
        return cap;
    }
    function unmakeMove(b, m, cap) {
        var from = (m / 90) | 0, to = m % 90;
        b[from] = b[to];
        b[to] = cap;
    }

    function legalMoves(b, side, capturesOnly) {
        var out = [], list = pseudoMoves(b, side, capturesOnly);
        for (var i = 0; i < list.length; i++) {
            var cap = makeMove(b, list[i]);
            if (!inCheck(b, side)) out.push(list[i]);
            unmakeMove(b, list[i], cap);
        }
        return out;
    }

    function perft(b, side, depth) {
        if (depth === 0) return 1;
        var list = legalMoves(b, side), n = 0;
        if (depth === 1) return list.length;
        for (var i = 0; i < list.length; i++) {
            var cap = makeMove(b, list[i]);
            n += perft(b, -side, depth - 1);
            unmakeMove(b, list[i], cap);
        }
        return n;
    }

    // A valid position: one general each inside its palace, nothing else odd enough to break play.
    function validBoard(b) {
        if (!b || b.length !== 90) return false;
        var count = {};
        for (var i = 0; i < 90; i++) {
            var v = b[i];
            if (typeof v !== 'number' || v !== (v | 0) || v < -7 || v > 7) return false;
            if (v) count[v] = (count[v] || 0) + 1;
        }
        return count[1] === 1 && count[-1] === 1 && findGeneral(b, 1) >= 0 && findGeneral(b, -1) >= 0;
    }

    // ------------------------------------------------------------------ the computer player

    var VALUE = [0, 10000, 120, 120, 270, 600, 285, 60];
    // Small bonuses by place, from red's side (row 0 is the far end); black mirrors rows.
    function placeBonus(type, x, y) {
        var cx = 4 - Math.abs(x - 4);
        if (type === P) {
            if (y >= 5) return 0;
            return 30 + (4 - Math.abs(x - 4)) * 6 + (y >= 1 && y <= 3 ? 20 : 0) - (y === 0 ? 25 : 0);
        }
        if (type === N) return cx * 6 + (y >= 2 && y <= 6 ? 12 : 0) - (y === 9 ? 10 : 0);
        if (type === R) return cx * 3 + (y <= 4 ? 8 : 0) + (x === 4 ? 0 : 4);
        if (type === C) return (x === 4 ? 14 : 0) + (y === 7 ? 6 : 0) + cx * 2;
        return 0;
    }
    var PST = [];
    (function () {
        for (var t = 0; t <= 7; t++) {
            PST[t] = new Int16Array(90);
            for (var i = 0; i < 90; i++) PST[t][i] = t ? VALUE[t] + placeBonus(t, i % 9, (i / 9) | 0) : 0;
        }
    })();
    function evaluate(b, side) {
        var s = 0;
        for (var i = 0; i < 90; i++) {
            var v = b[i];
            if (!v) continue;
            if (v > 0) s += PST[v][i];
            else s -= PST[-v][(9 - ((i / 9) | 0)) * 9 + i % 9];
        }
        return s * side;
    }

    var MATE = 100000;

    // Chooses a move for `side`. opts: {depth, timeMs, noise, rng, avoid(move) → true to skip}.
    // Returns -1 when `side` has no legal move.
    function chooseMove(board, side, opts) {
        opts = opts || {};
        var b = new Int8Array(board), deadline = Date.now() + (opts.timeMs || 500), maxDepth = opts.depth || 4;
        var rng = opts.rng || Math.random, noise = opts.noise || 0, nodes = 0, stopped = false;
        var killers = [], history = new Int32Array(8100);
        var root = legalMoves(b, side).filter(function (m) { return !(opts.avoid && opts.avoid(m)); });
        if (!root.length) root = legalMoves(b, side);
        if (!root.length) return -1;

        function order(list, depthLeft) {
            var keys = new Array(list.length);
            for (var i = 0; i < list.length; i++) {
                var m = list[i], from = (m / 90) | 0, cap = b[m % 90], k = 0;
                if (cap) k = 100000 + VALUE[Math.abs(cap)] * 10 - VALUE[Math.abs(b[from])] / 10;
                else if (killers[depthLeft] === m) k = 90000;
                else k = history[m];
                keys[i] = k;
            }
            var idx = list.map(function (m, i) { return i; });
            idx.sort(function (p, q) { return keys[q] - keys[p]; });
            return idx.map(function (i) { return list[i]; });
        }

        function quiesce(s, alpha, beta, qdepth) {
            var stand = evaluate(b, s);
            if (stand >= beta) return stand;
            if (stand > alpha) alpha = stand;
            if (qdepth > 6) return stand;
            var list = order(pseudoMoves(b, s, true), 0);
            for (var i = 0; i < list.length; i++) {
                var m = list[i], cap = makeMove(b, m);
                if (Math.abs(cap) === K) { unmakeMove(b, m, cap); return MATE; }
                if (inCheck(b, s)) { unmakeMove(b, m, cap); continue; }
                var sc = -quiesce(-s, -beta, -alpha, qdepth + 1);
                unmakeMove(b, m, cap);
                if (sc >= beta) return sc;
                if (sc > alpha) alpha = sc;
            }
            return alpha;
        }

        function search(s, depth, alpha, beta, ply) {
            if ((++nodes & 1023) === 0 && Date.now() > deadline) stopped = true;
            if (stopped) return 0;
            var checked = inCheck(b, s);
            if (depth <= 0 && !checked) return quiesce(s, alpha, beta, 0);
            var list = order(pseudoMoves(b, s, false), depth), best = -MATE + ply, any = false;
            for (var i = 0; i < list.length; i++) {
                var m = list[i], cap = makeMove(b, m);
                if (inCheck(b, s)) { unmakeMove(b, m, cap); continue; }
                any = true;
                var sc = -search(-s, depth - 1, -beta, -alpha, ply + 1);
                unmakeMove(b, m, cap);
                if (stopped) return 0;
                if (sc > best) best = sc;
                if (sc > alpha) alpha = sc;
                if (alpha >= beta) {
                    if (!cap) { killers[depth] = m; history[m] += depth * depth; }
                    break;
                }
            }
            return any ? best : -MATE + ply; // no move at all loses, check or not
        }

        var bestMove = root[0];
        for (var depth = 1; depth <= maxDepth; depth++) {
            var ordered = depth === 1 ? order(root, 0) : [bestMove].concat(root.filter(function (m) { return m !== bestMove; }));
            var alpha = -MATE - 1, pick = bestMove, done = true, cur = {};
            for (var i = 0; i < ordered.length; i++) {
                var m = ordered[i], cap = makeMove(b, m);
                var sc = -search(-side, depth - 1, -MATE - 1, -alpha + (noise ? noise : 0), 1);
                unmakeMove(b, m, cap);
                if (stopped) { done = false; break; }
                if (noise) sc += Math.floor(rng() * noise);
                cur[m] = sc;
                if (sc > alpha) { alpha = sc; pick = m; }
            }
            // An unfinished pass still improves on the previous best, which it searched first.
            if (!done) { if (cur[bestMove] !== undefined) bestMove = pick; break; }
            bestMove = pick;
            if (alpha > MATE - 100) break;
            if (stopped) break;
        }
        return bestMove;
    }

    // Repetition after the latest ply. keys[i] is the position after ply i (keys[0] the start),
    // checks[i] whether ply i gave check. Returns null while no position came up a third time;
    // otherwise {loser: 'mover'} or {loser: 'other'} when one side checked on every move of the
    // cycle and the other did not (perpetual check loses), or {draw: true}.
    function repetition(keys, checks) {
        var n = keys.length - 1, last = keys[n], seen = 0, prev = -1;
        for (var i = n - 1; i >= 0; i--) {
            if (keys[i] !== last) continue;
            seen++;
            if (prev < 0) prev = i;
        }
        if (seen < 2) return null;
        var moverAll = true, otherAll = true;
        for (var j = n; j > prev; j--) {
            if ((n - j) % 2 === 0) moverAll = moverAll && !!checks[j];
            else otherAll = otherAll && !!checks[j];
        }
        if (moverAll && !otherAll) return {loser: 'mover'};
        if (otherAll && !moverAll) return {loser: 'other'};
        return {draw: true};
    }

    // What the side panel says of a position: whose turn it is and whether that side is in check,
    // or, once the side to move has no move (mated or stalemated: both lose), or `ended` ({winner:
    // 1, -1 or 0}) says the round ended by another rule, who won. Black is the computer when
    // `vsComputer`. Returns {turn: text key, note: 'check' | 'mate' | null, winner}.
    function status(b, side, vsComputer, ended) {
        var stuck = !legalMoves(b, side).length;
        if (ended || stuck) {
            var w = ended ? ended.winner : -side;
            var turn = w === 0 ? 'draw' : vsComputer ? (w === 1 ? 'youWin' : 'youLose') : (w === 1 ? 'redWins' : 'blackWins');
            return {turn: turn, note: stuck && inCheck(b, side) ? 'mate' : null, winner: w};
        }
        return {turn: vsComputer ? (side === 1 ? 'yourMove' : 'thinking') : (side === 1 ? 'redMove' : 'blackMove'),
                note: inCheck(b, side) ? 'check' : null, winner: null};
    }

    return {
        repetition: repetition, status: status,
        K: K, A: A, B: B, N: N, R: R, C: C, P: P, START: START, MATE: MATE,
        fromText: fromText, toText: toText, pseudoMoves: pseudoMoves, legalMoves: legalMoves, inCheck: inCheck,
        makeMove: makeMove, unmakeMove: unmakeMove, perft: perft, validBoard: validBoard,
        evaluate: evaluate, chooseMove: chooseMove, findGeneral: findGeneral
    };
})();
