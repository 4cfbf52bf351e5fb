/*
 * Reads JSON text into ordered_json values, writes them back as compact text, and finds object
 * members through a hash table of positions. parseJson runs a Reader over the bytes: nested values
 * are filled in through an output reference, and a failure at any depth unwinds to nullopt. The
 * writers reserve the room textSize estimates, then append recursively through one template that
 * serves std::string and QByteArray. JsonMemberIndex holds hashes and positions but no names, so a
 * lookup needs the object it was filled from, with its members still in place. MemberTextCache
 * reuses encoded member values until it is told of a change.
 */
#include "common/json_object.h"

#include <QByteArray>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <unordered_set>
#include <vector>

namespace {

// Bytes that end a run of plain string text: the quote, the backslash and the control characters.
struct StopBytes {
    bool stop[256] = {};
    constexpr StopBytes() {
        for (int c = 0; c < 0x20; ++c)
            stop[c] = true;
        stop[static_cast<unsigned char>('"')] = true;
        stop[static_cast<unsigned char>('\\')] = true;
    }
};
// Built at compile time and shared by the reader, the writer and stringSize, so they agree on
// which bytes interrupt a plain run.
constexpr StopBytes kStop;

// The length of the UTF-8 sequence at `p` (RFC 3629: no overlong forms, no surrogates, nothing past
// U+10FFFF), or 0 when it is not one. `p` points at a byte of 0x80 or more.
std::size_t sequenceLength(const unsigned char* p, const unsigned char* end) {
    // The bounds test comes before the read, so a sequence cut off by the end of the text gives 0.
    // Narrower limits are passed for the second byte, the one that shows overlong forms,
    // surrogates and values that are too large.
    const auto cont = [&](std::size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return p + i < end && p[i] >= low && p[i] <= high;
    };
    const unsigned char c = p[0];
    // C0 and C1 match no case and end at the final 0: they could only begin overlong forms of
    // ASCII.
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    // E0 9F BF would spell U+07FF, which fits two bytes, so the second byte starts at A0.
    if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
    // ED A0 80 would be U+D800, the first surrogate, so the second byte stops at 9F.
    if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    // F4 90 80 80 would be U+110000, one past the last code point.
    if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

bool validUtf8(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Eight ASCII bytes at a time.
        while (end - p >= 8) {
            std::uint64_t word;
            // memcpy because `p` may stand at any alignment. The mask tests the top bit of the
            // eight bytes, so the byte order of the machine does not matter.
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ull) break;
            p += 8;
        }
        // The wide loop may stop exactly at the end, where `*p` must not be read.
        if (p == end) break;
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const std::size_t length = sequenceLength(p, end);
        if (!length) return false;
        p += length;
    }
    return true;
}

// A recursive-descent reader of RFC 8259 text that accepts what the library's parser accepts and
// gives the same values, copying plain runs of string text whole instead of byte by byte.
class Reader {
public:
    // Keeps pointers into `text` and copies nothing, so the text must outlive the reader.
    Reader(std::string_view text, int maxDepth)
        : m_p(reinterpret_cast<const unsigned char*>(text.data())), m_end(m_p + text.size()),
          m_maxDepth(maxDepth) {}

    std::optional<Json> document() {
        // A byte order mark is skipped at the very start, as the library does.
        if (m_p != m_end && *m_p == 0xEF) {
            // No JSON value starts with 0xEF, so an incomplete mark is already a failure.
            if (m_end - m_p < 3 || m_p[1] != 0xBB || m_p[2] != 0xBF) return std::nullopt;
            m_p += 3;
        }
        Json result;
        if (!value(result)) return std::nullopt;
        blanks();
        // Like the library, a NUL byte ends the text (what follows it is not read).
        if (m_p != m_end && *m_p != 0) return std::nullopt;
        return result;
    }

private:
    void blanks() {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r'))
            ++m_p;
    }

    // Checks the word alone, not what follows it: `nullx` passes here, and the `x` is then refused
    // by document() or afterItem().
    bool literal(const char* word, Json made, Json& out) {
        const std::size_t length = std::strlen(word);
        if (static_cast<std::size_t>(m_end - m_p) < length || std::memcmp(m_p, word, length) != 0) return false;
        m_p += length;
        out = std::move(made);
        return true;
    }

    // Reads one value and leaves m_p just past it. On false, `out` may hold a half-filled
    // container; document() discards the result then.
    bool value(Json& out) {
        blanks();
        if (m_p == m_end) return false;
        switch (*m_p) {
        case '{':
            return object(out);
        case '[':
            return array(out);
        case '"': {
            std::string text;
            if (!string(text)) return false;
            out = Json(std::move(text));
            return true;
        }
        case 't':
            return literal("true", Json(true), out);
        case 'f':
            return literal("false", Json(false), out);
        case 'n':
            return literal("null", Json(), out);
        // Any other byte goes to number(), which refuses what is neither a minus sign nor a digit.
        default:
            return number(out);
        }
    }

    // The limit bounds the recursion value() -> array() or object() -> value(), and with it the
    // use of the call stack. With a limit of 2, `[[1]]` is read and `[[[1]]]` is refused; with 0
    // only scalars pass.
    bool enter() {
        if (m_depth >= m_maxDepth) return false;
        ++m_depth;
        ++m_p;
        return true;
    }
    void leave() {
        ++m_p;
        --m_depth;
    }
    // At the start of a container's contents: true, and the container left, when it is empty.
    bool closesAtOnce(unsigned char close) {
        blanks();
        if (m_p == m_end || *m_p != close) return false;
        leave();
        return true;
    }
    // After an item: another follows (its comma taken), the container closed (and is left), or the
    // text is wrong.
    enum class After { More, Closed, Wrong };
    After afterItem(unsigned char close) {
        blanks();
        if (m_p == m_end) return After::Wrong;
        if (*m_p == ',') {
            // A closing bracket right after the comma is refused, because array() then needs a
            // value and object() a quote: `[1,]` and `{"a":1,}` both fail. Empty containers are
            // therefore handled apart, by closesAtOnce().
            ++m_p;
            return After::More;
        }
        if (*m_p != close) return After::Wrong;
        leave();
        return After::Closed;
    }

    bool object(Json& out) {
        if (!enter()) return false;
        out = Json::object();
        // A reference into `out`, which must not be assigned again while members are being added.
        auto& members = out.get_ref<Json::object_t&>();
        // Small objects are searched; a larger one gets an index of its member names.
        constexpr std::size_t kSearched = 8;
        JsonMemberIndex index;
        bool indexed = false;
        if (closesAtOnce('}')) return true;
        for (;;) {
            blanks();
            if (m_p == m_end || *m_p != '"') return false;
            std::string name;
            if (!string(name)) return false;
            blanks();
            if (m_p == m_end || *m_p != ':') return false;
            ++m_p;
            Json member;
            if (!value(member)) return false;
            // A member named twice keeps its first place and its last value.
            std::size_t slot = members.size();
            // Up to eight members are compared by name. When a name arrives and nine are present,
            // the index is first filled with those nine and then serves the rest of the object;
            // members are not removed here, so it does not fall back to searching.
            if (members.size() <= kSearched) {
                for (std::size_t i = 0; i < members.size(); ++i) {
                    // The position is reached through begin() because operator[] of the ordered
                    // map takes a key, not a position.
                    if ((members.begin() + static_cast<std::ptrdiff_t>(i))->first == name) {
                        slot = i;
                        break;
                    }
                }
            } else {
                if (!indexed) {
                    for (std::size_t i = 0; i < members.size(); ++i)
                        index.findOrAdd((members.begin() + static_cast<std::ptrdiff_t>(i))->first, i, members);
                    indexed = true;
                }
                // For a new name this records the position members.size() before the member
                // exists, so the append below must follow and land exactly there.
                slot = index.findOrAdd(name, members.size(), members);
            }
            // A slot equal to the size means the name is new. In `{"a":1,"b":2,"a":3}` the third
            // pair finds slot 0 and overwrites its value, giving a = 3, b = 2.
            if (slot == members.size()) {
                // emplace_back is the append of the underlying vector; the map's own emplace would
                // walk the names again. Moving `name` away is fine, as the index keeps only its
                // hash.
                members.emplace_back(std::move(name), std::move(member));
            } else {
                (members.begin() + static_cast<std::ptrdiff_t>(slot))->second = std::move(member);
            }
            const After after = afterItem('}');
            if (after != After::More) return after == After::Closed;
        }
    }

    bool array(Json& out) {
        if (!enter()) return false;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        if (closesAtOnce(']')) return true;
        for (;;) {
            Json item;
            if (!value(item)) return false;
            items.push_back(std::move(item));
            const After after = afterItem(']');
            if (after != After::More) return after == After::Closed;
        }
    }

    // Returns the value of four hex digits, or -1 when there are fewer or one is wrong: `00e9`
    // gives 0xE9. On -1 some digits may already be consumed, which does not matter because
    // escape() then fails the parse.
    int hex4() {
        if (m_end - m_p < 4) return -1;
        int code = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned char c = *m_p++;
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= c - '0';
            else if (c >= 'a' && c <= 'f')
                code |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                code |= c - 'A' + 10;
            else
                return -1;
        }
        return code;
    }

    // Splits the code into groups of six bits from the low end; the lead byte takes what is left.
    // U+00E9 becomes C3 A9 and U+1F600 becomes F0 9F 98 80. The caller must have ruled out
    // surrogates.
    static void appendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool escape(std::string& out) {
        if (m_p == m_end) return false;
        switch (*m_p++) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        const int first = hex4();
        // A low surrogate cannot come first, and neither can stand alone: both would give bytes
        // that are not UTF-8.
        if (first < 0 || (first >= 0xDC00 && first <= 0xDFFF)) return false;
        if (first < 0xD800 || first > 0xDBFF) {
            appendUtf8(out, static_cast<std::uint32_t>(first));
            return true;
        }
        // A high surrogate takes the low one that must follow.
        if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u') return false;
        m_p += 2;
        const int second = hex4();
        // This also catches the -1 of a failed hex4().
        if (second < 0xDC00 || second > 0xDFFF) return false;
        appendUtf8(out, 0x10000 + ((static_cast<std::uint32_t>(first) - 0xD800) << 10) +
                            (static_cast<std::uint32_t>(second) - 0xDC00));
        return true;
    }

    // At the opening quote.
    bool string(std::string& out) {
        ++m_p;
        for (;;) {
            // The run goes on across valid multi-byte sequences, so text without escapes is
            // appended in a single copy. Only the end of the text, a stop byte or bad UTF-8 ends
            // it.
            const unsigned char* run = m_p;
            for (;;) {
                while (m_p != m_end && *m_p < 0x80 && !kStop.stop[*m_p])
                    ++m_p;
                if (m_p == m_end || *m_p < 0x80) break;
                const std::size_t length = sequenceLength(m_p, m_end);
                if (!length) return false;
                m_p += length;
            }
            out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(m_p - run));
            if (m_p == m_end) return false;
            const unsigned char c = *m_p++;
            if (c == '"') return true;
            // A raw control byte ends the run as well and is refused here: a line break inside a
            // string has to be written as `\n`.
            if (c != '\\' || !escape(out)) return false;
        }
    }

    // Needs at least one digit, which is what refuses `1.`, `1e` and `1e+`.
    bool digits() {
        const unsigned char* first = m_p;
        while (m_p != m_end && *m_p >= '0' && *m_p <= '9')
            ++m_p;
        return m_p != first;
    }

    // value() has already checked that there is a byte to read, so the first look at `*m_p` needs
    // no test of its own.
    bool number(Json& out) {
        const unsigned char* first = m_p;
        const bool negative = *m_p == '-';
        if (negative) ++m_p;
        if (m_p == m_end) return false;
        // A leading zero stands alone: `01` is read as 0, and the caller refuses the `1` left
        // over.
        if (*m_p == '0')
            ++m_p;
        else if (*m_p < '1' || *m_p > '9' || !digits())
            return false;
        // Any fraction or exponent makes the number a real, even when its value is whole: `1.0`
        // and `1e2` become doubles.
        bool integer = true;
        if (m_p != m_end && *m_p == '.') {
            ++m_p;
            if (!digits()) return false;
            integer = false;
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-')) ++m_p;
            if (!digits()) return false;
            integer = false;
        }
        if (integer) {
            // Whole numbers that fit stay whole: unsigned without a sign, signed with one.
            std::uint64_t magnitude = 0;
            bool fits = true;
            for (const unsigned char* d = first + (negative ? 1 : 0); d != m_p && fits; ++d) {
                const unsigned digit = *d - '0';
                // Tests before multiplying, since unsigned overflow would wrap unnoticed. After
                // 1844674407370955161 a 5 still fits and gives the largest 64-bit value; a 6
                // lowers the bound to 1844674407370955160 and the number is read as a real.
                if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
                    fits = false;
                else
                    magnitude = magnitude * 10 + digit;
            }
            if (fits && !negative) {
                out = Json(static_cast<Json::number_unsigned_t>(magnitude));
                return true;
            }
            // A negative number may reach 2^63 in magnitude, one more than a positive signed one.
            // Subtracting from 0 in unsigned arithmetic avoids negating a value that has no signed
            // positive form; `-0` becomes the integer 0.
            if (fits && magnitude <= std::uint64_t(1) << 63) {
                out = Json(static_cast<Json::number_integer_t>(0 - magnitude));
                return true;
            }
        }
        // Reals, and whole numbers too large for 64 bits, the way the C library reads them.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        // strtod_l needs a terminating NUL, which the text does not have after a number, so the
        // token is copied.
        const std::string token(reinterpret_cast<const char*>(first), static_cast<std::size_t>(m_p - first));
        // The "C" locale, made once on first use, keeps the decimal separator a point whatever
        // locale the process has set.
        const double real = strtod_l(token.c_str(), nullptr, c);
        // `1e999` overflows to infinity, which JSON cannot express, and is refused. `1e-999`
        // underflows to zero and is accepted.
        if (!std::isfinite(real)) return false;
        out = Json(real);
        return true;
    }

    const unsigned char* m_p;
    const unsigned char* m_end;
    int m_maxDepth;
    // Containers open at this moment, not containers seen: `[[],[],[]]` gets no deeper than 2.
    int m_depth = 0;
};

template <class Out> void appendString(Out& out, const std::string& text, Json::error_handler_t invalid) {
    // The whole text is checked before any of it is appended, so an exception leaves no part of
    // this string in `out`, and the loop below can copy bytes of 0x80 and above without looking at
    // them.
    if (!validUtf8(text)) {
        // Rare: the library's own rules for what is not UTF-8 (replaced, or an exception).
        const std::string replaced = Json(text).dump(-1, ' ', false, invalid);
        // The library's text has its quotes already.
        out.append(replaced.data(), replaced.size());
        return;
    }
    out += '"';
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end) {
        const char* run = p;
        while (p != end && !kStop.stop[static_cast<unsigned char>(*p)])
            ++p;
        out.append(run, p - run);
        if (p == end) break;
        const unsigned char c = static_cast<unsigned char>(*p++);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            static const char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
        }
    }
    out += '"';
}

template <class Out> void appendText(Out& out, const Json& value, Json::error_handler_t invalid) {
    switch (value.type()) {
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [name, member] : value.get_ref<const Json::object_t&>()) {
            if (!first) out += ',';
            first = false;
            appendString(out, name, invalid);
            out += ':';
            appendText(out, member, invalid);
        }
        out += '}';
        return;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const Json& item : value.get_ref<const Json::array_t&>()) {
            if (!first) out += ',';
            first = false;
            appendText(out, item, invalid);
        }
        out += ']';
        return;
    }
    case Json::value_t::string:
        appendString(out, value.get_ref<const std::string&>(), invalid);
        return;
    default: {
        // Numbers, booleans and null are left to the library, so the digits of a real are the ones
        // dump() gives.
        const std::string text = value.dump(-1, ' ', false, invalid);
        out.append(text.data(), text.size());
        return;
    }
    }
}

// Two bytes for the quotes, and five more for each stop byte, as the longest escape takes six:
// `a"b` is given 3 + 2 + 5 = 10 bytes and uses 6. The sum is only used to reserve room, so a text
// that outgrows it costs another allocation and nothing else.
std::size_t stringSize(const std::string& text) {
    std::size_t size = text.size() + 2;
    for (const char c : text)
        size += kStop.stop[static_cast<unsigned char>(c)] ? 5 : 0;
    return size;
}

// Room for the text of `value`: exact for UTF-8 strings, enough for any number or literal.
std::size_t textSize(const Json& value) {
    switch (value.type()) {
    case Json::value_t::object: {
        // Two for the braces, then two per member for the colon and a comma; the one comma too
        // many is harmless.
        std::size_t size = 2;
        for (const auto& [name, member] : value.get_ref<const Json::object_t&>())
            size += stringSize(name) + 2 + textSize(member);
        return size;
    }
    case Json::value_t::array: {
        std::size_t size = 2;
        for (const Json& item : value.get_ref<const Json::array_t&>())
            size += textSize(item) + 1;
        return size;
    }
    case Json::value_t::string:
        return stringSize(value.get_ref<const std::string&>());
    default:
        return 32;
    }
}

} // namespace

// The reasons for failure are not told apart. The text `null` is no failure: it gives an optional
// that holds a null value.
std::optional<Json> parseJson(std::string_view text, int maxDepth) {
    return Reader(text, maxDepth).document();
}

std::string compactJson(const Json& value, Json::error_handler_t invalid) {
    std::string out;
    // One allocation: a large text grown step by step would be copied again at every step.
    out.reserve(textSize(value));
    appendText(out, value, invalid);
    return out;
}

QByteArray compactJsonUtf8(const Json& value, Json::error_handler_t invalid) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(textSize(value)));
    appendText(out, value, invalid);
    return out;
}

// Linear probing. The table must not be empty and must have a free slot, or the search would not
// end; its size must be a power of two for the mask to work. With 64 slots a hash of 130 starts at
// slot 2 and moves on from there, wrapping at the end.
std::size_t JsonMemberIndex::slotFor(std::string_view name, std::size_t hash, const Json::object_t& members) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        // The name is read from `members` at the stored position, so removing or reordering
        // members makes the index wrong until it is cleared and filled again.
        if (slot.position == kNone ||
            (slot.hash == hash && (members.begin() + static_cast<std::ptrdiff_t>(slot.position))->first == name))
            return i;
    }
}

std::optional<std::size_t> JsonMemberIndex::find(std::string_view name, const Json::object_t& members) const {
    // A table that has not grown yet has no slots, and slotFor() cannot run on it.
    if (m_slots.empty()) return std::nullopt;
    const std::size_t at = m_slots[slotFor(name, std::hash<std::string_view>()(name), members)].position;
    return at == kNone ? std::nullopt : std::optional<std::size_t>(at);
}

// A new name is recorded at once, and the caller must then append the member at position `added`.
// The first call makes 64 slots; they take 32 names, and the next call doubles them. Growing comes
// before the slot is looked up because it replaces the storage the reference points into.
std::size_t JsonMemberIndex::findOrAdd(std::string_view name, std::size_t added, const Json::object_t& members) {
    // At most half full, so that a search ends soon at an empty slot.
    if ((m_used + 1) * 2 > m_slots.size()) grow();
    const std::size_t hash = std::hash<std::string_view>()(name);
    Slot& slot = m_slots[slotFor(name, hash, members)];
    if (slot.position != kNone) return slot.position;
    slot = Slot{hash, added};
    ++m_used;
    return added;
}

void JsonMemberIndex::clear() {
    m_slots.clear();
    m_used = 0;
}

void JsonMemberIndex::grow() {
    // The new table is built from the old size before the exchange happens. Starting at 64 and
    // doubling keeps the size a power of two.
    std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(std::max<std::size_t>(64, m_slots.size() * 2)));
    for (const Slot& slot : old) {
        if (slot.position == kNone) continue;
        // Entries are placed by their stored hash. They have distinct names, so the first free
        // slot will do and no name is compared.
        std::size_t i = slot.hash & (m_slots.size() - 1);
        while (m_slots[i].position != kNone)
            i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = slot;
    }
}

JsonObjectBuilder::JsonObjectBuilder(Json base) {
    // m_object is already an empty object by its initializer, so anything else is simply dropped.
    if (!base.is_object()) return;
    m_object = std::move(base);
    const auto& members = m_object.get_ref<const Json::object_t&>();
    for (std::size_t i = 0; i < members.size(); ++i)
        m_index.findOrAdd((members.begin() + static_cast<std::ptrdiff_t>(i))->first, i, members);
}

// The reference lasts only until another member is added, since that may move the storage of them
// all.
Json& JsonObjectBuilder::operator[](const std::string& key) {
    auto& members = m_object.get_ref<Json::object_t&>();
    // Passing the current size as the new position makes the result double as the sign of a new
    // name: it equals the size only when the member still has to be appended.
    const std::size_t at = m_index.findOrAdd(key, members.size(), members);
    if (at == members.size()) members.emplace_back(key, Json());
    return (members.begin() + static_cast<std::ptrdiff_t>(at))->second;
}

const Json* JsonObjectBuilder::find(const std::string& key) const {
    const auto& members = m_object.get_ref<const Json::object_t&>();
    const auto at = m_index.find(key, members);
    return at ? &(members.begin() + static_cast<std::ptrdiff_t>(*at))->second : nullptr;
}

Json* JsonObjectBuilder::find(const std::string& key) {
    // Reuses the const search. The builder itself is not const here, so removing the const again
    // is allowed.
    return const_cast<Json*>(std::as_const(*this).find(key));
}

Json JsonObjectBuilder::take() {
    Json result = std::move(m_object);
    // The move leaves m_object null, and the other methods take it as an object, so it has to be
    // made one again. The index goes too, as its positions belong to the object handed out.
    m_object = Json::object();
    m_index.clear();
    return result;
}

JoinedText MemberTextCache::pieces(const Json& object) {
    if (!object.is_object()) {
        m_members.clear();
        return JoinedText(QByteArrayLiteral("{}"));
    }
    const std::size_t members = object.size();
    JoinedText out;
    // Two pieces per member and one to close: `{"a":1,"b":2}` becomes `{"a":`, `1`, `,"b":`, `2`
    // and `}`.
    out.reserve(2 * members + 1);
    // The glue between two members' texts: `,"name":` (`{"name":` before the first).
    QByteArray glue("{");
    // Addresses of the cached texts in use. They stay valid while entries are added, because an
    // unordered_map does not move its elements when it rehashes.
    std::vector<const QByteArray*> used;
    used.reserve(members);
    for (const auto& [key, value] : object.items()) {
        // A text that is held is used without comparing it to `value`, so a change that was not
        // reported through changed(), adopt() or forget() does not show in the result.
        auto slot = m_members.find(key);
        if (slot == m_members.end()) slot = m_members.emplace(key, compactJsonUtf8(value)).first;
        // The name is encoded as a JSON string, which adds its quotes and escapes.
        glue += compactJsonUtf8(Json(key));
        glue += ':';
        out.append(std::move(glue));
        out.append(slot->second);
        glue = QByteArray(",");
        used.push_back(&slot->second);
    }
    // The glue is still `{` only when there was no member; otherwise it is a comma with nothing to
    // follow, and is dropped.
    out.append(glue == "{" ? QByteArrayLiteral("{}") : QByteArrayLiteral("}"));
    // Members that are no longer there.
    if (m_members.size() > members) {
        // The loop gave each present member an entry, so a surplus can only be members that have
        // gone. Dropping them also keeps an old text from returning if the name is added again.
        const std::unordered_set<const QByteArray*> present(used.begin(), used.end());
        for (auto it = m_members.begin(); it != m_members.end();)
            it = present.count(&it->second) ? std::next(it) : m_members.erase(it);
    }
    return out;
}

// Uses no cache and returns texts of its own, but reads `object` throughout, so the object must
// not change while this runs.
std::vector<std::pair<std::string, QByteArray>> memberTexts(const Json& object) {
    std::vector<std::pair<std::string, QByteArray>> texts;
    if (!object.is_object()) return texts;
    texts.reserve(object.size());
    for (const auto& [key, value] : object.items())
        texts.emplace_back(key, compactJsonUtf8(value));
    return texts;
}
