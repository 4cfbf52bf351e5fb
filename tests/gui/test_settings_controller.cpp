#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "support/refuse_writes.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

std::unique_ptr<HomePageState> controllerFor(PreferencesStore* store) {
    PlatformServices services;
    services.store = store;
    return std::make_unique<HomePageState>(services, std::nullopt);
}


} // namespace

class TestSettingsController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { AppLocale::currentLanguage = QStringLiteral("zh"); }

    void storedLanguageAppliesOnLoad() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.db"));
        {
            auto store = PreferencesStore::open(path);
            store->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
            store->setBool(QStringLiteral("virtualKeyboardEnabled"), true);
            store->setString(QStringLiteral("theme"), QStringLiteral("dark"));
        }
        auto store = PreferencesStore::open(path);
        auto state = controllerFor(store.get());
        QSignalSpy changed(state.get(), &HomePageState::changed);
        state->initLanguage(); // start-up runs it before the stored language is known
        QCOMPARE(AppLocale::t(QStringLiteral("noGames")), QStringLiteral("没有找到匹配的游戏"));
        state->loadSettings();
        QCOMPARE(AppLocale::currentLanguage, QStringLiteral("en"));
        QCOMPARE(AppLocale::t(QStringLiteral("noGames")), QStringLiteral("No games found"));
        QCOMPARE(state->theme, QStringLiteral("dark"));
        QCOMPARE(state->iconFrameOpacity, 0.15);
        QVERIFY(!state->virtualKeyboardEnabled);
        QCOMPARE(changed.count(), 2);
    }

    void unknownStoredLanguageIsReplacedByTheSystems() {
        QTemporaryDir dir;
        auto store = PreferencesStore::open(dir.filePath(QStringLiteral("p.db")));
        store->setString(QStringLiteral("appLanguage"), QStringLiteral("fr"));
        auto state = controllerFor(store.get());
        state->loadSettings();
        const QString system =
            AppLocale::languageOf(QLocale(QLocale::system().uiLanguages().value(0, QStringLiteral("C"))));
        QCOMPARE(state->appLanguage, system);
        QCOMPARE(AppLocale::currentLanguage, system);
    }

    // One refused write leaves every stored key as it was; the in-memory copy too.
    void saveIsAllOrNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.db"));
        {
            auto store = PreferencesStore::open(path);
            auto state = controllerFor(store.get());
            QVERIFY(state->saveSettings()); // first save: every key at its start value
        }
        refuseWritesOf(path, "iconFrameStyle");
        auto store = PreferencesStore::open(path);
        auto state = controllerFor(store.get());
        state->loadSettings();
        state->theme = QStringLiteral("ocean");          // written before the refused key
        state->iconFrameStyle = QStringLiteral("monet"); // the refused key
        state->iconFillRatio = 80;                       // written after it
        state->customBackgroundPath.reset();
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^\\[Settings\\] Save failed.*disk I/O")));
        // Queued: the store's copy holds the save until the writer's refusal arrives and undoes it.
        QVERIFY(state->saveSettings());
        QCOMPARE(*store->getString(QStringLiteral("theme")), QStringLiteral("ocean"));
        QVERIFY(store->flush(10000));
        QCOMPARE(state->theme, QStringLiteral("ocean")); // the fields keep their values
        QCOMPARE(*store->getString(QStringLiteral("theme")), QStringLiteral("default"));
        QCOMPARE(*store->getInt(QStringLiteral("iconFillRatio")), 65);
        store.reset();
        auto reopened = PreferencesStore::open(path);
        QCOMPARE(*reopened->getString(QStringLiteral("theme")), QStringLiteral("default"));
        QCOMPARE(*reopened->getString(QStringLiteral("iconFrameStyle")), QStringLiteral("plain"));
        QCOMPARE(*reopened->getInt(QStringLiteral("iconFillRatio")), 65);
    }

    // A caller that holds its own transaction (the data import) gets the writes inside it.
    void saveJoinsAnOpenTransaction() {
        QTemporaryDir dir;
        auto store = PreferencesStore::open(dir.filePath(QStringLiteral("p.db")));
        auto state = controllerFor(store.get());
        state->theme = QStringLiteral("forest");
        QVERIFY(store->beginTransaction());
        QVERIFY(state->saveSettings());
        store->rollback();
        QVERIFY(!store->contains(QStringLiteral("theme")));
        QVERIFY(inStoreTransaction(*store, [&] { return state->writeSettingsKeys(*store); }));
        QCOMPARE(*store->getString(QStringLiteral("theme")), QStringLiteral("forest"));
    }

    // The saved storage is written by a settings save only when the store does not hold it already;
    // whatever took it away or put an older copy back, the next save writes the running copy.
    void savedStorageReachesTheStoreOnEveryPath() {
        QTemporaryDir dir;
        auto store = PreferencesStore::open(dir.filePath(QStringLiteral("p.db")));
        auto state = controllerFor(store.get());
        const auto stored = [&] {
            const auto text = store->getString(QStringLiteral("localStorageCache"));
            return text ? Json::parse(text->toStdString()).dump() : std::string("(missing)");
        };
        const auto running = [&] { return state->localStorageCache().dump(); };

        state->changeLocalStorageCache() = Json{{"1", {{"best", "10"}}}, {"2", {{"level", "3"}, {"t", "ü\"\\"}}}};
        QVERIFY(state->saveSettings());
        QCOMPARE(stored(), running());

        // A collection encodes the game it changed; the others' text is kept.
        QVERIFY(state->takeCollectedStorage("2", Json{{"level", "4"}}));
        QVERIFY(!state->takeCollectedStorage("2", Json{{"level", "4"}}));
        QVERIFY(state->takeCollectedStorage("3", Json{{"new", "1"}}));
        state->saveLocalStorageCache();
        QCOMPARE(stored(), running());
        QCOMPARE(stored(), Json::parse(R"({"1":{"best":"10"},"2":{"level":"4"},"3":{"new":"1"}})").dump());

        // The key removed behind the program's back (a clear of the store).
        QVERIFY(store->remove(QStringLiteral("localStorageCache")));
        QVERIFY(state->saveSettings());
        QCOMPARE(stored(), running());

        // A collection written inside a change that was then undone.
        QVERIFY(store->beginTransaction());
        QVERIFY(state->takeCollectedStorage("1", Json{{"best", "99"}}));
        state->saveLocalStorageCache();
        store->rollback();
        QVERIFY(stored() != running());
        QVERIFY(state->saveSettings());
        QCOMPARE(stored(), running());

        // A change other than a collection, after the per-game text was made.
        state->changeLocalStorageCache()["2"]["level"] = "5";
        state->saveLocalStorageCache();
        QCOMPARE(stored(), running());
    }

    // The notes are written when they changed, when the store lost them, and after a change that
    // was undone; a save that finds them stored leaves the key alone.
    void notesReachTheStoreWhenTheyChange() {
        QTemporaryDir dir;
        auto store = PreferencesStore::open(dir.filePath(QStringLiteral("p.db")));
        auto state = controllerFor(store.get());
        const auto stored = [&] { return store->getString(QStringLiteral("gameNotes")).value_or("(missing)"); };
        const auto running = [&] { return QString::fromStdString(state->gameNotes().dump()); };

        state->changeGameNotes() = Json{{"7", "boss needs fire"}};
        QVERIFY(state->saveSettings());
        QCOMPARE(stored(), running());

        // Unchanged: not written again (a value put there behind the program's back stays).
        QVERIFY(store->setString(QStringLiteral("gameNotes"), QStringLiteral("{\"x\":\"y\"}")));
        QVERIFY(state->saveSettings());
        QCOMPARE(stored(), QStringLiteral("{\"x\":\"y\"}"));

        // Changed, and the key removed behind the program's back.
        state->changeGameNotes()["8"] = "second";
        QVERIFY(state->saveSettings());
        QCOMPARE(stored(), running());
        QVERIFY(store->remove(QStringLiteral("gameNotes")));
        QVERIFY(state->saveSettings());
        QCOMPARE(stored(), running());

        // Written inside a change that was then undone.
        QVERIFY(store->beginTransaction());
        state->changeGameNotes()["9"] = "third";
        QVERIFY(state->saveSettings());
        store->rollback();
        QVERIFY(stored() != running());
        QVERIFY(state->saveSettings());
        QCOMPARE(stored(), running());
    }

    // Without a store (it could not be opened) nothing is read or written, and nothing fails.
    void noStore() {
        auto state = controllerFor(nullptr);
        state->theme = QStringLiteral("dark");
        state->loadSettings();
        QCOMPARE(state->theme, QStringLiteral("dark"));
        QVERIFY(!state->saveSettings());
    }
};

QTEST_MAIN(TestSettingsController)
#include "test_settings_controller.moc"
