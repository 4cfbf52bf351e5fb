/*
 * Logs that the preferences store could not be opened and, once the main window exists, also shows
 * it in a dialog.
 */
#include "shell/store_failure.h"

#include "common/alert_dialog.h"
#include "shell/app_locale.h"
#include "shell/main_window.h"

#include <QDebug>
#include <QDir>
#include <QPushButton>

AlertDialog* reportStoreOpenFailure(const QString& path, const QString& error) {
    qWarning().noquote() << "[Settings] Cannot open the preferences store" << path << ":" << error;
    if (!MainWindow::instance()) return nullptr;
    auto* dialog = new AlertDialog;
    dialog->setObjectName(QStringLiteral("storeFailureDialog"));
    dialog->setTitle(AppLocale::t(QStringLiteral("storeFailureTitle")));
    // Both values go into one arg call, so a path that itself contains %2 is not filled in a
    // second time.
    dialog->setMessage(
        AppLocale::t(QStringLiteral("storeFailureText")).arg(QDir::toNativeSeparators(path), error));
    dialog->addAction(AppLocale::t(QStringLiteral("storeFailureOk")), 0, AlertDialog::Filled)
        ->setObjectName(QStringLiteral("storeFailureOk"));
    dialog->open();
    return dialog;
}
