#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

// Native open/save dialogs. Answers nothing when the user cancels.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // `filters` in Qt's form, e.g. "Mosslight save (*.mox)".
    virtual QCoro::Task<std::optional<QString>> pickOpenFile(QWidget* parent, QString title,
                                                             QStringList filters) = 0;
    virtual QCoro::Task<std::optional<QString>> pickSaveFile(QWidget* parent, QString title,
                                                             QString suggestedName, QStringList filters) = 0;
    // An existing folder.
    virtual QCoro::Task<std::optional<QString>> pickFolder(QWidget* parent, QString title) = 0;
};
