#pragma once

#include "player/script_eval.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <chrono>
#include <optional>

// The player's seam: a game page as the launcher drives it. The real one, GameWebView, embeds the
// web engine and lives in the game-view module (player/web/), loaded when a game first needs it;
// the launcher knows a game page only through this class.
//
// Identity: a view belongs to one game id (key "game_webview_<id>", also its object name). The body
// keeps a view while the key stays the same and builds a new one for a different game.
class GameView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    static QString keyFor(const std::optional<QString>& gameId) {
        return QStringLiteral("game_webview_") + gameId.value_or(QStringLiteral("unknown"));
    }
    QString key() const { return objectName(); }

    virtual bool canGoBack() const = 0;
    // One step back in the page's own history.
    virtual void goBack() = 0;
    virtual bool isLoadingCoverShown() const = 0;
    // `script` on the page (see ScriptEvaluation); a page released meanwhile evaluates nothing.
    virtual ScriptEvaluation evaluateScript(QString script, std::chrono::milliseconds limit) = 0;

    // What the game tools do with the page.
    // Zoom of the page, 1.0 for 100 %.
    virtual void setZoom(double factor) = 0;
    virtual double zoom() const = 0;
    // Silences the page's audio without touching its volume.
    virtual void setMuted(bool muted) = 0;
    // The page's picture as it shows now (device pixels).
    virtual QImage grabPicture() = 0;
    // Loads the page again; its storage is collected before and written back after, as at an open.
    virtual void reloadPage() = 0;
    // Presses (`down`) or releases a key in the page, as the keyboard would; `domKey` is the
    // page's name of the key ("ArrowLeft", " ", "a"). False for a name the view cannot send.
    virtual bool sendKey(const QString& domKey, bool down) = 0;
    // Leaves the full screen the page asked for (a game's own full-screen button).
    virtual void exitPageFullScreen() = 0;

Q_SIGNALS:
    // The page asked to enter (`on`) or leave its full screen.
    void pageFullScreenRequested(bool on);
    // Ctrl + wheel over the page: `steps` zoom steps in (> 0) or out.
    void zoomWheel(int steps);
};
