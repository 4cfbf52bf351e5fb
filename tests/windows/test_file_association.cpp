// The save-file type's registration under HKEY_CURRENT_USER\Software\Classes, read back through
// the registry API: exactly four default values, the program path taken as it is (spaces, "&", "^",
// "%" and Chinese characters), and the same values again at a second start.

#include "check.h"
#include "savedata/file_association.h"

#include <windows.h>

#include <string>

namespace {

const wchar_t kProgram[] = L"C:\\Program Files\\Moss & Light ^ 100%\\\u82D4\u5149\\mosslight.exe";
const char kProgramUtf8[] = "C:\\Program Files\\Moss & Light ^ 100%\\苔光\\mosslight.exe";

std::string utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(size_t(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

std::wstring defaultValue(const std::wstring& subKey) {
    wchar_t data[1024] = {};
    DWORD size = sizeof(data);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, data, &size);
    return status == ERROR_SUCCESS ? std::wstring(data) : std::wstring(L"<missing>");
}

// Number of values and of subkeys of a key; -1 when the key is missing.
std::pair<int, int> shape(const std::wstring& subKey) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {-1, -1};
    DWORD subKeys = 0, values = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr,
                     nullptr, nullptr);
    RegCloseKey(key);
    return {int(values), int(subKeys)};
}

void checkRegistration() {
    const std::wstring classes = L"Software\\Classes\\";
    const std::wstring type = classes + L"Mosslight.MOXFile";
    const std::wstring program = kProgram;
    const std::pair<std::wstring, std::wstring> expected[] = {
        {classes + L".mox", L"Mosslight.MOXFile"},
        {type, L"Mosslight\u5B58\u6863\u6587\u4EF6"},
        {type + L"\\DefaultIcon", program + L",0"},
        {type + L"\\shell\\open\\command", L"\"" + program + L"\" \"%1\""},
    };
    for (const auto& [subKey, value] : expected) {
        const std::wstring got = defaultValue(subKey);
        if (got != value) std::fprintf(stderr, "%s: got [%s]\n", utf8(subKey).c_str(), utf8(got).c_str());
        CHECK(got == value);
    }
    // One value (the default) in each key, and no key beyond the path to the command.
    CHECK(shape(classes + L".mox") == std::make_pair(1, 0));
    CHECK(shape(type) == std::make_pair(1, 2));
    CHECK(shape(type + L"\\DefaultIcon") == std::make_pair(1, 0));
    CHECK(shape(type + L"\\shell") == std::make_pair(0, 1));
    CHECK(shape(type + L"\\shell\\open") == std::make_pair(0, 1));
    CHECK(shape(type + L"\\shell\\open\\command") == std::make_pair(1, 0));
}

} // namespace

int main() {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\.mox");
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\Mosslight.MOXFile");

    for (int start = 1; start <= 2; ++start) {
        const std::string problem =
            registerSaveFileType(prepareSaveFileTypeRegistration(kProgramUtf8, kProgramUtf8));
        if (!problem.empty()) std::fprintf(stderr, "start %d: %s\n", start, problem.c_str());
        CHECK(problem.empty());
        checkRegistration();
    }
    std::printf("file type registration: %d failure(s)\n", g_failures);
    return g_failures;
}
