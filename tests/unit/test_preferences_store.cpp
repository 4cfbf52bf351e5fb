#include "settings/preferences_store.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

class TestPreferencesStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedValuesSurviveReopen() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.db"));
        {
            auto store = PreferencesStore::open(path);
            QVERIFY(store);
            QVERIFY(store->setBool(QStringLiteral("b"), true));
            QVERIFY(store->setInt(QStringLiteral("i"), 0xFF667EEA));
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
        QCOMPARE(PreferencesStore::kindOf(*store->get(QStringLiteral("notes"))), PreferencesStore::Kind::Text);
        // From one form to the other and back.
        QVERIFY(store->setString(QStringLiteral("notes"), QStringLiteral("{}")));
        QCOMPARE(store->getString(QStringLiteral("notes")), std::optional<QString>(QStringLiteral("{}")));
        QVERIFY(store->setText(QStringLiteral("notes"), notes.toUtf8()));
        QCOMPARE(store->getString(QStringLiteral("notes")), std::optional<QString>(notes));
        QVERIFY(store->setText(QStringLiteral("n"), QByteArray("x")));
        QCOMPARE(store->getString(QStringLiteral("n")), std::optional<QString>(QStringLiteral("x")));
        QVERIFY(store->setInt(QStringLiteral("n"), 2));

        QVERIFY(!inStoreTransaction(*store, [&] { return store->setText(QStringLiteral("notes"), "{}") && false; }));
        QCOMPARE(store->getString(QStringLiteral("notes")), std::optional<QString>(notes));

        const auto entries = store->entries();
        QCOMPARE(entries.size(), size_t(2));
        QCOMPARE(entries[0].first, QStringLiteral("notes"));
        QCOMPARE(std::get<QString>(entries[0].second), notes);
        const auto without = store->entries({QStringLiteral("notes")});
        QCOMPARE(without.size(), size_t(1));
        QCOMPARE(without[0].first, QStringLiteral("n"));

        store.reset();
        auto reopened = PreferencesStore::open(path);
        QCOMPARE(reopened->keys(), (QStringList{"notes", "n"}));
        QCOMPARE(reopened->getString(QStringLiteral("notes")), std::optional<QString>(notes));
        QCOMPARE(reopened->getInt(QStringLiteral("n")), std::optional<qint64>(2));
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
        auto reopened = PreferencesStore::open(dir.filePath(QStringLiteral("p.db")));
        QVERIFY(reopened->keys().isEmpty());
    }

    void rollbackRestoresDiskAndMemory_data() {
        QTest::addColumn<bool>("clearFirst");
        QTest::newRow("changes only") << false;
        QTest::newRow("changes around a clear") << true;
    }

    void rollbackRestoresDiskAndMemory() {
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
                store->setInt(QStringLiteral("gone"), 7);
                store->setString(QStringLiteral("theme"), QStringLiteral("dark"));
            }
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
        const QByteArray junk(4096, 'x');
        file.write(junk);
        file.close();
        QString error;
        QVERIFY(!PreferencesStore::open(path, &error));
        QVERIFY(!error.isEmpty());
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
        if (qEnvironmentVariableIsSet("MOSSLIGHT_STORE_LOCKER")) {
            holdLocked(qEnvironmentVariable("MOSSLIGHT_STORE_LOCKER"));
            return;
        }
        QFETCH(QString, how);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.db"));
        {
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
            locker.start(QCoreApplication::applicationFilePath(), {QStringLiteral("refusesAStoreItCannotWrite")});
            QByteArray out;
            QTRY_VERIFY_WITH_TIMEOUT((out += locker.readAllStandardOutput(), out.contains("locked\n")), 20000);
        }
        QString error;
        QVERIFY(!PreferencesStore::open(path, &error));
        QVERIFY(!error.isEmpty());
        if (how == QLatin1String("permissions")) {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        } else {
            locker.kill();
            QVERIFY(locker.waitForFinished());
        }
        auto reopened = PreferencesStore::open(path);
        QVERIFY(reopened);
        QCOMPARE(*reopened->getString(QStringLiteral("theme")), QStringLiteral("ocean"));
        QCOMPARE(reopened->keys(), QStringList{QStringLiteral("theme")});
    }

    // A child process writes numbered transactions in a loop and is killed with SIGKILL; every
    // transaction it reported as committed must be there, whole.
    void committedValuesSurviveSigkill() {
        if (qEnvironmentVariableIsSet("MOSSLIGHT_STORE_WRITER")) {
            writerLoop(qEnvironmentVariable("MOSSLIGHT_STORE_WRITER"));
            return;
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.db"));
        QProcess child;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MOSSLIGHT_STORE_WRITER"), path);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("committedValuesSurviveSigkill")});
        QVERIFY(child.waitForStarted());
        qint64 reported = -1;
        QByteArray out;
        QTRY_VERIFY_WITH_TIMEOUT((out += child.readAllStandardOutput(), out.count('\n') > 50), 20000);
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        child.waitForFinished();
        out += child.readAllStandardOutput();
        for (const QByteArray& line : out.split('\n'))
            if (line.startsWith("committed "))
                reported = line.mid(10).toLongLong();
        QVERIFY(reported > 0);
        auto store = PreferencesStore::open(path);
        QVERIFY(store);
        const qint64 a = store->getInt(QStringLiteral("a")).value_or(-1);
        const qint64 b = store->getInt(QStringLiteral("b")).value_or(-2);
        QCOMPARE(a, b); // never half a transaction
        QVERIFY(a >= reported);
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
                QThread::msleep(100);
                largestLog = std::max(largestLog, QFileInfo(path + QStringLiteral("-wal")).size());
            }
        }
        QVERIFY2(largestLog < 16 << 20, qPrintable(QStringLiteral("log grew to %1 bytes").arg(largestLog)));
        auto reopened = PreferencesStore::open(path);
        QCOMPARE(*reopened->getString(QStringLiteral("big")), QString(2 << 20, QChar(u'a' + 19)));
    }

private:
    // Takes the database's lock for good and keeps it until killed.
    static void holdLocked(const QString& path) {
        sqlite3* db = nullptr;
        if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK ||
            sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                         nullptr) != SQLITE_OK) {
            std::printf("cannot lock: %s\n", sqlite3_errmsg(db));
            std::fflush(stdout);
            return;
        }
        std::printf("locked\n");
        std::fflush(stdout);
        for (;;)
            ::pause();
    }

    static void writerLoop(const QString& path) {
        auto store = PreferencesStore::open(path);
        for (qint64 i = 1;; ++i) {
            inStoreTransaction(*store, [&] {
                store->setInt(QStringLiteral("a"), i);
                store->setString(QStringLiteral("padding"), QString(200, QLatin1Char('p')));
                store->setInt(QStringLiteral("b"), i);
                return true;
            });
            std::printf("committed %lld\n", static_cast<long long>(i));
            std::fflush(stdout);
        }
    }
};

QTEST_GUILESS_MAIN(TestPreferencesStore)
#include "test_preferences_store.moc"
