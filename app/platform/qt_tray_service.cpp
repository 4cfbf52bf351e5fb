#include "platform/qt_tray_service.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

QtTrayService::QtTrayService(const QString& assetsRoot, QObject* parent)
    : QObject(parent), m_assetsRoot(assetsRoot) {
}

// The icon and the menu are made when first used: making them asks the desktop about its tray and
// builds a widget, which the start-up does after the window's first frame.
QSystemTrayIcon* QtTrayService::icon() {
    if (m_icon) return m_icon;
    m_icon = new QSystemTrayIcon(this);
    m_icon->setToolTip(m_toolTip);
    // QSystemTrayIcon reports a press of the primary button as Trigger; the context menu is
    // opened by the listener (popUpContextMenu), not by Qt, so both buttons reach the listeners.
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        const auto listeners = m_listeners;
        for (auto* listener : listeners) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                listener->onTrayIconMouseDown();
            else if (reason == QSystemTrayIcon::Context)
                listener->onTrayIconRightMouseDown();
        }
    });
    return m_icon;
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
    // Where the desktop has no tray, the icon file is not even decoded.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
    const QIcon picture = iconFor(iconPath, m_assetsRoot);
    if (picture.isNull()) return false;
    icon()->setIcon(picture);
    m_icon->show();
    return m_icon->isVisible();
}

void QtTrayService::setToolTip(const QString& text) {
    m_toolTip = text;
    if (m_icon) m_icon->setToolTip(text);
}

QList<TrayMenuItem> QtTrayService::setContextMenu(const QList<TrayMenuItem>& items) {
    if (!m_menu) m_menu = new QMenu;
    m_menu->clear();
    m_items = items;
    for (auto& item : m_items) {
        item.id = m_nextId++;
        if (item.separator) {
            m_menu->addSeparator();
            continue;
        }
        QAction* action = m_menu->addAction(item.label);
        action->setEnabled(!item.disabled);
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
    if (!m_menu || m_menu->isEmpty()) return;
    m_menu->popup(QCursor::pos());
    m_menu->activateWindow();
}

bool QtTrayService::isShown() const {
    return m_icon && m_icon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayService::destroy() {
    if (m_icon) m_icon->hide();
}
