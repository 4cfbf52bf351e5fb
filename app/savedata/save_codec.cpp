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

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of each Base64 character; -1 for every other byte.
struct Sextets {
    signed char value[256];
    constexpr Sextets() : value() {
        for (int i = 0; i < 256; ++i)
            value[i] = -1;
        for (int i = 0; i < 64; ++i)
            value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    }
};
constexpr Sextets kSextets;

// decodeBase64Strict() of the text read backwards, without a reversed copy of it: the payload of an
// obfuscated file as it stands in the file.
std::optional<QByteArray> decodeReversedBase64(QByteArrayView reversed) {
    const qsizetype size = reversed.size();
    if (size % 4 != 0) return std::nullopt;
    const auto* text = reinterpret_cast<const unsigned char*>(reversed.data());
    // Character i of the Base64 text.
    const auto at = [&](qsizetype i) { return text[size - 1 - i]; };
    // One or two "=" may end the text, nowhere else.
    qsizetype data = size;
    if (data > 0 && at(data - 1) == '=') {
        --data;
        if (data > 0 && at(data - 1) == '=') --data;
    }
    QByteArray out(data * 6 / 8, Qt::Uninitialized);
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    qsizetype i = 0;
    for (; i + 4 <= data; i += 4) {
        const int a = kSextets.value[at(i)], b = kSextets.value[at(i + 1)], c = kSextets.value[at(i + 2)],
                  d = kSextets.value[at(i + 3)];
        if ((a | b | c | d) < 0) return std::nullopt;
        const unsigned v = (unsigned(a) << 18) | (unsigned(b) << 12) | (unsigned(c) << 6) | unsigned(d);
        *o++ = static_cast<unsigned char>(v >> 16);
        *o++ = static_cast<unsigned char>(v >> 8);
        *o++ = static_cast<unsigned char>(v);
    }
    // The last two or three characters before the padding; their spare bits are dropped.
    unsigned bits = 0;
    int count = 0;
    for (; i < data; ++i) {
        const int v = kSextets.value[at(i)];
        if (v < 0) return std::nullopt;
        bits = (bits << 6) | unsigned(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            *o++ = static_cast<unsigned char>(bits >> count);
            bits &= (1u << count) - 1;
        }
    }
    return out;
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

QByteArray encodeSaveFile(QByteArrayView json, bool obfuscated) {
    if (!obfuscated) {
        QByteArray out = kPlainTag.toLatin1();
        out.reserve(out.size() + json.size());
        return out.append(json);
    }
    // The Base64 text is written backwards from the end of the one buffer that holds the file.
    const QByteArray head = kObfuscatedTag.toLatin1() + keyTag().toLatin1() + '|';
    const qsizetype length = (json.size() + 2) / 3 * 4;
    QByteArray out(head.size() + length, Qt::Uninitialized);
    std::copy(head.begin(), head.end(), out.begin());
    char* o = out.data() + out.size();
    const auto* in = reinterpret_cast<const unsigned char*>(json.data());
    qsizetype i = 0;
    for (; i + 3 <= json.size(); i += 3) {
        const unsigned v = (unsigned(in[i]) << 16) | (unsigned(in[i + 1]) << 8) | in[i + 2];
        *--o = kAlphabet[v >> 18];
        *--o = kAlphabet[(v >> 12) & 63];
        *--o = kAlphabet[(v >> 6) & 63];
        *--o = kAlphabet[v & 63];
    }
    if (const qsizetype rest = json.size() - i) {
        const unsigned v = (unsigned(in[i]) << 16) | (rest == 2 ? unsigned(in[i + 1]) << 8 : 0u);
        *--o = kAlphabet[v >> 18];
        *--o = kAlphabet[(v >> 12) & 63];
        *--o = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        *--o = '=';
    }
    return out;
}

std::optional<QByteArray> decodeSaveFile(const QByteArray& content) {
    if (content.startsWith(kPlainTag.toLatin1())) return content.mid(kPlainTag.size());
    const bool obfuscated = content.startsWith(kObfuscatedTag.toLatin1());
    // The pieces between "|": three for the obfuscated form, two for the older one.
    const qsizetype first = content.indexOf('|');
    const qsizetype second = first < 0 ? -1 : content.indexOf('|', first + 1);
    const qsizetype third = second < 0 ? -1 : content.indexOf('|', second + 1);
    if (obfuscated) {
        if (second < 0 || third >= 0) return std::nullopt;
        if (content.mid(first + 1, second - first - 1) != keyTag().toLatin1()) return std::nullopt;
        // Base64 text is ASCII; any other byte fails the strict decoding.
        auto bytes = decodeReversedBase64(QByteArrayView(content).sliced(second + 1));
        if (!bytes || !QByteArrayView(*bytes).isValidUtf8()) return std::nullopt;
        return bytes;
    }
    // The older form is small by nature: the text path checks its signature.
    const auto text = decodeUtf8Strict(content);
    if (!text) return std::nullopt;
    const auto document = decryptData(*text);
    if (!document) return std::nullopt;
    return document->toUtf8();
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

namespace {

// Nothing but white space, as QString::trimmed() sees it.
bool onlyBlanks(const QByteArray& bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return QString::fromUtf8(bytes).trimmed().isEmpty();
        if (!QChar::isSpace(c)) return false;
    }
    return true;
}

} // namespace

DecodedSaveFile readAndDecodeSaveFile(const QString& path) {
    DecodedSaveFile result;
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
    if (!QByteArrayView(bytes).isValidUtf8()) {
        result.error = QStringLiteral("the file is not UTF-8 text");
        return result;
    }
    if (onlyBlanks(bytes)) {
        result.outcome = DecodedSaveFile::Outcome::Empty;
        return result;
    }
    auto document = decodeSaveFile(bytes);
    if (!document) {
        result.outcome = DecodedSaveFile::Outcome::Damaged;
        return result;
    }
    result.outcome = DecodedSaveFile::Outcome::Decoded;
    result.documentText = std::move(*document);
    return result;
}
