#pragma once

// The rules of the update check that need no network and no widgets: comparing dotted versions,
// reading the published manifest, decoding its body, and choosing what of it the dialog shows.

#include <QByteArray>
#include <QMap>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

using Json = nlohmann::ordered_json;

// Anything that ends one update check: a bad version, a manifest of the wrong shape, a body that
// cannot be decoded. The text is what the debug line shows.
class UpdateCheckError : public std::runtime_error {
public:
    explicit UpdateCheckError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Larger manifests are refused unread.
inline constexpr qint64 kMaxManifestBytes = 64 * 1024;

// -1 when `a` is older than `b`, 1 when newer, 0 when equal. Versions are dot-separated decimal
// numbers compared by value on their first three places (missing places count 0; later places
// are read but never decide). Throws UpdateCheckError when a piece of either is not a number.
int compareVersion(const QString& a, const QString& b);

using TextMap = QMap<QString, QString>;

// The members of the manifest that the check reads.
struct UpdateManifest {
    std::optional<QString> version;
    std::optional<TextMap> description; // language code -> release note
    std::optional<TextMap> downloads;   // platform -> download page
};

// Deeper manifests are refused: nothing the check reads nests, and a value nested thousands of
// levels deep would be walked recursively.
inline constexpr int kMaxManifestDepth = 64;

// The document of the manifest's text. Throws UpdateCheckError for text that is not JSON or that
// nests arrays and objects deeper than kMaxManifestDepth.
Json parseManifestText(const QString& text);

// Reads the manifest document. Throws UpdateCheckError when it is not an object, "version" is
// present but not a string, "description" / "downloads" are present but not objects, or a value of
// those two is not a string.
UpdateManifest readUpdateManifest(const Json& document);

// The text of an HTTP body by the character set its Content-Type names: UTF-8 for
// application/json without one, Latin-1 for anything else without one. Throws UpdateCheckError
// for an unknown character set or bytes that are invalid in it.
QString decodeHttpBody(const QByteArray& body, const QByteArray& contentType);

// The release note for `language`, else the Chinese one, else the English one.
std::optional<QString> releaseNoteFor(const std::optional<TextMap>& description, const QString& language);

// The manifest's "downloads" member this platform reads ("windows", "linux").
QString manifestPlatformKey();

// This platform's download page, or "" when there is none or it is not an http/https address (a
// manifest must not make the program open anything but a web page).
QString downloadAddressFor(const std::optional<TextMap>& downloads);

bool isWebAddress(const QString& address);
