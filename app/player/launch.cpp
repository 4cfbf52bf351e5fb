/*
 * Moves the controller into and out of a running game by setting its fields and then calling
 * setState(). Opening turns the game's record into an address, the web one or a file URI. Back
 * undoes one step per call, and leaving a game waits for its storage first.
 */
#include "shell/home_controller.h"

#include "catalog/game_paths.h"
#include "common/detached_task.h"
#include "player/game_view.h"
#include "shell/app_paths.h"

#include <QDebug>
#include <QFileInfo>

void HomePageState::openGame(const Game& game) {
    playClickSound();
    captureUiStateForGame(game.id);
    addToRecent(game.id);
    launchGame(game);
}

void HomePageState::launchGame(const Game& game) {
    QString address;
    if (game.isOnline) {
        address = game.url;
    } else {
        const PathStyle style = nativePathStyle();
        const QString path = localGamePagePath(getGameDir(), game.url, style);
        qDebug().noquote() << "[GameOpen] Desktop path: " + path;
        address = fileUriFromPath(path, style);
        // A games folder may lack some pages. The game still opens, and the view's load-error
        // notice names the missing file.
        if (!QFileInfo::exists(path)) qWarning().noquote() << "[GameOpen] Page not found: " + path;
    }
    qDebug().noquote() << "[GameOpen] Final URL: " + address;
    // The fields are all set before setState(), so nothing it triggers meets a half-changed game.
    isPlaying = true;
    isGameLoading = true;
    currentGameUrl = address;
    currentGameId = game.id;
    m_controlsDeclaration.reset();
    isGamePaused = false;
    setState();
    startPlaySession();
}

void HomePageState::handleBack() {
    if (isPlaying) {
        if (webViewCanGoBack && webViewController) {
            webViewController->goBack();
            return;
        }
        // The page's unsaved web storage is collected before the page goes.
        startTask([](QPointer<HomePageState> self) -> QCoro::Task<> {
            if (!self) co_return;
            co_await self->flushGameStorage();
            // Back can be pressed again during the wait, which starts a second task; whichever
            // finishes first closes the game, and the other stops here.
            if (!self || !self->isPlaying) co_return;
            self->isPlaying = false;
            self->currentGameUrl.reset();
            self->setState();
            self->restoreScrollPosition();
            self->stopPlaySession();
        }(this));
        return;
    }
    // Outside a game, a search goes first, then the categories: with both set, the third press
    // shows the exit dialog.
    if (!searchQuery.isEmpty()) {
        searchQuery.clear();
        setState();
        return;
    }
    if (currentCategory.isEmpty() && selectedCategories.isEmpty()) {
        showExitConfirmDialog();
        return;
    }
    currentCategory.clear();
    selectedCategories.clear();
    setState();
}
