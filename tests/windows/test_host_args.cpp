// The Windows command line as the module receives it: UTF-16 to UTF-8, the program name dropped,
// an argument that is not valid UTF-16 passed as an empty text (the cases of the Linux argument
// test, in their Windows form).

#include "check.h"
#include "host_args.h"

#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    const wchar_t* commandLine;
    std::vector<std::string> expected;
};

void print(const std::vector<std::string>& arguments) {
    for (const auto& a : arguments) std::fprintf(stderr, "  [%s]\n", a.c_str());
}

} // namespace

int main() {
    const Case cases[] = {
        {"program only", L"mosslight.exe", {}},
        {"order kept", L"\"C:\\Program Files\\Mosslight\\mosslight.exe\" D:\\Saves\\Backup.mox --x",
         {"D:\\Saves\\Backup.mox", "--x"}},
        {"chinese path", L"mosslight.exe \"C:\\Users\\u\\\u5B58\u6863 1.mox\"", {"C:\\Users\\u\\存档 1.mox"}},
        {"empty argument kept", L"mosslight.exe \"\" a", {"", "a"}},
        {"shell characters kept", L"mosslight.exe \"a & b ^ c %1.mox\"", {"a & b ^ c %1.mox"}},
        {"lone surrogate", L"mosslight.exe a\xD800 b", {"", "b"}},
        {"lone low surrogate", L"mosslight.exe x \xDFAE", {"x", ""}},
        {"four-byte emoji", L"mosslight.exe \xD83C\xDFAE", {"\xf0\x9f\x8e\xae"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> got = collectCommandLineArguments(c.commandLine);
        if (got != c.expected) {
            std::fprintf(stderr, "case \"%s\": got\n", c.name);
            print(got);
            std::fprintf(stderr, "expected\n");
            print(c.expected);
        }
        CHECK(got == c.expected);
    }
    std::printf("host arguments: %d failure(s)\n", g_failures);
    return g_failures;
}
