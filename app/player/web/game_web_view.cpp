#include "player/web/game_web_view.h"

#include "common/detached_task.h"
#include "owngames/added_game_scheme.h"
#include "player/game_storage.h"
#include "player/loading_cover.h"
#include "player/navigation_rule.h"
#include "player/web/game_web_profiles.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"
#include "tools/key_names.h"

#include <qcoro/qcorosignal.h>

#include <QDebug>
#include <QDir>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWheelEvent>

#include <cstdlib>

// The page of a game view: script dialogs are answered at once without showing anything (a game must
// never block on a dialog), and main-frame navigations go through the view's navigation rule.
class GamePage : public QWebEnginePage {
public:
    GamePage(QWebEngineProfile* profile, GameWebView* view) : QWebEnginePage(profile, view), m_view(view) {}

protected:
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (!isMainFrame) return true;
        return m_view->decideNavigation(url);
    }

private:
    GameWebView* m_view;
};

GameWebView::GameWebView(HomePageState* state, QWidget* parent)
    : GameView(parent), m_state(state), m_gameId(state->currentGameId) {
    setObjectName(keyFor(m_gameId));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("gameWebEngineView"));
    m_page = new GamePage(GameWebProfiles::profileFor(state->services().saveDataDir, m_gameId), this);

    QWebEngineSettings* settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, true);
    // A game's own full-screen button (the Fullscreen API) is granted in the launcher's full screen.
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);

    // One of the player's own games with its network switch off loads nothing from outside.
    if (m_gameId && !state->addedGameAllowsNetwork(*m_gameId)) owngames::keepPageOffline(m_page);

    // An address game of the player's takes its own icon (favicon or touch icon) from its page.
    if (const owngames::AddedGame* added = m_gameId ? state->findAddedGame(*m_gameId) : nullptr;
        added && !added->hasFiles()) {
        settings->setAttribute(QWebEngineSettings::TouchIconsEnabled, true);
        connect(m_page, &QWebEnginePage::iconChanged, this, [this](const QIcon& icon) {
            if (!m_state || !m_gameId || icon.isNull()) return;
            QSize largest;
            for (const QSize& size : icon.availableSizes())
                if (size.width() * size.height() > largest.width() * largest.height()) largest = size;
            const QImage image = icon.pixmap(largest.isValid() ? largest : QSize(64, 64)).toImage();
            if (!image.isNull()) m_state->addedGamePageIcon(*m_gameId, image);
        });
    }

    // The storage hook is in every page before its own scripts run: a write the game makes while
    // its page loads (an inline script of its <head>) is collected like any other.
    QWebEngineScript hook;
    hook.setName(QStringLiteral("mosslightAutoSaveHook"));
    hook.setSourceCode(autoSaveHookScript());
    hook.setInjectionPoint(QWebEngineScript::DocumentCreation);
    hook.setWorldId(QWebEngineScript::MainWorld);
    hook.setRunsOnSubFrames(false);
    m_page->scripts().insert(hook);

    m_view->setPage(m_page);
    layout->addWidget(m_view);
    // Focus given to the game view goes to the page.
    setFocusProxy(m_view);
    m_cover = new LoadingCover(this);

    connect(m_page, &QWebEnginePage::loadingChanged, this, &GameWebView::onLoadingChanged);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                onRenderProcessGone(status != QWebEnginePage::NormalTerminationStatus);
            });
    connect(m_page, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        // A new window opens in this view, under the same rule as any navigation. Refusing it aborts
        // no load of this page, so the next load failure must not pass for a refused navigation.
        const QUrl url = request.requestedUrl();
        const bool refusedBefore = m_refusedNavigation;
        const bool allowed = decideNavigation(url);
        m_refusedNavigation = refusedBefore;
        if (allowed) loadAllowed(url);
    });
    connect(m_page, &QWebEnginePage::fullScreenRequested, this, [this](QWebEngineFullScreenRequest request) {
        request.accept();
        m_pageFullScreen = request.toggleOn();
        Q_EMIT pageFullScreenRequested(request.toggleOn());
    });
    connect(state, &HomePageState::changed, this, &GameWebView::syncCover);

    state->webViewController = this;
    qDebug().noquote() << "[WebView] Created successfully";

    if (state->currentGameUrl) m_page->load(QUrl(*state->currentGameUrl));
    syncCover();
}

GameWebView::~GameWebView() {
    // The page goes before the view that shows it.
    if (m_view) m_view->setPage(nullptr);
    delete m_page;
}

QWebEnginePage* GameWebView::page() const {
    return m_page;
}

ScriptEvaluation GameWebView::evaluateScript(QString script, std::chrono::milliseconds limit) {
    QWebEnginePage* page = m_page;
    return ScriptEvaluation(
        page,
        [page](const QString& text, std::function<void(const QVariant&)> answer) {
            page->runJavaScript(text, answer);
        },
        std::move(script), limit);
}

bool GameWebView::canGoBack() const {
    return m_page->history()->canGoBack();
}

void GameWebView::goBack() {
    m_page->history()->back();
}

void GameWebView::loadAllowed(const QUrl& url) {
    m_allowedOnce = url;
    m_page->load(url);
}

bool GameWebView::isLoadingCoverShown() const {
    return m_cover->isVisible();
}

void GameWebView::syncCover() {
    const bool loading = m_state && m_state->isGameLoading;
    m_cover->setGeometry(rect());
    m_cover->setVisible(loading);
    if (loading) m_cover->raise();
}

void GameWebView::resizeEvent(QResizeEvent* event) {
    GameView::resizeEvent(event);
    m_cover->setGeometry(rect());
}

// The engine's own zoom (Ctrl + wheel, Ctrl + plus / minus / 0) never acts on a game page: the wheel
// goes to the game tools as zoom steps, the keys are the tools' own shortcuts.
bool GameWebView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // A notch is 120; fine wheels and touchpads send it in parts, which add up to one step.
            m_wheelZoom += wheel->angleDelta().y();
            while (std::abs(m_wheelZoom) >= 120) {
                const int step = m_wheelZoom > 0 ? 1 : -1;
                m_wheelZoom -= step * 120;
                Q_EMIT zoomWheel(step);
            }
            return true;
        }
    } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier) {
            switch (key->key()) {
            case Qt::Key_Plus:
            case Qt::Key_Minus:
            case Qt::Key_Equal:
            case Qt::Key_0:
                return true;
            default:
                break;
            }
        }
    }
    return GameView::eventFilter(watched, event);
}

void GameWebView::guardZoom() {
    QWidget* proxy = m_view->focusProxy();
    if (proxy && m_zoomGuarded != proxy) {
        proxy->installEventFilter(this);
        m_zoomGuarded = proxy;
    }
    if (!qFuzzyCompare(m_page->zoomFactor(), m_zoom)) m_page->setZoomFactor(m_zoom);
}

void GameWebView::setZoom(double factor) {
    m_zoom = factor;
    m_page->setZoomFactor(factor);
}

double GameWebView::zoom() const {
    return m_zoom;
}

void GameWebView::setMuted(bool muted) {
    m_page->setAudioMuted(muted);
}

QImage GameWebView::grabPicture() {
    // The view's own picture: what the page shows now, without the cover or the tools over it.
    return m_view->grab().toImage();
}

void GameWebView::reloadPage() {
    m_page->triggerAction(QWebEnginePage::Reload);
}

bool GameWebView::sendKey(const QString& domKey, bool down) {
    const auto press = keynames::keyPressFor(domKey);
    QWidget* target = m_view->focusProxy() ? m_view->focusProxy() : m_view;
    if (!press || !target) return false;
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, press->qtKey, Qt::NoModifier, press->text);
    QCoreApplication::sendEvent(target, &event);
    return true;
}

void GameWebView::exitPageFullScreen() {
    if (!m_pageFullScreen) return;
    m_pageFullScreen = false;
    m_page->triggerAction(QWebEnginePage::ExitFullScreen);
}

void GameWebView::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (!m_state) return;
    const QString address = info.url().toString();
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        qDebug().noquote() << "[WebView] Load start: " + address;
        guardZoom();
        if (m_state->autoSaveTimer) m_state->autoSaveTimer->stop();
        if (m_loadedOnce) startTask(collectBeforeLeaving());
        m_state->isGameLoading = true;
        m_state->setState();
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        startTask(onLoadFinished(info.url()));
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        startTask(onLoadStopped());
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
            // The server answered with an error page; the page still loaded.
            qDebug().noquote()
                << QStringLiteral("[WebView] HTTP error: %1, status: %2").arg(address).arg(info.errorCode());
            startTask(onLoadFinished(info.url()));
            break;
        }
        if (m_refusedNavigation) {
            // The engine reports a navigation the rule refused as an aborted load; the page that
            // was showing stays, so this is a stop, not a failure.
            startTask(onLoadStopped());
            break;
        }
        // A missing local page names the file it looked for.
        onLoadError(info.url().isLocalFile()
                        ? QStringLiteral("%1 (%2)").arg(info.errorString(),
                                                        QDir::toNativeSeparators(info.url().toLocalFile()))
                        : info.errorString());
        break;
    }
}

void GameWebView::onLoadError(const QString& description) {
    qDebug().noquote() << "[WebView] Error: " + description;
    m_state->isGameLoading = false;
    m_state->setState();
    if (auto* window = MainWindow::instance())
        window->showNotice(AppLocale::t(QStringLiteral("gameLoadFailed")).arg(description), 4000, 0xFFFF9800);
}

// A load that ended without a new page (a refused navigation, or a stop): the page that stays keeps
// its storage hook; the collection timer, cancelled when the load started, runs again.
QCoro::Task<> GameWebView::onLoadStopped() {
    QPointer<GameWebView> self(this);
    m_refusedNavigation = false;
    HomePageState* state = m_state;
    if (!state) co_return;
    state->webViewCanGoBack = canGoBack();
    state->isGameLoading = false;
    state->setState();
    co_await state->injectAutoSaveScript();
    if (!self || !m_state) co_return;
    m_state->startAutoSaveTimer();
}

// Before a page of the running game gives way to the next page of the same game, the storage it
// changed is collected, so that the store holds it even when the next page never finishes loading.
QCoro::Task<> GameWebView::collectBeforeLeaving() {
    QPointer<GameWebView> self(this);
    QPointer<HomePageState> state = m_state;
    if (!state) co_return;
    ++m_pendingCollections;
    co_await state->flushGameStorage();
    if (!self) co_return;
    --m_pendingCollections;
    Q_EMIT collectionSettled();
}

QCoro::Task<> GameWebView::onLoadFinished(QUrl url) {
    QPointer<GameWebView> self(this);
    m_loadedOnce = true;
    m_refusedNavigation = false;
    qDebug().noquote() << "[WebView] Load stop: " + url.toString();
    guardZoom();
    if (!m_state) co_return;
    m_state->webViewCanGoBack = canGoBack();
    m_state->isGameLoading = false;
    m_state->setState();
    if (m_gameId) m_state->addedGamePageLoaded(*m_gameId, m_page->title());
    if (!self || !m_state) co_return;
    while (self && m_pendingCollections > 0)
        co_await qCoro(this, &GameWebView::collectionSettled);
    if (!self || !m_state) co_return;
    co_await m_state->restoreLocalStorage();
    if (!self || !m_state) co_return;
    co_await m_state->injectAutoSaveScript();
    if (!self || !m_state) co_return;
    m_state->startAutoSaveTimer();
}

void GameWebView::onRenderProcessGone(bool crashed) {
    qDebug().noquote() << "[WebView] Render process gone: didCrash=" +
                              QString::fromLatin1(crashed ? "true" : "false");
    if (!m_state) return;
    m_state->webViewController = nullptr;
    // The body releases this view when the state changes: leave the engine's signal first.
    QTimer::singleShot(0, m_state, [state = m_state] {
        if (!state) return;
        state->isPlaying = false;
        state->currentGameUrl.reset();
        state->isGameLoading = false;
        state->setState();
        if (auto* window = MainWindow::instance())
            window->showNotice(AppLocale::t(QStringLiteral("gameRendererCrashed")), 4000, 0xFFF44336);
    });
}

namespace {
// The page asked to close itself: its changed storage is collected first, then the home page returns.
QCoro::Task<> closeGamePageFromPage(QPointer<HomePageState> state) {
    if (!state) co_return;
    co_await state->flushGameStorage();
    if (!state) co_return;
    state->isPlaying = false;
    state->currentGameUrl.reset();
    state->isGameLoading = false;
    state->setState();
}
} // namespace

bool GameWebView::decideNavigation(const QUrl& url) {
    if (!m_allowedOnce.isEmpty() && url == m_allowedOnce) {
        m_allowedOnce.clear();
        return true;
    }
    if (!m_state) return false;
    const QString address = url.toString();
    const Game* game = m_state->currentGameId ? findGameById(*m_state->currentGameId) : nullptr;
    if (!game) game = &gameCatalog().first();
    const NavigationCheck check =
        checkNavigation(address, game->isOnline, m_state->currentGameUrl, m_state->deniedExternalRequests);
    switch (check.verdict) {
    case NavigationVerdict::Allow:
        return true;
    case NavigationVerdict::ClosePage:
        m_refusedNavigation = true;
        // Not from inside the engine's callback: closing releases this view.
        QTimer::singleShot(0, m_state, [state = m_state] { startTask(closeGamePageFromPage(state)); });
        return false;
    case NavigationVerdict::Refuse:
        m_refusedNavigation = true;
        return false;
    case NavigationVerdict::Ask:
        m_refusedNavigation = true;
        // One question at a time: while the user decides, further outside requests are refused.
        if (!m_asking) startTask(askAndLoad(url, check.deniedKey));
        return false;
    }
    return false;
}

QCoro::Task<> GameWebView::askAndLoad(QUrl url, QString deniedKey) {
    QPointer<GameWebView> self(this);
    QPointer<HomePageState> state = m_state;
    m_asking = true;
    co_await state->pauseWebView();
    if (!state) co_return;
    const bool allowed = co_await state->showExternalRequestDialog(url.toString(), deniedKey);
    if (!self) co_return;
    m_asking = false;
    if (allowed) loadAllowed(url);
}
