/*
 * Shows the running game with its tools panel, floating button and touch keys, following the flags
 * in HomePageState. sync() is the way in: it drops a view that no longer fits, then builds a new
 * one at once if the engine is loaded, or puts up a loading cover. The cover's first paint, seen
 * in eventFilter(), queues buildView(). However sync() ends, syncTools() runs last, so the tools
 * match the view that is there by then.
 */
#include "player/game_screen.h"

#include "player/game_view.h"
#include "player/game_web_engine.h"
#include "player/loading_cover.h"
#include "shell/home_controller.h"
#include "tools/floating_tools_button.h"
#include "tools/game_tools_panel.h"
#include "tools/touch_keys_overlay.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kPanelMargin = 8;
constexpr int kPanelWidth = 320;
} // namespace

GameScreen::GameScreen(HomePageState* state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("gameScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Exists from the start, whereas the panel and the floating button are created when first
    // needed.
    m_touchKeys = new TouchKeysOverlay(state, this);
}

GameScreen::~GameScreen() {
    if (m_watchingClicks) qApp->removeEventFilter(this);
}

void GameScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTools();
}

void GameScreen::syncTools() {
    const bool open = m_state->isPlaying && m_state->currentGameUrl.has_value();
    const bool panelShown = open && m_state->gameToolsVisible;
    // Built at the first opening and then kept; closing only hides it.
    if (panelShown && !m_panel) {
        m_panelFrame = new QScrollArea(this);
        m_panelFrame->setObjectName(QStringLiteral("gameToolsFrame"));
        m_panelFrame->setFrameShape(QFrame::NoFrame);
        m_panelFrame->setWidgetResizable(true);
        m_panelFrame->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_panelFrame->setStyleSheet(
            QStringLiteral("QScrollArea#gameToolsFrame { background: transparent; }"));
        m_panelFrame->viewport()->setAutoFillBackground(false);
        m_panel = new GameToolsPanel(m_state, m_panelFrame);
        m_panelFrame->setWidget(m_panel);
        // The scroll area fills its widget's background; the panel paints its own rounded card.
        m_panel->setAutoFillBackground(false);
    }
    if (m_panelFrame) {
        // The keyboard goes back to the game, not to whatever comes next in the window.
        const bool hadFocus =
            m_panelFrame->isVisible() && m_panelFrame->isAncestorOf(window()->focusWidget());
        // Has to come before the frame is hidden, since hiding makes Qt move the focus on by
        // itself.
        if (!panelShown && hadFocus && m_view) m_view->setFocus(Qt::OtherFocusReason);
        m_panelFrame->setVisible(panelShown);
    }
    // A click on the game outside the panel closes it, as a pop-up would.
    if (panelShown != m_watchingClicks) {
        // The flag mirrors whether the filter is installed, so repeated syncs neither add nor
        // remove it twice. It sits on the application because a press goes to whichever child
        // widget is under the pointer.
        m_watchingClicks = panelShown;
        if (panelShown)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }
    const bool floating = open && m_state->mobileToolsEnabled && m_view;
    if (floating && !m_floating) m_floating = new FloatingToolsButton(m_state, this);
    if (m_floating) m_floating->setVisible(floating);
    // Follows the visibility changes above, because placeTools() skips tools that are hidden.
    placeTools();
    m_touchKeys->sync(open ? m_view.data() : nullptr, rect());
    if (m_floating && floating) m_floating->raise();
    // Raised last, so the panel lies above the floating button.
    if (m_panelFrame && panelShown) m_panelFrame->raise();
}

void GameScreen::placeTools() {
    // isVisibleTo() also holds while this screen itself is not yet shown, so the panel is placed
    // before it appears.
    if (m_panelFrame && m_panelFrame->isVisibleTo(this)) {
        QRect area = rect().adjusted(kPanelMargin, kPanelMargin, -kPanelMargin, -kPanelMargin);
        if (m_state->isRoundScreen) {
            // On a round screen only the square inside the circle is seen whole.
            const int side = static_cast<int>(std::min(width(), height()) / std::sqrt(2.0));
            // A 480 x 480 screen gives a side of 339; the margins no longer apply.
            area = QRect(0, 0, side, side);
            area.moveCenter(rect().center());
        }
        const int width = std::min(kPanelWidth, std::max(160, area.width()));
        const int wanted = m_panel->sizeHint().height() + 2;
        // The height follows the content but is at least 360, cut to the area: with 584 available,
        // content of 300 gives 360 and content of 900 gives 584, the rest being scrolled. The
        // floors of 40 here and 160 above keep the size positive when the margins use up a tiny
        // window.
        const int height = std::max(40, std::min(std::max(wanted, 360), area.height()));
        // QRect::right() is left + width - 1, hence the + 1: in a screen 800 wide the panel starts
        // at 472 and ends 8 short of the edge.
        m_panelFrame->setGeometry(area.right() + 1 - width, area.top(), width, height);
    }
    if (m_floating && m_floating->isVisibleTo(this)) m_floating->place();
    if (m_touchKeys && m_view) m_touchKeys->sync(m_view, rect());
}

void GameScreen::sync() {
    // The destructor runs syncTools() on each return path below, after the view has been dropped
    // or built.
    struct ToolsAfter {
        GameScreen* screen;
        ~ToolsAfter() { screen->syncTools(); }
    } toolsAfter{this};
    const bool open = m_state->isPlaying && m_state->currentGameUrl.has_value();
    const QString gameId = m_state->currentGameId.value_or(QString());
    if (m_view && (!open || gameId != m_viewGameId)) {
        // The test for an existing view further down relies on m_view reading as null once the
        // view is deleted.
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
        // Lets eventFilter() see the cover being painted, which is what sets off the build.
        m_waiting->installEventFilter(this);
        m_waiting->show();
    }
}

// Serves two purposes: closing the panel on a press over the game while it watches the
// application, and starting the engine once the loading cover paints.
bool GameScreen::eventFilter(QObject* watched, QEvent* event) {
    if (m_watchingClicks &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Widgets outside this screen, such as the title bar, and separate windows such as pop-ups
        // do not count as the game, so presses there go through untouched.
        const bool onGame = widget && widget->window() == window() && isAncestorOf(widget);
        const bool onTools =
            widget && ((m_panelFrame && (widget == m_panelFrame || m_panelFrame->isAncestorOf(widget))) ||
                       (m_floating && widget == m_floating));
        if (onGame && !onTools) {
            m_state->setGameToolsVisible(false);
            if (m_view) m_view->setFocus(Qt::MouseFocusReason);
            // The press is used up by closing the panel and does not reach the game.
            return true;
        }
        return false;
    }
    // The filter runs before the cover has drawn itself, so the build is queued to let this paint
    // finish. The flag keeps further paints from queuing a second one.
    if (watched == m_waiting && event->type() == QEvent::Paint && !m_buildPending) {
        m_buildPending = true;
        QTimer::singleShot(0, this, [this] {
            m_buildPending = false;
            // The game may have been closed, or a view built, before the timer fired.
            if (m_state->isPlaying && m_state->currentGameUrl && !m_view) buildView();
        });
    }
    return QWidget::eventFilter(watched, event);
}

void GameScreen::buildView() {
    // A new game id gets a new view: pages of two games never share one.
    m_view = m_state->buildGameWebView(this);
    if (m_waiting) {
        // The pointer is cleared at once, so sync() can put up a new cover before the old one is
        // really deleted.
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
            // Posted because buildView() can run inside sync(); the state change then starts after
            // that has returned.
            QTimer::singleShot(0, m_state, [state = QPointer<HomePageState>(m_state)] {
                if (state) state->setState();
            });
        }
        return;
    }
    // Remembered so that sync() can tell when another game has been chosen.
    m_viewGameId = m_state->currentGameId.value_or(QString());
    layout()->addWidget(m_view);
    connect(m_view, &GameView::pageFullScreenRequested, m_state, &HomePageState::setGameFullScreen);
    connect(m_view, &GameView::zoomWheel, m_state, &HomePageState::stepGameZoom);
    m_state->applyGameViewSettings();
}
