#pragma once

// Archives made at run time with libarchive's writer, for the tests and the benchmark of the own
// games' files: good ones and hostile ones (names that climb out, links out, headers that declare
// more than they hold, bombs, encrypted entries), written exactly as given.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <archive.h>
#include <archive_entry.h>

namespace archive_maker {

struct Item {
    enum Kind { File, Folder, Symlink, Hardlink };
    Item(const QByteArray& name = {}, const QByteArray& data = {}, Kind kind = File,
         const QByteArray& link = {})
        : name(name), data(data), kind(kind), link(link) {}
    QByteArray name;
    QByteArray data;
    Kind kind = File;
    QByteArray link;      // the target of a link
    qint64 declared = -1; // a size the header declares instead of the data's
    qint64 zeros = 0;     // this many zero bytes follow the data (a bomb's content)
};

inline Item file(const QByteArray& name, const QByteArray& data) {
    return {name, data};
}
inline Item folder(const QByteArray& name) {
    return {name, {}, Item::Folder};
}
inline Item symlink(const QByteArray& name, const QByteArray& to) {
    return {name, {}, Item::Symlink, to};
}
inline Item hardlink(const QByteArray& name, const QByteArray& to) {
    return {name, {}, Item::Hardlink, to};
}

// "zip", "zip-store", "7z", "tar", "tar.gz", "v7tar" (the oldest tar, with no mark but its checksum);
// `options` as archive_write_set_options takes them; `cutAfter` >= 0 stops the file after that many bytes
// (the writer is told the disk failed).
struct Format {
    Format(const QByteArray& kind = "zip", const QByteArray& options = {}, const QByteArray& passphrase = {},
           qint64 cutAfter = -1)
        : kind(kind), options(options), passphrase(passphrase), cutAfter(cutAfter) {}
    QByteArray kind = "zip";
    QByteArray options;
    QByteArray passphrase;
    qint64 cutAfter = -1;
};

namespace detail {
struct Sink {
    QFile file;
    qint64 cutAfter = -1;
};
inline la_ssize_t write(archive*, void* data, const void* buffer, size_t length) {
    auto* sink = static_cast<Sink*>(data);
    qint64 n = qint64(length);
    if (sink->cutAfter >= 0) {
        const qint64 room = sink->cutAfter - sink->file.size();
        if (room <= 0) return -1;
        n = std::min(n, room);
    }
    return sink->file.write(static_cast<const char*>(buffer), n) == n ? la_ssize_t(n) : -1;
}
} // namespace detail

// Writes the archive; false (with `error` set) when libarchive refused to. A cut archive is not an
// error.
inline bool write(const QString& path, const QList<Item>& items, const Format& format = {},
                  QString* error = nullptr) {
    archive* a = archive_write_new();
    auto fail = [&](const char* what) {
        if (error)
            *error =
                QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(archive_error_string(a)));
        archive_write_free(a);
        return false;
    };
    if (format.kind == "zip" || format.kind == "zip-store") {
        archive_write_set_format_zip(a);
        if (format.kind == "zip-store") archive_write_set_options(a, "zip:compression=store");
    } else if (format.kind == "7z") {
        archive_write_set_format_7zip(a);
    } else if (format.kind == "v7tar") {
        archive_write_set_format_v7tar(a);
    } else {
        archive_write_set_format_pax_restricted(a);
        if (format.kind == "tar.gz") archive_write_add_filter_gzip(a);
    }
    if (!format.options.isEmpty() && archive_write_set_options(a, format.options.constData()) != ARCHIVE_OK)
        return fail("options");
    if (!format.passphrase.isEmpty() &&
        archive_write_set_passphrase(a, format.passphrase.constData()) != ARCHIVE_OK)
        return fail("passphrase");
    archive_write_set_bytes_per_block(a, 0);
    detail::Sink sink;
    sink.cutAfter = format.cutAfter;
    sink.file.setFileName(path);
    if (!sink.file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fail("file");
    if (archive_write_open(a, &sink, nullptr, detail::write, nullptr) != ARCHIVE_OK) return fail("open");
    const bool cut = format.cutAfter >= 0;
    for (const Item& item : items) {
        archive_entry* entry = archive_entry_new();
        archive_entry_copy_pathname(entry, item.name.constData());
        archive_entry_set_mtime(entry, 1700000000, 0);
        switch (item.kind) {
        case Item::File:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_size(entry, item.declared >= 0 ? item.declared : item.data.size() + item.zeros);
            break;
        case Item::Folder:
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
            break;
        case Item::Symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_perm(entry, 0777);
            archive_entry_copy_symlink(entry, item.link.constData());
            break;
        case Item::Hardlink:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_copy_hardlink(entry, item.link.constData());
            break;
        }
        const int status = archive_write_header(a, entry);
        archive_entry_free(entry);
        if (status < ARCHIVE_WARN) {
            if (cut) break;
            return fail("header");
        }
        bool stopped = false;
        if (!item.data.isEmpty() &&
            archive_write_data(a, item.data.constData(), size_t(item.data.size())) < 0)
            stopped = true;
        const QByteArray block(1024 * 1024, '\0');
        qint64 left = item.declared > item.data.size() && cut ? item.declared - item.data.size() : item.zeros;
        while (!stopped && left > 0) {
            const qint64 n = std::min<qint64>(left, block.size());
            if (archive_write_data(a, block.constData(), size_t(n)) < 0) stopped = true;
            left -= n;
        }
        if (stopped) {
            if (cut) break;
            return fail("data");
        }
    }
    if (archive_write_close(a) != ARCHIVE_OK && !cut) return fail("close");
    archive_write_free(a);
    return true;
}

} // namespace archive_maker
