// The SDL implementation of the controllers' seam, run for real with SDL's virtual joystick:
// hot-plug, several pads, the left stick and the triggers as buttons, the right stick, releases when
// a pad goes or reading stops, and no reading at all while it is off.

#include "platform/sdl_game_controllers.h"
#include "support/virtual_pad.h"

#include <QTest>

#include <vector>

namespace {
struct Heard : PadListener {
    struct Press {
        int pad;
        PadButton button;
        bool down;
        bool operator==(const Press&) const = default;
    };
    std::vector<Press> presses;
    int changes = 0;
    double x = 0, y = 0;
    void padsChanged() override { ++changes; }
    void padButton(int pad, PadButton button, bool down) override { presses.push_back({pad, button, down}); }
    void padStick(int, double sx, double sy) override {
        x = sx;
        y = sy;
    }
};
} // namespace

Q_DECLARE_METATYPE(PadButton)

class TestGameControllers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hotPlugAndSeveralPads() {
        SdlGameControllers pads;
        QVERIFY(pads.isAvailable());
        Heard heard;
        pads.setListener(&heard);
        pads.setReading(true);
        QVERIFY(pads.pads().empty());
        QCOMPARE(pads.pollInterval(), SdlGameControllers::kHotPlugIntervalMs);
        {
            VirtualPad first("First Pad");
            VirtualPad second("Second Pad");
            pads.poll();
            QCOMPARE(int(pads.pads().size()), 2);
            QVERIFY(heard.changes >= 1);
            QCOMPARE(pads.pollInterval(), SdlGameControllers::kPadIntervalMs);
            const int a = pads.pads()[0].id, b = pads.pads()[1].id;
            QVERIFY(a != b);
            QStringList names{pads.pads()[0].name, pads.pads()[1].name};
            names.sort();
            QCOMPARE(names, (QStringList{QStringLiteral("First Pad"), QStringLiteral("Second Pad")}));

            second.set(PadButton::A, true);
            pads.poll();
            QCOMPARE(int(heard.presses.size()), 1);
            const int secondId = heard.presses[0].pad;
            QVERIFY(secondId == a || secondId == b);
            // Pulled away while A is held: A comes up before the pad is gone.
            heard.changes = 0;
            second.unplug();
            pads.poll();
            QCOMPARE(heard.presses.back(), (Heard::Press{secondId, PadButton::A, false}));
            QCOMPARE(int(pads.pads().size()), 1);
            QCOMPARE(heard.changes, 1);
        }
        pads.poll();
        QVERIFY(pads.pads().empty());
        QCOMPARE(pads.pollInterval(), SdlGameControllers::kHotPlugIntervalMs);
    }

    // Each button and trigger as itself; the D-pad and the left stick as the same four directions.
    void buttons_data() {
        QTest::addColumn<PadButton>("button");
        QTest::newRow("A") << PadButton::A;
        QTest::newRow("B") << PadButton::B;
        QTest::newRow("X") << PadButton::X;
        QTest::newRow("Y") << PadButton::Y;
        QTest::newRow("Back") << PadButton::Back;
        QTest::newRow("Guide") << PadButton::Guide;
        QTest::newRow("Start") << PadButton::Start;
        QTest::newRow("LB") << PadButton::LeftShoulder;
        QTest::newRow("RB") << PadButton::RightShoulder;
        QTest::newRow("LT") << PadButton::LeftTrigger;
        QTest::newRow("RT") << PadButton::RightTrigger;
        QTest::newRow("up") << PadButton::Up;
        QTest::newRow("down") << PadButton::Down;
        QTest::newRow("left") << PadButton::Left;
        QTest::newRow("right") << PadButton::Right;
    }
    void buttons() {
        QFETCH(PadButton, button);
        SdlGameControllers pads;
        Heard heard;
        pads.setListener(&heard);
        pads.setReading(true);
        VirtualPad pad;
        pads.poll();
        QCOMPARE(int(pads.pads().size()), 1);
        const int id = pads.pads()[0].id;
        heard.presses.clear();
        pad.set(button, true);
        pads.poll();
        pad.set(button, false);
        // SDL holds back a Guide released within a quarter of a second, and tells it later.
        QTRY_VERIFY((pads.poll(), heard.presses.size() >= 2));
        QCOMPARE(heard.presses, (std::vector<Heard::Press>{{id, button, true}, {id, button, false}}));
    }

    void firstStickPush() {
        SdlGameControllers pads;
        Heard heard;
        pads.setListener(&heard);
        pads.setReading(true);
        VirtualPad pad;
        pads.poll();
        const int id = pads.pads()[0].id;
        heard.presses.clear();
        pad.set(PadButton::Down, true);
        pads.poll();
        pad.set(PadButton::Down, false);
        pads.poll();
        pad.leftStick(0, 1);
        pads.poll();
        pad.leftStick(0, 0);
        pads.poll();
        QCOMPARE(heard.presses, (std::vector<Heard::Press>{{id, PadButton::Down, true},
                                                           {id, PadButton::Down, false},
                                                           {id, PadButton::Down, true},
                                                           {id, PadButton::Down, false}}));
    }

    void sticks() {
        SdlGameControllers pads;
        Heard heard;
        pads.setListener(&heard);
        pads.setReading(true);
        VirtualPad pad;
        pads.poll();
        const int id = pads.pads()[0].id;
        heard.presses.clear();
        // A small push is no direction; past half the travel it is; the D-pad held meanwhile keeps
        // the direction down when the stick comes back.
        pad.leftStick(-0.4, 0);
        pads.poll();
        QVERIFY(heard.presses.empty());
        pad.leftStick(-0.8, 0);
        pads.poll();
        pad.set(PadButton::Left, true);
        pads.poll();
        pad.leftStick(-0.4, 0); // the same push, now in the gap: still held
        pads.poll();
        pad.leftStick(0, 0);
        pads.poll();
        QCOMPARE(heard.presses, (std::vector<Heard::Press>{{id, PadButton::Left, true}}));
        pad.set(PadButton::Left, false);
        pads.poll();
        pad.leftStick(0, 0.9);
        pads.poll();
        QCOMPARE(heard.presses, (std::vector<Heard::Press>{{id, PadButton::Left, true},
                                                           {id, PadButton::Left, false},
                                                           {id, PadButton::Down, true}}));
        pad.rightStick(0.5, -1.0);
        pads.poll();
        QVERIFY(qAbs(heard.x - 0.5) < 0.01);
        QVERIFY(qAbs(heard.y + 1.0) < 0.01);
    }

    // Switching reading off releases what is held and reads nothing more until it is on again.
    void readingOff() {
        SdlGameControllers pads;
        Heard heard;
        pads.setListener(&heard);
        pads.setReading(true);
        VirtualPad pad;
        pads.poll();
        const int id = pads.pads()[0].id;
        pad.set(PadButton::X, true);
        pads.poll();
        pads.setReading(false);
        QCOMPARE(heard.presses.back(), (Heard::Press{id, PadButton::X, false}));
        const auto count = heard.presses.size();
        pad.set(PadButton::Y, true);
        pads.poll();
        QCOMPARE(heard.presses.size(), count);
        QCOMPARE(pads.pollInterval() > 0 && pads.isReading(), false);
        // Back on: what was pressed meanwhile is not played back; a new press is heard.
        pad.set(PadButton::Y, false);
        pad.set(PadButton::A, true);
        pads.setReading(true);
        pads.poll();
        QCOMPARE(heard.presses.size(), count);
        pad.set(PadButton::A, false);
        pad.set(PadButton::B, true);
        pads.poll();
        QCOMPARE(heard.presses.back(), (Heard::Press{id, PadButton::B, true}));
    }
};

QTEST_GUILESS_MAIN(TestGameControllers)
#include "test_game_controllers.moc"
