#pragma once

#include <QString>

// The per-user folder applications keep their data in: $XDG_DATA_HOME (default ~/.local/share) on
// Linux, %APPDATA% on Windows.
QString platformUserDataBase();
