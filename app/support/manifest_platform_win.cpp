/*
 * Gives the fixed platform key "windows" in the Windows build.
 */
#include "support/update_manifest.h"

QString manifestPlatformKey() {
    return QStringLiteral("windows");
}
