// The search, favourites and recent-games dialogs, driven through their widgets.

#include "common/alert_dialog.h"
#include "settings/preferences_store.h"
#include "shell/home_controller.h"
#include "support/test_app.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Polls up to 100 times with a 10 ms wait between tries, so roughly a second passes before it
// gives up and returns null; callers must check the result. QTest::qWait runs the event loop,
// which lets a dialog that opens through queued events appear. A dialog that is listed but not yet
// visible does not count.
AlertDialog* waitForDialog(TestApp& app, const QString& name) {
    AlertDialog* dialog = nullptr;
    for (int i = 0; i < 100 && !dialog; ++i) {
        for (AlertDialog* open : AlertDialog::openDialogs())
            if (open->objectName() == name && open->isVisible()) dialog = open;
        if (!dialog) QTest::qWait(10);
    }
    Q_UNUSED(app)
    return dialog;
}

// Counts every entry of the open list, whatever its name or visibility, so it is stricter than
// waitForDialog finding nothing.
bool anyDialogOpen() {
    return !AlertDialog::openDialogs().isEmpty();
}

// Returns what follows the prefix in each matching object name: "favoriteRow_game_2" gives
// "game_2". Buttons nested in a row, such as "favoriteDelete", lack the prefix and drop out. The
// order is that of the object tree, so comparing the result with a list also checks the order of
// the rows.
QStringList rowNames(QWidget* dialog, const QString& prefix) {
    QStringList names;
    for (auto* button : dialog->findChildren<QAbstractButton*>())
        if (button->objectName().startsWith(prefix)) names.append(button->objectName().mid(prefix.size()));
    return names;
}

} // namespace

// Each test starts its own TestApp, opens a dialog through the shared state or a button, finds the
// widgets by object name and then checks the state, and in places the store. Closing and deleting
// a dialog run through the event loop, hence the QTRY_ checks after most clicks. A slot ending in
// _data feeds the slot of the same name once per row.
class TestBrowseDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void search_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("finish");
        QTest::addColumn<QString>("query");
        QTest::newRow("enter submits") << "2048"
                                       << "enter"
                                       << "2048";
        QTest::newRow("search button") << "IO"
                                       << "search"
                                       << "IO";
        // Submitting the empty field must not clear the query: "old" stays.
        QTest::newRow("search untyped keeps query") << ""
                                                    << "search"
                                                    << "old";
        QTest::newRow("cancel") << "2048"
                                << "cancel"
                                << "old";
        QTest::newRow("escape") << "2048"
                                << "escape"
                                << "old";
        QTest::newRow("outside") << "2048"
                                 << "outside"
                                 << "old";
    }
    void search() {
        QFETCH(QString, typed);
        QFETCH(QString, finish);
        TestApp app;
        app.start();
        // A non-empty starting value lets the rows that expect "old" tell an untouched query from
        // a cleared one.
        app.state->searchQuery = QStringLiteral("old");
        app.state->showSearchDialog();
        AlertDialog* dialog = waitForDialog(app, QStringLiteral("searchDialog"));
        QVERIFY(dialog);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("searchDialogField"));
        QVERIFY(field);
        QCOMPARE(field->text(), QString()); // the current query is not shown
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(field->accessibleName(), QStringLiteral("输入游戏名称..."));
        QTest::keyClicks(field, typed);
        // Becomes null when the dialog is destroyed, which a plain pointer could not show.
        const QPointer<AlertDialog> open(dialog);
        // The last branch serves the "outside" row: it clicks the dialog widget itself, 3 pixels
        // in from its top left corner.
        if (finish == QLatin1String("enter"))
            QTest::keyClick(field, Qt::Key_Return);
        else if (finish == QLatin1String("search"))
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("searchSubmitButton")),
                              Qt::LeftButton);
        else if (finish == QLatin1String("cancel"))
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("searchCancelButton")),
                              Qt::LeftButton);
        else if (finish == QLatin1String("escape"))
            QTest::keyClick(field, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(!anyDialogOpen());
        // The dialog is deleted only after its answer has been processed: compare after that.
        QTRY_VERIFY(!open);
        QFETCH(QString, query);
        QCOMPARE(app.state->searchQuery, query);
        // Escape belongs to the dialog: the back action (which would clear the search) did not run.
        QVERIFY(!app.state->isPlaying);
    }

    void favouritesInCatalogOrderAndDeleteReopens() {
        TestApp app;
        app.start();
        HomePageState& s = *app.state;
        // Added in the reverse of the expected row order, so a dialog that listed them as they
        // were added would fail.
        s.toggleFavorite(QStringLiteral("game_30"));
        s.toggleFavorite(QStringLiteral("game_2"));
        s.toggleFavorite(QStringLiteral("no_such_game")); // kept in the store, never shown
        QTest::mouseClick(app.find<QToolButton>(QStringLiteral("favoritesButton")), Qt::LeftButton);
        QPointer<AlertDialog> dialog = waitForDialog(app, QStringLiteral("favoritesDialog"));
        QVERIFY(dialog);
        QCOMPARE(rowNames(dialog, QStringLiteral("favoriteRow_")), (QStringList{"game_2", "game_30"}));

        // Deleting a row replaces the whole dialog, so the row is looked up afresh in the current
        // dialog on each pass.
        for (const char* id : {"game_2", "game_30"}) {
            auto* row =
                dialog->findChild<QAbstractButton*>(QStringLiteral("favoriteRow_") + QLatin1String(id));
            QTest::mouseClick(row->findChild<QToolButton*>(QStringLiteral("favoriteDelete")), Qt::LeftButton);
            // The old dialog has to be gone first: the new one has the same object name, and
            // waitForDialog could otherwise return the one that is closing.
            QTRY_VERIFY(!dialog);
            dialog = waitForDialog(app, QStringLiteral("favoritesDialog"));
            QVERIFY(dialog);
        }
        QCOMPARE(s.favorites, TextSet{QStringLiteral("no_such_game")});
        QCOMPARE(app.store->getStringList(QStringLiteral("favorites")),
                 std::optional<QStringList>(QStringList{"no_such_game"}));
        // The empty text depends on the rows that can be shown, not on the stored set, which still
        // holds "no_such_game" here.
        auto* empty = dialog->findChild<QLabel*>(QStringLiteral("favoritesEmpty"));
        QVERIFY(empty && empty->isVisible());
        QCOMPARE(empty->text(), QStringLiteral("暂无收藏"));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!anyDialogOpen());
    }

    void favouriteRowOpensGame() {
        TestApp app;
        app.start();
        app.state->toggleFavorite(QStringLiteral("game_2"));
        app.state->showFavoritesDialog();
        AlertDialog* dialog = waitForDialog(app, QStringLiteral("favoritesDialog"));
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("favoriteRow_game_2")),
                          Qt::LeftButton);
        QTRY_VERIFY(app.state->isPlaying);
        // Checked without a retry: by the time the game counts as playing, the dialog must already
        // have left the open list.
        QVERIFY(!anyDialogOpen());
        QCOMPARE(app.state->currentGameId, std::optional<QString>(QStringLiteral("game_2")));
        QCOMPARE(app.state->recentGameIds.first(), QStringLiteral("game_2"));
    }

    // "清空" only appears with more than one game; with none that resolves nothing opens.
    void recentGamesDialog_data() {
        // "ids" goes into the state as it is; "cards" is the part of it that must appear, in the
        // same order.
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("one") << QStringList{"gone", "game_40"} << QStringList{"game_40"};
        QTest::newRow("two") << QStringList{"web_mc", "game_40"} << QStringList{"web_mc", "game_40"};
        QTest::newRow("none resolves") << QStringList{"gone"} << QStringList{};
    }
    void recentGamesDialog() {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, cards);
        TestApp app;
        app.start();
        app.state->recentGameIds = ids;
        app.state->showRecentGamesPage();
        if (cards.isEmpty()) {
            // Gives a queued dialog the chance to open before its absence is checked;
            // waitForDialog would spend its full wait here.
            QCoreApplication::processEvents();
            QVERIFY(!anyDialogOpen());
            return;
        }
        AlertDialog* dialog = waitForDialog(app, QStringLiteral("recentGamesDialog"));
        QVERIFY(dialog);
        QCOMPARE(rowNames(dialog, QStringLiteral("recentCard_")), cards);
        auto* clear = dialog->findChild<QToolButton*>(QStringLiteral("recentClearButton"));
        // The number of cards decides, not the number of ids: row "one" has two ids but a single
        // card, so no clear button.
        QCOMPARE(clear != nullptr, cards.size() > 1);
        // An online game shows the globe; a local game whose icon file is missing the gamepad.
        for (const QString& id : cards) {
            // Searched inside its card, since the icons share one object name.
            auto* icon = dialog->findChild<QWidget*>(QStringLiteral("recentCard_") + id)
                             ->findChild<QLabel*>(QStringLiteral("recentIcon"));
            QCOMPARE(icon->accessibleDescription(),
                     id == QLatin1String("web_mc") ? QStringLiteral("globe") : QStringLiteral("gamepad"));
        }
        if (clear) {
            QTest::mouseClick(clear, Qt::LeftButton);
            QTRY_VERIFY(!anyDialogOpen());
            QTRY_VERIFY(app.state->recentGameIds.isEmpty());
            // The recent list is stored as text, so an emptied list reads "[]", whereas the
            // favourites are read back as a string list.
            QCOMPARE(app.store->getString(QStringLiteral("recentGameIds")), std::optional<QString>("[]"));
        } else {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("recentCloseButton")),
                              Qt::LeftButton);
            QTRY_VERIFY(!anyDialogOpen());
            // Closing leaves the list whole, including "gone", which had no card.
            QCOMPARE(app.state->recentGameIds, ids);
        }
    }

    void recentCardOpensGameAndMovesItFirst() {
        TestApp app;
        app.start();
        // The game to open starts second, so its move to the front shows.
        app.state->recentGameIds = QStringList{"web_mc", "game_40"};
        app.state->showRecentGamesPage();
        AlertDialog* dialog = waitForDialog(app, QStringLiteral("recentGamesDialog"));
        QVERIFY(dialog);
        auto* card = dialog->findChild<QAbstractButton*>(QStringLiteral("recentCard_game_40"));
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Return);
        QTRY_VERIFY(app.state->isPlaying);
        // The opened id is moved, not added again: the list still has two entries, and "web_mc"
        // slips to second place.
        QCOMPARE(app.state->recentGameIds, (QStringList{"game_40", "web_mc"}));
    }
};

// Supplies main(). The .moc include after it is needed because a class with Q_OBJECT is defined in
// this source file.
QTEST_MAIN(TestBrowseDialogs)
#include "test_browse_dialogs.moc"
