#pragma once

// The files of a game the player adds: a folder copied, or an archive unpacked, into the game's own
// folder under the save-data folder. Nothing of the source may land outside that folder, and a
// hostile archive (a bomb, a path that climbs out, a link out, a header that declares gigabytes) is
// refused with one sentence, leaving nothing behind.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <atomic>

namespace owngames {

struct FilesLimits {
    qint64 maxBytes = 1024LL * 1024 * 1024;
    double maxRatio = 100.0;
    int maxEntries = 50000;
    // The ratio of unpacked to packed bytes is checked only once this much is unpacked, so that a
    // small archive of text (which packs well) never trips it.
    qint64 ratioFloor = 4LL * 1024 * 1024;
};

// Unsupported: this build cannot unpack archives (no libarchive for it).
enum class FilesRefusal {
    None,
    Canceled,
    Unreadable,
    Truncated,
    Encrypted,
    OutsidePath,
    LinkOutside,
    TooLarge,
    TooManyEntries,
    Bomb,
    NoPage,
    WriteFailed,
    NotFound,
    Unsupported
};

struct FilesResult {
    FilesRefusal refusal = FilesRefusal::None;
    QString entry;            // the entry a refusal names, when it names one
    QStringList pages;        // the .html files found, relative with '/', "index.html" (top-most) first
    qint64 bytes = 0;         // bytes written
    int files = 0;            // files written
    bool fromArchive = false; // set by unpackArchive: the sentence speaks of an archive, not a folder
    qint64 limit = 0;         // the limit a TooLarge, TooManyEntries or Bomb refusal went past
};

struct FilesProgress {
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::atomic<bool> cancel{false};
};

// Both block: run them on a worker thread. `target` must not exist; on success it holds the game's
// files (an archive whose entries all sit in one top folder is unpacked without that folder); on any
// refusal or cancel nothing is left at `target` (work in a temporary sibling folder, rename at the end).
// Links inside the source that name a file inside it are kept as copies of that file; links to a
// folder inside, and links to nothing, are left out; a link that leads out refuses the whole source.
FilesResult unpackArchive(const QString& archive, const QString& target, const FilesLimits& limits,
                          FilesProgress* progress);
FilesResult copyFolder(const QString& folder, const QString& target, const FilesLimits& limits,
                       FilesProgress* progress);
// Removes what a copy or unpacking that never finished (the program was killed) left in `folder`,
// the parent of the games' folders: the temporary folders ".<name>.part-XXXXXX". Call it before any
// copy or unpacking into that folder starts.
void removeLeftovers(const QString& folder);
// Whether `path` is an archive this build can unpack (.zip, .7z, .tar.gz / .tgz; by content, not name).
// A plain .tar counts too. Always false in a build without libarchive.
bool isArchive(const QString& path);
// The one sentence shown to the user for a refusal (text-table keys, both languages), e.g.
// "压缩包中的“../x”指向游戏文件夹之外。" / "The archive's entry “../x” points outside the game's folder.".
QString refusalText(const FilesResult& result);

} // namespace owngames
