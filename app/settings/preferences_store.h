#pragma once

#include "common/joined_text.h"

#include <QFuture>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

class QObject;
struct sqlite3;
struct sqlite3_stmt;

// The preferences store: one SQLite database (WAL mode) of typed values by key. Keys are listed in
// the order they were first written. A multi-key change runs inside beginTransaction()/commit(): all
// or nothing.
//
// Who owns what:
// - The thread that opened the store (the UI thread) owns the in-memory copy. Every read answers
//   from it and never waits; every write changes it at once and is then queued for the writer.
// - The writer thread owns the SQLite connection from the end of open() on, and writes the queue in
//   order: each write outside a transaction commits alone, a transaction commits whole or not at
//   all. Large values travel as they are (shared QString / JoinedText pieces, never copied on the
//   UI thread); text is converted to UTF-8, lists to JSON and pieces joined on the writer.
// - Each write or transaction is a batch; the writer reports every batch back, in order, through
//   the UI thread's event loop. A batch the database refused is undone in the copy there: keys that
//   a later queued batch changed again keep their newer value (that batch now undoes to the older
//   one), so the copy always equals the database plus what is still queued. The batch's callbacks
//   (Done) then learn the error, so that callers keep retry flags, roll their own fields back and
//   log as they did when the write failed on the spot.
// - Flush points wait for the writer: whenWritten() calls back once everything queued so far is on
//   disk (export, any notice that says "saved"); flush() waits with a limit (quit); the destructor
//   writes whatever is still queued.
// - snapshot() hands the copy's table to another thread (export lists and encodes it there): it is
//   shared, so taking it costs the UI thread nothing; its next write copies the table once.
// - A thread of the store's own folds the log back into the database file (Checkpointer), never
//   inside a write: a write of a large value costs that write only.
// A read, a write or a removal costs the same however many keys the store holds: the copy is hashed,
// the statements are prepared once, and a batch remembers only what it changed.
class PreferencesStore {
public:
    using Value = std::variant<bool, qint64, double, QString, QStringList>;
    // Called on the store's thread once a batch is on disk (empty error) or was refused (the reason;
    // the copy is already undone).
    using Done = std::function<void(const QString& error)>;

    enum class Kind { Bool = 0, Int = 1, Double = 2, Text = 3, TextList = 4 };

    // Opens (creating when missing) the database at `path`. Never overwrites or deletes a file that
    // is not a usable store: on failure returns null and sets `error` to a readable reason.
    static std::unique_ptr<PreferencesStore> open(const QString& path, QString* error = nullptr);
    // Writes what is still queued, then closes. An open transaction is dropped.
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
    class Snapshot;
    // The values as they are now, for another thread to list: taking it costs nothing here (the copy
    // is shared until this store next writes, which then copies its table once).
    Snapshot snapshot() const;

    // Writes change the copy at once and are queued; `done` (optional) learns how the write ended.
    // Inside a transaction a write belongs to it and `done` to its commit. A write returns false (and
    // sets lastError()) only when the open transaction has failed already: the copy is unchanged.
    bool setBool(const QString& key, bool value, Done done = {}) { return set(key, Value(value), std::move(done)); }
    bool setInt(const QString& key, qint64 value, Done done = {}) { return set(key, Value(value), std::move(done)); }
    bool setDouble(const QString& key, double value, Done done = {}) {
        return set(key, Value(value), std::move(done));
    }
    bool setString(const QString& key, const QString& value, Done done = {}) {
        return set(key, Value(value), std::move(done));
    }
    bool setStringList(const QString& key, const QStringList& value, Done done = {}) {
        return set(key, Value(value), std::move(done));
    }
    bool set(const QString& key, Value value, Done done = {});
    // A text value given as its UTF-8 bytes (which must be UTF-8), or as the pieces they are made of:
    // kept so in the copy and joined and written by the writer; converted when it is read.
    bool setText(const QString& key, QByteArray utf8, Done done = {}) {
        return setText(key, JoinedText(std::move(utf8)), std::move(done));
    }
    bool setText(const QString& key, JoinedText utf8, Done done = {});
    bool remove(const QString& key, Done done = {});
    bool clear(Done done = {});

    // Transactions group writes; rollback() also restores the in-memory copy. Not nestable.
    bool beginTransaction();
    // Queues the commit; false (nothing queued, call rollback()) when the writer reported already
    // that the transaction failed. `done` learns whether it reached the disk.
    bool commit(Done done = {});
    void rollback();
    bool inTransaction() const;

    // Calls `done` once everything queued so far is on disk (with the error of the last batch, if it
    // was refused); at once when nothing is queued. Inside a transaction: once it has committed.
    void whenWritten(Done done);
    // Waits up to `timeoutMs` for the writer to finish what is queued and delivers its reports.
    // False when it is still writing; `pending` then holds the number of batches not yet written.
    bool flush(int timeoutMs, int* pending = nullptr);
    // Batches queued and not yet reported back.
    int pendingBatches() const { return static_cast<int>(m_batches.size()); }

    QString lastError() const { return m_lastError; }

    static Kind kindOf(const Value& value) { return static_cast<Kind>(value.index()); }

private:
    explicit PreferencesStore(QString path);
    bool load(sqlite3* db, QString* error);

    struct Slot {
        qint64 order = 0;  // keys() lists the keys by this number
        Value value;       // empty for a text kept as UTF-8
        JoinedText utf8;   // the text when `inUtf8`
        bool inUtf8 = false;
        Value read() const { return inUtf8 ? Value(QString::fromUtf8(utf8.join())) : value; }
    };
    // The in-memory copy.
    struct Copy {
        QHash<QString, Slot> entries;
        std::map<qint64, QString> order;
        // Puts `entry` under `key`, or removes the key when there is none.
        void place(const QString& key, const std::optional<Slot>& entry);
    };
    // What a batch changed in the copy: the first old value of each key changed before a clear(),
    // and the whole copy as clear() found it.
    struct Undo {
        std::vector<std::pair<QString, std::optional<Slot>>> journal;
        QHash<QString, std::size_t> journaled; // key -> its place in `journal`
        std::optional<Copy> cleared;
        bool touches(const QString& key) const { return cleared || journaled.contains(key); }
        // What the key held before the batch.
        std::optional<Slot> before(const QString& key) const;
        // An earlier batch was undone: the key held `value` before this one.
        void replaceBefore(const QString& key, const std::optional<Slot>& value);
    };
    // A write outside a transaction, or a transaction, from its first write until the writer reports.
    struct Batch {
        quint64 id = 0;
        Undo undo;
        std::vector<Done> done;
        bool open = false;    // a transaction still being written
        QString failed;       // the writer refused it while it was still open
    };
    class Writer;
    struct Command;

    // The open transaction failed already: sets lastError().
    bool refusedAlready();
    Batch& batchForWrite(Done done);
    void queue(Command command);
    void journal(Batch& batch, const QString& key);
    void keep(Batch& batch, const QString& key, Slot slot);
    // Takes the writer's reports in order.
    void deliver();
    // Undoes the batch in the copy, handing keys changed again later to the later batches' undo.
    void undo(std::deque<Batch>::iterator batch);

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

    QString m_path;
    QString m_lastError;
    Copy m_copy;
    qint64 m_nextOrder = 0;
    quint64 m_nextBatch = 1;
    // Batches not yet reported back, in the order they were queued; an open transaction is the last.
    std::deque<Batch> m_batches;
    std::unique_ptr<Checkpointer> m_checkpointer;
    std::unique_ptr<Writer> m_writer;
    // Reports taken from the writer and not yet handled: batch and error.
    std::deque<std::pair<quint64, QString>> m_inbox;
    // Receives the writer's reports on the store's thread.
    std::unique_ptr<QObject> m_receiver;
};

// The values of a store at one moment; may be read on any thread, one at a time.
class PreferencesStore::Snapshot {
public:
    Snapshot() = default;
    // Every key with its value in the order of the store's keys(), but those in `leftOut`.
    std::vector<Entry> entries(const QSet<QString>& leftOut = {}) const;

private:
    friend class PreferencesStore;
    explicit Snapshot(QHash<QString, Slot> copy) : m_slots(std::move(copy)) {}
    QHash<QString, Slot> m_slots;
};

// A future that finishes once everything queued in `store` so far is on disk: with an empty text, or
// with the error of the last write when the disk refused it (see whenWritten()).
QFuture<QString> storeWritten(PreferencesStore& store);

// Runs `body` inside one store transaction; commits when it returns true, rolls back otherwise.
// `done` learns whether the commit reached the disk.
template <typename F> bool inStoreTransaction(PreferencesStore& store, F&& body, PreferencesStore::Done done = {}) {
    if (!store.beginTransaction())
        return false;
    if (!body()) {
        store.rollback();
        return false;
    }
    if (!store.commit(std::move(done))) {
        store.rollback();
        return false;
    }
    return true;
}
