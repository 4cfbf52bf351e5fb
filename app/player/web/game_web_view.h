#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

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
//
// Identity: a view belongs to one game id (key "game_webview_<id>", also its object name). The body
// keeps a view while the key stays the same and builds a new one for a different game.
class GameWebView : public QWidget {
    Q_OBJECT
public:
    explicit GameWebView(HomePageState* state, QWidget* parent = nullptr);
    ~GameWebView() override;

    static QString keyFor(const std::optional<QString>& gameId);
    QString key() const { return objectName(); }
    const std::optional<QString>& gameId() const { return m_gameId; }

    QWebEngineView* view() const { return m_view; }
    QWebEnginePage* page() const;

    bool canGoBack() const;
    // One step back in the page's own history.
    void goBack();

    // Loads `url` past the navigation rule, once: the rule has already allowed it.
    void loadAllowed(const QUrl& url);

    bool isLoadingCoverShown() const;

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
    void guardAgainstZoom();

    QPointer<HomePageState> m_state;
    std::optional<QString> m_gameId;
    QWebEngineView* m_view = nullptr;
    GamePage* m_page = nullptr;
    LoadingCover* m_cover = nullptr;
    QUrl m_allowedOnce;
    QPointer<QObject> m_zoomGuarded;
    // Set when the rule refused a main-frame navigation; the aborted load it causes is a stop.
    bool m_refusedNavigation = false;
    bool m_asking = false;
    bool m_loadedOnce = false;
    int m_pendingCollections = 0;

Q_SIGNALS:
    void collectionSettled();
};
