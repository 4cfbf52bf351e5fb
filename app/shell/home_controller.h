#pragma once

// HomePageState: the one controller of the application. It owns the state, the timers and the
// platform services; it paints nothing. Screen pieces (TitleBar, HomePage, GamePage, the dialogs)
// read its fields and call its operations, and re-read what they show on `changed()`.
//
// This header is the table of contents. Each group of operations is implemented in the folder of its
// subsystem (shell/, catalog/, player/, savedata/, settings/, desktop/, support/, compact/).

#include "catalog/game_catalog.h"
#include "common/json_object.h"
#include "common/ordered_set.h"
#include "history/active_time_meter.h"
#include "history/play_history.h"
#include "input/pad_mapping.h"
#include "owngames/added_games.h"
#include "platform/clock.h"
#include "platform/file_chooser.h"
#include "platform/game_controllers.h"
#include "platform/tray_service.h"
#include "platform/url_opener.h"
#include "platform/window_manager.h"
#include "settings/settings_model.h"
#include "settings/themes.h"
#include "support/update_manifest.h"
#include "sync/sync_folder.h"
#include "tools/game_controls.h"
#include "tools/view_settings.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariantAnimation>
#include <QtGlobal>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class PreferencesStore;
class ClickPlayer;
class QWidget;
class GameView;
class GameWebEngine;
class DataManagerDialog;
namespace progress {
struct VersionStore;
}

inline constexpr Argb kAccentColor = 0xFF667EEA;

// Scroll position of the home grid. The grid view follows it and reports user scrolling back into
// `offset`; animated jumps are requested through `animateTo`.
class ScrollController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    double offset = 0.0;
    // True while a grid view is attached and can scroll.
    bool hasClients = false;
    double maxExtent = 0.0;
    void jumpTo(double value) {
        offset = value;
        Q_EMIT jumpRequested(value);
    }
    void animateTo(double value, int durationMs) {
        offset = value;
        Q_EMIT animateRequested(value, durationMs);
    }
Q_SIGNALS:
    void jumpRequested(double offset);
    void animateRequested(double offset, int durationMs);
};

// Page index of the watch layout's pager.
class PageController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    int page = 0;
    // True while a pager is attached.
    bool hasClients = false;
    void jumpToPage(int value) {
        page = value;
        Q_EMIT jumpRequested(value);
    }
    void animateToPage(int value, int durationMs) {
        page = value;
        Q_EMIT animateRequested(value, durationMs);
    }
Q_SIGNALS:
    void jumpRequested(int page);
    void animateRequested(int page, int durationMs);
};

// The platform services the controller uses; owned by whoever creates the controller (the module
// entry, or a test with fakes). `store` may be null when the preferences store could not be opened.
struct PlatformServices {
    WindowManager* windowManager = nullptr;
    TrayService* tray = nullptr;
    UrlOpener* urlOpener = nullptr;
    FileChooser* fileChooser = nullptr;
    Clock* clock = nullptr;
    // The game controllers; null: no pad is read.
    GameControllers* gameControllers = nullptr;
    PreferencesStore* store = nullptr;
    // Folder of the running program (the games/ folder and data/ lie beside it).
    QString gameDir;
    // Folder for user data: the store, backgrounds, web profiles.
    QString saveDataDir;
    // The published version manifest. Empty: no update checks are made (tests that serve none).
    QUrl updateManifestUrl;
};

class HomePageState : public QObject, public WindowListener, public TrayListener {
    Q_OBJECT
public:
    HomePageState(PlatformServices services, std::optional<QString> launchSaveFilePath,
                  QObject* parent = nullptr);
    ~HomePageState() override;

    const PlatformServices& services() const { return m_services; }
    // The services can be completed after construction (the window manager needs the window, the
    // window needs the controller); call before initState().
    void setServices(PlatformServices services) { m_services = std::move(services); }
    PreferencesStore* store() const { return m_services.store; }
    const std::optional<QString>& launchSaveFilePath() const { return m_launchSaveFilePath; }

    // ---- Lifecycle (shell/home_controller.cpp) ----
    void initState();
    void dispose();
    // Asks every view to re-read the fields.
    void setState() { Q_EMIT changed(); }
    // The root window the controller's dialogs and notices attach to (null before the UI exists).
    QWidget* rootWidget() const;

    // ---- Fields, in the order of the state table ----
    bool isAlwaysOnTop = false;
    bool isMaximized = false;
    bool soundEnabled = true;
    bool isGameLoading = false;
    ClickPlayer* clickPlayer = nullptr;
    QTimer* versionCheckTimer = nullptr;
    QString appVersion = QStringLiteral("1.1.2");
    QString theme = QStringLiteral("default");
    Argb customThemeColor = kAccentColor;
    QString latestVersion;
    QString ignoredVersion;
    bool hasUpdate = false;
    bool watchModeDialogShown = false;
    bool isCheckingUpdate = false;
    qint64 lastGameIndex = 0;
    double lastScrollOffset = 0.0;
    std::optional<QString> lastGameId;
    QString lastCategory;
    TextSet lastSelectedCategories;
    bool pauseOnTray = true;
    bool mobileToolsEnabled = false;
    std::optional<QString> currentGameId;
    // The launcher's copy of every game's web storage: game id -> object of storage key -> value.
    const Json& localStorageCache() const { return m_localStorageCache; }
    // The copy for any change but a collection (an import, a reset, the settings load): the next
    // write encodes all of it afresh.
    Json& changeLocalStorageCache();
    // The notes: game id -> note text. Every change goes through changeGameNotes(), so that a
    // settings save writes them only when the store does not hold them yet.
    const Json& gameNotes() const { return m_gameNotes; }
    Json& changeGameNotes();
    // Counts the changes of the notes: a view showing one tells by it that the notes changed.
    quint64 gameNotesRevision() const { return m_gameNotesRevision.current; }
    // The copies for a change of the members named in `texts` only (an import's merge): each comes
    // with its value's compact text, encoded beforehand on a worker, or an empty text when it is to
    // be encoded again; the other members keep their text.
    using MemberTexts = std::vector<std::pair<std::string, QByteArray>>;
    Json& changeLocalStorageMembers(MemberTexts texts);
    Json& changeGameNotesMembers(MemberTexts texts);
    bool isGamePaused = false;
    bool gameToolsVisible = false;
    double webViewVolume = 1.0;
    TextSet deniedExternalRequests;
    bool watchModeAsked = false;
    double currentFps = 0.0;
    qint64 frameCount = 0;
    QDateTime fpsSampleStart;
    bool showFps = false;
    qint64 exitMode = 0;
    QTimer* fpsTimer = nullptr;
    QPointF mobileToolsOffset{20.0, 100.0};
    QTimer* autoSaveTimer = nullptr;
    QTimer* uiStateAutoSaveTimer = nullptr;
    qint64 storageMode = -1;
    bool storageLocationAsked = false;
    bool autoRotate = false;
    qint64 fixedOrientation = 1;
    QString appLanguage = QStringLiteral("zh");
    bool virtualKeyboardEnabled = false;
    Json virtualKeys = Json::array(); // list of objects
    bool isRoundScreen = false;
    QString iconFrameStyle = QStringLiteral("plain");
    Argb iconFrameCustomColor = kAccentColor;
    double iconFrameOpacity = 0.3;
    qint64 iconFillRatio = 65;
    std::optional<QString> customBackgroundPath;
    QString backgroundFitMode = QStringLiteral("stretch");
    bool includeBackgroundInExport = false;
    qint64 launchCount = 0;
    qint64 totalPlayMinutes = 0;
    QList<qint64> sponsorTriggerPoints;
    QList<qint64> feedbackTriggerPoints;
    QTimer* playSessionTimer = nullptr;
    std::optional<QDateTime> playSessionStart;
    QString currentCategory;
    TextSet selectedCategories;
    bool isMultiCategoryMode = false;
    QString searchQuery;
    TextSet favorites;
    bool isPlaying = false;
    std::optional<QString> currentGameUrl;
    bool webViewCanGoBack = false;
    QPointer<GameView> webViewController;
    bool isWatchMode = false;
    bool isTabletMode = false;
    bool watchMenuVisible = false;
    PageController* watchPageController = nullptr;
    ScrollController* gridScrollController = nullptr;
    QStringList recentGameIds;
    QString gameSortMode = QStringLiteral("default");
    bool storagePermissionIgnored = false;
    // Game tools (tools/): zoom and mute of each game's page (game id -> {"zoom", "muted"}), the
    // window in full screen for the game alone, and the on-screen keys being laid out.
    Json gameViewSettings = Json::object();
    bool isGameFullScreen = false;
    bool touchKeysEditing = false;
    // Game controllers (input/): the pads are connected but not followed (kept in "padsIgnored").
    bool padsIgnored = false;

    // ---- Notices and dialog frame (shell/) ----
    void showSnackBar(const QString& message, int durationMs = 2000);

    // ---- Settings model (settings/) ----
    // Reads every settings key into the fields (keys that are missing take their defaults), then
    // applies the stored language. Does nothing without a store.
    void loadSettings();
    // Writes every settings key from the fields in one store transaction: all keys or none. The
    // store's copy holds them at once; the disk follows on the store's writer thread. Failures go to
    // the debug console (a refusal of the disk when it arrives); returns false when the store
    // refused the save on the spot.
    bool saveSettings();
    // The same writes without a transaction of their own, for a caller that already holds one
    // (the data import). Returns false at the first refused write.
    bool writeSettingsKeys(PreferencesStore& store);
    // The transaction that held the last writeSettingsKeys() committed: the store holds what it wrote.
    void settingsKeysCommitted();
    // The disk refused that transaction: the next save writes the large fields again.
    void settingsKeysRefused();
    // Writes the notes alone ("gameNotes"), as the tools panel's note editor changes one.
    bool saveGameNotes();
    SettingsSnapshot settingsSnapshot() const;
    void applySettingsSnapshot(const SettingsSnapshot& snapshot);
    // What the window is drawn on, from theme, customThemeColor, customBackgroundPath and
    // backgroundFitMode.
    Background getBackground() const;
    // The settings dialog (settings/settings_dialog.cpp): edits a working copy of the settings, in
    // the compact layout while isWatchMode is on; "保存" applies and saves them all at once.
    void showSettingsDialog();
    // Asks for a background picture (settings/background_choice.cpp): the chosen path, or nothing
    // when the user cancelled, declined the aspect warning, or the file is no usable picture (a
    // notice then says why).
    QCoro::Task<std::optional<QString>> chooseBackgroundPicture(QPointer<QWidget> parent);
    // The two day counts of the time cycle (settings/time_cycle_dialog.cpp).
    void showTimeCycleDialog();

    // ---- Localization (shell/) ----
    // Makes appLanguage the current language when it is "zh" or "en"; otherwise detects the
    // system's language and stores it in appLanguage.
    void initLanguage();

    // ---- Catalog and home screen (catalog/) ----
    // The catalog entries the home grid shows, by the category selection and the search text.
    // Recomputed on every call.
    QList<Game> filteredGames() const;
    // The icon file of a game below the program folder; "" when it has none.
    QString gameIconPath(const Game& game) const;
    // Opens a random game of filteredGames(); does nothing when the list is empty.
    void openRandomGame();

    // Browse dialogs (catalog/category_dialog.cpp, catalog/browse_dialogs.cpp) and the favourite and
    // recent lists behind them (catalog/browse_lists.cpp). The dialogs return at once and act through
    // the state changes they make.
    void showCategoryDialog();
    void showSearchDialog();
    void showFavoritesDialog();
    void showRecentGamesPage();
    void toggleFavorite(const QString& gameId);
    void saveFavorites();
    void loadFavorites();
    void addToRecent(const QString& gameId);

    // The home screen's remembered place (catalog/ui_state_ops.cpp).
    void saveUiState();
    void restoreUiState();
    void startUiStateAutoSave();
    // Remembers the filter and grid position a game is opened from, then saves; openGame runs it.
    void captureUiStateForGame(const QString& gameId);
    // Puts back the filter of the last opened game and scrolls the grid back; handleBack runs it.
    void restoreScrollPosition();

    // ---- Game player (player/) ----
    // The one way to start a game: remembers where the user was, records it as recent, launches.
    void openGame(const Game& game);
    // Forms the game's address and switches the body to the game page.
    void launchGame(const Game& game);
    // The back action: page history, then the game page, then the search, the category, and last
    // the exit confirmation.
    void handleBack();
    // The game page for `currentGameUrl` (a GameView keyed by `currentGameId`), or null when no
    // address is set or the web engine cannot load. The caller owns the widget. Loads the engine
    // when it is not loaded yet (player/game_page_operations.cpp).
    GameView* buildGameWebView(QWidget* parent = nullptr);
    // The web engine behind the player's seam (player/game_web_engine.h), loaded on the first call.
    // The first load starts the web-runtime check; a module that cannot load opens the web-runtime
    // error dialog with the reason. Null when it cannot load.
    GameWebEngine* gameWebEngine();
    // Loads the engine and starts the profile of `gameId` ahead of an open the user is about to make
    // (the pointer rests on a card, the keyboard focus enters the grid, a save file was imported at
    // launch), so that the open does not wait for it. Only while the window is on screen: never
    // from the tray, and nothing at start calls it.
    void warmGameWebEngine(const std::optional<QString>& gameId);
    // Scripts on the running page. With no page (`webViewController` absent or released) they do
    // nothing. Pause and resume call the page's own pause/resume functions once per change.
    QCoro::Task<> pauseWebView();
    QCoro::Task<> resumeWebView();
    // Sets the volume of the page's audio and video elements, present and started later. A script
    // failure is thrown to the awaiting caller.
    QCoro::Task<> setWebViewVolume(double volume);
    // "安全警告": asks whether the running game may open `address`. True when the user allowed it;
    // refusing with the box ticked adds `deniedKey` to deniedExternalRequests and saves it.
    QCoro::Task<bool> showExternalRequestDialog(QString address, QString deniedKey);
    // Web storage of the running game, kept in `localStorageCache` (player/game_storage.cpp).
    QCoro::Task<> restoreLocalStorage();
    QCoro::Task<> injectAutoSaveScript();
    void startAutoSaveTimer();
    QCoro::Task<> extractLocalStorage();
    // Collects the open game page's storage when it changed since the last collection and writes the
    // cache to the store. Await it before a game page is closed and before the program quits.
    QCoro::Task<> flushGameStorage();
    // A collection's result: the game's storage into the copy; says whether it differed.
    bool takeCollectedStorage(const std::string& gameKey, Json storage);
    // Writes `localStorageCache` to the store at once (the "localStorageCache" key only).
    void saveLocalStorageCache();
    // The copy as the store keeps it (JSON text, in pieces the store joins on its writer thread);
    // encodes only the games that changed since the last call.
    JoinedText localStorageCacheText();
    // The notes likewise.
    JoinedText gameNotesText();
    // The orderly end of the program: collects the open game's storage, then destroys the window.
    QCoro::Task<> quitAfterSavingGame();
    // Click sound and the volume pop-up (player/click_sound.cpp).
    void preloadSound();
    void playClickSound();
    void toggleSound();
    // Opens the volume slider pop-up anchored at `globalPos`.
    void showVolumeMenu(const QPoint& globalPos);

    // ---- Game tools (tools/) ----
    // The panel over the running game (tools/game_tools_panel.cpp), opened by the title bar's button,
    // the floating button and the keyboard; the game keeps running under it.
    void setGameToolsVisible(bool visible);
    // Full screen with the game alone: the title bar hides; leaving the game leaves it too.
    void setGameFullScreen(bool on);
    // The running game's zoom and mute, kept per game and applied whenever its page is built.
    viewsettings::GameViewSetting currentViewSetting() const;
    void setGameZoom(double zoom);
    void stepGameZoom(int direction);
    void setGameMuted(bool muted);
    void applyGameViewSettings();
    // The note of the running game: kept in gameNotes and written to the store (the editor calls
    // it a moment after typing stops, and whenever it closes).
    void setGameNote(const QString& gameId, const QString& text);
    QString gameNote(const QString& gameId) const;
    // The page's picture as PNG under the pictures folder; a notice offers to open the folder.
    QCoro::Task<> takeGameScreenshot();
    // Loads the running game's page again (its saved storage is collected and written back).
    void restartGame();
    // Pauses or resumes the running game from the panel.
    QCoro::Task<> setGamePaused(bool paused);
    // The on-screen keys of the running game and their layout (kept in virtualKeys).
    void setVirtualKeyboardEnabled(bool on);
    std::vector<TouchKey> currentTouchKeys() const;
    // The running local game's declaration of its controls (controls.json beside its page), which
    // the touch keys and the pads share: read once each time a game opens, so a file changed while
    // the game runs counts from its next opening. Nothing for an online game or a missing file.
    const std::optional<Json>& currentControlsDeclaration() const;
    void storeTouchKeys(const std::vector<TouchKey>& keys);
    void resetTouchKeys();
    // The floating tools button was dragged to `offset` (kept in the two offset keys).
    void setMobileToolsOffset(QPointF offset);
    // F11, F12, Ctrl+= / Ctrl+- / Ctrl+0 while a game is open (tools/tools_operations.cpp).
    void initToolsKeys();

    // ---- Game controllers (input/) ----
    // Follows the pads of services().gameControllers (input/pad_input.cpp): at the home and in the
    // dialogs they move the focus, in a game they press the game's keys and move a pointer. They are
    // read only while the window is active and shown; every key a pad holds in a page is released
    // when the pad goes, the game closes, the tools panel opens or the window loses the focus.
    void initPadInput();
    // The running game's mapping: its declaration for a local game, else the default.
    PadMapping currentPadMapping() const;
    // The pads connected now.
    std::vector<GameControllers::Pad> connectedPads() const;
    // Where the pad's pointer is over the running game's page (the view's coordinates).
    QPointF padPointer() const;
    void setPadsIgnored(bool ignored);
    // The running game's mapping editor (input/pad_mapping_dialog.cpp), opened from the tools
    // panel. The user's keys lie over the declared ones and are kept under "padMappings".
    void showPadMappingEditor();
    Json userPadMappings() const;
    void setPadKey(PadButton button, const QString& key);
    void resetPadKeys();
    // Counts the changes of the user's keys: the pads take the new mapping of a running game.
    quint64 padMappingRevision = 0;

    // ---- Save data (savedata/) ----
    // The data document of every key in the store and the fields it carries. Reads only.
    QCoro::Task<Json> collectAllData();
    // Replaces the user data with `document`, checked as a whole first and written in one store
    // transaction together with the settings. Answers the reason when it refused or failed; nothing
    // changed then, neither in the store nor in the fields.
    QCoro::Task<std::optional<QString>> applyData(Json document);
    // Opens the data manager; `context` (a dialog that opened it) is closed first.
    void showDataManagerDialog(QWidget* context = nullptr);
    QCoro::Task<> saveDataToFile(QPointer<DataManagerDialog> dialog, bool obfuscated);
    QCoro::Task<> loadDataFromFile(QPointer<DataManagerDialog> dialog);
    void confirmResetData(QPointer<DataManagerDialog> dialog);
    QCoro::Task<> resetAllData();
    // After an import or a reset committed: open dialogs take the new values; returns `notice`,
    // followed by a line saying so when unsaved settings edits were dropped.
    QString afterDataReplaced(const QString& notice);
    // The save-data folder (created when missing); restored background pictures go to backgrounds/.
    QString getMoxDirectory();
    // Registers the .mox file type with the desktop (start-up step 14).
    QCoro::Task<> registerMoxFileAssociation();
    // Offers to import the save file the program was started with (after the first frame).
    QCoro::Task<> handleMoxFileImport(QString path);
    // A later start of the program handed its arguments over: the window comes to the front and a
    // save file among them is offered for import as at a launch.
    void handleSecondStart(std::optional<QString> saveFile);
    // The registration running on a worker thread; dispose() waits for it.
    QFuture<std::string> moxRegistration;

    // ---- Window chrome, tray, keyboard, FPS (desktop/) ----
    // The 40-px title bar across the top of every screen; it follows this controller by itself.
    QWidget* buildTitleBar(QWidget* parent);
    // Title-bar actions (desktop/window_actions.cpp).
    QCoro::Task<> toggleMaximize();
    void minimize();
    QCoro::Task<> toggleAlwaysOnTop();
    // Quits (exitMode 0) or hides the window to the tray, pausing a running game first when
    // pauseOnTray is on. Without a tray icon that is actually shown it minimizes instead: a hidden
    // window could not be brought back.
    QCoro::Task<> close();
    // "退出应用": quits whatever exitMode says.
    void showExitConfirmDialog();
    // Tray icon, tool tip and menu (desktop/tray.cpp). The menu as the tray service numbered it.
    void initTray();
    QList<TrayMenuItem> trayMenu;
    // Escape runs the back action, unless a modal dialog or a pop-up has it (desktop/key_listener.cpp).
    void initKeyListener();
    // Counts delivered frames and samples the rate every second (desktop/fps_monitor.cpp).
    void initFpsMonitor();
    void sampleFps();
    // One-time check that the web runtime works (desktop/web_runtime_check.cpp).
    QCoro::Task<> checkDesktopWebView();
    void showDesktopWebViewErrorDialog(const std::optional<QString>& details);

    // ---- Updates and support (support/) ----
    // Reads the resource version file of the assets into appVersion; keeps it when the file is
    // missing or unreadable (support/update_check.cpp).
    void loadLocalVersions();
    // One look at the published manifest; true when it opened the update dialog. Never blocks: the
    // answer, or no answer, arrives later. `conditional` sends the ETag of the last manifest read,
    // so an unchanged manifest costs a 304 answer ("no news"); the About check asks without it.
    QCoro::Task<bool> checkForUpdates(bool conditional = true);
    // Offers the manifest's version when it is newer than appVersion and not offered in this run,
    // not ignored, and no update dialog is open. Throws UpdateCheckError for a bad version.
    bool compareVersions(const UpdateManifest& manifest);
    void showUpdateDialog(std::optional<TextMap> description, std::optional<TextMap> downloads,
                          QString version);
    // (Re)starts the check every 20 seconds.
    void startVersionCheckTimer();
    // A check with a progress dialog and "当前已是最新版本" when nothing was offered.
    QCoro::Task<> checkForUpdatesManual();
    // About and feedback (support/about_dialog.cpp, support/feedback_dialog.cpp).
    void showAboutDialog();
    // The About dialog's check: offers again a version already offered in this run. `about` is
    // the dialog it was started from; its notice shows only while that dialog is open.
    QCoro::Task<> checkForUpdatesFromAbout(QPointer<QWidget> about);
    // `context`, a dialog the request comes from, is closed first.
    void showFeedbackDialog(QWidget* context = nullptr);
    // Opens a web page or mail link outside the program; tells the user when nothing opened it.
    void openOutside(const QUrl& address);

    // ---- Play time and prompts (player/play_time.cpp) ----
    // Play minutes are counted by the 60-second ticker alone, for each minute in which a game page
    // is open and not paused; closing the game adds nothing more.
    void startPlaySession();
    void stopPlaySession();
    void playSessionTick();
    // Counts this start and schedules the start prompt for after the first frame (start-up step 18).
    void initSmartDialogSystem();
    void checkAndShowSmartDialog();
    void checkPlayTimeTrigger();
    // Records `point` and shows the feedback request (odd millisecond clock) or the sponsorship one.
    void showRandomDialog(qint64 point);
    void showSponsorDialog();
    void savePlayTime();
    void saveTriggerPoints();

    // ---- Play history (history/) ----
    // Every session played (history/history_operations.cpp). A session runs from a game's launch to
    // its close; only its active time counts as play: the game's page shown, the window active and
    // the game not paused, and no more than five minutes after the player's last input. Recorded
    // beside the play-time counters above, which it leaves as they are.
    history::PlayHistory playHistory;
    // Reads the stored history and starts watching the window and the player's input (start-up).
    void initPlayHistory();
    // A game was launched / closed: the session begins / is recorded and written to the store.
    void beginHistorySession(const QString& gameId);
    void endHistorySession();
    // Writes the history with the running session in it (each minute of play): a kill loses at
    // most a minute.
    void checkpointHistorySession();
    // Whether play counts changed (launch, pause, the window shown or hidden, active or not).
    void updateHistoryCounting();
    // The window became active or inactive (hidden in the tray and minimized are inactive).
    void setHistoryWindowActive(bool active);
    // The player gave input (a key, the pointer, a touch, the wheel).
    void historyInput();
    // Writes the history to the store ("playHistory"); its text is joined on the store's writer.
    void savePlayHistory();
    // The active seconds of the session under way (0 when none runs).
    qint64 runningSessionActiveSeconds() const;
    // The statistics (history/statistics_dialog.cpp), from the top bar and the settings' "其他" box.
    void showStatisticsDialog();
    // A game's page (history/game_page_dialog.cpp), from a card's "⋯" button or the menu key.
    void showGamePage(const QString& gameId);
    // The bytes of a game's saved web storage (0 when it has none).
    qint64 gameProgressBytes(const QString& gameId) const;
    // Removes one game's saved web storage, in the store and in its web profile; every other game
    // keeps its own.
    void clearGameProgress(const QString& gameId);

    // ---- Progress history (progress/) ----
    // The versions kept of each game's saved storage (progress/progress_versions.h), read from the
    // store at their first use.
    mutable std::shared_ptr<progress::VersionStore> progressVersions;

    // ---- Sync folder (sync/) ----
    // A folder the user's own sync tool carries between machines (sync/sync_operations.cpp). This
    // machine keeps one file of its own there (`<machine>.mox`, everything a save file holds), written
    // a few seconds after changes settle and at quit, encoded and written off the UI thread; it merges
    // the other machines' files at start, when they change and when the window becomes active: per
    // game the newer progress wins (the loser of a change made on both goes into the game's progress
    // history, with a notice), favourites, notes and play history are joined, and what belongs to this
    // machine (appearance, language, window) stays. Empty `syncFolder`: off.
    QString syncFolder;
    // This machine's name in the folder (the host name unless "syncMachineName" says otherwise).
    QString syncMachine;
    // When and where each game's saved storage last changed ("progressStamps").
    syncfolder::Stamps progressStamps;
    // What the merges saw of the other machines, the last sync and the last error ("syncState").
    syncfolder::SyncState syncState;
    // Files in the folder left alone in this run and why (conflict copies, newer programs' files).
    QStringList syncSkipped;
    void initSync();
    // Asks for a folder (the file chooser) and turns the sync on there.
    QCoro::Task<> chooseSyncFolder(QPointer<QWidget> parent);
    // Turns the sync on at `folder`, or off with an empty text. Files in the folder stay as they are.
    void setSyncFolder(const QString& folder);
    // The status line: last synced, machines seen, the last error.
    QString syncStatusText() const;
    // The game's saved storage changed on this machine (a collection took a new copy).
    void noteProgressChanged(const QString& gameId);
    // An added game was removed here: a merge does not bring it back from a machine that still
    // has it, unless that machine edited it after the removal. (The removal itself does not travel.)
    void noteAddedGameRemoved(const QString& gameId);
    // Our file is written this long after the last change.
    void scheduleSyncWrite();
    // The other machines' files are read again shortly (a change in the folder, the window activated).
    void scheduleSyncRead();
    // Writes our file now (true when it is written or was up to date); reads and merges the others.
    QCoro::Task<bool> writeSyncFile();
    QCoro::Task<> readSyncFolder();
    // The wait of scheduleSyncWrite(), and of the watcher before a read.
    static constexpr int kSyncWriteDelayMs = 3000;
    static constexpr int kSyncReadDelayMs = 1000;

    // ---- Library (library/) ----
    // The grid's order ("catalog", "name", "recent", "mostPlayed") and the games hidden from it, both
    // kept in the UI state. filteredGames() applies them.
    QString librarySort = QStringLiteral("catalog");
    TextSet hiddenGames;
    void setLibrarySort(const QString& orderId);
    void hideGame(const QString& gameId);
    void unhideGame(const QString& gameId);
    // The order choices and the "已隐藏" entry, as a menu at `globalPos` (library/library_operations.cpp).
    void showLibraryMenu(const QPoint& globalPos);
    // The hidden games, each with a way to bring it back.
    void showHiddenGamesDialog();

    // ---- The player's own games (owngames/) ----
    // Games added by address, folder or archive (owngames/added_game_operations.cpp), kept in the
    // store under owngames::kStoreKey and carried in save files; they follow the catalog in the
    // grid. A folder or archive game's files live in `<save-data>/games/<id>/`.
    QList<owngames::AddedGame> addedGames;
    // Reads the stored list (a list that cannot be read is set aside in the console, not written
    // over) and hands it to the grid.
    void loadAddedGames();
    // Writes the list to the store; false (with a notice) when the store refused it.
    bool saveAddedGames();
    // The grid and the categories take the list as it is now.
    void publishAddedGames();
    const owngames::AddedGame* findAddedGame(const QString& id) const;
    // "添加游戏": the dialog (owngames/add_game_dialog.cpp), empty or with a source already chosen
    // (a folder, archive or link dropped on the window).
    void showAddGameDialog(const QString& droppedSource = QString());
    // Adds a game the dialog worked out (its files already in place); saves; false when refused.
    bool addGame(owngames::AddedGame game);
    // The edit dialog of an added game (name, category, icon, network), from its page.
    void showEditGameDialog(const QString& gameId);
    void replaceAddedGame(const owngames::AddedGame& game);
    // Asks, then removes an added game with its files; its saved progress goes too unless kept.
    void confirmRemoveGame(const QString& gameId);
    void removeAddedGame(const QString& gameId, bool keepProgress);
    // "缺少游戏文件": a folder or archive game whose files are not on this machine asks for them;
    // once they are in place it opens, with its progress.
    void showMissingFilesDialog(const QString& gameId);
    // An added game's page loaded with `title`: a game whose name was proposed takes the title, a
    // game waiting for a picture of its first screen gets it.
    void addedGamePageLoaded(const QString& gameId, const QString& title);
    // An address game's page showed its own icon (its favicon or touch icon as the engine read it):
    // a game whose icon is taken from its page keeps it, in place of a picture of its first screen.
    void addedGamePageIcon(const QString& gameId, const QImage& icon);
    // Whether the running game may load from the network (pack games may not be asked: true).
    bool addedGameAllowsNetwork(const QString& gameId) const;

    // ---- Compact devices (compact/) ----
    // Schedules the look at the drawing area's shape for right after the first frame (start-up step
    // 12): a small nearly square area asks about a round screen, a small one about the watch layout,
    // each once per installation; a large one sets isTabletMode (compact/device_check.cpp).
    void checkDeviceMode();
    void showWatchModeDialog();
    void showRoundScreenDialog();
    // The watch layout (compact/watch_home.cpp, compact/watch_pager.cpp): the slim top bar, the pager
    // of one card per game of filteredGames(), the side menu, one card.
    QWidget* buildWatchTopBar(QWidget* parent);
    QWidget* buildWatchMode(QWidget* parent);
    QWidget* buildWatchMenuOverlay(QWidget* parent);
    QWidget* buildWatchCard(const Game& game, QWidget* parent);
    // Takes `page` into the square presentation of round screens (compact/round_screen.cpp).
    QWidget* buildRoundScreenWrapper(QWidget* page, QWidget* parent);

    // WindowListener / TrayListener
    void onWindowClose() override;
    void onTrayIconMouseDown() override;
    void onTrayIconRightMouseDown() override;
    void onTrayMenuItemClick(int id) override;

Q_SIGNALS:
    // The rebuild request: views re-read the fields they show.
    void changed();
    // A new frame-rate sample is in currentFps (only the FPS badges redraw).
    void fpsSampled();
    // Whatever is being edited for the running game (its note) is to be kept now: the page is about
    // to close or the program to quit. Connect with Qt::DirectConnection.
    void gameEditsDue();
    // An import or a reset has replaced the stored data and the fields: an open dialog's working
    // copy is out of date. A dialog that drops unsaved edits sets `*editsDropped` (the flag lives
    // only during the emission: connect with Qt::DirectConnection).
    void storedDataReplaced(bool* editsDropped);
    // The sync folder's status line has news (a write, a read, an error).
    void syncStatusChanged();

private:
    void runDeviceCheck();

    PlatformServices m_services;
    // Which change of a large field the store holds, so that a settings save writes the field only
    // when the store lacks it. What a save wrote counts once its transaction commits.
    struct StoredRevision {
        quint64 current = 0;
        std::optional<quint64> stored;
        quint64 written = 0; // what the last writeSettingsKeys() wrote
        // The store holds this change under `key`.
        bool heldBy(const PreferencesStore& store, const QString& key) const;
        // The store refused a write of the field: whatever it holds, the next save writes it.
        void refused() { stored.reset(); }
    };
    Json m_localStorageCache = Json::object();
    // The copy's text per game: a collection encodes the one game it changed.
    MemberTextCache m_localStorageText;
    StoredRevision m_localStorageRevision;
    Json m_gameNotes = Json::object();
    MemberTextCache m_gameNotesText;
    StoredRevision m_gameNotesRevision;
    std::optional<QString> m_launchSaveFilePath;
    bool m_disposed = false;
    // The session under way: its game, its start (seconds since 1970 UTC) and its active time.
    std::optional<QString> m_historyGameId;
    qint64 m_historyStart = 0;
    ActiveTimeMeter m_historyMeter;
    bool m_historyWindowActive = true;
    // The stored history could not be read and was not set aside: it is not written over.
    bool m_historyWriteBlocked = false;
    QObject* m_historyInputWatcher = nullptr;
    // Games whose web profile warmGameWebEngine() started.
    QSet<QString> m_warmedGames;
    QObject* m_keyListener = nullptr;
    QObject* m_toolsKeys = nullptr;
    QObject* m_padInput = nullptr;
    // currentControlsDeclaration() of the game opened last, once read; a launch drops it.
    struct ControlsDeclaration {
        QString gameId;
        std::optional<Json> declaration;
    };
    mutable std::optional<ControlsDeclaration> m_controlsDeclaration;
    void writePadMappings(const Json& mappings);
    QObject* m_frameCounter = nullptr;
    // The sync folder's timers, watcher and what it remembers within a run (sync/sync_operations.cpp).
    QObject* m_sync = nullptr;
    void writeSyncFileAtQuit();
    void saveSyncState();
    void saveProgressStamps();
    // ETag of the last manifest that was read through.
    QByteArray m_manifestEtag;
    // The ignored version the kept ETag was answered under: a change of it (set, cleared by a reset
    // or an import) makes the unchanged manifest news again, so the ETag is not sent then.
    QString m_manifestEtagIgnoredVersion;
};

// Runs `callback` (unless `context` is gone) once the root window has painted for the first time,
// or soon from the event loop when the window is already on screen.
void afterFirstFrame(QObject* context, std::function<void()> callback);
