// Measures from outside how long a program takes from being started to its first painted window,
// and how much memory it holds once settled; Mosslight against the bare grid, run alternately.
//
// usage: startup_probe <mosslight> <bare_grid> <icon folder> [rounds] [--frames <folder>]
//                      [--compare <mode>]
// --compare <mode> measures bare_grid started with that mode (see bare_grid.cpp) against the plain
// bare_grid instead, to show what one change costs the bare window.
//
// A window counts as painted when rows across it show more than a few colours (an X window
// that Qt has not drawn yet is one colour). First start: a fresh home (new store, registrations);
// second start: the same home again. Memory: resident size of the largest process of the program
// (itself or a child) once the figure has stopped growing. --frames writes the window as it was
// when it counted as painted (PPM), to check by eye what was measured.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

Display* display = nullptr;
Atom netWmPid = None;

struct Sample {
    bool ok = false;
    double seconds = 0;
    double rssMiB = 0;
    std::string failure;
};

long windowPid(Window w) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (count == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

// The largest mapped top-level window of the process.
Window findWindow(pid_t pid, int* width, int* height) {
    Window root = DefaultRootWindow(display), parent, *children = nullptr;
    unsigned int count = 0;
    Window found = None;
    int best = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return None;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        if (windowPid(children[i]) != pid) continue;
        if (attributes.width * attributes.height > best) {
            best = attributes.width * attributes.height;
            found = children[i];
            *width = attributes.width;
            *height = attributes.height;
        }
    }
    if (children) XFree(children);
    return found;
}

bool looksPainted(Window w, int width, int height) {
    std::set<unsigned long> colours;
    for (double at = 0.2; at < 0.86; at += 0.05) {
        XImage* row = XGetImage(display, w, 0, static_cast<int>(height * at), width, 1, AllPlanes, ZPixmap);
        if (!row) return false;
        for (int x = 0; x < width; ++x)
            colours.insert(XGetPixel(row, x, 0));
        XDestroyImage(row);
    }
    return colours.size() > 24;
}

void saveFrame(Window w, int width, int height, const std::string& path) {
    XImage* image = XGetImage(display, w, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return;
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << ' ' << height << "\n255\n";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            const char rgb[3] = {char((p >> 16) & 0xFF), char((p >> 8) & 0xFF), char(p & 0xFF)};
            out.write(rgb, 3);
        }
    XDestroyImage(image);
}

// Resident memory in MiB of `pid` and of each of its descendants.
std::map<pid_t, double> residentSizes(pid_t pid) {
    std::map<pid_t, pid_t> parents;
    std::map<pid_t, double> rss;
    DIR* proc = opendir("/proc");
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        const pid_t p = std::atoi(entry->d_name);
        if (p <= 0) continue;
        std::ifstream status("/proc/" + std::string(entry->d_name) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("PPid:", 0) == 0) parents[p] = std::atoi(line.c_str() + 5);
            if (line.rfind("VmRSS:", 0) == 0) rss[p] = std::atof(line.c_str() + 6) / 1024.0;
        }
    }
    if (proc) closedir(proc);
    std::map<pid_t, double> family;
    for (const auto& [p, size] : rss) {
        for (pid_t q = p; q > 1; q = parents.count(q) ? parents[q] : 0)
            if (q == pid) {
                family[p] = size;
                break;
            }
    }
    return family;
}

pid_t spawn(const std::vector<std::string>& command, const std::vector<std::string>& extraEnv) {
    std::vector<char*> argv;
    for (const auto& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& x : extraEnv)
            replaced |= x.substr(0, x.find('=')) == name;
        if (!replaced) envStrings.push_back(entry);
    }
    envStrings.insert(envStrings.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

Sample launch(const std::vector<std::string>& command, const std::string& home, bool measureMemory,
              const std::string& framePath) {
    Sample sample;
    const std::vector<std::string> env{"HOME=" + home, "XDG_DATA_HOME=" + home + "/.local/share",
                                       "XDG_CONFIG_HOME=" + home + "/.config",
                                       "XDG_CACHE_HOME=" + home + "/.cache"};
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
        // Settled: the largest process has not grown for two seconds (at most 20 s).
        double largest = 0;
        auto grew = Clock::now();
        const auto settleStart = Clock::now();
        while (Clock::now() - grew < std::chrono::seconds(2) &&
               Clock::now() - settleStart < std::chrono::seconds(20)) {
            double now = 0;
            for (const auto& [p, size] : residentSizes(pid))
                now = std::max(now, size);
            if (now > largest + 0.5) grew = Clock::now();
            largest = std::max(largest, now);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        sample.rssMiB = largest;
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
    std::printf("%-38s measured %7.2f %-4s bare Qt %7.2f %-4s ratio %5.2fx   %s\n", what, ours.median(), unit,
                bare.median(), unit, bare.median() > 0 ? ours.median() / bare.median() : 0.0, verdict);
    for (const auto& f : ours.failures)
        std::printf("    failure (measured): %s\n", f.c_str());
    for (const auto& f : bare.failures)
        std::printf("    failure (bare Qt): %s\n", f.c_str());
}

std::string makeHome() {
    char pattern[] = "/tmp/mosslight-startup-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "";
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

    const std::vector<std::string> ours = compare.empty()
                                              ? std::vector<std::string>{argv[1]}
                                              : std::vector<std::string>{argv[2], argv[3], compare};
    const char* oursName = compare.empty() ? "Mosslight" : compare.c_str();
    const std::vector<std::string> bare{argv[2], argv[3]};
    Series ourFirst, ourSecond, ourMemory, bareFirst, bareSecond, bareMemory;
    std::vector<std::string> homes;
    auto record = [](Series& series, const Sample& s, double value) {
        if (s.ok)
            series.values.push_back(value);
        else
            series.failures.push_back(s.failure);
    };
    for (int round = 0; round < rounds; ++round) {
        // Alternate which program goes first, so neither always meets a cold or a warm cache.
        for (int k = 0; k < 2; ++k) {
            const bool mine = (round + k) % 2 == 0;
            const std::string home = makeHome();
            homes.push_back(home);
            const std::string frame =
                frames.empty() ? "" : frames + "/" + (mine ? "mosslight" : "bare") + std::to_string(round);
            const Sample first =
                launch(mine ? ours : bare, home, false, frame.empty() ? "" : frame + "-first.ppm");
            const Sample second =
                launch(mine ? ours : bare, home, true, frame.empty() ? "" : frame + "-second.ppm");
            record(mine ? ourFirst : bareFirst, first, first.seconds);
            record(mine ? ourSecond : bareSecond, second, second.seconds);
            record(mine ? ourMemory : bareMemory, second, second.rssMiB);
            std::fprintf(stderr, "round %d %-9s first %.3f s  second %.3f s  %.0f MiB\n", round + 1,
                         mine ? oursName : "bare", first.seconds, second.seconds, second.rssMiB);
        }
    }
    for (const auto& home : homes)
        std::system(("rm -rf '" + home + "'").c_str());

    std::printf("start-up and memory, median of %d alternating runs each (%s against bare Qt)\n", rounds,
                oursName);
    const bool goals = compare.empty();
    printRatio("start -> first painted home, second", ourSecond, bareSecond, "s", goals ? 1.3 : 0);
    printRatio("start -> first painted home, first", ourFirst, bareFirst, "s", goals ? 1.5 : 0);
    printRatio("resident memory at home (largest)", ourMemory, bareMemory, "MiB", goals ? 2.0 : 0);
    XCloseDisplay(display);
    return ourFirst.values.empty() || ourSecond.values.empty() ? 1 : 0;
}
