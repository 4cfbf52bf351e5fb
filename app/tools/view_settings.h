#pragma once

// Per-game view settings of the game tools: the page zoom and whether the game's sound is muted,
// kept in one store key as a JSON object by game id: {"game_10": {"zoom": 1.25, "muted": true}}.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

using Json = nlohmann::ordered_json;

namespace viewsettings {

inline constexpr double kMinZoom = 0.25;
inline constexpr double kMaxZoom = 3.0;

struct GameViewSetting {
    double zoom = 1.0;
    bool muted = false;
    bool operator==(const GameViewSetting&) const = default;
};

// The stored object: entries that are not objects are dropped, a zoom out of range or not a number
// falls back to 100 %, a muted flag that is not a bool to false. Nothing when the text is not an
// object at all (the caller then starts empty and writes the key afresh).
std::optional<Json> decode(const QString& text);

// The setting of `gameId` in a decoded object; the defaults when it has none.
GameViewSetting settingFor(const Json& settings, const QString& gameId);
// Stores `setting` for `gameId`; a game back at the defaults loses its entry.
void setSettingFor(Json& settings, const QString& gameId, const GameViewSetting& setting);

// The zoom one step in (`direction` > 0) or out from `zoom`, on the steps a browser offers;
// stays within kMinZoom … kMaxZoom.
double stepZoom(double zoom, int direction);
double clampZoom(double zoom);
// "125 %".
QString zoomPercentText(double zoom);

} // namespace viewsettings
