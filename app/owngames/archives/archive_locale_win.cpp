#include "owngames/archives/archive_locale.h"

// libarchive on Windows converts names to UTF-16 itself; the thread's locale plays no part.
ArchiveNamesLocale::ArchiveNamesLocale() = default;
ArchiveNamesLocale::~ArchiveNamesLocale() = default;
