// Time from openGame to the game page's load finished and to the page's first animation frame, for
// a local game, against a bare QWebEngineView loading the same page in the same program. Both run
// alternately after one warm-up load each, so engine start-up is paid by neither. A load that fails
// or does not finish is counted as a failure, never as a sample. Waits run the event loop (the web
// engine's messages are handled on this thread; a wait that sleeps between polls holds them back).

#include "support/launcher_window.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>

namespace {

// A page that draws and notes when its first animation frame ran (milliseconds since the epoch).
const char* kPage = R"(<!doctype html><html><head><meta charset="utf-8"><title>bench</title></head>
<body style="margin:0;background:#102030"><canvas id="c" width="640" height="360"></canvas><script>
requestAnimationFrame(function () {
  var g = document.getElementById('c').getContext('2d');
  g.fillStyle = '#3a7'; g.fillRect(40, 40, 200, 120);
  window.firstFrameAt = performance.timeOrigin + performance.now();
});
</script></body></html>
)";

struct Figures {
    QList<double> ms;
    int failures = 0;
    void print(const char* name) {
        if (ms.isEmpty()) {
            std::printf("%-34s no sample (%d failed)\n", name, failures);
            return;
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%-34s median %7.1f ms   min %7.1f ms   max %7.1f ms   (n=%lld, %d failed)\n", name,
                    ms[ms.size() / 2], ms.first(), ms.last(), static_cast<long long>(ms.size()), failures);
    }
    double median() const {
        QList<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted.isEmpty() ? 0 : sorted[sorted.size() / 2];
    }
};

// Waits for the page's first frame; its time in milliseconds since the epoch, or 0.
double firstFrameOf(QWebEnginePage* page) {
    double at = 0;
    bool asked = false;
    const bool seen = testwait::until([&] {
        if (asked) return false;
        asked = true;
        page->runJavaScript(QStringLiteral("window.firstFrameAt || 0"), [&](const QVariant& v) {
            at = v.toDouble();
            asked = false;
        });
        return at > 0;
    }, 10000) || at > 0;
    if (!seen) (void)testwait::until([&] { return !asked; }, 1000);
    return at;
}

struct Sample {
    bool ok = false;
    double loaded = 0, firstFrame = 0;
};

Sample bareLoad(const QUrl& url) {
    QWebEngineView view;
    view.resize(1280, 680);
    view.show();
    int result = -1;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { result = ok ? 1 : 0; });
    QElapsedTimer timer;
    const double startedAt = QDateTime::currentMSecsSinceEpoch();
    timer.start();
    view.load(url);
    Sample sample;
    if (!testwait::until([&] { return result >= 0; }, 30000) || result == 0) return sample;
    sample.loaded = timer.nsecsElapsed() / 1e6;
    const double frame = firstFrameOf(view.page());
    sample.ok = frame > 0;
    sample.firstFrame = frame - startedAt;
    return sample;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    LauncherWindow launcher(kPage);
    const QUrl url = QUrl::fromLocalFile(launcher.pagePath);
    std::printf("page: %s\n", qPrintable(url.toString()));
    QElapsedTimer warm;
    warm.start();
    (void)bareLoad(url);
    std::printf("%-34s %7.1f ms\n", "first load (engine start-up)", warm.nsecsElapsed() / 1e6);

    // Opens the game through the launcher and closes it again; the first round warms the launcher's
    // own profile and is not counted.
    auto openOnce = [&]() {
        Sample sample;
        QElapsedTimer timer;
        const double startedAt = QDateTime::currentMSecsSinceEpoch();
        timer.start();
        launcher.openGame();
        if (QWebEnginePage* page = launcher.loadedPage()) {
            sample.loaded = timer.nsecsElapsed() / 1e6;
            const double frame = firstFrameOf(page);
            sample.ok = frame > 0;
            sample.firstFrame = frame - startedAt;
        }
        launcher.closeGame(50);
        return sample;
    };
    (void)openOnce();

    Figures gameLoaded, gameFrame, bareLoaded, bareFrame;
    auto add = [](const Sample& sample, Figures& loaded, Figures& frame) {
        if (!sample.ok) {
            ++loaded.failures;
            ++frame.failures;
            return;
        }
        loaded.ms.append(sample.loaded);
        frame.ms.append(sample.firstFrame);
    };
    for (int i = 0; i < rounds; ++i) {
        add(openOnce(), gameLoaded, gameFrame);
        add(bareLoad(url), bareLoaded, bareFrame);
    }
    gameLoaded.print("openGame -> load finished");
    bareLoaded.print("bare view -> load finished");
    gameFrame.print("openGame -> first frame");
    bareFrame.print("bare view -> first frame");
    if (!gameFrame.ms.isEmpty() && !bareFrame.ms.isEmpty()) {
        const double ratio = gameFrame.median() / bareFrame.median();
        std::printf("%-34s %7.2fx   (goal <= 1.2x: %s)\n", "first frame, launcher / bare view", ratio,
                    ratio <= 1.2 ? "met" : "NOT MET");
    }

    return 0;
}
