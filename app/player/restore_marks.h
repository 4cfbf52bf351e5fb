#pragma once

#include <QString>

#include <optional>

// Each game keeps its web storage in a web profile of its own, in the folder
// `<save-data>/web_profiles/<folder>/` (the profiles themselves live in the game-view module).
//
// Pending restores. The launcher's copy of a game's storage normally trails the game's own storage,
// so it is never written over it. When the copy changed without the game (an import replaced it, a
// reset emptied it), the game is marked, and its next load takes the launcher's copy instead of its
// own storage. The mark is a file in the game's profile folder, so it outlives the run; with an empty
// `saveDataDir` (profiles kept in memory) it is kept in memory. None of this needs the web engine: an
// import at the home screen marks games without loading it.
namespace RestoreMarks {

// Folder name for a game id: the id itself when it is a plain name, otherwise a digest of it, so an
// id can never reach outside the profiles folder.
QString profileFolderName(const std::optional<QString>& gameId);
// The profiles folder below the save-data folder.
QString profilesFolder(const QString& saveDataDir);

// Called for every profile made in this run, so that markAllPending() also reaches games whose
// storage lives in memory or whose folder is not written yet.
void noteProfile(const QString& saveDataDir, const QString& folder);

// Marking answers false when the mark could not be written.
bool markPending(const QString& saveDataDir, const QString& gameId);
// Marks every game that has storage of its own (a profile folder, or a profile made in this run).
bool markAllPending(const QString& saveDataDir);
bool isPending(const QString& saveDataDir, const QString& gameId);
void clearPending(const QString& saveDataDir, const QString& gameId);

} // namespace RestoreMarks
