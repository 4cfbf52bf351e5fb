/*
 * Names the endpoint for a save folder and converts argument lists to and from bytes. A message is
 * a 4-byte length followed by the list as QDataStream writes it, so a reader can call readMessage
 * on its growing buffer until the result is no longer Incomplete.
 */
#include "shell/single_instance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDebug>
#include <QDir>

namespace {
constexpr quint32 kMaxMessage = 1 << 20;
} // namespace

QString SingleInstance::serverName(const QString& saveDataDir) {
    // Relative and absolute spellings of one folder must hash alike, so the path is normalised
    // first.
    const QByteArray folder = QDir::cleanPath(QDir(saveDataDir).absolutePath()).toUtf8();
    return QStringLiteral("mosslight-") +
           QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(24));
}

QByteArray SingleInstance::encodeMessage(const QStringList& arguments) {
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << arguments;
    }
    QByteArray message;
    {
        QDataStream out(&message, QIODevice::WriteOnly);
        out << quint32(payload.size());
    }
    return message + payload;
}

SingleInstance::Read SingleInstance::readMessage(const QByteArray& received, QStringList* arguments) {
    if (received.size() < 4) return Read::Incomplete;
    quint32 size = 0;
    {
        QDataStream in(received.left(4));
        in >> size;
    }
    // Checked before the body is awaited, so an oversized length is refused from its first four
    // bytes.
    if (size > kMaxMessage) {
        qWarning("[SingleInstance] Refused a message of %u bytes", size);
        return Read::Refused;
    }
    if (received.size() < 4 + qint64(size)) return Read::Incomplete;
    QDataStream stream(received.mid(4, size));
    // The output list is meaningful only when Complete is returned.
    stream >> *arguments;
    if (stream.status() != QDataStream::Ok) {
        qWarning("[SingleInstance] Refused an unreadable message");
        return Read::Refused;
    }
    return Read::Complete;
}
