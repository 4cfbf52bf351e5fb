#include "player/game_screen.h"

#include "player/game_view.h"
#include "player/game_web_engine.h"
#include "player/loading_cover.h"
#include "shell/home_controller.h"

#include <QEvent>
#include <QTimer>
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
    if (!open && m_waiting) {
        delete m_waiting;
        m_waiting = nullptr;
    }
    if (!open || m_view) return;
    if (loadedGameWebEngine()) {
        buildView();
        return;
    }
    // The engine takes a moment to load: the game screen shows its loading state first, and the
    // engine loads once that has been painted.
    if (!m_waiting) {
        m_waiting = new LoadingCover(this);
        layout()->addWidget(m_waiting);
        m_waiting->installEventFilter(this);
        m_waiting->show();
    }
}

bool GameScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_waiting && event->type() == QEvent::Paint && !m_buildPending) {
        m_buildPending = true;
        QTimer::singleShot(0, this, [this] {
            m_buildPending = false;
            if (m_state->isPlaying && m_state->currentGameUrl && !m_view) buildView();
        });
    }
    return QWidget::eventFilter(watched, event);
}

void GameScreen::buildView() {
    // A new game id gets a new view: pages of two games never share one.
    m_view = m_state->buildGameWebView(this);
    if (m_waiting) {
        m_waiting->deleteLater();
        m_waiting = nullptr;
    }
    if (!m_view) {
        // The engine cannot load (its dialog says why): back to the home.
        if (m_state->isPlaying) {
            m_state->isPlaying = false;
            m_state->currentGameUrl.reset();
            m_state->isGameLoading = false;
            m_state->stopPlaySession();
            QTimer::singleShot(0, m_state, [state = QPointer<HomePageState>(m_state)] {
                if (state) state->setState();
            });
        }
        return;
    }
    m_viewGameId = m_state->currentGameId.value_or(QString());
    layout()->addWidget(m_view);
}
