// A build without libarchive (the Windows cross build has none): archives are refused as
// unsupported here; folders are still copied.
#include "owngames/game_files.h"

namespace owngames {

FilesResult unpackArchive(const QString&, const QString&, const FilesLimits&, FilesProgress*) {
    FilesResult result;
    result.refusal = FilesRefusal::Unsupported;
    result.fromArchive = true;
    return result;
}

bool isArchive(const QString&) {
    return false;
}

} // namespace owngames
