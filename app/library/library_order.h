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

enum class SortOrder { Catalog, Name, RecentlyPlayed, MostPlayed };

// The ids kept in the UI state: "catalog", "name", "recent", "mostPlayed".
QString sortOrderId(SortOrder order);
std::optional<SortOrder> sortOrderFromId(const QString& id);
const QList<SortOrder>& sortOrders();

// `games` without the hidden ones, in `order`. Games never played come after the played ones in the
// two history orders. Names compare as the interface language sorts them.
QList<Game> arrange(QList<Game> games, SortOrder order, const TextSet& hidden,
                    const history::PlayHistory& played);

} // namespace library
