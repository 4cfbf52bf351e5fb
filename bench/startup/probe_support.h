/*
 * Starts a program with chosen environment entries, finds its largest visible window through X and
 * reads pixels back to judge whether it has drawn. The X functions share `display` and `netWmPid`,
 * so the caller opens the display and interns the atom before using them. The pid that spawn
 * returns is what findWindow, residentSizes and stop work on, and stop also reaps it.
 */
#pragma once

// What the start-up and game-open probes share: the X server they look at, the windows of a
// process, its painted state, the resident memory of a process tree, and starting and stopping
// programs in a home of their own.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace probe {

using Clock = std::chrono::steady_clock;

inline Display* display = nullptr;
inline Atom netWmPid = None;


// Returns -1 when the property is missing or malformed, which matches no process.
inline long windowPid(Window w) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        // Xlib hands over format 32 items as C longs, 8 bytes each on 64-bit Linux, hence the
        // cast.
        if (count == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

// The largest mapped top-level window of the process.
inline Window findWindow(pid_t pid, int* width, int* height) {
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
        // The size is written only together with a find; on None the caller's values stay as they
        // were.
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

inline bool looksPainted(Window w, int width, int height) {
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

inline void saveFrame(Window w, int width, int height, const std::string& path) {
    XImage* image = XGetImage(display, w, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return;
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << ' ' << height << "\n255\n";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Takes red from bits 16 to 23: pixel 0x33AA55 is written as the bytes 33 AA 55.
            const unsigned long p = XGetPixel(image, x, y);
            const char rgb[3] = {char((p >> 16) & 0xFF), char((p >> 8) & 0xFF), char(p & 0xFF)};
            out.write(rgb, 3);
        }
    XDestroyImage(image);
}

// Resident memory in MiB of `pid` and of each of its descendants.
inline std::map<pid_t, double> residentSizes(pid_t pid) {
    std::map<pid_t, pid_t> parents;
    std::map<pid_t, double> rss;
    DIR* proc = opendir("/proc");
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        const pid_t p = std::atoi(entry->d_name);
        // Names that are not numbers, such as "self", parse to 0 and are skipped.
        if (p <= 0) continue;
        std::ifstream status("/proc/" + std::string(entry->d_name) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("PPid:", 0) == 0) parents[p] = std::atoi(line.c_str() + 5);
            // The kernel reports kB: 204800 becomes 200 MiB. Processes without this line stay out
            // of the result.
            if (line.rfind("VmRSS:", 0) == 0) rss[p] = std::atof(line.c_str() + 6) / 1024.0;
        }
    }
    if (proc) closedir(proc);
    std::map<pid_t, double> family;
    for (const auto& [p, size] : rss) {
        // Climbs from each process towards init: with 130 under 120 under 100, a query for 100
        // accepts 130 on the third step. An unknown parent gives 0 and ends the climb.
        for (pid_t q = p; q > 1; q = parents.count(q) ? parents[q] : 0)
            if (q == pid) {
                family[p] = size;
                break;
            }
    }
    return family;
}

// The command needs at least one element, and its first must be a path, since posix_spawn does not
// search PATH. Returns -1 on failure.
inline pid_t spawn(const std::vector<std::string>& command, const std::vector<std::string>& extraEnv) {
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
    // Pointers are taken only once envStrings is complete; a later push_back could reallocate and
    // leave them dangling.
    std::vector<char*> envp;
    for (auto& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

// Allows 200 waits of 25 ms, about 5 s, before SIGKILL. Pass only a real child's pid: with -1,
// kill would signal every process it may.
inline void stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// mkdtemp fills in the X's in place, so the pattern is a writable array. Returns an empty string
// on failure.
inline std::string makeHome() {
    char pattern[] = "/tmp/mosslight-startup-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "";
}

// The environment that puts a program's home and XDG folders into `home`.
inline std::vector<std::string> homeEnvironment(const std::string& home) {
    return {"HOME=" + home, "XDG_DATA_HOME=" + home + "/.local/share", "XDG_CONFIG_HOME=" + home + "/.config",
            "XDG_CACHE_HOME=" + home + "/.cache"};
}

} // namespace probe
