/*
 * Stacks the home page and the game page and shows the one that matches the controller's state.
 * Each change signal first syncs the game page, then picks the page.
 */
#include "player/game_page.h"

#include "catalog/home_page.h"
#include "shell/home_controller.h"

#include <QStackedWidget>
#include <QVBoxLayout>

GamePage::GamePage(HomePageState* state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("gamePage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void GamePage::sync() {
    // A game counts as open only with both the playing flag and an address; buildBody applies the
    // same test.
    const bool open = m_state->isPlaying && m_state->currentGameUrl.has_value();
    const QString gameId = m_state->currentGameId.value_or(QString());
    if (m_view && (!open || gameId != m_viewGameId)) {
        delete m_view;
        m_viewGameId.clear();
    }
}

void buildBody(HomePageState* state, QStackedWidget* body) {
    auto* home = new HomePage(state, body);
    auto* game = new GamePage(state, body);
    body->addWidget(home);
    body->addWidget(game);
    auto show = [state, body, home, game] {
        game->sync();
        const bool open = state->isPlaying && state->currentGameUrl.has_value();
        body->setCurrentWidget(open ? static_cast<QWidget*>(game) : home);
    };
    QObject::connect(state, &HomePageState::changed, body, show);
    // Sets the starting page, without waiting for a first change signal.
    show();
}
