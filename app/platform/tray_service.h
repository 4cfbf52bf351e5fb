#pragma once

#include <QList>
#include <QString>

// Receives the tray icon's events.
class TrayListener {
public:
    virtual ~TrayListener() = default;
    virtual void onTrayIconMouseDown() {}
    virtual void onTrayIconRightMouseDown() {}
    virtual void onTrayMenuItemClick(const QString& key) { Q_UNUSED(key) }
};

struct TrayMenuItem {
    QString key;
    QString label;
};

// The system tray icon with its context menu.
class TrayService {
public:
    virtual ~TrayService() = default;
    virtual void addListener(TrayListener* listener) = 0;
    virtual void removeListener(TrayListener* listener) = 0;
    // Shows the icon; returns false where the desktop has no tray.
    virtual bool setIcon(const QString& iconPath) = 0;
    virtual void setToolTip(const QString& text) = 0;
    virtual void setContextMenu(const QList<TrayMenuItem>& items) = 0;
    virtual void popUpContextMenu() = 0;
    // True while the icon is actually visible in a tray.
    virtual bool isShown() const = 0;
    virtual void destroy() = 0;
};
