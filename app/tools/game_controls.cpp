/*
 * Turns JSON lists into touch key layouts and back, without keeping any state between calls.
 * keysFor() picks the layout to show; the user's entries and the declared ones both pass through
 * parseKeys(), so they meet the same checks. storeKeys() writes entries in the form that
 * userKeys() reads back. The declaration is read separately by readDeclaration() and handed in by
 * the caller.
 */
#include "tools/game_controls.h"

#include "common/json_object.h"
#include "tools/key_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace gamecontrols {

namespace {
constexpr const char* kGameId = "gameId";

// Gives nothing for a missing member, another JSON type or a value that is not finite, so the
// clamps in parseKeys() never see a NaN.
std::optional<double> number(const Json& entry, const char* name) {
    const auto it = entry.find(name);
    if (it == entry.end() || !it->is_number()) return std::nullopt;
    const double value = it->get<double>();
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// A plain string is used as it is, in whatever language. An object is tried in the current
// language, then English, then Chinese: with "zh" asked for and only {"en": "Jump"} given, the
// label is "Jump". Anything else falls back to the key's default label.
QString labelOf(const Json& entry, const QString& key, const QString& language) {
    const auto it = entry.find("label");
    if (it != entry.end()) {
        if (it->is_string()) return QString::fromStdString(it->get<std::string>());
        if (it->is_object()) {
            for (const std::string& lang : {language.toStdString(), std::string("en"), std::string("zh")}) {
                const auto text = it->find(lang);
                if (text != it->end() && text->is_string())
                    return QString::fromStdString(text->get<std::string>());
            }
        }
    }
    return keynames::defaultLabel(key);
}

// The label is written as one plain string, so a stored layout keeps its wording when the language
// changes later.
Json entryOf(const QString& gameId, const TouchKey& key) {
    Json entry = Json::object();
    entry[kGameId] = gameId.toStdString();
    entry["key"] = key.key.toStdString();
    entry["label"] = key.label.toStdString();
    entry["x"] = key.x;
    entry["y"] = key.y;
    entry["size"] = key.size;
    return entry;
}

// Entries without a string id belong to no game, which is why storeKeys() carries them over
// untouched.
bool belongsTo(const Json& entry, const std::string& gameId) {
    if (!entry.is_object()) return false;
    const auto id = entry.find(kGameId);
    return id != entry.end() && id->is_string() && id->get<std::string>() == gameId;
}
} // namespace

std::optional<Json> readDeclaration(const QString& pagePath) {
    QFile file(QFileInfo(pagePath).dir().filePath(QStringLiteral("controls.json")));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // A declaration is a few hundred bytes; anything far larger is not one.
    if (file.size() > 256 * 1024) return std::nullopt;
    auto json = parseJson(file.readAll().toStdString());
    if (!json || !json->is_object()) return std::nullopt;
    return json;
}

std::vector<TouchKey> parseKeys(const Json& array, const QString& language) {
    std::vector<TouchKey> keys;
    if (!array.is_array()) return keys;
    for (const Json& entry : array) {
        if (!entry.is_object()) continue;
        const auto name = entry.find("key");
        if (name == entry.end() || !name->is_string()) continue;
        const QString key = QString::fromStdString(name->get<std::string>());
        if (!keynames::keyPressFor(key)) continue;
        const auto x = number(entry, "x");
        const auto y = number(entry, "y");
        if (!x || !y) continue;
        TouchKey touch;
        touch.key = key;
        touch.label = labelOf(entry, key, language);
        touch.x = std::clamp(*x, 0.0, 1.0);
        touch.y = std::clamp(*y, 0.0, 1.0);
        // Unlike x and y, the size may be missing and then becomes 0.14. A given size of 0.5 is
        // cut to 0.35, and 0.01 is raised to 0.06.
        touch.size = std::clamp(number(entry, "size").value_or(0.14), kMinKeySize, kMaxKeySize);
        keys.push_back(std::move(touch));
    }
    return keys;
}

// The arrows form a cross around x = 0.12: left and right stand 0.07 to either side, at 0.05 and
// 0.19.
std::vector<TouchKey> genericKeys() {
    return {
        {QStringLiteral("ArrowUp"), QStringLiteral("↑"), 0.12, 0.66, 0.13},
        {QStringLiteral("ArrowLeft"), QStringLiteral("←"), 0.05, 0.82, 0.13},
        {QStringLiteral("ArrowDown"), QStringLiteral("↓"), 0.12, 0.9, 0.13},
        {QStringLiteral("ArrowRight"), QStringLiteral("→"), 0.19, 0.82, 0.13},
        {QStringLiteral(" "), keynames::defaultLabel(QStringLiteral(" ")), 0.9, 0.84, 0.17},
        {QStringLiteral("Enter"), keynames::defaultLabel(QStringLiteral("Enter")), 0.78, 0.88, 0.13},
    };
}

// The result is also empty when the game has entries but none of them parses; keysFor() then
// treats the game as having no user layout.
std::vector<TouchKey> userKeys(const Json& virtualKeys, const QString& gameId, const QString& language) {
    if (!virtualKeys.is_array()) return {};
    const std::string id = gameId.toStdString();
    Json mine = Json::array();
    for (const Json& entry : virtualKeys)
        if (belongsTo(entry, id)) mine.push_back(entry);
    return parseKeys(mine, language);
}

// An empty user layout falls through to the next source, but a declared "touch" array is final
// even if it yields no keys. A declaration without such an array leads to the generic keys.
std::vector<TouchKey> keysFor(const Json& virtualKeys, const QString& gameId,
                              const std::optional<Json>& declaration, const QString& language) {
    if (auto keys = userKeys(virtualKeys, gameId, language); !keys.empty()) return keys;
    if (declaration) {
        const auto touch = declaration->find("touch");
        if (touch != declaration->end() && touch->is_array()) {
            // A game that declares no keys (played by pointer alone) shows none.
            return parseKeys(*touch, language);
        }
    }
    return genericKeys();
}

// Builds a new list in one pass. With entries A1, B1, A2 and one new key A3 for game A, the result
// is A3, B1: the first match is replaced by the whole layout and later matches are dropped.
void storeKeys(Json& virtualKeys, const QString& gameId, const std::vector<TouchKey>& keys) {
    if (!virtualKeys.is_array()) virtualKeys = Json::array();
    const std::string id = gameId.toStdString();
    Json result = Json::array();
    bool placed = false;
    for (Json& entry : virtualKeys) {
        if (!belongsTo(entry, id)) {
            result.push_back(std::move(entry));
            continue;
        }
        if (placed) continue;
        // Set even when keys is empty, so the old entries simply vanish and the append after the
        // loop has nothing to add.
        placed = true;
        for (const TouchKey& key : keys)
            result.push_back(entryOf(gameId, key));
    }
    if (!placed)
        for (const TouchKey& key : keys)
            result.push_back(entryOf(gameId, key));
    virtualKeys = std::move(result);
}

} // namespace gamecontrols
