#pragma once

// Entry of the application module, called by the program once its Qt application exists.
// `argv` holds the command-line arguments as UTF-8 without the program name. Returns 0 when the UI
// has been started, non-zero when it could not be.
extern "C" int mosslight_app_main(int argc, const char* const* argv);

// Checks that everything the program loads from its folder is there and prints what it found (the
// program's "--check-install"). Returns 0 when the installation is complete, 1 otherwise.
extern "C" int mosslight_app_check_install();
