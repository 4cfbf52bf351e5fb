#pragma once

#include "platform/file_chooser.h"

// The file chooser on QFileDialog (the platform's native dialog where Qt has one). The dialog opens
// window-modal over `parent` and is awaited, never run in a nested event loop.
class QtFileChooser : public FileChooser {
public:
    QCoro::Task<std::optional<QString>> pickOpenFile(QWidget* parent, QString title,
                                                     QStringList filters) override;
    QCoro::Task<std::optional<QString>> pickSaveFile(QWidget* parent, QString title, QString suggestedName,
                                                     QStringList filters) override;
    QCoro::Task<std::optional<QString>> pickFolder(QWidget* parent, QString title) override;
};
