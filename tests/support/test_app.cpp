/*
 * Builds the application's state and main window on fakes, inside a folder of its own. The
 * constructor lays out the folder, points the environment at it and opens the store before it
 * creates the state and the window; the destructor takes them down and then resets the
 * environment. A test calls start() after construction to initialise the state and show the
 * window. The environment belongs to the whole process, so two of these must not overlap.
 */
#include "support/test_app.h"

#include "settings/preferences_store.h"
#include "shell/app_paths.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"

#include <QDir>
#include <QFile>
#include <QTest>

TestApp::TestApp() : TestApp(Options{}) {
}

TestApp::TestApp(const Options& options) {
    QVERIFY2(m_root.isValid(), "temporary folder");
    m_rootPath = options.root.isEmpty() ? m_root.path() : options.root;
    QDir root(m_rootPath);
    root.mkpath(QStringLiteral("home"));
    root.mkpath(QStringLiteral("xdg/Mosslight"));
    root.mkpath(QStringLiteral("program/games"));
    root.mkpath(QStringLiteral("program/data/app_assets/assets"));
    // Read before the qputenv calls below overwrite them; the destructor needs the old values.
    m_oldHome = qgetenv("HOME");
    m_oldXdg = qgetenv("XDG_DATA_HOME");
    m_oldXdgConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", root.filePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("xdg")).toUtf8());
    // The file-type registration writes mimeapps.list under the config folder.
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("home/.config")).toUtf8());
    setGameDirOverride(gameDir());

    const QString sourceAssets = qEnvironmentVariable("MOSSLIGHT_SOURCE_DIR") + QStringLiteral("/assets/");
    for (const char* name : {"app_icon.ico", "d.wav", "resource_version.json"}) {
        // QFile::copy does not replace an existing file, so a root used before keeps the copies it
        // has.
        QFile::copy(sourceAssets + QLatin1String(name), QDir(assetsDir()).filePath(QLatin1String(name)));
    }

    QString error;
    store = PreferencesStore::open(QDir(saveDataDir()).filePath(QStringLiteral("preferences.db")), &error);
    // Ends the process, because the services below need an open store and a constructor cannot
    // return a failure.
    if (!store) qFatal("TestApp: cannot open the store: %s", qPrintable(error));
    if (options.webRuntimeChecked) store->setBool(QStringLiteral("has_checked_desktop_webview"), true);

    PlatformServices services;
    services.windowManager = &windowManager;
    services.tray = &tray;
    services.urlOpener = &urlOpener;
    services.fileChooser =
        options.realFileChooser ? static_cast<FileChooser*>(&realFileChooser) : &fileChooser;
    services.clock = &clock;
    if (options.gamePads) {
        pads = std::make_unique<SdlGameControllers>();
        services.gameControllers = pads.get();
    }
    services.store = store.get();
    services.gameDir = gameDir();
    services.saveDataDir = saveDataDir();
    state = new HomePageState(services, options.launchSaveFile);
    window = new MainWindow(state);
    window->resize(1280, 720);
}

TestApp::~TestApp() {
    // The state and the window go here, in the destructor's body, because the state holds pointers
    // to the fakes and the store, which are members and live until the body ends. The window was
    // built on the state, so it is deleted first.
    if (state) state->dispose();
    delete window;
    delete state;
    setGameDirOverride(QString());
    qputenv("HOME", m_oldHome);
    qputenv("XDG_DATA_HOME", m_oldXdg);
    // A null value means the variable was not set before, so it is removed, not left empty.
    if (m_oldXdgConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_oldXdgConfig);
}

void TestApp::start() {
    state->initState();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestApp::waitForFirstFrameWork() {
    bool ran = false;
    // Queues a marker of its own and runs the event loop until it has been called.
    afterFirstFrame(state, [&ran] { ran = true; });
    QTRY_VERIFY(ran);
}

QString TestApp::gameDir() const {
    return QDir(m_rootPath).filePath(QStringLiteral("program"));
}

QString TestApp::saveDataDir() const {
    return QDir(m_rootPath).filePath(QStringLiteral("xdg/Mosslight"));
}
