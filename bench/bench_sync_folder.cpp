// The sync folder with years of play on both machines, through the real controller on the tests'
// fakes: merging another machine's 20 MB file (every game newer there) from the read's start to the
// merge's end, with the longest stall of the UI thread meanwhile; and writing our own 20 MB file,
// with the UI thread's share of it. Each figure is printed with its goal. Run it with the offscreen
// platform (scripts/bench.sh does).
#include "progress/version_history.h"
#include "settings/preferences_store.h"
#include "shell/home_controller.h"
#include "support/saved_storage.h"
#include "support/test_app.h"
#include "sync/sync_folder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtConcurrent>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace syncfolder;

namespace {

constexpr size_t kBytes = 20u << 20;
constexpr int kGames = 117;

// The longest time the UI thread went without running its event loop while it is being watched.
class StallWatch {
public:
    StallWatch() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_clock.restart()); });
    }
    void start() {
        m_longest = 0;
        m_clock.start();
        m_timer.start();
    }
    qint64 stop() {
        m_timer.stop();
        return std::max(m_longest, m_clock.elapsed());
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Another machine's file: every game's storage, changed there at `changedAt`.
QByteArray otherMachineFile(const Json& storage, qint64 changedAt) {
    QTemporaryDir dir;
    auto store = PreferencesStore::open(dir.filePath("other.db"));
    store->setString("localStorageCache", QString::fromStdString(compactJson(storage)));
    Stamps stamps;
    for (const auto& [gameId, value] : storage.items())
        stamps.insert(QString::fromStdString(gameId), Stamp{changedAt, "other", {}, 0, {}});
    store->setString(kStampsKey, encodeStamps(stamps));
    OwnFile file = buildOwnFile(store->snapshot(), DocumentFields(), "other", changedAt, "1.1.2");
    if (!file.error.isEmpty()) qFatal("cannot build the other file: %s", qPrintable(file.error));
    return file.bytes;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir folder;
    TestApp app;
    app.store->setString(progress::kMachineKey, "here");
    app.start();
    HomePageState& state = *app.state;
    // This machine holds 20 MB of its own, older progress of the same games.
    {
        Json& cache = state.changeLocalStorageCache();
        cache = savedStorage("game_", kGames, kBytes);
        state.saveLocalStorageCache();
        app.store->flush(60000);
    }
    {
        QSignalSpy first(&state, &HomePageState::syncStatusChanged);
        state.setSyncFolder(folder.path());
        while (first.isEmpty())
            QTest::qWait(5);
        while (!QCoro::waitFor(state.writeSyncFile()))
            QTest::qWait(5);
    }
    std::printf("Sync folder (%d runs each; 20 MB of saved storage in %d games on each machine)\n", runs,
                kGames);

    std::vector<double> mergeMs, mergeStall;
    for (int run = 0; run < runs; ++run) {
        // Every game newer on the other machine, in a file that arrived a moment ago.
        Json theirs = savedStorage("game_", kGames, kBytes);
        for (auto& [gameId, storage] : theirs.items())
            storage["item0"] = "played on there, round " + std::to_string(run);
        const qint64 changedAt = QDateTime::currentMSecsSinceEpoch() + 60000 * (run + 1);
        const QByteArray bytes = otherMachineFile(theirs, changedAt);
        const QString path = QDir(folder.path()).filePath("other.mox");
        QSignalSpy done(&state, &HomePageState::syncStatusChanged);
        StallWatch watch;
        QElapsedTimer clock;
        watch.start();
        clock.start();
        // Arrives as a sync tool puts it in place: the folder's watcher starts the read after its wait.
        // (by another thread: a sync tool is another program)
        QFuture<QString> arriving = QtConcurrent::run([path, bytes] { return writeAtomically(path, bytes); });
        const qint64 waited = HomePageState::kSyncReadDelayMs;
        while (done.isEmpty() || state.progressStamps.value("game_0").at != changedAt) {
            if (clock.elapsed() > 120000) qFatal("the merge did not end");
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        if (!arriving.result().isEmpty()) qFatal("cannot write the other file");
        mergeMs.push_back(clock.nsecsElapsed() / 1e6 - double(waited));
        mergeStall.push_back(double(watch.stop()));
        app.store->flush(60000);
        QTest::qWait(200);
    }
    std::printf(
        "%-52s median %6.0f ms (goal <= 1000 ms)   longest UI stall median %4.0f ms (goal <= 16 ms)\n",
        "merge another machine's 20 MB file", median(mergeMs), median(mergeStall));
    std::printf(
        "%-52s (from the file's arrival, less the watcher's wait of %d ms; the file is looked at twice,\n"
        "%-52s  300 ms apart, before it is taken)\n",
        "", int(HomePageState::kSyncReadDelayMs), "");
    std::fflush(stdout);

    std::vector<double> uiMs, writeStall, writeMs;
    for (int run = 0; run < runs; ++run) {
        // A game changed here: the file is written again.
        if (!state.takeCollectedStorage("game_1", Json{{"run", run}})) qFatal("no change");
        state.saveLocalStorageCache();
        QTest::qWait(50);
        // A write the timer started already makes this one wait for it: measured is a write of its own.
        for (int attempt = 0;; ++attempt) {
            if (attempt > 100) qFatal("our file was not written");
            StallWatch watch;
            QElapsedTimer clock;
            watch.start();
            clock.start();
            QElapsedTimer ui;
            ui.start();
            auto task = state.writeSyncFile(); // runs on the UI thread up to the hand-off to the worker
            const double handOff = ui.nsecsElapsed() / 1e6;
            const bool written = QCoro::waitFor(std::move(task));
            if (!written) {
                QTest::qWait(100);
                continue;
            }
            writeMs.push_back(clock.nsecsElapsed() / 1e6);
            writeStall.push_back(double(watch.stop()));
            uiMs.push_back(handOff);
            break;
        }
    }
    std::printf("%-52s median %6.2f ms (goal <= 5 ms)   longest UI stall median %4.0f ms (goal <= 5 ms)   "
                "all %5.0f ms\n",
                "write our own 20 MB file: UI thread up to the hand-off", median(uiMs), median(writeStall),
                median(writeMs));
    return 0;
}
