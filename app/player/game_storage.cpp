// The running game's web storage, kept in the launcher: restored into every page load, watched by a
// hook in the page, collected by a 5-second timer when it changed, and written to the store.

#include "player/game_web_view.h"
#include "player/script_eval.h"
#include "settings/preferences_store.h"
#include "shell/home_controller.h"

#include <QDebug>

namespace {

const QString kInjectScript = QStringLiteral("        (function() {\n"
                                             "          if (window.__autoSaveInjected) return;\n"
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

const QString kExtractScript = QStringLiteral("        (function() {\n"
                                              "          var data = {};\n"
                                              "          for (var i = 0; i < localStorage.length; i++) {\n"
                                              "            var key = localStorage.key(i);\n"
                                              "            data[key] = localStorage.getItem(key);\n"
                                              "          }\n"
                                              "          return JSON.stringify(data);\n"
                                              "        })();\n"
                                              "      ");

const QString kChangedScript = QStringLiteral("window.__localStorageChanged || false");
const QString kClearChangedScript = QStringLiteral("window.__localStorageChanged = false;");

QWebEnginePage* pageOf(const QPointer<GameWebView>& view) {
    return view ? view->page() : nullptr;
}

QString jsonText(const Json& value) {
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace

QCoro::Task<> HomePageState::restoreLocalStorage() {
    QPointer<HomePageState> self(this);
    if (!webViewController || !currentGameId || !localStorageCache.contains(currentGameId->toStdString()))
        co_return;
    const QString id = *currentGameId;
    const Json& entry = localStorageCache[id.toStdString()];
    const QString script =
        QStringLiteral("        (function() {\n          var data = ") + jsonText(entry) +
        QStringLiteral(";\n          for (var key in data) {\n            "
                       "localStorage.setItem(key, data[key]);\n          }\n        })();\n      ");
    const qsizetype items = entry.is_object() ? static_cast<qsizetype>(entry.size()) : 0;
    const ScriptOutcome outcome = co_await evaluateScript(pageOf(webViewController), script);
    if (!self || !outcome.evaluated) co_return;
    if (outcome.failed()) {
        qDebug().noquote() << "[WebView] Restore localStorage error: " + outcome.error;
        co_return;
    }
    qDebug().noquote()
        << QStringLiteral("[WebView] Restored %1 localStorage items for %2").arg(items).arg(id);
}

QCoro::Task<> HomePageState::injectAutoSaveScript() {
    QPointer<HomePageState> self(this);
    if (!webViewController) co_return;
    const ScriptOutcome outcome = co_await evaluateScript(pageOf(webViewController), kInjectScript);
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
        connect(autoSaveTimer, &QTimer::timeout, this, [this] { flushGameStorage(); });
    }
    autoSaveTimer->stop();
    autoSaveTimer->start();
}

QCoro::Task<> HomePageState::extractLocalStorage() {
    QPointer<HomePageState> self(this);
    if (!webViewController || !currentGameId) co_return;
    const QString id = *currentGameId;
    const ScriptOutcome outcome = co_await evaluateScript(pageOf(webViewController), kExtractScript);
    if (!self || !outcome.evaluated) co_return;
    if (outcome.failed()) {
        qDebug().noquote() << "[WebView] Extract localStorage error: " + outcome.error;
        co_return;
    }
    if (!outcome.value || !outcome.value->is_string()) co_return;
    Json data;
    try {
        data = Json::parse(outcome.value->get<std::string>());
    } catch (const Json::exception& error) {
        qDebug().noquote() << "[WebView] Extract localStorage error: " + QString::fromUtf8(error.what());
        co_return;
    }
    if (!data.is_object()) {
        qDebug().noquote() << "[WebView] Extract localStorage error: the page's storage is not an object";
        co_return;
    }
    const qsizetype items = static_cast<qsizetype>(data.size());
    localStorageCache[id.toStdString()] = std::move(data);
    qDebug().noquote()
        << QStringLiteral("[WebView] Extracted %1 localStorage items for %2").arg(items).arg(id);
}

// One collection: the timer's tick, and the step before a game page closes or the program quits.
// Storage that changed is copied into the cache, and the cache goes to the store at once, so that a
// quit right after a game saved loses nothing and the next load does not restore an older copy.
QCoro::Task<> HomePageState::flushGameStorage() {
    QPointer<HomePageState> self(this);
    if (!webViewController || !currentGameId) co_return;
    const QString id = *currentGameId;
    const ScriptOutcome changed = co_await evaluateScript(pageOf(webViewController), kChangedScript);
    if (!self || !changed.evaluated) co_return;
    if (changed.failed()) {
        qDebug().noquote() << "[AutoSave] Error: " + changed.error;
        co_return;
    }
    if (changed.value != Json(true)) co_return;
    const Json before =
        localStorageCache.contains(id.toStdString()) ? localStorageCache[id.toStdString()] : Json();
    co_await extractLocalStorage();
    if (!self) co_return;
    const ScriptOutcome cleared = co_await evaluateScript(pageOf(webViewController), kClearChangedScript);
    if (!self) co_return;
    if (cleared.failed()) {
        qDebug().noquote() << "[AutoSave] Error: " + cleared.error;
        co_return;
    }
    qDebug().noquote() << "[AutoSave] Saved localStorage for " + id;
    const bool collected =
        localStorageCache.contains(id.toStdString()) && localStorageCache[id.toStdString()] != before;
    if (collected) saveLocalStorageCache();
}

void HomePageState::saveLocalStorageCache() {
    PreferencesStore* preferences = store();
    if (!preferences) {
        qDebug().noquote() << "[AutoSave] Error: no preferences store";
        return;
    }
    if (!preferences->setString(QStringLiteral("localStorageCache"), jsonText(localStorageCache)))
        qDebug().noquote() << "[AutoSave] Error: " + preferences->lastError();
}

QCoro::Task<> HomePageState::quitAfterSavingGame() {
    QPointer<HomePageState> self(this);
    co_await flushGameStorage();
    if (self && m_services.windowManager) m_services.windowManager->destroy();
}
