#include "platform/qt_file_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>

#include <qcoro/qcorosignal.h>

namespace {

QCoro::Task<std::optional<QString>> run(QFileDialog* dialog) {
    // The dialog is deleted by us, after its answer was read: deleted on close, it would be gone
    // before the queued `finished` reached this coroutine, and the answer would never arrive.
    QPointer<QFileDialog> guard(dialog);
    dialog->open();
    const int result = co_await qCoro(dialog, &QDialog::finished);
    if (!guard) co_return std::nullopt;
    const QStringList chosen = guard->selectedFiles();
    guard->deleteLater();
    if (result != QDialog::Accepted || chosen.isEmpty()) co_return std::nullopt;
    co_return chosen.first();
}

} // namespace

QCoro::Task<std::optional<QString>> QtFileChooser::pickOpenFile(QWidget* parent, QString title,
                                                                QStringList filters) {
    auto* dialog = new QFileDialog(parent, title, QDir::homePath());
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(filters);
    co_return co_await run(dialog);
}

QCoro::Task<std::optional<QString>> QtFileChooser::pickSaveFile(QWidget* parent, QString title,
                                                                QString suggestedName, QStringList filters) {
    auto* dialog = new QFileDialog(parent, title, QDir(QDir::homePath()).filePath(suggestedName));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    // Keeps the type's extension when the user types a bare name.
    const QString suffix = suggestedName.section(QLatin1Char('.'), -1);
    if (suffix != suggestedName) dialog->setDefaultSuffix(suffix);
    co_return co_await run(dialog);
}

QCoro::Task<std::optional<QString>> QtFileChooser::pickFolder(QWidget* parent, QString title) {
    auto* dialog = new QFileDialog(parent, title, QDir::homePath());
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    co_return co_await run(dialog);
}
