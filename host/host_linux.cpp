/*
 * Sends argv through the shared UTF-8 check and names the module; the other hooks are empty.
 */
#include "host_args.h"
#include "host_platform.h"

void hostPreparePlatform() {
}
void hostShutdownPlatform() {
}

std::vector<std::string> hostCollectArguments(int argc, char* argv[]) {
    return collectArguments(argc, argv);
}

const char* hostModuleFileName() {
    return "libapp.so";
}

void hostApplyWindowTheme(unsigned long long) {
}
