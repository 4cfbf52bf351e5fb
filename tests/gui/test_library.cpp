// The grid's order and hidden games as the player sets them: from the top bar's menu and a game's
// page, back from the "Hidden" list, and kept with the UI state across a restart.

#include "catalog/game_grid.h"
#include "common/alert_dialog.h"
#include "settings/preferences_store.h"
#include "shell/home_controller.h"
#include "support/test_app.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The count is capped at the model's rows, so a short grid gives a shorter list and a failed
// comparison instead of an index past the end.
QStringList gridIds(TestApp& app, int count) {
    auto* grid = app.find<GameGridView>(QStringLiteral("gameGrid"));
    QStringList ids;
    for (int i = 0; i < std::min(count, grid->gameModel()->rowCount()); ++i)
        ids.append(grid->gameModel()->gameAt(i).id);
    return ids;
}

// The games of the grid, without the "添加游戏" card after them.
int gridRows(TestApp& app) {
    int games = 0;
    for (const Game& game : app.find<GameGridView>(QStringLiteral("gameGrid"))->gameModel()->games())
        games += GameListModel::isAddGameCard(game) ? 0 : 1;
    return games;
}

} // namespace

class TestLibrary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Two programs run in turn over one folder. The inner scope destroys the first before the
    // second is built, so whatever the second shows was read back from storage.
    void orderAndHiddenGamesOutliveARestart() {
        QTemporaryDir folder;
        const TestApp::Options options{.root = folder.path()};
        const int all = int(gameCatalog().size());
        {
            TestApp app(options);
            app.start();
            HomePageState& s = *app.state;
            // game_3 is added first but with the smaller last figure, 50 against 90, so the
            // most-played order must put game_40 ahead of it.
            s.playHistory.add({"game_3", 100, 200, 50});
            s.playHistory.add({"game_40", 300, 400, 90});
            QCOMPARE(gridIds(app, 1), QStringList{gameCatalog().first().id});

            app.find<QToolButton>(QStringLiteral("libraryButton"))->click();
            QMenu* menu = nullptr;
            QTRY_VERIFY((menu = app.window->findChild<QMenu*>(QStringLiteral("libraryMenu"))) &&
                        menu->isVisible());
            // With nothing stored yet, the catalog order is the one ticked.
            QVERIFY(menu->findChild<QAction*>(QStringLiteral("sort_catalog"))->isChecked());
            menu->findChild<QAction*>(QStringLiteral("sort_mostPlayed"))->trigger();
            menu->close();
            QTRY_COMPARE(gridIds(app, 2), (QStringList{"game_40", "game_3"}));

            // Hides one game through its page and another directly through the state, so both
            // routes must shrink the grid: all - 1, then all - 2.
            s.showGamePage(QStringLiteral("game_40"));
            AlertDialog* page = nullptr;
            QTRY_VERIFY((page = app.find<AlertDialog>(QStringLiteral("gamePageDialog"))) &&
                        page->isVisible());
            page->findChild<QPushButton*>(QStringLiteral("gamePageHide"))->click();
            QTRY_VERIFY(!app.find<AlertDialog>(QStringLiteral("gamePageDialog")));
            QTRY_COMPARE(gridRows(app), all - 1);
            // With game_40 hidden, the next most played game moves up to first place.
            QCOMPARE(gridIds(app, 1), QStringList{"game_3"});
            s.hideGame(QStringLiteral("game_7"));
            QTRY_COMPARE(gridRows(app), all - 2);
            // The state is disposed of before the flush, so anything it still writes is included,
            // and the flush must succeed before the second program reads the folder.
            s.dispose();
            QVERIFY(app.store->flush(5000));
        }
        TestApp app(options);
        app.start();
        QCOMPARE(app.state->librarySort, QStringLiteral("mostPlayed"));
        // The hidden games come back in the order they were hidden.
        QCOMPARE(app.state->hiddenGames.toList(), (QStringList{"game_40", "game_7"}));
        QCOMPARE(gridRows(app), all - 2);

        app.state->showHiddenGamesDialog();
        AlertDialog* hidden = nullptr;
        QTRY_VERIFY((hidden = app.find<AlertDialog>(QStringLiteral("hiddenGamesDialog"))) &&
                    hidden->isVisible());
        hidden->findChild<QPushButton*>(QStringLiteral("unhide_game_40"))->click();
        QTRY_COMPARE(gridRows(app), all - 1);
        QCOMPARE(app.state->hiddenGames.toList(), QStringList{"game_7"});
        // The dialog stays open between the two clicks, so the same pointer is used again. Its
        // "hiddenNone" widget must stay out of sight while game_7 is still listed, and appear once
        // the list is empty.
        QVERIFY(!hidden->findChild<QWidget*>(QStringLiteral("hiddenNone"))->isVisible());
        hidden->findChild<QPushButton*>(QStringLiteral("unhide_game_7"))->click();
        // The count is back to the full catalog, as both hidden games have returned.
        QTRY_COMPARE(gridRows(app), all);
        QVERIFY(hidden->findChild<QWidget*>(QStringLiteral("hiddenNone"))->isVisible());
    }
};

QTEST_MAIN(TestLibrary)
#include "test_library.moc"
