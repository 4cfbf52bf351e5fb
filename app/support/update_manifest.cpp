/*
 * Turns the bytes of a manifest answer into the few values the update check needs, and compares
 * versions. The steps run in order: decodeHttpBody makes text, parseManifestText makes JSON,
 * readUpdateManifest checks the shape and copies the members out. releaseNoteFor and
 * downloadAddressFor then pick what the dialog shows. Malformed input throws UpdateCheckError,
 * whereas absent optional members come back as empty values. The functions keep no state between
 * calls.
 */
#include "support/update_manifest.h"

#include "common/json_object.h"

#include <QStringDecoder>
#include <QUrl>

#include <array>

namespace {

// Eighteen digits always fit a qint64, whose largest value has nineteen, so toLongLong cannot
// overflow. Signs, spaces and digits outside 0 to 9 are refused; leading zeros are accepted, so
// "007" gives 7.
qint64 versionPiece(const QString& piece, const QString& version) {
    bool digits = !piece.isEmpty() && piece.size() <= 18;
    for (QChar c : piece)
        digits = digits && c >= u'0' && c <= u'9';
    if (!digits)
        throw UpdateCheckError(
            QStringLiteral("Invalid version \"%1\": \"%2\" is not a number").arg(version, piece));
    return piece.toLongLong();
}

std::array<qint64, 3> versionPlaces(const QString& version) {
    std::array<qint64, 3> places{0, 0, 0};
    // split keeps empty pieces, so "", "1." and "1..2" all throw in versionPiece.
    const QStringList pieces = version.split(u'.');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const qint64 value = versionPiece(pieces[i], version);
        if (i < 3) places[i] = value;
    }
    return places;
}

std::optional<TextMap> textMapMember(const Json& document, const char* name) {
    const auto it = document.find(name);
    // An absent member gives nullopt, an empty object gives an empty map, and a JSON null throws
    // like any other wrong type.
    if (it == document.end()) return std::nullopt;
    if (!it->is_object())
        throw UpdateCheckError(
            QStringLiteral("manifest member \"%1\" is not an object").arg(QLatin1String(name)));
    TextMap map;
    for (const auto& [key, value] : it->items()) {
        // One bad value refuses the whole manifest, even under a language or platform that this
        // program would not read.
        if (!value.is_string())
            throw UpdateCheckError(
                QStringLiteral("manifest member \"%1\" holds a value that is not a string under \"%2\"")
                    .arg(QLatin1String(name), QString::fromStdString(key)));
        map.insert(QString::fromStdString(key), QString::fromStdString(value.get<std::string>()));
    }
    return map;
}

} // namespace

int compareVersion(const QString& a, const QString& b) {
    // Both versions are parsed before any place is compared, so a malformed one throws even if the
    // first place would decide. For "1.10.0" against "1.9.0" the second place gives 10 > 9 and the
    // result 1, where comparing text would say the opposite.
    const auto left = versionPlaces(a);
    const auto right = versionPlaces(b);
    for (size_t i = 0; i < 3; ++i) {
        if (left[i] < right[i]) return -1;
        if (left[i] > right[i]) return 1;
    }
    return 0;
}

Json parseManifestText(const QString& text) {
    // The string_view below does not own its bytes, so this array must live until parsing is done.
    const QByteArray utf8 = text.toUtf8();
    std::optional<Json> document =
        parseJson(std::string_view(utf8.constData(), size_t(utf8.size())), kMaxManifestDepth);
    if (!document)
        throw UpdateCheckError(
            QStringLiteral("manifest is not JSON or nests deeper than %1 levels").arg(kMaxManifestDepth));
    return std::move(*document);
}

UpdateManifest readUpdateManifest(const Json& document) {
    if (!document.is_object()) throw UpdateCheckError(QStringLiteral("manifest is not a JSON object"));
    UpdateManifest manifest;
    if (const auto it = document.find("version"); it != document.end()) {
        if (!it->is_string())
            throw UpdateCheckError(QStringLiteral("manifest member \"version\" is not a string"));
        // Only the type is checked here; a text that is no dotted number is refused later, by
        // compareVersion.
        manifest.version = QString::fromStdString(it->get<std::string>());
    }
    manifest.description = textMapMember(document, "description");
    manifest.downloads = textMapMember(document, "downloads");
    return manifest;
}

QString decodeHttpBody(const QByteArray& body, const QByteArray& contentType) {
    // For text/plain; charset="UTF-8" the media type is text/plain and the charset becomes utf-8,
    // without quotes and in lower case. If charset is given more than once, the last one counts.
    const QList<QByteArray> parts = contentType.split(';');
    const QByteArray mediaType = parts.value(0).trimmed().toLower();
    std::optional<QByteArray> charset;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts[i].trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.left(equals).trimmed().toLower() != "charset") continue;
        QByteArray value = parameter.mid(equals + 1).trimmed();
        // A lone quote mark both starts and ends with a quote, hence the size test before two
        // characters are cut off.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        charset = value.toLower();
    }
    if (!charset) charset = mediaType == "application/json" ? QByteArray("utf-8") : QByteArray("iso-8859-1");

    // QStringConverter has no US-ASCII encoding, so the bytes are checked here and then read as
    // Latin-1, which agrees with ASCII up to 0x7F. The cast matters where char is signed: 0xE9
    // would be negative and pass the test.
    if (*charset == "us-ascii" || *charset == "ascii") {
        for (char byte : body) {
            if (static_cast<unsigned char>(byte) > 0x7F)
                throw UpdateCheckError(QStringLiteral("body is not valid US-ASCII"));
        }
        return QString::fromLatin1(body);
    }
    // Only the Unicode encodings and Latin-1; "System" would mean whatever the local machine uses.
    const auto encoding = QStringConverter::encodingForName(charset->constData());
    if (!encoding || *encoding == QStringConverter::System)
        throw UpdateCheckError(
            QStringLiteral("unknown character set \"%1\"").arg(QString::fromLatin1(*charset)));
    // The body is complete, so Stateless makes a character cut off at the end an error instead of
    // keeping it for a next call.
    QStringDecoder decoder(*encoding, QStringConverter::Flag::Stateless);
    // Decoding happens on conversion to QString, so the type must be spelled out and hasError()
    // asked only afterwards.
    QString text = decoder(body);
    if (decoder.hasError())
        throw UpdateCheckError(QStringLiteral("body is not valid %1").arg(QString::fromLatin1(*charset)));
    return text;
}

std::optional<QString> releaseNoteFor(const std::optional<TextMap>& description, const QString& language) {
    if (!description) return std::nullopt;
    // The first key present wins, even if its note is empty. With language "ja" and notes for "zh"
    // and "en", the "zh" note is returned.
    for (const QString& key : {language, QStringLiteral("zh"), QStringLiteral("en")}) {
        if (const auto it = description->constFind(key); it != description->constEnd()) return *it;
    }
    return std::nullopt;
}

bool isWebAddress(const QString& address) {
    // StrictMode refuses malformed addresses, which the default tolerant mode would try to
    // correct.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

QString downloadAddressFor(const std::optional<TextMap>& downloads) {
    if (!downloads) return {};
    // A missing platform gives an empty string, which isWebAddress refuses. Trimming comes first
    // because strict parsing would refuse surrounding spaces, and the trimmed form is what is
    // returned.
    const QString address = downloads->value(manifestPlatformKey()).trimmed();
    return isWebAddress(address) ? address : QString();
}
