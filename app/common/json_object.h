#pragma once

// JSON that keeps member order (nlohmann::ordered_json) without its cost per member: ordered_json
// finds a member by walking the whole object, so its own parser and operator[] take time that grows
// with the square of the member count (a 200,000-member object takes half a minute). Everything that
// reads JSON from outside, or builds a large object key by key, goes through these two instead.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

using Json = nlohmann::ordered_json;

// Decodes JSON text in time linear in its length. A member named twice keeps the place of its first
// occurrence and the value of its last, as ordered_json's own parser does. Nothing for text that is
// not JSON or nests deeper than `maxDepth` arrays and objects (copying and writing a value recurse
// once per level).
std::optional<Json> parseJson(std::string_view text, int maxDepth = 256);

// An object whose members are found by key in constant time. Starts from a copy of `base` (an object;
// anything else starts empty); take() hands the object out and leaves the builder empty.
class JsonObjectBuilder {
public:
    JsonObjectBuilder() = default;
    explicit JsonObjectBuilder(Json base);

    // The member named `key`, added as null at the end when there is none.
    Json& operator[](const std::string& key);
    bool contains(const std::string& key) const { return m_index.count(key) != 0; }
    // The member named `key`, or null when there is none.
    const Json* find(const std::string& key) const;
    Json* find(const std::string& key);
    Json take();

private:
    Json m_object = Json::object();
    std::unordered_map<std::string, std::size_t> m_index;
};
