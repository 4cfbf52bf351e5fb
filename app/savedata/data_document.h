#pragma once

// The data document: one JSON object with every piece of user data (every key of the preferences
// store, the saved web storage of every game, notes, refused addresses, a few option fields, and
// optionally the background picture). Export builds it from the store and the controller's fields;
// import checks it as a whole and turns it into one set of store writes and field changes, so that a
// document that does not fit changes nothing.

#include "common/json_object.h"
#include "common/ordered_set.h"
#include "history/play_history.h"
#include "settings/preferences_store.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

// The controller fields the document carries or an import changes.
struct DocumentFields {
    Json localStorageCache = Json::object(); // game id -> object of storage key -> value
    Json gameNotes = Json::object();         // game id -> note text
    TextSet deniedExternalRequests;
    bool watchModeAsked = false;
    Json virtualKeys = Json::array();
    bool virtualKeyboardEnabled = false;
    QString appLanguage = QStringLiteral("zh");
    bool autoRotate = false;
    qint64 fixedOrientation = 1;
    qint64 storageMode = -1;
    bool storageLocationAsked = false;
    QString theme = QStringLiteral("default");
    std::optional<QString> customBackgroundPath;
    Json gameViewSettings = Json::object(); // game id -> zoom and mute of its page
    // Export: every session played. Import: the sessions the document brings, to be merged into the
    // running history (a session held already is not added again).
    std::vector<history::Session> playSessions;
};

// Members that carry the background picture (added by an export on request).
inline constexpr char kBackgroundDataMember[] = "_customBackgroundData";
inline constexpr char kBackgroundNameMember[] = "_customBackgroundName";

// Storage keys that are file addresses name a page under the program's folder, which differs between
// machines. Export shortens such a key to its last two path segments ("7_index.html"); import maps a
// game id or a storage key that is still a full address onto this machine's folder. A key that cannot
// be parsed is kept.
QString exportStorageKey(const QString& key);
QString resolveGameIdFromPath(const QString& key);
QString resolveLocalStorageKey(const QString& key, const QString& gameDir);

// The document of the store's current values (none without a store) and the fields. Reads only.
// The store keys a document takes from the running fields instead of the store: the saved storage and
// the notes. Whoever copies the store's entries for a document leaves them out.
const QSet<QString>& keysTakenFromFields();
Json collectDocument(const PreferencesStore* store, const DocumentFields& fields);
// The same from a copy of the store's entries (PreferencesStore::entries()), for a worker thread.
Json collectDocument(const std::vector<PreferencesStore::Entry>& stored, const DocumentFields& fields);

// A value's text form: a JSON text as itself, anything else as its JSON text.
QString jsonTextForm(const Json& value);

// Decodes a document text: a JSON object nested at most a few hundred levels deep. Nothing otherwise.
std::optional<Json> parseDocument(const QString& text);
std::optional<Json> parseDocument(const QByteArray& utf8);

// What an import does, worked out before anything changes.
struct ImportPlan {
    using Write = std::pair<QString, PreferencesStore::Value>;
    // The store after clearing, in this order: the settings with fixed kinds, then every other member.
    std::vector<Write> storeWrites;
    // The document values that outlive the settings save that follows (settings the running program
    // does not take over until its next start, and keys that are not settings at all).
    std::vector<Write> keptWrites;
    // The fields after the import, apart from the background picture.
    DocumentFields fields;
    // The document chose a valid language.
    bool languageChosen = false;
    // The background picture, when the document carries one with a usable name.
    std::optional<std::pair<QString, QByteArray>> background;
    // Why a background the document carries cannot be restored (the rest of the import goes on).
    QString backgroundError;

    // The picture was written to `path`: the import points the background at it.
    void backgroundRestoredAt(const QString& path);
};

// Sets the members of the object `entries` in the object `target` (each replaces the member of its
// name or is added at the end) and returns what it replaced; undoMerge() puts that back. Work is
// proportional to the members of both, never to their product.
using MergeUndo = std::vector<std::pair<std::string, std::optional<Json>>>;
MergeUndo mergeMembers(Json& target, Json entries);
void undoMerge(Json& target, MergeUndo undo);

// Checks every member's kind and works out the import, or names the first member that does not fit.
// Text notes are moved out of the document rather than copied.
std::variant<ImportPlan, QString> planImport(Json document, const DocumentFields& current,
                                             const QString& gameDir, const QStringList& themeIds);

// Writes the store's part of an import inside one transaction: clears the store, writes the document,
// runs `writeSettings` (which writes every setting from the fields as they will be after the import)
// and writes back the document values it must not replace. All or nothing.
bool writeImport(PreferencesStore& store, const ImportPlan& plan, const std::function<bool()>& writeSettings,
                 QString* error);

// writeImport in steps, so that the thread that owns the store can do other work in between: the
// transaction stays open from the first step to the last. Dropped before it finished, it rolls back.
class ImportWriter {
public:
    ImportWriter(PreferencesStore& store, const ImportPlan& plan, std::function<bool()> writeSettings);
    ~ImportWriter();
    ImportWriter(const ImportWriter&) = delete;
    ImportWriter& operator=(const ImportWriter&) = delete;

    // Writes for about `budgetMs` milliseconds (at least one write); true once it has finished.
    bool step(qint64 budgetMs);
    bool finished() const { return m_stage == Stage::Done || m_stage == Stage::Failed; }
    bool succeeded() const { return m_stage == Stage::Done; }
    QString error() const { return m_error; }
    // Share of the writes done, 0 to 100.
    int percent() const;

private:
    enum class Stage { Begin, Document, Settings, Kept, Done, Failed };
    void fail();

    PreferencesStore& m_store;
    const ImportPlan& m_plan;
    std::function<bool()> m_writeSettings;
    Stage m_stage = Stage::Begin;
    size_t m_next = 0;
    QString m_error;
    std::vector<ImportPlan::Write> m_keptLocal;
};

// The file name a background picture may be restored under: the last path component of `name`;
// nothing for "", "." and "..".
std::optional<QString> backgroundFileName(const QString& name);

// A background picture of an import, written beside its place in `folder` (created when missing)
// and moved into place, replacing a file of that name, only by commit(): the import commits it after
// the store has taken the import. Dropped without commit, it leaves the folder as it was.
class StagedBackground {
public:
    StagedBackground(const QString& folder, const QString& fileName, const QByteArray& bytes);
    ~StagedBackground();
    StagedBackground(const StagedBackground&) = delete;
    StagedBackground& operator=(const StagedBackground&) = delete;

    // The picture is written and waits for commit(); otherwise error() says why.
    bool isReady() const { return m_file != nullptr; }
    // Where the picture goes.
    QString path() const { return m_path; }
    QString error() const { return m_error; }
    // Moves the picture into place; false (with error()) when that failed.
    bool commit();

private:
    std::unique_ptr<QSaveFile> m_file;
    QString m_path;
    QString m_error;
};
