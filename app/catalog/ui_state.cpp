/*
 * Converts the home screen's remembered fields to JSON text and back. Encoding fills an
 * insertion-ordered object, so the order of the assignments is the order in the text. Decoding
 * rejects text that is not a JSON object, then checks the type of each member it reads before
 * using it. The read helpers throw a private struct on a mismatch; the decoder catches it and
 * hands the caller an error text.
 */
#include "catalog/ui_state.h"

#include <nlohmann/json.hpp>

#include <limits>

using Json = nlohmann::ordered_json;

namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

Json textArray(const TextSet& set) {
    Json array = Json::array();
    for (const QString& item : set)
        array.push_back(utf8(item));
    return array;
}

struct WrongType {
    QString message;
};

WrongType wrongType(const char* member, const char* expected) {
    return {QStringLiteral("\"%1\" is not %2").arg(QLatin1String(member), QLatin1String(expected))};
}

QString readText(const Json& value, const char* member) {
    if (!value.is_string()) throw wrongType(member, "a string");
    return QString::fromStdString(value.get<std::string>());
}

// Collects into a local set, so a bad item such as the 3 in ["a", 3] throws before the caller's
// field is assigned. An empty array is valid and replaces the old set with an empty one.
TextSet readTextSet(const Json& value, const char* member) {
    if (!value.is_array()) throw wrongType(member, "an array of strings");
    TextSet set;
    for (const Json& item : value) {
        if (!item.is_string()) throw wrongType(member, "an array of strings");
        set.insert(QString::fromStdString(item.get<std::string>()));
    }
    return set;
}

} // namespace

QString encodeUiState(const UiState& state) {
    Json document = Json::object();
    // Null when no game is remembered. The decoder treats null like an absent member, so reading
    // this text back does not clear an id already in the target.
    document["lastGameId"] = state.lastGameId ? Json(utf8(*state.lastGameId)) : Json(nullptr);
    document["lastGameIndex"] = state.lastGameIndex;
    document["lastScrollOffset"] = state.lastScrollOffset;
    document["lastCategory"] = utf8(state.lastCategory);
    document["lastSelectedCategories"] = textArray(state.lastSelectedCategories);
    document["currentCategory"] = utf8(state.currentCategory);
    document["selectedCategories"] = textArray(state.selectedCategories);
    document["isMultiCategoryMode"] = state.isMultiCategoryMode;
    document["searchQuery"] = utf8(state.searchQuery);
    document["isWatchMode"] = state.isWatchMode;
    document["isTabletMode"] = state.isTabletMode;
    document["librarySort"] = utf8(state.librarySort);
    document["hiddenGames"] = textArray(state.hiddenGames);
    return QString::fromStdString(document.dump());
}

UiStateDecodeResult decodeUiState(const QString& text, UiState& state) {
    UiStateDecodeResult result;
    // The false argument turns a syntax error into a discarded value instead of an exception, as
    // the try block below does not cover parsing.
    const Json document = Json::parse(text.toStdString(), nullptr, false);
    if (document.is_discarded()) {
        result.error = QStringLiteral("the document is not valid JSON");
        return result;
    }
    if (!document.is_object()) {
        result.error = QStringLiteral("the document is not a JSON object");
        return result;
    }
    // Present and not null: the members a reader should apply.
    auto member = [&](const char* name) -> const Json* {
        const auto it = document.find(name);
        return it == document.end() || it->is_null() ? nullptr : &*it;
    };
    try {
        if (const Json* v = member("lastGameId")) state.lastGameId = readText(*v, "lastGameId");
        if (const Json* v = member("lastGameIndex")) {
            // A float such as 2.0 is refused although it is whole. 9223372036854775808 is parsed
            // as unsigned and passes the integer test but does not fit qint64, so the second test
            // stops it.
            if (!v->is_number_integer() ||
                (v->is_number_unsigned() && v->get<quint64>() > quint64(std::numeric_limits<qint64>::max())))
                throw wrongType("lastGameIndex", "an integer");
            state.lastGameIndex = v->get<qint64>();
        }
        if (const Json* v = member("lastScrollOffset")) {
            if (!v->is_number()) throw wrongType("lastScrollOffset", "a number");
            state.lastScrollOffset = v->get<double>();
        }
        if (const Json* v = member("lastCategory")) state.lastCategory = readText(*v, "lastCategory");
        if (const Json* v = member("lastSelectedCategories"))
            state.lastSelectedCategories = readTextSet(*v, "lastSelectedCategories");
        if (const Json* v = member("currentCategory"))
            state.currentCategory = readText(*v, "currentCategory");
        if (const Json* v = member("selectedCategories"))
            state.selectedCategories = readTextSet(*v, "selectedCategories");
        if (const Json* v = member("isMultiCategoryMode")) {
            if (!v->is_boolean()) throw wrongType("isMultiCategoryMode", "a boolean");
            state.isMultiCategoryMode = v->get<bool>();
        }
        if (const Json* v = member("searchQuery")) state.searchQuery = readText(*v, "searchQuery");
        if (const Json* v = member("librarySort")) state.librarySort = readText(*v, "librarySort");
        if (const Json* v = member("hiddenGames")) state.hiddenGames = readTextSet(*v, "hiddenGames");
    } catch (const WrongType& wrong) {
        result.error = wrong.message;
        return result;
    }
    // Reached only when no member above was faulty. A value that is not a boolean counts as false
    // here and sets no error.
    if (const Json* v = member("isWatchMode")) result.watchModeRequested = v->is_boolean() && v->get<bool>();
    return result;
}
