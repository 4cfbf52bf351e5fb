#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <coroutine>
#include <functional>
#include <optional>

class GameView;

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

// Awaitable evaluation of `script` in a page's main world, answered within `limit`. Resumes the
// awaiting coroutine from the event loop, never from inside the engine's callback or the page's
// destruction. The page is known only as the object whose destruction releases the evaluation and
// the way to run a script on it (the game view passes its web page), so the launcher awaits page
// scripts without linking the web engine.
class ScriptEvaluation {
public:
    using Runner = std::function<void(const QString& script, std::function<void(const QVariant&)> answer)>;
    // No page: ready at once, evaluating nothing.
    ScriptEvaluation() = default;
    ScriptEvaluation(QObject* page, Runner run, QString script, std::chrono::milliseconds limit);
    bool await_ready() const noexcept { return m_page.isNull(); }
    void await_suspend(std::coroutine_handle<> handle);
    ScriptOutcome await_resume();

private:
    QPointer<QObject> m_page;
    Runner m_run;
    QString m_script;
    std::chrono::milliseconds m_limit{0};
    QVariant m_raw;
    bool m_released = true;
    bool m_timedOut = false;
};

// The script on the page of `view`; with no view, an evaluation that evaluates nothing.
ScriptEvaluation evaluateScript(GameView* view, QString script, std::chrono::milliseconds limit = kPageAnswerLimit);
