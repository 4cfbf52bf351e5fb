// Time from openGame to the game page's load finished for a local game, against a bare
// QWebEngineView loading the same page in the same program. Both run alternately after one warm-up
// load, so engine start-up is paid by neither.

#include "catalog/game_catalog.h"
#include "player/game_web_profiles.h"
#include "player/game_web_view.h"
#include "settings/preferences_store.h"
#include "shell/app_paths.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>

namespace {

struct Figures {
    QList<double> ms;
    void print(const char* name) {
        std::sort(ms.begin(), ms.end());
        std::printf("%-34s median %7.1f ms   min %7.1f ms   max %7.1f ms   (n=%lld)\n", name,
                    ms[ms.size() / 2], ms.first(), ms.last(), static_cast<long long>(ms.size()));
    }
};

double bareLoad(const QUrl& url) {
    QWebEngineView view;
    view.resize(1280, 680);
    view.show();
    bool done = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool) { done = true; });
    QElapsedTimer timer;
    timer.start();
    view.load(url);
    QTest::qWaitFor([&] { return done; }, 30000);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    QTemporaryDir root;
    const QString program = QDir(root.path()).filePath(QStringLiteral("program"));
    const Game& game =
        *std::find_if(gameCatalog().begin(), gameCatalog().end(), [](const Game& g) { return !g.isOnline; });
    const QString pagePath = QDir(program).filePath(QStringLiteral("games/") + game.url);
    QDir().mkpath(QFileInfo(pagePath).path());
    const QString source =
        QDir(qEnvironmentVariable("MOSSLIGHT_FIXTURES", QStringLiteral(MOSSLIGHT_FIXTURES_DIR)))
            .filePath(QStringLiteral("web/storage_game.html"));
    if (!QFile::copy(source, pagePath)) {
        std::fprintf(stderr, "cannot copy the fixture page %s\n", qPrintable(source));
        return 1;
    }
    setGameDirOverride(program);
    const QString saveData = QDir(root.path()).filePath(QStringLiteral("data"));
    QDir().mkpath(saveData);
    auto store = PreferencesStore::open(QDir(saveData).filePath(QStringLiteral("preferences.db")));

    PlatformServices services;
    services.store = store.get();
    services.gameDir = program;
    services.saveDataDir = saveData;
    auto* state = new HomePageState(services, std::nullopt);
    auto* window = new MainWindow(state);
    window->resize(1280, 720);
    window->show();
    QTest::qWaitForWindowExposed(window);

    const QUrl url = QUrl::fromLocalFile(pagePath);
    std::printf("page: %s\n", qPrintable(url.toString()));
    QElapsedTimer warm;
    warm.start();
    bareLoad(url);
    std::printf("%-34s %7.1f ms\n", "first load (engine start-up)", warm.nsecsElapsed() / 1e6);

    Figures game_, bare;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        state->openGame(game);
        // The body builds the game page on the state change; build it here when no body does.
        auto* view = window->findChild<GameWebView*>(GameWebView::keyFor(game.id));
        if (!view) {
            view = state->buildGameWebView(window->body());
            window->body()->addWidget(view);
            window->body()->setCurrentWidget(view);
        }
        QTest::qWaitFor([&] { return !state->isGameLoading; }, 30000);
        game_.ms.append(timer.nsecsElapsed() / 1e6);
        state->isPlaying = false;
        state->currentGameUrl.reset();
        state->setState();
        delete window->findChild<GameWebView*>(GameWebView::keyFor(game.id));

        bare.ms.append(bareLoad(url));
    }
    game_.print("openGame -> load finished");
    bare.print("bare QWebEngineView load");

    state->dispose();
    delete window;
    delete state;
    GameWebProfiles::releaseAll();
    return 0;
}
