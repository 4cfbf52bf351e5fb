#include "shell/home_controller.h"

#include "catalog/game_paths.h"
#include "shell/app_paths.h"

#include <QDebug>

void HomePageState::openGame(const Game& game) {
    const QList<Game> shown = filteredGames();
    qsizetype index = -1;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i].id == game.id) {
            index = i;
            break;
        }
    }
    lastGameId = game.id;
    lastCategory = currentCategory;
    lastSelectedCategories = selectedCategories;
    if (isWatchMode && index >= 0)
        lastGameIndex = index;
    else if (gridScrollController && gridScrollController->hasClients)
        lastScrollOffset = gridScrollController->offset;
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
    }
    qDebug().noquote() << "[GameOpen] Final URL: " + address;
    isPlaying = true;
    isGameLoading = true;
    currentGameUrl = address;
    currentGameId = game.id;
    isGamePaused = false;
    setState();
}

void HomePageState::handleBack() {
    if (isPlaying) {
        isPlaying = false;
        currentGameUrl.reset();
        setState();
        return;
    }
    if (!searchQuery.isEmpty()) {
        searchQuery.clear();
        setState();
        return;
    }
    if (currentCategory.isEmpty() && selectedCategories.isEmpty()) return;
    currentCategory.clear();
    selectedCategories.clear();
    setState();
}
