#pragma once

#include "player/game_view.h"

#include <QPointer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

class HomePageState;
class GamePage;
class LoadingCover;
class QWebEngineLoadingInfo;
class QWebEnginePage;
class QWebEngineView;

// The game page: the embedded web view of the running game with its loading cover. Built for the
// controller's `currentGameId` and loading `currentGameUrl`; it reports its loads into the
// controller (`isGameLoading`, `webViewCanGoBack`, `changed()`), answers the page's script dialogs
// itself and puts every main-frame navigation through the game's navigation rule.
class GameWebView : public GameView {
    Q_OBJECT
public:
    explicit GameWebView(HomePageState* state, QWidget* parent = nullptr);
    ~GameWebView() override;

    const std::optional<QString>& gameId() const { return m_gameId; }

    QWebEngineView* view() const { return m_view; }
    QWebEnginePage* page() const;

    bool canGoBack() const override;
    void goBack() override;
    bool isLoadingCoverShown() const override;
    ScriptEvaluation evaluateScript(QString script, std::chrono::milliseconds limit) override;
    void setZoom(double factor) override;
    double zoom() const override;
    void setMuted(bool muted) override;
    QImage grabPicture() override;
    void reloadPage() override;
    bool sendKey(const QString& domKey, bool down) override;
    void exitPageFullScreen() override;

    // Loads `url` past the navigation rule, once: the rule has already allowed it.
    void loadAllowed(const QUrl& url);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GamePage;
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    QCoro::Task<> onLoadFinished(QUrl url);
    QCoro::Task<> onLoadStopped();
    void onLoadError(const QString& description);
    QCoro::Task<> collectBeforeLeaving();
    void onRenderProcessGone(bool crashed);
    // The navigation rule, for a main-frame navigation the page asks about. Returns whether the
    // engine may go on at once; a navigation that needs the user's answer is refused here and
    // loaded again by loadAllowed() when the user allows it.
    bool decideNavigation(const QUrl& url);
    QCoro::Task<> askAndLoad(QUrl url, QString deniedKey);
    void syncCover();
    // Keeps the page at the game's own zoom: the engine's zoom keys and Ctrl + wheel go to the
    // game tools instead, and a new page of the game gets the game's zoom again.
    void guardZoom();

    QPointer<HomePageState> m_state;
    std::optional<QString> m_gameId;
    QWebEngineView* m_view = nullptr;
    GamePage* m_page = nullptr;
    LoadingCover* m_cover = nullptr;
    QUrl m_allowedOnce;
    QPointer<QObject> m_zoomGuarded;
    double m_zoom = 1.0;
    // Ctrl + wheel turned so far without making a whole zoom step.
    int m_wheelZoom = 0;
    bool m_pageFullScreen = false;
    // Set when the rule refused a main-frame navigation; the aborted load it causes is a stop.
    bool m_refusedNavigation = false;
    bool m_asking = false;
    bool m_loadedOnce = false;
    int m_pendingCollections = 0;

Q_SIGNALS:
    void collectionSettled();
};
