// A game's progress through every way of closing it or quitting, and the program started again over
// the same files: the store holds what the game saved, and the launcher never writes an older copy
// over the game's own newer storage.

#include "support/event_wait.h"
#include "web_harness.h"

#include "catalog/game_catalog.h"
#include "common/detached_task.h"
#include "player/web/game_web_profiles.h"
#include "settings/preferences_store.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString kGameId = QStringLiteral("game_2");

// The fixture game in the program folder, where the launcher looks for local game 2.
void installGame(const QString& gameDir) {
    const QString folder = QDir(gameDir).filePath(QStringLiteral("games/games/gamemore/2"));
    QDir().mkpath(folder);
    const QString page = QDir(folder).filePath(QStringLiteral("index.html"));
    if (!QFile::exists(page))
        QVERIFY(QFile::copy(webFixture(QStringLiteral("progress_game.html")).toLocalFile(), page));
}

QString text(const Json& value) {
    return QString::fromStdString(value.dump());
}

} // namespace

class TestProgressKept : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<TestApp> m_app;

    // The program started (again) over the files of m_root.
    void startProgram() {
        m_app.reset();
        TestApp::Options options;
        options.root = m_root->path();
        m_app = std::make_unique<TestApp>(options);
        installGame(m_app->gameDir());
        m_app->start();
    }
    HomePageState* state() const { return m_app->state; }
    QWebEnginePage* page() const { return gameWebView(state())->page(); }
    void openTheGame() {
        state()->openGame(*findGameById(kGameId));
        WAIT_VERIFY(state()->webViewController && !state()->isGameLoading);
        WAIT_VERIFY(state()->autoSaveTimer && state()->autoSaveTimer->isActive());
    }
    // Plays `rounds` rounds; the page saves each.
    void play(int rounds) {
        for (int i = 0; i < rounds; ++i)
            QVERIFY(pageValue(page(), QStringLiteral("play()")).isValid());
    }
    QString pageLevel() const { return pageValue(page(), QStringLiteral("String(level())")).toString(); }
    // Fires the collection timer and waits until the store holds what the page holds.
    void collectNow() {
        const Json onPage =
            Json::parse(pageValue(page(), QStringLiteral("snapshot()")).toString().toStdString());
        QVERIFY(QMetaObject::invokeMethod(state()->autoSaveTimer, "timeout"));
        WAIT_COMPARE(text(storedEntry()), text(onPage));
    }
    // The game's entry in the store file, read by a store of its own.
    Json storedEntry() const {
        auto store = PreferencesStore::open(
            QDir(m_root->path()).filePath(QStringLiteral("xdg/Mosslight/preferences.db")));
        if (!store) return Json();
        const auto cache = store->getString(QStringLiteral("localStorageCache"));
        if (!cache) return Json();
        return Json::parse(cache->toStdString(), nullptr, false).value(kGameId.toStdString(), Json());
    }
    template <class T = QAbstractButton> T* waitFor(const QString& name) {
        T* widget = nullptr;
        [&] { WAIT_VERIFY((widget = m_app->find<T>(name)) && widget->isVisible()); }();
        return widget;
    }

private Q_SLOTS:
    void init() {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
    }
    void cleanup() {
        m_app.reset();
        m_root.reset();
    }
    void cleanupTestCase() { GameWebProfiles::releaseAll(); }

    void progressSurvivesEveryWayOfClosing_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("back") << "back";
        QTest::newRow("close, exit mode 0") << "close";
        QTest::newRow("exit confirmation") << "confirm";
        QTest::newRow("tray exit") << "tray";
        QTest::newRow("export, then tray exit") << "export";
    }
    void progressSurvivesEveryWayOfClosing() {
        QFETCH(QString, way);
        startProgram();
        openTheGame();
        play(3);
        if (way == QLatin1String("back")) {
            waitFor(QStringLiteral("titleBarBack"))->click();
            WAIT_VERIFY(!state()->isPlaying);
        } else if (way == QLatin1String("close")) {
            state()->exitMode = 0;
            waitFor(QStringLiteral("titleBarClose"))->click();
        } else if (way == QLatin1String("confirm")) {
            state()->showExitConfirmDialog();
            waitFor(QStringLiteral("exitConfirmQuit"))->click();
        } else if (way == QLatin1String("tray")) {
            QVERIFY(m_app->tray.chooseMenuItem(QStringLiteral("exit")));
        } else {
            const QString file = QDir(m_root->path()).filePath(QStringLiteral("export.mox"));
            state()->showDataManagerDialog();
            m_app->fileChooser.answers.push_back(file);
            waitFor(QStringLiteral("dataManagerSave"))->click();
            WAIT_VERIFY(QFile::exists(file));
            waitFor(QStringLiteral("dataManagerClose"))->click();
            QVERIFY(m_app->tray.chooseMenuItem(QStringLiteral("exit")));
        }
        if (way != QLatin1String("back")) WAIT_VERIFY(m_app->windowManager.destroyed);
        QCOMPARE(text(storedEntry()), QStringLiteral(R"({"level":"3"})"));

        startProgram();
        QCOMPARE(text(state()->localStorageCache().value(kGameId.toStdString(), Json())),
                 QStringLiteral(R"({"level":"3"})"));
        openTheGame();
        QCOMPARE(pageLevel(), QStringLiteral("3"));
    }

    // The game saved after the last collection and the program was killed: its own storage holds
    // the newest progress, and the next load keeps it instead of the store's older copy.
    void killedProgramKeepsTheGamesNewestProgress() {
        startProgram();
        openTheGame();
        play(2);
        collectNow();
        QCOMPARE(text(storedEntry()), QStringLiteral(R"({"level":"2"})"));
        play(1);
        startProgram(); // no collection, no quit: as after a kill
        openTheGame();
        QCOMPARE(pageLevel(), QStringLiteral("3"));
        QCOMPARE(text(storedEntry()), QStringLiteral(R"({"level":"2"})"));
    }

    // "重置" erases the games' progress: a game opened afterwards, in this run or the next, starts
    // anew, and its progress from then on is kept again.
    void resetErasesEveryGamesProgress() {
        startProgram();
        openTheGame();
        play(4);
        collectNow();
        waitFor(QStringLiteral("titleBarBack"))->click();
        WAIT_VERIFY(!state()->isPlaying);
        state()->showDataManagerDialog();
        waitFor(QStringLiteral("dataManagerReset"))->click();
        waitFor(QStringLiteral("resetConfirmDialogConfirm"))->click();
        WAIT_VERIFY(state()->localStorageCache().empty());

        startProgram();
        openTheGame();
        QCOMPARE(pageValue(page(), QStringLiteral("snapshot()")).toString(), QStringLiteral("{}"));
        play(1);
        collectNow();
        startProgram();
        openTheGame();
        QCOMPARE(pageLevel(), QStringLiteral("1"));
    }

    // The open game is emptied by a reset at once: its next save does not bring the old progress back.
    void resetEmptiesTheOpenGame() {
        startProgram();
        openTheGame();
        play(4);
        finish(state()->resetAllData());
        WAIT_COMPARE(pageValue(page(), QStringLiteral("snapshot()")).toString(), QStringLiteral("{}"));
        play(1);
        collectNow();
        QCOMPARE(text(storedEntry()), QStringLiteral(R"({"level":"1"})"));
    }

    // After an import the game holds exactly the imported storage: none of its own keys remain.
    void importReplacesTheGamesStorage() {
        startProgram();
        openTheGame();
        play(5);
        pageValue(page(), QStringLiteral("localStorage.setItem('old', 'key')"));
        waitFor(QStringLiteral("titleBarBack"))->click();
        WAIT_VERIFY(!state()->isPlaying);
        Json document = {{"localStorageCache", {{kGameId.toStdString(), {{"level", "9"}}}}}};
        std::optional<QString> failure = QStringLiteral("not run");
        startTask([](HomePageState* s, Json d, std::optional<QString>* out) -> QCoro::Task<> {
            *out = co_await s->applyData(std::move(d));
        }(state(), document, &failure));
        WAIT_VERIFY(!failure);

        startProgram();
        openTheGame();
        QCOMPARE(pageValue(page(), QStringLiteral("snapshot()")).toString(),
                 QStringLiteral(R"({"level":"9"})"));
        // Taken over once: the game's own progress from then on is not replaced again.
        play(1);
        startProgram();
        openTheGame();
        QCOMPARE(pageLevel(), QStringLiteral("10"));
    }

    // A game stuck in a loop never answers a script: quitting and going back still finish, within
    // the answer limit, and keep what was collected before.
    void stuckGameHoldsUpNeitherQuitNorBack_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("back") << "back";
        QTest::newRow("close, exit mode 0") << "close";
        QTest::newRow("close to the tray") << "hide";
        QTest::newRow("tray exit") << "tray";
    }
    void stuckGameHoldsUpNeitherQuitNorBack() {
        QFETCH(QString, way);
        startProgram();
        openTheGame();
        play(1);
        collectNow();
        play(1);
        QVERIFY(pageValue(page(), QStringLiteral("hang()")).toBool());
        // The loop starts with one of the page's next tasks (a script sent now may still come first):
        // stuck once a script goes unanswered.
        bool stuck = false;
        for (int probe = 0; probe < 20 && !stuck; ++probe) {
            const auto answered = std::make_shared<bool>(false);
            page()->runJavaScript(QStringLiteral("1"), [answered](const QVariant&) { *answered = true; });
            testwait::pause(300);
            stuck = !*answered;
        }
        QVERIFY(stuck);
        QElapsedTimer elapsed;
        elapsed.start();
        if (way == QLatin1String("back")) {
            waitFor(QStringLiteral("titleBarBack"))->click();
            WAIT_VERIFY_WITH_TIMEOUT(!state()->isPlaying, 3000);
        } else if (way == QLatin1String("close") || way == QLatin1String("hide")) {
            state()->exitMode = way == QLatin1String("close") ? 0 : 1;
            waitFor(QStringLiteral("titleBarClose"))->click();
            if (way == QLatin1String("close"))
                WAIT_VERIFY_WITH_TIMEOUT(m_app->windowManager.destroyed, 3000);
            else
                WAIT_VERIFY_WITH_TIMEOUT(m_app->windowManager.count(QStringLiteral("hide")) == 1, 3000);
        } else {
            QVERIFY(m_app->tray.chooseMenuItem(QStringLiteral("exit")));
            WAIT_VERIFY_WITH_TIMEOUT(m_app->windowManager.destroyed, 3000);
        }
        QCOMPARE(text(storedEntry()), QStringLiteral(R"({"level":"1"})"));
    }
};

QTEST_MAIN(TestProgressKept)
#include "test_progress_kept.moc"
