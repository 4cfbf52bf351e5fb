// The game controllers' operations on the controller, and PadInput, which hears the pads and
// turns each press into what it means where the user is: a dialog (move among its controls,
// activate, cancel), the game tools panel (the same), a game (the game's keys and the pointer) or
// the home (the cards, the category chips, search, settings, recent games; pages in the watch
// layout).

#include "catalog/game_catalog.h"
#include "catalog/game_grid.h"
#include "catalog/game_paths.h"
#include "common/alert_dialog.h"
#include "input/pad_overlays.h"
#include "player/game_view.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/app_paths.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <cmath>
#include <map>
#include <set>

namespace {
// A direction held at home or in a dialog repeats after this long, then at this pace.
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 110;
// The pointer: how fast it goes at the stick's full travel, and the stick's dead centre.
constexpr double kPointerSpeed = 900.0; // px per second
constexpr double kStickDeadZone = 0.18;
constexpr int kPointerFrameMs = 16;
constexpr int kLegendMs = 3000;

bool isDirection(PadButton b) {
    return b == PadButton::Up || b == PadButton::Down || b == PadButton::Left || b == PadButton::Right;
}

void sendKeyTo(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(target, &release);
}

// The next (or previous) control of `scope` in the focus chain that takes the focus by Tab.
QWidget* nextControl(QWidget* scope, QWidget* from, bool forward) {
    QWidget* start = from && scope->isAncestorOf(from) ? from : scope;
    QWidget* w = start;
    for (int guard = 0; guard < 2000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start) return nullptr;
        if (w != scope && scope->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            return w;
    }
    return nullptr;
}
} // namespace

class PadInput : public QObject, public PadListener {
public:
    PadInput(HomePageState* state, GameControllers* pads) : QObject(state), m_state(state), m_pads(pads) {
        m_repeat.setSingleShot(true);
        connect(&m_repeat, &QTimer::timeout, this, [this] {
            m_repeat.start(kRepeatIntervalMs);
            navigate(m_repeatButton);
        });
        m_pointerTimer.setInterval(kPointerFrameMs);
        connect(&m_pointerTimer, &QTimer::timeout, this, &PadInput::movePointer);
        m_legendTimer.setSingleShot(true);
        connect(&m_legendTimer, &QTimer::timeout, this, [this] { syncOverlays(); });
        m_pads->setListener(this);
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { syncReading(); });
        connect(state, &HomePageState::changed, this, &PadInput::onStateChanged);
        // The window's own changes decide whether pads are read; any window or dialog shown over
        // the page takes the keys the pads hold there.
        qApp->installEventFilter(this);
        syncReading();
    }
    ~PadInput() override {
        m_pads->setListener(nullptr);
        m_pads->setReading(false);
    }

    void syncReading() {
        QWidget* root = m_state->rootWidget();
        const bool shown = root && root->isVisible() && !root->isMinimized();
        const bool on = shown && QGuiApplication::applicationState() == Qt::ApplicationActive;
        if (!on) releaseEverything();
        m_pads->setReading(on);
    }

    bool hasPads() const { return !m_pads->pads().empty(); }

    // PadListener
    void padsChanged() override {
        // Whatever a pad that went held was released by now; keys of no pad that is still there go.
        std::set<int> present;
        for (const auto& pad : m_pads->pads())
            present.insert(pad.id);
        for (auto it = m_held.begin(); it != m_held.end();)
            if (!present.count(it->first.first)) {
                releaseKey(it->second);
                it = m_held.erase(it);
            } else {
                ++it;
            }
        for (auto it = m_down.begin(); it != m_down.end();)
            it = present.count(it->first) ? std::next(it) : m_down.erase(it);
        if (!present.count(m_repeatPad)) m_repeat.stop();
        if (!hasPads()) m_stick = {};
        syncOverlays();
        m_state->setState();
    }

    void padButton(int pad, PadButton button, bool down) override {
        // Play with a pad is play: the active-time meter hears it like a key.
        if (!m_state->padsIgnored) m_state->historyInput();
        if (down)
            m_down.insert({pad, button});
        else
            m_down.erase({pad, button});
        if (!down && m_repeat.isActive() && m_repeatPad == pad && m_repeatButton == button) m_repeat.stop();
        if (m_state->padsIgnored) return;
        if (button == PadButton::Back) syncOverlays(); // the legend shows while Back is held
        if (down && (button == PadButton::Guide || isBackAndStart(pad, button))) {
            m_tapPending.erase({pad, int(PadButton::Back)});
            m_tapPending.erase({pad, int(PadButton::Start)});
            releaseGameKeys();
            if (dialogTarget())
                cancelDialog();
            else
                m_state->handleBack();
            return;
        }
        if (inGame()) {
            gameButton(pad, button, down);
            return;
        }
        // A dialog or the panel lies over the page: whatever the pads held there goes up, also a
        // button let go only now.
        releaseGameKeys();
        if (!down) return;
        if (isDirection(button)) {
            m_repeatPad = pad;
            m_repeatButton = button;
            m_repeat.start(kRepeatDelayMs);
        }
        navigate(button);
    }

    void padStick(int, double x, double y) override {
        m_stick = QPointF(x, y);
        if (!m_state->padsIgnored) m_state->historyInput();
        if (!m_state->padsIgnored && inGame() && m_mapping.pointer && stickActive()) {
            if (!m_pointerTimer.isActive()) {
                m_pointerClock.start();
                m_pointerTimer.start();
            }
            m_pointerShown = true;
            syncOverlays();
        }
    }

    // Every key a pad holds in the page goes up.
    void releaseGameKeys() {
        for (const auto& [button, key] : m_held)
            releaseKey(key);
        m_held.clear();
        if (m_mouseDown) clickAtPointer(false);
    }

    QPointF pointer() {
        placePointer();
        return m_pointer;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_state->rootWidget()) {
            if (event->type() == QEvent::Show && (!m_held.empty() || m_mouseDown) && !m_releaseCheckDue) {
                m_releaseCheckDue = true;
                QTimer::singleShot(0, this, [this] {
                    m_releaseCheckDue = false;
                    if (!inGame()) releaseGameKeys();
                });
            }
            return false;
        }
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            QTimer::singleShot(0, this, [this] { syncReading(); });
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool isBackAndStart(int pad, PadButton button) const {
        if (button != PadButton::Back && button != PadButton::Start) return false;
        return m_down.count({pad, PadButton::Back}) && m_down.count({pad, PadButton::Start});
    }

    bool inGame() const {
        return m_state->isPlaying && m_state->webViewController && !m_state->gameToolsVisible &&
               !dialogTarget();
    }

    // The dialog, pop-up or other window that has the user now; null at the home or in a game.
    QWidget* dialogTarget() const {
        if (QWidget* popup = QApplication::activePopupWidget()) return popup;
        if (QWidget* modal = QApplication::activeModalWidget()) return modal;
        const QList<AlertDialog*> open = AlertDialog::openDialogs();
        if (!open.isEmpty()) return open.last();
        QWidget* active = QApplication::activeWindow();
        if (active && active != m_state->rootWidget()) return active;
        return nullptr;
    }

    void releaseEverything() {
        releaseGameKeys();
        m_down.clear();
        m_repeat.stop();
        m_stick = {};
        m_pointerTimer.stop();
    }

    // ---- the game ----
    void onStateChanged() {
        GameView* view = m_state->isPlaying ? m_state->webViewController.data() : nullptr;
        if (view && view == m_view && m_mappingRevision != m_state->padMappingRevision) {
            // The user changed the game's keys: what the old keys hold goes up first.
            releaseGameKeys();
            m_mapping = m_state->currentPadMapping();
        }
        m_mappingRevision = m_state->padMappingRevision;
        if (view != m_view) {
            // The game closed or another opened: the keys of the old page are gone with it.
            m_held.clear();
            m_tapPending.clear();
            m_keyCount.clear();
            m_mouseDown = false;
            m_view = view;
            m_pointerShown = false;
            if (view) {
                m_mapping = m_state->currentPadMapping();
                m_pointerPlaced = false;
                m_legendDue = hasPads() && !m_state->padsIgnored;
            }
        }
        // The legend's time counts from when the page shows, not from when its loading began.
        if (m_legendDue && view && !m_state->isGameLoading) {
            m_legendDue = false;
            m_legendTimer.start(kLegendMs);
        }
        if (m_state->gameToolsVisible || m_state->padsIgnored) releaseGameKeys();
        syncOverlays();
    }

    void gameButton(int pad, PadButton button, bool down) {
        if (padmapping::clicks(m_mapping, button)) {
            if (down != m_mouseDown) clickAtPointer(down);
            return;
        }
        const auto id = std::make_pair(pad, int(button));
        if (button == PadButton::Back || button == PadButton::Start) {
            // Back and Start together go back: each presses its key only when let go alone, so the
            // chord never presses a game's restart or pause on the way.
            if (down) {
                m_tapPending.insert(id);
                return;
            }
            if (!m_tapPending.erase(id)) return;
            const QString& key = m_mapping.key(button);
            if (key.isEmpty() || !m_view) return;
            if (m_keyCount[key]++ == 0) m_view->sendKey(key, true);
            releaseKey(key);
            return;
        }
        if (down) {
            const QString& key = m_mapping.key(button);
            if (key.isEmpty() || m_held.count(id)) return;
            m_held[id] = key;
            if (m_keyCount[key]++ == 0 && m_view) m_view->sendKey(key, true);
        } else {
            const auto held = m_held.find(id);
            if (held == m_held.end()) return;
            const QString key = held->second;
            m_held.erase(held);
            releaseKey(key);
        }
    }

    void releaseKey(const QString& key) {
        auto count = m_keyCount.find(key);
        if (count == m_keyCount.end()) return;
        if (--count->second > 0) return;
        m_keyCount.erase(count);
        if (m_view) m_view->sendKey(key, false);
    }

    bool stickActive() const { return std::hypot(m_stick.x(), m_stick.y()) > kStickDeadZone; }

    // The pointer starts in the middle of the page, once the page has its size.
    void placePointer() {
        if (m_pointerPlaced || !m_view || m_view->width() <= 0) return;
        m_pointer = QPointF(m_view->width() / 2.0, m_view->height() / 2.0);
        m_pointerPlaced = true;
    }

    void movePointer() {
        if (!m_view || !stickActive() || m_state->padsIgnored) {
            m_pointerTimer.stop();
            return;
        }
        placePointer();
        const double seconds = std::min(m_pointerClock.restart(), qint64(100)) / 1000.0;
        // Gentle near the centre, fast at the edge: the speed grows with the square of the push.
        const double push = std::hypot(m_stick.x(), m_stick.y());
        const double scale = (push - kStickDeadZone) / (1.0 - kStickDeadZone);
        const double speed = kPointerSpeed * scale * scale / push;
        QPointF next = m_pointer + QPointF(m_stick.x(), m_stick.y()) * speed * seconds;
        next.setX(std::clamp(next.x(), 0.0, double(m_view->width() - 1)));
        next.setY(std::clamp(next.y(), 0.0, double(m_view->height() - 1)));
        m_pointer = next;
        syncOverlays();
        if (m_mouseDown) mouseEvent(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    }

    void mouseEvent(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
        if (!m_view) return;
        const QPoint at = m_pointer.toPoint();
        QWidget* target = m_view->childAt(at);
        if (!target) target = m_view;
        const QPointF local = target->mapFrom(m_view, QPointF(at));
        QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }

    void clickAtPointer(bool down) {
        placePointer();
        m_mouseDown = down;
        m_pointerShown = true;
        syncOverlays();
        if (down) {
            mouseEvent(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
            mouseEvent(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        } else {
            mouseEvent(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        }
    }

    void syncOverlays() {
        GameView* view = m_view;
        const bool active = view && !m_state->padsIgnored && hasPads() && !m_state->gameToolsVisible;
        if (view && (!m_pointerWidget || m_pointerWidget->parentWidget() != view)) {
            delete m_pointerWidget.data();
            delete m_legend.data();
            m_pointerWidget = new PadPointer(view);
            m_legend = new PadLegend(view);
        }
        if (m_pointerWidget) {
            const bool show = active && m_mapping.pointer && !m_mapping.readsPads && m_pointerShown;
            m_pointerWidget->pointAt(m_pointer);
            m_pointerWidget->setVisible(show);
            if (show) m_pointerWidget->raise();
        }
        if (m_legend) {
            const bool backHeld = std::any_of(m_down.begin(), m_down.end(),
                                              [](const auto& d) { return d.second == PadButton::Back; });
            const bool show = active && (m_legendTimer.isActive() || backHeld);
            if (show) {
                QStringList lines =
                    padmapping::legendLines(m_mapping, {AppLocale::t(QStringLiteral("padClick")),
                                                        AppLocale::t(QStringLiteral("padDpad")),
                                                        AppLocale::t(QStringLiteral("padArrowKeys"))});
                if (m_mapping.pointer)
                    lines << QStringLiteral("R  ") + AppLocale::t(QStringLiteral("padPointer"));
                if (m_mapping.readsPads) lines << AppLocale::t(QStringLiteral("padReadByGame"));
                lines << QStringLiteral("Guide / Back+Start  ") + AppLocale::t(QStringLiteral("padBack"));
                m_legend->setLines(AppLocale::t(QStringLiteral("padLegendTitle")), lines);
            }
            m_legend->setVisible(show);
        }
    }

    // ---- the home and the dialogs ----
    void navigate(PadButton button) {
        if (QWidget* dialog = dialogTarget()) {
            dialogButton(dialog, button);
            return;
        }
        if (m_state->isPlaying) {
            // The game tools panel: the same moves as in a dialog; B closes it.
            if (m_state->gameToolsVisible) {
                if (button == PadButton::B)
                    m_state->setGameToolsVisible(false);
                else if (QWidget* root = m_state->rootWidget())
                    if (QWidget* panel = root->findChild<QWidget*>(QStringLiteral("gameToolsPanel")))
                        dialogButton(panel, button);
            }
            return;
        }
        if (m_state->isWatchMode)
            watchButton(button);
        else
            homeButton(button);
    }

    void dialogButton(QWidget* dialog, PadButton button) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !dialog->isAncestorOf(focus)) focus = nullptr;
        // A pop-up (a menu, a list of choices) takes the keys it knows.
        if (dialog == QApplication::activePopupWidget()) {
            QWidget* target = focus ? focus : dialog;
            const int key = button == PadButton::Up      ? Qt::Key_Up
                            : button == PadButton::Down  ? Qt::Key_Down
                            : button == PadButton::Left  ? Qt::Key_Left
                            : button == PadButton::Right ? Qt::Key_Right
                            : button == PadButton::A     ? Qt::Key_Return
                            : button == PadButton::B     ? Qt::Key_Escape
                                                         : 0;
            if (key) sendKeyTo(target, key);
            return;
        }
        switch (button) {
        case PadButton::Up:
        case PadButton::Left:
        case PadButton::Down:
        case PadButton::Right: {
            const bool forward = button == PadButton::Down || button == PadButton::Right;
            if (QWidget* next = nextControl(dialog, focus, forward))
                next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
        case PadButton::A:
            if (!focus) {
                if (QWidget* first = nextControl(dialog, nullptr, true)) first->setFocus(Qt::TabFocusReason);
                return;
            }
            if (auto* control = qobject_cast<QAbstractButton*>(focus))
                control->click();
            else if (auto* box = qobject_cast<QComboBox*>(focus))
                box->showPopup();
            else
                sendKeyTo(focus, Qt::Key_Return);
            return;
        case PadButton::B:
            cancelDialog();
            return;
        default:
            return;
        }
    }

    void cancelDialog() {
        QWidget* dialog = dialogTarget();
        if (!dialog) return;
        QWidget* focus = QApplication::focusWidget();
        sendKeyTo(focus && dialog->isAncestorOf(focus) ? focus : dialog, Qt::Key_Escape);
    }

    GameGridView* grid() const {
        QWidget* root = m_state->rootWidget();
        if (!root) return nullptr;
        for (GameGridView* view : root->findChildren<GameGridView*>())
            if (view->isVisible()) return view;
        return nullptr;
    }

    void homeButton(PadButton button) {
        GameGridView* cards = grid();
        switch (button) {
        case PadButton::Up:
        case PadButton::Down:
        case PadButton::Left:
        case PadButton::Right: {
            if (!cards || cards->model()->rowCount() == 0) return;
            // The first press brings the focus ring onto the cards, where it was last.
            if (cards->window()->focusWidget() != cards) {
                cards->setFocus(Qt::TabFocusReason);
                if (!cards->currentIndex().isValid()) cards->setCurrentIndex(cards->model()->index(0, 0));
                cards->scrollTo(cards->currentIndex());
                return;
            }
            const int key = button == PadButton::Up     ? Qt::Key_Up
                            : button == PadButton::Down ? Qt::Key_Down
                            : button == PadButton::Left ? Qt::Key_Left
                                                        : Qt::Key_Right;
            sendKeyTo(cards, key);
            return;
        }
        case PadButton::A:
            if (QWidget* focus = QApplication::focusWidget(); focus && focus != cards)
                if (auto* control = qobject_cast<QAbstractButton*>(focus)) {
                    control->click();
                    return;
                }
            if (cards && cards->currentIndex().isValid()) sendKeyTo(cards, Qt::Key_Return);
            return;
        case PadButton::B:
            m_state->handleBack();
            return;
        case PadButton::X:
            // The favourite of the focused card (the menu key opens the game's page now).
            if (cards && cards->currentIndex().isValid() &&
                cards->currentIndex().row() < cards->gameModel()->rowCount())
                m_state->toggleFavorite(cards->gameModel()->gameAt(cards->currentIndex().row()).id);
            return;
        case PadButton::RightTrigger:
            // The focused game's page, as the keyboard's menu key opens it.
            if (cards && cards->currentIndex().isValid()) sendKeyTo(cards, Qt::Key_Menu);
            return;
        case PadButton::Y:
            m_state->showSearchDialog();
            return;
        case PadButton::LeftShoulder:
        case PadButton::RightShoulder:
            stepCategory(button == PadButton::RightShoulder ? 1 : -1);
            return;
        case PadButton::Start:
            m_state->showSettingsDialog();
            return;
        case PadButton::Back:
            m_state->showRecentGamesPage();
            return;
        default:
            return;
        }
    }

    void stepCategory(int step) {
        QStringList ids;
        for (const CategoryInfo& info : categoryList())
            if (!info.parent) ids << info.id;
        const int at = std::max(0, int(ids.indexOf(m_state->currentCategory)));
        const int next = (at + step + int(ids.size())) % int(ids.size());
        m_state->selectedCategories.clear();
        m_state->currentCategory = ids.at(next);
        m_state->setState();
    }

    void watchButton(PadButton button) {
        PageController* pager = m_state->watchPageController;
        const QList<Game> games = m_state->filteredGames();
        if (!pager || games.isEmpty()) return;
        const int page = std::clamp(pager->page, 0, int(games.size()) - 1);
        switch (button) {
        case PadButton::Left:
        case PadButton::Up:
            if (page > 0) pager->animateToPage(page - 1, 250);
            return;
        case PadButton::Right:
        case PadButton::Down:
            if (page + 1 < games.size()) pager->animateToPage(page + 1, 250);
            return;
        case PadButton::A:
            m_state->openGame(games.at(page));
            return;
        case PadButton::B:
            m_state->handleBack();
            return;
        default:
            return;
        }
    }

    HomePageState* m_state;
    GameControllers* m_pads;
    // Buttons held now, by pad.
    std::set<std::pair<int, PadButton>> m_down;
    QTimer m_repeat;
    int m_repeatPad = -1;
    PadButton m_repeatButton = PadButton::Up;
    bool m_releaseCheckDue = false;
    bool m_legendDue = false;
    // The running game's page, its mapping, and the keys the pads hold in it: (pad, button) -> key,
    // and how many buttons hold each key (two buttons on one key release it when both are up).
    QPointer<GameView> m_view;
    PadMapping m_mapping;
    quint64 m_mappingRevision = 0;
    std::map<std::pair<int, int>, QString> m_held;
    // Back or Start pressed in a game, their key pressed when let go alone (not as the back chord).
    std::set<std::pair<int, int>> m_tapPending;
    std::map<QString, int> m_keyCount;
    QPointF m_stick;
    QPointF m_pointer;
    bool m_pointerShown = false;
    bool m_pointerPlaced = false;
    bool m_mouseDown = false;
    QTimer m_pointerTimer;
    QElapsedTimer m_pointerClock;
    QTimer m_legendTimer;
    QPointer<PadPointer> m_pointerWidget;
    QPointer<PadLegend> m_legend;
};

void HomePageState::initPadInput() {
    if (m_padInput || !m_services.gameControllers || !qApp) return;
    m_padInput = new PadInput(this, m_services.gameControllers);
}

PadMapping HomePageState::currentPadMapping() const {
    if (!currentGameId) return padmapping::defaultMapping();
    const Game* game = findGameById(*currentGameId);
    PadMapping declared = padmapping::defaultMapping();
    if (game && !game->isOnline) declared = padmapping::fromDeclaration(currentControlsDeclaration());
    return padmapping::withUserKeys(std::move(declared), userPadMappings(), *currentGameId);
}

std::vector<GameControllers::Pad> HomePageState::connectedPads() const {
    if (!m_services.gameControllers) return {};
    return m_services.gameControllers->pads();
}

QPointF HomePageState::padPointer() const {
    auto* input = static_cast<PadInput*>(m_padInput);
    return input ? input->pointer() : QPointF();
}

void HomePageState::setPadsIgnored(bool ignored) {
    if (padsIgnored == ignored) return;
    padsIgnored = ignored;
    if (PreferencesStore* s = store()) {
        const auto refused = [](const QString& error) {
            if (!error.isEmpty()) qWarning().noquote() << "[Controllers] Save failed:" << error;
        };
        if (!s->setBool(QStringLiteral("padsIgnored"), ignored, refused)) refused(s->lastError());
    }
    setState();
}
