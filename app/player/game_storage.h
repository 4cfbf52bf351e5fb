#pragma once

#include <QStringList>

class HomePageState;

// The cached storage of `gameIds` (every game's, with `allGames`) was replaced by an import or
// emptied by a reset: each game takes the cached copy over its own storage at its next load (see
// HomePageState::restoreLocalStorage), the open game at once.
void replaceGamesStorage(HomePageState& state, const QStringList& gameIds, bool allGames = false);

// The hook that tells a collection the page's storage changed (setItem, removeItem, clear set a
// flag the collection reads and clears). A game view puts it into every page as its document is
// created, before the page's own scripts run, so that writes made while the page loads count too;
// injecting it again into a page that has it does nothing.
QString autoSaveHookScript();
