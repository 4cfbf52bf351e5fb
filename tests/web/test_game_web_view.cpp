#include "player/game_web_profiles.h"
#include "player/game_web_view.h"
#include "shell/home_controller.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
QUrl fixture(const QString& name) {
    return QUrl::fromLocalFile(
        QDir(qEnvironmentVariable("MOSSLIGHT_FIXTURES")).filePath(QStringLiteral("web/") + name));
}
} // namespace

class TestGameWebView : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<HomePageState> m_state;
    QPointer<GameWebView> m_view;

    void open(const QString& gameId, const QUrl& url) {
        m_state->currentGameId = gameId;
        m_state->currentGameUrl = url.toString();
        m_state->isPlaying = true;
        m_state->isGameLoading = true;
        m_view = m_state->buildGameWebView();
        QVERIFY(m_view);
        m_view->resize(800, 600);
        m_view->show();
    }

private Q_SLOTS:
    void init() {
        PlatformServices services;
        services.saveDataDir = m_dir.path();
        m_state = std::make_unique<HomePageState>(services, std::nullopt);
    }
    void cleanup() {
        delete m_view;
        m_state.reset();
    }
    void cleanupTestCase() { GameWebProfiles::releaseAll(); }

    void noAddressBuildsNothing() { QVERIFY(!m_state->buildGameWebView()); }

    void loadReportsIntoControllerAndWalksBack() {
        open(QStringLiteral("g1"), fixture(QStringLiteral("nav_game.html")));
        QCOMPARE(m_view->objectName(), QStringLiteral("game_webview_g1"));
        QCOMPARE(m_state->webViewController.data(), m_view.data());
        QVERIFY(m_view->isLoadingCoverShown());
        QTRY_VERIFY(!m_state->isGameLoading);
        QVERIFY(!m_view->isLoadingCoverShown());
        QVERIFY(!m_state->webViewCanGoBack);

        m_view->page()->runJavaScript(QStringLiteral("goLocal()"));
        QTRY_COMPARE(m_view->page()->title(), QStringLiteral("second page"));
        QTRY_VERIFY(m_state->webViewCanGoBack);
        QVERIFY(!m_state->isGameLoading);

        m_view->goBack();
        QTRY_COMPARE(m_view->page()->title(), QStringLiteral("nav game"));
        QTRY_VERIFY(!m_state->webViewCanGoBack);
    }
};

QTEST_MAIN(TestGameWebView)
#include "test_game_web_view.moc"
