#pragma once

// The archive module (data/libgamearchives.so, built from owngames/archives/): the one part of the
// program that links libarchive and the libraries it brings (libxml2, nettle, bzip2, lzma, zstd…),
// loaded by unpackArchive and isArchive when they are first called, never before the first frame.
// The module holds its own copy of the staging code and exports nothing but its entry.

#include "owngames/game_files.h"

namespace owngames {

// Raised whenever a member changes: a module of another build is refused as if it were missing.
inline constexpr int kArchiveModuleVersion = 1;

struct ArchiveModule {
    int version;
    FilesResult (*unpack)(const QString& archive, const QString& target, const FilesLimits& limits,
                          FilesProgress* progress);
    bool (*isArchive)(const QString& path);
};

// The module's name for the late-module loader, and its entry, a function `const ArchiveModule* ()`.
inline constexpr char kArchiveModuleName[] = "gamearchives";
inline constexpr char kArchiveModuleEntry[] = "mosslight_game_archives";

} // namespace owngames
