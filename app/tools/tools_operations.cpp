// The game tools' operations on the controller: the panel, full screen, zoom and mute per game,
// notes, screenshots, restart, the on-screen keys and the keys that reach them from the keyboard.

#include "catalog/game_catalog.h"
#include "catalog/game_paths.h"
#include "common/alert_dialog.h"
#include "common/detached_task.h"
#include "player/game_view.h"
#include "settings/preferences_store.h"
#include "settings/settings_model.h"
#include "shell/app_locale.h"
#include "shell/app_paths.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"
#include "tools/screenshot_file.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QUrl>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>

namespace {
const QString kGameViewSettingsKey = QStringLiteral("gameViewSettings");
const QString kVirtualKeysKey = QStringLiteral("virtualKeys");

// Writes one key through `write` (a store setter given the refusal callback); a refusal, on the
// spot or by the disk later, goes to the console: the value stays in the running fields.
template <class Write> void writeKey(PreferencesStore* store, Write write) {
    // Without a store the change lives only in the running fields.
    if (!store) return;
    const auto refused = [](const QString& error) {
        if (!error.isEmpty()) qWarning().noquote() << "[GameTools] Save failed:" << error;
    };
    if (!write(*store, refused)) refused(store->lastError());
}

// The keys of the game tools while a game is open and nothing modal has the keyboard.
class ToolsKeys : public QObject {
public:
    // The state is also the parent, so Qt deletes the filter together with it.
    explicit ToolsKeys(HomePageState* state) : QObject(state), m_state(state) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Qt offers a key as ShortcutOverride before it sends the KeyPress, so both have to be
        // caught to keep it from going further.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
        if (!m_state->isPlaying || QApplication::activePopupWidget() || QApplication::activeModalWidget() ||
            !AlertDialog::openDialogs().isEmpty())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        std::function<void()> action;
        switch (key->key()) {
        case Qt::Key_F11:
            action = [this] { m_state->setGameFullScreen(!m_state->isGameFullScreen); };
            break;
        case Qt::Key_F12:
            action = [this] { startTask(m_state->takeGameScreenshot()); };
            break;
        case Qt::Key_Plus:
        // On many keyboards plus is the shifted "=", so Ctrl with the unshifted key zooms in as
        // well.
        case Qt::Key_Equal:
            // Without Ctrl the action stays empty, so plain "+", "-" and "0" are not taken and go
            // on to the game.
            if (ctrl) action = [this] { m_state->stepGameZoom(1); };
            break;
        case Qt::Key_Minus:
            if (ctrl) action = [this] { m_state->stepGameZoom(-1); };
            break;
        case Qt::Key_0:
            if (ctrl) action = [this] { m_state->setGameZoom(1.0); };
            break;
        default:
            break;
        }
        if (!action) return false;
        // The override is taken so that no shortcut and no page sees the key; the press acts once.
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) action();
        event->accept();
        return true;
    }

private:
    HomePageState* m_state;
};

// The display name from the catalog, else the bare id, else "game" when no game is open, so a
// screenshot has something to be named after.
QString currentGameName(const HomePageState& state) {
    const Game* game = state.currentGameId ? findGameById(*state.currentGameId) : nullptr;
    if (!game) return state.currentGameId.value_or(QStringLiteral("game"));
    return game->displayName();
}
} // namespace

void HomePageState::initToolsKeys() {
    // Keeps repeated calls to one filter and one connection to changed(). A call made before the
    // application object exists does nothing and can be repeated later.
    if (m_toolsKeys || !qApp) return;
    m_toolsKeys = new ToolsKeys(this);
    qApp->installEventFilter(m_toolsKeys);
    // Leaving the game leaves its full screen and closes its panel.
    connect(this, &HomePageState::changed, this, [this] {
        if (isPlaying) return;
        if (isGameFullScreen) setGameFullScreen(false);
        // Set directly: setGameToolsVisible() would announce another change from inside the
        // handling of this one.
        gameToolsVisible = false;
        touchKeysEditing = false;
    });
}

void HomePageState::setGameToolsVisible(bool visible) {
    if (gameToolsVisible == visible) return;
    gameToolsVisible = visible;
    setState();
}

void HomePageState::setGameFullScreen(bool on) {
    if (isGameFullScreen == on) return;
    // The flag changes before the window and the page are told, so a call that comes back here
    // with the same value stops at the check above.
    isGameFullScreen = on;
    if (m_services.windowManager) m_services.windowManager->setFullScreen(on);
    // Leaving full screen also ends the page's own; entering it asks nothing of the page.
    if (!on && webViewController) webViewController->exitPageFullScreen();
    setState();
}

viewsettings::GameViewSetting HomePageState::currentViewSetting() const {
    if (!currentGameId) return {};
    return viewsettings::settingFor(gameViewSettings, *currentGameId);
}

namespace {
// The settings of all games are written together as one JSON text under one key, not just the
// entry that changed.
void writeViewSettings(HomePageState& state) {
    writeKey(state.store(), [&](PreferencesStore& store, auto refused) {
        return store.setString(kGameViewSettingsKey, settings::jsonText(state.gameViewSettings), refused);
    });
}
} // namespace

void HomePageState::setGameZoom(double zoom) {
    if (!currentGameId) return;
    // Starts from the stored setting so that a zoom change keeps the mute. The clamped value is
    // the one stored, shown and written, so the three cannot differ.
    viewsettings::GameViewSetting setting = currentViewSetting();
    setting.zoom = viewsettings::clampZoom(zoom);
    viewsettings::setSettingFor(gameViewSettings, *currentGameId, setting);
    if (webViewController) webViewController->setZoom(setting.zoom);
    writeViewSettings(*this);
    setState();
}

void HomePageState::stepGameZoom(int direction) {
    // Steps from the stored zoom, not from what the view reports. With no game open setGameZoom()
    // returns at once.
    setGameZoom(viewsettings::stepZoom(currentViewSetting().zoom, direction));
}

void HomePageState::setGameMuted(bool muted) {
    if (!currentGameId) return;
    // Works like setGameZoom(): one field of the current setting is replaced and the zoom is kept.
    viewsettings::GameViewSetting setting = currentViewSetting();
    setting.muted = muted;
    viewsettings::setSettingFor(gameViewSettings, *currentGameId, setting);
    if (webViewController) webViewController->setMuted(muted);
    writeViewSettings(*this);
    setState();
}

// Brings a view in line with the stored zoom and mute. It writes and announces nothing; with no
// game open the view gets a default setting.
void HomePageState::applyGameViewSettings() {
    if (!webViewController) return;
    const viewsettings::GameViewSetting setting = currentViewSetting();
    webViewController->setZoom(setting.zoom);
    webViewController->setMuted(setting.muted);
}

QString HomePageState::gameNote(const QString& gameId) const {
    // A missing note and an entry that is not a string both read as empty.
    const auto note = m_gameNotes.find(gameId.toStdString());
    if (note == m_gameNotes.end() || !note->is_string()) return {};
    return QString::fromStdString(note->get<std::string>());
}

void HomePageState::setGameNote(const QString& gameId, const QString& text) {
    // Unchanged text is not written. As a missing note reads as empty, clearing the note of a game
    // that has none stops here too.
    if (gameId.isEmpty() || gameNote(gameId) == text) return;
    const std::string id = gameId.toStdString();
    Json& notes = changeGameNotesMembers({{id, QByteArray()}});
    // An empty note removes the game's entry instead of keeping an empty string.
    if (text.isEmpty())
        notes.erase(id);
    else
        notes[id] = text.toStdString();
    saveGameNotes();
}

QCoro::Task<> HomePageState::takeGameScreenshot() {
    // Taken before the await, because the controller can be destroyed while the worker runs.
    QPointer<HomePageState> self(this);
    if (!webViewController || !isPlaying) co_return;
    QElapsedTimer timer;
    timer.start();
    const QImage picture = webViewController->grabPicture();
    // Name, folder and time are fixed before the await, so the file is named after this game even
    // when the user leaves it during the save. The worker gets copies and touches neither the
    // controller nor the view.
    const QString name = currentGameName(*this);
    const QString dir = screenshots::folder();
    const QDateTime now = m_services.clock ? m_services.clock->now() : QDateTime::currentDateTime();
    qDebug().noquote() << QStringLiteral("[GameTools] Screenshot taken in %1 ms").arg(timer.elapsed());
    // The PNG is encoded and written on a worker: the window goes on meanwhile.
    // The future is kept in a variable: its result is read from it once the await resumes.
    QFuture<QString> saving = QtConcurrent::run([picture, dir, name, now] {
        QString failure;
        QString written = screenshots::save(picture, dir, name, now, &failure);
        // One string carries both outcomes: a failure is a line break followed by its reason,
        // which mid(1) takes out again below.
        return written.isEmpty() ? QStringLiteral("\n") + failure : written;
    });
    const QString path = co_await saving;
    // If the controller is gone, the save has still finished; only the notice and the log line are
    // lost.
    if (!self) co_return;
    auto* window = MainWindow::instance();
    if (path.startsWith(u'\n')) {
        qWarning().noquote() << "[GameTools] Screenshot failed:" << path.mid(1);
        if (window)
            window->showNotice(AppLocale::t(QStringLiteral("screenshotFailed")).arg(path.mid(1)), 4000,
                               0xFFF44336);
        co_return;
    }
    qDebug().noquote() << "[GameTools] Screenshot saved:" << path;
    if (window)
        window->showNotice(
            AppLocale::t(QStringLiteral("screenshotSaved")).arg(QDir::toNativeSeparators(path)), 5000,
            AppLocale::t(QStringLiteral("openFolder")), [self, dir] {
                // The button can be clicked long after this coroutine has ended, so the guarded
                // pointer is tested again.
                if (self) self->openOutside(QUrl::fromLocalFile(dir));
            });
}

void HomePageState::restartGame() {
    if (!webViewController || !isPlaying) return;
    qDebug().noquote() << "[GameTools] Restarting " + currentGameId.value_or(QString());
    // The new page runs from its start: nothing of the pause stays.
    isGamePaused = false;
    webViewController->reloadPage();
    setState();
}

QCoro::Task<> HomePageState::setGamePaused(bool paused) {
    if (paused)
        co_await pauseWebView();
    else
        co_await resumeWebView();
}

void HomePageState::setVirtualKeyboardEnabled(bool on) {
    if (virtualKeyboardEnabled == on) return;
    virtualKeyboardEnabled = on;
    // Turning the keys off ends a laying out without storing it; the overlay then drops the
    // unsaved positions.
    if (!on) touchKeysEditing = false;
    writeKey(store(), [on](PreferencesStore& store, auto refused) {
        return store.setBool(QStringLiteral("virtualKeyboardEnabled"), on, refused);
    });
    setState();
}

const std::optional<Json>& HomePageState::currentControlsDeclaration() const {
    static const std::optional<Json> none;
    if (!currentGameId) return none;
    // The cache holds one game. The outer optional tells whether a read was made, the inner one
    // whether it found anything, so a game without a declaration is not read again on each call.
    // The returned reference points into this cache, and its content changes when another game is
    // asked for.
    if (!m_controlsDeclaration || m_controlsDeclaration->gameId != *currentGameId) {
        ControlsDeclaration read{*currentGameId, std::nullopt};
        // Online games and ids the catalog does not know have no local page to read; they are
        // cached as having no declaration.
        if (const Game* game = findGameById(*currentGameId); game && !game->isOnline)
            read.declaration =
                gamecontrols::readDeclaration(localGamePagePath(getGameDir(), game->url, nativePathStyle()));
        m_controlsDeclaration = std::move(read);
    }
    return m_controlsDeclaration->declaration;
}

std::vector<TouchKey> HomePageState::currentTouchKeys() const {
    if (!currentGameId) return {};
    return gamecontrols::keysFor(virtualKeys, *currentGameId, currentControlsDeclaration(),
                                 AppLocale::currentLanguage);
}

void HomePageState::storeTouchKeys(const std::vector<TouchKey>& keys) {
    if (!currentGameId) return;
    gamecontrols::storeKeys(virtualKeys, *currentGameId, keys);
    writeKey(store(), [this](PreferencesStore& store, auto refused) {
        return store.setString(kVirtualKeysKey, settings::jsonText(virtualKeys), refused);
    });
    setState();
}

void HomePageState::resetTouchKeys() {
    // A reset is the storing of an empty layout, so it is written and announced like any other.
    // The overlay calls currentTouchKeys() afterwards to learn which keys to show.
    storeTouchKeys({});
}

void HomePageState::setMobileToolsOffset(QPointF offset) {
    // Unlike the setters above, this one calls no setState(): the new offset is stored but not
    // announced.
    mobileToolsOffset = offset;
    writeKey(store(), [offset](PreferencesStore& store, auto refused) {
        // If X is refused on the spot, Y is not tried.
        return store.setDouble(QStringLiteral("mobileToolsOffsetX"), offset.x(), refused) &&
               store.setDouble(QStringLiteral("mobileToolsOffsetY"), offset.y(), refused);
    });
}
