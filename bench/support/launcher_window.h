#pragma once

// The launcher's window on a fresh store, with the first local game's page replaced by a page of the
// benchmark's own; opening and closing that game as the home does. Header only: each benchmark is
// one program.

#include "catalog/game_catalog.h"
#include "player/web/game_web_profiles.h"
#include "player/web/game_web_view.h"
#include "settings/preferences_store.h"
#include "shell/app_paths.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"
#include "support/event_wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

class LauncherWindow {
public:
    // Writes `page` as the game's page; exits the program with a message when that fails.
    // `pads`, when given, are the game controllers the launcher follows.
    explicit LauncherWindow(const char* page, GameControllers* pads = nullptr)
        : game(*std::find_if(gameCatalog().begin(), gameCatalog().end(),
                             [](const Game& g) { return !g.isOnline; })) {
        const QString program = QDir(m_root.path()).filePath(QStringLiteral("program"));
        pagePath = QDir(program).filePath(QStringLiteral("games/") + game.url);
        QDir().mkpath(QFileInfo(pagePath).path());
        QFile file(pagePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(page) < 0) {
            std::fprintf(stderr, "cannot write the page %s\n", qPrintable(pagePath));
            std::exit(1);
        }
        file.close();
        setGameDirOverride(program);
        const QString saveData = QDir(m_root.path()).filePath(QStringLiteral("data"));
        QDir().mkpath(saveData);
        m_store = PreferencesStore::open(QDir(saveData).filePath(QStringLiteral("preferences.db")));

        PlatformServices services;
        services.store = m_store.get();
        services.gameDir = program;
        services.saveDataDir = saveData;
        services.gameControllers = pads;
        state = new HomePageState(services, std::nullopt);
        window = new MainWindow(state);
        window->resize(1280, 720);
        window->show();
        (void)QTest::qWaitForWindowExposed(window);
    }
    ~LauncherWindow() {
        state->dispose();
        delete window;
        delete state;
        GameWebProfiles::releaseAll();
    }
    LauncherWindow(const LauncherWindow&) = delete;
    LauncherWindow& operator=(const LauncherWindow&) = delete;

    // Opens the game as a click on its card does; the body builds the page on the state change, and
    // it is built here when no body did.
    void openGame() {
        state->openGame(game);
        if (!window->findChild<GameWebView*>(GameWebView::keyFor(game.id))) {
            auto* view = qobject_cast<GameWebView*>(state->buildGameWebView(window->body()));
            window->body()->addWidget(view);
            window->body()->setCurrentWidget(view);
        }
    }
    // The open game's page once it has loaded; null when it did not load within `timeoutMs`.
    QWebEnginePage* loadedPage(int timeoutMs = 30000) {
        if (!testwait::until([&] { return !state->isGameLoading; }, timeoutMs) || !state->webViewController)
            return nullptr;
        return qobject_cast<GameWebView*>(state->webViewController.data())->page();
    }
    // Back to the home, the game's view gone.
    void closeGame(int settleMs) {
        state->isPlaying = false;
        state->currentGameUrl.reset();
        state->setState();
        delete window->findChild<GameWebView*>(GameWebView::keyFor(game.id));
        testwait::pause(settleMs);
    }

    const Game& game;
    QString pagePath;
    HomePageState* state = nullptr;
    MainWindow* window = nullptr;

private:
    QTemporaryDir m_root;
    std::unique_ptr<PreferencesStore> m_store;
};
