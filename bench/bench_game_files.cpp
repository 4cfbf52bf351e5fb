// Adding a player's game from an archive: a 100 MB archive of 5,000 files (half text that packs
// well, half bytes that do not), made at run time in a temporary folder, unpacked into a game's
// folder on a worker thread, as the program does it. Prints the time against its goal and the
// longest stall of the thread that waits meanwhile (the UI thread in the program). The goal is for
// zip, what games are downloaded as; tar.gz and 7z are printed beside it, with what libarchive
// alone takes to read each.
#include "owngames/game_files.h"
#include "support/archive_maker.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int kFiles = 5000;
constexpr qsizetype kFileSize = (100 * 1024 * 1024 + kFiles - 1) / kFiles;

QList<archive_maker::Item> gameFiles() {
    QList<archive_maker::Item> items{
        archive_maker::file("game/index.html", "<!doctype html><title>Big</title>")};
    QRandomGenerator random(35);
    const QByteArray text =
        QByteArray("function step(t) { return t * 0.5 + Math.sin(t); }\n").repeated(kFileSize);
    for (int i = 0; i < kFiles; ++i) {
        QByteArray data(kFileSize, Qt::Uninitialized);
        const qsizetype noisy = kFileSize / 2;
        random.fillRange(reinterpret_cast<quint32*>(data.data()), noisy / 4);
        std::copy_n(text.constData() + (i * 7) % 64, kFileSize - noisy, data.data() + noisy);
        items.append(archive_maker::file(
            "game/assets/" + QByteArray::number(i / 100) + "/f" + QByteArray::number(i) + ".js", data));
    }
    return items;
}

// libarchive alone reading every entry of the archive and writing nothing: what the unpacking
// cannot go below (7z's LZMA decodes far slower than zip's deflate).
double readAloneMs(const QString& path) {
    QElapsedTimer clock;
    clock.start();
    archive* a = archive_read_new();
    archive_read_support_format_all(a);
    archive_read_support_filter_all(a);
    if (archive_read_open_filename(a, QFile::encodeName(path).constData(), 64 * 1024) != ARCHIVE_OK)
        qFatal("cannot read %s", qPrintable(path));
    archive_entry* entry = nullptr;
    while (archive_read_next_header(a, &entry) == ARCHIVE_OK) {
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        while (archive_read_data_block(a, &block, &size, &offset) == ARCHIVE_OK) {
        }
    }
    archive_read_free(a);
    return clock.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    if (!dir.isValid()) qFatal("no temporary folder");
    const QList<archive_maker::Item> items = gameFiles();
    std::printf("Own games' files: %d files, %lld MB, median of %d runs\n", kFiles,
                (long long)(qint64(kFiles) * kFileSize / (1024 * 1024)), rounds);
    for (const QByteArray kind : {"zip", "tar.gz", "7z"}) {
        const QString archive = dir.filePath(QStringLiteral("game.") + QString::fromLatin1(kind));
        QString error;
        if (!archive_maker::write(archive, items, {kind}, &error)) qFatal("%s", qPrintable(error));
        std::vector<double> times, stalls, alone;
        for (int round = 0; round < rounds; ++round) {
            const QString target = dir.filePath(QStringLiteral("games/g%1").arg(round));
            owngames::FilesProgress progress;
            owngames::FilesResult result;
            bool finished = false;
            QElapsedTimer clock, sinceTick;
            qint64 longest = 0;
            QTimer tick;
            tick.setTimerType(Qt::PreciseTimer);
            tick.setInterval(1);
            QObject::connect(&tick, &QTimer::timeout,
                             [&] { longest = std::max(longest, sinceTick.restart()); });
            clock.start();
            sinceTick.start();
            tick.start();
            std::thread worker([&] {
                result = owngames::unpackArchive(archive, target, {}, &progress);
                QMetaObject::invokeMethod(
                    &app, [&] { finished = true; }, Qt::QueuedConnection);
            });
            while (!finished)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const double ms = clock.nsecsElapsed() / 1e6;
            worker.join();
            tick.stop();
            if (result.refusal != owngames::FilesRefusal::None || result.files != kFiles + 1)
                qFatal("unpacking refused: %s", qPrintable(owngames::refusalText(result)));
            times.push_back(ms);
            stalls.push_back(double(longest));
            QDir(target).removeRecursively();
            alone.push_back(readAloneMs(archive));
        }
        std::printf("unpack a 100 MB archive of 5,000 files (%-6s) median %6.0f ms (goal <= 3000 ms)   "
                    "longest stall of the waiting thread %3.0f ms (goal <= 16 ms)   libarchive reading it "
                    "alone %5.0f ms\n",
                    kind.constData(), median(times), median(stalls), median(alone));
        QFile::remove(archive);
    }
    return 0;
}
