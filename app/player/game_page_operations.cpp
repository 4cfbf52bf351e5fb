#include "player/game_web_view.h"
#include "shell/home_controller.h"

GameWebView* HomePageState::buildGameWebView(QWidget* parent) {
    if (!currentGameUrl) return nullptr;
    return new GameWebView(this, parent);
}
