// The sync folder as the controller runs it: the keys in the store, our own file written after
// changes settle, the other machines' files read and merged. The rules are in sync_folder.

#include "catalog/game_catalog.h"
#include "common/detached_task.h"
#include "common/icons.h"
#include "player/game_storage.h"
#include "progress/progress_versions.h"
#include "savedata/data_import.h"
#include "savedata/question.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"
#include "sync/sync_folder.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QTimer>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

using namespace syncfolder;

namespace {

// How long a file must stay the same before it is taken: a sync tool writing it changes it meanwhile.
constexpr int kSettleMs = 300;
// A file still being written is looked at again after this.
constexpr int kRetryMs = 2000;

// What the sync remembers within one run.
class SyncRunner : public QObject {
public:
    // The object name is what askAboutConflictCopy looks this object up by, so the two strings
    // must stay equal. Both timers are single shot: each start leads to one run at most, and the
    // schedule methods start them anew.
    explicit SyncRunner(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("syncRunner"));
        writeTimer.setSingleShot(true);
        readTimer.setSingleShot(true);
    }
    // Restarted by each call of scheduleSyncWrite, unlike readTimer, which is left alone while it
    // runs.
    QTimer writeTimer;
    QTimer readTimer;
    QFileSystemWatcher watcher;
    // Each file of the folder as it was when last handled (size, time): an unchanged file is not
    // read again, and a damaged one is not reported again.
    QHash<QString, std::pair<qint64, qint64>> handled;
    // Compared with the digest of a newly built file to skip a write that would change nothing.
    // Cleared when the folder changes, since it speaks of the file in the old folder.
    QByteArray writtenContent; // digest of what our file holds
    // Conflict copies the user asked to merge (each once), and those being asked about.
    QSet<QString> acceptedCopies;
    QSet<QString> askedCopies;
    // One write at a time. A call that finds writing set leaves writeAgain behind and returns; the
    // running write sees it at its end and schedules another.
    bool writing = false;
    bool writeAgain = false;
    // The same pair for reads. reading stays set through the merges, not just the listing, because
    // they suspend several times and two merges must not interleave.
    bool reading = false;
    bool readAgain = false;
};

// An unchecked cast: m_sync is assigned in one place, initSync, and holds a SyncRunner there. The
// class has no Q_OBJECT macro, so qobject_cast is not an option. Callers test m_sync for null
// first.
SyncRunner* runnerOf(QObject* sync) {
    return static_cast<SyncRunner*>(sync);
}

// A write started from a timer or a click: its answer goes to the status line already.
QCoro::Task<> writeInBackground(QPointer<HomePageState> state) {
    // The page may be destroyed between the start of the task and its run, which the QPointer
    // shows as null.
    if (!state) co_return;
    co_await state->writeSyncFile();
}

// A sync tool's conflict copy is merged only when the user says so: asked once per copy and run.
QCoro::Task<> askAboutConflictCopy(QPointer<HomePageState> state, QString path) {
    if (!state) co_return;
    // The lookup goes by name and by the plain QObject type, as SyncRunner has no meta object of
    // its own. The runner is a child of the page, so it lives as long as state does.
    auto* sync = state->findChild<QObject*>(QStringLiteral("syncRunner"), Qt::FindDirectChildrenOnly);
    if (!sync) co_return;
    auto* runner = static_cast<SyncRunner*>(sync);
    if (runner->askedCopies.contains(path)) co_return;
    // Noted before the question opens, not after the answer: a read that ends while the dialog is
    // still up must not ask a second time. A refusal therefore also holds for the rest of the run.
    runner->askedCopies.insert(path);
    Question question;
    question.objectName = QStringLiteral("syncConflictCopyDialog");
    question.title = AppLocale::t(QStringLiteral("syncConflictCopyTitle"));
    question.titleIcon = makeIcon(Icon::Warning, QColor(0xFF667EEA));
    question.text = AppLocale::t(QStringLiteral("syncConflictCopyQuestion")).arg(QFileInfo(path).fileName());
    question.noText = AppLocale::t(QStringLiteral("syncConflictCopyKeep"));
    question.yesText = AppLocale::t(QStringLiteral("syncConflictCopyMerge"));
    question.yesColor = QColor(0xFF667EEA);
    const bool merge = co_await ask(question);
    // The dialog can outlive the page. runner is touched below only after state proves to be
    // alive, since the page owns it.
    if (!state || !merge) co_return;
    runner->acceptedCopies.insert(path);
    // The read that found the copy marked it as handled. Without removing that entry the next read
    // would see the same size and time, call the file unchanged and pass over the merge just asked
    // for.
    runner->handled.remove(path);
    qDebug().noquote() << "[Sync] Merging the conflict copy on request:" << path;
    state->scheduleSyncRead();
}

// Milliseconds since the epoch, from the clock service where one is set and from the system
// otherwise. Stamps, removal times and the last sync time all come from here, so they can be
// compared with each other.
qint64 nowMs(const PlatformServices& services) {
    return services.clock ? services.clock->now().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

// Falls back to the id, so a notice can still name a game the catalog does not know.
QString gameName(const QString& gameId) {
    const Game* game = findGameById(gameId);
    return game ? game->displayName() : gameId;
}

// What the worker thread hands back to writeSyncFile. An empty error with wrote false means the
// file already held this content. stamps is filled even when error is set.
struct Written {
    QString error;
    bool wrote = false;
    QByteArray content;
    Stamps stamps;
};

// One file of the folder as the read found it.
struct Found {
    QString path;
    QString name;
    FileKind kind = FileKind::NotOurs;
    // Left at its defaults when unchanged is set. For a conflict copy not yet accepted it carries
    // just the size and time, with no document.
    ReadFile read;
    bool unchanged = false;
};

} // namespace

// Runs at the start, after setSyncFolder and after stored data is replaced. The runner and its
// connections are made once, on the first call; the rest reloads the keys from the store and can
// be repeated freely.
void HomePageState::initSync() {
    if (!m_sync) {
        auto* runner = new SyncRunner(this);
        m_sync = runner;
        runner->writeTimer.setInterval(kSyncWriteDelayMs);
        runner->readTimer.setInterval(kSyncReadDelayMs);
        // The timers only start tasks; the guards against overlapping runs sit in writeSyncFile
        // and readSyncFolder themselves.
        connect(&runner->writeTimer, &QTimer::timeout, this, [this] { startTask(writeInBackground(this)); });
        connect(&runner->readTimer, &QTimer::timeout, this, [this] { startTask(readSyncFolder()); });
        // Writing our own file also changes the directory and so leads to a read, which in turn
        // schedules a write. The circle ends there, because that write finds the same digest and
        // leaves the file alone.
        connect(&runner->watcher, &QFileSystemWatcher::directoryChanged, this,
                [this] { scheduleSyncRead(); });
        connect(&runner->watcher, &QFileSystemWatcher::fileChanged, this, [this] { scheduleSyncRead(); });
        // Whatever changed in the program may be worth writing; an unchanged file is not written.
        connect(this, &HomePageState::changed, this, [this] { scheduleSyncWrite(); });
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            // Coming back to the window also triggers a read, so changes are picked up even where
            // the file watcher reported nothing.
            connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) scheduleSyncRead();
            });
        }
        // An import keeps the sync keys and brings the stamps of the file; a reset clears them all.
        connect(this, &HomePageState::storedDataReplaced, this, [this](bool*) { initSync(); });
    }
    PreferencesStore* store = m_services.store;
    syncMachine = progress::thisMachine(*this);
    if (syncMachine.isEmpty()) syncMachine = QStringLiteral("machine");
    const QString stamps =
        store ? store->getString(QString::fromLatin1(kStampsKey)).value_or(QString()) : QString();
    // Stamps that are missing or cannot be decoded count as none at all; sync goes on with an
    // empty set.
    progressStamps = stamps.isEmpty() ? Stamps() : decodeStamps(stamps).value_or(Stamps());
    syncState =
        decodeState(store ? store->getString(QString::fromLatin1(kStateKey)).value_or(QString()) : QString());
    const QString folder =
        store ? store->getString(QString::fromLatin1(kFolderKey)).value_or(QString()) : QString();
    auto* runner = runnerOf(m_sync);
    // Everything remembered about files belongs to one folder. With the same folder, as after an
    // import, it is kept, so files already handled are not read again.
    if (folder != syncFolder) {
        // Qt prints a warning when removePaths gets an empty list, hence the checks.
        if (!runner->watcher.directories().isEmpty())
            runner->watcher.removePaths(runner->watcher.directories());
        if (!runner->watcher.files().isEmpty()) runner->watcher.removePaths(runner->watcher.files());
        runner->handled.clear();
        runner->writtenContent.clear();
        syncSkipped.clear();
    }
    syncFolder = folder;
    // No folder means sync is off. Timers already running are stopped here; the schedule methods
    // refuse to start new ones while syncFolder is empty.
    if (syncFolder.isEmpty()) {
        runner->writeTimer.stop();
        runner->readTimer.stop();
        return;
    }
    qDebug().noquote() << "[Sync] Folder" << syncFolder << "as" << syncMachine;
    runner->watcher.addPath(syncFolder);
    // The first read and write wait for the first frame: the start is not held up by the folder.
    afterFirstFrame(this, [this] {
        // The folder may have been switched off between this call and the first frame.
        if (syncFolder.isEmpty()) return;
        startTask(readSyncFolder());
    });
}

QCoro::Task<> HomePageState::chooseSyncFolder(QPointer<QWidget> parent) {
    // The page can be closed while the folder dialog is open, so self is checked before any member
    // is used again. A dialog left without a choice changes nothing.
    QPointer<HomePageState> self(this);
    if (!m_services.fileChooser) co_return;
    const auto folder =
        co_await m_services.fileChooser->pickFolder(parent, AppLocale::t(QStringLiteral("syncChooseTitle")));
    if (!self || !folder) co_return;
    setSyncFolder(*folder);
}

// An empty folder turns sync off. The order matters: the key is stored first, then the state is
// reset and saved, and initSync last, because it takes both the folder and the state back from the
// store.
void HomePageState::setSyncFolder(const QString& folder) {
    PreferencesStore* store = m_services.store;
    if (!store) {
        showSnackBar(AppLocale::t(QStringLiteral("syncNoStore")), 3000);
        return;
    }
    // Stored absolute and tidied, so the comparison in initSync sees one spelling per folder: from
    // /home/u, "sync/./a/" becomes "/home/u/sync/a". Empty is kept apart, as absoluteFilePath
    // would not leave it empty.
    const QString chosen =
        folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!chosen.isEmpty() && !QFileInfo(chosen).isDir()) {
        showSnackBar(AppLocale::t(QStringLiteral("syncFolderMissing")).arg(QDir::toNativeSeparators(chosen)),
                     3000);
        return;
    }
    const auto refused = [](const QString& error) {
        if (!error.isEmpty()) qWarning().noquote() << "[Sync] Save error:" << error;
    };
    if (chosen.isEmpty())
        store->remove(QString::fromLatin1(kFolderKey), refused);
    else
        store->setString(QString::fromLatin1(kFolderKey), chosen, refused);
    // What was seen of the machines of another folder says nothing about this one; the games
    // removed here stay removed.
    const QMap<QString, qint64> removedGames = syncState.removedGames;
    syncState = SyncState();
    syncState.removedGames = removedGames;
    saveSyncState();
    initSync();
    if (!syncFolder.isEmpty()) {
        // The new folder gets our file at once, without the delay. A write still waiting on the
        // timer would only repeat this one, so it is stopped.
        auto* runner = runnerOf(m_sync);
        runner->writeTimer.stop();
        startTask(writeInBackground(this));
    }
    setState();
}

// One line per part, in this order: last sync, machines seen, skipped files, last error. The last
// two appear only when there is something to tell.
QString HomePageState::syncStatusText() const {
    if (syncFolder.isEmpty()) return AppLocale::t(QStringLiteral("syncOff"));
    QStringList parts;
    const QLocale locale(AppLocale::currentLanguage == QLatin1String("zh") ? QLocale::Chinese
                                                                           : QLocale::English);
    // lastSynced is 0 until a first merge succeeds; it is set by merging another file, not by
    // writing our own.
    if (syncState.lastSynced > 0)
        parts << AppLocale::t(QStringLiteral("syncLastSynced"))
                     .arg(locale.toString(QDateTime::fromMSecsSinceEpoch(syncState.lastSynced),
                                          QLocale::ShortFormat));
    else
        parts << AppLocale::t(QStringLiteral("syncNeverSynced"));
    QStringList machines = syncState.machines.keys();
    // An accepted conflict copy or older state must not make this machine show up among the
    // others.
    machines.removeAll(syncMachine);
    parts
        << (machines.isEmpty()
                ? AppLocale::t(QStringLiteral("syncNoMachines"))
                : AppLocale::t(QStringLiteral("syncMachinesSeen")).arg(machines.join(QStringLiteral(", "))));
    for (const QString& skipped : syncSkipped)
        parts << skipped;
    if (!syncState.lastError.isEmpty())
        parts << AppLocale::t(QStringLiteral("syncLastError")).arg(syncState.lastError);
    return parts.join(QLatin1Char('\n'));
}

// To be called for each local change of a game's progress. The new stamp follows from the game's
// previous one, or from an empty one for a game without. It is also what tells a running write or
// merge that this game moved and must not be overwritten.
void HomePageState::noteProgressChanged(const QString& gameId) {
    progressStamps.insert(gameId, progressStamps.value(gameId).next(nowMs(m_services), syncMachine));
    saveProgressStamps();
    scheduleSyncWrite();
}

// The time of removal is kept so that a merge does not bring the game back from another machine's
// file. Only an edit made after that time does.
void HomePageState::noteAddedGameRemoved(const QString& gameId) {
    syncState.removedGames.insert(gameId, nowMs(m_services));
    saveSyncState();
}

void HomePageState::saveProgressStamps() {
    PreferencesStore* store = m_services.store;
    if (!store) return;
    const auto refused = [](const QString& error) {
        if (!error.isEmpty()) qWarning().noquote() << "[Sync] Stamps save error:" << error;
    };
    // A failure can show in two ways, as false right away or later through the callback; both end
    // in the same log line.
    if (!store->setString(QString::fromLatin1(kStampsKey), encodeStamps(progressStamps), refused))
        refused(store->lastError());
}

void HomePageState::saveSyncState() {
    PreferencesStore* store = m_services.store;
    if (!store) return;
    const auto refused = [](const QString& error) {
        if (!error.isEmpty()) qWarning().noquote() << "[Sync] State save error:" << error;
    };
    if (!store->setString(QString::fromLatin1(kStateKey), encodeState(syncState), refused))
        refused(store->lastError());
}

void HomePageState::scheduleSyncWrite() {
    if (syncFolder.isEmpty() || !m_sync || m_disposed) return;
    auto* runner = runnerOf(m_sync);
    // Restarted by every change: written once the changes settle.
    runner->writeTimer.start();
}

void HomePageState::scheduleSyncRead() {
    if (syncFolder.isEmpty() || !m_sync || m_disposed) return;
    auto* runner = runnerOf(m_sync);
    // A read already pending is not pushed back. Otherwise a folder that keeps changing could hold
    // the read off for as long as the changes go on.
    if (!runner->readTimer.isActive()) runner->readTimer.start();
}

// Builds our file on a worker thread, writes it if its content differs, then takes over the stamps
// it carries. True means no error, also when nothing had to be written. False means sync is off,
// another write was running, or the write failed.
QCoro::Task<bool> HomePageState::writeSyncFile() {
    QPointer<HomePageState> self(this);
    if (syncFolder.isEmpty() || !m_sync || !m_services.store) co_return false;
    auto* runner = runnerOf(m_sync);
    if (runner->writing) {
        runner->writeAgain = true;
        co_return false;
    }
    runner->writing = true;
    // folder and stampsBefore are the picture at the start. After the wait they tell whether the
    // folder was switched and which stamps moved.
    const QString folder = syncFolder;
    const QString path = QDir(folder).filePath(fileNameFor(syncMachine));
    const Stamps stampsBefore = progressStamps;
    // All the window pays: a shared copy of the store and the small fields.
    QFuture<Written> writing = QtConcurrent::run(
        [stored = m_services.store->snapshot(), fields = smallDocumentFieldsOf(*this), machine = syncMachine,
         now = nowMs(m_services), version = appVersion, path, last = runner->writtenContent] {
            Written result;
            OwnFile file = buildOwnFile(stored, fields, machine, now, version);
            result.stamps = std::move(file.stamps);
            if (!file.error.isEmpty()) {
                result.error = file.error;
                return result;
            }
            result.content = file.contentHash;
            // Equal content is skipped only if the file is still there; one deleted from the
            // folder is written again.
            if (file.contentHash == last && QFileInfo::exists(path)) return result;
            // A missing folder, such as a drive that is not plugged in, is reported as an error of
            // its own before any writing is tried.
            if (!QFileInfo(QFileInfo(path).path()).isDir()) {
                result.error = QStringLiteral("the folder %1 is not there")
                                   .arg(QDir::toNativeSeparators(QFileInfo(path).path()));
                return result;
            }
            result.error = writeAtomically(path, file.bytes);
            result.wrote = result.error.isEmpty();
            return result;
        });
    const Written written = co_await writing;
    if (!self) co_return false;
    // Cleared before the folder is compared, so a switch of folders during the write cannot leave
    // the flag set and block later writes.
    runner->writing = false;
    bool ok = written.error.isEmpty();
    // After a switch the result speaks of the old folder, and neither its digest nor its error may
    // be recorded for the new one.
    if (folder == syncFolder) {
        // The stamps the file carries, for every game whose stamp did not change meanwhile.
        bool stampsChanged = false;
        // This runs even if the write failed, as the stamps describe the progress in the store and
        // not the file on disk.
        for (auto it = written.stamps.begin(); it != written.stamps.end(); ++it) {
            const auto before = stampsBefore.find(it.key());
            const auto now = progressStamps.find(it.key());
            // Untouched means absent both then and now, or present both times with the same change
            // and digest. If a game had stamp A at the start and noteProgressChanged made it B
            // during the write, the file's stamp is based on A and would undo B, so it is passed
            // over.
            const bool untouched = (before == stampsBefore.end() && now == progressStamps.end()) ||
                                   (before != stampsBefore.end() && now != progressStamps.end() &&
                                    before->sameChange(*now) && before->digest == now->digest);
            if (!untouched) continue;
            // Only a real difference is stored, which saves writing the stamps key after each
            // write that brings nothing new.
            if (now == progressStamps.end() || !now->sameChange(*it) || now->digest != it->digest) {
                progressStamps.insert(it.key(), *it);
                stampsChanged = true;
            }
        }
        if (stampsChanged) saveProgressStamps();
        if (ok) {
            runner->writtenContent = written.content;
            if (written.wrote) qDebug().noquote() << "[Sync] Wrote" << path;
            // A run that skipped the write as unchanged does not clear the last error; it takes a
            // write that reached the disk.
            if (!syncState.lastError.isEmpty() && written.wrote) {
                syncState.lastError.clear();
                saveSyncState();
                Q_EMIT syncStatusChanged();
            }
        } else {
            qWarning().noquote() << "[Sync] Write error:" << written.error;
            syncState.lastError = written.error;
            saveSyncState();
            Q_EMIT syncStatusChanged();
        }
    }
    // Goes through the timer instead of writing at once, so several changes made during this write
    // are gathered into one more.
    if (runner->writeAgain) {
        runner->writeAgain = false;
        scheduleSyncWrite();
    }
    co_return ok;
}

// The quit variant does everything on the calling thread and waits for nothing, since an event
// loop that is ending would not resume a coroutine. Errors go to the log only; the state is not
// updated.
void HomePageState::writeSyncFileAtQuit() {
    if (syncFolder.isEmpty() || !m_sync || !m_services.store) return;
    auto* runner = runnerOf(m_sync);
    runner->writeTimer.stop();
    const QString path = QDir(syncFolder).filePath(fileNameFor(syncMachine));
    OwnFile file = buildOwnFile(m_services.store->snapshot(), smallDocumentFieldsOf(*this), syncMachine,
                                nowMs(m_services), appVersion);
    if (!file.error.isEmpty()) {
        qWarning().noquote() << "[Sync] Write error at quit:" << file.error;
        return;
    }
    // The usual case at quit: nothing changed since the last write, so the disk is not touched.
    if (file.contentHash == runner->writtenContent && QFileInfo::exists(path)) return;
    const QString error = writeAtomically(path, file.bytes);
    if (error.isEmpty())
        qDebug().noquote() << "[Sync] Wrote" << path << "at quit";
    else
        qWarning().noquote() << "[Sync] Write error at quit:" << error;
}

// Lists and reads the folder on a worker, then merges the files one after another on the UI
// thread, with each plan made on a worker. After every wait the page may be gone or the folder
// switched, so both are checked before members are used.
QCoro::Task<> HomePageState::readSyncFolder() {
    QPointer<HomePageState> self(this);
    if (syncFolder.isEmpty() || !m_sync) co_return;
    auto* runner = runnerOf(m_sync);
    if (runner->reading) {
        runner->readAgain = true;
        co_return;
    }
    runner->reading = true;
    const QString folder = syncFolder;
    const QString own = fileNameFor(syncMachine);
    // Listing, reading and parsing on a worker thread; files unchanged since they were handled are
    // only listed.
    QFuture<std::shared_ptr<std::vector<Found>>> listing =
        QtConcurrent::run([folder, own, handled = runner->handled, accepted = runner->acceptedCopies] {
            auto found = std::make_shared<std::vector<Found>>();
            const QFileInfoList files =
                QDir(folder).entryInfoList({QStringLiteral("*.mox"), QStringLiteral("*.MOX")}, QDir::Files);
            for (const QFileInfo& info : files) {
                Found file;
                file.path = info.absoluteFilePath();
                file.name = info.fileName();
                file.kind = classify(file.name, own);
                if (file.kind == FileKind::Own || file.kind == FileKind::NotOurs) continue;
                const auto stamp = std::make_pair(info.size(), info.lastModified().toMSecsSinceEpoch());
                // Size and time must both match. A file of the same size with a newer time is read
                // again.
                if (handled.value(file.path) == stamp) {
                    file.unchanged = true;
                } else if (file.kind == FileKind::Machine || accepted.contains(file.path)) {
                    file.read = readMachineFile(file.path, kSettleMs);
                } else {
                    // A copy nobody has accepted is not opened. Its size and time are enough to
                    // mark it as handled and to ask about it.
                    file.read.size = stamp.first;
                    file.read.modified = stamp.second;
                }
                found->push_back(std::move(file));
            }
            return found;
        });
    const std::shared_ptr<std::vector<Found>> found = co_await listing;
    if (!self) co_return;
    runner = runnerOf(m_sync);
    // Still reading until the merges below are done: a read asked for meanwhile follows this one.
    const auto endRead = [this] { runnerOf(m_sync)->reading = false; };
    if (folder != syncFolder) {
        endRead();
        co_return;
    }
    // A missing folder and an empty one both give an empty list, so the folder itself is checked
    // to tell them apart.
    if (!QFileInfo(folder).isDir()) {
        syncState.lastError = AppLocale::t(QStringLiteral("syncFolderGone"));
        endRead();
        Q_EMIT syncStatusChanged();
        co_return;
    }
    bool retry = false;
    bool merged = false;
    QStringList toAsk;
    for (Found& file : *found) {
        // Done on every read, also for unchanged files: Qt stops watching a file once it is
        // removed or replaced, which is how many sync tools update one.
        if (!runner->watcher.files().contains(file.path)) runner->watcher.addPath(file.path);
        if (file.unchanged) continue;
        // The size and time as of the read, not as of now. If the file changes during the merge,
        // the next listing differs from this pair and the file is read again.
        const auto seenAs = std::make_pair(file.read.size, file.read.modified);
        const bool acceptedCopy =
            file.kind == FileKind::ConflictCopy && runner->acceptedCopies.contains(file.path);
        if (file.kind == FileKind::ConflictCopy && !acceptedCopy) {
            qDebug().noquote() << "[Sync] Conflict copy left alone:" << file.path;
            const QString note = AppLocale::t(QStringLiteral("syncSkippedConflict")).arg(file.name);
            // The same note can come up again when the copy changes; it is shown once.
            if (!syncSkipped.contains(note)) syncSkipped << note;
            runner->handled.insert(file.path, seenAs);
            toAsk << file.path;
            continue;
        }
        runner->acceptedCopies.remove(file.path);
        // The outcome decides about a retry. Unstable and unreadable files are not marked as
        // handled and are looked at again after kRetryMs, 2 seconds. Damaged, foreign and newer
        // ones are marked and stay skipped until their size or time changes. The continue
        // statements go on with the next file of the outer loop.
        switch (file.read.outcome) {
        case ReadFile::Outcome::Unstable:
            qDebug().noquote() << "[Sync] Not taken yet:" << file.path << "-" << file.read.detail;
            retry = true;
            continue;
        case ReadFile::Outcome::Unreadable:
            qWarning().noquote() << "[Sync] Cannot read" << file.path << "-" << file.read.detail;
            retry = true;
            continue;
        case ReadFile::Outcome::Damaged:
        case ReadFile::Outcome::NotSyncFile:
            qWarning().noquote() << "[Sync] Skipped" << file.path << "-" << file.read.detail;
            runner->handled.insert(file.path, seenAs);
            continue;
        case ReadFile::Outcome::Newer:
            qWarning().noquote() << "[Sync] Skipped" << file.path
                                 << "- written by a newer program:" << file.read.detail;
            if (const QString note = AppLocale::t(QStringLiteral("syncSkippedNewer"))
                                         .arg(file.name, file.read.version.isEmpty() ? QStringLiteral("?")
                                                                                     : file.read.version);
                !syncSkipped.contains(note))
                syncSkipped << note;
            runner->handled.insert(file.path, seenAs);
            continue;
        case ReadFile::Outcome::Ready:
            break;
        }
        // A regular file naming this machine, such as a renamed copy of our own, is no news from
        // elsewhere. An accepted conflict copy is let through, because it may well be a copy of
        // our own file.
        if (file.read.machine == syncMachine && !acceptedCopy) {
            qWarning().noquote() << "[Sync] Skipped" << file.path << "- it names this machine,"
                                 << syncMachine;
            runner->handled.insert(file.path, seenAs);
            continue;
        }
        // What the merge needs of this machine, copied small.
        LocalView local;
        // Taken anew for each file, so the plan for the second file already sees what the first
        // one brought.
        local.stamps = progressStamps;
        for (const auto& [gameId, storage] : localStorageCache().items()) {
            if (storage.is_object()) local.gamesWithStorage.insert(QString::fromStdString(gameId));
        }
        local.favorites = favorites;
        for (const auto& [gameId, note] : gameNotes().items()) {
            // An empty note counts as no note, which lets the other machine's text fill it.
            if (!(note.is_string() && note.get_ref<const std::string&>().empty()))
                local.gamesWithNotes.insert(QString::fromStdString(gameId));
        }
        local.seen = syncState.machines.value(file.read.machine);
        local.gameDir = m_services.gameDir;
        local.addedGames = addedGames;
        local.removedGames = syncState.removedGames;
        // The document is moved into the worker, hence the mutable lambda; file.read.document must
        // not be used afterwards. The plan comes back in a shared_ptr, so taking it from the
        // future copies a pointer and not the storages.
        QFuture<std::shared_ptr<std::variant<MergePlan, QString>>> planning = QtConcurrent::run(
            [document = std::move(file.read.document), local, now = nowMs(m_services)]() mutable {
                return std::make_shared<std::variant<MergePlan, QString>>(
                    planMerge(std::move(document), local, now));
            });
        const auto planned = co_await planning;
        if (!self) co_return;
        if (folder != syncFolder) {
            endRead();
            co_return;
        }
        runner = runnerOf(m_sync);
        // A file that cannot be merged is marked as handled too, or each read would fail on it
        // again.
        if (auto* error = std::get_if<QString>(planned.get())) {
            qWarning().noquote() << "[Sync] Skipped" << file.path << "-" << *error;
            runner->handled.insert(file.path, seenAs);
            continue;
        }
        MergePlan& plan = std::get<MergePlan>(*planned);
        // The stamps may have moved while the plan was worked out: a game changed here meanwhile is
        // left for the next read.
        const auto changedMeanwhile = [&](const TakenGame& taken) {
            // Compares the stamp the plan was based on with the present one. With none then and
            // one now, had is false and has is true, so the game counts as changed; with both
            // present, sameChange decides.
            const auto before = local.stamps.find(taken.gameId);
            const auto now = progressStamps.find(taken.gameId);
            const bool had = before != local.stamps.end();
            const bool has = now != progressStamps.end();
            return had != has || (had && !before->sameChange(*now));
        };
        std::erase_if(plan.taken, changedMeanwhile);
        QStringList conflicts;
        QStringList replaced;
        bool cleared = false;
        HomePageState::MemberTexts texts;
        // The versions kept before the merge cost the UI thread a little per game: kept in slices
        // short enough for the window to answer input between them.
        QElapsedTimer slice;
        slice.start();
        for (const TakenGame& taken : plan.taken) {
            // After 6 ms of work the coroutine sleeps for 0 ms, which returns to the event loop
            // and lets waiting input and painting run. Anything can happen in that gap, so the
            // page and the folder are checked again.
            if (slice.elapsed() >= 6) {
                co_await QCoro::sleepFor(std::chrono::milliseconds(0));
                if (!self) co_return;
                if (folder != syncFolder) {
                    endRead();
                    co_return;
                }
                slice.restart();
            }
            const std::string key = taken.gameId.toStdString();
            const auto current = localStorageCache().find(key);
            const bool haveCurrent = current != localStorageCache().end();
            // Changed on both sides: the local storage is kept under its own stamp as a replaced
            // version and the game is reported as a conflict. Otherwise the local one is merely
            // older and is kept without a notice. Versions take seconds, so a stamp of
            // 1700000000000 ms becomes 1700000000; without a stamp the present time is used.
            if (taken.concurrent && haveCurrent) {
                const Stamp mine = progressStamps.value(taken.gameId);
                progress::keepVersion(
                    *this, taken.gameId, *current, (mine.at > 0 ? mine.at : nowMs(m_services)) / 1000,
                    mine.machine.isEmpty() ? syncMachine : mine.machine, progress::Reason::Replaced);
                conflicts << taken.gameId;
            } else if (haveCurrent) {
                progress::keepCurrent(*this, taken.gameId, progress::Reason::BeforeMerge);
            }
        }
        runner = runnerOf(m_sync);
        // A game changed here while the versions were kept is left for the next read.
        std::erase_if(plan.taken, changedMeanwhile);
        // From here to the saves below there is no further wait, so the games that passed the
        // second check cannot change before they are replaced.
        for (const TakenGame& taken : plan.taken) {
            // A null storage means the game was cleared on the other machine. It has no text to
            // pass on, so a single one sends the whole batch through changeLocalStorageCache
            // instead.
            if (taken.storage.is_null())
                cleared = true;
            else
                texts.emplace_back(taken.gameId.toStdString(), taken.text);
            replaced << taken.gameId;
        }
        // The reverse case: our storage stays, and the other machine's is kept as a version under
        // that machine's name, so neither side's progress is lost.
        for (const LostGame& lost : plan.lost) {
            progress::keepVersion(*this, lost.gameId, lost.storage,
                                  (lost.stamp.at > 0 ? lost.stamp.at : nowMs(m_services)) / 1000,
                                  lost.stamp.machine, progress::Reason::Replaced);
            conflicts << lost.gameId;
        }
        if (!plan.taken.empty()) {
            // Both calls give the cache to be edited. The entries are moved out of the plan below,
            // so taken.storage is used up after this loop, while taken.stamp and the ids remain
            // usable.
            Json& cache = cleared ? changeLocalStorageCache() : changeLocalStorageMembers(std::move(texts));
            for (TakenGame& taken : plan.taken) {
                if (taken.storage.is_null())
                    cache.erase(taken.gameId.toStdString());
                else
                    cache[taken.gameId.toStdString()] = std::move(taken.storage);
                // The game gets the stamp from the plan, not a new local one. Calling
                // noteProgressChanged here would make the merge look like a change made on this
                // machine.
                progressStamps.insert(taken.gameId, taken.stamp);
            }
            saveLocalStorageCache();
            // Each game taken holds the merged storage from its next load on, the open one at once.
            replaceGamesStorage(*this, replaced);
            saveProgressStamps();
        }
        // Favorites are only added by a merge; one removed on another machine stays here.
        if (!plan.newFavorites.isEmpty()) {
            for (const QString& id : plan.newFavorites)
                favorites.insert(id);
            saveFavorites();
        }
        if (!plan.newNotes.empty()) {
            bool added = false;
            for (const auto& [id, text] : plan.newNotes) {
                // The user may have typed a note while the plan was made. The local text wins.
                if (!gameNote(id).isEmpty()) continue;
                changeGameNotes()[id.toStdString()] = text.toStdString();
                added = true;
            }
            if (added) saveGameNotes();
        }
        // Saved only when the merge brought something the history did not have.
        if (!plan.sessions.empty() && playHistory.merge(plan.sessions) > 0) savePlayHistory();
        if (!plan.newAddedGames.isEmpty() || !plan.editedAddedGames.isEmpty()) {
            // Checked again against the list as it is now: it may have changed while the plan was made.
            const QList<owngames::AddedGame> before = addedGames;
            for (const owngames::AddedGame& game : plan.newAddedGames) {
                // A game removed here returns only if it was edited later: removed at 5000, an
                // edit at 4000 leaves it out and one at 6000 brings it back. findAddedGame guards
                // against adding an id twice.
                const auto removed = syncState.removedGames.find(game.id);
                if (!findAddedGame(game.id) &&
                    (removed == syncState.removedGames.end() || game.editedAtMs() > *removed))
                    addedGames.append(game);
            }
            for (const owngames::AddedGame& game : plan.editedAddedGames) {
                for (owngames::AddedGame& entry : addedGames) {
                    // The newer edit wins, and on equal times the local entry stays.
                    if (entry.id == game.id && entry.editedAtMs() < game.editedAtMs()) entry = game;
                }
            }
            // The lists are compared as a whole, since the checks above may have turned down all
            // that the plan offered.
            if (addedGames != before) {
                if (saveAddedGames()) {
                    qDebug().noquote() << QStringLiteral("[Sync] Added games from %1: %2 new, %3 edited")
                                              .arg(plan.machine)
                                              .arg(addedGames.size() - before.size())
                                              .arg(plan.editedAddedGames.size());
                } else {
                    // A list that could not be saved is rolled back, so that memory and store
                    // agree.
                    addedGames = before;
                }
                publishAddedGames();
            }
        }
        // A conflict copy is no machine: what it held says nothing about what that machine saw.
        if (!acceptedCopy) syncState.machines.insert(plan.machine, plan.seen);
        if (acceptedCopy)
            syncSkipped.removeAll(AppLocale::t(QStringLiteral("syncSkippedConflict")).arg(file.name));
        syncState.lastSynced = nowMs(m_services);
        // Marked only now, after the merge. A read given up halfway because the folder was
        // switched leaves the file unmarked.
        runner->handled.insert(file.path, seenAs);
        merged = true;
        qDebug().noquote() << QStringLiteral("[Sync] Merged %1 (%2): %3 games taken, %4 kept over theirs")
                                  .arg(file.name, plan.machine)
                                  .arg(plan.taken.size())
                                  .arg(plan.lost.size());
        // One conflict gets a notice with a button to its game; several get just their number. The
        // button may be pressed up to 8 seconds later, so it holds the guarded pointer and its own
        // copy of the id.
        if (conflicts.size() == 1 && MainWindow::instance()) {
            // "View" opens the game's page, where its progress history lists the other version.
            MainWindow::instance()->showNotice(AppLocale::t(QStringLiteral("syncConflictOne"))
                                                   .arg(gameName(conflicts.first()), plan.machine),
                                               8000, AppLocale::t(QStringLiteral("syncConflictView")),
                                               [self, gameId = conflicts.first()] {
                                                   if (self) self->showGamePage(gameId);
                                               });
        } else if (!conflicts.isEmpty() && MainWindow::instance()) {
            showSnackBar(
                AppLocale::t(QStringLiteral("syncConflictMany")).arg(conflicts.size()).arg(plan.machine),
                8000);
        }
    }
    if (merged) {
        // A merge shows that the folder is back, so that error goes. Another one, such as a failed
        // write, stays until a write succeeds.
        if (syncState.lastError == AppLocale::t(QStringLiteral("syncFolderGone")))
            syncState.lastError.clear();
        saveSyncState();
        setState();
    }
    endRead();
    Q_EMIT syncStatusChanged();
    // Asked after endRead: a yes schedules a new read, which must not find this one still running.
    for (const QString& path : toAsk)
        startTask(askAboutConflictCopy(this, path));
    // The page is the context of the timer, so the retry is dropped if the page is destroyed
    // first.
    if (retry) QTimer::singleShot(kRetryMs, this, [this] { scheduleSyncRead(); });
    if (runner->readAgain) {
        runner->readAgain = false;
        scheduleSyncRead();
    }
    // Our own file follows what the merge brought, and is there from the start.
    scheduleSyncWrite();
}
