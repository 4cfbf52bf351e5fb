/*
 * Drives the real main window and its dialogs, notices and background through Qt Test. Most cases
 * build a Ui, which pairs a page state with a shown window, then act on it as a user or the
 * program would. Dialogs are awaited by a coroutine that writes the answer into a local variable,
 * while the QTRY macros keep the event loop running until the expected value appears. The
 * interface language is shared static state, so it is put back after each case.
 */
#include "common/alert_dialog.h"
#include "common/detached_task.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"
#include "shell/store_failure.h"
#include "support/shown_texts.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The window holds a pointer to the state, so the state is declared first: members are destroyed
// in reverse order and the window goes before what it points to.
struct Ui {
    HomePageState state{PlatformServices{}, std::nullopt};
    MainWindow window{&state};
    Ui() {
        window.resize(800, 500);
        window.show();
        QTRY_VERIFY(window.hasShownFirstFrame());
    }
};

// Writes the answer only once run() has ended, so a caller's starting value of -2 means the dialog
// is still open. The variable behind the pointer must outlive the task.
QCoro::Task<> ask(AlertDialog* dialog, int* answer) {
    *answer = co_await dialog->run();
}

// The object names match the "how" column of alertResult, which finds the button to click by them:
// "no" answers 0 and "yes" answers 1.
AlertDialog* twoButtonDialog() {
    auto* dialog = new AlertDialog;
    dialog->setTitle(QStringLiteral("标题"));
    dialog->setMessage(QStringLiteral("正文"));
    dialog->addAction(QStringLiteral("取消"), 0)->setObjectName(QStringLiteral("no"));
    dialog->addAction(QStringLiteral("确定"), 1, AlertDialog::Filled)->setObjectName(QStringLiteral("yes"));
    return dialog;
}

} // namespace

class TestShellWidgets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test function and data row, even a failed one, so the "en"
    // set by questionsInEnglish cannot leak into another case.
    void cleanup() { AppLocale::currentLanguage = QStringLiteral("zh"); }

    // How an alert ends: the awaited result of each way of closing it.
    void alertResult_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("barrierDismissible");
        QTest::addColumn<int>("expected"); // -2: still open
        QTest::newRow("action") << "yes" << true << 1;
        QTest::newRow("other action") << "no" << true << 0;
        QTest::newRow("escape") << "escape" << true << int(AlertDialog::Dismissed);
        QTest::newRow("click outside") << "outside" << true << int(AlertDialog::Dismissed);
        QTest::newRow("click outside, not dismissible") << "outside" << false << -2;
        QTest::newRow("window closes first") << "window" << true << int(AlertDialog::Dismissed);
    }
    void alertResult() {
        QFETCH(QString, how);
        QFETCH(bool, barrierDismissible);
        QFETCH(int, expected);
        // Held by pointer so that the "window" row can destroy the window in the middle of the
        // test, while the dialog is still being awaited.
        auto ui = std::make_unique<Ui>();
        QPointer<AlertDialog> dialog = twoButtonDialog();
        dialog->setBarrierDismissible(barrierDismissible);
        int answer = -2;
        startTask(ask(dialog, &answer));
        // Checked without a turn of the event loop: the task runs up to its first suspension
        // inside startTask, and by then the dialog must be showing.
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->geometry(), ui->window.rect()); // the scrim covers the whole window
        if (how == QStringLiteral("escape"))
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        else if (how == QStringLiteral("outside"))
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        else if (how == QStringLiteral("window"))
            ui.reset();
        else
            dialog->findChild<QPushButton*>(how)->click();
        QTRY_COMPARE(answer, expected);
        if (expected == -2) {
            QVERIFY(dialog->isVisible());
            // 5 belongs to neither button, so receiving it shows that done() hands its own value
            // to the waiting coroutine.
            dialog->done(5);
            QTRY_COMPARE(answer, 5);
        }
        // The QPointer turns null when the dialog is deleted. The test never deletes it, so this
        // checks that a finished dialog does not linger.
        QTRY_VERIFY(!dialog);
    }

    // No Ui is built here, so there is no window to show the alert in; the await must still end,
    // or its caller would hang.
    void alertWithoutWindowEndsAtOnce() {
        auto* dialog = new AlertDialog;
        int answer = -2;
        startTask(ask(dialog, &answer));
        QTRY_COMPARE(answer, int(AlertDialog::Dismissed));
    }

    // A notice shown while another is visible replaces it at once; notices before the window
    // exists are dropped quietly.
    void snackBarReplacesTheVisibleNotice() {
        {
            HomePageState lonely{PlatformServices{}, std::nullopt};
            lonely.showSnackBar(QStringLiteral("nobody sees this"));
        }
        Ui ui;
        // 60000 ms is far beyond the five seconds QTRY_VERIFY waits by default, so the last check
        // passes only if the 300 ms of the second notice count.
        ui.state.showSnackBar(QStringLiteral("first"), 60000);
        ui.state.showSnackBar(QStringLiteral("second"), 300);
        const auto notices = ui.window.findChildren<QLabel*>(QStringLiteral("notice"));
        QCOMPARE(notices.size(), 1);
        QVERIFY(notices.first()->isVisible());
        QCOMPARE(notices.first()->text(), QStringLiteral("second"));
        QCOMPARE(notices.first()->geometry().bottom(), ui.window.rect().bottom());
        QTRY_VERIFY(!notices.first()->isVisible()); // the second one's duration, not the first's
    }

    void storeFailureNamesTheFile() {
        Ui ui;
        // Must be set up before the call that logs. The test also fails if the expected warning
        // never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[Settings\\] Cannot open")));
        AlertDialog* dialog = reportStoreOpenFailure(QStringLiteral("/data/Mosslight/preferences.db"),
                                                     QStringLiteral("file is not a database"));
        QVERIFY(dialog && dialog->isVisible());
        const QString text = dialog->findChild<QLabel*>(QStringLiteral("alertMessage"))->text();
        QVERIFY(text.contains(QStringLiteral("/data/Mosslight/preferences.db")));
        QVERIFY(text.contains(QStringLiteral("file is not a database")));
        dialog->findChild<QPushButton*>(QStringLiteral("storeFailureOk"))->click();
        QVERIFY(dialog->isFinished());
    }

    // In English the exit question and the store failure are English, each value in its place.
    void questionsInEnglish() {
        Ui ui;
        // Switched after the window is built but before either dialog, so the dialogs have to
        // choose their language when they are created.
        AppLocale::currentLanguage = QStringLiteral("en");
        ui.state.showExitConfirmDialog();
        auto* exit = ui.window.findChild<AlertDialog*>(QStringLiteral("exitConfirmDialog"));
        QVERIFY(exit && exit->isVisible());
        QCOMPARE(exit->findChild<QLabel*>(QStringLiteral("alertTitle"))->text(),
                 QStringLiteral("Quit Mosslight"));
        QCOMPARE(notEnglish(exit), QStringList());
        exit->done(AlertDialog::Dismissed);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[Settings\\] Cannot open")));
        AlertDialog* failure = reportStoreOpenFailure(QStringLiteral("/data/Mosslight/preferences.db"),
                                                      QStringLiteral("file is not a database"));
        QVERIFY(failure && failure->isVisible());
        QCOMPARE(notEnglish(failure), QStringList());
        const QString text = failure->findChild<QLabel*>(QStringLiteral("alertMessage"))->text();
        QVERIFY2(text.startsWith(
                     QStringLiteral("The settings file cannot be opened:\n/data/Mosslight/preferences.db"
                                    "\n\nReason: file is not a database\n\n")),
                 qPrintable(text));
        failure->done(AlertDialog::Dismissed);
    }

    // The window is drawn on the background of the settings, and follows their changes.
    void windowPaintsTheBackground() {
        Ui ui;
        ui.window.body()->hide(); // the bare window below the title bar
        // Each grab() renders the window afresh, so a changed state can be checked at once without
        // waiting for a paint event.
        auto pixelAt = [&](QPoint p) { return ui.window.grab().toImage().pixel(p); };
        QCOMPARE(pixelAt(QPoint(10, 300)), 0xFFF5F5F5u);
        ui.state.theme = QStringLiteral("dark");
        ui.state.setState();
        QCOMPARE(pixelAt(QPoint(10, 300)), 0xFF1A1A2Eu);
        ui.state.theme = QStringLiteral("customColor");
        ui.state.customThemeColor = 0xFF42A5F5;
        ui.state.setState();
        QCOMPARE(pixelAt(QPoint(400, 300)), 0xFF42A5F5u);

        QTemporaryDir dir;
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(QColor(100, 200, 250));
        const QString path = dir.filePath(QStringLiteral("bg.png"));
        QVERIFY(picture.save(path));
        ui.state.customBackgroundPath = path;
        ui.state.setState();
        const QColor dimmed = QColor::fromRgb(pixelAt(QPoint(400, 250)));
        // The picture is expected at 70% brightness: 100, 200, 250 become 70, 140, 175. The margin
        // of 2 allows for rounding, and the single fill colour keeps scaling from affecting the
        // result.
        QVERIFY2(qAbs(dimmed.red() - 70) <= 2 && qAbs(dimmed.green() - 140) <= 2 &&
                     qAbs(dimmed.blue() - 175) <= 2,
                 qPrintable(dimmed.name()));
        // A picture that is gone shows the theme.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[Background\\]")));
        ui.state.customBackgroundPath = dir.filePath(QStringLiteral("gone.png"));
        ui.state.setState();
        // The theme is still "customColor", so its colour returns.
        QCOMPARE(pixelAt(QPoint(400, 300)), 0xFF42A5F5u);
    }
};

QTEST_MAIN(TestShellWidgets)
#include "test_shell_widgets.moc"
