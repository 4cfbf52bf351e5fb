#pragma once

// The on-screen keys of a game: the layout the user made (kept in the "virtualKeys" list, one
// object per key: {"gameId", "key", "label", "x", "y", "size"}), else the default the game pack
// declares beside each local game (its controls.json, member "touch"), else a default for any page
// (arrows, Space and Enter). Positions are fractions of the game view: x and y the key's centre,
// size its diameter as a part of the view's shorter side.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

using Json = nlohmann::ordered_json;

struct TouchKey {
    QString key;   // the page's name of the key it presses
    QString label; // in the current language
    double x = 0.5;
    double y = 0.5;
    double size = 0.14;
    bool operator==(const TouchKey&) const = default;
};

namespace gamecontrols {

inline constexpr double kMinKeySize = 0.06;
inline constexpr double kMaxKeySize = 0.35;

// The declaration file of the local game whose page is `pagePath`: nothing when it is missing or
// not a JSON object.
std::optional<Json> readDeclaration(const QString& pagePath);

// Keys of a "touch" array (or of the virtualKeys entries of one game); entries that are not
// objects, name no key the launcher can press or lack a position are skipped, positions are kept
// inside the view and sizes within their bounds. `language` picks a label given in both.
std::vector<TouchKey> parseKeys(const Json& array, const QString& language);
// Arrows at the bottom left, Space and Enter at the bottom right.
std::vector<TouchKey> genericKeys();

// The keys the user laid out for `gameId` in `virtualKeys`; empty when there are none.
std::vector<TouchKey> userKeys(const Json& virtualKeys, const QString& gameId, const QString& language);
// The layout that shows for a game: the user's, else the declared default, else genericKeys().
std::vector<TouchKey> keysFor(const Json& virtualKeys, const QString& gameId,
                              const std::optional<Json>& declaration, const QString& language);
// Replaces the entries of `gameId` in `virtualKeys` by `keys` (placed where the game's first entry
// was, or at the end); entries of other games and entries of other shapes stay as they are.
// An empty `keys` removes the game's layout: its default shows again.
void storeKeys(Json& virtualKeys, const QString& gameId, const std::vector<TouchKey>& keys);

} // namespace gamecontrols
