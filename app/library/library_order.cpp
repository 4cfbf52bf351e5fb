/*
 * Turns the home grid's sort orders into saved ids and back, and applies an order to a list of
 * games. The list returned by sortOrders() is what both the reverse lookup and the menu walk
 * through, so a new order has to be added there as well as to the switches. Arranging filters out
 * the hidden games first and then sorts stably.
 */
#include "library/library_order.h"

#include "shell/app_locale.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace library {

QString sortOrderId(SortOrder order) {
    switch (order) {
    case SortOrder::Catalog:
        return QStringLiteral("catalog");
    case SortOrder::Name:
        return QStringLiteral("name");
    case SortOrder::RecentlyPlayed:
        return QStringLiteral("recent");
    case SortOrder::MostPlayed:
        return QStringLiteral("mostPlayed");
    case SortOrder::RecentlyAdded:
        return QStringLiteral("added");
    }
    return QStringLiteral("catalog");
}

// Compares the id with those of the listed orders: "recent" gives RecentlyPlayed, while a misspelt
// or empty id gives nullopt, which callers must handle.
std::optional<SortOrder> sortOrderFromId(const QString& id) {
    for (SortOrder order : sortOrders())
        if (sortOrderId(order) == id) return order;
    return std::nullopt;
}

const QList<SortOrder>& sortOrders() {
    static const QList<SortOrder> orders{SortOrder::Catalog, SortOrder::Name, SortOrder::RecentlyPlayed,
                                         SortOrder::MostPlayed, SortOrder::RecentlyAdded};
    return orders;
}

QList<Game> arrange(QList<Game> games, SortOrder order, const TextSet& hidden,
                    const history::PlayHistory& played) {
    // The list came in by value, so removing and sorting here leaves the caller's games untouched.
    if (!hidden.isEmpty()) games.removeIf([&](const Game& game) { return hidden.contains(game.id); });
    switch (order) {
    case SortOrder::Catalog:
        break;
    case SortOrder::Name: {
        QCollator collator(QLocale(AppLocale::currentLanguage == QLatin1String("en")
                                       ? QStringLiteral("en_US")
                                       : QStringLiteral("zh_CN")));
        // Numeric mode compares runs of digits as numbers, so "Level 2" comes before "Level 10".
        collator.setNumericMode(true);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(games.begin(), games.end(), [&](const Game& a, const Game& b) {
            return collator.compare(a.displayName(), b.displayName()) < 0;
        });
        break;
    }
    case SortOrder::RecentlyPlayed:
    case SortOrder::MostPlayed: {
        const QHash<QString, qint64> key =
            order == SortOrder::MostPlayed ? played.activeByGame() : played.lastPlayedByGame();
        // Never played: after every played game.
        const auto of = [&](const Game& game) { return key.value(game.id, -1); };
        // Larger keys come first. Games with keys 500, none and 20 end up as 500, 20, -1, and the
        // stable sort leaves those that share -1 in the order they came in.
        std::stable_sort(games.begin(), games.end(),
                         [&](const Game& a, const Game& b) { return of(a) > of(b); });
        break;
    }
    case SortOrder::RecentlyAdded: {
        // The catalog's games count as added before any of the player's.
        const auto of = [](const Game& game) { return game.isAdded ? game.addedAt : qint64(-1); };
        std::stable_sort(games.begin(), games.end(),
                         [&](const Game& a, const Game& b) { return of(a) > of(b); });
        break;
    }
    }
    return games;
}

} // namespace library
