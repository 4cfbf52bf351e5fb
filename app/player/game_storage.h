#pragma once

#include <QStringList>

class HomePageState;

// The cached storage of `gameIds` (every game's, with `allGames`) was replaced by an import or
// emptied by a reset: each game takes the cached copy over its own storage at its next load (see
// HomePageState::restoreLocalStorage), the open game at once.
void replaceGamesStorage(HomePageState& state, const QStringList& gameIds, bool allGames = false);
