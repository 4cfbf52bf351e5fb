// The player's own games in the library: the add card and button, a drop on the window, the "我的游戏"
// chip shown only while there are any, the card's mark, the page's edit and remove (with and
// without the saved progress), a stored list that cannot be read.

#include "catalog/game_grid.h"
#include "common/alert_dialog.h"
#include "common/detached_task.h"
#include "owngames/added_games.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"
#include "support/test_app.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestAddedGames : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> m_app;
    QTemporaryDir m_sources;
    TestApp& app() { return *m_app; }
    HomePageState* state() { return m_app->state; }
    GameGridView* grid() { return app().find<GameGridView>(QStringLiteral("gameGrid")); }
    template <class T = QPushButton> T* waitFor(const QString& name) {
        T* widget = nullptr;
        [&] { QTRY_VERIFY((widget = app().find<T>(name)) && widget->isVisible()); }();
        return widget;
    }
    QString folder(const QString& name, const QByteArray& title) {
        const QString path = m_sources.filePath(name);
        writeFile(QDir(path).filePath("index.html"),
                  "<html><head><title>" + title + "</title></head></html>");
        return path;
    }
    // Adds a folder through the dialog opened by `open`.
    void addFolder(const QString& path, const std::function<void()>& open) {
        const qsizetype before = state()->addedGames.size();
        open();
        app().fileChooser.answers.push_back(path);
        waitFor(QStringLiteral("addGameFolderButton"))->click();
        QTRY_VERIFY(!waitFor<QLineEdit>(QStringLiteral("addGameName"))->text().isEmpty());
        waitFor(QStringLiteral("addGameConfirm"))->click();
        QTRY_COMPARE(state()->addedGames.size(), before + 1);
        QTRY_VERIFY(!app().find<QWidget>(QStringLiteral("addGameDialog")));
    }

private Q_SLOTS:
    void init() {
        m_app = std::make_unique<TestApp>();
        app().start();
    }
    void cleanup() { m_app.reset(); }

    // The card after the last game and the top bar's button open the same dialog; the game joins
    // the grid with its mark and the chip of the player's games appears.
    void theAddCardAndTheButtonAddAGame() {
        QVERIFY(!app().find<QWidget>(QStringLiteral("categoryChip_mygames"))->isVisible());
        const auto& cards = grid()->gameModel()->games();
        QVERIFY(GameListModel::isAddGameCard(cards.last()));
        QCOMPARE(grid()->model()->index(int(cards.size()) - 1, 0).data(Qt::DisplayRole).toString(),
                 AppLocale::t(QStringLiteral("addGame")));
        // The card opens the dialog from the keyboard too.
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->model()->index(int(cards.size()) - 1, 0));
        addFolder(folder("a", "Alpha"), [this] { QTest::keyClick(grid(), Qt::Key_Return); });
        addFolder(folder("b", "Beta"),
                  [this] { waitFor<QToolButton>(QStringLiteral("addGameButton"))->click(); });
        QCOMPARE(state()->addedGames.at(0).name, QStringLiteral("Alpha"));
        QCOMPARE(state()->addedGames.at(1).name, QStringLiteral("Beta"));
        QTRY_VERIFY(app().find<QWidget>(QStringLiteral("categoryChip_mygames"))->isVisible());
        // The catalog stays as it is; the added games follow it, then the add card.
        const auto& shown = grid()->gameModel()->games();
        QCOMPARE(shown.size(), gameCatalog().size() + 3);
        QCOMPARE(shown.mid(0, gameCatalog().size()), gameCatalog());
        QVERIFY(shown.at(gameCatalog().size()).isAdded);
        QCOMPARE(grid()
                     ->model()
                     ->index(int(gameCatalog().size()), 0)
                     .data(Qt::AccessibleDescriptionRole)
                     .toString(),
                 AppLocale::t(QStringLiteral("addedGameMark")));
        // Their chip, the search and a favourite treat them like any game.
        state()->currentCategory = QStringLiteral("mygames");
        state()->setState();
        QCOMPARE(state()->filteredGames().size(), 2);
        state()->currentCategory.clear();
        state()->searchQuery = QStringLiteral("beta");
        state()->setState();
        QCOMPARE(state()->filteredGames().size(), 1);
        QCOMPARE(state()->filteredGames().first().name, QStringLiteral("Beta"));
        state()->searchQuery.clear();
        state()->toggleFavorite(state()->addedGames.at(0).id);
        QVERIFY(state()->favorites.contains(state()->addedGames.at(0).id));
    }

    // A folder, an archive or a link dropped on the window opens the dialog with it.
    void aDropOpensTheDialogWithTheSource_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("link") << "link";
    }
    void aDropOpensTheDialogWithTheSource() {
        QFETCH(QString, kind);
        auto* mime = new QMimeData;
        const QString path = folder("dropped", "Dropped Game");
        if (kind == QLatin1String("folder"))
            mime->setUrls({QUrl::fromLocalFile(path)});
        else
            mime->setUrls({QUrl(QStringLiteral("https://games.example/play/"))});
        QWidget* window = app().window;
        const QPoint at(window->width() / 2, window->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &drop);
        QVERIFY(drop.isAccepted());
        if (kind == QLatin1String("folder")) {
            QTRY_COMPARE(waitFor<QLineEdit>(QStringLiteral("addGameName"))->text(),
                         QStringLiteral("Dropped Game"));
            QVERIFY(waitFor<QLabel>(QStringLiteral("addGameSourceLabel"))
                        ->text()
                        .contains(QStringLiteral("dropped")));
        } else {
            QTRY_COMPARE(waitFor<QLineEdit>(QStringLiteral("addGameAddress"))->text(),
                         QStringLiteral("https://games.example/play/"));
            QCOMPARE(waitFor<QLineEdit>(QStringLiteral("addGameName"))->text(),
                     QStringLiteral("games.example"));
        }
        delete mime;
    }

    // Words the dialog refuses before anything is copied.
    void theDialogSaysWhatIsMissing() {
        state()->showAddGameDialog();
        waitFor(QStringLiteral("addGameConfirm"))->click();
        QTRY_COMPARE(waitFor<QLabel>(QStringLiteral("addGameError"))->text(),
                     AppLocale::t(QStringLiteral("addGameNoSource")));
        auto* address = waitFor<QLineEdit>(QStringLiteral("addGameAddress"));
        QTest::keyClicks(address, QStringLiteral("ftp://example.org/game"));
        waitFor(QStringLiteral("addGameConfirm"))->click();
        QTRY_COMPARE(waitFor<QLabel>(QStringLiteral("addGameError"))->text(),
                     AppLocale::t(QStringLiteral("addGameBadAddress")));
        // A folder without a page is refused by the files' engine with its sentence; nothing stays.
        const QString empty = m_sources.filePath("nopage");
        writeFile(QDir(empty).filePath("readme.txt"), "no game here");
        app().fileChooser.answers.push_back(empty);
        waitFor(QStringLiteral("addGameFolderButton"))->click();
        waitFor(QStringLiteral("addGameConfirm"))->click();
        QTRY_VERIFY(!waitFor<QLabel>(QStringLiteral("addGameError"))->text().isEmpty());
        QVERIFY(waitFor<QLabel>(QStringLiteral("addGameError"))->text() !=
                AppLocale::t(QStringLiteral("addGameBadAddress")));
        QVERIFY(state()->addedGames.isEmpty());
        QCOMPARE(QDir(QDir(app().saveDataDir()).filePath("games"))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // The page's edit changes name, category, icon and network; they are stored at once.
    void theGamePageEditsAnAddedGame() {
        addFolder(folder("e", "Before"), [this] { state()->showAddGameDialog(); });
        const QString id = state()->addedGames.first().id;
        QVERIFY(state()->addedGames.first().network);
        state()->showGamePage(id);
        waitFor(QStringLiteral("gamePageEdit"))->click();
        auto* name = waitFor<QLineEdit>(QStringLiteral("addGameName"));
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("After"));
        auto* category = waitFor<QComboBox>(QStringLiteral("addGameCategory"));
        category->setCurrentIndex(category->findData(QStringLiteral("puzzle")));
        auto* icon = waitFor<QComboBox>(QStringLiteral("addGameIconChoice"));
        icon->setCurrentIndex(icon->findData(QStringLiteral("tile")));
        waitFor<QCheckBox>(QStringLiteral("addGameNetwork"))->setChecked(false);
        waitFor(QStringLiteral("editGameSave"))->click();
        QTRY_COMPARE(state()->addedGames.first().name, QStringLiteral("After"));
        const owngames::AddedGame edited = state()->addedGames.first();
        QCOMPARE(edited.category, QStringLiteral("puzzle"));
        QCOMPARE(edited.icon, QStringLiteral("tile"));
        QVERIFY(!edited.network);
        QVERIFY(!state()->addedGameAllowsNetwork(id));
        QCOMPARE(findGameById(id)->name, QStringLiteral("After"));
        const auto stored = owngames::decode(*state()->store()->getString(owngames::kStoreKey));
        QCOMPARE(std::get<QList<owngames::AddedGame>>(stored).first(), edited);
    }

    // Remove asks, deletes the game's files, and keeps or deletes its progress as the player says.
    void removeKeepsOrDeletesTheProgress_data() {
        QTest::addColumn<bool>("keep");
        QTest::newRow("keep progress") << true;
        QTest::newRow("delete progress") << false;
    }
    void removeKeepsOrDeletesTheProgress() {
        QFETCH(bool, keep);
        addFolder(folder("r", "Gone"), [this] { state()->showAddGameDialog(); });
        const QString id = state()->addedGames.first().id;
        const QString files = owngames::filesFolder(app().saveDataDir(), id);
        QVERIFY(QFile::exists(QDir(files).filePath("index.html")));
        state()->changeLocalStorageCache()[id.toStdString()] = Json{{"level", "7"}};
        state()->saveLocalStorageCache();
        state()->showGamePage(id);
        waitFor(QStringLiteral("gamePageRemove"))->click();
        auto* box = waitFor<QCheckBox>(QStringLiteral("removeGameKeepProgress"));
        QVERIFY(box->isChecked());
        box->setChecked(keep);
        waitFor(QStringLiteral("removeGameConfirm"))->click();
        QTRY_VERIFY(state()->addedGames.isEmpty());
        QVERIFY(!findGameById(id));
        QTRY_VERIFY(!QFileInfo::exists(files));
        QVERIFY(!app().find<QWidget>(QStringLiteral("categoryChip_mygames"))->isVisible());
        QCOMPARE(state()->localStorageCache().contains(id.toStdString()), keep);
        QCOMPARE(state()->store()->getString(owngames::kStoreKey),
                 std::optional<QString>(QStringLiteral("[]")));
    }

    // A game removed with its progress kept and added again from the same source takes its id back,
    // and so its progress, notes and favourite; removed without, it comes back as a new game.
    void aKeptGameAddedAgainFindsItsProgress_data() {
        QTest::addColumn<bool>("keep");
        QTest::newRow("kept") << true;
        QTest::newRow("not kept") << false;
    }
    void aKeptGameAddedAgainFindsItsProgress() {
        QFETCH(bool, keep);
        QTemporaryDir elsewhere;
        const QString source = folder(keep ? "kept/again" : "gone/again", "Again");
        addFolder(source, [this] { state()->showAddGameDialog(); });
        const QString id = state()->addedGames.first().id;
        state()->changeLocalStorageCache()[id.toStdString()] = Json{{"level", "9"}};
        state()->saveLocalStorageCache();
        state()->toggleFavorite(id);
        state()->removeAddedGame(id, keep);
        QTRY_VERIFY(state()->addedGames.isEmpty());
        QVERIFY(!state()->favorites.contains(id));
        // The same folder, found at another place.
        const QString moved = elsewhere.filePath("again");
        QVERIFY(QDir().rename(source, moved));
        addFolder(moved, [this] { state()->showAddGameDialog(); });
        const owngames::AddedGame back = state()->addedGames.first();
        QCOMPARE(back.id == id, keep);
        QCOMPARE(state()->favorites.contains(back.id), keep);
        QCOMPARE(state()->localStorageCache().contains(back.id.toStdString()), keep);
        // Its files are in place under the id it took and stay there (the removal's worker is done
        // with the old ones), and it opens.
        const QString files =
            QDir(owngames::filesFolder(app().saveDataDir(), back.id)).filePath("index.html");
        QVERIFY(QFile::exists(files));
        QTest::qWait(300);
        QVERIFY(QFile::exists(files));
        QVERIFY(owngames::filesPresent(back, app().saveDataDir()));
        // The record is used up: removed again without keeping, then added, the game is new.
        state()->removeAddedGame(back.id, false);
        addFolder(moved, [this] { state()->showAddGameDialog(); });
        QVERIFY(state()->addedGames.first().id != id);
    }

    // "Recently added" in the library's sort: the player's games, the newest first, then the catalog.
    void theSortByRecentlyAddedPutsTheNewestFirst() {
        app().clock.set(QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
        addFolder(folder("first", "First"), [this] { state()->showAddGameDialog(); });
        app().clock.set(QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC));
        addFolder(folder("second", "Second"), [this] { state()->showAddGameDialog(); });
        const QString first = state()->addedGames.at(0).id, second = state()->addedGames.at(1).id;
        app().find<QToolButton>(QStringLiteral("libraryButton"))->click();
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = app().window->findChild<QMenu*>(QStringLiteral("libraryMenu"))) &&
                    menu->isVisible());
        QAction* added = menu->findChild<QAction*>(QStringLiteral("sort_added"));
        QVERIFY(added);
        QCOMPARE(added->text(), AppLocale::t(QStringLiteral("sortAdded")));
        added->trigger();
        menu->close();
        QCOMPARE(state()->librarySort, QStringLiteral("added"));
        const auto ids = [this] {
            QStringList list;
            for (const Game& game : grid()->gameModel()->games())
                list.append(game.id);
            return list;
        };
        QTRY_COMPARE(ids().mid(0, 3), (QStringList{second, first, gameCatalog().first().id}));
    }

    // The list is read before the settings: a recent added game is in the strip after a restart.
    void aRecentAddedGameIsInTheStripAfterARestart() {
        QTemporaryDir root;
        TestApp::Options options;
        options.root = root.path();
        m_app.reset();
        m_app = std::make_unique<TestApp>(options);
        app().start();
        addFolder(folder("recent", "Recent One"), [this] { state()->showAddGameDialog(); });
        const QString id = state()->addedGames.first().id;
        state()->addToRecent(id);
        state()->saveSettings();
        m_app.reset();
        m_app = std::make_unique<TestApp>(options);
        app().start();
        QTRY_VERIFY(app().find<QWidget>(QStringLiteral("recentItem_") + id));
        // A rename shows in the strip at once.
        owngames::AddedGame renamed = state()->addedGames.first();
        renamed.name = QStringLiteral("Renamed");
        state()->replaceAddedGame(renamed);
        QTRY_COMPARE(app().find<QToolButton>(QStringLiteral("recentItem_") + id)->text(),
                     QStringLiteral("Renamed"));
    }

    // An import whose list is damaged is refused as a whole: the games and the store stay as they were.
    void anImportWithADamagedListChangesNothing() {
        addFolder(folder("kept", "Kept"), [this] { state()->showAddGameDialog(); });
        const QList<owngames::AddedGame> before = state()->addedGames;
        const std::optional<QString> storedBefore = state()->store()->getString(owngames::kStoreKey);
        Json document = Json::object();
        document["addedGames"] =
            "[{\"id\":\"own-abcd\",\"name\":\"X\",\"kind\":\"folder\",\"source\":\"/x\","
            "\"page\":\"../../outside.html\",\"category\":\"mygames\",\"icon\":\"tile\"}]";
        document["soundEnabled"] = false;
        std::optional<QString> answer = QStringLiteral("not run");
        bool done = false;
        startTask([](HomePageState* s, Json d, std::optional<QString>* out, bool* flag) -> QCoro::Task<> {
            *out = co_await s->applyData(std::move(d));
            *flag = true;
        }(state(), document, &answer, &done));
        QTRY_VERIFY(done);
        QVERIFY(answer);
        QVERIFY2(answer->contains(QStringLiteral("addedGames")), qPrintable(*answer));
        QCOMPARE(state()->addedGames, before);
        QCOMPARE(state()->store()->getString(owngames::kStoreKey), storedBefore);
        QVERIFY(state()->soundEnabled);
    }

    // A stored list that cannot be read is set aside, not written over by the next game added.
    void anUnreadableStoredListIsSetAside() {
        QTemporaryDir root;
        TestApp::Options options;
        options.root = root.path();
        m_app = std::make_unique<TestApp>(options);
        app().start();
        state()->store()->setText(owngames::kStoreKey, QByteArray("[{\"id\":\"broken\""));
        m_app.reset();
        m_app = std::make_unique<TestApp>(options);
        app().start();
        QVERIFY(state()->addedGames.isEmpty());
        QFile aside(QDir(app().saveDataDir()).filePath("addedGames.unreadable.json"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), QByteArray("[{\"id\":\"broken\""));
    }
};

QTEST_MAIN(TestAddedGames)
#include "test_added_games.moc"
