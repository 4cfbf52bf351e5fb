/*
 * Linux naming: "media" gives "libmedia.so", which lateModulePath() puts under data/.
 */
#include "common/late_module.h"

QString lateModuleFileName(const QString& baseName) {
    return QStringLiteral("lib") + baseName + QStringLiteral(".so");
}
