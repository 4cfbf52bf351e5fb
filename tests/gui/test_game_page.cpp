// A game's page as the player reaches it: the "⋯" button of the card under the pointer or the
// focus, the menu key; what it shows of the history; its note, its progress, favourite and play.

#include "catalog/game_grid.h"
#include "common/alert_dialog.h"
#include "history/history_charts.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"
#include "support/test_app.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <QToolButton>
#include <numeric>

namespace {

// Local time in May 2024, so only day and hour vary between tests; at(20, 18) is 18:00 on 20 May.
QDateTime at(int day, int hour) {
    return QDateTime(QDate(2024, 5, day), QTime(hour, 0));
}

// The same moment as whole seconds since the epoch, the unit in which the tests write the start
// and end of a play session.
qint64 secs(int day, int hour) {
    return at(day, hour).toSecsSinceEpoch();
}

} // namespace

// Every test function and every data row runs between its own init() and cleanup(), so favourites,
// history and storage changed by one test don't reach the next.
class TestGamePage : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> m_app;
    // Valid only between init() and cleanup(), which create and destroy the object behind m_app.
    TestApp& app() { return *m_app; }

    GameGridView* grid() { return app().find<GameGridView>(QStringLiteral("gameGrid")); }
    // The position in the filtered list serves as the row in the grid's model, so the two must be
    // in the same order. An id the filter leaves out gives -1, which makes an invalid index.
    int rowOf(const QString& id) {
        const auto games = app().state->filteredGames();
        for (int i = 0; i < games.size(); ++i)
            if (games[i].id == id) return i;
        return -1;
    }
    // QTRY_VERIFY does a bare return when it times out, which a function returning a pointer can't
    // contain; the lambda gives it a void function to leave. After a timeout the failure is
    // recorded and the last pointer found is still returned, which may be null.
    AlertDialog* waitForPage() {
        AlertDialog* page = nullptr;
        [&] {
            QTRY_VERIFY((page = app().find<AlertDialog>(QStringLiteral("gamePageDialog"))) &&
                        page->isVisible());
        }();
        return page;
    }
    // A label that can't be found reads as "<missing>", so the comparison fails with a readable
    // message instead of dereferencing null.
    QString text(AlertDialog* page, const char* name) {
        auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<missing>");
    }

private Q_SLOTS:
    // The clock is set before start() so that the app never sees the real date: the history's 30
    // days are counted back from 20 May 2024. English is fixed because some expected texts, such
    // as "1 h 20 min", are written out literally.
    void init() {
        m_app = std::make_unique<TestApp>();
        app().clock.set(at(20, 18));
        app().start();
        app().state->appLanguage = QStringLiteral("en");
        app().state->initLanguage();
        app().state->setState();
    }
    // The app goes first, while its language is still the one it ran with. The language is static
    // and outlives the app, so it has to be put back by hand.
    void cleanup() {
        m_app.reset();
        AppLocale::currentLanguage = QStringLiteral("zh");
    }

    // The button shows on the card under the pointer and opens that card's page with what the
    // history holds of that game alone; the bars are its days.
    void pointerOpensThePageWithTheGamesHistory() {
        HomePageState& s = *app().state;
        const qint64 april = QDateTime(QDate(2024, 4, 10), QTime(10, 0)).toSecsSinceEpoch();
        // The last number is the seconds played, separate from the span between start and end:
        // this session spans 3600 s but counts as 1200.
        s.playHistory.add({"game_40", april, april + 3600, 1200}); // before the 30 days
        s.playHistory.add({"game_40", secs(19, 10), secs(19, 11), 3000});
        s.playHistory.add({"game_40", secs(20, 9), secs(20, 10), 600});
        s.playHistory.add({"game_3", secs(20, 12), secs(20, 13), 999}); // another game
        const QModelIndex index = grid()->model()->index(rowOf("game_40"), 0);
        // The card has to be scrolled into view, or the centre of its rectangle could lie outside
        // the viewport and the mouse move would miss it.
        grid()->scrollTo(index);
        auto* more = app().find<QToolButton>(QStringLiteral("cardMoreButton"));
        QVERIFY(more && !more->isVisible());
        QTest::mouseMove(grid()->viewport(), grid()->visualRect(index).center());
        QTRY_VERIFY(more->isVisible());
        QVERIFY(grid()->visualRect(index).contains(more->geometry().center()));
        QCOMPARE(more->accessibleName(), AppLocale::t("gameMore"));
        more->click();
        AlertDialog* page = waitForPage();
        QCOMPARE(text(page, "gamePageName"), findGameById("game_40")->displayName());
        // 1200 + 3000 + 600 = 4800 s, which is 1 h 20 min. The April session counts here and in
        // the three sessions, though it is too old for the bars; the 999 s of game_3 must not.
        QCOMPARE(text(page, "gamePagePlayTime"), QStringLiteral("1 h 20 min"));
        QCOMPARE(text(page, "gamePageSessions"), QStringLiteral("3"));
        QCOMPARE(text(page, "gamePageFirstPlayed"), QStringLiteral("2024-04-10 10:00"));
        // The end of the latest session, 9:00 to 10:00 on the 20th, whereas the first played time
        // above is the start of the earliest.
        QCOMPARE(text(page, "gamePageLastPlayed"), QStringLiteral("2024-05-20 10:00"));
        auto* bars = page->findChild<DayBarsChart*>();
        QVERIFY(bars);
        // Thirty days ending today: 21 to 30 April are ten, 1 to 20 May are twenty. Index 28 is
        // therefore 19 May and index 29 is 20 May.
        QCOMPARE(bars->firstDay(), QDate(2024, 4, 21));
        QCOMPARE(bars->values().size(), qsizetype(30));
        QCOMPARE(bars->values().at(28), qint64(3000));
        QCOMPARE(bars->values().at(29), qint64(600));
        // Only 3000 + 600 remain, which shows that neither the April session nor the other game
        // was put into some other bar.
        QCOMPARE(std::accumulate(bars->values().begin(), bars->values().end(), qint64(0)), qint64(3600));
        QVERIFY(bars->barRect(28).height() > bars->barRect(29).height());
        QVERIFY(bars->barRect(0).isEmpty());
    }

    // From the keyboard: the menu key on the current card; right click stays "favourite".
    void menuKeyOpensThePageAndRightClickStaysFavourite() {
        const QModelIndex index = grid()->model()->index(rowOf("game_3"), 0);
        grid()->setFocus(Qt::TabFocusReason);
        grid()->setCurrentIndex(index);
        QTRY_VERIFY(app().find<QToolButton>(QStringLiteral("cardMoreButton"))->isVisible());
        QTest::keyClick(grid(), Qt::Key_Menu);
        AlertDialog* page = waitForPage();
        QCOMPARE(text(page, "gamePageSessions"), QStringLiteral("0"));
        QCOMPARE(text(page, "gamePageLastPlayed"), AppLocale::t("gameNeverPlayed"));
        QVERIFY(!app().state->favorites.contains("game_3"));
        page->findChild<QPushButton*>(QStringLiteral("gamePageFavorite"))->click();
        QVERIFY(app().state->favorites.contains("game_3"));
        page->findChild<QPushButton*>(QStringLiteral("gamePageClose"))->click();
        // The page must be gone before the right click, since the last check expects to find no
        // page at all.
        QTRY_VERIFY(!app().find<AlertDialog>(QStringLiteral("gamePageDialog")));
        grid()->scrollTo(index);
        // The game is a favourite by now, so the right click toggles it off again.
        QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, grid()->visualRect(index).center());
        QVERIFY(!app().state->favorites.contains("game_3"));
        QVERIFY(!app().find<AlertDialog>(QStringLiteral("gamePageDialog")));
    }

    // Clearing asks first; it removes that game's saved storage, in the copy and in the store, and
    // every other game keeps its own.
    void clearingProgressTouchesThatGameOnly() {
        HomePageState& s = *app().state;
        s.changeLocalStorageCache() =
            Json{{"game_40", {{"level", "9"}, {"coins", "1200"}}}, {"game_3", {{"best", "2048"}}}};
        s.saveLocalStorageCache();
        s.showGamePage("game_40");
        AlertDialog* page = waitForPage();
        // The size matches the game's entry as compact JSON: {"coins":"1200","level":"9"} is 28
        // characters.
        QCOMPARE(text(page, "gamePageProgressSize"), QStringLiteral("28 B"));
        auto* clear = page->findChild<QPushButton*>(QStringLiteral("gamePageClearProgress"));
        clear->click();
        AlertDialog* ask = nullptr;
        QTRY_VERIFY((ask = app().find<AlertDialog>(QStringLiteral("clearProgressDialog"))));
        ask->findChild<QPushButton*>(QStringLiteral("clearProgressCancel"))->click();
        // Wait until the first question is gone; otherwise the next search could find it instead
        // of the new one.
        QTRY_VERIFY(!app().find<AlertDialog>(QStringLiteral("clearProgressDialog")));
        QVERIFY(s.localStorageCache().contains("game_40"));
        clear->click();
        QTRY_VERIFY((ask = app().find<AlertDialog>(QStringLiteral("clearProgressDialog"))));
        ask->findChild<QPushButton*>(QStringLiteral("clearProgressConfirm"))->click();
        QTRY_VERIFY(!s.localStorageCache().contains("game_40"));
        QVERIFY(s.localStorageCache().contains("game_3"));
        QVERIFY(s.localStorageCache().at("game_3").at("best") == Json("2048"));
        QCOMPARE(text(page, "gamePageProgressSize"), AppLocale::t("gameNoProgress"));
        QVERIFY(!clear->isEnabled());
        // Pending writes must be finished before the stored text is read back and compared with
        // the copy in memory.
        QVERIFY(app().store->flush(5000));
        const Json stored = Json::parse(app().store->getString("localStorageCache")->toStdString());
        QVERIFY(!stored.contains("game_40"));
        QVERIFY(stored.at("game_3").at("best") == Json("2048"));
    }

    // At every window size, opened there or resized while open, the scrolled content ends above the
    // button row and the buttons stay inside the window.
    void theButtonsStayBelowTheContentAtEverySize_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("resizedWhileOpen");
        for (const QSize size : {QSize(1280, 720), QSize(800, 600), QSize(640, 480), QSize(400, 300)}) {
            const QByteArray name =
                QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
            QTest::newRow(name + " opened") << size << false;
            QTest::newRow(name + " resized") << size << true;
        }
    }
    void theButtonsStayBelowTheContentAtEverySize() {
        QFETCH(QSize, size);
        QFETCH(bool, resizedWhileOpen);
        HomePageState& s = *app().state;
        s.changeLocalStorageCache() = Json{{"game_40", {{"level", "9"}}}};
        s.saveLocalStorageCache();
        MainWindow* window = app().window;
        // The starting size is larger than every size in the table, so each "resized" row shrinks
        // the window under an open page.
        window->resize(resizedWhileOpen ? QSize(1600, 1000) : size);
        QTRY_COMPARE(window->size(), resizedWhileOpen ? QSize(1600, 1000) : size);
        s.showGamePage("game_40");
        AlertDialog* page = waitForPage();
        if (resizedWhileOpen) {
            window->resize(size);
            QTRY_COMPARE(window->size(), size);
        }
        auto* scroll = page->findChild<QWidget*>(QStringLiteral("gamePageScroll"));
        QVERIFY(scroll);
        // The page covers the whole window and has to follow its new size before any positions are
        // measured.
        QTRY_COMPARE(page->size(), size);
        QTest::qWait(50);
        // Content and buttons may sit in different parents, so both are mapped to the page's
        // coordinates before they are compared.
        const QRect content(scroll->mapTo(page, QPoint(0, 0)), scroll->size());
        for (const char* name : {"gamePageFavorite", "gamePageHide", "gamePageClose", "gamePagePlay"}) {
            auto* button = page->findChild<QPushButton*>(QString::fromLatin1(name));
            QVERIFY(button && button->isVisible());
            const QRect placed(button->mapTo(page, QPoint(0, 0)), button->size());
            QVERIFY2(placed.top() >= content.bottom(),
                     qPrintable(QStringLiteral("%1 at %2, content ends at %3")
                                    .arg(QLatin1String(name))
                                    .arg(placed.top())
                                    .arg(content.bottom())));
            QVERIFY2(page->rect().contains(placed), name);
            // Its whole label shows (a narrow window keeps the icon and names it in the tip).
            QVERIFY2(button->width() >= button->sizeHint().width(), name);
            // A button reduced to its icon has no visible text, so the accessible name must still
            // say what it does.
            QVERIFY(!button->accessibleName().isEmpty());
        }
        // The content shows at least a few lines; scrolling reaches the rest.
        QVERIFY(content.height() >= 60);
    }

    // The note is the tools panel's note of that game; "Play" opens the game.
    void noteAndPlay() {
        HomePageState& s = *app().state;
        s.setGameNote("game_40", "boss at level 3");
        s.showGamePage("game_40");
        AlertDialog* page = waitForPage();
        auto* note = page->findChild<QPlainTextEdit*>(QStringLiteral("gamePageNote"));
        QCOMPARE(note->toPlainText(), QStringLiteral("boss at level 3"));
        // Without this the typed words would go in front of the existing note, as the cursor
        // starts at the beginning.
        note->moveCursor(QTextCursor::End);
        QTest::keyClicks(note, " needs fire");
        // Play is pressed straight after typing, with no separate save, so the edited note must be
        // kept when the page gives way to the game.
        page->findChild<QPushButton*>(QStringLiteral("gamePagePlay"))->click();
        QTRY_VERIFY(s.isPlaying);
        QCOMPARE(*s.currentGameId, QStringLiteral("game_40"));
        QCOMPARE(s.gameNote("game_40"), QStringLiteral("boss at level 3 needs fire"));
    }
};

// These tests need real widgets and thus a full QApplication.
QTEST_MAIN(TestGamePage)
#include "test_game_page.moc"
