#pragma once

// Entry of the application module, called by the program once its Qt application exists.
// `argv` holds the command-line arguments as UTF-8 without the program name. Returns 0 when the UI
// has been started, non-zero when it could not be.
extern "C" int mosslight_app_main(int argc, const char* const* argv);
