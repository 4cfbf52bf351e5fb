#pragma once

#include <QColor>
#include <QDialog>
#include <QIcon>

#include <qcoro/qcorotask.h>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The alert box of the save-data flows: a white card with rounded corners holding a title (with an
// optional icon), the content and a row of action buttons at the bottom right.
//
// It blocks the windows beneath it with a dimming barrier instead of Qt's window modality, so that a
// click on the barrier can close it (answering "cancel"), as the program's dialogs do everywhere.
class AlertDialog : public QDialog {
    Q_OBJECT
public:
    enum class ButtonStyle { Text, Danger, Filled };

    AlertDialog(QWidget* parent, const QString& objectName);

    void setTitle(const QString& text, const QIcon& icon = {});
    // A plain text as the whole content.
    QLabel* setText(const QString& text);
    QVBoxLayout* contentLayout() const { return m_content; }
    // Adds a button to the right end of the action row. `color` is the text colour of Text and Danger
    // buttons and the fill of a Filled one.
    QPushButton* addButton(const QString& text, const QString& objectName, ButtonStyle style,
                           const QColor& color, const QIcon& icon = {});

    // Shows the dialog over its parent's window, with the barrier, without waiting. The dialog
    // deletes itself once closed unless told otherwise.
    void openDismissible(bool deleteWhenFinished = true);
    // Shows the dialog and waits for its answer; the dialog deletes itself afterwards.
    QCoro::Task<int> run();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title = nullptr;
    QLabel* m_titleIcon = nullptr;
    QVBoxLayout* m_content = nullptr;
    QHBoxLayout* m_actions = nullptr;
};

// A yes/no question in an AlertDialog. Clicking outside it or pressing Escape answers no.
struct Question {
    QString objectName;
    QString title;
    QIcon titleIcon;
    QString text;
    QString noText;
    QString yesText;
    QColor yesColor;
};
QCoro::Task<bool> ask(QWidget* parent, Question question);
