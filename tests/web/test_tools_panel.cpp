// The game tools on the real program and the real game page: the panel and each of its controls, the
// floating button, full screen by F11 and by the page's own request, zoom and mute kept per game,
// the note kept through every way of closing and through save files, the on-screen keys as the page
// sees them, and a screenshot that shows the page.
//
// MOSSLIGHT_TOOLS_SHOTS=<folder> also saves pictures of the window at each step, for a look.

#include "catalog/game_catalog.h"
#include "common/detached_task.h"
#include "player/game_screen.h"
#include "player/web/game_web_profiles.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "support/event_wait.h"
#include "tools/floating_tools_button.h"
#include "tools/game_tools_panel.h"
#include "tools/touch_keys_overlay.h"
#include "web_harness.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>

#include <memory>

namespace {
const QString kGameId = QStringLiteral("game_10");

// The fixture page stands in for game 10, with its own controls declaration.
void installFixture(const QString& programDir) {
    const QString from =
        QDir(qEnvironmentVariable("MOSSLIGHT_FIXTURES")).filePath(QStringLiteral("web/tools_game"));
    const QString to = programDir + QStringLiteral("/games/games/gamemore/10");
    QDir().mkpath(to);
    for (const QString& name : {QStringLiteral("index.html"), QStringLiteral("controls.json")}) {
        QFile::remove(to + u'/' + name);
        QVERIFY(QFile::copy(from + u'/' + name, to + u'/' + name));
    }
}

} // namespace

class TestToolsPanel : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<TestApp> m_app;
    int m_shot = 0;

    void startProgram() {
        m_app.reset();
        TestApp::Options options;
        options.root = m_root->path();
        m_app = std::make_unique<TestApp>(options);
        installFixture(m_app->gameDir());
        m_app->start();
    }
    HomePageState* state() const { return m_app->state; }
    QWebEnginePage* page() const { return gameWebView(state())->page(); }
    QVariant js(const QString& script) const { return pageValue(page(), script); }
    void openTheGame() {
        state()->openGame(*findGameById(kGameId));
        WAIT_VERIFY_WITH_TIMEOUT(state()->webViewController && !state()->isGameLoading, 30000);
        WAIT_VERIFY(state()->autoSaveTimer && state()->autoSaveTimer->isActive());
    }
    GameScreen* screen() const { return m_app->find<GameScreen>(QStringLiteral("gameScreen")); }
    GameToolsPanel* panel() const { return m_app->find<GameToolsPanel>(QStringLiteral("gameToolsPanel")); }
    bool panelShown() const { return panel() && panel()->isVisible(); }
    template <class T = QAbstractButton> T* control(const QString& name) const {
        return m_app->find<T>(name);
    }
    void shot(const QString& name) {
        const QString dir = qEnvironmentVariable("MOSSLIGHT_TOOLS_SHOTS");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        testwait::pause(300);
        m_app->window->grab().save(
            QStringLiteral("%1/%2-%3.png").arg(dir).arg(++m_shot, 2, 10, QChar(u'0')).arg(name));
    }
    void pressEscape() {
        QWidget* target = gameWebView(state())->view()->focusProxy();
        QTest::keyClick(target ? target : m_app->window, Qt::Key_Escape);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = gameWebView(state())->view()->focusProxy();
        QTest::keyClick(target ? target : m_app->window, key, modifiers);
    }

private Q_SLOTS:
    void init() {
        m_root = std::make_unique<QTemporaryDir>();
        AppLocale::currentLanguage = QStringLiteral("zh");
    }
    void cleanup() {
        m_app.reset();
        GameWebProfiles::releaseAll();
    }

    // Every control of the panel acts on the running game; the panel opens from the title bar and
    // closes by its button, a click beside it and Escape (the next Escape goes back).
    void panelControls() {
        startProgram();
        openTheGame();
        control(QStringLiteral("titleBarGameTools"))->click();
        WAIT_VERIFY(panelShown());
        QVERIFY(state()->gameToolsVisible);
        shot(QStringLiteral("panel-zh"));

        control(QStringLiteral("toolsPause"))->click();
        WAIT_VERIFY(state()->isGamePaused && js(QStringLiteral("!!window.__paused")).toBool());
        QCOMPARE(control(QStringLiteral("toolsPause"))->text(), AppLocale::t(QStringLiteral("toolsResume")));
        control(QStringLiteral("toolsPause"))->click();
        WAIT_VERIFY(!state()->isGamePaused && !js(QStringLiteral("!!window.__paused")).toBool());

        control<QToolButton>(QStringLiteral("toolsZoomIn"))->click();
        control<QToolButton>(QStringLiteral("toolsZoomIn"))->click();
        QCOMPARE(page()->zoomFactor(), 1.25);
        QCOMPARE(control<QLabel>(QStringLiteral("toolsZoomValue"))->text(), QStringLiteral("125 %"));
        control<QToolButton>(QStringLiteral("toolsZoomOut"))->click();
        QCOMPARE(page()->zoomFactor(), 1.1);
        control(QStringLiteral("toolsZoomReset"))->click();
        QCOMPARE(page()->zoomFactor(), 1.0);

        control<QCheckBox>(QStringLiteral("toolsMute"))->click();
        QVERIFY(page()->isAudioMuted());
        control<QCheckBox>(QStringLiteral("toolsMute"))->click();
        QVERIFY(!page()->isAudioMuted());

        // Restart, from a pause too: the page loads again, its storage written back as at an open,
        // and runs.
        js(QStringLiteral("localStorage.setItem('tools.progress', 'level 4'); true"));
        QVERIFY(QMetaObject::invokeMethod(state()->autoSaveTimer, "timeout"));
        control(QStringLiteral("toolsPause"))->click();
        WAIT_VERIFY(state()->isGamePaused);
        control(QStringLiteral("toolsRestart"))->click();
        WAIT_VERIFY_WITH_TIMEOUT(!state()->isGameLoading && js(QStringLiteral("window.__loads")).toInt() == 2,
                                 15000);
        QVERIFY(!state()->isGamePaused);
        QCOMPARE(control(QStringLiteral("toolsPause"))->text(), AppLocale::t(QStringLiteral("toolsPause")));
        WAIT_COMPARE(js(QStringLiteral("localStorage.getItem('tools.progress')")).toString(),
                     QStringLiteral("level 4"));

        // Screenshot: a PNG of the page under the pictures folder, and a notice that opens it.
        control(QStringLiteral("toolsScreenshot"))->click();
        const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
                                   .filePath(QStringLiteral("Mosslight"));
        WAIT_VERIFY_WITH_TIMEOUT(!QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files).isEmpty(),
                                 10000);
        const QString file =
            QDir(folder).entryInfoList({QStringLiteral("*.png")}, QDir::Files).first().filePath();
        const QImage picture(file);
        QVERIFY(!picture.isNull());
        // The page's two ends and its white mark: not one colour, and not the tools panel over it.
        QVERIFY(picture.pixelColor(2, picture.height() / 2) !=
                picture.pixelColor(picture.width() - 3, picture.height() / 2));
        QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(0xF1, 0xFA, 0xEE));
        auto* open = m_app->find<QPushButton>(QStringLiteral("noticeAction"));
        WAIT_VERIFY(open && open->isVisible());
        shot(QStringLiteral("screenshot-notice"));
        open->click();
        QCOMPARE(m_app->urlOpener.opened.value(0), QUrl::fromLocalFile(folder));

        // Closing: Escape, a click beside the panel, its own button; Escape with none goes back. The
        // keyboard is the game's again: Space after closing reaches the page, it leaves no game.
        QVERIFY(panelShown());
        control<QPlainTextEdit>(QStringLiteral("toolsNote"))->setFocus();
        pressEscape();
        WAIT_VERIFY(!panelShown());
        QVERIFY(state()->isPlaying);
        QWidget* focused = m_app->window->focusWidget();
        QVERIFY2(focused && gameWebView(state())->isAncestorOf(focused),
                 focused ? qPrintable(focused->objectName()) : "none");
        js(QStringLiteral("__keys = []; true"));
        QTest::keyClick(focused, Qt::Key_Space);
        // (The release of the Escape that closed the panel reaches the page too.)
        WAIT_COMPARE(
            js(QStringLiteral("__keys.filter(function (k) { return k.indexOf('Escape') < 0; }).join(',')"))
                .toString(),
            QStringLiteral("down: ,up: "));
        QVERIFY(state()->isPlaying);
        control(QStringLiteral("titleBarGameTools"))->click();
        WAIT_VERIFY(panelShown());
        QTest::mouseClick(gameWebView(state())->view()->focusProxy(), Qt::LeftButton, {}, QPoint(20, 200));
        WAIT_VERIFY(!panelShown());
        QVERIFY(state()->isPlaying);
        control(QStringLiteral("titleBarGameTools"))->click();
        WAIT_VERIFY(panelShown());
        control<QToolButton>(QStringLiteral("toolsClose"))->click();
        WAIT_VERIFY(!panelShown());
        pressEscape();
        WAIT_VERIFY(!state()->isPlaying);
    }

    // F11 and the page's own request both go full screen with the title bar hidden; Escape leaves it
    // first and only the next Escape goes back.
    void fullScreen() {
        startProgram();
        openTheGame();
        QWidget* titleBar = m_app->find(QStringLiteral("titleBar"));
        press(Qt::Key_F11);
        WAIT_VERIFY(state()->isGameFullScreen && m_app->windowManager.fullScreen);
        QVERIFY(!titleBar->isVisible());
        shot(QStringLiteral("full-screen"));
        pressEscape();
        WAIT_VERIFY(!state()->isGameFullScreen && !m_app->windowManager.fullScreen);
        QVERIFY(titleBar->isVisible());
        QVERIFY(state()->isPlaying);

        // The page's button asks for full screen (a real click: the page needs a user's gesture).
        QTest::mouseClick(gameWebView(state())->view()->focusProxy(), Qt::LeftButton, {}, QPoint(60, 40));
        WAIT_VERIFY_WITH_TIMEOUT(state()->isGameFullScreen && m_app->windowManager.fullScreen, 10000);
        WAIT_VERIFY(js(QStringLiteral("!!document.fullscreenElement")).toBool());
        // The page leaves it itself: so does the window.
        js(QStringLiteral("document.exitFullscreen(); true"));
        WAIT_VERIFY(!state()->isGameFullScreen && !m_app->windowManager.fullScreen);
        // Entered by the page, left by Escape: the page is told.
        QTest::mouseClick(gameWebView(state())->view()->focusProxy(), Qt::LeftButton, {}, QPoint(60, 40));
        WAIT_VERIFY_WITH_TIMEOUT(state()->isGameFullScreen, 10000);
        pressEscape();
        WAIT_VERIFY(!state()->isGameFullScreen);
        WAIT_VERIFY(!js(QStringLiteral("!!document.fullscreenElement")).toBool());
        pressEscape();
        WAIT_VERIFY(!state()->isPlaying);
    }

    // Zoom and mute are the game's own, kept through a restart of the program; the keys and the
    // wheel zoom too.
    void zoomAndMuteKeptPerGame() {
        startProgram();
        openTheGame();
        press(Qt::Key_Equal, Qt::ControlModifier);
        press(Qt::Key_Equal, Qt::ControlModifier);
        press(Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(page()->zoomFactor(), 1.5);
        press(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(page()->zoomFactor(), 1.25);
        // A notch of a fine wheel comes in parts: one step for all of them.
        for (int part = 0; part < 8; ++part) {
            QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, 15), Qt::NoButton,
                              Qt::ControlModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(gameWebView(state())->view()->focusProxy(), &wheel);
        }
        QCOMPARE(page()->zoomFactor(), 1.5);
        state()->setGameMuted(true);
        QVERIFY(page()->isAudioMuted());
        finish(state()->quitAfterSavingGame());

        startProgram();
        openTheGame();
        QCOMPARE(page()->zoomFactor(), 1.5);
        QVERIFY(page()->isAudioMuted());
        // A reset brings the open game back to the defaults at once.
        finish(state()->resetAllData());
        QCOMPARE(page()->zoomFactor(), 1.0);
        QVERIFY(!page()->isAudioMuted());
        state()->setGameZoom(2.0);
        press(Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(page()->zoomFactor(), 1.0);
    }

    // The note: typed with the panel open and the program quit at once, typed and left for the
    // write (the state a kill would find), and carried through export, reset and import.
    void noteIsNeverLost() {
        startProgram();
        openTheGame();
        state()->setGameToolsVisible(true);
        WAIT_VERIFY(panelShown());
        QPlainTextEdit* editor = control<QPlainTextEdit>(QStringLiteral("toolsNote"));
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("boss at level 3"));
        finish(state()->quitAfterSavingGame());

        startProgram();
        QCOMPARE(state()->gameNote(kGameId), QStringLiteral("boss at level 3"));
        openTheGame();
        state()->setGameToolsVisible(true);
        WAIT_VERIFY(panelShown());
        editor = control<QPlainTextEdit>(QStringLiteral("toolsNote"));
        QCOMPARE(editor->toPlainText(), QStringLiteral("boss at level 3"));
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, QStringLiteral(", key under the tree"));
        // After the pause in typing the store file holds it, whatever ends the program next.
        const QString expected = QStringLiteral("boss at level 3, key under the tree");
        WAIT_VERIFY([&] {
            state()->store()->flush(2000);
            auto other = PreferencesStore::open(
                QDir(m_root->path()).filePath(QStringLiteral("xdg/Mosslight/preferences.db")));
            const auto notes = other ? other->getString(QStringLiteral("gameNotes")) : std::nullopt;
            return notes && notes->contains(expected);
        }());

        Json document;
        finish([](HomePageState* s, Json* out) -> QCoro::Task<> {
            *out = co_await s->collectAllData();
        }(state(), &document));
        QCOMPARE(QString::fromStdString(document["gameNotes"][kGameId.toStdString()].get<std::string>()),
                 expected);
        finish(state()->resetAllData());
        WAIT_VERIFY(editor->toPlainText().isEmpty());
        std::optional<QString> failure = QStringLiteral("not run");
        finish([](HomePageState* s, Json d, std::optional<QString>* out) -> QCoro::Task<> {
            *out = co_await s->applyData(std::move(d));
        }(state(), document, &failure));
        QVERIFY(!failure);
        QCOMPARE(state()->gameNote(kGameId), expected);
        WAIT_COMPARE(editor->toPlainText(), expected);
    }

    // The on-screen keys: the game's declared layout, two held at once by touch, each reaching the
    // page as keydown then keyup; opening the panel lets go of a held key.
    void touchKeysPressThePage() {
        startProgram();
        openTheGame();
        state()->setVirtualKeyboardEnabled(true);
        TouchKeysOverlay* keys = screen()->touchKeys();
        WAIT_VERIFY(keys->buttons().size() == 2 && keys->buttons()[0]->isVisible());
        QCOMPARE(keys->buttons()[1]->key().label, QStringLiteral("跳"));
        shot(QStringLiteral("touch-keys"));
        QPointingDevice* device = QTest::createTouchDevice();
        QWidget* window = m_app->window;
        const QPoint left = keys->buttons()[0]->mapTo(window, keys->buttons()[0]->rect().center());
        const QPoint jump = keys->buttons()[1]->mapTo(window, keys->buttons()[1]->rect().center());
        QTest::touchEvent(window, device).press(0, left, window);
        QTest::touchEvent(window, device).stationary(0).press(1, jump, window);
        WAIT_VERIFY(js(QStringLiteral("!!__held.ArrowLeft && !!__held[' ']")).toBool());
        QTest::touchEvent(window, device).release(0, left, window).stationary(1);
        QTest::touchEvent(window, device).release(1, jump, window);
        WAIT_COMPARE(js(QStringLiteral("__keys.join(',')")).toString(),
                     QStringLiteral("down:ArrowLeft,down: ,up:ArrowLeft,up: "));

        // A key held while the panel opens is let go.
        QTest::mousePress(keys->buttons()[0], Qt::LeftButton, {}, keys->buttons()[0]->rect().center());
        WAIT_VERIFY(js(QStringLiteral("!!__held.ArrowLeft")).toBool());
        state()->setGameToolsVisible(true);
        WAIT_VERIFY(!js(QStringLiteral("!!__held.ArrowLeft")).toBool());
        QVERIFY(!keys->buttons()[0]->isVisible());
    }

    // Laying the keys out: a drag moves a key, a tap chooses what it presses, "完成" keeps the layout
    // for this game, and the page then gets the chosen key.
    void touchKeysLaidOut() {
        startProgram();
        openTheGame();
        state()->setGameToolsVisible(true);
        WAIT_VERIFY(panelShown());
        control(QStringLiteral("toolsEditKeys"))->click();
        WAIT_VERIFY(!panelShown() && state()->touchKeysEditing && state()->virtualKeyboardEnabled);
        TouchKeysOverlay* keys = screen()->touchKeys();
        WAIT_VERIFY(keys->buttons().size() == 2 && keys->editBar()->isVisible());
        shot(QStringLiteral("keys-editing"));
        TouchKeyButton* left = keys->buttons()[0];
        const double xBefore = left->key().x;
        const QPoint grab = left->rect().center();
        QTest::mousePress(left, Qt::LeftButton, {}, grab);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(left, grab + QPoint(step * 30, -step * 10));
        QTest::mouseRelease(left, Qt::LeftButton, {}, left->mapFromGlobal(QCursor::pos()));
        QVERIFY2(left->key().x > xBefore + 0.1, qPrintable(QString::number(left->key().x)));
        // Moving a key presses nothing in the page.
        QCOMPARE(js(QStringLiteral("__keys.length")).toInt(), 0);

        TouchKeyButton* jump = keys->buttons()[1];
        QTest::mouseClick(jump, Qt::LeftButton, {}, jump->rect().center());
        auto* choice = m_app->find<QPushButton>(QStringLiteral("chooseKey_z"));
        WAIT_VERIFY(choice && choice->isVisible());
        shot(QStringLiteral("key-chooser"));
        choice->click();
        WAIT_COMPARE(jump->key().key, QStringLiteral("z"));
        control(QStringLiteral("touchKeysDone"))->click();
        WAIT_VERIFY(!state()->touchKeysEditing && !keys->editBar()->isVisible());
        const auto stored = gamecontrols::userKeys(state()->virtualKeys, kGameId, QStringLiteral("zh"));
        QCOMPARE(stored.size(), size_t(2));
        QCOMPARE(stored[0].x, left->key().x);
        QCOMPARE(stored[1].key, QStringLiteral("z"));

        jump = keys->buttons()[1];
        QTest::mousePress(jump, Qt::LeftButton, {}, jump->rect().center());
        QTest::mouseRelease(jump, Qt::LeftButton, {}, jump->rect().center());
        WAIT_COMPARE(js(QStringLiteral("__keys.join(',')")).toString(), QStringLiteral("down:z,up:z"));
        // Laid out again and left by Escape: dropped, the kept layout shows.
        state()->touchKeysEditing = true;
        state()->setState();
        WAIT_VERIFY(keys->editBar()->isVisible());
        jump = keys->buttons()[1];
        QTest::mouseClick(jump, Qt::LeftButton, {}, jump->rect().center());
        choice = m_app->find<QPushButton>(QStringLiteral("chooseKey_x"));
        WAIT_VERIFY(choice && choice->isVisible());
        choice->click();
        WAIT_COMPARE(keys->buttons()[1]->key().key, QStringLiteral("x"));
        pressEscape();
        WAIT_VERIFY(!state()->touchKeysEditing && state()->isPlaying);
        WAIT_COMPARE(keys->buttons()[1]->key().key, QStringLiteral("z"));

        // Kept in the store for the next start, the keys' switch too.
        finish(state()->quitAfterSavingGame());
        startProgram();
        QCOMPARE(gamecontrols::userKeys(state()->virtualKeys, kGameId, QStringLiteral("zh")).size(),
                 size_t(2));
        QVERIFY(m_app->store->getBool(QStringLiteral("virtualKeyboardEnabled")).value_or(false));
    }

    // In a small window (and in English) the panel stays inside the game screen, under the title
    // bar, and its lowest control can be scrolled to.
    void panelInASmallWindow() {
        startProgram();
        state()->appLanguage = QStringLiteral("en");
        AppLocale::currentLanguage = QStringLiteral("en");
        state()->watchModeDialogShown = true; // no question about the small screen
        state()->setState();
        m_app->window->resize(400, 300);
        openTheGame();
        state()->setGameToolsVisible(true);
        WAIT_VERIFY(panelShown());
        auto* frame = m_app->find<QScrollArea>(QStringLiteral("gameToolsFrame"));
        QVERIFY(frame);
        WAIT_VERIFY(screen()->rect().contains(frame->geometry()));
        QCOMPARE(control(QStringLiteral("toolsRestart"))->text(), QStringLiteral("Restart"));
        shot(QStringLiteral("panel-400x300-en"));
        auto* editor = control<QPlainTextEdit>(QStringLiteral("toolsNote"));
        frame->ensureWidgetVisible(editor);
        WAIT_VERIFY(frame->viewport()->rect().contains(editor->mapTo(frame->viewport(), QPoint(0, 0))));
        shot(QStringLiteral("panel-400x300-en-scrolled"));
        // The watch layout shows the same panel across its narrow screen.
        state()->isWatchMode = true;
        state()->setState();
        WAIT_VERIFY(screen()->rect().contains(frame->geometry()));
        shot(QStringLiteral("panel-watch"));
    }

    // The floating button (the switch of the settings): it opens the panel, and a drag moves it to
    // a place kept through a restart.
    void floatingButton() {
        startProgram();
        state()->mobileToolsEnabled = true;
        openTheGame();
        auto* button = screen()->floatingToolsButton();
        WAIT_VERIFY(button && button->isVisible());
        QCOMPARE(button->pos(), QPoint(20, 100));
        shot(QStringLiteral("floating-button"));
        button->click();
        WAIT_VERIFY(panelShown());
        state()->setGameToolsVisible(false);
        WAIT_VERIFY(!panelShown());
        const QPoint grab = button->rect().center();
        QTest::mousePress(button, Qt::LeftButton, {}, grab);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(button, grab + QPoint(step * 20, step * 8));
        QTest::mouseRelease(
            button, Qt::LeftButton, {},
            button->mapFromGlobal(screen()->mapToGlobal(QPoint(220 + grab.x(), 180 + grab.y()))));
        QVERIFY(!panelShown());
        const QPoint dropped = button->pos();
        QVERIFY2(dropped.x() > 100 && dropped.y() > 120,
                 qPrintable(QStringLiteral("%1,%2").arg(dropped.x()).arg(dropped.y())));
        QCOMPARE(state()->mobileToolsOffset, QPointF(dropped));
        finish(state()->quitAfterSavingGame());

        startProgram();
        QCOMPARE(state()->mobileToolsOffset, QPointF(dropped));
    }
};

QTEST_MAIN(TestToolsPanel)
#include "test_tools_panel.moc"
