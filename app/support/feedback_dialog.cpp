/*
 * Builds a dialog with two tinted boxes, one that opens a mail to the support address and one that
 * opens the feedback form. Both clicks go through openOutside() of the HomePageState, which must
 * outlive the dialog because the lambdas hold a bare pointer to it. showFeedbackDialog() first
 * closes the window it was called from, so that the two do not stack.
 */
#include "support/feedback_dialog.h"

#include "common/dialog_widgets.h"
#include "common/icons.h"
#include "common/outside_addresses.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor kText(0xFF1B1B21);

// Icon and title of one way to reach the makers.
QWidget* heading(Icon icon, const QString& title, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* iconLabel = new QLabel(row);
    iconLabel->setPixmap(makeIcon(icon, kSupportAccent, 20).pixmap(20, 20));
    layout->addWidget(iconLabel);
    layout->addWidget(textLabel(title, 14, kText, QFont::Medium), 1);
    return row;
}

} // namespace

FeedbackDialog::FeedbackDialog(HomePageState* state) {
    setObjectName(QStringLiteral("feedbackDialog"));
    setCornerRadius(this, 16);
    setTitle(AppLocale::t(QStringLiteral("feedback")), makeIcon(Icon::Feedback, kSupportAccent));
    setMaximumCardWidth(420);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    const QString mail = QString::fromUtf8(OutsideAddress::kSupportMail);
    QFrame* mailBox = tintedBox(kSupportAccent, 0.08, content);
    // layout() is the vertical layout that tintedBox() made, so the widgets stack in the order
    // they are added.
    mailBox->layout()->addWidget(
        heading(Icon::Mail, AppLocale::t(QStringLiteral("feedbackMail")), mailBox));
    auto* mailLink = linkButton(mail, 13, mailBox);
    mailLink->setObjectName(QStringLiteral("feedbackMailLink"));
    // `mail` is copied into the lambda because the local variable is gone by the time of a click.
    connect(mailLink, &QPushButton::clicked, this, [state, mail] {
        QUrl address;
        // Scheme and path are set separately because a mailto URL has no host: the address is its
        // whole path.
        address.setScheme(QStringLiteral("mailto"));
        address.setPath(mail);
        state->openOutside(address);
    });
    mailBox->layout()->addWidget(mailLink);
    column->addWidget(mailBox);

    QFrame* formBox = tintedBox(kSupportAccent, 0.08, content);
    formBox->layout()->addWidget(
        heading(Icon::Document, AppLocale::t(QStringLiteral("feedbackForm")), formBox));
    formBox->layout()->addWidget(
        textLabel(AppLocale::t(QStringLiteral("feedbackFormHint")), 13, kSupportGrey));
    auto* form = new QPushButton(makeIcon(Icon::OpenInNew, kSupportAccent, 18),
                                 AppLocale::t(QStringLiteral("feedbackOpenForm")), formBox);
    form->setObjectName(QStringLiteral("feedbackFormButton"));
    form->setAccessibleName(form->text());
    form->setToolTip(QString::fromUtf8(OutsideAddress::kFeedbackForm));
    form->setCursor(Qt::PointingHandCursor);
    // Tall enough for its rounded ends with a Latin label too, which is lower than a Chinese one.
    form->setMinimumHeight(36);
    // Keeps Enter from pressing it, as a QDialog would do with an auto-default button.
    form->setAutoDefault(false);
    // One arg() call fills both %1. The 18 px radius is half the 36 px minimum height, so the ends
    // are half circles at that height.
    form->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %1;"
                                       " border-radius: 18px; padding: 8px 16px; font-size: 14px; }"
                                       "QPushButton:hover { background: rgba(102, 126, 234, 0.08); }")
                            .arg(kSupportAccent.name()));
    connect(form, &QPushButton::clicked, this,
            [state] { state->openOutside(QUrl(QString::fromUtf8(OutsideAddress::kFeedbackForm))); });
    formBox->layout()->addWidget(form);
    column->addWidget(formBox);
    setContent(content);

    auto* close = addAction(AppLocale::t(QStringLiteral("close")), 0);
    close->setObjectName(QStringLiteral("feedbackClose"));
    paintTextButton(close, kSupportAccent);
}

// `context` may be null, and then nothing is closed. An AlertDialog is ended with the Dismissed
// result; another kind of widget gets a plain close().
void HomePageState::showFeedbackDialog(QWidget* context) {
    if (auto* dialog = qobject_cast<AlertDialog*>(context))
        dialog->done(AlertDialog::Dismissed);
    else if (context)
        context->close();
    (new FeedbackDialog(this))->open();
}
