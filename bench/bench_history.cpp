// The play history at 100,000 recorded sessions: the UI thread's time to open the statistics and a
// game's page, to record one more session (its store text is joined on the store's writer), and to
// arrange the grid by most played. Each figure is the median of several runs, printed with its goal.
// Run it under an X server (the README's benchmark command does).
#include "common/alert_dialog.h"
#include "settings/preferences_store.h"
#include "shell/home_controller.h"
#include "support/test_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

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
    std::printf("%-52s %8.2f ms   (goal <= %.0f ms) %s\n", what, ms, goal, ms <= goal ? "ok" : "OVER");
    std::fflush(stdout);
}

void closeDialogs(TestApp& app) {
    for (auto* dialog : app.window->findChildren<AlertDialog*>())
        dialog->done(AlertDialog::Dismissed);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    // Ten years of play, about 27 sessions a day, over every game.
    const qint64 now = app.clock.now().toSecsSinceEpoch();
    for (int i = 0; i < 100000; ++i) {
        const qint64 start = now - qint64(100000 - i) * 3150;
        s.playHistory.add({games[(i * 7) % games.size()].id, start, start + 1800, 60 + (i % 1700)});
    }
    s.savePlayHistory();
    app.store->flush(30000);

    report("statistics open (100,000 sessions)",
           medianMs(
               9, [&] { closeDialogs(app); },
               [&] {
                   s.showStatisticsDialog();
                   QCoreApplication::processEvents();
               }),
           100);
    report("game page open (100,000 sessions)",
           medianMs(
               9, [&] { closeDialogs(app); },
               [&] {
                   s.showGamePage(games[3].id);
                   QCoreApplication::processEvents();
               }),
           50);
    closeDialogs(app);
    report("recording a session, UI thread (100,000 held)",
           medianMs(
               15,
               [&] {
                   s.currentGameId = games[5].id;
                   s.isPlaying = true;
                   s.beginHistorySession(games[5].id);
                   app.clock.advanceMs(60000);
               },
               [&] { s.endHistorySession(); }),
           1);
    s.isPlaying = false;
    s.librarySort = QStringLiteral("mostPlayed");
    report("grid arranged by most played (117 games)",
           medianMs(
               31, [] {}, [&] { (void)s.filteredGames(); }),
           5);
    app.store->flush(30000);
    return 0;
}
