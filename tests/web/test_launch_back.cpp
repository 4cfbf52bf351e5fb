/*
 * Runs the launcher against small local HTML pages to check what Back does during and after a
 * game, and what opening a second game does to the first one's view. Each test writes its pages,
 * starts its own TestApp, then drives the HomePageState directly through openGame and handleBack.
 * Page loads, history and closing finish asynchronously, so their results are waited for, while
 * state that changes within the call is compared at once.
 */
#include "catalog/game_catalog.h"
#include "common/alert_dialog.h"
#include "player/web/game_web_profiles.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"
#include "support/event_wait.h"
#include "support/test_app.h"
#include "web_harness.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QWebEnginePage>

namespace {

// A local game page in the program folder, where the launcher looks for it.
void writePage(const QString& gameDir, int n, const QString& name, const QString& html) {
    // The number in game_N picks the folder: game_1 loads from games/games/gamemore/1.
    const QString folder = QDir(gameDir).filePath(QStringLiteral("games/games/gamemore/%1").arg(n));
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(html.toUtf8());
}

// Every text the window's notice shows, in order.
class NoticeRecorder : public QObject {
public:
    explicit NoticeRecorder(QLabel* notice) : m_notice(notice) { notice->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The text is read at the moment of showing, so a notice shown twice counts twice, while a
        // text changed on a visible label adds nothing. Returning false lets the label still
        // handle the event.
        if (watched == m_notice && event->type() == QEvent::Show) texts.append(m_notice->text());
        return false;
    }

private:
    QLabel* m_notice;
};

// Gives an empty string while there is no web view, so a wait can poll it from before the view
// exists.
QString title(HomePageState* state) {
    return state->webViewController ? gameWebView(state)->page()->title() : QString();
}

} // namespace

class TestLaunchBack : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once after the last test, when each test's TestApp is already gone.
    void cleanupTestCase() { GameWebProfiles::releaseAll(); }

    void backWalksHistoryClosesThenPeelsFilters() {
        TestApp app;
        writePage(app.gameDir(), 1, QStringLiteral("index.html"),
                  QStringLiteral("<html><head><title>first</title></head><body>"
                                 "<a id=next href='second.html'>next</a></body></html>"));
        writePage(app.gameDir(), 1, QStringLiteral("second.html"),
                  QStringLiteral("<html><head><title>second</title></head><body>2</body></html>"));
        app.start();
        HomePageState* s = app.state;
        auto* body = app.find<QStackedWidget>(QStringLiteral("body"));
        // Both filters are set before the game opens, so that steps 3 and 4 each have one left to
        // clear.
        s->currentCategory = QStringLiteral("action");
        s->searchQuery = QStringLiteral("维京");
        s->setState();

        s->openGame(*findGameById(QStringLiteral("game_1")));
        QCOMPARE(body->currentWidget()->objectName(), QStringLiteral("gameScreen"));
        QVERIFY(s->webViewController);
        WAIT_COMPARE(title(s), QStringLiteral("first"));
        WAIT_VERIFY(!s->isGameLoading);
        QVERIFY(!s->webViewCanGoBack);

        // Following the link from inside the page adds a history entry, which is what turns
        // webViewCanGoBack true.
        gameWebView(s)->page()->runJavaScript(QStringLiteral("document.getElementById('next').click()"));
        WAIT_COMPARE(title(s), QStringLiteral("second"));
        WAIT_VERIFY(s->webViewCanGoBack);

        // 1: the page's own history.
        s->handleBack();
        WAIT_COMPARE(title(s), QStringLiteral("first"));
        WAIT_VERIFY(!s->webViewCanGoBack);
        QVERIFY(s->isPlaying);

        // 2: the game closes and its view goes with it.
        QPointer<GameWebView> view = gameWebView(s);
        s->handleBack();
        WAIT_VERIFY(!s->isPlaying); // after the page's changed storage has been collected
        QVERIFY(!s->currentGameUrl);
        // Closing clears the URL and the playing flag but keeps the id of the last game.
        QCOMPARE(s->currentGameId, std::optional<QString>(QStringLiteral("game_1")));
        QCOMPARE(body->currentWidget()->objectName(), QStringLiteral("homePage"));
        WAIT_VERIFY(!view);

        // 3: the search; 4: the category; 5: the exit confirmation.
        s->handleBack();
        QCOMPARE(s->searchQuery, QString());
        QCOMPARE(s->currentCategory, QStringLiteral("action"));
        s->handleBack();
        QCOMPARE(s->currentCategory, QString());
        // Clearing the category used up that Back; only the next one, with no filter left, asks
        // about leaving.
        QVERIFY(!app.find<AlertDialog>(QStringLiteral("exitConfirmDialog")));
        s->handleBack();
        WAIT_VERIFY(app.find<AlertDialog>(QStringLiteral("exitConfirmDialog")));
        app.find<QPushButton>(QStringLiteral("exitConfirmCancel"))->click();
        QVERIFY(!app.windowManager.destroyed);
    }

    void aNewGameGetsANewViewAndAMissingPageStillOpens() {
        TestApp app;
        writePage(app.gameDir(), 1, QStringLiteral("index.html"),
                  QStringLiteral("<html><head><title>first</title></head></html>"));
        app.start();
        HomePageState* s = app.state;
        s->openGame(*findGameById(QStringLiteral("game_1")));
        WAIT_VERIFY(!s->isGameLoading);
        QPointer<GameWebView> first = gameWebView(s);

        // game_2 has no page in this program folder: it opens all the same and the load ends, with
        // one notice that names the missing file.
        auto* notice = app.find<QLabel>(QStringLiteral("notice"));
        QVERIFY(notice);
        // Installed before the game opens so that no showing is missed, and declared after app so
        // that it is destroyed first.
        NoticeRecorder shown(notice);
        s->openGame(*findGameById(QStringLiteral("game_2")));
        WAIT_VERIFY(!first);
        QVERIFY(s->isPlaying);
        QCOMPARE(s->webViewController->objectName(), QStringLiteral("game_webview_game_2"));
        WAIT_VERIFY(!s->isGameLoading);
        WAIT_VERIFY(notice->isVisible());
        // Two showings would give 2 here, even with the same text.
        QCOMPARE(shown.texts.size(), 1);
        QVERIFY2(shown.texts.first().startsWith(QStringLiteral("加载失败: ")),
                 qPrintable(shown.texts.first()));
        QVERIFY2(notice->text().contains(QStringLiteral("games/games/gamemore/2/index.html")),
                 qPrintable(notice->text()));
    }
};

QTEST_MAIN(TestLaunchBack)
#include "test_launch_back.moc"
