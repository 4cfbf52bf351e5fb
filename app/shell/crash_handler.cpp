/*
 * Funnels exceptions that nothing else caught into one report: an error text and a stack, kept in
 * static fields, written to the log and shown in a dialog. The event and callback entry points
 * each fill the fields first, because the log, the dialog and the clipboard text all read them
 * from there. The terminate handler stands apart: it logs its own local texts and aborts without
 * touching the fields or opening a dialog.
 */
#include "shell/crash_handler.h"

#include "common/alert_dialog.h"
#include "common/detached_task.h"
#include "common/icons.h"
#include "shell/app_locale.h"
#include "shell/main_window.h"
#include "shell/stack_trace.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cstdlib>

// Both stay empty until the first report; each later report overwrites them, even while a dialog
// is open, and closing the dialog does not clear them.
std::optional<QString> CrashHandler::lastError;
std::optional<QString> CrashHandler::lastStackTrace;
bool CrashHandler::isDialogShowing = false;

namespace {

const QString kUnknownError = QStringLiteral("Unknown error");
const QString kNoStackTrace = QStringLiteral("No stack trace");

// Takes the report from the static fields, so callers must store it before calling. noquote()
// keeps the line breaks of the stack instead of printing them as escapes.
void logReport(const QString& banner) {
    qWarning().noquote() << banner;
    qWarning().noquote() << CrashHandler::lastError.value_or(kUnknownError);
    qWarning().noquote() << CrashHandler::lastStackTrace.value_or(kNoStackTrace);
}

// A terminate handler must not return, hence the abort at the end. The exception pointer is null
// when terminate was reached without a throw in flight, for example by destroying a joinable
// std::thread; the preset text then stands, and describe() is not called with null.
[[noreturn]] void onTerminate() {
    QString error = QStringLiteral("terminate called without an active exception");
    if (const std::exception_ptr current = std::current_exception()) error = CrashHandler::describe(current);
    const QString stack = currentStackTrace();
    qCritical().noquote() << "=== TERMINATE ===";
    qCritical().noquote() << error;
    qCritical().noquote() << (stack.isEmpty() ? kNoStackTrace : stack);
    std::abort();
}

// The red round error mark of the dialog's title.
QIcon errorIcon() {
    return makeIcon(Icon::Error, QColor(0xFFF44336), 28);
}

QIcon copyIcon() {
    return makeIcon(Icon::Copy, QColor(0xFF4355B9), 20);
}

QLabel* boldLabel(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #1B1B21; font-size: 14px;"));
    return label;
}

QLabel* monoText(const QString& text, int pointSize, const QString& objectName) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The size is applied in pixels, so 12 means 12 pixels whatever the screen's DPI.
    font.setPixelSize(pointSize);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(QStringLiteral("color: #1B1B21; background: transparent;"));
    label->setAccessibleName(text);
    return label;
}

// A light grey rounded panel around `inner`.
QWidget* panel(QWidget* inner) {
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("crashPanel"));
    // The selector names the object because QLabel and QPlainTextEdit are QFrames too: a bare
    // QFrame rule would also paint the grey rounded box on the widget inside.
    frame->setStyleSheet(QStringLiteral("QFrame#crashPanel { background: #EEEEEE; border-radius: 8px; }"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(inner);
    return frame;
}

// Builds the dialog's body from the two texts as passed in, so what it displays does not follow
// later changes of the static fields. The returned scroll area has no parent yet; the caller must
// hand it to an owner.
QWidget* buildContent(const QString& error, const QString& stack) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("crashBody"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(boldLabel(AppLocale::t(QStringLiteral("crashErrorCaption"))));
    layout->addWidget(panel(monoText(error, 12, QStringLiteral("crashErrorText"))));
    layout->addSpacing(8);
    layout->addWidget(boldLabel(AppLocale::t(QStringLiteral("crashStackCaption"))));

    // The stack scrolls by itself inside a panel at most 200 high; long frames wrap anywhere.
    auto* stackText = new QPlainTextEdit(stack);
    stackText->setObjectName(QStringLiteral("crashStackText"));
    stackText->setReadOnly(true);
    stackText->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    stackText->setFrameShape(QFrame::NoFrame);
    stackText->setAccessibleName(AppLocale::t(QStringLiteral("crashStackName")));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(10);
    stackText->setFont(mono);
    stackText->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { background: transparent; color: #1B1B21; }"
        "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
        "QScrollBar::handle:vertical { background: rgba(0,0,0,0.25); border-radius: 3px; min-height: 24px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"));
    // Counts line breaks plus one: "a\nb\nc" has two breaks and gives 3. Lines that wrap on screen
    // are not counted; the text's own scroll bar covers them.
    const int lines = static_cast<int>(stack.count(QLatin1Char('\n'))) + 1;
    // The 24 is the panel's top and bottom margins of 12, leaving 176 for the text. With a line
    // spacing of 13, 3 lines give 13 * 4 + 8 = 60, while 20 lines give 281 and are cut to 176.
    stackText->setFixedHeight(qMin(200 - 24, QFontMetrics(mono).lineSpacing() * (lines + 1) + 8));
    auto* stackScroll = stackText;
    layout->addWidget(panel(stackScroll));

    // The content scrolls as a whole when the window is small.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("crashContentScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    body->setStyleSheet(QStringLiteral("QWidget#crashBody { background: transparent; }"));
    scroll->setWidget(body);
    // The size hint is read only now that the body holds all its widgets. A hint of 300 gives a
    // minimum height of 304; one of 400 is capped at 360 and the rest scrolls.
    scroll->setMinimumSize(480, qMin(body->sizeHint().height() + 4, 360));
    return scroll;
}

} // namespace

void CrashHandler::install() {
    std::set_terminate(&onTerminate);
    setDetachedTaskErrorHandler([](std::exception_ptr error) {
        CrashHandler::handlePlatformError(CrashHandler::describe(error), currentStackTrace());
    });
}

// An exception_ptr cannot be inspected directly, so it is rethrown and sorted by type. The pointer
// must not be null, as rethrowing null is undefined. Anything thrown that is neither a
// std::exception nor one of the two text types, such as an int, ends in the catch-all.
QString CrashHandler::describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (const QString& text) {
        return text;
    } catch (const char* text) {
        return QString::fromLocal8Bit(text);
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

void CrashHandler::handleUiError(const QString& error, const std::optional<QString>& stackTrace,
                                 const QString& kind) {
    lastError = error;
    // A missing and an empty stack trace are stored as the same placeholder, so after any report
    // the field holds readable text. With the default kind the banner reads "=== QT EVENT ERROR
    // ===".
    lastStackTrace = stackTrace && !stackTrace->isEmpty() ? *stackTrace : kNoStackTrace;
    logReport(QStringLiteral("=== %1 ERROR ===").arg(kind));
    showCrashDialog();
}

bool CrashHandler::handlePlatformError(const QString& error, const QString& stackTrace) {
    lastError = error;
    lastStackTrace = stackTrace.isEmpty() ? kNoStackTrace : stackTrace;
    logReport(QStringLiteral("=== PLATFORM ERROR ==="));
    showCrashDialog();
    return true;
}

// Only valid while an exception is being handled: elsewhere std::current_exception() is null,
// which describe() does not accept.
void CrashHandler::handleCurrentUiException() {
    handleUiError(describe(std::current_exception()), currentStackTrace());
}

void CrashHandler::handleCurrentPlatformException() {
    handlePlatformError(describe(std::current_exception()), currentStackTrace());
}

QString CrashHandler::reportText() {
    // The two-argument arg() fills both places in one pass, so a "%1" or "%2" that happens to
    // occur in the error text is left as it is.
    return AppLocale::t(QStringLiteral("crashReport"))
        .arg(lastError.value_or(kUnknownError), lastStackTrace.value_or(kNoStackTrace));
}

void CrashHandler::showCrashDialog() {
    // On either early return the error has already been logged. A missing or not yet shown window
    // leaves the flag unset, so a later error can still open the dialog.
    if (isDialogShowing) return;
    MainWindow* window = MainWindow::instance();
    if (!window || !window->hasShownFirstFrame()) return;
    // Set before anything is built, so an error reported during the construction below does not
    // start a second dialog.
    isDialogShowing = true;

    auto* dialog = new AlertDialog(window);
    dialog->setObjectName(QStringLiteral("crashDialog"));
    // It must be answered, and it stays above any dialog that opens after it.
    dialog->setBarrierDismissible(false);
    dialog->setEscapeDismissible(false);
    dialog->setStaysOnTop(true);
    dialog->setMaximumCardWidth(640);
    dialog->setTitle(AppLocale::t(QStringLiteral("crashTitle")), errorIcon());
    dialog->setContent(
        buildContent(lastError.value_or(kUnknownError), lastStackTrace.value_or(kNoStackTrace)));
    QPushButton* copy =
        dialog->addButton(AppLocale::t(QStringLiteral("crashCopy")), AlertDialog::Text, copyIcon());
    copy->setObjectName(QStringLiteral("crashCopyButton"));
    // The report is put together at the click, from the static fields as they are then. The window
    // is looked up again and checked, since it may be gone by that time.
    QObject::connect(copy, &QPushButton::clicked, dialog, [] {
        QGuiApplication::clipboard()->setText(reportText());
        if (MainWindow* root = MainWindow::instance())
            root->showNotice(AppLocale::t(QStringLiteral("crashCopied")), 2000, 0xFF4CAF50);
    });
    QPushButton* exit = dialog->addButton(AppLocale::t(QStringLiteral("crashQuit")), AlertDialog::Danger);
    exit->setObjectName(QStringLiteral("crashExitButton"));
    QObject::connect(exit, &QPushButton::clicked, dialog, [dialog] {
        isDialogShowing = false;
        dialog->done(AlertDialog::Dismissed);
        // Only asks the event loop to end with code 0; the rest of the handler and the clean-up
        // after the loop still run.
        QCoreApplication::exit(0);
    });
    // Frees the flag however the dialog finishes, not just through the quit button; if it stayed
    // set, no later error could show a dialog.
    QObject::connect(dialog, &AlertDialog::finished, [] { isDialogShowing = false; });
    dialog->open();
}

// C linkage gives the exported function a plain, unmangled name, and its signature fits
// GuardedApplication's ErrorHook. It must be called from inside a catch block.
extern "C" Q_DECL_EXPORT void mosslight_app_ui_error() {
    CrashHandler::handleCurrentUiException();
}

// The wrapper owns the moved callback, so whatever that captured lives as long as the wrapper
// does. After an exception the wrapper returns normally and its caller notices nothing. An empty
// callback throws std::bad_function_call when invoked, which is reported the same way.
std::function<void()> guardCallback(std::function<void()> callback) {
    return [callback = std::move(callback)] {
        try {
            callback();
        } catch (...) {
            CrashHandler::handleCurrentPlatformException();
        }
    };
}
