/*
 * Carries the settings between a SettingsSnapshot and the typed keys of the preferences store.
 * Plain values are read with a fallback for a missing key, while structured ones are JSON text
 * that a decoder checks before the snapshot takes them. Loading runs in three steps, so that the
 * caller can set the language after the first; writing is a single chain that stops at the first
 * refusal. Nothing here keeps state between calls: the snapshot and the store are passed in, and
 * the key lists are constant.
 */
#include "settings/settings_model.h"

#include "common/json_object.h"

#include "history/play_history.h"
#include "owngames/added_games.h"
#include "progress/version_history.h"
#include "settings/preferences_store.h"
#include "tools/view_settings.h"

namespace settings {

namespace {

// These names are the keys of values already stored. Renaming one makes the old value unreachable,
// and the next load falls back as if the setting had never been saved.
const QString kSoundEnabled = QStringLiteral("soundEnabled");
const QString kTheme = QStringLiteral("theme");
const QString kIgnoredVersion = QStringLiteral("ignoredVersion");
const QString kPauseOnTray = QStringLiteral("pauseOnTray");
const QString kIsWatchMode = QStringLiteral("isWatchMode");
const QString kMobileToolsEnabled = QStringLiteral("mobileToolsEnabled");
const QString kWatchModeAsked = QStringLiteral("watchModeAsked");
const QString kShowFps = QStringLiteral("showFps");
const QString kExitMode = QStringLiteral("exitMode");
const QString kMobileToolsOffsetX = QStringLiteral("mobileToolsOffsetX");
const QString kMobileToolsOffsetY = QStringLiteral("mobileToolsOffsetY");
const QString kStorageMode = QStringLiteral("storageMode");
const QString kStorageLocationAsked = QStringLiteral("storageLocationAsked");
const QString kAutoRotate = QStringLiteral("autoRotate");
const QString kFixedOrientation = QStringLiteral("fixedOrientation");
const QString kAppLanguage = QStringLiteral("appLanguage");
const QString kVirtualKeyboardEnabled = QStringLiteral("virtualKeyboardEnabled");
const QString kVirtualKeys = QStringLiteral("virtualKeys");
// The controller spells this key and the localStorageCache key out again when it asks whether the
// store already holds them, and when it saves the notes alone; the spellings must stay equal.
const QString kGameNotes = QStringLiteral("gameNotes");
const QString kLocalStorageCache = QStringLiteral("localStorageCache");
const QString kDeniedExternalRequests = QStringLiteral("deniedExternalRequests");
const QString kIconFrameStyle = QStringLiteral("iconFrameStyle");
const QString kIconFrameCustomColor = QStringLiteral("iconFrameCustomColor");
const QString kIconFrameOpacity = QStringLiteral("iconFrameOpacity");
const QString kCustomBackgroundPath = QStringLiteral("customBackgroundPath");
const QString kBackgroundFitMode = QStringLiteral("backgroundFitMode");
const QString kCustomThemeColor = QStringLiteral("customThemeColor");
const QString kIconFillRatio = QStringLiteral("iconFillRatio");
const QString kRecentGameIds = QStringLiteral("recentGameIds");
const QString kGameSortMode = QStringLiteral("gameSortMode");
const QString kStoragePermissionIgnored = QStringLiteral("storagePermissionIgnored");
const QString kGameViewSettings = QStringLiteral("gameViewSettings");
const QString kPadsIgnored = QStringLiteral("padsIgnored");

std::optional<Json> parse(const QString& text) {
    return parseJson(text.toStdString());
}

// A JSON string yields its bare contents, without quotes or escapes; other values yield their JSON
// text. So "abc" becomes abc, 5 becomes 5 as text, and null becomes the word null.
QString textOf(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return jsonText(value);
}

} // namespace

// Holds the keys that writeSettingsKeys() handles, in the same order. A new setting needs its key
// here as well as a line in a read function and one in the write chain.
const QStringList& savedKeys() {
    static const QStringList keys{kSoundEnabled,
                                  kTheme,
                                  kIgnoredVersion,
                                  kPauseOnTray,
                                  kIsWatchMode,
                                  kMobileToolsEnabled,
                                  kWatchModeAsked,
                                  kShowFps,
                                  kExitMode,
                                  kMobileToolsOffsetX,
                                  kMobileToolsOffsetY,
                                  kStorageMode,
                                  kStorageLocationAsked,
                                  kAutoRotate,
                                  kFixedOrientation,
                                  kAppLanguage,
                                  kVirtualKeyboardEnabled,
                                  kVirtualKeys,
                                  kGameNotes,
                                  kLocalStorageCache,
                                  kDeniedExternalRequests,
                                  kIconFrameStyle,
                                  kIconFrameCustomColor,
                                  kIconFrameOpacity,
                                  kCustomBackgroundPath,
                                  kBackgroundFitMode,
                                  kCustomThemeColor,
                                  kIconFillRatio,
                                  kRecentGameIds,
                                  kGameSortMode,
                                  kStoragePermissionIgnored,
                                  kGameViewSettings,
                                  kPadsIgnored};
    return keys;
}

// Keys that are not part of the settings snapshot: writeSettingsKeys() does not touch them, so
// saving the settings leaves them as they are. Each entry gives the key, the kind of value as an
// int, and words for what a missing key means.
const std::vector<FeatureKey>& featureKeys() {
    static const std::vector<FeatureKey> keys{
        // The play history (history/): a text of one line per session, written at each session's end.
        {history::kStoreKey, static_cast<int>(PreferencesStore::Kind::Text), QStringLiteral("no sessions")},
        // The progress history (progress/): earlier versions of each game's saved storage, a heading
        // line and a line per version; of this machine alone (not in save files, kept by a reset).
        {progress::kStoreKey, static_cast<int>(PreferencesStore::Kind::Text), QStringLiteral("no versions")},
        // The name this machine goes by in the versions and the sync folder; of this machine alone.
        {progress::kMachineKey, static_cast<int>(PreferencesStore::Kind::Text),
         QStringLiteral("the host name")},
        // The player's own games (owngames/): their list as JSON text, written at each change.
        {owngames::kStoreKey, static_cast<int>(PreferencesStore::Kind::Text),
         QStringLiteral("no added games")},
        // Removed added games whose progress was kept (owngames/): id and source, as JSON text; a game
        // added again from the same source takes its id back.
        {owngames::kKeptStoreKey, static_cast<int>(PreferencesStore::Kind::Text),
         QStringLiteral("no kept games")},
        // The sync folder (sync/): when and where each game's saved storage last changed (travels in
        // save files), and two keys of this machine alone that a save file never carries: the folder
        // and what was seen of the other machines.
        {QStringLiteral("progressStamps"), static_cast<int>(PreferencesStore::Kind::Text),
         QStringLiteral("no game stamped yet")},
        {QStringLiteral("syncFolder"), static_cast<int>(PreferencesStore::Kind::Text), QStringLiteral("off")},
        {QStringLiteral("syncState"), static_cast<int>(PreferencesStore::Kind::Text),
         QStringLiteral("nothing seen yet")},
    };
    return keys;
}

QString jsonText(const Json& json) {
    return QString::fromStdString(compactJson(json));
}

// Starting from an explicit array makes an empty list come out as [] rather than null, which
// decodeTextArray() would reject. Order and duplicates are kept.
Json textArray(const QStringList& items) {
    Json array = Json::array();
    for (const QString& item : items)
        array.push_back(item.toStdString());
    return array;
}

// Text that is not a JSON object gives no result, which is different from an empty object: that
// one is valid and means no notes. Values that are not strings are turned into text instead of
// being dropped, so {"a":"x","b":5} becomes {"a":"x","b":"5"}.
std::optional<Json> decodeGameNotes(const QString& text) {
    const auto json = parse(text);
    if (!json || !json->is_object()) return std::nullopt;
    JsonObjectBuilder notes;
    for (const auto& [id, value] : json->items())
        notes[id] = textOf(value).toStdString();
    return notes.take();
}

bool mergeLocalStorageCache(const QString& text, Json& cache) {
    auto json = parse(text);
    // This check must stay ahead of the move below: on false the cache has not been touched, and
    // readJsonKeys() relies on that when it ignores the result.
    if (!json || !json->is_object()) return false;
    JsonObjectBuilder merged(std::move(cache));
    // Entries are replaced whole by id, not merged member by member. A cache of
    // {"a":{"x":1},"b":{}} and the text {"a":{"y":2},"c":7} give {"a":{"y":2},"b":{}}: b stays
    // because the text lacks it, and c is skipped because it is no object. The non-const reference
    // lets each storage be moved out of the parsed tree instead of copied.
    for (auto& [id, storage] : json->get_ref<Json::object_t&>()) {
        if (storage.is_object()) merged[id] = std::move(storage);
    }
    cache = merged.take();
    return true;
}

// One item that is not a string rejects the whole list: ["a",1] gives no result, not a list with a
// alone. An empty array is a valid, empty list.
std::optional<QStringList> decodeTextArray(const QString& text) {
    const auto json = parse(text);
    if (!json || !json->is_array()) return std::nullopt;
    QStringList items;
    for (const auto& item : *json) {
        if (!item.is_string()) return std::nullopt;
        items.append(QString::fromStdString(item.get<std::string>()));
    }
    return items;
}

// More lenient than decodeTextArray(): items that are not objects are left out and the rest is
// kept, so [{},5] gives [{}]. The members of the objects are not checked here.
std::optional<Json> decodeVirtualKeys(const QString& text) {
    const auto json = parse(text);
    if (!json || !json->is_array()) return std::nullopt;
    Json keys = Json::array();
    for (const auto& item : *json) {
        if (item.is_object()) keys.push_back(item);
    }
    return keys;
}

// A missing key sets the fallback given here and overwrites what the snapshot held. appLanguage
// belongs to this batch because loadSettings() applies it and calls initLanguage() before reading
// the rest.
void readFirstBatch(const PreferencesStore& store, SettingsSnapshot& s) {
    s.soundEnabled = store.getBool(kSoundEnabled).value_or(true);
    s.theme = store.getString(kTheme).value_or(QStringLiteral("default"));
    s.ignoredVersion = store.getString(kIgnoredVersion).value_or(QString());
    s.pauseOnTray = store.getBool(kPauseOnTray).value_or(true);
    s.isWatchMode = store.getBool(kIsWatchMode).value_or(false);
    s.mobileToolsEnabled = store.getBool(kMobileToolsEnabled).value_or(false);
    s.watchModeAsked = store.getBool(kWatchModeAsked).value_or(false);
    s.showFps = store.getBool(kShowFps).value_or(false);
    s.exitMode = store.getInt(kExitMode).value_or(0);
    // Each coordinate falls back by itself: with only X stored as 40, the offset becomes (40,
    // 100).
    s.mobileToolsOffset = QPointF(store.getDouble(kMobileToolsOffsetX).value_or(20.0),
                                  store.getDouble(kMobileToolsOffsetY).value_or(100.0));
    s.storageMode = store.getInt(kStorageMode).value_or(-1);
    s.storageLocationAsked = store.getBool(kStorageLocationAsked).value_or(false);
    s.autoRotate = store.getBool(kAutoRotate).value_or(false);
    s.fixedOrientation = store.getInt(kFixedOrientation).value_or(1);
    s.appLanguage = store.getString(kAppLanguage).value_or(QStringLiteral("zh"));
}

// Unlike the first batch, a missing key or unreadable text leaves the field as the snapshot
// brought it, so the caller must pass one filled with the current values.
void readJsonKeys(const PreferencesStore& store, SettingsSnapshot& s) {
    if (const auto text = store.getString(kGameNotes)) {
        if (auto notes = decodeGameNotes(*text)) s.gameNotes = std::move(*notes);
    }
    if (const auto text = store.getString(kLocalStorageCache))
        mergeLocalStorageCache(*text, s.localStorageCache);
    if (const auto text = store.getString(kDeniedExternalRequests)) {
        if (auto items = decodeTextArray(*text)) s.deniedExternalRequests = TextSet(*items);
    }
    if (const auto text = store.getString(kVirtualKeys)) {
        if (auto keys = decodeVirtualKeys(*text)) s.virtualKeys = std::move(*keys);
    }
}

// Two rules mix here: most fields take a fallback when their key is missing, but the two colours,
// the recent games and the view settings then keep the snapshot's value.
void readSecondBatch(const PreferencesStore& store, SettingsSnapshot& s) {
    s.iconFrameStyle = store.getString(kIconFrameStyle).value_or(QStringLiteral("plain"));
    if (const auto colour = store.getInt(kIconFrameCustomColor))
        s.iconFrameCustomColor = static_cast<Argb>(*colour);
    s.iconFrameOpacity = store.getDouble(kIconFrameOpacity).value_or(0.15);
    // Stays an optional, without a fallback: no key means no picture, and the write chain removes
    // the key when the path is unset.
    s.customBackgroundPath = store.getString(kCustomBackgroundPath);
    s.backgroundFitMode = store.getString(kBackgroundFitMode).value_or(QStringLiteral("stretch"));
    if (const auto colour = store.getInt(kCustomThemeColor)) s.customThemeColor = static_cast<Argb>(*colour);
    s.iconFillRatio = store.getInt(kIconFillRatio).value_or(65);
    if (const auto text = store.getString(kRecentGameIds)) {
        if (auto ids = decodeTextArray(*text)) s.recentGameIds = std::move(*ids);
    }
    s.gameSortMode = store.getString(kGameSortMode).value_or(QStringLiteral("default"));
    s.storagePermissionIgnored = store.getBool(kStoragePermissionIgnored).value_or(false);
    s.padsIgnored = store.getBool(kPadsIgnored).value_or(false);
    // A damaged value is dropped: the defaults show, and the next save writes the key afresh.
    if (const auto text = store.getString(kGameViewSettings))
        s.gameViewSettings = viewsettings::decode(*text).value_or(Json::object());
}

// Returns false at the first key the store refuses, with the keys before it already set. It does
// not undo them, so the caller has to run it inside a transaction, as saveSettings() does.
bool writeSettingsKeys(PreferencesStore& store, const SettingsSnapshot& s) {
    // For the two large fields a set "stored" flag counts as success and skips the write, while
    // the chain goes on. Otherwise the text prepared by the caller is used, and only without one
    // is the JSON encoded here. A value of the wrong JSON type is written as an empty array or
    // object, because the decoders reject other types. The colours are widened to qint64 and cast
    // back to Argb on reading.
    return store.setBool(kSoundEnabled, s.soundEnabled) && store.setString(kTheme, s.theme) &&
           store.setString(kIgnoredVersion, s.ignoredVersion) && store.setBool(kPauseOnTray, s.pauseOnTray) &&
           store.setBool(kIsWatchMode, s.isWatchMode) &&
           store.setBool(kMobileToolsEnabled, s.mobileToolsEnabled) &&
           store.setBool(kWatchModeAsked, s.watchModeAsked) && store.setBool(kShowFps, s.showFps) &&
           store.setInt(kExitMode, s.exitMode) &&
           store.setDouble(kMobileToolsOffsetX, s.mobileToolsOffset.x()) &&
           store.setDouble(kMobileToolsOffsetY, s.mobileToolsOffset.y()) &&
           store.setInt(kStorageMode, s.storageMode) &&
           store.setBool(kStorageLocationAsked, s.storageLocationAsked) &&
           store.setBool(kAutoRotate, s.autoRotate) && store.setInt(kFixedOrientation, s.fixedOrientation) &&
           store.setString(kAppLanguage, s.appLanguage) &&
           store.setBool(kVirtualKeyboardEnabled, s.virtualKeyboardEnabled) &&
           store.setString(kVirtualKeys,
                           jsonText(s.virtualKeys.is_array() ? s.virtualKeys : Json::array())) &&
           // The two large ones go to the store as UTF-8, as they are encoded.
           (s.gameNotesStored ||
            store.setText(kGameNotes, s.gameNotesText
                                          ? *s.gameNotesText
                                          : JoinedText(compactJsonUtf8(
                                                s.gameNotes.is_object() ? s.gameNotes : Json::object())))) &&
           (s.localStorageCacheStored ||
            store.setText(kLocalStorageCache, s.localStorageCacheText
                                                  ? *s.localStorageCacheText
                                                  : JoinedText(compactJsonUtf8(s.localStorageCache.is_object()
                                                                                   ? s.localStorageCache
                                                                                   : Json::object())))) &&
           store.setString(kDeniedExternalRequests, jsonText(textArray(s.deniedExternalRequests.toList()))) &&
           store.setString(kIconFrameStyle, s.iconFrameStyle) &&
           store.setInt(kIconFrameCustomColor, static_cast<qint64>(s.iconFrameCustomColor)) &&
           store.setDouble(kIconFrameOpacity, s.iconFrameOpacity) &&
           (s.customBackgroundPath ? store.setString(kCustomBackgroundPath, *s.customBackgroundPath)
                                   : store.remove(kCustomBackgroundPath)) &&
           store.setString(kBackgroundFitMode, s.backgroundFitMode) &&
           store.setInt(kCustomThemeColor, static_cast<qint64>(s.customThemeColor)) &&
           store.setInt(kIconFillRatio, s.iconFillRatio) &&
           store.setString(kRecentGameIds, jsonText(textArray(s.recentGameIds))) &&
           store.setString(kGameSortMode, s.gameSortMode) &&
           store.setBool(kStoragePermissionIgnored, s.storagePermissionIgnored) &&
           store.setString(kGameViewSettings,
                           jsonText(s.gameViewSettings.is_object() ? s.gameViewSettings : Json::object())) &&
           store.setBool(kPadsIgnored, s.padsIgnored);
}

} // namespace settings
