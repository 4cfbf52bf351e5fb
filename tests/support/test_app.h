#pragma once

// TestApp: the application as gui tests drive it. Builds a HomePageState and its MainWindow on the
// fakes of support/fakes.h, over a temporary world:
//   root()/program          the program folder (getGameDir()), with games/ and data/app_assets/assets
//                           holding copies of the real assets
//   root()/home, root()/xdg HOME and XDG_DATA_HOME, so nothing touches the user's folders
//   saveDataDir()           root()/xdg/Mosslight, holding preferences.db (store())
// The web-runtime check is marked as passed in the store (no invisible web view starts) unless
// Options::webRuntimeChecked is false.
//
//   TestApp app;            // controller and window built, initState() not run yet
//   app.start();            // initState(), then shows the window and waits until it is exposed
//   app.find<QToolButton>("titleBarClose")->click();
//   QCOMPARE(app.windowManager.calls, ...);

#include "platform/qt_file_chooser.h"
#include "platform/sdl_game_controllers.h"
#include "support/fakes.h"

#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <optional>

class HomePageState;
class MainWindow;
class PreferencesStore;

class TestApp {
public:
    struct Options {
        std::optional<QString> launchSaveFile;
        bool webRuntimeChecked = true;
        // The folder to run in instead of a new temporary one: a second TestApp over the root()
        // of an earlier one is the program started again over the same files.
        QString root;
        // The dialogs go through the real QFileDialog chooser instead of the fake's answers.
        bool realFileChooser = false;
        // Game controllers read through SDL for real (attach a VirtualPad to play).
        bool gamePads = false;
    };

    TestApp();
    explicit TestApp(const Options& options);
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    // Runs the start-up sequence, shows the window and waits until it is on screen.
    void start();
    // Waits until what the start-up does right after the first frame has run (the tray icon, the
    // device check, ...).
    void waitForFirstFrameWork();

    QString root() const { return m_rootPath; }
    QString gameDir() const;
    QString saveDataDir() const;

    // A widget of the window (dialogs included) by object name; null when there is none.
    template <class T = QWidget> T* find(const QString& objectName) const;

    FakeWindowManager windowManager;
    FakeTray tray;
    FakeUrlOpener urlOpener;
    FakeFileChooser fileChooser;
    QtFileChooser realFileChooser;
    FakeClock clock;
    std::unique_ptr<SdlGameControllers> pads;
    std::unique_ptr<PreferencesStore> store;
    HomePageState* state = nullptr;
    MainWindow* window = nullptr;

private:
    QTemporaryDir m_root;
    QString m_rootPath;
    QByteArray m_oldHome;
    QByteArray m_oldXdg;
    QByteArray m_oldXdgConfig;
};

#include "shell/main_window.h"

template <class T> T* TestApp::find(const QString& objectName) const {
    return window ? window->findChild<T*>(objectName) : nullptr;
}
