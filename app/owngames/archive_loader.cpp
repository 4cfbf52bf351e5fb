// unpackArchive and isArchive in a build with libarchive: both reach it through the archive module
// (owngames/archive_module.h), loaded the first time one of them needs it. isArchive first looks at
// the file's first bytes itself, so that a dropped page, picture or any other file that is no
// archive is answered without loading the module; bytes that look like an archive are then read
// by libarchive for the exact answer.
#include "owngames/archive_module.h"

#include "common/late_module.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace owngames {

namespace {

using ModuleEntry = const ArchiveModule* (*)();

// The module once it is loaded. A module that is missing or refused is looked for again on the next
// call (it costs one look at the disk), so that a repaired installation needs no restart.
const ArchiveModule* archiveModule() {
    static std::mutex mutex;
    static std::atomic<const ArchiveModule*> loaded{nullptr};
    if (const ArchiveModule* module = loaded.load(std::memory_order_acquire)) return module;
    const std::lock_guard<std::mutex> lock(mutex);
    if (const ArchiveModule* module = loaded.load(std::memory_order_relaxed)) return module;
    QString error;
    const auto entry = reinterpret_cast<ModuleEntry>(
        loadLateModule(QString::fromLatin1(kArchiveModuleName), kArchiveModuleEntry, &error));
    const ArchiveModule* module = entry ? entry() : nullptr;
    if (entry && (!module || module->version != kArchiveModuleVersion)) {
        module = nullptr;
        error = QStringLiteral("the module is of another build");
    }
    if (!module) {
        qWarning().noquote() << QStringLiteral("Archive error: the archive module cannot be loaded: ") +
                                    error;
        return nullptr;
    }
    loaded.store(module, std::memory_order_release);
    return module;
}

// A tar header: 512 bytes whose checksum field (octal, at 148) is the sum of its bytes, the field
// itself counted as spaces. Every tar flavour has it, the oldest ones having no other mark.
bool isTarHeader(const QByteArray& head) {
    if (head.size() < 512) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(head.constData());
    unsigned sum = 0;
    for (int i = 0; i < 512; ++i)
        sum += (i >= 148 && i < 156) ? unsigned(' ') : bytes[i];
    unsigned stored = 0;
    int digits = 0;
    int i = 148;
    while (i < 156 && bytes[i] == ' ')
        ++i;
    for (; i < 156 && bytes[i] >= '0' && bytes[i] <= '7'; ++i, ++digits)
        stored = stored * 8 + unsigned(bytes[i] - '0');
    return digits > 0 && stored == sum;
}

// Whether the file's bytes begin as one of the formats the module reads: zip (also one that other
// data precedes, found by its end record), 7z, gzip, tar.
bool looksLikeArchive(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(512);
    for (const char* magic : {"PK\x03\x04", "PK\x05\x06", "PK\x07\x08", "PK00", "\x37\x7a\xbc\xaf\x27\x1c"})
        if (head.startsWith(magic)) return true;
    if (head.startsWith("\x1f\x8b")) return true;
    if (isTarHeader(head)) return true;
    // The zip's end record lies in its last 64 KiB and 22 bytes.
    constexpr qint64 kZipTail = 65535 + 22;
    const qint64 size = file.size();
    if (size < 22 || !file.seek(std::max<qint64>(0, size - kZipTail))) return false;
    return file.read(kZipTail).contains(QByteArrayView("PK\x05\x06", 4));
}

} // namespace

FilesResult unpackArchive(const QString& archive, const QString& target, const FilesLimits& limits,
                          FilesProgress* progress) {
    if (const ArchiveModule* module = archiveModule())
        return module->unpack(archive, target, limits, progress);
    FilesResult result;
    result.refusal = FilesRefusal::Unsupported;
    result.fromArchive = true;
    result.entry = lateModuleFileName(QString::fromLatin1(kArchiveModuleName));
    return result;
}

bool isArchive(const QString& path) {
    if (!looksLikeArchive(path)) return false;
    // Without its module the program still answers for what the bytes say: unpackArchive then tells
    // the user that a part of the program is missing, not that the archive is none.
    const ArchiveModule* module = archiveModule();
    return module ? module->isArchive(path) : true;
}

} // namespace owngames
