#include "web_harness.h"

#include "player/web/game_web_profiles.h"
#include "progress/progress_versions.h"

// Restoring a version of the open game: the game starts again from the restored progress, and what
// it held until then (collected or not) is the version kept before the restore; the version put
// back is the one the player chose, also when the collection before the restore keeps one more.
class TestProgressRestore : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestApp> m_app;
    QPointer<GameWebView> m_view;

    QVariant value(const char* script) { return pageValue(m_view->page(), QString::fromLatin1(script)); }

private Q_SLOTS:
    void init() {
        m_app = std::make_unique<TestApp>();
        m_app->start();
    }
    void cleanup() {
        delete m_view.data();
        m_app.reset();
    }
    void cleanupTestCase() { GameWebProfiles::releaseAll(); }

    void restoreIntoTheOpenGame() {
        HomePageState& state = *m_app->state;
        progress::keepVersion(state, QStringLiteral("game_2"), Json{{"level", "1"}}, 1714600000,
                              QStringLiteral("laptop"), progress::Reason::Replaced);
        m_view =
            openGamePage(*m_app, QStringLiteral("game_2"), webFixture(QStringLiteral("restore_game.html")));
        WAIT_VERIFY(!state.isGameLoading);
        WAIT_VERIFY(state.autoSaveTimer && state.autoSaveTimer->isActive());
        QCOMPARE(value("loads").toInt(), 1);
        // Yesterday's progress, collected; today's, not collected yet: the restore's collection is
        // the first of the day and keeps yesterday's as a version before it restores.
        value("save('level', '3')");
        QVERIFY(QMetaObject::invokeMethod(state.autoSaveTimer, "timeout"));
        WAIT_VERIFY(state.localStorageCache().contains("game_2"));
        m_app->clock.set(m_app->clock.now().addDays(1));
        value("save('level', '5')");

        bool restored = false;
        finish([](HomePageState* s, bool* out) -> QCoro::Task<> {
            *out = co_await progress::restoreVersion(*s, QStringLiteral("game_2"), 0);
        }(&state, &restored));
        QVERIFY(restored);
        // The page loaded again and the game read the restored progress as it started.
        WAIT_VERIFY(value("loads").toInt() == 2);
        WAIT_VERIFY(!state.isGameLoading);
        QCOMPARE(value("loadedLevel").toString(), QStringLiteral("1"));
        QCOMPARE(value("snapshot()").toString(), QStringLiteral(R"({"level":"1"})"));
        QCOMPARE(QString::fromStdString(state.localStorageCache().at("game_2").dump()),
                 QStringLiteral(R"({"level":"1"})"));
        const auto versions = progress::versionsOf(state, QStringLiteral("game_2"));
        QCOMPARE(versions.size(), 3);
        QVERIFY(versions.front().reason == progress::Reason::BeforeRestore);
        QVERIFY(versions.at(1).reason == progress::Reason::Daily);
        QCOMPARE(progress::history(state).at(QStringLiteral("game_2"), 1)->storage(),
                 QByteArrayView(R"({"level":"3"})"));
        QCOMPARE(progress::history(state).at(QStringLiteral("game_2"), 0)->storage(),
                 QByteArrayView(R"({"level":"5"})"));
        // The game's own progress from then on is kept again, not replaced by the version.
        value("save('level', '2')");
        QVERIFY(QMetaObject::invokeMethod(state.autoSaveTimer, "timeout"));
        WAIT_VERIFY(state.localStorageCache().at("game_2").value("level", "") == "2");
    }
};

QTEST_MAIN(TestProgressRestore)
#include "test_progress_restore.moc"
