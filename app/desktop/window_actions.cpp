// The title bar's window actions and what closing the window means (exitMode), plus the exit
// confirmation that the back action ends in.

#include "common/alert_dialog.h"
#include "common/detached_task.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QPushButton>

// The direction comes from the isMaximized field, not from the window manager: with false,
// maximize() is called and the field becomes true.
QCoro::Task<> HomePageState::toggleMaximize() {
    playClickSound();
    if (auto* wm = m_services.windowManager) {
        if (isMaximized)
            wm->unmaximize();
        else
            wm->maximize();
    }
    isMaximized = !isMaximized;
    setState();
    co_return;
}

void HomePageState::minimize() {
    playClickSound();
    if (auto* wm = m_services.windowManager) wm->minimize();
}

// The field flips first, so the window manager receives the new value: from false, it is passed
// true.
QCoro::Task<> HomePageState::toggleAlwaysOnTop() {
    playClickSound();
    isAlwaysOnTop = !isAlwaysOnTop;
    setState();
    if (auto* wm = m_services.windowManager) wm->setAlwaysOnTop(isAlwaysOnTop);
    co_return;
}

QCoro::Task<> HomePageState::close() {
    QPointer<HomePageState> self(this);
    playClickSound();
    WindowManager* wm = m_services.windowManager;
    if (!wm) co_return;
    if (exitMode == 0) {
        co_await quitAfterSavingGame();
        co_return;
    }
    // Hiding is only safe while the tray icon is there to bring the window back.
    const bool trayShown = m_services.tray && m_services.tray->isShown();
    if (!trayShown) {
        qWarning("[Tray] No tray icon is shown; minimizing instead of hiding");
        wm->minimize();
        co_return;
    }
    if (isPlaying && !webViewController.isNull() && pauseOnTray) {
        co_await pauseWebView();
    }
    if (!self) co_return;
    wm->hide();
    // Time in the tray is no play.
    updateHistoryCounting();
}

// Sends the system's close request down the same path as close(). This is a plain callback that
// cannot await, so the coroutine is started as a detached task.
void HomePageState::onWindowClose() {
    auto* wm = m_services.windowManager;
    if (!wm || !wm->isPreventClose()) return;
    startTask(close());
}

// "退出应用" on the shared in-window dialog frame: a click beside it or Escape answers like "取消".
void HomePageState::showExitConfirmDialog() {
    auto* dialog = new AlertDialog(rootWidget());
    dialog->setObjectName(QStringLiteral("exitConfirmDialog"));
    dialog->setTitle(AppLocale::t(QStringLiteral("exitConfirmTitle")));
    dialog->setMessage(AppLocale::t(QStringLiteral("exitConfirmQuestion")));
    // The second argument is the result that finished reports: 0 here and 1 for the quit button.
    // The handler below acts on 1 alone.
    QPushButton* cancel = dialog->addAction(AppLocale::t(QStringLiteral("cancel")), 0);
    cancel->setObjectName(QStringLiteral("exitConfirmCancel"));
    QPushButton* quit =
        dialog->addAction(AppLocale::t(QStringLiteral("exitConfirmQuit")), 1, AlertDialog::Filled);
    quit->setObjectName(QStringLiteral("exitConfirmQuit"));
    quit->setStyleSheet(QStringLiteral("QPushButton { background: #667EEA; color: white; border: none; "
                                       "border-radius: 20px; min-height: 20px; padding: 10px 24px; "
                                       "font-size: 14px; font-weight: 600; }"));
    // The answer arrives long after this method has returned, so the handler holds a guarded
    // pointer instead of relying on locals.
    QPointer<HomePageState> self(this);
    QObject::connect(dialog, &AlertDialog::finished, this, [self](int result) {
        if (result == 1 && self) startTask(self->quitAfterSavingGame());
    });
    dialog->open();
}
