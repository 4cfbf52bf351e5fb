/*
 * Builds the dialog with the version, links and notices, and holds the HomePageState methods that
 * open it and run its update check. A click starts checkForUpdatesFromAbout, which sets
 * isCheckingUpdate on the state; refresh, connected to the state's changed signal, swaps the
 * button's text for the spinner and back. The check can outlive the dialog, so it reaches it only
 * through a guarded pointer.
 */
#include "support/about_dialog.h"

#include "common/detached_task.h"
#include "common/dialog_widgets.h"
#include "common/outside_addresses.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor kGrey(0xFF757575);

} // namespace

AboutDialog::AboutDialog(HomePageState* state) : m_state(state) {
    setObjectName(QStringLiteral("aboutDialog"));
    setCornerRadius(this, 16);
    setTitle(AppLocale::t(QStringLiteral("about")));
    setMaximumCardWidth(420);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    QFrame* versionBox = tintedBox(kSupportAccent, 0.1, content);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(textLabel(AppLocale::t(QStringLiteral("resourceVersion")), 14, kGrey));
    row->addStretch(1);
    auto* version = textLabel(QStringLiteral("v") + state->appVersion, 14, kSupportAccent, QFont::DemiBold);
    version->setObjectName(QStringLiteral("aboutVersion"));
    version->setWordWrap(false);
    row->addWidget(version);
    // The cast is unchecked and relies on tintedBox giving its box a QVBoxLayout; another layout
    // type there would make this call undefined.
    static_cast<QVBoxLayout*>(versionBox->layout())->addLayout(row);
    column->addWidget(versionBox);

    auto* website = linkButton(AppLocale::t(QStringLiteral("aboutWebsite")), 12, content);
    website->setObjectName(QStringLiteral("aboutWebsiteLink"));
    website->setToolTip(QString::fromUtf8(OutsideAddress::kWebsite));
    connect(website, &QPushButton::clicked, this,
            [this] { m_state->openOutside(QUrl(QString::fromUtf8(OutsideAddress::kWebsite))); });
    column->addWidget(website, 0, Qt::AlignLeft);

    auto* makers = textLabel(AppLocale::t(QStringLiteral("aboutMakers")), 12, kGrey);
    makers->setObjectName(QStringLiteral("aboutMakers"));
    column->addWidget(makers);
    auto* licence = textLabel(AppLocale::t(QStringLiteral("aboutLicence")), 12, kGrey);
    licence->setObjectName(QStringLiteral("aboutLicence"));
    licence->setWordWrap(true);
    column->addWidget(licence);

    QFrame* noticeBox = tintedBox(QColor(0xFF9E9E9E), 0.12, content);
    noticeBox->layout()->setContentsMargins(12, 10, 12, 10);
    auto* notice = textLabel(
        AppLocale::t(QStringLiteral("aboutDisclaimer")).arg(QString::fromUtf8(OutsideAddress::kSupportMail)),
        10, kGrey);
    notice->setObjectName(QStringLiteral("aboutDisclaimer"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    noticeBox->layout()->addWidget(notice);
    column->addWidget(noticeBox);
    setContent(content);

    m_check = addButton(AppLocale::t(QStringLiteral("checkUpdate")));
    m_check->setObjectName(QStringLiteral("aboutCheckUpdate"));
    paintTextButton(m_check, kSupportAccent);
    // Pinned while the label is still in place: refresh empties the text during a check, and
    // without this minimum the button could shrink around the spinner.
    m_check->setMinimumWidth(m_check->sizeHint().width());
    auto* checkLayout = new QHBoxLayout(m_check);
    checkLayout->setContentsMargins(0, 0, 0, 0);
    m_spinner = new SupportSpinner(16, m_check);
    m_spinner->setObjectName(QStringLiteral("aboutCheckSpinner"));
    m_spinner->setAccessibleName(AppLocale::t(QStringLiteral("checkingForUpdates")));
    checkLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    connect(m_check, &QPushButton::clicked, this, [this] {
        // Two checks at once would share the flag, and the first to end would clear it while the
        // other still ran.
        if (m_state->isCheckingUpdate) return;
        startTask(m_state->checkForUpdatesFromAbout(this));
    });
    auto* close = addAction(AppLocale::t(QStringLiteral("close")), 0);
    close->setObjectName(QStringLiteral("aboutClose"));
    paintTextButton(close, kSupportAccent);

    connect(state, &HomePageState::changed, this, &AboutDialog::refresh);
    refresh();
}

void AboutDialog::refresh() {
    const bool checking = m_state->isCheckingUpdate;
    m_check->setEnabled(!checking);
    m_check->setText(checking ? QString() : AppLocale::t(QStringLiteral("checkUpdate")));
    // The visible text is empty during a check, so screen readers get the name from here.
    m_check->setAccessibleName(AppLocale::t(QStringLiteral("checkUpdate")));
    m_spinner->setVisible(checking);
}

void HomePageState::showAboutDialog() {
    (new AboutDialog(this))->open();
}

QCoro::Task<> HomePageState::checkForUpdatesFromAbout(QPointer<QWidget> about) {
    QPointer<HomePageState> self(this);
    isCheckingUpdate = true;
    setState();
    // compareVersions turns down a version equal to latestVersion. If 1.2.0 was offered and closed
    // earlier, clearing this lets the check offer it again.
    latestVersion.clear();
    // False leaves the ETag out, so the server sends the manifest in full; a 304 would end the
    // check with no offer.
    QCoro::Task<bool> check = checkForUpdates(false);
    const bool offered = co_await check;
    if (!self) co_return;
    // The cast yields null when the dialog was deleted during the wait, and isFinished covers one
    // closed but not yet deleted; neither gets the message.
    auto* dialog = qobject_cast<AlertDialog*>(about.data());
    if (!offered && dialog && !dialog->isFinished())
        self->showSnackBar(AppLocale::t(QStringLiteral("latestVersion")));
    self->isCheckingUpdate = false;
    self->setState();
}
