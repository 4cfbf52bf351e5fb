// A game controller, through SDL's virtual joystick and the real SDL path: the time from a press to
// the page's keydown (read from the page's own event time, the pad polled by its own timer as in
// use), the UI thread's time for one focus move over the home's cards (the poll, the move and the
// repaint), and the CPU the program spends idle at the home with a pad connected. Each figure is
// printed with its goal. Run it under an X server (the README's benchmark command does).
#include "catalog/game_grid.h"
#include "platform/sdl_game_controllers.h"
#include "shell/home_controller.h"
#include "support/event_wait.h"
#include "support/launcher_window.h"
#include "support/virtual_pad.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

const char* kPage = R"html(<!doctype html><html><head><meta charset="utf-8"><title>pads</title></head>
<body style="margin:0;background:#234"><script>
window.__downs = [];
document.addEventListener('keydown', function (e) { if (!e.repeat) __downs.push(performance.timeOrigin + e.timeStamp); });
function gamePause() {} function gameResume() {}
</script></body></html>)html";

double nowEpochMs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() / 1000.0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const char* what, const std::vector<double>& values, double medianGoal, double worstGoal) {
    std::printf("%-48s median %6.2f ms (goal <= %2.0f)  worst of %zu %6.2f ms (goal <= %2.0f)\n", what,
                median(values), medianGoal, values.size(), *std::max_element(values.begin(), values.end()),
                worstGoal);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int presses = argc > 1 ? std::max(10, atoi(argv[1])) : 200;
    SdlGameControllers pads;
    LauncherWindow launcher(kPage, &pads);
    HomePageState* state = launcher.state;
    state->initPadInput();
    launcher.window->activateWindow();
    if (!testwait::until([&] { return pads.isReading(); }, 5000)) qFatal("the pads are not read");
    VirtualPad pad;
    if (!testwait::until([&] { return !pads.pads().empty(); }, 5000)) qFatal("the virtual pad is not seen");

    // Idle at the home with the pad connected: the program's CPU time over 10 s of wall time.
    testwait::pause(1000);
    const std::clock_t cpuStart = std::clock();
    QElapsedTimer wall;
    wall.start();
    testwait::pause(10000);
    const double cpuShare = double(std::clock() - cpuStart) / CLOCKS_PER_SEC / (wall.nsecsElapsed() / 1e9);
    std::printf("%-48s %5.2f %% of a core (goal <= 2 %%)\n", "idle at the home, a pad connected",
                cpuShare * 100);

    // One focus move over the cards, as the UI thread spends it.
    state->currentCategory = QStringLiteral("puzzle");
    state->setState();
    pad.set(PadButton::Down, true);
    pads.poll();
    pad.set(PadButton::Down, false);
    pads.poll();
    std::vector<double> moves;
    for (int i = 0; i < 60; ++i) {
        const PadButton direction = (i / 3) % 2 ? PadButton::Left : PadButton::Right;
        QElapsedTimer clock;
        clock.start();
        pad.set(direction, true);
        pads.poll();
        launcher.window->repaint();
        moves.push_back(clock.nsecsElapsed() / 1e6);
        pad.set(direction, false);
        pads.poll();
        testwait::pause(20);
    }
    report("focus move on the home (UI thread)", moves, 16, 33);

    // Press to the page's keydown, the pad read by its own timer.
    launcher.openGame();
    if (!launcher.loadedPage()) qFatal("the game page did not load");
    testwait::pause(1500);
    std::vector<double> pressed;
    for (int i = 0; i < presses; ++i) {
        pressed.push_back(nowEpochMs());
        pad.set(PadButton::Up, true);
        testwait::pause(40);
        pad.set(PadButton::Up, false);
        testwait::pause(40);
    }
    const QVariantList downs = [&] {
        QVariantList result;
        bool done = false;
        launcher.loadedPage()->runJavaScript(QStringLiteral("__downs"), [&](const QVariant& v) {
            result = v.toList();
            done = true;
        });
        (void)testwait::until([&] { return done; }, 5000);
        return result;
    }();
    if (downs.size() != presses) qFatal("the page saw %d of %d presses", int(downs.size()), presses);
    std::vector<double> latencies;
    for (int i = 0; i < presses; ++i)
        latencies.push_back(downs.at(i).toDouble() - pressed[i]);
    report("pad press to the page's keydown", latencies, 16, 33);
    return 0;
}
