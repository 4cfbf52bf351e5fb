#pragma once

#include <string>
#include <vector>

// The command-line arguments as UTF-8, without the program name. An argument that is not valid
// UTF-8 becomes an empty text; the others are passed unchanged.
std::vector<std::string> collectArguments(int argc, const char* const* argv);

bool isValidUtf8(const std::string& text);

#ifdef _WIN32
// The arguments of a Windows command line (UTF-16, as GetCommandLineW gives it, program name
// first) as UTF-8, without the program name. An argument that is not valid UTF-16 (a lone
// surrogate) becomes an empty text, as an invalid argument does on Linux.
std::vector<std::string> collectCommandLineArguments(const wchar_t* commandLine);
#endif
