// Entry of the game-view module: the web engine's side of the player's seam.

#include "owngames/added_game_scheme.h"
#include "player/game_web_engine.h"
#include "player/web/game_web_profiles.h"
#include "player/web/game_web_view.h"
#include "player/web/web_runtime_probe.h"

#include <QDebug>
#include <QQuickWindow>
#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>

namespace {

class ModuleEngine : public GameWebEngine {
public:
    GameView* createGameView(HomePageState* state, QWidget* parent) override {
        return new GameWebView(state, parent);
    }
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
    // The player's own games are served through a scheme of the program's.
    owngames::registerGameFilesScheme();
}
Q_CONSTRUCTOR_FUNCTION(registerCustomScheme)

// The hardware API Qt Quick draws with (its software renderer is told by the backend's name).
const char* graphicsApiName(QSGRendererInterface::GraphicsApi api) {
    switch (api) {
    case QSGRendererInterface::OpenGL:
        return "OpenGL";
    case QSGRendererInterface::Vulkan:
        return "Vulkan";
    case QSGRendererInterface::Direct3D11:
        return "Direct3D 11";
    case QSGRendererInterface::Metal:
        return "Metal";
    default:
        return "the default";
    }
}

} // namespace

// `drawPagesInSoftware` (see page_drawing.h) is decided by the program, which knows the OpenGL
// renderer; it takes effect because no page has been drawn yet when the module loads.
extern "C" Q_DECL_EXPORT GameWebEngine* mosslight_game_web_engine(bool drawPagesInSoftware) {
    static ModuleEngine engine;
    static const bool once = [drawPagesInSoftware] {
        if (drawPagesInSoftware) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // graphicsApi() still names the default API once the software renderer is chosen; the
        // backend's name tells.
        const bool software = QQuickWindow::sceneGraphBackend() == QLatin1String("software");
        qDebug().noquote() << QStringLiteral("[WebEngine] Game pages drawn with %1")
                                  .arg(QLatin1String(
                                      software ? "software" : graphicsApiName(QQuickWindow::graphicsApi())));
        return true;
    }();
    (void)once;
    return &engine;
}
