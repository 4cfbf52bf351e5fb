// Unpacking an archive with libarchive. Each entry is written by this code, not by libarchive's disk
// writer: that writer keeps its "secure" checks only for paths relative to the process's working
// folder, and changing that folder would move it for every thread. The same checks are made here on
// each name instead (no "..", no absolute path or drive letter, '\' taken as a separator, no link
// leading out), into a staging folder of this program's own that holds no links, with owner-only
// permissions and no owner, time or special bits taken from the archive.
//
// This file is the archive module (owngames/archive_module.h): the core reaches it only through
// the entry at the end, loaded on first use.
#include "owngames/archive_module.h"

#include "owngames/archives/archive_locale.h"
#include "owngames/files_staging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <vector>

namespace owngames {

using namespace detail;

namespace {

constexpr qint64 kReadBlock = 64 * 1024;

// The archive file as libarchive reads it, through Qt (so any path the platform allows opens), with
// the bytes read so far: the packed side of the ratio, and the progress.
struct Source {
    QFile file;
    QByteArray buffer;
    qint64 read = 0;
    FilesProgress* progress = nullptr;
};

la_ssize_t readSource(archive* a, void* data, const void** block) {
    auto* source = static_cast<Source*>(data);
    const qint64 n = source->file.read(source->buffer.data(), source->buffer.size());
    if (n < 0) {
        archive_set_error(a, EIO, "read error");
        return -1;
    }
    *block = source->buffer.constData();
    source->read += n;
    if (source->progress)
        source->progress->done =
            std::min(source->read, source->progress->total.load(std::memory_order_relaxed));
    return n;
}

la_int64_t seekSource(archive*, void* data, la_int64_t offset, int whence) {
    auto* source = static_cast<Source*>(data);
    qint64 position = offset;
    if (whence == SEEK_CUR)
        position += source->file.pos();
    else if (whence == SEEK_END)
        position += source->file.size();
    if (position < 0 || !source->file.seek(position)) return ARCHIVE_FATAL;
    return position;
}

la_int64_t skipSource(archive*, void* data, la_int64_t request) {
    auto* source = static_cast<Source*>(data);
    const qint64 from = source->file.pos();
    const qint64 to = std::min(from + request, source->file.size());
    if (request <= 0 || !source->file.seek(to)) return 0;
    return to - from;
}

struct ArchiveCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveCloser>;

// The formats this program unpacks: zip, 7z, tar (alone or gzip-compressed). libarchive picks by
// content; the name is never looked at.
ArchivePtr openArchive(Source& source) {
    ArchivePtr a(archive_read_new());
    archive_read_support_format_zip(a.get());
    archive_read_support_format_7zip(a.get());
    archive_read_support_format_tar(a.get());
    archive_read_support_filter_gzip(a.get());
    archive_read_support_filter_none(a.get());
    // Names without a charset of their own (zip entries without the UTF-8 flag, plain tar headers)
    // come through as Latin-1, which maps every byte to one character: entryName() gets the bytes
    // back from it. Without this, libarchive gives no name at all for bytes the locale cannot read.
    archive_read_set_options(a.get(), "zip:hdrcharset=ISO-8859-1,tar:hdrcharset=ISO-8859-1");
    archive_read_set_read_callback(a.get(), readSource);
    archive_read_set_seek_callback(a.get(), seekSource);
    archive_read_set_skip_callback(a.get(), skipSource);
    archive_read_set_callback_data(a.get(), &source);
    if (archive_read_open1(a.get()) != ARCHIVE_OK) return nullptr;
    return a;
}

// Bytes of a name: UTF-8 when they are valid UTF-8, else GB18030 (what Chinese Windows writes into
// zip files) when that decodes them cleanly, else Latin-1, which decodes any bytes. The checks then
// run on the decoded name, which is the name written.
QString decodeBytes(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = utf8(bytes);
    if (!utf8.hasError()) return name;
    QStringDecoder gb("GB18030", QStringDecoder::Flag::Stateless);
    if (gb.isValid()) {
        const QString decoded = gb(bytes);
        if (!gb.hasError()) return decoded;
    }
    return QString::fromLatin1(bytes);
}

// A name of an entry (or a link's target) as libarchive gives it. A name read as Latin-1 (nothing
// past U+00FF, something past U+007F) is taken back to its bytes and decoded as above.
QString decodeName(const char* utf8, const wchar_t* wide) {
    const QString name = utf8 ? QString::fromUtf8(utf8) : wide ? QString::fromWCharArray(wide) : QString();
    bool latin1 = true, ascii = true;
    for (QChar c : name) {
        latin1 = latin1 && c.unicode() < 0x100;
        ascii = ascii && c.unicode() < 0x80;
    }
    return latin1 && !ascii ? decodeBytes(name.toLatin1()) : name;
}

// An entry's name; one libarchive cannot give at all (bytes that are not UTF-8 in an entry marked as
// UTF-8) becomes "unnamed-<n>" at the top of the game's folder.
QString entryName(archive_entry* entry, int number) {
    const QString name = decodeName(archive_entry_pathname_utf8(entry), archive_entry_pathname_w(entry));
    return name.isEmpty() ? QStringLiteral("unnamed-%1").arg(number) : name;
}

bool containsText(const char* message, std::initializer_list<const char*> words) {
    const QString text = QString::fromUtf8(message ? message : "").toLower();
    for (const char* word : words)
        if (text.contains(QLatin1String(word))) return true;
    return false;
}

// What a failure of libarchive means to the user: an encrypted archive, one that breaks off, or one
// that cannot be read at all.
FilesRefusal readFailure(archive* a, bool started) {
    const char* message = archive_error_string(a);
    if (archive_read_has_encrypted_entries(a) > 0 ||
        containsText(message, {"encrypt", "passphrase", "decryption"}))
        return FilesRefusal::Encrypted;
    if (started || containsText(message, {"truncat", "premature", "unexpected end"}))
        return FilesRefusal::Truncated;
    return FilesRefusal::Unreadable;
}

// A link of the archive, copied once every entry is written (its target may come after it).
struct PendingLink {
    QString path;
    QString target;
};

class Unpacker {
public:
    Unpacker(const QString& archivePath, const QString& target, const FilesLimits& limits,
             FilesProgress* progress)
        : m_archivePath(archivePath), m_target(target), m_limits(limits),
          m_progress(progress), m_tally{limits, progress} {}

    FilesResult run() {
        const ArchiveNamesLocale namesLocale;
        m_source.buffer.resize(kReadBlock);
        m_source.progress = m_progress;
        m_source.file.setFileName(m_archivePath);
        if (!QFileInfo(m_archivePath).isFile()) return refuse(FilesRefusal::NotFound, m_archivePath);
        if (QFileInfo::exists(m_target)) return refuse(FilesRefusal::WriteFailed, m_target);
        if (!m_source.file.open(QIODevice::ReadOnly)) return refuse(FilesRefusal::Unreadable);
        if (m_progress) {
            m_progress->total = m_source.file.size();
            m_progress->done = 0;
        }
        ArchivePtr a = openArchive(m_source);
        if (!a) return refuse(FilesRefusal::Unreadable);
        m_staging = std::make_unique<Staging>(m_target);
        if (!m_staging->isValid()) return refuse(FilesRefusal::WriteFailed, m_target);

        int entries = 0;
        bool started = false;
        for (;;) {
            if (m_tally.canceled()) return refuse(FilesRefusal::Canceled);
            archive_entry* entry = nullptr;
            const int status = archive_read_next_header(a.get(), &entry);
            if (status == ARCHIVE_EOF) break;
            // A header that cannot be read names no entry: the one before it was whole.
            if (status < ARCHIVE_WARN) return refuse(readFailure(a.get(), started));
            started = true;
            if (++entries > m_limits.maxEntries) {
                FilesResult result = refuse(FilesRefusal::TooManyEntries);
                result.limit = m_limits.maxEntries;
                return result;
            }
            const QString name = entryName(entry, entries);
            if (archive_entry_is_encrypted(entry)) return refuse(FilesRefusal::Encrypted, name);
            const FilesRefusal refusal = takeEntry(a.get(), entry, name);
            if (refusal != FilesRefusal::None) return refuse(refusal, name);
        }
        if (copyLinks() != FilesRefusal::None) return m_result;

        FilesResult result;
        result.fromArchive = true;
        result.refusal = m_staging->finish(true, &result.pages);
        if (result.refusal != FilesRefusal::None) {
            result.pages.clear();
            return result;
        }
        result.bytes = m_tally.bytes;
        result.files = m_tally.files;
        if (m_progress) m_progress->done = m_progress->total.load();
        return result;
    }

private:
    FilesResult refuse(FilesRefusal refusal, const QString& entry = QString()) {
        m_result = FilesResult();
        m_result.refusal = refusal;
        m_result.entry = refusal == FilesRefusal::Canceled ? QString() : entry;
        m_result.fromArchive = true;
        if (refusal == FilesRefusal::TooLarge) {
            m_result.entry.clear();
            m_result.limit = m_limits.maxBytes;
        } else if (refusal == FilesRefusal::Bomb) {
            m_result.entry.clear();
            m_result.limit = qint64(m_limits.maxRatio);
        }
        // The staging folder goes with everything in it, before the caller hears of the refusal.
        m_staging.reset();
        return m_result;
    }

    FilesRefusal takeEntry(archive* a, archive_entry* entry, const QString& name) {
        const CheckedPath checked = checkRelativePath(name);
        if (checked.refused) return FilesRefusal::OutsidePath;
        const QString& path = checked.path;
        // The archive's own root ("./"), and the resource forks macOS adds beside the files.
        if (path.isEmpty() || path.section(u'/', 0, 0) == QStringLiteral("__MACOSX"))
            return FilesRefusal::None;

        if (archive_entry_hardlink(entry) || archive_entry_hardlink_w(entry)) {
            const CheckedPath to = checkRelativePath(
                decodeName(archive_entry_hardlink_utf8(entry), archive_entry_hardlink_w(entry)));
            if (to.refused || to.path.isEmpty()) return FilesRefusal::LinkOutside;
            m_links.push_back({path, to.path});
            return FilesRefusal::None;
        }
        switch (archive_entry_filetype(entry)) {
        case AE_IFLNK: {
            const CheckedPath to = resolveLink(
                path, decodeName(archive_entry_symlink_utf8(entry), archive_entry_symlink_w(entry)));
            if (to.refused) return FilesRefusal::LinkOutside;
            m_links.push_back({path, to.path});
            return FilesRefusal::None;
        }
        case AE_IFDIR:
            return makeFolders(m_staging->root(), path) ? FilesRefusal::None : FilesRefusal::WriteFailed;
        case AE_IFREG:
            return writeFile(a, entry, path);
        default:
            return FilesRefusal::None; // devices, pipes and sockets are no part of a game
        }
    }

    FilesRefusal writeFile(archive* a, archive_entry* entry, const QString& path) {
        // A header that declares more than is left of the limit is refused before a byte is written.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > m_limits.maxBytes - m_tally.bytes)
            return FilesRefusal::TooLarge;
        QFile file;
        if (!openForWriting(m_staging->root(), path, file)) return FilesRefusal::WriteFailed;
        qint64 end = 0;
        for (;;) {
            if (m_tally.canceled()) return FilesRefusal::Canceled;
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            const int status = archive_read_data_block(a, &block, &size, &offset);
            if (status == ARCHIVE_EOF) break;
            // A warning here is damaged data (a checksum that does not match): refused like a break.
            if (status != ARCHIVE_OK) return readFailure(a, true);
            // Sparse entries give blocks at offsets; the holes count as written.
            if (offset < 0) return FilesRefusal::Unreadable;
            const qint64 blockEnd = offset + qint64(size);
            if (blockEnd > end) {
                m_tally.bytes += blockEnd - end;
                end = blockEnd;
            }
            if (m_tally.bytes > m_limits.maxBytes) return FilesRefusal::TooLarge;
            if (pastRatio()) return FilesRefusal::Bomb;
            if (file.pos() != offset && !file.seek(offset)) return FilesRefusal::WriteFailed;
            if (size > 0 && file.write(static_cast<const char*>(block), qint64(size)) != qint64(size))
                return FilesRefusal::WriteFailed;
        }
        if (file.size() < end && !file.resize(end)) return FilesRefusal::WriteFailed;
        if (!file.flush()) return FilesRefusal::WriteFailed;
        restrictFile(file);
        ++m_tally.files;
        return FilesRefusal::None;
    }

    // Unpacked bytes against packed bytes read, once past the floor.
    bool pastRatio() const {
        return m_tally.bytes > m_limits.ratioFloor &&
               double(m_tally.bytes) > m_limits.maxRatio * double(std::max<qint64>(m_source.read, 1));
    }

    // Links whose target is a file of the archive become copies of that file; a link to a link is
    // copied once the link it names is. Links to a folder or to nothing are left out.
    FilesRefusal copyLinks() {
        bool copied = true;
        while (!m_links.empty() && copied) {
            copied = false;
            for (auto it = m_links.begin(); it != m_links.end();) {
                const QFileInfo target(m_staging->root() + u'/' + it->target);
                if (target.isDir()) {
                    it = m_links.erase(it);
                    continue;
                }
                if (!target.isFile()) {
                    ++it;
                    continue;
                }
                FilesRefusal refusal =
                    copyFileChunked(target.filePath(), m_staging->root(), it->path, m_tally, false);
                // Many links to one file are a bomb too.
                if (refusal == FilesRefusal::None && pastRatio()) refusal = FilesRefusal::Bomb;
                if (refusal != FilesRefusal::None) {
                    refuse(refusal == FilesRefusal::Unreadable ? FilesRefusal::WriteFailed : refusal,
                           it->path);
                    return refusal;
                }
                it = m_links.erase(it);
                copied = true;
            }
        }
        return FilesRefusal::None;
    }

    QString m_archivePath;
    QString m_target;
    const FilesLimits& m_limits;
    FilesProgress* m_progress;
    Source m_source;
    Tally m_tally;
    std::unique_ptr<Staging> m_staging;
    std::vector<PendingLink> m_links;
    FilesResult m_result;
};

FilesResult unpack(const QString& archivePath, const QString& target, const FilesLimits& limits,
                   FilesProgress* progress) {
    return Unpacker(archivePath, target, limits, progress).run();
}

bool readsAsArchive(const QString& path) {
    const ArchiveNamesLocale namesLocale;
    Source source;
    source.buffer.resize(kReadBlock);
    source.file.setFileName(path);
    if (!source.file.open(QIODevice::ReadOnly)) return false;
    ArchivePtr a = openArchive(source);
    if (!a) return false;
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(a.get(), &entry);
    return status == ARCHIVE_OK || status == ARCHIVE_WARN || status == ARCHIVE_EOF;
}

constexpr ArchiveModule kModule{kArchiveModuleVersion, unpack, readsAsArchive};

} // namespace

} // namespace owngames

extern "C" Q_DECL_EXPORT const owngames::ArchiveModule* mosslight_game_archives() {
    return &owngames::kModule;
}
