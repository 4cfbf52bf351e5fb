/*
 * Turns the signals of a throwaway web page into one awaited answer. The page's signals feed
 * ProbeReports::settle, whose own signal the coroutine awaits with a timeout. Page and profile are
 * freed once that wait ends, before the result is filled in.
 */
#include "player/web/web_runtime_probe.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <qcoro/qcorosignal.h>

namespace {

// Settles once: the first report wins.
class ProbeReports : public QObject {
    Q_OBJECT
public:
    void settle(bool ok, const std::optional<QString>& details = std::nullopt) {
        if (m_settled) return;
        m_settled = true;
        // hasDetails lets the receiver tell a missing text from an empty one, since value_or turns
        // both into an empty string.
        Q_EMIT settled(ok, details.value_or(QString()), details.has_value());
    }
Q_SIGNALS:
    void settled(bool ok, QString details, bool hasDetails);

private:
    bool m_settled = false;
};

} // namespace

QCoro::Task<WebRuntimeProbeResult> probeWebRuntime(std::chrono::milliseconds timeout) {
    auto* profile = new QWebEngineProfile; // off the record: nothing is written to disk
    auto* page = new QWebEnginePage(profile);
    ProbeReports reports;
    // A pid of 0 means that no render process is running, so it does not count as a start.
    QObject::connect(page, &QWebEnginePage::renderProcessPidChanged, &reports, [&reports](qint64 pid) {
        if (pid > 0) reports.settle(true);
    });
    QObject::connect(page, &QWebEnginePage::loadFinished, &reports, [&reports](bool ok) {
        if (ok)
            reports.settle(true);
        else
            reports.settle(false, QStringLiteral("The test page did not load."));
    });
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, &reports,
                     [&reports](QWebEnginePage::RenderProcessTerminationStatus, int exitCode) {
                         reports.settle(
                             false, QStringLiteral("The render process ended (exit code %1).").arg(exitCode));
                     });
    page->setHtml(QStringLiteral("<html><body>test</body></html>"));
    const auto answer = co_await qCoro(&reports, &ProbeReports::settled, timeout);
    // The page goes first: a profile has to outlive the pages that use it.
    delete page;
    delete profile;
    WebRuntimeProbeResult result;
    // An empty answer means the timeout passed; the result then keeps its default values.
    if (answer) {
        const auto& [ok, details, hasDetails] = *answer;
        result.ok = ok;
        if (hasDetails) result.details = details;
    }
    co_return result;
}

#include "web_runtime_probe.moc"
