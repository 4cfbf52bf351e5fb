// The data manager's actions: export to a save file, import from one, reset.

#include "common/alert_dialog.h"
#include "common/detached_task.h"
#include "common/dialog_widgets.h"
#include "common/icons.h"
#include "player/game_storage.h"
#include "player/game_view.h"
#include "progress/progress_versions.h"
#include "savedata/data_document.h"
#include "savedata/data_import.h"
#include "savedata/data_manager_dialog.h"
#include "savedata/question.h"
#include "savedata/save_codec.h"
#include "savedata/save_data_progress.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"

#include <QDebug>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>

#include <exception>

namespace {

const QColor kAccent(0xFF667EEA);
const QColor kRed(0xFFF44336);

bool isOpen(const QPointer<DataManagerDialog>& dialog) {
    return dialog && dialog->isOpen();
}

// The export's heavy part, for a worker thread: the document from a copy of what it carries, as the
// bytes of a save file. Fails with the reason (for example a text that is not UTF-8).
struct ExportBytes {
    QByteArray bytes;
    QString error;
};

ExportBytes exportBytes(const std::vector<PreferencesStore::Entry>& stored, const DocumentFields& fields,
                        const std::optional<QString>& picture, bool obfuscated) {
    try {
        Json document = collectDocument(stored, fields);
        if (picture) {
            // Without the picture the export still carries everything else.
            QFile file(*picture);
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = file.readAll();
                if (file.error() == QFileDevice::NoError) {
                    document[kBackgroundDataMember] = bytes.toBase64().toStdString();
                    document[kBackgroundNameMember] = QFileInfo(*picture).fileName().toStdString();
                }
            }
        }
        const std::string text = compactJson(document, Json::error_handler_t::strict);
        document = Json();
        return {encodeSaveFile(QByteArrayView(text.data(), qsizetype(text.size())), obfuscated), {}};
    } catch (const std::exception& e) {
        return {{}, QString::fromLocal8Bit(e.what())};
    }
}

} // namespace

SaveDataProgress::SaveDataProgress(HomePageState* state, QString text, std::function<bool()> mayShow)
    : m_state(state), m_text(std::move(text)), m_mayShow(std::move(mayShow)) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(500);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { show(); });
    m_timer.start();
}

SaveDataProgress::~SaveDataProgress() {
    // Another notice may have replaced this one by now; that one stays.
    auto* notice = MainWindow::instance()
                       ? MainWindow::instance()->findChild<QLabel*>(QStringLiteral("notice"))
                       : nullptr;
    if (notice && !m_shown.isEmpty() && notice->text() == m_shown) notice->hide();
}

void SaveDataProgress::setPercent(int percent) {
    m_percent = percent;
    if (!m_shown.isEmpty()) show();
}

void SaveDataProgress::show() {
    if (!m_state || !m_mayShow()) return;
    const QString text = m_percent > 0 ? QStringLiteral("%1 %2%").arg(m_text).arg(m_percent) : m_text;
    if (text == m_shown) return;
    m_shown = text;
    // Stays until the work ends and takes it away, or the final notice replaces it.
    m_state->showSnackBar(text, 10 * 60 * 1000);
}

void HomePageState::showDataManagerDialog(QWidget* context) {
    if (auto* alert = qobject_cast<AlertDialog*>(context))
        alert->done(AlertDialog::Dismissed);
    else if (auto* dialog = qobject_cast<QDialog*>(context))
        dialog->reject();
    else if (context)
        context->close();
    (new DataManagerDialog(this))->open();
}

QCoro::Task<> HomePageState::saveDataToFile(QPointer<DataManagerDialog> dialog, bool obfuscated) {
    QPointer<HomePageState> self(this);
    try {
        // The running game's storage as of now, even when the periodic collection has not run yet.
        if (isPlaying && webViewController) {
            co_await extractLocalStorage();
            if (!self) co_return;
        }
        // What is queued for the store reaches the disk first: a write the disk refuses is undone in
        // the store's copy by then, so the file holds what the store holds.
        if (m_services.store) {
            QFuture<QString> flushed = storeWritten(*m_services.store);
            const QString refused = co_await flushed;
            if (!self) co_return;
            if (!refused.isEmpty()) qDebug().noquote() << "Save data: the store refused a write:" << refused;
        }
        // Collected and encoded on a worker thread from a copy taken now: the window stays live.
        std::optional<QString> picture;
        if (includeBackgroundInExport && customBackgroundPath && QFileInfo::exists(*customBackgroundPath))
            picture = customBackgroundPath;
        // Listed on the worker: a copy of a large store costs the window nothing.
        PreferencesStore::Snapshot stored =
            m_services.store ? m_services.store->snapshot() : PreferencesStore::Snapshot();
        auto progress =
            std::make_unique<SaveDataProgress>(this, AppLocale::t(QStringLiteral("dataExporting")),
                                               [self, dialog] { return self && isOpen(dialog); });
        QFuture<ExportBytes> encoding = QtConcurrent::run(
            [stored = std::move(stored), fields = documentFieldsOf(*this), picture, obfuscated] {
                return exportBytes(stored.entries(keysTakenFromFields()), fields, picture, obfuscated);
            });
        const ExportBytes content = co_await encoding;
        if (!self) co_return;
        progress.reset();
        if (!content.error.isEmpty()) throw std::runtime_error(content.error.toStdString());
        const QString suggested = QStringLiteral("game_data_%1.mox")
                                      .arg(m_services.clock ? m_services.clock->now().toMSecsSinceEpoch()
                                                            : QDateTime::currentMSecsSinceEpoch());
        if (!m_services.fileChooser) throw std::runtime_error("no file chooser");
        QWidget* parent = isOpen(dialog) ? static_cast<QWidget*>(dialog.data()) : rootWidget();
        const QString title = AppLocale::t(QStringLiteral("dataExportTitle"));
        const QStringList filters{AppLocale::t(QStringLiteral("saveFileFilter"))};
        const auto path = co_await m_services.fileChooser->pickSaveFile(parent, title, suggested, filters);
        if (!self || !path) co_return;

        progress = std::make_unique<SaveDataProgress>(this, AppLocale::t(QStringLiteral("dataExporting")),
                                                      [self, dialog] { return self && isOpen(dialog); });
        QFuture<QString> writing = QtConcurrent::run([target = *path, bytes = content.bytes] {
            QSaveFile file(target);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
                return file.errorString();
            return QString();
        });
        const QString written = co_await writing;
        if (!self) co_return;
        progress.reset();
        if (!written.isEmpty()) {
            qDebug().noquote() << "Save data FS error:" << written;
            if (isOpen(dialog)) showSnackBar(AppLocale::t(QStringLiteral("dataExportNotWritable")), 3000);
            co_return;
        }
        if (isOpen(dialog))
            showSnackBar(obfuscated ? AppLocale::t(QStringLiteral("dataExportDoneObfuscated"))
                                    : AppLocale::t(QStringLiteral("dataExportDonePlain")));
    } catch (const std::exception& e) {
        qDebug().noquote() << "Save data error:" << e.what();
        if (self && isOpen(dialog))
            showSnackBar(
                AppLocale::t(QStringLiteral("dataExportFailed")).arg(QString::fromLocal8Bit(e.what())));
    }
}

QCoro::Task<> HomePageState::loadDataFromFile(QPointer<DataManagerDialog> dialog) {
    QPointer<HomePageState> self(this);
    auto notify = [&](const QString& text, int ms = 2000) {
        if (self && isOpen(dialog)) showSnackBar(text, ms);
    };
    try {
        // Built as a named value: temporaries inside a co_await expression are not safe with every compiler.
        Question question;
        question.objectName = QStringLiteral("loadConfirmDialog");
        question.title = AppLocale::t(QStringLiteral("confirmResetWarning"));
        question.text = AppLocale::t(QStringLiteral("confirmResetDesc"));
        question.noText = AppLocale::t(QStringLiteral("cancel"));
        question.yesText = AppLocale::t(QStringLiteral("confirm"));
        question.yesColor = kRed;
        const bool confirmed = co_await ask(question);
        if (!self || !confirmed || !m_services.fileChooser) co_return;
        QWidget* parent = isOpen(dialog) ? static_cast<QWidget*>(dialog.data()) : rootWidget();
        const QString title = AppLocale::t(QStringLiteral("dataImportTitle"));
        const QStringList filters{AppLocale::t(QStringLiteral("saveFileFilter"))};
        const auto path = co_await m_services.fileChooser->pickOpenFile(parent, title, filters);
        if (!self || !path) co_return;

        if (!QFileInfo::exists(*path)) {
            notify(AppLocale::t(QStringLiteral("fileNotFound")));
            co_return;
        }
        // Reading, decoding and parsing run on worker threads; the store is written in short steps.
        SaveDataProgress progress(this, AppLocale::t(QStringLiteral("dataLoading")),
                                  [self, dialog] { return self && isOpen(dialog); });
        QFuture<DecodedSaveFile> reading = QtConcurrent::run(readAndDecodeSaveFile, *path);
        const DecodedSaveFile read = co_await reading;
        if (!self) co_return;
        switch (read.outcome) {
        case DecodedSaveFile::Outcome::Unreadable:
            qDebug().noquote() << "Load data FS error:" << read.error;
            notify(AppLocale::t(QStringLiteral("readFailed")), 3000);
            co_return;
        case DecodedSaveFile::Outcome::Empty:
            notify(AppLocale::t(QStringLiteral("dataFileEmpty")));
            co_return;
        case DecodedSaveFile::Outcome::Damaged:
            notify(AppLocale::t(QStringLiteral("fileCorrupted")));
            co_return;
        case DecodedSaveFile::Outcome::Decoded:
            break;
        }
        // Handed back behind a pointer: a future's result is copied on the way out.
        QFuture<std::shared_ptr<std::optional<Json>>> parsing = QtConcurrent::run([text = read.documentText] {
            return std::make_shared<std::optional<Json>>(parseDocument(text));
        });
        const std::shared_ptr<std::optional<Json>> parsed = co_await parsing;
        std::optional<Json>& document = *parsed;
        if (!self) co_return;
        if (!document) {
            notify(AppLocale::t(QStringLiteral("invalidJsonFormat")));
            co_return;
        }
        auto applying = applyDocument(*this, std::move(*document),
                                      [&progress](int percent) { progress.setPercent(percent); });
        const auto failure = co_await applying;
        if (!self) co_return;
        if (failure) {
            qDebug().noquote() << "Load data error:" << *failure;
            notify(AppLocale::t(QStringLiteral("dataLoadFailed")).arg(*failure));
            co_return;
        }
        notify(afterDataReplaced(AppLocale::t(QStringLiteral("dataLoadDone"))), 3000);
    } catch (const std::exception& e) {
        qDebug().noquote() << "Load data error:" << e.what();
        notify(AppLocale::t(QStringLiteral("dataLoadFailed")).arg(QString::fromLocal8Bit(e.what())));
    }
}

QString HomePageState::afterDataReplaced(const QString& notice) {
    bool editsDropped = false;
    Q_EMIT storedDataReplaced(&editsDropped);
    return editsDropped ? notice + QLatin1Char('\n') + AppLocale::t(QStringLiteral("unsavedSettingsDropped"))
                        : notice;
}

void HomePageState::confirmResetData(QPointer<DataManagerDialog> dialog) {
    auto* confirm = new AlertDialog;
    confirm->setObjectName(QStringLiteral("resetConfirmDialog"));
    useSaveDataCorners(confirm);
    confirm->setTitle(AppLocale::t(QStringLiteral("resetConfirmTitle")), makeIcon(Icon::Warning, kRed));
    confirm->setMessage(AppLocale::t(QStringLiteral("resetConfirmText")));
    auto* cancel = confirm->addAction(AppLocale::t(QStringLiteral("cancel")), 0);
    cancel->setObjectName(QStringLiteral("resetConfirmDialogCancel"));
    paintTextButton(cancel, kAccent);
    auto* reset =
        confirm->addAction(AppLocale::t(QStringLiteral("resetConfirmButton")), 1, AlertDialog::Danger);
    reset->setObjectName(QStringLiteral("resetConfirmDialogConfirm"));
    paintFilledButton(reset, kRed);
    QPointer<HomePageState> self(this);
    QObject::connect(confirm, &AlertDialog::finished, this, [self, dialog](int result) {
        if (result != 1) return;
        if (dialog && !dialog->isFinished()) dialog->done(AlertDialog::Dismissed);
        if (self) startTask(self->resetAllData());
    });
    confirm->open();
}

QCoro::Task<> HomePageState::resetAllData() {
    QPointer<HomePageState> self(this);
    try {
        PreferencesStore* store = m_services.store;
        if (!store) throw std::runtime_error("the preferences store is not open");
        // Every game's progress goes into its history first; the history and the machine's name are
        // this machine's own and stay through the reset, written back in the clear's transaction.
        QStringList withProgress;
        for (const auto& [id, storage] : localStorageCache().items())
            withProgress.append(QString::fromStdString(id));
        progress::keepCurrent(*this, withProgress, progress::Reason::BeforeReset);
        const auto writeMachineKeys = progress::machineKeysWriter(*this);
        if (!store->beginTransaction()) throw std::runtime_error(store->lastError().toStdString());
        if (!store->clear() || !writeMachineKeys(*store) || !store->commit()) {
            store->rollback();
            throw std::runtime_error(store->lastError().toStdString());
        }
        // The fields follow the store's copy at once (a collection meanwhile must not write the old
        // storage back); the notice waits for the disk. A clear the disk refuses is undone in the
        // store's copy, and the fields go back to what they were.
        Json storageBefore = std::exchange(changeLocalStorageCache(), Json::object());
        Json notesBefore = std::exchange(changeGameNotes(), Json::object());
        SettingsSnapshot before = settingsSnapshot();
        before.localStorageCache = std::move(storageBefore);
        before.gameNotes = std::move(notesBefore);
        const TextSet favoritesBefore = favorites;
        history::PlayHistory historyBefore = std::exchange(playHistory, history::PlayHistory());
        soundEnabled = true;
        theme = QStringLiteral("default");
        ignoredVersion.clear();
        pauseOnTray = true;
        isWatchMode = false;
        mobileToolsEnabled = false;
        changeLocalStorageCache() = Json::object();
        changeGameNotes() = Json::object();
        deniedExternalRequests.clear();
        watchModeAsked = false;
        favorites.clear();
        storageMode = -1;
        storageLocationAsked = false;
        gameViewSettings = Json::object();
        // The pad keys the store held are gone: the open game takes the declared ones.
        ++padMappingRevision;
        m_historyWriteBlocked = false;
        // No game may show the progress that was erased: each one's own storage is emptied at its
        // next load, the open game's at once.
        replaceGamesStorage(*this, {}, true);
        applyGameViewSettings();
        setState();
        // An open settings dialog drops its edits now, so that its save cannot undo the reset.
        const QString notice = afterDataReplaced(AppLocale::t(QStringLiteral("dataResetSuccess")));
        QFuture<QString> cleared = storeWritten(*store);
        const QString refused = co_await cleared;
        if (!self) co_return;
        if (!refused.isEmpty()) {
            applySettingsSnapshot(before);
            favorites = favoritesBefore;
            playHistory = std::move(historyBefore);
            setState();
            throw std::runtime_error(refused.toStdString());
        }
        if (MainWindow::instance()) showSnackBar(notice, 3000);
    } catch (const std::exception& e) {
        qDebug().noquote() << "Reset data error:" << e.what();
        if (self && MainWindow::instance())
            showSnackBar(AppLocale::t(QStringLiteral("resetFailed")).arg(QString::fromUtf8(e.what())));
    }
}
