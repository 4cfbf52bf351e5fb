// The network module: the one part of the program that links Qt Network's HTTP stack. It fetches
// the version manifest for the update check.

#include "support/manifest_fetch.h"

#include "support/update_manifest.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <coroutine>
#include <memory>
#include <utility>

namespace {

// Resumes the waiting flow from the event loop once the reply has finished or is gone.
struct ReplyDone {
    QPointer<QNetworkReply> reply;
    bool await_ready() const noexcept { return !reply || reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> handle) const {
        auto resumed = std::make_shared<bool>(false);
        auto resume = [handle, resumed] {
            if (std::exchange(*resumed, true)) return;
            QTimer::singleShot(0, qApp, [handle] { handle.resume(); });
        };
        QObject::connect(reply.data(), &QNetworkReply::finished, qApp, resume);
        QObject::connect(reply.data(), &QObject::destroyed, qApp, resume);
    }
    void await_resume() const noexcept {}
};

QCoro::Task<ManifestAnswer> fetchManifest(QPointer<QNetworkAccessManager> network, QUrl url, QByteArray etag,
                                          int deadlineMs) {
    ManifestAnswer answer;
    if (!network) {
        answer.error = QStringLiteral("no network access");
        co_return answer;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!etag.isEmpty()) request.setRawHeader("If-None-Match", etag);
    // No Accept-Encoding of our own: Qt then asks for gzip and deflate and inflates the answer.
    QNetworkReply* const raw = network->get(request);
    QPointer<QNetworkReply> reply = raw;
    auto tooLarge = std::make_shared<bool>(false);
    auto refuseLarge = [reply, tooLarge] {
        if (!reply || *tooLarge) return;
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if ((announced.isValid() && announced.toLongLong() > kMaxManifestBytes) ||
            reply->bytesAvailable() > kMaxManifestBytes) {
            *tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, refuseLarge);
    QObject::connect(raw, &QNetworkReply::readyRead, raw, refuseLarge);
    // One deadline for the whole request: a server that trickles a byte now and then would keep a
    // transfer timeout (which restarts with every byte) waiting for hours.
    auto timedOut = std::make_shared<bool>(false);
    auto* deadline = new QTimer(raw);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, raw, [reply, timedOut] {
        if (!reply || reply->isFinished()) return;
        *timedOut = true;
        reply->abort();
    });
    deadline->start(deadlineMs);

    ReplyDone done{reply};
    co_await done;
    if (!reply) {
        answer.error = QStringLiteral("request cancelled");
        co_return answer;
    }
    reply->deleteLater();
    if (*timedOut) {
        answer.error = QStringLiteral("no complete answer within %1 ms").arg(deadlineMs);
        co_return answer;
    }
    if (*tooLarge) {
        answer.error = QStringLiteral("manifest larger than %1 bytes refused").arg(kMaxManifestBytes);
        co_return answer;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        answer.error = reply->errorString();
        co_return answer;
    }
    answer.status = status.toInt();
    answer.contentType = reply->rawHeader("Content-Type");
    answer.etag = reply->rawHeader("ETag");
    if (answer.status == 200) {
        answer.body = reply->readAll();
        if (reply->error() != QNetworkReply::NoError) answer.error = reply->errorString();
    }
    co_return answer;
}

class NetworkFetcher : public ManifestFetcher {
public:
    // Made on the UI thread; the application object ends it with the run.
    NetworkFetcher() : m_network(new QNetworkAccessManager(QCoreApplication::instance())) {}
    QCoro::Task<ManifestAnswer> fetch(QUrl url, QByteArray etag, int deadlineMs) override {
        return fetchManifest(m_network, std::move(url), std::move(etag), deadlineMs);
    }

private:
    QPointer<QNetworkAccessManager> m_network;
};

} // namespace

extern "C" Q_DECL_EXPORT ManifestFetcher* mosslight_manifest_fetcher() {
    return new NetworkFetcher;
}
