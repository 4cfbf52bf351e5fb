#pragma once

#include <QList>
#include <QString>

// Receives the tray icon's events. Menu items are reported by the id the tray service gave them.
class TrayListener {
public:
    virtual ~TrayListener() = default;
    virtual void onTrayIconMouseDown() {}
    virtual void onTrayIconRightMouseDown() {}
    virtual void onTrayMenuItemClick(int id) { Q_UNUSED(id) }
};

struct TrayMenuItem {
    // Assigned by the tray service when the menu is set; 0 before that.
    int id = 0;
    QString key;
    QString label;
    bool separator = false;
    bool disabled = false;
};

// The system tray icon with its context menu.
class TrayService {
public:
    virtual ~TrayService() = default;
    virtual void addListener(TrayListener* listener) = 0;
    virtual void removeListener(TrayListener* listener) = 0;
    // Sets the icon and shows it; returns false where the icon cannot be shown (no tray on this
    // desktop, unreadable icon file).
    virtual bool setIcon(const QString& iconPath) = 0;
    virtual void setToolTip(const QString& text) = 0;
    // Replaces the context menu. Returns the items with the ids they were given.
    virtual QList<TrayMenuItem> setContextMenu(const QList<TrayMenuItem>& items) = 0;
    virtual QList<TrayMenuItem> contextMenu() const = 0;
    virtual void popUpContextMenu() = 0;
    // True while the icon is actually visible in a tray.
    virtual bool isShown() const = 0;
    virtual void destroy() = 0;
};
