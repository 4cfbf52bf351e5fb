/*
 * Builds the yes-or-no dialog that the imports await before replacing data, and tightens the
 * corners of save-data dialogs through their card's style sheet.
 */
#include "savedata/question.h"

#include "common/alert_dialog.h"
#include "common/dialog_widgets.h"

#include <QFrame>
#include <QPushButton>

void useSaveDataCorners(AlertDialog* dialog) {
    QString style = dialog->card()->styleSheet();
    // A plain text match: a card whose sheet writes the radius any other way keeps its corners.
    style.replace(QStringLiteral("border-radius: 28px"), QStringLiteral("border-radius: 16px"));
    dialog->card()->setStyleSheet(style);
}

QCoro::Task<bool> ask(Question question) {
    auto* dialog = new AlertDialog;
    dialog->setObjectName(question.objectName);
    useSaveDataCorners(dialog);
    dialog->setTitle(question.title, question.titleIcon);
    dialog->setMessage(question.text);
    auto* no = dialog->addAction(question.noText, 0);
    no->setObjectName(question.objectName + QStringLiteral("Cancel"));
    auto* yes = dialog->addAction(question.yesText, 1, AlertDialog::Filled);
    yes->setObjectName(question.objectName + QStringLiteral("Confirm"));
    paintFilledButton(yes, question.yesColor);
    const int answer = co_await dialog->run();
    // Just the yes button's 1 confirms; cancel's 0 and any other result count as no.
    co_return answer == 1;
}
