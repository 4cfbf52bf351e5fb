#pragma once


#include <string>
#include <vector>

// What the program does around Qt on each platform (host_linux.cpp, host_win.cpp).

// Console and COM on Windows; nothing on Linux.
void hostPreparePlatform();
void hostShutdownPlatform();
// The arguments as UTF-8 without the program name (Windows reads the UTF-16 command line).
std::vector<std::string> hostCollectArguments(int argc, char* argv[]);
// File name of the application module inside data/.
const char* hostModuleFileName();
// Gives a top-level window the system frame theme the user chose (Windows: dark or light frame).
void hostApplyWindowTheme(unsigned long long nativeHandle);
