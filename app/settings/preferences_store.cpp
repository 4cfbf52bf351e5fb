#include "settings/preferences_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPromise>
#include <QObject>

#include <algorithm>
#include <chrono>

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

// ---- The writer: owns the connection and writes the queue in order ----

struct PreferencesStore::Command {
    enum class Op { Write, Remove, Clear, Begin, Commit, Rollback };
    Op op = Op::Write;
    quint64 batch = 0;
    // A write outside a transaction: it commits alone and is reported.
    bool alone = false;
    QString key;
    Value value;
    JoinedText text;
    bool isText = false;

    static Command of(Op op, quint64 batch, bool alone = false, QString key = {}) {
        Command command;
        command.op = op;
        command.batch = batch;
        command.alone = alone;
        command.key = std::move(key);
        return command;
    }
};

class PreferencesStore::Writer {
public:
    struct Report {
        quint64 batch = 0;
        QString error;
    };

    // Takes `db`; `reported` is called on the writer thread when a report waits to be taken.
    Writer(sqlite3* db, std::function<void()> reported) : m_db(db), m_reported(std::move(reported)) {
        m_thread = std::thread([this] { run(); });
    }
    ~Writer() { stop(); }

    // Writes what is queued, then closes the connection. Reports can still be taken.
    void stop() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable()) m_thread.join();
    }

    void push(Command command) {
        bool wasEmpty = false;
        {
            std::lock_guard lock(m_mutex);
            wasEmpty = m_queue.empty();
            m_queue.push_back(std::move(command));
        }
        // The writer sleeps only on an empty queue: a burst of writes wakes it once.
        if (wasEmpty) m_wake.notify_one();
    }

    // Waits until nothing is queued or being written; false after `timeoutMs`.
    bool waitIdle(int timeoutMs) {
        std::unique_lock lock(m_mutex);
        return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [this] { return m_queue.empty() && !m_busy; });
    }

    std::vector<Report> takeReports() {
        std::lock_guard lock(m_mutex);
        m_reportPosted = false;
        return std::exchange(m_reports, {});
    }

private:
    void run() {
        prepare();
        std::deque<Command> taken;
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_busy = false;
                if (m_queue.empty()) m_idle.notify_all();
                m_wake.wait(lock, [this] { return !m_queue.empty() || m_stopping; });
                if (m_queue.empty()) break;
                // Everything queued so far, in one go: the thread that queues rarely meets the lock.
                taken.swap(m_queue);
                m_busy = true;
            }
            for (const Command& command : taken)
                execute(command);
            taken.clear();
        }
        // A transaction left open by a store that closed in its middle is dropped.
        if (m_inTransaction && !m_failed) exec("ROLLBACK", nullptr);
        sqlite3_finalize(m_upsert);
        sqlite3_finalize(m_delete);
        sqlite3_close(m_db);
        std::lock_guard lock(m_mutex);
        m_idle.notify_all();
    }

    void prepare() {
        if (sqlite3_prepare_v3(m_db,
                               "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) ON CONFLICT(key) "
                               "DO UPDATE SET kind = excluded.kind, value = excluded.value",
                               -1, SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(m_db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &m_delete,
                               nullptr) != SQLITE_OK)
            m_prepareError = QString::fromUtf8(sqlite3_errmsg(m_db));
    }

    void report(quint64 batch, QString error) {
        bool post = false;
        {
            std::lock_guard lock(m_mutex);
            m_reports.push_back({batch, std::move(error)});
            post = !std::exchange(m_reportPosted, true);
        }
        if (post) m_reported();
    }

    bool exec(const char* sql, QString* error) {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            if (error) *error = QString::fromUtf8(message ? message : "unknown error");
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    bool step(sqlite3_stmt* stmt, QString* error) {
        const bool done = sqlite3_step(stmt) == SQLITE_DONE;
        if (!done) *error = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return done;
    }

    // One write, remove or clear; false with the reason when the database refused it.
    bool apply(const Command& command, QString* error) {
        if (!m_prepareError.isEmpty()) {
            *error = m_prepareError;
            return false;
        }
        const QByteArray key = command.key.toUtf8();
        switch (command.op) {
        case Command::Op::Clear:
            return exec("DELETE FROM prefs", error);
        case Command::Op::Remove:
            sqlite3_bind_text(m_delete, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            return step(m_delete, error);
        default:
            break;
        }
        // The bytes bound below live until the step is done.
        QByteArray text;
        std::string json;
        sqlite3_bind_text(m_upsert, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        if (command.isText) {
            sqlite3_bind_int(m_upsert, 2, static_cast<int>(Kind::Text));
            const QByteArray& joined = join(command.text);
            sqlite3_bind_text64(m_upsert, 3, joined.constData(), static_cast<sqlite3_uint64>(joined.size()),
                                SQLITE_STATIC, SQLITE_UTF8);
            const bool written = step(m_upsert, error);
            m_single = QByteArray();
            // A buffer as large as the saved storage of years is kept for the next one; a larger one goes.
            if (m_joined.capacity() > kKeptJoinBuffer) m_joined = QByteArray();
            return written;
        }
        sqlite3_bind_int(m_upsert, 2, static_cast<int>(kindOf(command.value)));
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>)
                    sqlite3_bind_int64(m_upsert, 3, v ? 1 : 0);
                else if constexpr (std::is_same_v<T, qint64>)
                    sqlite3_bind_int64(m_upsert, 3, v);
                else if constexpr (std::is_same_v<T, double>)
                    sqlite3_bind_double(m_upsert, 3, v);
                else if constexpr (std::is_same_v<T, QString>) {
                    text = v.toUtf8();
                    sqlite3_bind_text64(m_upsert, 3, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                                        SQLITE_STATIC, SQLITE_UTF8);
                } else {
                    json = encodeList(v);
                    sqlite3_bind_text64(m_upsert, 3, json.data(), json.size(), SQLITE_STATIC, SQLITE_UTF8);
                }
            },
            command.value);
        return step(m_upsert, error);
    }

    void execute(const Command& command) {
        QString error;
        switch (command.op) {
        case Command::Op::Begin:
            m_inTransaction = true;
            m_failed = !exec("BEGIN IMMEDIATE", &error);
            if (m_failed) report(command.batch, error);
            return;
        case Command::Op::Commit:
            m_inTransaction = false;
            if (std::exchange(m_failed, false)) return; // reported when it failed
            if (exec("COMMIT", &error)) {
                report(command.batch, QString());
            } else {
                exec("ROLLBACK", nullptr);
                report(command.batch, error);
            }
            return;
        case Command::Op::Rollback:
            m_inTransaction = false;
            if (!std::exchange(m_failed, false)) exec("ROLLBACK", nullptr);
            return;
        default:
            break;
        }
        if (m_inTransaction && m_failed) return; // the rest of a refused transaction
        const bool written = apply(command, &error);
        if (command.alone) {
            report(command.batch, written ? QString() : error);
        } else if (!written) {
            exec("ROLLBACK", nullptr);
            m_failed = true;
            report(command.batch, error);
        }
    }

    // The whole text of `text`: its one piece as it is, or its pieces copied into the writer's
    // buffer. The buffer is reused, so that a large text joined again (the saved storage at every
    // collection) lands in memory that is mapped already; first touches of fresh memory are what
    // a copy of many megabytes costs.
    const QByteArray& join(const JoinedText& text) {
        if (text.pieceCount() <= 1) {
            m_single = text.join(); // no copy
            return m_single;
        }
        text.joinInto(m_joined);
        return m_joined;
    }
    static constexpr qsizetype kKeptJoinBuffer = 32 << 20;
    QByteArray m_single;
    QByteArray m_joined;

    sqlite3* m_db;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    QString m_prepareError;
    std::function<void()> m_reported;
    // The transaction being written, and that the database refused part of it (the rest is skipped).
    bool m_inTransaction = false;
    bool m_failed = false;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Command> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    std::vector<Report> m_reports;
    bool m_reportPosted = false;
    std::thread m_thread;
};

// ---- The store: the copy on the store's thread ----

std::unique_ptr<PreferencesStore> PreferencesStore::open(const QString& path, QString* error) {
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    sqlite3* db = nullptr;
    // The connection is used by the opening thread, then by the writer alone.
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
    std::unique_ptr<PreferencesStore> store(new PreferencesStore(path));
    if (!store->load(db, error)) {
        sqlite3_close(db);
        return nullptr;
    }
    store->m_checkpointer = std::make_unique<Checkpointer>(path);
    sqlite3_wal_hook(db, &PreferencesStore::walWritten, store.get());
    store->m_receiver = std::make_unique<QObject>();
    store->m_writer = std::make_unique<Writer>(db, [self = store.get(), receiver = store->m_receiver.get()] {
        QMetaObject::invokeMethod(receiver, [self] { self->deliver(); }, Qt::QueuedConnection);
    });
    return store;
}

PreferencesStore::PreferencesStore(QString path) : m_path(std::move(path)) {
}

PreferencesStore::~PreferencesStore() {
    if (inTransaction()) queue(Command::of(Command::Op::Rollback, m_batches.back().id));
    // Writes what is queued; the last connection to close folds the log into the database. Whoever
    // waits for a write learns how it ended.
    if (m_writer) {
        m_writer->stop();
        deliver();
    }
    m_writer.reset();
    if (m_checkpointer) m_checkpointer->stop();
}

bool PreferencesStore::load(sqlite3* db, QString* error) {
    const auto exec = [&](const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            if (error) *error = QString::fromUtf8(message ? message : "unknown error");
            sqlite3_free(message);
            return false;
        }
        return true;
    };
    // Reading the schema first means a file that is not a database fails here, before anything
    // is written to it.
    if (!exec("SELECT count(*) FROM sqlite_master") || !exec("PRAGMA journal_mode=WAL") ||
        !exec("PRAGMA synchronous=NORMAL") ||
        // Room for a large import inside one transaction without spilling pages to the log midway.
        !exec("PRAGMA cache_size=-16384") ||
        // The log is folded back by the checkpointer's thread (walWritten), not inside a commit.
        !exec("PRAGMA wal_autocheckpoint=0") ||
        !exec("CREATE TABLE IF NOT EXISTS prefs (seq INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT NOT NULL "
              "UNIQUE, kind INTEGER NOT NULL, value)"))
        return false;
    Statement select(db, "SELECT key, kind, value FROM prefs ORDER BY seq");
    int rc = SQLITE_ERROR;
    if (select) {
        while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
            if (auto value = readValue(select.stmt, sqlite3_column_int(select.stmt, 1), 2))
                m_copy.place(columnText(select.stmt, 0), Slot{m_nextOrder++, std::move(*value), {}, false});
        }
    }
    if (rc != SQLITE_DONE) {
        if (error) *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

void PreferencesStore::Copy::place(const QString& key, const std::optional<Slot>& entry) {
    const auto it = entries.find(key);
    if (it != entries.end()) {
        order.erase(it->order);
        entries.erase(it);
    }
    if (!entry) return;
    entries.insert(key, *entry);
    order.emplace(entry->order, key);
}

std::optional<PreferencesStore::Slot> PreferencesStore::Undo::before(const QString& key) const {
    if (const auto it = journaled.constFind(key); it != journaled.constEnd()) return journal[*it].second;
    if (cleared) {
        const auto it = cleared->entries.constFind(key);
        if (it != cleared->entries.constEnd()) return *it;
    }
    return std::nullopt;
}

void PreferencesStore::Undo::replaceBefore(const QString& key, const std::optional<Slot>& value) {
    if (const auto it = journaled.constFind(key); it != journaled.constEnd())
        journal[*it].second = value;
    else if (cleared)
        cleared->place(key, value);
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

PreferencesStore::Snapshot PreferencesStore::snapshot() const {
    return Snapshot(m_copy.entries);
}

std::vector<PreferencesStore::Entry> PreferencesStore::Snapshot::entries(const QSet<QString>& leftOut) const {
    struct Listed {
        qint64 order;
        const QString* key;
        const Slot* slot;
        bool operator<(const Listed& other) const { return order < other.order; }
    };
    std::vector<Listed> listed;
    listed.reserve(std::size_t(m_slots.size()));
    for (auto it = m_slots.cbegin(); it != m_slots.cend(); ++it) {
        if (!leftOut.contains(it.key())) listed.push_back(Listed{it->order, &it.key(), &it.value()});
    }
    std::sort(listed.begin(), listed.end());
    std::vector<Entry> result;
    result.reserve(listed.size());
    for (const Listed& entry : listed)
        result.emplace_back(*entry.key, entry.slot->read());
    return result;
}

std::vector<PreferencesStore::Entry> PreferencesStore::entries(const QSet<QString>& leftOut) const {
    return snapshot().entries(leftOut);
}

namespace {
template <typename T> std::optional<T> typed(const std::optional<PreferencesStore::Value>& value) {
    if (!value) return std::nullopt;
    if (const auto* v = std::get_if<T>(&*value)) return *v;
    return std::nullopt;
}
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

bool PreferencesStore::inTransaction() const {
    return !m_batches.empty() && m_batches.back().open;
}

bool PreferencesStore::refusedAlready() {
    if (!inTransaction() || m_batches.back().failed.isEmpty()) return false;
    m_lastError = m_batches.back().failed;
    return true;
}

PreferencesStore::Batch& PreferencesStore::batchForWrite(Done done) {
    if (!inTransaction()) {
        m_batches.emplace_back();
        m_batches.back().id = m_nextBatch++;
    }
    Batch& batch = m_batches.back();
    if (done) batch.done.push_back(std::move(done));
    return batch;
}

void PreferencesStore::queue(Command command) {
    m_writer->push(std::move(command));
}

void PreferencesStore::journal(Batch& batch, const QString& key) {
    Undo& undo = batch.undo;
    // After a clear() the whole earlier copy is kept; nothing more to remember.
    if (undo.cleared || undo.journaled.contains(key)) return;
    undo.journaled.insert(key, undo.journal.size());
    const auto it = m_copy.entries.constFind(key);
    undo.journal.emplace_back(key, it == m_copy.entries.constEnd() ? std::nullopt : std::optional<Slot>(*it));
}

void PreferencesStore::keep(Batch& batch, const QString& key, Slot slot) {
    journal(batch, key);
    const auto it = m_copy.entries.find(key);
    if (it != m_copy.entries.end()) {
        slot.order = it->order;
        *it = std::move(slot);
    } else {
        slot.order = m_nextOrder++;
        m_copy.place(key, slot);
    }
}

bool PreferencesStore::set(const QString& key, Value value, Done done) {
    if (refusedAlready()) return false;
    // The copy holds what the database holds once the queue is written: a value written again costs
    // no write (a settings save writes every key).
    if (const auto it = m_copy.entries.constFind(key);
        it != m_copy.entries.constEnd() && !it->inUtf8 && it->value == value) {
        if (done) whenWritten(std::move(done));
        return true;
    }
    Batch& batch = batchForWrite(std::move(done));
    Command command = Command::of(Command::Op::Write, batch.id, !batch.open, key);
    command.value = value;
    keep(batch, key, Slot{0, std::move(value), {}, false});
    queue(std::move(command));
    return true;
}

bool PreferencesStore::setText(const QString& key, JoinedText utf8, Done done) {
    if (refusedAlready()) return false;
    if (const auto it = m_copy.entries.constFind(key);
        it != m_copy.entries.constEnd() && it->inUtf8 && it->utf8.samePieces(utf8)) {
        if (done) whenWritten(std::move(done));
        return true;
    }
    Batch& batch = batchForWrite(std::move(done));
    Command command = Command::of(Command::Op::Write, batch.id, !batch.open, key);
    command.text = utf8;
    command.isText = true;
    keep(batch, key, Slot{0, QString(), std::move(utf8), true});
    queue(std::move(command));
    return true;
}

bool PreferencesStore::remove(const QString& key, Done done) {
    if (refusedAlready()) return false;
    if (!m_copy.entries.contains(key)) {
        if (done) whenWritten(std::move(done));
        return true;
    }
    Batch& batch = batchForWrite(std::move(done));
    journal(batch, key);
    m_copy.place(key, std::nullopt);
    queue(Command::of(Command::Op::Remove, batch.id, !batch.open, key));
    return true;
}

bool PreferencesStore::clear(Done done) {
    if (refusedAlready()) return false;
    Batch& batch = batchForWrite(std::move(done));
    if (!batch.undo.cleared)
        batch.undo.cleared = std::exchange(m_copy, Copy());
    else
        m_copy = Copy();
    queue(Command::of(Command::Op::Clear, batch.id, !batch.open));
    return true;
}

bool PreferencesStore::beginTransaction() {
    if (inTransaction()) {
        m_lastError = QStringLiteral("transaction already open");
        return false;
    }
    Batch& batch = m_batches.emplace_back();
    batch.id = m_nextBatch++;
    batch.open = true;
    queue(Command::of(Command::Op::Begin, batch.id));
    return true;
}

bool PreferencesStore::commit(Done done) {
    if (!inTransaction() || refusedAlready()) return false;
    Batch& batch = m_batches.back();
    batch.open = false;
    if (done) batch.done.push_back(std::move(done));
    queue(Command::of(Command::Op::Commit, batch.id));
    return true;
}

void PreferencesStore::rollback() {
    if (!inTransaction()) return;
    const auto batch = std::prev(m_batches.end());
    const QString error =
        batch->failed.isEmpty() ? QStringLiteral("the change was rolled back") : batch->failed;
    queue(Command::of(Command::Op::Rollback, batch->id));
    undo(batch);
    std::vector<Done> done = std::move(batch->done);
    m_batches.erase(batch);
    for (const Done& callback : done)
        callback(error);
}

void PreferencesStore::whenWritten(Done done) {
    if (m_batches.empty())
        done(QString());
    else
        m_batches.back().done.push_back(std::move(done));
}

bool PreferencesStore::flush(int timeoutMs, int* pending) {
    const bool idle = m_writer->waitIdle(timeoutMs);
    deliver();
    if (pending) *pending = static_cast<int>(m_batches.size()) - (inTransaction() ? 1 : 0);
    return idle;
}

void PreferencesStore::deliver() {
    for (Writer::Report& report : m_writer->takeReports())
        m_inbox.emplace_back(report.batch, std::move(report.error));
    // A callback may flush or write: the reports are taken one by one from the inbox, so that they
    // stay in order whoever takes the next one.
    while (!m_inbox.empty()) {
        auto [taken, error] = std::move(m_inbox.front());
        m_inbox.pop_front();
        const auto id = taken; // a plain variable: lambdas cannot capture a structured binding in every compiler
        const auto batch = std::find_if(m_batches.begin(), m_batches.end(), [id](const Batch& b) { return b.id == id; });
        if (batch == m_batches.end()) continue; // rolled back here already
        if (!error.isEmpty()) m_lastError = error;
        if (batch->open) {
            // Its writes go on into nothing: the caller learns it at its next write or its commit.
            batch->failed = error;
            continue;
        }
        if (!error.isEmpty()) undo(batch);
        std::vector<Done> done = std::move(batch->done);
        m_batches.erase(batch);
        for (const Done& callback : done)
            callback(error);
    }
}

void PreferencesStore::undo(std::deque<Batch>::iterator batch) {
    const Undo& changes = batch->undo;
    // A key that a later batch changed again keeps its value; that batch undoes to the older one.
    // Its place in keys() is the one the database keeps: the row's old place when the key was there
    // before the batch, otherwise the place the later write gives it (after every key so far).
    const auto restore = [&](const QString& key, const std::optional<Slot>& before) {
        for (auto later = std::next(batch); later != m_batches.end(); ++later) {
            if (later->undo.touches(key)) {
                later->undo.replaceBefore(key, before);
                if (const auto it = m_copy.entries.constFind(key); it != m_copy.entries.constEnd()) {
                    Slot slot = *it;
                    slot.order = before ? before->order : m_nextOrder++;
                    m_copy.place(key, slot);
                }
                return;
            }
        }
        m_copy.place(key, before);
    };
    if (!changes.cleared) {
        for (const auto& [key, before] : changes.journal)
            restore(key, before);
        return;
    }
    // After a clear every key is the batch's: those it found and those it or a later batch added.
    QSet<QString> keys;
    for (auto it = changes.cleared->entries.keyBegin(); it != changes.cleared->entries.keyEnd(); ++it)
        keys.insert(*it);
    for (const auto& entry : changes.journal)
        keys.insert(entry.first);
    for (auto it = m_copy.entries.keyBegin(); it != m_copy.entries.keyEnd(); ++it)
        keys.insert(*it);
    for (const QString& key : keys)
        restore(key, changes.before(key));
}

QFuture<QString> storeWritten(PreferencesStore& store) {
    // Answers once: with the store's report, or when the store goes without one.
    struct Answer {
        QPromise<QString> promise;
        bool answered = false;
        void answer(const QString& error) {
            if (std::exchange(answered, true)) return;
            promise.addResult(error);
            promise.finish();
        }
        ~Answer() { answer(QStringLiteral("the preferences store was closed")); }
    };
    auto answer = std::make_shared<Answer>();
    answer->promise.start();
    QFuture<QString> future = answer->promise.future();
    store.whenWritten([answer](const QString& error) { answer->answer(error); });
    return future;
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
