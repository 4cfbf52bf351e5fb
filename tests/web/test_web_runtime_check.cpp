// The start-up check of the web engine against the real runtime.

#include "common/alert_dialog.h"
#include "common/detached_task.h"
#include "player/web/web_runtime_probe.h"
#include "settings/preferences_store.h"
#include "shell/home_controller.h"
#include "support/event_wait.h"
#include "support/test_app.h"

#include <QTest>

#include <qcoro/qcorotask.h>

namespace {
// Starts the check; true when it ended before waiting for anything.
bool checkedWithoutWaiting(TestApp& app) {
    auto done = std::make_shared<bool>(false);
    startTask([](HomePageState* state, std::shared_ptr<bool> flag) -> QCoro::Task<> {
        co_await state->checkDesktopWebView();
        *flag = true;
    }(app.state, done));
    return *done;
}
} // namespace

class TestWebRuntimeCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aWorkingRuntimePassesOnce() {
        TestApp app(TestApp::Options{.webRuntimeChecked = false});
        QVERIFY(!checkedWithoutWaiting(app));
        WAIT_VERIFY_WITH_TIMEOUT(app.store->getBool("has_checked_desktop_webview").value_or(false), 20000);
        QVERIFY(!app.find<AlertDialog>("webRuntimeErrorDialog"));
        // Once passed, the check never runs again: it ends at once, with no web page to wait for.
        QVERIFY(checkedWithoutWaiting(app));
        QVERIFY(!app.find<AlertDialog>("webRuntimeErrorDialog"));
    }

    void silenceFailsWithoutDetails() {
        const WebRuntimeProbeResult result = QCoro::waitFor(probeWebRuntime(std::chrono::milliseconds(0)));
        QVERIFY(!result.ok);
        QVERIFY(!result.details);
    }
};

QTEST_MAIN(TestWebRuntimeCheck)
#include "test_web_runtime_check.moc"
