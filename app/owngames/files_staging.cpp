/*
 * Builds a set of files in a hidden folder beside its destination and moves it there with one
 * rename, so the destination never shows a half-written set. Names from outside go through
 * checkRelativePath or resolveLink first, because makeFolders and openForWriting join the relative
 * path to the root as it stands. One Tally runs across files, so the byte limit holds for the
 * whole set. Staging::finish comes last and refuses a set without a page before moving anything.
 */
#include "owngames/files_staging.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace owngames::detail {

namespace {

constexpr qint64 kBlock = 256 * 1024;

// Catches ".." and also "..." or ".. ", since Windows drops trailing dots and spaces from a name.
bool onlyDotsAndSpaces(const QString& part) {
    return std::all_of(part.begin(), part.end(), [](QChar c) { return c == u'.' || c == u' '; });
}

bool hasDriveLetter(const QString& name) {
    return name.size() >= 2 && name.at(1) == u':' && name.at(0).unicode() < 128 && name.at(0).isLetter();
}

} // namespace

Staging::Staging(const QString& target) : m_target(QDir::cleanPath(target)) {
    const QFileInfo info(m_target);
    // exists() follows a link and is false for a dangling one, hence the separate isSymLink().
    if (info.exists() || info.isSymLink() || info.fileName().isEmpty()) return;
    const QString parent = info.absolutePath();
    if (!QDir().mkpath(parent)) return;
    // Sharing the target's parent normally keeps both on one file system, which the folder rename
    // in finish() needs.
    m_dir = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/.") + info.fileName() +
                                            QStringLiteral(".part-XXXXXX"));
    if (m_dir->isValid())
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

FilesRefusal Staging::finish(bool dropTopFolder, QStringList* pages) {
    if (!isValid()) return FilesRefusal::WriteFailed;
    QString source = m_dir->path();
    if (dropTopFolder) {
        // Hidden entries count too: "Game" beside ".cfg" makes two, so both are kept, while "Game"
        // alone becomes the target itself.
        const QFileInfoList top =
            QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        if (top.size() == 1 && top.first().isDir() && !top.first().isSymLink())
            source = top.first().filePath();
    }
    const QStringList found = findPages(source);
    if (found.isEmpty()) return FilesRefusal::NoPage;
    if (QFileInfo::exists(m_target) || !QDir().rename(source, m_target)) return FilesRefusal::WriteFailed;
    // If only the inner folder moved, the emptied outer one is still left for QTemporaryDir to
    // delete.
    if (source == m_dir->path()) m_dir->setAutoRemove(false);
    if (pages) *pages = found;
    return FilesRefusal::None;
}

// "a\b/./c" gives "a/b/c", but "a/../b" is refused rather than resolved. "./" gives an empty path
// without refusal, which the caller has to handle.
CheckedPath checkRelativePath(const QString& name) {
    QString unified = name;
    unified.replace(u'\\', u'/');
    if (unified.startsWith(u'/') || hasDriveLetter(unified)) return {QString(), true};
    QStringList kept;
    for (const QString& part : unified.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QStringLiteral(".")) continue;
        if (onlyDotsAndSpaces(part)) return {QString(), true};
        QString clean = part;
        for (QChar& c : clean)
            if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = u'_';
        kept.append(clean);
    }
    return {kept.join(u'/'), false};
}

// For a link at "a/b/link", "../c.html" starts from "a/b" and gives "a/c.html"; "../../../x" runs
// out of folders at the third ".." and is refused.
CheckedPath resolveLink(const QString& linkPath, const QString& target) {
    QString unified = target;
    unified.replace(u'\\', u'/');
    if (unified.isEmpty() || unified.startsWith(u'/') || hasDriveLetter(unified)) return {QString(), true};
    QStringList parts = linkPath.split(u'/', Qt::SkipEmptyParts);
    if (!parts.isEmpty()) parts.removeLast();
    for (const QString& part : unified.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QStringLiteral(".")) continue;
        if (part == QStringLiteral("..")) {
            if (parts.isEmpty()) return {QString(), true};
            parts.removeLast();
            continue;
        }
        if (onlyDotsAndSpaces(part)) return {QString(), true};
        parts.append(part);
    }
    return {parts.join(u'/'), false};
}

bool makeFolders(const QString& root, const QString& relative) {
    QString path = root;
    for (const QString& part : relative.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink()) continue;
        // A file or link standing where a folder is needed fails the call, so no folder is entered
        // through a link.
        if (info.exists() || info.isSymLink() ||
            !QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
    }
    return true;
}

bool openForWriting(const QString& root, const QString& relative, QFile& file) {
    const qsizetype slash = relative.lastIndexOf(u'/');
    if (slash > 0 && !makeFolders(root, relative.left(slash))) return false;
    const QString path = root + u'/' + relative;
    if (QFileInfo(path).isDir()) return false;
    file.setFileName(path);
    // Truncate lets a later entry of the same path replace the earlier one.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void restrictFile(QFile& file) {
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

FilesRefusal copyFileChunked(const QString& from, const QString& root, const QString& relative, Tally& tally,
                             bool countProgress) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return FilesRefusal::Unreadable;
    QFile out;
    if (!openForWriting(root, relative, out)) return FilesRefusal::WriteFailed;
    QByteArray block(kBlock, Qt::Uninitialized);
    for (;;) {
        if (tally.canceled()) return FilesRefusal::Canceled;
        const qint64 n = in.read(block.data(), block.size());
        if (n < 0) return FilesRefusal::Unreadable;
        if (n == 0) break;
        tally.bytes += n;
        // Checked before the write: with a 300 KiB limit and a 400 KiB file, the first 256 KiB are
        // written and the next block is refused. The partial file stays until the caller drops its
        // folder.
        if (tally.bytes > tally.limits.maxBytes) return FilesRefusal::TooLarge;
        if (out.write(block.constData(), n) != n) return FilesRefusal::WriteFailed;
        // Link copies from an archive pass false, as progress there counts packed bytes read.
        if (countProgress && tally.progress) tally.progress->done.fetch_add(n, std::memory_order_relaxed);
    }
    if (!out.flush()) return FilesRefusal::WriteFailed;
    restrictFile(out);
    ++tally.files;
    return FilesRefusal::None;
}

bool isPageName(const QString& name) {
    return name.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive) ||
           name.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive);
}

// Shallow pages come first, then code-unit order, the same in any locale. The rotate moves only
// the first index.html: "a.html", "b.html", "g/index.html" becomes "g/index.html", "a.html",
// "b.html".
QStringList orderPages(QStringList pages) {
    auto depth = [](const QString& path) { return path.count(u'/'); };
    std::sort(pages.begin(), pages.end(), [&](const QString& a, const QString& b) {
        const int da = depth(a), db = depth(b);
        return da != db ? da < db : a < b;
    });
    const auto index = std::find_if(pages.begin(), pages.end(), [](const QString& path) {
        return path.section(u'/', -1).compare(QStringLiteral("index.html"), Qt::CaseInsensitive) == 0;
    });
    if (index != pages.end()) std::rotate(pages.begin(), index, index + 1);
    return pages;
}

// Paths are relative to the root, so they still hold after finish() renames it.
QStringList findPages(const QString& root) {
    QStringList pages;
    const QDir base(root);
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (isPageName(it.fileName()) && !it.fileInfo().isSymLink())
            pages.append(base.relativeFilePath(it.filePath()));
    }
    return orderPages(pages);
}

QString shownName(const QString& name) {
    QString shown;
    for (QChar c : name)
        shown.append(c.unicode() < 0x20 || c.unicode() == 0x7f ? QChar(u'?') : c);
    if (shown.size() > 80) shown = shown.left(79) + QChar(0x2026);
    return shown;
}

} // namespace owngames::detail
