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
#include <vector>

using Json = nlohmann::ordered_json;

#include "common/joined_text.h"

// Decodes JSON text in time linear in its length, accepting what the library's parser accepts and
// giving the same values (whole numbers that fit 64 bits stay whole; a leading byte order mark is
// skipped). A member named twice keeps the place of its first occurrence and the value of its last,
// as ordered_json's own parser does. Nothing for text that is not JSON or nests deeper than
// `maxDepth` arrays and objects (copying and writing a value recurse once per level).
std::optional<Json> parseJson(std::string_view text, int maxDepth = 256);

// The compact text of `value` exactly as `value.dump(-1, ' ', false, invalid)` writes it, with long
// strings copied in runs rather than byte by byte. Text that is not UTF-8 is replaced, or throws
// the library's exception, as `invalid` says.
std::string compactJson(const Json& value, Json::error_handler_t invalid = Json::error_handler_t::replace);
// The same text in a byte array, for what takes UTF-8 bytes (the preferences store, files).
QByteArray compactJsonUtf8(const Json& value, Json::error_handler_t invalid = Json::error_handler_t::replace);

// Finds the members of an ordered object by name in constant time: a table of (name hash, position)
// that looks at a member's name only when the hashes agree. Whoever adds a member to the object
// records it here (findOrAdd).
class JsonMemberIndex {
public:
    // The position of the member named `name`, or none.
    std::optional<std::size_t> find(std::string_view name, const Json::object_t& members) const;
    // The position of the member named `name`, or `added` (recorded for it) when there is none.
    std::size_t findOrAdd(std::string_view name, std::size_t added, const Json::object_t& members);
    void clear();

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    struct Slot {
        std::size_t hash = 0;
        std::size_t position = kNone;
    };
    // The slot that holds `name`, or the empty one where it would go.
    std::size_t slotFor(std::string_view name, std::size_t hash, const Json::object_t& members) const;
    void grow();
    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
};

// An object whose members are found by key in constant time. Starts from a copy of `base` (an object;
// anything else starts empty); take() hands the object out and leaves the builder empty.
class JsonObjectBuilder {
public:
    JsonObjectBuilder() = default;
    explicit JsonObjectBuilder(Json base);

    // The member named `key`, added as null at the end when there is none.
    Json& operator[](const std::string& key);
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    // The member named `key`, or null when there is none.
    const Json* find(const std::string& key) const;
    Json* find(const std::string& key);
    Json take();

private:
    Json m_object = Json::object();
    JsonMemberIndex m_index;
};

// The compact JSON text of an object (as `dump` writes it, invalid UTF-8 replaced), kept member by
// member: after one member changed, the text of the whole object costs the encoding of that member
// and a copy of the others' text. Whoever changes the object tells the cache: `changed(key)` for one
// member, `forget()` for anything else.
class MemberTextCache {
public:
    // The text of `object` (anything but an object gives "{}") as pieces: each member's text is a
    // piece of its own, shared with the cache, so the text costs no copy of the members' bytes.
    // Encodes every member the cache does not hold; the joined result equals
    // `object.dump(-1, ' ', false, replace)`.
    JoinedText pieces(const Json& object);
    // The same text joined.
    QByteArray text(const Json& object) { return pieces(object).join(); }
    // The member named `key` of the object changed (or was added or removed).
    void changed(const std::string& key) { m_members.erase(key); }
    // The member named `key` changed and `text` is its value's compact text already (encoded
    // elsewhere, for example on a worker thread); an empty text means it is to be encoded again.
    void adopt(const std::string& key, QByteArray text) {
        if (text.isEmpty())
            m_members.erase(key);
        else
            m_members[key] = std::move(text);
    }
    void forget() { m_members.clear(); }

private:
    std::unordered_map<std::string, QByteArray> m_members; // member name -> its value's text
};

// The compact text of every member of `object`, for MemberTextCache::adopt: meant for a worker.
std::vector<std::pair<std::string, QByteArray>> memberTexts(const Json& object);
