// Measures from outside how long the first game open takes in Mosslight, as a user makes it, against
// the same page in a bare web view program (bare_web_view) started cold; then a later open of the
// same game against a later open in the bare program's own process; and how long the game's
// renderer process outlives the way back to the home.
//
// usage: game_open_probe <mosslight> <bare_web_view> <page file> [rounds] [--frames <folder>]
//
// Mosslight: started twice over a fresh home (the first start makes the home), the second run is
// measured: once its home has painted and settled, the probe clicks the puzzle category, rests the
// pointer on the first card (the page given) for 0.5 s and clicks it. Escape goes back; the renderer
// process (a descendant with --type=renderer) must be gone within 2 s. The second open rests and
// clicks again. The bare program: start -> first frame of the page; F2 closes the view, F3 opens a
// new one (a later open in the same process). Both show the page in the launcher's first language.
//
// When the page counts as shown, the same rule for both programs and any page: the probe watches the
// page's area (below the title bar in Mosslight, the whole window in the bare program, both 1280 x
// 680) for kWatch from the click or start, and the page is shown from the first look that matches
// the area as it looks at the end (kSameShare of the sampled pixels alike), provided that differs
// from the look at the click (the home). The page's own colours, language or animations do not
// matter; the home, a loading cover, a blank or half-drawn page do not match.

#include "probe_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace probe;

constexpr auto kWatch = std::chrono::seconds(8);
constexpr double kSameShare = 0.9;

// One look at the page's area: every 4th pixel of 17 rows across it; empty without a window.
using Look = std::vector<unsigned long>;

Look lookAt(pid_t pid, int top, Window* window = nullptr, int* width = nullptr, int* height = nullptr) {
    int w = 0, h = 0;
    const Window found = findWindow(pid, &w, &h);
    Look look;
    if (found == None) return look;
    for (double at = 0.1; at < 0.95; at += 0.05) {
        const int y = top + static_cast<int>((h - top) * at);
        XImage* row = XGetImage(display, found, 0, y, w, 1, AllPlanes, ZPixmap);
        if (!row) return {};
        for (int x = 0; x < w; x += 4)
            look.push_back(XGetPixel(row, x, 0) & 0xFFFFFF);
        XDestroyImage(row);
    }
    if (window) *window = found;
    if (width) *width = w;
    if (height) *height = h;
    return look;
}

// The share of pixels alike (each channel within 12) in two looks of the same area.
double sameShare(const Look& a, const Look& b) {
    if (a.empty() || a.size() != b.size()) return 0;
    long same = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        bool alike = true;
        for (int shift : {0, 8, 16})
            alike &= std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) <= 12;
        same += alike;
    }
    return double(same) / a.size();
}

// Seconds from `since` until the page area of `pid` first showed what it shows kWatch later (see
// the top of the file), or a negative value when it never changed from `before`, the look just
// before the click (empty before a start).
double untilPageShown(pid_t pid, int top, Clock::time_point since, const Look& before,
                      const std::string& frame) {
    std::vector<std::pair<double, Look>> looks;
    while (Clock::now() - since < kWatch) {
        Look look = lookAt(pid, top);
        looks.emplace_back(std::chrono::duration<double>(Clock::now() - since).count(), std::move(look));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Window w = None;
    int width = 0, height = 0;
    const Look settled = lookAt(pid, top, &w, &width, &height);
    if (!frame.empty() && w != None) saveFrame(w, width, height, frame);
    if (settled.empty() || sameShare(settled, before) >= 0.5) {
        std::fprintf(stderr, "    the page area %s (%.0f%% alike the look at the start)\n",
                     settled.empty() ? "is gone" : "did not change", 100 * sameShare(settled, before));
        return -1;
    }
    double best = 0;
    for (const auto& [seconds, look] : looks) {
        const double alike = sameShare(look, settled);
        if (alike >= kSameShare) return seconds;
        best = std::max(best, alike);
    }
    std::fprintf(stderr, "    the page area never settled (at best %.0f%% alike its last look)\n", 100 * best);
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
            const Look home = lookAt(pid, 40);
            const auto clicked = Clock::now();
            click();
            const double shown = untilPageShown(
                pid, 40, clicked, home, frame.empty() ? "" : frame + "-open" + std::to_string(open) + ".ppm");
            (open == 0 ? result.first : result.later) = shown;
            if (shown < 0) break;
            std::this_thread::sleep_for(std::chrono::seconds(1));
            pointerTo(w, width - 4, height - 4);
            const auto back = Clock::now();
            // As a user presses it, to the window that has the focus: a key sent to the window
            // itself does not always reach the launcher's handler while the page has the focus.
            run({"/usr/bin/xdotool", "key", "Escape"});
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
    result.first = untilPageShown(pid, 0, started, {}, frame.empty() ? "" : frame + "-open0.ppm");
    int width = 0, height = 0;
    const Window w = findWindow(pid, &width, &height);
    if (result.first >= 0 && w != None) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        key(w, "F2");
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const Look closed = lookAt(pid, 0);
        const auto opened = Clock::now();
        key(w, "F3");
        result.later = untilPageShown(pid, 0, opened, closed, frame.empty() ? "" : frame + "-open1.ppm");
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
