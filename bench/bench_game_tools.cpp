// The game tools on a running game page: the UI thread's time to open the tools panel, the longest
// stall while typing into a note of 1 MB (and its write a moment later), and the UI thread's share of
// a screenshot (the picture is encoded on a worker). Each figure is printed with its goal. Run it
// under an X server (the README's benchmark command does).
#include "common/detached_task.h"
#include "shell/home_controller.h"
#include "support/event_wait.h"
#include "support/launcher_window.h"
#include "tools/game_tools_panel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char* kPage = R"html(<!doctype html><html><head><meta charset="utf-8"><title>tools</title></head>
<body style="margin:0;background:linear-gradient(90deg,#123,#e63946)"><canvas id="c"></canvas><script>
var c = document.getElementById('c'), x = c.getContext('2d'), t = 0;
function size() { c.width = innerWidth; c.height = innerHeight; }
size(); addEventListener('resize', size);
(function frame() { t++; x.fillStyle = 'hsl(' + (t % 360) + ',60%,50%)'; x.fillRect((t * 3) % c.width, 100, 40, 40);
  requestAnimationFrame(frame); })();
function gamePause() {} function gameResume() {}
</script></body></html>)html";

// The longest time the UI thread went without running its event loop while watched.
class StallWatch {
public:
    StallWatch() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.nsecsElapsed() / 1e6);
            m_clock.restart();
        });
    }
    void start() {
        m_longest = 0;
        m_clock.start();
        m_timer.start();
    }
    double stop() {
        m_timer.stop();
        return std::max(m_longest, m_clock.nsecsElapsed() / 1e6);
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_longest = 0;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const char* what, const std::vector<double>& values, double goal) {
    std::printf("%-52s median %6.1f ms  worst %6.1f ms  (goal <= %3.0f ms)\n", what, median(values),
                *std::max_element(values.begin(), values.end()), goal);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 15;
    LauncherWindow launcher(kPage);
    HomePageState* state = launcher.state;
    launcher.openGame();
    if (!launcher.loadedPage()) qFatal("the game page did not load");
    testwait::pause(1500);

    // Opening the panel: the call and the first paint of what it shows, on the UI thread.
    std::vector<double> opens;
    for (int i = 0; i < rounds + 1; ++i) {
        QElapsedTimer clock;
        clock.start();
        state->setGameToolsVisible(true);
        auto* panel = launcher.window->findChild<GameToolsPanel*>(QStringLiteral("gameToolsPanel"));
        if (!panel) qFatal("no tools panel");
        launcher.window->repaint();
        const double ms = clock.nsecsElapsed() / 1e6;
        if (i > 0) opens.push_back(ms); // the first one also builds the panel
        testwait::pause(150);
        state->setGameToolsVisible(false);
        testwait::pause(150);
    }
    report("open the tools panel (UI thread)", opens, 16);

    // A note of 1 MB: typing into it, and its write once typing pauses.
    QString note;
    while (note.size() < (1 << 20))
        note +=
            QStringLiteral("Level %1: the key is under the third tree, the boss waits behind the falls.\n")
                .arg(note.size());
    state->setGameNote(state->currentGameId.value_or(QString()), note);
    state->setGameToolsVisible(true);
    testwait::pause(300);
    auto* editor = launcher.window->findChild<QPlainTextEdit*>(QStringLiteral("toolsNote"));
    if (!editor) qFatal("no note editor");
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    std::vector<double> typing;
    for (int round = 0; round < rounds; ++round) {
        StallWatch watch;
        watch.start();
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(editor, Qt::Key_A);
            testwait::pause(10);
        }
        // The write after the pause in typing falls inside the watch.
        testwait::pause(GameToolsPanel::kNoteDelayMs + 200);
        typing.push_back(watch.stop());
    }
    report("type into a 1 MB note, longest UI stall", typing, 16);
    state->setGameToolsVisible(false);
    testwait::pause(200);

    // A screenshot: the UI thread's longest stall from the request to the notice.
    std::vector<double> shots;
    for (int round = 0; round < rounds; ++round) {
        StallWatch watch;
        watch.start();
        bool done = false;
        startTask([](HomePageState* s, bool* flag) -> QCoro::Task<> {
            co_await s->takeGameScreenshot();
            *flag = true;
        }(state, &done));
        if (!testwait::until([&] { return done; }, 20000)) qFatal("no screenshot");
        shots.push_back(watch.stop());
        testwait::pause(100);
    }
    report("screenshot, longest UI stall", shots, 100);
    return 0;
}
