/*
 * Runs a real GameWebView inside a TestApp, loads fixture pages into it and checks both the page
 * and the app state that the page's events change. Most tests start with open(), which returns
 * once isGameLoading has dropped, then read the page through value() or drive a coroutine of the
 * state through await(). The app can delete the view in the middle of a test, so the tests follow
 * it through a guarded pointer. The app is rebuilt around each test, while the web profiles are
 * released once, after the last one.
 */
#include "support/event_wait.h"
#include "web_harness.h"

#include "player/web/game_web_profiles.h"
#include "shell/app_locale.h"

#include <QLabel>
#include <QWebEngineView>

// The game page itself: its loads reported into the controller, script dialogs that never block,
// pause and resume, the media volume, and the ways a page can fail.
class TestGameWebView : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestApp> m_app;
    // Turns null when the view is destroyed, whether by the app or by a test, so cleanup() can
    // delete it without knowing which happened.
    QPointer<GameWebView> m_view;

    QVariant value(const QString& script) { return pageValue(m_view->page(), script); }
    // Also returns for a page that cannot be loaded, since a failed load has to end isGameLoading
    // too; missingPageShowsTheLoadError relies on that.
    void open(const QString& page, const QString& id = QStringLiteral("game_1")) {
        m_view = openGamePage(*m_app, id, webFixture(page));
        WAIT_VERIFY(!m_app->state->isGameLoading);
    }
    // The task is taken by value so that it lives in this coroutine's frame until it ends. The
    // flag is set after co_await, so it means finished and not merely started.
    QCoro::Task<> run(QCoro::Task<> task, bool* done) {
        co_await std::move(task);
        *done = true;
    }
    void await(QCoro::Task<> task) {
        bool done = false;
        run(std::move(task), &done);
        WAIT_VERIFY(done);
    }
    // A hidden label counts as no notice, which lets a test wait for a non-empty text instead of
    // checking visibility separately.
    QString notice() const {
        auto* label = m_app->find<QLabel>(QStringLiteral("notice"));
        return label && label->isVisible() ? label->text() : QString();
    }

private Q_SLOTS:
    void init() {
        m_app = std::make_unique<TestApp>();
        m_app->start();
    }
    // The view goes before the app that it reports to. The language is put back here as well,
    // because a failed check leaves a test before its own restoring line.
    void cleanup() {
        delete m_view.data();
        m_app.reset();
        AppLocale::currentLanguage = QStringLiteral("zh");
    }
    void cleanupTestCase() { GameWebProfiles::releaseAll(); }

    // Games pick their language from navigator.language: it follows the launcher's language, and a
    // game opened after a switch (the same game's profile again) takes the new one.
    void pagesSpeakTheLauncherLanguage() {
        const QString saved = AppLocale::currentLanguage;
        // English comes twice, with Chinese between, so the last round proves that a reused
        // profile takes a change in both directions.
        for (const auto& [language, expected] :
             {std::pair{"en", "en-US"}, std::pair{"zh", "zh-CN"}, std::pair{"en", "en-US"}}) {
            AppLocale::currentLanguage = QString::fromLatin1(language);
            open(QStringLiteral("nav_game.html"), QStringLiteral("lang_game"));
            QCOMPARE(value(QStringLiteral("navigator.language")).toString(), QString::fromLatin1(expected));
            QCOMPARE(value(QStringLiteral("navigator.languages[0]")).toString(),
                     QString::fromLatin1(expected));
            closeGamePage(*m_app, m_view);
        }
        AppLocale::currentLanguage = saved;
    }

    void noAddressBuildsNothing() { QVERIFY(!m_app->state->buildGameWebView()); }

    void loadReportsIntoControllerAndWalksBack() {
        // Opened without open(), which would wait until the load had ended and the cover was
        // already gone.
        m_view = openGamePage(*m_app, QStringLiteral("g1"), webFixture(QStringLiteral("nav_game.html")));
        QCOMPARE(m_view->objectName(), QStringLiteral("game_webview_g1"));
        QCOMPARE(m_app->state->webViewController.data(), static_cast<GameView*>(m_view.data()));
        QVERIFY(m_view->isLoadingCoverShown());
        WAIT_VERIFY(!m_app->state->isGameLoading);
        QVERIFY(!m_view->isLoadingCoverShown());
        QVERIFY(!m_app->state->webViewCanGoBack);

        m_view->page()->runJavaScript(QStringLiteral("goLocal()"));
        // The title is awaited first: isGameLoading is still false from the first load, so waiting
        // on it alone could pass before the navigation began.
        WAIT_COMPARE(m_view->page()->title(), QStringLiteral("second page"));
        WAIT_VERIFY(m_app->state->webViewCanGoBack);
        WAIT_VERIFY(!m_app->state->isGameLoading);

        m_view->goBack();
        WAIT_COMPARE(m_view->page()->title(), QStringLiteral("nav game"));
        WAIT_VERIFY(!m_app->state->webViewCanGoBack);
    }

    void scriptDialogsAnswerAtOnce() {
        open(QStringLiteral("dialogs_game.html"));
        // The page gets this title after its dialog calls, so a call that blocked would show up
        // here as a timeout.
        WAIT_COMPARE(m_view->page()->title(), QStringLiteral("dialogs done"));
        QCOMPARE(value(QStringLiteral("window.results.join('|')")).toString(),
                 QStringLiteral("alert|confirm=false|prompt=null"));
    }

    void pauseAndResumeCallThePageOnce() {
        open(QStringLiteral("pause_game.html"));
        await(m_app->state->pauseWebView());
        QVERIFY(m_app->state->isGamePaused);
        // A repeated pause must not reach the page: both counters below stay at 1.
        await(m_app->state->pauseWebView());
        QVERIFY(m_app->state->isGamePaused);
        QCOMPARE(value(QStringLiteral("window.pauseCalls")).toInt(), 1);
        QCOMPARE(value(QStringLiteral("window.visibilityEvents")).toInt(), 1);

        await(m_app->state->resumeWebView());
        await(m_app->state->resumeWebView());
        QVERIFY(!m_app->state->isGamePaused);
        QCOMPARE(value(QStringLiteral("window.resumeCalls")).toInt(), 1);
    }

    void scriptsOnAReleasedViewDoNothing() {
        open(QStringLiteral("pause_game.html"));
        delete m_view.data();
        // Deleting the view must clear the controller, and the two calls below must still complete
        // rather than wait for a page that is gone.
        QVERIFY(!m_app->state->webViewController);
        await(m_app->state->pauseWebView());
        await(m_app->state->extractLocalStorage());
        QVERIFY(!m_app->state->isGamePaused);
    }

    void volumeReachesPresentAndLaterMedia() {
        open(QStringLiteral("media_game.html"));
        await(m_app->state->setWebViewVolume(0.0));
        QCOMPARE(value(QStringLiteral("volumes()")).toString(), QStringLiteral("music=0,intro=0"));
        // Starts two more media after the volume was set. They must come up at 0 without another
        // setWebViewVolume call.
        value(QStringLiteral("playLater()"));
        QCOMPARE(value(QStringLiteral("volumes()")).toString(),
                 QStringLiteral("music=0,intro=0,effect=0,clip=0"));
        await(m_app->state->setWebViewVolume(0.5));
        QCOMPARE(value(QStringLiteral("volumes()")).toString(),
                 QStringLiteral("music=0.5,intro=0.5,effect=0.5,clip=0.5"));
    }

    // The notice names the page it looked for, in the launcher's language.
    void missingPageShowsTheLoadError_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("opening");
        QTest::newRow("zh") << "zh" << QStringLiteral("加载失败: ");
        QTest::newRow("en") << "en" << QStringLiteral("Failed to load: ");
    }
    void missingPageShowsTheLoadError() {
        QFETCH(QString, language);
        QFETCH(QString, opening);
        const QString saved = AppLocale::currentLanguage;
        AppLocale::currentLanguage = language;
        open(QStringLiteral("no_such_game.html"));
        // A failed load does not close the game; it stays open behind the notice.
        QVERIFY(m_app->state->isPlaying);
        WAIT_VERIFY(!notice().isEmpty());
        // Restored before the checks, since a failing one returns at once.
        AppLocale::currentLanguage = saved;
        QVERIFY2(notice().startsWith(opening), qPrintable(notice()));
        QVERIFY2(notice().contains(QStringLiteral("no_such_game.html")), qPrintable(notice()));
    }

    void crashedRendererReturnsHome() {
        open(QStringLiteral("nav_game.html"));
        // Chromium ends the renderer process on this address. The app hears of it asynchronously,
        // hence the wait.
        m_view->page()->load(QUrl(QStringLiteral("chrome://crash")));
        WAIT_VERIFY_WITH_TIMEOUT(!m_app->state->isPlaying, 10000);
        QVERIFY(!m_app->state->webViewController);
        QVERIFY(!m_app->state->currentGameUrl);
        QVERIFY(!m_app->state->isGameLoading);
        QCOMPARE(notice(), QStringLiteral("游戏渲染进程崩溃，请重试"));
    }
};

QTEST_MAIN(TestGameWebView)
#include "test_game_web_view.moc"
