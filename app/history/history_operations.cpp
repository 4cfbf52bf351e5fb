// The controller's part of the play history: it tells the active-time meter when play counts and
// when the player gives input, records each session when its game closes and keeps the store's copy.

#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>

namespace {

// One source of time for the session's start and end and for the meter, which compares the moments
// it is given.
QDateTime nowOf(const PlatformServices& services) {
    return services.clock ? services.clock->now() : QDateTime::currentDateTime();
}

// Sees the player's input anywhere in the program while a session runs; lets every event through.
class InputWatcher : public QObject {
public:
    // The state is also the parent, so the watcher goes away with the object it reports to.
    explicit InputWatcher(HomePageState* state) : QObject(state), m_state(state) {}

protected:
    // Installed on the application, it may see one press several times as the event passes from
    // widget to parent. That does no harm: a repeated input only moves the meter's last input to
    // the same moment.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
            m_state->historyInput();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    HomePageState* m_state;
};

} // namespace

namespace {
// Play counts while the game's page shows in an active window that is on screen (not in the tray,
// which the window manager knows even where the window system keeps the program active).
bool playCounts(const HomePageState& s, bool windowActive) {
    const WindowManager* wm = s.services().windowManager;
    return s.isPlaying && !s.isGamePaused && windowActive && (!wm || wm->isVisible());
}
} // namespace

void HomePageState::initPlayHistory() {
    if (PreferencesStore* store = m_services.store) {
        if (const auto stored = store->getString(history::kStoreKey)) {
            const QByteArray text = stored->toUtf8();
            QString why;
            if (auto read = history::PlayHistory::fromStoreText(text, &why)) {
                playHistory = std::move(*read);
            } else {
                // Nothing is lost: the damaged text is set aside in a file before a new history
                // replaces it; when even that fails, the stored text is left alone for this run.
                const QString aside =
                    getMoxDirectory() +
                    QStringLiteral("/play-history-damaged-%1.txt").arg(nowOf(m_services).toSecsSinceEpoch());
                QFile file(aside);
                // Counts as set aside only when the whole text was written and flushed. A full
                // disk that takes part of it leaves the stored text as the only complete copy.
                const bool setAside =
                    file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush();
                file.close();
                // Holds back both savePlayHistory() and the checkpoints. Sessions of this run are
                // still added, but only in memory.
                m_historyWriteBlocked = !setAside;
                qWarning().noquote() << QStringLiteral("[History] Stored history unreadable (%1); %2")
                                            .arg(why, setAside ? QStringLiteral("kept in ") + aside
                                                               : QStringLiteral("left in the store"));
                afterFirstFrame(this, [this, setAside, aside] {
                    showSnackBar(setAside ? AppLocale::t(QStringLiteral("historyDamagedKept")).arg(aside)
                                          : AppLocale::t(QStringLiteral("historyDamagedLeft")),
                                 8000);
                });
            }
        }
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // This is the state of the whole program, so moving from the main window to one of its own
        // dialogs does not stop the count.
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            setHistoryWindowActive(state == Qt::ApplicationActive);
        });
    }
    // Playing and pausing feed playCounts(), so it is asked again at each change. The meter
    // ignores an answer equal to the last, which keeps frequent signals cheap.
    connect(this, &HomePageState::changed, this, &HomePageState::updateHistoryCounting);
    if (!m_historyInputWatcher) {
        m_historyInputWatcher = new InputWatcher(this);
        QCoreApplication::instance()->installEventFilter(m_historyInputWatcher);
    }
}

// A session still open is ended and recorded first, since the meter's start() wipes its
// accumulated time.
void HomePageState::beginHistorySession(const QString& gameId) {
    if (m_historyGameId) endHistorySession();
    const QDateTime now = nowOf(m_services);
    m_historyGameId = gameId;
    m_historyStart = now.toSecsSinceEpoch();
    m_historyMeter.start(now.toMSecsSinceEpoch(), playCounts(*this, m_historyWindowActive));
}

void HomePageState::endHistorySession() {
    if (!m_historyGameId) return;
    const QDateTime now = nowOf(m_services);
    const qint64 activeMs = m_historyMeter.stop(now.toMSecsSinceEpoch());
    // A clock set back during play must not give a session that ends before it starts.
    const qint64 end = std::max(now.toSecsSinceEpoch(), m_historyStart);
    // Taking the id out marks the session as closed, so a second call returns at once. The active
    // time is capped by the session's length: after 60 counted seconds and a clock set back before
    // the start, both are 0.
    playHistory.add(history::Session{*std::exchange(m_historyGameId, std::nullopt), m_historyStart, end,
                                     std::min(activeMs / 1000, end - m_historyStart)});
    savePlayHistory();
}

// Writes the history together with the session so far, without stopping the meter or adding to
// playHistory. If the program dies, the store still has play up to the last checkpoint; the normal
// end adds the session once.
void HomePageState::checkpointHistorySession() {
    PreferencesStore* store = m_services.store;
    if (!m_historyGameId || !store || m_historyWriteBlocked) return;
    const QDateTime now = nowOf(m_services);
    const qint64 end = std::max(now.toSecsSinceEpoch(), m_historyStart);
    const qint64 active = m_historyMeter.activeMs(now.toMSecsSinceEpoch()) / 1000;
    const history::Session running{*m_historyGameId, m_historyStart, end,
                                   std::min(active, end - m_historyStart)};
    const auto refused = [](const QString& error) {
        if (!error.isEmpty()) qWarning().noquote() << QStringLiteral("[History] Save error: ") + error;
    };
    // An error can arrive through the callback or as a false return, so both lead to the same
    // warning.
    if (!store->setText(history::kStoreKey, playHistory.storeTextWith(running), refused))
        refused(store->lastError());
}

void HomePageState::updateHistoryCounting() {
    if (!m_historyGameId) return;
    m_historyMeter.setCounting(playCounts(*this, m_historyWindowActive),
                               nowOf(m_services).toMSecsSinceEpoch());
}

void HomePageState::setHistoryWindowActive(bool active) {
    m_historyWindowActive = active;
    updateHistoryCounting();
}

void HomePageState::historyInput() {
    // Input during a pause is dropped. Nothing is lost by it, as the meter takes the return to
    // counting as input.
    if (!m_historyGameId || !m_historyMeter.isCounting()) return;
    m_historyMeter.input(nowOf(m_services).toMSecsSinceEpoch());
}

qint64 HomePageState::runningSessionActiveSeconds() const {
    if (!m_historyGameId) return 0;
    // Whole seconds, rounded down like the recorded session: 1999 ms gives 1.
    return m_historyMeter.activeMs(nowOf(m_services).toMSecsSinceEpoch()) / 1000;
}

// Without a store, or while the damaged text still lies in it, the history lives in memory only.
void HomePageState::savePlayHistory() {
    PreferencesStore* store = m_services.store;
    if (!store || m_historyWriteBlocked) return;
    const auto refused = [](const QString& error) {
        if (!error.isEmpty()) qWarning().noquote() << QStringLiteral("[History] Save error: ") + error;
    };
    if (!store->setText(history::kStoreKey, playHistory.storeText(), refused)) refused(store->lastError());
}
