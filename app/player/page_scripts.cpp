// Scripts the launcher runs on the game page: pause, resume and the media volume.

#include "player/game_view.h"
#include "player/script_eval.h"
#include "shell/home_controller.h"

#include <QDebug>

#include <stdexcept>

namespace {

// The window.__gamePaused flag lives in the page and makes a second pause do nothing, so the
// game's own function is not called twice. The first of gamePause, pauseGame and pause that exists
// is called; the two events are sent in either case, for pages that listen to them instead.
const QString kPauseScript =
    QStringLiteral("        (function() {\n"
                   "          if (window.__gamePaused) return;\n"
                   "          window.__gamePaused = true;\n"
                   "          if (typeof gamePause === 'function') gamePause();\n"
                   "          else if (typeof pauseGame === 'function') pauseGame();\n"
                   "          else if (typeof pause === 'function') pause();\n"
                   "          document.dispatchEvent(new Event('visibilitychange'));\n"
                   "          document.dispatchEvent(new Event('blur'));\n"
                   "        })();\n"
                   "      ");

// Mirror of kPauseScript: it acts only while the flag is set. A freshly loaded page has no flag,
// so a resume there calls nothing and sends no events.
const QString kResumeScript =
    QStringLiteral("        (function() {\n"
                   "          if (!window.__gamePaused) return;\n"
                   "          window.__gamePaused = false;\n"
                   "          if (typeof gameResume === 'function') gameResume();\n"
                   "          else if (typeof resumeGame === 'function') resumeGame();\n"
                   "          else if (typeof resume === 'function') resume();\n"
                   "          document.dispatchEvent(new Event('visibilitychange'));\n"
                   "          document.dispatchEvent(new Event('focus'));\n"
                   "        })();\n"
                   "      ");

// @V@ stands for the volume.
const QString kVolumeScript =
    QStringLiteral("        (function() {\n"
                   "          var videos = document.querySelectorAll('video');\n"
                   "          var audios = document.querySelectorAll('audio');\n"
                   "          videos.forEach(function(v) { v.volume = @V@; });\n"
                   "          audios.forEach(function(a) { a.volume = @V@; });\n"
                   "          if (window.HTMLAudioElement) {\n"
                   "            var originalPlay = HTMLAudioElement.prototype.play;\n"
                   "            HTMLAudioElement.prototype.play = function() {\n"
                   "              this.volume = @V@;\n"
                   "              return originalPlay.apply(this, arguments);\n"
                   "            };\n"
                   "          }\n"
                   "          if (window.HTMLVideoElement) {\n"
                   "            var originalPlayV = HTMLVideoElement.prototype.play;\n"
                   "            HTMLVideoElement.prototype.play = function() {\n"
                   "              this.volume = @V@;\n"
                   "              return originalPlayV.apply(this, arguments);\n"
                   "            };\n"
                   "          }\n"
                   "        })();\n"
                   "      ");

// A real as the scripts write it: shortest form, always with a digit after the point (1.0, 0.5).
QString decimalText(double value) {
    // The shortest form has the fewest digits that read back as the same double: 0.5 gives "0.5",
    // but 1 gives "1" and still needs its suffix.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Only plain whole numbers take the suffix. Text with an exponent, such as "1e-05", would be
    // broken by ".0", and the "n" test leaves "nan" and "inf" as they are.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
        !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

// Sets isGamePaused only after the page has run the script without an error, so the flag follows
// the page and not the request. From then on playSessionTick stops counting minutes.
QCoro::Task<> HomePageState::pauseWebView() {
    QPointer<HomePageState> self(this);
    if (!webViewController) co_return;
    const ScriptOutcome outcome = co_await evaluateScript(webViewController.data(), kPauseScript);
    // The object may have been deleted during the wait, so the guarded pointer is tested before
    // any member is touched. A script that was not evaluated changes nothing either.
    if (!self || !outcome.evaluated) co_return;
    if (outcome.failed()) {
        qDebug().noquote() << "[WebView] Pause error: " + outcome.error;
        co_return;
    }
    isGamePaused = true;
    setState();
    qDebug().noquote() << "[WebView] Game paused";
}

// Counterpart of pauseWebView, with the same checks after the wait. If the script fails, the game
// stays marked as paused and its minutes remain uncounted.
QCoro::Task<> HomePageState::resumeWebView() {
    QPointer<HomePageState> self(this);
    if (!webViewController) co_return;
    const ScriptOutcome outcome = co_await evaluateScript(webViewController.data(), kResumeScript);
    if (!self || !outcome.evaluated) co_return;
    if (outcome.failed()) {
        qDebug().noquote() << "[WebView] Resume error: " + outcome.error;
        co_return;
    }
    isGamePaused = false;
    setState();
    qDebug().noquote() << "[WebView] Game resumed";
}

// Reports a timeout in the log only, but throws when the script itself fails. No member is used
// after the wait, so this needs no guarded pointer, unlike pauseWebView and resumeWebView.
QCoro::Task<> HomePageState::setWebViewVolume(double volume) {
    if (!webViewController) co_return;
    // Works on a copy, because replace edits the string in place and the template must keep its
    // placeholders for the next call.
    QString script = kVolumeScript;
    script.replace(QStringLiteral("@V@"), decimalText(volume));
    const ScriptOutcome outcome = co_await evaluateScript(webViewController.data(), script);
    // A page too busy to answer is not an error of the script: the volume is simply not applied.
    if (outcome.timedOut) {
        qDebug().noquote() << "[WebView] Volume error: " + outcome.error;
        co_return;
    }
    // Thrown inside the coroutine, so the error reaches the code that awaits the task.
    if (outcome.failed()) throw std::runtime_error("[WebView] Volume error: " + outcome.error.toStdString());
}
