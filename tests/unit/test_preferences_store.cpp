/*
 * Checks PreferencesStore by writing through it and comparing its copy in memory with what a fresh
 * connection reads from the database. Setters change the copy at once and queue the write, so a
 * test flushes or destroys the store before it trusts the disk; the outcome of each batch arrives
 * later through a callback. Tests that need a second process start this same program again with
 * one test function as argument and an environment variable that turns that function into the
 * helper. The crash test replays a seeded series of writes against a model to find which prefix of
 * them survived.
 */
#include "settings/preferences_store.h"
#include "support/refuse_writes.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

// Slots are the test cases; the private part holds the helpers for locking, for describing
// contents and for the killed child. Each case works in its own temporary directory, so no
// database is shared between cases.
class TestPreferencesStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedValuesSurviveReopen() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.db"));
        {
            // The inner scope destroys the store before the second open, which therefore reads
            // from disk and not from the first object's copy.
            auto store = PreferencesStore::open(path);
            QVERIFY(store);
            QVERIFY(store->setBool(QStringLiteral("b"), true));
            // 4284907242 does not fit in a signed 32-bit integer, so a store that narrowed the
            // value would fail here.
            QVERIFY(store->setInt(QStringLiteral("i"), 0xFF667EEA));
            // A real number without a fraction must come back as a double and not turn into an
            // integer on disk.
            QVERIFY(store->setDouble(QStringLiteral("d"), 20.0));
            QVERIFY(store->setString(QStringLiteral("s"), QStringLiteral("苔光 \"x\"")));
            QVERIFY(store->setStringList(QStringLiteral("l"), {QStringLiteral("a"), QStringLiteral("b")}));
            QVERIFY(store->setBool(QStringLiteral("b"), false)); // rewriting keeps the first position
        }
        auto store = PreferencesStore::open(path);
        QVERIFY(store);
        QCOMPARE(store->keys(), (QStringList{"b", "i", "d", "s", "l"}));
        QCOMPARE(store->getBool(QStringLiteral("b")), std::optional<bool>(false));
        QCOMPARE(store->getInt(QStringLiteral("i")), std::optional<qint64>(0xFF667EEA));
        QCOMPARE(store->getDouble(QStringLiteral("d")), std::optional<double>(20.0));
        QCOMPARE(*store->getString(QStringLiteral("s")), QStringLiteral("苔光 \"x\""));
        QCOMPARE(*store->getStringList(QStringLiteral("l")), (QStringList{"a", "b"}));
        // Another kind than asked reads as absent.
        QVERIFY(!store->getInt(QStringLiteral("s")));
        QVERIFY(!store->getBool(QStringLiteral("i")));
        QVERIFY(!store->getString(QStringLiteral("missing")));
    }

    // Text handed over as UTF-8 reads back as the same text, from memory and from disk, whatever form
    // the key held before; a rollback brings the earlier form back; a copy of the entries can leave keys out.
    void textGivenAsUtf8() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.db"));
        const QString notes = QStringLiteral("{\"7\":\"第一关 😀\"}");
        auto store = PreferencesStore::open(path);
        QVERIFY(store->setText(QStringLiteral("notes"), notes.toUtf8()));
        QVERIFY(store->setInt(QStringLiteral("n"), 1));
        QCOMPARE(store->getString(QStringLiteral("notes")), std::optional<QString>(notes));
        // The form in which the text was handed over must not show: a value set as UTF-8 has the
        // same kind as one set as a QString.
        QCOMPARE(PreferencesStore::kindOf(*store->get(QStringLiteral("notes"))), PreferencesStore::Kind::Text);
        // From one form to the other and back.
        QVERIFY(store->setString(QStringLiteral("notes"), QStringLiteral("{}")));
        QCOMPARE(store->getString(QStringLiteral("notes")), std::optional<QString>(QStringLiteral("{}")));
        QVERIFY(store->setText(QStringLiteral("notes"), notes.toUtf8()));
        QCOMPARE(store->getString(QStringLiteral("notes")), std::optional<QString>(notes));
        // The key changes from integer to text and back to integer, so neither write may leave a
        // trace of the earlier kind.
        QVERIFY(store->setText(QStringLiteral("n"), QByteArray("x")));
        QCOMPARE(store->getString(QStringLiteral("n")), std::optional<QString>(QStringLiteral("x")));
        QVERIFY(store->setInt(QStringLiteral("n"), 2));

        // The write itself succeeds; "&& false" makes the function report failure, which is what
        // triggers the rollback. The value to bring back is the one given as UTF-8.
        QVERIFY(!inStoreTransaction(*store, [&] { return store->setText(QStringLiteral("notes"), "{}") && false; }));
        QCOMPARE(store->getString(QStringLiteral("notes")), std::optional<QString>(notes));

        const auto entries = store->entries();
        QCOMPARE(entries.size(), size_t(2));
        QCOMPARE(entries[0].first, QStringLiteral("notes"));
        QCOMPARE(std::get<QString>(entries[0].second), notes);
        // The argument names the keys to leave out, not those to return.
        const auto without = store->entries({QStringLiteral("notes")});
        QCOMPARE(without.size(), size_t(1));
        QCOMPARE(without[0].first, QStringLiteral("n"));

        store.reset();
        auto reopened = PreferencesStore::open(path);
        QCOMPARE(reopened->keys(), (QStringList{"notes", "n"}));
        QCOMPARE(reopened->getString(QStringLiteral("notes")), std::optional<QString>(notes));
        QCOMPARE(reopened->getInt(QStringLiteral("n")), std::optional<qint64>(2));
    }

    // A snapshot lists the values as they were when it was taken, in the store's order, on another
    // thread, while the store goes on changing.
    void snapshotKeepsItsMoment() {
        QTemporaryDir dir;
        auto store = PreferencesStore::open(dir.filePath(QStringLiteral("p.db")));
        QStringList expectedKeys;
        // Keys run from key60 down to key1, an order that sorting by name would not give. Even
        // numbers are stored as text and odd ones as integers, so both forms pass through the
        // snapshot.
        for (int i = 60; i > 0; --i) {
            const QString key = QStringLiteral("key%1").arg(i);
            expectedKeys.append(key);
            QVERIFY(i % 2 ? store->setInt(key, i) : store->setText(key, QByteArray::number(i)));
        }
        const PreferencesStore::Snapshot snapshot = store->snapshot();
        // One change, one removal and one new key, all made before the snapshot is first read. A
        // snapshot that looked at the live store would show at least one of them.
        QVERIFY(store->setInt(QStringLiteral("key60"), -1));
        QVERIFY(store->remove(QStringLiteral("key59")));
        QVERIFY(store->setInt(QStringLiteral("later"), 0));

        // result() waits for the other thread, so the snapshot captured by reference outlives its
        // use there.
        const auto listed =
            QtConcurrent::run([&snapshot] { return snapshot.entries({QStringLiteral("key30")}); }).result();
        expectedKeys.removeOne(QStringLiteral("key30"));
        QStringList keys;
        for (const auto& [key, value] : listed)
            keys.append(key);
        // 59 keys remain: key59 is still listed although the store has removed it, "later" is
        // missing, and key30 was left out on request.
        QCOMPARE(keys, expectedKeys);
        // Changed and removed after the snapshot: still as they were.
        QCOMPARE(listed[0].second, PreferencesStore::Value(QStringLiteral("60")));
        QCOMPARE(listed[1].second, PreferencesStore::Value(qint64(59)));
    }

    void removeAndClear() {
        QTemporaryDir dir;
        auto store = PreferencesStore::open(dir.filePath(QStringLiteral("p.db")));
        store->setInt(QStringLiteral("a"), 1);
        store->setInt(QStringLiteral("b"), 2);
        QVERIFY(store->remove(QStringLiteral("a")));
        QCOMPARE(store->keys(), QStringList{"b"});
        QVERIFY(store->clear());
        QVERIFY(store->keys().isEmpty());
        // A second connection sees only what the writer has put on disk.
        QVERIFY(store->flush(10000));
        auto reopened = PreferencesStore::open(dir.filePath(QStringLiteral("p.db")));
        QVERIFY(reopened->keys().isEmpty());
    }

    void rollbackRestoresDiskAndMemory_data() {
        QTest::addColumn<bool>("clearFirst");
        QTest::newRow("changes only") << false;
        QTest::newRow("changes around a clear") << true;
    }

    void rollbackRestoresDiskAndMemory() {
        // Three keys in a known order are the state to return to. The transaction changes one,
        // removes one and adds one; the second row also empties the store halfway, so the undo has
        // to reach back past the clear.
        QFETCH(bool, clearFirst);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.db"));
        auto store = PreferencesStore::open(path);
        store->setString(QStringLiteral("theme"), QStringLiteral("default"));
        store->setInt(QStringLiteral("gone"), 1);
        store->setBool(QStringLiteral("last"), true);
        const QStringList keys{"theme", "gone", "last"};
        QVERIFY(!inStoreTransaction(*store, [&] {
            store->setString(QStringLiteral("theme"), QStringLiteral("ocean"));
            store->remove(QStringLiteral("gone"));
            store->setInt(QStringLiteral("new"), 5);
            if (clearFirst) {
                store->clear();
                // After the clear these keys return in another order and with other values, so a
                // rollback that restored values alone would leave the key order wrong.
                store->setInt(QStringLiteral("gone"), 7);
                store->setString(QStringLiteral("theme"), QStringLiteral("dark"));
            }
            // The second write to a key that did not exist before the transaction: the undo must
            // remove it and not fall back to 5.
            store->setInt(QStringLiteral("new"), 6);
            return false;
        }));
        QCOMPARE(store->keys(), keys);
        QCOMPARE(*store->getString(QStringLiteral("theme")), QStringLiteral("default"));
        QCOMPARE(store->getInt(QStringLiteral("gone")), std::optional<qint64>(1));
        QVERIFY(!store->contains(QStringLiteral("new")));
        // The next transaction starts with nothing to undo from this one.
        QVERIFY(inStoreTransaction(*store, [&] { return store->setInt(QStringLiteral("new"), 8); }));
        QCOMPARE(store->keys(), keys + QStringList{"new"});
        store.reset();
        auto reopened = PreferencesStore::open(path);
        QCOMPARE(reopened->keys(), keys + QStringList{"new"});
        QCOMPARE(*reopened->getString(QStringLiteral("theme")), QStringLiteral("default"));
        QCOMPARE(reopened->getInt(QStringLiteral("new")), std::optional<qint64>(8));
    }

    void refusesAFileThatIsNotAStoreAndLeavesItAlone() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.db"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 bytes of one letter lack the header that an SQLite database starts with.
        const QByteArray junk(4096, 'x');
        file.write(junk);
        file.close();
        QString error;
        QVERIFY(!PreferencesStore::open(path, &error));
        QVERIFY(!error.isEmpty());
        // Comparing the bytes shows that the failed open neither created a new database over the
        // file nor changed it.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), junk);
    }

    // A store the program could read but not write would lose every change: it is refused, and
    // the file is left as it was. Made unwritable by its permissions (which do not bind root) and by
    // another process that holds it locked (which binds everyone), so the case runs as root too.
    void refusesAStoreItCannotWrite_data() {
        QTest::addColumn<QString>("how");
        if (::geteuid() != 0) QTest::newRow("read-only file") << "permissions";
        QTest::newRow("locked by another process") << "lock";
    }
    void refusesAStoreItCannotWrite() {
        // This branch is taken in the child. It comes first because the child runs the same
        // function and would otherwise start a locker of its own. Once it has the lock,
        // holdLocked() does not return.
        if (qEnvironmentVariableIsSet("MOSSLIGHT_STORE_LOCKER")) {
            holdLocked(qEnvironmentVariable("MOSSLIGHT_STORE_LOCKER"));
            return;
        }
        QFETCH(QString, how);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.db"));
        {
            // The value has to be on disk, and this connection closed, before the file is made
            // unwritable.
            auto store = PreferencesStore::open(path);
            store->setString(QStringLiteral("theme"), QStringLiteral("ocean"));
        }
        QProcess locker;
        if (how == QLatin1String("permissions")) {
            QFile::setPermissions(path, QFile::ReadOwner);
        } else {
            auto env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("MOSSLIGHT_STORE_LOCKER"), path);
            locker.setProcessEnvironment(env);
            // The function name as argument makes the child run this one test instead of the whole
            // class.
            locker.start(QCoreApplication::applicationFilePath(), {QStringLiteral("refusesAStoreItCannotWrite")});
            QByteArray out;
            // The condition is evaluated again and again, and the comma expression gathers output
            // on each pass. The child's test output precedes the word, and it may arrive in
            // several pieces.
            QTRY_VERIFY_WITH_TIMEOUT((out += locker.readAllStandardOutput(), out.contains("locked\n")), 20000);
        }
        QString error;
        QVERIFY(!PreferencesStore::open(path, &error));
        QVERIFY(!error.isEmpty());
        if (how == QLatin1String("permissions")) {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        } else {
            // The system releases a process's file locks when it ends, so the wait must come
            // before the store is opened again.
            locker.kill();
            QVERIFY(locker.waitForFinished());
        }
        auto reopened = PreferencesStore::open(path);
        QVERIFY(reopened);
        QCOMPARE(*reopened->getString(QStringLiteral("theme")), QStringLiteral("ocean"));
        QCOMPARE(reopened->keys(), QStringList{QStringLiteral("theme")});
    }

    // Writes queued one after another land in that order and are reported in that order; the copy
    // shows each at once.
    void writesLandAndReportInOrder() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.db"));
        auto store = PreferencesStore::open(path);
        QVector<int> reports;
        // Only successes are recorded: a refused write would leave a gap in the numbers, and a
        // callback run twice would repeat one.
        const auto report = [&](int n) { return [&reports, n](const QString& error) { if (error.isEmpty()) reports << n; }; };
        for (int i = 1; i <= 300; ++i) {
            QVERIFY(store->setInt(QStringLiteral("x"), i, report(i)));
            QCOMPARE(store->getInt(QStringLiteral("x")), std::optional<qint64>(i));
        }
        store->setInt(QStringLiteral("y"), 1, report(301));
        store->remove(QStringLiteral("y"), report(302)); // a removal after a set wins
        store->remove(QStringLiteral("z"), report(303));
        store->setInt(QStringLiteral("z"), 7, report(304)); // a set after a removal wins
        // Two writes in one transaction are one batch and give one report, number 305.
        QVERIFY(inStoreTransaction(*store, [&] {
            return store->setInt(QStringLiteral("t"), 1) && store->setInt(QStringLiteral("t"), 2);
        }, report(305)));
        // A 3 MiB value between small ones: the small write queued after it must not overtake it.
        store->setText(QStringLiteral("big"), JoinedText(QByteArray(3 << 20, 'b')), report(306));
        store->setInt(QStringLiteral("after"), 1, report(307));
        QVERIFY(!store->contains(QStringLiteral("y")));
        // The reports are compared right after this call, so it must have run the callbacks on
        // this thread as well as written the data.
        QVERIFY(store->flush(20000));
        QVector<int> expected;
        for (int i = 1; i <= 307; ++i)
            expected << i;
        QCOMPARE(reports, expected);
        QCOMPARE(store->pendingBatches(), 0);
        // Taken before reset(), which destroys the copy in memory.
        const auto inMemory = contents(*store);
        store.reset();
        auto reopened = PreferencesStore::open(path);
        QCOMPARE(contents(*reopened), inMemory);
        // "y" was removed last and is gone, while "z" was set last and stays. "x" keeps its first
        // place through 300 writes.
        QCOMPARE(reopened->keys(), (QStringList{"x", "z", "t", "big", "after"}));
        QCOMPARE(reopened->getInt(QStringLiteral("x")), std::optional<qint64>(300));
        QCOMPARE(reopened->getInt(QStringLiteral("t")), std::optional<qint64>(2));
    }

    // A write the database refuses reaches the store's thread in order, through the callback of its
    // batch, and is undone in the copy; what later batches wrote again stays. Memory and disk then
    // hold the same.
    void refusedWritesAreReportedAndUndone_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("one write refused") << "alone";
        QTest::newRow("transaction refused, its keys written again after it") << "transaction";
        QTest::newRow("import refused: clear and writes, later writes") << "clear";
        QTest::newRow("full disk (file size limit)") << "full";
        QTest::newRow("store locked by another process") << "locked";
    }
    void refusedWritesAreReportedAndUndone() {
        // In the child. The store under test is already open here, so the lock taken is one that
        // blocks other writers, unlike the exclusive one used to make opening fail.
        if (qEnvironmentVariableIsSet("MOSSLIGHT_STORE_LOCKER")) {
            holdLocked(qEnvironmentVariable("MOSSLIGHT_STORE_LOCKER"), "BEGIN IMMEDIATE;");
            return;
        }
        QFETCH(QString, how);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.db"));
        auto store = PreferencesStore::open(path);
        store->setInt(QStringLiteral("p"), 1);
        store->setString(QStringLiteral("q"), QStringLiteral("old"));
        store->setBool(QStringLiteral("r"), true);
        // The three starting values must be on disk before writes begin to fail; they are the
        // state the undo returns to.
        QVERIFY(store->flush(10000));
        // From here on a write of the key "bad" fails with the text "refused"; the other two cases
        // make writes fail by a file size limit or a lock instead.
        if (how != QLatin1String("full") && how != QLatin1String("locked")) refuseWritesOf(path, "bad", "refused");

        QStringList reports;
        const auto report = [&](const QString& name) {
            return [&reports, name](const QString& error) {
                // Callbacks may touch the test's variables without a lock because they run on the
                // main thread and not on the writer's.
                QCOMPARE(QThread::currentThread(), QCoreApplication::instance()->thread());
                // A success leaves the bare name and a failure adds the message, as in "bad:
                // refused", so one list shows both order and outcome.
                reports << name + (error.isEmpty() ? QString() : QStringLiteral(": ") + error);
            };
        };
        QProcess locker;
        QStringList expectedKeys;
        if (how == QLatin1String("alone")) {
            store->setInt(QStringLiteral("p"), 2, report("p"));
            store->setInt(QStringLiteral("bad"), 1, report("bad"));
            QVERIFY(store->contains(QStringLiteral("bad"))); // until the writer's answer arrives
            // A separate batch queued behind the refused one: it must still land, and undoing
            // "bad" must not disturb it.
            store->setString(QStringLiteral("q"), QStringLiteral("new"), report("q"));
            QVERIFY(store->flush(10000));
            QCOMPARE(reports, (QStringList{"p", "bad: refused", "q"}));
            expectedKeys = QStringList{"p", "q", "r"};
            QCOMPARE(store->getString(QStringLiteral("q")), std::optional<QString>(QStringLiteral("new")));
        } else if (how == QLatin1String("transaction")) {
            // The transaction returns true because its writes were queued; the refusal arrives
            // later through the callback.
            QVERIFY(inStoreTransaction(*store, [&] {
                return store->setInt(QStringLiteral("p"), 5) && store->setInt(QStringLiteral("bad"), 1) &&
                       store->setInt(QStringLiteral("s"), 9);
            }, report("transaction")));
            // Written after the doomed transaction but before its answer. The undo would put "p"
            // back to 1 and drop "s", yet both must keep these later values, 6 and 10.
            store->setInt(QStringLiteral("p"), 6, report("p"));
            store->setInt(QStringLiteral("s"), 10, report("s"));
            QVERIFY(store->flush(10000));
            QCOMPARE(reports, (QStringList{"transaction: refused", "p", "s"}));
            expectedKeys = QStringList{"p", "q", "r", "s"};
            QCOMPARE(store->getInt(QStringLiteral("p")), std::optional<qint64>(6));
            QCOMPARE(store->getInt(QStringLiteral("s")), std::optional<qint64>(10));
        } else if (how == QLatin1String("clear")) {
            QVERIFY(inStoreTransaction(*store, [&] {
                return store->clear() && store->setInt(QStringLiteral("n"), 1) &&
                       store->setString(QStringLiteral("q"), QStringLiteral("x")) &&
                       store->setInt(QStringLiteral("bad"), 1);
            }, report("import")));
            // The copy shows the import as done until the writer answers.
            QCOMPARE(store->keys(), (QStringList{"n", "q", "bad"}));
            store->setString(QStringLiteral("q"), QStringLiteral("later"), report("q"));
            store->setInt(QStringLiteral("m"), 2, report("m"));
            QVERIFY(store->flush(10000));
            QCOMPARE(reports, (QStringList{"import: refused", "q", "m"}));
            // The undo brings "p", "q" and "r" back in their old order, with "q" keeping its later
            // value. "n" and "bad" go, and "m", written after the import, stays at the end.
            expectedKeys = QStringList{"p", "q", "r", "m"};
            QCOMPARE(store->getString(QStringLiteral("q")), std::optional<QString>(QStringLiteral("later")));
            QCOMPARE(store->getInt(QStringLiteral("p")), std::optional<qint64>(1));
        } else if (how == QLatin1String("full")) {
            // Files of this process may not grow past their size now: the next large write fails.
            std::signal(SIGXFSZ, SIG_IGN);
            // By default SIGXFSZ ends the process; ignored, it lets the write return an error
            // instead. The soft limit alone is lowered, so the process can raise it again.
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            const rlimit before = limit;
            // The larger of the database and its log: both can still be rewritten within their
            // present size, but 4 MiB more cannot be added.
            limit.rlim_cur = rlim_t(std::max(QFileInfo(path).size(), QFileInfo(path + QStringLiteral("-wal")).size()));
            ::setrlimit(RLIMIT_FSIZE, &limit);
            store->setText(QStringLiteral("big"), JoinedText(QByteArray(4 << 20, 'b')), report("big"));
            // The result is kept and checked after the limit is restored, because QVERIFY leaves
            // the function on failure and the low limit would stay in force for the tests that
            // follow.
            const bool flushed = store->flush(10000);
            ::setrlimit(RLIMIT_FSIZE, &before);
            QVERIFY(flushed);
            QCOMPARE(reports.size(), 1);
            // A file that may not grow fails its write (EFBIG), as a full disk does (ENOSPC).
            QVERIFY2(reports[0] == QLatin1String("big: disk I/O error") ||
                         reports[0] == QLatin1String("big: database or disk is full"),
                     qPrintable(reports[0]));
            expectedKeys = QStringList{"p", "q", "r"};
            // With the limit lifted the same store must write again, so one failed write does not
            // end its use.
            store->setInt(QStringLiteral("p"), 3, report("p"));
            QVERIFY(store->flush(10000));
            QCOMPARE(reports.last(), QStringLiteral("p"));
        } else {
            startLocker(locker, path, "refusedWritesAreReportedAndUndone");
            store->setInt(QStringLiteral("p"), 2, report("p"));
            QVERIFY(store->flush(10000));
            // The lock lasts through the flush, so the write fails for good instead of landing
            // late. Afterwards "p" is 1 again and not 2.
            QCOMPARE(reports, (QStringList{"p: database is locked"}));
            locker.kill();
            QVERIFY(locker.waitForFinished());
            expectedKeys = QStringList{"p", "q", "r"};
            QCOMPARE(store->getInt(QStringLiteral("p")), std::optional<qint64>(1));
        }
        // The last error stays readable even where later writes succeeded, as "q" did after "bad".
        QVERIFY(!store->lastError().isEmpty());
        QCOMPARE(store->keys(), expectedKeys);
        // Each branch above has flushed, so this second connection must read exactly what the copy
        // holds, although the first store is still open.
        const auto inMemory = contents(*store);
        auto reopened = PreferencesStore::open(path);
        QVERIFY(reopened);
        QCOMPARE(contents(*reopened), inMemory);
    }

    // A child writes bursts of single writes, transactions, imports (clear and many writes) and
    // large collections, and is killed with SIGKILL at a random moment, round after round. The store
    // always opens and holds exactly the state after some prefix of the child's writes (so never
    // half a transaction), at least up to the last one the child was told is on disk.
    void killedAtRandomMomentsHoldsAPrefix() {
        // In the child: the variable carries the database path and the seed, joined by a bar.
        // killedChild() runs until the signal ends it.
        if (qEnvironmentVariableIsSet("MOSSLIGHT_STORE_KILLED")) {
            const QStringList args = qEnvironmentVariable("MOSSLIGHT_STORE_KILLED").split(QLatin1Char('|'));
            killedChild(args[0], args[1].toUInt());
            return;
        }
        // An unset, unreadable or non-positive number of rounds falls back to 30.
        const int rounds = qEnvironmentVariableIntValue("MOSSLIGHT_KILL_ROUNDS") > 0
                               ? qEnvironmentVariableIntValue("MOSSLIGHT_KILL_ROUNDS")
                               : 30;
        QRandomGenerator random(QRandomGenerator::global()->generate());
        int aheadOfReports = 0;
        for (int round = 0; round < rounds; ++round) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("p.db"));
            // The seed fixes the whole series of writes, so the parent can replay it without
            // hearing from the child what was written. A failure prints it.
            const quint32 seed = random.generate();
            QProcess child;
            auto env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("MOSSLIGHT_STORE_KILLED"), path + QLatin1Char('|') + QString::number(seed));
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("killedAtRandomMomentsHoldsAPrefix")});
            QVERIFY(child.waitForStarted());
            QByteArray out;
            // Waiting for this word places the kill among the writes and not in the child's
            // start-up.
            QTRY_VERIFY_WITH_TIMEOUT((out += child.readAllStandardOutput(), out.contains("writing\n")), 20000);
            // Between 20 and 419 milliseconds of writing.
            QThread::msleep(20 + random.bounded(400));
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
            child.waitForFinished();
            // Reports still in the pipe when the child died count too; missing them would lower
            // the bound the store is held to.
            out += child.readAllStandardOutput();
            qint64 saved = 0;
            // Takes the highest step reported. A line cut short by the kill yields a smaller
            // number, which cannot raise the bound wrongly.
            for (const QByteArray& line : out.split('\n'))
                if (line.startsWith("saved ")) saved = std::max(saved, line.mid(6).toLongLong());

            auto store = PreferencesStore::open(path);
            QVERIFY2(store, qPrintable(QStringLiteral("round %1: the store does not open").arg(round)));
            const auto onDisk = contents(*store);
            KillWorkload model(seed);
            std::optional<qint64> prefix;
            // Step 0 is the empty store. With 37 reported, steps 1 to 36 are replayed without
            // comparing, and the search starts at 37, because a match further back would mean a
            // reported write was lost. Half a transaction matches no step, so the search runs out
            // and the check below fails.
            for (qint64 step = 0; step <= saved + 100000 && !prefix; ++step) {
                if (step > 0) model.run(step, nullptr);
                if (step >= saved && model.contents() == onDisk) prefix = step;
            }
            QVERIFY2(prefix, qPrintable(QStringLiteral("round %1 (seed %2): the store holds no prefix of the "
                                                       "writes from step %3 on")
                                            .arg(round)
                                            .arg(seed)
                                            .arg(saved)));
            // Adds 1 when the disk holds more than was reported. This is not a failure: a write
            // can land just before the kill cuts off its report.
            aheadOfReports += *prefix > saved;
        }
        qInfo("%d of %d rounds held writes beyond the last one reported", aheadOfReports, rounds);
    }

    // Large values written one after another: the log is folded back into the database beside the
    // writes, so it is reused instead of growing with every write, and the last value is the one
    // kept.
    void logIsFoldedBackBesideLargeWrites() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.db"));
        qint64 largestLog = 0;
        {
            auto store = PreferencesStore::open(path);
            QVERIFY(store);
            for (int i = 0; i < 20; ++i) {
                // 2 MB each, 40 MB in all: a log that is never folded back ends larger than that.
                QVERIFY(store->setString(QStringLiteral("big"), QString(2 << 20, QChar(u'a' + i))));
                // Gives the writer time to work, so that the log is measured while writes are
                // landing and not just once at the end.
                QThread::msleep(100);
                largestLog = std::max(largestLog, QFileInfo(path + QStringLiteral("-wal")).size());
            }
        }
        // The bound is 16 MiB, room for several values but well below the 40 MiB written in all.
        QVERIFY2(largestLog < 16 << 20, qPrintable(QStringLiteral("log grew to %1 bytes").arg(largestLog)));
        auto reopened = PreferencesStore::open(path);
        QCOMPARE(*reopened->getString(QStringLiteral("big")), QString(2 << 20, QChar(u'a' + 19)));
    }

private:
    // Takes the database's lock for good and keeps it until killed.
    static void holdLocked(const QString& path,
                           const char* lock = "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;") {
        // The connection is left open for the life of the process, since closing it would give up
        // the lock.
        sqlite3* db = nullptr;
        if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK ||
            sqlite3_exec(db, lock, nullptr, nullptr, nullptr) != SQLITE_OK) {
            // The parent waits for the word "locked", so this text makes it run into its time
            // limit with a test failure.
            std::printf("cannot lock: %s\n", sqlite3_errmsg(db));
            std::fflush(stdout);
            return;
        }
        std::printf("locked\n");
        // Output to a pipe is buffered, and the process now sleeps for good, so without the flush
        // the parent would not see the word.
        std::fflush(stdout);
        for (;;)
            ::pause();
    }

    using Contents = QList<QPair<QString, QString>>;

    // Every key with a description of its value, in the store's order.
    static Contents contents(const PreferencesStore& store) {
        // Values become text so that a real store and the model of KillWorkload can be compared
        // directly, order included.
        Contents result;
        for (const auto& [key, value] : store.entries())
            result.append({key, describe(value)});
        return result;
    }
    static QString describe(const PreferencesStore::Value& value) {
        // The length is tested before front() is called, which is not allowed on an empty text.
        // 2000 letters a become "text 2000 x a", which also keeps failure output short.
        if (const auto* text = std::get_if<QString>(&value)) {
            // Large texts of one repeated character are described by length and character.
            if (text->size() > 1000 && text->count(text->front()) == text->size())
                return QStringLiteral("text %1 x %2").arg(text->size()).arg(text->front());
            return QStringLiteral("text ") + *text;
        }
        if (const auto* number = std::get_if<qint64>(&value)) return QStringLiteral("int %1").arg(*number);
        if (const auto* flag = std::get_if<bool>(&value)) return *flag ? QStringLiteral("true") : QStringLiteral("false");
        if (const auto* real = std::get_if<double>(&value)) return QStringLiteral("double %1").arg(*real);
        // The four kinds above have been ruled out, so the value must be the list; std::get would
        // throw otherwise.
        return QStringLiteral("list ") + std::get<QStringList>(value).join(QLatin1Char(','));
    }


    // Starts this test again as a process that holds `path` locked, and waits until it does.
    static void startLocker(QProcess& locker, const QString& path, const char* function) {
        // The test function named here must check this variable before anything else, or the child
        // would run the test itself.
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MOSSLIGHT_STORE_LOCKER"), path);
        locker.setProcessEnvironment(env);
        locker.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(function)});
        QByteArray out;
        QTRY_VERIFY_WITH_TIMEOUT((out += locker.readAllStandardOutput(), out.contains("locked\n")), 20000);
    }

    // The killed child's writes, step by step from a seed; run against a store or, with none, against
    // a model of what the store holds after each step.
    class KillWorkload {
    public:
        // Two workloads with the same seed draw the same numbers, provided both run every step
        // from 1 on in order.
        explicit KillWorkload(quint32 seed) : m_random(seed) {}

        // Runs step `step` (from 1 on). With a store, `done` learns when the step is on disk.
        void run(qint64 step, PreferencesStore* store, PreferencesStore::Done done = {}) {
            // Both draws happen before the branches, and further draws depend on the kind alone,
            // never on whether a store is given. A draw made for just one side would shift all
            // later steps. Of the ten kinds, four are single writes, one a removal, two
            // transactions, one an import and two collections.
            const quint32 kind = m_random.bounded(10);
            const QString slot = QStringLiteral("k%1").arg(m_random.bounded(20));
            if (kind < 4) {
                if (store)
                    store->setInt(slot, step, std::move(done));
                else
                    put(slot, QStringLiteral("int %1").arg(step));
            } else if (kind == 4) {
                if (store)
                    store->remove(slot, std::move(done));
                else
                    take(slot);
            } else if (kind < 7) {
                // The letter follows the step: step 27 gives 27 % 26 = 1, the letter b. The length
                // exceeds 1000, so describe() shortens it to the form the model stores below.
                const QString pad(2000, QChar(char16_t(u'a' + step % 26)));
                if (store) {
                    inStoreTransaction(*store, [&] {
                        // "a" and "b" get the same step on either side of a longer write, so a
                        // transaction that landed in part would leave them unequal.
                        return store->setInt(QStringLiteral("a"), step) && store->setString(QStringLiteral("pad"), pad) &&
                               store->setInt(QStringLiteral("b"), step);
                    }, std::move(done));
                } else {
                    put(QStringLiteral("a"), QStringLiteral("int %1").arg(step));
                    put(QStringLiteral("pad"), QStringLiteral("text 2000 x %1").arg(pad.front()));
                    put(QStringLiteral("b"), QStringLiteral("int %1").arg(step));
                }
            } else if (kind == 7) {
                const int members = int(m_random.bounded(300));
                if (store) {
                    inStoreTransaction(*store, [&] {
                        // After a failed call the rest is skipped and the function returns false,
                        // which rolls the whole import back, clear included.
                        bool written = store->clear();
                        for (int i = 0; i < members; ++i)
                            written = written && store->setInt(QStringLiteral("imp%1").arg(i), step);
                        return written && store->setInt(QStringLiteral("a"), step) &&
                               store->setInt(QStringLiteral("b"), step);
                    }, std::move(done));
                } else {
                    // Keys and values must be emptied together, since put() decides by the values
                    // whether a key needs a new place in the order.
                    m_keys.clear();
                    m_values.clear();
                    for (int i = 0; i < members; ++i)
                        put(QStringLiteral("imp%1").arg(i), QStringLiteral("int %1").arg(step));
                    put(QStringLiteral("a"), QStringLiteral("int %1").arg(step));
                    put(QStringLiteral("b"), QStringLiteral("int %1").arg(step));
                }
            } else {
                // A collection: a few MB in pieces of 64 KB.
                const int pieces = 16 + int(m_random.bounded(48));
                // There are 16 to 63 pieces, so a collection runs from 1 MiB to just under 4 MiB.
                const char fill = char('a' + step % 26);
                if (store) {
                    JoinedText text;
                    for (int i = 0; i < pieces; ++i)
                        text.append(QByteArray(64 << 10, fill));
                    store->setText(QStringLiteral("cache"), std::move(text), std::move(done));
                } else {
                    // Must read as describe() words it: 16 pieces give a length of 16 * 65536 =
                    // 1048576.
                    put(QStringLiteral("cache"), QStringLiteral("text %1 x %2").arg(pieces * (64 << 10)).arg(QChar(fill)));
                }
            }
        }

        Contents contents() const {
            Contents result;
            for (const QString& key : m_keys)
                result.append({key, m_values.value(key)});
            return result;
        }

    private:
        void put(const QString& key, const QString& value) {
            // A key written again keeps its first place, as in the store; a key taken out and put
            // back goes to the end.
            if (!m_values.contains(key)) m_keys.append(key);
            m_values.insert(key, value);
        }
        void take(const QString& key) {
            // Removing an absent key changes nothing, so such a step leaves the same contents as
            // the one before it.
            if (m_values.remove(key)) m_keys.removeOne(key);
        }

        QRandomGenerator m_random;
        // Holds the order, which the hash below does not keep. Both contain the same keys at all
        // times between calls.
        QStringList m_keys;
        QHash<QString, QString> m_values;
    };

    // The killed child: runs the workload until it is killed, saying which steps are on disk.
    static void killedChild(const QString& path, quint32 seed) {
        auto store = PreferencesStore::open(path);
        // Without the word "writing" the parent's wait runs out and the round fails.
        if (!store) return;
        KillWorkload workload(seed);
        std::printf("writing\n");
        std::fflush(stdout);
        for (qint64 step = 1;; ++step) {
            // The callback runs after the loop has moved on, so it holds the step by value. A
            // refused write prints nothing, because the parent takes each "saved" line as a
            // promise that the step is on disk.
            workload.run(step, store.get(), [step](const QString& error) {
                if (!error.isEmpty()) return;
                std::printf("saved %lld\n", static_cast<long long>(step));
                std::fflush(stdout);
            });
            // This loop never returns to an event loop, so waiting events are handled here. The
            // flush below waits at most 5 milliseconds, and its result does not matter: it merely
            // slows the loop while more than 40 batches wait.
            QCoreApplication::processEvents();
            // Keeps the queue short enough for the kill to fall among writes of every kind.
            if (store->pendingBatches() > 40) store->flush(5);
        }
    }
};

// Supplies a main() with a QCoreApplication and no GUI. The helper processes enter through it too,
// and the test name in their arguments selects the function to run.
QTEST_GUILESS_MAIN(TestPreferencesStore)
#include "test_preferences_store.moc"
