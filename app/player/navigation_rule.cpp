/*
 * Sorts an address into allow, close, refuse or ask by tests in a fixed order, where the first
 * match decides. The close address comes before the online test, so online games can use it too.
 */
#include "player/navigation_rule.h"

QString gamePagePrefix(const std::optional<QString>& gameUrl) {
    if (!gameUrl) return QString();
    return gameUrl->split(QLatin1Char('/')).mid(0, 3).join(QLatin1Char('/'));
}

NavigationCheck checkNavigation(const QString& address, bool gameIsOnline,
                                const std::optional<QString>& gameUrl, const TextSet& deniedRequests) {
    if (address.contains(QLatin1String("custom://close-settings"))) return {NavigationVerdict::ClosePage, {}};
    if (gameIsOnline) return {NavigationVerdict::Allow, {}};
    if (!address.startsWith(QLatin1String("http://")) && !address.startsWith(QLatin1String("https://")))
        return {NavigationVerdict::Allow, {}};
    // The prefix must begin the address: an outside address that merely mentions it is still outside.
    const QString prefix = gamePagePrefix(gameUrl);
    if (address.startsWith(prefix)) return {NavigationVerdict::Allow, {}};
    const QString key = QStringLiteral("url:") + address;
    if (deniedRequests.contains(key)) return {NavigationVerdict::Refuse, key};
    return {NavigationVerdict::Ask, key};
}
