/*
 * Drives a game launched through the real controller with a hand-moved clock, and checks that the
 * minute total grows only while the game is unpaused. The total must also survive the back action
 * unchanged and reach the preferences store.
 */
#include "support/event_wait.h"
#include "catalog/game_catalog.h"
#include "player/web/game_web_profiles.h"
#include "player/web/game_web_view.h"
#include "settings/preferences_store.h"
#include "shell/home_controller.h"
#include "support/test_app.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWebEnginePage>

// Play minutes through the real launch and back actions.
class TestPlayTime : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { GameWebProfiles::releaseAll(); }

    void tenPlayedMinutesCountTenAfterTheBackAction() {
        TestApp app;
        const QString folder = QDir(app.gameDir()).filePath(QStringLiteral("games/games/gamemore/1"));
        QDir().mkpath(folder);
        QFile page(QDir(folder).filePath(QStringLiteral("index.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><head><title>ticking</title></head><body>game</body></html>");
        page.close();
        app.start();
        HomePageState* s = app.state;
        // Baseline for the checks below, which compare the gain and so don't rely on the total
        // starting at zero.
        const qint64 before = s->totalPlayMinutes;

        s->openGame(*findGameById(QStringLiteral("game_1")));
        QVERIFY(s->playSessionTimer && s->playSessionTimer->isActive());
        WAIT_VERIFY(!s->isGameLoading);
        for (int i = 0; i < 10; ++i) {
            // The clock moves first, so whatever handles the timeout already sees the minute as
            // elapsed; emitting the signal by name saves waiting in real time.
            app.clock.advanceMs(60000);
            QVERIFY(QMetaObject::invokeMethod(s->playSessionTimer, "timeout"));
        }
        // Hidden to the tray for an hour with the game paused: those minutes do not count.
        QCoro::waitFor(s->pauseWebView());
        QVERIFY(s->isGamePaused);
        for (int i = 0; i < 60; ++i) {
            app.clock.advanceMs(60000);
            QVERIFY(QMetaObject::invokeMethod(s->playSessionTimer, "timeout"));
        }
        QCoro::waitFor(s->resumeWebView());
        // 70 ticks have fired by now, 10 in play and 60 paused, so a total of before + 70 would
        // mean the paused hour was counted.
        QCOMPARE(s->totalPlayMinutes, before + 10);

        s->handleBack();
        WAIT_VERIFY(!s->isPlaying);
        WAIT_VERIFY(!s->playSessionTimer);
        QCOMPARE(s->totalPlayMinutes, before + 10);
        // Comparing optionals makes a missing key fail too, not just a wrong number.
        QCOMPARE(app.store->getInt(QStringLiteral("totalPlayMinutes")), std::optional<qint64>(before + 10));
    }
};

QTEST_MAIN(TestPlayTime)
#include "test_play_time.moc"
