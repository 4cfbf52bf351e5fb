// The home and the dialogs with a game controller, through SDL's virtual joystick and the real SDL
// path: the D-pad moves the focus over the cards (and repeats while held), A opens the focused
// game, Guide goes back, X the favourite, LB / RB the category, Y search, Start the settings, Back
// the recent games; in a dialog the D-pad moves among its controls and B closes it. The pads are
// read only while the window is active and shown, and not followed while ignored.
//
// MOSSLIGHT_PAD_SHOTS=<folder> also saves pictures of the window (the focus ring, the settings row).

#include "catalog/game_catalog.h"
#include "catalog/game_grid.h"
#include "common/alert_dialog.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "support/test_app.h"
#include "support/virtual_pad.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

class TestPadHome : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<VirtualPad> m_pad;

    HomePageState* state() const { return m_app->state; }
    void poll() { m_app->pads->poll(); }
    void press(PadButton button) {
        m_pad->set(button, true);
        poll();
        m_pad->set(button, false);
        poll();
    }
    GameGridView* grid() const { return m_app->find<GameGridView>(QStringLiteral("gameGrid")); }
    int current() const { return grid()->currentIndex().row(); }
    bool cardsFocused() const { return m_app->window->focusWidget() == grid(); }
    QWidget* dialog(const QString& name) const {
        for (AlertDialog* open : AlertDialog::openDialogs())
            if (open->objectName() == name) return open;
        return nullptr;
    }

    void shot(const QString& name) {
        const QString dir = qEnvironmentVariable("MOSSLIGHT_PAD_SHOTS");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        QTest::qWait(200);
        m_app->window->grab().save(QStringLiteral("%1/%2.png").arg(dir, name));
    }

private Q_SLOTS:
    void init() {
        TestApp::Options options;
        options.gamePads = true;
        m_app = std::make_unique<TestApp>(options);
        m_app->start();
        m_app->window->activateWindow();
        QTRY_VERIFY(m_app->pads->isReading());
        m_pad = std::make_unique<VirtualPad>();
        poll();
        QCOMPARE(int(state()->connectedPads().size()), 1);
        state()->currentCategory = QStringLiteral("puzzle"); // local games only: nothing leaves the machine
        state()->setState();
        // The web engine cannot load here: the focus coming into the grid must not start it.
        QObject::disconnect(grid(), &GameGridView::openLikely, nullptr, nullptr);
    }
    void cleanup() {
        m_pad.reset();
        m_app.reset();
    }

    void focusMovesOverTheCardsAndAOpens() {
        press(PadButton::Down);
        QVERIFY(cardsFocused());
        QCOMPARE(current(), 0);
        press(PadButton::Right);
        QCOMPARE(current(), 1);
        // The left stick moves the same way.
        m_pad->leftStick(0, 1);
        poll();
        m_pad->leftStick(0, 0);
        poll();
        QCOMPARE(current(), 1 + grid()->columnCount());
        press(PadButton::Left);
        QCOMPARE(current(), grid()->columnCount());
        shot(QStringLiteral("focus-ring"));
        const QString focused = grid()->gameModel()->gameAt(current()).id;
        press(PadButton::A);
        QVERIFY(state()->isPlaying);
        QCOMPARE(state()->currentGameId, std::optional<QString>(focused));
        press(PadButton::Guide);
        QTRY_VERIFY(!state()->isPlaying);
    }

    void heldDirectionRepeats() {
        press(PadButton::Down);
        QCOMPARE(current(), 0);
        m_pad->set(PadButton::Right, true);
        poll();
        QCOMPARE(current(), 1);
        QTRY_VERIFY(current() >= 3);
        m_pad->set(PadButton::Right, false);
        poll();
        const int stopped = current();
        QTest::qWait(300); // longer than the repeat's pace: a stopped repeat would have moved by now
        QCOMPARE(current(), stopped);
    }

    void buttonsAtTheHome() {
        press(PadButton::Down);
        const QString first = grid()->gameModel()->gameAt(0).id;
        press(PadButton::X);
        QVERIFY(state()->favorites.contains(first));
        press(PadButton::X);
        QVERIFY(!state()->favorites.contains(first));
        // RT opens the focused game's page, as the keyboard's menu key does; B closes it.
        press(PadButton::RightTrigger);
        QTRY_VERIFY(dialog(QStringLiteral("gamePageDialog")));
        press(PadButton::B);
        QTRY_VERIFY(!dialog(QStringLiteral("gamePageDialog")));

        state()->currentCategory.clear();
        state()->setState();
        QStringList tops;
        for (const CategoryInfo& info : categoryList())
            if (!info.parent) tops << info.id;
        press(PadButton::RightShoulder);
        QCOMPARE(state()->currentCategory, tops.at(1));
        press(PadButton::LeftShoulder);
        press(PadButton::LeftShoulder);
        QCOMPARE(state()->currentCategory, tops.last());

        press(PadButton::Start);
        QTRY_VERIFY(dialog(QStringLiteral("settingsDialog")));
        // The D-pad walks the dialog's controls; B closes it.
        QWidget* settings = dialog(QStringLiteral("settingsDialog"));
        press(PadButton::Down);
        QWidget* firstControl = QApplication::focusWidget();
        QVERIFY(firstControl && settings->isAncestorOf(firstControl));
        press(PadButton::Down);
        QVERIFY(QApplication::focusWidget() != firstControl);
        press(PadButton::Up);
        QCOMPARE(QApplication::focusWidget(), firstControl);
        press(PadButton::B);
        QTRY_VERIFY(!dialog(QStringLiteral("settingsDialog")));

        state()->recentGameIds = {first};
        press(PadButton::Back);
        QTRY_VERIFY(dialog(QStringLiteral("recentGamesDialog")));
        press(PadButton::B);
        QTRY_VERIFY(!dialog(QStringLiteral("recentGamesDialog")));

        press(PadButton::Y);
        QTRY_VERIFY(QApplication::activeModalWidget() || dialog(QStringLiteral("searchDialog")));
        press(PadButton::B);
        QTRY_VERIFY(!QApplication::activeModalWidget() && !dialog(QStringLiteral("searchDialog")));
        // B at the home with a category chosen goes back to all games.
        QVERIFY(!state()->currentCategory.isEmpty());
        press(PadButton::B);
        QVERIFY(state()->currentCategory.isEmpty());
    }

    // The watch layout: left and right turn the pages, A opens the game shown.
    void watchLayout() {
        state()->isWatchMode = true;
        state()->setState();
        QTRY_VERIFY(state()->watchPageController->hasClients);
        press(PadButton::Left);
        QCOMPARE(state()->watchPageController->page, 0);
        press(PadButton::Right);
        press(PadButton::Right);
        QCOMPARE(state()->watchPageController->page, 2);
        press(PadButton::Left);
        QCOMPARE(state()->watchPageController->page, 1);
        const QString shown = state()->filteredGames().at(1).id;
        press(PadButton::A);
        QVERIFY(state()->isPlaying);
        QCOMPARE(state()->currentGameId, std::optional<QString>(shown));
    }

    // The settings row lists the pads as they come and go; its switch, saved, ignores them.
    void settingsRow() {
        state()->showSettingsDialog();
        QTRY_VERIFY(dialog(QStringLiteral("settingsDialog")));
        auto* list = m_app->find<QLabel>(QStringLiteral("settingsPadsList"));
        QVERIFY(list);
        QVERIFY(list->text().startsWith(QStringLiteral("Virtual Pad")));
        m_pad->unplug();
        poll();
        QCOMPARE(list->text(), AppLocale::t(QStringLiteral("padNoneConnected")));
        m_pad = std::make_unique<VirtualPad>("Second Pad");
        poll();
        QVERIFY(list->text().startsWith(QStringLiteral("Second Pad")));
        m_app->find<QWidget>(QStringLiteral("settingsScroll"))
            ->findChild<QWidget*>(QStringLiteral("settingsPadsIgnored"))
            ->setFocus();
        if (auto* scroll = m_app->find<QScrollArea>(QStringLiteral("settingsScroll")))
            scroll->ensureWidgetVisible(list);
        shot(QStringLiteral("settings-row"));
        auto* ignore = m_app->find<QAbstractButton>(QStringLiteral("settingsPadsIgnored"));
        QCOMPARE(ignore->accessibleName(), AppLocale::t(QStringLiteral("padIgnore")));
        ignore->click();
        QVERIFY(!state()->padsIgnored);
        m_app->find<QAbstractButton>(QStringLiteral("settingsSave"))->click();
        QTRY_VERIFY(!dialog(QStringLiteral("settingsDialog")));
        QVERIFY(state()->padsIgnored);
        QCOMPARE(m_app->store->getBool(QStringLiteral("padsIgnored")), std::optional<bool>(true));
        press(PadButton::Start); // ignored: no settings open
        QVERIFY(!dialog(QStringLiteral("settingsDialog")));
    }

    // Reading stops while the window is hidden or minimized; ignored pads move nothing.
    void readOnlyWhileShownAndFollowedUnlessIgnored() {
        m_app->window->hide();
        QTRY_VERIFY(!m_app->pads->isReading());
        m_app->window->show();
        m_app->window->activateWindow();
        QTRY_VERIFY(m_app->pads->isReading());
        m_app->window->showMinimized();
        QTRY_VERIFY(!m_app->pads->isReading());
        m_app->window->showNormal();
        m_app->window->activateWindow();
        QTRY_VERIFY(m_app->pads->isReading());

        state()->setPadsIgnored(true);
        press(PadButton::Down);
        press(PadButton::RightShoulder);
        QVERIFY(!cardsFocused());
        QCOMPARE(state()->currentCategory, QStringLiteral("puzzle"));
        state()->setPadsIgnored(false);
        press(PadButton::Down);
        QVERIFY(cardsFocused());
    }
};

QTEST_MAIN(TestPadHome)
#include "test_pad_home.moc"
