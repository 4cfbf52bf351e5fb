/*
 * Checks which verdict classifyDevice gives for a screen area and the questions already asked, and
 * which measures the watch card and the round-screen square get. The functions take their whole
 * input as arguments, so the rows can play through several starts without keeping state between
 * them.
 */
#include "compact/device_mode.h"

#include <QTest>

// Lets the verdict travel in a QVariant, which the table columns need. It has to stand at global
// scope, ahead of the first use.
Q_DECLARE_METATYPE(DeviceVerdict)

class TestDeviceMode : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The same screen over several starts: each start sees the questions the earlier ones asked.
    void classification_data() {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<bool>("askedRound");
        QTest::addColumn<bool>("askedWatch");
        QTest::addColumn<bool>("shownThisRun");
        QTest::addColumn<DeviceVerdict>("verdict");
        using V = DeviceVerdict;
        QTest::newRow("1280x720 tablet") << QSizeF(1280, 720) << false << false << false << V::Tablet;
        QTest::newRow("720x1280 tablet") << QSizeF(720, 1280) << false << false << false << V::Tablet;
        QTest::newRow("600x600 tablet, not round") << QSizeF(600, 600) << false << false << false << V::Tablet;
        // Both sides must reach 600; one unit less on either is enough to lose the tablet verdict.
        QTest::newRow("600x599 not a tablet") << QSizeF(600, 599) << false << false << false << V::Nothing;
        QTest::newRow("390x390 first start") << QSizeF(390, 390) << false << false << false << V::AskRoundScreen;
        // At 390 the round question still applies, but once it is answered the screen is too big
        // for the watch question that 350 goes on to get.
        QTest::newRow("390x390 asked: too big for a watch")
            << QSizeF(390, 390) << true << false << false << V::Nothing;
        QTest::newRow("350x350 first start") << QSizeF(350, 350) << false << false << false << V::AskRoundScreen;
        QTest::newRow("350x350 second start") << QSizeF(350, 350) << true << false << false << V::AskWatchMode;
        QTest::newRow("350x350 third start") << QSizeF(350, 350) << true << true << false << V::Nothing;
        // One prompt per run: the watch question is still open here but has to wait for the next
        // start.
        QTest::newRow("350x350 prompt shown this run") << QSizeF(350, 350) << true << false << true << V::Nothing;
        QTest::newRow("320x400 ratio 1.25: watch") << QSizeF(320, 400) << false << false << false << V::AskWatchMode;
        QTest::newRow("320x400 asked") << QSizeF(320, 400) << false << true << false << V::Nothing;
        QTest::newRow("400x400 nothing") << QSizeF(400, 400) << false << false << false << V::Nothing;
        // 395 / 360 is about 1.097, so the screen still counts as round.
        QTest::newRow("ratio just below 1.1") << QSizeF(395, 360) << false << false << false << V::AskRoundScreen;
        // 330 / 300 is exactly 1.1, and the limit itself is excluded.
        QTest::newRow("ratio 1.1 is not round") << QSizeF(330, 300) << false << false << false << V::AskWatchMode;
        // 0 / 0 gives no usable ratio, so an empty area must not slip through the round check.
        QTest::newRow("no size yet: a watch, never round")
            << QSizeF(0, 0) << false << false << false << V::AskWatchMode;
        QTest::newRow("one zero side") << QSizeF(0, 300) << false << false << false << V::AskWatchMode;
    }
    void classification() {
        QFETCH(QSizeF, area);
        QFETCH(bool, askedRound);
        QFETCH(bool, askedWatch);
        QFETCH(bool, shownThisRun);
        QFETCH(DeviceVerdict, verdict);
        QCOMPARE(classifyDevice(area, DeviceQuestions{askedRound, askedWatch, shownThisRun}), verdict);
    }

    void watchCardMeasures_data() {
        QTest::addColumn<double>("pageWidth");
        QTest::addColumn<QList<double>>("expected"); // width, padding, gap, name, icon, globe, gamepad, heart
        QTest::newRow("200") << 200.0 << QList<double>{160, 15, 9, 12, 52.5, 52.5, 52.5, 12};
        QTest::newRow("400") << 400.0 << QList<double>{280, 28, 18, 18, 80, 64, 64, 24};
        // Gap and heart simply follow the page, 4.5 and 6 here against 18 and 24 at 400. The card
        // stops shrinking at 160, even though that is wider than the page.
        QTest::newRow("100: lower limits") << 100.0 << QList<double>{160, 12, 4.5, 12, 40, 40, 32, 6};
    }
    void watchCardMeasures() {
        QFETCH(double, pageWidth);
        QFETCH(QList<double>, expected);
        // The leading :: is needed because the test slot of the same name hides the function.
        const WatchCardMeasures m = ::watchCardMeasures(pageWidth);
        const QList<double> actual{m.cardWidth, m.padding,  m.gap,         m.nameFontSize,
                                   m.iconSize,  m.globeSize, m.gamepadSize, m.heartSize};
        QCOMPARE(actual, expected);
    }

    void roundScreenSquare() {
        // The square takes the shorter side and is centred along the longer one: (1000 - 600) / 2
        // = 200.
        QCOMPARE(::roundScreenSquare(QSizeF(1000, 600)), QRectF(200, 0, 600, 600));
        QCOMPARE(::roundScreenSquare(QSizeF(600, 1000)), QRectF(0, 200, 600, 600));
        QCOMPARE(::roundScreenSquare(QSizeF(360, 360)), QRectF(0, 0, 360, 360));
        // Half units are kept, not rounded to whole pixels.
        QCOMPARE(::roundScreenSquare(QSizeF(401, 400)), QRectF(0.5, 0, 400, 400));
    }
};

QTEST_GUILESS_MAIN(TestDeviceMode)
#include "test_device_mode.moc"
