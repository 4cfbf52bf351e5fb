#pragma once

#include "platform/tray_service.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QIcon;
class QMenu;
class QSystemTrayIcon;

// TrayService over QSystemTrayIcon. The icon is shown only where the desktop has a tray; left and
// right presses on it and the chosen menu items go to the listeners. Nothing of the tray is made
// before the icon or the menu is first set.
class QtTrayService : public QObject, public TrayService {
    Q_OBJECT
public:
    // Asset paths ("assets/app_icon.ico") are looked up under `assetsRoot`, the folder that holds
    // the assets folder.
    explicit QtTrayService(const QString& assetsRoot = QString(), QObject* parent = nullptr);
    ~QtTrayService() override;

    void addListener(TrayListener* listener) override;
    void removeListener(TrayListener* listener) override;
    bool setIcon(const QString& iconPath) override;
    void setToolTip(const QString& text) override;
    QList<TrayMenuItem> setContextMenu(const QList<TrayMenuItem>& items) override;
    QList<TrayMenuItem> contextMenu() const override { return m_items; }
    void popUpContextMenu() override;
    bool isShown() const override;
    void destroy() override;

    // The icon of `iconPath`: a file path as it stands; an asset path ("assets/app_icon.ico") from
    // under `assetsRoot`, or, when the file is not there, from the copy built into the module.
    static QIcon iconFor(const QString& iconPath, const QString& assetsRoot = QString());

private:
    QSystemTrayIcon* icon();

    QString m_assetsRoot;
    QString m_toolTip;
    QSystemTrayIcon* m_icon = nullptr;
    QMenu* m_menu = nullptr;
    QList<TrayMenuItem> m_items;
    QList<TrayListener*> m_listeners;
    int m_nextId = 1;
};
