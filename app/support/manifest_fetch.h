#pragma once

// One GET of the version manifest over Qt Network, awaited as a coroutine.

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

class QNetworkAccessManager;

struct ManifestAnswer {
    // The HTTP status, 0 when no HTTP answer came.
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QByteArray etag;
    // Why no usable answer came: the network failed, the request timed out, or the manifest was
    // larger than kMaxManifestBytes (then `body` stays empty whatever the status).
    std::optional<QString> error;
};

// Requests lasting longer, from the request to the last byte, are given up; a server that never
// answers, or answers a byte at a time, must not pile up requests or hold a check open.
inline constexpr int kManifestTimeoutMs = 15000;

// GETs `url`, sending `etag` as If-None-Match when it is not empty; compressed answers are accepted
// and inflated. A body larger than kMaxManifestBytes (announced or received) ends the request.
// Yields an error answer when `network` is gone before the answer.
// The whole request ends after `deadlineMs` at the latest.
QCoro::Task<ManifestAnswer> fetchManifest(QPointer<QNetworkAccessManager> network, QUrl url, QByteArray etag,
                                          int deadlineMs = kManifestTimeoutMs);
