#pragma once

#include "common/ordered_set.h"

#include <QList>
#include <QString>

#include <optional>

// One entry of the built-in game collection (immutable: the catalog is a constant), or one of the
// player's own games, which follow the catalog.
struct Game {
    // The Chinese name: the one logs and stored values use.
    QString name;
    // Online: the web address, opened unchanged. Local: the page path below games/, with "/".
    QString url;
    // "online" for every online game; otherwise one of the local categories.
    QString category;
    bool isOnline = false;
    QString id;
    // Icon file relative to the program folder, with "/"; absent for online games.
    std::optional<QString> icon;
    // "online_single", "online_platform" or "online_retro"; absent for local games.
    std::optional<QString> subCategory;
    // The name shown to English readers.
    QString englishName;
    // One of the player's own games (owngames/): `url` is its full address and `icon` an absolute
    // path.
    bool isAdded = false;
    // When an added game was added, in seconds since 1970 UTC; 0 for the catalog's.
    qint64 addedAt = 0;

    // The name to show in the current interface language.
    QString displayName() const;

    bool operator==(const Game&) const = default;
};

// One entry of the category selector. `id` "" stands for all games; `label` is its text in the
// current interface language.
struct CategoryInfo {
    QString id;
    QString label;
    std::optional<QString> parent;
};

// The 117 games in home-grid order: 39 online games first, then the 78 local ones.
const QList<Game>& gameCatalog();
// The 12 categories: "" and the eight top-level ids, then the three online sub-categories, labelled
// in the current interface language.
QList<CategoryInfo> categoryList();
// The same, with the "mygames" chip after the local categories or without it.
QList<CategoryInfo> categoryList(bool withOwnGames);

// The player's own games, in the order they follow the catalog (owngames/ sets them whenever its
// list changes). The categories show the "mygames" chip while there are any.
void setAddedGameEntries(QList<Game> games);
const QList<Game>& addedGameEntries();

// First catalog entry with that id, else the added game with it; absent when none has it.
const Game* findGameById(const QString& id);

// The filter fields of the home screen that decide which games the grid shows.
struct CatalogFilter {
    bool isMultiCategoryMode = false;
    TextSet selectedCategories;
    QString currentCategory;
    QString searchQuery;
};

bool passesCategoryTest(const Game& game, const CatalogFilter& filter);
// A query matches the name in either language, ignoring case.
bool passesNameTest(const Game& game, const QString& searchQuery);
// The catalog entries passing both tests, in catalog order, then the added games passing them.
QList<Game> filterGames(const CatalogFilter& filter);

// Number of grid columns for a window width (logical pixels).
int gridColumnCount(double windowWidth);
