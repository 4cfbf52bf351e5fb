#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>

#include <sqlite3.h>

// Makes the store's database at `path` refuse every write of `key` with `reason`, as a full disk or a
// failing device would.
inline void refuseWritesOf(const QString& path, const char* key, const char* reason = "disk I/O error") {
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    const QByteArray raise = QByteArray(" BEGIN SELECT RAISE(ABORT, '") + reason + "'); END;";
    const QByteArray sql = QByteArray("CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs WHEN NEW.key = '") + key +
                           "'" + raise + "CREATE TRIGGER refuse_update BEFORE UPDATE ON prefs WHEN NEW.key = '" +
                           key + "'" + raise;
    const int result = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QCOMPARE(result, SQLITE_OK);
}
