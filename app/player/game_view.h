#pragma once

#include "player/script_eval.h"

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
};
