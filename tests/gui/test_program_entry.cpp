// The module's entry as the program calls it: the platform services it wires up for the real run.

#include "settings/preferences_store.h"
#include "shell/app_entry.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};

class TestProgramEntry : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_root;
    UrlRecorder m_recorder;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_root.isValid());
        qputenv("HOME", m_root.filePath(QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("xdg")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_root.filePath(QStringLiteral("home/.config")).toUtf8());
        // The web-runtime check has passed before: no invisible web view starts.
        QDir().mkpath(m_root.filePath(QStringLiteral("xdg/Mosslight")));
        auto store = PreferencesStore::open(m_root.filePath(QStringLiteral("xdg/Mosslight/preferences.db")));
        QVERIFY(store);
        QVERIFY(store->setBool(QStringLiteral("has_checked_desktop_webview"), true));
        store.reset();
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_recorder, "open");

        QCOMPARE(mosslight_app_main(0, nullptr), 0);
        QTRY_VERIFY(MainWindow::instance() && MainWindow::instance()->isVisible());
    }

    void cleanupTestCase() {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        // The module releases what it made when the event loop ends.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        QVERIFY(!MainWindow::instance());
    }

    // "下载WebView2" of the web-runtime error dialog reaches the desktop's opener.
    void linksOpenWithTheDesktopOpener() {
        HomePageState* state = MainWindow::instance()->state();
        state->showDesktopWebViewErrorDialog(std::nullopt);
        QPushButton* download = nullptr;
        QTRY_VERIFY((download = MainWindow::instance()->findChild<QPushButton*>(
                         QStringLiteral("webRuntimeDownload"))));
        download->click();
        QCOMPARE(m_recorder.opened.size(), 1);
        QCOMPARE(m_recorder.opened.first().scheme(), QStringLiteral("https"));
    }
};

QTEST_MAIN(TestProgramEntry)
#include "test_program_entry.moc"
