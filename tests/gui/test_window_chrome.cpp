#include "shell/home_controller.h"
#include "support/test_app.h"

#include <QTest>

class TestWindowChrome : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listenersFollowTheControllersLife() {
        TestApp app;
        app.start();
        QCOMPARE(app.windowManager.listeners.size(), 1);
        QCOMPARE(app.tray.listeners.size(), 1);
        app.state->dispose();
        QVERIFY(app.windowManager.listeners.isEmpty());
        QVERIFY(app.tray.listeners.isEmpty());
    }
};

QTEST_MAIN(TestWindowChrome)
#include "test_window_chrome.moc"
