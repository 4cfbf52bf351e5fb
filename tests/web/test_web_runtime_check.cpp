// The start-up check of the web engine against the real runtime.

#include "desktop/web_runtime_check.h"
#include "settings/preferences_store.h"
#include "shell/home_controller.h"
#include "support/detached_task.h"
#include "support/test_app.h"

#include <QDialog>
#include <QTest>

#include <qcoro/qcorotask.h>

class TestWebRuntimeCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aWorkingRuntimePassesOnce() {
        TestApp app(TestApp::Options{.webRuntimeChecked = false});
        startTask(app.state->checkDesktopWebView());
        QTRY_VERIFY_WITH_TIMEOUT(app.store->getBool("has_checked_desktop_webview").value_or(false), 20000);
        QVERIFY(!app.find<QDialog>("webRuntimeErrorDialog"));
    }

    void silenceFailsWithoutDetails() {
        const WebRuntimeProbeResult result = QCoro::waitFor(probeWebRuntime(std::chrono::milliseconds(0)));
        QVERIFY(!result.ok);
        QVERIFY(!result.details);
    }
};

QTEST_MAIN(TestWebRuntimeCheck)
#include "test_web_runtime_check.moc"
