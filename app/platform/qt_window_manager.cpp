/*
 * Drives one top-level widget for the application and leaves the decision to close it to the
 * listeners. An event filter on the window stops its close events and reports them instead, until
 * destroy() sets the flag that lets them through. The window is held by a guarded pointer which is
 * tested before use, so calls made after the widget has gone do nothing to it and the queries
 * answer false.
 */
#include "platform/qt_window_manager.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

QtWindowManager::QtWindowManager(QWidget* window) : m_window(window) {
    window->installEventFilter(this);
}

void QtWindowManager::addListener(WindowListener* listener) {
    if (!m_listeners.contains(listener)) m_listeners.append(listener);
}

void QtWindowManager::removeListener(WindowListener* listener) {
    m_listeners.removeAll(listener);
}

void QtWindowManager::show() {
    if (!m_window) return;
    // A plain show() keeps the minimized state, so the window would stay out of sight.
    if (m_window->isMinimized()) m_window->showNormal();
    m_window->show();
}

void QtWindowManager::focus() {
    if (!m_window) return;
    m_window->raise();
    m_window->activateWindow();
}

void QtWindowManager::hide() {
    if (m_window) m_window->hide();
}

bool QtWindowManager::isVisible() const {
    return m_window && m_window->isVisible();
}

void QtWindowManager::minimize() {
    if (m_window) m_window->showMinimized();
}

void QtWindowManager::maximize() {
    if (m_window) m_window->showMaximized();
}

void QtWindowManager::unmaximize() {
    if (m_window) m_window->showNormal();
}

bool QtWindowManager::isMaximized() const {
    return m_window && m_window->isMaximized();
}

void QtWindowManager::setFullScreen(bool on) {
    // A repeated call with true has to stop here: showFullScreen() clears the maximized state, so
    // a second pass would record false and lose the state to return to.
    if (!m_window || m_window->isFullScreen() == on) return;
    if (on) {
        m_maximizedBeforeFullScreen = m_window->isMaximized();
        m_window->showFullScreen();
    } else if (m_maximizedBeforeFullScreen) {
        m_window->showMaximized();
    } else {
        m_window->showNormal();
    }
}

bool QtWindowManager::isFullScreen() const {
    return m_window && m_window->isFullScreen();
}

void QtWindowManager::setAlwaysOnTop(bool onTop) {
    if (!m_window) return;
    // Qt hides a window when one of its flags changes, so visibility is read first and put back
    // after; a hidden window stays hidden.
    const bool visible = m_window->isVisible();
    m_window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible) m_window->show();
}

void QtWindowManager::startDragging() {
    // The native handle is null until the window has been created.
    if (m_window && m_window->windowHandle()) m_window->windowHandle()->startSystemMove();
}

void QtWindowManager::destroy() {
    // Set before anything else so that a close event arriving from here on passes the filter.
    m_destroying = true;
    if (m_window) {
        m_window->hide();
        // The widget lives on until the event loop deletes it, so one of its own handlers may be
        // the caller.
        m_window->deleteLater();
    }
    QCoreApplication::exit(0);
}

void QtWindowManager::applyStartupGeometry() {
    if (!m_window) return;
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    m_window->setWindowState(Qt::WindowNoState);
    // 1280 x 720 and at least 400 x 300, both within the display: on a watch or another small screen
    // the window is the screen, and the device check sees its true shape.
    QSize size(1280, 720);
    QSize minimum(400, 300);
    if (screen) {
        const QSize available = screen->availableGeometry().size();
        // A display with 360 x 360 available gives a size of 360 x 360 and a minimum of 360 x 300.
        size = size.boundedTo(available);
        minimum = minimum.boundedTo(available);
    }
    m_window->setMinimumSize(minimum);
    m_window->resize(size);
    if (screen) {
        const QRect area = screen->availableGeometry();
        // With 1920 x 1040 available the offset is (320, 160); adding the area's corner keeps this
        // right on a screen that does not start at 0, 0.
        m_window->move(area.topLeft() +
                       QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2));
    }
    m_window->setWindowTitle(QStringLiteral("Mosslight"));
}

bool QtWindowManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Close && !m_destroying) {
        // The close button of a window manager or Alt+F4: the application decides.
        event->ignore();
        // Iterates over a copy, so a listener may add or remove listeners from its callback.
        const auto listeners = m_listeners;
        for (auto* listener : listeners)
            listener->onWindowClose();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
