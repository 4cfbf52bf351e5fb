// Entry of the game-view module: the web engine's side of the player's seam.

#include "player/game_web_engine.h"
#include "player/web/game_web_profiles.h"
#include "player/web/game_web_view.h"
#include "player/web/web_runtime_probe.h"

#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>

namespace {

class ModuleEngine : public GameWebEngine {
public:
    GameView* createGameView(HomePageState* state, QWidget* parent) override { return new GameWebView(state, parent); }
    void warm(const QString& saveDataDir, const std::optional<QString>& gameId) override {
        // Any profile starts the engine; without a game, the engine's own one, which writes nothing.
        if (gameId)
            GameWebProfiles::profileFor(saveDataDir, gameId);
        else
            QWebEngineProfile::defaultProfile();
    }
    QCoro::Task<WebRuntimeProbeResult> probeRuntime(std::chrono::milliseconds timeout) override {
        return probeWebRuntime(timeout);
    }
    void releaseProfiles() override { GameWebProfiles::releaseAll(); }
};

// Game pages ask to close themselves through "custom:" addresses; the engine must know the scheme
// before it starts, or it hands such requests to the system. Registered as the module loads, before
// any profile exists.
void registerCustomScheme() {
    QWebEngineUrlScheme custom(QByteArrayLiteral("custom"));
    custom.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    QWebEngineUrlScheme::registerScheme(custom);
}
Q_CONSTRUCTOR_FUNCTION(registerCustomScheme)

} // namespace

extern "C" Q_DECL_EXPORT GameWebEngine* mosslight_game_web_engine() {
    static ModuleEngine engine;
    return &engine;
}
