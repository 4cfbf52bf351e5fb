/*
 * Implements the recording doubles: what the application asks for lands in logs and plain fields
 * that the test reads, and the fire functions play the system's part by calling the registered
 * listeners. No native window, tray icon or dialog is involved. Dialog answers come from a queue
 * that the test fills beforehand.
 */
#include "support/fakes.h"

#include <QTest>

void FakeWindowManager::addListener(WindowListener* listener) {
    if (!listeners.contains(listener)) listeners.append(listener);
}

void FakeWindowManager::removeListener(WindowListener* listener) {
    listeners.removeAll(listener);
}

void FakeWindowManager::show() {
    calls << QStringLiteral("show");
    visible = true;
    minimized = false;
}

void FakeWindowManager::focus() {
    calls << QStringLiteral("focus");
}

void FakeWindowManager::hide() {
    calls << QStringLiteral("hide");
    visible = false;
}

// Leaves `visible` alone, so isVisible() can still say true for a minimized window; show() clears
// `minimized` again.
void FakeWindowManager::minimize() {
    calls << QStringLiteral("minimize");
    minimized = true;
}

void FakeWindowManager::maximize() {
    calls << QStringLiteral("maximize");
    maximized = true;
}

// Recorded under two names: setFullScreen(true) adds "fullScreen" and setFullScreen(false) adds
// "leaveFullScreen", so count() needs one of those texts.
void FakeWindowManager::setFullScreen(bool on) {
    calls << (on ? QStringLiteral("fullScreen") : QStringLiteral("leaveFullScreen"));
    fullScreen = on;
}

void FakeWindowManager::unmaximize() {
    calls << QStringLiteral("unmaximize");
    maximized = false;
}

void FakeWindowManager::setAlwaysOnTop(bool onTop) {
    calls
        << QStringLiteral("setAlwaysOnTop(%1)").arg(onTop ? QStringLiteral("true") : QStringLiteral("false"));
    alwaysOnTop = onTop;
}

void FakeWindowManager::startDragging() {
    calls << QStringLiteral("startDragging");
}

void FakeWindowManager::destroy() {
    calls << QStringLiteral("destroy");
    visible = false;
    destroyed = true;
}

void FakeWindowManager::fireWindowClose() {
    // Loops over a copy, because a listener may add or remove listeners while it handles the
    // event.
    const auto current = listeners;
    for (auto* listener : current)
        listener->onWindowClose();
}

void FakeTray::addListener(TrayListener* listener) {
    if (!listeners.contains(listener)) listeners.append(listener);
}

void FakeTray::removeListener(TrayListener* listener) {
    listeners.removeAll(listener);
}

bool FakeTray::setIcon(const QString& path) {
    iconPath = path;
    shown = available;
    return shown;
}

QList<TrayMenuItem> FakeTray::setContextMenu(const QList<TrayMenuItem>& items) {
    menu = items;
    // Ids run on across menus and replace those passed in: a first menu of three items gets 1 to
    // 3, the next starts at 4, so an old id matches nothing new.
    for (auto& item : menu)
        item.id = m_nextId++;
    return menu;
}

void FakeTray::fireMouseDown() {
    const auto current = listeners;
    for (auto* listener : current)
        listener->onTrayIconMouseDown();
}

void FakeTray::fireRightMouseDown() {
    const auto current = listeners;
    for (auto* listener : current)
        listener->onTrayIconRightMouseDown();
}

void FakeTray::fireMenuItemClick(int id) {
    const auto current = listeners;
    for (auto* listener : current)
        listener->onTrayMenuItemClick(id);
}

bool FakeTray::chooseMenuItem(const QString& key) {
    for (const auto& item : std::as_const(menu)) {
        if (item.key == key) {
            // Returns straight after the click, since a listener may set a new menu and `item`
            // would then refer into the old one.
            fireMenuItemClick(item.id);
            return true;
        }
    }
    qWarning("FakeTray: no menu item with key %s", qPrintable(key));
    return false;
}

// Gives nullopt both for an empty queue and for a queued nullopt, which is used up. With answers
// {"/a", nullopt}, three dialogs get "/a", cancelled, cancelled.
std::optional<QString> FakeFileChooser::next() {
    if (answers.empty()) return std::nullopt;
    const bool given = answers.front().has_value();
    const QString path = answers.front().value_or(QString());
    answers.pop_front();
    return given ? std::optional<QString>(path) : std::nullopt;
}

QCoro::Task<std::optional<QString>> FakeFileChooser::pickOpenFile(QWidget*, QString title,
                                                                  QStringList filters) {
    requests.append({false, title, QString(), filters});
    co_return next();
}

QCoro::Task<std::optional<QString>>
FakeFileChooser::pickSaveFile(QWidget*, QString title, QString suggestedName, QStringList filters) {
    requests.append({true, title, suggestedName, filters});
    co_return next();
}

QCoro::Task<std::optional<QString>> FakeFileChooser::pickFolder(QWidget*, QString title) {
    requests.append({false, title, {}, {}});
    co_return next();
}
