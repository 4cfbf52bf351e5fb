// Export and import of the data document by the controller: the document rules live in
// data_document; this file connects them with the controller's fields, the store and the settings.

#include "player/game_storage.h"
#include "progress/progress_versions.h"
#include "savedata/data_document.h"
#include "savedata/data_import.h"
#include "settings/preferences_store.h"
#include "settings/themes.h"
#include "shell/app_paths.h"
#include "shell/home_controller.h"

#include <QDebug>
#include <QDir>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

namespace {

void setSmallFields(HomePageState& s, const DocumentFields& f) {
    const bool viewsChanged = s.gameViewSettings != f.gameViewSettings;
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
    s.gameViewSettings = f.gameViewSettings;
    // The open game shows the zoom and sound it now has.
    if (viewsChanged) s.applyGameViewSettings();
}

// A pause that lets the event loop run what waits, and no more.
constexpr std::chrono::milliseconds kNoWait{0};

// The import worked out on a worker thread.
struct WorkedOut {
    std::variant<ImportPlan, QString> plan;
    QStringList importedGames; // games the document brings storage for
    // The compact text of each game's storage and note the document brings, encoded here on the
    // worker: the store's write of them then costs the UI thread no encoding.
    HomePageState::MemberTexts storageTexts;
    HomePageState::MemberTexts noteTexts;
};

// The members an undone merge put back: their texts are encoded again at the next write.
HomePageState::MemberTexts forgottenTexts(const MergeUndo& undo) {
    HomePageState::MemberTexts texts;
    texts.reserve(undo.size());
    for (const auto& entry : undo)
        texts.emplace_back(entry.first, QByteArray());
    return texts;
}

QStringList themeIds() {
    QStringList ids;
    for (const ThemeOption& option : themeOptions())
        ids.append(option.id);
    return ids;
}

} // namespace

DocumentFields smallDocumentFieldsOf(const HomePageState& s) {
    DocumentFields f;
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
    f.gameViewSettings = s.gameViewSettings;
    return f;
}

DocumentFields documentFieldsOf(const HomePageState& state) {
    DocumentFields f = smallDocumentFieldsOf(state);
    f.localStorageCache = state.localStorageCache();
    f.gameNotes = state.gameNotes();
    f.playSessions = state.playHistory.sessions();
    return f;
}

QString HomePageState::getMoxDirectory() {
    const QString folder = m_services.saveDataDir.isEmpty() ? saveDataDir() : m_services.saveDataDir;
    QDir().mkpath(folder);
    return folder;
}

QCoro::Task<Json> HomePageState::collectAllData() {
    co_return collectDocument(m_services.store, documentFieldsOf(*this));
}

// Every member is checked before anything changes. The fields take their new values for the
// settings save and go back to the old ones when the store refuses the import, so that a failed
// import leaves both the store and the running program as they were.
QCoro::Task<std::optional<QString>> HomePageState::applyData(Json document) {
    return applyDocument(*this, std::move(document), {});
}

QCoro::Task<std::optional<QString>> applyDocument(HomePageState& state, Json document,
                                                  std::function<void(int)> progress) {
    QPointer<HomePageState> self(&state);
    PreferencesStore* store = state.store();
    if (!store || store->inTransaction()) {
        const QString error = store ? QStringLiteral("another change of the stored data is under way")
                                    : QStringLiteral("the preferences store is not open");
        qDebug().noquote() << "[Apply] Error:" << error;
        co_return error;
    }
    // The document's own part of the import does not depend on the running fields that change
    // meanwhile: the saved storage and the notes it brings are merged into the running ones below.
    // Handed back behind a pointer: a future's result is copied on the way out.
    QFuture<std::shared_ptr<WorkedOut>> working =
        QtConcurrent::run([document = std::move(document), current = smallDocumentFieldsOf(state),
                           gameDir = state.services().gameDir, themes = themeIds()]() mutable {
            auto result = std::make_shared<WorkedOut>();
            if (const auto cache = document.find("localStorageCache");
                cache != document.end() && cache->is_object()) {
                for (const auto& [key, storage] : cache->items()) {
                    if (!storage.is_null())
                        result->importedGames.append(resolveGameIdFromPath(QString::fromStdString(key)));
                }
            }
            result->plan = planImport(std::move(document), current, gameDir, themes);
            if (const auto* plan = std::get_if<ImportPlan>(&result->plan)) {
                result->storageTexts = memberTexts(plan->fields.localStorageCache);
                result->noteTexts = memberTexts(plan->fields.gameNotes);
            }
            return result;
        });
    const std::shared_ptr<WorkedOut> outcome = co_await working;
    if (!self) co_return QStringLiteral("the program is closing");
    WorkedOut& worked = *outcome;
    if (auto* error = std::get_if<QString>(&worked.plan)) {
        qDebug().noquote() << "[Apply] Error:" << *error;
        co_return *error;
    }
    if (store->inTransaction()) co_return QStringLiteral("another change of the stored data is under way");
    ImportPlan plan = std::get<ImportPlan>(std::move(worked.plan));

    if (!plan.backgroundError.isEmpty())
        qDebug().noquote() << "[Apply] Background restore error:" << plan.backgroundError;
    // The picture is written beside its place and moved in only once the store has taken the import:
    // a refused import leaves the backgrounds folder as it was.
    std::unique_ptr<StagedBackground> background;
    if (plan.background) {
        const QString folder = state.getMoxDirectory() + QStringLiteral("/backgrounds");
        background =
            std::make_unique<StagedBackground>(folder, plan.background->first, plan.background->second);
        if (background->isReady())
            plan.backgroundRestoredAt(background->path());
        else
            qDebug().noquote() << "[Apply] Background restore error:" << background->error();
    }

    // The progress the document replaces goes into each game's history; the history itself, of this
    // machine alone, is written again inside the import's transaction.
    progress::keepCurrent(state, worked.importedGames, progress::Reason::BeforeImport);
    const auto writeMachineKeys = progress::machineKeysWriter(state);

    const DocumentFields before = smallDocumentFieldsOf(state);
    setSmallFields(state, plan.fields);
    MergeUndo storageUndo = mergeMembers(state.changeLocalStorageMembers(std::move(worked.storageTexts)),
                                         std::move(plan.fields.localStorageCache));
    MergeUndo notesUndo = mergeMembers(state.changeGameNotesMembers(std::move(worked.noteTexts)),
                                       std::move(plan.fields.gameNotes));
    // The history after the import: the running one and the document's sessions it lacks.
    history::PlayHistory playHistory = state.playHistory;
    playHistory.merge(plan.fields.playSessions);
    QString error;
    {
        ImportWriter writer(*store, plan, [&state, store, &playHistory, &writeMachineKeys] {
            // The store holds the history's key once something was played.
            return state.writeSettingsKeys(*store) &&
                   (playHistory.isEmpty() || store->setText(history::kStoreKey, playHistory.storeText())) &&
                   writeMachineKeys(*store);
        });
        // Steps short enough for the window to answer input between them. The store's copy takes
        // each write at once; its writer thread puts them on disk meanwhile.
        while (!writer.step(8)) {
            if (progress) progress(writer.percent());
            co_await QCoro::sleepFor(kNoWait);
            if (!self) co_return QStringLiteral("the program is closing");
        }
        if (!writer.succeeded()) error = writer.error();
    }
    if (error.isEmpty()) {
        // Whoever reports the import's success waits for its commit to be on disk. A commit the disk
        // refuses is undone in the store's copy by then; the fields go back below.
        QFuture<QString> written = storeWritten(*store);
        error = co_await written;
        if (!self) co_return QStringLiteral("the program is closing");
    }
    if (!error.isEmpty()) {
        setSmallFields(state, before);
        undoMerge(state.changeLocalStorageMembers(forgottenTexts(storageUndo)), std::move(storageUndo));
        undoMerge(state.changeGameNotesMembers(forgottenTexts(notesUndo)), std::move(notesUndo));
        qDebug().noquote() << "[Apply] Error:" << error;
        co_return error;
    }
    state.settingsKeysCommitted();
    // Sessions that ended while the import was being written are kept too (and written once more:
    // the import wrote the history without them).
    if (playHistory.merge(state.playHistory.sessions()) > 0) {
        state.playHistory = std::move(playHistory);
        state.savePlayHistory();
    } else {
        state.playHistory = std::move(playHistory);
    }
    // The player's own games the document lists (their files stay where they are on this machine).
    state.loadAddedGames();
    if (progress) progress(100);
    if (background && background->isReady() && !background->commit())
        qDebug().noquote() << "[Apply] Background restore error:" << background->error();
    if (plan.languageChosen) state.initLanguage();
    // Each game the document brings storage for holds exactly that storage from its next load on.
    replaceGamesStorage(state, worked.importedGames);
    state.setState();
    co_return std::nullopt;
}
