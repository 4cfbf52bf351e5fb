#pragma once

#include "common/ordered_set.h"

#include <QString>

#include <optional>

// Which main-frame navigations a game page may make. Online games go anywhere; a local game stays
// inside its own pages, and an outside web address needs the user's consent unless it was refused
// for good before.
enum class NavigationVerdict {
    Allow,
    // The page asked to close itself ("custom://close-settings").
    ClosePage,
    // Refused for good earlier: cancel without asking.
    Refuse,
    // Outside address: ask the user.
    Ask,
};

struct NavigationCheck {
    NavigationVerdict verdict = NavigationVerdict::Allow;
    // "url:" followed by the whole address; set for Refuse and Ask.
    QString deniedKey;
};

// The first three "/"-separated pieces of the page address ("https://host", or "file://" for a local
// page); "" when there is no address.
QString gamePagePrefix(const std::optional<QString>& gameUrl);

NavigationCheck checkNavigation(const QString& address, bool gameIsOnline,
                                const std::optional<QString>& gameUrl, const TextSet& deniedRequests);
