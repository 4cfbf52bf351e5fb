#include "shell/app_entry.h"

#include "common/outside_addresses.h"
#include "platform/clock.h"
#include "platform/late_game_controllers.h"
#include "platform/qt_file_chooser.h"
#include "platform/qt_tray_service.h"
#include "platform/qt_url_opener.h"
#include "platform/qt_window_manager.h"
#include "player/game_web_engine.h"
#include "settings/preferences_store.h"
#include "shell/app_paths.h"
#include "shell/app_style.h"
#include "shell/crash_handler.h"
#include "shell/home_controller.h"
#include "shell/launch_args.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"
#include "shell/store_failure.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

// Everything the module creates for one run, released when the event loop ends.
struct Application {
    std::unique_ptr<PreferencesStore> store;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<QtFileChooser> fileChooser = std::make_unique<QtFileChooser>();
    std::unique_ptr<QtUrlOpener> urlOpener = std::make_unique<QtUrlOpener>();
    std::unique_ptr<LateGameControllers> pads = std::make_unique<LateGameControllers>();
    MainWindow* window = nullptr;
    std::unique_ptr<QtWindowManager> windowManager;
    std::unique_ptr<QtTrayService> tray;
    std::unique_ptr<SingleInstance> instance;
    HomePageState* state = nullptr;

    ~Application() {
        instance.reset();
        if (state) state->dispose();
        delete state;
        if (tray) tray->destroy();
        delete window;
        // The engine shuts down cleanly only when every profile goes after its pages, and before
        // the application object.
        if (GameWebEngine* engine = loadedGameWebEngine()) engine->releaseProfiles();
        finishStoreWrites();
    }

    // Every way out of the program (quit, the crash dialog's exit, the watch layout's quit) ends
    // here: what the store's writer has not written yet reaches the disk before the process ends.
    // A disk that takes longer than 2 s is named, with what it still has to write; the store then
    // waits for it when it closes.
    void finishStoreWrites() {
        if (!store) return;
        int pending = 0;
        if (store->flush(2000, &pending)) return;
        qWarning().noquote() << QStringLiteral(
                                    "[Settings] Quitting waits for the disk: %1 change(s) are not yet "
                                    "written to %2 after 2 s; the program ends once they are.")
                                    .arg(pending)
                                    .arg(store->path());
    }
};

} // namespace

extern "C" Q_DECL_EXPORT int mosslight_app_main(int argc, const char* const* argv) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application) return 1;
    // Exceptions escaping event handlers reach the crash handler through the program's
    // GuardedApplication; this covers what ends the process.
    CrashHandler::install();
    applyAppStyle(*application);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromUtf8(argv[i]));
    const std::optional<QString> launchSaveFile = pickLaunchSaveFile(arguments);

    QApplication::setQuitOnLastWindowClosed(false);
    const QString dataDir = saveDataDir();
    QDir().mkpath(dataDir);

    // A copy already runs on this store: it takes the arguments (a file named relative to this
    // start's folder is passed by its full path) and this start ends quietly.
    const QString instanceName = SingleInstance::serverName(dataDir);
    QStringList handedOver;
    for (const QString& argument : std::as_const(arguments)) {
        const QFileInfo file(argument);
        handedOver << (!argument.isEmpty() && file.exists() ? file.absoluteFilePath() : argument);
    }
    switch (SingleInstance::handOver(instanceName, handedOver)) {
    case SingleInstance::HandOver::NoneRunning:
        break;
    case SingleInstance::HandOver::Taken:
        qDebug("Mosslight already runs for this user: the arguments went to it");
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return 0;
    case SingleInstance::HandOver::NoAnswer:
        qWarning("Mosslight already runs for this user but did not answer; this start ends");
        return 1;
    }

    auto* app = new Application;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [app] { delete app; });
    QString storeError;
    const QString storePath = QDir(dataDir).filePath(QStringLiteral("preferences.db"));
    app->store = PreferencesStore::open(storePath, &storeError);
    app->clock = std::make_unique<Clock>();
    app->tray = std::make_unique<QtTrayService>(QDir::cleanPath(assetsDir() + QStringLiteral("/..")));

    PlatformServices services;
    services.clock = app->clock.get();
    services.fileChooser = app->fileChooser.get();
    services.gameControllers = app->pads.get();
    services.urlOpener = app->urlOpener.get();
    services.tray = app->tray.get();
    services.store = app->store.get();
    services.gameDir = getGameDir();
    services.saveDataDir = dataDir;
    services.updateManifestUrl = QUrl(QString::fromUtf8(OutsideAddress::kUpdateManifest));

    app->state = new HomePageState(services, launchSaveFile);
    app->instance = std::make_unique<SingleInstance>();
    app->instance->listen(instanceName,
                          [state = QPointer<HomePageState>(app->state)](const QStringList& args) {
                              if (state) state->handleSecondStart(pickLaunchSaveFile(args));
                          });
    app->window = new MainWindow(app->state);
    app->windowManager = std::make_unique<QtWindowManager>(app->window);
    services.windowManager = app->windowManager.get();
    app->state->setServices(services);

    app->windowManager->applyStartupGeometry();
    app->state->initState();
    // SDL and what it brings load once the home is on screen; the tooltips' style sheet comes last.
    afterFirstFrame(app->state, [pads = app->pads.get()] { pads->allowLoading(); });
    afterFirstFrame(app->state, [application] { applyAppStyleSheet(*application); });
    QTimer::singleShot(0, app->window, [wm = app->windowManager.get()] {
        wm->show();
        wm->focus();
    });
    // Without its store the program runs on defaults and saves nothing; the file is left alone.
    if (!app->store) {
        QTimer::singleShot(0, app->window,
                           [storePath, storeError] { reportStoreOpenFailure(storePath, storeError); });
    }
    return 0;
}
