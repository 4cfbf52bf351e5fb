/*
 * Answers the home page from its state: the games to show, filtered by category and search and
 * then arranged, their icon paths, and a random pick from that same list.
 */
#include "library/library_order.h"
#include "shell/home_controller.h"

#include "catalog/game_paths.h"
#include "shell/app_paths.h"

#include <random>

QList<Game> HomePageState::filteredGames() const {
    const auto order = library::sortOrderFromId(librarySort).value_or(library::SortOrder::Catalog);
    return library::arrange(
        filterGames(CatalogFilter{isMultiCategoryMode, selectedCategories, currentCategory, searchQuery}),
        order, hiddenGames, playHistory);
}

QString HomePageState::gameIconPath(const Game& game) const {
    return gameIconPathFor(game, getGameDir(), nativePathStyle());
}

void HomePageState::openRandomGame() {
    const QList<Game> games = filteredGames();
    // Has to leave before the distribution is built: an empty list would give it the range 0 to
    // -1.
    if (games.isEmpty()) return;
    std::random_device seed;
    std::mt19937 generator(seed());
    std::uniform_int_distribution<qsizetype> pick(0, games.size() - 1);
    openGame(games[pick(generator)]);
}
