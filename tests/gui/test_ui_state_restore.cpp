// The home screen's remembered place across a game and across a restart.

#include "settings/preferences_store.h"
#include "shell/home_controller.h"
#include "support/test_app.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

namespace {

// Collects the debug console while alive.
class ConsoleCapture {
public:
    // The lines are shared by every capture, so they are emptied here; otherwise text from an
    // earlier test would count in this one.
    ConsoleCapture() {
        s_lines.clear();
        // Qt takes a plain function pointer here, so the lambda can capture nothing and has to
        // write to a static list. Messages are not passed on to the previous handler while the
        // capture lives.
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { s_lines.append(text); });
    }
    ~ConsoleCapture() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }
    QStringList matching(const QString& prefix) const {
        QStringList out;
        for (const QString& line : s_lines)
            if (line.startsWith(prefix)) out.append(line);
        return out;
    }

private:
    // Two captures alive at the same time would empty and fill the same list, so a test holds one
    // at a time.
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// A second run of the program on the same preferences file.
struct NextRun {
    // The first store is flushed before the second one opens the same file, so that what was just
    // saved can be read by the new run.
    explicit NextRun(const TestApp& app) {
        app.store->flush(10000);
        store = PreferencesStore::open(QDir(app.saveDataDir()).filePath(QStringLiteral("preferences.db")));
        // A copy of the first run's services with only the store exchanged; the other services are
        // those of the running app.
        PlatformServices services = app.state->services();
        services.store = store.get();
        state = std::make_unique<HomePageState>(services, std::nullopt);
    }
    // The body runs before the members are destroyed, so dispose() still finds both the state and
    // its store alive.
    ~NextRun() { state->dispose(); }
    // Declared before the state and therefore destroyed after it, since the state is given only a
    // raw pointer to this store.
    std::unique_ptr<PreferencesStore> store;
    std::unique_ptr<HomePageState> state;
};

} // namespace

// Every test builds its own TestApp and drives HomePageState directly; only the last two call
// start() and look at real widgets.
class TestUiStateRestore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The remembered place (card, index 5) and the current filter (puzzle) get different values,
    // so a restore that mixed up the two groups would fail.
    void stateSurvivesRestart() {
        TestApp app;
        HomePageState& s = *app.state;
        s.lastGameId = QStringLiteral("game_12");
        s.lastGameIndex = 5;
        s.lastScrollOffset = 1500.0;
        s.lastCategory = QStringLiteral("card");
        s.lastSelectedCategories = TextSet{QStringLiteral("card"), QStringLiteral("shoot")};
        s.currentCategory = QStringLiteral("puzzle");
        // The same two names as in lastSelectedCategories but in the opposite order.
        s.selectedCategories = TextSet{QStringLiteral("shoot"), QStringLiteral("card")};
        s.isMultiCategoryMode = true;
        s.searchQuery = QStringLiteral("2048");
        s.isWatchMode = true;
        s.isTabletMode = true;
        s.saveUiState();

        NextRun next(app);
        HomePageState& r = *next.state;
        // Installed after the second run has been built, so only messages from restoreUiState()
        // are counted.
        ConsoleCapture console;
        r.restoreUiState();
        // An error line carries the same prefix, so this comparison also shows that there was
        // none.
        QCOMPARE(console.matching(QStringLiteral("[UiState]")), QStringList{"[UiState] Restored"});
        QCOMPARE(r.lastGameId, s.lastGameId);
        QCOMPARE(r.lastGameIndex, 5);
        QCOMPARE(r.lastScrollOffset, 1500.0);
        QCOMPARE(r.lastCategory, QStringLiteral("card"));
        QCOMPARE(r.lastSelectedCategories, s.lastSelectedCategories);
        QCOMPARE(r.currentCategory, QStringLiteral("puzzle"));
        QCOMPARE(r.selectedCategories, s.selectedCategories); // set order kept
        QVERIFY(r.isMultiCategoryMode);
        QCOMPARE(r.searchQuery, QStringLiteral("2048"));
        // The flag was true at the time of saving and is still false here: tablet mode does not
        // come back with the rest.
        QVERIFY(!r.isTabletMode);
        // The watch layout comes after the first frame, with a rebuild.
        QSignalSpy rebuilds(&r, &HomePageState::changed);
        // No events have run since the restore, so the flag must still be false; the next line
        // runs the event loop until it turns true.
        QVERIFY(!r.isWatchMode);
        QTRY_VERIFY(r.isWatchMode);
        QVERIFY(rebuilds.count() >= 1);
    }

    // With nothing stored the restore returns without a single message, neither "Restored" nor an
    // error, and the game id stays unset.
    void firstStartRestoresNothingSilently() {
        TestApp app;
        ConsoleCapture console;
        app.state->restoreUiState();
        QVERIFY(console.lines().isEmpty());
        QCOMPARE(app.state->lastGameId, std::nullopt);
    }

    void wrongMemberStopsRestore_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("lastGameId");
        // 3.5 is no valid index, so reading ends there: lastGameId, read before it, stays
        // "game_3", while the offset of 800.0 and the later members are not taken over.
        QTest::newRow("real index")
            << R"({"lastGameId":"game_3","lastGameIndex":3.5,"lastScrollOffset":800.0,)"
               R"("currentCategory":"card","searchQuery":"x","isWatchMode":true})"
            << "game_3";
        // Text that does not parse yields no members at all, so even the complete lastGameId is
        // not applied.
        QTest::newRow("damaged text") << "{\"lastGameId\":\"game_3\",\"curr" /* cut off */
                                      << "";
    }
    void wrongMemberStopsRestore() {
        QFETCH(QString, document);
        TestApp app;
        QVERIFY(app.store->setString(QStringLiteral("uiState"), document));
        ConsoleCapture console;
        HomePageState& s = *app.state;
        s.restoreUiState();
        QCOMPARE(console.matching(QStringLiteral("[UiState] Restore error: ")).size(), 1);
        QVERIFY(console.matching(QStringLiteral("[UiState] Restored")).isEmpty());
        QTEST(s.lastGameId.value_or(QString()), "lastGameId");
        QCOMPARE(s.lastGameIndex, 0);
        QCOMPARE(s.lastScrollOffset, 0.0);
        QCOMPARE(s.currentCategory, QString());
        QCOMPARE(s.searchQuery, QString());
        // The watch layout is applied from the event loop, so one pass is needed before its
        // absence means something.
        QCoreApplication::processEvents();
        QVERIFY(!s.isWatchMode);
        // The damaged document stays for the user to keep (it is replaced by the next save only).
        QCOMPARE(app.store->getString(QStringLiteral("uiState")), std::optional<QString>(document));
    }

    void autoSaveTimerIsOnePeriodicTimer() {
        TestApp app;
        HomePageState& s = *app.state;
        s.startUiStateAutoSave();
        QTimer* timer = s.uiStateAutoSaveTimer;
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 10000);
        QVERIFY(!timer->isSingleShot());
        // A second start must keep the running timer: the pointer stays the same and the state has
        // it as a child once.
        s.startUiStateAutoSave();
        QCOMPARE(s.uiStateAutoSaveTimer, timer);
        QCOMPARE(s.findChildren<QTimer*>().count(timer), 1);
        // Each tick writes the document from the fields of that moment.
        s.searchQuery = QStringLiteral("扫雷");
        // The signal is raised by hand to spare the 10 second wait. The document is read straight
        // afterwards, so the save has to reach the store within the tick.
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        const auto doc =
            nlohmann::ordered_json::parse(app.store->getString(QStringLiteral("uiState"))->toStdString());
        QCOMPARE(QString::fromStdString(doc["searchQuery"].get<std::string>()), QStringLiteral("扫雷"));
        s.dispose();
        QCOMPARE(s.uiStateAutoSaveTimer, nullptr);
    }

    // Leaving a game scrolls the grid back to where the game was opened from, with the filter of
    // that moment; at offset 0 nothing scrolls.
    void scrollAndFilterComeBackAfterGame_data() {
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("animates");
        QTest::newRow("1500") << 1500.0 << true;
        QTest::newRow("top") << 0.0 << false;
    }
    void scrollAndFilterComeBackAfterGame() {
        QFETCH(double, offset);
        QFETCH(bool, animates);
        TestApp app;
        HomePageState& s = *app.state;
        ScrollController* grid = s.gridScrollController;
        // No real grid is used here; the controller's fields are set by hand to look like an
        // attached and scrolled view.
        grid->hasClients = true;
        grid->offset = offset;
        s.isMultiCategoryMode = true;
        s.selectedCategories = TextSet{QStringLiteral("card")};
        s.captureUiStateForGame(QStringLiteral("game_40"));
        // The capture saves at once instead of leaving it to the next auto-save tick, so the game
        // id is already in the store.
        QVERIFY(app.store->getString(QStringLiteral("uiState"))->contains(QStringLiteral("\"game_40\"")));

        // While the game was open the filter went away (the back action peels it off).
        s.selectedCategories.clear();
        grid->offset = 0.0;
        QSignalSpy animations(grid, &ScrollController::animateRequested);
        s.restoreScrollPosition();
        QCOMPARE(s.selectedCategories, TextSet{QStringLiteral("card")});
        QVERIFY(s.isMultiCategoryMode);
        if (animates) {
            // The request may come later from the event loop, hence the wait. Its arguments are
            // the target offset and the duration, 300.
            QTRY_COMPARE(animations.count(), 1);
            QCOMPARE(animations.first().at(0).toDouble(), offset);
            QCOMPARE(animations.first().at(1).toInt(), 300);
        } else {
            // A pending request would be delivered in this pass, so a count of 0 afterwards is
            // meaningful.
            QCoreApplication::processEvents();
            QCOMPARE(animations.count(), 0);
        }
    }

    // The restored filter and search are on screen from the first frame, the search field included.
    void restoredStateIsOnTheFirstFrame() {
        TestApp app;
        // The document must be in the store before start(), which restores it while the window
        // comes up.
        QVERIFY(app.store->setString(QStringLiteral("uiState"),
                                     QStringLiteral(R"({"currentCategory":"puzzle","searchQuery":"2048"})")));
        app.start();
        QCOMPARE(app.find<QLineEdit>(QStringLiteral("searchField"))->text(), QStringLiteral("2048"));
        QVERIFY(app.find<QAbstractButton>(QStringLiteral("categoryChip_puzzle"))->isChecked());
        QVERIFY(!app.find<QAbstractButton>(QStringLiteral("categoryChip_all"))->isChecked());
        auto* grid = app.find<QAbstractItemView>(QStringLiteral("gameGrid"));
        QCOMPARE(grid->model()->rowCount(), app.state->filteredGames().size());
        // More than no rows but fewer than the whole catalog shows that the filter really narrowed
        // the grid.
        QVERIFY(grid->model()->rowCount() > 0 && grid->model()->rowCount() < gameCatalog().size());
    }

    // The same through the real home grid: open a game from offset 1500 and come back.
    void homeGridScrollsBackAfterGame() {
        TestApp app;
        app.start();
        auto* grid = app.find<QAbstractScrollArea>(QStringLiteral("gameGrid"));
        QVERIFY(grid);
        QScrollBar* bar = grid->verticalScrollBar();
        // A scroll bar clamps its value to the maximum, so in a shorter grid setValue(1500) would
        // quietly end up lower.
        QVERIFY2(bar->maximum() >= 1500, "the grid must be taller than 1500 px past the window");
        bar->setValue(1500);
        app.state->openGame(*findGameById(QStringLiteral("game_40")));
        QTRY_VERIFY(app.state->isPlaying);
        // Moved away from 1500 during the game, so that the last comparison can pass only if going
        // back scrolls the grid.
        bar->setValue(0);
        app.state->handleBack();
        QTRY_COMPARE(bar->value(), 1500);
    }
};

QTEST_MAIN(TestUiStateRestore)
#include "test_ui_state_restore.moc"
