// Save files that years of play produce, through the real data manager: export and import time
// (from the click to the notice) and the longest stall of the UI thread meanwhile; and the stall of a
// storage collection and of a settings save while 10 MB of games' storage is saved. Each figure is
// printed with its goal. Run it with the offscreen platform (the README's benchmark command does).
#include "common/alert_dialog.h"
#include "common/json_object.h"
#include "savedata/save_codec.h"
#include "settings/preferences_store.h"
#include "shell/home_controller.h"
#include "support/saved_storage.h"
#include "support/test_app.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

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

QString noticeText(const TestApp& app) {
    auto* notice = app.find<QLabel>("notice");
    return notice && notice->isVisible() ? notice->text() : QString();
}

template <class T = QPushButton> T* waitFor(const TestApp& app, const QString& name) {
    for (int i = 0; i < 5000; ++i) {
        if (auto* widget = app.find<T>(name); widget && widget->isVisible()) return widget;
        QTest::qWait(1);
    }
    qFatal("no %s", qPrintable(name));
}

// Waits for a notice that starts with `prefix`; the time since `clock` started, in ms.
double waitForNotice(const TestApp& app, const QString& prefix, const QElapsedTimer& clock) {
    while (!noticeText(app).startsWith(prefix)) {
        if (clock.elapsed() > 600000) qFatal("no notice \"%s\"", qPrintable(prefix));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return clock.nsecsElapsed() / 1e6;
}

void openManager(TestApp& app) {
    if (auto* dialog = app.find<AlertDialog>("dataManagerDialog"); dialog && dialog->isVisible()) return;
    app.state->showDataManagerDialog();
    waitFor(app, "dataManagerSave");
}

struct Figures {
    double ms;
    qint64 stall;
};

// Clicks `button` and times it until the notice starting with `notice`, watching the UI thread.
Figures timedClick(const TestApp& app, QPushButton* button, const QString& notice) {
    StallWatch watch;
    QElapsedTimer clock;
    watch.start();
    clock.start();
    button->click();
    const double ms = waitForNotice(app, notice, clock);
    return {ms, watch.stop()};
}

Figures importFile(TestApp& app, const QString& file) {
    openManager(app);
    app.fileChooser.answers.push_back(file);
    waitFor(app, "dataManagerLoad")->click();
    return timedClick(app, waitFor(app, "loadConfirmDialogConfirm"), QStringLiteral("数据加载成功"));
}

Figures exportFile(TestApp& app, const QString& file) {
    openManager(app);
    app.fileChooser.answers.push_back(file);
    return timedClick(app, waitFor(app, "dataManagerSave"), QStringLiteral("数据保存成功"));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const char* what, const std::vector<Figures>& runs, double goalMs, double stallGoalMs) {
    std::vector<double> times, stalls;
    for (const Figures& run : runs) {
        times.push_back(run.ms);
        stalls.push_back(double(run.stall));
    }
    std::printf(
        "%-44s median %7.0f ms (goal <= %4.0f ms)   longest UI stall median %5.0f ms (goal <= %3.0f ms)\n",
        what, median(times), goalMs, median(stalls), stallGoalMs);
    std::fflush(stdout);
}

void writeText(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    file.write(text.toUtf8());
}

// A document of `members` members that the program does not know (copied into the store as they are).
std::string manyMembers(int members) {
    JsonObjectBuilder document;
    for (int i = 0; i < members; ++i)
        document["u" + std::to_string(i)] = std::to_string(i);
    return document.take().dump();
}

// A document whose notes hold one note of `bytes` bytes.
std::string bigNote(size_t bytes) {
    Json document = Json::object();
    document["gameNotes"] = Json{{"7", std::string(bytes, 'n')}};
    return document.dump();
}

void importShape(const char* what, const std::string& document, double goalMs, double stallGoalMs, int runs) {
    std::vector<Figures> imports, exports;
    for (int run = 0; run < runs; ++run) {
        TestApp app;
        app.start();
        const QString file = QDir(app.root()).filePath(QStringLiteral("shape.mox"));
        writeText(file, encryptData(QString::fromStdString(document)));
        imports.push_back(importFile(app, file));
        exports.push_back(exportFile(app, QDir(app.root()).filePath(QStringLiteral("again.mox"))));
    }
    report((std::string("import, ") + what).c_str(), imports, goalMs, stallGoalMs);
    report((std::string("export, ") + what).c_str(), exports, goalMs, stallGoalMs);
}

// The longest single run of `work` on the UI thread over a few rounds.
qint64 longestOf(int rounds, const std::function<void()>& work) {
    qint64 longest = 0;
    for (int i = 0; i < rounds; ++i) {
        StallWatch watch;
        watch.start();
        work();
        QCoreApplication::processEvents();
        longest = std::max(longest, watch.stop());
        QTest::qWait(20);
    }
    return longest;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // An argument names the only shape to run: "members", "note", "storage" or "stall".
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto wanted = [&only](const char* shape) { return only.isEmpty() || only == QLatin1String(shape); };
    const int runs = 3;
    std::printf("Save files (%d runs each; goal for the stall: the window answers input)\n", runs);

    if (wanted("members")) importShape("200,000 members (3.5 MB)", manyMembers(200000), 1000, 100, runs);
    if (wanted("note")) importShape("one 40 MB note", bigNote(40u << 20), 1000, 100, runs);
    if (wanted("storage")) {
        // 20 MB of saved storage over 40 games, the size a save file reaches after years of play.
        Json document = Json::object();
        document["localStorageCache"] = savedStorage("game", 40, 20u << 20);
        importShape("20 MB of saved storage", document.dump(), 500, 100, runs);
    }

    if (!wanted("stall")) return 0;
    // Collection and settings save with 10 MB of other games' storage saved: the longest stall over
    // 7 rounds, in each of 5 runs; the median of the runs against the goal.
    std::vector<double> collections, saves;
    for (int run = 0; run < 5; ++run) {
        TestApp app;
        app.start();
        app.state->changeLocalStorageCache() = savedStorage("game", 30, 10u << 20);
        if (!app.state->saveSettings()) qFatal("cannot save");
        QTest::qWait(500);
        int round = 0;
        collections.push_back(double(longestOf(7, [&] {
            // What a collection does once the page has answered: the game's storage into the cache,
            // the cache into the store.
            Json storage = app.state->localStorageCache().at("game0");
            storage["item0"] = std::to_string(++round);
            app.state->takeCollectedStorage("game0", std::move(storage));
            app.state->saveLocalStorageCache();
        })));
        saves.push_back(double(longestOf(7, [&] { app.state->saveSettings(); })));
    }
    const auto runsText = [](const std::vector<double>& values) {
        std::string text;
        for (double value : values)
            text += (text.empty() ? "" : " ") + std::to_string(static_cast<long long>(value));
        return text;
    };
    std::printf("%-44s longest UI stall median %5.0f ms (goal <= 16 ms)   runs: %s\n",
                "storage collection, 10 MB saved", median(collections), runsText(collections).c_str());
    std::printf("%-44s longest UI stall median %5.0f ms (goal <= 16 ms)   runs: %s\n",
                "settings save, 10 MB saved", median(saves), runsText(saves).c_str());
    return 0;
}
