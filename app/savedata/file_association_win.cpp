/*
 * Registers the save-file type through default values in the current user's registry. The
 * extension's key names a type key, and that key's own value and subkeys hold the display name,
 * icon and open command. Paths arrive as UTF-8 and are widened before use. The first write that
 * fails ends the loop and is returned as text, with the values before it left in place; the shell
 * is notified only after all of them succeed.
 */
#include "savedata/file_association.h"

#include <shlobj.h>
#include <windows.h>

#include <string>

namespace {

std::wstring wide(const std::string& utf8) {
    // MultiByteToWideChar treats a length of 0 as an error, so empty text is handled here. The
    // first call below only measures; as the length is passed explicitly, no terminator is
    // counted.
    if (utf8.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring result(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), result.data(), length);
    return result;
}

std::string describe(LONG status) {
    wchar_t* message = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, DWORD(status), 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::string text = "registry error " + std::to_string(status);
    if (message) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, message, -1, nullptr, 0, nullptr, nullptr);
        // With -1 as input length the size includes the terminator: "abc" gives 4 and a string of
        // 3. A failed conversion gives 0 and an empty string.
        std::string utf8(size_t(size > 0 ? size - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, message, -1, utf8.data(), size, nullptr, nullptr);
        // FormatMessageW allocated this buffer, so it has to be released with LocalFree.
        LocalFree(message);
        // System messages usually end in a line break, which would otherwise end up in the
        // returned text.
        while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r' || utf8.back() == ' '))
            utf8.pop_back();
        text += ": " + utf8;
    }
    return text;
}

// Writes the default value of HKEY_CURRENT_USER\<subKey>, creating the key when missing.
LONG setDefaultValue(const std::wstring& subKey, const std::wstring& data) {
    HKEY key = nullptr;
    LONG status = RegCreateKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) return status;
    // A null name selects the key's default value. The size is in bytes and includes the
    // terminator: the 17 characters of the type name give (17 + 1) * 2 = 36.
    status = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                            DWORD((data.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return status;
}

} // namespace

SaveFileTypeRegistration prepareSaveFileTypeRegistration(const std::string& programPath,
                                                         const std::string& iconPath) {
    // The folder fields stay empty because the registry keys used here don't depend on them.
    return {programPath, iconPath, {}, {}};
}

std::string registerSaveFileType(const SaveFileTypeRegistration& registration) {
    const std::wstring exe = wide(registration.programPath);
    const std::wstring classes = L"Software\\Classes\\";
    const std::wstring type = L"Mosslight.MOXFile";
    // The program's path goes into the values as data: no command line is formed from it.
    const std::pair<std::wstring, std::wstring> values[] = {
        {classes + L".mox", type},
        {classes + type, L"Mosslight\u5B58\u6863\u6587\u4EF6"},
        {classes + type + L"\\DefaultIcon", exe + L",0"},
        {classes + type + L"\\shell\\open\\command", L"\"" + exe + L"\" \"%1\""},
    };
    for (const auto& [subKey, data] : values) {
        const LONG status = setDefaultValue(subKey, data);
        if (status != ERROR_SUCCESS) return describe(status);
    }
    // Tells the shell that associations changed, so that it picks up the new ones without a new
    // sign-in.
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    return {};
}
