// Resource: input-focus
// Real games of the pack played to their end with the virtual pad alone, through the real SDL path
// and the real program: each is started with the pad, played by a plain strategy of presses (or, in
// the games played with the mouse, of clicks where the right stick put the pointer), and ends (a win
// or a loss) as the game itself says. The test reads the page to choose where to point; every input
// the page gets comes from the pad.
//
// With MOSSLIGHT_PAD_SHOTS set to a folder, the window is saved there as PNGs at the moments worth
// looking at: the focus ring moved over the home by the pad, the legend as a game opens, the pointer
// over a card game.

#include "catalog/game_catalog.h"
#include "player/web/game_web_profiles.h"
#include "shell/app_locale.h"
#include "support/event_wait.h"
#include "support/virtual_pad.h"
#include "web_harness.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QTest>
#include <QWebEngineView>

#include <cmath>
#include <memory>
#include <optional>

Q_DECLARE_METATYPE(PadButton)

namespace {
// Lays out game `n` and the kit from the build, as the program finds them beside it.
bool installGame(const QString& programDir, int n) {
    const QString built =
        qEnvironmentVariable("MOSSLIGHT_BUILD_DIR") + QStringLiteral("/games/games/gamemore/");
    const QString to = programDir + QStringLiteral("/games/games/gamemore/");
    for (const QString& folder : {QString::number(n), QStringLiteral("kit")}) {
        QDir from(built + folder);
        if (!from.exists()) return false;
        QDirIterator files(from.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString target = to + folder + u'/' + from.relativeFilePath(file);
            QDir().mkpath(QFileInfo(target).path());
            if (!QFile::exists(target) && !QFile::copy(file, target)) return false;
        }
    }
    return true;
}

// Page scripts that choose the next clicks of a game played with the pointer. Each defines
// padPlay(), which gives [key, x1, y1, x2, y2, ...]: the position's key and the points (CSS pixels
// of the view) to click in turn for the next move, or [] while it is not the player's turn; and
// padKey(), the position's key now, which changes once a move is taken. Both read the round the
// game saved after its last move.

// Spider solitaire, one suit: a won game planned from the dealt table as clicks on runs (the game
// moves a clicked run where it fits best) and deals, by a search that only makes moves that gain
// something (a card turned up, a column emptied, a longer run); then played move by move, planned
// afresh should the table ever differ from the plan. The table's geometry is the game's.
const char* const kSpiderScript = R"js(
(function () {
    var R = RulesSpider, W = 1000, H = 720, CW = 84, GAP = 12, X0 = 26, TOP = 104, DOWN = 12, UP = 32, CH = 116;
    function table() { var r = Kit.current.store.get('round', 1); return r && r.data ? r.data.st : null; }
    function key(st) {
        return st.cols.map(function (c) { return c.map(function (k) { return k.up ? k.r : -k.r; }).join(','); }).join('|') +
            '#' + st.stock.length + '#' + st.done.length;
    }
    function copy(st) { return JSON.parse(JSON.stringify(st)); }
    // Where a click on the run from idx sends it: the game's own choice.
    function target(st, from, idx) {
        var card = st.cols[from][idx], best = -1, bestV = -1;
        for (var to = 0; to < 10; to++) {
            if (!R.canMove(st, from, idx, to)) continue;
            var dst = st.cols[to], v = !dst.length ? (idx === 0 ? -1 : 1) : dst[dst.length - 1].s === card.s ? 3 : 2;
            if (v > bestV) { bestV = v; best = to; }
        }
        return bestV > 0 ? best : -1;
    }
    function candidates(st) {
        var out = [];
        for (var from = 0; from < 10; from++) {
            var col = st.cols[from], idx = R.runStart(st, from);
            if (idx < 0) continue;
            var to = target(st, from, idx);
            if (to < 0) continue;
            var under = idx > 0 ? col[idx - 1] : null, dst = st.cols[to], v;
            if (under && under.up && under.r === col[idx].r + 1) continue;
            if (!dst.length) v = under && !under.up ? 2 : 0;
            else v = (under && !under.up ? 6 : 0) + (idx === 0 ? 5 : 0) + (dst.length - R.runStart(st, to) + col.length - idx) / 13;
            out.push({from: from, idx: idx, to: to, v: v});
        }
        out.sort(function (a, b) { return b.v - a.v; });
        return out;
    }
    var plan = {};
    function solve(st0) {
        var seen = {}, nodes = 0, path = [];
        function dfs(st) {
            if (R.won(st)) return true;
            if (++nodes > 20000 || seen[key(st)]) return false;
            seen[key(st)] = true;
            var list = candidates(st);
            for (var i = 0; i < list.length; i++) {
                var next = copy(st);
                R.move(next, list[i].from, list[i].idx, list[i].to);
                path.push({click: [list[i].from, list[i].idx]});
                if (dfs(next)) return true;
                path.pop();
            }
            if (R.canDeal(st)) {
                var dealt = copy(st);
                R.dealRow(dealt);
                path.push({deal: true});
                if (dfs(dealt)) return true;
                path.pop();
            }
            return false;
        }
        plan = {};
        if (!dfs(copy(st0))) return;
        var st = copy(st0);
        path.forEach(function (a) {
            plan[key(st)] = a;
            if (a.deal) R.dealRow(st); else R.move(st, a.click[0], a.click[1], target(st, a.click[0], a.click[1]));
        });
    }
    function view(x, y) { var g = Kit.current; return [g.area.x + x * g.scale, g.area.y + y * g.scale]; }
    // The middle of the part of card idx of column c that shows.
    function card(st, c, idx) {
        var col = st.cols[c], need = 0, i;
        for (i = 0; i < col.length - 1; i++) need += col[i].up ? UP : DOWN;
        var room = H - 10 - TOP - CH, f = need > room ? room / need : 1, y = TOP;
        for (i = 0; i < idx; i++) y += (col[i].up ? UP : DOWN) * f;
        var shows = idx === col.length - 1 ? CH : (col[idx].up ? UP : DOWN) * f;
        return view(X0 + c * (CW + GAP) + CW / 2, y + shows / 2);
    }
    window.padKey = function () { var st = table(); return st ? key(st) : ''; };
    window.padPlay = function () {
        var st = table();
        if (!st || R.won(st)) return [];
        var k = key(st);
        if (!plan[k]) solve(st);
        var a = plan[k];
        if (!a) return ['no plan'];
        // The stock lies at the top right.
        return [k].concat(a.deal ? view(W - X0 - 20, 52) : card(st, a.click[0], a.click[1]));
    };
})();
)js";

// Xiangqi against the computer: red helps black to a quick mate, choosing the move after which
// black's best reply leaves red with least (material, and the fewest moves of its own). A move is
// a click on the piece, then on its target. The board's geometry is the game's.
const char* const kXiangqiScript = R"js(
(function () {
    var X = Xiangqi, BX = 58, BY = 44, CELL = 66;
    function moves() { var r = Kit.current.store.get('round', 1); return r && r.data && Array.isArray(r.data.moves) ? r.data.moves : null; }
    function point(sq) { var g = Kit.current, x = sq % 9, y = (sq - x) / 9; return [g.area.x + (BX + x * CELL) * g.scale, g.area.y + (BY + y * CELL) * g.scale]; }
    function blunder(b) {
        var best = -1, bestScore = Infinity;
        X.legalMoves(b, 1).forEach(function (m) {
            var cap = X.makeMove(b, m), worst = Infinity;
            X.legalMoves(b, -1).forEach(function (r) {
                var c2 = X.makeMove(b, r), n = X.legalMoves(b, 1).length;
                var score = n ? X.evaluate(b, 1) + 5 * n : -1e9;
                X.unmakeMove(b, r, c2);
                if (score < worst) worst = score;
            });
            X.unmakeMove(b, m, cap);
            if (worst < bestScore) { bestScore = worst; best = m; }
        });
        return best;
    }
    window.padKey = function () { var ms = moves(); return ms ? String(ms.length) : ''; };
    window.padPlay = function () {
        var ms = moves();
        if (!ms || ms.length % 2) return []; // not begun, or the computer's turn
        var b = X.fromText(X.START);
        ms.forEach(function (m) { X.makeMove(b, m); });
        var m = blunder(b);
        if (m < 0) return [];
        return [String(ms.length)].concat(point((m / 90) | 0), point(m % 90));
    };
})();
)js";
} // namespace

class TestPadPlays : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<VirtualPad> m_pad;

    HomePageState* state() const { return m_app->state; }
    // The value of `script` on the game's page. Waits in the event loop as testwait does (Qt Test's
    // waits sleep and hold the engine's messages back: each answer would take many milliseconds).
    QVariant js(const QString& script) const {
        auto answer = std::make_shared<std::optional<QVariant>>();
        gameWebView(state())->page()->runJavaScript(script,
                                                    [answer](const QVariant& value) { *answer = value; });
        if (!testwait::until([&] { return answer->has_value(); }, 5000))
            QTest::qFail(qPrintable(QStringLiteral("the page did not answer: ") + script), __FILE__,
                         __LINE__);
        return answer->value_or(QVariant());
    }
    QString gameState() const {
        return js(QStringLiteral("window.Kit && Kit.current ? Kit.current.state : ''")).toString();
    }
    void set(PadButton button, bool down) {
        m_pad->set(button, down);
        m_app->pads->poll();
    }
    void press(PadButton button) {
        set(button, true);
        testwait::pause(30);
        set(button, false);
        testwait::pause(30);
    }
    void stick(double x, double y) {
        m_pad->rightStick(x, y);
        m_app->pads->poll();
    }
    // A point of the page (CSS pixels) in the game view, where the pad's pointer lives.
    QPointF viewPoint(double x, double y) const {
        GameWebView* web = gameWebView(state());
        const double zoom = web->view()->width() / js(QStringLiteral("window.innerWidth")).toDouble();
        return QPointF(web->view()->mapTo(web, QPoint(0, 0))) + QPointF(x, y) * zoom;
    }
    // Moves the pointer with the right stick until it is over `to`: fast while far, slowing down
    // as it comes near (the pointer's speed grows with the square of the stick's push beyond its
    // dead centre, up to some 900 px a second; the loop corrects whatever the guess misses).
    bool pointTo(QPointF to) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 8000) {
            const QPointF d = to - state()->padPointer();
            const double distance = std::hypot(d.x(), d.y());
            if (distance < 2.5) {
                stick(0, 0);
                testwait::pause(20);
                const QPointF after = to - state()->padPointer();
                if (std::hypot(after.x(), after.y()) < 4) return true;
                continue;
            }
            const double speed = std::min(1.0, distance / 0.035 / 900.0);
            const double push = 0.2 + 0.8 * std::sqrt(speed);
            stick(d.x() / distance * push, d.y() / distance * push);
            testwait::pause(8);
        }
        stick(0, 0);
        return false;
    }
    // Clicks with the right trigger where the pointer is (A presses the game's Space).
    void click() {
        set(PadButton::RightTrigger, true);
        testwait::pause(40);
        set(PadButton::RightTrigger, false);
        testwait::pause(40);
    }
    // Saves the window as `name`.png in the folder MOSSLIGHT_PAD_SHOTS names, if it names one.
    void shot(const QString& name) const {
        const QString dir = qEnvironmentVariable("MOSSLIGHT_PAD_SHOTS");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        m_app->window->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }
    // Builds the program with game `game` installed and a pad, and opens the game.
    void openWithPad(int game) {
        TestApp::Options options;
        options.root = m_root->path();
        options.gamePads = true;
        m_app = std::make_unique<TestApp>(options);
        QVERIFY(installGame(m_app->gameDir(), game));
        m_app->start();
        m_app->window->activateWindow();
        WAIT_VERIFY(m_app->pads->isReading());
        m_pad = std::make_unique<VirtualPad>();
        m_app->pads->poll();
        state()->openGame(*findGameById(QStringLiteral("game_%1").arg(game)));
        WAIT_VERIFY_WITH_TIMEOUT(state()->webViewController && !state()->isGameLoading, 30000);
        WAIT_COMPARE_WITH_TIMEOUT(gameState(), QStringLiteral("start"), 10000);
    }
    // The pictures of MOSSLIGHT_PAD_SHOTS before the play: Guide goes back to the home, where the
    // pad moves the focus ring over the cards; the game opened again (the engine warm now, so the
    // page shows while the legend does) with its legend.
    void openingShots(int game) {
        if (qEnvironmentVariable("MOSSLIGHT_PAD_SHOTS").isEmpty()) return;
        press(PadButton::Guide);
        WAIT_VERIFY(!state()->isPlaying);
        testwait::pause(300);
        for (PadButton b : {PadButton::Down, PadButton::Right, PadButton::Right})
            press(b);
        testwait::pause(300);
        shot(QStringLiteral("home-focus"));
        state()->openGame(*findGameById(QStringLiteral("game_%1").arg(game)));
        WAIT_VERIFY_WITH_TIMEOUT(state()->webViewController && !state()->isGameLoading, 30000);
        WAIT_COMPARE_WITH_TIMEOUT(gameState(), QStringLiteral("start"), 10000);
        if (!m_app->window->findChild<QWidget*>(QStringLiteral("padLegend"))->isVisible())
            qWarning("The legend went before the game showed");
        shot(QStringLiteral("%1-legend").arg(game));
    }

private Q_SLOTS:
    void init() {
        m_root = std::make_unique<QTemporaryDir>();
        AppLocale::currentLanguage = QStringLiteral("en");
    }
    void cleanup() {
        m_pad.reset();
        m_app.reset();
        GameWebProfiles::releaseAll();
    }

    void playsToTheEnd_data() {
        QTest::addColumn<int>("game");
        // The presses played over and over until the game is over.
        QTest::addColumn<QList<PadButton>>("strategy");
        QTest::addColumn<int>("limitSeconds");
        QTest::newRow("snake") << 8 << QList<PadButton>{PadButton::Up} << 60;
        QTest::newRow("2048") << 10
                              << QList<PadButton>{PadButton::Up, PadButton::Right, PadButton::Down,
                                                  PadButton::Left}
                              << 240;
        QTest::newRow("shooter") << 12 << QList<PadButton>{PadButton::A} << 240;
        // Played with the pointer: A clicks where the right stick put it.
        QTest::newRow("pointer game") << 63 << QList<PadButton>{PadButton::A} << 240;
        QTest::newRow("flapper") << 64 << QList<PadButton>{PadButton::A, PadButton::Down, PadButton::Down}
                                 << 120;
    }
    void playsToTheEnd() {
        QFETCH(int, game);
        QFETCH(QList<PadButton>, strategy);
        QFETCH(int, limitSeconds);
        openWithPad(game);
        if (QTest::currentTestFailed()) return;
        if (state()->currentPadMapping().pointer) {
            // The pointer is moved off the middle a little first: the clicks go where the stick put it.
            const QPointF start = state()->padPointer();
            m_pad->rightStick(0.5, 0);
            m_app->pads->poll();
            WAIT_VERIFY(state()->padPointer().x() > start.x() + 40);
            m_pad->rightStick(0, 0);
            m_app->pads->poll();
        }
        // The pad starts the game.
        press(PadButton::A);
        WAIT_COMPARE(gameState(), QStringLiteral("play"));
        QElapsedTimer clock;
        clock.start();
        int i = 0;
        while (gameState() == QLatin1String("play") && clock.elapsed() < limitSeconds * 1000) {
            press(strategy.at(i++ % strategy.size()));
        }
        QCOMPARE(gameState(), QStringLiteral("over"));
        qDebug().noquote() << QStringLiteral("[Pad] game %1 over after %2 presses, %3 s")
                                  .arg(game)
                                  .arg(i)
                                  .arg(clock.elapsed() / 1000.0);
    }

    // Games played with the pointer alone: the right stick moves it, the right trigger clicks
    // (their A presses Space, which picks and drops with the keys). The mode is chosen by a click
    // on its button of the start screen; the game's random numbers are seeded, so the deal (and
    // the computer's choices) are the same on every run.
    void playsByThePointer_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("seed");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("limitSeconds");
        QTest::newRow("spider solitaire")
            << 7 << QStringLiteral("1") << 273 << QString::fromUtf8(kSpiderScript) << 240;
        QTest::newRow("xiangqi") << 65 << QStringLiteral("normal") << 7 << QString::fromUtf8(kXiangqiScript)
                                 << 240;
    }
    void playsByThePointer() {
        QFETCH(int, game);
        QFETCH(QString, mode);
        QFETCH(int, seed);
        QFETCH(QString, script);
        QFETCH(int, limitSeconds);
        openWithPad(game);
        if (QTest::currentTestFailed()) return;
        QVERIFY(state()->currentPadMapping().pointer);
        openingShots(game);
        if (QTest::currentTestFailed()) return;
        js(QStringLiteral("Kit.current.rng = Kit.rng(%1);").arg(seed) + script);
        const QVariantList button =
            js(QStringLiteral("(function () { var b = Kit.current._buttons.filter(function (b) { return b.id "
                              "=== '%1'; })[0];"
                              " return b ? [b.x + b.w / 2, b.y + b.h / 2] : []; })()")
                   .arg(mode))
                .toList();
        QCOMPARE(button.size(), 2);
        QVERIFY(pointTo(viewPoint(button.at(0).toDouble(), button.at(1).toDouble())));
        click();
        WAIT_COMPARE(gameState(), QStringLiteral("play"));
        QCOMPARE(js(QStringLiteral("Kit.current.mode")).toString(), mode);

        QElapsedTimer clock;
        clock.start();
        int moves = 0, clicks = 0, misses = 0;
        while (gameState() == QLatin1String("play") && clock.elapsed() < limitSeconds * 1000) {
            const QVariantList next = js(QStringLiteral("padPlay()")).toList();
            if (next.isEmpty()) {
                testwait::pause(50);
                continue;
            }
            QVERIFY2(next.size() >= 3 && next.size() % 2 == 1, qPrintable(next.value(0).toString()));
            const QString before = next.at(0).toString();
            for (int i = 1; i + 1 < next.size(); i += 2) {
                QVERIFY(pointTo(viewPoint(next.at(i).toDouble(), next.at(i + 1).toDouble())));
                click();
                ++clicks;
            }
            if (moves == 5) shot(QStringLiteral("%1-pointer").arg(game));
            // The game takes the move; a click that missed is tried again from the same position,
            // but not for ever.
            if (testwait::until(
                    [&] {
                        return js(QStringLiteral("padKey()")).toString() != before ||
                               gameState() != QLatin1String("play");
                    },
                    3000)) {
                ++moves;
                misses = 0;
            } else {
                QVERIFY2(++misses < 3, qPrintable(QStringLiteral("the game took no move from the clicks")));
            }
        }
        QCOMPARE(gameState(), QStringLiteral("over"));
        const QString result = js(QStringLiteral("Kit.current.result.win ? 'won' : 'lost'")).toString();
        qDebug().noquote() << QStringLiteral("[Pad] game %1 %2 after %3 moves (%4 clicks), %5 s")
                                  .arg(game)
                                  .arg(result)
                                  .arg(moves)
                                  .arg(clicks)
                                  .arg(clock.elapsed() / 1000.0);
        // Spider is only over when it is won.
        if (game == 7) QCOMPARE(result, QStringLiteral("won"));
    }
};

QTEST_MAIN(TestPadPlays)
#include "test_pad_plays.moc"
