#pragma once

// The settings the controller keeps between runs: one value per fixed key of the preferences
// store. SettingsSnapshot is the working copy the controller copies its fields into and out of, so
// that reading and writing the store is plain logic, testable without widgets.

#include "common/joined_text.h"
#include "common/ordered_set.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

class PreferencesStore;

using Json = nlohmann::ordered_json;
using Argb = quint32;

struct SettingsSnapshot {
    bool soundEnabled = true;
    QString theme = QStringLiteral("default");
    QString ignoredVersion;
    bool pauseOnTray = true;
    bool isWatchMode = false;
    bool mobileToolsEnabled = false;
    bool watchModeAsked = false;
    bool showFps = false;
    qint64 exitMode = 0;
    QPointF mobileToolsOffset{20.0, 100.0};
    qint64 storageMode = -1;
    bool storageLocationAsked = false;
    bool autoRotate = false;
    qint64 fixedOrientation = 1;
    QString appLanguage = QStringLiteral("zh");
    bool virtualKeyboardEnabled = false;
    Json virtualKeys = Json::array();
    Json gameNotes = Json::object();
    Json localStorageCache = Json::object();
    // For the write: the text of `localStorageCache` when the caller has it already (as pieces the
    // store joins on its writer thread), or that the store holds this copy and the key is not
    // written at all.
    std::optional<JoinedText> localStorageCacheText;
    bool localStorageCacheStored = false;
    // The same for the notes.
    std::optional<JoinedText> gameNotesText;
    bool gameNotesStored = false;
    TextSet deniedExternalRequests;
    QString iconFrameStyle = QStringLiteral("plain");
    Argb iconFrameCustomColor = 0xFF667EEA;
    // The controller starts at 0.3; a store without the key loads 0.15.
    double iconFrameOpacity = 0.3;
    std::optional<QString> customBackgroundPath;
    QString backgroundFitMode = QStringLiteral("stretch");
    Argb customThemeColor = 0xFF667EEA;
    qint64 iconFillRatio = 65;
    QStringList recentGameIds;
    QString gameSortMode = QStringLiteral("default");
    bool storagePermissionIgnored = false;
    // Zoom and mute of each game's page: game id -> {"zoom", "muted"}.
    Json gameViewSettings = Json::object();
    // The game controllers are not followed.
    bool padsIgnored = false;
};

namespace settings {

// The keys a settings save writes, in the order it writes them.
const QStringList& savedKeys();

// Keys that a feature writes itself, outside the settings save (large or growing data), each with
// its kind and what a store without it means. Save files carry each as a member of its own.
struct FeatureKey {
    QString key;
    int kind; // PreferencesStore::Kind
    QString whenAbsent;
};
const std::vector<FeatureKey>& featureKeys();

// The three reading steps of a load. A plain key that is missing, or holds another kind than its
// own, takes its default. A JSON key that is missing, does not parse or has the wrong shape leaves
// its field as it was.
void readFirstBatch(const PreferencesStore& store, SettingsSnapshot& s);
void readJsonKeys(const PreferencesStore& store, SettingsSnapshot& s);
void readSecondBatch(const PreferencesStore& store, SettingsSnapshot& s);

// Writes every saved key from `s`, in order, removing "customBackgroundPath" when there is no
// picture. Opens no transaction of its own: the caller decides what the writes belong to. Returns
// false at the first write the store refuses.
bool writeSettingsKeys(PreferencesStore& store, const SettingsSnapshot& s);

// Decoders of the JSON-valued keys; each yields nothing when the text does not have its shape.
// Notes: an object; every value becomes its text form.
std::optional<Json> decodeGameNotes(const QString& text);
// Web storage: an object; only entries whose value is an object are taken. Adds them to `cache`.
bool mergeLocalStorageCache(const QString& text, Json& cache);
// An array whose elements are all texts.
std::optional<QStringList> decodeTextArray(const QString& text);
// An array; the elements that are objects, in order.
std::optional<Json> decodeVirtualKeys(const QString& text);

// JSON text of a document, safe for any content (invalid UTF-8 is replaced, never thrown on).
QString jsonText(const Json& json);
Json textArray(const QStringList& items);

} // namespace settings
