#pragma once

// Where a game screenshot goes: "<pictures>/Mosslight/<game name> <yyyy-MM-dd HH-mm-ss>.png", the
// name made safe for every file system, a second shot within the same second numbered.

#include <QDateTime>
#include <QImage>
#include <QString>

namespace screenshots {

// The folder under the user's pictures folder (the home folder when the system names none).
QString folder();
// A file name for `gameName` at `time`: characters file systems refuse become "_".
QString fileName(const QString& gameName, const QDateTime& time);
// Writes `picture` as PNG under a name of its own in `dir` (made when missing; a name taken, on disk
// or by a save running now, gets " (2)", " (3)" …): the path, or "" with `error` set.
QString save(const QImage& picture, const QString& dir, const QString& gameName, const QDateTime& time,
             QString* error);

} // namespace screenshots
