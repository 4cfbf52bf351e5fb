#pragma once

// An HTTP server on 127.0.0.1 that publishes one manifest, the way the update host does: it honours
// If-None-Match against its ETag, can send the body deflated, and can be told to hold requests
// without answering. It records the headers of every request.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

class ManifestServer : public QTcpServer {
public:
    struct Published {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        QByteArray etag;
        bool deflate = false;
        // Hold the request open and never answer.
        bool silent = false;
        // Answer the head at once, then the body one byte every `trickleMs` (0: all at once).
        int trickleMs = 0;
    };

    ManifestServer();
    QUrl url() const;
    // Publishes `body` as application/json with status 200 and no ETag.
    void publish(const QByteArray& body);

    // Drops every held request (the client sees the connection close).
    void dropHeld();

    Published published;
    // Request headers, lower-case names, one map per request in arrival order.
    QList<QMap<QByteArray, QByteArray>> requests;

private:
    void answer(QTcpSocket* socket, const QMap<QByteArray, QByteArray>& headers);
    QList<QPointer<QTcpSocket>> m_held;
};
