#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

struct sqlite3;

// The preferences store: one SQLite database (WAL mode) of typed values by key. Reads come from an
// in-memory copy; every write is persisted before it returns. Keys are listed in the order they were
// first written. A multi-key change runs inside beginTransaction()/commit(): all or nothing.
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

    // Writes return false (and set lastError()) when the database refused them; the in-memory copy
    // then keeps the old value.
    bool setBool(const QString& key, bool value) { return set(key, Value(value)); }
    bool setInt(const QString& key, qint64 value) { return set(key, Value(value)); }
    bool setDouble(const QString& key, double value) { return set(key, Value(value)); }
    bool setString(const QString& key, const QString& value) { return set(key, Value(value)); }
    bool setStringList(const QString& key, const QStringList& value) { return set(key, Value(value)); }
    bool set(const QString& key, const Value& value);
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
    void setError();

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_lastError;
    // In-memory copy in first-written order.
    std::vector<std::pair<QString, Value>> m_entries;
    std::map<QString, size_t> m_index;
    std::vector<std::pair<QString, Value>> m_snapshot;
    bool m_inTransaction = false;

    void reindex();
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
