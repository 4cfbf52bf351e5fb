#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The .mox save file: one data document as UTF-8 text in one of three forms.
//   plain       "MOX0|" + document text
//   obfuscated  "MOX2|" + key tag + "|" + payload   (payload: Base64 of the UTF-8 bytes, reversed)
//   signed      Base64 of the document + "|" + HMAC-SHA256 hex signature   (older files; read only)
// The obfuscated form hides the text from a casual glance only; it needs no key to be undone.

// Belongs to the file format, not a secret: the tag of every obfuscated file and the signature of the
// older form are derived from it, so changing it makes every file written before unreadable.
inline constexpr char saveFileKey[] = "Mosslight-MOX-save-v2";
static_assert(sizeof(saveFileKey) - 1 == 21);

// First eight lowercase hex characters of the MD5 digest of the key.
QString keyTag();

QString encryptPlain(const QString& json);
QString encryptData(const QString& json);

// The document text of a save file's content (taken exactly as read), or nothing when the content is
// no valid save file. Never throws.
std::optional<QString> decryptData(const QString& content);

// The same three on UTF-8 bytes, for large files: nothing is converted to UTF-16 on the way. The
// content is a file's bytes exactly as read; it must be UTF-8 text (checked by the caller).
QByteArray encodeSaveFile(QByteArrayView json, bool obfuscated);
std::optional<QByteArray> decodeSaveFile(const QByteArray& content);

// Strict UTF-8 decoding that keeps a leading byte order mark as a character; nothing on invalid bytes.
std::optional<QString> decodeUtf8Strict(const QByteArray& bytes);

// A save file read and decoded in one go, for a worker thread: what the import reports, in the order
// it checks it.
struct DecodedSaveFile {
    enum class Outcome { Decoded, Unreadable, Empty, Damaged };
    Outcome outcome = Outcome::Unreadable;
    QString error;           // Unreadable: why (cannot open or read, or not UTF-8 text)
    QByteArray documentText; // Decoded: the document's UTF-8 text
};
DecodedSaveFile readAndDecodeSaveFile(const QString& path);
