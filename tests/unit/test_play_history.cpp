/*
 * Feeds ActiveTimeMeter scripted events and PlayHistory made-up sessions, then compares the
 * totals, texts and error messages they give back. The meter works in milliseconds, while a
 * session holds its start, end and active time in seconds. A test function that has a twin ending
 * in _data runs once for each row of that twin and fetches the columns by name. The objects under
 * test are local to their function, so no test depends on another having run before it.
 */
#include "history/active_time_meter.h"
#include "history/play_history.h"

#include <QDateTime>
#include <QTest>

using history::PlayHistory;
using history::Session;

namespace {
// The meter takes milliseconds, so minute 10 of a script becomes 600000.
constexpr qint64 kMin = 60 * 1000;
}

class TestPlayHistory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A script of events, one letter each at the minute before it: s start, p stop counting (pause,
    // tray, minimized), r resume, i input, e end. The expected active minutes.
    void meterLeavesOutPausedAndIdleStretches_data() {
        // The rows rest on an idle limit of five minutes. In "s0 i20 e23" time counts from 0 to 5,
        // stands still until the input at 20, then adds 3, which makes 8.
        QTest::addColumn<QString>("script");
        QTest::addColumn<qint64>("activeMinutes");
        QTest::newRow("ten minutes of input") << "s0 i2 i4 i6 i8 e10" << qint64(10);
        QTest::newRow("a pause in the middle") << "s0 i1 p3 r7 i9 e10" << qint64(6);
        QTest::newRow("idle after the last input counts five minutes") << "s0 i2 e30" << qint64(7);
        QTest::newRow("input after a long idle counts again") << "s0 i20 e23" << qint64(5 + 3);
        // The 5 minutes before the stop and the 1 after the resume make 6; the input at 6 must not
        // start the count again.
        QTest::newRow("away in the tray, input while away is not play") << "s0 p5 i6 r40 e41" << qint64(6);
        // A resume starts the idle limit afresh, although the last input was at 4: 4 minutes
        // before the stop and 3 after the resume make 7.
        QTest::newRow("resumed after idling paused") << "s0 i4 p4 r30 e33" << qint64(7);
        QTest::newRow("started not counting") << "S0 r10 e12" << qint64(2);
        QTest::newRow("clock going back counts nothing") << "s10 i5 e4" << qint64(0);
    }
    void meterLeavesOutPausedAndIdleStretches() {
        QFETCH(QString, script);
        QFETCH(qint64, activeMinutes);
        ActiveTimeMeter meter;
        // No row expects a negative total, so a script without an e step fails the comparison.
        qint64 result = -1;
        // Steps run as written and are not sorted by time; "s10 i5 e4" needs this to hand the
        // meter a falling clock.
        for (const QString& step : script.split(u' ')) {
            const qint64 at = step.mid(1).toLongLong() * kMin;
            switch (step.at(0).unicode()) {
            case 's':
                meter.start(at, true);
                break;
            case 'S':
                meter.start(at, false);
                break;
            case 'p':
                meter.setCounting(false, at);
                break;
            case 'r':
                meter.setCounting(true, at);
                break;
            case 'i':
                meter.input(at);
                break;
            case 'e':
                QCOMPARE(meter.activeMs(at), meter.activeMs(at)); // a read changes nothing
                result = meter.stop(at);
                break;
            }
        }
        QCOMPARE(result, activeMinutes * kMin);
    }

    // The store text reads back to the same sessions, also past the encoded blocks and after more
    // sessions were added to a history whose text was taken already; ids with separators survive.
    void storeTextRoundTrips() {
        PlayHistory history;
        // Every third id holds a tab and a newline, which the text also uses between fields and
        // lines. i % 51 stays within 0 to 50, the length of each session, since reading refuses
        // more active time than that.
        for (int i = 0; i < 1300; ++i)
            history.add(Session{i % 3 ? QStringLiteral("%1").arg(i % 7) : QStringLiteral("odd\tid %\n"),
                                1700000000 + i * 100, 1700000000 + i * 100 + 50, i % 51});
        (void)history.storeText();
        // Added after a text was already taken, so the next storeText() must include a session the
        // first call did not see.
        history.add(Session{QStringLiteral("游戏"), 1800000000, 1800000100, 100});
        QString error;
        const auto back = PlayHistory::fromStoreText(history.storeText().join(), &error);
        QVERIFY2(back, qPrintable(error));
        QCOMPARE(back->sessions().size(), history.sessions().size());
        QVERIFY(back->sessions() == history.sessions());
        // 1300 sessions from the loop and one added later, header included, must stay below 41632.
        QVERIFY(history.storeText().size() < 1301 * 32); // compact: a short line per session
    }

    void damagedStoreTextIsRefusedWithItsPlace_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        const QByteArray head = "mosslight-play-history 1\n";
        QTest::newRow("no header") << QByteArray("7\t1\t2\t1\n") << "header";
        QTest::newRow("three fields") << head + "7\t1\t2\n"
                                      << "line 2 does not have four fields";
        QTest::newRow("not a number") << head + "7\t1\t2\t1\n7\tx\t2\t1\n"
                                      << "line 3 holds a field";
        // All four fields are there; the missing newline alone marks the cut, because the last
        // number may have lost digits.
        QTest::newRow("cut off") << head + "7\t1\t2\t1"
                                 << "line 2 is cut off";
        QTest::newRow("more active than long") << head + "7\t1\t2\t5\n"
                                               << "more active time";
        // Active time 0 also exceeds the length of 2 - 5 = -3, so the row fixes which of the two
        // reasons is reported.
        QTest::newRow("ends before it starts") << head + "7\t5\t2\t0\n"
                                               << "ends before";
    }
    void damagedStoreTextIsRefusedWithItsPlace() {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(!PlayHistory::fromStoreText(text, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    // The save document's member reads back; a merge of the same sessions adds nothing, one of
    // other sessions adds those only.
    void documentMemberMergesOnce() {
        PlayHistory mine;
        mine.add(Session{"1", 100, 200, 90});
        mine.add(Session{"2", 300, 400, 50});
        auto read = PlayHistory::fromDocumentMember(mine.documentMember());
        QVERIFY(std::holds_alternative<std::vector<Session>>(read));
        const auto sessions = std::get<std::vector<Session>>(read);
        QCOMPARE(mine.merge(sessions), 0);
        QCOMPARE(mine.activeTotal(), qint64(140));
        PlayHistory other;
        other.add(Session{"1", 100, 200, 90});
        other.add(Session{"3", 500, 900, 400});
        // The session of "1" is already held and is skipped; that of "3" adds 400 to the 140 from
        // before, which makes 540.
        QCOMPARE(mine.merge(other.sessions()), 1);
        QCOMPARE(mine.merge(other.sessions()), 0);
        QCOMPARE(mine.activeTotal(), qint64(540));
    }

    void damagedDocumentMemberIsNamed_data() {
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<QString>("reason");
        QTest::newRow("array") << QByteArray("[]") << "not an object";
        QTest::newRow("sessions text") << QByteArray(R"({"sessions":"x"})") << "not an array";
        // Sessions are numbered from 0 here, so the second one, which lacks its active time, is
        // "session 1".
        QTest::newRow("short session")
            << QByteArray(R"({"sessions":[["1",1,2,1],["1",1,2]]})") << "session 1";
        QTest::newRow("real start") << QByteArray(R"({"sessions":[["1",1.5,2,0]]})") << "session 0";
        QTest::newRow("number id") << QByteArray(R"({"sessions":[[1,1,2,0]]})") << "session 0";
        QTest::newRow("too active") << QByteArray(R"({"sessions":[["1",1,2,9]]})") << "more active time";
    }
    void damagedDocumentMemberIsNamed() {
        QFETCH(QByteArray, member);
        QFETCH(QString, reason);
        const auto read = PlayHistory::fromDocumentMember(history::Json::parse(member.toStdString()));
        QVERIFY(std::holds_alternative<QString>(read));
        QVERIFY2(std::get<QString>(read).contains(reason), qPrintable(std::get<QString>(read)));
    }

    // The readings the statistics and a game's page show.
    void readingsCountTheRightSessions() {
        const QDate day(2026, 12, 1);
        // Builds local times from calendar days, so a day offset lands on the same hour whatever
        // the length of the days between.
        const auto at = [&](int dayOffset, int hour) {
            return QDateTime(day.addDays(dayOffset), QTime(hour, 0)).toSecsSinceEpoch();
        };
        PlayHistory h;
        h.add(Session{"a", at(0, 0), at(0, 1), 3000});  // the first second of the first day
        h.add(Session{"a", at(0, 23), at(1, 1), 7000}); // counted on the day it started
        h.add(Session{"b", at(2, 10), at(2, 11), 600});
        h.add(Session{"a", at(3, 0) - 1, at(3, 1), 60}); // the last second of day 2
        h.add(Session{"c", at(-1, 12), at(-1, 13), 5});  // before the range
        // Both end days are included, which gives four entries. Day 0 holds 3000 + 7000; day 2
        // holds 600 + 60, because the session that starts a second before day 3 belongs wholly to
        // day 2.
        QCOMPARE(h.activeByDay(day, day.addDays(3)), (QList<qint64>{10000, 0, 660, 0}));
        QCOMPARE(h.activeByDay(day, day.addDays(3), "b"), (QList<qint64>{0, 0, 600, 0}));
        const auto a = h.summaryOf("a");
        QCOMPARE(a.active, qint64(10060));
        QCOMPARE(a.sessions, qint64(3));
        QCOMPARE(*a.firstPlayed, at(0, 0));
        // The last time played is the end of the latest session, whereas the first is the start of
        // the earliest.
        QCOMPARE(*a.lastPlayed, at(3, 1));
        QVERIFY(!h.summaryOf("z").firstPlayed);
        QCOMPARE(h.mostPlayed(2), (QList<QPair<QString, qint64>>{{"a", 10060}, {"b", 600}}));
        // Sessions are chosen by their start here too: 600 + 60, although the second ends an hour
        // past the upper bound.
        QCOMPARE(h.activeBetween(at(2, 0), at(3, 0)), qint64(660));
        QCOMPARE(h.activeTotal(), qint64(10665));
        QCOMPARE(h.lastPlayedByGame().value("a"), at(3, 1));
    }
};

QTEST_GUILESS_MAIN(TestPlayHistory)
#include "test_play_history.moc"
