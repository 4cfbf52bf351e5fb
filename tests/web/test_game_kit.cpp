// The game kit that every page of the pack is built on, seen from a small game page: its storage
// refuses damaged values, the launcher's late write-back of an older copy does not overwrite newer
// progress while a newer copy (an imported save) is taken, a round resumes after a reload (a game
// with a clock on the continue screen), a restore that throws is logged, the best score is kept and
// a record announced as one (a saved round too), a launcher pause holds until the launcher resumes,
// screen text reads on a light panel, the contrast of game text against its scene is measured, no
// text is drawn under 8 CSS px in the smallest window, the screens' panel keeps to a portrait game's
// area, the game-over panel steps aside for the final board, and a level banner holds the round.

#include "support/event_wait.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cmath>
#include <memory>

namespace {

const QString kPause = QStringLiteral(
    "(function() { if (window.__gamePaused) return; window.__gamePaused = true;"
    " if (typeof gamePause === 'function') gamePause();"
    " document.dispatchEvent(new Event('visibilitychange')); document.dispatchEvent(new Event('blur')); })();");
const QString kResume = QStringLiteral(
    "(function() { if (!window.__gamePaused) return; window.__gamePaused = false;"
    " if (typeof gameResume === 'function') gameResume();"
    " document.dispatchEvent(new Event('visibilitychange')); document.dispatchEvent(new Event('focus')); })();");

} // namespace

// A page that keeps the script errors it logs.
class LoggingPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    QStringList errors;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int, const QString&) override {
        if (level == ErrorMessageLevel) errors << message;
    }
};

// Relative luminance and contrast ratio of two colours, as readers see them.
double luminance(QColor c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class TestGameKit : public QObject {
    Q_OBJECT

    QWebEngineProfile* m_profile = nullptr;
    LoggingPage* m_page = nullptr;
    std::unique_ptr<QWebEngineView> m_view;
    std::unique_ptr<QSignalSpy> m_loads;

    QVariant js(const QString& script) {
        QVariant result;
        bool done = false;
        m_page->runJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        if (!testwait::until([&] { return done; }, 10000)) qWarning("no answer: %s", qPrintable(script));
        return result;
    }
    void load(const QString& query = {}) {
        m_loads->clear();
        QUrl url = QUrl::fromLocalFile(QDir(qEnvironmentVariable("MOSSLIGHT_FIXTURES")).filePath(QStringLiteral("web/kit_game/index.html")));
        url.setQuery(query);
        m_page->load(url);
        QVERIFY(testwait::until([&] { return !m_loads->isEmpty(); }, 30000));
        QVERIFY(m_loads->first().first().toBool());
    }
    QWidget* input() { return m_view->focusProxy() ? m_view->focusProxy() : m_view.get(); }
    QImage picture() {
        js(QStringLiteral("Kit.current._render(); true")); // the frame the page shows now
        testwait::pause(300);                              // and the compositor has taken it
        return m_view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void reload() {
        m_loads->clear();
        m_page->triggerAction(QWebEnginePage::Reload);
        QVERIFY(testwait::until([&] { return !m_loads->isEmpty(); }, 30000));
    }
    // The texts of one frame, as drawn, as a JSON list.
    QString drawnTexts() {
        return js(QStringLiteral("(function () { var texts = [], proto = CanvasRenderingContext2D.prototype, "
                                 "f = proto.fillText;"
                                 " proto.fillText = function (t) { texts.push(String(t)); return "
                                 "f.apply(this, arguments); };"
                                 " try { Kit.current._render(); } finally { proto.fillText = f; } return "
                                 "JSON.stringify(texts); })()"))
            .toString();
    }
    QString stored(const QString& key) {
        return js(QStringLiteral("localStorage.getItem('%1')").arg(key)).toString();
    }

private Q_SLOTS:
    void initTestCase() {
        m_profile = new QWebEngineProfile(this); // off the record
        m_page = new LoggingPage(m_profile);
        m_view = std::make_unique<QWebEngineView>();
        m_view->setPage(m_page);
        m_view->resize(640, 400);
        m_view->show();
        m_loads = std::make_unique<QSignalSpy>(m_page, &QWebEnginePage::loadFinished);
    }
    void init() {
        m_view->resize(640, 400);
        m_page->errors.clear();
        load();
        js(QStringLiteral("localStorage.clear(); sessionStorage.clear(); true"));
        load();
    }
    void cleanupTestCase() {
        m_loads.reset();
        m_view->setPage(nullptr);
        delete m_page;
        m_view.reset();
        delete m_profile;
    }

    void storageRefusesWhatItCannotRead_data() {
        QTest::addColumn<QString>("raw");
        QTest::newRow("not JSON") << "{broken";
        QTest::newRow("another version") << R"({"v":2,"t":1,"d":5})";
        QTest::newRow("no data") << R"({"v":1,"t":1})";
        QTest::newRow("rejected by the check") << R"({"v":1,"t":1,"d":"five"})";
        QTest::newRow("plain number") << "5";
    }
    void storageRefusesWhatItCannotRead() {
        QFETCH(QString, raw);
        const QString key = QStringLiteral("t.value");
        js(QStringLiteral("localStorage.setItem('%1', %2); true").arg(key, QString::fromUtf8(QJsonDocument(QJsonObject{{"r", raw}}).toJson(QJsonDocument::Compact)) + QStringLiteral(".r")));
        QCOMPARE(js(QStringLiteral("String(Kit.store('t.').get('value', 1, function (d) { return typeof d === 'number'; }))")).toString(),
                 QStringLiteral("undefined"));
        QCOMPARE(js(QStringLiteral("localStorage.getItem('%1')").arg(key)), QVariant()); // removed, to be replaced
        js(QStringLiteral("Kit.store('t.').set('value', 7); true"));
        QCOMPARE(js(QStringLiteral("Kit.store('t.').get('value', 1, function (d) { return typeof d === 'number'; })")).toInt(), 7);
    }

    void roundResumesAfterReload() {
        js(QStringLiteral("g.start(); g.score = 42; g.saveRound({moves: 5}); true"));
        reload();
        QCOMPARE(js(QStringLiteral("JSON.stringify([g.state, g.score, restoredWith && restoredWith.moves])")).toString(),
                 QStringLiteral("[\"play\",42,5]"));
        // A round the game cannot use is dropped: the start screen shows. (Written where no value
        // is, the kit takes it as the launcher's copy and starts the page again from it.)
        m_loads->clear();
        js(QStringLiteral("localStorage.removeItem('kitgame.round');"
                          " localStorage.setItem('kitgame.round', JSON.stringify({v: 1, t: 1, d: {data: {moves: 'x'}}})); true"));
        QVERIFY(testwait::until([&] { return !m_loads->isEmpty(); }, 30000));
        QCOMPARE(js(QStringLiteral("JSON.stringify([g.state, restoredWith, localStorage.getItem('kitgame.round')])")).toString(),
                 QStringLiteral("[\"start\",null,null]"));
    }

    // A restore that throws is the game's fault, not the stored value's: the kit says so on the
    // console (the pack test fails on it) and starts afresh.
    void restoreThatThrowsIsLogged() {
        js(QStringLiteral("g.start(); g.saveRound({moves: -1}); true"));
        reload();
        QCOMPARE(js(QStringLiteral("JSON.stringify([g.state, localStorage.getItem('kitgame.round')])")).toString(),
                 QStringLiteral("[\"start\",null]"));
        QVERIFY2(m_page->errors.join(u'\n').contains(QStringLiteral("restore fault")), qPrintable(m_page->errors.join(u'\n')));
    }

    // A restored round of a game with a clock waits on the continue screen, drawn over the round,
    // until Space, Enter or a tap; a turn-based game resumes directly.
    void realTimeRoundResumesPaused_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Space") << "space";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("tap") << "tap";
    }
    void realTimeRoundResumesPaused() {
        QFETCH(QString, how);
        load(QStringLiteral("realtime"));
        js(QStringLiteral("g.start(); g.time = 5; g.saveRound({moves: 3}); true"));
        reload();
        QCOMPARE(js(QStringLiteral("JSON.stringify([g.state, Kit.paused, restoredWith && restoredWith.moves])")).toString(),
                 QStringLiteral("[\"play\",true,3]"));
        testwait::pause(300); // frames a running round would have counted
        QCOMPARE(js(QStringLiteral("g.time")).toDouble(), 5.0);
        // The round shows beneath the screen, dimmed: the fixture's #336 ground at the corner.
        const QColor corner = picture().pixelColor(4, 4);
        QVERIFY2(corner.blue() > 50 && corner.blue() > corner.red() + 20, qPrintable(corner.name()));
        // Keys that are not a continue key leave it waiting.
        QTest::keyClick(input(), Qt::Key_Left);
        QCOMPARE(js(QStringLiteral("Kit.paused")).toBool(), true);
        if (how == QStringLiteral("space")) QTest::keyClick(input(), Qt::Key_Space);
        else if (how == QStringLiteral("enter")) QTest::keyClick(input(), Qt::Key_Return);
        else {
            const QPoint at(m_view->width() / 2, m_view->height() / 3);
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(type, at, input()->mapToGlobal(at), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(input(), &event);
            }
        }
        QVERIFY(testwait::until([&] { return js(QStringLiteral("Kit.paused")).toBool() == false; }, 5000));
        QVERIFY(testwait::until([&] { return js(QStringLiteral("g.time")).toDouble() > 5.0; }, 5000));

        // The same round of a turn-based game goes on at once.
        load();
        QCOMPARE(js(QStringLiteral("JSON.stringify([g.state, Kit.paused])")).toString(), QStringLiteral("[\"play\",false]"));
    }

    // On a near-white panel the kit's screen text turns dark enough to read: the strongest
    // contrast of any pixel on the panel against the panel reaches 4.5 (white text gives 1.1).
    void screenTextReadsOnALightPanel() {
        load(QStringLiteral("light"));
        const QImage shot = picture();
        // The panel: the light rows of a column near its left edge, where no text is.
        const int edge = shot.width() / 4;
        int top = -1, bottom = -1;
        for (int y = 0; y < shot.height(); ++y)
            if (luminance(shot.pixelColor(edge, y)) > 0.8) {
                if (top < 0) top = y;
                bottom = y;
            }
        QVERIFY2(top >= 0 && bottom - top > 40, "no light panel on the start screen");
        const QColor ground = shot.pixelColor(edge, (top + bottom) / 2);
        double strongest = 1;
        for (int y = top + 2; y < bottom - 2; ++y)
            for (int x = edge; x < shot.width() - edge; ++x)
                strongest = std::max(strongest, contrast(shot.pixelColor(x, y), ground));
        QVERIFY2(strongest >= 4.5, qPrintable(QString::number(strongest)));
        QVERIFY(js(QStringLiteral("Kit.textReport().contrast")).toDouble() >= 4.5);
        // The colour rule itself, from both sides.
        QCOMPARE(js(QStringLiteral("JSON.stringify(['#ffffff', '#ffd166', '#eeeeee', '#8899aa'].map(function (c) {"
                                   " return Kit.contrast(Kit.readable(c, '#f6f6f6'), '#f6f6f6') >= 4.5"
                                   " && Kit.contrast(Kit.readable(c, '#141826'), '#141826') >= 4.5; }))")).toString(),
                 QStringLiteral("[true,true,true,true]"));
        QCOMPARE(js(QStringLiteral("Kit.readable('#ffd166', '#141826')")).toString(), QStringLiteral("#ffd166")); // kept where it reads
    }

    // Text a game draws through Kit.fitText is measured against what lies beneath it on the canvas:
    // the lowest contrast (and its text) is in the report. Each case draws a scene on the game's
    // canvas, then a text; `low` says whether the report must find it under 4.5.
    void gameTextContrastIsMeasured_data() {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("opts");
        QTest::addColumn<bool>("low");
        const QString pale = QStringLiteral("ctx.fillStyle = '#eeeeee'; ctx.fillRect(0, 0, 300, 120);");
        QTest::newRow("white on pale") << pale << "{color: '#ffffff'}" << true;
        QTest::newRow("dark on pale") << pale << "{color: '#202020'}" << false;
        QTest::newRow("white on a dark backing over pale")
            << pale + QStringLiteral(" ctx.fillStyle = '#203040'; ctx.fillRect(20, 35, 260, 30);")
            << "{color: '#ffffff'}" << false;
        QTest::newRow("white on pale, decor") << pale << "{color: '#ffffff', decor: true}" << false;
        QTest::newRow("a pale cloud over half the text")
            << QStringLiteral("ctx.fillStyle = '#101820'; ctx.fillRect(0, 0, 300, 120); ctx.fillStyle = "
                              "'#f4f4f4'; ctx.fillRect(0, 0, 150, 120);")
            << "{color: '#ffffff'}" << true;
        QTest::newRow("a thin pale line through the text")
            << QStringLiteral("ctx.fillStyle = '#101820'; ctx.fillRect(0, 0, 300, 120); ctx.fillStyle = "
                              "'#f4f4f4'; ctx.fillRect(0, 49, 300, 2);")
            << "{color: '#ffffff'}" << false;
        QTest::newRow("faint colour on black")
            << QStringLiteral("ctx.fillStyle = '#000000'; ctx.fillRect(0, 0, 300, 120);")
            << "{color: 'rgba(255,255,255,0.3)'}" << true;
        QTest::newRow("a fading text on black")
            << QStringLiteral(
                   "ctx.fillStyle = '#000000'; ctx.fillRect(0, 0, 300, 120); ctx.globalAlpha = 0.5;")
            << "{color: '#ffffff'}" << false;
        QTest::newRow("named colour on its like") << pale << "{color: 'white'}" << true;
        QTest::newRow("scaled and moved: pale only where the text lands")
            << QStringLiteral(
                   "ctx.fillStyle = '#101820'; ctx.fillRect(0, 0, 600, 300); ctx.fillStyle = '#eeeeee';"
                   " ctx.fillRect(300, 150, 300, 150); ctx.translate(300, 150); ctx.scale(0.5, 0.5); "
                   "ctx.translate(-150, -50);"
                   " ctx.fillStyle = '#101820'; ctx.fillRect(0, 0, 300, 20);")
            << "{color: '#ffffff'}" << true;
    }
    void gameTextContrastIsMeasured() {
        QFETCH(QString, scene);
        QFETCH(QString, opts);
        QFETCH(bool, low);
        // Drawn between two frames on the game's canvas, which the next frame paints over.
        const QString report =
            js(QStringLiteral("(function () { var ctx = g.ctx; Kit.textReport(true); ctx.save(); "
                              "ctx.setTransform(1, 0, 0, 1, 0, 0); %1"
                              " Kit.fitText(ctx, 'Score 128', 150, 50, 260, 28, %2); ctx.restore();"
                              " var r = Kit.textReport(); return JSON.stringify([r.textContrast, "
                              "r.textContrastText]); })()")
                   .arg(scene, opts))
                .toString();
        const QJsonArray r = QJsonDocument::fromJson(report.toUtf8()).array();
        if (low) {
            QVERIFY2(r[0].isDouble() && r[0].toDouble() < 4.5 &&
                         r[1].toString() == QStringLiteral("Score 128"),
                     qPrintable(report));
        } else {
            QVERIFY2(r[0].isNull() || r[0].toDouble() >= 4.5, qPrintable(report));
        }
    }

    // In the smallest window a long rules line wraps and the controls line takes a shorter form:
    // nothing is drawn under 8 CSS px, on the start screen or in play.
    void noTextUnderTheFloorAtTheSmallestSize() {
        m_view->resize(400, 260);
        load(QStringLiteral("long"));
        QVERIFY(testwait::until([&] { return js(QStringLiteral("innerWidth")).toInt() == 400; }, 5000));
        // The texts of one frame, as drawn.
        const QString drawn = QStringLiteral(
            "(function () { var texts = [], proto = CanvasRenderingContext2D.prototype, f = proto.fillText;"
            " proto.fillText = function (t) { texts.push(String(t)); return f.apply(this, arguments); };"
            " try { Kit.current._render(); } finally { proto.fillText = f; } return JSON.stringify(texts); })()");
        const QString startTexts = js(drawn).toString();
        // Nothing cut short: the rules line wrapped whole, the controls line took a shorter form.
        QVERIFY2(!startTexts.contains(QStringLiteral("…")) && startTexts.contains(QStringLiteral("thicker rocks")), qPrintable(startTexts));
        QVERIFY2(startTexts.contains(QStringLiteral("\"Arrows/WASD/drag: steer the ball")), qPrintable(startTexts));
        js(QStringLiteral("Kit.textReport(true); Kit.current._render(); true"));
        const QJsonObject start = QJsonDocument::fromJson(js(QStringLiteral("JSON.stringify(Kit.textReport(true))")).toString().toUtf8()).object();
        QVERIFY2(start.value(QStringLiteral("smallest")).toDouble() >= 8, qPrintable(start.value(QStringLiteral("smallestText")).toString()));
        js(QStringLiteral("g.start(); Kit.current._render(); true"));
        const QJsonObject play = QJsonDocument::fromJson(js(QStringLiteral("JSON.stringify(Kit.textReport())")).toString().toUtf8()).object();
        QVERIFY2(play.value(QStringLiteral("smallest")).toDouble() >= 8, qPrintable(play.value(QStringLiteral("smallestText")).toString()));
        // The rules line took two or three lines rather than shrinking out of sight; the text a
        // caller fits keeps the floor and ends in "…" where even that does not fit.
        QCOMPARE(js(QStringLiteral("var l = Kit.layoutText(g.ctx, 'Steer the ball clear of the falling rocks and catch the stars; three hits end the run', 240, 10, {lines: 3});"
                                   " l.lines.length >= 2 && l.size * Kit.cssScale(g.ctx) >= 8")).toBool(), true);
        QCOMPARE(js(QStringLiteral("var l = Kit.layoutText(g.ctx, 'a line far too long for forty pixels', 40, 10); l.lines[0].slice(-1) + (l.size * Kit.cssScale(g.ctx) >= 8)")).toString(),
                 QStringLiteral("…true"));
        QCOMPARE(js(QStringLiteral("JSON.stringify(Kit.textReport().cut)")).toString(), QStringLiteral("[\"a line far too long for forty pixels\"]"));
        QCOMPARE(js(QStringLiteral("JSON.stringify(Kit.controlForms('Arrows: move  Space: jump  P: pause  R: restart  M: sound'))")).toString(),
                 QStringLiteral("[\"Arrows: move  Space: jump  P: pause  R: restart  M: sound\",\"Arrows: move  Space: jump\",\"Arrows: move\"]"));
    }

    void bestScoreIsKept() {
        js(QStringLiteral("g.start(); g.score = 30; g.over({}); g.start(); g.score = 10; g.over({}); true"));
        QCOMPARE(js(QStringLiteral("g.best")).toInt(), 30);
        reload();
        QCOMPARE(js(QStringLiteral("g.best")).toInt(), 30);
    }

    // A record is told against the best from before the round, though saving the round stores a
    // higher score as the best at once (so that a quit mid-round never loses it): through a reload
    // of the saved round too, and for a lower-is-better best.
    void recordIsAnnouncedAgainstTheBestBeforeTheRound() {
        const QString storedBest = QStringLiteral("JSON.parse(localStorage.getItem('kitgame.best')).d");
        // [score, newBest, best] of each round; every round but the first is saved on its way.
        QCOMPARE(
            js(QStringLiteral(
                   "var out = [];"
                   " [[30, false], [50, true], [40, true], [50, true], [51, true]].forEach(function (r) {"
                   "   g.start(); g.score = r[0]; if (r[1]) g.saveRound({moves: 1}); g.over({});"
                   "   out.push([g.score, g.result.newBest, g.best]); });"
                   " JSON.stringify(out)"))
                .toString(),
            QStringLiteral("[[30,true,30],[50,true,50],[40,false,50],[50,false,50],[51,true,51]]"));
        // The launcher quits mid-round: the higher score is stored already, and the round it
        // resumes still announces its record.
        js(QStringLiteral("g.start(); g.score = 70; g.saveRound({moves: 2}); true"));
        QCOMPARE(js(storedBest).toInt(), 70);
        reload();
        QCOMPARE(js(QStringLiteral("JSON.stringify([g.state, g.score, g.best])")).toString(),
                 QStringLiteral("[\"play\",70,70]"));
        js(QStringLiteral("g.score = 72; g.saveRound({moves: 3}); true"));
        reload();
        QCOMPARE(
            js(QStringLiteral("g.over({}); JSON.stringify([g.result.newBest, g.best, %1])").arg(storedBest))
                .toString(),
            QStringLiteral("[true,72,72]"));
        // A round that ends under the record leaves the stored best as it was.
        QCOMPARE(js(QStringLiteral("g.start(); g.score = 5; g.saveRound({moves: 1}); g.over({}); "
                                   "JSON.stringify([g.result.newBest, g.best, %1])")
                        .arg(storedBest))
                     .toString(),
                 QStringLiteral("[false,72,72]"));
        // The "New best!" line is what the game-over screen shows.
        js(QStringLiteral("g.start(); g.score = 90; g.saveRound({moves: 1}); g.over({}); true"));
        QVERIFY2(drawnTexts().contains(QStringLiteral("New best!")), qPrintable(drawnTexts()));

        // Lower is better, and counts only when won.
        js(QStringLiteral("localStorage.clear(); true"));
        load(QStringLiteral("low"));
        QCOMPARE(
            js(QStringLiteral("var out = [];"
                              " [[40, true], [60, true], [30, false], [35, true]].forEach(function (r) {"
                              "   g.start(); g.score = r[0]; g.saveRound({moves: 1}); g.over({win: r[1]});"
                              "   out.push([g.result.newBest, g.best]); });"
                              " JSON.stringify(out)"))
                .toString(),
            QStringLiteral("[[true,40],[false,40],[false,40],[true,35]]"));
    }

    // The start and game-over panels of a portrait game stay inside its area: the letterbox bars
    // beside it keep their black (dimmed black is black).
    void screenPanelStaysInsideThePortraitArea() {
        m_view->resize(1280, 720);
        load(QStringLiteral("portrait"));
        QVERIFY(testwait::until([&] { return js(QStringLiteral("innerWidth")).toInt() == 1280; }, 5000));
        const int left = js(QStringLiteral("Math.floor(g.area.x)")).toInt(),
                  right = js(QStringLiteral("Math.ceil(g.area.x + g.area.w)")).toInt();
        QVERIFY2(left > 100, "the game area fills the view");
        for (const QString& screen : {QStringLiteral("start"), QStringLiteral("over")}) {
            if (screen == QStringLiteral("over")) js(QStringLiteral("g.start(); g.over({}); true"));
            const QImage shot = picture();
            const int ground = qBlue(shot.pixel(left + 2, 2));
            int panelRows = 0;
            for (int y = 0; y < shot.height() - 40; y += 4) {
                bool spills = false;
                for (int x = 0; x < shot.width(); ++x)
                    if ((x < left - 1 || x > right + 1) && qGray(shot.pixel(x, y)) > 6) spills = true;
                QVERIFY2(!spills,
                         qPrintable(
                             QStringLiteral("%1 screen: drawn over the bars in row %2").arg(screen).arg(y)));
                // The panel is there, within the area: greyer than the dimmed blue ground.
                if (std::abs(qBlue(shot.pixel(left + 12, y)) - ground) > 3) ++panelRows;
            }
            QVERIFY2(panelRows > 10, qPrintable(screen));
        }
    }

    // The game-over panel steps aside for the final board: its button or V hides it (the
    // controls line says how to come back) until the next key or tap, which brings the panel
    // back rather than starting again.
    void gameOverPanelLetsThePlayerSeeTheBoard() {
        js(QStringLiteral("g.start(); g.over({}); true"));
        testwait::pause(450); // a restart key is taken only after a moment
        const int rounds = js(QStringLiteral("rounds")).toInt();
        const QPoint middle(m_view->width() / 2, (m_view->height() - 30) / 2);
        auto board = [&] { return picture().pixelColor(middle) == QColor(0x33, 0x33, 0x66); };
        auto tap = [&](QPoint at) {
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(type, at, input()->mapToGlobal(at), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                  Qt::NoModifier);
                QCoreApplication::sendEvent(input(), &event);
            }
        };
        const QString state = QStringLiteral("JSON.stringify([g.state, rounds])");
        const QString over = QStringLiteral("[\"over\",%1]").arg(rounds);
        QVERIFY2(!board(), "the game-over panel does not dim the board");
        QVERIFY2(drawnTexts().contains(QStringLiteral("View board (V)")), qPrintable(drawnTexts()));
        QTest::keyClick(input(), Qt::Key_V);
        QVERIFY(testwait::until(board, 5000));
        QVERIFY2(drawnTexts().contains(QStringLiteral("Tap or press a key to go back")),
                 qPrintable(drawnTexts()));
        QTest::keyClick(input(), Qt::Key_Space); // back to the panel, not a new round
        QVERIFY(testwait::until([&] { return !board(); }, 5000));
        QCOMPARE(js(state).toString(), over);
        // By touch: the panel's button, then a tap anywhere.
        const QJsonObject button =
            QJsonDocument::fromJson(js(QStringLiteral("JSON.stringify(g._buttons.filter(function (b) { "
                                                      "return b.id === 'view'; })[0] || {})"))
                                        .toString()
                                        .toUtf8())
                .object();
        QVERIFY(button.contains(QStringLiteral("w")));
        tap(QPoint(int(button[QStringLiteral("x")].toDouble() + button[QStringLiteral("w")].toDouble() / 2),
                   int(button[QStringLiteral("y")].toDouble() + button[QStringLiteral("h")].toDouble() / 2)));
        QVERIFY(testwait::until(board, 5000));
        tap(middle);
        QVERIFY(testwait::until([&] { return !board(); }, 5000));
        QCOMPARE(js(state).toString(), over);
        QTest::keyClick(input(), Qt::Key_Space);
        QVERIFY(testwait::until(
            [&] { return js(state).toString() == QStringLiteral("[\"play\",%1]").arg(rounds + 1); }, 5000));
    }

    // A level banner holds the round while it shows (no update, the clock stands, keys do not
    // reach the game), pauses with the game, and starts what comes next when it has shown; Space
    // ends it early once it has shown for a moment.
    void bannerHoldsTheRoundUntilItHasShown() {
        js(QStringLiteral("g.start(); window.ended = 0; g.banner([{zh: '第 1 关完成', en: 'Level 1 "
                          "cleared'}, 'Score 40'], 1.5,"
                          " function () { ended++; }); true"));
        const QString texts = drawnTexts();
        QVERIFY2(texts.contains(QStringLiteral("Level 1 cleared")) &&
                     texts.contains(QStringLiteral("Score 40")),
                 qPrintable(texts));
        const QString held =
            QStringLiteral("JSON.stringify([updates, g.time, ended, keysSeen.length, g.bannerShowing()])");
        const QString before = js(held).toString();
        testwait::pause(200);
        QTest::keyClick(input(), Qt::Key_Space); // too soon to end it, and not the game's
        QTest::keyClick(input(), Qt::Key_Left);
        QTest::keyClick(input(), Qt::Key_M); // the kit's sound key: seen once the keys before it were
        QVERIFY(testwait::until([&] { return js(QStringLiteral("g.sounds.muted")).toBool(); }, 5000));
        QCOMPARE(js(held).toString(), before);
        js(kPause);
        testwait::pause(1600); // the banner would have ended by now
        QCOMPARE(js(held).toString(), before);
        js(kResume);
        QVERIFY(testwait::until([&] { return js(QStringLiteral("ended")).toInt() == 1; }, 5000));
        QVERIFY(testwait::until(
            [&] { return js(QStringLiteral("updates > 0 && !g.bannerShowing()")).toBool(); }, 5000));
        // Ended early by Space.
        js(QStringLiteral("g.banner('Level 2', 30, function () { ended++; }); true"));
        testwait::pause(800);
        QTest::keyClick(input(), Qt::Key_Space);
        QVERIFY(testwait::until([&] { return js(QStringLiteral("ended")).toInt() == 2; }, 5000));
        QCOMPARE(js(QStringLiteral("JSON.stringify([g.bannerShowing(), keysSeen])")).toString(),
                 QStringLiteral("[false,[]]"));
    }

    // The launcher writes its copy of the storage back after the page has loaded.
    void launcherWriteBackKeepsTheNewerValue() {
        js(QStringLiteral("g.start(); g.saveRound({moves: 9}); true"));
        const QString own = stored(QStringLiteral("kitgame.round"));
        QVERIFY(!own.isEmpty());
        m_loads->clear();
        const QString older = QStringLiteral("{\"v\":1,\"t\":1,\"d\":{\"score\":1,\"data\":{\"moves\":1}}}");
        js(QStringLiteral("localStorage.setItem('kitgame.round', '%1'); true").arg(older));
        QCOMPARE(stored(QStringLiteral("kitgame.round")), own);
        testwait::pause(300); // a reload would have started by now
        QVERIFY(m_loads->isEmpty());

        // A newer copy (an imported save) is taken, and the page starts again from it.
        js(QStringLiteral("localStorage.setItem('kitgame.round', JSON.stringify({v: 1, t: Date.now() + 60000,"
                          " d: {score: 3, data: {moves: 77}}})); true"));
        QVERIFY(testwait::until([&] { return !m_loads->isEmpty(); }, 30000));
        QCOMPARE(js(QStringLiteral("restoredWith && restoredWith.moves")).toInt(), 77);
    }

    void launcherPauseHoldsUntilResume() {
        js(QStringLiteral("g.start(); true"));
        js(kPause);
        QCOMPARE(js(QStringLiteral("Kit.paused")).toBool(), true);
        // The launcher's own visibilitychange (the page is not hidden) does not resume.
        js(QStringLiteral("document.dispatchEvent(new Event('visibilitychange')); true"));
        QCOMPARE(js(QStringLiteral("Kit.paused")).toBool(), true);
        const double time = js(QStringLiteral("g.time")).toDouble();
        testwait::pause(300); // frames a running game would have counted
        QCOMPARE(js(QStringLiteral("g.time")).toDouble(), time);
        js(kResume);
        QCOMPARE(js(QStringLiteral("Kit.paused")).toBool(), false);
        QVERIFY(testwait::until([&] { return js(QStringLiteral("g.time")).toDouble() > time; }, 5000));

        // The player's own pause outlasts a launcher pause and resume.
        js(QStringLiteral("g.pause(); true"));
        js(kPause);
        js(kResume);
        QCOMPARE(js(QStringLiteral("Kit.paused")).toBool(), true);
        js(QStringLiteral("g.resume(); true"));
        QCOMPARE(js(QStringLiteral("Kit.paused")).toBool(), false);
    }
};

QTEST_MAIN(TestGameKit)
#include "test_game_kit.moc"
