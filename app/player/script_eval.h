#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <coroutine>
#include <optional>

class QWebEnginePage;

// How long the program waits for a page to answer a script. A page stuck in a loop never answers;
// past this limit the evaluation ends with an error, so that no quit, back or collection hangs on it.
inline constexpr std::chrono::milliseconds kPageAnswerLimit{2000};

// Outcome of one script evaluated in a page. A page released before (or while) the script ran gives
// neither a value nor an error: `evaluated` is false. A page that did not answer in time gives an
// error and `timedOut`.
struct ScriptOutcome {
    bool evaluated = false;
    bool timedOut = false;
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

// Awaitable evaluation of `script` in `page`'s main world, answered within `limit`. Resumes the
// awaiting coroutine from the event loop, never from inside the engine's callback or the page's
// destruction.
class ScriptEvaluation {
public:
    ScriptEvaluation(QWebEnginePage* page, QString script, std::chrono::milliseconds limit);
    bool await_ready() const noexcept { return m_page.isNull(); }
    void await_suspend(std::coroutine_handle<> handle);
    ScriptOutcome await_resume();

private:
    QPointer<QWebEnginePage> m_page;
    QString m_script;
    std::chrono::milliseconds m_limit;
    QVariant m_raw;
    bool m_released = true;
    bool m_timedOut = false;
};

inline ScriptEvaluation evaluateScript(QWebEnginePage* page, QString script,
                                       std::chrono::milliseconds limit = kPageAnswerLimit) {
    return ScriptEvaluation(page, std::move(script), limit);
}
