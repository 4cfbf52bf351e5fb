// A game of the pack keeps its round through the launcher: played with real input on the real game
// page, closed, its web profile released and opened again (as after a restart of the program), the
// game shows the same picture.

#include "catalog/game_catalog.h"
#include "player/web/game_web_profiles.h"
#include "web_harness.h"
#include "shell/home_controller.h"
#include "support/test_app.h"

#include "support/event_wait.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// The built pack's kit and game 10, copied where the launcher looks for them.
void installGame(const QString& programDir) {
    const QString from = qEnvironmentVariable("MOSSLIGHT_BUILD_DIR") + QStringLiteral("/games/games/gamemore");
    const QString to = programDir + QStringLiteral("/games/games/gamemore");
    for (const QString& folder : {QStringLiteral("kit"), QStringLiteral("10")}) {
        QDirIterator it(from + u'/' + folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = to + file.mid(from.size());
            QDir().mkpath(QFileInfo(target).absolutePath());
            QVERIFY(QFile::copy(file, target));
        }
    }
}

QVariant js(HomePageState* state, const QString& script) {
    QVariant result;
    bool done = false;
    gameWebView(state)->page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    if (!testwait::until([&] { return done; }, 10000)) qWarning("no answer: %s", qPrintable(script));
    return result;
}

void key(HomePageState* state, Qt::Key k) {
    QWidget* target = gameWebView(state)->view()->focusProxy();
    QTest::keyPress(target, k);
    testwait::pause(25);
    QTest::keyRelease(target, k);
}

QImage picture(HomePageState* state) { return gameWebView(state)->view()->grab().toImage(); }

} // namespace

class TestPackProgress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { GameWebProfiles::releaseAll(); }

    void roundSurvivesARestart() {
        TestApp app;
        installGame(app.gameDir());
        app.start();
        HomePageState* s = app.state;
        const Game& game = *findGameById(QStringLiteral("game_10"));

        s->openGame(game);
        WAIT_VERIFY_WITH_TIMEOUT(!s->isGameLoading && s->autoSaveTimer && s->autoSaveTimer->isActive(), 30000);
        key(s, Qt::Key_Space);
        for (const Qt::Key k : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left})
            key(s, k);
        WAIT_VERIFY(js(s, QStringLiteral("Kit.current.state === 'play' && !!localStorage.getItem('game10.round')")).toBool());
        // The picture at rest: the same over a fifth of a second (the last slide drawn to its end).
        QImage before = picture(s);
        WAIT_VERIFY_WITH_TIMEOUT([&] {
            testwait::pause(200);
            const QImage now = picture(s);
            const bool same = now == before;
            before = now;
            return same;
        }(), 5000);
        const QString round = js(s, QStringLiteral("localStorage.getItem('game10.round')")).toString();

        s->handleBack();
        WAIT_VERIFY(!s->isPlaying);
        GameWebProfiles::releaseAll();

        s->openGame(game);
        WAIT_VERIFY_WITH_TIMEOUT(!s->isGameLoading && s->autoSaveTimer && s->autoSaveTimer->isActive(), 30000);
        QCOMPARE(js(s, QStringLiteral("localStorage.getItem('game10.round')")).toString(), round);
        WAIT_COMPARE(picture(s), before);
    }
};

QTEST_MAIN(TestPackProgress)
#include "test_pack_progress.moc"
