/*
 * Turns the stored preferences and the running fields into one JSON document, and a document back
 * into an import. collectDocument() does the export. For an import, planImport() checks the
 * document and works out field values and store writes without changing the store, and
 * ImportWriter then carries the plan out in one transaction, a few writes per step. mergeMembers()
 * and undoMerge() put members into a running object and take them back when the import is refused,
 * while StagedBackground holds the picture back until commit(). An error text from planImport()
 * means that nothing has been changed yet.
 */
#include "savedata/data_document.h"

#include "input/pad_mapping.h"
#include "owngames/added_games.h"
#include "progress/version_history.h"

#include "settings/settings_model.h"
#include "sync/sync_folder.h"
#include "tools/view_settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QUrl>

#include <cmath>
#include <limits>

namespace {

const QString kFileScheme = QStringLiteral("file://");

// Non-empty, percent-decoded path segments of a file address; nothing when it cannot be parsed.
std::optional<QStringList> fileAddressSegments(const QString& key) {
    const QUrl url(key, QUrl::TolerantMode);
    if (!url.isValid()) return std::nullopt;
    QStringList segments;
    // Split the encoded path so that an encoded "/" stays inside its segment.
    const QString encodedPath = url.path(QUrl::FullyEncoded);
    for (const QString& part : encodedPath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString segment = QUrl::fromPercentEncoding(part.toUtf8());
        if (!segment.isEmpty()) segments.append(segment);
    }
    return segments;
}

bool isDecimal(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString member(const std::string& key) {
    return QString::fromStdString(key);
}

// The kinds the import converts a member to.
enum class Conversion { Bool, Text, Integer, Real };

// Settings with a fixed kind, written first, in this order.
const std::vector<std::pair<const char*, Conversion>>& typedSettings() {
    // Each key here also stands in notCopied(); otherwise the general copy would write it a second
    // time, without the conversion. A value that does not convert ends the whole import.
    static const std::vector<std::pair<const char*, Conversion>> table = {
        {"soundEnabled", Conversion::Bool},         {"theme", Conversion::Text},
        {"ignoredVersion", Conversion::Text},       {"pauseOnTray", Conversion::Bool},
        {"isWatchMode", Conversion::Bool},          {"mobileToolsEnabled", Conversion::Bool},
        {"watchModeAsked", Conversion::Bool},       {"showFps", Conversion::Bool},
        {"exitMode", Conversion::Integer},          {"mobileToolsOffsetX", Conversion::Real},
        {"mobileToolsOffsetY", Conversion::Real},   {"storageMode", Conversion::Integer},
        {"storageLocationAsked", Conversion::Bool}, {"autoRotate", Conversion::Bool},
        {"fixedOrientation", Conversion::Integer},  {"virtualKeyboardEnabled", Conversion::Bool},
        {"padsIgnored", Conversion::Bool},
    };
    return table;
}

// Members that the general copy leaves alone: written above, or applied to the fields.
const QSet<QString>& notCopied() {
    static const QSet<QString> keys = {
        QStringLiteral("localStorageCache"),
        QStringLiteral("gameNotes"),
        QString::fromLatin1(history::kDocumentMember),
        QStringLiteral("deniedExternalRequests"),
        QStringLiteral("watchModeAsked"),
        QStringLiteral("virtualKeys"),
        QStringLiteral("virtualKeyboardEnabled"),
        QStringLiteral("soundEnabled"),
        QStringLiteral("theme"),
        QStringLiteral("ignoredVersion"),
        QStringLiteral("pauseOnTray"),
        QStringLiteral("isWatchMode"),
        QStringLiteral("mobileToolsEnabled"),
        QStringLiteral("showFps"),
        QStringLiteral("exitMode"),
        QStringLiteral("mobileToolsOffsetX"),
        QStringLiteral("mobileToolsOffsetY"),
        QStringLiteral("storageMode"),
        QStringLiteral("storageLocationAsked"),
        QStringLiteral("autoRotate"),
        QStringLiteral("fixedOrientation"),
        QStringLiteral("gameViewSettings"),
        QStringLiteral("padsIgnored"),
        // Of the machine that wrote the file alone (never written by this program; an import keeps
        // this machine's own).
        progress::kStoreKey,
        progress::kMachineKey,
    };
    return keys;
}

// Keys whose value the settings save takes from the fields the import set.
const QSet<QString>& takenFromFields() {
    // planImport() leaves these keys out of keptWrites. A theme this program does not know shows
    // why: its id is in the document's writes, but the field keeps the running theme, and the
    // settings save puts that one in the store.
    static const QSet<QString> keys = {
        QStringLiteral("autoRotate"),
        QStringLiteral("fixedOrientation"),
        QStringLiteral("storageMode"),
        QStringLiteral("storageLocationAsked"),
        QStringLiteral("virtualKeyboardEnabled"),
        QStringLiteral("watchModeAsked"),
        QStringLiteral("theme"),
        QStringLiteral("appLanguage"),
    };
    return keys;
}

std::optional<double> finiteNumber(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

// A number with its fraction dropped.
std::optional<qint64> integerOf(const Json& value) {
    // is_number_integer() holds for unsigned numbers as well, so those are sorted out first and
    // get their own range check.
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<qint64>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<quint64>();
        if (number > quint64(std::numeric_limits<qint64>::max())) return std::nullopt;
        return qint64(number);
    }
    const auto number = finiteNumber(value);
    if (!number) return std::nullopt;
    // Rounds towards zero: 2.9 gives 2 and -2.9 gives -2.
    const double truncated = std::trunc(*number);
    // 2^63 is exactly representable; anything from there on does not fit.
    if (truncated < -9223372036854775808.0 || truncated >= 9223372036854775808.0) return std::nullopt;
    return qint64(truncated);
}

// The QString alternative is the error text; a converted text comes wrapped in
// PreferencesStore::Value, so callers can test for QString without mistaking one for the other.
// Bool is strict and refuses 1 or "true", whereas Text takes numbers and objects too, in their
// JSON form.
std::variant<PreferencesStore::Value, QString> convert(const QString& key, const Json& value, Conversion to) {
    switch (to) {
    case Conversion::Bool:
        if (value.is_boolean()) return PreferencesStore::Value(value.get<bool>());
        return QStringLiteral("\"%1\" must be true or false").arg(key);
    case Conversion::Text:
        return PreferencesStore::Value(jsonTextForm(value));
    case Conversion::Integer:
        if (auto number = integerOf(value)) return PreferencesStore::Value(*number);
        return QStringLiteral("\"%1\" must be a number").arg(key);
    case Conversion::Real:
        if (auto number = finiteNumber(value)) return PreferencesStore::Value(*number);
        return QStringLiteral("\"%1\" must be a number").arg(key);
    }
    return QStringLiteral("\"%1\" has an unknown kind").arg(key);
}

// A member copied as it is: nothing for objects and null, which are not copied.
std::variant<std::monostate, PreferencesStore::Value, QString> copiedValue(const QString& key,
                                                                           const Json& value) {
    if (value.is_boolean()) return PreferencesStore::Value(value.get<bool>());
    // Signed and unsigned numbers both come here; above 2^63 - 1 the document is refused rather
    // than the number rounded.
    if (value.is_number_integer()) {
        if (auto number = integerOf(value)) return PreferencesStore::Value(*number);
        return QStringLiteral("\"%1\" is too large").arg(key);
    }
    if (value.is_number_float()) {
        if (auto number = finiteNumber(value)) return PreferencesStore::Value(*number);
        return QStringLiteral("\"%1\" is not a finite number").arg(key);
    }
    if (value.is_string()) return PreferencesStore::Value(QString::fromStdString(value.get<std::string>()));
    if (value.is_array()) {
        QStringList texts;
        for (const Json& element : value) {
            // One element of another kind refuses the member, and with it the document; an empty
            // array is stored as an empty list.
            if (!element.is_string()) return QStringLiteral("\"%1\" may only hold texts").arg(key);
            texts.append(QString::fromStdString(element.get<std::string>()));
        }
        return PreferencesStore::Value(texts);
    }
    return std::monostate();
}

Json storeValueToJson(const PreferencesStore::Value& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>) {
                return v.toStdString();
            } else if constexpr (std::is_same_v<T, QStringList>) {
                Json array = Json::array();
                for (const QString& text : v)
                    array.push_back(text.toStdString());
                return array;
            } else {
                return v;
            }
        },
        value);
}

} // namespace

QString exportStorageKey(const QString& key) {
    if (!key.startsWith(kFileScheme)) return key;
    const auto segments = fileAddressSegments(key);
    if (!segments || segments->isEmpty()) return key;
    if (segments->size() == 1) return segments->first();
    return segments->at(segments->size() - 2) + QLatin1Char('_') + segments->last();
}

QString resolveGameIdFromPath(const QString& key) {
    if (!key.startsWith(kFileScheme)) return key;
    const auto segments = fileAddressSegments(key);
    if (!segments || segments->isEmpty()) return key;
    if (segments->size() == 1 || isDecimal(segments->last())) return segments->last();
    return segments->at(segments->size() - 2);
}

QString resolveLocalStorageKey(const QString& key, const QString& gameDir) {
    if (!key.startsWith(kFileScheme)) return key;
    const auto segments = fileAddressSegments(key);
    if (!segments || segments->size() <= 2) return key;
    QString relative;
    const qsizetype gamemore = segments->indexOf(QStringLiteral("gamemore"));
    if (gamemore >= 0 && gamemore + 1 < segments->size())
        relative = QStringLiteral("games/gamemore/") + segments->at(gamemore + 1);
    else
        relative = segments->at(segments->size() - 2) + QLatin1Char('/') + segments->last();
    QString folder = gameDir;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.isEmpty()) return key;
    return kFileScheme + folder + QLatin1Char('/') + relative;
}

QString jsonTextForm(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

// Keys that collectDocument() does not copy from the store. The saved storage, the notes and the
// play history come into the document from the fields instead, the play history under its own
// member name.
const QSet<QString>& keysTakenFromFields() {
    // The progress versions and the machine's name are this machine's alone: save files leave them out.
    static const QSet<QString> keys{QStringLiteral("localStorageCache"), QStringLiteral("gameNotes"),
                                    history::kStoreKey, progress::kStoreKey, progress::kMachineKey};
    return keys;
}

Json collectDocument(const PreferencesStore* store, const DocumentFields& fields) {
    return collectDocument(
        store ? store->entries(keysTakenFromFields()) : std::vector<PreferencesStore::Entry>(), fields);
}

Json collectDocument(const std::vector<PreferencesStore::Entry>& stored, const DocumentFields& fields) {
    JsonObjectBuilder document;
    for (const auto& [key, value] : stored) {
        if (keysTakenFromFields().contains(key) || syncfolder::machineLocalKeys().contains(key)) continue;
        document[key.toStdString()] = storeValueToJson(value);
    }

    JsonObjectBuilder cache;
    if (fields.localStorageCache.is_object()) {
        for (const auto& [gameId, storage] : fields.localStorageCache.items()) {
            if (!storage.is_object()) {
                cache[gameId] = storage;
                continue;
            }
            JsonObjectBuilder exported;
            for (const auto& [storageKey, value] : storage.items()) {
                // Only addresses change; every other key is taken over as it is.
                const bool address = storageKey.rfind("file://", 0) == 0;
                exported[address ? exportStorageKey(member(storageKey)).toStdString() : storageKey] = value;
            }
            cache[gameId] = exported.take();
        }
    }
    Json denied = Json::array();
    for (const QString& address : fields.deniedExternalRequests)
        denied.push_back(address.toStdString());

    // The fields are written after the stored entries, so that the running value stands where the
    // store holds the same key.
    document["localStorageCache"] = cache.take();
    document["gameNotes"] = fields.gameNotes;
    document["deniedExternalRequests"] = std::move(denied);
    document["watchModeAsked"] = fields.watchModeAsked;
    document["virtualKeys"] = fields.virtualKeys;
    document["virtualKeyboardEnabled"] = fields.virtualKeyboardEnabled;
    document["appLanguage"] = fields.appLanguage.toStdString();
    // An object, which readers that do not know it pass over; absent while nothing was played.
    if (!fields.playSessions.empty()) {
        history::PlayHistory played;
        for (const history::Session& session : fields.playSessions)
            played.add(session);
        document[history::kDocumentMember] = played.documentMember();
    }
    return document.take();
}

std::optional<Json> parseDocument(const QString& text) {
    return parseDocument(text.toUtf8());
}

std::optional<Json> parseDocument(const QByteArray& utf8) {
    auto document = parseJson(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    if (!document || !document->is_object()) return std::nullopt;
    return document;
}

// Moves each entry into `target` and records what stood there: the former value, or nothing for a
// new key. Merging {a: 2, b: 3} into {a: 1} records a with 1 and b with nothing, from which
// undoMerge() gets {a: 1} again. Entries that are no object leave the target alone.
MergeUndo mergeMembers(Json& target, Json entries) {
    MergeUndo undo;
    if (!entries.is_object() || entries.empty()) return undo;
    JsonObjectBuilder merged(std::move(target));
    for (auto& [key, value] : entries.get_ref<Json::object_t&>()) {
        if (Json* slot = merged.find(key)) {
            undo.emplace_back(key, std::move(*slot));
            *slot = std::move(value);
        } else {
            undo.emplace_back(key, std::nullopt);
            merged[key] = std::move(value);
        }
    }
    target = merged.take();
    return undo;
}

// Rebuilds the object in its present order and changes just the recorded keys, so that members
// altered since the merge under other keys keep their new values. A recorded key that has since
// left the object is not added again.
void undoMerge(Json& target, MergeUndo undo) {
    if (undo.empty() || !target.is_object()) return;
    // The pointers lead into `undo`, which must stay unchanged until the loop below has moved the
    // values out.
    std::unordered_map<std::string, std::optional<Json>*> previous;
    // The first record of a key holds what it was before the merge.
    for (auto it = undo.rbegin(); it != undo.rend(); ++it)
        previous[it->first] = &it->second;
    Json restored = Json::object();
    auto& members = restored.get_ref<Json::object_t&>();
    for (auto& [key, value] : target.get_ref<Json::object_t&>()) {
        const auto it = previous.find(key);
        if (it == previous.end())
            members.emplace_back(key, std::move(value));
        else if (*it->second)
            members.emplace_back(key, std::move(**it->second));
    }
    target = std::move(restored);
}

// Called once the picture has its place. The document's customBackgroundPath belongs to the
// machine that wrote it; left in keptWrites, it would be written after the settings save and
// replace the new path.
void ImportPlan::backgroundRestoredAt(const QString& path) {
    fields.customBackgroundPath = path;
    std::erase_if(keptWrites,
                  [](const Write& write) { return write.first == QLatin1String("customBackgroundPath"); });
}

// Works on its own copies and touches neither the store nor the running state, so applyDocument()
// can run it on a worker thread. The first member that cannot be taken returns an error text, and
// the plan so far is dropped. An unknown theme or language code and an unusable picture do not
// stop the import.
std::variant<ImportPlan, QString> planImport(Json document, const DocumentFields& current,
                                             const QString& gameDir, const QStringList& themeIds) {
    ImportPlan plan;
    plan.fields = current;
    DocumentFields& fields = plan.fields;
    // A null member counts as absent. The pointer leads into `document`, so no member may be added
    // or removed while one is in use.
    auto present = [&](const char* key) -> Json* {
        auto it = document.find(key);
        return it == document.end() || it->is_null() ? nullptr : &*it;
    };

    // Settings with a fixed kind; the option fields take their values from the same conversion.
    for (const auto& [key, conversion] : typedSettings()) {
        const Json* value = present(key);
        if (!value) continue;
        auto converted = convert(QString::fromLatin1(key), *value, conversion);
        if (auto* error = std::get_if<QString>(&converted)) return *error;
        const auto& stored = std::get<PreferencesStore::Value>(converted);
        plan.storeWrites.emplace_back(QString::fromLatin1(key), stored);
        const std::string name = key;
        if (name == "autoRotate")
            fields.autoRotate = std::get<bool>(stored);
        else if (name == "fixedOrientation")
            fields.fixedOrientation = std::get<qint64>(stored);
        else if (name == "storageMode")
            fields.storageMode = std::get<qint64>(stored);
        else if (name == "storageLocationAsked")
            fields.storageLocationAsked = std::get<bool>(stored);
        else if (name == "virtualKeyboardEnabled")
            fields.virtualKeyboardEnabled = std::get<bool>(stored);
        else if (name == "watchModeAsked")
            fields.watchModeAsked = std::get<bool>(stored);
    }

    // Every other member as it is.
    for (const auto& [name, value] : document.items()) {
        const QString key = member(name);
        if (notCopied().contains(key) || syncfolder::machineLocalKeys().contains(key)) continue;
        if (key == QLatin1String(kBackgroundDataMember) || key == QLatin1String(kBackgroundNameMember)) {
            if (!value.is_null()) plan.storeWrites.emplace_back(key, jsonTextForm(value));
            continue;
        }
        // The player's own games: a list that does not read refuses the whole document.
        if (key == owngames::kStoreKey) {
            if (!value.is_string()) return QStringLiteral("member \"%1\" is not a text").arg(key);
            // Decoded just to see that it reads; the text itself is copied below unchanged.
            const auto games = owngames::decode(QString::fromStdString(value.get<std::string>()));
            if (const auto* error = std::get_if<QString>(&games))
                return QStringLiteral("member \"%1\": %2").arg(key, *error);
        }
        if (key == owngames::kKeptStoreKey) {
            if (!value.is_string()) return QStringLiteral("member \"%1\" is not a text").arg(key);
            const auto kept = owngames::decodeKept(QString::fromStdString(value.get<std::string>()));
            if (const auto* error = std::get_if<QString>(&kept))
                return QStringLiteral("member \"%1\": %2").arg(key, *error);
        }
        if (key == QLatin1String(padmapping::kUserMappingsKey) &&
            (!value.is_string() ||
             !padmapping::decodeUserMappings(QString::fromStdString(value.get<std::string>()))))
            return QStringLiteral("\"%1\" is not a controller mapping").arg(key);
        if (key == QLatin1String(syncfolder::kStampsKey)) {
            if (auto error = syncfolder::checkStampsMember(value)) return *error;
        }
        auto copied = copiedValue(key, value);
        if (auto* error = std::get_if<QString>(&copied)) return *error;
        if (auto* stored = std::get_if<PreferencesStore::Value>(&copied))
            plan.storeWrites.emplace_back(key, *stored);
    }
    // Only the settings save writes over a key, and only its own keys.
    const QSet<QString> saved(settings::savedKeys().begin(), settings::savedKeys().end());
    // What the settings save would write from the running program is listed a second time, so that
    // the Kept stage can put the document's value back over it. Keys in takenFromFields() need no
    // second write, as their fields already carry the import.
    for (const auto& write : plan.storeWrites) {
        if (saved.contains(write.first) && !takenFromFields().contains(write.first))
            plan.keptWrites.push_back(write);
    }

    // Play sessions, merged into the running history by whoever applies the plan.
    if (const Json* played = present(history::kDocumentMember)) {
        auto sessions = history::PlayHistory::fromDocumentMember(*played);
        if (auto* error = std::get_if<QString>(&sessions))
            return QStringLiteral("member \"%1\": %2").arg(QLatin1String(history::kDocumentMember), *error);
        fields.playSessions = std::get<std::vector<history::Session>>(std::move(sessions));
    }

    // Saved web storage: the games the document names are replaced, the others stay.
    if (const Json* cache = present("localStorageCache"); cache && cache->is_object()) {
        // Games in `current` that the document does not name are carried along. applyDocument()
        // passes none in and merges the result into the running cache itself.
        JsonObjectBuilder merged(std::move(fields.localStorageCache));
        for (const auto& [key, storage] : cache->items()) {
            if (storage.is_object()) {
                JsonObjectBuilder resolved;
                for (const auto& [storageKey, value] : storage.items()) {
                    const bool address = storageKey.rfind("file://", 0) == 0;
                    resolved[address ? resolveLocalStorageKey(member(storageKey), gameDir).toStdString()
                                     : storageKey] = value;
                }
                merged[resolveGameIdFromPath(member(key)).toStdString()] = resolved.take();
            } else if (!storage.is_null()) {
                // Wrapped so that the entry is an object like the others: the text abc becomes
                // {"_raw": "abc"}. A null leaves the running storage as it is.
                merged[key] = Json{{"_raw", storage}};
            }
        }
        fields.localStorageCache = merged.take();
    }
    if (Json* notes = present("gameNotes"); notes && notes->is_object()) {
        JsonObjectBuilder merged(std::move(fields.gameNotes));
        // Null becomes an empty note, and a number such as 5 becomes the text 5. Text notes are
        // moved out of `document`, which nothing below reads for notes again.
        for (auto& [gameId, note] : notes->get_ref<Json::object_t&>())
            // A text note as it is (parsed text is UTF-8 already); anything else as its JSON text.
            merged[gameId] = note.is_null()     ? std::string()
                             : note.is_string() ? std::move(note.get_ref<std::string&>())
                                                : compactJson(note, Json::error_handler_t::strict);
        fields.gameNotes = merged.take();
    }
    if (const Json* denied = present("deniedExternalRequests"); denied && denied->is_array()) {
        // The document's list replaces the running one rather than adding to it; without an array
        // the running one stays.
        fields.deniedExternalRequests.clear();
        for (const Json& address : *denied)
            fields.deniedExternalRequests.insert(jsonTextForm(address));
    }
    if (const Json* keys = present("virtualKeys"); keys && keys->is_array()) {
        fields.virtualKeys = Json::array();
        for (const Json& key : *keys) {
            if (key.is_object()) fields.virtualKeys.push_back(key);
        }
    }
    // Zoom and mute per game: carried as the store's JSON text (an object is taken too). A value
    // that is neither leaves the running settings as they are.
    if (const Json* views = present("gameViewSettings")) {
        const QString text = views->is_string() ? QString::fromStdString(views->get<std::string>())
                                                : QString::fromStdString(compactJson(*views));
        if (auto decoded = viewsettings::decode(text)) fields.gameViewSettings = std::move(*decoded);
    }
    if (const Json* theme = present("theme")) {
        const QString id = jsonTextForm(*theme);
        if (themeIds.contains(id)) fields.theme = id;
    }
    if (const Json* language = present("appLanguage")) {
        const QString code = jsonTextForm(*language);
        // Another code leaves the language as it is and does not set languageChosen, so
        // applyDocument() does not call initLanguage() for it.
        if (code == QLatin1String("zh") || code == QLatin1String("en")) {
            fields.appLanguage = code;
            plan.languageChosen = true;
        }
    }

    const Json* data = present(kBackgroundDataMember);
    const Json* name = present(kBackgroundNameMember);
    if (data && name) {
        std::optional<QString> fileName =
            name->is_string() ? backgroundFileName(jsonTextForm(*name)) : std::nullopt;
        // Decoding stops at the first character that is not Base64 instead of skipping it, which
        // would give a broken picture. Data that is no text is given a failed result so that the
        // check below covers both.
        auto bytes =
            data->is_string()
                ? QByteArray::fromBase64Encoding(QByteArray::fromStdString(data->get<std::string>()),
                                                 QByteArray::AbortOnBase64DecodingErrors)
                : QByteArray::FromBase64Result{{}, QByteArray::Base64DecodingStatus::IllegalInputLength};
        if (!fileName)
            plan.backgroundError = QStringLiteral("unusable file name");
        else if (!bytes)
            plan.backgroundError = QStringLiteral("picture data is not Base64");
        else
            plan.background.emplace(*fileName, *bytes);
    }
    return plan;
}

// The whole import in one blocking call: with the largest budget step() goes on until the writer
// is done or has failed.
bool writeImport(PreferencesStore& store, const ImportPlan& plan, const std::function<bool()>& writeSettings,
                 QString* error) {
    ImportWriter writer(store, plan, writeSettings);
    while (!writer.step(std::numeric_limits<qint64>::max())) {
    }
    if (!writer.succeeded() && error) *error = writer.error();
    return writer.succeeded();
}

ImportWriter::ImportWriter(PreferencesStore& store, const ImportPlan& plan,
                           std::function<bool()> writeSettings)
    : m_store(store), m_plan(plan), m_writeSettings(std::move(writeSettings)) {
}

// A writer dropped between steps, as when applyDocument() returns early, must not leave its
// transaction open. At Begin none is open, and Done and Failed have closed theirs.
ImportWriter::~ImportWriter() {
    if (!finished() && m_stage != Stage::Begin) m_store.rollback();
}

// The store's last error is read before the rollback, which could replace it. At Begin the
// transaction never opened, so there is nothing to roll back.
void ImportWriter::fail() {
    m_error = m_store.lastError().isEmpty() ? QStringLiteral("the preferences could not be written")
                                            : m_store.lastError();
    if (m_stage != Stage::Begin) m_store.rollback();
    m_stage = Stage::Failed;
}

int ImportWriter::percent() const {
    // The settings save counts as one write, which also keeps the total above zero. With 6
    // document writes and 3 kept ones the total is 10: the Settings stage shows 60 and the Kept
    // stage starts at 70.
    const size_t total = m_plan.storeWrites.size() + m_plan.keptWrites.size() + 1;
    size_t done = 0;
    switch (m_stage) {
    case Stage::Begin:
        break;
    case Stage::Document:
        done = m_next;
        break;
    case Stage::Settings:
        done = m_plan.storeWrites.size();
        break;
    case Stage::Kept:
        done = m_plan.storeWrites.size() + 1 + m_next;
        break;
    case Stage::Done:
    case Stage::Failed:
        done = total;
    }
    return static_cast<int>(done * 100 / total);
}

// Works until the budget is used up and returns true once the import is done or has failed, so the
// caller has to ask succeeded(). Time is checked after the work, hence a call with a budget of 0
// still gets one write or stage further. beginTransaction(), the settings save and commit() run in
// one piece however long they take.
bool ImportWriter::step(qint64 budgetMs) {
    QElapsedTimer clock;
    clock.start();
    // True means that the store took each write, not that the list is finished: it may have
    // stopped for time. The callers compare m_next with the list's size to tell.
    auto writeFrom = [&](const std::vector<ImportPlan::Write>& writes) {
        do {
            if (m_next == writes.size()) return true;
            const auto& [key, value] = writes[m_next];
            if (!m_store.set(key, value)) return false;
            ++m_next;
        } while (clock.elapsed() < budgetMs);
        return true;
    };
    while (!finished()) {
        switch (m_stage) {
        case Stage::Begin:
            if (!m_store.beginTransaction()) {
                fail();
                break;
            }
            // Set before anything is changed, so that fail() knows a transaction is open and rolls
            // it back.
            m_stage = Stage::Document;
            // The keys of this machine alone (the sync folder) outlive the import.
            for (const QString& key : syncfolder::machineLocalKeys()) {
                // Read before clear() removes them, and written back right after it.
                if (auto value = m_store.get(key)) m_keptLocal.emplace_back(key, std::move(*value));
            }
            if (!m_store.clear()) fail();
            for (const auto& [key, value] : m_keptLocal) {
                // After a failure the transaction is already rolled back, and a write now would
                // land in the store outside it.
                if (!finished() && !m_store.set(key, value)) fail();
            }
            break;
        case Stage::Document:
            if (!writeFrom(m_plan.storeWrites)) {
                fail();
            } else if (m_next == m_plan.storeWrites.size()) {
                m_stage = Stage::Settings;
                m_next = 0;
            }
            break;
        case Stage::Settings:
            // Runs after the document's writes so that the fields' values win, and before the Kept
            // stage, which writes over some of them.
            if (!m_writeSettings())
                fail();
            else
                m_stage = Stage::Kept;
            break;
        case Stage::Kept:
            if (!writeFrom(m_plan.keptWrites)) {
                fail();
            } else if (m_next == m_plan.keptWrites.size()) {
                // Nothing counts until this commit: a refusal at this point rolls back the
                // document, the settings and the kept writes together.
                if (m_store.commit())
                    m_stage = Stage::Done;
                else
                    fail();
            }
            break;
        case Stage::Done:
        case Stage::Failed:
            break;
        }
        if (clock.elapsed() >= budgetMs) break;
    }
    return finished();
}

// Keeps what follows the last slash or backslash, so that the picture lands directly in the folder
// it is meant for: C:\pics\sky.png gives sky.png. A name ending in a slash leaves nothing and is
// refused, as are the two dot names, which stand for folders.
std::optional<QString> backgroundFileName(const QString& name) {
    const QString last = name.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..") ||
        last.contains(QChar(0)))
        return std::nullopt;
    return last;
}

// QSaveFile writes to a temporary file beside m_path and leaves a file already there alone until
// commit(). m_file is set at the very end, so holding it means that the bytes were written in
// full.
StagedBackground::StagedBackground(const QString& folder, const QString& fileName, const QByteArray& bytes) {
    if (!QDir().mkpath(folder)) {
        m_error = QStringLiteral("cannot create ") + folder;
        return;
    }
    m_path = QDir(folder).filePath(fileName);
    auto file = std::make_unique<QSaveFile>(m_path);
    if (!file->open(QIODevice::WriteOnly) || file->write(bytes) != bytes.size()) {
        m_error = file->errorString();
        file->cancelWriting();
        return;
    }
    m_file = std::move(file);
}

StagedBackground::~StagedBackground() {
    // Not committed: QSaveFile removes the file it wrote beside the place.
    if (m_file) m_file->cancelWriting();
}

// Works once: m_file is given up whatever the outcome, so a second call returns false and the
// destructor has nothing to cancel.
bool StagedBackground::commit() {
    if (!m_file) return false;
    const bool moved = m_file->commit();
    if (!moved) m_error = m_file->errorString();
    m_file.reset();
    return moved;
}
