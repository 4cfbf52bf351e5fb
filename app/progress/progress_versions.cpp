// The controller's part of the progress history: which versions are kept when, the store's copy of
// them, and putting one back into the launcher's copy and the game's page.

#include "progress/progress_versions.h"

#include "common/detached_task.h"
#include "common/json_object.h"
#include "player/game_storage.h"
#include "player/game_view.h"
#include "player/restore_marks.h"
#include "progress/version_history.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QDebug>
#include <QFile>
#include <QPointer>
#include <QSysInfo>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>

namespace progress {

// What the controller holds of the history.
struct VersionStore {
    VersionHistory history;
    // The stored text could not be read and could not be set aside either: it is left in the store
    // and written back as it was by an import or a reset; the versions of this run stay in memory.
    bool writeBlocked = false;
    QByteArray damagedText;
    // The day each game's first collection was looked at in this run.
    QHash<QString, QDate> dailyChecked;
};

namespace {

QDateTime nowOf(const HomePageState& state) {
    const Clock* clock = state.services().clock;
    return clock ? clock->now() : QDateTime::currentDateTime();
}

void warn(const QString& text) {
    qWarning().noquote() << QStringLiteral("[Progress] ") + text;
}

VersionStore& storeOf(const HomePageState& state) {
    if (state.progressVersions) return *state.progressVersions;
    auto loaded = std::make_shared<VersionStore>();
    state.progressVersions = loaded;
    PreferencesStore* store = state.store();
    const auto stored = store ? store->getString(kStoreKey) : std::nullopt;
    if (!stored) return *loaded;
    const QByteArray text = stored->toUtf8();
    QString why;
    if (auto read = VersionHistory::fromStoreText(text, &why)) {
        loaded->history = std::move(*read);
        return *loaded;
    }
    // Nothing is lost: the damaged text is set aside in a file before new versions replace it; when
    // even that fails, the stored text stays as it is for this run.
    auto& self = const_cast<HomePageState&>(state);
    const QString aside =
        self.getMoxDirectory() +
        QStringLiteral("/progress-versions-damaged-%1.txt").arg(nowOf(state).toSecsSinceEpoch());
    QFile file(aside);
    const bool setAside = file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush();
    file.close();
    loaded->writeBlocked = !setAside;
    if (!setAside) loaded->damagedText = text;
    warn(QStringLiteral("Stored versions unreadable (%1); %2")
             .arg(why, setAside ? QStringLiteral("kept in ") + aside : QStringLiteral("left in the store")));
    QPointer<HomePageState> guard(&self);
    afterFirstFrame(&self, [guard, setAside, aside] {
        if (guard)
            guard->showSnackBar(setAside ? AppLocale::t(QStringLiteral("versionsDamagedKept")).arg(aside)
                                         : AppLocale::t(QStringLiteral("versionsDamagedLeft")),
                                8000);
    });
    return *loaded;
}

void save(HomePageState& state) {
    PreferencesStore* store = state.store();
    VersionStore& kept = storeOf(state);
    if (!store || kept.writeBlocked) return;
    const auto refused = [](const QString& error) {
        if (!error.isEmpty()) warn(QStringLiteral("Save error: ") + error);
    };
    if (!store->setText(kStoreKey, kept.history.storeText(), refused)) refused(store->lastError());
}

bool keep(HomePageState& state, const QString& gameId, const Json& storage, qint64 changedAt,
          const QString& machine, Reason reason) {
    if (gameId.isEmpty() || !storage.is_object() || storage.empty()) return false;
    const QByteArray text = compactJsonUtf8(storage);
    return storeOf(state).history.add(
        KeptVersion::make(gameId, changedAt, nowOf(state).toSecsSinceEpoch(), machine, reason, text));
}

// When the game's current storage last changed, as far as this machine knows: now while it is
// played, else the end of its last session.
qint64 changedAtOf(const HomePageState& state, const QString& gameId) {
    if (state.isPlaying && state.currentGameId == gameId) return nowOf(state).toSecsSinceEpoch();
    return state.playHistory.summaryOf(gameId).lastPlayed.value_or(nowOf(state).toSecsSinceEpoch());
}

bool keepCurrentOf(HomePageState& state, const QString& gameId, Reason reason) {
    const Json& cache = state.localStorageCache();
    const auto found = cache.find(gameId.toStdString());
    if (found == cache.end()) return false;
    return keep(state, gameId, *found, changedAtOf(state, gameId), thisMachine(state), reason);
}

} // namespace

QString thisMachine() {
    const QString host = QSysInfo::machineHostName();
    return host.isEmpty() ? QStringLiteral("localhost") : host;
}

QString thisMachine(const HomePageState& state) {
    if (const PreferencesStore* store = state.store()) {
        if (const auto name = store->getString(kMachineKey); name && !name->trimmed().isEmpty())
            return name->trimmed();
    }
    return thisMachine();
}

void readAfterFirstFrame(HomePageState& state) {
    QPointer<HomePageState> guard(&state);
    afterFirstFrame(&state, [guard] {
        PreferencesStore* store = guard ? guard->store() : nullptr;
        if (!store || guard->progressVersions) return;
        const auto stored = store->getString(kStoreKey);
        if (!stored) return;
        startTask([](QPointer<HomePageState> self, QString text) -> QCoro::Task<> {
            // Handed back behind a pointer: a future's result is copied on the way out.
            QFuture<std::shared_ptr<std::optional<VersionHistory>>> reading = QtConcurrent::run([text] {
                return std::make_shared<std::optional<VersionHistory>>(
                    VersionHistory::fromStoreText(text.toUtf8(), nullptr));
            });
            const auto read = co_await reading;
            // Read meanwhile (a version kept, a page opened), or written since: the copy in memory
            // is the one that counts.
            if (!self || self->progressVersions) co_return;
            PreferencesStore* current = self->store();
            const auto now = current ? current->getString(kStoreKey) : std::nullopt;
            if (!now || *now != text) co_return;
            if (!*read) {
                // Damaged: set aside and told as at any first use.
                storeOf(*self);
                co_return;
            }
            auto loaded = std::make_shared<VersionStore>();
            loaded->history = std::move(**read);
            self->progressVersions = std::move(loaded);
        }(guard, *stored));
    });
}

VersionHistory& history(const HomePageState& state) {
    return storeOf(state).history;
}

const QStringList& machineKeys() {
    static const QStringList keys{kStoreKey, kMachineKey};
    return keys;
}

void keepVersion(HomePageState& state, const QString& gameId, const Json& storage, qint64 changedAt,
                 const QString& machine, Reason reason) {
    if (keep(state, gameId, storage, changedAt, machine, reason)) save(state);
}

void keepCurrent(HomePageState& state, const QString& gameId, Reason reason) {
    if (keepCurrentOf(state, gameId, reason)) save(state);
}

void keepCurrent(HomePageState& state, const QStringList& gameIds, Reason reason) {
    bool kept = false;
    for (const QString& id : gameIds)
        kept = keepCurrentOf(state, id, reason) || kept;
    if (kept) save(state);
}

QList<Version> versionsOf(const HomePageState& state, const QString& gameId) {
    return storeOf(state).history.versionsOf(gameId);
}

void collectionChanged(HomePageState& state, const QString& gameId, const Json& previous) {
    if (!previous.is_object() || previous.empty()) return;
    VersionStore& store = storeOf(state);
    VersionHistory& kept = store.history;
    const QDate today = nowOf(state).date();
    if (store.dailyChecked.value(gameId) == today) return;
    store.dailyChecked.insert(gameId, today);
    if (kept.dailyKeptOn(gameId, today)) return;
    // The state the last day of play ended with (nothing when the game's newest version holds it
    // already).
    const QByteArray text = compactJsonUtf8(previous);
    const qint64 changedAt =
        state.playHistory.summaryOf(gameId).lastPlayed.value_or(nowOf(state).toSecsSinceEpoch());
    if (kept.add(KeptVersion::make(gameId, changedAt, nowOf(state).toSecsSinceEpoch(), thisMachine(state),
                                   Reason::Daily, text)))
        save(state);
}

std::function<bool(PreferencesStore&)> machineKeysWriter(HomePageState& state) {
    storeOf(state);
    // The name is taken now, before the store is cleared; the versions when they are written, so
    // that a version kept meanwhile (a collection while an import is written) is among them.
    const PreferencesStore* current = state.store();
    const auto name = current ? current->getString(kMachineKey) : std::nullopt;
    return [kept = state.progressVersions, name](PreferencesStore& store) {
        std::optional<JoinedText> versions;
        if (kept->writeBlocked)
            versions = JoinedText(kept->damagedText);
        else if (!kept->history.isEmpty())
            versions = kept->history.storeText();
        return (!versions || store.setText(kStoreKey, *versions)) &&
               (!name || store.setString(kMachineKey, *name));
    };
}

QCoro::Task<bool> restoreVersion(HomePageState& state, const QString& gameId, int index) {
    QPointer<HomePageState> self(&state);
    // Taken before anything is collected: a collection may keep a version and move the others on.
    const KeptVersion* found = storeOf(state).history.at(gameId, index);
    if (!found) co_return false;
    const KeptVersion version = *found;
    const bool open = state.isPlaying && state.currentGameId == gameId && state.webViewController;
    // What the game holds now is collected first: it is the version kept before the restore.
    if (open) {
        co_await state.flushGameStorage();
        if (!self) co_return false;
    }
    const QByteArrayView text = version.storage();
    std::optional<Json> storage = parseJson(std::string_view(text.data(), static_cast<size_t>(text.size())));
    if (!storage || !storage->is_object()) {
        warn(QStringLiteral("Version %1 of %2 is damaged").arg(index).arg(gameId));
        co_return false;
    }
    keepCurrent(state, gameId, Reason::BeforeRestore);
    const std::string key = gameId.toStdString();
    // The version's text is the member's compact text already: the cache's write encodes nothing.
    Json& cache = state.changeLocalStorageMembers({{key, text.toByteArray()}});
    JsonObjectBuilder merged(std::move(cache));
    merged[key] = std::move(*storage);
    cache = merged.take();
    state.saveLocalStorageCache();
    qDebug().noquote() << QStringLiteral("[Progress] Restored %1 to its version of %2")
                              .arg(gameId,
                                   QDateTime::fromSecsSinceEpoch(version.savedAt).toString(Qt::ISODate));
    const bool stillOpen = state.isPlaying && state.currentGameId == gameId && state.webViewController;
    if (!stillOpen) {
        replaceGamesStorage(state, {gameId});
        state.setState();
        co_return true;
    }
    // The page takes the version now, then loads again so that the game starts from it; the mark is
    // set again for the new load, in case the old page wrote its own state while it was leaving.
    const QString saveData = state.services().saveDataDir;
    RestoreMarks::markPending(saveData, gameId);
    co_await state.restoreLocalStorage();
    if (!self) co_return true;
    RestoreMarks::markPending(saveData, gameId);
    if (state.isPlaying && state.currentGameId == gameId && state.webViewController) state.restartGame();
    state.setState();
    co_return true;
}

} // namespace progress
