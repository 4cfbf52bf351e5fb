/*
 * Builds the widgets of the two update dialogs in their constructors; title, card, content and
 * buttons go through AlertDialog. UpdateDialog keeps pointers to its check box and download
 * button, which showUpdateDialog uses to connect the click and to read the tick at closing.
 * UpdateProgressDialog keeps nothing, as it only shows that a check is running.
 */
#include "support/update_dialog.h"

#include "common/dialog_widgets.h"
#include "common/icons.h"
#include "savedata/data_manager_dialog.h"
#include "shell/app_locale.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// An absent release note adds no label, while an empty one still adds an empty label. An empty
// downloadAddress leaves m_download null, which callers of downloadButton() must test for.
UpdateDialog::UpdateDialog(const QString& version, const std::optional<QString>& releaseNote,
                           const QString& downloadAddress) {
    setObjectName(QStringLiteral("updateDialog"));
    setTitle(AppLocale::t(QStringLiteral("updateAvailableTitle")),
             makeIcon(Icon::Update, kSupportAccent));
    setMaximumCardWidth(480);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    QFrame* box = tintedBox(kSupportAccent, 0.1, content);
    auto* versionLabel = textLabel(AppLocale::t(QStringLiteral("resourcePackVersion")).arg(version), 16,
                                   QColor(0xFF1B1B21), QFont::Bold, box);
    versionLabel->setObjectName(QStringLiteral("updateDialogVersion"));
    box->layout()->addWidget(versionLabel);
    if (releaseNote) {
        auto* note = textLabel(*releaseNote, 14, QColor(0xFF46464F), QFont::Normal, box);
        note->setObjectName(QStringLiteral("updateDialogDescription"));
        // The note comes from the manifest, so markup such as <b> is shown as typed; QLabel's
        // automatic format would render it.
        note->setTextFormat(Qt::PlainText);
        note->setTextInteractionFlags(Qt::TextSelectableByMouse);
        box->layout()->addWidget(note);
    }
    column->addWidget(box);

    m_ignore = new AccentCheckBox(AppLocale::t(QStringLiteral("updateDontRemind")), content);
    m_ignore->setObjectName(QStringLiteral("updateDialogIgnore"));
    m_ignore->setAccessibleName(m_ignore->text());
    m_ignore->setCursor(Qt::PointingHandCursor);
    // font() gives the current font read-only, so a copy is resized and set back, which keeps the
    // family and weight.
    QFont font = m_ignore->font();
    font.setPixelSize(14);
    m_ignore->setFont(font);
    m_ignore->setMinimumHeight(28);
    column->addWidget(m_ignore);
    setContent(content);

    // showUpdateDialog stores the ignored version only for the result Confirmed, so the tick has
    // no effect when the dialog closes in another way.
    auto* confirm = addAction(AppLocale::t(QStringLiteral("confirm")), Confirmed);
    confirm->setObjectName(QStringLiteral("updateDialogConfirm"));
    paintTextButton(confirm, kSupportAccent);
    if (!downloadAddress.isEmpty()) {
        m_download = addButton(AppLocale::t(QStringLiteral("downloadNow")), Filled);
        m_download->setObjectName(QStringLiteral("updateDialogDownload"));
        // Shows where the button leads before it is pressed; the click itself is connected in
        // showUpdateDialog.
        m_download->setToolTip(downloadAddress);
        paintFilledButton(m_download, kSupportAccent);
    }
}

bool UpdateDialog::ignoreChecked() const {
    return m_ignore->isChecked();
}

UpdateProgressDialog::UpdateProgressDialog() {
    setObjectName(QStringLiteral("updateProgressDialog"));
    // With both dismissals off and no button added, the dialog stays until checkForUpdatesManual
    // calls done() on it.
    setBarrierDismissible(false);
    setEscapeDismissible(false);
    setMaximumCardWidth(320);
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto* spinner = new SupportSpinner(24, content);
    spinner->setAccessibleName(AppLocale::t(QStringLiteral("checkingForUpdates")));
    row->addWidget(spinner);
    // The label is made without a parent; adding it to the row makes it a child of content.
    // Stretch 1 gives it the width the spinner leaves.
    row->addWidget(textLabel(AppLocale::t(QStringLiteral("checkingForUpdates")), 14, QColor(0xFF46464F)), 1);
    setContent(content);
}
