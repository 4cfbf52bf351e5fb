/*
 * Serves one configurable answer over HTTP on the local machine and records the headers of each
 * request. A connection's bytes are collected until the header block is complete, then answer()
 * replies as `published` says at that moment: normally, with 304, slowly byte by byte, or not at
 * all. Silent connections are kept until dropHeld() cuts them.
 */
#include "support/manifest_server.h"

#include <QHostAddress>

#include <memory>

ManifestServer::ManifestServer() {
    // Port 0 lets the system pick a free port, which url() reads back, so servers running side by
    // side do not collide.
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            auto* buffer = new QByteArray;
            connect(socket, &QObject::destroyed, socket, [buffer] { delete buffer; });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                // A request may arrive in pieces; until the blank line is there, the bytes wait in
                // the buffer.
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0) return;
                QMap<QByteArray, QByteArray> headers;
                const QList<QByteArray> lines = buffer->left(end).split('\n');
                // Starts at 1 to skip the request line. Splitting at "\n" leaves a "\r" on the
                // lines, which trimmed() removes. Names are lower-cased because HTTP ignores their
                // case and answer() looks up "if-none-match".
                for (qsizetype i = 1; i < lines.size(); ++i) {
                    const qsizetype colon = lines[i].indexOf(':');
                    if (colon > 0)
                        headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
                }
                buffer->remove(0, end + 4);
                requests.append(headers);
                answer(socket, headers);
            });
        }
    });
}

QUrl ManifestServer::url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/update/version.json").arg(serverPort()));
}

void ManifestServer::publish(const QByteArray& body) {
    // Resets every option, so a status or ETag from before does not carry over. Options must be
    // set after this call.
    published = Published{};
    published.body = body;
}

void ManifestServer::dropHeld() {
    // The list is emptied before the first abort(), and the QPointer is null for a socket already
    // deleted.
    for (const QPointer<QTcpSocket>& socket : std::exchange(m_held, {})) {
        if (socket) socket->abort();
    }
}

void ManifestServer::answer(QTcpSocket* socket, const QMap<QByteArray, QByteArray>& headers) {
    if (published.silent) {
        m_held.append(socket);
        return;
    }
    QByteArray head;
    QByteArray body;
    // The empty check matters: a request without the header yields an empty value, which would
    // equal an empty ETag and give a 304.
    if (!published.etag.isEmpty() && headers.value("if-none-match") == published.etag) {
        head = "HTTP/1.1 304 Not Modified\r\n";
    } else {
        const QByteArray reason = published.status == 200 ? "OK" : "Status";
        head = "HTTP/1.1 " + QByteArray::number(published.status) + " " + reason + "\r\n";
        body = published.body;
        if (!published.contentType.isEmpty()) head += "Content-Type: " + published.contentType + "\r\n";
        if (published.deflate) {
            // qCompress() puts a four-byte length in front, which mid(4) cuts off.
            body = qCompress(body).mid(4); // a zlib stream: what HTTP calls deflate
            head += "Content-Encoding: deflate\r\n";
        }
    }
    if (!published.etag.isEmpty()) head += "ETag: " + published.etag + "\r\n";
    // Taken after compression, so it counts the bytes really sent; for a 304 it is 0.
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    if (published.trickleMs > 0) {
        socket->write(head);
        auto* drip = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        connect(drip, &QTimer::timeout, socket, [socket, body, sent] {
            // One byte per tick: a 3-byte body at 50 ms ends after about 150 ms, and an empty one
            // closes on the first tick.
            if (*sent < body.size()) socket->write(body.mid((*sent)++, 1));
            if (*sent == body.size()) socket->disconnectFromHost();
        });
        drip->start(published.trickleMs);
        return;
    }
    socket->write(head + body);
    // Closes after the pending bytes are written, unlike abort().
    socket->disconnectFromHost();
}
