#pragma once

#include "desktop/web_runtime_check.h"
#include "player/game_web_engine_file.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class GameView;
class HomePageState;
class QWidget;

// What the launcher asks of the web engine, behind the player's seam. The game-view module
// (data/libgameview.so, built from player/web/) implements it; it is the only part of the program
// that links Qt WebEngine, and it is loaded when a game first needs it, so that the home, the
// dialogs, the tray and save files run without the engine or a GL context.
class GameWebEngine {
public:
    virtual ~GameWebEngine() = default;
    // The game page for the controller's current game (a GameWebView).
    virtual GameView* createGameView(HomePageState* state, QWidget* parent) = 0;
    // Starts the engine and the web profile of `gameId` without a page, so that the first page of
    // that game meets a running engine.
    virtual void warm(const QString& saveDataDir, const std::optional<QString>& gameId) = 0;
    // The one-time check that the runtime works (an invisible page, see web_runtime_probe.h).
    virtual QCoro::Task<WebRuntimeProbeResult> probeRuntime(std::chrono::milliseconds timeout) = 0;
    // Deletes every web profile: after the last page, before the application object goes.
    virtual void releaseProfiles() = 0;
};

// Loads the engine on the first call: makes the OpenGL context the engine shares with the window
// (the engine requires it before it loads), then loads the module. Null when the module cannot be
// loaded; gameWebEngineError() says why, and a failed load is not tried again in this run.
GameWebEngine* loadGameWebEngine();
// The engine when it is loaded, without loading it.
GameWebEngine* loadedGameWebEngine();
QString gameWebEngineError();

// The module's file beside the application module: <program folder>/data/<file>.
QString gameWebEngineModulePath(const QString& programDir);
