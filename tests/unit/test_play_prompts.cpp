/*
 * Checks when a request to the player falls due, by number of starts and by minutes played, how
 * used points are stored as JSON text, and which of two requests is chosen. Both due functions
 * take the points already used by the sponsor and by the feedback request, and a point in either
 * list is spent for both. The tables write 0 where the functions return no point.
 */
#include "player/play_prompts.h"

#include <QTest>

using Points = QList<qint64>;

class TestPlayPrompts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void launchPoints_data();
    void launchPoints();
    void playTimePoints_data();
    void playTimePoints();
    void storedPoints();
    void badStoredPointsThrow_data();
    void badStoredPointsThrow();
    void parityChoosesTheRequest();
};

void TestPlayPrompts::launchPoints_data() {
    QTest::addColumn<qint64>("launchCount");
    QTest::addColumn<Points>("sponsor");
    QTest::addColumn<Points>("feedback");
    QTest::addColumn<qint64>("due"); // 0 = none
    QTest::newRow("fifth start") << qint64(5) << Points{} << Points{} << qint64(5);
    QTest::newRow("sixth start") << qint64(6) << Points{} << Points{} << qint64(0);
    QTest::newRow("fourth start") << qint64(4) << Points{} << Points{} << qint64(0);
    QTest::newRow("fifth start, used") << qint64(5) << Points{5} << Points{} << qint64(0);
    // Starts and minutes share the point 30, so using it for play time also spends it for the 30th
    // start.
    QTest::newRow("30th start after the 30-minute request") << qint64(30) << Points{} << Points{30} << qint64(0);
    QTest::newRow("30th start") << qint64(30) << Points{5} << Points{} << qint64(30);
    QTest::newRow("50th start") << qint64(50) << Points{5, 30} << Points{} << qint64(50);
    QTest::newRow("all used") << qint64(50) << Points{5, 30, 50} << Points{} << qint64(0);
}

void TestPlayPrompts::launchPoints() {
    QFETCH(qint64, launchCount);
    QFETCH(Points, sponsor);
    QFETCH(Points, feedback);
    QFETCH(qint64, due);
    QCOMPARE(dueLaunchPoint(launchCount, sponsor, feedback).value_or(0), due);
}

void TestPlayPrompts::playTimePoints_data() {
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<Points>("sponsor");
    QTest::addColumn<Points>("feedback");
    QTest::addColumn<qint64>("due");
    QTest::newRow("29 minutes") << qint64(29) << Points{} << Points{} << qint64(0);
    QTest::newRow("30 minutes") << qint64(30) << Points{} << Points{} << qint64(30);
    // A play time point need not be hit exactly: at 45 minutes the unused 30 is still due, whereas
    // the sixth start does not bring back the fifth.
    QTest::newRow("past 30, unused") << qint64(45) << Points{} << Points{} << qint64(30);
    // With 30 spent, both 120 and 180 lie within 200 minutes, and the lower one is returned.
    QTest::newRow("start points used, 30 gone with them") << qint64(200) << Points{5, 30, 50} << Points{}
                                                          << qint64(120);
    QTest::newRow("several due: the first one") << qint64(200) << Points{} << Points{} << qint64(30);
    QTest::newRow("next due after 30") << qint64(200) << Points{} << Points{30} << qint64(120);
    // The used points are spread over the two lists, and only together do they cover 30, 120 and
    // 180.
    QTest::newRow("all used") << qint64(500) << Points{30, 180} << Points{120} << qint64(0);
}

void TestPlayPrompts::playTimePoints() {
    QFETCH(qint64, minutes);
    QFETCH(Points, sponsor);
    QFETCH(Points, feedback);
    QFETCH(qint64, due);
    QCOMPARE(duePlayTimePoint(minutes, sponsor, feedback).value_or(0), due);
}

void TestPlayPrompts::storedPoints() {
    QCOMPARE(readTriggerPoints("[5,30]"), (Points{5, 30}));
    QCOMPARE(readTriggerPoints("[]"), Points{});
    QCOMPARE(triggerPointsText({5, 30, 120}), QStringLiteral("[5,30,120]"));
    QCOMPARE(triggerPointsText({}), QStringLiteral("[]"));
    QCOMPARE(readTriggerPoints(triggerPointsText({50, 180})), (Points{50, 180}));
}

void TestPlayPrompts::badStoredPointsThrow_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("not JSON") << "[5,";
    QTest::newRow("object") << R"({"a":5})";
    QTest::newRow("text element") << R"([5,"30"])";
    // A real number is refused even when its value is whole, so 5.0 is not read as 5.
    QTest::newRow("real element") << "[5.0]";
    // This is 2^64 - 1, which does not fit into the signed 64-bit numbers the points are kept in.
    QTest::newRow("too large") << "[18446744073709551615]";
}

void TestPlayPrompts::badStoredPointsThrow() {
    QFETCH(QString, text);
    bool threw = false;
    try {
        readTriggerPoints(text);
    } catch (const std::exception&) {
        threw = true;
    }
    QVERIFY(threw);
}

// An odd number chooses feedback and an even one does not, so two neighbouring numbers cover both
// outcomes.
void TestPlayPrompts::parityChoosesTheRequest() {
    QVERIFY(feedbackChosen(1717243200001));
    QVERIFY(!feedbackChosen(1717243200000));
}

QTEST_APPLESS_MAIN(TestPlayPrompts)
#include "test_play_prompts.moc"
