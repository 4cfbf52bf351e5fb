/*
 * Passes a new start's arguments to the copy that is already running and waits until that copy
 * confirms them. Both sides use the name from serverName(), and handOver() has to fail before
 * listen() is called, because listen() may remove a socket of that name. On the running side
 * readConnection() gathers each message on the event loop, answers kTaken and passes the list to
 * the handler.
 */
#include "shell/single_instance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

namespace {

// A handed-over message: a 32-bit length, then the arguments as a QDataStream string list. The
// running copy answers one byte once it has taken them.
constexpr char kTaken = '\x01';
constexpr quint32 kMaxMessage = 1 << 20;

} // namespace

QString SingleInstance::serverName(const QString& saveDataDir) {
    // Cleaning the absolute path first makes spellings such as a/../b and b give one name. Cutting
    // the hash to 24 hex digits keeps the name at 34 characters however long the path is.
    const QByteArray folder = QDir::cleanPath(QDir(saveDataDir).absolutePath()).toUtf8();
    return QStringLiteral("mosslight-") +
           QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(24));
}

// Blocks the caller. `timeoutMs` limits each wait and not the whole call, so connecting, writing
// and reading can take about 9 s together with the default of 3000.
bool SingleInstance::handOver(const QString& name, const QStringList& arguments, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs)) return false;
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << arguments;
    }
    QByteArray message;
    {
        QDataStream out(&message, QIODevice::WriteOnly);
        // For the single argument "a" the payload is 10 bytes (count 4, string length 4, one
        // UTF-16 unit 2), so the message is 14 bytes long.
        out << quint32(payload.size());
    }
    message += payload;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    // Taken only when the running copy says so: a copy that hangs or dies on the way is no owner.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs)) return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken;
}

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::listen(const QString& name, ArgumentsHandler handler) {
    m_handler = std::move(handler);
    m_server = new QLocalServer(this);
    // Only this user may hand arguments over.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        // Nobody answered on this name (the caller asked first): the socket is a killed copy's.
        QLocalServer::removeServer(name);
        if (!m_server->listen(name)) {
            qWarning("[SingleInstance] Cannot listen on %s: %s", qPrintable(name),
                     qPrintable(m_server->errorString()));
            return false;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::readConnection);
    return true;
}

void SingleInstance::readConnection() {
    while (QLocalSocket* connection = m_server->nextPendingConnection()) {
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        QPointer<QLocalSocket> socket(connection);
        auto read = [this, socket] {
            // readyRead can come again after the message was taken; the property keeps the handler
            // to one call per connection.
            if (!socket || socket->property("taken").toBool()) return;
            if (socket->bytesAvailable() < 4) return;
            quint32 size = 0;
            // Peeked and not read, so that the length is still there when the rest arrives with a
            // later readyRead.
            const QByteArray head = socket->peek(4);
            QDataStream in(head);
            in >> size;
            if (size > kMaxMessage) {
                qWarning("[SingleInstance] Refused a message of %u bytes", size);
                socket->abort();
                return;
            }
            if (socket->bytesAvailable() < 4 + qint64(size)) return;
            socket->read(4);
            QStringList arguments;
            QDataStream stream(socket->read(size));
            stream >> arguments;
            if (stream.status() != QDataStream::Ok) {
                qWarning("[SingleInstance] Refused an unreadable message");
                socket->abort();
                return;
            }
            socket->setProperty("taken", true);
            // Answered before the handler runs: the sender is blocked on this byte and gives up if
            // it takes longer than its timeout.
            socket->putChar(kTaken);
            socket->flush();
            if (m_handler) m_handler(arguments);
        };
        connect(connection, &QLocalSocket::readyRead, this, read);
        // The bytes may have arrived before readyRead was connected, and then no further signal
        // would announce them.
        read();
    }
}
