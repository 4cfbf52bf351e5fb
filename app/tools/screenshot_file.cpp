/*
 * Saves a picture as a PNG under a name that no file on disk and no running save holds. save()
 * builds the name, reserves a free path in a set shared by all threads, writes through QSaveFile
 * and gives the reservation back whether or not the write worked.
 */
#include "tools/screenshot_file.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

namespace screenshots {

namespace {
// Paths being written right now: two shots in the same second, saved on two workers at once, never
// take the same name.
QMutex g_reservedLock;
QSet<QString> g_reserved;

QString reserveFreePath(const QString& dir, const QString& name) {
    QMutexLocker lock(&g_reservedLock);
    const QDir folder(dir);
    QString path = folder.filePath(name);
    const QString base = QFileInfo(name).completeBaseName();
    // With "A.png" on disk and "A (2).png" reserved, n reaches 3. Both checks are needed: a
    // reserved path may have no file yet.
    for (int n = 2; QFileInfo::exists(path) || g_reserved.contains(path); ++n)
        path = folder.filePath(QStringLiteral("%1 (%2).png").arg(base).arg(n));
    g_reserved.insert(path);
    return path;
}

void release(const QString& path) {
    QMutexLocker lock(&g_reservedLock);
    g_reserved.remove(path);
}
} // namespace

QString folder() {
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty()) pictures = QDir::homePath();
    return QDir(pictures).filePath(QStringLiteral("Mosslight"));
}

QString fileName(const QString& gameName, const QDateTime& time) {
    QString name;
    for (const QChar c : gameName.trimmed()) {
        const bool refused = c.unicode() < 0x20 || QStringLiteral("<>:\"/\\|?*").contains(c);
        name += refused ? QChar(u'_') : c;
    }
    // A name of nothing but dots, such as "...", ends up empty here and becomes "game".
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    if (name.isEmpty()) name = QStringLiteral("game");
    return name + QLatin1Char(' ') + time.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")) +
           QStringLiteral(".png");
}

QString save(const QImage& picture, const QString& dir, const QString& gameName, const QDateTime& time,
             QString* error) {
    if (picture.isNull()) {
        if (error) *error = QStringLiteral("empty picture");
        return {};
    }
    if (!QDir().mkpath(dir)) {
        if (error) *error = QStringLiteral("cannot create %1").arg(QDir::toNativeSeparators(dir));
        return {};
    }
    const QString path = reserveFreePath(dir, fileName(gameName, time));
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    QImageWriter writer(&file, "png");
    // The order matters: commit() puts the file in place only after the whole picture was encoded.
    // Without it QSaveFile drops what was written, so no partial PNG appears.
    written = written && writer.write(picture) && file.commit();
    if (!written && error)
        *error = writer.error() != QImageWriter::UnknownError ? writer.errorString() : file.errorString();
    // Released only after the commit, when the file itself keeps the name taken.
    release(path);
    return written ? path : QString();
}

} // namespace screenshots
