#pragma once

// The progress history of each game: earlier versions of a game's saved web storage, kept in the
// preferences store so that a game's progress can be put back after an import, a reset, a clear, a
// merge from another machine, or a day of play the user regrets. At most ten versions per game,
// and all games together within a size cap (the oldest versions go first). The versions are of
// this machine alone: they do not travel in save files, and an import or a reset keeps them.

#include "progress/version_history.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>

class HomePageState;
class PreferencesStore;

namespace progress {

using Json = nlohmann::ordered_json;

// This machine's name as the versions and the sync folder show it (the host name; a store key may
// override it).
QString thisMachine();
// The same, with the override the store of `state` holds ("machineName").
QString thisMachine(const HomePageState& state);

// Keeps `storage` (one game's saved web storage object, as in
// HomePageState::localStorageCache()[gameId]) as a version of `gameId`, changed at `changedAt` on
// `machine`. Keeps at most ten per game and a total size cap. Nothing when `storage` is no object,
// is empty, or equals the game's newest version.
void keepVersion(HomePageState& state, const QString& gameId, const Json& storage, qint64 changedAt,
                 const QString& machine, Reason reason);

// Keeps the game's current saved storage (nothing when it has none) before an operation replaces it.
void keepCurrent(HomePageState& state, const QString& gameId, Reason reason);
// The same for several games, written to the store once.
void keepCurrent(HomePageState& state, const QStringList& gameIds, Reason reason);

// The versions of `gameId`, newest first.
QList<Version> versionsOf(const HomePageState& state, const QString& gameId);

// Restores version `index` of versionsOf() (the current storage is kept first, as
// Reason::BeforeRestore); the open game's page, if it is this game, gets the restored storage as
// at a reload. False when there is no such version, it is damaged, or the program is closing.
QCoro::Task<bool> restoreVersion(HomePageState& state, const QString& gameId, int index);

// ---- For the controller's own operations ----
// A collection changed the game's storage: the first change of a local day keeps the storage as it
// was before it (`previous`, the state the last day of play ended with).
void collectionChanged(HomePageState& state, const QString& gameId, const Json& previous);
// A way to write the keys of this machine alone into a store again: the machine name as it is now,
// the versions as they are when it is called. An import or a reset takes it before it clears the
// store and calls it before its change commits.
std::function<bool(PreferencesStore&)> machineKeysWriter(HomePageState& state);
// The store keys that save files leave out.
const QStringList& machineKeys();
// Reads the stored history on a worker after the first frame, so that its first use (a game's page,
// the first collection of a game) does not read a large history on the UI thread.
void readAfterFirstFrame(HomePageState& state);
// The loaded history (read from the store at its first use when it is not read yet).
VersionHistory& history(const HomePageState& state);

} // namespace progress
