// Escape is the back action, application-wide.

#include "common/alert_dialog.h"
#include "desktop/dialog_dismissal.h"
#include "shell/home_controller.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

class EscapeListener : public QObject {
public:
    explicit EscapeListener(HomePageState* state) : QObject(state), m_state(state) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->isAutoRepeat()) return false;
        // A pop-up menu closes itself on Escape.
        if (QApplication::activePopupWidget()) return false;
        // A modal dialog owns Escape: one that may be dismissed closes as on a click outside it
        // (QDialog rejects on Escape); one that must be answered swallows the key.
        if (QWidget* modal = QApplication::activeModalWidget()) return !isDismissible(modal);
        // The alert dialogs live inside the root window rather than as windows of their own: the
        // top one gets the key wherever the focus is, and decides itself whether it closes.
        if (const QList<AlertDialog*> alerts = AlertDialog::openDialogs(); !alerts.isEmpty()) {
            if (m_forwarding) return false;
            m_forwarding = true;
            QCoreApplication::sendEvent(alerts.last(), event);
            m_forwarding = false;
            return true;
        }
        // In a game, Escape first closes the tools panel, then ends the laying out of the on-screen
        // keys, then leaves full screen (as a browser does); only then does it go back.
        if (m_state->isPlaying) {
            if (m_state->gameToolsVisible) {
                m_state->setGameToolsVisible(false);
                return true;
            }
            if (m_state->touchKeysEditing) {
                m_state->touchKeysEditing = false;
                m_state->setState();
                return true;
            }
            if (m_state->isGameFullScreen) {
                m_state->setGameFullScreen(false);
                return true;
            }
        }
        m_state->handleBack();
        return true;
    }

private:
    HomePageState* m_state;
    bool m_forwarding = false;
};

} // namespace

void HomePageState::initKeyListener() {
    if (m_keyListener || !qApp) return;
    m_keyListener = new EscapeListener(this);
    qApp->installEventFilter(m_keyListener);
}
