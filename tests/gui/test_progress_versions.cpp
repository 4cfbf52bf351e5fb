// The progress history of each game: the versions kept before an import, a reset and a clear, the
// one kept at the first change of a day, restoring one, the game's page that lists them, and a
// damaged stored history.

#include "common/alert_dialog.h"
#include "common/detached_task.h"
#include "progress/progress_versions.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "support/shown_texts.h"
#include "support/test_app.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <qcoro/qcorotask.h>

using progress::Reason;

namespace {

QDateTime at(int day, int hour) {
    return QDateTime(QDate(2024, 5, day), QTime(hour, 0));
}

QString dumped(const Json& json) {
    return QString::fromStdString(json.dump());
}

Json storageOf(const char* level) {
    return Json{{"level", level}};
}

// The stored history as a new store over the same file reads it.
std::optional<progress::VersionHistory> storedHistory(TestApp& app, QString* error) {
    if (!app.store->flush(5000)) return std::nullopt;
    auto reopened = PreferencesStore::open(app.store->path());
    const auto text = reopened ? reopened->getString(progress::kStoreKey) : std::nullopt;
    if (!text) {
        *error = QStringLiteral("no stored versions");
        return std::nullopt;
    }
    return progress::VersionHistory::fromStoreText(text->toUtf8(), error);
}

QString storageText(const progress::KeptVersion* version) {
    return version ? QString::fromUtf8(version->storage().toByteArray()) : QStringLiteral("<none>");
}

} // namespace

class TestProgressVersions : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> m_app;
    TestApp& app() { return *m_app; }
    HomePageState& state() { return *m_app->state; }

    void setStorage(const char* game, const Json& storage) {
        state().changeLocalStorageCache()[game] = storage;
        state().saveLocalStorageCache();
    }
    bool restore(const QString& game, int index) {
        bool done = false;
        bool finished = false;
        startTask([](HomePageState* s, QString id, int i, bool* out, bool* end) -> QCoro::Task<> {
            *out = co_await progress::restoreVersion(*s, id, i);
            *end = true;
        }(&state(), game, index, &done, &finished));
        [&] { QTRY_VERIFY(finished); }();
        return done;
    }
    AlertDialog* waitForDialog(const char* name) {
        AlertDialog* dialog = nullptr;
        [&] {
            QTRY_VERIFY((dialog = app().find<AlertDialog>(QString::fromLatin1(name))) && dialog->isVisible());
        }();
        return dialog;
    }

private Q_SLOTS:
    void init() {
        AppLocale::currentLanguage = QStringLiteral("zh");
        m_app = std::make_unique<TestApp>();
        app().clock.set(at(20, 18));
        app().store->setString(progress::kMachineKey, QStringLiteral("书房"));
        app().start();
    }
    void cleanup() {
        m_app.reset();
        AppLocale::currentLanguage = QStringLiteral("zh");
    }

    // Each operation that replaces a game's progress keeps the progress it replaces first, in the
    // store too, and the versions outlive the operation itself (an import and a reset clear the
    // store); the other games keep no version they do not need.
    void operationsKeepTheProgressTheyReplace_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("reason");
        QTest::newRow("import") << "import" << int(Reason::BeforeImport);
        QTest::newRow("reset") << "reset" << int(Reason::BeforeReset);
        QTest::newRow("clear") << "clear" << int(Reason::BeforeClear);
    }
    void operationsKeepTheProgressTheyReplace() {
        QFETCH(QString, operation);
        QFETCH(int, reason);
        setStorage("game_40", storageOf("9"));
        state().playHistory.add(
            {"game_40", at(19, 10).toSecsSinceEpoch(), at(19, 11).toSecsSinceEpoch(), 3000});
        app().clock.set(at(20, 19));
        if (operation == "import") {
            std::optional<QString> failure = QStringLiteral("not run");
            Json document = Json::object();
            document["localStorageCache"]["game_40"] = storageOf("1");
            // A file from another machine carrying its history changes nothing here.
            document["progressVersions"] = std::string("mosslight-progress-versions 1\n");
            document["machineName"] = std::string("elsewhere");
            startTask([](HomePageState* s, Json d, std::optional<QString>* out) -> QCoro::Task<> {
                *out = co_await s->applyData(std::move(d));
            }(&state(), document, &failure));
            QTRY_VERIFY(!failure);
            QCOMPARE(dumped(state().localStorageCache().at("game_40")), dumped(storageOf("1")));
        } else if (operation == "reset") {
            startTask(state().resetAllData());
            QTRY_VERIFY(state().localStorageCache().empty());
        } else {
            state().clearGameProgress("game_40");
        }
        QTRY_COMPARE(progress::versionsOf(state(), "game_40").size(), 1);
        const progress::Version kept = progress::versionsOf(state(), "game_40").front();
        QCOMPARE(int(kept.reason), reason);
        QCOMPARE(kept.machine, QStringLiteral("书房"));
        // The storage was last changed at the end of the game's last session.
        QCOMPARE(kept.savedAt, at(19, 11).toSecsSinceEpoch());
        QCOMPARE(kept.bytes, qint64(dumped(storageOf("9")).size()));
        QString error;
        const auto stored = storedHistory(app(), &error);
        QVERIFY2(stored, qPrintable(error));
        QCOMPARE(storageText(stored->at("game_40", 0)), dumped(storageOf("9")));
        QVERIFY(progress::versionsOf(state(), "game_3").isEmpty());
        // The machine's name stays this machine's.
        QCOMPARE(progress::thisMachine(state()), QStringLiteral("书房"));
    }

    // Save files carry neither the versions nor the machine's name.
    void saveFilesLeaveTheHistoryOut() {
        setStorage("game_40", storageOf("9"));
        progress::keepCurrent(state(), "game_40", Reason::BeforeClear);
        QVERIFY(app().store->contains(progress::kStoreKey));
        Json document;
        startTask([](HomePageState* s, Json* out) -> QCoro::Task<> {
            *out = co_await s->collectAllData();
        }(&state(), &document));
        QTRY_VERIFY(document.is_object() && document.contains("localStorageCache"));
        QVERIFY(!document.contains("progressVersions"));
        QVERIFY(!document.contains("machineName"));
    }

    // The first change of a day keeps the storage the game ended the last day with, once a day.
    void dailyVersionOncePerDay() {
        const std::string game = "game_40";
        // A first storage has no earlier one to keep.
        QVERIFY(state().takeCollectedStorage(game, storageOf("1")));
        QVERIFY(progress::versionsOf(state(), "game_40").isEmpty());
        app().clock.set(at(21, 9));
        QVERIFY(state().takeCollectedStorage(game, storageOf("2")));
        QVERIFY(state().takeCollectedStorage(game, storageOf("3")));
        auto versions = progress::versionsOf(state(), "game_40");
        QCOMPARE(versions.size(), 1);
        QVERIFY(versions.front().reason == Reason::Daily);
        QCOMPARE(storageText(progress::history(state()).at("game_40", 0)), dumped(storageOf("1")));
        // Later that day: nothing more; the next day: the state the day before ended with.
        app().clock.set(at(21, 23));
        QVERIFY(state().takeCollectedStorage(game, storageOf("4")));
        QCOMPARE(progress::versionsOf(state(), "game_40").size(), 1);
        app().clock.set(at(22, 8));
        QVERIFY(state().takeCollectedStorage(game, storageOf("5")));
        versions = progress::versionsOf(state(), "game_40");
        QCOMPARE(versions.size(), 2);
        QCOMPARE(storageText(progress::history(state()).at("game_40", 0)), dumped(storageOf("4")));
        // A day whose first state the newest version holds already keeps no later state of that day.
        progress::keepCurrent(state(), "game_40", Reason::BeforeClear);
        QCOMPARE(progress::versionsOf(state(), "game_40").size(), 3);
        app().clock.set(at(23, 8));
        QVERIFY(state().takeCollectedStorage(game, storageOf("6")));
        QVERIFY(state().takeCollectedStorage(game, storageOf("7")));
        QCOMPARE(progress::versionsOf(state(), "game_40").size(), 3);
        // Another game has a day of its own.
        QVERIFY(state().takeCollectedStorage("game_3", storageOf("a")));
        QVERIFY(state().takeCollectedStorage("game_3", storageOf("b")));
        QCOMPARE(progress::versionsOf(state(), "game_3").size(), 1);
    }

    // Ten per game and the size cap through the controller, and in the store.
    void tenAtMostAndTheCap() {
        for (int i = 0; i < 12; ++i)
            progress::keepVersion(state(), "game_40", storageOf(QByteArray::number(i).constData()), 1000 + i,
                                  QStringLiteral("desk"), Reason::Replaced);
        QCOMPARE(progress::versionsOf(state(), "game_40").size(), 10);
        QCOMPARE(progress::versionsOf(state(), "game_40").front().savedAt, qint64(1011));
        QCOMPARE(progress::history(state()).cap(), qint64(20 * 1024 * 1024));
        progress::history(state()).setCap(progress::history(state()).bytes() / 2);
        progress::keepVersion(state(), "game_3", storageOf("x"), 5000, QStringLiteral("desk"),
                              Reason::Replaced);
        const int left = progress::versionsOf(state(), "game_40").size();
        QVERIFY(left < 10 && left > 0);
        QCOMPARE(progress::versionsOf(state(), "game_40").back().savedAt, qint64(1011 - left + 1));
        QString error;
        const auto stored = storedHistory(app(), &error);
        QVERIFY2(stored, qPrintable(error));
        QCOMPARE(int(stored->size()), left + 1);
        QVERIFY(stored->bytes() <= progress::history(state()).cap());
    }

    // A restore puts the version back, in the copy and the store, and keeps what it replaced.
    void restorePutsTheVersionBackAndKeepsTheCurrent() {
        setStorage("game_40", storageOf("3"));
        progress::keepVersion(state(), "game_40", storageOf("1"), 100, QStringLiteral("laptop"),
                              Reason::Replaced);
        setStorage("game_40", storageOf("7"));
        QVERIFY(!restore("game_40", 1));
        QVERIFY(restore("game_40", 0));
        QCOMPARE(dumped(state().localStorageCache().at("game_40")), dumped(storageOf("1")));
        const auto versions = progress::versionsOf(state(), "game_40");
        QCOMPARE(versions.size(), 2);
        QVERIFY(versions.front().reason == Reason::BeforeRestore);
        QCOMPARE(storageText(progress::history(state()).at("game_40", 0)), dumped(storageOf("7")));
        QVERIFY(app().store->flush(5000));
        const Json stored = Json::parse(app().store->getString("localStorageCache")->toStdString());
        QCOMPARE(dumped(stored.at("game_40")), dumped(storageOf("1")));
        // And back again: the version kept before the restore.
        QVERIFY(restore("game_40", 0));
        QCOMPARE(dumped(state().localStorageCache().at("game_40")), dumped(storageOf("7")));
    }

    // The game's page lists the versions with date, machine and reason; "恢复" asks first, from the
    // keyboard too; the list then shows the version kept before the restore.
    void pageListsAndRestoresAfterAsking() {
        setStorage("game_40", storageOf("5"));
        progress::keepVersion(state(), "game_40", storageOf("22"), at(18, 21).toSecsSinceEpoch(),
                              QStringLiteral("laptop"), Reason::Replaced);
        state().showGamePage("game_40");
        AlertDialog* page = waitForDialog("gamePageDialog");
        auto* line = page->findChild<QLabel*>(QStringLiteral("gamePageVersionText0"));
        QVERIFY(line);
        QCOMPARE(line->text(), QStringLiteral("2024-05-18 21:00 · laptop · 被同步替换"));
        auto* button = page->findChild<QPushButton*>(QStringLiteral("gamePageVersionRestore0"));
        QCOMPARE(button->text(), QStringLiteral("恢复"));
        QCOMPARE(button->accessibleName(),
                 QStringLiteral("恢复 2024-05-18 21:00 的进度（laptop，被同步替换）"));
        QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("gamePageVersionRestore1")));
        // Asked, and cancelled: nothing changes.
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        AlertDialog* ask = waitForDialog("restoreVersionDialog");
        ask->findChild<QPushButton*>(QStringLiteral("restoreVersionCancel"))->click();
        QTRY_VERIFY(!app().find<AlertDialog>(QStringLiteral("restoreVersionDialog")));
        QCOMPARE(dumped(state().localStorageCache().at("game_40")), dumped(storageOf("5")));
        QTest::keyClick(button, Qt::Key_Space);
        ask = waitForDialog("restoreVersionDialog");
        ask->findChild<QPushButton*>(QStringLiteral("restoreVersionConfirm"))->click();
        QTRY_COMPARE(dumped(state().localStorageCache().at("game_40")), dumped(storageOf("22")));
        QTRY_VERIFY(page->findChild<QPushButton*>(QStringLiteral("gamePageVersionRestore1")));
        QTRY_COMPARE(page->findChild<QLabel*>(QStringLiteral("gamePageVersionText0"))->text(),
                     QStringLiteral("2024-05-20 18:00 · 书房 · 恢复前"));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("gamePageProgressSize"))->text(),
                 QStringLiteral("14 B"));
        // Clearing from the page keeps one more, listed at once.
        page->findChild<QPushButton*>(QStringLiteral("gamePageClearProgress"))->click();
        waitForDialog("clearProgressDialog")
            ->findChild<QPushButton*>(QStringLiteral("clearProgressConfirm"))
            ->click();
        QTRY_VERIFY(page->findChild<QPushButton*>(QStringLiteral("gamePageVersionRestore2")));
    }

    void pageInEnglish() {
        AppLocale::currentLanguage = QStringLiteral("en");
        state().showGamePage("game_3");
        AlertDialog* page = waitForDialog("gamePageDialog");
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("gamePageNoVersions"))->text(),
                 QStringLiteral("None yet"));
        page->done(0);
        QTRY_VERIFY(!app().find<AlertDialog>(QStringLiteral("gamePageDialog")));
        progress::keepVersion(state(), "game_3", storageOf("2"), at(18, 21).toSecsSinceEpoch(),
                              QStringLiteral("laptop"), Reason::BeforeImport);
        state().showGamePage("game_3");
        page = waitForDialog("gamePageDialog");
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("gamePageVersionText0"))->text(),
                 QStringLiteral("2024-05-18 21:00 · laptop · Before import"));
        QCOMPARE(notEnglish(page), QStringList());
        page->findChild<QPushButton*>(QStringLiteral("gamePageVersionRestore0"))->click();
        AlertDialog* ask = waitForDialog("restoreVersionDialog");
        QCOMPARE(notEnglish(ask), QStringList());
    }

    // The stored history is read on a worker after the first frame, with no use of it, and holds
    // what was kept in the earlier run.
    void storedHistoryIsReadAfterTheFirstFrame() {
        m_app.reset();
        QTemporaryDir folder;
        {
            TestApp first(TestApp::Options{.root = folder.path()});
            first.start();
            progress::keepVersion(*first.state, "game_40", storageOf("4"), 77, QStringLiteral("laptop"),
                                  Reason::Replaced);
            QVERIFY(first.store->flush(5000));
        }
        m_app = std::make_unique<TestApp>(TestApp::Options{.root = folder.path()});
        app().start();
        QTRY_VERIFY(state().progressVersions);
        const auto versions = progress::versionsOf(state(), "game_40");
        QCOMPARE(versions.size(), 1);
        QCOMPARE(versions.front().machine, QStringLiteral("laptop"));
        QCOMPARE(versions.front().savedAt, qint64(77));
    }

    // A damaged stored history is set aside in a file before new versions are written over it, and
    // the player is told where; when even that fails, the store keeps it through a reset.
    void damagedHistoryLosesNothing_data() {
        QTest::addColumn<bool>("setAsideFails");
        QTest::newRow("set aside") << false;
        QTest::newRow("left in the store") << true;
    }
    void damagedHistoryLosesNothing() {
        QFETCH(bool, setAsideFails);
        const QString damaged = QStringLiteral("mosslight-progress-versions 1\ngame_40\t1\t2\n");
        m_app.reset();
        QTemporaryDir folder;
        {
            TestApp first(TestApp::Options{.root = folder.path()});
            first.store->setString(progress::kStoreKey, damaged);
            QVERIFY(first.store->flush(5000));
        }
        m_app = std::make_unique<TestApp>(TestApp::Options{.root = folder.path()});
        app().clock.set(at(20, 18));
        const QString aside =
            app().saveDataDir() +
            QStringLiteral("/progress-versions-damaged-%1.txt").arg(at(20, 18).toSecsSinceEpoch());
        if (setAsideFails) QVERIFY(QDir().mkpath(aside)); // a folder where the file would go
        app().start();
        setStorage("game_40", storageOf("9"));
        state().clearGameProgress("game_40");
        QTRY_VERIFY(app().find<QLabel>(QStringLiteral("notice")) &&
                    app().find<QLabel>(QStringLiteral("notice"))->isVisible());
        const QString notice = app().find<QLabel>(QStringLiteral("notice"))->text();
        // The version of this run is there either way.
        QCOMPARE(progress::versionsOf(state(), "game_40").size(), 1);
        if (!setAsideFails) {
            QCOMPARE(notice, AppLocale::t(QStringLiteral("versionsDamagedKept")).arg(aside));
            QFile file(aside);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(file.readAll()), damaged);
            QString error;
            const auto stored = storedHistory(app(), &error);
            QVERIFY2(stored, qPrintable(error));
            QCOMPARE(storageText(stored->at("game_40", 0)), dumped(storageOf("9")));
        } else {
            QCOMPARE(notice, AppLocale::t(QStringLiteral("versionsDamagedLeft")));
            QVERIFY(app().store->flush(5000));
            QCOMPARE(app().store->getString(progress::kStoreKey), std::optional<QString>(damaged));
            startTask(state().resetAllData());
            QTRY_VERIFY(app().store->pendingBatches() == 0 && !app().store->contains("localStorageCache"));
            QCOMPARE(app().store->getString(progress::kStoreKey), std::optional<QString>(damaged));
        }
    }
};

QTEST_MAIN(TestProgressVersions)
#include "test_progress_versions.moc"
