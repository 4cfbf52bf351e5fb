/*
 * Takes XDG_DATA_HOME when it holds an absolute path, otherwise .local/share under the home
 * folder.
 */
#include "platform/user_data_base.h"

#include <QDir>

QString platformUserDataBase() {
    const QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (!base.isEmpty() && QDir::isAbsolutePath(base))
        return base;
    return QDir::homePath() + QStringLiteral("/.local/share");
}
