// The single-instance socket on Windows: a named pipe through Qt's local socket.

#include "shell/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

struct SingleInstance::Server {
    QLocalServer server;
};

SingleInstance::HandOver SingleInstance::handOver(const QString& name, const QStringList& arguments,
                                                  int answerMs) {
    QLocalSocket socket;
    socket.connectToServer(name);
    // A local connection is made or refused at once; the wait only covers a full backlog.
    if (!socket.waitForConnected(5000)) return HandOver::NoneRunning;
    socket.write(encodeMessage(arguments));
    // Taken only when the running copy says so. One that is busy (starting, importing) answers
    // when it gets to it; one that never answers still owns the store, so no second copy starts.
    if (!socket.waitForBytesWritten(answerMs)) return HandOver::NoAnswer;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(answerMs)) return HandOver::NoAnswer;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken ? HandOver::Taken : HandOver::NoAnswer;
}

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::listen(const QString& name, ArgumentsHandler handler) {
    m_handler = std::move(handler);
    m_server = std::make_unique<Server>();
    QLocalServer* server = &m_server->server;
    // Only this user may hand arguments over.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        // Nobody answered on this name (the caller asked first): the socket is a killed copy's.
        QLocalServer::removeServer(name);
        if (!server->listen(name)) {
            qWarning("[SingleInstance] Cannot listen on %s: %s", qPrintable(name),
                     qPrintable(server->errorString()));
            return false;
        }
    }
    connect(server, &QLocalServer::newConnection, this, [this, server] {
        while (QLocalSocket* connection = server->nextPendingConnection()) {
            connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
            QPointer<QLocalSocket> socket(connection);
            auto read = [this, socket] {
                if (!socket || socket->property("taken").toBool()) return;
                QStringList arguments;
                switch (readMessage(socket->peek(socket->bytesAvailable()), &arguments)) {
                case Read::Incomplete:
                    return;
                case Read::Refused:
                    socket->abort();
                    return;
                case Read::Complete:
                    break;
                }
                socket->setProperty("taken", true);
                socket->putChar(kTaken);
                socket->flush();
                if (m_handler) m_handler(arguments);
            };
            connect(connection, &QLocalSocket::readyRead, this, read);
            read();
        }
    });
    return true;
}
