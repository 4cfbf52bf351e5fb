#pragma once

// Loading one of the program's own modules from data/ beside it. What the first frame does not
// need and that drags in large libraries (the web engine, the sound server's client and its codecs,
// the network stack with Kerberos and proxy lookup) lives in a module of its own, loaded when it is
// first needed; the loader maps nothing of it before.

#include <QFunctionPointer>
#include <QString>

// The file of the module `baseName` in data/ on this platform: lib<baseName>.so, <baseName>.dll
// (late_module_linux.cpp, late_module_win.cpp).
QString lateModuleFileName(const QString& baseName);
// The module's file beside the program in `programDir`: <programDir>/data/<file>.
QString lateModulePath(const QString& programDir, const QString& baseName);

// The module `baseName` beside the running program,
// loaded for good (Qt's libraries cannot be unloaded from a running process), and its entry
// `symbol`. Null when either is missing; `error` then says why.
QFunctionPointer loadLateModule(const QString& baseName, const char* symbol, QString* error);
