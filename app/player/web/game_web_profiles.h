#pragma once

#include <QString>

#include <optional>

class QWebEngineProfile;

// One persistent web profile per game, so that two games never see each other's cookies or web
// storage even though every local game shares the file:// origin. Each profile keeps its data in
// its own folder under `<save-data>/web_profiles/`. Profiles live until releaseGameWebProfiles():
// the engine requires a profile to outlive every page that uses it.
namespace GameWebProfiles {

// Folder name for a game id: the id itself when it is a plain name, otherwise a digest of it, so an
// id can never reach outside the profiles folder.
QString folderNameFor(const std::optional<QString>& gameId);

// The profile of `gameId`. With an empty `saveDataDir` the profile keeps its data in memory only.
QWebEngineProfile* profileFor(const QString& saveDataDir, const std::optional<QString>& gameId);

// Deletes every profile. Call only after every game page is gone (at shutdown, or in tests).
void releaseAll();

// Pending restores. The launcher's copy of a game's storage normally trails the game's own storage,
// so it is never written over it. When the copy changed without the game (an import replaced it, a
// reset emptied it), the game is marked, and its next load takes the launcher's copy instead of its
// own storage. The mark is a file in the game's profile folder, so it outlives the run; with an empty
// `saveDataDir` it is kept in memory. Marking answers false when the mark could not be written.
bool markRestorePending(const QString& saveDataDir, const QString& gameId);
// Marks every game that has storage of its own (a profile folder, or a profile made in this run).
bool markAllRestorePending(const QString& saveDataDir);
bool isRestorePending(const QString& saveDataDir, const QString& gameId);
void clearRestorePending(const QString& saveDataDir, const QString& gameId);

} // namespace GameWebProfiles
