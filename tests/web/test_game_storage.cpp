#include "web_harness.h"

#include "player/game_web_profiles.h"
#include "settings/preferences_store.h"

// A game's web storage kept in the launcher: collected after the game writes, written to the store,
// read back by a new controller and restored into the next load of the page.
class TestGameStorage : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestApp> m_app;
    QPointer<GameWebView> m_view;
    static constexpr int kTick = 8000; // one 5-second collection and some slack

    QString snapshot() { return pageValue(m_view->page(), QStringLiteral("snapshot()")).toString(); }
    void openStorageGame(const QString& id = QStringLiteral("game_2")) {
        m_view = openGamePage(*m_app, id, webFixture(QStringLiteral("storage_game.html")));
        QTRY_VERIFY(!m_app->state->isGameLoading);
        QTRY_VERIFY(m_app->state->autoSaveTimer && m_app->state->autoSaveTimer->isActive());
    }
    static QString text(const Json& value) { return QString::fromStdString(value.dump()); }
    QString cached(const char* id) const { return text(m_app->state->localStorageCache.value(id, Json())); }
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
    }
    void cleanupTestCase() { GameWebProfiles::releaseAll(); }

    void collectedStoredAndRestored() {
        openStorageGame();
        pageValue(m_view->page(), QStringLiteral("save('level', '7'); save('coins', '120')"));
        const Json expected = {{"level", "7"}, {"coins", "120"}};
        QTRY_COMPARE_WITH_TIMEOUT(cached("game_2"), text(expected), kTick);
        // Collected changes reach the store at once, not only at the next settings save.
        QTRY_COMPARE(text(storedCache().value("game_2", Json())), text(expected));

        // A new controller over a new store instance on the same file finds the progress.
        {
            auto reopened = PreferencesStore::open(m_app->store->path());
            QVERIFY(reopened);
            const Json cache =
                Json::parse(reopened->getString(QStringLiteral("localStorageCache"))->toStdString());
            QCOMPARE(text(cache.value("game_2", Json())), text(expected));
        }

        // The page's own storage is gone (another machine, an import): the next load writes the
        // cached progress back, and items the page has that the cache lacks stay.
        pageValue(m_view->page(), QStringLiteral("localStorage.clear(); localStorage.setItem('extra', '1')"));
        closeGamePage(*m_app, m_view);
        m_app->state->localStorageCache["game_2"] = expected;
        openStorageGame();
        // Web storage lists its keys in no fixed order.
        QTRY_VERIFY(nlohmann::json::parse(snapshot().toStdString(), nullptr, false) ==
                    nlohmann::json::parse(R"({"extra":"1","level":"7","coins":"120"})"));
    }

    void clearedStorageIsCollectedAsEmpty() {
        m_app->state->localStorageCache["game_2"] = {{"level", "3"}};
        openStorageGame();
        QTRY_VERIFY(snapshot().contains(QStringLiteral("level")));
        pageValue(m_view->page(), QStringLiteral("wipe()"));
        QTRY_COMPARE_WITH_TIMEOUT(cached("game_2"), QStringLiteral("{}"), kTick);
        QTRY_COMPARE(text(storedCache().value("game_2", Json())), QStringLiteral("{}"));
    }

    void untouchedStorageIsNotCollected() {
        // Restoring does not count as a change: the cached entry stays as it was and the store is
        // not written.
        m_app->state->localStorageCache["game_2"] = {{"level", "3"}};
        openStorageGame();
        QTRY_VERIFY(snapshot().contains(QStringLiteral("level")));
        pageValue(m_view->page(), QStringLiteral("localStorage.level = '4'")); // bypasses the hook
        QTest::qWait(kTick);
        QCOMPARE(cached("game_2"), QStringLiteral(R"({"level":"3"})"));
        QVERIFY(!m_app->store->contains(QStringLiteral("localStorageCache")));
    }

    void closingTheGameCollectsFirst() {
        openStorageGame();
        pageValue(m_view->page(), QStringLiteral("save('best', '99')"));
        bool flushed = false;
        [](HomePageState* state, bool* done) -> QCoro::Task<> {
            co_await state->flushGameStorage();
            *done = true;
        }(m_app->state, &flushed);
        QTRY_VERIFY(flushed);
        QCOMPARE(text(storedCache().value("game_2", Json())), QStringLiteral(R"({"best":"99"})"));
        // A flag that was cleared is not collected twice.
        QCOMPARE(pageValue(m_view->page(), QStringLiteral("window.__localStorageChanged")).toBool(), false);
    }

    void inPageNavigationKeepsNewerProgress() {
        m_app->state->localStorageCache["game_2"] = {{"level", "1"}};
        openStorageGame();
        QTRY_VERIFY(snapshot().contains(QStringLiteral("level")));
        // The game saves and moves on to its next page before any tick: the next page must see the
        // newer progress, not the older cached copy.
        pageValue(m_view->page(), QStringLiteral("save('level', '2'); goNext()"));
        QTRY_VERIFY(m_view->page()->url().toString().endsWith(QStringLiteral("?next")));
        QTRY_VERIFY(!m_app->state->isGameLoading);
        QTRY_VERIFY(m_app->state->autoSaveTimer->isActive());
        QCOMPARE(snapshot(), QStringLiteral(R"({"level":"2"})"));
        QCOMPARE(cached("game_2"), QStringLiteral(R"({"level":"2"})"));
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
