/*
 * Drives a game page through its own script functions and checks what becomes of each navigation.
 * An outside address points at a small HTTP server inside the test, so a refusal can be proved by
 * the absence of a request and a permission by the title of the page served. The application and
 * its view are built anew for each test, while the server lives through the whole run. Script
 * calls, page loads and the question dialog are asynchronous, so a test waits for one visible
 * effect before it checks the rest.
 */
#include "support/event_wait.h"
#include "web_harness.h"

#include "player/external_request_dialog.h"
#include "player/web/game_web_profiles.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// The navigation rule of a game page against a real engine: a local game asks before it opens an
// outside address, and remembers a refusal for good; online games go anywhere.
class TestExternalRequests : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestApp> m_app;
    TinyHttpServer m_server;
    // Becomes null by itself when the view is destroyed elsewhere, so the delete in cleanup() is
    // then a no-op.
    QPointer<GameWebView> m_view;

    // Looked up afresh on each call and null while no question is open; a kept pointer could
    // outlive the dialog.
    ExternalRequestDialog* dialog() const { return m_app->window->findChild<ExternalRequestDialog*>(); }
    // Returns before the script has run, so callers must wait for its effect.
    void navigate(const QString& call) { m_view->page()->runJavaScript(call); }
    QString title() const { return m_view->page()->title(); }
    void openLocal() {
        m_view = openGamePage(*m_app, QStringLiteral("game_1"), webFixture(QStringLiteral("nav_game.html")));
        // A page load may take a while on a busy machine.
        WAIT_COMPARE_WITH_TIMEOUT(title(), QStringLiteral("nav game"), 20000);
        // The title can be set while the load is still running; waiting here keeps later checks of
        // this flag from seeing the first load.
        WAIT_VERIFY(!m_app->state->isGameLoading);
    }
    // False both when the label does not exist and when it is hidden.
    bool noticeShown() const {
        auto* notice = m_app->find<QLabel>(QStringLiteral("notice"));
        return notice && notice->isVisible();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_server.isListening()); }
    void init() {
        m_app = std::make_unique<TestApp>();
        m_app->start();
        // The server outlives the application, so requests of the previous test would otherwise
        // spoil the counts.
        m_server.requests.clear();
    }
    void cleanup() {
        // The view goes while the application it was opened in still exists.
        delete m_view.data();
        m_app.reset();
    }
    // Runs after the last cleanup(), since Qt WebEngine needs a profile to outlive the pages that
    // use it.
    void cleanupTestCase() { GameWebProfiles::releaseAll(); }

    void allowedOnceLoadsTheAddress() {
        openLocal();
        const QString address = m_server.address(QStringLiteral("/page?a=1"));
        navigate(QStringLiteral("goTo('%1')").arg(address));
        WAIT_VERIFY(dialog());
        QVERIFY(dialog()->isVisible());
        QCOMPARE(dialog()->findChild<QWidget*>(QStringLiteral("externalRequestAddress"))->accessibleName(),
                 address);
        // The question comes before any traffic: nothing has reached the server while the dialog
        // is open.
        QVERIFY(m_server.requests.filter(QStringLiteral("/page")).isEmpty());
        QVERIFY(m_app->state->isGamePaused);
        dialog()->findChild<QPushButton*>(QStringLiteral("externalRequestAllow"))->click();
        WAIT_COMPARE(title(), QStringLiteral("outside /page?a=1"));
        WAIT_VERIFY(!m_app->state->isGamePaused);
        QVERIFY(m_app->state->deniedExternalRequests.isEmpty());
        // Exactly one request, so the held navigation is not sent a second time once allowed.
        QCOMPARE(m_server.requests.filter(QStringLiteral("/page")).size(), 1);
    }

    void refusedForGoodIsRefusedSilently() {
        openLocal();
        const QString address = m_server.address(QStringLiteral("/ad?q=1"));
        navigate(QStringLiteral("goTo('%1')").arg(address));
        WAIT_VERIFY(dialog());
        dialog()->findChild<QCheckBox*>(QStringLiteral("externalRequestDenyForever"))->setChecked(true);
        dialog()->findChild<QPushButton*>(QStringLiteral("externalRequestDeny"))->click();
        WAIT_VERIFY(!dialog());
        // The stored entry is the whole address with its query, which is why "/ad?q=2" below is
        // not covered by the refusal of "/ad?q=1".
        QVERIFY(m_app->state->deniedExternalRequests.contains(QStringLiteral("url:") + address));
        // The refused navigation leaves the game where it was, with no load-error notice.
        WAIT_VERIFY(!m_app->state->isGameLoading);
        WAIT_VERIFY(!m_app->state->isGamePaused);
        QCOMPARE(title(), QStringLiteral("nav game"));
        QVERIFY(!noticeShown());

        // The same address again: refused without a question. A different query asks again.
        navigate(QStringLiteral("goTo('%1')").arg(address));
        // Sent straight after the refused address: had that one raised a question, the dialog
        // would show q=1 instead of q=2.
        navigate(QStringLiteral("goTo('%1')").arg(m_server.address(QStringLiteral("/ad?q=2"))));
        WAIT_VERIFY(dialog());
        QCOMPARE(dialog()->findChild<QWidget*>(QStringLiteral("externalRequestAddress"))->accessibleName(),
                 m_server.address(QStringLiteral("/ad?q=2")));
        dialog()->findChild<QPushButton*>(QStringLiteral("externalRequestDeny"))->click();
        WAIT_VERIFY(!dialog());
        // Still one entry, because this refusal was given without ticking the box.
        QCOMPARE(m_app->state->deniedExternalRequests.size(), 1);
        QVERIFY(m_server.requests.filter(QStringLiteral("/ad")).isEmpty());
        QCOMPARE(title(), QStringLiteral("nav game"));
    }

    // The question must be answered: Escape and a click beside it neither close it nor store a
    // refusal, even with the box ticked.
    void escapeNeitherClosesNorRefuses() {
        openLocal();
        navigate(QStringLiteral("goTo('%1')").arg(m_server.address(QStringLiteral("/esc"))));
        WAIT_VERIFY(dialog());
        dialog()->findChild<QCheckBox*>(QStringLiteral("externalRequestDenyForever"))->setChecked(true);
        QTest::keyClick(m_app->window, Qt::Key_Escape);
        QTest::keyClick(dialog(), Qt::Key_Escape);
        QTest::mouseClick(dialog(), Qt::LeftButton, {}, QPoint(3, 3));
        // An answered dialog may linger until it is deleted, so isFinished() is checked besides
        // its presence.
        QVERIFY(dialog() && dialog()->isVisible() && !dialog()->isFinished());
        QVERIFY(m_app->state->deniedExternalRequests.isEmpty());
        dialog()->findChild<QPushButton*>(QStringLiteral("externalRequestAllow"))->click();
        WAIT_COMPARE(title(), QStringLiteral("outside /esc"));
        // The box was still ticked when the address was allowed; it counts only together with a
        // refusal.
        QVERIFY(m_app->state->deniedExternalRequests.isEmpty());
    }

    void newWindowOpensInTheSameViewUnderTheRule() {
        openLocal();
        navigate(QStringLiteral("openWindow('%1')").arg(m_server.address(QStringLiteral("/popup"))));
        WAIT_VERIFY(dialog());
        dialog()->findChild<QPushButton*>(QStringLiteral("externalRequestAllow"))->click();
        // The title is read from the original view, which shows that no second one took the
        // address.
        WAIT_COMPARE(title(), QStringLiteral("outside /popup"));
    }

    // A refused new window aborts no load of the page: the next real load failure still shows its
    // notice instead of passing for the refusal.
    void refusedNewWindowLeavesLoadErrorsShown() {
        openLocal();
        navigate(QStringLiteral("openWindow('%1')").arg(m_server.address(QStringLiteral("/popup"))));
        WAIT_VERIFY(dialog());
        dialog()->findChild<QPushButton*>(QStringLiteral("externalRequestDeny"))->click();
        WAIT_VERIFY(!dialog());
        WAIT_VERIFY(!m_app->state->isGamePaused);
        QVERIFY(!noticeShown());
        // A relative address resolves to a missing local file, so it fails to load without raising
        // a question.
        navigate(QStringLiteral("goTo('no_such_page.html')"));
        WAIT_VERIFY(noticeShown());
        QVERIFY(m_app->find<QLabel>(QStringLiteral("notice"))->text().startsWith(QStringLiteral("加载失败: ")));
    }

    void localAddressesNeedNoQuestion() {
        openLocal();
        navigate(QStringLiteral("goLocal()"));
        WAIT_COMPARE(title(), QStringLiteral("second page"));
        m_view->page()->runJavaScript(
            QStringLiteral("location.href = %1").arg(QStringLiteral("'nav_game.html'")));
        WAIT_COMPARE(title(), QStringLiteral("nav game"));
        QVERIFY(!dialog());
    }

    void onlineGamesAreNeverAsked() {
        // The same local fixture under a different game id, so the id and not the page's location
        // lifts the question.
        m_view = openGamePage(*m_app, QStringLiteral("web_mc"), webFixture(QStringLiteral("nav_game.html")));
        WAIT_COMPARE(title(), QStringLiteral("nav game"));
        navigate(QStringLiteral("goTo('%1')").arg(m_server.address(QStringLiteral("/elsewhere"))));
        // An open question would hold the navigation and this title would never arrive.
        WAIT_COMPARE(title(), QStringLiteral("outside /elsewhere"));
        QVERIFY(!dialog());
    }

    void closeAddressClosesThePage() {
        openLocal();
        navigate(QStringLiteral("closeGame()"));
        WAIT_VERIFY(!m_app->state->isPlaying);
        QVERIFY(!m_app->state->currentGameUrl);
        QVERIFY(!m_app->state->isGameLoading);
        // Closing clears the address but keeps the id of the game.
        QCOMPARE(m_app->state->currentGameId, std::optional<QString>(QStringLiteral("game_1")));
        QVERIFY(!dialog());
    }
};

QTEST_MAIN(TestExternalRequests)
#include "test_external_requests.moc"
