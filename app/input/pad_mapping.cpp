/*
 * Builds the table of page keys that a controller's buttons press, and turns it into legend text.
 * fromDeclaration reads a game's JSON, withUserKeys lays the user's keys over the result, and
 * clicks and legendLines read the finished mapping. decodeUserMappings, setUserKey and
 * clearUserKeys work on the JSON that holds the user's choices, which the caller keeps. The name
 * and label tables are indexed by PadButton, so their order must match that enum.
 */
#include "input/pad_mapping.h"

#include "common/json_object.h"
#include "tools/key_names.h"

#include <algorithm>
#include <iterator>

namespace padmapping {

namespace {
// clang-format off
constexpr const char* kNames[kPadButtonCount] = {
    "a", "b", "x", "y", "back", "guide", "start", "lb", "rb", "lt", "rt", "up", "down", "left", "right",
};
// What the legend calls each button.
constexpr const char* kLabels[kPadButtonCount] = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LB", "RB", "LT", "RT", "↑", "↓", "←", "→",
};
// clang-format on
} // namespace

QString buttonName(PadButton button) {
    return QString::fromLatin1(kNames[int(button)]);
}

// The match is exact and case-sensitive: "lb" gives a button, "LB" gives nothing.
std::optional<PadButton> buttonNamed(const QString& name) {
    for (int b = 0; b < kPadButtonCount; ++b)
        if (name == QLatin1String(kNames[b])) return PadButton(b);
    return std::nullopt;
}

PadMapping defaultMapping() {
    PadMapping mapping;
    auto set = [&](PadButton b, const char* key) { mapping.keys[size_t(b)] = QString::fromUtf8(key); };
    set(PadButton::Up, "ArrowUp");
    set(PadButton::Down, "ArrowDown");
    set(PadButton::Left, "ArrowLeft");
    set(PadButton::Right, "ArrowRight");
    set(PadButton::A, " ");
    set(PadButton::B, "Enter");
    set(PadButton::Start, "Enter");
    return mapping;
}

PadMapping fromDeclaration(const std::optional<Json>& declaration) {
    if (!declaration || !declaration->is_object()) return defaultMapping();
    PadMapping mapping;
    // A flag counts only as a JSON boolean: "pointer": 1 or "true" reads as false. The type test
    // comes before get<bool>(), which throws on other types.
    const auto flag = [&](const char* name) {
        const auto found = declaration->find(name);
        return found != declaration->end() && found->is_boolean() && found->get<bool>();
    };
    mapping.pointer = flag("pointer");
    mapping.readsPads = flag("readsPads");
    const auto pad = declaration->find("pad");
    if (pad == declaration->end() || !pad->is_object()) {
        // A pointer game that names no keys still clicks; any other game gets the default keys.
        if (!mapping.pointer && !mapping.readsPads) {
            const PadMapping base = defaultMapping();
            mapping.keys = base.keys;
        }
    } else {
        // A "pad" object replaces the defaults instead of adding to them: {"a": "w"} leaves every
        // button but A without a key. A bad entry is skipped and the rest still count.
        for (const auto& [name, value] : pad->items()) {
            const auto button = buttonNamed(QString::fromStdString(name));
            if (!button || *button == PadButton::Guide || !value.is_string()) continue;
            const QString key = QString::fromStdString(value.get<std::string>());
            if (!keynames::keyPressFor(key)) continue;
            mapping.keys[size_t(*button)] = key;
        }
    }
    // Drops keys that a "pad" object gave beside "readsPads", so the flag wins over them.
    if (mapping.readsPads) mapping.keys = {};
    return mapping;
}

bool clicks(const PadMapping& mapping, PadButton button) {
    if (!mapping.pointer || mapping.readsPads) return false;
    // A key takes precedence over the click, so a button never does both. Giving A the key ""
    // makes it click again in a pointer game.
    return (button == PadButton::A || button == PadButton::RightTrigger) && mapping.key(button).isEmpty();
}

QStringList legendLines(const PadMapping& mapping, const LegendTexts& texts) {
    QStringList lines;
    if (mapping.readsPads) return lines;
    constexpr PadButton kDirections[] = {PadButton::Up, PadButton::Down, PadButton::Left, PadButton::Right};
    constexpr const char* kArrows[] = {"ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"};
    // The short form needs all four directions on their own arrows. With Up on "w" and the others
    // on arrows, each direction gets its own line.
    bool arrowsAsArrows = true;
    for (int i = 0; i < 4; ++i)
        arrowsAsArrows = arrowsAsArrows && mapping.key(kDirections[i]) == QLatin1String(kArrows[i]);
    for (int b = 0; b < kPadButtonCount; ++b) {
        const PadButton button = PadButton(b);
        const bool direction =
            std::find(std::begin(kDirections), std::end(kDirections), button) != std::end(kDirections);
        if (direction && arrowsAsArrows) {
            // The D-pad on the arrow keys: one line says it.
            if (button == PadButton::Up) lines << texts.dpad + QStringLiteral("  ") + texts.arrowKeys;
            continue;
        }
        QString what;
        if (clicks(mapping, button))
            what = texts.click;
        else if (!mapping.key(button).isEmpty())
            what = keynames::defaultLabel(mapping.key(button));
        if (what.isEmpty()) continue;
        const QString label = QString::fromUtf8(kLabels[b]);
        // The default mapping gives four lines: A, B, Start, then the D-pad, since the directions
        // come last in the button order.
        lines << (direction ? texts.dpad + label : label) + QStringLiteral("  ") + what;
    }
    return lines;
}

// One bad entry refuses the whole text, unlike withUserKeys, which skips it. Whether a key can be
// pressed is not tested here; withUserKeys does that when it applies the keys.
std::optional<Json> decodeUserMappings(const QString& text) {
    const auto parsed = parseJson(text.toStdString());
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const Json& json = *parsed;
    for (const auto& [gameId, keys] : json.items()) {
        if (!keys.is_object()) return std::nullopt;
        for (const auto& [name, key] : keys.items()) {
            const auto button = buttonNamed(QString::fromStdString(name));
            if (!button || *button == PadButton::Guide || !key.is_string()) return std::nullopt;
        }
    }
    return json;
}

// Takes the mapping by value and returns the changed copy. Buttons the user did not set keep their
// declared key.
PadMapping withUserKeys(PadMapping mapping, const Json& userMappings, const QString& gameId) {
    if (mapping.readsPads || !userMappings.is_object()) return mapping;
    const auto game = userMappings.find(gameId.toStdString());
    if (game == userMappings.end() || !game->is_object()) return mapping;
    for (const auto& [name, value] : game->items()) {
        const auto button = buttonNamed(QString::fromStdString(name));
        if (!button || *button == PadButton::Guide || !value.is_string()) continue;
        const QString key = QString::fromStdString(value.get<std::string>());
        // An empty key is let through on purpose, as it overrides a declared one: {"b": ""} over
        // the default mapping takes Enter off B.
        if (key.isEmpty() || keynames::keyPressFor(key)) mapping.keys[size_t(*button)] = key;
    }
    return mapping;
}

void setUserKey(Json& userMappings, const QString& gameId, PadButton button, const QString& key) {
    if (button == PadButton::Guide || (!key.isEmpty() && !keynames::keyPressFor(key))) return;
    // Indexing by name throws on JSON that is neither an object nor null, so such a value is
    // replaced first, here and for the game's own entry.
    if (!userMappings.is_object()) userMappings = Json::object();
    Json& game = userMappings[gameId.toStdString()];
    if (!game.is_object()) game = Json::object();
    game[buttonName(button).toStdString()] = key.toStdString();
}

void clearUserKeys(Json& userMappings, const QString& gameId) {
    // Erasing a game that has no entry does nothing.
    if (userMappings.is_object()) userMappings.erase(gameId.toStdString());
}

} // namespace padmapping
