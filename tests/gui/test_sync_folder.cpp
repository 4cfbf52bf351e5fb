// The sync folder as the running program uses it: two homes (each a program over its own HOME,
// started one after the other) sharing one folder converge; a change both made keeps the loser in
// the game's progress history with a notice; files that must not be taken are left alone; the
// folder's watcher brings another machine's file in by itself; the settings row.

#include "progress/progress_versions.h"
#include "savedata/save_codec.h"
#include "settings/preferences_store.h"
#include "settings/settings_dialog.h"
#include "shell/home_controller.h"
#include "support/test_app.h"
#include "sync/sync_folder.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <qcoro/qcorotask.h>

using namespace syncfolder;

namespace {

const QString kGame = QStringLiteral("game_40");
const QString kOther = QStringLiteral("game_41");

QDateTime at(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(1'800'000'000 + seconds, Qt::UTC);
}

// One machine: a program over its own HOME, started again over the same files when asked.
struct Home {
    QString root;
    QString machine;
    std::unique_ptr<TestApp> app;

    HomePageState& state() { return *app->state; }
    // Starts the program at `seconds`; with `folder` it is turned to the folder once it runs.
    void start(qint64 seconds, const QString& folder = {}) {
        app.reset();
        TestApp::Options options;
        options.root = root;
        app = std::make_unique<TestApp>(options);
        app->clock.set(at(seconds));
        app->store->setString(progress::kMachineKey, machine);
        app->start();
        if (!folder.isEmpty()) {
            QSignalSpy read(app->state, &HomePageState::syncStatusChanged);
            app->state->setSyncFolder(folder);
            QTRY_VERIFY(read.count() > 0);
        }
    }
    void stop() { app.reset(); }
    // A game's progress as a collection takes it.
    void play(const QString& gameId, const Json& storage, qint64 seconds) {
        app->clock.set(at(seconds));
        QVERIFY(state().takeCollectedStorage(gameId.toStdString(), storage));
        state().saveLocalStorageCache();
    }
    Json storageOf(const QString& gameId) {
        const Json& cache = state().localStorageCache();
        const auto it = cache.find(gameId.toStdString());
        return it == cache.end() ? Json() : *it;
    }
    void writeNow() { QTRY_VERIFY(QCoro::waitFor(state().writeSyncFile())); }
    void readNow() {
        QSignalSpy read(app->state, &HomePageState::syncStatusChanged);
        state().scheduleSyncRead();
        QTRY_VERIFY(read.count() > 0);
    }
    QString notice() {
        auto* label = app->find<QLabel>(QStringLiteral("notice"));
        return label && label->isVisible() ? label->text() : QString();
    }
};

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray plainFile(const Json& document) {
    const std::string text = document.dump();
    return encodeSaveFile(QByteArrayView(text.data(), qsizetype(text.size())), false);
}

} // namespace

class TestSyncFolder : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString folder() const { return m_dir.filePath(QStringLiteral("Sync")); }
    Home home(const QString& machine) { return Home{m_dir.filePath(machine), machine, nullptr}; }

private Q_SLOTS:
    void init() {
        QVERIFY(m_dir.isValid());
        QDir(folder()).removeRecursively();
        QVERIFY(QDir().mkpath(folder()));
        QDir(m_dir.filePath("alpha")).removeRecursively();
        QDir(m_dir.filePath("beta")).removeRecursively();
    }

    // Progress made on A appears on B; B's own progress, and the progress it made later on A's,
    // survive and come back to A; favourites and play history are joined once; B's look stays B's.
    void twoHomesConverge() {
        Home a = home("alpha");
        a.start(1000, folder());
        a.play(kGame, {{"level", "3"}}, 1000);
        a.state().favorites.insert(kGame);
        a.state().saveFavorites();
        a.state().playHistory.add({kGame, 1'800'000'000, 1'800'000'600, 500});
        a.state().savePlayHistory();
        a.state().theme = QStringLiteral("dark");
        a.state().saveSettings();
        a.writeNow();
        a.stop();
        QVERIFY(QFile::exists(QDir(folder()).filePath("alpha.mox")));

        Home b = home("beta");
        b.start(2000);
        b.play(kOther, {{"coins", 9}}, 2000);
        QSignalSpy read(b.app->state, &HomePageState::syncStatusChanged);
        b.state().setSyncFolder(folder());
        QTRY_VERIFY(b.storageOf(kGame) == Json({{"level", "3"}}));
        QVERIFY(b.storageOf(kOther) == Json({{"coins", 9}}));
        QVERIFY(b.state().favorites.contains(kGame));
        QCOMPARE(int(b.state().playHistory.sessions().size()), 1);
        QCOMPARE(b.state().theme, QStringLiteral("default"));
        QVERIFY(b.notice().isEmpty() || !b.notice().contains("alpha"));
        QVERIFY(b.state().syncStatusText().contains("alpha"));
        // B plays on from A's level.
        b.play(kGame, {{"level", "4"}}, 2500);
        b.writeNow();
        b.stop();

        a.start(3000); // the folder is kept: read at start
        QTRY_VERIFY(a.storageOf(kOther) == Json({{"coins", 9}}));
        QTRY_VERIFY(a.storageOf(kGame) == Json({{"level", "4"}}));
        // Made on A's own progress: no conflict, no notice; A's level 3 is kept before the merge.
        QVERIFY(!a.notice().contains("beta"));
        QCOMPARE(int(a.state().playHistory.sessions().size()), 1);
        QCOMPARE(a.state().theme, QStringLiteral("dark"));
        // The store holds what the merge brought: a restart has it too.
        a.start(3100);
        QVERIFY(a.storageOf(kGame) == Json({{"level", "4"}}));
        QCOMPARE(a.state().progressStamps.value(kGame).machine, QStringLiteral("beta"));
    }

    // Both changed the same game since they last saw each other: the newer wins on both machines
    // and the loser is kept restorable, with a notice naming the game and the other machine.
    void aConcurrentChangeKeepsTheLoser_data() {
        QTest::addColumn<qint64>("alphaAt");
        QTest::addColumn<bool>("betaWins");
        QTest::newRow("the other machine's is newer") << qint64(2000) << true;
        QTest::newRow("ours is newer") << qint64(3000) << false;
    }
    void aConcurrentChangeKeepsTheLoser() {
        QFETCH(qint64, alphaAt);
        QFETCH(bool, betaWins);
        Home a = home("alpha");
        a.start(1000, folder());
        a.play(kGame, {{"level", "3"}}, 1000);
        a.writeNow();
        a.stop();
        Home b = home("beta");
        b.start(1500, folder());
        QTRY_VERIFY(b.storageOf(kGame) == Json({{"level", "3"}}));
        b.play(kGame, {{"level", "beta"}}, 2500);
        b.writeNow();
        b.stop();

        // A played on its own level 3 meanwhile, without seeing B's change.
        a.app = std::make_unique<TestApp>(TestApp::Options{{}, true, a.root});
        a.app->clock.set(at(alphaAt));
        a.app->store->setString(progress::kMachineKey, "alpha");
        {
            // As the collection leaves the store; the program starts over it and reads the folder.
            Stamp mine = Stamp{at(1000).toMSecsSinceEpoch(), "alpha", {}, 0, {}}.next(
                at(alphaAt).toMSecsSinceEpoch(), "alpha");
            Stamps stamps;
            stamps.insert(kGame, mine);
            a.app->store->setString(kStampsKey, encodeStamps(stamps));
            a.app->store->setString(
                "localStorageCache",
                QString::fromStdString(Json{{kGame.toStdString(), {{"level", "alpha"}}}}.dump()));
        }
        a.app->start();
        const Json winner = betaWins ? Json({{"level", "beta"}}) : Json({{"level", "alpha"}});
        const QString name = findGameById(kGame)->displayName();
        QTRY_VERIFY(a.notice().contains(name) && a.notice().contains("beta"));
        QVERIFY(a.storageOf(kGame) == winner);
        const QList<progress::Version> versions = progress::versionsOf(a.state(), kGame);
        QVERIFY(!versions.isEmpty());
        QCOMPARE(versions.first().reason, progress::Reason::Replaced);
        QCOMPARE(versions.first().machine, betaWins ? QString("alpha") : QString("beta"));
        QCOMPARE(versions.first().savedAt,
                 betaWins ? at(alphaAt).toSecsSinceEpoch() : at(2500).toSecsSinceEpoch());
        a.writeNow();
        a.stop();

        // B comes to the same winner.
        b.start(4000);
        QTRY_VERIFY(b.storageOf(kGame) == winner);
    }

    // Files that must not be taken: each is left alone with a line in the log, and nothing changes.
    void filesThatMustNotBeTakenChangeNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("status");
        QTest::newRow("cut short mid-write")
            << "alpha.mox" << 0 << "^\\[Sync\\] Skipped .*alpha.mox - the document does not parse whole"
            << "";
        QTest::newRow("a conflict copy") << "alpha.sync-conflict-20270104-120000-ABCDEFG.mox" << 1
                                         << "^\\[Sync\\] Conflict copy left alone"
                                         << "alpha.sync-conflict";
        QTest::newRow("a newer program's file")
            << "alpha.mox" << 2 << "^\\[Sync\\] Skipped .*written by a newer program"
            << "9.9.9";
        QTest::newRow("garbage") << "alpha.mox" << 3 << "^\\[Sync\\] Skipped .*alpha.mox - no save file"
                                 << "";
        QTest::newRow("a save file of the user's own")
            << "alpha.mox" << 4 << "^\\[Sync\\] Skipped .*without the sync header"
            << "";
    }
    void filesThatMustNotBeTakenChangeNothing() {
        QFETCH(QString, name);
        QFETCH(int, damage);
        QFETCH(QString, logged);
        QFETCH(QString, status);
        // A real file of alpha's, with progress B does not have.
        Home a = home("alpha");
        a.start(1000, folder());
        a.play(kGame, {{"level", "3"}}, 1000);
        a.state().favorites.insert(kGame);
        a.state().saveFavorites();
        a.writeNow();
        a.stop();
        const QString written = QDir(folder()).filePath("alpha.mox");
        QByteArray bytes = readAll(written);
        QVERIFY(!bytes.isEmpty());
        QFile::remove(written);
        if (damage == 0) bytes.chop(bytes.size() / 3);
        if (damage == 2) {
            Json document = Json::parse(decodeSaveFile(bytes)->toStdString());
            document[kHeaderMember]["format"] = kFormat + 1;
            document[kHeaderMember]["version"] = "9.9.9";
            bytes = plainFile(document);
        }
        if (damage == 3) bytes = QByteArray("\x89PNG\r\n\x1a\n garbage that is no save file");
        if (damage == 4) {
            Json document = Json::parse(decodeSaveFile(bytes)->toStdString());
            document.erase(kHeaderMember);
            bytes = plainFile(document);
        }

        Home b = home("beta");
        b.start(2000, folder());
        b.play(kOther, {{"coins", 9}}, 2000);
        const Json before = b.state().localStorageCache();
        const QString stampsBefore = encodeStamps(b.state().progressStamps);
        const QStringList favoritesBefore = b.state().favorites.toList();
        writeFile(QDir(folder()).filePath(name), bytes);
        QTest::ignoreMessage(damage == 1 ? QtDebugMsg : QtWarningMsg, QRegularExpression(logged));
        b.readNow();
        QVERIFY(b.state().localStorageCache() == before);
        QCOMPARE(encodeStamps(b.state().progressStamps), stampsBefore);
        QCOMPARE(b.state().favorites.toList(), favoritesBefore);
        QVERIFY(!b.state().syncState.machines.contains("alpha"));
        if (!status.isEmpty())
            QVERIFY2(b.state().syncStatusText().contains(status), qPrintable(b.state().syncStatusText()));
        // The file in the folder is as it was: nothing but our own file is ever written.
        QCOMPARE(readAll(QDir(folder()).filePath(name)), bytes);
        // Read again, it is not reported again.
        b.readNow();
    }

    // A conflict copy is merged only when the user says so, asked once.
    void aConflictCopyIsMergedOnlyWhenAsked_data() {
        QTest::addColumn<bool>("merge");
        QTest::newRow("merged") << true;
        QTest::newRow("left alone") << false;
    }
    void aConflictCopyIsMergedOnlyWhenAsked() {
        QFETCH(bool, merge);
        Home a = home("alpha");
        a.start(1000, folder());
        a.play(kGame, {{"level", "3"}}, 1000);
        a.writeNow();
        a.stop();
        const QString copy = QDir(folder()).filePath("alpha.sync-conflict-20270104-120000-ABCDEFG.mox");
        QVERIFY(QFile::rename(QDir(folder()).filePath("alpha.mox"), copy));

        Home b = home("beta");
        b.start(2000, folder());
        QPushButton* answer = nullptr;
        const QString button = merge ? QStringLiteral("syncConflictCopyDialogConfirm")
                                     : QStringLiteral("syncConflictCopyDialogCancel");
        QTRY_VERIFY((answer = b.app->find<QPushButton>(button)) && answer->isVisible());
        QVERIFY(b.storageOf(kGame).is_null());
        answer->click();
        if (merge) {
            QTRY_VERIFY(b.storageOf(kGame) == Json({{"level", "3"}}));
            QVERIFY(!b.state().syncStatusText().contains("sync-conflict"));
        } else {
            QTRY_VERIFY(!b.app->find<QPushButton>(button) || !b.app->find<QPushButton>(button)->isVisible());
            b.readNow();
            QVERIFY(b.storageOf(kGame).is_null());
            QVERIFY(b.state().syncStatusText().contains("sync-conflict"));
        }
        // Asked once: a later read does not ask again, and the copy itself is as it was.
        b.readNow();
        QVERIFY(!b.app->find<QPushButton>(button) || !b.app->find<QPushButton>(button)->isVisible());
        QVERIFY(QFile::exists(copy));
    }

    // Another machine's file arriving in the folder (a sync tool's rename into place) is merged
    // without anything else happening: the folder's watcher sees it.
    void theWatcherBringsAnArrivingFileIn() {
        Home a = home("alpha");
        a.start(1000, folder());
        a.play(kGame, {{"level", "7"}}, 1000);
        a.writeNow();
        a.stop();
        const QString arrived = QDir(folder()).filePath("alpha.mox");
        const QByteArray bytes = readAll(arrived);
        QFile::remove(arrived);

        Home b = home("beta");
        b.start(2000, folder());
        QVERIFY(b.storageOf(kGame).is_null());
        QVERIFY(writeAtomically(arrived, bytes).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(b.storageOf(kGame) == Json({{"level", "7"}}), 15000);
    }

    // The settings row: chosen through the file chooser, shown with its status, turned off again;
    // the file stays in the folder.
    void theSettingsRowTurnsTheSyncOnAndOff() {
        Home b = home("beta");
        b.start(1000);
        b.app->fileChooser.answers.push_back(folder());
        b.app->find<QToolButton>(QStringLiteral("settingsButton"))->click();
        QPushButton* choose = nullptr;
        QTRY_VERIFY((choose = b.app->find<QPushButton>(QStringLiteral("syncChoose"))) && choose->isVisible());
        QCOMPARE(choose->accessibleName(), QStringLiteral("选择文件夹…"));
        auto* status = b.app->find<QLabel>(QStringLiteral("syncStatus"));
        QVERIFY(status->text().contains(QStringLiteral("未开启")));
        auto* off = b.app->find<QPushButton>(QStringLiteral("syncTurnOff"));
        QVERIFY(!off->isVisible());
        // From the keyboard.
        choose->setFocus();
        QTest::keyClick(choose, Qt::Key_Space);
        QTRY_COMPARE(b.state().syncFolder, QDir::cleanPath(folder()));
        QCOMPARE(b.app->store->getString(kFolderKey), QDir::cleanPath(folder()));
        const QString own = QDir(folder()).filePath("beta.mox");
        QTRY_VERIFY(QFile::exists(own));
        QTRY_VERIFY(off->isVisible());
        QVERIFY(b.app->find<QLabel>(QStringLiteral("syncFolderPath"))->text().contains("beta"));
        QTRY_VERIFY(status->text().contains(QStringLiteral("文件夹中还没有其他设备")));
        off->click();
        QVERIFY(b.state().syncFolder.isEmpty());
        QVERIFY(!b.app->store->getString(kFolderKey));
        QVERIFY(QFile::exists(own));
        QTRY_VERIFY(!off->isVisible());
    }
};

QTEST_MAIN(TestSyncFolder)
#include "test_sync_folder.moc"
