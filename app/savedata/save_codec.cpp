#include "savedata/save_codec.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

namespace {

const QString kPlainTag = QStringLiteral("MOX0|");
const QString kObfuscatedTag = QStringLiteral("MOX2|");

QByteArray keyBytes() {
    return QByteArray(saveFileKey);
}

// Standard alphabet with padding, nothing else: anything Qt would silently skip or accept without
// padding is refused.
std::optional<QByteArray> decodeBase64Strict(const QByteArray& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    auto result = QByteArray::fromBase64Encoding(text, QByteArray::Base64Encoding |
                                                           QByteArray::AbortOnBase64DecodingErrors);
    if (!result) return std::nullopt;
    return *result;
}

std::optional<QByteArray> asciiBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() > 0x7F) return std::nullopt;
        bytes.append(char(c.unicode()));
    }
    return bytes;
}

std::optional<QString> decodeBase64Document(const QString& base64) {
    const auto ascii = asciiBytes(base64);
    if (!ascii) return std::nullopt;
    const auto bytes = decodeBase64Strict(*ascii);
    if (!bytes) return std::nullopt;
    return decodeUtf8Strict(*bytes);
}

QString signature(const QString& document) {
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(document.toUtf8(), keyBytes(), QCryptographicHash::Sha256).toHex());
}

} // namespace

std::optional<QString> decodeUtf8Strict(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

QString keyTag() {
    return QString::fromLatin1(QCryptographicHash::hash(keyBytes(), QCryptographicHash::Md5).toHex().left(8));
}

QString encryptPlain(const QString& json) {
    return kPlainTag + json;
}

QString encryptData(const QString& json) {
    QByteArray payload = json.toUtf8().toBase64();
    std::reverse(payload.begin(), payload.end());
    return kObfuscatedTag + keyTag() + QLatin1Char('|') + QString::fromLatin1(payload);
}

std::optional<QString> decryptData(const QString& content) {
    if (content.startsWith(kPlainTag)) return content.mid(kPlainTag.size());

    const QStringList pieces = content.split(QLatin1Char('|'));
    if (content.startsWith(kObfuscatedTag)) {
        if (pieces.size() != 3 || pieces[1] != keyTag()) return std::nullopt;
        QString reversed = pieces[2];
        std::reverse(reversed.begin(), reversed.end());
        return decodeBase64Document(reversed);
    }

    if (pieces.size() != 2) return std::nullopt;
    auto document = decodeBase64Document(pieces[0]);
    if (!document || signature(*document) != pieces[1]) return std::nullopt;
    return document;
}

SaveFileText readSaveFileText(const QString& path) {
    SaveFileText result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    result.text = decodeUtf8Strict(bytes);
    if (!result.text) result.error = QStringLiteral("the file is not UTF-8 text");
    return result;
}
