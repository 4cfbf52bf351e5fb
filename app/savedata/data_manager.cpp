// The data manager's actions: export to a save file, import from one, reset.

#include "player/game_storage.h"
#include "player/game_web_view.h"
#include "savedata/data_document.h"
#include "savedata/data_manager_dialog.h"
#include "savedata/question.h"
#include "savedata/save_codec.h"
#include "savedata/savedata_icons.h"
#include "settings/preferences_store.h"
#include "shell/alert_dialog.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"
#include "support/detached_task.h"

#include <QDebug>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSaveFile>

#include <exception>

namespace {

const QColor kAccent(0xFF667EEA);
const QColor kRed(0xFFF44336);
const QStringList kSaveFileFilters = {QStringLiteral("Mosslight存档文件 (*.mox)")};

bool isOpen(const QPointer<DataManagerDialog>& dialog) {
    return dialog && dialog->isOpen();
}

} // namespace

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
        Json document = co_await collectAllData();
        if (!self) co_return;

        if (includeBackgroundInExport && customBackgroundPath && QFileInfo::exists(*customBackgroundPath)) {
            // Without the picture the export still carries everything else.
            QFile picture(*customBackgroundPath);
            if (picture.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = picture.readAll();
                if (picture.error() == QFileDevice::NoError) {
                    document[kBackgroundDataMember] = bytes.toBase64().toStdString();
                    document[kBackgroundNameMember] =
                        QFileInfo(*customBackgroundPath).fileName().toStdString();
                }
            }
        }

        const QString json = QString::fromStdString(document.dump());
        const QString content = obfuscated ? encryptData(json) : encryptPlain(json);
        const QString suggested = QStringLiteral("game_data_%1.mox")
                                      .arg(m_services.clock ? m_services.clock->now().toMSecsSinceEpoch()
                                                            : QDateTime::currentMSecsSinceEpoch());
        if (!m_services.fileChooser) throw std::runtime_error("no file chooser");
        QWidget* parent = isOpen(dialog) ? static_cast<QWidget*>(dialog.data()) : rootWidget();
        const QString title = QStringLiteral("保存数据存档");
        const QStringList filters = kSaveFileFilters;
        const auto path = co_await m_services.fileChooser->pickSaveFile(parent, title, suggested, filters);
        if (!self || !path) co_return;

        QSaveFile file(*path);
        const QByteArray bytes = content.toUtf8();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            qDebug().noquote() << "Save data FS error:" << file.errorString();
            if (isOpen(dialog)) showSnackBar(QStringLiteral("保存失败：存储权限不足或目录不可写"), 3000);
            co_return;
        }
        if (isOpen(dialog))
            showSnackBar(obfuscated ? QStringLiteral("数据保存成功（已混淆）")
                                    : QStringLiteral("数据保存成功（明文）"));
    } catch (const std::exception& e) {
        qDebug().noquote() << "Save data error:" << e.what();
        if (self && isOpen(dialog))
            showSnackBar(QStringLiteral("保存失败: ") + QString::fromLocal8Bit(e.what()));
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
        const QString title = QStringLiteral("选择数据存档");
        const QStringList filters = kSaveFileFilters;
        const auto path = co_await m_services.fileChooser->pickOpenFile(parent, title, filters);
        if (!self || !path) co_return;

        if (!QFileInfo::exists(*path)) {
            notify(AppLocale::t(QStringLiteral("fileNotFound")));
            co_return;
        }
        const SaveFileText read = readSaveFileText(*path);
        const std::optional<QString>& text = read.text;
        const QString& readError = read.error;
        if (!readError.isEmpty()) {
            qDebug().noquote() << "Load data FS error:" << readError;
            notify(AppLocale::t(QStringLiteral("readFailed")), 3000);
            co_return;
        }
        if (text->trimmed().isEmpty()) {
            notify(QStringLiteral("文件内容为空"));
            co_return;
        }
        const auto documentText = decryptData(*text);
        if (!documentText) {
            notify(AppLocale::t(QStringLiteral("fileCorrupted")));
            co_return;
        }
        const auto document = parseDocument(*documentText);
        if (!document) {
            notify(AppLocale::t(QStringLiteral("invalidJsonFormat")));
            co_return;
        }
        const auto failure = co_await applyData(*document);
        if (!self) co_return;
        if (failure) {
            qDebug().noquote() << "Load data error:" << *failure;
            notify(QStringLiteral("加载失败: ") + *failure);
            co_return;
        }
        notify(QStringLiteral("数据加载成功，部分设置将在重启后生效"), 3000);
    } catch (const std::exception& e) {
        qDebug().noquote() << "Load data error:" << e.what();
        notify(QStringLiteral("加载失败: ") + QString::fromLocal8Bit(e.what()));
    }
}

void HomePageState::confirmResetData(QPointer<DataManagerDialog> dialog) {
    auto* confirm = new AlertDialog;
    confirm->setObjectName(QStringLiteral("resetConfirmDialog"));
    useSaveDataCorners(confirm);
    confirm->setTitle(QStringLiteral("确认重置"), saveDataIcon(SaveDataIcon::Warning, kRed));
    confirm->setMessage(
        QStringLiteral("此操作将清除所有应用数据，包括：\n\n• 所有设置和偏好\n• 所有游戏存档\n• 所有便签\n"
                       "• 收藏列表\n\n此操作不可撤销，确定要继续吗？"));
    auto* cancel = confirm->addAction(QStringLiteral("取消"), 0);
    cancel->setObjectName(QStringLiteral("resetConfirmDialogCancel"));
    paintText(cancel, kAccent);
    auto* reset = confirm->addAction(QStringLiteral("确定重置"), 1, AlertDialog::Danger);
    reset->setObjectName(QStringLiteral("resetConfirmDialogConfirm"));
    paintFilled(reset, kRed);
    QPointer<HomePageState> self(this);
    QObject::connect(confirm, &AlertDialog::finished, this, [self, dialog](int result) {
        if (result != 1) return;
        if (dialog && !dialog->isFinished()) dialog->done(AlertDialog::Dismissed);
        if (self) startTask(self->resetAllData());
    });
    confirm->open();
}

QCoro::Task<> HomePageState::resetAllData() {
    try {
        PreferencesStore* store = m_services.store;
        if (!store) throw std::runtime_error("the preferences store is not open");
        if (!store->clear()) throw std::runtime_error(store->lastError().toStdString());
        soundEnabled = true;
        theme = QStringLiteral("default");
        ignoredVersion.clear();
        pauseOnTray = true;
        isWatchMode = false;
        mobileToolsEnabled = false;
        localStorageCache = Json::object();
        gameNotes = Json::object();
        deniedExternalRequests.clear();
        watchModeAsked = false;
        favorites.clear();
        storageMode = -1;
        storageLocationAsked = false;
        // No game may show the progress that was erased: each one's own storage is emptied at its
        // next load, the open game's at once.
        replaceGamesStorage(*this, {}, true);
        setState();
        if (MainWindow::instance()) showSnackBar(AppLocale::t(QStringLiteral("dataResetSuccess")), 3000);
    } catch (const std::exception& e) {
        qDebug().noquote() << "Reset data error:" << e.what();
        if (MainWindow::instance()) showSnackBar(QStringLiteral("重置失败: ") + QString::fromUtf8(e.what()));
    }
    co_return;
}
