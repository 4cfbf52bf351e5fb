// The play history as the running program records it: sessions of real opens and closes, with the
// paused, hidden and idle stretches left out, kept across a restart, and a damaged stored history
// that is set aside rather than lost.

#include "settings/preferences_store.h"
#include "shell/home_controller.h"
#include "support/test_app.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

constexpr qint64 kMin = 60 * 1000;

void openAndWait(TestApp& app, const char* id) {
    app.state->openGame(*findGameById(QString::fromLatin1(id)));
    QTRY_VERIFY(app.state->isPlaying);
}

void closeAndWait(TestApp& app) {
    app.state->handleBack();
    QTRY_VERIFY(!app.state->isPlaying);
}

// A key the program does nothing with: the player is there.
void touchKey(TestApp& app) {
    QTest::keyClick(app.window, Qt::Key_Shift);
}

void applicationState(Qt::ApplicationState state) {
    QWindowSystemInterface::handleApplicationStateChanged<QWindowSystemInterface::SynchronousDelivery>(state,
                                                                                                       true);
    QTRY_COMPARE(QGuiApplication::applicationState(), state);
}

} // namespace

class TestPlayHistoryRecording : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { applicationState(Qt::ApplicationActive); }

    // Varied play: input, a pause, the window in the background, a long idle; then a second game.
    // The session holds exactly the time that was play, and the store holds the session.
    void sessionCountsOnlyActivePlay() {
        TestApp app;
        app.start();
        HomePageState& s = *app.state;
        const qint64 start = app.clock.now().toSecsSinceEpoch();
        openAndWait(app, "game_40");
        app.clock.advanceMs(3 * kMin); // 3 played
        touchKey(app);
        s.isGamePaused = true; // the page's pause, as the panel's pause sets it
        s.setState();
        app.clock.advanceMs(4 * kMin); // paused
        touchKey(app);
        s.isGamePaused = false;
        s.setState();
        app.clock.advanceMs(2 * kMin);             // 2 played
        applicationState(Qt::ApplicationInactive); // in the tray, minimized or behind another window
        app.clock.advanceMs(10 * kMin);
        touchKey(app);
        applicationState(Qt::ApplicationActive);
        app.clock.advanceMs(1 * kMin); // 1 played
        touchKey(app);
        app.clock.advanceMs(30 * kMin); // away: five minutes count
        QCOMPARE(s.runningSessionActiveSeconds(), qint64(11 * 60));
        closeAndWait(app);

        app.clock.advanceMs(kMin);
        openAndWait(app, "game_3");
        app.clock.advanceMs(kMin / 2);
        closeAndWait(app);

        QCOMPARE(s.playHistory.sessions().size(), std::size_t(2));
        const history::Session& first = s.playHistory.sessions().front();
        QCOMPARE(first.gameId, QStringLiteral("game_40"));
        QCOMPARE(first.start, start);
        QCOMPARE(first.end, start + 50 * 60);
        QCOMPARE(first.active, qint64(11 * 60));
        QCOMPARE(s.playHistory.sessions().back().active, qint64(30));
        QVERIFY(app.store->flush(5000));
        QString error;
        const auto stored =
            history::PlayHistory::fromStoreText(app.store->getString(history::kStoreKey)->toUtf8(), &error);
        QVERIFY2(stored, qPrintable(error));
        QVERIFY(stored->sessions() == s.playHistory.sessions());
    }

    // The real way to the tray and back: the close button with "minimize to tray" chosen hides the
    // window; the tray icon brings it back. The time between is no play.
    void trayStretchIsLeftOut() {
        TestApp app;
        app.start();
        app.waitForFirstFrameWork();
        HomePageState& s = *app.state;
        s.exitMode = 1;
        QVERIFY(app.tray.isShown());
        openAndWait(app, "game_40");
        app.clock.advanceMs(2 * kMin);
        touchKey(app);
        {
            auto closing = s.close();
            QCoro::waitFor(closing);
        }
        QVERIFY(!app.windowManager.isVisible());
        app.clock.advanceMs(40 * kMin);
        s.onTrayIconMouseDown();
        QVERIFY(app.windowManager.isVisible());
        app.clock.advanceMs(3 * kMin);
        touchKey(app);
        closeAndWait(app);
        QCOMPARE(s.playHistory.sessions().back().active, qint64(5 * 60));
    }

    // The history outlives the program: a new start over the same files reads it; a game still open
    // when the program ends is recorded too.
    void historySurvivesARestart() {
        QTemporaryDir folder;
        const QString root = folder.path();
        {
            TestApp app(TestApp::Options{.root = root});
            app.start();
            openAndWait(app, "game_40");
            app.clock.advanceMs(2 * kMin);
            app.state->dispose();
            QVERIFY(app.store->flush(5000));
        }
        TestApp again(TestApp::Options{.root = root});
        again.start();
        QCOMPARE(again.state->playHistory.sessions().size(), std::size_t(1));
        QCOMPARE(again.state->playHistory.summaryOf(QStringLiteral("game_40")).active, qint64(120));
    }

    // A session still running is in the store each minute: a program killed now keeps it.
    void runningSessionKeptEachMinute() {
        TestApp app;
        app.start();
        openAndWait(app, "game_40");
        app.clock.advanceMs(2 * kMin);
        touchKey(app);
        QVERIFY(app.state->playSessionTimer);
        QVERIFY(QMetaObject::invokeMethod(app.state->playSessionTimer, "timeout"));
        QVERIFY(app.store->flush(5000));
        const auto text = app.store->getString(history::kStoreKey);
        QVERIFY(text);
        const auto stored = history::PlayHistory::fromStoreText(text->toUtf8(), nullptr);
        QVERIFY(stored);
        QCOMPARE(stored->sessions().size(), std::size_t(1));
        QCOMPARE(stored->summaryOf(QStringLiteral("game_40")).active, qint64(120));
        // Ended, it is there once.
        closeAndWait(app);
        QCOMPARE(app.state->playHistory.sessions().size(), std::size_t(1));
    }

    // A damaged stored history is put in a file of its own before anything new is written over it,
    // and the player is told where it is.
    void damagedHistoryIsSetAside() {
        QTemporaryDir folder;
        const QString root = folder.path();
        const QString damaged = QStringLiteral("mosslight-play-history 1\ngame_40\t1\t2\n");
        {
            TestApp app(TestApp::Options{.root = root});
            app.store->setString(history::kStoreKey, damaged);
            QVERIFY(app.store->flush(5000));
        }
        TestApp app(TestApp::Options{.root = root});
        app.start();
        QTRY_VERIFY(app.find<QLabel>(QStringLiteral("notice")) &&
                    app.find<QLabel>(QStringLiteral("notice"))
                        ->text()
                        .contains(QStringLiteral("play-history-damaged")));
        const QStringList kept =
            QDir(app.saveDataDir()).entryList({QStringLiteral("play-history-damaged-*.txt")}, QDir::Files);
        QCOMPARE(kept.size(), qsizetype(1));
        QFile file(app.saveDataDir() + u'/' + kept.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), damaged);
        QVERIFY(app.state->playHistory.isEmpty());
        openAndWait(app, "game_40");
        app.clock.advanceMs(kMin);
        closeAndWait(app);
        const auto stored =
            history::PlayHistory::fromStoreText(app.store->getString(history::kStoreKey)->toUtf8(), nullptr);
        QVERIFY(stored && stored->sessions().size() == 1 && stored->sessions().front().active == 60);
    }
};

QTEST_MAIN(TestPlayHistoryRecording)
#include "test_play_history.moc"
