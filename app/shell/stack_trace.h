#pragma once

#include <QString>

// The call stack of the calling thread as text, one frame a line; empty where the platform
// offers no way to read it.
QString currentStackTrace();
