// The save-file type at start: its registration with the desktop, and the import of a save file the
// program was started with.

#include "common/detached_task.h"
#include "common/icons.h"
#include "savedata/data_document.h"
#include "savedata/data_import.h"
#include "savedata/file_association.h"
#include "savedata/question.h"
#include "savedata/save_codec.h"
#include "savedata/save_data_progress.h"
#include "shell/app_locale.h"
#include "shell/app_paths.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>

QCoro::Task<> HomePageState::registerMoxFileAssociation() {
    // The folders are read here, on the UI thread; the files and the database tools run on a worker.
    const SaveFileTypeRegistration registration = prepareSaveFileTypeRegistration(
        QCoreApplication::applicationFilePath().toStdString(),
        QDir(assetsDir()).filePath(QStringLiteral("app_icon.ico")).toStdString());
    moxRegistration = QtConcurrent::run([registration] { return registerSaveFileType(registration); });
    const std::string error = co_await moxRegistration;
    if (error.empty())
        qDebug("[MOX] File association registered");
    else
        qDebug().noquote() << "[MOX] Registration error:" << QString::fromStdString(error);
}

void HomePageState::handleSecondStart(std::optional<QString> saveFile) {
    qDebug("[MOX] Started again: bringing the window to the front");
    onTrayIconMouseDown();
    if (saveFile) startTask(handleMoxFileImport(*saveFile));
}

QCoro::Task<> HomePageState::handleMoxFileImport(QString path) {
    QPointer<HomePageState> self(this);
    auto notify = [&](const QString& text, int ms = 2000) {
        if (self && MainWindow::instance()) showSnackBar(text, ms);
    };
    // A save file the user opened that is not imported is worth a line on the console too.
    auto refuse = [&](const QString& text, int ms = 2000) {
        qDebug().noquote() << "[MOX] Import refused:" << text;
        notify(text, ms);
    };
    try {
        if (!QFileInfo::exists(path)) {
            refuse(AppLocale::t(QStringLiteral("moxFileMissing")));
            co_return;
        }
        // Reading, decoding and parsing run on worker threads; the store is written in short steps.
        auto progress = std::make_unique<SaveDataProgress>(this, AppLocale::t(QStringLiteral("moxImporting")),
                                                           [self] { return self && MainWindow::instance(); });
        QFuture<DecodedSaveFile> reading = QtConcurrent::run(readAndDecodeSaveFile, path);
        const DecodedSaveFile read = co_await reading;
        if (!self) co_return;
        progress.reset();
        switch (read.outcome) {
        case DecodedSaveFile::Outcome::Unreadable:
            qDebug().noquote() << "[MOX] Import FS error:" << read.error;
            notify(AppLocale::t(QStringLiteral("moxImportFailed")), 3000);
            co_return;
        case DecodedSaveFile::Outcome::Empty:
            refuse(AppLocale::t(QStringLiteral("moxFileEmpty")));
            co_return;
        case DecodedSaveFile::Outcome::Damaged:
            refuse(AppLocale::t(QStringLiteral("moxFileDamaged")));
            co_return;
        case DecodedSaveFile::Outcome::Decoded:
            break;
        }
        // Built as a named value: temporaries inside a co_await expression are not safe with every compiler.
        Question question;
        question.objectName = QStringLiteral("moxImportDialog");
        question.title = AppLocale::t(QStringLiteral("moxImportTitle"));
        question.titleIcon = makeIcon(Icon::Document, QColor(0xFF667EEA));
        question.text = AppLocale::t(QStringLiteral("moxImportQuestion"));
        question.noText = AppLocale::t(QStringLiteral("cancel"));
        question.yesText = AppLocale::t(QStringLiteral("moxImportButton"));
        question.yesColor = QColor(0xFF667EEA);
        qDebug().noquote() << "[MOX] Asking to import" << path;
        const bool confirmed = co_await ask(question);
        if (!self || !confirmed) co_return;
        progress = std::make_unique<SaveDataProgress>(this, AppLocale::t(QStringLiteral("moxImporting")),
                                                      [self] { return self && MainWindow::instance(); });
        // Handed back behind a pointer: a future's result is copied on the way out.
        QFuture<std::shared_ptr<std::optional<Json>>> parsing = QtConcurrent::run([text = read.documentText] {
            return std::make_shared<std::optional<Json>>(parseDocument(text));
        });
        const std::shared_ptr<std::optional<Json>> parsed = co_await parsing;
        std::optional<Json>& document = *parsed;
        if (!self) co_return;
        if (!document) {
            progress.reset();
            refuse(AppLocale::t(QStringLiteral("moxDataInvalid")));
            co_return;
        }
        auto applying = applyDocument(*this, std::move(*document), [&progress](int percent) {
            if (progress) progress->setPercent(percent);
        });
        const auto failure = co_await applying;
        progress.reset();
        if (!self) co_return;
        if (failure) {
            qDebug().noquote() << "[MOX] Import error:" << *failure;
            notify(AppLocale::t(QStringLiteral("moxImportError")).arg(*failure));
            co_return;
        }
        notify(afterDataReplaced(AppLocale::t(QStringLiteral("moxImportDone"))), 3000);
        // Started with a save file, the user has come to play on: the engine loads for the game
        // played last while the notice shows.
        warmGameWebEngine(lastGameId);
    } catch (const std::exception& e) {
        qDebug().noquote() << "[MOX] Import error:" << e.what();
        notify(AppLocale::t(QStringLiteral("moxImportError")).arg(QString::fromLocal8Bit(e.what())));
    }
}
