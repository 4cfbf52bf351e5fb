// A game page animating at the display's rate in the launcher's window while the launcher keeps
// 10 MB of other games' storage: the page changes its own storage twice a second, so the launcher's
// 5-second collection writes the whole 10 MB cache to the store every 5 seconds. The page measures
// itself: the gap between two of its animation frames (requestAnimationFrame times), over 60 s.
// The goal: no gap over 50 ms. Beside it, the same page for the same time with the collection timer
// stopped: what the machine itself allows (a busy or slow machine misses frames without any store
// write). The pages are drawn as the program chooses (player/page_drawing.h; printed first):
// QSG_RHI_BACKEND=opengl measures them through OpenGL instead. Run it under an X server (the
// README's benchmark command does).
//   bench_game_frames [seconds] [runs]

#include "support/launcher_window.h"
#include "support/saved_storage.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const char* kPage = R"(<!doctype html><html><head><meta charset="utf-8"><title>frames</title></head>
<body style="margin:0;background:#102030"><canvas id="c" width="640" height="360"></canvas><script>
var g = document.getElementById('c').getContext('2d');
window.resetFrames = function () {
  window.frameStats = {frames: 0, maxGap: 0, over50: 0, last: 0, first: 0};
};
window.resetFrames();
function frame(t) {
  var s = window.frameStats;
  if (s.last) {
    var gap = t - s.last;
    if (gap > s.maxGap) s.maxGap = gap;
    if (gap > 50) s.over50++;
  } else {
    s.first = t;
  }
  s.last = t;
  s.frames++;
  g.fillStyle = '#102030'; g.fillRect(0, 0, 640, 360);
  g.fillStyle = '#3a7'; g.fillRect((s.frames * 4) % 600, 160, 40, 40);
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
setInterval(function () { localStorage.setItem('progress', String(Date.now())); }, 500);
</script></body></html>
)";


QVariant evaluate(QWebEnginePage* page, const QString& script) {
    QVariant result;
    bool answered = false;
    page->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        answered = true;
    });
    (void)testwait::until([&] { return answered; }, 10000);
    return result;
}

int g_collections = 0;
QString g_drawnWith;
QtMessageHandler g_previousHandler = nullptr;

// Counts the collections that wrote the store and keeps what the pages are drawn with; everything
// else is shown as usual.
void countCollections(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("[AutoSave] Saved localStorage"))) {
        ++g_collections;
        return;
    }
    static const QLatin1String drawnWith("[WebEngine] Game pages drawn with ");
    if (message.startsWith(drawnWith)) g_drawnWith = message.mid(drawnWith.size());
    if (type == QtDebugMsg) return;
    if (g_previousHandler) g_previousHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(5, atoi(argv[1])) : 60;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 1;
    g_previousHandler = qInstallMessageHandler(countCollections);

    LauncherWindow launcher(kPage);
    HomePageState* state = launcher.state;
    state->changeLocalStorageCache() = savedStorage("other", 30, 10u << 20);
    if (!state->saveSettings()) qFatal("cannot save");

    std::printf("Game page at the display's rate, 10 MB of storage saved, collections every 5 s, %d s per run\n",
                seconds);
    double worstGap = 0;
    for (int run = 0; run < runs; ++run) {
        launcher.openGame();
        QWebEnginePage* webPage = launcher.loadedPage();
        if (!webPage) qFatal("the game page did not load");
        if (run == 0)
            std::printf("Pages drawn with %s\n", g_drawnWith.isEmpty() ? "?" : qPrintable(g_drawnWith));
        // Settles first: the page's first frames and the first collection are no part of the run.
        testwait::pause(6000);
        struct Figures {
            double frames = 0, perSecond = 0, maxGap = 0;
            int over50 = 0;
        };
        const auto measure = [&] {
            evaluate(webPage, QStringLiteral("window.resetFrames()"));
            g_collections = 0;
            testwait::pause(seconds * 1000);
            const QJsonObject stats =
                QJsonDocument::fromJson(evaluate(webPage, QStringLiteral("JSON.stringify(window.frameStats)"))
                                            .toString()
                                            .toUtf8())
                    .object();
            Figures f;
            f.frames = stats.value(QStringLiteral("frames")).toDouble();
            const double span =
                stats.value(QStringLiteral("last")).toDouble() - stats.value(QStringLiteral("first")).toDouble();
            f.perSecond = span > 0 ? f.frames * 1000 / span : 0.0;
            f.maxGap = stats.value(QStringLiteral("maxGap")).toDouble();
            f.over50 = stats.value(QStringLiteral("over50")).toInt();
            return f;
        };
        const Figures with = measure();
        const int collections = g_collections;
        state->autoSaveTimer->stop();
        const Figures without = measure();
        state->autoSaveTimer->start();
        worstGap = std::max(worstGap, with.maxGap);
        std::printf("run %d: with collections (%d): %5.0f frames (%4.1f per s), gaps over 50 ms: %3d, longest %6.1f ms\n"
                    "       timer stopped:           %5.0f frames (%4.1f per s), gaps over 50 ms: %3d, longest %6.1f ms\n",
                    run + 1, collections, with.frames, with.perSecond, with.over50, with.maxGap, without.frames,
                    without.perSecond, without.over50, without.maxGap);
        std::fflush(stdout);
        launcher.closeGame(200);
    }
    std::printf("%-44s longest frame gap %6.1f ms (goal <= 50 ms: %s)\n", "game page, collections of 10 MB",
                worstGap, worstGap <= 50 ? "met" : "NOT MET");

    return 0;
}
