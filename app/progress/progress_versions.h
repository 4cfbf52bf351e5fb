#pragma once

// The progress history of each game: earlier versions of a game's saved web storage, kept in the
// preferences store so that a game's progress can be put back after an import, a reset, a clear, a
// merge from another machine, or a day of play the user regrets. At most ten versions per game,
// and all games together within a size cap (the oldest versions go first).

#include <QList>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

class HomePageState;

namespace progress {

using Json = nlohmann::ordered_json;

// Why a version was kept.
enum class Reason { Daily, BeforeImport, BeforeMerge, BeforeReset, BeforeClear, BeforeRestore, Replaced };

struct Version {
    qint64 savedAt = 0; // when the storage was last changed, seconds since 1970-01-01 UTC
    QString machine;
    Reason reason = Reason::Daily;
    qint64 bytes = 0; // size of the storage's compact text
};

// This machine's name as the versions and the sync folder show it (the host name; a store key may
// override it).
QString thisMachine();

// Keeps `storage` (one game's saved web storage object, as in
// HomePageState::localStorageCache()[gameId]) as a version of `gameId`, changed at `changedAt` on
// `machine`. Keeps at most ten per game and a total size cap.
void keepVersion(HomePageState& state, const QString& gameId, const Json& storage, qint64 changedAt,
                 const QString& machine, Reason reason);

// Keeps the game's current saved storage (nothing when it has none) before an operation replaces it.
void keepCurrent(HomePageState& state, const QString& gameId, Reason reason);

// The versions of `gameId`, newest first.
QList<Version> versionsOf(const HomePageState& state, const QString& gameId);

// Restores version `index` of versionsOf() (the current storage is kept first, as
// Reason::BeforeRestore); the open game's page, if it is this game, gets the restored storage as
// at a reload. False when there is no such version or the store refused the change.
QCoro::Task<bool> restoreVersion(HomePageState& state, const QString& gameId, int index);

} // namespace progress
