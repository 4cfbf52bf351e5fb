/*
 * Puts an icon with a menu in the system tray and passes presses and menu choices to the
 * registered listeners. The menu is rebuilt as a whole by setContextMenu(), which numbers the
 * items; callers need the returned list to match an id reported later. Opening the menu is left to
 * a listener, which calls popUpContextMenu() after a secondary press.
 */
#include "platform/qt_tray_service.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

QtTrayService::QtTrayService(const QString& assetsRoot, QObject* parent)
    : QObject(parent), m_assetsRoot(assetsRoot) {
    m_icon = new QSystemTrayIcon(this);
    // A QMenu accepts only a widget as parent and this class is none, so the destructor deletes
    // it.
    m_menu = new QMenu;
    // QSystemTrayIcon reports a press of the primary button as Trigger; the context menu is
    // opened by the listener (popUpContextMenu), not by Qt, so both buttons reach the listeners.
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Iterating over a copy lets a callback add or remove listeners; such changes count from
        // the next event.
        const auto listeners = m_listeners;
        for (auto* listener : listeners) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                listener->onTrayIconMouseDown();
            else if (reason == QSystemTrayIcon::Context)
                listener->onTrayIconRightMouseDown();
        }
    });
}

QtTrayService::~QtTrayService() {
    delete m_menu;
}

void QtTrayService::addListener(TrayListener* listener) {
    if (!m_listeners.contains(listener)) m_listeners.append(listener);
}

void QtTrayService::removeListener(TrayListener* listener) {
    m_listeners.removeAll(listener);
}

QIcon QtTrayService::iconFor(const QString& iconPath, const QString& assetsRoot) {
    QString file = iconPath;
    if (QDir::isRelativePath(iconPath)) {
        // With root "/opt/app", "assets/app_icon.ico" becomes "/opt/app/assets/app_icon.ico". If
        // that is missing or the root is empty, ":/assets/app_icon.ico" is tried.
        file = assetsRoot.isEmpty() ? QString() : QDir(assetsRoot).filePath(iconPath);
        if (file.isEmpty() || !QFileInfo::exists(file)) file = QStringLiteral(":/") + iconPath;
    }
    return QFileInfo::exists(file) ? QIcon(file) : QIcon();
}

bool QtTrayService::setIcon(const QString& iconPath) {
    const QIcon icon = iconFor(iconPath, m_assetsRoot);
    if (icon.isNull() || !QSystemTrayIcon::isSystemTrayAvailable()) return false;
    m_icon->setIcon(icon);
    m_icon->show();
    return m_icon->isVisible();
}

void QtTrayService::setToolTip(const QString& text) {
    m_icon->setToolTip(text);
}

QList<TrayMenuItem> QtTrayService::setContextMenu(const QList<TrayMenuItem>& items) {
    m_menu->clear();
    m_items = items;
    for (auto& item : m_items) {
        // Numbering continues across menus: three items get 1 to 3, and the next three get 4 to 6,
        // so an old id cannot match a new item. Separators use up an id too.
        item.id = m_nextId++;
        if (item.separator) {
            m_menu->addSeparator();
            continue;
        }
        QAction* action = m_menu->addAction(item.label);
        action->setEnabled(!item.disabled);
        // Captured by value, because the item itself is replaced when the menu is set again.
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] {
            const auto listeners = m_listeners;
            for (auto* listener : listeners)
                listener->onTrayMenuItemClick(id);
        });
    }
    return m_items;
}

void QtTrayService::popUpContextMenu() {
    if (m_menu->isEmpty()) return;
    m_menu->popup(QCursor::pos());
    m_menu->activateWindow();
}

bool QtTrayService::isShown() const {
    // isVisible() alone reflects that the icon was shown, while the tray itself may have gone
    // since.
    return m_icon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayService::destroy() {
    m_icon->hide();
}
