// The device check at start, its two questions, the watch layout (pager, top bar, side menu) and the
// square presentation of round screens.

#include "common/alert_dialog.h"
#include "common/outside_addresses.h"
#include "compact/round_screen.h"
#include "compact/watch_home.h"
#include "compact/watch_pager.h"
#include "player/click_player.h"
#include "settings/preferences_store.h"
#include "shell/home_controller.h"
#include "support/test_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Gives the name of the last dialog in the list, or a null string when none is open. QCOMPARE
// treats that as equal to the "" used in the data rows for "no question".
QString openDialogName() {
    const QList<AlertDialog*> open = AlertDialog::openDialogs();
    return open.isEmpty() ? QString() : open.last()->objectName();
}

// A failed QVERIFY2 returns from this helper alone: the failure is recorded, but the calling test
// runs on. The visibility check matters because QAbstractButton::click() also works on a hidden
// button, so a row the user could not reach would otherwise pass.
void click(TestApp& app, const QString& name) {
    auto* button = app.find<QAbstractButton>(name);
    QVERIFY2(button, qPrintable(name));
    QVERIFY2(button->isVisible(), qPrintable(name));
    button->click();
}

// Sends a press, moves and a release along the pager's middle line with timestamps `msPerStep`
// apart: a slow drag or a quick flick.
void swipe(WatchPager* pager, double dx, int steps, int msPerStep) {
    // Static, so timestamps keep growing across swipes in one run of the program. The extra 10
    // seconds at the start separate a swipe from the previous one, so that two gestures cannot be
    // taken for one.
    static ulong clock = 1'000'000;
    clock += 10'000;
    const QPointF start(pager->width() / 2.0, pager->height() / 2.0);
    // Delivers straight to the pager, without the hit test that might pick a child card. The
    // timestamp is set by hand because the speed of the gesture must come from `msPerStep` and not
    // from how fast the test happens to run.
    const auto send = [&](QEvent::Type type, const QPointF& pos, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, pager->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
        event.setTimestamp(clock);
        QCoreApplication::sendEvent(pager, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i) {
        clock += msPerStep;
        // Positions are computed from the start, not added up: a `dx` of -100 in 10 steps gives
        // -10, -20 and so on to -100. The last move therefore already stands where the release
        // will be.
        send(QEvent::MouseMove, start + QPointF(dx * i / steps, 0), Qt::LeftButton);
    }
    // The release comes one step later at the place of the last move. Its button state is NoButton
    // because Qt reports the buttons still held after the event.
    clock += msPerStep;
    send(QEvent::MouseButtonRelease, start + QPointF(dx, 0), Qt::NoButton);
}

// Index of the first game with this id, or -1 if the list has none.
qsizetype positionOf(const QList<Game>& games, const QString& id) {
    for (qsizetype i = 0; i < games.size(); ++i)
        if (games[i].id == id) return i;
    return -1;
}

// The program in the watch layout at `size`, started and showing the pager.
struct WatchApp {
    // Sizes the window before the start, then switches the layout through the state, without going
    // through the watch question. QTRY_VERIFY in a constructor only returns from it, so after a
    // failure here the test body still runs with a pager that may be null.
    explicit WatchApp(QSize size = QSize(360, 360)) {
        app.window->resize(size);
        app.start();
        app.state->isWatchMode = true;
        app.state->setState();
        QTRY_VERIFY(pager() && pager()->isVisible());
    }
    // Looked up by name on each call, so it gives null until the watch layout has been built. The
    // constructor tests for that before it asks whether the pager is visible.
    WatchPager* pager() const { return app.find<WatchPager>(QStringLiteral("watchPager")); }
    // The state flag must be set as soon as the click returns; the overlay is given time to show.
    // Tests that need certain menu contents set the state before calling this.
    void openMenu() {
        click(app, QStringLiteral("watchMenuButton"));
        QVERIFY(app.state->watchMenuVisible);
        QTRY_VERIFY(app.find<QWidget>(QStringLiteral("watchMenuOverlay"))->isVisible());
    }
    // Owned here, so widgets and state reached through a WatchApp are valid only as long as it
    // lives.
    TestApp app;
};

} // namespace

// Each test builds its own TestApp or WatchApp, so tests do not depend on their order.
// deviceCheckOverStarts is the one that carries stored data from one TestApp to the next, through
// a shared directory.
class TestCompactDevices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The same window over several starts of the program; "" is a start without a question.
    void deviceCheckOverStarts_data() {
        // `questions` holds one entry per start, in order; `tablet` is expected at each of these
        // starts.
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("tablet");
        const QString round = QStringLiteral("roundScreenDialog");
        const QString watch = QStringLiteral("watchModeDialog");
        // A shorter side of 720 counts as a tablet, one of 599 in the last row does not.
        QTest::newRow("1280x720") << QSize(1280, 720) << QStringList{""} << true;
        QTest::newRow("390x390") << QSize(390, 390) << QStringList{round, ""} << false;
        // Small enough for both questions, but a start asks just one: round screen first, watch
        // mode at the second start, nothing at the third.
        QTest::newRow("350x350") << QSize(350, 350) << QStringList{round, watch, ""} << false;
        // Not square, so the round question is skipped and the watch question comes at the first
        // start.
        QTest::newRow("320x400") << QSize(320, 400) << QStringList{watch, ""} << false;
        // Square like 390x390, yet too large for the round question.
        QTest::newRow("400x400") << QSize(400, 400) << QStringList{""} << false;
        QTest::newRow("600x599") << QSize(600, 599) << QStringList{""} << false;
    }
    void deviceCheckOverStarts() {
        QFETCH(QSize, area);
        QFETCH(QStringList, questions);
        QFETCH(bool, tablet);
        // Lives outside the loop so that the has_asked keys written in one start are found by the
        // next. With a fresh directory per start the first question would come back each time.
        QTemporaryDir root;
        for (const QString& question : questions) {
            TestApp::Options options;
            options.root = root.path();
            TestApp app(options);
            // The size must be set before start(), since the device check goes by it.
            app.window->resize(area);
            app.start();
            // The question opens with the work after the first frame. Without this wait a start
            // could look free of questions merely because the check had not run yet.
            app.waitForFirstFrameWork();
            QCOMPARE(openDialogName(), question);
            QCOMPARE(app.state->isTabletMode, tablet);
            // Asked means remembered, before any answer.
            if (question == QStringLiteral("roundScreenDialog"))
                QCOMPARE(app.store->getBool(QStringLiteral("has_asked_round_screen")),
                         std::optional<bool>(true));
            if (question == QStringLiteral("watchModeDialog")) {
                QCOMPARE(app.store->getBool(QStringLiteral("has_asked_watch_mode")),
                         std::optional<bool>(true));
                QVERIFY(app.state->watchModeDialogShown);
            }
            // Asking alone changes no layout: nobody has answered, so both modes are still off,
            // whichever question is open.
            QVERIFY(!app.state->isWatchMode);
            QVERIFY(!app.state->isRoundScreen);
        }
    }

    // A question that cannot be remembered is not asked: it would come back at every start.
    void questionNotAskedWhenItsKeyCannotBeStored() {
        // 320x400 is a size at which a first start with a working store asks the watch question,
        // so its absence here is due to the store.
        TestApp app;
        app.window->resize(320, 400);
        app.store.reset(); // the store is gone: nothing can be written
        // Resetting app.store does not change the services the state holds. Their store pointer is
        // set to null as well, before start() gets to use it.
        PlatformServices services = app.state->services();
        services.store = nullptr;
        app.state->setServices(services);
        app.start();
        app.waitForFirstFrameWork();
        QCOMPARE(openDialogName(), QString());
    }

    void answers_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("button");
        // Object name of the page expected in the window body after the answer. The test also
        // derives the expected isWatchMode from it.
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("round");
        QTest::addColumn<bool>("destroyed");
        // The watch layout before the question: each answer must move it, not find it in place.
        QTest::addColumn<bool>("watchBefore");
        // Starts outside the watch layout, so that accepting has to switch it on; the decline row
        // starts inside it for the same reason.
        QTest::newRow("watch: yes") << "watchModeDialog"
                                    << "watchModeAccept"
                                    << "watchHome" << false << false << false;
        QTest::newRow("watch: no") << "watchModeDialog"
                                   << "watchModeDecline"
                                   << "homePage" << false << false << true;
        QTest::newRow("round: go on") << "roundScreenDialog"
                                      << "roundScreenContinue"
                                      << "homePage" << true << false << false;
        // Quitting destroys the window through the window manager and leaves round mode off, with
        // the home page still the current one.
        QTest::newRow("round: quit") << "roundScreenDialog"
                                     << "roundScreenQuit"
                                     << "homePage" << false << true << false;
    }
    void answers() {
        QFETCH(QString, dialog);
        QFETCH(QString, button);
        QFETCH(QString, body);
        QFETCH(bool, round);
        QFETCH(bool, destroyed);
        QFETCH(bool, watchBefore);
        TestApp app;
        app.window->resize(350, 350);
        app.start();
        app.waitForFirstFrameWork();
        // At 350x350 a first start opens the round question. For the watch rows it is dismissed
        // first and the watch question opened by hand, with the layout already set to the row's
        // starting state.
        if (dialog == QStringLiteral("watchModeDialog")) {
            AlertDialog::openDialogs().last()->done(AlertDialog::Dismissed);
            app.state->isWatchMode = watchBefore;
            app.state->setState();
            app.state->showWatchModeDialog();
        }
        QCOMPARE(openDialogName(), dialog);
        click(app, button);
        QTRY_COMPARE(openDialogName(), QString());
        QCOMPARE(app.state->isWatchMode, body == QStringLiteral("watchHome"));
        // Polled, because the window may be destroyed only after the dialog has closed.
        QTRY_COMPARE(app.windowManager.destroyed, destroyed);
        QCOMPARE(app.window->body()->currentWidget()->objectName(), body);
        QCOMPARE(app.state->isRoundScreen, round);
        // The wrapper exists only while the round presentation is on; the pointer is cast to bool
        // to compare its presence with the row.
        QCOMPARE(bool(app.find<RoundScreenWrapper>(QStringLiteral("roundScreenWrapper"))), round);
    }

    // Both questions are asked once (remembered as they open): Escape must not answer them.
    void escapeLeavesTheDeviceQuestionsOpen_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("round screen") << "roundScreenDialog";
        QTest::newRow("watch mode") << "watchModeDialog";
    }
    void escapeLeavesTheDeviceQuestionsOpen() {
        QFETCH(QString, dialog);
        TestApp app;
        app.window->resize(350, 350);
        app.start();
        app.waitForFirstFrameWork();
        // The start brings up the round question, so the watch row closes that one first and opens
        // its own.
        if (dialog == QStringLiteral("watchModeDialog")) {
            AlertDialog::openDialogs().last()->done(AlertDialog::Dismissed);
            app.state->showWatchModeDialog();
        }
        QCOMPARE(openDialogName(), dialog);
        AlertDialog* open = AlertDialog::openDialogs().last();
        // Escape goes to the active modal widget if there is one, then to the dialog, then to the
        // window, so the question has to withstand the key by whichever way it arrives.
        if (QWidget* modal = QApplication::activeModalWidget()) QTest::keyClick(modal, Qt::Key_Escape);
        QTest::keyClick(open, Qt::Key_Escape);
        QTest::keyClick(app.window, Qt::Key_Escape);
        QCOMPARE(openDialogName(), dialog);
        // Being in the list of open dialogs is not enough: the dialog must also still be on screen
        // and without a result.
        QVERIFY(open->isVisible() && !open->isFinished());
    }

    void squarePresentation() {
        TestApp app;
        app.window->resize(1000, 600);
        app.start();
        app.state->isRoundScreen = true;
        app.state->setState();
        auto* wrapper = app.find<RoundScreenWrapper>(QStringLiteral("roundScreenWrapper"));
        QVERIFY(wrapper);
        // The geometry is awaited because the wrapper gets its size from a layout pass after
        // setState().
        QTRY_COMPARE(wrapper->geometry(), QRect(0, 0, 1000, 600));
        QWidget* page = app.window->pageFrame();
        QCOMPARE(page->parentWidget(), wrapper);
        // The side of the square is the shorter window side, 600, and it is centred: (1000 - 600)
        // / 2 = 200 on the left.
        QCOMPARE(page->geometry(), QRect(200, 0, 600, 600));
        // The page's title bar sits at the square's top, inside it.
        QCOMPARE(app.find<QWidget>(QStringLiteral("titleBar"))->mapTo(app.window, QPoint(0, 0)),
                 QPoint(200, 0));

        // grab() returns device pixels. Scaling back to 1000x600 keeps the coordinates below valid
        // on a screen with a pixel ratio other than 1.
        const QImage shot = app.window->grab().toImage().scaled(1000, 600);
        const auto black = [&](int x, int y) { return shot.pixelColor(x, y) == QColor(Qt::black); };
        QVERIFY(black(100, 300)); // beside the square
        QVERIFY(black(900, 300));
        // The circle has its centre at (500, 300) and a radius of 300. This point is 295 away in
        // both directions, about 417 in all, so it lies outside.
        QVERIFY(black(205, 5)); // in the square's corner, outside the circle
        QVERIFY(black(795, 595));
        QVERIFY(!black(500, 300)); // the page, inside the circle
        // 295 below the centre, so just inside the circle; the next point is the same distance to
        // the left. Both guard against a circle drawn too small.
        QVERIFY(!black(500, 595));
        QVERIFY(!black(205, 300));
        // Clicks outside the circle reach nothing of the page.
        QVERIFY(!page->mask().contains(QPoint(5, 5)));
        // The mask uses the page's own coordinates: (300, 300) is the centre of the square, while
        // (5, 5) above is the window's (205, 5).
        QVERIFY(page->mask().contains(QPoint(300, 300)));
    }

    // The flag a save of the UI state left starts the watch layout, whatever the settings say.
    void uiStateWatchFlagWinsOverSetting() {
        TestApp app;
        // Both keys are written before start(), as the layout is chosen from them while starting.
        // They contradict each other on purpose.
        QVERIFY(app.store->setBool(QStringLiteral("isWatchMode"), false));
        QVERIFY(app.store->setString(QStringLiteral("uiState"), QStringLiteral(R"({"isWatchMode":true})")));
        app.start();
        QTRY_COMPARE(app.window->body()->currentWidget()->objectName(), QStringLiteral("watchHome"));
        QVERIFY(app.find<WatchPager>(QStringLiteral("watchPager"))->isVisible());
    }

    void cardMeasuresFollowPageWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("cardWidth");
        // 160 is 80 % of the page width.
        QTest::newRow("200") << 200 << 160.0;
        // 280 is 70 % of the page width, not the 320 that the share of the narrow page would give,
        // so the two rows cover different cases of the width rule.
        QTest::newRow("400") << 400 << 280.0;
    }
    void cardMeasuresFollowPageWidth() {
        QFETCH(int, width);
        QFETCH(double, cardWidth);
        TestApp app;
        // A pager on its own, without a started program. It is declared after `app`, so it is
        // destroyed before the state it points to.
        WatchPager pager(app.state);
        pager.resize(width, 400);
        pager.setGames(app.state->filteredGames());
        WatchCard* card = pager.cardAt(0);
        QVERIFY(card);
        // The card widget fills the whole page; the visible card is the smaller cardRect() centred
        // in it. At width 200 that rect runs from 20 to 180.
        QCOMPARE(card->width(), width);
        QCOMPARE(card->cardRect().width(), cardWidth);
        QCOMPARE(card->cardRect().center().x(), width / 2.0);
        QCOMPARE(card->accessibleName(), app.state->filteredGames().first().name);
        QVERIFY(card->nameLines().size() <= 2);

        // A long name takes two lines, the second cut with an ellipsis.
        Game wordy;
        wordy.id = QStringLiteral("wordy");
        wordy.name = QStringLiteral("A very long game name that no card could ever hold on two short lines");
        WatchCard longCard(app.state, wordy);
        longCard.resize(width, 500);
        const QStringList lines = longCard.nameLines();
        // The name is far too long for either width, so both lines are filled and the ellipsis
        // (U+2026) must end the second, not the first.
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(QStringLiteral("A ")));
        QVERIFY(lines[1].endsWith(QChar(0x2026)));
    }

    void pagerFollowsKeysAndWheel() {
        WatchApp w;
        WatchPager* pager = w.pager();
        const int width = pager->width();
        // The pager has the focus without a click, so keys work as soon as the watch layout shows.
        QCOMPARE(w.app.window->focusWidget(), pager);
        // Left on the first page is ignored: the page stays 0 and does not wrap round to the last.
        QTest::keyClick(pager, Qt::Key_Left);
        QCOMPARE(pager->currentPage(), 0);
        QTest::keyClick(pager, Qt::Key_Right);
        QTest::keyClick(pager, Qt::Key_Right);
        // The page number changes with the key press, here and in the controller, while the offset
        // slides after it. That is why the page is compared at once and the offset is awaited.
        QCOMPARE(pager->currentPage(), 2);
        QCOMPARE(w.app.state->watchPageController->page, 2);
        QTRY_COMPARE(pager->offset(), 2.0 * width);
        QVERIFY(pager->cardAt(2));
        QVERIFY(!pager->cardAt(0)); // pages out of view are not kept
        QTest::keyClick(pager, Qt::Key_Left);
        QTRY_COMPARE(pager->offset(), 1.0 * width);

        // An angle delta of -120 is one notch of an ordinary mouse wheel, turned towards the user.
        // It moves on by one page, from 1 to 2.
        QWheelEvent down(QPointF(10, 10), pager->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(pager, &down);
        QTRY_COMPARE(pager->offset(), 2.0 * width);

        // The last page stays the last.
        const int last = pager->pageCount() - 1;
        w.app.state->watchPageController->jumpToPage(last);
        // No waiting here: jumpToPage() puts the offset in place directly, without the slide that
        // follows a key.
        QCOMPARE(pager->offset(), double(last) * width);
        QTest::keyClick(pager, Qt::Key_Right);
        QCOMPARE(pager->currentPage(), last);

        // Enter opens the game of the page.
        QTest::keyClick(pager, Qt::Key_Return);
        QCOMPARE(w.app.state->currentGameId, std::optional<QString>(w.app.state->filteredGames().last().id));
    }

    void pagerSnaps_data() {
        QTest::addColumn<double>("dx"); // in page widths; negative moves on to the next page
        QTest::addColumn<int>("msPerStep");
        QTest::addColumn<int>("page");
        // With 10 steps of 80 ms this covers 0.3 of a page in 800 ms, about 0.4 page widths a
        // second: neither far nor fast enough, so page 1 stays.
        QTest::newRow("short slow drag springs back") << -0.3 << 80 << 1;
        QTest::newRow("long slow drag to the next") << -0.6 << 80 << 2;
        QTest::newRow("long slow drag to the previous") << 0.6 << 80 << 0;
        // Half the distance of the drag that springs back, but in 50 ms, which is 3 page widths a
        // second. Here the speed turns the page, not the distance.
        QTest::newRow("short flick to the next") << -0.15 << 5 << 2;
        QTest::newRow("short flick to the previous") << 0.15 << 5 << 0;
    }
    void pagerSnaps() {
        QFETCH(double, dx);
        QFETCH(int, msPerStep);
        QFETCH(int, page);
        WatchApp w;
        WatchPager* pager = w.pager();
        // Starts from page 1, which has a neighbour on either side, so the rows can go both ways.
        w.app.state->watchPageController->jumpToPage(1);
        swipe(pager, dx * pager->width(), 10, msPerStep);
        QCOMPARE(pager->currentPage(), page);
        QTRY_COMPARE(pager->offset(), double(page) * pager->width());
        QCOMPARE(w.app.state->watchPageController->page, page);
        QVERIFY(!w.app.state->isPlaying); // a swipe opens nothing
    }

    void cardTapOpensAndLongPressMarks() {
        WatchApp w;
        WatchPager* pager = w.pager();
        const Game first = w.app.state->filteredGames().first();
        auto* timer = pager->findChild<QTimer*>(QStringLiteral("watchLongPressTimer"));
        QVERIFY(timer);
        // With an interval of 0 the long press fires as soon as QTRY_VERIFY runs the event loop,
        // without a real wait. The 60 seconds set further down do the opposite: a plain tap cannot
        // turn into a long press on a slow machine.
        timer->setInterval(0);
        const QPoint centre(pager->width() / 2, pager->height() / 2);
        // Press without release, to hold the card down. cardAt(0) is looked up again for each
        // event, so the test does not rely on the card surviving the change of favorites.
        QTest::mousePress(pager->cardAt(0), Qt::LeftButton, {}, pager->cardAt(0)->mapFrom(pager, centre));
        QTRY_VERIFY(w.app.state->favorites.contains(first.id));
        // Letting go after a long press must not count as a tap as well, which would open the
        // game.
        QTest::mouseRelease(pager->cardAt(0), Qt::LeftButton, {}, pager->cardAt(0)->mapFrom(pager, centre));
        QVERIFY(!w.app.state->isPlaying);

        // Beside the card a tap does nothing; on it, it opens the game.
        timer->setInterval(60'000);
        QTest::mouseClick(pager, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(!w.app.state->isPlaying);
        QTest::mouseClick(pager->cardAt(0), Qt::LeftButton, {}, pager->cardAt(0)->mapFrom(pager, centre));
        QVERIFY(w.app.state->isPlaying);
        QCOMPARE(w.app.state->currentGameId, std::optional<QString>(first.id));
        QCOMPARE(w.app.window->body()->currentWidget()->objectName(), QStringLiteral("gameScreen"));
    }

    // Leaving a game opened from elsewhere brings the pager to that game's page.
    void returningFromGameShowsItsPage() {
        WatchApp w;
        const QList<Game> games = w.app.state->filteredGames();
        // Needs at least 8 matching games. Index 7 is well away from page 0, where the pager
        // stands, so returning to it cannot succeed by accident.
        const Game target = games.at(7);
        // Set before the menu opens, so that the recent strip has an entry for the target to
        // click.
        w.app.state->recentGameIds = {target.id};
        w.openMenu();
        click(w.app, QStringLiteral("watchMenuRecent_") + target.id);
        QVERIFY(!w.app.state->watchMenuVisible);
        QCOMPARE(w.app.state->currentGameId, std::optional<QString>(target.id));
        QCOMPARE(w.app.state->lastGameIndex, 7);
        w.app.state->handleBack();
        QTRY_COMPARE(w.app.window->body()->currentWidget()->objectName(), QStringLiteral("watchHome"));
        // The pager was never swiped: the page comes from the index stored when the game was
        // opened, and the offset must end at 7 page widths.
        QTRY_COMPARE(w.pager()->offset(), 7.0 * w.pager()->width());
        QCOMPARE(w.pager()->currentPage(), int(positionOf(games, target.id)));
    }

    void noMatchShowsText() {
        WatchApp w;
        w.app.state->searchQuery = QStringLiteral("no game is called like this");
        w.app.state->setState();
        auto* empty = w.app.find<QLabel>(QStringLiteral("watchNoGamesLabel"));
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->text(), QStringLiteral("没有找到匹配的游戏"));
        // The pager is hidden, not removed, so it can still be found here. The controller, though,
        // no longer counts it as a client.
        QVERIFY(!w.pager()->isVisible());
        QVERIFY(!w.app.state->watchPageController->hasClients);
    }

    void topBarAndMenuLayer() {
        WatchApp w(QSize(400, 360));
        auto* fps = w.app.find<QLabel>(QStringLiteral("watchFpsBadge"));
        QVERIFY(!fps->isVisible());
        w.app.state->showFps = true;
        // 59.6 is shown rounded, as "60 FPS".
        w.app.state->currentFps = 59.6;
        w.app.state->setState();
        // Emitted by hand because no game is running to deliver samples.
        Q_EMIT w.app.state->fpsSampled();
        QVERIFY(fps->isVisible());
        QCOMPARE(fps->text(), QStringLiteral("60 FPS"));

        w.openMenu();
        auto* overlay = w.app.find<WatchMenuOverlay>(QStringLiteral("watchMenuOverlay"));
        QCOMPARE(overlay->geometry(), w.app.find<QWidget>(QStringLiteral("watchHome"))->rect());
        // The panel is 300 wide and sits at the right edge of the 400 wide window, hence its left
        // edge at 100.
        QCOMPARE(overlay->panel()->geometry(), QRect(100, 0, 300, overlay->height()));
        QCOMPARE(w.app.find<QLabel>(QStringLiteral("watchMenuTitle"))->text(), QStringLiteral("Mosslight"));
        // A press on the panel keeps the menu; one on the dark layer closes it.
        QTest::mouseClick(overlay->panel()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        // A QLabel passes an unhandled press on to its parents. The press must stop at the panel
        // and not reach the overlay, which would close the menu.
        QTest::mouseClick(w.app.find<QLabel>(QStringLiteral("watchMenuTitle")), Qt::LeftButton, {},
                          QPoint(2, 2));
        QVERIFY(w.app.state->watchMenuVisible);
        // x = 20 is left of the panel's edge at 100, so this press hits the dark layer itself.
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(20, 100));
        QVERIFY(!w.app.state->watchMenuVisible);
        QVERIFY(!overlay->isVisible());
    }

    // Every row that leads somewhere closes the menu first.
    void menuRows_data() {
        // `row` is the end of the button's object name. Of `dialog` and `opened` exactly one is
        // filled in each row: the row leads either to a dialog or to an outside address.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("opened");
        QTest::newRow("category") << "category"
                                  << "categoryDialog"
                                  << "";
        QTest::newRow("search") << "search"
                                << "searchDialog"
                                << "";
        QTest::newRow("favorites") << "favorites"
                                   << "favoritesDialog"
                                   << "";
        QTest::newRow("time cycle") << "timeCycle"
                                    << "timeCycleDialog"
                                    << "";
        QTest::newRow("feedback") << "feedback"
                                  << "feedbackDialog"
                                  << "";
        QTest::newRow("data") << "data"
                              << "dataManagerDialog"
                              << "";
        QTest::newRow("settings") << "settings"
                                  << "compactSettingsDialog"
                                  << "";
        QTest::newRow("about") << "about"
                               << "aboutDialog"
                               << "";
        QTest::newRow("sponsor") << "sponsor"
                                 << "" << OutsideAddress::kSponsorship;
        QTest::newRow("group") << "group"
                               << "" << OutsideAddress::kChatGroup;
    }
    void menuRows() {
        QFETCH(QString, row);
        QFETCH(QString, dialog);
        QFETCH(QString, opened);
        WatchApp w;
        w.openMenu();
        click(w.app, QStringLiteral("watchMenu_") + row);
        // The menu must be gone as soon as the click returns, while the dialog below is given time
        // to appear.
        QVERIFY(!w.app.state->watchMenuVisible);
        QVERIFY(!w.app.find<QWidget>(QStringLiteral("watchMenuOverlay"))->isVisible());
        if (!dialog.isEmpty())
            QTRY_VERIFY(w.app.find<QWidget>(dialog) && w.app.find<QWidget>(dialog)->isVisible());
        // Compares the whole list, so the address must have been opened once and nothing else with
        // it.
        if (!opened.isEmpty()) QCOMPARE(w.app.urlOpener.opened, QList<QUrl>{QUrl(opened)});
    }

    void menuUpdateRandomAndLeave() {
        WatchApp w;
        w.openMenu();
        click(w.app, QStringLiteral("watchMenu_update"));
        QVERIFY(!w.app.state->watchMenuVisible);
        QTRY_COMPARE(w.app.find<QLabel>(QStringLiteral("notice"))->text(),
                     QStringLiteral("当前已是最新版本"));

        w.openMenu();
        QCOMPARE(w.app.find<QPushButton>(QStringLiteral("watchMenu_random"))->text(),
                 QStringLiteral("随机游戏"));
        click(w.app, QStringLiteral("watchMenu_random"));
        QVERIFY(w.app.state->isPlaying);
        w.app.state->handleBack();
        QTRY_VERIFY(!w.app.state->isPlaying);

        // Puts isWatchMode = true into the store first. Otherwise the last check could not tell a
        // value left alone from one that was never written.
        QVERIFY(w.app.state->saveSettings());
        w.openMenu();
        // Created after the menu is open, so that it counts only what the leave row triggers.
        QSignalSpy rebuilds(w.app.state, &HomePageState::changed);
        click(w.app, QStringLiteral("watchMenu_leave"));
        // Closing the menu and leaving the watch layout must share a single rebuild; two would
        // show a state in between.
        QCOMPARE(rebuilds.count(), 1);
        QVERIFY(!w.app.state->isWatchMode);
        QVERIFY(!w.app.state->watchMenuVisible);
        QCOMPARE(w.app.window->body()->currentWidget()->objectName(), QStringLiteral("homePage"));
        // Stored with the next settings save, not at once.
        QCOMPARE(w.app.store->getBool(QStringLiteral("isWatchMode")), std::optional<bool>(true));
    }

    void soundAndFrameRateRowsKeepMenuOpen() {
        WatchApp w;
        HomePageState& s = *w.app.state;
        QVERIFY(s.soundEnabled);
        w.openMenu();
        auto* sound = w.app.find<QPushButton>(QStringLiteral("watchMenu_sound"));
        QCOMPARE(sound->text(), QStringLiteral("音效: 开"));
        // Waits until the click sound is loaded; before that, isPlaying() would say nothing about
        // whether a click was asked for.
        QTRY_VERIFY(s.clickPlayer->isReady());
        s.clickPlayer->stop(); // the menu button's click
        QVERIFY(!s.clickPlayer->isPlaying());
        sound->click();
        QVERIFY(!s.soundEnabled);
        QCOMPARE(sound->text(), QStringLiteral("音效: 关"));
        // Unlike the watch layout flag, the sound setting is stored with the click itself.
        QCOMPARE(w.app.store->getBool(QStringLiteral("soundEnabled")), std::optional<bool>(false));
        QVERIFY(s.watchMenuVisible);
        QVERIFY(!s.clickPlayer->isPlaying()); // turning sound off is silent
        sound->click();
        QVERIFY(s.soundEnabled);
        QCOMPARE(w.app.store->getBool(QStringLiteral("soundEnabled")), std::optional<bool>(true));
        // The sound depends on the setting after the switch: turning it off stays silent, turning
        // it on is heard.
        QVERIFY(s.clickPlayer->isPlaying());

        auto* fps = w.app.find<QPushButton>(QStringLiteral("watchMenu_fps"));
        QCOMPARE(fps->text(), QStringLiteral("帧率: 关"));
        fps->click();
        QVERIFY(s.showFps);
        QCOMPARE(fps->text(), QStringLiteral("帧率: 开"));
        QCOMPARE(w.app.store->getBool(QStringLiteral("showFps")), std::optional<bool>(true));
        QVERIFY(w.app.find<QWidget>(QStringLiteral("watchFpsBadge"))->isVisible());
        QVERIFY(s.watchMenuVisible);
    }

    // The strip and its clear button go by the stored ids, not by the entries shown. With one
    // unknown id among two, a single entry appears but the button is still there; with one known
    // id there is no button.
    void recentStrip_data() {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("clearButton");
        QTest::newRow("none") << QStringList{} << QStringList{} << false;
        QTest::newRow("one") << QStringList{"game_5"} << QStringList{"game_5"} << false;
        QTest::newRow("two") << QStringList{"game_7", "game_5"} << QStringList{"game_7", "game_5"} << true;
        QTest::newRow("one unknown") << QStringList{"game_9999", "game_5"} << QStringList{"game_5"} << true;
    }
    void recentStrip() {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, entries);
        QFETCH(bool, clearButton);
        WatchApp w;
        w.app.state->recentGameIds = ids;
        w.openMenu();
        auto* recent = w.app.find<QWidget>(QStringLiteral("watchMenuRecent"));
        QCOMPARE(recent->isVisible(), !ids.isEmpty());
        QStringList shown;
        const QList<QToolButton*> buttons = recent->findChildren<QToolButton*>();
        // Filters by name, since the strip may hold other tool buttons. The prefix is 16
        // characters long, so "watchMenuRecent_game_5" gives "game_5". Comparing the lists checks
        // the order too.
        for (QToolButton* button : buttons)
            if (button->objectName().startsWith(QStringLiteral("watchMenuRecent_")))
                shown.append(button->objectName().mid(16));
        QCOMPARE(shown, entries);
        // Each entry and its gap: nothing for an unknown id.
        if (!entries.isEmpty()) {
            auto* last = w.app.find<QToolButton>(QStringLiteral("watchMenuRecent_") + entries.last());
            // The first entry starts at 16, and each further one 54 later: 48 for the button and 6
            // for the gap. Two entries put the last at 70; an unknown id before the only known one
            // leaves it at 16.
            QTRY_COMPARE(last->geometry().left(), 16 + 54 * int(entries.size() - 1));
            QCOMPARE(last->size(), QSize(48, 48));
        }
        auto* clear = w.app.find<QPushButton>(QStringLiteral("watchMenuClearRecent"));
        // A button that was never built and one that is hidden count the same.
        QCOMPARE(bool(clear && clear->isVisible()), clearButton);
        if (!clear) return;
        clear->click();
        QVERIFY(w.app.state->recentGameIds.isEmpty());
        // Clearing is stored at once, as an empty JSON array and not by removing the key.
        QCOMPARE(w.app.store->getString(QStringLiteral("recentGameIds")), std::optional<QString>("[]"));
        QVERIFY(w.app.state->watchMenuVisible);
        QTRY_VERIFY(!recent->isVisible());
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestCompactDevices)
#include "test_compact_devices.moc"
