/*
 * Runs the crash handling end to end: exceptions from event handlers, tasks and callbacks must be
 * logged, open one crash dialog over the main window and leave the event loop running. A message
 * handler collects the log lines in a shared list, which the tests compare with the open dialogs
 * and the static fields of CrashHandler. Those statics and the language outlive a test, so cleanup
 * resets them. The executable has two roles: with MOSSLIGHT_CRASH_CHILD set, main skips the tests
 * and becomes a child that crashes and is closed through its dialog.
 */
#include "catalog/readable_ink.h"
#include "common/alert_dialog.h"
#include "common/detached_task.h"
#include "shell/app_locale.h"
#include "shell/crash_handler.h"
#include "shell/guarded_application.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"
#include "support/shown_texts.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

// A Qt message handler is a plain function without state of its own, so the lines are kept in a
// static here. init empties it, which lets tests compare the whole list.
QStringList& capturedLog() {
    static QStringList lines;
    return lines;
}

// Keeps the text and drops type and context. While this is installed, messages are collected and
// not printed.
void captureMessages(QtMsgType, const QMessageLogContext&, const QString& message) {
    // The offscreen platform says so whenever a window's size limits change; it is not ours.
    if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
    capturedLog().append(message);
}

QList<AlertDialog*> crashDialogs() {
    QList<AlertDialog*> result;
    for (AlertDialog* dialog : AlertDialog::openDialogs())
        if (dialog->objectName() == QStringLiteral("crashDialog")) result.append(dialog);
    return result;
}

// A controller and its window, shown and painted.
struct Ui {
    // The window holds a pointer to the state. Members are destroyed in reverse order, so the
    // state must stay declared first to outlive the window.
    HomePageState state{PlatformServices{}, std::nullopt};
    MainWindow window{&state};
    Ui() {
        window.resize(900, 600);
        window.show();
        // Crash dialogs open only after the first frame, so tests that expect one have to wait
        // here. A timeout returns from this constructor alone: the failure is recorded and the
        // test body still runs.
        QTRY_VERIFY(window.hasShownFirstFrame());
    }
};

// The co_await makes this a coroutine, so the exception is stored in the returned task and does
// not leave the call itself.
QCoro::Task<> failingTask() {
    co_await QCoro::Task<>([]() -> QCoro::Task<> { co_return; }());
    throw std::runtime_error("task failed");
}

// The child process of exitEndsTheProcessWithCodeZero: an event handler throws, the crash dialog
// opens, and its exit button is clicked.
int runChild(QApplication& app) {
    Ui ui;
    // Fires only once app.exec() runs, so the exception comes out of event delivery and not out of
    // runChild.
    QTimer::singleShot(0, [] { throw std::logic_error("child boom"); });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [] {
        const auto dialogs = crashDialogs();
        if (!dialogs.isEmpty())
            dialogs.first()->findChild<QPushButton*>(QStringLiteral("crashExitButton"))->click();
    });
    poll.start(20);
    // A fallback if no dialog appears: code 3 cannot be mistaken for the expected 0, and 10 s ends
    // the child before the parent's 20 s wait runs out.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(3); });
    return app.exec();
}

} // namespace

class TestCrashHandler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        capturedLog().clear();
        qInstallMessageHandler(&captureMessages);
    }
    void cleanup() {
        qInstallMessageHandler(nullptr);
        for (AlertDialog* dialog : AlertDialog::openDialogs())
            dialog->done(AlertDialog::Dismissed);
        // The flag is static: left true, it would carry over into the next test, which counts on a
        // dialog opening.
        QTRY_VERIFY(!CrashHandler::isDialogShowing);
        CrashHandler::lastError.reset();
        CrashHandler::lastStackTrace.reset();
        AppLocale::currentLanguage = QStringLiteral("zh");
    }

    // Exceptions thrown by two event handlers in a row: both are logged, one dialog shows the
    // latest, and the event loop goes on.
    void twoQuickErrorsOpenOneDialog() {
        Ui ui;
        QTimer::singleShot(0, [] { throw std::runtime_error("first failure"); });
        QTimer::singleShot(0, [] { throw std::runtime_error("second failure"); });
        // Waiting runs the event loop, which fires both timers. The count takes whole lines equal
        // to the header, one per error.
        QTRY_COMPARE(capturedLog().count(QStringLiteral("=== QT EVENT ERROR ===")), 2);
        QVERIFY(capturedLog().contains(QStringLiteral("first failure")));
        QVERIFY(capturedLog().contains(QStringLiteral("second failure")));
        QCOMPARE(crashDialogs().size(), 1);
        QVERIFY(CrashHandler::isDialogShowing);
        QCOMPARE(CrashHandler::lastError, std::optional<QString>(QStringLiteral("second failure")));
        // The dialog was built for the first error.
        QCOMPARE(crashDialogs().first()->findChild<QLabel*>(QStringLiteral("crashErrorText"))->text(),
                 QStringLiteral("first failure"));
    }

    void copyPutsTheReportOnTheClipboard() {
        Ui ui;
        QVERIFY(CrashHandler::handlePlatformError(QStringLiteral("X"), QStringLiteral("Y")));
        // Compares the whole log, so an extra message of any kind fails here too.
        QCOMPARE(capturedLog(), (QStringList{"=== PLATFORM ERROR ===", "X", "Y"}));
        QCOMPARE(crashDialogs().size(), 1);
        AlertDialog* dialog = crashDialogs().first();
        dialog->findChild<QPushButton*>(QStringLiteral("crashCopyButton"))->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("错误: X\n\n堆栈:\nY"));
        auto* notice = ui.window.findChild<QLabel*>(QStringLiteral("notice"));
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("已复制到剪贴板"));
        // On its green the notice's usual light text would not read: it takes a dark one.
        notice->ensurePolished();
        // The colour is read through the label's own foreground role, after polishing has applied
        // its style, so it is the one the text is drawn with.
        QVERIFY(contrastRatio(notice->palette().color(notice->foregroundRole()).rgba(), 0xFF4CAF50) >=
                kMinTextContrast);
        QVERIFY(!dialog->isFinished()); // stays open
    }

    void englishDialogAndReport() {
        Ui ui;
        AppLocale::currentLanguage = QStringLiteral("en");
        CrashHandler::handlePlatformError(QStringLiteral("X"), QStringLiteral("Y"));
        // value(0) gives null on an empty list, so a missing dialog is reported by the next check
        // and does not crash the test.
        AlertDialog* dialog = crashDialogs().value(0);
        QVERIFY(dialog);
        QCOMPARE(notEnglish(dialog), QStringList());
        dialog->findChild<QPushButton*>(QStringLiteral("crashCopyButton"))->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Error: X\n\nStack trace:\nY"));
        QCOMPARE(ui.window.findChild<QLabel*>(QStringLiteral("notice"))->text(),
                 QStringLiteral("Copied to clipboard"));
    }

    void nothingShowsBeforeTheFirstFrame() {
        HomePageState state{PlatformServices{}, std::nullopt};
        MainWindow window(&state); // built, never shown
        CrashHandler::handlePlatformError(QStringLiteral("early"), QString());
        // The error is still logged when no dialog can open, and an empty trace is written as "No
        // stack trace".
        QCOMPARE(capturedLog(), (QStringList{"=== PLATFORM ERROR ===", "early", "No stack trace"}));
        QVERIFY(crashDialogs().isEmpty());
        QVERIFY(!CrashHandler::isDialogShowing);
    }

    // The dialog must be answered: neither Escape nor a click beside the card closes it. Once it
    // has closed, the next error opens a new one.
    void closingAllowsTheNextDialog() {
        Ui ui;
        CrashHandler::handleUiError(QStringLiteral("one"), std::nullopt);
        QCOMPARE(CrashHandler::lastStackTrace, std::optional<QString>(QStringLiteral("No stack trace")));
        AlertDialog* first = crashDialogs().value(0);
        QVERIFY(first);
        // Keys reach the focused widget first, as from a real keyboard; the dialog itself gets
        // them only when nothing inside has focus.
        QTest::keyClick(first->focusWidget() ? first->focusWidget() : first, Qt::Key_Escape);
        QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(!first->isFinished());
        QVERIFY(CrashHandler::isDialogShowing);
        first->done(AlertDialog::Dismissed);
        QVERIFY(!CrashHandler::isDialogShowing);
        CrashHandler::handleUiError(QStringLiteral("two"), std::nullopt);
        // The finished dialog must have left the open list already, or it would come first here
        // and equal the old pointer.
        AlertDialog* second = crashDialogs().value(0);
        QVERIFY(second && second != first);
    }

    // The crash dialog shows above every other dialog, those opened before it and those opened
    // after it, and takes the clicks and keys: no dialog window of its own sits over it.
    void crashDialogStaysAboveOtherDialogs() {
        Ui ui;
        ui.state.showDesktopWebViewErrorDialog(QStringLiteral("before"));
        ui.state.showExitConfirmDialog();
        CrashHandler::handlePlatformError(QStringLiteral("X"), QStringLiteral("Y"));
        auto* later = new AlertDialog(&ui.window);
        later->setObjectName(QStringLiteral("laterDialog"));
        later->setTitle(QStringLiteral("later"));
        later->open();
        // The dialogs live inside the main window. A modal window of its own would take input away
        // from the crash dialog, whatever the stacking.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(AlertDialog::openDialogs().size(), 4);
        AlertDialog* crash = crashDialogs().value(0);
        QVERIFY(crash);
        // Two dialogs came before the crash dialog and one after, yet it is last in the list of
        // four.
        QCOMPARE(AlertDialog::openDialogs().last(), crash);
        QPushButton* copy = crash->findChild<QPushButton*>(QStringLiteral("crashCopyButton"));
        const QPoint centre = copy->mapTo(&ui.window, copy->rect().center());
        // QTest sends a click straight to the widget, covered or not, so this check is what proves
        // that nothing lies over the button.
        QCOMPARE(ui.window.childAt(centre), copy);
        // An earlier test may have left the same report on the clipboard, which would pass without
        // the click.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(copy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("错误: X\n\n堆栈:\nY"));
        QVERIFY(!crash->isFinished());
    }

    void exceptionsOfTasksAndCallbacksAreCaught() {
        Ui ui;
        startTask(failingTask());
        QTRY_VERIFY(capturedLog().contains(QStringLiteral("task failed")));
        QCOMPARE(capturedLog().first(), QStringLiteral("=== PLATFORM ERROR ==="));
        capturedLog().clear();
        guardCallback([] { throw std::out_of_range("callback failed"); })();
        // The third line is the stack trace, which has no fixed text, so only the first two are
        // compared.
        QCOMPARE(capturedLog().mid(0, 2), (QStringList{"=== PLATFORM ERROR ===", "callback failed"}));
        QCOMPARE(crashDialogs().size(), 1);
    }

    void exitEndsTheProcessWithCodeZero() {
        QProcess child;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MOSSLIGHT_CRASH_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        // Starts this same executable again; the variable sends its main into runChild.
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        // The child never installs captureMessages, so its log goes to standard error, where the
        // parent can read it.
        QVERIFY(child.readAllStandardError().contains("child boom"));
    }
};

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    app.setErrorHook(&mosslight_app_ui_error);
    CrashHandler::install();
    // Decided after the hook and the handler are in place, so the child handles errors by the same
    // setup as the tests.
    if (qEnvironmentVariableIsSet("MOSSLIGHT_CRASH_CHILD")) return runChild(app);
    TestCrashHandler test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_crash_handler.moc"
