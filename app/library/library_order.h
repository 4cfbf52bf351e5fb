#pragma once

// The order of the home grid and the games hidden from it. The catalog's own order is the default;
// the others read the play history. Ties keep the catalog's order.

#include "catalog/game_catalog.h"
#include "common/ordered_set.h"
#include "history/play_history.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace library {

enum class SortOrder { Catalog, Name, RecentlyPlayed, MostPlayed, RecentlyAdded };

// The ids kept in the UI state: "catalog", "name", "recent", "mostPlayed", "added" (an older program
// reads an id it does not know as the catalog's order).
QString sortOrderId(SortOrder order);
std::optional<SortOrder> sortOrderFromId(const QString& id);
const QList<SortOrder>& sortOrders();

// `games` without the hidden ones, in `order`. Games never played come after the played ones in the
// two history orders. Names compare as the interface language sorts them. "Recently added" puts the
// player's own games first, the newest first, then the catalog's in its order.
QList<Game> arrange(QList<Game> games, SortOrder order, const TextSet& hidden,
                    const history::PlayHistory& played);

} // namespace library
