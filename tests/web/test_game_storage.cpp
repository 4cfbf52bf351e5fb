#include "support/event_wait.h"
#include "web_harness.h"

#include "common/detached_task.h"
#include "player/game_storage.h"
#include "player/web/game_web_profiles.h"
#include "settings/preferences_store.h"
#include "shell/crash_handler.h"

// A game's web storage kept in the launcher: collected after the game writes, written to the store,
// read back by a new controller and restored into the next load of the page.
class TestGameStorage : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestApp> m_app;
    QPointer<GameWebView> m_view;

    QString snapshot() { return pageValue(m_view->page(), QStringLiteral("snapshot()")).toString(); }
    void openStorageGame(const QString& id = QStringLiteral("game_2")) {
        m_view = openGamePage(*m_app, id, webFixture(QStringLiteral("storage_game.html")));
        WAIT_VERIFY(!m_app->state->isGameLoading);
        WAIT_VERIFY(m_app->state->autoSaveTimer && m_app->state->autoSaveTimer->isActive());
    }
    static QString text(const Json& value) { return QString::fromStdString(value.dump()); }
    QString cached(const char* id) const { return text(m_app->state->localStorageCache().value(id, Json())); }
    // One tick of the collection timer, fired at once instead of waited for.
    void tick() { QVERIFY(QMetaObject::invokeMethod(m_app->state->autoSaveTimer, "timeout")); }
    // The tick's work, run to its end.
    void flushNow() {
        bool done = false;
        startTask([](HomePageState* state, bool* flag) -> QCoro::Task<> {
            co_await state->flushGameStorage();
            *flag = true;
        }(m_app->state, &done));
        WAIT_VERIFY(done);
    }
    // The launcher's copy of `id` replaced without the game, as an import does.
    void replaceCopy(const char* id, const Json& storage) {
        m_app->state->changeLocalStorageCache()[id] = storage;
        replaceGamesStorage(*m_app->state, {QString::fromLatin1(id)});
    }
    Json storedCache() const {
        const auto text = m_app->store->getString(QStringLiteral("localStorageCache"));
        return text ? Json::parse(text->toStdString()) : Json::object();
    }

private Q_SLOTS:
    void init() {
        m_app = std::make_unique<TestApp>();
        m_app->start();
    }
    void cleanup() {
        delete m_view.data();
        m_app.reset();
        setDetachedTaskErrorHandler({});
    }
    void cleanupTestCase() { GameWebProfiles::releaseAll(); }

    void collectedStoredAndRestored() {
        openStorageGame();
        pageValue(m_view->page(), QStringLiteral("save('level', '7'); save('coins', '120')"));
        const Json expected = {{"level", "7"}, {"coins", "120"}};
        tick();
        WAIT_COMPARE(cached("game_2"), text(expected));
        // Collected changes reach the store at once, not only at the next settings save.
        WAIT_COMPARE(text(storedCache().value("game_2", Json())), text(expected));

        // A new controller over a new store instance on the same file finds the progress.
        {
            QVERIFY(m_app->store->flush(10000));
            auto reopened = PreferencesStore::open(m_app->store->path());
            QVERIFY(reopened);
            const Json cache =
                Json::parse(reopened->getString(QStringLiteral("localStorageCache"))->toStdString());
            QCOMPARE(text(cache.value("game_2", Json())), text(expected));
        }

        // The game's own storage is at least as new as the launcher's copy: the next load keeps it.
        pageValue(m_view->page(), QStringLiteral("save('extra', '1')"));
        closeGamePage(*m_app, m_view);
        openStorageGame();
        // Web storage lists its keys in no fixed order.
        QVERIFY(nlohmann::json::parse(snapshot().toStdString(), nullptr, false) ==
                nlohmann::json::parse(R"({"extra":"1","level":"7","coins":"120"})"));

        // A copy replaced without the game (an import) is what the next load holds, exactly.
        closeGamePage(*m_app, m_view);
        replaceCopy("game_2", expected);
        openStorageGame();
        QVERIFY(nlohmann::json::parse(snapshot().toStdString(), nullptr, false) ==
                nlohmann::json::parse(R"({"level":"7","coins":"120"})"));
        // Once: the load after that keeps the game's own storage again.
        pageValue(m_view->page(), QStringLiteral("save('level', '8')"));
        closeGamePage(*m_app, m_view);
        openStorageGame();
        QVERIFY(snapshot().contains(QStringLiteral("\"level\":\"8\"")));
    }

    void clearedStorageIsCollectedAsEmpty() {
        replaceCopy("game_2", {{"level", "3"}});
        openStorageGame();
        QCOMPARE(snapshot(), QStringLiteral(R"({"level":"3"})"));
        pageValue(m_view->page(), QStringLiteral("wipe()"));
        tick();
        WAIT_COMPARE(cached("game_2"), QStringLiteral("{}"));
        WAIT_COMPARE(text(storedCache().value("game_2", Json())), QStringLiteral("{}"));
    }

    void untouchedStorageIsNotCollected() {
        // Restoring does not count as a change: the cached entry stays as it was and the store is
        // not written.
        replaceCopy("game_2", {{"level", "3"}});
        openStorageGame();
        QCOMPARE(snapshot(), QStringLiteral(R"({"level":"3"})"));
        pageValue(m_view->page(), QStringLiteral("localStorage.level = '4'")); // bypasses the hook
        flushNow();
        QCOMPARE(cached("game_2"), QStringLiteral(R"({"level":"3"})"));
        QVERIFY(!m_app->store->contains(QStringLiteral("localStorageCache")));
    }

    void closingTheGameCollectsFirst() {
        openStorageGame();
        pageValue(m_view->page(), QStringLiteral("save('best', '99')"));
        flushNow();
        QCOMPARE(text(storedCache().value("game_2", Json())), QStringLiteral(R"({"best":"99"})"));
        // A flag that was cleared is not collected twice.
        QCOMPARE(pageValue(m_view->page(), QStringLiteral("window.__localStorageChanged")).toBool(), false);
    }

    void inPageNavigationKeepsNewerProgress() {
        replaceCopy("game_2", {{"level", "1"}});
        openStorageGame();
        QCOMPARE(snapshot(), QStringLiteral(R"({"level":"1"})"));
        // The game saves and moves on to its next page before any tick: the next page must see the
        // newer progress, not the older cached copy.
        pageValue(m_view->page(), QStringLiteral("save('level', '2'); goNext()"));
        WAIT_VERIFY(m_view->page()->url().toString().endsWith(QStringLiteral("?next")));
        WAIT_VERIFY(!m_app->state->isGameLoading);
        WAIT_VERIFY(m_app->state->autoSaveTimer->isActive());
        QCOMPARE(snapshot(), QStringLiteral(R"({"level":"2"})"));
        QCOMPARE(cached("game_2"), QStringLiteral(R"({"level":"2"})"));
    }

    // An error that escapes a collection the timer started is not kept inside the dropped task: it
    // reaches the handler of asynchronous errors (the crash handler in the program).
    void errorOfATimedCollectionReachesTheCrashHandler() {
        QStringList errors;
        setDetachedTaskErrorHandler([&errors](std::exception_ptr error) { errors << CrashHandler::describe(error); });
        openStorageGame();
        pageValue(m_view->page(), QStringLiteral("save('level', '5')"));
        m_app->state->changeLocalStorageCache() = Json::array(); // a cache that cannot take the game's entry
        tick();
        WAIT_COMPARE(errors.size(), 1);
    }

    void gamesNeverShareStorage() {
        openStorageGame(QStringLiteral("game_2"));
        pageValue(m_view->page(), QStringLiteral("save('owner', 'two')"));
        closeGamePage(*m_app, m_view);
        openStorageGame(QStringLiteral("game_3"));
        QCOMPARE(snapshot(), QStringLiteral("{}"));
    }
};

QTEST_MAIN(TestGameStorage)
#include "test_game_storage.moc"
