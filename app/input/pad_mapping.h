#pragma once

// What a game controller does in a game page: which of the page's keys each button presses. A
// local game declares it beside its code (controls.json, member "pad": button name -> the page's
// KeyboardEvent.key; "pointer": true for a game played with the mouse; "readsPads": true for a page
// that reads controllers itself); any other page gets the default: the D-pad on the arrows, A on
// Space, B and Start on Enter.

#include "platform/game_controllers.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <array>
#include <optional>

using Json = nlohmann::ordered_json;

struct PadMapping {
    // The page's name of the key each button presses, by PadButton; "" presses nothing.
    std::array<QString, kPadButtonCount> keys{};
    // Played with the mouse: the right stick moves a pointer, and A and RT click where it is
    // unless they press a key.
    bool pointer = false;
    // The page reads the pads itself: no button presses a key (a press is never delivered twice).
    bool readsPads = false;

    const QString& key(PadButton button) const { return keys[size_t(button)]; }
    bool operator==(const PadMapping&) const = default;
};

namespace padmapping {

// The declaration's name of a button: "a", "lb", "start", "up"; "guide" for Guide.
QString buttonName(PadButton button);
std::optional<PadButton> buttonNamed(const QString& name);

PadMapping defaultMapping();
// The mapping a declaration gives (the default without one, or without a "pad" object). Keys the
// launcher cannot press, and Escape (its back key), are left out; Guide never presses a key.
PadMapping fromDeclaration(const std::optional<Json>& declaration);

// True when `button` clicks at the pointer in a game of `mapping`.
bool clicks(const PadMapping& mapping, PadButton button);

// The words of a legend in the language shown.
struct LegendTexts {
    QString click;     // what A or RT does in a pointer game
    QString dpad;      // the D-pad's name, before a direction: "D-pad↑  W"
    QString arrowKeys; // the arrow keys, when the D-pad presses them: "D-pad  Arrow keys"
};
// The legend of a mapping: one line per button that does something, "A  Space", in the order of
// the buttons, the D-pad on the four arrow keys as one line. Empty when the page reads the pads
// itself.
QStringList legendLines(const PadMapping& mapping, const LegendTexts& texts);

// The keys the user chose per game, kept in the store under "padMappings" as the JSON text of
// {gameId: {buttonName: key}}; "" makes a button press nothing. They lie over the declared mapping.
inline constexpr const char* kUserMappingsKey = "padMappings";
// The user's keys from their stored text; nothing when the text is no JSON object of objects whose
// members name buttons and hold texts (a save file carrying such a value is refused).
std::optional<Json> decodeUserMappings(const QString& text);
PadMapping withUserKeys(PadMapping mapping, const Json& userMappings, const QString& gameId);
// Sets the key of `button` for `gameId`; a key the launcher cannot press is not set.
void setUserKey(Json& userMappings, const QString& gameId, PadButton button, const QString& key);
// Drops the game's keys: its declared mapping shows again.
void clearUserKeys(Json& userMappings, const QString& gameId);

} // namespace padmapping
