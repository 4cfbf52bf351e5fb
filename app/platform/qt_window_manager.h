#pragma once

#include "platform/window_manager.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// WindowManager over the real frameless QWidget. Turns the window's close request into
// onWindowClose() for the listeners; the window only closes through destroy().
class QtWindowManager : public QObject, public WindowManager {
    Q_OBJECT
public:
    explicit QtWindowManager(QWidget* window);

    void addListener(WindowListener* listener) override;
    void removeListener(WindowListener* listener) override;
    void show() override;
    void focus() override;
    void hide() override;
    bool isVisible() const override;
    void minimize() override;
    void maximize() override;
    void unmaximize() override;
    bool isMaximized() const override;
    void setFullScreen(bool on) override;
    bool isFullScreen() const override;
    void setAlwaysOnTop(bool onTop) override;
    void startDragging() override;
    // Always true: the window's close request is always handed to the listeners.
    bool isPreventClose() const override { return true; }
    void destroy() override;

    // Sizes and centres the window as at start-up: 1280x720 logical pixels on the screen under the
    // mouse pointer (the primary screen when none contains it).
    void applyStartupGeometry();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    QList<WindowListener*> m_listeners;
    bool m_destroying = false;
    bool m_maximizedBeforeFullScreen = false;
};
