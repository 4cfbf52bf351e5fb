/*
 * Keeps a mark for each web profile whose storage is waiting to be restored. With a save-data
 * folder the mark is an empty file in the profile's folder, so it outlasts the run; without one it
 * is an entry in a set in memory. Marking, testing and clearing a game derive the folder name in
 * the same way, so they meet at the same mark. noteProfile records profiles for markAllPending,
 * which joins them with the folders on disk.
 */
#include "player/restore_marks.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {
const QString kProfilesFolder = QStringLiteral("web_profiles");
const QString kRestoreMark = QStringLiteral("restore_pending");

// Profiles made in this run: save-data folder + "\n" + profile folder.
QSet<QString>& notedProfiles() {
    static QSet<QString> keys;
    return keys;
}

// Marks of games whose profile keeps its data in memory.
QSet<QString>& memoryMarks() {
    static QSet<QString> marks;
    return marks;
}

QString markPath(const QString& saveDataDir, const QString& folder) {
    return QDir(saveDataDir).filePath(kProfilesFolder + QLatin1Char('/') + folder + QLatin1Char('/') + kRestoreMark);
}

bool markFolder(const QString& saveDataDir, const QString& folder) {
    if (saveDataDir.isEmpty()) {
        memoryMarks().insert(folder);
        return true;
    }
    const QString path = markPath(saveDataDir, folder);
    // A game may be marked before its profile folder exists, and open does not create folders. If
    // this fails, open fails too and reports it.
    QDir().mkpath(QFileInfo(path).path());
    QFile mark(path);
    // Marking twice is harmless: open empties the existing file, and isPending looks only at
    // whether the file exists.
    if (!mark.open(QIODevice::WriteOnly) || !mark.flush()) {
        qWarning().noquote() << "[WebView] Cannot mark the storage of " + folder + " for restoring: " +
                                    mark.errorString();
        return false;
    }
    return true;
}
} // namespace

// Ids of 1 to 64 letters, digits, underscores or hyphens are kept, so "game_12" stays "game_12".
// An empty id, or one with a slash or a space, becomes "id_" and the 32 hex digits of its MD5.
// Changing this rule would cut games off from their existing folders and marks.
QString RestoreMarks::profileFolderName(const std::optional<QString>& gameId) {
    const QString id = gameId.value_or(QStringLiteral("unknown"));
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    if (plain.match(id).hasMatch()) return id;
    return QStringLiteral("id_") +
           QString::fromLatin1(QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString RestoreMarks::profilesFolder(const QString& saveDataDir) {
    return QDir(saveDataDir).filePath(kProfilesFolder);
}

void RestoreMarks::noteProfile(const QString& saveDataDir, const QString& folder) {
    notedProfiles().insert(saveDataDir + QLatin1Char('\n') + folder);
}

bool RestoreMarks::markPending(const QString& saveDataDir, const QString& gameId) {
    return markFolder(saveDataDir, profileFolderName(gameId));
}

bool RestoreMarks::markAllPending(const QString& saveDataDir) {
    // A profile can be both noted in this run and present on disk; the set marks it once.
    QSet<QString> folders;
    const QString prefix = saveDataDir + QLatin1Char('\n');
    for (const QString& key : std::as_const(notedProfiles())) {
        // The newline in the prefix keeps similar folders apart: a profile noted under "/save2"
        // does not match "/save".
        if (key.startsWith(prefix)) folders.insert(key.mid(prefix.size()));
    }
    if (!saveDataDir.isEmpty()) {
        const QDir base(profilesFolder(saveDataDir));
        for (const QString& folder : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            folders.insert(folder);
    }
    bool marked = true;
    // markFolder stands before the && so that it runs for each folder, even after an earlier one
    // has failed.
    for (const QString& folder : std::as_const(folders))
        marked = markFolder(saveDataDir, folder) && marked;
    return marked;
}

bool RestoreMarks::isPending(const QString& saveDataDir, const QString& gameId) {
    const QString folder = profileFolderName(gameId);
    if (saveDataDir.isEmpty()) return memoryMarks().contains(folder);
    return QFileInfo::exists(markPath(saveDataDir, folder));
}

void RestoreMarks::clearPending(const QString& saveDataDir, const QString& gameId) {
    const QString folder = profileFolderName(gameId);
    if (saveDataDir.isEmpty()) {
        memoryMarks().remove(folder);
        return;
    }
    const QString path = markPath(saveDataDir, folder);
    // A mark that is already gone is no error. If the file cannot be removed, the game stays
    // pending.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        qWarning().noquote() << "[WebView] Cannot remove the restore mark " + path;
}
