/*
 * Publishes version manifests on a local server, lets the launcher's controller check them, and
 * judges the outcome by the open dialogs, the notice, the settings store and the requests the
 * server recorded. A case sets server().published or calls publish() first, then awaits check(),
 * and only then looks for the dialog. What one check leaves behind steers the next: the version
 * already offered in this run, the ignored version and the ETag of the last manifest, so the order
 * of checks within a case matters. Expected warnings have to be announced before the check that
 * logs them.
 */
#include "common/alert_dialog.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/app_paths.h"
#include "shell/home_controller.h"
#include "support/manifest_fetch.h"
#include "support/manifest_server.h"
#include "support/test_app.h"
#include "support/update_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <qcoro/qcorotask.h>

namespace {

// Holds a version and nothing else, so the offer it leads to has neither a release note nor a
// download button. Cases that need a still newer version publish 1.2.1 or 1.3.0 themselves.
const QByteArray kNewer = R"({"version":"1.2.0"})";

// A missing label and a hidden one both give a null string, so comparing with QString() means "the
// user sees no notice", even if the hidden label still holds old text.
QString noticeText(const TestApp& app) {
    auto* notice = app.find<QLabel>("notice");
    return notice && notice->isVisible() ? notice->text() : QString();
}

// Runs the event loop until the coroutine has finished. The result says whether this very check
// made an offer, not whether a newer version exists: a second check for the same version returns
// false.
bool check(TestApp& app, bool conditional = true) {
    return QCoro::waitFor(app.state->checkForUpdates(conditional));
}

// Picks the dialog by type, so an open About or progress dialog is passed over. With no offer open
// the result is null; callers dereference it only after a check has made an offer.
UpdateDialog* updateDialog(const TestApp& app) {
    for (AlertDialog* dialog : AlertDialog::openDialogs()) {
        if (auto* update = qobject_cast<UpdateDialog*>(dialog)) return update;
    }
    Q_UNUSED(app);
    return nullptr;
}

// Counts instead of stopping at the first match, so a doubled offer shows as 2 where
// updateDialog() would hide it.
int openUpdateDialogs() {
    int n = 0;
    for (AlertDialog* dialog : AlertDialog::openDialogs())
        n += qobject_cast<UpdateDialog*>(dialog) != nullptr;
    return n;
}

// Covers one warning per call and has to run before the check. Qt Test also fails the case if the
// announced warning never comes, so this demands the message as well as tolerating it.
void expectCheckError() {
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Version check error: ")));
}

} // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> m_app;
    // Members are destroyed in reverse order, which would take the server away before the app;
    // cleanup() therefore resets both by hand, the app first.
    std::unique_ptr<ManifestServer> m_server;

    // Valid only between init() and cleanup(), which create and release the object behind it.
    TestApp& app() { return *m_app; }
    ManifestServer& server() { return *m_server; }

    // Closes whatever dialogs a case left open.
    void closeDialogs() {
        // Dismissing does not promise that a dialog has left the list by the next line, hence the
        // wait. On failure QTRY_VERIFY returns from this helper, not from the case that called it.
        for (AlertDialog* dialog : AlertDialog::openDialogs())
            dialog->done(AlertDialog::Dismissed);
        QTRY_VERIFY(AlertDialog::openDialogs().isEmpty());
    }

private Q_SLOTS:
    void init() {
        // The server has to listen before its URL can be handed to the app.
        m_server = std::make_unique<ManifestServer>();
        QVERIFY(m_server->isListening());
        m_app = std::make_unique<TestApp>();
        // Takes the whole set, changes one field and puts it back, so the other services TestApp
        // installed stay in use and no case asks a real update server.
        PlatformServices services = m_app->state->services();
        services.updateManifestUrl = m_server->url();
        m_app->state->setServices(services);
        m_app->window->show();
        // The cases assert isVisible() on child widgets, which is false as long as their window is
        // not shown.
        QVERIFY(QTest::qWaitForWindowExposed(m_app->window));
        // Shared by the whole process and so outliving each TestApp: it is set again before every
        // case because the expected texts are Chinese.
        AppLocale::currentLanguage = QStringLiteral("zh");
    }
    void cleanup() {
        // The app goes while the server still exists. The wait below keeps a leftover dialog from
        // being counted by openUpdateDialogs() in the next case.
        m_app.reset();
        m_server.reset();
        QTRY_VERIFY(AlertDialog::openDialogs().isEmpty());
    }

    void manifestDecidesTheOffer_data();
    void manifestDecidesTheOffer();
    void releaseNoteInTheUsersLanguageThenChinese();
    void downloadOpensTheWebPageAndKeepsTheDialog();
    void aDownloadThatIsNoWebAddressGetsNoButton();
    void sameVersionOfferedOncePerRun();
    void notAgainSurvivesARestartButANewerVersionIsOffered();
    void closingBesideTheDialogIgnoresNothing();
    void unchangedManifestCostsA304AndAboutAsksAfresh();
    void aVersionHeldBackByAnOpenDialogComesLater();
    void silentServerLeavesTheLauncherAsItWas();
    void tricklingServerEndsAtTheDeadline();
    void aChangedIgnoredVersionAsksWithoutTheEtag();
    void manualCheckReportsTheLatestVersion();
    void startUpChecksAndTheTimerRepeats();
    void localVersionFromTheAssets();
};

// The rows fall into three groups: offered, quietly not offered, and refused with a warning; no
// row is both offered and logged. The results fit a local version from 1.1.2 up to, but not
// including, 1.1.10.
void TestUpdateCheck::manifestDecidesTheOffer_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("logged");

    const QByteArray json = "application/json";
    // The one offered row with a description and downloads, so the note and the button are checked
    // for content here and for absence in the other offered rows.
    QTest::newRow("everything")
        << 200 << json
        << QByteArray(R"({"version":"1.2.0","description":{"zh":"新关卡"},)"
                      R"("downloads":{"windows":"https://dl.example/w","linux":"https://dl.example/l"}})")
        << true << false;
    QTest::newRow("version only") << 200 << json << kNewer << true << false;
    // Compared as text, "1.1.10" would sort before "1.1.2" because '1' comes before '2'; compared
    // by number, 10 is greater than 2 and the version is offered.
    QTest::newRow("numeric, not text comparison")
        << 200 << json << QByteArray(R"({"version":"1.1.10"})") << true << false;
    QTest::newRow("same version") << 200 << json << QByteArray(R"({"version":"1.1.2"})") << false << false;
    QTest::newRow("fourth place never decides")
        << 200 << json << QByteArray(R"({"version":"1.1.2.9"})") << false << false;
    QTest::newRow("older") << 200 << json << QByteArray(R"({"version":"1.0.9"})") << false << false;
    // A missing version is a quiet "nothing to offer", while a version that is present but
    // malformed, as in the next two rows, is logged as an error.
    QTest::newRow("no version") << 200 << json << QByteArray(R"({"description":{"zh":"x"}})") << false
                                << false;
    QTest::newRow("beta suffix") << 200 << json << QByteArray(R"({"version":"1.2.0-beta"})") << false << true;
    QTest::newRow("number version") << 200 << json << QByteArray(R"({"version":1.2})") << false << true;
    // The version alone would earn an offer, but a description or downloads field of the wrong
    // type refuses the whole manifest.
    QTest::newRow("text description")
        << 200 << json << QByteArray(R"({"version":"1.2.0","description":"new"})") << false << true;
    QTest::newRow("array downloads") << 200 << json << QByteArray(R"({"version":"1.2.0","downloads":["x"]})")
                                     << false << true;
    QTest::newRow("not an object") << 200 << json << QByteArray(R"(["1.2.0"])") << false << true;
    QTest::newRow("not JSON") << 200 << json << QByteArray("<html>maintenance</html>") << false << true;
    // The body is the one offered above; the charset in the header is enough to refuse it.
    QTest::newRow("unknown charset") << 200 << QByteArray("application/json; charset=klingon") << kNewer
                                     << false << true;
    QTest::newRow("Latin-1 text/plain still reads")
        << 200 << QByteArray("text/plain") << kNewer << true << false;
    // The body would be offered under status 200, so these two rows show that the status decides
    // first, and without a warning.
    QTest::newRow("not found") << 404 << json << kNewer << false << false;
    QTest::newRow("server error") << 500 << json << kNewer << false << false;
    // 70 * 1024 is 71680 filler bytes against a limit of 65536. The JSON is well formed and its
    // version newer, so size is the one reason left to refuse it.
    QByteArray huge = R"({"version":"1.2.0","pad":")" + QByteArray(70 * 1024, 'x') + "\"}";
    QTest::newRow("larger than 64 KiB") << 200 << json << huge << false << true;
}

void TestUpdateCheck::manifestDecidesTheOffer() {
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(bool, offered);
    QFETCH(bool, logged);
    server().published.status = status;
    server().published.contentType = contentType;
    server().published.body = body;
    // Both branches are strict: a refused manifest has to log, and every other answer, the 404 and
    // 500 included, must not.
    if (logged)
        expectCheckError();
    else
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Version check error")));

    QCOMPARE(check(app()), offered);
    // One request for one check, whatever the answer: an error status or a refused body leads to
    // no retry.
    QCOMPARE(server().requests.size(), 1);
    QCOMPARE(openUpdateDialogs(), offered ? 1 : 0);
    QCOMPARE(app().state->hasUpdate, offered);
    if (!offered) return;
    UpdateDialog* dialog = updateDialog(app());
    QVERIFY(dialog->isVisible());
    // Only the start of the text is compared because the offered rows carry both 1.2.0 and 1.1.10.
    QVERIFY(
        dialog->findChild<QLabel*>("updateDialogVersion")->text().startsWith(QStringLiteral("资源包 v1.")));
    auto* note = dialog->findChild<QLabel*>("updateDialogDescription");
    // The widget exists only if the manifest has the field, so the row's own bytes serve as the
    // expectation, here and for the download button.
    QCOMPARE(note != nullptr, body.contains("description"));
    if (note) QCOMPARE(note->text(), QStringLiteral("新关卡"));
    QCOMPARE(dialog->downloadButton() != nullptr, body.contains("downloads"));
    // The manifest lists a Windows and a Linux link; the expected one is the Linux link, so this
    // holds on a Linux build.
    if (dialog->downloadButton())
        QCOMPARE(dialog->downloadButton()->toolTip(), QStringLiteral("https://dl.example/l"));
    QVERIFY(!dialog->findChild<QCheckBox*>("updateDialogIgnore")->isChecked());
    // Confirming closes the dialog, and hasUpdate falls some time after the click, hence the wait.
    dialog->findChild<QPushButton*>("updateDialogConfirm")->click();
    QTRY_VERIFY(!app().state->hasUpdate);
}

void TestUpdateCheck::releaseNoteInTheUsersLanguageThenChinese() {
    app().state->appLanguage = QStringLiteral("en");
    server().publish(R"({"version":"1.2.0","description":{"zh":"新关卡","en":"New levels"}})");
    QVERIFY(check(app()));
    QCOMPARE(updateDialog(app())->findChild<QLabel*>("updateDialogDescription")->text(),
             QStringLiteral("New levels"));
    // An open offer holds back the next one, so it has to go before 1.3.0 can be offered.
    closeDialogs();

    // The user's language is still "en", but this manifest has no English note, so the Chinese one
    // is shown. The version must rise too, since 1.2.0 was already offered in this run.
    server().publish(R"({"version":"1.3.0","description":{"zh":"新关卡"}})");
    QVERIFY(check(app()));
    QCOMPARE(updateDialog(app())->findChild<QLabel*>("updateDialogDescription")->text(),
             QStringLiteral("新关卡"));
}

void TestUpdateCheck::downloadOpensTheWebPageAndKeepsTheDialog() {
    server().publish(R"({"version":"1.2.0","downloads":{"linux":"https://dl.example/mosslight-1.2.0"}})");
    QVERIFY(check(app()));
    UpdateDialog* dialog = updateDialog(app());
    dialog->downloadButton()->click();
    // Comparing the whole list shows that the click opened this address once and nothing else.
    QCOMPARE(app().urlOpener.opened, QList<QUrl>{QUrl("https://dl.example/mosslight-1.2.0")});
    QVERIFY(dialog->isVisible());
    QVERIFY(app().state->hasUpdate);

    // Nothing opened it: the user hears of it.
    app().urlOpener.result = false;
    // The same dialog is used again, so a failed opening must leave the button working. The notice
    // may come after the click, hence the wait.
    dialog->downloadButton()->click();
    QTRY_COMPARE(noticeText(app()), QStringLiteral("无法打开链接"));
}

void TestUpdateCheck::aDownloadThatIsNoWebAddressGetsNoButton() {
    server().publish(R"({"version":"1.2.0","downloads":{"linux":"file:///usr/bin/xterm"}})");
    // A link with an unsuitable scheme is logged and costs only the button; the version is still
    // offered. That differs from downloads of the wrong type, which refuse the whole manifest.
    expectCheckError();
    QVERIFY(check(app()));
    QVERIFY(!updateDialog(app())->downloadButton());
    QVERIFY(app().urlOpener.opened.isEmpty());
}

void TestUpdateCheck::sameVersionOfferedOncePerRun() {
    server().publish(kNewer);
    QVERIFY(check(app()));
    // While the dialog is open, another check opens no second one.
    QVERIFY(!check(app()));
    QCOMPARE(openUpdateDialogs(), 1);
    updateDialog(app())->findChild<QPushButton*>("updateDialogConfirm")->click();
    QTRY_VERIFY(!app().state->hasUpdate);
    // The dialog is gone now, so it is the memory of the offered version that makes this check
    // return false.
    QVERIFY(!check(app()));
    QCOMPARE(openUpdateDialogs(), 0);
    // Confirming with the box unticked silences the version for this run alone; nothing is
    // recorded as ignored.
    QCOMPARE(app().state->ignoredVersion, QString());
}

void TestUpdateCheck::notAgainSurvivesARestartButANewerVersionIsOffered() {
    server().publish(kNewer);
    QVERIFY(check(app()));
    UpdateDialog* dialog = updateDialog(app());
    dialog->findChild<QCheckBox*>("updateDialogIgnore")->click();
    dialog->findChild<QPushButton*>("updateDialogConfirm")->click();
    // Waits for the store, not for the field in memory, because the stored value is what a restart
    // reads.
    QTRY_COMPARE(app().store->getString("ignoredVersion"), std::optional<QString>("1.2.0"));

    // A new run: the fields start afresh and the settings are read from the store.
    app().state->ignoredVersion.clear();
    // Without this the check below would return false merely because 1.2.0 was offered earlier in
    // the run, and would prove nothing about the ignored version.
    app().state->latestVersion.clear();
    app().state->loadSettings();
    QCOMPARE(app().state->ignoredVersion, QStringLiteral("1.2.0"));
    QVERIFY(!check(app()));
    QCOMPARE(openUpdateDialogs(), 0);

    // Ignoring covers exactly 1.2.0, so even the next patch version is offered again.
    server().publish(R"({"version":"1.2.1"})");
    QVERIFY(check(app()));
}

void TestUpdateCheck::closingBesideTheDialogIgnoresNothing() {
    server().publish(kNewer);
    QVERIFY(check(app()));
    UpdateDialog* dialog = updateDialog(app());
    dialog->findChild<QCheckBox*>("updateDialogIgnore")->click();
    // The point lies in the corner of the dialog widget, beside its box. The tick made just before
    // must count only when the dialog is confirmed.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
    QTRY_VERIFY(!app().state->hasUpdate);
    QCOMPARE(app().state->ignoredVersion, QString());
    // An absent key and an empty value are both accepted; what matters is that 1.2.0 was not
    // written.
    QVERIFY(!app().store->getString("ignoredVersion").value_or(QString()).contains("1.2.0"));
}

void TestUpdateCheck::unchangedManifestCostsA304AndAboutAsksAfresh() {
    server().publish(kNewer);
    // The quotes belong to the ETag and have to come back unchanged in If-None-Match.
    server().published.etag = "\"m1\"";
    // The body now goes out compressed, so the offer below also shows that the fetch unpacks it.
    server().published.deflate = true;
    QVERIFY(check(app()));
    QVERIFY(server().requests[0].value("accept-encoding").contains("deflate"));
    QVERIFY(!server().requests[0].contains("if-none-match"));
    closeDialogs();

    // Set before the second check because a 304 is a normal answer, not an error to log.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Version check error")));
    QVERIFY(!check(app()));
    QCOMPARE(server().requests[1].value("if-none-match"), QByteArray("\"m1\""));

    // The About dialog's check asks without the ETag, so the version already offered comes again.
    app().state->showAboutDialog();
    auto* about = app().find<AlertDialog>("aboutDialog");
    QVERIFY(about);
    about->findChild<QPushButton*>("aboutCheckUpdate")->click();
    QTRY_COMPARE(openUpdateDialogs(), 1);
    QVERIFY(!server().requests[2].contains("if-none-match"));
    // Lets the check run to its end, so that cleanup() does not tear the app down in the middle of
    // it.
    QTRY_VERIFY(!app().state->isCheckingUpdate);
}

void TestUpdateCheck::aVersionHeldBackByAnOpenDialogComesLater() {
    server().publish(kNewer);
    server().published.etag = "\"m1\"";
    QVERIFY(check(app()));
    // 1.3.0 is published while the dialog for 1.2.0 is still open.
    server().publish(R"({"version":"1.3.0"})");
    server().published.etag = "\"m2\"";
    // The new manifest is read but cannot be offered yet. If its ETag were kept as "nothing new",
    // the next check would get a 304 and 1.3.0 would be lost for this run.
    QVERIFY(!check(app()));
    closeDialogs();
    QVERIFY(check(app()));
    QVERIFY(updateDialog(app())->findChild<QLabel*>("updateDialogVersion")->text().endsWith("1.3.0"));

    // A manifest that cannot be read is not fetched whole again while it stays the same.
    closeDialogs();
    server().publish(R"({"version":"2.0-rc1"})");
    server().published.etag = "\"m3\"";
    expectCheckError();
    QVERIFY(!check(app()));
    // The first check may log once, the second not at all: sending "m3" back gets a 304, so the
    // malformed version is not parsed again.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Version check error")));
    QVERIFY(!check(app()));
    QCOMPARE(server().requests.last().value("if-none-match"), QByteArray("\"m3\""));
}

void TestUpdateCheck::silentServerLeavesTheLauncherAsItWas() {
    server().published.silent = true;
    app().state->showAboutDialog();
    auto* about = app().find<AlertDialog>("aboutDialog");
    auto* button = about->findChild<QPushButton*>("aboutCheckUpdate");
    button->click();
    // Once the request is recorded the check is surely under way, and the state asserted below is
    // that of a running check.
    QTRY_COMPARE(server().requests.size(), 1);
    // The check waits without holding anything up: the dialog shows the spinner and refuses a second
    // check; the rest of the window still answers.
    QVERIFY(app().state->isCheckingUpdate);
    QVERIFY(!button->isEnabled());
    QVERIFY(about->findChild<QWidget*>("aboutCheckSpinner")->isVisible());
    // QAbstractButton::click() does nothing on a disabled button, so the count of requests must
    // stay at 1.
    button->click();
    // A second request would arrive on its own time: give it the chance before counting.
    QTest::qWaitFor([&] { return server().requests.size() > 1; }, 1000);
    QCOMPARE(server().requests.size(), 1);
    app().state->showSnackBar(QStringLiteral("still here"));
    QCOMPARE(noticeText(app()), QStringLiteral("still here"));

    // Closed and opened again while the check runs: the new dialog shows the spinner too.
    about->findChild<QPushButton*>("aboutClose")->click();
    QTRY_VERIFY(!app().find<AlertDialog>("aboutDialog"));
    app().state->showAboutDialog();
    // A different object from about, which was closed above and must not be used from here on.
    auto* again = app().find<AlertDialog>("aboutDialog");
    QVERIFY(!again->findChild<QPushButton*>("aboutCheckUpdate")->isEnabled());

    // The connection drops: nothing offered, and the dialog the check started from is gone, so no
    // notice either.
    app().state->showSnackBar(QString());
    expectCheckError();
    // Stops listening before the held connection is dropped, so no new connection can be accepted
    // in its place.
    server().close();
    server().dropHeld();
    QTRY_VERIFY(!app().state->isCheckingUpdate);
    QCOMPARE(openUpdateDialogs(), 0);
    // The reopened dialog did not start this check, yet it follows the end of it: the button comes
    // back and the spinner goes.
    QVERIFY(again->findChild<QPushButton*>("aboutCheckUpdate")->isEnabled());
    QVERIFY(!again->findChild<QWidget*>("aboutCheckSpinner")->isVisible());
    QCOMPARE(noticeText(app()), QString());
}

// A server that sends a byte now and then never lets a per-transfer timeout run out; the request's
// one deadline ends it all the same, with nothing read.
void TestUpdateCheck::tricklingServerEndsAtTheDeadline() {
    server().publish(kNewer);
    // kNewer is 19 bytes, so at one byte every 250 ms it takes 4750 ms, well past the 1500 ms
    // deadline given below.
    server().published.trickleMs = 250; // the whole body would take about 5 s
    // Calls the fetcher directly, without the controller, because here the case has to choose the
    // deadline itself.
    ManifestFetcher* fetcher = loadManifestFetcher();
    QVERIFY2(fetcher, qPrintable(manifestFetcherError()));
    const ManifestAnswer answer = QCoro::waitFor(fetcher->fetch(server().url(), QByteArray(), 1500));
    QCOMPARE(server().requests.size(), 1);
    QVERIFY(answer.error.has_value());
    // The message names the deadline, which tells this end apart from a dropped connection or
    // another network failure.
    QVERIFY2(answer.error->contains(QStringLiteral("1500")), qPrintable(*answer.error));
    // Some bytes had arrived by then; a partial body must not be handed on as if it were a
    // manifest.
    QVERIFY(answer.body.isEmpty());
}

// The ETag stands for "nothing new under this ignored version": once the ignored version changes
// (set by the dialog, cleared by a reset or an import) the unchanged manifest must be read again.
void TestUpdateCheck::aChangedIgnoredVersionAsksWithoutTheEtag() {
    server().publish(kNewer);
    server().published.etag = "\"m7\"";
    app().state->ignoredVersion = QStringLiteral("1.2.0"); // "不再提示" in an earlier run
    // Nothing is offered because 1.2.0 is ignored, and the ETag is kept; the second check sends it
    // back.
    QVERIFY(!check(app()));
    QVERIFY(!check(app()));
    QCOMPARE(server().requests[1].value("if-none-match"), QByteArray("\"m7\""));

    // A reset clears the ignored version: the version it held back is offered at the next check.
    QCoro::waitFor(app().state->resetAllData());
    QVERIFY(app().state->ignoredVersion.isEmpty());
    QVERIFY(check(app()));
    // The requests are numbered from 0: two before the reset, so this is the third. Had it carried
    // "m7", a 304 would have hidden the version the reset released.
    QVERIFY(!server().requests[2].contains("if-none-match"));
    QCOMPARE(openUpdateDialogs(), 1);

    // Ignored again through the dialog: the next check asks afresh once, then with the new ETag.
    UpdateDialog* dialog = updateDialog(app());
    dialog->findChild<QCheckBox*>("updateDialogIgnore")->click();
    dialog->findChild<QPushButton*>("updateDialogConfirm")->click();
    QTRY_COMPARE(app().state->ignoredVersion, QStringLiteral("1.2.0"));
    // The body stays the same and only the ETag changes, so request 4 shows that the one kept is
    // the one from the latest full answer.
    server().published.etag = "\"m8\"";
    QVERIFY(!check(app()));
    QVERIFY(!server().requests[3].contains("if-none-match"));
    QVERIFY(!check(app()));
    QCOMPARE(server().requests[4].value("if-none-match"), QByteArray("\"m8\""));
}

void TestUpdateCheck::manualCheckReportsTheLatestVersion() {
    server().publish(R"({"version":"1.1.2"})");
    // A QCoro task runs at once up to its first suspension, so the progress dialog can be looked
    // up on the next line. The task is kept and awaited later, which leaves time to try to close
    // the dialog.
    auto task = app().state->checkForUpdatesManual();
    auto* progress = app().find<AlertDialog>("updateProgressDialog");
    QVERIFY(progress && progress->isVisible());
    // Neither a click beside it nor Escape closes it.
    QTest::mouseClick(progress, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::keyClick(progress, Qt::Key_Escape);
    QVERIFY(progress->isVisible());
    // The task can be moved but not copied, and waiting for it takes it over.
    QCoro::waitFor(std::move(task));
    QTRY_VERIFY(!app().find<AlertDialog>("updateProgressDialog"));
    QCOMPARE(noticeText(app()), AppLocale::t("latestVersion"));

    // A failed check says the same.
    app().state->showSnackBar(QString());
    // This version is refused with a warning, yet the user is told the same as after a successful
    // check without news.
    server().publish(R"({"version":"1.2.0-beta"})");
    expectCheckError();
    QCoro::waitFor(app().state->checkForUpdatesManual());
    QCOMPARE(noticeText(app()), AppLocale::t("latestVersion"));

    // A newer version: the update dialog stays, the progress dialog goes, no notice.
    app().state->showSnackBar(QString());
    server().publish(kNewer);
    QCoro::waitFor(app().state->checkForUpdatesManual());
    QTRY_VERIFY(!app().find<AlertDialog>("updateProgressDialog"));
    QCOMPARE(openUpdateDialogs(), 1);
    QCOMPARE(noticeText(app()), QString());
}

void TestUpdateCheck::startUpChecksAndTheTimerRepeats() {
    server().publish(kNewer);
    // Starts the first check and the repeating timer together; no check() is called by hand.
    app().state->initState();
    QTRY_COMPARE(openUpdateDialogs(), 1);
    QTimer* timer = app().state->versionCheckTimer;
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 20000);
    // Every tick asks again; the version offered in this run is not offered twice.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    // The timeout was emitted by hand, so the case need not wait the 20000 ms; the second request
    // shows the timer is wired to a check.
    QTRY_COMPARE(server().requests.size(), 2);
    closeDialogs();
    QVERIFY(!check(app()));
    QCOMPARE(openUpdateDialogs(), 0);
    // Restarting cancels the running timer before arming a new one.
    QPointer<QTimer> old(timer);
    // The guarded pointer turns null only when the timer is destroyed, so the old one has to be
    // gone by the time the call returns. The raw timer pointer dangles afterwards.
    app().state->startVersionCheckTimer();
    QVERIFY(!old);
    QVERIFY(app().state->versionCheckTimer->isActive());
}

void TestUpdateCheck::localVersionFromTheAssets() {
    const QString file = QDir(assetsDir()).filePath("resource_version.json");
    // The file is closed and flushed when f leaves the lambda, so the next loadLocalVersions()
    // reads the full content. Truncating keeps no tail of a longer earlier version.
    auto write = [&](const QByteArray& bytes) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    HomePageState& s = *app().state;
    write(R"({"version":"1.3.0","built":"x"})");
    s.loadLocalVersions();
    QCOMPARE(s.appVersion, QStringLiteral("1.3.0"));
    // A readable object without a version gives the default 1.0.0, unlike the unreadable files
    // below, which change nothing.
    write(R"({"built":"x"})");
    s.loadLocalVersions();
    QCOMPARE(s.appVersion, QStringLiteral("1.0.0"));

    // Unreadable files keep what was read before.
    s.appVersion = QStringLiteral("1.1.2");
    // Three kinds of failure: JSON cut short, a version that is a number, and a root that is not
    // an object. Each logs one warning, so each pass announces its own.
    for (const QByteArray& bad : {QByteArray("{"), QByteArray(R"({"version":3})"), QByteArray("[]")}) {
        write(bad);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error loading local versions: "));
        s.loadLocalVersions();
        QCOMPARE(s.appVersion, QStringLiteral("1.1.2"));
    }
    // A file that is not there is treated like one that cannot be read: a warning, and the earlier
    // version stays.
    QFile::remove(file);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error loading local versions: "));
    s.loadLocalVersions();
    QCOMPARE(s.appVersion, QStringLiteral("1.1.2"));

    // The comparison uses what was read.
    write(R"({"version":"1.2.0"})");
    s.loadLocalVersions();
    server().publish(kNewer);
    // Local and published version are both 1.2.0 now, so the manifest offered in other cases is no
    // news here.
    QVERIFY(!check(app()));
}

// Supplies main() with a QApplication. The .moc include below is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(TestUpdateCheck)
#include "test_update_check.moc"
