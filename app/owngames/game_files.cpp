/*
 * Copies a chosen folder into a game's own folder and words the refusals. copyFolder() makes two
 * passes: a listing that checks links, entry count, size and the presence of a page while writing
 * nothing, then a copy into a Staging folder that finish() moves to the target. removeLeftovers()
 * clears the staging folders of runs that ended without cleaning up. refusalText() chooses its
 * sentence from the result's entry, limit and fromArchive, so those must be set along with the
 * refusal.
 */
#include "owngames/game_files.h"

#include "owngames/files_staging.h"
#include "shell/app_locale.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <vector>

namespace owngames {

using namespace detail;

namespace {

// Compares text only, so both paths must already be canonical. The added slash keeps a sibling
// out: with root /g/ab, /g/ab/x is inside and /g/abc is not.
bool isInside(const QString& root, const QString& path) {
    return path == root || path.startsWith(root + u'/');
}

FilesResult refused(FilesRefusal refusal, const QString& entry = QString()) {
    FilesResult result;
    result.refusal = refusal;
    result.entry = entry;
    return result;
}

// GB is used for whole multiples only, because the division rounds down: 1 GiB reads "1 GB", while
// 1.5 GiB falls through to "1536 MB".
QString sizeText(qint64 bytes) {
    constexpr qint64 kMiB = 1024 * 1024;
    if (bytes >= 1024 * kMiB && bytes % (1024 * kMiB) == 0)
        return QStringLiteral("%1 GB").arg(bytes / (1024 * kMiB));
    if (bytes >= kMiB) return QStringLiteral("%1 MB").arg(bytes / kMiB);
    if (bytes >= 1024) return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 B").arg(bytes);
}

} // namespace

FilesResult copyFolder(const QString& folder, const QString& target, const FilesLimits& limits,
                       FilesProgress* progress) {
    const QFileInfo source(folder);
    if (!source.isDir()) return refused(FilesRefusal::NotFound, folder);
    // The entries' canonical paths are compared with this below; a root still holding a link would
    // make its own files look outside.
    const QString root = source.canonicalFilePath();
    if (root.isEmpty()) return refused(FilesRefusal::NotFound, folder);
    if (QFileInfo::exists(target)) return refused(FilesRefusal::WriteFailed, target);

    // First the whole listing, so that a folder too large, too full or with a link out is refused
    // before anything is written, and a folder that holds the target is not copied into itself.
    struct Item {
        QString relative;
        // Where the bytes are read. For a link this is the file it resolves to, while relative
        // keeps the link's own name.
        QString from;
    };
    std::vector<Item> files;
    QStringList folders;
    QStringList pages;
    qint64 total = 0;
    int entries = 0;
    const QDir base(root);
    // Linked folders are not descended into, as FollowSymlinks is not set, so a link back to a
    // parent cannot make the listing loop.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = base.relativeFilePath(info.filePath());
        // Folders, links and skipped entries count too. With a limit of 50000, the 50001st entry
        // refuses.
        if (++entries > limits.maxEntries) {
            FilesResult result = refused(FilesRefusal::TooManyEntries);
            result.limit = limits.maxEntries;
            return result;
        }
        if (progress && progress->cancel.load()) return refused(FilesRefusal::Canceled);
        QString from = info.filePath();
        if (info.isSymLink() || info.isJunction()) {
            const QString resolved = info.canonicalFilePath();
            if (resolved.isEmpty()) continue; // a link to nothing
            if (!isInside(root, resolved)) return refused(FilesRefusal::LinkOutside, relative);
            if (QFileInfo(resolved).isDir()) continue; // its files are copied where they really are
            from = resolved;
        } else if (!isInside(root, info.canonicalFilePath())) {
            // Reached through a folder that leads elsewhere (a junction on Windows).
            return refused(FilesRefusal::LinkOutside, relative);
        } else if (info.isDir()) {
            folders.append(relative);
            continue;
        } else if (!info.isFile()) {
            continue; // a device, a pipe, a socket
        }
        // A link counts at its target's full size, since it becomes a copy: a 10 MB file with two
        // links to it adds 30 MB. A total equal to the limit still passes.
        total += QFileInfo(from).size();
        if (total > limits.maxBytes) {
            FilesResult result = refused(FilesRefusal::TooLarge);
            result.limit = limits.maxBytes;
            return result;
        }
        if (isPageName(relative)) pages.append(relative);
        files.push_back({relative, from});
    }
    if (pages.isEmpty()) return refused(FilesRefusal::NoPage);
    if (progress) {
        progress->total = total;
        progress->done = 0;
    }

    // From here on an early return destroys staging, which removes the partial copy.
    Staging staging(target);
    if (!staging.isValid()) return refused(FilesRefusal::WriteFailed, target);
    for (const QString& relative : folders)
        if (!QDir().mkpath(staging.root() + u'/' + relative))
            return refused(FilesRefusal::WriteFailed, relative);
    // Counts from zero again during the copy, so a file that grew since the listing can still end
    // in TooLarge.
    Tally tally{limits, progress};
    for (const Item& item : files) {
        const FilesRefusal refusal = copyFileChunked(item.from, staging.root(), item.relative, tally, true);
        if (refusal != FilesRefusal::None) {
            FilesResult result =
                refused(refusal, refusal == FilesRefusal::Canceled ? QString() : item.relative);
            if (refusal == FilesRefusal::TooLarge) {
                result.entry.clear();
                result.limit = limits.maxBytes;
            }
            return result;
        }
    }
    FilesResult result;
    // false keeps a lone top folder as it is. finish() fills the pages from the staged files; the
    // list gathered above only served to refuse early.
    result.refusal = staging.finish(false, &result.pages);
    if (result.refusal != FilesRefusal::None) {
        result.pages.clear();
        return result;
    }
    result.bytes = tally.bytes;
    result.files = tally.files;
    // Files that shrank since the listing would otherwise leave done short of total.
    if (progress) progress->done = progress->total.load();
    return result;
}

void removeLeftovers(const QString& folder) {
    // The six question marks match the six characters QTemporaryDir puts in place of XXXXXX. Links
    // are skipped, because removing recursively through one would empty the folder it points to.
    const QFileInfoList found = QDir(folder).entryInfoList({QStringLiteral(".*.part-??????")},
                                                           QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : found)
        if (!info.isSymLink()) QDir(info.filePath()).removeRecursively();
}

QString refusalText(const FilesResult& result) {
    const bool archive = result.fromArchive;
    const bool named = !result.entry.isEmpty();
    // arg() is called only when the sentence has a %1, since QString warns about an argument with
    // no place.
    auto text = [&](const char* key) {
        QString sentence = AppLocale::t(QString::fromLatin1(key));
        if (sentence.contains(QStringLiteral("%1"))) sentence = sentence.arg(shownName(result.entry));
        return sentence;
    };
    auto withLimit = [&](const char* key, const QString& limit) {
        return AppLocale::t(QString::fromLatin1(key)).arg(limit);
    };
    switch (result.refusal) {
    case FilesRefusal::None:
        return QString();
    case FilesRefusal::Canceled:
        return text("ownFilesCanceled");
    case FilesRefusal::Unreadable:
        if (named) return text(archive ? "ownFilesUnreadableArchiveEntry" : "ownFilesUnreadableFolderEntry");
        return text(archive ? "ownFilesUnreadableArchive" : "ownFilesUnreadableFolder");
    case FilesRefusal::Truncated:
        return text(named ? "ownFilesTruncatedEntry" : "ownFilesTruncated");
    case FilesRefusal::Encrypted:
        return text(named ? "ownFilesEncryptedEntry" : "ownFilesEncrypted");
    case FilesRefusal::OutsidePath:
        return text("ownFilesOutsidePath");
    case FilesRefusal::LinkOutside:
        return text(archive ? "ownFilesLinkOutsideArchive" : "ownFilesLinkOutsideFolder");
    case FilesRefusal::TooLarge:
        return withLimit(archive ? "ownFilesTooLargeArchive" : "ownFilesTooLargeFolder",
                         sizeText(result.limit));
    case FilesRefusal::TooManyEntries:
        // The fixed English locale groups digits with commas whatever the user's own: 50000
        // becomes "50,000".
        return withLimit(archive ? "ownFilesTooManyArchive" : "ownFilesTooManyFolder",
                         QLocale(QLocale::English).toString(result.limit));
    case FilesRefusal::Bomb:
        return withLimit("ownFilesBomb", QString::number(result.limit));
    case FilesRefusal::NoPage:
        return text(archive ? "ownFilesNoPageArchive" : "ownFilesNoPageFolder");
    case FilesRefusal::WriteFailed:
        return text(named ? "ownFilesWriteFailedEntry" : "ownFilesWriteFailed");
    case FilesRefusal::NotFound:
        return text("ownFilesNotFound");
    case FilesRefusal::Unsupported:
        // Named: the archive module of this build is missing or cannot be loaded.
        return text(named ? "ownFilesArchiveModuleMissing" : "ownFilesUnsupported");
    }
    return QString();
}

} // namespace owngames
