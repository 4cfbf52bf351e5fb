// The title bar's window actions and what closing the window means (exitMode), plus the exit
// confirmation that the back action ends in.

#include "shell/home_controller.h"
#include "support/detached_task.h"
#include "shell/main_window.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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
}

void HomePageState::onWindowClose() {
    auto* wm = m_services.windowManager;
    if (!wm || !wm->isPreventClose()) return;
    startTask(close());
}

void HomePageState::showExitConfirmDialog() {
    auto* dialog = new QDialog(rootWidget());
    dialog->setObjectName(QStringLiteral("exitConfirmDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("退出应用"));
    dialog->setModal(true);
    dialog->setMinimumWidth(320);

    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);
    auto* title = new QLabel(QStringLiteral("退出应用"), dialog);
    title->setObjectName(QStringLiteral("exitConfirmTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSize(16);
    title->setFont(titleFont);
    column->addWidget(title);
    auto* text = new QLabel(QStringLiteral("确定要退出应用吗？"), dialog);
    text->setObjectName(QStringLiteral("exitConfirmText"));
    column->addWidget(text);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("取消"), dialog);
    cancel->setObjectName(QStringLiteral("exitConfirmCancel"));
    cancel->setFlat(true);
    cancel->setAccessibleName(cancel->text());
    cancel->setStyleSheet(
        QStringLiteral("QPushButton { color: #667EEA; border: none; padding: 8px 16px; }"
                       "QPushButton:hover { background: rgba(102, 126, 234, 20); border-radius: 16px; }"));
    auto* quit = new QPushButton(QStringLiteral("退出"), dialog);
    quit->setObjectName(QStringLiteral("exitConfirmQuit"));
    quit->setAccessibleName(quit->text());
    quit->setDefault(true);
    quit->setStyleSheet(QStringLiteral("QPushButton { background: #667EEA; color: white; border: none; "
                                       "border-radius: 16px; min-height: 20px; padding: 6px 20px; }"));
    buttons->addWidget(cancel);
    buttons->addWidget(quit);
    column->addLayout(buttons);

    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QPointer<HomePageState> self(this);
    QObject::connect(quit, &QPushButton::clicked, dialog, [dialog, self] {
        dialog->accept();
        if (self) startTask(self->quitAfterSavingGame());
    });
    dialog->open();
}
