#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include <qcoro/qcorotask.h>

class AlertDialog;

// A yes/no question of the save-data flows in the program's alert frame. A click beside it or
// Escape answers no. Buttons are named objectName + "Cancel" / "Confirm".
struct Question {
    QString objectName;
    QString title;
    QIcon titleIcon;
    QString text;
    QString noText;
    QString yesText;
    QColor yesColor;
};
QCoro::Task<bool> ask(Question question);

// The save-data dialogs' look inside the shared frame: corners of 16 pixels (their buttons take the
// colours of common/dialog_widgets.h).
void useSaveDataCorners(AlertDialog* dialog);
