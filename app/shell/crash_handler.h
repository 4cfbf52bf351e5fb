#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <optional>

// Catches what no other code caught: logs it to the debug console and shows it in the crash
// dialog, from which the report can be copied or the program ended. Only statics; never built.
//
// Two ways in: handleUiError for exceptions that escape a Qt event handler (GuardedApplication
// hands them over), handlePlatformError for exceptions that escape an asynchronous task or
// callback (startTask of common/detached_task.h and guardCallback hand them over).
class CrashHandler {
public:
    CrashHandler() = delete;

    static std::optional<QString> lastError;
    static std::optional<QString> lastStackTrace;
    // A crash dialog is open; no second one opens.
    static bool isDialogShowing;

    // Installs the std::terminate handler (it logs, then aborts) and routes exceptions escaping
    // tasks started with startTask to handlePlatformError.
    static void install();

    // `kind` names what the event loop was doing; it appears in the log banner.
    static void handleUiError(const QString& error, const std::optional<QString>& stackTrace,
                              const QString& kind = QStringLiteral("QT EVENT"));
    // Always true: the error counts as handled.
    static bool handlePlatformError(const QString& error, const QString& stackTrace);

    // For a catch block: report the exception being handled.
    static void handleCurrentUiException();
    static void handleCurrentPlatformException();

    // Shows the crash dialog unless one is open or the window has not shown its first frame.
    static void showCrashDialog();

    // "错误: <error>\n\n堆栈:\n<stack>" as the copy button puts it on the clipboard.
    static QString reportText();
    // The text of an exception: what() of a standard exception.
    static QString describe(const std::exception_ptr& error);
};

// Wraps a callback that the platform calls later (a script result, a network reply): an
// exception that escapes it goes to handlePlatformError.
std::function<void()> guardCallback(std::function<void()> callback);

// The hook the program gives GuardedApplication: reports the exception being handled.
extern "C" void mosslight_app_ui_error();
