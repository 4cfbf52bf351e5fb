#include "player/script_eval.h"

#include <QCoreApplication>
#include <QWebEnginePage>

#include <cmath>
#include <memory>

namespace {
const QString kErrorMarker = QStringLiteral("__mosslightScriptError");

// Shared between the engine's callback and the page's destroyed() connection: whichever comes
// first finishes the evaluation; the other finds it done.
struct PendingEvaluation {
    std::coroutine_handle<> handle;
    QVariant* raw = nullptr;
    bool* released = nullptr;
    bool done = false;
    QMetaObject::Connection destroyedConnection;

    void finish(const QVariant& value, bool pageReleased) {
        if (done) return;
        done = true;
        QObject::disconnect(destroyedConnection);
        *raw = value;
        *released = pageReleased;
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
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9007199254740992.0)
            return Json(static_cast<qint64>(d));
        return Json(d);
    }
    case QMetaType::QString:
        return Json(value.toString().toStdString());
    case QMetaType::QVariantList: {
        Json array = Json::array();
        for (const QVariant& item : value.toList())
            array.push_back(jsonFromScriptValue(item).value_or(Json()));
        return array;
    }
    case QMetaType::QVariantMap: {
        Json object = Json::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object[it.key().toStdString()] = jsonFromScriptValue(it.value()).value_or(Json());
        return object;
    }
    default:
        return Json(value.toString().toStdString());
    }
}

QString guardedScript(const QString& script) {
    return QStringLiteral("try {\n%1\n} catch (e) { ({\"%2\": String(e && e.stack ? e.stack : e)}) }")
        .arg(script, kErrorMarker);
}

ScriptEvaluation::ScriptEvaluation(QWebEnginePage* page, QString script)
    : m_page(page), m_script(std::move(script)) {
}

void ScriptEvaluation::await_suspend(std::coroutine_handle<> handle) {
    auto pending = std::make_shared<PendingEvaluation>();
    pending->handle = handle;
    pending->raw = &m_raw;
    pending->released = &m_released;
    pending->destroyedConnection = QObject::connect(m_page.data(), &QObject::destroyed,
                                                    [pending] { pending->finish(QVariant(), true); });
    m_page->runJavaScript(guardedScript(m_script),
                          [pending](const QVariant& value) { pending->finish(value, false); });
}

ScriptOutcome ScriptEvaluation::await_resume() {
    ScriptOutcome outcome;
    // A page that went away while the script was pending answers nothing.
    if (m_page.isNull() || m_released) return outcome;
    outcome.evaluated = true;
    if (m_raw.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = m_raw.toMap();
        if (map.size() == 1 && map.contains(kErrorMarker)) {
            outcome.error = map.value(kErrorMarker).toString();
            if (outcome.error.isEmpty()) outcome.error = QStringLiteral("script error");
            return outcome;
        }
    }
    outcome.value = jsonFromScriptValue(m_raw);
    return outcome;
}
