#include "player/game_web_profiles.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>

namespace {
// Gives "custom:" addresses to the engine as a scheme of its own, so that a page's request for
// "custom://close-settings" reaches the navigation rule instead of the system's protocol handlers.
// The rule refuses every such navigation; a request that comes through anyway is denied.
class CustomSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

QHash<QString, QWebEngineProfile*>& profiles() {
    static QHash<QString, QWebEngineProfile*> map;
    return map;
}

const QString kProfilesFolder = QStringLiteral("web_profiles");
const QString kRestoreMark = QStringLiteral("restore_pending");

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
    QDir().mkpath(QFileInfo(path).path());
    QFile mark(path);
    if (!mark.open(QIODevice::WriteOnly) || !mark.flush()) {
        qWarning().noquote() << "[WebView] Cannot mark the storage of " + folder + " for restoring: " +
                                    mark.errorString();
        return false;
    }
    return true;
}
} // namespace

QString GameWebProfiles::folderNameFor(const std::optional<QString>& gameId) {
    const QString id = gameId.value_or(QStringLiteral("unknown"));
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    if (plain.match(id).hasMatch()) return id;
    return QStringLiteral("id_") +
           QString::fromLatin1(QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Md5).toHex());
}

QWebEngineProfile* GameWebProfiles::profileFor(const QString& saveDataDir,
                                               const std::optional<QString>& gameId) {
    const QString folder = folderNameFor(gameId);
    const QString key = saveDataDir + QLatin1Char('\n') + folder;
    if (QWebEngineProfile* existing = profiles().value(key)) return existing;
    QWebEngineProfile* profile = nullptr;
    if (saveDataDir.isEmpty()) {
        profile = new QWebEngineProfile();
    } else {
        profile = new QWebEngineProfile(QStringLiteral("game_") + folder);
        const QString base = QDir(saveDataDir).filePath(kProfilesFolder + QLatin1Char('/') + folder);
        QDir().mkpath(base);
        profile->setPersistentStoragePath(base);
        profile->setCachePath(QDir(base).filePath(QStringLiteral("cache")));
        profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    }
    profile->installUrlSchemeHandler(QByteArrayLiteral("custom"), new CustomSchemeHandler(profile));
    profiles().insert(key, profile);
    return profile;
}

bool GameWebProfiles::markRestorePending(const QString& saveDataDir, const QString& gameId) {
    return markFolder(saveDataDir, folderNameFor(gameId));
}

bool GameWebProfiles::markAllRestorePending(const QString& saveDataDir) {
    QSet<QString> folders;
    const QString prefix = saveDataDir + QLatin1Char('\n');
    for (const QString& key : profiles().keys()) {
        if (key.startsWith(prefix)) folders.insert(key.mid(prefix.size()));
    }
    if (!saveDataDir.isEmpty()) {
        const QDir base(QDir(saveDataDir).filePath(kProfilesFolder));
        for (const QString& folder : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            folders.insert(folder);
    }
    bool marked = true;
    for (const QString& folder : std::as_const(folders))
        marked = markFolder(saveDataDir, folder) && marked;
    return marked;
}

bool GameWebProfiles::isRestorePending(const QString& saveDataDir, const QString& gameId) {
    const QString folder = folderNameFor(gameId);
    if (saveDataDir.isEmpty()) return memoryMarks().contains(folder);
    return QFileInfo::exists(markPath(saveDataDir, folder));
}

void GameWebProfiles::clearRestorePending(const QString& saveDataDir, const QString& gameId) {
    const QString folder = folderNameFor(gameId);
    if (saveDataDir.isEmpty()) {
        memoryMarks().remove(folder);
        return;
    }
    const QString path = markPath(saveDataDir, folder);
    if (QFileInfo::exists(path) && !QFile::remove(path))
        qWarning().noquote() << "[WebView] Cannot remove the restore mark " + path;
}

void GameWebProfiles::releaseAll() {
    const auto all = profiles().values();
    profiles().clear();
    qDeleteAll(all);
}
