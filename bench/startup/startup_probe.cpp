// Measures from outside how long a program takes from being started to its first painted window,
// and how much memory it holds once settled; Mosslight against the bare grid, run in turn.
//
// usage: startup_probe <mosslight> <bare_grid> <icon folder> [rounds] [--frames <folder>]
//                      [--compare <mode>]
// The yardstick with the goals is the bare grid that reads no files (plain coloured squares made in
// memory): the physical limit of a first painted grid. Beside it, as a second figure, the bare grid
// that decodes the game pack's icons from <icon folder> as it starts, and the bare grid with Chinese
// names in the launcher's font (Noto Sans CJK), which reads no files but the fonts: what showing
// Chinese costs any window.
// --compare <mode> measures bare_grid started with that mode (see bare_grid.cpp) against the bare
// grid that reads no files instead, to show what one change costs the bare window.
//
// A window counts as painted when rows across it show more than a few colours (an X window
// that Qt has not drawn yet is one colour). First start: a fresh home (new store, registrations);
// second start: the same home again. Memory: resident size of all processes of the program (itself
// and its children, summed) ten seconds after the start, the pointer outside the window. --frames writes the
// window as it was when it counted as painted (PPM), to check by eye what was measured.

#include "probe_support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

using namespace probe;

struct Sample {
    bool ok = false;
    double seconds = 0;
    double rssMiB = 0;
    std::string failure;
};

Sample launch(const std::vector<std::string>& command, const std::string& home, bool measureMemory,
              const std::string& framePath) {
    Sample sample;
    const std::vector<std::string> env = homeEnvironment(home);
    const auto start = Clock::now();
    const pid_t pid = spawn(command, env);
    if (pid < 0) {
        sample.failure = "cannot start " + command[0];
        return sample;
    }
    while (true) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            sample.failure = command[0] + " ended before it painted";
            return sample;
        }
        if (Clock::now() - start > std::chrono::seconds(60)) {
            sample.failure = command[0] + " painted no window within 60 s";
            break;
        }
        int width = 0, height = 0;
        const Window w = findWindow(pid, &width, &height);
        if (w != None && looksPainted(w, width, height)) {
            sample.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            sample.ok = true;
            if (!framePath.empty()) saveFrame(w, width, height, framePath);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (sample.ok && measureMemory) {
        // Ten seconds after the start, all processes of the program together.
        std::this_thread::sleep_until(start + std::chrono::seconds(10));
        double total = 0;
        for (const auto& [p, size] : residentSizes(pid))
            total += size;
        sample.rssMiB = total;
    }
    stop(pid);
    return sample;
}

struct Series {
    std::vector<double> values;
    std::vector<std::string> failures;
    double median() const {
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
};

void printRatio(const char* what, const Series& ours, const Series& bare, const char* unit, double goal) {
    const char* verdict = "(no goal)";
    char goalText[64];
    if (ours.values.empty() || bare.values.empty()) {
        verdict = "FAILED";
    } else if (goal > 0) {
        std::snprintf(goalText, sizeof goalText, "goal <= %.1fx  %s", goal,
                      ours.median() <= goal * bare.median() ? "met" : "NOT MET");
        verdict = goalText;
    }
    // Times in milliseconds: a first frame takes tens of them.
    const bool seconds = std::strcmp(unit, "s") == 0;
    const double scale = seconds ? 1000.0 : 1.0;
    std::printf("%-40s measured %7.1f %-4s bare Qt %7.1f %-4s ratio %5.2fx   %s\n", what,
                ours.median() * scale, seconds ? "ms" : unit, bare.median() * scale, seconds ? "ms" : unit,
                bare.median() > 0 ? ours.median() / bare.median() : 0.0, verdict);
    for (const auto& f : ours.failures)
        std::printf("    failure (measured): %s\n", f.c_str());
    for (const auto& f : bare.failures)
        std::printf("    failure (bare Qt): %s\n", f.c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(
            stderr,
            "usage: startup_probe <mosslight> <bare_grid> <icon folder> [rounds] [--frames <folder>]\n");
        return 2;
    }
    int rounds = 7;
    std::string frames, compare;
    for (int i = 4; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = argv[++i];
        else if (std::strcmp(argv[i], "--compare") == 0 && i + 1 < argc)
            compare = argv[++i];
        else
            rounds = std::max(1, std::atoi(argv[i]));
    }
    display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: no X display (run it under xvfb-run)\n");
        return 1;
    }
    // A window can go away between listing the windows and looking at one (a program that quits,
    // a splash that closes): the failed request then reports nothing instead of ending the probe.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    // The pointer stays in a corner, away from every window: resting on a card loads the web engine.
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, 2, 2);
    XFlush(display);

    const std::vector<std::string> ours =
        compare.empty() ? std::vector<std::string>{argv[1]} : std::vector<std::string>{argv[2], "-", compare};
    const char* oursName = compare.empty() ? "Mosslight" : compare.c_str();
    const std::vector<std::string> bare{argv[2], "-"};
    const std::vector<std::string> icons{argv[2], argv[3]};
    const std::vector<std::string> chinese{argv[2], "-", "cjk"};
    // What runs in each round: ours, the bare grid, and (without --compare) the bare grid decoding
    // the icons and the one with Chinese names.
    struct Program {
        const std::vector<std::string>* command;
        const char* name;
        const char* frameName;
        Series first, second, memory;
    };
    std::vector<Program> programs{{&ours, oursName, "mosslight", {}, {}, {}},
                                  {&bare, "bare", "bare", {}, {}, {}}};
    if (compare.empty()) {
        programs.push_back({&icons, "bare+icons", "bare-icons", {}, {}, {}});
        programs.push_back({&chinese, "bare+cjk", "bare-cjk", {}, {}, {}});
    }
    std::vector<std::string> homes;
    auto record = [](Series& series, const Sample& s, double value) {
        if (s.ok)
            series.values.push_back(value);
        else
            series.failures.push_back(s.failure);
    };
    for (int round = 0; round < rounds; ++round) {
        // Turn which program goes first, so none always meets a cold or a warm cache.
        for (size_t k = 0; k < programs.size(); ++k) {
            Program& p = programs[(round + k) % programs.size()];
            const std::string home = makeHome();
            homes.push_back(home);
            const std::string frame =
                frames.empty() ? "" : frames + "/" + p.frameName + std::to_string(round);
            const Sample first = launch(*p.command, home, false, frame.empty() ? "" : frame + "-first.ppm");
            const Sample second = launch(*p.command, home, true, frame.empty() ? "" : frame + "-second.ppm");
            record(p.first, first, first.seconds);
            record(p.second, second, second.seconds);
            record(p.memory, second, second.rssMiB);
            std::fprintf(stderr, "round %d %-10s first %.3f s  second %.3f s  %.0f MiB\n", round + 1, p.name,
                         first.seconds, second.seconds, second.rssMiB);
        }
    }
    for (const auto& home : homes)
        std::system(("rm -rf '" + home + "'").c_str());

    std::printf("start-up and memory, median of %d runs each in turn (%s against the bare Qt grid that reads "
                "no files)\n",
                rounds, oursName);
    const bool goals = compare.empty();
    const Program& mine = programs[0];
    const Program& plain = programs[1];
    printRatio("start -> first painted home, second", mine.second, plain.second, "s", goals ? 1.3 : 0);
    printRatio("start -> first painted home, first", mine.first, plain.first, "s", goals ? 1.5 : 0);
    printRatio("resident memory at home after 10 s (all)", mine.memory, plain.memory, "MiB", goals ? 2.0 : 0);
    if (programs.size() > 3) {
        const Program& decoding = programs[2];
        std::printf("against the bare grid that decodes the game pack's icons (bare Qt column)\n");
        printRatio("start -> first painted home, second", mine.second, decoding.second, "s", 0);
        printRatio("start -> first painted home, first", mine.first, decoding.first, "s", 0);
        printRatio("resident memory at home after 10 s (all)", mine.memory, decoding.memory, "MiB", 0);
        const Program& chineseNames = programs[3];
        std::printf("against the bare grid with Chinese names in the launcher's font (bare Qt column)\n");
        printRatio("start -> first painted home, second", mine.second, chineseNames.second, "s", 0);
        printRatio("start -> first painted home, first", mine.first, chineseNames.first, "s", 0);
        printRatio("resident memory at home after 10 s (all)", mine.memory, chineseNames.memory, "MiB", 0);
    }
    XCloseDisplay(display);
    return mine.first.values.empty() || mine.second.values.empty() ? 1 : 0;
}
