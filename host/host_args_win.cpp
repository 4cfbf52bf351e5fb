// The Windows command line as the module receives it. Free of Qt: it is compiled and run as a
// Windows program in the tests.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h>

#include "host_args.h"

namespace {

std::string toUtf8(const wchar_t* text) {
    const int length = static_cast<int>(wcslen(text));
    if (length == 0) return std::string();
    const int size =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::string(); // not valid UTF-16 (a lone surrogate): passed as an empty text
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, result.data(), size, nullptr, nullptr);
    return result;
}

} // namespace

std::vector<std::string> collectCommandLineArguments(const wchar_t* commandLine) {
    std::vector<std::string> result;
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(commandLine, &count);
    if (!arguments) return result;
    for (int i = 1; i < count; ++i)
        result.push_back(toUtf8(arguments[i]));
    LocalFree(arguments);
    return result;
}
