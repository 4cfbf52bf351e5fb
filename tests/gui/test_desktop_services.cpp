// Escape as the back action (and who owns it while a dialog is open), the frame-rate monitor and
// the web-runtime error dialog.

#include "common/alert_dialog.h"
#include "desktop/web_runtime_check.h"
#include "shell/home_controller.h"
#include "support/test_app.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Events sent with sendEvent skip the window system's modal blocking, so the receiver has to be
// picked here. An alert dialog is not an active modal widget (webRuntimeErrorDialog checks this),
// so while one is open the key still goes to the main window.
QWidget* keyTarget(const TestApp& app) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return app.window;
}

// The target is chosen once, so the release follows the press to the same widget even when the
// press opens or closes a dialog. Both events carry the autoRepeat flag, which is how a held key
// is imitated.
void pressEscape(const TestApp& app, bool autoRepeat = false) {
    QWidget* target = keyTarget(app);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &release);
}

// A dialog that is still listed as open but already hidden does not count.
int dialogsNamed(const TestApp&, const QString& name) {
    int count = 0;
    for (AlertDialog* dialog : AlertDialog::openDialogs())
        count += dialog->objectName() == name && dialog->isVisible() ? 1 : 0;
    return count;
}

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    // Returning false lets the event continue to the widget. Only paints of the object the filter
    // is installed on are counted, not those of its children.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

} // namespace

// Each test builds its own TestApp, so state changed in one does not carry over to the next.
class TestDesktopServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escapeRunsTheBackActionOncePerPress() {
        TestApp app;
        app.start();
        // Two things to go back from: the first press clears the search and keeps the category,
        // the next real press clears the category.
        app.state->currentCategory = QStringLiteral("puzzle");
        app.state->searchQuery = QStringLiteral("2048");

        pressEscape(app);
        QCOMPARE(app.state->searchQuery, QString());
        QCOMPARE(app.state->currentCategory, QStringLiteral("puzzle"));
        // Holding the key down repeats nothing; other keys pass.
        pressEscape(app, true);
        QTest::keyClick(app.window, Qt::Key_Return);
        QCOMPARE(app.state->currentCategory, QStringLiteral("puzzle"));
        pressEscape(app);
        QCOMPARE(app.state->currentCategory, QString());
        // Both presses were used up by the search and the category, so neither reached the exit
        // question.
        QCOMPARE(dialogsNamed(app, "exitConfirmDialog"), 0);
    }

    // Escape on the plain home screen asks before quitting; a second Escape answers the question
    // like a click outside it, and never stacks another confirmation.
    void escapeClosesADismissibleDialog() {
        TestApp app;
        app.start();
        pressEscape(app);
        QTRY_COMPARE(dialogsNamed(app, "exitConfirmDialog"), 1);
        pressEscape(app);
        QTRY_COMPARE(dialogsNamed(app, "exitConfirmDialog"), 0);
        // Dismissing the question must not count as agreeing to quit: the window manager was asked
        // for nothing.
        QVERIFY(app.windowManager.calls.isEmpty());
    }

    void escapeLeavesADialogThatMustBeAnswered() {
        TestApp app;
        app.start();
        // The search text is a witness: an Escape that slipped past the dialog would clear it, and
        // a second one would then bring up the exit question.
        app.state->searchQuery = QStringLiteral("x");
        app.state->showDesktopWebViewErrorDialog(std::nullopt);
        QTRY_COMPARE(dialogsNamed(app, "webRuntimeErrorDialog"), 1);
        pressEscape(app);
        pressEscape(app);
        QCOMPARE(dialogsNamed(app, "webRuntimeErrorDialog"), 1);
        QCOMPARE(dialogsNamed(app, "exitConfirmDialog"), 0);
        QCOMPARE(app.state->searchQuery, QStringLiteral("x"));
    }

    void frameRateSamples() {
        TestApp app;
        HomePageState& s = *app.state;
        s.frameCount = 50;
        // One millisecond short of a full second: no sample is taken, and the frames counted so
        // far are kept.
        app.clock.advanceMs(999);
        s.sampleFps();
        QCOMPARE(s.currentFps, 0.0);
        QCOMPARE(s.frameCount, 50);
        // The next tick samples over the two seconds.
        app.clock.advanceMs(1001);
        // 999 + 1001 ms have passed since the sample began, so 120 frames over 2 s give 60.
        s.frameCount = 120;
        s.sampleFps();
        QCOMPARE(s.currentFps, 60.0);
        QCOMPARE(s.frameCount, 0);
        // The next period is measured from this moment, not from the start of the program.
        QCOMPARE(s.fpsSampleStart, app.clock.now());
        // Never more than 120.
        s.frameCount = 500;
        // Exactly 1000 ms is enough for a sample; 500 frames in that second would give 500 without
        // the cap.
        app.clock.advanceMs(1000);
        s.sampleFps();
        QCOMPARE(s.currentFps, 120.0);
    }

    // Frames are counted continuously while nothing is repainted.
    void framesAreCountedWithoutPainting() {
        TestApp app;
        app.start();
        QTRY_VERIFY(app.state->frameCount >= 3);
        PaintCounter counter;
        app.window->installEventFilter(&counter);
        const qint64 before = app.state->frameCount;
        // The wait runs the event loop, so a repaint requested by the counting would be delivered
        // to the filter before the check below.
        QTRY_VERIFY(app.state->frameCount >= before + 10);
        QCOMPARE(counter.paints, 0);
    }

    void webRuntimeErrorDialog_data() {
        QTest::addColumn<std::optional<QString>>("details");
        // An empty optional stands for having no details, which is different from details with an
        // empty text.
        QTest::newRow("timed out") << std::optional<QString>();
        QTest::newRow("start failed")
            << std::optional<QString>(QStringLiteral("The render process ended (exit code 1)."));
    }
    void webRuntimeErrorDialog() {
        QFETCH(std::optional<QString>, details);
        TestApp app;
        app.start();
        app.state->showDesktopWebViewErrorDialog(details);
        AlertDialog* dialog = nullptr;
        // The assignment is repeated on each poll, so the pointer is set as soon as the dialog
        // exists. The extra parentheses keep it a single condition.
        QTRY_VERIFY((dialog = app.find<AlertDialog>("webRuntimeErrorDialog")) != nullptr);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(dialog->findChild<QLabel*>("alertTitle")->text(), QStringLiteral("WebView组件缺失"));
        // One button, no way to close it: not even a click beside it.
        QCOMPARE(dialog->findChildren<QPushButton*>().size(), 1);
        // The point is in the dialog's own coordinates, close to its top left corner and away from
        // the button.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(dialog->isVisible() && !dialog->isFinished());
        QCOMPARE(dialog->findChild<QLabel*>("webRuntimeErrorText")->text(),
                 QStringLiteral("当前系统的WebView组件缺失或版本过低，无法正常运行此应用。"));
        auto* heading = dialog->findChild<QLabel*>("webRuntimeErrorDetailsHeading");
        // Without details the heading must not exist at all; a hidden label would fail here.
        QCOMPARE(heading != nullptr, details.has_value());
        if (details) {
            QCOMPARE(heading->text(), QStringLiteral("错误详情:"));
            QCOMPARE(dialog->findChild<QLabel*>("webRuntimeErrorDetails")->text(), *details);
        }
        const QString url = QString::fromLatin1(kWebRuntimeHelpUrl);
        QCOMPARE(dialog->findChild<QLabel*>("webRuntimeErrorSolution")->text(),
                 QStringLiteral("解决方案:\n1. 安装 WebView2 运行时\n2. 访问: ") + url);
        dialog->findChild<QPushButton*>("webRuntimeDownload")->click();
        // The list comparison also proves that one click opens the address once.
        QCOMPARE(app.urlOpener.opened, QList<QUrl>{QUrl(url)});
        // Opening the download page does not answer the dialog, so it stays up.
        QVERIFY(dialog->isVisible());
    }
};

QTEST_MAIN(TestDesktopServices)
#include "test_desktop_services.moc"
