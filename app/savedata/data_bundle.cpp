// Export and import of the data document by the controller: the document rules live in
// data_document; this file connects them with the controller's fields, the store and the settings.

#include "player/game_storage.h"
#include "savedata/data_document.h"
#include "settings/preferences_store.h"
#include "settings/themes.h"
#include "shell/app_paths.h"
#include "shell/home_controller.h"

#include <QDebug>
#include <QDir>

namespace {

DocumentFields documentFields(const HomePageState& s) {
    DocumentFields f;
    f.localStorageCache = s.localStorageCache;
    f.gameNotes = s.gameNotes;
    f.deniedExternalRequests = s.deniedExternalRequests;
    f.watchModeAsked = s.watchModeAsked;
    f.virtualKeys = s.virtualKeys;
    f.virtualKeyboardEnabled = s.virtualKeyboardEnabled;
    f.appLanguage = s.appLanguage;
    f.autoRotate = s.autoRotate;
    f.fixedOrientation = s.fixedOrientation;
    f.storageMode = s.storageMode;
    f.storageLocationAsked = s.storageLocationAsked;
    f.theme = s.theme;
    f.customBackgroundPath = s.customBackgroundPath;
    return f;
}

void setDocumentFields(HomePageState& s, const DocumentFields& f) {
    s.localStorageCache = f.localStorageCache;
    s.gameNotes = f.gameNotes;
    s.deniedExternalRequests = f.deniedExternalRequests;
    s.watchModeAsked = f.watchModeAsked;
    s.virtualKeys = f.virtualKeys;
    s.virtualKeyboardEnabled = f.virtualKeyboardEnabled;
    s.appLanguage = f.appLanguage;
    s.autoRotate = f.autoRotate;
    s.fixedOrientation = f.fixedOrientation;
    s.storageMode = f.storageMode;
    s.storageLocationAsked = f.storageLocationAsked;
    s.theme = f.theme;
    s.customBackgroundPath = f.customBackgroundPath;
}

QStringList themeIds() {
    QStringList ids;
    for (const ThemeOption& option : themeOptions())
        ids.append(option.id);
    return ids;
}

} // namespace

QString HomePageState::getMoxDirectory() {
    const QString folder = m_services.saveDataDir.isEmpty() ? saveDataDir() : m_services.saveDataDir;
    QDir().mkpath(folder);
    return folder;
}

QCoro::Task<Json> HomePageState::collectAllData() {
    co_return collectDocument(m_services.store, documentFields(*this));
}

// Every member is checked before anything changes. The fields take their new values for the
// settings save and go back to the old ones when the store refuses the import, so that a failed
// import leaves both the store and the running program as they were.
QCoro::Task<std::optional<QString>> HomePageState::applyData(Json document) {
    PreferencesStore* store = m_services.store;
    if (!store) {
        qDebug().noquote() << "[Apply] Error: the preferences store is not open";
        co_return QStringLiteral("the preferences store is not open");
    }
    auto planned = planImport(document, documentFields(*this), m_services.gameDir, themeIds());
    if (auto* error = std::get_if<QString>(&planned)) {
        qDebug().noquote() << "[Apply] Error:" << *error;
        co_return *error;
    }
    ImportPlan plan = std::get<ImportPlan>(std::move(planned));

    if (!plan.backgroundError.isEmpty())
        qDebug().noquote() << "[Apply] Background restore error:" << plan.backgroundError;
    // The picture is written beside its place and moved in only once the store has taken the import:
    // a refused import leaves the backgrounds folder as it was.
    std::unique_ptr<StagedBackground> background;
    if (plan.background) {
        const QString folder = getMoxDirectory() + QStringLiteral("/backgrounds");
        background = std::make_unique<StagedBackground>(folder, plan.background->first, plan.background->second);
        if (background->isReady())
            plan.backgroundRestoredAt(background->path());
        else
            qDebug().noquote() << "[Apply] Background restore error:" << background->error();
    }

    const SettingsSnapshot before = settingsSnapshot();
    setDocumentFields(*this, plan.fields);
    QString error;
    if (!writeImport(
            *store, plan, [&] { return writeSettingsKeys(*store); }, &error)) {
        applySettingsSnapshot(before);
        qDebug().noquote() << "[Apply] Error:" << error;
        co_return error;
    }
    if (background && background->isReady() && !background->commit())
        qDebug().noquote() << "[Apply] Background restore error:" << background->error();
    if (plan.languageChosen) initLanguage();
    // Each game the document brings storage for holds exactly that storage from its next load on.
    QStringList importedGames;
    if (const auto cache = document.find("localStorageCache"); cache != document.end() && cache->is_object()) {
        for (const auto& [key, storage] : cache->items()) {
            if (!storage.is_null()) importedGames.append(resolveGameIdFromPath(QString::fromStdString(key)));
        }
    }
    replaceGamesStorage(*this, importedGames);
    setState();
    co_return std::nullopt;
}
