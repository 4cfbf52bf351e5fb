/*
 * Windows naming: "media" gives "media.dll", with no prefix added.
 */
#include "common/late_module.h"

QString lateModuleFileName(const QString& baseName) {
    return baseName + QStringLiteral(".dll");
}
