// The settings' other rows: random game, recent games, data manager, outside pages, time cycle,
// feedback and About.

#include "common/outside_addresses.h"
#include "settings/settings_dialog.h"
#include "settings/settings_layout.h"
#include "settings/settings_widgets.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "sync/sync_settings_row.h"
#include <QCursor>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds the settings section of clickable rows that lead out to other dialogs, pages and outside
// addresses. buildOther asks actionRow for each plain row and hands it a callback, which runs on a
// click and calls into the home page state. Some callbacks go through leaveThen first, others call
// the state directly with the dialog still in place. The callbacks hold the state as a QPointer
// and test it before use, because it may be gone by the time they run. Outside pages go through
// openPage, which reports a failed opening.
const QColor kAccent(kAccentColor);

// Opens an outside page in the system's browser; says so when that failed.
void openPage(HomePageState* state, const char* address) {
    const QUrl url(QString::fromUtf8(address));
    UrlOpener* opener = state->services().urlOpener;
    // A missing opener and a refused URL end the same way: the snack bar shows the address, so the
    // user can still open it by hand.
    if (!opener || !opener->openUrl(url))
        state->showSnackBar(AppLocale::t(QStringLiteral("settingsLinkFailed")).arg(url.toString()), 3000);
}

} // namespace

// The returned row is a flat button with labels laid out inside it. The action is connected with
// the dialog as context, so it can no longer run once the dialog is destroyed.
QWidget* SettingsDialog::actionRow(QWidget* parent, Icon icon, const QString& title,
                                   const QString& objectName, bool external, std::function<void()> action) {
    auto* row = new QPushButton(parent);
    row->setObjectName(objectName);
    // The button has no text of its own, since the title sits in a child label; the accessible
    // name is what gives assistive tools something to read.
    row->setAccessibleName(title);
    row->setCursor(Qt::PointingHandCursor);
    // A QPushButton takes its size hint from its own text and icon, both empty here, and not from
    // the layout inside it, so this minimum is what gives the row its height.
    row->setMinimumHeight(48);
    row->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; }"
                       "QPushButton:hover { background: rgba(102,126,234,0.08); border-radius: 8px; }"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(4, 0, 4, 0);
    h->setSpacing(14);
    auto* leading = new QLabel(row);
    leading->setPixmap(iconPixmap(icon, 22, kAccent, devicePixelRatioF()));
    // The three labels cover much of the button, so they let mouse events through to it.
    leading->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* label = rowTitle(title, row);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* trailing = new QLabel(row);
    // An external row gets the open-in-new mark at 16 pixels, an inner one the chevron at 20.
    trailing->setPixmap(iconPixmap(external ? Icon::OpenInNew : Icon::Chevron, external ? 16 : 20,
                                   QColor(0xFF9E9E9E), devicePixelRatioF()));
    trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(leading);
    h->addWidget(label, 1);
    h->addWidget(trailing);
    connect(row, &QPushButton::clicked, this, std::move(action));
    return row;
}

// The compact layout gets only the random game and About rows; the block in between belongs to the
// full layout.
QWidget* SettingsDialog::buildOther(QWidget* parent, bool compact) {
    QVBoxLayout* box = nullptr;
    QWidget* frame = sectionBox(parent, &box, 8);
    QPointer<HomePageState> state = m_state;
    // Puts a divider before a row unless the box is still empty, so no line stands above the first
    // row. From an empty box, the compact layout ends as row, divider, row.
    const auto add = [&](QWidget* row) {
        if (box->count() > 0) box->addWidget(dividerLine(frame));
        box->addWidget(row);
    };
    add(actionRow(frame, Icon::Shuffle, AppLocale::t(QStringLiteral("settingsRandomGame")),
                  QStringLiteral("settingsRandomGame"), false, [this, state] {
                      leaveThen([state] {
                          if (state) state->openRandomGame();
                      });
                  }));
    if (!compact) {
        if (state && !state->recentGameIds.isEmpty()) {
            // Added by hand instead of through add, because the handler below needs the divider's
            // pointer to hide it together with the row. Otherwise two dividers would meet where
            // the row was.
            QWidget* divider = dividerLine(frame);
            box->addWidget(divider);
            QWidget* recent =
                actionRow(frame, Icon::History, AppLocale::t(QStringLiteral("settingsRecentCaption")),
                          QStringLiteral("settingsRecentGames"), false, [state] {
                              if (state) state->showRecentGamesPage();
                          });
            box->addWidget(recent);
            // The row goes with the list: "清空" on the recent page empties it while this dialog is open.
            connect(state, &HomePageState::changed, recent, [state, recent, divider] {
                if (state && state->recentGameIds.isEmpty()) {
                    recent->hide();
                    divider->hide();
                }
            });
        }
        add(actionRow(frame, Icon::Chart, AppLocale::t(QStringLiteral("statsTitle")),
                      QStringLiteral("settingsStatistics"), false, [this, state] {
                          leaveThen([state] {
                              if (state) state->showStatisticsDialog();
                          });
                      }));
        add(actionRow(frame, Icon::Sort, AppLocale::t(QStringLiteral("librarySortTitle")),
                      QStringLiteral("settingsLibrary"), false, [this, state] {
                          // The position is read at the click, before leaveThen, so the menu opens
                          // where the user clicked even if the mouse has moved by the time the
                          // callback runs.
                          const QPoint at = QCursor::pos();
                          leaveThen([state, at] {
                              if (state) state->showLibraryMenu(at);
                          });
                      }));
        add(actionRow(frame, Icon::Storage, AppLocale::t(QStringLiteral("dataManagerTitle")),
                      QStringLiteral("settingsDataManager"), false, [state] {
                          if (state) state->showDataManagerDialog();
                      }));
        // Here the state is needed while building, not just on a click, so without it the row is
        // left out.
        if (state) add(buildSyncFolderRow(state, frame));
        add(actionRow(frame, Icon::Heart, AppLocale::t(QStringLiteral("sponsor")),
                      QStringLiteral("settingsSponsor"), true, [state] {
                          if (state) openPage(state, OutsideAddress::kSponsorship);
                      }));
        add(actionRow(frame, Icon::Group, AppLocale::t(QStringLiteral("joinQQ")),
                      QStringLiteral("settingsChatGroup"), true, [state] {
                          if (state) openPage(state, OutsideAddress::kChatGroup);
                      }));
        add(actionRow(frame, Icon::Clock, AppLocale::t(QStringLiteral("timeCycle")),
                      QStringLiteral("settingsTimeCycle"), false, [this, state] {
                          leaveThen([state] {
                              if (state) state->showTimeCycleDialog();
                          });
                      }));
        // The feedback dialog takes this dialog's place.
        add(actionRow(frame, Icon::Feedback, AppLocale::t(QStringLiteral("feedback")),
                      QStringLiteral("settingsFeedback"), false, [this, state] {
                          if (state) state->showFeedbackDialog(this);
                      }));
    }
    add(actionRow(frame, Icon::Info, AppLocale::t(QStringLiteral("about")), QStringLiteral("settingsAbout"),
                  false, [this, state] {
                      leaveThen([state] {
                          if (state) state->showAboutDialog();
                      });
                  }));
    return frame;
}
