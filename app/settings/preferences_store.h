#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The preferences store: one SQLite database (WAL mode) of typed values by key. Reads come from an
// in-memory copy; every write is persisted before it returns. Keys are listed in the order they were
// first written. A multi-key change runs inside beginTransaction()/commit(): all or nothing.
// A read, a write or a removal costs the same however many keys the store holds: the copy is hashed,
// the statements are prepared once, and a transaction remembers only what it changed. The log is
// folded back into the database file by a thread of the store's own, never inside a write: a write
// of a large value costs that write only.
class PreferencesStore {
public:
    using Value = std::variant<bool, qint64, double, QString, QStringList>;

    enum class Kind { Bool = 0, Int = 1, Double = 2, Text = 3, TextList = 4 };

    // Opens (creating when missing) the database at `path`. Never overwrites or deletes a file that
    // is not a usable store: on failure returns null and sets `error` to a readable reason.
    static std::unique_ptr<PreferencesStore> open(const QString& path, QString* error = nullptr);
    ~PreferencesStore();

    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    const QString& path() const { return m_path; }

    // Typed reads: absent when the key is missing or holds another kind.
    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<QString> getString(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;
    std::optional<Value> get(const QString& key) const;
    bool contains(const QString& key) const;
    QStringList keys() const;
    // Every key with its value, in the order of keys(), but those in `leftOut`: a copy another
    // thread may read.
    using Entry = std::pair<QString, Value>;
    std::vector<Entry> entries(const QSet<QString>& leftOut = {}) const;

    // Writes return false (and set lastError()) when the database refused them; the in-memory copy
    // then keeps the old value.
    bool setBool(const QString& key, bool value) { return set(key, Value(value)); }
    bool setInt(const QString& key, qint64 value) { return set(key, Value(value)); }
    bool setDouble(const QString& key, double value) { return set(key, Value(value)); }
    bool setString(const QString& key, const QString& value) { return set(key, Value(value)); }
    bool setStringList(const QString& key, const QStringList& value) { return set(key, Value(value)); }
    bool set(const QString& key, const Value& value);
    // A text value given as its UTF-8 bytes (which must be UTF-8): written and kept as they are, so a
    // large text is never converted on its way in; it is converted when it is read.
    bool setText(const QString& key, QByteArray utf8);
    bool remove(const QString& key);
    bool clear();

    // Transactions group writes; rollback() also restores the in-memory copy. Not nestable.
    bool beginTransaction();
    bool commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    QString lastError() const { return m_lastError; }

    static Kind kindOf(const Value& value) { return static_cast<Kind>(value.index()); }

private:
    PreferencesStore(sqlite3* db, QString path);
    bool exec(const char* sql);
    bool load(QString* error);
    bool prepareStatements();
    void setError();

    struct Slot {
        qint64 order = 0; // keys() lists the keys by this number
        Value value;      // empty for a text kept as UTF-8
        QByteArray utf8;  // the text when `inUtf8`
        bool inUtf8 = false;
        Value read() const { return inUtf8 ? Value(QString::fromUtf8(utf8)) : value; }
    };
    // Writes one row; false (and lastError()) when the database refused it.
    bool write(const QString& key, Kind kind, const std::function<void(sqlite3_stmt*, int)>& bindValue);
    void keep(const QString& key, Slot slot);
    // The in-memory copy.
    struct Copy {
        QHash<QString, Slot> entries;
        std::map<qint64, QString> order;
    };
    // Puts `entry` under `key` in the copy, or removes the key when there is none.
    void place(const QString& key, const std::optional<Slot>& entry);
    // Remembers the key's value from before the open transaction, once per key.
    void journal(const QString& key);

    // Folds the write-ahead log into the database on its own connection when the log has grown.
    class Checkpointer {
    public:
        explicit Checkpointer(QString path) : m_path(std::move(path)) {}
        ~Checkpointer();
        void request();
        // Runs nothing more; a fold under way finishes first.
        void stop();

    private:
        void run();
        QString m_path;
        std::mutex m_mutex;
        std::condition_variable m_wake;
        bool m_requested = false;
        bool m_stopping = false;
        std::thread m_thread;
    };
    static int walWritten(void* store, sqlite3* db, const char* name, int pages);

    sqlite3* m_db = nullptr;
    std::unique_ptr<Checkpointer> m_checkpointer;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    QString m_path;
    QString m_lastError;
    Copy m_copy;
    qint64 m_nextOrder = 0;
    bool m_inTransaction = false;
    // Undo record of the open transaction: the first old value of each key changed before a clear(),
    // and the whole copy as clear() found it.
    std::vector<std::pair<QString, std::optional<Slot>>> m_journal;
    QSet<QString> m_journaled;
    std::optional<Copy> m_cleared;
};

// Runs `body` inside one store transaction; commits when it returns true, rolls back otherwise.
template <typename F> bool inStoreTransaction(PreferencesStore& store, F&& body) {
    if (!store.beginTransaction())
        return false;
    if (!body()) {
        store.rollback();
        return false;
    }
    if (!store.commit()) {
        store.rollback();
        return false;
    }
    return true;
}
