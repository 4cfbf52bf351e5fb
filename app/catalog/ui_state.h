#pragma once

// The home screen's remembered place: the filter, the search text, the watch layout and the game that
// was opened last with the grid position it was opened from. Stored as one JSON document under
// "uiState"; this file only turns the fields into that document and back.

#include "common/ordered_set.h"

#include <QString>

#include <optional>

inline constexpr auto kUiStateKey = "uiState";

struct UiState {
    std::optional<QString> lastGameId;
    qint64 lastGameIndex = 0;
    double lastScrollOffset = 0.0;
    QString lastCategory;
    TextSet lastSelectedCategories;
    QString currentCategory;
    TextSet selectedCategories;
    bool isMultiCategoryMode = false;
    QString searchQuery;
    bool isWatchMode = false;
    bool isTabletMode = false;
    // The library (library/): the grid's order and the games hidden from it.
    QString librarySort = QStringLiteral("catalog");
    TextSet hiddenGames;
};

// The document as compact JSON text, members in their fixed order.
QString encodeUiState(const UiState& state);

struct UiStateDecodeResult {
    // The document asks for the watch layout ("isWatchMode": true). The stored flag is not copied
    // into `state`: the caller switches the layout itself once the home screen is up.
    bool watchModeRequested = false;
    // Set when the text is not a JSON object or a member has the wrong type. Members read before the
    // faulty one have already been written into `state`; the rest are left alone.
    std::optional<QString> error;
};

// Reads `text` into `state` member by member; absent and null members leave their field alone.
// "isTabletMode" is never read back (the device check decides it).
UiStateDecodeResult decodeUiState(const QString& text, UiState& state);
