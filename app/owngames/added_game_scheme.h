#pragma once

// The web engine's side of the player's own games (in the game-view module): the program's scheme
// that serves an added game's files from its folder, one origin per game, and the guard that keeps
// a game off the network when its switch is off.

#include <QString>

class QWebEnginePage;
class QWebEngineProfile;

namespace owngames {

// Registers the scheme with the engine; before any profile exists.
void registerGameFilesScheme();
// Serves `mosslight://<id>/<path>` from `<saveDataDir>/games/<id>/<path>` in `profile`.
void installGameFilesScheme(QWebEngineProfile* profile, const QString& saveDataDir);
// Refuses every request of `page` that would leave the machine (http, https, ws, wss, ftp).
void keepPageOffline(QWebEnginePage* page);

} // namespace owngames
