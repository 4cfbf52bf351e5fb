// The game page behind the player's seam: the engine loaded on first use, and ahead of a game the
// user is about to open.

#include "common/detached_task.h"
#include "player/game_view.h"
#include "player/game_web_engine.h"
#include "shell/home_controller.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QTimer>

namespace {
constexpr int kRuntimeCheckDelayMs = 5000;
} // namespace

GameWebEngine* HomePageState::gameWebEngine() {
    const bool first = !loadedGameWebEngine() && gameWebEngineError().isEmpty();
    GameWebEngine* engine = loadGameWebEngine();
    if (!first) return engine;
    if (engine) {
        // The first load is the first moment the runtime can be checked without loading it at start.
        // Its invisible page would take the processor from the game page the user waits for: it
        // runs once that page has had time to show.
        QTimer::singleShot(kRuntimeCheckDelayMs, this, [this] { startTask(checkDesktopWebView()); });
    } else if (!m_disposed && rootWidget()) {
        showDesktopWebViewErrorDialog(gameWebEngineError());
    }
    return engine;
}

GameView* HomePageState::buildGameWebView(QWidget* parent) {
    if (!currentGameUrl) return nullptr;
    GameWebEngine* engine = gameWebEngine();
    return engine ? engine->createGameView(this, parent) : nullptr;
}

void HomePageState::warmGameWebEngine(const std::optional<QString>& gameId) {
    if (m_disposed || (loadedGameWebEngine() && m_warmedGames.contains(gameId.value_or(QString())))) return;
    // Only for a user looking at the window: never for a window hidden in the tray or minimized.
    const QWidget* root = rootWidget();
    if (!root || !root->isVisible() || root->isMinimized()) return;
    if (!gameWebEngineError().isEmpty()) return;
    const bool loadedBefore = loadedGameWebEngine() != nullptr;
    GameWebEngine* engine = gameWebEngine();
    if (!engine) return;
    m_warmedGames.insert(gameId.value_or(QString()));
    // The engine itself starts with the game's profile, on the next round of events: the window
    // answers in between.
    auto warmProfile = [self = QPointer<HomePageState>(this), engine, gameId] {
        if (!self || self->m_disposed) return;
        QElapsedTimer timer;
        timer.start();
        engine->warm(self->m_services.saveDataDir, gameId);
        qDebug().noquote() << QStringLiteral("[WebEngine] Profile of %1 started in %2 ms")
                                  .arg(gameId.value_or(QStringLiteral("no game")))
                                  .arg(timer.elapsed());
    };
    if (loadedBefore)
        warmProfile();
    else
        QTimer::singleShot(0, this, warmProfile);
    qDebug().noquote() << "[WebEngine] Warming for " + gameId.value_or(QStringLiteral("a game"));
}
