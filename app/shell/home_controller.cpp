#include "shell/home_controller.h"
#include "common/detached_task.h"

#include "player/click_player.h"
#include "progress/progress_versions.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/main_window.h"
#include "shell/qt_translations.h"

#include <QEvent>
#include <QTimer>

#include <functional>

HomePageState::HomePageState(PlatformServices services, std::optional<QString> launchSaveFilePath,
                             QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_launchSaveFilePath(std::move(launchSaveFilePath)) {
    fpsSampleStart = m_services.clock ? m_services.clock->now() : QDateTime::currentDateTime();
    clickPlayer = new ClickPlayer(this);
    watchPageController = new PageController(this);
    gridScrollController = new ScrollController(this);
}

HomePageState::~HomePageState() {
    dispose();
}

QWidget* HomePageState::rootWidget() const {
    return MainWindow::instance();
}

// Runs `callback` (unless `context` is gone) right after the root window has painted for the first
// time, or at once from the event loop when there is no root window or it is already on screen.
void afterFirstFrame(QObject* context, std::function<void()> callback) {
    QWidget* root = MainWindow::instance();
    if (!root || root->isVisible()) {
        QTimer::singleShot(0, context, std::move(callback));
        return;
    }
    // One watcher per window keeps the callbacks in the order they were asked for (event filters
    // would run the latest first).
    class FirstPaint : public QObject {
    public:
        explicit FirstPaint(QWidget* root) : QObject(root) {
            setObjectName(QStringLiteral("firstPaintWatcher"));
            root->installEventFilter(this);
        }
        void add(QObject* context, std::function<void()> callback) {
            m_pending.append({QPointer<QObject>(context), std::move(callback)});
        }
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && !m_pending.isEmpty()) {
                for (auto& [context, callback] : m_pending)
                    if (context) QTimer::singleShot(0, context.data(), std::move(callback));
                m_pending.clear();
                deleteLater();
            }
            return false;
        }

    private:
        QList<std::pair<QPointer<QObject>, std::function<void()>>> m_pending;
    };
    auto* watcher = static_cast<FirstPaint*>(
        root->findChild<QObject*>(QStringLiteral("firstPaintWatcher"), Qt::FindDirectChildrenOnly));
    if (!watcher) watcher = new FirstPaint(root);
    watcher->add(context, std::move(callback));
}

// Start-up sequence. No step waits for another: each one that reads the store, a file or the
// network starts its work and continues on its own.
void HomePageState::initState() {
    if (m_services.windowManager) m_services.windowManager->addListener(this); // 1
    if (m_services.tray) m_services.tray->addListener(this);                   // 2
    // 3: the tray icon comes right after the first frame (asking the desktop for its tray and
    // decoding the icon would hold the frame back); nothing can close the window before it.
    afterFirstFrame(this, [this] { initTray(); });
    // 4, the web-runtime check, runs when the web engine first loads (gameWebEngine()).
    // The player's own games before the settings: the recent games and the UI state may name them.
    loadAddedGames();
    loadSettings();    // 5
    initKeyListener(); // 6
    initToolsKeys();
    initPadInput();
    preloadSound();                                               // 7
    loadLocalVersions();                                          // 8
    startTask([](QPointer<HomePageState> self) -> QCoro::Task<> { // 9
        if (!self) co_return;
        QCoro::Task<bool> check = self->checkForUpdates();
        co_await check;
    }(this));
    startVersionCheckTimer();                // 10
    loadFavorites();                         // 11
    progress::readAfterFirstFrame(*this);    // the progress history, on a worker
    checkDeviceMode();                       // 12
    initFpsMonitor();                        // 13
    startTask(registerMoxFileAssociation()); // 14
    restoreUiState();                        // 15
    initLanguage();                          // 16
    // Qt's own texts follow the interface language; only dialogs show them, so they load after the
    // first frame.
    afterFirstFrame(this, [this] {
        useQtTranslations(AppLocale::currentLanguage);
        connect(this, &HomePageState::changed, this, [] { useQtTranslations(AppLocale::currentLanguage); });
    });
    startUiStateAutoSave();  // 17
    initSmartDialogSystem(); // 18
    initPlayHistory();
    initSync();
    if (m_launchSaveFilePath) { // 19
        afterFirstFrame(this, [this, path = *m_launchSaveFilePath] { startTask(handleMoxFileImport(path)); });
    }
}

// Releases timers, controllers and listeners, in this order. The play-session timer is stopped by
// the play-time code, not here.
void HomePageState::dispose() {
    if (m_disposed) return;
    m_disposed = true;
    // A game still open when the program ends is a session like any other.
    endHistorySession();
    // The other machines find what this one did up to its end.
    writeSyncFileAtQuit();
    for (QTimer** timer : {&versionCheckTimer, &autoSaveTimer, &fpsTimer, &uiStateAutoSaveTimer}) {
        if (*timer) {
            (*timer)->stop();
            delete *timer;
            *timer = nullptr;
        }
    }
    // The pads stop before the controllers they act on go.
    delete m_padInput;
    m_padInput = nullptr;
    delete watchPageController;
    watchPageController = nullptr;
    delete gridScrollController;
    gridScrollController = nullptr;
    if (m_services.windowManager) m_services.windowManager->removeListener(this);
    if (m_services.tray) m_services.tray->removeListener(this);
    delete clickPlayer;
    clickPlayer = nullptr;
    moxRegistration.waitForFinished();
}

void HomePageState::initLanguage() {
    if (appLanguage == QStringLiteral("zh") || appLanguage == QStringLiteral("en")) {
        AppLocale::currentLanguage = appLanguage;
        return;
    }
    AppLocale::detect();
    appLanguage = AppLocale::currentLanguage;
}

void HomePageState::showSnackBar(const QString& message, int durationMs) {
    if (auto* window = MainWindow::instance()) window->showNotice(message, durationMs);
}
