// The running game's web storage, kept in the launcher: restored into every page load, watched by a
// hook in the page, collected by a 5-second timer when it changed, and written to the store.

#include "player/game_storage.h"

#include "common/detached_task.h"
#include "common/json_object.h"
#include "player/game_view.h"
#include "player/restore_marks.h"
#include "player/script_eval.h"
#include "progress/progress_versions.h"
#include "settings/preferences_store.h"
#include "shell/home_controller.h"

#include <QDebug>

namespace {

const QString kInjectScript =
    QStringLiteral("        (function() {\n"
                   "          if (window.__autoSaveInjected) return;\n"
                   "          try { if (!window.localStorage) return; } catch (e) { return; }\n"
                   "          window.__autoSaveInjected = true;\n"
                   "          var originalSetItem = localStorage.setItem;\n"
                   "          var originalRemoveItem = localStorage.removeItem;\n"
                   "          var originalClear = localStorage.clear;\n"
                   "          localStorage.setItem = function(key, value) {\n"
                   "            originalSetItem.call(localStorage, key, value);\n"
                   "            window.__localStorageChanged = true;\n"
                   "          };\n"
                   "          localStorage.removeItem = function(key) {\n"
                   "            originalRemoveItem.call(localStorage, key);\n"
                   "            window.__localStorageChanged = true;\n"
                   "          };\n"
                   "          localStorage.clear = function() {\n"
                   "            originalClear.call(localStorage);\n"
                   "            window.__localStorageChanged = true;\n"
                   "          };\n"
                   "        })();\n"
                   "      ");

} // namespace

QString autoSaveHookScript() {
    return kInjectScript;
}

namespace {

// Reads the whole storage and clears the change flag in the same run of the page's script, so that a
// write the game makes after this collection is never lost between reading and clearing.
const QString kExtractScript = QStringLiteral("        (function() {\n"
                                              "          window.__localStorageChanged = false;\n"
                                              "          var data = {};\n"
                                              "          for (var i = 0; i < localStorage.length; i++) {\n"
                                              "            var key = localStorage.key(i);\n"
                                              "            data[key] = localStorage.getItem(key);\n"
                                              "          }\n"
                                              "          return JSON.stringify(data);\n"
                                              "        })();\n"
                                              "      ");

const QString kChangedScript = QStringLiteral("window.__localStorageChanged || false");

// Set on the controller while its last write of the storage cache to the store failed: the next
// collection writes it again even when it found nothing new.
constexpr char kStorageUnsaved[] = "mosslightStorageCacheUnsaved";

QString jsonText(const Json& value) {
    return QString::fromStdString(compactJson(value));
}

} // namespace

// The launcher's copy goes into the page only when it changed without the game (an import, a reset):
// the game's own storage is otherwise at least as new, and writing the copy would undo progress made
// since the last collection. The page then holds exactly the copy: its other items are removed.
QCoro::Task<> HomePageState::restoreLocalStorage() {
    QPointer<HomePageState> self(this);
    if (!webViewController || !currentGameId) co_return;
    const QString id = *currentGameId;
    const QString saveData = m_services.saveDataDir;
    if (!RestoreMarks::isPending(saveData, id)) co_return;
    const std::string key = id.toStdString();
    const auto found =
        m_localStorageCache.is_object() ? m_localStorageCache.find(key) : m_localStorageCache.end();
    const Json entry = found != m_localStorageCache.end() && found->is_object() ? *found : Json::object();
    // The storage's own methods, not the hook's: restoring is not a change of the game.
    const QString script = QStringLiteral("        (function() {\n          var data = ") + jsonText(entry) +
                           QStringLiteral(";\n          Storage.prototype.clear.call(localStorage);\n"
                                          "          for (var key in data) {\n            "
                                          "Storage.prototype.setItem.call(localStorage, key, data[key]);\n"
                                          "          }\n        })();\n      ");
    const ScriptOutcome outcome = co_await evaluateScript(webViewController.data(), script);
    if (!self || !outcome.evaluated) co_return;
    if (outcome.failed()) {
        qDebug().noquote() << "[WebView] Restore localStorage error: " + outcome.error;
        co_return;
    }
    RestoreMarks::clearPending(saveData, id);
    qDebug().noquote()
        << QStringLiteral("[WebView] Restored %1 localStorage items for %2").arg(entry.size()).arg(id);
}

void replaceGamesStorage(HomePageState& state, const QStringList& gameIds, bool allGames) {
    const QString saveData = state.services().saveDataDir;
    if (allGames) RestoreMarks::markAllPending(saveData);
    for (const QString& id : gameIds)
        RestoreMarks::markPending(saveData, id);
    // The open game takes its copy at once; its next collection would otherwise bring the old
    // storage back.
    if (state.isPlaying && state.webViewController && state.currentGameId)
        startTask(state.restoreLocalStorage());
}

QCoro::Task<> HomePageState::injectAutoSaveScript() {
    QPointer<HomePageState> self(this);
    if (!webViewController) co_return;
    const ScriptOutcome outcome = co_await evaluateScript(webViewController.data(), kInjectScript);
    if (!self || !outcome.evaluated) co_return;
    if (outcome.failed()) {
        qDebug().noquote() << "[WebView] Inject auto-save error: " + outcome.error;
        co_return;
    }
    qDebug().noquote() << "[WebView] Auto-save script injected";
}

void HomePageState::startAutoSaveTimer() {
    if (!autoSaveTimer) {
        autoSaveTimer = new QTimer(this);
        autoSaveTimer->setInterval(5000);
        connect(autoSaveTimer, &QTimer::timeout, this, [this] { startTask(flushGameStorage()); });
    }
    autoSaveTimer->stop();
    autoSaveTimer->start();
}

// Copies the page's storage into the cache, and the cache into the store when that changed what the
// store holds: whoever collects (the timer, an export, back, close, quit), the store ends up holding
// what was collected, and the page's change flag is cleared with the same read.
QCoro::Task<> HomePageState::extractLocalStorage() {
    QPointer<HomePageState> self(this);
    if (!webViewController || !currentGameId) co_return;
    const QString id = *currentGameId;
    const ScriptOutcome outcome = co_await evaluateScript(webViewController.data(), kExtractScript);
    if (!self || !outcome.evaluated) co_return;
    if (outcome.failed()) {
        qDebug().noquote() << "[WebView] Extract localStorage error: " + outcome.error;
        co_return;
    }
    if (!outcome.value || !outcome.value->is_string()) co_return;
    std::optional<Json> parsed = parseJson(outcome.value->get_ref<const std::string&>());
    if (!parsed) {
        qDebug().noquote() << "[WebView] Extract localStorage error: the page's storage is not JSON";
        co_return;
    }
    Json data = std::move(*parsed);
    if (!data.is_object()) {
        qDebug().noquote() << "[WebView] Extract localStorage error: the page's storage is not an object";
        co_return;
    }
    // An import or a reset replaced the launcher's copy while this read was under way: the page's
    // storage is the older one now and is about to be replaced.
    if (RestoreMarks::isPending(m_services.saveDataDir, id)) co_return;
    const qsizetype items = static_cast<qsizetype>(data.size());
    const std::string key = id.toStdString();
    const bool changed = takeCollectedStorage(key, std::move(data));
    qDebug().noquote()
        << QStringLiteral("[WebView] Extracted %1 localStorage items for %2").arg(items).arg(id);
    if (changed || property(kStorageUnsaved).toBool()) saveLocalStorageCache();
}

// The timer's tick, and the step before a game page closes or the program quits: collects the
// page's storage when the hook saw a change. Every wait on the page is bounded, so a page stuck in a
// loop delays this by at most the answer limit and loses nothing that was collected before.
QCoro::Task<> HomePageState::flushGameStorage() {
    QPointer<HomePageState> self(this);
    // What the user is typing for the game (its note) is kept first.
    Q_EMIT gameEditsDue();
    if (!webViewController || !currentGameId) co_return;
    const QString id = *currentGameId;
    const ScriptOutcome changed = co_await evaluateScript(webViewController.data(), kChangedScript);
    if (!self || !changed.evaluated) co_return;
    if (changed.failed()) {
        qDebug().noquote() << "[AutoSave] Error: " + changed.error;
        co_return;
    }
    if (changed.value != Json(true)) co_return;
    co_await extractLocalStorage();
    if (!self) co_return;
    qDebug().noquote() << "[AutoSave] Saved localStorage for " + id;
}

// The write is queued: the store's copy holds it at once, the writer puts it on disk. When the disk
// refuses it, the retry flag goes back on and the next collection writes the cache again.
void HomePageState::saveLocalStorageCache() {
    PreferencesStore* preferences = store();
    setProperty(kStorageUnsaved, true);
    if (!preferences) {
        qDebug().noquote() << "[AutoSave] Error: no preferences store";
        return;
    }
    const quint64 revision = m_localStorageRevision.current;
    // Inside a larger change (an import) the write is the store's only once that change commits.
    const bool alone = !preferences->inTransaction();
    QPointer<HomePageState> self(this);
    const bool queued = preferences->setText(QStringLiteral("localStorageCache"), localStorageCacheText(),
                                             [self, revision](const QString& error) {
                                                 if (!self || error.isEmpty()) return;
                                                 qDebug().noquote() << "[AutoSave] Error: " + error;
                                                 self->setProperty(kStorageUnsaved, true);
                                                 if (self->m_localStorageRevision.stored == revision)
                                                     self->m_localStorageRevision.refused();
                                             });
    if (!queued) {
        qDebug().noquote() << "[AutoSave] Error: " + preferences->lastError();
        return;
    }
    if (alone) m_localStorageRevision.stored = revision;
    setProperty(kStorageUnsaved, false);
}

bool HomePageState::takeCollectedStorage(const std::string& gameKey, Json storage) {
    const auto found = m_localStorageCache.find(gameKey);
    if (found != m_localStorageCache.end() && *found == storage) return false;
    if (found != m_localStorageCache.end())
        progress::collectionChanged(*this, QString::fromStdString(gameKey), *found);
    m_localStorageCache[gameKey] = std::move(storage);
    m_localStorageText.changed(gameKey);
    ++m_localStorageRevision.current;
    noteProgressChanged(QString::fromStdString(gameKey));
    return true;
}

JoinedText HomePageState::localStorageCacheText() {
    return m_localStorageText.pieces(m_localStorageCache);
}

Json& HomePageState::changeLocalStorageMembers(MemberTexts texts) {
    for (auto& [key, text] : texts)
        m_localStorageText.adopt(key, std::move(text));
    ++m_localStorageRevision.current;
    return m_localStorageCache;
}

Json& HomePageState::changeLocalStorageCache() {
    m_localStorageText.forget();
    ++m_localStorageRevision.current;
    return m_localStorageCache;
}

QCoro::Task<> HomePageState::quitAfterSavingGame() {
    QPointer<HomePageState> self(this);
    co_await flushGameStorage();
    // What the game and the settings wrote is on disk before the window goes: the quit is the
    // last moment the user may be told nothing is lost. A slow disk gets 2 s here; the module's
    // end waits for what is left and says so.
    if (self && m_services.store) m_services.store->flush(2000);
    if (self && m_services.windowManager) m_services.windowManager->destroy();
}
