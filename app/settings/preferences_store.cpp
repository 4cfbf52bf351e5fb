#include "settings/preferences_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

namespace {

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    explicit operator bool() const { return stmt != nullptr; }
};

QString columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return text ? QString::fromUtf8(text, size) : QString();
}

std::optional<QStringList> decodeList(const QString& text) {
    const auto json = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (!json.is_array()) return std::nullopt;
    QStringList list;
    for (const auto& item : json) {
        if (!item.is_string()) return std::nullopt;
        list.append(QString::fromStdString(item.get<std::string>()));
    }
    return list;
}

std::string encodeList(const QStringList& list) {
    auto json = nlohmann::json::array();
    for (const auto& item : list)
        json.push_back(item.toStdString());
    return json.dump();
}

// Reads one row into a typed value; a row whose stored kind and column type disagree is dropped.
std::optional<PreferencesStore::Value> readValue(sqlite3_stmt* stmt, int kind, int column) {
    const int type = sqlite3_column_type(stmt, column);
    switch (static_cast<PreferencesStore::Kind>(kind)) {
    case PreferencesStore::Kind::Bool:
        if (type != SQLITE_INTEGER) return std::nullopt;
        return PreferencesStore::Value(sqlite3_column_int64(stmt, column) != 0);
    case PreferencesStore::Kind::Int:
        if (type != SQLITE_INTEGER) return std::nullopt;
        return PreferencesStore::Value(static_cast<qint64>(sqlite3_column_int64(stmt, column)));
    case PreferencesStore::Kind::Double:
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
        return PreferencesStore::Value(sqlite3_column_double(stmt, column));
    case PreferencesStore::Kind::Text:
        if (type != SQLITE_TEXT) return std::nullopt;
        return PreferencesStore::Value(columnText(stmt, column));
    case PreferencesStore::Kind::TextList: {
        if (type != SQLITE_TEXT) return std::nullopt;
        auto list = decodeList(columnText(stmt, column));
        if (!list) return std::nullopt;
        return PreferencesStore::Value(*list);
    }
    }
    return std::nullopt;
}

} // namespace

std::unique_ptr<PreferencesStore> PreferencesStore::open(const QString& path, QString* error) {
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        if (error)
            *error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("cannot open database");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    // A file the program may read but not write would take every change and keep none of them.
    if (sqlite3_db_readonly(db, "main") == 1) {
        if (error) *error = QStringLiteral("the file is read-only");
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<PreferencesStore> store(new PreferencesStore(db, path));
    if (!store->load(error)) return nullptr;
    store->m_checkpointer = std::make_unique<Checkpointer>(path);
    sqlite3_wal_hook(db, &PreferencesStore::walWritten, store.get());
    return store;
}

PreferencesStore::PreferencesStore(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {
}

PreferencesStore::~PreferencesStore() {
    if (m_inTransaction) exec("ROLLBACK");
    // The last connection to close folds the log into the database.
    if (m_checkpointer) m_checkpointer->stop();
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    sqlite3_close(m_db);
}

void PreferencesStore::setError() {
    m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
}

bool PreferencesStore::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        m_lastError = QString::fromUtf8(message ? message : "unknown error");
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool PreferencesStore::prepareStatements() {
    if (sqlite3_prepare_v3(m_db,
                           "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) ON CONFLICT(key) "
                           "DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(m_db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &m_delete,
                           nullptr) != SQLITE_OK) {
        setError();
        return false;
    }
    return true;
}

bool PreferencesStore::load(QString* error) {
    // Reading the schema first means a file that is not a database fails here, before anything
    // is written to it.
    if (!exec("SELECT count(*) FROM sqlite_master") || !exec("PRAGMA journal_mode=WAL") ||
        !exec("PRAGMA synchronous=NORMAL") ||
        // Room for a large import inside one transaction without spilling pages to the log midway.
        !exec("PRAGMA cache_size=-16384") ||
        // The log is folded back by the checkpointer's thread (walWritten), not inside a commit.
        !exec("PRAGMA wal_autocheckpoint=0") ||
        !exec("CREATE TABLE IF NOT EXISTS prefs (seq INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT NOT NULL "
              "UNIQUE, kind INTEGER NOT NULL, value)") ||
        !prepareStatements()) {
        if (error) *error = m_lastError;
        return false;
    }
    Statement select(m_db, "SELECT key, kind, value FROM prefs ORDER BY seq");
    if (!select) {
        setError();
        if (error) *error = m_lastError;
        return false;
    }
    m_copy = Copy();
    int rc;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        if (auto value = readValue(select.stmt, sqlite3_column_int(select.stmt, 1), 2))
            place(columnText(select.stmt, 0), Slot{m_nextOrder++, std::move(*value), {}, false});
    }
    if (rc != SQLITE_DONE) {
        setError();
        if (error) *error = m_lastError;
        return false;
    }
    return true;
}

void PreferencesStore::place(const QString& key, const std::optional<Slot>& entry) {
    const auto it = m_copy.entries.find(key);
    if (it != m_copy.entries.end()) {
        m_copy.order.erase(it->order);
        m_copy.entries.erase(it);
    }
    if (!entry) return;
    m_copy.entries.insert(key, *entry);
    m_copy.order.emplace(entry->order, key);
}

void PreferencesStore::journal(const QString& key) {
    // After a clear() the whole earlier copy is kept; nothing more to remember.
    if (!m_inTransaction || m_cleared || m_journaled.contains(key)) return;
    m_journaled.insert(key);
    const auto it = m_copy.entries.constFind(key);
    m_journal.emplace_back(key, it == m_copy.entries.constEnd() ? std::nullopt : std::optional<Slot>(*it));
}

std::optional<PreferencesStore::Value> PreferencesStore::get(const QString& key) const {
    const auto it = m_copy.entries.constFind(key);
    if (it == m_copy.entries.constEnd()) return std::nullopt;
    return it->read();
}

bool PreferencesStore::contains(const QString& key) const {
    return m_copy.entries.contains(key);
}

QStringList PreferencesStore::keys() const {
    QStringList result;
    result.reserve(static_cast<qsizetype>(m_copy.order.size()));
    for (const auto& [order, key] : m_copy.order)
        result.append(key);
    return result;
}

std::vector<PreferencesStore::Entry> PreferencesStore::entries(const QSet<QString>& leftOut) const {
    std::vector<Entry> result;
    result.reserve(m_copy.order.size());
    for (const auto& [order, key] : m_copy.order) {
        if (!leftOut.contains(key)) result.emplace_back(key, m_copy.entries.value(key).read());
    }
    return result;
}

namespace {
template <typename T> std::optional<T> typed(const std::optional<PreferencesStore::Value>& value) {
    if (!value) return std::nullopt;
    if (const auto* v = std::get_if<T>(&*value)) return *v;
    return std::nullopt;
}

// Clears a cached statement for its next use, whatever the last one ended with.
struct Reset {
    sqlite3_stmt* stmt;
    ~Reset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};
} // namespace

std::optional<bool> PreferencesStore::getBool(const QString& key) const {
    return typed<bool>(get(key));
}
std::optional<qint64> PreferencesStore::getInt(const QString& key) const {
    return typed<qint64>(get(key));
}
std::optional<double> PreferencesStore::getDouble(const QString& key) const {
    return typed<double>(get(key));
}
std::optional<QString> PreferencesStore::getString(const QString& key) const {
    return typed<QString>(get(key));
}
std::optional<QStringList> PreferencesStore::getStringList(const QString& key) const {
    return typed<QStringList>(get(key));
}

bool PreferencesStore::write(const QString& key, Kind kind,
                             const std::function<void(sqlite3_stmt*, int)>& bindValue) {
    const Reset reset{m_upsert};
    const QByteArray keyUtf8 = key.toUtf8();
    sqlite3_bind_text(m_upsert, 1, keyUtf8.constData(), keyUtf8.size(), SQLITE_STATIC);
    sqlite3_bind_int(m_upsert, 2, static_cast<int>(kind));
    bindValue(m_upsert, 3);
    if (sqlite3_step(m_upsert) != SQLITE_DONE) {
        setError();
        return false;
    }
    return true;
}

void PreferencesStore::keep(const QString& key, Slot slot) {
    journal(key);
    const auto it = m_copy.entries.find(key);
    if (it != m_copy.entries.end()) {
        slot.order = it->order;
        *it = std::move(slot);
    } else {
        slot.order = m_nextOrder++;
        place(key, slot);
    }
}

bool PreferencesStore::set(const QString& key, const Value& value) {
    // The copy holds what the database holds: a value written again costs no write (a settings save
    // writes every key).
    if (const auto it = m_copy.entries.constFind(key);
        it != m_copy.entries.constEnd() && !it->inUtf8 && it->value == value)
        return true;
    QByteArray text;
    std::string json;
    const bool written = write(key, kindOf(value), [&](sqlite3_stmt* stmt, int column) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>)
                    sqlite3_bind_int64(stmt, column, v ? 1 : 0);
                else if constexpr (std::is_same_v<T, qint64>)
                    sqlite3_bind_int64(stmt, column, v);
                else if constexpr (std::is_same_v<T, double>)
                    sqlite3_bind_double(stmt, column, v);
                else if constexpr (std::is_same_v<T, QString>) {
                    text = v.toUtf8();
                    sqlite3_bind_text64(stmt, column, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                                        SQLITE_STATIC, SQLITE_UTF8);
                } else {
                    json = encodeList(v);
                    sqlite3_bind_text64(stmt, column, json.data(), json.size(), SQLITE_STATIC, SQLITE_UTF8);
                }
            },
            value);
    });
    if (!written) return false;
    keep(key, Slot{0, value, {}, false});
    return true;
}

bool PreferencesStore::setText(const QString& key, QByteArray utf8) {
    if (const auto it = m_copy.entries.constFind(key);
        it != m_copy.entries.constEnd() && it->inUtf8 && it->utf8 == utf8)
        return true;
    const bool written = write(key, Kind::Text, [&](sqlite3_stmt* stmt, int column) {
        sqlite3_bind_text64(stmt, column, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()), SQLITE_STATIC,
                            SQLITE_UTF8);
    });
    if (!written) return false;
    keep(key, Slot{0, QString(), std::move(utf8), true});
    return true;
}

bool PreferencesStore::remove(const QString& key) {
    const Reset reset{m_delete};
    const QByteArray keyUtf8 = key.toUtf8();
    sqlite3_bind_text(m_delete, 1, keyUtf8.constData(), keyUtf8.size(), SQLITE_STATIC);
    if (sqlite3_step(m_delete) != SQLITE_DONE) {
        setError();
        return false;
    }
    if (m_copy.entries.contains(key)) {
        journal(key);
        place(key, std::nullopt);
    }
    return true;
}

bool PreferencesStore::clear() {
    if (!exec("DELETE FROM prefs")) return false;
    if (m_inTransaction && !m_cleared)
        m_cleared = std::exchange(m_copy, Copy());
    else
        m_copy = Copy();
    return true;
}

bool PreferencesStore::beginTransaction() {
    if (m_inTransaction) {
        m_lastError = QStringLiteral("transaction already open");
        return false;
    }
    if (!exec("BEGIN IMMEDIATE")) return false;
    m_inTransaction = true;
    return true;
}

bool PreferencesStore::commit() {
    if (!m_inTransaction) return false;
    if (!exec("COMMIT")) return false;
    m_inTransaction = false;
    m_journal.clear();
    m_journaled.clear();
    m_cleared.reset();
    return true;
}

void PreferencesStore::rollback() {
    if (!m_inTransaction) return;
    exec("ROLLBACK");
    m_inTransaction = false;
    if (m_cleared) m_copy = std::move(*m_cleared);
    m_cleared.reset();
    for (auto it = m_journal.rbegin(); it != m_journal.rend(); ++it)
        place(it->first, it->second);
    m_journal.clear();
    m_journaled.clear();
}

// Called after each commit with the number of pages in the log. The size at which SQLite would fold
// it back itself.
int PreferencesStore::walWritten(void* store, sqlite3*, const char*, int pages) {
    constexpr int kFoldAt = 1000;
    auto* self = static_cast<PreferencesStore*>(store);
    if (pages >= kFoldAt && self->m_checkpointer) self->m_checkpointer->request();
    return SQLITE_OK;
}

PreferencesStore::Checkpointer::~Checkpointer() {
    stop();
}

void PreferencesStore::Checkpointer::request() {
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) return;
        m_requested = true;
        if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

void PreferencesStore::Checkpointer::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

void PreferencesStore::Checkpointer::run() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(m_path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
    }
    // A connection learns that the database keeps a write-ahead log when it first reads it.
    if (db && sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
    }
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_requested || m_stopping; });
        if (m_stopping) break;
        m_requested = false;
        lock.unlock();
        // Passive: copies what no reader still needs and waits for no one; the writer starts the log
        // over once everything in it is in the database.
        if (db) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    sqlite3_close(db);
}
