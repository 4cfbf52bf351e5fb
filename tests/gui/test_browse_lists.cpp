// Favourites and recent games: what the controller keeps and what a restart finds again.

#include "settings/preferences_store.h"
#include "shell/home_controller.h"
#include "support/test_app.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {
// The next start of the program on the same preferences file.
struct NextRun {
    explicit NextRun(const TestApp& app) {
        app.store->flush(10000);
        store = PreferencesStore::open(QDir(app.saveDataDir()).filePath(QStringLiteral("preferences.db")));
        PlatformServices services = app.state->services();
        services.store = store.get();
        state = std::make_unique<HomePageState>(services, std::nullopt);
        state->initState();
    }
    ~NextRun() { state->dispose(); }
    std::unique_ptr<PreferencesStore> store;
    std::unique_ptr<HomePageState> state;
};
} // namespace

class TestBrowseLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recentGamesNewestFirstAcrossRestart() {
        TestApp app;
        app.start();
        for (const char* id : {"web_mc", "mikutap", "web_mc"})
            app.state->addToRecent(QString::fromLatin1(id));
        QCOMPARE(app.state->recentGameIds, (QStringList{"web_mc", "mikutap"}));
        NextRun next(app);
        QCOMPARE(next.state->recentGameIds, (QStringList{"web_mc", "mikutap"}));
    }

    // Opening a game puts it at the head of the list; after eleven games the first one is gone.
    void openingGamesKeepsTheLastTen() {
        TestApp app;
        app.start();
        const QList<Game>& catalog = gameCatalog();
        for (int i = 0; i < 11; ++i)
            app.state->openGame(catalog[40 + i]);
        QCOMPARE(app.state->recentGameIds.size(), 10);
        QCOMPARE(app.state->recentGameIds.first(), catalog[50].id);
        QCOMPARE(app.state->recentGameIds.last(), catalog[41].id);
        QVERIFY(!app.state->recentGameIds.contains(catalog[40].id));
    }

    void favouritesToggleAndSurviveRestart() {
        TestApp app;
        app.start();
        HomePageState& s = *app.state;
        QSignalSpy rebuilds(&s, &HomePageState::changed);
        s.toggleFavorite(QStringLiteral("game_30"));
        s.toggleFavorite(QStringLiteral("game_2"));
        s.toggleFavorite(QStringLiteral("game_7"));
        s.toggleFavorite(QStringLiteral("game_7"));
        QCOMPARE(rebuilds.count(), 4);
        QCOMPARE(app.store->getStringList(QStringLiteral("favorites")),
                 std::optional<QStringList>({"game_30", "game_2"}));
        NextRun next(app);
        QCOMPARE(next.state->favorites, (TextSet{QStringLiteral("game_30"), QStringLiteral("game_2")}));
    }

    // A value of another kind under "favorites" loads as no favourites and stays in the store.
    void damagedFavouritesAreKept() {
        TestApp app;
        QVERIFY(app.store->setString(QStringLiteral("favorites"), QStringLiteral("game_2")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[Favorites\\] Load error")));
        app.state->favorites.insert(QStringLiteral("stale"));
        app.state->loadFavorites();
        QVERIFY(app.state->favorites.isEmpty());
        QCOMPARE(app.store->getString(QStringLiteral("favorites")),
                 std::optional<QString>(QStringLiteral("game_2")));
    }
};

QTEST_MAIN(TestBrowseLists)
#include "test_browse_lists.moc"
