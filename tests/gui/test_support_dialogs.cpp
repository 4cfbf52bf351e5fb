/*
 * Runs the about, feedback and sponsorship dialogs in the real program, together with the requests
 * that appear by themselves at certain start counts and play minutes. A test first puts the clock,
 * the services and the stored counters in place and then starts the program, because the start
 * reads and counts them. The requests depend on those counters, on the clock's parity and on two
 * lists of points already used, which are checked both in the state and in the store. Links end up
 * in a recording opener, so the tests can compare the addresses asked for.
 */
#include "common/alert_dialog.h"
#include "common/outside_addresses.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "support/manifest_server.h"
#include "support/test_app.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <qcoro/qcorotask.h>

namespace {

QString noticeText(const TestApp& app) {
    // A missing or hidden notice reads as an empty string, so the tests can poll this until the
    // expected text shows.
    auto* notice = app.find<QLabel>("notice");
    return notice && notice->isVisible() ? notice->text() : QString();
}

QUrl outside(const char* address) {
    return QUrl(QString::fromUtf8(address));
}

// An even millisecond clock chooses the sponsorship request, an odd one the feedback request.
void setParity(TestApp& app, bool odd) {
    // The base is even, so adding 1 ms changes the parity and leaves the time practically the
    // same.
    app.clock.set(QDateTime::fromMSecsSinceEpoch(1717243200000 + (odd ? 1 : 0)));
}

// Comparing the whole list of names proves both that the expected dialog is open and that no other
// one is.
QStringList openDialogNames() {
    QStringList names;
    for (AlertDialog* dialog : AlertDialog::openDialogs())
        names.append(dialog->objectName());
    return names;
}

} // namespace

class TestSupportDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> m_app;
    TestApp& app() { return *m_app; }

    AlertDialog* waitForDialog(const QString& name) {
        AlertDialog* dialog = nullptr;
        // The lambda returns void because QTRY_VERIFY returns without a value on a timeout. After
        // one, the result may be null or a hidden dialog.
        [&] { QTRY_VERIFY((dialog = app().find<AlertDialog>(name)) && dialog->isVisible()); }();
        return dialog;
    }

    // A run of the program with these stored counters, started as the user starts it.
    void startWith(qint64 launches, const QString& sponsor = {}, const QString& feedback = {}) {
        // The counters must be stored before start(), which adds one to the launches: 4 stored
        // becomes the fifth start. An empty list argument leaves its key unwritten instead of
        // storing an empty text.
        app().store->setInt("launchCount", launches);
        if (!sponsor.isEmpty()) app().store->setString("sponsorTriggerPoints", sponsor);
        if (!feedback.isEmpty()) app().store->setString("feedbackTriggerPoints", feedback);
        app().start();
    }

private Q_SLOTS:
    void init() {
        // The disclaimer and sponsorship texts are compared in Chinese. The program is built here
        // but not started, so that each test can prepare it first.
        AppLocale::currentLanguage = QStringLiteral("zh");
        m_app = std::make_unique<TestApp>();
    }
    void cleanup() {
        m_app.reset();
        // The list of open dialogs is static and outlives the program, so a leftover would show up
        // in the next test's names.
        QTRY_VERIFY(AlertDialog::openDialogs().isEmpty());
    }

    void aboutShowsVersionLinkAndNotice();
    void aboutCheckWithNothingNewSaysSoWhileOpen();
    void feedbackOffersMailAndQuestionnaire();
    void feedbackFromAnotherDialogReplacesIt();
    void settingsRowsOpenFeedbackAndAbout();
    void fifthStartShowsOneRequestSixthNone();
    void parityChoosesTheRequest();
    void usedPointsSuppressTheirRequests();
    void damagedStoredPointsCountNothing();
    void sponsorshipRequest();
    void playTimeCountsUnpausedTicksOnly();
    void thirtiethMinuteShowsARequestOncePerTick();
};

void TestSupportDialogs::aboutShowsVersionLinkAndNotice() {
    app().start();
    // Set after the start and before the dialog opens, so the label must show this value with a
    // "v" in front.
    app().state->appVersion = QStringLiteral("1.3.7");
    app().state->showAboutDialog();
    AlertDialog* about = waitForDialog("aboutDialog");
    QCOMPARE(about->findChild<QLabel*>("alertTitle")->text(), AppLocale::t("about"));
    QCOMPARE(about->findChild<QLabel*>("aboutVersion")->text(), QStringLiteral("v1.3.7"));
    const QString disclaimer = about->findChild<QLabel*>("aboutDisclaimer")->text();
    QVERIFY(disclaimer.startsWith(QStringLiteral("所有离线及在线游戏链接均为网上搜集")));
    QVERIFY(disclaimer.contains(QString::fromUtf8(OutsideAddress::kSupportMail)));
    QVERIFY(disclaimer.endsWith(QStringLiteral("并立即下架相关游戏。")));
    QVERIFY(about->findChild<QLabel*>("aboutLicence")->text().contains(QStringLiteral("GPL-3.0-or-later")));

    about->findChild<QPushButton*>("aboutWebsiteLink")->click();
    QCOMPARE(app().urlOpener.opened, QList<QUrl>{outside(OutsideAddress::kWebsite)});
    // Following the link leaves the dialog open, which the update check below needs.
    QVERIFY(about->isVisible());
    // Without a manifest address the check finds nothing.
    about->findChild<QPushButton*>("aboutCheckUpdate")->click();
    QTRY_COMPARE(noticeText(app()), AppLocale::t("latestVersion"));
    about->findChild<QPushButton*>("aboutClose")->click();
    QTRY_VERIFY(!app().find<AlertDialog>("aboutDialog"));
}

void TestSupportDialogs::aboutCheckWithNothingNewSaysSoWhileOpen() {
    ManifestServer server;
    server.publish(R"({"version":"1.1.2"})");
    // The services are copied, changed in one member and set again before the start, so the others
    // stay as TestApp made them.
    PlatformServices services = app().state->services();
    services.updateManifestUrl = server.url();
    app().state->setServices(services);
    app().start();
    // Stands for a version offered earlier in the run, so that the end of the test can see the
    // check clear it.
    app().state->latestVersion = QStringLiteral("1.1.2");
    app().state->showAboutDialog();
    AlertDialog* about = waitForDialog("aboutDialog");
    auto* button = about->findChild<QPushButton*>("aboutCheckUpdate");
    button->click();
    // Tested without waiting: the button is disabled within the click itself, which keeps a second
    // check from being started while one runs.
    QVERIFY(!button->isEnabled());
    QTRY_COMPARE(noticeText(app()), AppLocale::t("latestVersion"));
    // By the time the notice shows, the button must already be usable again and carry its usual
    // text.
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), AppLocale::t("checkUpdate"));
    // The check cleared the version offered in this run.
    QCOMPARE(app().state->latestVersion, QString());
}

void TestSupportDialogs::feedbackOffersMailAndQuestionnaire() {
    app().start();
    app().state->showFeedbackDialog();
    AlertDialog* feedback = waitForDialog("feedbackDialog");
    QCOMPARE(feedback->findChild<QLabel*>("alertTitle")->text(), AppLocale::t("feedback"));
    auto* mail = feedback->findChild<QPushButton*>("feedbackMailLink");
    QCOMPARE(mail->text(), QString::fromUtf8(OutsideAddress::kSupportMail));
    mail->click();
    feedback->findChild<QPushButton*>("feedbackFormButton")->click();
    QCOMPARE(app().urlOpener.opened.size(), 2);
    // Scheme and path are compared separately, so a subject or other query on the mail address
    // would not matter. The opener keeps the order of the clicks: mail first, then the form.
    QCOMPARE(app().urlOpener.opened[0].scheme(), QStringLiteral("mailto"));
    QCOMPARE(app().urlOpener.opened[0].path(), QString::fromUtf8(OutsideAddress::kSupportMail));
    QCOMPARE(app().urlOpener.opened[1], outside(OutsideAddress::kFeedbackForm));
    QVERIFY(feedback->isVisible());
    feedback->findChild<QPushButton*>("feedbackClose")->click();
    QTRY_VERIFY(!app().find<AlertDialog>("feedbackDialog"));
}

void TestSupportDialogs::feedbackFromAnotherDialogReplacesIt() {
    app().start();
    app().state->showAboutDialog();
    AlertDialog* about = waitForDialog("aboutDialog");
    // The pointer turns null when the dialog is destroyed, whereas the plain pointer would dangle.
    // This shows the old dialog is really deleted and not just hidden.
    QPointer<AlertDialog> watched(about);
    app().state->showFeedbackDialog(about);
    QTRY_VERIFY(!watched);
    QCOMPARE(openDialogNames(), QStringList{"feedbackDialog"});
}

void TestSupportDialogs::settingsRowsOpenFeedbackAndAbout() {
    app().start();
    app().state->showSettingsDialog();
    waitForDialog("settingsDialog")->findChild<QPushButton*>("settingsFeedback")->click();
    waitForDialog("feedbackDialog");
    // Waits until the list holds this one name, since the settings dialog may still be closing
    // when the new one appears.
    QTRY_COMPARE(openDialogNames(), QStringList{"feedbackDialog"});
    app().find<QPushButton>("feedbackClose")->click();
    QTRY_VERIFY(AlertDialog::openDialogs().isEmpty());

    app().state->showSettingsDialog();
    waitForDialog("settingsDialog")->findChild<QPushButton*>("settingsAbout")->click();
    waitForDialog("aboutDialog");
    QTRY_COMPARE(openDialogNames(), QStringList{"aboutDialog"});
}

void TestSupportDialogs::fifthStartShowsOneRequestSixthNone() {
    // An even clock selects the sponsorship request for the fifth start.
    setParity(app(), false);
    startWith(4);
    AlertDialog* sponsor = waitForDialog("sponsorDialog");
    QCOMPARE(app().state->launchCount, 5);
    QCOMPARE(app().store->getInt("launchCount"), std::optional<qint64>(5));
    // The lists are stored as JSON text, and the one that was not used is written too, as "[]".
    QCOMPARE(app().store->getString("sponsorTriggerPoints"), std::optional<QString>("[5]"));
    QCOMPARE(app().store->getString("feedbackTriggerPoints"), std::optional<QString>("[]"));
    QCOMPARE(openDialogNames(), QStringList{"sponsorDialog"});
    sponsor->findChild<QPushButton*>("sponsorLater")->click();
    QTRY_VERIFY(AlertDialog::openDialogs().isEmpty());

    // The sixth start: counted, nothing shown.
    m_app.reset();
    m_app = std::make_unique<TestApp>();
    // The counter is stored again by hand and no used points are given. The silence therefore
    // comes from 6 not being a request point, not from 5 having been used.
    startWith(5);
    QCOMPARE(app().state->launchCount, 6);
    // Asks for the check directly, so the empty list does not merely mean that it has not run yet.
    app().state->checkAndShowSmartDialog();
    QVERIFY(AlertDialog::openDialogs().isEmpty());
    QCOMPARE(app().state->sponsorTriggerPoints, QList<qint64>());
}

void TestSupportDialogs::parityChoosesTheRequest() {
    setParity(app(), true);
    startWith(4);
    waitForDialog("feedbackDialog");
    // The point goes into the list of the request that was shown; the sponsorship list stays
    // empty.
    QCOMPARE(app().state->feedbackTriggerPoints, QList<qint64>{5});
    QCOMPARE(app().store->getString("feedbackTriggerPoints"), std::optional<QString>("[5]"));
    QCOMPARE(app().state->sponsorTriggerPoints, QList<qint64>());
}

void TestSupportDialogs::usedPointsSuppressTheirRequests() {
    // 29 becomes the thirtieth start, whose point 30 is already in the sponsorship list, so the
    // check below shows nothing for it.
    startWith(29, "[5,30,50]", "");
    HomePageState& s = *app().state;
    QCOMPARE(s.launchCount, 30);
    s.checkAndShowSmartDialog();
    s.totalPlayMinutes = 119;
    s.isPlaying = true;
    s.startPlaySession();
    s.playSessionTick(); // 120 minutes: 30 is used, 120 is not
    // Two checks, one dialog: the start at 30 is suppressed and the tick from 119 to 120 minutes
    // asks.
    QCOMPARE(openDialogNames().size(), 1);
    // Three stored points plus the new 120 make four. The clock's parity is not set here, so
    // either list may have received it.
    QCOMPARE(s.sponsorTriggerPoints.size() + s.feedbackTriggerPoints.size(), 4);
    QVERIFY(s.sponsorTriggerPoints.contains(120) || s.feedbackTriggerPoints.contains(120));
}

void TestSupportDialogs::damagedStoredPointsCountNothing() {
    // Must be registered before the start that logs the warning; the test also fails if the
    // warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[SmartDialog\\] Init error: "));
    // The text is valid JSON but has a string among the numbers, which is enough to give up the
    // whole initialisation.
    startWith(4, "[5,\"x\"]");
    // The start is not counted and no start request is checked; the store is left as it was.
    QCOMPARE(app().state->launchCount, 4);
    QCOMPARE(app().store->getInt("launchCount"), std::optional<qint64>(4));
    QCOMPARE(app().store->getString("sponsorTriggerPoints"), std::optional<QString>("[5,\"x\"]"));
    app().state->setState();
    QVERIFY(AlertDialog::openDialogs().isEmpty());
}

void TestSupportDialogs::sponsorshipRequest() {
    app().start();
    app().state->showSponsorDialog();
    AlertDialog* sponsor = waitForDialog("sponsorDialog");
    QCOMPARE(sponsor->findChild<QLabel*>("alertTitle")->text(), AppLocale::t("sponsorTitle"));
    QVERIFY(sponsor->findChild<QLabel*>("sponsorText")->text().contains(QStringLiteral("制作不易")));
    sponsor->findChild<QPushButton*>("sponsorNow")->click();
    QTRY_VERIFY(!app().find<AlertDialog>("sponsorDialog"));
    // The address is opened once and the dialog closes by itself, unlike the links in the other
    // two dialogs.
    QCOMPARE(app().urlOpener.opened, QList<QUrl>{outside(OutsideAddress::kSponsorship)});

    app().state->showSponsorDialog();
    sponsor = waitForDialog("sponsorDialog");
    sponsor->findChild<QPushButton*>("sponsorLater")->click();
    QTRY_VERIFY(!app().find<AlertDialog>("sponsorDialog"));
    // Still the one address from before: postponing opens nothing.
    QCOMPARE(app().urlOpener.opened.size(), 1);
}

void TestSupportDialogs::playTimeCountsUnpausedTicksOnly() {
    app().start();
    HomePageState& s = *app().state;
    // Later values are compared with this one, so the test does not depend on the total the
    // program starts with.
    const qint64 before = s.totalPlayMinutes;
    s.isPlaying = true;
    s.startPlaySession();
    QVERIFY(s.playSessionTimer && s.playSessionTimer->isActive());
    QCOMPARE(s.playSessionTimer->interval(), 60000);
    for (int i = 0; i < 10; ++i) {
        app().clock.advanceMs(60000);
        // Emits the timer's signal by name, so the connected tick runs at once instead of after a
        // real minute. The clock is moved along with it to keep both in step.
        QVERIFY(QMetaObject::invokeMethod(s.playSessionTimer, "timeout"));
    }
    QCOMPARE(s.totalPlayMinutes, before + 10);
    // The total is already in the store while the game still runs, so the minutes do not depend on
    // the session being closed.
    QCOMPARE(app().store->getInt("totalPlayMinutes"), std::optional<qint64>(before + 10));

    // Paused minutes count nothing.
    s.isGamePaused = true;
    for (int i = 0; i < 3; ++i) {
        app().clock.advanceMs(60000);
        QVERIFY(QMetaObject::invokeMethod(s.playSessionTimer, "timeout"));
    }
    QCOMPARE(s.totalPlayMinutes, before + 10);

    // Closing adds nothing to what the ticks counted, however long the session was.
    s.isGamePaused = false;
    // The session has now lasted 10 + 3 minutes and 59 seconds, yet the total stays at the 10
    // unpaused ticks.
    app().clock.advanceMs(59000);
    s.isPlaying = false;
    s.stopPlaySession();
    QCOMPARE(s.totalPlayMinutes, before + 10);
    QCOMPARE(app().store->getInt("totalPlayMinutes"), std::optional<qint64>(before + 10));
    // Stopping clears both the timer and the start time, so a new session can begin below.
    QVERIFY(!s.playSessionTimer);
    QVERIFY(!s.playSessionStart);

    // A page left without the back action: ticks of a ticker still running find no game.
    s.isPlaying = true;
    s.startPlaySession();
    s.isPlaying = false;
    s.playSessionTick();
    QCOMPARE(s.totalPlayMinutes, before + 10);
}

void TestSupportDialogs::thirtiethMinuteShowsARequestOncePerTick() {
    setParity(app(), false);
    app().start();
    HomePageState& s = *app().state;
    // The first tick makes 29, which is no request point, and the second makes 30, which is.
    s.totalPlayMinutes = 28;
    s.isPlaying = true;
    s.startPlaySession();
    s.playSessionTick();
    QVERIFY(AlertDialog::openDialogs().isEmpty());
    s.playSessionTick();
    QCOMPARE(openDialogNames(), QStringList{"sponsorDialog"});
    QCOMPARE(s.sponsorTriggerPoints, QList<qint64>{30});

    // Both later points due at once: one per tick, the game not paused by the request.
    s.totalPlayMinutes = 500;
    setParity(app(), true);
    s.playSessionTick();
    // 30 is not asked again although it stands in the sponsorship list and the odd clock now
    // selects feedback: a point used in one list is spent for both.
    QCOMPARE(s.feedbackTriggerPoints, QList<qint64>{120});
    s.playSessionTick();
    QCOMPARE(s.feedbackTriggerPoints, (QList<qint64>{120, 180}));
    s.playSessionTick();
    // The third tick adds nothing: 30, 120 and 180 are the three points used.
    QCOMPARE(s.feedbackTriggerPoints.size() + s.sponsorTriggerPoints.size(), 3);
    QVERIFY(!s.isGamePaused);
    QCOMPARE(app().store->getString("feedbackTriggerPoints"), std::optional<QString>("[120,180]"));
}

QTEST_MAIN(TestSupportDialogs)
#include "test_support_dialogs.moc"
