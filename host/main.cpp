// The program the user starts. It prepares the platform, creates the Qt application, loads the
// application module from data/ beside the program, hands it the arguments and runs the event loop.
// Exit code 1 when the module cannot be loaded or started; 0 when the window is destroyed.
// The one argument "--check-install" runs the module's installation check instead of the UI.

#include "host_args.h"
#include "host_platform.h"

#include "shell/guarded_application.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {
using AppEntry = int (*)(int, const char* const*);
using InstallCheck = int (*)();

QString modulePath() {
    const QDir dataDir(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data")));
    return dataDir.filePath(QString::fromUtf8(hostModuleFileName()));
}
// `mosslight --check-install`: the module reports whether everything it loads from the program's
// folder is there; no window, no display needed.
int checkInstall(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QLibrary module(modulePath());
    auto check = reinterpret_cast<InstallCheck>(module.resolve("mosslight_app_check_install"));
    if (!check) {
        std::fprintf(stderr, "Failed to load the application module: %s\n", qPrintable(module.errorString()));
        return 1;
    }
    return check();
}
} // namespace

int main(int argc, char* argv[]) {
    hostPreparePlatform();
    std::vector<std::string> arguments = hostCollectArguments(argc, argv);
    if (arguments.size() == 1 && arguments.front() == "--check-install") {
        const int result = checkInstall(argc, argv);
        hostShutdownPlatform();
        return result;
    }

    // No web engine and no OpenGL here: the module loads them when a game first needs them
    // (player/game_web_engine.h), so the home starts like a plain widgets program.
    GuardedApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mosslight"));
    QApplication::setApplicationVersion(QStringLiteral("1.1.2"));

    QLibrary module(modulePath());
    auto entry = reinterpret_cast<AppEntry>(module.resolve("mosslight_app_main"));
    // Exceptions that escape an event handler go to the module's crash handler.
    application.setErrorHook(
        reinterpret_cast<GuardedApplication::ErrorHook>(module.resolve("mosslight_app_ui_error")));
    if (!entry) {
        std::fprintf(stderr, "Failed to load the application module: %s\n", qPrintable(module.errorString()));
        hostShutdownPlatform();
        return 1;
    }
    std::vector<const char*> pointers;
    for (const auto& argument : arguments)
        pointers.push_back(argument.c_str());
    if (entry(static_cast<int>(pointers.size()), pointers.data()) != 0) {
        std::fprintf(stderr, "The application module could not start.\n");
        hostShutdownPlatform();
        return 1;
    }
    // The module shows its window from the event loop; theme its frame once it exists.
    QTimer::singleShot(0, &application, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->windowType() == Qt::Window && window->testAttribute(Qt::WA_WState_Created))
                hostApplyWindowTheme(static_cast<unsigned long long>(window->winId()));
        }
    });
    application.exec();
    hostShutdownPlatform();
    return 0;
}
