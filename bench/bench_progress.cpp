// The progress history at its size cap (20 MB of versions over twelve games): the UI thread's time
// to read the stored history when it is used before the worker that reads it after the first frame
// is done, to keep one more version (the store joins the text on
// its writer), to open a game's page that lists ten versions, and to restore one. Each figure is the
// median of several runs, printed with its goal. Run it under an X server (the README's benchmark
// command does).
#include "common/alert_dialog.h"
#include "common/detached_task.h"
#include "progress/progress_versions.h"
#include "settings/preferences_store.h"
#include "shell/home_controller.h"
#include "support/test_app.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double medianMs(int rounds, const std::function<void()>& prepare, const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        QElapsedTimer clock;
        clock.start();
        run();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void report(const char* what, double ms, double goal) {
    std::printf("%-58s %8.2f ms   (goal <= %.0f ms) %s\n", what, ms, goal, ms <= goal ? "ok" : "OVER");
    std::fflush(stdout);
}

void closeDialogs(TestApp& app) {
    for (auto* dialog : app.window->findChildren<AlertDialog*>())
        dialog->done(AlertDialog::Dismissed);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A game's storage of about `bytes`, different for each `n`.
Json storage(int n, int bytes) {
    Json data = Json::object();
    for (int i = 0; bytes > 0; ++i, bytes -= 1100)
        data["slot" + std::to_string(i)] = std::to_string(n) + std::string(1000, char('a' + (n + i) % 26));
    return data;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("MOSSLIGHT_SOURCE_DIR"))
        qputenv("MOSSLIGHT_SOURCE_DIR", MOSSLIGHT_SOURCE_DIR);
    QApplication application(argc, argv);
    TestApp app;
    app.start();
    HomePageState& s = *app.state;
    const QList<Game>& games = gameCatalog();
    // Twelve games with ten versions of 170 KB each: the cap.
    for (int g = 0; g < 12; ++g)
        for (int v = 0; v < 10; ++v)
            progress::keepVersion(s, games[g].id, storage(g * 100 + v, 170 * 1024), 1714600000 + v,
                                  QStringLiteral("desk"), progress::Reason::Daily);
    app.store->flush(60000);
    std::printf("stored history: %.1f MB in %d versions\n", progress::history(s).bytes() / 1048576.0,
                int(progress::history(s).size()));

    report("reading 20 MB on the UI thread (a use before the worker)",
           medianMs(
               5, [&] { s.progressVersions.reset(); }, [&] { (void)progress::versionsOf(s, games[0].id); }),
           100);
    int n = 5000;
    report("keeping one more version of 170 KB, UI thread (20 MB held)",
           medianMs(
               9, [&] { app.store->flush(60000); },
               [&] {
                   progress::keepVersion(s, games[n % 12].id, storage(n, 170 * 1024), 1714700000 + n,
                                         QStringLiteral("desk"), progress::Reason::Replaced);
                   ++n;
               }),
           16);
    app.store->flush(60000);
    report("game page open (ten versions listed)",
           medianMs(
               9, [&] { closeDialogs(app); },
               [&] {
                   s.showGamePage(games[3].id);
                   QCoreApplication::processEvents();
               }),
           50);
    closeDialogs(app);
    s.changeLocalStorageCache()[games[3].id.toStdString()] = storage(1, 170 * 1024);
    report("restoring a version of 170 KB (game not open)",
           medianMs(
               9, [&] { app.store->flush(60000); },
               [&] {
                   bool done = false;
                   startTask([](HomePageState* state, QString id, bool* flag) -> QCoro::Task<> {
                       co_await progress::restoreVersion(*state, id, 1);
                       *flag = true;
                   }(&s, games[3].id, &done));
                   while (!done)
                       QCoreApplication::processEvents();
               }),
           16);
    app.store->flush(60000);
    return 0;
}
