#pragma once

#include <string>
#include <vector>

// The command-line arguments as UTF-8, without the program name. An argument that is not valid
// UTF-8 becomes an empty text; the others are passed unchanged.
std::vector<std::string> collectArguments(int argc, const char* const* argv);

bool isValidUtf8(const std::string& text);
