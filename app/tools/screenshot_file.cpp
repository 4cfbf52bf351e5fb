#include "tools/screenshot_file.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>

namespace screenshots {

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
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    if (name.isEmpty()) name = QStringLiteral("game");
    return name + QLatin1Char(' ') + time.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")) +
           QStringLiteral(".png");
}

QString freePath(const QString& dir, const QString& fileName) {
    const QDir folder(dir);
    QString path = folder.filePath(fileName);
    const QString base = QFileInfo(fileName).completeBaseName();
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1 (%2).png").arg(base).arg(n));
    return path;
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
    const QString path = freePath(dir, fileName(gameName, time));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return {};
    }
    QImageWriter writer(&file, "png");
    if (!writer.write(picture) || !file.commit()) {
        if (error)
            *error = writer.error() != QImageWriter::UnknownError ? writer.errorString() : file.errorString();
        return {};
    }
    return path;
}

} // namespace screenshots
