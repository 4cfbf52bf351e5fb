/*
 * Feeds argument lists to pickLaunchSaveFile and checks which argument comes back as the save
 * file, spelled exactly as passed, or that none does. Each row pairs a list with the expected
 * text.
 */
#include "shell/launch_args.h"

#include <QTest>

class TestLaunchArgs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pick_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected"); // null: no save file
        QTest::newRow("no arguments") << QStringList{} << QString();
        QTest::newRow("first match, spelled as passed")
            << QStringList{"--flag", "D:\\Saves\\Backup.MOX", "other.mox"}
            << QStringLiteral("D:\\Saves\\Backup.MOX");
        QTest::newRow("only the extension") << QStringList{".mox"} << QStringLiteral(".mox");
        QTest::newRow("three characters") << QStringList{"mox", "mo"} << QString();
        // The extension has to end the argument: here .txt follows .mox, so no file is picked.
        QTest::newRow("name continues after the extension") << QStringList{"save.mox.txt"} << QString();
        QTest::newRow("no match among several") << QStringList{"a.txt", "-v", ""} << QString();
        QTest::newRow("mixed case") << QStringList{"/home/u/Save.MoX"} << QStringLiteral("/home/u/Save.MoX");
        QTest::newRow("non-ASCII path") << QStringList{"/tmp/存档.mox"} << QStringLiteral("/tmp/存档.mox");
    }
    void pick() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        const auto picked = pickLaunchSaveFile(arguments);
        // An absent result in a row that expects a path turns into an empty text below, which
        // differs from the path and fails the row.
        if (expected.isNull())
            QVERIFY(!picked);
        else
            QCOMPARE(picked.value_or(QString()), expected);
    }
};

QTEST_GUILESS_MAIN(TestLaunchArgs)
#include "test_launch_args.moc"
