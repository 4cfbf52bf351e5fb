// Measures from outside how long the first game open takes in Mosslight, as a user makes it, against
// the same page in a bare web view program (bare_web_view) started cold; then a later open of the
// same game against a later open in the bare program's own process; and how long the game's
// renderer process outlives the way back to the home.
//
// usage: game_open_probe <mosslight> <bare_web_view> <page file> [rounds] [--frames <folder>]
//
// Mosslight: started twice over a fresh home (the first start makes the home), the second run is
// measured: once its home has painted and settled, the probe clicks the puzzle category, rests the
// pointer on the first card (the page given) for 0.5 s and clicks it. Click -> the page's first
// frame is when the window below the title bar shows the page (the game's dark background over
// much of the area), not the home or the loading cover. Escape goes back; the renderer process
// (a descendant with --type=renderer) must be gone within 2 s. The second open rests and clicks
// again. The bare program: start -> first frame of the page; F2 closes the view, F3 opens a new one
// (a later open in the same process).

#include "probe_support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

using namespace probe;

// The page counts as shown when at least this share of the sampled pixels is dark: the local game
// used draws a dark background around its play field, the home and the loading cover are light.
constexpr double kDarkShare = 0.25;

double darkShare(Window w, int width, int height, int top) {
    long dark = 0, all = 0;
    for (double at = 0.1; at < 0.95; at += 0.05) {
        const int y = top + static_cast<int>((height - top) * at);
        XImage* row = XGetImage(display, w, 0, y, width, 1, AllPlanes, ZPixmap);
        if (!row) return 0;
        for (int x = 0; x < width; x += 4) {
            const unsigned long p = XGetPixel(row, x, 0);
            const int sum = int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
            // Pure black is a window not drawn yet, not a page.
            dark += sum < 250 && sum > 0;
            ++all;
        }
        XDestroyImage(row);
    }
    return all ? double(dark) / all : 0;
}

// Seconds from `since` until the window of `pid` shows the page, or a negative value after 60 s.
double untilPageShown(pid_t pid, int top, Clock::time_point since, const std::string& frame) {
    while (Clock::now() - since < std::chrono::seconds(60)) {
        int width = 0, height = 0;
        const Window w = findWindow(pid, &width, &height);
        if (w != None && darkShare(w, width, height, top) >= kDarkShare) {
            const double seconds = std::chrono::duration<double>(Clock::now() - since).count();
            if (!frame.empty()) saveFrame(w, width, height, frame);
            return seconds;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return -1;
}

void run(const std::vector<std::string>& command) {
    const pid_t pid = spawn(command, {});
    if (pid > 0) waitpid(pid, nullptr, 0);
}

void pointerTo(Window w, int x, int y) {
    XWarpPointer(display, None, w, 0, 0, 0, 0, x, y);
    XFlush(display);
}

void click() {
    run({"/usr/bin/xdotool", "click", "1"});
}

void key(Window w, const char* name) {
    run({"/usr/bin/xdotool", "key", "--window", std::to_string(w), name});
}

// Processes below `pid` whose command line says they are renderers.
int renderers(pid_t pid) {
    int count = 0;
    for (const auto& [p, size] : residentSizes(pid)) {
        std::ifstream cmdline("/proc/" + std::to_string(p) + "/cmdline");
        std::string text((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
        std::replace(text.begin(), text.end(), '\0', ' ');
        count += text.find("--type=renderer") != std::string::npos;
    }
    return count;
}

Window waitWindow(pid_t pid, int* width, int* height) {
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::seconds(60)) {
        const Window w = findWindow(pid, width, height);
        if (w != None && looksPainted(w, *width, *height)) return w;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return None;
}

struct Round {
    double first = -1, later = -1, rendererGone = -1;
};

Round measureMosslight(const std::string& program, const std::string& frames, int round) {
    Round result;
    const std::string home = makeHome();
    const auto env = homeEnvironment(home);
    // The first start makes the home; the start measured is the next one.
    pid_t pid = spawn({program}, env);
    int width = 0, height = 0;
    if (waitWindow(pid, &width, &height) == None) {
        stop(pid);
        return result;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    stop(pid);
    pid = spawn({program}, env);
    const Window w = waitWindow(pid, &width, &height);
    if (w != None) {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        // The puzzle category: its first card is the page measured.
        pointerTo(w, 98, 67);
        click();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::string frame = frames.empty() ? "" : frames + "/mosslight" + std::to_string(round);
        for (int open = 0; open < 2; ++open) {
            pointerTo(w, 120, 200);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const auto clicked = Clock::now();
            click();
            const double shown = untilPageShown(pid, 40, clicked, frame.empty() ? "" : frame + "-open" + std::to_string(open) + ".ppm");
            (open == 0 ? result.first : result.later) = shown;
            if (shown < 0) break;
            std::this_thread::sleep_for(std::chrono::seconds(1));
            pointerTo(w, width - 4, height - 4);
            const auto back = Clock::now();
            key(w, "Escape");
            while (renderers(pid) > 0 && Clock::now() - back < std::chrono::seconds(10))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (open == 0) result.rendererGone = std::chrono::duration<double>(Clock::now() - back).count();
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    stop(pid);
    std::system(("rm -rf '" + home + "'").c_str());
    return result;
}

Round measureBare(const std::string& program, const std::string& page, const std::string& frames, int round) {
    Round result;
    const std::string home = makeHome();
    const auto started = Clock::now();
    const pid_t pid = spawn({program, page}, homeEnvironment(home));
    const std::string frame = frames.empty() ? "" : frames + "/bare" + std::to_string(round);
    result.first = untilPageShown(pid, 0, started, frame.empty() ? "" : frame + "-open0.ppm");
    int width = 0, height = 0;
    const Window w = findWindow(pid, &width, &height);
    if (result.first >= 0 && w != None) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        key(w, "F2");
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const auto opened = Clock::now();
        key(w, "F3");
        result.later = untilPageShown(pid, 0, opened, frame.empty() ? "" : frame + "-open1.ppm");
    }
    stop(pid);
    std::system(("rm -rf '" + home + "'").c_str());
    return result;
}

double median(std::vector<double> v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string spread(std::vector<double> v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
    if (v.empty()) return "-";
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    char text[48];
    std::snprintf(text, sizeof text, "%.2f-%.2f", *lo, *hi);
    return text;
}

void printRatio(const char* what, const std::vector<double>& ours, const std::vector<double>& bare, double goal) {
    const double a = median(ours), b = median(bare);
    if (a < 0 || b < 0) {
        std::printf("%-44s FAILED (measured %s, bare %s)\n", what, spread(ours).c_str(), spread(bare).c_str());
        return;
    }
    std::printf("%-44s measured %6.2f s  bare %6.2f s  ratio %5.2fx   goal <= %.1fx  %s   (runs %s / %s)\n", what, a, b,
                a / b, goal, a <= goal * b ? "met" : "NOT MET", spread(ours).c_str(), spread(bare).c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: game_open_probe <mosslight> <bare_web_view> <page file> [rounds] [--frames <folder>]\n");
        return 2;
    }
    int rounds = 5;
    std::string frames;
    for (int i = 4; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = argv[++i];
        else
            rounds = std::max(1, std::atoi(argv[i]));
    }
    display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "game_open_probe: no X display (run it under xvfb-run)\n");
        return 1;
    }
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    std::vector<double> ourFirst, ourLater, gone, bareFirst, bareLater;
    for (int round = 0; round < rounds; ++round) {
        // Alternate which program goes first, so neither always meets a cold or a warm cache.
        for (int k = 0; k < 2; ++k) {
            if ((round + k) % 2 == 0) {
                const Round r = measureMosslight(argv[1], frames, round);
                ourFirst.push_back(r.first);
                ourLater.push_back(r.later);
                gone.push_back(r.rendererGone);
                std::fprintf(stderr, "round %d Mosslight first open %.3f s  later open %.3f s  renderer gone %.3f s\n",
                             round + 1, r.first, r.later, r.rendererGone);
            } else {
                const Round r = measureBare(argv[2], argv[3], frames, round);
                bareFirst.push_back(r.first);
                bareLater.push_back(r.later);
                std::fprintf(stderr, "round %d bare      start->frame %.3f s  later open %.3f s\n", round + 1, r.first,
                             r.later);
            }
        }
    }
    std::printf("game open, median of %d alternating runs each (Mosslight against a bare web view program)\n", rounds);
    printRatio("first open after 0.5 s hover: click -> frame", ourFirst, bareFirst, 1.2);
    printRatio("later open: click -> frame (bare: same process)", ourLater, bareLater, 1.2);
    const double g = median(gone);
    std::printf("%-44s measured %6.2f s  (runs %s)   goal <= 2 s  %s\n", "renderer gone after back to the home", g,
                spread(gone).c_str(), g >= 0 && g <= 2.0 ? "met" : "NOT MET");
    XCloseDisplay(display);
    return 0;
}
