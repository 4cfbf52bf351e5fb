/*
 * Clicks the launcher's buttons or fires events on the fakes, then compares what the controller
 * asked of the window manager and the tray. The window manager's calls list grows in order over a
 * whole case, so comparing it in full also shows that nothing extra was asked. Faults in the
 * surroundings, such as an unavailable tray or a missing icon file, are set up before start();
 * cases about the tray then let waitForFirstFrameWork() finish before they look at it.
 */
#include "common/alert_dialog.h"
#include "platform/qt_tray_service.h"
// The title bar, the close behaviour by exit mode, the tray and the exit confirmation, driven
// through the real widgets on the fake window manager and tray.

#include "shell/home_controller.h"
#include "support/test_app.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

// There is no shared fixture: each case builds its own TestApp on the stack, so the recorded calls
// begin empty and no exit mode or window state carries over.
class TestWindowChrome : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listenersFollowTheControllersLife() {
        TestApp app;
        app.start();
        QCOMPARE(app.windowManager.listeners.size(), 1);
        QCOMPARE(app.tray.listeners.size(), 1);
        // The listeners have to be taken off here: the fakes outlive this call, and an event fired
        // later would otherwise reach a disposed controller.
        app.state->dispose();
        QVERIFY(app.windowManager.listeners.isEmpty());
        QVERIFY(app.tray.listeners.isEmpty());
    }

    // Mode 0 destroys the window; the other modes hide it, or minimize it when no tray icon could
    // bring it back. The playing rows show that a running game changes none of this, and the
    // system rows that both ways to close agree.
    void closeFollowsExitMode_data() {
        QTest::addColumn<int>("exitMode");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("trayAvailable");
        QTest::addColumn<bool>("systemClose");
        QTest::addColumn<QStringList>("calls");
        // Each expectation is a list of one call, so a close that hid the window and then
        // destroyed it would fail.
        const QStringList destroy{"destroy"}, hide{"hide"}, minimize{"minimize"};
        QTest::newRow("quit") << 0 << false << true << false << destroy;
        QTest::newRow("quit while playing") << 0 << true << true << false << destroy;
        QTest::newRow("quit without tray") << 0 << false << false << false << destroy;
        QTest::newRow("tray") << 1 << false << true << false << hide;
        QTest::newRow("tray while playing") << 1 << true << true << false << hide;
        // Only 0 means quit; a value beyond the known 1 falls back to hiding, which loses nothing.
        QTest::newRow("any other mode hides") << 2 << false << true << false << hide;
        // Hidden without a tray icon, the window could never come back.
        QTest::newRow("tray mode without tray") << 1 << false << false << false << minimize;
        QTest::newRow("system close, quit") << 0 << false << true << true << destroy;
        QTest::newRow("system close, tray") << 1 << false << true << true << hide;
        QTest::newRow("system close, no tray") << 1 << true << false << true << minimize;
    }
    void closeFollowsExitMode() {
        QFETCH(int, exitMode);
        QFETCH(bool, playing);
        QFETCH(bool, trayAvailable);
        QFETCH(bool, systemClose);
        QFETCH(QStringList, calls);
        TestApp app;
        // Has to be set before start(), since start-up is when the tray is tried.
        app.tray.available = trayAvailable;
        app.start();
        // The tray is set up in this work. Closing earlier could find no icon yet and choose
        // differently from the row.
        app.waitForFirstFrameWork();
        app.state->exitMode = exitMode;
        app.state->isPlaying = playing;
        // The system's close arrives as a window manager event, the other as a click in the title
        // bar; both have to end in the same call.
        if (systemClose)
            app.windowManager.fireWindowClose();
        else
            app.find<QToolButton>("titleBarClose")->click();
        QTRY_COMPARE(app.windowManager.calls, calls);
    }

    void systemCloseWithoutPreventionIsLeftToTheSystem() {
        TestApp app;
        app.start();
        // With prevention off the system closes the window itself, so the controller must add
        // nothing, not even the hiding that exit mode 1 would ask for.
        app.windowManager.preventClose = false;
        app.state->exitMode = 1;
        app.windowManager.fireWindowClose();
        QVERIFY(app.windowManager.calls.isEmpty());
    }

    void trayIconAndMenu() {
        TestApp app;
        app.start();
        app.waitForFirstFrameWork();
        QVERIFY(app.tray.shown);
        // Canonical paths compare the file itself, not the spelling, so links or ".." on the way
        // do not matter.
        QCOMPARE(QFileInfo(app.tray.iconPath).canonicalFilePath(),
                 QFileInfo(app.gameDir() + "/data/app_assets/assets/app_icon.ico").canonicalFilePath());
        QCOMPARE(app.tray.toolTip, QStringLiteral("Mosslight"));
        // Show, separator, exit, in that order; trayEvents() relies on the separator being at
        // index 1.
        QCOMPARE(app.tray.menu.size(), 3);
        const auto& menu = app.tray.menu;
        QCOMPARE(menu[0].key, QStringLiteral("show"));
        QCOMPARE(menu[0].label, QStringLiteral("显示窗口"));
        QVERIFY(!menu[0].separator && !menu[0].disabled);
        QVERIFY(menu[1].separator && menu[1].disabled);
        QCOMPARE(menu[2].key, QStringLiteral("exit"));
        QCOMPARE(menu[2].label, QStringLiteral("退出"));
        QVERIFY(!menu[2].separator && !menu[2].disabled);
    }

    void trayEvents() {
        TestApp app;
        app.start();
        app.waitForFirstFrameWork();
        app.state->exitMode = 1;
        app.find<QToolButton>("titleBarClose")->click();
        // The window has to be hidden first, so that the press on the icon has something to bring
        // back.
        QTRY_VERIFY(!app.windowManager.visible);

        app.tray.fireMouseDown();
        // Showing comes before focusing, since a hidden window cannot take the focus. The "hide"
        // is from the close above.
        QCOMPARE(app.windowManager.calls, (QStringList{"hide", "show", "focus"}));
        app.tray.fireRightMouseDown();
        QCOMPARE(app.tray.popUpCount, 1);
        app.tray.fireMenuItemClick(9999); // no such item
        // The separator has an id of its own, and choosing it must do nothing, like the unknown id
        // before it.
        app.tray.fireMenuItemClick(app.tray.menu[1].id);
        QCOMPARE(app.windowManager.calls.size(), 3);
        QVERIFY(app.tray.chooseMenuItem("show"));
        // Skips the three calls already checked and looks at what the menu entry added: the same
        // pair as the press on the icon.
        QCOMPARE(app.windowManager.calls.mid(3), (QStringList{"show", "focus"}));
        // "退出" quits whatever the exit mode says.
        QVERIFY(app.tray.chooseMenuItem("exit"));
        // The exit mode is still 1, under which the close button would merely hide the window.
        QVERIFY(app.windowManager.destroyed);
    }

    // Without the icon file beside the module, the tray gets the asset path, which the real tray
    // service resolves to the icon built into the module.
    void missingIconFileFallsBackToTheAssetPath() {
        TestApp app;
        // Removed before start(), because the icon path is chosen during start-up. The check on
        // the result also proves the file was there to begin with.
        QVERIFY(QFile::remove(app.gameDir() + "/data/app_assets/assets/app_icon.ico"));
        app.start();
        app.waitForFirstFrameWork();
        QVERIFY(app.tray.shown);
        QCOMPARE(app.tray.iconPath, QStringLiteral("assets/app_icon.ico"));
        QCOMPARE(app.tray.menu.size(), 3);
        QVERIFY(!QtTrayService::iconFor(app.tray.iconPath).isNull());
        // The counterpart to the line above: an unknown asset gives a null icon, so a non-null one
        // does mean that the path was found.
        QVERIFY(QtTrayService::iconFor(QStringLiteral("assets/no_such_icon.ico")).isNull());
    }

    void noTrayLeavesTheMenuUnset() {
        TestApp app;
        app.tray.available = false;
        app.start();
        app.waitForFirstFrameWork();
        QVERIFY(!app.tray.shown);
        // The menu is not even built on the controller's side, so nothing refers to a tray that
        // does not exist.
        QVERIFY(app.state->trayMenu.isEmpty());
    }

    void titleBarButtons() {
        TestApp app;
        app.start();
        auto* bar = app.find<QWidget>("titleBar");
        QVERIFY(bar);
        QCOMPARE(bar->height(), 40);
        QCOMPARE(app.find<QLabel>("titleBarName")->text(), QStringLiteral("Mosslight"));

        const QList<std::pair<const char*, const char*>> tips{{"titleBarBack", "返回"},
                                                              {"titleBarGameTools", "游戏工具"},
                                                              {"titleBarVolume", "音量（右键调节）"},
                                                              {"titleBarPin", "置顶"},
                                                              {"titleBarMinimize", "最小化"},
                                                              {"titleBarMaximize", "最大化"},
                                                              {"titleBarClose", "关闭"}};
        // The accessible name has to match the tooltip, so screen readers announce what the
        // pointer shows. The second argument of QVERIFY2 names the button that is missing.
        for (const auto& [name, tip] : tips) {
            auto* button = app.find<QToolButton>(name);
            QVERIFY2(button, name);
            QCOMPARE(button->toolTip(), QString::fromUtf8(tip));
            QCOMPARE(button->accessibleName(), QString::fromUtf8(tip));
            QVERIFY(button->width() >= 32 && button->height() >= 32);
            QCOMPARE(button->iconSize(), QSize(18, 18));
        }

        auto* maximize = app.find<QToolButton>("titleBarMaximize");
        maximize->click();
        // The tooltip changes after the click has gone through the window manager, hence the wait.
        // The second click has to come after it, or it would still mean "maximize".
        QTRY_COMPARE(maximize->toolTip(), QStringLiteral("还原"));
        QVERIFY(app.state->isMaximized);
        maximize->click();
        QTRY_COMPARE(maximize->toolTip(), QStringLiteral("最大化"));

        auto* pin = app.find<QToolButton>("titleBarPin");
        pin->click();
        QTRY_COMPARE(pin->toolTip(), QStringLiteral("取消置顶"));
        QCOMPARE(pin->accessibleName(), QStringLiteral("取消置顶"));
        app.find<QToolButton>("titleBarMinimize")->click();
        // Checked once at the end: two clicks on maximize give a pair of opposite calls, then the
        // pin and the minimize button give one each.
        QCOMPARE(app.windowManager.calls,
                 (QStringList{"maximize", "unmaximize", "setAlwaysOnTop(true)", "minimize"}));
    }

    // Maximized by the system (snapping): the button still offers to maximize.
    void systemMaximizeDoesNotChangeTheButton() {
        TestApp app;
        app.start();
        // Changes the fake window alone and fires no event, so the controller's own idea of the
        // state stays "not maximized".
        app.windowManager.maximized = true;
        auto* maximize = app.find<QToolButton>("titleBarMaximize");
        QCOMPARE(maximize->toolTip(), QStringLiteral("最大化"));
        maximize->click();
        QTRY_COMPARE(maximize->toolTip(), QStringLiteral("还原"));
        // The click asks to maximize a window that already is, and the button catches up with it
        // from there.
        QCOMPARE(app.windowManager.calls, QStringList{"maximize"});
    }

    void gameButtonsOnlyWhilePlaying() {
        TestApp app;
        app.start();
        auto* back = app.find<QToolButton>("titleBarBack");
        auto* tools = app.find<QToolButton>("titleBarGameTools");
        // The buttons exist from the start and are merely hidden, so the pointers stay good when a
        // game begins.
        QVERIFY(!back->isVisible() && !tools->isVisible());
        app.state->isPlaying = true;
        // Setting the field alone does not reach the widgets; setState() makes them read it again.
        app.state->setState();
        QVERIFY(back->isVisible() && tools->isVisible());
        tools->click();
        QVERIFY(app.state->gameToolsVisible);
        // The button toggles: the same click that opened the tools closes them.
        tools->click();
        QVERIFY(!app.state->gameToolsVisible);
    }

    void fpsBadge() {
        TestApp app;
        app.start();
        auto* badge = app.find<QLabel>("fpsBadge");
        QVERIFY(!badge->isVisible());
        app.state->showFps = true;
        app.state->setState();
        QVERIFY(badge->isVisible());
        QCOMPARE(badge->text(), QStringLiteral("0 FPS"));
        // Rounded, not cut off: 59.6 shows as 60, where truncation would give 59.
        app.state->currentFps = 59.6;
        // The signal alone updates the badge; a new sample needs no setState().
        Q_EMIT app.state->fpsSampled();
        QCOMPARE(badge->text(), QStringLiteral("60 FPS"));
        QCOMPARE(badge->accessibleName(), QStringLiteral("60 FPS"));
    }

    void draggingTheBarMovesTheWindow() {
        TestApp app;
        app.start();
        auto* name = app.find<QLabel>("titleBarName");
        // A double click does nothing.
        QTest::mouseDClick(name, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(app.windowManager.calls.isEmpty());
        // The press lands on the name label, so the bar has to react to the mouse over its child
        // as well. The move of 35 pixels across starts the drag.
        QTest::mousePress(name, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(name, QPoint(40, 8));
        QTest::mouseRelease(name, Qt::LeftButton, {}, QPoint(40, 8));
        // One drag request for the whole gesture, and none left from the double click.
        QCOMPARE(app.windowManager.calls, QStringList{"startDragging"});
    }

    void volumeButton() {
        TestApp app;
        app.start();
        auto* volume = app.find<QToolButton>("titleBarVolume");
        // The left button switches the sound off and on; the right button opens the volume pop-up.
        volume->click();
        QVERIFY(!app.state->soundEnabled);
        volume->click();
        QVERIFY(app.state->soundEnabled);

        QTest::mousePress(volume, Qt::RightButton);
        QMenu* menu = nullptr;
        // The pop-up may appear after the press, so it is looked up again until it is found, then
        // until it is visible.
        QTRY_VERIFY((menu = app.find<QMenu>("volumeMenu")) != nullptr);
        QTRY_VERIFY(menu->isVisible());
        auto* slider = menu->findChild<QSlider*>("volumeSlider");
        // The slider counts in tenths: 10 is 100%, and 5 becomes a volume of 0.5, shown as 50%.
        QCOMPARE(slider->value(), 10);
        QCOMPARE(menu->findChild<QLabel*>("volumeValue")->text(), QStringLiteral("100%"));
        slider->setValue(5);
        QCOMPARE(app.state->webViewVolume, 0.5);
        QCOMPARE(menu->findChild<QLabel*>("volumeValue")->text(), QStringLiteral("50%"));
        // Using the slider does not close the pop-up.
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(2, slider->height() / 2));
        QTest::mouseClick(menu->findChild<QLabel*>("volumeValue"), Qt::LeftButton);
        QVERIFY(menu->isVisible());
        // Closed by hand so that no open pop-up is left when the app is taken down.
        menu->close();
    }

    void exitConfirmation() {
        TestApp app;
        app.start();
        // Chosen so that the final "destroy" shows that a confirmed exit quits even where the
        // close button would hide the window.
        app.state->exitMode = 1;
        auto open = [&app]() -> AlertDialog* {
            app.state->showExitConfirmDialog();
            AlertDialog* dialog = nullptr;
            // QTRY_VERIFY returns without a value on failure, which a lambda returning a pointer
            // does not allow; the inner lambda returns nothing. If the wait fails, the outer one
            // still returns whatever was found, possibly null.
            [&] {
                QTRY_VERIFY((dialog = app.find<AlertDialog>("exitConfirmDialog")) && dialog->isVisible());
            }();
            return dialog;
        };

        AlertDialog* dialog = open();
        // On the window's own dialog frame, not a window of its own that could cover a crash dialog.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(dialog->findChild<QLabel*>("alertTitle")->text(), QStringLiteral("退出应用"));
        QCOMPARE(dialog->findChild<QLabel*>("alertMessage")->text(), QStringLiteral("确定要退出应用吗？"));
        dialog->findChild<QPushButton*>("exitConfirmCancel")->click();
        QTRY_VERIFY(!app.find<AlertDialog>("exitConfirmDialog"));
        QVERIFY(app.windowManager.calls.isEmpty());

        // A click beside the dialog answers like "取消".
        dialog = open();
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(!app.find<AlertDialog>("exitConfirmDialog"));
        // Still no calls after two refusals, so the list compared at the end holds the confirmed
        // exit alone.
        QVERIFY(app.windowManager.calls.isEmpty());

        dialog = open();
        auto* quit = dialog->findChild<QPushButton*>("exitConfirmQuit");
        QCOMPARE(quit->accessibleName(), QStringLiteral("退出"));
        quit->click();
        QTRY_COMPARE(app.windowManager.calls, QStringList{"destroy"});
    }
};

// Brings its own main(), so these cases run as a program apart from the update check tests.
QTEST_MAIN(TestWindowChrome)
#include "test_window_chrome.moc"
