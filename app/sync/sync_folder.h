#pragma once

// The sync folder: a folder the user's own sync tool (Syncthing, a cloud drive, a network share)
// carries between machines. Each machine keeps one file of its own there, `<machine>.mox`, with
// everything a save file holds plus a small header, and reads the files of the others. This file
// holds the rules without widgets: the names of the files, the change stamp of each game's saved
// storage, reading a file that may be half written, building our own file, and working out what a
// merge of another machine's file changes. The controller's side is in sync_operations.cpp.

#include "common/json_object.h"
#include "common/ordered_set.h"
#include "history/play_history.h"
#include "savedata/data_document.h"
#include "settings/preferences_store.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace syncfolder {

// Store keys. The folder and what was seen of the other machines belong to this machine and never
// travel in a save file (nor does the machine's name, the progress history's key); the stamps travel
// with the storage they describe.
inline constexpr char kFolderKey[] = "syncFolder";
inline constexpr char kStateKey[] = "syncState";
inline constexpr char kStampsKey[] = "progressStamps";
// The header member of a machine's file: {"format", "machine", "writtenAt", "version"}.
inline constexpr char kHeaderMember[] = "_syncFile";
// The file layout this program writes and reads; a file with a larger number is left alone.
inline constexpr int kFormat = 1;

// The store keys that stay on this machine: a save file leaves them out, an import keeps them.
const QSet<QString>& machineLocalKeys();

// When and on which machine a game's saved storage last changed (milliseconds since 1970 UTC; 0:
// not known, older than any known time), and a digest of the storage as a save file carries it
// (empty: not worked out yet; kNoStorage: the storage was cleared). Two stamps name the same change
// when their time and machine agree; the digest tells this machine's own changes that came by
// another way than a collection (a restore, a clear, an import) when our file is next written.
// A change also names the change it was made on (`baseAt`, `baseMachine`): a machine that took
// another's progress and played on did not change the game concurrently with it.
struct Stamp {
    qint64 at = 0;
    QString machine;
    QString digest;
    qint64 baseAt = 0;
    QString baseMachine;
    bool sameChange(const Stamp& other) const { return at == other.at && machine == other.machine; }
    bool madeOn(const Stamp& other) const {
        return !baseMachine.isEmpty() && baseAt == other.at && baseMachine == other.machine;
    }
    // A new change here on top of this one.
    Stamp next(qint64 now, const QString& here, QString newDigest = {}) const {
        return Stamp{now, here, std::move(newDigest), at, machine};
    }
};
inline const QString kNoStorage = QStringLiteral("-");
// game id -> stamp
using Stamps = QMap<QString, Stamp>;
// `a` is the newer of the two: the later time, and on a tie the larger machine name, so that both
// machines pick the same winner.
bool isNewer(const Stamp& a, const Stamp& b);
// The stamps' store text and back; nothing when the text is not an object of {"at", "machine"}.
QString encodeStamps(const Stamps& stamps);
std::optional<Stamps> decodeStamps(const QString& text);
// The check an import makes of the member: nothing when it fits, else why not.
std::optional<QString> checkStampsMember(const Json& member);

// The file name of a machine's file: the name with every character that is not a letter, a digit,
// '-' or '_' replaced by '_', and ".mox".
QString fileNameFor(const QString& machine);
enum class FileKind { Own, Machine, ConflictCopy, NotOurs };
// What a file in the folder is. A sync tool's conflict copy ("x.sync-conflict-…", "x (conflicted
// copy …)", "x-conflict-…", "x (Case Conflict)") is never taken for a machine's file.
FileKind classify(const QString& fileName, const QString& ownFileName);

// What this machine saw of another one at the last merge: per game the stamp the other file had
// and the one this machine had after the merge. A later merge tells by them who changed what since.
struct SeenGame {
    Stamp remote;
    Stamp local;
};
struct SeenMachine {
    qint64 writtenAt = 0;
    qint64 mergedAt = 0;
    QMap<QString, SeenGame> games;
};
struct SyncState {
    qint64 lastSynced = 0;
    QString lastError;
    QMap<QString, SeenMachine> machines;
};
QString encodeState(const SyncState& state);
SyncState decodeState(const QString& text); // an unreadable text is an empty state

// Reading another machine's file.
struct ReadFile {
    enum class Outcome {
        Ready,       // parsed whole, stable, of a format we read
        Unstable,    // still changing (a sync tool writing it): try again later
        Unreadable,  // cannot be opened or read
        Damaged,     // no save file, or its document does not parse (half written, garbage)
        NotSyncFile, // a save file without the header: not a machine's file
        Newer,       // written by a newer program in a format we cannot read
    };
    Outcome outcome = Outcome::Unreadable;
    QString detail; // why, for the log
    Json document;  // Ready: the document, header included
    QString machine;
    qint64 writtenAt = 0;
    QString version; // the writer's program version (Newer: to say which)
    qint64 size = 0;
    qint64 modified = 0; // ms since 1970
};
// Reads and decodes `path`, then looks at it again after `settleMs`: the file is taken only when its
// size and time did not change meanwhile and it parses whole. For a worker thread.
ReadFile readMachineFile(const QString& path, int settleMs);

// Our own file from a copy of the store (the storage, notes and history come from the store's
// texts, so that the window pays nothing for copying them) and the small fields.
// The stamps are brought up to date on the way: a game whose storage differs from its stamp's
// digest changed here at `now`; a game without a stamp gets one of unknown time; a game whose
// storage is gone gets a stamp that says so.
struct OwnFile {
    QByteArray bytes;       // the file's content
    QByteArray contentHash; // of the document without the header: unchanged content, no write
    Stamps stamps;          // the stamps the file carries
    QString error;
};
OwnFile buildOwnFile(const PreferencesStore::Snapshot& stored, const DocumentFields& smallFields,
                     const QString& machine, qint64 now, const QString& version);
// The digest of one game's storage as a save file carries it.
QString storageDigest(const Json& exportedStorage);
// Writes `bytes` to `path` through a temporary file beside it that is renamed over the old one:
// a write cut short leaves the old file whole. `beforeCommit` runs after the bytes are written and
// before the rename (a test aborts there). An empty text on success, else the reason.
QString writeAtomically(const QString& path, const QByteArray& bytes,
                        const std::function<bool()>& beforeCommit = {});

// What merging another machine's file changes here, worked out on a worker thread.
struct LocalView {
    Stamps stamps;
    QSet<QString> gamesWithStorage;
    TextSet favorites;
    QSet<QString> gamesWithNotes; // games whose note is not empty
    SeenMachine seen;             // what the last merge of this machine saw (empty: never merged)
    QString gameDir;
};
struct TakenGame {
    QString gameId;
    Json storage;    // null: the other machine cleared the game's storage
    QByteArray text; // the storage's compact text, for the store
    Stamp stamp;
    bool concurrent = false; // this machine changed it too since it last saw the other one
};
struct LostGame {
    QString gameId;
    Json storage;
    Stamp stamp;
};
struct MergePlan {
    QString machine;
    std::vector<TakenGame> taken; // the other machine's storage wins
    std::vector<LostGame> lost;   // ours wins over a change the other made meanwhile
    QStringList newFavorites;
    std::vector<std::pair<QString, QString>> newNotes;
    std::vector<history::Session> sessions;
    SeenMachine seen; // what to remember of this merge
};
// The plan, or why the document does not fit (nothing changes then).
std::variant<MergePlan, QString> planMerge(Json document, const LocalView& local, qint64 now);

} // namespace syncfolder
