/*
 * Shows one game's kept versions as rows and carries out a restore asked for from a row. refresh()
 * rebuilds the rows from versionsOf(); a row's button calls askRestore(), whose dialog, once
 * confirmed, starts a task that checks the list again, restores the version and refreshes the
 * rows. A version is known here by its index in that list, so the list is read anew before the
 * index is relied on. The state and the section may be gone by the time an answer or a restore
 * arrives, which is why both are held by QPointer.
 */
#include "progress/versions_section.h"

#include "common/alert_dialog.h"
#include "common/detached_task.h"
#include "common/dialog_widgets.h"
#include "common/icons.h"
#include "history/history_text.h"
#include "progress/progress_versions.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace progress {

namespace {

const QColor kGrey(0xFF757575);
const QColor kInk(0xFF1B1B21);
const QColor kAccent(0xFF667EEA);

QString lineText(const Version& version) {
    return AppLocale::t(QStringLiteral("versionLine"))
        .arg(history::momentText(version.savedAt), version.machine,
             reasonText(static_cast<int>(version.reason)));
}

} // namespace

// The index is the enum value, so this table has to follow the order of Reason: 2 is BeforeMerge
// and gives versionBeforeMerge. A number outside the table gives an empty text.
QString reasonText(int reason) {
    static const char* const keys[] = {"versionDaily",       "versionBeforeImport", "versionBeforeMerge",
                                       "versionBeforeReset", "versionBeforeClear",  "versionBeforeRestore",
                                       "versionReplaced"};
    if (reason < 0 || reason >= int(std::size(keys))) return {};
    return AppLocale::t(QString::fromLatin1(keys[reason]));
}

VersionsSection::VersionsSection(HomePageState* state, QString gameId, QString gameName, QWidget* parent)
    : QWidget(parent), m_state(state), m_gameId(std::move(gameId)), m_gameName(std::move(gameName)) {
    setObjectName(QStringLiteral("gamePageVersions"));
    setAutoFillBackground(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(textLabel(AppLocale::t(QStringLiteral("gameVersionsLabel")), 13, kGrey));
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(2);
    column->addLayout(m_rows);
    refresh();
}

void VersionsSection::refresh() {
    // takeAt() hands over the layout item alone, so the item and its widget are each deleted. The
    // widget waits for the event loop, as it may still be handling an event.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    if (!m_state) return;
    const QList<Version> versions = versionsOf(*m_state, m_gameId);
    if (versions.isEmpty()) {
        auto* none = textLabel(AppLocale::t(QStringLiteral("gameNoVersions")), 13, kInk);
        none->setObjectName(QStringLiteral("gamePageNoVersions"));
        m_rows->addWidget(none);
        return;
    }
    for (int i = 0; i < versions.size(); ++i) {
        const Version& version = versions[i];
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("gamePageVersion%1").arg(i));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* label = textLabel(lineText(version), 13, kInk, QFont::Medium);
        label->setObjectName(QStringLiteral("gamePageVersionText%1").arg(i));
        label->setToolTip(history::sizeText(version.bytes));
        line->addWidget(label, 1);
        auto* restore = new QPushButton(AppLocale::t(QStringLiteral("versionRestore")), row);
        restore->setObjectName(QStringLiteral("gamePageVersionRestore%1").arg(i));
        restore->setAccessibleName(AppLocale::t(QStringLiteral("versionRestoreName"))
                                       .arg(history::momentText(version.savedAt), version.machine,
                                            reasonText(static_cast<int>(version.reason))));
        restore->setAutoDefault(false);
        paintTextButton(restore, kAccent);
        connect(restore, &QPushButton::clicked, this, [this, i] { askRestore(i); });
        line->addWidget(restore);
        m_rows->addWidget(row);
    }
}

void VersionsSection::askRestore(int index) {
    if (!m_state) return;
    const QList<Version> versions = versionsOf(*m_state, m_gameId);
    // The list may have become shorter since the rows were built.
    if (index >= versions.size()) return;
    // A copy, because the answer arrives after `versions` is gone.
    const Version version = versions[index];
    auto* ask = new AlertDialog;
    ask->setObjectName(QStringLiteral("restoreVersionDialog"));
    setCornerRadius(ask, 16);
    ask->setMaximumCardWidth(420);
    ask->setTitle(AppLocale::t(QStringLiteral("versionRestoreTitle")), makeIcon(Icon::Warning, kAccent));
    ask->setMessage(AppLocale::t(QStringLiteral("versionRestoreAsk"))
                        .arg(m_gameName, history::momentText(version.savedAt), version.machine));
    ask->addAction(AppLocale::t(QStringLiteral("cancel")), 0)
        ->setObjectName(QStringLiteral("restoreVersionCancel"));
    auto* confirm = ask->addAction(AppLocale::t(QStringLiteral("versionRestore")), 1, AlertDialog::Filled);
    confirm->setObjectName(QStringLiteral("restoreVersionConfirm"));
    QPointer<VersionsSection> self(this);
    connect(ask, &AlertDialog::finished, this, [self, index, version](int result) {
        if (result != 1 || !self || !self->m_state) return;
        // The lambda captures nothing: a coroutine keeps its parameters across co_await, but the
        // lambda object it was called on is a temporary that is gone by then.
        startTask([](QPointer<VersionsSection> section, QPointer<HomePageState> state, QString gameId,
                     QString name, int at, Version expected) -> QCoro::Task<> {
            // The list may have changed while the question was open: the version is found again.
            const QList<Version> now = versionsOf(*state, gameId);
            bool done = false;
            // The version is looked for at its index alone. Where another one has moved there,
            // with a different time, reason or machine, nothing is restored and the failure
            // message shows.
            if (at < now.size() && now[at].savedAt == expected.savedAt && now[at].reason == expected.reason &&
                now[at].machine == expected.machine)
                done = co_await restoreVersion(*state, gameId, at);
            // The state may have been destroyed during the restore.
            if (!state) co_return;
            state->showSnackBar(done ? AppLocale::t(QStringLiteral("versionRestored")).arg(name)
                                     : AppLocale::t(QStringLiteral("versionRestoreFailed")),
                                3000);
            // The message above shows even when the page was closed meanwhile; the rows are read
            // again after a failure too, since the list may have changed.
            if (section) {
                section->refresh();
                if (done && section->restored) section->restored();
            }
        }(self, self->m_state, self->m_gameId, self->m_gameName, index, version));
    });
    ask->open();
}

} // namespace progress
