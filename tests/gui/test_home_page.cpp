/*
 * Drives the home page as a player would, with typed text, clicks, scrolling and resizing, and
 * checks the grid, the chips, the top bar and the recent strip against the shared state. Each test
 * that needs the whole program builds a fresh TestApp, starts it and finds the widgets by object
 * name. Input goes in either through a widget, which updates the state itself, or by writing state
 * fields directly, which usually needs setState() before the widgets are looked at. Two tests
 * compare pixels of a grabbed picture instead, for the chip's colours and the contrast of texts.
 * The expected counts and names belong to the built-in game list, so a change to that list changes
 * them too.
 */
#include "catalog/category_chip.h"
#include "catalog/game_grid.h"
#include "catalog/home_page.h"
#include "catalog/readable_ink.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"
#include "support/test_app.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Icons for a few local games of the program folder; the rest stay missing.
void writeIcons(const QString& gameDir) {
    // The colours carry full alpha (the leading FF), so the icons are opaque red, blue and green
    // squares.
    const QList<std::pair<int, QRgb>> icons{{1, 0xFFC81010}, {2, 0xFF2040E0}, {3, 0xFF10A020}};
    for (const auto& [n, color] : icons) {
        const QString folder = QDir(gameDir).filePath(QStringLiteral("games/gamemore/%1").arg(n));
        QDir().mkpath(folder);
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(color);
        image.save(folder + QStringLiteral("/icon.png"));
    }
}

// The games of the grid, without the "添加游戏" card after them.
int gameCount(GameGridView* grid) {
    // Counting through isAddGameCard() keeps the expected numbers free of that card, whether or
    // not the current list has it.
    int games = 0;
    for (const Game& game : grid->gameModel()->games())
        games += GameListModel::isAddGameCard(game) ? 0 : 1;
    return games;
}

// Unlike gameCount() this leaves nothing out: a list compared with it must match in order too, and
// an extra card at its end would show up.
QStringList shownIds(GameGridView* grid) {
    QStringList ids;
    for (const Game& game : grid->gameModel()->games())
        ids.append(game.id);
    return ids;
}

} // namespace

class TestHomePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The checks follow the input directly, without waiting, so the query, the grid and the result
    // line must be updated within the signal that changed the field. A delayed search would fail
    // here.
    void searchFiltersWhileTypingAndClearKeepsTheField() {
        TestApp app;
        app.start();
        auto* search = app.find<QLineEdit>(QStringLiteral("searchField"));
        auto* grid = app.find<GameGridView>(QStringLiteral("gameGrid"));
        QVERIFY(search && grid);
        QCOMPARE(search->accessibleName(), QStringLiteral("搜索..."));
        QCOMPARE(gameCount(grid), 117);
        QVERIFY(!app.find<QWidget>(QStringLiteral("searchResultLine"))->isVisible());

        // Three games match, and the exact list also shows that no "添加游戏" card follows search
        // results.
        QTest::keyClicks(search, QStringLiteral("2048"));
        QCOMPARE(app.state->searchQuery, QStringLiteral("2048"));
        QCOMPARE(shownIds(grid), (QStringList{"game_10", "game_25", "game_60"}));
        QVERIFY(app.find<QWidget>(QStringLiteral("searchResultLine"))->isVisible());
        QCOMPARE(app.find<QLabel>(QStringLiteral("searchResultText"))->text(),
                 QStringLiteral("找到 3 款游戏"));

        // Clearing works on the query alone: the count returns to 117 and the result line goes,
        // while the typed text stays.
        app.find<QPushButton>(QStringLiteral("clearSearchButton"))->click();
        QCOMPARE(app.state->searchQuery, QString());
        QCOMPARE(gameCount(grid), 117);
        QVERIFY(!app.find<QWidget>(QStringLiteral("searchResultLine"))->isVisible());
        // The field is not bound back to the query.
        QCOMPARE(search->text(), QStringLiteral("2048"));

        // No match: the empty notice replaces the grid.
        search->setText(QStringLiteral("no such game"));
        // setText() emits textChanged but not textEdited, so the query has to follow changes made
        // by code as well as typed ones.
        QCOMPARE(app.find<QLabel>(QStringLiteral("searchResultText"))->text(),
                 QStringLiteral("找到 0 款游戏"));
        QVERIFY(app.find<QLabel>(QStringLiteral("noGamesLabel"))->isVisible());
        // With the grid replaced by the notice there is no scrolling view behind the controller,
        // and code that uses its offset has to ask hasClients first.
        QVERIFY(!app.state->gridScrollController->hasClients);
    }

    // Walks from "all" to the online chip, one of its sub-chips and a plain category. The second
    // row shows while the category is online or one of its parts, and the parent chip stays
    // checked with the sub-chip.
    void chipsSelectCategoriesAndTheOnlineRow() {
        TestApp app;
        app.start();
        auto* grid = app.find<GameGridView>(QStringLiteral("gameGrid"));
        auto* online = app.find<QPushButton>(QStringLiteral("categoryChip_online"));
        auto* all = app.find<QPushButton>(QStringLiteral("categoryChip_all"));
        QVERIFY(online && all);
        QCOMPARE(online->accessibleName(), QStringLiteral("在线"));
        QVERIFY(all->isChecked());
        QVERIFY(!app.find<QWidget>(QStringLiteral("subCategoryRow"))->isVisible());

        online->click();
        QCOMPARE(app.state->currentCategory, QStringLiteral("online"));
        QVERIFY(app.find<QWidget>(QStringLiteral("subCategoryRow"))->isVisible());
        // The online category holds 39 games; the platform part of it, chosen below, narrows them
        // to 14.
        QCOMPARE(gameCount(grid), 39);

        auto* platforms = app.find<QPushButton>(QStringLiteral("subCategoryChip_online_platform"));
        QCOMPARE(platforms->accessibleName(), QStringLiteral("游戏平台"));
        platforms->click();
        QCOMPARE(app.state->currentCategory, QStringLiteral("online_platform"));
        QVERIFY(online->isChecked());
        QVERIFY(platforms->isChecked());
        QVERIFY(!all->isChecked());
        QCOMPARE(gameCount(grid), 14);

        // Choosing the selected chip again keeps it selected.
        platforms->click();
        // A click on a checkable button normally toggles it off, so the row has to hold the
        // selected chip on; otherwise no sub-category would look chosen while the grid is still
        // filtered by it.
        QVERIFY(platforms->isChecked());

        app.find<QPushButton>(QStringLiteral("categoryChip_puzzle"))->click();
        QVERIFY(!app.find<QWidget>(QStringLiteral("subCategoryRow"))->isVisible());
        QVERIFY(!online->isChecked());
        QCOMPARE(gameCount(grid), 24);

        // Multi-select mode: the grid follows the selection whatever chip is on.
        app.state->isMultiCategoryMode = true;
        // The category is still puzzle, which alone gives 24 games. The 16 shown now come from the
        // selected set, so the set wins over the category in this mode.
        app.state->selectedCategories = TextSet{"shoot", "card"};
        app.state->setState();
        QCOMPARE(gameCount(grid), 16);
    }

    void columnsFollowTheWindowWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // The widths 599 and 600, and 999 and 1000, lie on both sides of a step. Another step,
        // from 4 to 5 columns, lies between 600 and 999.
        QTest::newRow("599") << 599 << 3;
        QTest::newRow("600") << 600 << 4;
        QTest::newRow("999") << 999 << 5;
        QTest::newRow("1000") << 1000 << 6;
    }
    void columnsFollowTheWindowWidth() {
        QFETCH(int, width);
        QFETCH(int, columns);
        TestApp app;
        app.start();
        app.window->resize(width, 700);
        auto* grid = app.find<GameGridView>(QStringLiteral("gameGrid"));
        // The column count follows the layout after the resize, so it is awaited; the cell checks
        // below rely on that layout.
        QTRY_COMPARE(grid->columnCount(), columns);
        // Cells share the viewport evenly and keep the 0.9 aspect ratio.
        QCOMPARE(grid->cellSize().width(), (grid->viewport()->width() - 1) / columns);
        // The division above drops the remainder: a viewport 600 wide with 4 columns gives 599 / 4
        // = 149, and 149 / 0.9 = 165.6, so a height of 165 or 166 passes the one pixel of
        // tolerance.
        QVERIFY(qAbs(grid->cellSize().height() - grid->cellSize().width() / 0.9) <= 1.0);
        const QRect first = grid->visualRect(grid->model()->index(0, 0));
        // The last card of the first row shares its top with the first card, and the next card
        // starts a new row. This proves the real wrapping, where columnCount() alone could
        // disagree with what is drawn.
        const QRect lastOfRow = grid->visualRect(grid->model()->index(columns - 1, 0));
        QCOMPARE(lastOfRow.top(), first.top());
        QVERIFY(grid->visualRect(grid->model()->index(columns, 0)).top() > first.top());
        QCOMPARE(app.find<QLineEdit>(QStringLiteral("searchField"))->width(), 200);
    }

    // The top bar's pieces sit side by side inside the window at every width: the chips give way
    // first (they scroll sideways), the search field and the buttons keep their sizes.
    void topBarPiecesStayApart_data() {
        // The rows stand around the widths where the bar changes: the field grows at 400, the
        // statistics button appears at 480 and the library button at 560.
        QTest::addColumn<int>("width");
        QTest::newRow("399, narrow") << 399;
        QTest::newRow("400") << 400;
        QTest::newRow("420") << 420;
        QTest::newRow("450") << 450;
        QTest::newRow("480") << 480;
        QTest::newRow("560") << 560;
        QTest::newRow("1280") << 1280;
    }
    void topBarPiecesStayApart() {
        QFETCH(int, width);
        TestApp app;
        app.start();
        app.window->resize(width, 700);
        auto* bar = app.find<QWidget>(QStringLiteral("topBar"));
        QTRY_COMPARE(app.window->width(), width);
        // The new window width can be known before the bar has placed its children, so pending
        // layout events are handled before geometry is read.
        QCoreApplication::processEvents();
        QList<QWidget*> pieces;
        // The names are in left-to-right order, which the overlap check relies on. The checks
        // below use positions in this list: 1 is the search field, 3 the library button, 4 the
        // statistics button.
        for (const char* name : {"categorySelector", "searchField", "randomGameButton", "libraryButton",
                                 "statisticsButton", "favoritesButton", "settingsButton"})
            pieces.append(app.find<QWidget>(QString::fromLatin1(name)));
        // The order and statistics buttons show where they have room; the settings open both too.
        QCOMPARE(pieces[4]->isVisible(), width >= 480);
        QCOMPARE(pieces[3]->isVisible(), width >= 560);
        // Hidden buttons keep old geometry that would spoil the overlap check. Number 4 goes
        // before number 3, because removing 3 first would move the statistics button to place 3.
        if (!pieces[4]->isVisible()) pieces.removeAt(4);
        if (!pieces[3]->isVisible()) pieces.removeAt(3);
        QCOMPARE(pieces[1]->width(), width < 400 ? 120 : 200);
        // The field keeps its rounded ends (a radius over half its height would square it).
        QImage field(pieces[1]->size(), QImage::Format_ARGB32_Premultiplied);
        field.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground leaves the image clear where the field paints
        // nothing, so the alpha of a corner pixel tells whether the end is round.
        pieces[1]->render(&field, QPoint(), QRegion(), QWidget::DrawChildren);
        // Pixel (1, 1) lies outside a round end and stays clear; the centre below must be opaque,
        // which rules out a field that painted nothing at all.
        QCOMPARE(qAlpha(field.pixel(1, 1)), 0);
        QCOMPARE(qAlpha(field.pixel(field.width() / 2, field.height() / 2)), 255);
        for (int i = 0; i < pieces.size(); ++i) {
            // Positions are relative to the parent, so the pieces must be direct children of the
            // bar. right() is the last pixel inside: a piece at 0 with width 10 ends at 9, and a
            // neighbour starting at 10 passes.
            QVERIFY2(pieces[i]->geometry().right() < bar->width(), qPrintable(pieces[i]->objectName()));
            if (i > 0)
                QVERIFY2(pieces[i - 1]->geometry().right() < pieces[i]->geometry().left(),
                         qPrintable(pieces[i - 1]->objectName() + QStringLiteral(" overlaps ") +
                                    pieces[i]->objectName()));
        }
        // A chip row cut by the width fades out at the end that has more beyond it.
        auto* row = pieces[0]->findChild<QScrollArea*>();
        auto* fade = qobject_cast<SidewaysFade*>(row->graphicsEffect());
        QVERIFY(fade);
        QScrollBar* scroll = row->horizontalScrollBar();
        // A scroll range above 0 means the chips are wider than their row. This holds up to 560;
        // at 1280 they fit and the effect is switched off.
        const bool cut = scroll->maximum() > 0;
        QCOMPARE(cut, width <= 560);
        QCOMPARE(fade->isEnabled(), cut);
        QCOMPARE(fade->fadesRight(), cut);
        QVERIFY(!fade->fadesLeft());
        if (cut) {
            // The row starts at its left end, so at first just the right side fades. Scrolled to
            // the far end, the fade has to change sides.
            scroll->setValue(scroll->maximum());
            QVERIFY(fade->isEnabled() && fade->fadesLeft() && !fade->fadesRight());
        }
    }

    void recentStripShowsResolvedGamesOnly() {
        TestApp app;
        // The icons are written before start(), so they are in the folder when the program first
        // looks.
        writeIcons(app.gameDir());
        app.start();
        auto* strip = app.find<QWidget>(QStringLiteral("recentStrip"));
        QVERIFY(!strip->isVisible());
        // Neither id gives an item, and a strip without items hides itself rather than leaving an
        // empty bar.
        app.state->recentGameIds = {QStringLiteral("gone"), QStringLiteral("game_4")};
        app.state->setState();
        QVERIFY(!strip->isVisible());

        // The unknown id in the middle is skipped without a gap, and the others keep their order.
        // game_9 gets an item although writeIcons() made no icon for it.
        app.state->recentGameIds = {QStringLiteral("game_1"), QStringLiteral("gone"), QStringLiteral("poki"),
                                    QStringLiteral("game_9")};
        app.state->setState();
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->height(), 44);
        QStringList names;
        for (auto* item : strip->findChildren<QToolButton*>())
            names.append(item->accessibleName());
        QCOMPARE(names, (QStringList{"维京战争", "Poki宝玩", "水果消除"}));

        app.find<QToolButton>(QStringLiteral("recentItem_poki"))->click();
        QVERIFY(app.state->isPlaying);
        QCOMPARE(app.state->currentGameId, std::optional<QString>(QStringLiteral("poki")));
        // An online game opens at the address from the catalogue unchanged, while a local one gets
        // a file address built from the game folder, as localAndOnlineAddresses() checks.
        QCOMPARE(app.state->currentGameUrl,
                 std::optional<QString>(findGameById(QStringLiteral("poki"))->url));
    }

    void cardClickOpensLongPressAndRightClickAskForFavorite() {
        TestApp app;
        app.start();
        app.state->currentCategory = QStringLiteral("card"); // local games only: nothing leaves the machine
        app.state->setState();
        auto* grid = app.find<GameGridView>(QStringLiteral("gameGrid"));
        auto* body = app.find<QStackedWidget>(QStringLiteral("body"));
        QSignalSpy favorite(grid, &GameGridView::favoriteToggleRequested);
        // visualRect() is in viewport coordinates, so the mouse events go to the viewport and not
        // to the grid. Row 1 of this category is game_29.
        const QPoint second = grid->visualRect(grid->model()->index(1, 0)).center();

        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, second);
        QCOMPARE(favorite.size(), 1);
        QCOMPARE(favorite.at(0).at(0).toString(), QStringLiteral("game_29"));
        QVERIFY(!app.state->isPlaying);

        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, second);
        // The button stays down until the second request arrives, so the test needs no knowledge
        // of the long-press time. The release then has to be swallowed, or holding a card would
        // also open its game.
        QTRY_COMPARE(favorite.size(), 2);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, second);
        QVERIFY(!app.state->isPlaying); // a long press does not open

        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second);
        QVERIFY(app.state->isPlaying);
        QCOMPARE(app.state->currentGameId, std::optional<QString>(QStringLiteral("game_29")));
        QCOMPARE(body->currentWidget()->objectName(), QStringLiteral("gameScreen"));
        QCOMPARE(app.state->lastGameId, std::optional<QString>(QStringLiteral("game_29")));

        app.state->handleBack();
        QTRY_VERIFY(!app.state->isPlaying); // after the page's changed storage has been collected
        QVERIFY(!app.state->currentGameUrl);
        // Going back drops the address but keeps the id, so a set id doesn't mean that a game is
        // open; isPlaying tells that.
        QCOMPARE(app.state->currentGameId, std::optional<QString>(QStringLiteral("game_29")));
        QCOMPARE(body->currentWidget()->objectName(), QStringLiteral("homePage"));
    }

    // A pointer resting on a card or the focus tabbed into the grid says a game may open soon (the
    // web engine loads then); the focus the grid gets with its window says nothing.
    void restingPointerAndTabbedFocusAnnounceAnOpen() {
        TestApp app;
        app.start();
        app.state->currentCategory = QStringLiteral("card");
        app.state->setState();
        auto* grid = app.find<GameGridView>(QStringLiteral("gameGrid"));
        // Only the announcement is looked at here: the web engine stays unloaded.
        QObject::disconnect(grid, &GameGridView::openLikely, nullptr, nullptr);
        // The spy is made after the disconnect: a null receiver cuts each connection of the
        // signal, and a spy made earlier would be cut off too and count nothing.
        QSignalSpy likely(grid, &GameGridView::openLikely);
        QTest::mouseMove(grid->viewport(), grid->visualRect(grid->model()->index(1, 0)).center());
        // The pointer has to rest for a while before the announcement, so the signal is awaited.
        QTRY_COMPARE(likely.size(), 1);
        QCOMPARE(likely.at(0).at(0).toString(), QStringLiteral("game_29"));

        // The grid announces its current card when focus arrives, so row 0 is made current first.
        // That step must not announce anything itself, as the total of 2 below shows.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        const QString first = grid->gameModel()->gameAt(0).id;
        for (const Qt::FocusReason reason :
             {Qt::ActiveWindowFocusReason, Qt::OtherFocusReason, Qt::TabFocusReason}) {
            // The events are sent straight to the grid, so the result doesn't depend on which
            // window is active. Of the three reasons only the Tab one adds a signal: one from the
            // pointer plus one makes 2.
            QFocusEvent focusIn(QEvent::FocusIn, reason);
            QApplication::sendEvent(grid, &focusIn);
        }
        QCOMPARE(likely.size(), 2);
        QCOMPARE(likely.at(1).at(0).toString(), first);
    }

    void openGameRemembersWhereTheUserWas() {
        TestApp app;
        app.start();
        auto* grid = app.find<GameGridView>(QStringLiteral("gameGrid"));
        app.state->currentCategory = QStringLiteral("puzzle");
        app.state->selectedCategories = TextSet{"shoot"};
        app.state->setState();
        grid->verticalScrollBar()->setValue(120);
        // The controller follows the scroll bar at once; openGame() reads its offset, so a late
        // update would store an old position.
        QCOMPARE(app.state->gridScrollController->offset, 120.0);

        app.state->openGame(*findGameById(QStringLiteral("game_5")));
        QCOMPARE(app.state->lastCategory, QStringLiteral("puzzle"));
        QCOMPARE(app.state->lastSelectedCategories, TextSet{"shoot"});
        QCOMPARE(app.state->lastScrollOffset, 120.0);
        QCOMPARE(app.state->lastGameIndex, 0);
        // The live set is changed after opening; a shared set would now contain "card" in the
        // remembered one too.
        app.state->selectedCategories.insert(QStringLiteral("card"));
        QCOMPARE(app.state->lastSelectedCategories, TextSet{"shoot"}); // a copy
        app.state->handleBack();

        // In watch mode the position in the shown list is kept instead of the offset.
        app.state->isWatchMode = true;
        // The offset is moved to 40 to tell the cases apart: in watch mode the remembered offset
        // stays 120 and the index becomes 2, counted from 0.
        grid->verticalScrollBar()->setValue(40);
        app.state->openGame(*findGameById(QStringLiteral("game_10"))); // third puzzle game
        QCOMPARE(app.state->lastGameIndex, 2);
        QCOMPARE(app.state->lastScrollOffset, 120.0);
        app.state->handleBack();
        // A game outside the shown list falls back to the offset.
        app.state->openGame(*findGameById(QStringLiteral("game_7")));
        // game_7 isn't among the puzzle games, so there is no index to store: the old 2 remains
        // and the offset becomes 40. The index alone therefore doesn't say which of the two values
        // is current.
        QCOMPARE(app.state->lastGameIndex, 2);
        QCOMPARE(app.state->lastScrollOffset, 40.0);
    }

    void localAndOnlineAddresses() {
        TestApp app;
        app.start();
        app.state->openGame(*findGameById(QStringLiteral("game_7")));
        // The number in the id names the folder, 7 for game_7. FullyEncoded percent-encodes blanks
        // and non-ASCII letters in the folder's path, so both sides must use it to compare equal
        // as strings.
        const QString expected =
            QUrl::fromLocalFile(app.gameDir() + QStringLiteral("/games/games/gamemore/7/index.html"))
                .toString(QUrl::FullyEncoded);
        QCOMPARE(app.state->currentGameUrl, std::optional<QString>(expected));
        QVERIFY(app.state->isGameLoading);
        QVERIFY(!app.state->isGamePaused);
    }

    void backPeelsOffSearchThenCategory() {
        TestApp app;
        app.start();
        // Search and category are both set, so the first step back shows which goes first. The
        // second clears the category together with the selected set, and the full list of 117
        // returns.
        app.state->searchQuery = QStringLiteral("2048");
        app.state->currentCategory = QStringLiteral("puzzle");
        app.state->setState();
        app.state->handleBack();
        QCOMPARE(app.state->searchQuery, QString());
        QCOMPARE(app.state->currentCategory, QStringLiteral("puzzle"));
        app.state->selectedCategories = TextSet{"card"};
        app.state->handleBack();
        QCOMPARE(app.state->currentCategory, QString());
        QVERIFY(app.state->selectedCategories.isEmpty());
        QCOMPARE(gameCount(app.find<GameGridView>(QStringLiteral("gameGrid"))), 117);
    }

    void randomGameOpensOneOfTheShownGames() {
        TestApp app;
        app.start();
        app.state->searchQuery = QStringLiteral("no such game");
        app.state->setState();
        // With nothing shown there is nothing to choose from, so the click has to leave the state
        // alone, including the last game.
        app.find<QToolButton>(QStringLiteral("randomGameButton"))->click();
        QVERIFY(!app.state->isPlaying);
        QVERIFY(!app.state->lastGameId);

        app.state->searchQuery = QStringLiteral("扫雷");
        app.state->currentCategory = QStringLiteral("puzzle");
        app.state->setState();
        app.find<QToolButton>(QStringLiteral("randomGameButton"))->click();
        QVERIFY(app.state->isPlaying);
        // The choice is random, so either of the two games matching in this category is accepted.
        // Both the search and the category limit the choice.
        QVERIFY(app.state->currentGameId == QStringLiteral("game_40") ||
                app.state->currentGameId == QStringLiteral("game_44"));
    }

    void controlsHaveAccessibleNames() {
        TestApp app;
        app.start();
        QCOMPARE(app.find<QToolButton>(QStringLiteral("randomGameButton"))->accessibleName(),
                 QStringLiteral("随机游戏"));
        QCOMPARE(app.find<QToolButton>(QStringLiteral("favoritesButton"))->accessibleName(),
                 QStringLiteral("收藏"));
        QCOMPARE(app.find<QToolButton>(QStringLiteral("settingsButton"))->accessibleName(),
                 QStringLiteral("设置"));
        auto* grid = app.find<GameGridView>(QStringLiteral("gameGrid"));
        // Cards are painted by the view and aren't widgets, so their names for screen readers come
        // from the model's AccessibleTextRole. Row 39 of the full list is game_1, named as in the
        // recent strip.
        QCOMPARE(grid->model()->index(39, 0).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("维京战争"));
    }

    // The home page's texts read on the background they stand on, dark or light: in a picture of
    // the window, the pixel of each text that stands out most from the surface beside it reaches
    // the least text contrast.
    // A chip paints its states itself: grey border and near-white fill, checked the accent's
    // border and tint with a semibold label.
    void chipPaintsItsCheckedState() {
        QWidget back;
        // The chip is drawn over a known white ground, so its tint gives fixed colours whatever
        // the system palette is.
        back.setAutoFillBackground(true);
        QPalette palette = back.palette();
        palette.setColor(QPalette::Window, Qt::white);
        back.setPalette(palette);
        auto* chip = new CategoryChip(false, &back);
        chip->setText(QStringLiteral("Puzzle"));
        // No layout is involved, so the chip is sized by hand to its hint and the ground to the
        // chip.
        chip->resize(chip->sizeHint());
        back.resize(chip->size());
        QCOMPARE(chip->height(), 32);
        // Blending rounds, so each channel may differ by 2: for the accent's red of 102, 104 still
        // passes and 105 doesn't.
        const auto near = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
                   std::abs(qBlue(a) - qBlue(b)) <= 2;
        };
        for (const bool checked : {false, true}) {
            chip->setChecked(checked);
            QCOMPARE(chip->font().weight(), checked ? QFont::DemiBold : QFont::Normal);
            const QImage shot = back.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const qreal dpr = shot.devicePixelRatio();
            // Halfway along the top edge the border is straight, clear of the round corners. Row 3
            // is below the border and above the label. Both points are scaled by dpr, since the
            // picture has more pixels than units on a dense screen.
            const QRgb border = shot.pixel(QPoint(chip->width() / 2, 0) * dpr);
            const QRgb fill = shot.pixel(QPoint(chip->width() / 2, 3) * dpr);
            QVERIFY2(near(border, checked ? 0xFF667EEA : 0xFFD0D4E4),
                     qPrintable(QString::number(border, 16)));
            // The checked fill works out to about 22% of the accent over white: for red, 255 -
            // 0.22 x 153 is about 221.
            QVERIFY2(near(fill, checked ? qRgb(221, 227, 250) : qRgb(255, 255, 255)),
                     qPrintable(QString::number(fill, 16)));
        }
    }
    void textsReadOnTheBackground_data() {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << QStringLiteral("dark");
        QTest::newRow("stars") << QStringLiteral("stars");
        QTest::newRow("default") << QStringLiteral("default");
        QTest::newRow("ocean gradient") << QStringLiteral("ocean");
    }
    void textsReadOnTheBackground() {
        QFETCH(QString, theme);
        TestApp app;
        app.start();
        app.state->theme = theme;
        // Puzzle is chosen so that one checked chip and one unchecked chip, "all", are both
        // measured.
        app.state->currentCategory = QStringLiteral("puzzle");
        app.state->recentGameIds = {QStringLiteral("game_1")};
        app.state->searchQuery = QStringLiteral("zzzz"); // the result line and the empty-grid text
        app.state->setState();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // RGB32 drops the alpha, so the contrast is worked out from the colours as they appear in
        // the window.
        const QImage shot = app.window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = shot.devicePixelRatio();
        // Each text's widget, and a point of it (from its top left) that shows the surface alone.
        const QList<std::tuple<QString, bool, QPoint>> texts{
            {QStringLiteral("noGamesLabel"), false, QPoint(1, 1)},
            {QStringLiteral("searchResultText"), false, QPoint(0, 0)},
            {QStringLiteral("clearSearchButton"), false, QPoint(1, 1)},
            {QStringLiteral("recentItem_game_1"), true, QPoint(-2, 0)},
            {QStringLiteral("categoryChip_all"), false, QPoint(5, 0)},
            {QStringLiteral("categoryChip_puzzle"), false, QPoint(5, 0)},
        };
        for (const auto& [name, fromRight, at] : texts) {
            const QWidget* widget = app.find(name);
            QVERIFY2(widget && widget->isVisible(), qPrintable(name));
            QRect area(widget->mapTo(app.window, QPoint(0, 0)), widget->size());
            if (name == QLatin1String("noGamesLabel")) {
                // Only the middle holds text, and a gradient changes across the grid's place.
                const QSize size = widget->fontMetrics().size(Qt::TextSingleLine,
                                                              static_cast<const QLabel*>(widget)->text());
                // The area becomes the text's size with a margin of 4 at the sides and 2 above and
                // below. A text of 80 x 16 gives 88 x 20, starting 44 left of and 10 above the
                // centre, so the probe at (1, 1) falls in the margin.
                area = QRect(area.center() - QPoint(size.width() / 2 + 4, size.height() / 2 + 2),
                             size + QSize(8, 4));
            }
            // A y of 0 in the table stands for half the height, another y counts from the top. A
            // chip's (5, 0) is thus 5 in from its left edge at mid-height, and the recent item's
            // (-2, 0) is 2 in from its right edge.
            const QPoint probe = (fromRight ? QPoint(area.right(), area.center().y()) + at
                                            : QPoint(area.left(), at.y() ? area.top() : area.center().y()) +
                                                  QPoint(at.x(), at.y() ? at.y() : 0));
            const QRgb surface = shot.pixel(probe * dpr);
            // Equal colours have a ratio of 1, the lowest there is, so a text that wasn't painted
            // stays near 1 and fails.
            double best = 1.0;
            // A recent item's text lies right of its icon.
            const QRect text = fromRight ? area.adjusted(40, 0, 0, 0) : area.adjusted(2, 2, -2, -2);
            // Smoothed letters have many half-blended edge pixels, so the strongest pixel stands
            // for the text colour. The inset of 2 keeps borders from counting as text, and
            // bottom() and right() are inside the rectangle, hence <=.
            for (int y = text.top(); y <= text.bottom(); ++y)
                for (int x = text.left(); x <= text.right(); ++x)
                    best = std::max(best, contrastRatio(shot.pixel(QPoint(x, y) * dpr), surface));
            // The message gives the surface as six hex digits, with the alpha masked off, and the
            // ratio reached with two decimals.
            QVERIFY2(best >= kMinTextContrast,
                     qPrintable(QStringLiteral("%1 on #%2: %3")
                                    .arg(name)
                                    .arg(surface & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                    .arg(best, 0, 'f', 2)));
        }
    }
};

QTEST_MAIN(TestHomePage)
#include "test_home_page.moc"
