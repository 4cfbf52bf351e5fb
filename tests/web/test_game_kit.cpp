// The game kit that every page of the pack is built on, seen from a small game page: its storage
// refuses damaged values, the launcher's late write-back of an older copy does not overwrite newer
// progress while a newer copy (an imported save) is taken, a round resumes after a reload, the best
// score is kept, and a launcher pause holds until the launcher resumes.

#include "support/event_wait.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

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

class TestGameKit : public QObject {
    Q_OBJECT

    QWebEngineProfile* m_profile = nullptr;
    QWebEnginePage* m_page = nullptr;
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
    void load() {
        m_loads->clear();
        m_page->load(QUrl::fromLocalFile(QDir(qEnvironmentVariable("MOSSLIGHT_FIXTURES"))
                                             .filePath(QStringLiteral("web/kit_game/index.html"))));
        QVERIFY(testwait::until([&] { return !m_loads->isEmpty(); }, 30000));
        QVERIFY(m_loads->first().first().toBool());
    }
    void reload() {
        m_loads->clear();
        m_page->triggerAction(QWebEnginePage::Reload);
        QVERIFY(testwait::until([&] { return !m_loads->isEmpty(); }, 30000));
    }
    QString stored(const QString& key) {
        return js(QStringLiteral("localStorage.getItem('%1')").arg(key)).toString();
    }

private Q_SLOTS:
    void initTestCase() {
        m_profile = new QWebEngineProfile(this); // off the record
        m_page = new QWebEnginePage(m_profile);
        m_view = std::make_unique<QWebEngineView>();
        m_view->setPage(m_page);
        m_view->resize(640, 400);
        m_view->show();
        m_loads = std::make_unique<QSignalSpy>(m_page, &QWebEnginePage::loadFinished);
    }
    void init() {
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

    void bestScoreIsKept() {
        js(QStringLiteral("g.start(); g.score = 30; g.over({}); g.start(); g.score = 10; g.over({}); true"));
        QCOMPARE(js(QStringLiteral("g.best")).toInt(), 30);
        reload();
        QCOMPARE(js(QStringLiteral("g.best")).toInt(), 30);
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
