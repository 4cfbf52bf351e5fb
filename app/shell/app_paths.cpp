/*
 * Works out the folders the program reads from and writes to. The asset folder is built on the
 * program folder, so an override moves both, while the saved data hangs off the platform's own
 * base.
 */
#include "shell/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/user_data_base.h"

namespace {
// An empty string means no override.
QString& gameDirOverride() {
    static QString dir;
    return dir;
}
} // namespace

void setGameDirOverride(const QString& dir) { gameDirOverride() = dir; }

QString getGameDir() {
    if (!gameDirOverride().isEmpty())
        return gameDirOverride();
    QString dir;
    // applicationDirPath() needs an application object; without one the /proc link is tried.
    if (QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty()) {
        const QFileInfo self(QStringLiteral("/proc/self/exe"));
        if (self.exists())
            dir = QFileInfo(self.canonicalFilePath()).absolutePath();
    }
    if (dir.isEmpty())
        dir = QDir::currentPath();
    return QDir::toNativeSeparators(dir);
}

QString saveDataDir() { return QDir::toNativeSeparators(platformUserDataBase() + QStringLiteral("/Mosslight")); }

QString assetsDir() {
    return QDir(getGameDir()).filePath(QStringLiteral("data/app_assets/assets"));
}
