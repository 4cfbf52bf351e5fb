// What the program does around Qt on Windows: the console, COM, the UTF-16 command line, and the
// dark or light window frame that follows the user's app theme. Free of Qt, so that it also
// compiles with MinGW-w64 as a check on Linux.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <dwmapi.h>
#include <objbase.h>

#include <cstdio>
#include <io.h>

#include "host_args.h"
#include "host_platform.h"

namespace {

bool g_comInitialized = false;

// Standard output and error follow a console created for a debugger; the C++ streams share the C
// streams (sync_with_stdio is on by default), so they follow too.
void redirectStandardStreams() {
    FILE* stream = nullptr;
    if (freopen_s(&stream, "CONOUT$", "w", stdout) != 0) _dup2(_fileno(stdout), 1);
    if (freopen_s(&stream, "CONOUT$", "w", stderr) != 0) _dup2(_fileno(stdout), 2);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
}

} // namespace

void hostPreparePlatform() {
    // Started from a console: write to it. Started under a debugger without one: make one.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) {
        if (AllocConsole()) redirectStandardStreams();
    }
    g_comInitialized = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void hostShutdownPlatform() {
    if (g_comInitialized) CoUninitialize();
    g_comInitialized = false;
}

// The UTF-16 command line, not the ANSI argv: only it holds every character of a path.
std::vector<std::string> hostCollectArguments(int, char*[]) {
    return collectCommandLineArguments(GetCommandLineW());
}

const char* hostModuleFileName() {
    return "app.dll";
}

// A dark frame when applications use the dark theme ("AppsUseLightTheme" is 0), a light one
// otherwise; left as Windows chose when the value cannot be read.
void hostApplyWindowTheme(unsigned long long nativeHandle) {
    HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(nativeHandle));
    if (!window) return;
    DWORD lightTheme = 1;
    DWORD size = sizeof(lightTheme);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &lightTheme, &size);
    if (status != ERROR_SUCCESS) return;
    const BOOL dark = lightTheme == 0 ? TRUE : FALSE;
    constexpr DWORD kImmersiveDarkMode = 20;
    DwmSetWindowAttribute(window, kImmersiveDarkMode, &dark, sizeof(dark));
}
