#pragma once

#include <QString>

#include <optional>

class QWebEngineProfile;

// One persistent web profile per game, so that two games never see each other's cookies or web
// storage even though every local game shares the file:// origin. Each profile keeps its data in
// its own folder under `<save-data>/web_profiles/` (see player/restore_marks.h). Profiles live until
// releaseAll(): the engine requires a profile to outlive every page that uses it.
namespace GameWebProfiles {

// The accepted languages of game pages for the launcher's language ("zh" or "en").
QString acceptLanguageFor(const QString& appLanguage);

// The profile of `gameId`, its accepted languages set from the launcher's current language. With an
// empty `saveDataDir` the profile keeps its data in memory only.
QWebEngineProfile* profileFor(const QString& saveDataDir, const std::optional<QString>& gameId);

// Deletes every profile. Call only after every game page is gone (at shutdown, or in tests).
void releaseAll();

} // namespace GameWebProfiles
