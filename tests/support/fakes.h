#pragma once

// Fakes of the platform seams for gui and web tests. Each records what the application asked of it
// and lets the test fire the events the real service would deliver.

#include "platform/clock.h"
#include "platform/file_chooser.h"
#include "platform/tray_service.h"
#include "platform/url_opener.h"
#include "platform/window_manager.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <optional>

// Records every call as a short text ("show", "setAlwaysOnTop(true)", ...) in `calls` and keeps the
// window state the calls imply.
class FakeWindowManager : public WindowManager {
public:
    void addListener(WindowListener* listener) override;
    void removeListener(WindowListener* listener) override;
    void show() override;
    void focus() override;
    void hide() override;
    bool isVisible() const override { return visible; }
    void minimize() override;
    void maximize() override;
    void unmaximize() override;
    bool isMaximized() const override { return maximized; }
    void setFullScreen(bool on) override;
    bool isFullScreen() const override { return fullScreen; }
    void setAlwaysOnTop(bool onTop) override;
    void startDragging() override;
    bool isPreventClose() const override { return preventClose; }
    void destroy() override;

    // Delivers a system close request (title-bar close of the desktop, taskbar, Alt+F4).
    void fireWindowClose();
    // How often `call` was recorded.
    int count(const QString& call) const { return static_cast<int>(calls.count(call)); }

    QStringList calls;
    QList<WindowListener*> listeners;
    bool visible = true;
    bool minimized = false;
    bool maximized = false;
    bool fullScreen = false;
    bool alwaysOnTop = false;
    bool destroyed = false;
    bool preventClose = true;
};

// A tray that shows its icon when `available` (set it false for a desktop without a tray).
class FakeTray : public TrayService {
public:
    void addListener(TrayListener* listener) override;
    void removeListener(TrayListener* listener) override;
    bool setIcon(const QString& iconPath) override;
    void setToolTip(const QString& text) override { toolTip = text; }
    QList<TrayMenuItem> setContextMenu(const QList<TrayMenuItem>& items) override;
    QList<TrayMenuItem> contextMenu() const override { return menu; }
    void popUpContextMenu() override { ++popUpCount; }
    bool isShown() const override { return shown; }
    void destroy() override { shown = false; }

    void fireMouseDown();
    void fireRightMouseDown();
    void fireMenuItemClick(int id);
    // Fires the click of the menu item with `key`; fails the test (returns false) when there is none.
    bool chooseMenuItem(const QString& key);

    bool available = true;
    bool shown = false;
    QString iconPath;
    QString toolTip;
    QList<TrayMenuItem> menu;
    int popUpCount = 0;
    QList<TrayListener*> listeners;

private:
    int m_nextId = 1;
};

class FakeUrlOpener : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override {
        opened.append(url);
        return result;
    }
    QList<QUrl> opened;
    bool result = true;
};

// Answers the dialogs from `answers`, front first; an empty queue answers "cancelled".
class FakeFileChooser : public FileChooser {
public:
    struct Request {
        bool save = false;
        QString title;
        QString suggestedName;
        QStringList filters;
    };
    QCoro::Task<std::optional<QString>> pickOpenFile(QWidget* parent, QString title,
                                                     QStringList filters) override;
    QCoro::Task<std::optional<QString>> pickSaveFile(QWidget* parent, QString title, QString suggestedName,
                                                     QStringList filters) override;
    QCoro::Task<std::optional<QString>> pickFolder(QWidget* parent, QString title) override;

    std::deque<std::optional<QString>> answers;
    QList<Request> requests;

private:
    std::optional<QString> next();
};

// Time stands still until the test moves it.
class FakeClock : public Clock {
public:
    QDateTime now() const override { return current; }
    void set(const QDateTime& time) { current = time; }
    void advanceMs(qint64 ms) { current = current.addMSecs(ms); }
    QDateTime current = QDateTime(QDate(2024, 5, 1), QTime(12, 0));
};
