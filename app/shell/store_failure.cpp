#include "shell/store_failure.h"

#include "shell/alert_dialog.h"
#include "shell/main_window.h"

#include <QDebug>
#include <QDir>
#include <QPushButton>

AlertDialog* reportStoreOpenFailure(const QString& path, const QString& error) {
    qWarning().noquote() << "[Settings] Cannot open the preferences store" << path << ":" << error;
    if (!MainWindow::instance()) return nullptr;
    auto* dialog = new AlertDialog;
    dialog->setObjectName(QStringLiteral("storeFailureDialog"));
    dialog->setTitle(QStringLiteral("无法读取设置"));
    dialog->setMessage(
        QStringLiteral(
            "设置文件无法打开：\n%1\n\n原因：%2\n\n程序将使用默认设置运行，本次运行中的更改不会被保存。"
            "该文件不会被修改或删除。")
            .arg(QDir::toNativeSeparators(path), error));
    dialog->addAction(QStringLiteral("确定"), 0, AlertDialog::Filled)
        ->setObjectName(QStringLiteral("storeFailureOk"));
    dialog->open();
    return dialog;
}
