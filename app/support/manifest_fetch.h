#pragma once

// One GET of the version manifest, awaited as a coroutine. Qt Network, with the Kerberos, GSSAPI
// and proxy-lookup libraries it links, is needed by nothing else the launcher does at start; it
// lives in a module of its own (data/libmanifestfetch.so, built from support/net/), loaded by the
// first check that sends a request.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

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

// What the module implements, over one network access manager for the whole run.
class ManifestFetcher {
public:
    virtual ~ManifestFetcher() = default;
    // GETs `url`, sending `etag` as If-None-Match when it is not empty; compressed answers are
    // accepted and inflated. A body larger than kMaxManifestBytes (announced or received) ends the
    // request. The whole request ends after `deadlineMs` at the latest.
    virtual QCoro::Task<ManifestAnswer> fetch(QUrl url, QByteArray etag,
                                              int deadlineMs = kManifestTimeoutMs) = 0;
};

// Loads the module on the first call. Null when it cannot be loaded; manifestFetcherError() says
// why, and a failed load is not tried again in this run.
ManifestFetcher* loadManifestFetcher();
// The fetcher when the module is loaded, without loading it.
ManifestFetcher* loadedManifestFetcher();
QString manifestFetcherError();
