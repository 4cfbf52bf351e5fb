// Resource: input-focus
// Real games of the pack played to their end with the virtual pad alone, through the real SDL path
// and the real program: each is started with the pad, played by a plain strategy of presses, and
// ends (a win or a loss) as the game itself says.

#include "catalog/game_catalog.h"
#include "player/web/game_web_profiles.h"
#include "shell/app_locale.h"
#include "support/event_wait.h"
#include "support/virtual_pad.h"
#include "web_harness.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(PadButton)

namespace {
// Lays out game `n` and the kit from the build, as the program finds them beside it.
bool installGame(const QString& programDir, int n) {
    const QString built =
        qEnvironmentVariable("MOSSLIGHT_BUILD_DIR") + QStringLiteral("/games/games/gamemore/");
    const QString to = programDir + QStringLiteral("/games/games/gamemore/");
    for (const QString& folder : {QString::number(n), QStringLiteral("kit")}) {
        QDir from(built + folder);
        if (!from.exists()) return false;
        QDirIterator files(from.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString target = to + folder + u'/' + from.relativeFilePath(file);
            QDir().mkpath(QFileInfo(target).path());
            if (!QFile::exists(target) && !QFile::copy(file, target)) return false;
        }
    }
    return true;
}
} // namespace

class TestPadPlays : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<VirtualPad> m_pad;

    HomePageState* state() const { return m_app->state; }
    QVariant js(const QString& script) const { return pageValue(gameWebView(state())->page(), script); }
    QString gameState() const {
        return js(QStringLiteral("window.Kit && Kit.current ? Kit.current.state : ''")).toString();
    }
    void set(PadButton button, bool down) {
        m_pad->set(button, down);
        m_app->pads->poll();
    }
    void press(PadButton button) {
        set(button, true);
        testwait::pause(30);
        set(button, false);
        testwait::pause(30);
    }

private Q_SLOTS:
    void init() {
        m_root = std::make_unique<QTemporaryDir>();
        AppLocale::currentLanguage = QStringLiteral("en");
    }
    void cleanup() {
        m_pad.reset();
        m_app.reset();
        GameWebProfiles::releaseAll();
    }

    void playsToTheEnd_data() {
        QTest::addColumn<int>("game");
        // The presses played over and over until the game is over.
        QTest::addColumn<QList<PadButton>>("strategy");
        QTest::addColumn<int>("limitSeconds");
        QTest::newRow("snake") << 8 << QList<PadButton>{PadButton::Up} << 60;
        QTest::newRow("2048") << 10
                              << QList<PadButton>{PadButton::Up, PadButton::Right, PadButton::Down,
                                                  PadButton::Left}
                              << 240;
        QTest::newRow("shooter") << 12 << QList<PadButton>{PadButton::A} << 240;
        // Played with the pointer: A clicks where the right stick put it.
        QTest::newRow("pointer game") << 63 << QList<PadButton>{PadButton::A} << 240;
        QTest::newRow("flapper") << 64 << QList<PadButton>{PadButton::A, PadButton::Down, PadButton::Down}
                                 << 120;
    }
    void playsToTheEnd() {
        QFETCH(int, game);
        QFETCH(QList<PadButton>, strategy);
        QFETCH(int, limitSeconds);
        TestApp::Options options;
        options.root = m_root->path();
        options.gamePads = true;
        m_app = std::make_unique<TestApp>(options);
        QVERIFY(installGame(m_app->gameDir(), game));
        m_app->start();
        m_app->window->activateWindow();
        WAIT_VERIFY(m_app->pads->isReading());
        m_pad = std::make_unique<VirtualPad>();
        m_app->pads->poll();
        state()->openGame(*findGameById(QStringLiteral("game_%1").arg(game)));
        WAIT_VERIFY_WITH_TIMEOUT(state()->webViewController && !state()->isGameLoading, 30000);
        WAIT_COMPARE_WITH_TIMEOUT(gameState(), QStringLiteral("start"), 10000);
        if (state()->currentPadMapping().pointer) {
            // The pointer is moved off the middle a little first: the clicks go where the stick put it.
            const QPointF start = state()->padPointer();
            m_pad->rightStick(0.5, 0);
            m_app->pads->poll();
            WAIT_VERIFY(state()->padPointer().x() > start.x() + 40);
            m_pad->rightStick(0, 0);
            m_app->pads->poll();
        }
        // The pad starts the game.
        press(PadButton::A);
        WAIT_COMPARE(gameState(), QStringLiteral("play"));
        QElapsedTimer clock;
        clock.start();
        int i = 0;
        while (gameState() == QLatin1String("play") && clock.elapsed() < limitSeconds * 1000) {
            press(strategy.at(i++ % strategy.size()));
        }
        QCOMPARE(gameState(), QStringLiteral("over"));
        qDebug().noquote() << QStringLiteral("[Pad] game %1 over after %2 presses, %3 s")
                                  .arg(game)
                                  .arg(i)
                                  .arg(clock.elapsed() / 1000.0);
    }
};

QTEST_MAIN(TestPadPlays)
#include "test_pad_plays.moc"
