/*
 * Counts program starts and minutes of play, stores both, and uses them to decide when a
 * sponsorship or feedback request appears. A start raises the launch count once and checks it;
 * while a session runs, a one-minute timer raises the play minutes, saves them and checks them in
 * turn. Both checks end in the same chooser, which records the used point in one of two lists
 * before opening a dialog. Those lists and the two counters are the shared state, so
 * initSmartDialogSystem has to load them before the checks mean anything.
 */
#include "shell/home_controller.h"

#include "common/alert_dialog.h"
#include "common/dialog_widgets.h"
#include "common/outside_addresses.h"
#include "player/play_prompts.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kLaunchCount = QStringLiteral("launchCount");
const QString kTotalPlayMinutes = QStringLiteral("totalPlayMinutes");
const QString kSponsorTriggerPoints = QStringLiteral("sponsorTriggerPoints");
const QString kFeedbackTriggerPoints = QStringLiteral("feedbackTriggerPoints");

// A clock supplied with the services takes precedence over the system time, and it governs both
// the session start and the odd-or-even choice of dialog.
QDateTime nowOf(const PlatformServices& services) {
    return services.clock ? services.clock->now() : QDateTime::currentDateTime();
}

} // namespace

void HomePageState::startPlaySession() {
    playSessionStart = nowOf(m_services);
    // Deleting any earlier timer first keeps a second start without a stop from leaving two timers
    // that would each count the same minute.
    delete playSessionTimer;
    playSessionTimer = new QTimer(this);
    playSessionTimer->setInterval(60000);
    connect(playSessionTimer, &QTimer::timeout, this, &HomePageState::playSessionTick);
    playSessionTimer->start();
    if (currentGameId) beginHistorySession(*currentGameId);
}

void HomePageState::playSessionTick() {
    // The history checkpoint comes before the guard, so it also happens on ticks that add no play
    // time, such as during a pause.
    checkpointHistorySession();
    // Only the state at the moment of the tick counts. An unpaused session of 150 seconds ticks at
    // 60 and 120 and adds 2 minutes; the last 30 seconds are dropped.
    if (!isPlaying || isGamePaused || !playSessionStart) return;
    totalPlayMinutes += 1;
    savePlayTime();
    checkPlayTimeTrigger();
}

// The ticks have counted every unpaused minute already; the close adds nothing of its own (adding
// the whole session again would count each minute twice, and paused or slept time too).
void HomePageState::stopPlaySession() {
    // The timer and the history session are ended even when no start time is set; only the final
    // save depends on one.
    delete playSessionTimer;
    playSessionTimer = nullptr;
    endHistorySession();
    if (!playSessionStart) return;
    playSessionStart.reset();
    savePlayTime();
}

void HomePageState::savePlayTime() {
    PreferencesStore* store = m_services.store;
    if (!store) return;
    const auto refused = [](const QString& error) {
        if (!error.isEmpty())
            qWarning().noquote() << QStringLiteral("[SmartDialog] Save play time error: ") + error;
    };
    // One handler serves both as the callback passed to the store and for an immediate false
    // result; an empty error text logs nothing.
    if (!store->setInt(kTotalPlayMinutes, totalPlayMinutes, refused)) refused(store->lastError());
}

void HomePageState::saveTriggerPoints() {
    PreferencesStore* store = m_services.store;
    if (!store) return;
    const auto refused = [](const QString& error) {
        if (!error.isEmpty())
            qWarning().noquote() << QStringLiteral("[SmartDialog] Save trigger points error: ") + error;
    };
    // Both lists are written in one transaction because a point counts as used when either list
    // holds it; the second write is skipped if the first fails.
    const bool saved = inStoreTransaction(
        *store,
        [&] {
            return store->setString(kSponsorTriggerPoints, triggerPointsText(sponsorTriggerPoints)) &&
                   store->setString(kFeedbackTriggerPoints, triggerPointsText(feedbackTriggerPoints));
        },
        refused);
    if (!saved) refused(store->lastError());
}

void HomePageState::initSmartDialogSystem() {
    PreferencesStore* store = m_services.store;
    try {
        if (!store) throw std::runtime_error("no preferences store");
        // Missing values count as 0 and missing lists as empty. A malformed list throws here,
        // before the launch count is raised or anything is written.
        launchCount = store->getInt(kLaunchCount).value_or(0);
        totalPlayMinutes = store->getInt(kTotalPlayMinutes).value_or(0);
        const auto sponsor = store->getString(kSponsorTriggerPoints);
        const auto feedback = store->getString(kFeedbackTriggerPoints);
        sponsorTriggerPoints = sponsor ? readTriggerPoints(*sponsor) : QList<qint64>();
        feedbackTriggerPoints = feedback ? readTriggerPoints(*feedback) : QList<qint64>();
        // The raised count is what gets checked later: a stored 4 becomes 5, which makes launch
        // point 5 due if neither list holds it.
        launchCount += 1;
        if (!store->setInt(kLaunchCount, launchCount))
            throw std::runtime_error(store->lastError().toStdString());
        if (!store->setString(kSponsorTriggerPoints, triggerPointsText(sponsorTriggerPoints)) ||
            !store->setString(kFeedbackTriggerPoints, triggerPointsText(feedbackTriggerPoints)))
            throw std::runtime_error(store->lastError().toStdString());
        store->whenWritten([](const QString& error) {
            if (!error.isEmpty())
                qWarning().noquote() << QStringLiteral("[SmartDialog] Init error: ") + error;
        });
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("[SmartDialog] Init error: ") +
                                    QString::fromUtf8(error.what());
        return;
    }
    // Reached only when loading and the immediate writes succeeded; every caught failure returns
    // earlier, so no launch request is shown then.
    afterFirstFrame(this, [this] { checkAndShowSmartDialog(); });
}

void HomePageState::checkAndShowSmartDialog() {
    if (const auto point = dueLaunchPoint(launchCount, sponsorTriggerPoints, feedbackTriggerPoints))
        showRandomDialog(*point);
}

void HomePageState::checkPlayTimeTrigger() {
    if (const auto point = duePlayTimePoint(totalPlayMinutes, sponsorTriggerPoints, feedbackTriggerPoints))
        showRandomDialog(*point);
}

// An odd millisecond time picks feedback, an even one sponsorship. The point is recorded before
// the dialog opens, whatever the user then answers; otherwise a reached play-time point would
// still be due at the next tick.
void HomePageState::showRandomDialog(qint64 point) {
    if (feedbackChosen(nowOf(m_services).toMSecsSinceEpoch())) {
        feedbackTriggerPoints.append(point);
        saveTriggerPoints();
        showFeedbackDialog();
    } else {
        sponsorTriggerPoints.append(point);
        saveTriggerPoints();
        showSponsorDialog();
    }
}

void HomePageState::showSponsorDialog() {
    auto* dialog = new AlertDialog;
    dialog->setObjectName(QStringLiteral("sponsorDialog"));
    setCornerRadius(dialog, 20);
    dialog->setMaximumCardWidth(440);
    dialog->setTitle(AppLocale::t(QStringLiteral("sponsorTitle")));
    if (auto* title = dialog->findChild<QLabel*>(QStringLiteral("alertTitle")))
        title->setStyleSheet(QStringLiteral("color: #1B1B21; font-size: 20px; font-weight: bold;"));
    auto* text = textLabel(QString(), 15, QColor(0xFF46464F));
    text->setObjectName(QStringLiteral("sponsorText"));
    // Line height 1.5.
    text->setTextFormat(Qt::RichText);
    // Escaping must precede the line-break replacement, or the inserted tags would themselves be
    // escaped and show up as text.
    text->setText(QStringLiteral("<div style=\"line-height: 150%;\">%1</div>")
                      .arg(AppLocale::t(QStringLiteral("sponsorDesc"))
                               .toHtmlEscaped()
                               .replace(u'\n', QStringLiteral("<br>"))));
    dialog->setContent(text);
    auto* later = dialog->addAction(AppLocale::t(QStringLiteral("sponsorLater")), 0);
    later->setObjectName(QStringLiteral("sponsorLater"));
    paintTextButton(later, kSupportAccent);
    auto* now = dialog->addAction(AppLocale::t(QStringLiteral("sponsorNow")), 1, AlertDialog::Filled);
    now->setObjectName(QStringLiteral("sponsorNow"));
    paintFilledButton(now, kSupportAccent);
    // The results are the numbers given to addAction: 0 for later, 1 for now. Only 1 opens the
    // sponsorship address.
    connect(dialog, &AlertDialog::finished, this, [this](int result) {
        if (result == 1) openOutside(QUrl(QString::fromUtf8(OutsideAddress::kSponsorship)));
    });
    dialog->open();
}
