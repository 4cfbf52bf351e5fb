#include "common/json_object.h"

#include <unordered_set>
#include <vector>

namespace {

// Builds the value from the parser's events; each open object carries its own key index.
class Builder : public nlohmann::json_sax<Json> {
public:
    explicit Builder(int maxDepth) : m_maxDepth(maxDepth) {}

    bool null() override { return put(Json()); }
    bool boolean(bool value) override { return put(Json(value)); }
    bool number_integer(number_integer_t value) override { return put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return put(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return put(Json(value)); }
    bool string(string_t& value) override { return put(Json(std::move(value))); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& name) override {
        m_open.back().key = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    Json take() { return std::move(m_root); }

private:
    struct Open {
        Json value;
        std::string key;
        std::unordered_map<std::string, std::size_t> index;
    };

    bool open(Json container) {
        if (static_cast<int>(m_open.size()) >= m_maxDepth) return false;
        m_open.push_back(Open{std::move(container), {}, {}});
        return true;
    }
    bool close() {
        Open done = std::move(m_open.back());
        m_open.pop_back();
        return put(std::move(done.value));
    }
    bool put(Json value) {
        if (m_open.empty()) {
            m_root = std::move(value);
            return true;
        }
        Open& parent = m_open.back();
        if (parent.value.is_array()) {
            parent.value.get_ref<Json::array_t&>().push_back(std::move(value));
            return true;
        }
        auto& members = parent.value.get_ref<Json::object_t&>();
        const auto [slot, added] = parent.index.try_emplace(parent.key, members.size());
        if (added)
            members.emplace_back(std::move(parent.key), std::move(value));
        else
            (members.begin() + static_cast<std::ptrdiff_t>(slot->second))->second = std::move(value);
        return true;
    }

    int m_maxDepth;
    std::vector<Open> m_open;
    Json m_root;
};

} // namespace

std::optional<Json> parseJson(std::string_view text, int maxDepth) {
    Builder builder(maxDepth);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
    return builder.take();
}

JsonObjectBuilder::JsonObjectBuilder(Json base) {
    if (!base.is_object()) return;
    m_object = std::move(base);
    const auto& members = m_object.get_ref<const Json::object_t&>();
    for (std::size_t i = 0; i < members.size(); ++i)
        m_index.emplace((members.begin() + static_cast<std::ptrdiff_t>(i))->first, i);
}

Json& JsonObjectBuilder::operator[](const std::string& key) {
    auto& members = m_object.get_ref<Json::object_t&>();
    const auto [slot, added] = m_index.try_emplace(key, members.size());
    if (added) members.emplace_back(key, Json());
    return (members.begin() + static_cast<std::ptrdiff_t>(slot->second))->second;
}

const Json* JsonObjectBuilder::find(const std::string& key) const {
    const auto it = m_index.find(key);
    if (it == m_index.end()) return nullptr;
    const auto& members = m_object.get_ref<const Json::object_t&>();
    return &(members.begin() + static_cast<std::ptrdiff_t>(it->second))->second;
}

Json* JsonObjectBuilder::find(const std::string& key) {
    const auto it = m_index.find(key);
    if (it == m_index.end()) return nullptr;
    auto& members = m_object.get_ref<Json::object_t&>();
    return &(members.begin() + static_cast<std::ptrdiff_t>(it->second))->second;
}

Json JsonObjectBuilder::take() {
    Json result = std::move(m_object);
    m_object = Json::object();
    m_index.clear();
    return result;
}

std::string MemberTextCache::text(const Json& object) {
    if (!object.is_object()) {
        m_members.clear();
        return "{}";
    }
    const auto encode = [](const Json& value) {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    std::vector<std::pair<std::string, const std::string*>> parts;
    parts.reserve(object.size());
    std::size_t size = 2;
    for (const auto& [key, value] : object.items()) {
        auto slot = m_members.find(key);
        if (slot == m_members.end()) slot = m_members.emplace(key, encode(value)).first;
        parts.emplace_back(encode(Json(key)), &slot->second);
        size += parts.back().first.size() + 1 + slot->second.size() + 1;
    }
    // Members that are no longer there.
    if (m_members.size() > parts.size()) {
        std::unordered_set<const std::string*> present;
        for (const auto& part : parts) present.insert(part.second);
        for (auto it = m_members.begin(); it != m_members.end();)
            it = present.count(&it->second) ? std::next(it) : m_members.erase(it);
    }
    std::string out;
    out.reserve(size);
    out += '{';
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += ',';
        out += parts[i].first;
        out += ':';
        out += *parts[i].second;
    }
    out += '}';
    return out;
}
