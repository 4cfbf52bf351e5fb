/*
 * Runs a script in a game page for a coroutine and turns the engine's answer into JSON or an
 * error. Suspending wraps the script in a try block, hands it to the runner and lets three events
 * compete to finish: the answer, the page's destruction and the time limit. The winner writes its
 * result into the awaiter and queues the resumption, after which await_resume() reads those
 * fields.
 */
#include "player/script_eval.h"

#include "player/game_view.h"

#include <QCoreApplication>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {
const QString kErrorMarker = QStringLiteral("__mosslightScriptError");

// Shared between the engine's callback, the page's destroyed() connection and the time limit:
// whichever comes first finishes the evaluation; the others find it done (and touch nothing of the
// awaiter, which may be gone by then).
struct PendingEvaluation {
    // The pointers below lead into the awaiter, which is sure to exist only until the coroutine
    // resumes.
    std::coroutine_handle<> handle;
    QVariant* raw = nullptr;
    bool* released = nullptr;
    bool* timedOut = nullptr;
    bool done = false;
    QMetaObject::Connection destroyedConnection;

    void finish(const QVariant& value, bool pageReleased, bool late = false) {
        if (done) return;
        done = true;
        QObject::disconnect(destroyedConnection);
        *raw = value;
        *released = pageReleased;
        *timedOut = late;
        // Queued because finish() can run inside the engine's callback or the page's destructor,
        // where resumed code could touch a half-destroyed page.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [h = handle] { h.resume(); }, Qt::QueuedConnection);
    }
};
} // namespace

std::optional<nlohmann::ordered_json> jsonFromScriptValue(const QVariant& value) {
    using Json = nlohmann::ordered_json;
    if (!value.isValid() || value.isNull()) return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Json(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Json(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Below 2^53 each whole double is one exact integer: 3.0 becomes 3, while 2.5, NaN and
        // 2^53 itself stay reals.
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9007199254740992.0)
            return Json(static_cast<qint64>(d));
        return Json(d);
    }
    case QMetaType::QString:
        return Json(value.toString().toStdString());
    case QMetaType::QVariantList: {
        Json array = Json::array();
        // An empty element becomes JSON null instead of being dropped, so later elements keep
        // their index.
        for (const QVariant& item : value.toList())
            array.push_back(jsonFromScriptValue(item).value_or(Json()));
        return array;
    }
    case QMetaType::QVariantMap: {
        Json object = Json::object();
        const QVariantMap map = value.toMap();
        // QVariantMap iterates in key order, so the object's members come out sorted by key.
        for (auto it = map.begin(); it != map.end(); ++it)
            object[it.key().toStdString()] = jsonFromScriptValue(it.value()).value_or(Json());
        return object;
    }
    default:
        return Json(value.toString().toStdString());
    }
}

QString guardedScript(const QString& script) {
    // The line breaks keep a trailing // comment in the script from swallowing the brace. Passing
    // both arguments in one arg() call leaves a "%2" inside the script untouched.
    return QStringLiteral("try {\n%1\n} catch (e) { ({\"%2\": String(e && e.stack ? e.stack : e)}) }")
        .arg(script, kErrorMarker);
}

ScriptEvaluation::ScriptEvaluation(QObject* page, Runner run, QString script, std::chrono::milliseconds limit)
    : m_page(page), m_run(std::move(run)), m_script(std::move(script)), m_limit(limit) {
}

ScriptEvaluation evaluateScript(GameView* view, QString script, std::chrono::milliseconds limit) {
    return view ? view->evaluateScript(std::move(script), limit) : ScriptEvaluation();
}

void ScriptEvaluation::await_suspend(std::coroutine_handle<> handle) {
    auto pending = std::make_shared<PendingEvaluation>();
    pending->handle = handle;
    pending->raw = &m_raw;
    pending->released = &m_released;
    pending->timedOut = &m_timedOut;
    // Connected before the script runs, so that finish() has a connection to drop even if the
    // answer comes at once.
    pending->destroyedConnection = QObject::connect(m_page.data(), &QObject::destroyed,
                                                    [pending] { pending->finish(QVariant(), true); });
    m_run(guardedScript(m_script), [pending](const QVariant& value) { pending->finish(value, false); });
    QTimer::singleShot(m_limit, QCoreApplication::instance(),
                       [pending] { pending->finish(QVariant(), false, true); });
}

ScriptOutcome ScriptEvaluation::await_resume() {
    ScriptOutcome outcome;
    // A page that went away while the script was pending answers nothing.
    if (m_page.isNull() || m_released) return outcome;
    outcome.evaluated = true;
    if (m_timedOut) {
        outcome.timedOut = true;
        outcome.error = QStringLiteral("the page did not answer within %1 ms").arg(m_limit.count());
        return outcome;
    }
    if (m_raw.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = m_raw.toMap();
        // The marker must be the sole key; an object holding it among others counts as an ordinary
        // value.
        if (map.size() == 1 && map.contains(kErrorMarker)) {
            outcome.error = map.value(kErrorMarker).toString();
            // failed() looks only at the text, so a script that throws "" still needs one.
            if (outcome.error.isEmpty()) outcome.error = QStringLiteral("script error");
            return outcome;
        }
    }
    outcome.value = jsonFromScriptValue(m_raw);
    return outcome;
}
