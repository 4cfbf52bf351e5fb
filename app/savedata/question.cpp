#include "savedata/question.h"

#include "shell/alert_dialog.h"

#include <QFrame>
#include <QPushButton>

void useSaveDataCorners(AlertDialog* dialog) {
    QString style = dialog->card()->styleSheet();
    style.replace(QStringLiteral("border-radius: 28px"), QStringLiteral("border-radius: 16px"));
    dialog->card()->setStyleSheet(style);
}

void paintFilled(QPushButton* button, const QColor& fill) {
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: 20px;"
                       " padding: 10px 20px; font-size: 14px; font-weight: 600; min-height: 20px; }"
                       "QPushButton:hover { background: %2; }")
            .arg(fill.name(), fill.darker(110).name()));
}

void paintText(QPushButton* button, const QColor& color) {
    QColor hover = color;
    hover.setAlphaF(0.08f);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                       "border-radius: 20px; padding: 10px 12px; font-size: 14px; font-weight: 600;"
                       " min-height: 20px; }"
                       "QPushButton:hover { background: %2; }")
            .arg(color.name(), hover.name(QColor::HexArgb)));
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
    paintFilled(yes, question.yesColor);
    const int answer = co_await dialog->run();
    co_return answer == 1;
}
