#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <coroutine>
#include <optional>

class QWebEnginePage;

// Outcome of one script evaluated in a page. A page released before (or while) the script ran gives
// neither a value nor an error: `evaluated` is false.
struct ScriptOutcome {
    bool evaluated = false;
    // JSON value of the script's last expression; absent when it was undefined or null.
    std::optional<nlohmann::ordered_json> value;
    // Text of an exception the script threw; empty when it ran through.
    QString error;

    bool failed() const { return !error.isEmpty(); }
};

// Converts a value handed back by the web engine into JSON (JS numbers stay reals unless integral
// and exactly representable).
std::optional<nlohmann::ordered_json> jsonFromScriptValue(const QVariant& value);

// The script text actually sent to the page: `script` unchanged inside a try block, so that its last
// expression still gives the result and a thrown exception comes back as a marked object.
QString guardedScript(const QString& script);

// Awaitable evaluation of `script` in `page`'s main world. Resumes the awaiting coroutine from the
// event loop, never from inside the engine's callback or the page's destruction.
class ScriptEvaluation {
public:
    ScriptEvaluation(QWebEnginePage* page, QString script);
    bool await_ready() const noexcept { return m_page.isNull(); }
    void await_suspend(std::coroutine_handle<> handle);
    ScriptOutcome await_resume();

private:
    QPointer<QWebEnginePage> m_page;
    QString m_script;
    QVariant m_raw;
    bool m_released = true;
};

inline ScriptEvaluation evaluateScript(QWebEnginePage* page, QString script) {
    return ScriptEvaluation(page, std::move(script));
}
