/*
 * Checks the history of kept progress versions: what it accepts, what it drops when a game has too
 * many or the whole grows too large, and how it survives being written as text and read back. The
 * small helpers build versions with predictable times and storage, and reduce a game's history to
 * its saved times. Each test fills a history of its own, so the tests share no state and can run
 * in any order.
 */
#include "progress/version_history.h"

#include <QTest>

using progress::KeptVersion;
using progress::Reason;
using progress::VersionHistory;

namespace {

// keptAt is always savedAt plus 5, so the two times differ and a mix-up between them would show.
KeptVersion version(const QString& game, qint64 at, const QByteArray& storage, Reason reason = Reason::Daily,
                    const QString& machine = QStringLiteral("desk")) {
    return KeptVersion::make(game, at, at + 5, machine, reason, storage);
}

// Equal numbers give equal bytes and different numbers different ones, which decides whether add()
// sees a repeat: 3 gives {"level":"3"}.
QByteArray storageOf(int n) {
    return QByteArrayLiteral("{\"level\":\"") + QByteArray::number(n) + "\"}";
}

// Keeps the order of versionsOf(), so comparing the result checks the order as well as which
// versions are left.
QList<qint64> savedTimes(const VersionHistory& history, const QString& game) {
    QList<qint64> times;
    for (const progress::Version& v : history.versionsOf(game))
        times.append(v.savedAt);
    return times;
}

} // namespace

class TestVersionHistory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Ten per game, newest first; a game's other versions are not counted against it; a version that
    // holds what the game's newest holds is not kept again.
    void tenPerGameNewestFirst() {
        VersionHistory history;
        for (int i = 1; i <= 12; ++i)
            QVERIFY(history.add(version("a", i, storageOf(i))));
        QVERIFY(history.add(version("b", 100, storageOf(1))));
        // Time 12 already holds storageOf(12). The refused add must also push nothing out, so 3 is
        // still the oldest below.
        QVERIFY(!history.add(version("a", 13, storageOf(12))));
        QCOMPARE(savedTimes(history, "a"), (QList<qint64>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
        QCOMPARE(savedTimes(history, "b"), QList<qint64>{100});
        // The view points into a temporary array, which lives until the comparison has finished.
        QCOMPARE(history.at("a", 0)->storage(), QByteArrayView(storageOf(12)));
        QCOMPARE(history.at("a", 9)->storage(), QByteArrayView(storageOf(3)));
        QVERIFY(!history.at("a", 10) && !history.at("a", -1) && !history.at("c", 0));
        // The same storage as an older version (not the newest) is a version again.
        QVERIFY(history.add(version("a", 14, storageOf(11))));
    }

    // Within the cap the oldest of all games go first; a version larger than the cap alone is kept.
    void sizeCapDropsTheOldestFirst() {
        VersionHistory history;
        const QByteArray big = "{\"data\":\"" + QByteArray(1000, 'x') + "\"}";
        QVERIFY(history.add(version("a", 1, big)));
        QVERIFY(history.add(version("b", 2, big)));
        // The added space makes the bytes differ from game a's newest version; without it the add
        // would be refused as a repeat.
        QVERIFY(history.add(version("a", 3, big + " ")));
        const qint64 three = history.bytes();
        // One byte less than the three versions need, so dropping a single one is enough: time 1
        // goes, though game a is not the only one with versions.
        history.setCap(three - 1);
        QCOMPARE(savedTimes(history, "a"), QList<qint64>{3});
        QCOMPARE(savedTimes(history, "b"), QList<qint64>{2});
        QVERIFY(history.bytes() <= history.cap());
        // The size counts the whole stored text, heading and fields included, not the storages
        // alone.
        QCOMPARE(history.bytes(), history.storeText().size());
        // 5011 bytes against a cap a little above 3000: both others go, and this one stays
        // although it exceeds the cap.
        const QByteArray huge = "{\"data\":\"" + QByteArray(5000, 'y') + "\"}";
        QVERIFY(history.add(version("c", 4, huge)));
        QCOMPARE(history.size(), std::size_t(1));
        QCOMPARE(savedTimes(history, "c"), QList<qint64>{4});
    }

    // The stored text gives back every version as it was, whatever the game ids and machine names hold.
    void storeTextRoundTrip() {
        VersionHistory history;
        QVERIFY(
            history.add(version("file:///games/2048/index.html", 1714600000, "{}", Reason::BeforeImport)));
        // Tabs separate fields and newlines end lines in the stored text, so both must survive
        // inside an id. A bare %41 taken for an escape would come back as "A".
        QVERIFY(history.add(version("tab\tand\nnewline%", 1714600100, R"({"k":"v\n\t"})", Reason::Replaced,
                                    QStringLiteral("书房 PC\t%41"))));
        QVERIFY(history.add(version("7", 1, storageOf(1), Reason::BeforeRestore)));
        QString error;
        const auto read = VersionHistory::fromStoreText(history.storeText().join(), &error);
        QVERIFY2(read, qPrintable(error));
        QCOMPARE(read->size(), std::size_t(3));
        QCOMPARE(read->bytes(), history.bytes());
        const KeptVersion* odd = read->at("tab\tand\nnewline%", 0);
        QVERIFY(odd);
        QCOMPARE(odd->machine, QStringLiteral("书房 PC\t%41"));
        QCOMPARE(odd->savedAt, qint64(1714600100));
        QCOMPARE(odd->keptAt, qint64(1714600105));
        QVERIFY(odd->reason == Reason::Replaced);
        QCOMPARE(odd->storage(), QByteArrayView(R"({"k":"v\n\t"})"));
        QVERIFY(read->at("7", 0)->reason == Reason::BeforeRestore);
        QCOMPARE(read->storeText().join(), history.storeText().join());
        // Empty history: the heading alone.
        QVERIFY(VersionHistory::fromStoreText(VersionHistory().storeText().join(), &error)->isEmpty());
    }

    void damagedTextIsRefusedWithTheReason_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        const QByteArray head = QByteArray(progress::kStoreHeading) + '\n';
        QTest::newRow("garbage") << QByteArray("\x01\x02garbage") << "first line";
        QTest::newRow("a later form") << QByteArray("mosslight-progress-versions 2\n") << "first line";
        QTest::newRow("cut short") << head + "a\t1\t2\tdesk\tdaily\t{\"k\":"
                                   << "line 2 is cut short";
        // Five fields where a version has six: the machine is left out.
        QTest::newRow("too few fields") << head + "a\t1\t2\tdaily\t{}\n"
                                        << "line 2 has too few fields";
        QTest::newRow("bad time") << head + "a\tx\t2\tdesk\tdaily\t{}\n"
                                  << "line 2 is not a version";
        QTest::newRow("unknown reason") << head + "a\t1\t2\tdesk\tbored\t{}\n"
                                        << "line 2 is not a version";
        QTest::newRow("no game") << head + "\t1\t2\tdesk\tdaily\t{}\n"
                                 << "line 2 is not a version";
        QTest::newRow("not an object") << head + "a\t1\t2\tdesk\tdaily\t[1]\n"
                                       << "line 2 holds no storage object";
        // One bad line refuses the whole text, even after a good version.
        QTest::newRow("second line bad") << head + "a\t1\t2\tdesk\tdaily\t{}\nb\t1\n"
                                         << "line 3 has too few fields";
    }
    void damagedTextIsRefusedWithTheReason() {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(!VersionHistory::fromStoreText(text, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    void dailyKeptOnTheLocalDay() {
        VersionHistory history;
        // Without a time zone this is local time, so the day is 2 May wherever the test runs.
        // savedAt is 1, decades earlier, so only keptAt can match.
        const QDateTime morning(QDate(2024, 5, 2), QTime(9, 0));
        QVERIFY(
            history.add(KeptVersion::make("a", 1, morning.toSecsSinceEpoch(), "desk", Reason::Daily, "{}")));
        QVERIFY(history.add(
            KeptVersion::make("b", 1, morning.toSecsSinceEpoch(), "desk", Reason::BeforeClear, "{}")));
        QVERIFY(history.dailyKeptOn("a", QDate(2024, 5, 2)));
        QVERIFY(!history.dailyKeptOn("a", QDate(2024, 5, 3)));
        QVERIFY(!history.dailyKeptOn("b", QDate(2024, 5, 2)));
    }
};

QTEST_MAIN(TestVersionHistory)
#include "test_version_history.moc"
