// The player's own games played for real: a folder, an archive or an address added through the
// dialog, played on an origin of its own, its progress kept through a restart and through export,
// reset and import; on a machine without its files it asks for them and finds its progress.

#include "support/archive_maker.h"
#include "support/event_wait.h"
#include "web_harness.h"

#include "catalog/game_catalog.h"
#include "catalog/game_grid.h"
#include "owngames/added_games.h"
#include "player/web/game_web_profiles.h"
#include "settings/preferences_store.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {

// A game that keeps its level in web storage, with a title and an icon of its own.
QByteArray gamePage(const QByteArray& title) {
    QFile fixture(webFixture(QStringLiteral("progress_game.html")).toLocalFile());
    if (!fixture.open(QIODevice::ReadOnly)) return QByteArray();
    return fixture.readAll().replace("<title>progress game</title>", "<title>" + title + "</title>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A game folder as a game jam hands it out: a page, a script folder, an icon.
QString makeGameFolder(const QString& root, const QByteArray& title) {
    const QString folder = QDir(root).filePath(QStringLiteral("downloads/") + QString::fromUtf8(title));
    writeFile(QDir(folder).filePath("index.html"),
              gamePage(title).replace("</body>", "<script src=\"js/extra.js\"></script></body>"));
    writeFile(QDir(folder).filePath("js/extra.js"), "var extra = 1;");
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(0xFF20A040);
    QDir().mkpath(folder);
    icon.save(QDir(folder).filePath("icon.png"));
    return folder;
}

// Serves the progress game at every path, on 127.0.0.1; given `iconLink` (a <link> naming
// "/own-icon.png"), the page names its icon and that path serves a 48-pixel picture of `iconColor`.
class GameServer : public QTcpServer {
public:
    explicit GameServer(const QByteArray& iconLink = QByteArray(), QColor iconColor = QColor()) {
        connect(this, &QTcpServer::newConnection, this, [this, iconLink, iconColor] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket, iconLink, iconColor] {
                    const QByteArray request = socket->readAll();
                    QByteArray type = "text/html";
                    QByteArray body = gamePage("Address Game").replace("</head>", iconLink + "</head>");
                    if (!iconLink.isEmpty() && request.startsWith("GET /own-icon.png ")) {
                        QImage icon(48, 48, QImage::Format_ARGB32);
                        icon.fill(iconColor);
                        body.clear();
                        QBuffer buffer(&body);
                        buffer.open(QIODevice::WriteOnly);
                        icon.save(&buffer, "PNG");
                        type = "image/png";
                    }
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type +
                                  "\r\nConnection: close\r\nContent-Length: " +
                                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost);
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1/game/").arg(serverPort()); }
};

QString text(const Json& value) {
    return QString::fromStdString(value.dump());
}

} // namespace

class TestAddedGamesPlay : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<TestApp> m_app;

    void startProgram(const QString& root) {
        m_app.reset();
        TestApp::Options options;
        options.root = root;
        m_app = std::make_unique<TestApp>(options);
        m_app->start();
    }
    HomePageState* state() const { return m_app->state; }
    QWebEnginePage* page() const { return gameWebView(state())->page(); }
    template <class T = QAbstractButton> T* waitFor(const QString& name) {
        T* widget = nullptr;
        [&] { WAIT_VERIFY((widget = m_app->find<T>(name)) && widget->isVisible()); }();
        return widget;
    }
    // Adds `source` (a folder or an archive) through the dialog; the new game's id.
    QString addFromFiles(const QString& source, bool archive) {
        [&] { addThroughDialog(source, archive); }();
        return state()->addedGames.isEmpty() ? QString() : state()->addedGames.last().id;
    }
    void addThroughDialog(const QString& source, bool archive) {
        const int before = int(state()->addedGames.size());
        state()->showAddGameDialog();
        m_app->fileChooser.answers.push_back(source);
        waitFor(archive ? QStringLiteral("addGameFileButton") : QStringLiteral("addGameFolderButton"))
            ->click();
        WAIT_VERIFY(!waitFor<QLabel>(QStringLiteral("addGameSourceLabel"))->text().isEmpty());
        waitFor(QStringLiteral("addGameConfirm"))->click();
        WAIT_VERIFY_WITH_TIMEOUT(state()->addedGames.size() == before + 1, 15000);
    }
    void openAndWait(const QString& id) {
        const Game* game = findGameById(id);
        QVERIFY(game);
        state()->openGame(*game);
        WAIT_VERIFY(state()->webViewController && !state()->isGameLoading);
        WAIT_VERIFY(state()->autoSaveTimer && state()->autoSaveTimer->isActive());
    }
    void play(int rounds) {
        for (int i = 0; i < rounds; ++i)
            QVERIFY(pageValue(page(), QStringLiteral("play()")).isValid());
    }
    QString level() const { return pageValue(page(), QStringLiteral("String(level())")).toString(); }
    void back() {
        waitFor(QStringLiteral("titleBarBack"))->click();
        WAIT_VERIFY(!state()->isPlaying);
    }
    Json stored(const QString& id) const {
        const Json& cache = state()->localStorageCache();
        return cache.value(id.toStdString(), Json());
    }
    void exportTo(const QString& file) {
        state()->showDataManagerDialog();
        m_app->fileChooser.answers.push_back(file);
        waitFor(QStringLiteral("dataManagerSave"))->click();
        WAIT_VERIFY(QFile::exists(file));
        waitFor(QStringLiteral("dataManagerClose"))->click();
    }
    void importFrom(const QString& file) {
        state()->showDataManagerDialog();
        waitFor(QStringLiteral("dataManagerLoad"))->click();
        m_app->fileChooser.answers.push_back(file);
        waitFor(QStringLiteral("loadConfirmDialogConfirm"))->click();
    }

private Q_SLOTS:
    void init() {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
    }
    void cleanup() {
        m_app.reset();
        m_root.reset();
    }
    void cleanupTestCase() { GameWebProfiles::releaseAll(); }

    // The whole way of a downloaded game: added, played, the program restarted, exported, reset,
    // imported; its progress is there each time.
    void aFolderGameKeepsItsProgress() {
        startProgram(m_root->path());
        const QString folder = makeGameFolder(m_root->path(), "Moss Jam");
        const QString id = addFromFiles(folder, false);
        const owngames::AddedGame game = state()->addedGames.last();
        QCOMPARE(game.name, QStringLiteral("Moss Jam"));
        QCOMPARE(game.icon, QStringLiteral("file:icon.png"));
        QCOMPARE(game.kind, owngames::SourceKind::Folder);
        // Played from its copy in the save-data folder, never from where it was picked.
        const QString copy = owngames::filesFolder(m_app->saveDataDir(), id);
        QVERIFY(QFile::exists(QDir(copy).filePath("index.html")));
        QVERIFY(QFile::exists(QDir(copy).filePath("js/extra.js")));
        QVERIFY(QDir(folder).removeRecursively());
        // Its card follows the catalog's, with the add card last.
        const auto& cards = m_app->find<GameGridView>(QStringLiteral("gameGrid"))->gameModel()->games();
        QCOMPARE(cards.size(), gameCatalog().size() + 2);
        QCOMPARE(cards.at(cards.size() - 2).id, id);
        QVERIFY(cards.at(cards.size() - 2).isAdded);
        QVERIFY(GameListModel::isAddGameCard(cards.last()));

        openAndWait(id);
        QCOMPARE(pageValue(page(), QStringLiteral("location.origin")).toString(),
                 QStringLiteral("mosslight://") + id);
        QCOMPARE(pageValue(page(), QStringLiteral("typeof extra")).toString(), QStringLiteral("number"));
        play(3);
        back();
        QCOMPARE(text(stored(id)), QStringLiteral("{\"level\":\"3\"}"));

        startProgram(m_root->path());
        QCOMPARE(state()->addedGames.size(), 1);
        openAndWait(id);
        QCOMPARE(level(), QStringLiteral("3"));
        back();

        const QString file = QDir(m_root->path()).filePath("export.mox");
        exportTo(file);
        finish(state()->resetAllData());
        QVERIFY(state()->addedGames.isEmpty());
        QVERIFY(!findGameById(id));
        importFrom(file);
        WAIT_COMPARE(state()->addedGames.size(), 1);
        QCOMPARE(state()->addedGames.first(), game);
        openAndWait(id);
        QCOMPARE(level(), QStringLiteral("3"));
    }

    // A game downloaded as an archive, its files in one top folder as jam sites hand them out.
    void anArchiveGameIsUnpackedAndPlayed_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("zip") << QByteArray("zip") << QStringLiteral("jam.zip");
        QTest::newRow("tar.gz") << QByteArray("tar.gz") << QStringLiteral("jam.tar.gz");
    }
    void anArchiveGameIsUnpackedAndPlayed() {
        QFETCH(QByteArray, format);
        QFETCH(QString, name);
        startProgram(m_root->path());
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(0xFF3050C0);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        const QString archive = QDir(m_root->path()).filePath(name);
        QVERIFY(archive_maker::write(
            archive,
            {archive_maker::folder("jam/"),
             archive_maker::file(
                 "jam/index.html",
                 gamePage("Packed Jam").replace("</body>", "<script src=\"js/extra.js\"></script></body>")),
             archive_maker::file("jam/js/extra.js", "var extra = 2;"),
             archive_maker::file("jam/icon.png", png)},
            archive_maker::Format(format)));
        const QString id = addFromFiles(archive, true);
        const owngames::AddedGame game = state()->addedGames.last();
        QCOMPARE(game.kind, owngames::SourceKind::Archive);
        QCOMPARE(game.name, QStringLiteral("Packed Jam"));
        QCOMPARE(game.page, QStringLiteral("index.html"));
        QCOMPARE(game.icon, QStringLiteral("file:icon.png"));
        QVERIFY(QFile::remove(archive));
        openAndWait(id);
        QCOMPARE(pageValue(page(), QStringLiteral("extra")).toInt(), 2);
        play(2);
        back();
        startProgram(m_root->path());
        openAndWait(id);
        QCOMPARE(level(), QStringLiteral("2"));
    }

    // A refused source says why in the dialog, and nothing of it is left in the save-data folder.
    void aRefusedArchiveLeavesNothing() {
        startProgram(m_root->path());
        const QString archive = QDir(m_root->path()).filePath("bad.zip");
        QVERIFY(archive_maker::write(archive, {archive_maker::file("index.html", "<title>x</title>"),
                                               archive_maker::file("../escape.txt", "out")}));
        state()->showAddGameDialog();
        m_app->fileChooser.answers.push_back(archive);
        waitFor(QStringLiteral("addGameFileButton"))->click();
        waitFor(QStringLiteral("addGameConfirm"))->click();
        auto* error = waitFor<QLabel>(QStringLiteral("addGameError"));
        QVERIFY2(error->text().contains(QStringLiteral("../escape.txt")), qPrintable(error->text()));
        QVERIFY(state()->addedGames.isEmpty());
        const QDir games(QDir(m_app->saveDataDir()).filePath("games"));
        QCOMPARE(games.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QVERIFY(!QFile::exists(QDir(m_root->path()).filePath("escape.txt")));
        // The dialog stays open with the source: the player can choose another.
        QVERIFY(m_app->find<QWidget>(QStringLiteral("addGameDialog")));
    }

    // The network switch: on, a game's page may fetch from outside; off, nothing leaves the machine
    // (its own files still load).
    void theNetworkSwitchDecidesWhatLeavesTheMachine_data() {
        QTest::addColumn<bool>("network");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void theNetworkSwitchDecidesWhatLeavesTheMachine() {
        QFETCH(bool, network);
        TinyHttpServer outside;
        QVERIFY(outside.isListening());
        startProgram(m_root->path());
        const QString id = addFromFiles(makeGameFolder(m_root->path(), "Fetcher"), false);
        owngames::AddedGame game = state()->addedGames.first();
        game.network = network;
        state()->replaceAddedGame(game);
        openAndWait(id);
        pageValue(page(),
                  QStringLiteral(
                      "window.answer = 'waiting'; fetch('%1', {mode: 'no-cors'})"
                      ".then(t => { window.answer = 'loaded'; }, e => { window.answer = 'refused'; }); 1")
                      .arg(outside.address(QStringLiteral("/font.css"))));
        WAIT_VERIFY(pageValue(page(), QStringLiteral("window.answer")).toString() !=
                    QStringLiteral("waiting"));
        QCOMPARE(pageValue(page(), QStringLiteral("window.answer")).toString(),
                 network ? QStringLiteral("loaded") : QStringLiteral("refused"));
        QCOMPARE(outside.requests.contains(QStringLiteral("/font.css")), network);
        QCOMPARE(pageValue(page(), QStringLiteral("typeof extra")).toString(), QStringLiteral("number"));
    }

    // Two added games never share their storage: each has an origin and a profile of its own.
    void eachGameHasItsOwnStorage() {
        startProgram(m_root->path());
        const QString first = addFromFiles(makeGameFolder(m_root->path(), "One"), false);
        const QString second = addFromFiles(makeGameFolder(m_root->path(), "Two"), false);
        openAndWait(first);
        play(2);
        back();
        openAndWait(second);
        QCOMPARE(pageValue(page(), QStringLiteral("String(level())")).toString(), QStringLiteral("null"));
        QCOMPARE(pageValue(page(), QStringLiteral("location.origin")).toString(),
                 QStringLiteral("mosslight://") + second);
    }

    // An address game: its site on 127.0.0.1 names it at its first load, and its progress is kept.
    void anAddressGameIsNamedByItsPageAndKeepsItsProgress() {
        GameServer server;
        QVERIFY(server.isListening());
        startProgram(m_root->path());
        state()->showAddGameDialog();
        auto* address = waitFor<QLineEdit>(QStringLiteral("addGameAddress"));
        address->setFocus();
        QTest::keyClicks(address, server.address());
        QCOMPARE(waitFor<QLineEdit>(QStringLiteral("addGameName"))->text(), QStringLiteral("127.0.0.1"));
        waitFor(QStringLiteral("addGameConfirm"))->click();
        WAIT_COMPARE(state()->addedGames.size(), 1);
        const QString id = state()->addedGames.first().id;
        QVERIFY(state()->addedGames.first().nameFromPage);
        openAndWait(id);
        WAIT_COMPARE(state()->addedGames.first().name, QStringLiteral("Address Game"));
        QVERIFY(!state()->addedGames.first().nameFromPage);
        // No icon of its own: a picture of its first screen becomes its card's icon.
        QCOMPARE(state()->addedGames.first().icon, QStringLiteral("screen"));
        const QString screen =
            QDir(owngames::picturesFolder(m_app->saveDataDir())).filePath(id + QStringLiteral("-screen.png"));
        WAIT_VERIFY(QFile::exists(screen));
        WAIT_COMPARE(findGameById(id)->icon.value_or(QString()), screen);
        play(2);
        back();
        QCOMPARE(text(stored(id)), QStringLiteral("{\"level\":\"2\"}"));
        startProgram(m_root->path());
        QCOMPARE(findGameById(id)->name, QStringLiteral("Address Game"));
        openAndWait(id);
        QCOMPARE(level(), QStringLiteral("2"));
    }

    // A write the page makes while it loads (an inline script of its <head>) is collected when the
    // game closes, though the game writes nothing after.
    void aWriteWhileThePageLoadsIsKept() {
        startProgram(m_root->path());
        QFile fixture(webFixture(QStringLiteral("early_write_game.html")).toLocalFile());
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QString folder = QDir(m_root->path()).filePath("downloads/early");
        writeFile(QDir(folder).filePath("index.html"), fixture.readAll());
        const QString id = addFromFiles(folder, false);
        openAndWait(id);
        QCOMPARE(pageValue(page(), QStringLiteral("localStorage.getItem('opened')")).toString(),
                 QStringLiteral("1"));
        back();
        QCOMPARE(text(stored(id)), QStringLiteral("{\"opened\":\"1\"}"));
        // And the next opening's write likewise.
        openAndWait(id);
        back();
        QCOMPARE(text(stored(id)), QStringLiteral("{\"opened\":\"2\"}"));
    }

    // An address game whose page names an icon (a favicon or a touch icon) takes it for its card in
    // place of a picture of its first screen.
    void anAddressGameTakesItsPagesIcon_data() {
        QTest::addColumn<QByteArray>("link");
        QTest::newRow("favicon") << QByteArray(
            "<link rel=\"icon\" type=\"image/png\" href=\"/own-icon.png\">");
        QTest::newRow("touch icon") << QByteArray("<link rel=\"apple-touch-icon\" href=\"/own-icon.png\">");
    }
    void anAddressGameTakesItsPagesIcon() {
        QFETCH(QByteArray, link);
        const QColor color(0xFF2060C0);
        GameServer server(link, color);
        QVERIFY(server.isListening());
        startProgram(m_root->path());
        state()->showAddGameDialog();
        auto* address = waitFor<QLineEdit>(QStringLiteral("addGameAddress"));
        address->setFocus();
        QTest::keyClicks(address, server.address());
        waitFor(QStringLiteral("addGameConfirm"))->click();
        WAIT_COMPARE(state()->addedGames.size(), 1);
        const QString id = state()->addedGames.first().id;
        openAndWait(id);
        const QString own = owngames::pageIconPath(m_app->saveDataDir(), id);
        WAIT_VERIFY_WITH_TIMEOUT(QFile::exists(own), 10000);
        WAIT_COMPARE(findGameById(id)->icon.value_or(QString()), own);
        const QImage kept(own);
        QCOMPARE(kept.pixelColor(kept.width() / 2, kept.height() / 2).rgb(), color.rgb());
        // No picture of its first screen is taken once it has its own.
        QTest::qWait(2500);
        QVERIFY(!QFile::exists(
            QDir(owngames::picturesFolder(m_app->saveDataDir())).filePath(id + "-screen.png")));
        QCOMPARE(findGameById(id)->icon.value_or(QString()), own);
        back();
    }

    // Another machine: the save file lists the game, its files are not there; the player is asked
    // for them and the game opens with its progress.
    void onAnotherMachineTheGameAsksForItsFiles() {
        startProgram(m_root->path());
        const QString folder = makeGameFolder(m_root->path(), "Traveller");
        const QString id = addFromFiles(folder, false);
        openAndWait(id);
        play(4);
        back();
        const QString file = QDir(m_root->path()).filePath("travel.mox");
        exportTo(file);

        QTemporaryDir other;
        startProgram(other.path());
        importFrom(file);
        WAIT_COMPARE(state()->addedGames.size(), 1);
        QVERIFY(!owngames::filesPresent(state()->addedGames.first(), m_app->saveDataDir()));
        state()->openGame(*findGameById(id));
        QVERIFY(!state()->isPlaying);
        auto* dialog = waitFor<QWidget>(QStringLiteral("missingFilesDialog"));
        QVERIFY(m_app->find<QLabel>(QStringLiteral("missingFilesMessage"))
                    ->text()
                    .contains(QStringLiteral("Traveller")));
        Q_UNUSED(dialog);
        m_app->fileChooser.answers.push_back(folder);
        waitFor(QStringLiteral("missingFilesFolder"))->click();
        WAIT_VERIFY_WITH_TIMEOUT(state()->isPlaying && state()->webViewController && !state()->isGameLoading,
                                 15000);
        WAIT_VERIFY(state()->autoSaveTimer && state()->autoSaveTimer->isActive());
        QCOMPARE(level(), QStringLiteral("4"));
    }
};

QTEST_MAIN(TestAddedGamesPlay)
#include "test_added_games_play.moc"
