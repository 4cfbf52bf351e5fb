#include "shell/home_controller.h"
#include "support/detached_task.h"

#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/main_window.h"

#include <QSoundEffect>

HomePageState::HomePageState(PlatformServices services, std::optional<QString> launchSaveFilePath,
                             QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_launchSaveFilePath(std::move(launchSaveFilePath)) {
    fpsSampleStart = m_services.clock ? m_services.clock->now() : QDateTime::currentDateTime();
    clickPlayer = new QSoundEffect(this);
    watchPageController = new PageController(this);
    gridScrollController = new ScrollController(this);
}

HomePageState::~HomePageState() {
    dispose();
}

QWidget* HomePageState::rootWidget() const {
    return MainWindow::instance();
}

// Start-up sequence. No step waits for another: each one that reads the store, a file or the
// network starts its work and continues on its own.
void HomePageState::initState() {
    if (m_services.windowManager) m_services.windowManager->addListener(this); // 1
    if (m_services.tray) m_services.tray->addListener(this);                   // 2
    initTray();                                                                // 3
    startTask(checkDesktopWebView());                                          // 4
    loadSettings(); // 5
    initKeyListener(); // 6
    preloadSound(); // 7
    // 8  loadLocalVersions
    // 9  checkForUpdates
    // 10 startVersionCheckTimer
    loadFavorites(); // 11
    // 12 checkDeviceMode (after the first frame)
    initFpsMonitor(); // 13
    // 14 registerMoxFileAssociation
    restoreUiState(); // 15
    initLanguage(); // 16
    startUiStateAutoSave(); // 17
    // 18 initSmartDialogSystem
    // 19 launch save-file import (after the first frame)
}

// Releases timers, controllers and listeners, in this order. The play-session timer is stopped by
// the play-time code, not here.
void HomePageState::dispose() {
    if (m_disposed) return;
    m_disposed = true;
    for (QTimer** timer : {&versionCheckTimer, &autoSaveTimer, &fpsTimer, &uiStateAutoSaveTimer}) {
        if (*timer) {
            (*timer)->stop();
            delete *timer;
            *timer = nullptr;
        }
    }
    delete watchPageController;
    watchPageController = nullptr;
    delete gridScrollController;
    gridScrollController = nullptr;
    if (m_services.windowManager) m_services.windowManager->removeListener(this);
    if (m_services.tray) m_services.tray->removeListener(this);
    delete clickPlayer;
    clickPlayer = nullptr;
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
    if (auto* window = MainWindow::instance())
        window->showNotice(message, durationMs);
}

