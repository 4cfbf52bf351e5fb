// Resource: input-focus
// A game played with a game controller, on the real program and a real game page, through SDL's
// virtual joystick: the game's declared keys reach the page as keydown then keyup, the right stick
// moves the pointer and A clicks there, no key stays down when the pad goes, the panel opens or the
// window stops being read, Guide and Back + Start go back, the legend shows at the open, and a page
// that reads pads itself gets no key.
//
// MOSSLIGHT_PAD_SHOTS=<folder> also saves pictures of the window (the legend, the pointer).

#include "catalog/game_catalog.h"
#include "common/alert_dialog.h"
#include "input/pad_overlays.h"
#include "player/web/game_web_profiles.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "support/event_wait.h"
#include "support/virtual_pad.h"
#include "web_harness.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
const QString kGameId = QStringLiteral("game_10");

// The fixture page stands in for game 10, with `declaration` as its controls declaration.
void installFixture(const QString& programDir, const QString& declaration) {
    const QDir from(
        QDir(qEnvironmentVariable("MOSSLIGHT_FIXTURES")).filePath(QStringLiteral("web/pad_game")));
    const QString to = programDir + QStringLiteral("/games/games/gamemore/10");
    QDir().mkpath(to);
    QFile::remove(to + QStringLiteral("/index.html"));
    QFile::remove(to + QStringLiteral("/controls.json"));
    QVERIFY(QFile::copy(from.filePath(QStringLiteral("index.html")), to + QStringLiteral("/index.html")));
    QVERIFY(QFile::copy(from.filePath(declaration), to + QStringLiteral("/controls.json")));
}
} // namespace

class TestPadGame : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<VirtualPad> m_pad;

    HomePageState* state() const { return m_app->state; }
    QVariant js(const QString& script) const { return pageValue(gameWebView(state())->page(), script); }
    QString keys() const { return js(QStringLiteral("__keys.join(',')")).toString(); }
    QString held() const { return js(QStringLiteral("Object.keys(__held).join(',')")).toString(); }
    void poll() { m_app->pads->poll(); }
    void set(PadButton button, bool down) {
        m_pad->set(button, down);
        poll();
    }
    void press(PadButton button) {
        set(button, true);
        set(button, false);
    }
    void startAndOpen(const QString& declaration = QStringLiteral("controls.json")) {
        TestApp::Options options;
        options.root = m_root->path();
        options.gamePads = true;
        m_app = std::make_unique<TestApp>(options);
        installFixture(m_app->gameDir(), declaration);
        m_app->start();
        m_app->window->activateWindow();
        WAIT_VERIFY(m_app->pads->isReading());
        m_pad = std::make_unique<VirtualPad>();
        poll();
        QCOMPARE(int(state()->connectedPads().size()), 1);
        state()->openGame(*findGameById(kGameId));
        // The legend waits for the page: its time counts from there.
        QWidget* legend = overlay(QStringLiteral("padLegend"));
        QVERIFY(state()->isGameLoading && (!legend || !legend->isVisible()));
        WAIT_VERIFY_WITH_TIMEOUT(state()->webViewController && !state()->isGameLoading, 30000);
        WAIT_VERIFY(js(QStringLiteral("typeof __keys")).toString() == QStringLiteral("object"));
    }
    QWidget* overlay(const QString& name) const {
        return state()->webViewController ? state()->webViewController->findChild<QWidget*>(name) : nullptr;
    }
    void shot(const QString& name) {
        const QString dir = qEnvironmentVariable("MOSSLIGHT_PAD_SHOTS");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        testwait::pause(300);
        m_app->window->grab().save(QStringLiteral("%1/%2.png").arg(dir, name));
    }

private Q_SLOTS:
    void init() {
        m_root = std::make_unique<QTemporaryDir>();
        AppLocale::currentLanguage = QStringLiteral("zh");
    }
    void cleanup() {
        m_pad.reset();
        m_app.reset();
        GameWebProfiles::releaseAll();
    }

    // The declared keys, the D-pad and the left stick alike; a button the game leaves out presses
    // nothing. The legend shows at the open and goes after its time.
    void declaredKeysReachThePage() {
        startAndOpen();
        QWidget* legend = overlay(QStringLiteral("padLegend"));
        QVERIFY(legend && legend->isVisible());
        shot(QStringLiteral("legend"));
        press(PadButton::Up);
        press(PadButton::B);
        press(PadButton::X); // not declared
        press(PadButton::LeftShoulder);
        m_pad->leftStick(-1, 0);
        poll();
        m_pad->leftStick(0, 0);
        poll();
        WAIT_COMPARE(keys(), QStringLiteral("down:ArrowUp,up:ArrowUp,down:z,up:z,down:q,up:q,"
                                            "down:ArrowLeft,up:ArrowLeft"));
        qDebug().noquote() << "[Gamepad API]" << js(QStringLiteral("__pads")).toString()
                           << js(QStringLiteral("JSON.stringify(Array.from(navigator.getGamepads ? "
                                                "navigator.getGamepads() : []))"))
                                  .toString();
        WAIT_VERIFY_WITH_TIMEOUT(!legend->isVisible(), 5000);
        // While Back is held the legend shows again.
        set(PadButton::Back, true);
        QVERIFY(legend->isVisible());
        set(PadButton::Back, false);
        QVERIFY(!legend->isVisible());
    }

    // The right stick moves the pointer; A (and RT) click where it is, as the page sees it.
    void pointerClicks() {
        startAndOpen();
        const QPointF start = state()->padPointer();
        QVERIFY(start.x() > 0);
        m_pad->rightStick(1, 0.5);
        poll();
        WAIT_VERIFY(state()->padPointer().x() > start.x() + 150);
        m_pad->rightStick(0, 0);
        poll();
        QWidget* pointer = overlay(QStringLiteral("padPointer"));
        QVERIFY(pointer && pointer->isVisible());
        shot(QStringLiteral("pointer"));
        const QPointF at = state()->padPointer();
        QVERIFY(at.y() > start.y());
        press(PadButton::A);
        WAIT_COMPARE(js(QStringLiteral("__clicks.length")).toInt(), 1);
        const QVariantList click = js(QStringLiteral("__clicks[0]")).toList();
        QVERIFY2(qAbs(click.value(0).toDouble() - at.x()) <= 2 &&
                     qAbs(click.value(1).toDouble() - at.y()) <= 2,
                 qPrintable(QStringLiteral("clicked at %1,%2, pointer at %3,%4")
                                .arg(click.value(0).toDouble())
                                .arg(click.value(1).toDouble())
                                .arg(at.x())
                                .arg(at.y())));
        press(PadButton::RightTrigger);
        WAIT_COMPARE(js(QStringLiteral("__clicks.length")).toInt(), 2);
        QCOMPARE(keys(), QString()); // A and RT press no key in a pointer game
    }

    // Every key a pad holds goes up, whatever takes the pad away from the page.
    void noStuckKey_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("pad unplugged") << QStringLiteral("unplug");
        QTest::newRow("tools panel opened") << QStringLiteral("panel");
        QTest::newRow("window no longer read") << QStringLiteral("hide");
        QTest::newRow("dialog over the game") << QStringLiteral("dialog");
    }
    void noStuckKey() {
        QFETCH(QString, how);
        startAndOpen();
        set(PadButton::Left, true);
        set(PadButton::B, true);
        WAIT_COMPARE(held(), QStringLiteral("ArrowLeft,z"));
        if (how == QLatin1String("unplug")) {
            m_pad->unplug();
            poll();
        } else if (how == QLatin1String("panel")) {
            state()->setGameToolsVisible(true);
        } else if (how == QLatin1String("dialog")) {
            state()->showExitConfirmDialog();
            WAIT_VERIFY(!AlertDialog::openDialogs().isEmpty());
            // Up as the dialog shows, while the buttons are still held; letting go then presses nothing.
            WAIT_COMPARE(held(), QString());
            set(PadButton::Left, false);
            set(PadButton::B, false);
        } else {
            m_app->window->showMinimized();
        }
        WAIT_COMPARE(held(), QString());
        QStringList seen = keys().split(u',');
        seen.sort();
        QCOMPARE(seen, (QStringList{"down:ArrowLeft", "down:z", "up:ArrowLeft", "up:z"}));
    }

    void guideAndBackStartGoBack() {
        startAndOpen();
        press(PadButton::Guide);
        WAIT_VERIFY_WITH_TIMEOUT(!state()->isPlaying, 10000);
        state()->openGame(*findGameById(kGameId));
        WAIT_VERIFY_WITH_TIMEOUT(state()->webViewController && !state()->isGameLoading, 30000);
        // Back alone is the game's key (a tap); with Start it goes back and presses neither key.
        js(QStringLiteral("__keys = []; true"));
        press(PadButton::Back);
        WAIT_COMPARE(keys(), QStringLiteral("down:r,up:r"));
        js(QStringLiteral("__keys = []; true"));
        set(PadButton::Back, true);
        // Held, Back presses nothing yet (the D-pad's key that follows arrives after anything it did).
        press(PadButton::Up);
        WAIT_COMPARE(keys(), QStringLiteral("down:ArrowUp,up:ArrowUp"));
        set(PadButton::Start, true);
        WAIT_VERIFY_WITH_TIMEOUT(!state()->isPlaying, 10000);
        set(PadButton::Start, false);
        set(PadButton::Back, false);
    }

    // The tools panel's editor changes a button's key for this game; the change is kept, and the
    // reset brings the declared key back.
    void mappingEditor() {
        startAndOpen();
        const auto openEditor = [this]() -> QComboBox* {
            state()->setGameToolsVisible(true);
            auto* button = m_app->find<QPushButton>(QStringLiteral("toolsPadKeys"));
            if (!button) return nullptr;
            button->click();
            (void)testwait::until([this] { return m_app->find<QComboBox>(QStringLiteral("padKey_up")); });
            return m_app->find<QComboBox>(QStringLiteral("padKey_up"));
        };
        const auto closeEditor = [this] {
            m_app->find<QPushButton>(QStringLiteral("padMappingClose"))->click();
            WAIT_VERIFY(!m_app->find<QWidget>(QStringLiteral("padMappingDialog")));
            state()->setGameToolsVisible(false);
        };
        QComboBox* up = openEditor();
        QVERIFY(up);
        QCOMPARE(up->currentData().toString(), QStringLiteral("ArrowUp"));
        QCOMPARE(up->accessibleName(), AppLocale::t(QStringLiteral("padUp")));
        shot(QStringLiteral("mapping-editor"));
        const int w = up->findData(QStringLiteral("w"));
        up->setCurrentIndex(w);
        Q_EMIT up->activated(w);
        closeEditor();
        press(PadButton::Up);
        WAIT_COMPARE(keys(), QStringLiteral("down:w,up:w"));
        QCOMPARE(m_app->store->getString(QStringLiteral("padMappings")),
                 std::optional<QString>(QStringLiteral("{\"game_10\":{\"up\":\"w\"}}")));

        up = openEditor();
        QVERIFY(up);
        QCOMPARE(up->currentData().toString(), QStringLiteral("w"));
        // The pad works the editor as any dialog: A opens the list of keys, the D-pad moves in it,
        // A takes the key.
        up->setFocus();
        press(PadButton::A);
        WAIT_VERIFY(QApplication::activePopupWidget());
        press(PadButton::Down);
        press(PadButton::A);
        WAIT_VERIFY(!QApplication::activePopupWidget());
        const QString next = up->itemData(up->findData(QStringLiteral("w")) + 1).toString();
        WAIT_COMPARE(up->currentData().toString(), next);
        QCOMPARE(m_app->store->getString(QStringLiteral("padMappings")),
                 std::optional<QString>(QStringLiteral("{\"game_10\":{\"up\":\"%1\"}}").arg(next)));
        m_app->find<QPushButton>(QStringLiteral("padMappingReset"))->click();
        QCOMPARE(up->currentData().toString(), QStringLiteral("ArrowUp"));
        closeEditor();
        press(PadButton::Up);
        WAIT_COMPARE(keys(), QStringLiteral("down:w,up:w,down:ArrowUp,up:ArrowUp"));
    }

    // The pads and the touch keys share one reading of the game's declaration per opening: a file
    // changed while the game runs counts from the next opening, for both.
    void declarationReadOncePerOpen() {
        startAndOpen();
        const std::vector<TouchKey> touch = state()->currentTouchKeys();
        QVERIFY(state()->currentPadMapping().pointer);
        QFile file(m_app->gameDir() + QStringLiteral("/games/games/gamemore/10/controls.json"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(
            R"({"pad": {"up": "w"}, "touch": [{"key": "x", "label": "X", "x": 0.5, "y": 0.5, "size": 0.2}]})");
        file.close();
        state()->setVirtualKeyboardEnabled(true);
        state()->setState();
        press(PadButton::Up);
        WAIT_COMPARE(keys(), QStringLiteral("down:ArrowUp,up:ArrowUp"));
        QVERIFY(state()->currentPadMapping().pointer);
        QVERIFY(state()->currentTouchKeys() == touch);

        press(PadButton::Guide);
        WAIT_VERIFY_WITH_TIMEOUT(!state()->isPlaying, 10000);
        state()->openGame(*findGameById(kGameId));
        WAIT_VERIFY_WITH_TIMEOUT(state()->webViewController && !state()->isGameLoading, 30000);
        WAIT_VERIFY(js(QStringLiteral("typeof __keys")).toString() == QStringLiteral("object"));
        QVERIFY(!state()->currentPadMapping().pointer);
        QCOMPARE(state()->currentTouchKeys().size(), size_t(1));
        QCOMPARE(state()->currentTouchKeys().front().key, QStringLiteral("x"));
        press(PadButton::Up);
        WAIT_COMPARE(keys(), QStringLiteral("down:w,up:w"));
    }

    // A page that reads the pads itself gets no key from them: a press is never delivered twice.
    void pageThatReadsPadsGetsNoKeys() {
        startAndOpen(QStringLiteral("reads_pads.json"));
        press(PadButton::Up);
        press(PadButton::A);
        // A key of the keyboard after them: once it is there, anything the pad sent would be too.
        state()->webViewController->sendKey(QStringLiteral("x"), true);
        state()->webViewController->sendKey(QStringLiteral("x"), false);
        WAIT_VERIFY(keys().contains(QStringLiteral("up:x")));
        QCOMPARE(keys(), QStringLiteral("down:x,up:x"));
        QCOMPARE(js(QStringLiteral("__clicks.length")).toInt(), 0);
    }
};

QTEST_MAIN(TestPadGame)
#include "test_pad_game.moc"
