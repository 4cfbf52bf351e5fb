/*
 * Drives saving, resetting and loading of user data mostly as a user would, through the data
 * manager dialog, its questions and a file chooser, then compares the preferences store with the
 * fields of the running state. A test usually fills the app with data, queues a path for the
 * chooser, clicks, and waits for the notice that ends the work, since saving and loading go on
 * after the click. Some tests skip the dialog and hand a document straight to the import. Refused
 * imports are checked for leaving store, fields and files as they were. Each test gets its own
 * TestApp, made in init and dropped in cleanup.
 */
#include "common/json_object.h"
#include "progress/progress_versions.h"
#include "savedata/data_import.h"
#include "savedata/save_codec.h"
#include "savedata/save_data_progress.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "support/refuse_writes.h"
#include "support/shown_texts.h"
#include "support/test_app.h"

#include "common/alert_dialog.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

namespace {

// A hidden or absent notice reads as an empty string, so tests can poll for a text and also check
// that nothing is shown.
QString noticeText(const TestApp& app) {
    auto* notice = app.find<QLabel>("notice");
    return notice && notice->isVisible() ? notice->text() : QString();
}

// A failed check returns from this helper only: the test is marked as failed, but its caller goes
// on without the file.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so callers compare with content that is not empty,
// or with a prefix.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Json jsonOf(const char* text) {
    return Json::parse(text);
}

// Comparing the dumped text lets a failing QCOMPARE print both sides.
QString dumped(const Json& value) {
    return QString::fromStdString(value.dump());
}

// A store and fields as a user who has played for a while has them.
void fillWithUserData(TestApp& app) {
    HomePageState& s = *app.state;
    s.soundEnabled = false;
    s.theme = "ocean";
    s.exitMode = 1;
    s.iconFrameStyle = "monet";
    s.mobileToolsOffset = {20.0, 140.5};
    // The long file URL is there for the export, which shortens it: after a round trip the key is
    // "7_index.html", while "best" stays as it is.
    s.changeLocalStorageCache() =
        Json{{"7", {{"file:///C:/Old/games/games/gamemore/7/index.html", "lv3"}, {"best", "120"}}}};
    s.changeGameNotes() = jsonOf(R"({"7":"boss needs fire"})");
    s.deniedExternalRequests = TextSet{"url:https://ads.example"};
    s.recentGameIds = {"7", "3"};
    QVERIFY(s.saveSettings());
    // These keys go straight into the store, past the fields, so the round trip also covers values
    // that saveSettings did not write here.
    app.store->setStringList("favorites", {"7", "12"});
    app.store->setInt("launchCount", 9);
    app.store->setString("uiState", R"({"category":"puzzle"})");
    // The last number is the active time, which can be less than the span between start and end:
    // 3000 of 3600 here, 800 of 900 below. activeTotal adds these up to the 3800 checked later.
    s.playHistory.add({"7", 1714550000, 1714553600, 3000});
    s.playHistory.add({"3", 1714560000, 1714560900, 800});
    s.savePlayHistory();
}

// Answers the file dialog that is open with `path`, as a user does: types it into the name field
// and presses the dialog's button.
void answerFileDialog(const QString& path) {
    QFileDialog* dialog = nullptr;
    // The dialog may open some time after the click, so the search over all top-level windows is
    // repeated until a visible file dialog turns up or the wait times out.
    QTRY_VERIFY([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if ((dialog = qobject_cast<QFileDialog*>(widget)) && dialog->isVisible()) return true;
        return false;
    }());
    // "fileNameEdit" and "buttonBox" are object names inside Qt's own widget dialog. A native
    // system dialog has no such children, so this helper works only with the Qt one.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->selectAll();
    name->setText(path); // typed or pasted: the dialog sees the text change
    // The dialog's button takes the typed name once the dialog has looked at it.
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    QPushButton* confirm = buttons->button(
        dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open);
    QTRY_VERIFY(confirm && confirm->isEnabled());
    // The helper returns before this click happens. Callers have to wait for a result, such as the
    // notice, before they look at the file or the state.
    QTimer::singleShot(0, confirm, &QPushButton::click); // from the event loop, as a user's click arrives
}

} // namespace

class TestDataManager : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> m_app;

    // Valid only from init to cleanup; a test that replaces m_app must not keep references from
    // before.
    TestApp& app() { return *m_app; }

    AlertDialog* openManager() {
        app().state->showDataManagerDialog();
        AlertDialog* dialog = nullptr;
        // QTRY_VERIFY contains a bare return, which does not compile in a function that returns a
        // pointer, hence the void lambda. After a timeout the failure is recorded and whatever was
        // last found is returned, which may be null.
        [&] {
            QTRY_VERIFY((dialog = app().find<AlertDialog>("dataManagerDialog")) && dialog->isVisible());
        }();
        return dialog;
    }

    // Finds a widget by object name and type and waits until it is visible. The type defaults to a
    // push button, since most callers click the result at once.
    template <class T = QPushButton> T* waitFor(const QString& name) {
        T* widget = nullptr;
        [&] { QTRY_VERIFY((widget = app().find<T>(name)) && widget->isVisible()); }();
        return widget;
    }

    // Load from the dialog: confirm the warning, pick `path`.
    void loadThroughDialog(const QString& path) {
        openManager();
        // The answer must be queued before the warning is confirmed, because the chooser is asked
        // as a consequence of that click. The function returns while the load may still be
        // running, so callers wait for its notice.
        app().fileChooser.answers.push_back(path);
        waitFor("dataManagerLoad")->click();
        waitFor("loadConfirmDialogConfirm")->click();
    }

private Q_SLOTS:
    void init() {
        // Set before the app is built, and again for every test, so a test that switched to
        // English does not affect the next one.
        AppLocale::currentLanguage = "zh";
        m_app = std::make_unique<TestApp>();
        app().start();
    }
    void cleanup() { m_app.reset(); }

    void dialogShowsTheExportModesAndReopensObfuscated() {
        auto* settings = new QDialog(app().window);
        settings->show();
        // Opening the manager from another dialog closes that dialog, which the next line waits
        // for.
        app().state->showDataManagerDialog(settings);
        QTRY_VERIFY(!settings->isVisible());
        AlertDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = app().find<AlertDialog>("dataManagerDialog")) && dialog->isVisible());
        QCOMPARE(dialog->findChild<QLabel*>("alertTitle")->text(), QString("数据管理器"));
        auto* plain = app().find<QAbstractButton>("dataManagerPlainTile");
        auto* obfuscated = app().find<QAbstractButton>("dataManagerObfuscatedTile");
        QVERIFY(obfuscated->isChecked() && !plain->isChecked());
        QCOMPARE(plain->accessibleName(), QString("明文导出"));
        QTest::mouseClick(plain, Qt::LeftButton);
        QVERIFY(plain->isChecked() && !obfuscated->isChecked());
        // No custom background: no check box.
        QVERIFY(!app().find<QCheckBox>("dataManagerIncludeBackground"));
        QStringList buttons;
        // Hidden buttons are skipped, so the list holds just what a user sees, in the order in
        // which the children were added.
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->isVisible()) buttons << button->text().trimmed();
        QCOMPARE(buttons, QStringList({"关闭", "重置", AppLocale::t("load"), "保存"}));
        QCOMPARE(waitFor("dataManagerLoad")->text(), AppLocale::t("load"));
        waitFor("dataManagerClose")->click();
        QTRY_VERIFY(!app().find<AlertDialog>("dataManagerDialog"));

        // Plain was chosen before closing. The choice is not remembered: the new dialog starts
        // with the other tile again.
        openManager();
        QVERIFY(app().find<QAbstractButton>("dataManagerObfuscatedTile")->isChecked());
        // A click beside the dialog closes it.
        QTest::mouseClick(app().find<AlertDialog>("dataManagerDialog"), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(!app().find<AlertDialog>("dataManagerDialog"));
    }

    void exportResetImportBringsEverythingBack_data() {
        QTest::addColumn<bool>("obfuscated");
        QTest::newRow("plain") << false;
        QTest::newRow("obfuscated") << true;
    }

    void exportResetImportBringsEverythingBack() {
        QFETCH(bool, obfuscated);
        fillWithUserData(app());
        // Taken before the first export, as the reference that the store is compared with after
        // the import.
        QStringList keys = app().store->keys();
        std::map<QString, PreferencesStore::Value> before;
        for (const QString& key : keys)
            before[key] = *app().store->get(key);

        const QString file = QDir(app().root()).filePath("export.mox");
        openManager();
        // The other mode is preselected, so only the plain run needs a click.
        if (!obfuscated)
            QTest::mouseClick(app().find<QAbstractButton>("dataManagerPlainTile"), Qt::LeftButton);
        app().fileChooser.answers.push_back(file);
        waitFor("dataManagerSave")->click();
        QTRY_COMPARE(noticeText(app()),
                     obfuscated ? QString("数据保存成功（已混淆）") : QString("数据保存成功（明文）"));
        QCOMPARE(app().fileChooser.requests.last().title, QString("保存数据存档"));
        // The name carries the test app's own clock in milliseconds, so it can be predicted
        // exactly.
        QCOMPARE(app().fileChooser.requests.last().suggestedName,
                 QString("game_data_%1.mox").arg(app().clock.now().toMSecsSinceEpoch()));
        const QByteArray content = readFile(file);
        // The tag at the start tells the two formats apart: MOX0 for plain, MOX2 for the other.
        // The note from the test data must be readable in the plain file and nowhere in the other
        // one.
        QVERIFY(content.startsWith(obfuscated ? "MOX2|" : "MOX0|"));
        QCOMPARE(obfuscated, !content.contains("boss needs fire"));

        // Saving leaves the manager open, so its reset button can be used without opening it
        // again.
        waitFor("dataManagerReset")->click();
        waitFor("resetConfirmDialogConfirm")->click();
        QTRY_COMPARE(noticeText(app()), AppLocale::t("dataResetSuccess"));
        QVERIFY(!app().find<AlertDialog>("dataManagerDialog") ||
                !app().find<AlertDialog>("dataManagerDialog")->isVisible());
        // Nothing is left but the progress history, which holds each game's progress from before.
        QCOMPARE(app().store->keys(), QStringList{progress::kStoreKey});
        // The reset first records the progress it is about to remove: one version for game 7,
        // marked with the reason BeforeReset.
        QCOMPARE(progress::versionsOf(*app().state, "7").size(), 1);
        QVERIFY(progress::versionsOf(*app().state, "7").front().reason == progress::Reason::BeforeReset);
        QVERIFY(app().state->localStorageCache().empty() && app().state->gameNotes().empty());
        QVERIFY(app().state->deniedExternalRequests.isEmpty() && app().state->favorites.isEmpty());
        QCOMPARE(app().state->exitMode, qint64(1)); // still in effect until the next start
        QVERIFY(app().state->playHistory.isEmpty());

        loadThroughDialog(file);
        QTRY_COMPARE(noticeText(app()), QString("数据加载成功，部分设置将在重启后生效"));
        // Every key comes back as it was, apart from the storage keys the export shortens.
        for (const auto& [key, value] : before) {
            if (key != "localStorageCache") QVERIFY2(app().store->get(key) == value, qPrintable(key));
        }
        // The import does not remove the progress history written by the reset, so the store now
        // holds the old keys plus that one. Both lists are sorted because order is not the point
        // here.
        QStringList after = app().store->keys();
        after.sort();
        keys.append(progress::kStoreKey);
        keys.sort();
        QCOMPARE(after, keys);
        QCOMPARE(dumped(app().state->localStorageCache()),
                 dumped(jsonOf(R"({"7":{"7_index.html":"lv3","best":"120"}})")));
        QCOMPARE(dumped(app().state->gameNotes()), dumped(jsonOf(R"({"7":"boss needs fire"})")));
        QCOMPARE(app().state->deniedExternalRequests, TextSet{"url:https://ads.example"});
        QCOMPARE(app().state->theme, QString("ocean"));
        QCOMPARE(app().state->playHistory.activeTotal(), qint64(3800));

        // The same file again, after one more session here: that session stays, and what the file
        // brings is held already, so nothing counts twice.
        app().state->playHistory.add({"12", 1714600000, 1714600100, 100});
        app().find<QLabel>("notice")->hide(); // the notice of the first load must not answer for the second
        loadThroughDialog(file);
        QTRY_COMPARE(noticeText(app()), QString("数据加载成功，部分设置将在重启后生效"));
        QCOMPARE(app().state->playHistory.sessions().size(), std::size_t(3));
        QCOMPARE(app().state->playHistory.activeTotal(), qint64(3900));
        // The history has to agree in both places, so pending writes are given up to 5 s to finish
        // before the stored text is parsed and compared with the running one.
        QVERIFY(app().store->flush(5000));
        QString error;
        const auto stored = history::PlayHistory::fromStoreText(
            app().store->getString(history::kStoreKey).value_or(QString()).toUtf8(), &error);
        QVERIFY2(stored, qPrintable(error));
        QCOMPARE(stored->sessions().size(), std::size_t(3));
        QVERIFY(stored->sessions() == app().state->playHistory.sessions());
    }

    // A session that ends while the import waits for its commit to reach the disk is kept beside
    // the sessions the document brings, in the running history and in the store.
    void sessionEndingDuringImportIsKept() {
        fillWithUserData(app());
        // The session ends where the window's events run: between the import's steps, of which a
        // document of many members takes several.
        Json document =
            Json::parse(R"({"exitMode":0,"playHistory":{"sessions":[["9",1714570000,1714570600,500]]}})");
        // The number of members is what makes the import pause and report progress. With a short
        // document the callback might see nothing but 100.
        for (int i = 0; i < 40000; ++i)
            document["kept" + std::to_string(i)] = i;
        bool ended = false;
        auto task = applyDocument(*app().state, std::move(document), [&](int percent) {
            // The left side is tested first, so a report of 100 neither adds a session nor sets
            // the flag. The first report below 100 sets it and goes on, and later ones return. If
            // only 100 is ever reported, ended stays false and the check below fails.
            if (percent == 100 || std::exchange(ended, true)) return;
            app().state->playHistory.add({"12", 1714600000, 1714600100, 100});
            app().state->savePlayHistory();
        });
        // applyDocument returns an optional error text, so an empty result means success. waitFor
        // keeps the event loop running until the task is done.
        QVERIFY(!QCoro::waitFor(task));
        QVERIFY(ended);
        // Two sessions from the test data, one from the document and one that ended during the
        // import.
        QCOMPARE(app().state->playHistory.sessions().size(), std::size_t(4));
        QVERIFY(app().store->flush(5000));
        const auto stored = history::PlayHistory::fromStoreText(
            app().store->getString(history::kStoreKey).value_or(QString()).toUtf8(), nullptr);
        QVERIFY(stored && stored->sessions() == app().state->playHistory.sessions());
    }

    // A history member that does not fit refuses the whole import: the running history, the store
    // and everything else stay as they were.
    void damagedHistoryMemberChangesNothing() {
        fillWithUserData(app());
        const auto storedBefore = app().store->getString(history::kStoreKey);
        const auto failure = [&] {
            // The session ends at 2 but starts at 5, which is refused. The exitMode beside it is
            // valid and must still not be taken over: the store keeps 1, not the document's 0.
            auto task = app().state->applyData(
                Json::parse(R"({"exitMode":0,"playHistory":{"sessions":[["7",5,2,0]]}})"));
            return QCoro::waitFor(task);
        }();
        QVERIFY(failure && failure->contains("playHistory"));
        QCOMPARE(app().state->playHistory.sessions().size(), std::size_t(2));
        QCOMPARE(app().store->getString(history::kStoreKey), storedBefore);
        QCOMPARE(app().store->getInt("exitMode"), std::optional<qint64>(1));
    }

    // A document as years of play leave it, large in every direction: the store and the fields then
    // hold exactly what it says, the store's keys in the document's order.
    // Export, reset and import as a user runs them: through the real file dialog.
    void exportAndImportThroughTheRealFileDialog() {
        // make_unique would build the new app before the assignment destroys the old one.
        // Resetting first keeps two apps from being alive at once.
        m_app.reset();
        TestApp::Options options;
        options.realFileChooser = true;
        m_app = std::make_unique<TestApp>(options);
        app().start();
        fillWithUserData(app());
        const QString file = QDir(app().root()).filePath("through_the_dialog.mox");

        openManager();
        waitFor("dataManagerSave")->click();
        answerFileDialog(file);
        QTRY_COMPARE(noticeText(app()), QString("数据保存成功（已混淆）"));
        QVERIFY(readFile(file).startsWith("MOX2|"));

        waitFor("dataManagerReset")->click();
        waitFor("resetConfirmDialogConfirm")->click();
        QTRY_COMPARE(noticeText(app()), AppLocale::t("dataResetSuccess"));
        QVERIFY(app().state->gameNotes().empty());

        // The reset has closed the manager, so it is opened again before loading.
        openManager();
        waitFor("dataManagerLoad")->click();
        waitFor("loadConfirmDialogConfirm")->click();
        answerFileDialog(file);
        QTRY_COMPARE(noticeText(app()), QString("数据加载成功，部分设置将在重启后生效"));
        QCOMPARE(app().state->theme, QString("ocean"));
        QCOMPARE(dumped(app().state->gameNotes()), dumped(jsonOf(R"({"7":"boss needs fire"})")));
    }

    void largeDocumentImportsAsWritten() {
        constexpr int kMembers = 20000;
        JsonObjectBuilder document;
        document["theme"] = "ocean";
        std::map<QString, PreferencesStore::Value> expected;
        QStringList order;
        // The members take turns between text, integer, fraction and string list, so each stored
        // type occurs 5000 times: 0 gives "text 0", 1 gives 1000003, 2 gives 2.5 and 3 gives ["a",
        // "3"].
        for (int i = 0; i < kMembers; ++i) {
            const QString key = QStringLiteral("extra%1").arg(i);
            Json& member = document[key.toStdString()];
            switch (i % 4) {
            case 0:
                member = "text " + std::to_string(i);
                expected[key] = QStringLiteral("text %1").arg(i);
                break;
            case 1:
                // Widened before multiplying: at i = 19997 the product is 19997059991, more than
                // an int can hold.
                member = qint64(i) * 1000003;
                expected[key] = qint64(i) * 1000003;
                break;
            case 2:
                member = i + 0.5;
                expected[key] = i + 0.5;
                break;
            default:
                member = Json::array({"a", std::to_string(i)});
                expected[key] = QStringList{"a", QString::number(i)};
            }
            order.append(key);
        }
        JsonObjectBuilder storage;
        for (int i = 0; i < kMembers; ++i)
            storage["slot" + std::to_string(i)] = "save " + std::to_string(i);
        const Json savedStorage = storage.take();
        document["localStorageCache"] = Json{{"7", savedStorage}};
        // One single value of two million characters, beside the many small ones.
        const std::string note(2'000'000, 'n');
        document["gameNotes"] = Json{{"7", note}};
        const QString file = QDir(app().root()).filePath("large.mox");
        writeFile(file, encryptData(QString::fromStdString(document.take().dump())).toUtf8());

        loadThroughDialog(file);
        // A document of this size may take longer than the usual wait, so this one may last up to
        // a minute.
        QTRY_COMPARE_WITH_TIMEOUT(noticeText(app()), QString("数据加载成功，部分设置将在重启后生效"), 60000);
        for (const auto& [key, value] : expected)
            QVERIFY2(app().store->get(key) == value, qPrintable(key));
        QStringList stored = app().store->keys();
        // The import also stores the theme, the caches and other settings. Only the extra keys are
        // compared for order, and they are not sorted, because the store must keep the order of
        // the document.
        stored.removeIf([](const QString& key) { return !key.startsWith("extra"); });
        QCOMPARE(stored, order);
        QCOMPARE(app().state->theme, QString("ocean"));
        QCOMPARE(dumped(app().state->localStorageCache().at("7")), dumped(savedStorage));
        QCOMPARE(app().state->gameNotes().at("7").get<std::string>().size(), note.size());
        // The stored text is {"7":"…"}: six characters before the note and two after it, so
        // 2000008 in all.
        QCOMPARE(app().store->getString("gameNotes")->size(), qsizetype(note.size() + 8));
    }

    void documentOfWrongKindChangesNothing() {
        fillWithUserData(app());
        const QStringList keys = app().store->keys();
        const auto cache = app().state->localStorageCache();
        const QString file = QDir(app().root()).filePath("bad.mox");
        // Only exitMode is wrong, a string where a number belongs, and it comes last. The valid
        // theme and cache before it must not be applied either, and the notice has to name the
        // member at fault.
        writeFile(
            file,
            encryptPlain(R"({"theme":"dark","localStorageCache":{"9":{"a":1}},"exitMode":"0"})").toUtf8());

        loadThroughDialog(file);
        QTRY_VERIFY(noticeText(app()).startsWith("加载失败: "));
        QVERIFY(noticeText(app()).contains("exitMode"));
        QCOMPARE(app().store->keys(), keys);
        QCOMPARE(app().store->getString("theme"), std::optional<QString>("ocean"));
        QCOMPARE(app().state->theme, QString("ocean"));
        QCOMPARE(dumped(app().state->localStorageCache()), dumped(cache));
    }

    void loadRefusesBadFiles_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("notice");
        QTest::newRow("blanks only") << QByteArray(" \n\t\r\n ") << "文件内容为空";
        QTest::newRow("damaged") << QByteArray("MOX2|a8088b72|not*base64") << AppLocale::t("fileCorrupted");
        // Valid JSON without a tag counts as a corrupted file. With the tag, content that is not
        // an object is reported as invalid JSON, as the next two rows show.
        QTest::newRow("bare JSON") << QByteArray("{\"theme\":\"dark\"}") << AppLocale::t("fileCorrupted");
        QTest::newRow("JSON array") << QByteArray("MOX0|[1,2]") << AppLocale::t("invalidJsonFormat");
        QTest::newRow("tag alone") << QByteArray("MOX0|") << AppLocale::t("invalidJsonFormat");
        // The byte 0xFF never occurs in UTF-8, so reading the text fails before any JSON is
        // parsed.
        QTest::newRow("not UTF-8") << QByteArray("MOX0|{\"a\":\"\xff\"}") << AppLocale::t("readFailed");
        QTest::newRow("missing") << QByteArray() << AppLocale::t("fileNotFound");
    }

    void loadRefusesBadFiles() {
        QFETCH(QByteArray, content);
        QFETCH(QString, notice);
        app().store->setString("theme", "dark");
        const QStringList keys = app().store->keys();
        const QString file = QDir(app().root()).filePath("x.mox");
        // Empty content stands for a file that is not there. This is why the row for an empty file
        // uses blanks and not zero bytes.
        if (!content.isEmpty()) writeFile(file, content);
        loadThroughDialog(file);
        QTRY_COMPARE(noticeText(app()), notice);
        QCOMPARE(app().store->keys(), keys);
        QCOMPARE(app().store->getString("theme"), std::optional<QString>("dark"));
    }

    // In English the dialog, its questions, the file choosers and the notices are English.
    void englishThroughout() {
        AppLocale::currentLanguage = "en";
        app().state->appLanguage = "en";
        // The check box for the picture appears only when a background is set. The file itself is
        // never written, as this test does not tick the box.
        app().state->customBackgroundPath = QDir(app().root()).filePath("picture.png");
        AlertDialog* dialog = openManager();
        QVERIFY(app().find<QCheckBox>("dataManagerIncludeBackground"));
        QCOMPARE(notEnglish(dialog), QStringList());
        waitFor("dataManagerReset")->click();
        QCOMPARE(notEnglish(waitFor<AlertDialog>("resetConfirmDialog")), QStringList());
        waitFor("resetConfirmDialogCancel")->click();
        // The question has to be gone before the manager beneath it is used again.
        QTRY_VERIFY(!app().find<AlertDialog>("resetConfirmDialog"));

        app().fileChooser.answers.push_back(QDir(app().root()).filePath("export.mox"));
        waitFor("dataManagerSave")->click();
        QTRY_COMPARE(noticeText(app()), QString("Data saved (obfuscated)"));
        QCOMPARE(app().fileChooser.requests.last().title, QString("Save Data File"));
        QCOMPARE(app().fileChooser.requests.last().filters, QStringList{"Mosslight save files (*.mox)"});

        const QString empty = QDir(app().root()).filePath("empty.mox");
        // A lone line break counts as empty, so the load ends in a notice that can be checked for
        // its English text.
        writeFile(empty, "\n");
        app().fileChooser.answers.push_back(empty);
        waitFor("dataManagerLoad")->click();
        QCOMPARE(notEnglish(waitFor<AlertDialog>("loadConfirmDialog")), QStringList());
        waitFor("loadConfirmDialogConfirm")->click();
        QTRY_COMPARE(noticeText(app()), QString("The file is empty"));
        QCOMPARE(app().fileChooser.requests.last().title, QString("Choose Data File"));
    }

    void cancelledQuestionPicksNoFile() {
        openManager();
        waitFor("dataManagerLoad")->click();
        waitFor("loadConfirmDialogCancel")->click();
        QTRY_VERIFY(!app().find<AlertDialog>("loadConfirmDialog"));
        // The warning comes before the file chooser: once it is cancelled, the chooser must not
        // have been asked at all.
        QVERIFY(app().fileChooser.requests.isEmpty());
        // Cancelling the save dialog writes nothing and says nothing.
        waitFor("dataManagerSave")->click();
        // No answer was queued, so the chooser records the request and returns as if the user had
        // cancelled.
        QTRY_COMPARE(app().fileChooser.requests.size(), 1);
        QVERIFY(noticeText(app()).isEmpty());
    }

    void importTakesOverSomeSettingsAtOnceAndOthersAtRestart_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("language");
        QTest::newRow("no theme, no language") << R"({"exitMode":1})"
                                               << "cool"
                                               << "zh";
        // Theme and language are taken over only if they are known: "ocean" and "en" are, while
        // "neon" and "fr" in the next row leave "cool" and "zh" in place.
        QTest::newRow("known theme, English") << R"({"exitMode":1,"theme":"ocean","appLanguage":"en"})"
                                              << "ocean"
                                              << "en";
        QTest::newRow("unknown theme, unknown language")
            << R"({"exitMode":1,"theme":"neon","appLanguage":"fr"})"
            << "cool"
            << "zh";
    }

    void importTakesOverSomeSettingsAtOnceAndOthersAtRestart() {
        QFETCH(QString, document);
        QFETCH(QString, theme);
        QFETCH(QString, language);
        app().state->theme = "cool";
        // Differs from the 1 in every document, so it shows if the import changes the running
        // mode.
        app().state->exitMode = 0;
        const auto failure = [&] {
            auto task = app().state->applyData(Json::parse(document.toStdString()));
            return QCoro::waitFor(task);
        }();
        QVERIFY(!failure);
        QCOMPARE(app().state->theme, theme);
        // The store gets the theme that is in effect, even when the document has none or names an
        // unknown one; the language below is handled alike.
        QCOMPARE(app().store->getString("theme"), std::optional<QString>(theme));
        QCOMPARE(app().state->appLanguage, language);
        QCOMPARE(AppLocale::currentLanguage, language);
        QCOMPARE(app().store->getString("appLanguage"), std::optional<QString>(language));
        // Exit mode: stored for the next start, the running one stays.
        QCOMPARE(app().store->getInt("exitMode"), std::optional<qint64>(1));
        QCOMPARE(app().state->exitMode, qint64(0));
        AppLocale::currentLanguage = "zh";
    }

    void backgroundPictureComesBackIntoItsFolder() {
        const QString picture = QDir(app().root()).filePath("home/sky.png");
        // The length is given explicitly: eight bytes of PNG signature and five of "-sky-" make
        // 13. No image is needed, since the test compares only bytes.
        writeFile(picture, QByteArray("\x89PNG\r\n\x1a\n-sky-", 13));
        app().state->customBackgroundPath = picture;
        const QString file = QDir(app().root()).filePath("with-picture.mox");
        openManager();
        waitFor<QCheckBox>("dataManagerIncludeBackground")->click();
        QVERIFY(app().state->includeBackgroundInExport);
        app().fileChooser.answers.push_back(file);
        waitFor("dataManagerSave")->click();
        QTRY_VERIFY(!noticeText(app()).isEmpty());
        waitFor("dataManagerClose")->click();
        // With the original gone, the picture can only come back out of the save file.
        QVERIFY(QFile::remove(picture));

        loadThroughDialog(file);
        QTRY_COMPARE(noticeText(app()), QString("数据加载成功，部分设置将在重启后生效"));
        // The picture returns to the backgrounds folder, not to the home folder it came from, so
        // both the field and the store must hold the new path.
        const QString restored = QDir(app().saveDataDir()).filePath("backgrounds/sky.png");
        QCOMPARE(readFile(restored), QByteArray("\x89PNG\r\n\x1a\n-sky-", 13));
        QCOMPARE(app().state->customBackgroundPath, std::optional<QString>(restored));
        QCOMPARE(app().store->getString("customBackgroundPath"), std::optional<QString>(restored));
    }

    void pictureNameCannotLeaveTheBackgroundsFolder() {
        const QString file = QDir(app().root()).filePath("evil.mox");
        // Only the last part of the name is used: "../../home/.profile" becomes
        // backgrounds/.profile, and the file holds the decoded bytes "hi". The import as a whole
        // still succeeds.
        writeFile(
            file,
            encryptData(R"({"_customBackgroundData":"aGk=","_customBackgroundName":"../../home/.profile"})")
                .toUtf8());
        loadThroughDialog(file);
        QTRY_COMPARE(noticeText(app()), QString("数据加载成功，部分设置将在重启后生效"));
        QCOMPARE(readFile(QDir(app().saveDataDir()).filePath("backgrounds/.profile")), QByteArray("hi"));
        QVERIFY(!QFile::exists(QDir(app().root()).filePath("home/.profile")));
    }

    // The picture of a refused import does not replace the file of its name: it is written beside
    // its place and moved in only once the store has taken the import.
    void refusedImportLeavesTheBackgroundsFolderAlone() {
        const QString folder = QDir(app().saveDataDir()).filePath("backgrounds");
        QVERIFY(QDir().mkpath(folder));
        writeFile(QDir(folder).filePath("sky.png"), "old sky");
        // Makes the store fail on this key, so the import is refused although its document is well
        // formed.
        refuseWritesOf(app().store->path(), "soundEnabled");
        std::optional<QString> failure;
        bool done = false;
        Json document = Json::object();
        document["_customBackgroundData"] = "bmV3IHNreQ==";
        document["_customBackgroundName"] = "sky.png";
        // The lambda object is gone at the end of this statement, while the coroutine may still be
        // waiting. Everything is therefore passed as parameters, which live in the coroutine's own
        // frame; captures would dangle. The locals behind the pointers stay valid because the test
        // waits for done.
        [](HomePageState* s, Json d, std::optional<QString>* out, bool* finished) -> QCoro::Task<> {
            *out = co_await s->applyData(std::move(d));
            *finished = true;
        }(app().state, document, &failure, &done);
        QTRY_VERIFY(done);
        QVERIFY(failure);
        QCOMPARE(readFile(QDir(folder).filePath("sky.png")), QByteArray("old sky"));
        // Hidden files are listed too, so a leftover temporary file with a leading dot would also
        // fail the check.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"sky.png"});
        QVERIFY(!app().state->customBackgroundPath);
    }

    void unwritableTargetIsReported() {
        openManager();
        // The export does not create missing folders: the write fails and the user is told through
        // the notice.
        app().fileChooser.answers.push_back(QDir(app().root()).filePath("no/such/folder/x.mox"));
        waitFor("dataManagerSave")->click();
        QTRY_COMPARE(noticeText(app()), QString("保存失败：存储权限不足或目录不可写"));
    }

    // Long save-file work: no notice in its first half second, then the notice with the share done;
    // it goes with the work unless the final notice replaced it, and never shows once the dialog
    // that started the work is gone.
    void progressNoticeOfLongWork() {
        bool dialogOpen = true;
        {
            SaveDataProgress progress(app().state, QStringLiteral("正在导入存档…"),
                                      [&] { return dialogOpen; });
            // Still within the first half second, so nothing may show yet. The next check then
            // waits for the notice to appear.
            QTest::qWait(300);
            QCOMPARE(noticeText(app()), QString());
            QTRY_COMPARE(noticeText(app()), QStringLiteral("正在导入存档…"));
            progress.setPercent(40);
            QCOMPARE(noticeText(app()), QStringLiteral("正在导入存档… 40%"));
        }
        // The progress object went out of scope just before, and its destructor must have removed
        // the notice at once, as this check does not wait.
        QCOMPARE(noticeText(app()), QString());
        {
            SaveDataProgress progress(app().state, QStringLiteral("正在导出数据…"),
                                      [&] { return dialogOpen; });
            QTRY_COMPARE(noticeText(app()), QStringLiteral("正在导出数据…"));
            // Takes the place of the progress notice while the work is still running, so the
            // destructor must recognise that the shown text is no longer its own and leave it.
            app().state->showSnackBar(QStringLiteral("数据保存成功"));
        }
        QCOMPARE(noticeText(app()), QStringLiteral("数据保存成功"));
        dialogOpen = false;
        {
            SaveDataProgress progress(app().state, QStringLiteral("正在加载数据…"),
                                      [&] { return dialogOpen; });
            // Long enough for the delay to have passed, so it is the closed dialog that keeps the
            // notice away.
            QTest::qWait(800);
            progress.setPercent(50);
            // The earlier success notice may still be visible, so the test asks only that the
            // loading text is not shown.
            QVERIFY(!noticeText(app()).startsWith(QStringLiteral("正在加载数据")));
        }
    }
};

// Supplies a main that creates the application and runs every test slot. The class is declared in
// a .cpp, so the generated moc code has to be included after it.
QTEST_MAIN(TestDataManager)
#include "test_data_manager.moc"
