#include "player/game_screen.h"

#include "player/game_web_view.h"
#include "shell/home_controller.h"

#include <QStackedWidget>
#include <QVBoxLayout>

GameScreen::GameScreen(HomePageState* state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("gameScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void GameScreen::sync() {
    const bool open = m_state->isPlaying && m_state->currentGameUrl.has_value();
    const QString gameId = m_state->currentGameId.value_or(QString());
    if (m_view && (!open || gameId != m_viewGameId)) {
        delete m_view;
        m_viewGameId.clear();
    }
    if (open && !m_view) {
        // A new game id gets a new view: pages of two games never share one.
        m_view = m_state->buildGameWebView(this);
        m_viewGameId = gameId;
        if (m_view) layout()->addWidget(m_view);
    }
}
