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

std::optional<QByteArray> asciiBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() > 0x7F) return std::nullopt;
        bytes.append(char(c.unicode()));
    }
    return bytes;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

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

// Decodes characters [from, to) of a Base64 text whose character i is at(i) and whose first `data`
// characters come before its padding, into out + from / 4 * 3. `from` is a multiple of 4. False on a
// character that is not Base64. The spare bits of the last characters are dropped.
template <class At>
bool decodeSpan(const At& at, qsizetype from, qsizetype to, qsizetype data, unsigned char* out) {
    unsigned char* o = out + from / 4 * 3;
    const qsizetype end = std::min(to, data);
    qsizetype i = from;
    for (; i + 4 <= end; i += 4) {
        const int a = kSextets.value[at(i)], b = kSextets.value[at(i + 1)], c = kSextets.value[at(i + 2)],
                  d = kSextets.value[at(i + 3)];
        if ((a | b | c | d) < 0) return false;
        const unsigned v = (unsigned(a) << 18) | (unsigned(b) << 12) | (unsigned(c) << 6) | unsigned(d);
        *o++ = static_cast<unsigned char>(v >> 16);
        *o++ = static_cast<unsigned char>(v >> 8);
        *o++ = static_cast<unsigned char>(v);
    }
    // The two or three characters before the padding.
    unsigned bits = 0;
    int count = 0;
    for (; i < end; ++i) {
        const int v = kSextets.value[at(i)];
        if (v < 0) return false;
        bits = (bits << 6) | unsigned(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            *o++ = static_cast<unsigned char>(bits >> count);
            bits &= (1u << count) - 1;
        }
    }
    return true;
}

// The characters of a Base64 text of `size` characters that come before its padding, given its last
// two; -1 when the size is not a multiple of 4. One or two "=" may end the text, nowhere else.
qsizetype dataBeforePadding(qsizetype size, unsigned char last, unsigned char beforeLast) {
    if (size % 4 != 0) return -1;
    if (size == 0 || last != '=') return size;
    return size > 1 && beforeLast == '=' ? size - 2 : size - 1;
}

// Standard alphabet with padding, nothing else: anything Qt would silently skip or accept without
// padding is refused. `backwards`: the text is read from its end (the payload of an obfuscated file
// as it stands in the file), without a reversed copy.
std::optional<QByteArray> decodeBase64(QByteArrayView base64, bool backwards) {
    const qsizetype size = base64.size();
    const auto* text = reinterpret_cast<const unsigned char*>(base64.data());
    const auto at = [&](qsizetype i) { return backwards ? text[size - 1 - i] : text[i]; };
    const qsizetype data = dataBeforePadding(size, size > 0 ? at(size - 1) : 0, size > 1 ? at(size - 2) : 0);
    if (data < 0) return std::nullopt;
    QByteArray out(data * 6 / 8, Qt::Uninitialized);
    if (!decodeSpan(at, 0, size, data, reinterpret_cast<unsigned char*>(out.data()))) return std::nullopt;
    return out;
}

// What every obfuscated file starts with.
QByteArray obfuscatedHead() {
    return kObfuscatedTag.toLatin1() + keyTag().toLatin1() + '|';
}

// An obfuscated save file decoded piece by piece from its end, straight into the document's buffer:
// a large file is never held whole in memory. Nothing when the file is not plainly of this form,
// or its payload does not decode; the whole-file reader then says what it is.
std::optional<QByteArray> decodeObfuscatedFile(QFile& file) {
    const QByteArray head = obfuscatedHead();
    const qint64 size = file.size();
    if (size < head.size() || file.read(head.size()) != head) return std::nullopt;
    const qint64 payload = size - head.size();
    char firstTwo[2] = {0, 0};
    if (payload > 0 && file.peek(firstTwo, 2) != std::min<qint64>(payload, 2)) return std::nullopt;
    const qsizetype data = dataBeforePadding(payload, static_cast<unsigned char>(firstTwo[0]),
                                             static_cast<unsigned char>(firstTwo[1]));
    if (data < 0) return std::nullopt;
    QByteArray out(data * 6 / 8, Qt::Uninitialized);
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    // Pieces from the end of the file hold the text's characters from its start; their size is a
    // multiple of 4, so each starts a group of four.
    constexpr qint64 kPiece = 1 << 20;
    QByteArray piece(kPiece, Qt::Uninitialized);
    for (qint64 done = 0; done < payload;) {
        const qint64 length = std::min(kPiece, payload - done);
        const qint64 start = payload - done - length; // the piece's first byte within the payload
        if (!file.seek(head.size() + start) || file.read(piece.data(), length) != length) return std::nullopt;
        const auto* bytes = reinterpret_cast<const unsigned char*>(piece.constData());
        const auto at = [&](qsizetype i) { return bytes[payload - 1 - i - start]; };
        if (!decodeSpan(at, done, done + length, data, o)) return std::nullopt;
        done += length;
    }
    return out;
}

std::optional<QString> decodeBase64Document(const QString& base64, bool backwards) {
    const auto ascii = asciiBytes(base64);
    if (!ascii) return std::nullopt;
    const auto bytes = decodeBase64(*ascii, backwards);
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
    const QByteArray head = obfuscatedHead();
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
        auto bytes = decodeBase64(QByteArrayView(content).sliced(second + 1), true);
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
    return QString::fromLatin1(encodeSaveFile(json.toUtf8(), true));
}

std::optional<QString> decryptData(const QString& content) {
    if (content.startsWith(kPlainTag)) return content.mid(kPlainTag.size());

    const QStringList pieces = content.split(QLatin1Char('|'));
    if (content.startsWith(kObfuscatedTag)) {
        if (pieces.size() != 3 || pieces[1] != keyTag()) return std::nullopt;
        return decodeBase64Document(pieces[2], true);
    }

    if (pieces.size() != 2) return std::nullopt;
    auto document = decodeBase64Document(pieces[0], false);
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
    // The form of every file this program writes, decoded without holding the file in memory. A file
    // that decodes so is ASCII text throughout: UTF-8, and not blank.
    if (auto document = decodeObfuscatedFile(file)) {
        if (!QByteArrayView(*document).isValidUtf8()) {
            result.outcome = DecodedSaveFile::Outcome::Damaged;
            return result;
        }
        result.outcome = DecodedSaveFile::Outcome::Decoded;
        result.documentText = std::move(*document);
        return result;
    }
    if (!file.seek(0)) {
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
