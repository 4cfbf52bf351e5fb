#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

// Receives the window manager's events. Only the close request matters to the launcher.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void onWindowClose() {}
};

// The frameless top-level window as the application sees it. The Qt implementation drives the real
// window; tests use a fake that records calls.
class WindowManager {
public:
    virtual ~WindowManager() = default;

    virtual void addListener(WindowListener* listener) = 0;
    virtual void removeListener(WindowListener* listener) = 0;

    virtual void show() = 0;
    virtual void focus() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    virtual void minimize() = 0;
    virtual void maximize() = 0;
    virtual void unmaximize() = 0;
    virtual bool isMaximized() const = 0;
    // Full screen on its display; leaving it puts back the size it had (maximized or not).
    virtual void setFullScreen(bool on) = 0;
    virtual bool isFullScreen() const = 0;
    virtual void setAlwaysOnTop(bool onTop) = 0;
    // Starts a system move of the window from the current mouse press.
    virtual void startDragging() = 0;
    // Whether a close request from the system is held back and reported to the listeners instead
    // of closing the window.
    virtual bool isPreventClose() const = 0;
    // Destroys the window; the program ends when it is gone.
    virtual void destroy() = 0;
};
