#pragma once

// Pieces the dialogs of every room share (update, About, feedback, the watch layout's questions, the
// play-time notices): the corner radius and button colours on the alert frame, tinted boxes, text
// labels, link buttons and a spinner.

#include <QColor>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

class AlertDialog;
class QFrame;
class QLabel;
class QPushButton;

inline const QColor kSupportAccent(0xFF667EEA);
inline const QColor kSupportGrey(0xFF757575);

void setCornerRadius(AlertDialog* dialog, int radius);
void paintFilledButton(QPushButton* button, const QColor& fill);
void paintTextButton(QPushButton* button, const QColor& color);

// A rounded box filled with `tint` at `alpha`, with an empty vertical layout.
QFrame* tintedBox(const QColor& tint, double alpha, QWidget* parent = nullptr);

QLabel* textLabel(const QString& text, int pixelSize, const QColor& color,
                  QFont::Weight weight = QFont::Normal, QWidget* parent = nullptr);

// Underlined accent text that acts like a button (it keeps the button's keyboard and accessibility).
QPushButton* linkButton(const QString& text, int pixelSize, QWidget* parent = nullptr);

// The scrolled content of a dialog's card: as tall as its content where the card has room; where it
// has not, the card's layout shrinks it (down to a few lines, scrolling) and the card's button row
// keeps its place below it.
class ContentScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// A turning arc in the accent colour, ten steps a second while shown.
class SupportSpinner : public QWidget {
public:
    SupportSpinner(int size, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent*) override { m_timer.start(); }
    void hideEvent(QHideEvent*) override { m_timer.stop(); }
    void paintEvent(QPaintEvent*) override;

private:
    QTimer m_timer;
    int m_angle = 0;
};
