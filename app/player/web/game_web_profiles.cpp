#include "player/web/game_web_profiles.h"

#include "owngames/added_game_scheme.h"
#include "player/restore_marks.h"
#include "shell/app_locale.h"

#include <QDir>
#include <QHash>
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
} // namespace

QString GameWebProfiles::acceptLanguageFor(const QString& appLanguage) {
    return appLanguage == QLatin1String("en") ? QStringLiteral("en-US,en") : QStringLiteral("zh-CN,zh");
}

QWebEngineProfile* GameWebProfiles::profileFor(const QString& saveDataDir,
                                               const std::optional<QString>& gameId) {
    const QString folder = RestoreMarks::profileFolderName(gameId);
    const QString key = saveDataDir + QLatin1Char('\n') + folder;
    // Games choose their language from navigator.language, which follows the profile's accepted
    // languages: they speak the launcher's language, also after a switch.
    const QString languages = acceptLanguageFor(AppLocale::currentLanguage);
    if (QWebEngineProfile* existing = profiles().value(key)) {
        if (existing->httpAcceptLanguage() != languages) existing->setHttpAcceptLanguage(languages);
        return existing;
    }
    QWebEngineProfile* profile = nullptr;
    if (saveDataDir.isEmpty()) {
        profile = new QWebEngineProfile();
    } else {
        profile = new QWebEngineProfile(QStringLiteral("game_") + folder);
        const QString base = QDir(RestoreMarks::profilesFolder(saveDataDir)).filePath(folder);
        QDir().mkpath(base);
        profile->setPersistentStoragePath(base);
        profile->setCachePath(QDir(base).filePath(QStringLiteral("cache")));
        profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    }
    profile->setHttpAcceptLanguage(languages);
    profile->installUrlSchemeHandler(QByteArrayLiteral("custom"), new CustomSchemeHandler(profile));
    owngames::installGameFilesScheme(profile, saveDataDir);
    profiles().insert(key, profile);
    RestoreMarks::noteProfile(saveDataDir, folder);
    return profile;
}

void GameWebProfiles::releaseAll() {
    const auto all = profiles().values();
    profiles().clear();
    qDeleteAll(all);
}
