/*
 * Creates and restyles the small widgets that dialogs are assembled from, mostly by generating a
 * style sheet per widget with the colours filled in. The functions return plain Qt widgets owned
 * by the parent passed in, or by the caller when there is none. The two classes work through Qt's
 * own calls: the spinner's timer advances an angle that painting reads, and the scroll area
 * reports size hints to the layout around it.
 */
#include "common/dialog_widgets.h"

#include "common/alert_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

void setCornerRadius(AlertDialog* dialog, int radius) {
    QString style = dialog->card()->styleSheet();
    // Matches the literal radius in the alert card's style sheet; a sheet without that exact text
    // is left as it is.
    style.replace(QStringLiteral("border-radius: 28px"), QStringLiteral("border-radius: %1px").arg(radius));
    dialog->card()->setStyleSheet(style);
}

// A widget's own style sheet takes precedence over its ancestors', so this overrides the look the
// button got from the card.
void paintFilledButton(QPushButton* button, const QColor& fill) {
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: 20px;"
                       " padding: 10px 20px; font-size: 14px; font-weight: 600; min-height: 20px; }"
                       "QPushButton:hover { background: %2; }")
            .arg(fill.name(), fill.darker(110).name()));
}

void paintTextButton(QPushButton* button, const QColor& color) {
    QColor hover = color;
    hover.setAlphaF(0.08f);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                         " border-radius: 20px; padding: 10px 12px; font-size: 14px;"
                                         " font-weight: 600; min-height: 20px; }"
                                         "QPushButton:hover { background: %2; }"
                                         "QPushButton:disabled { color: #9E9E9E; }")
                              .arg(color.name(), hover.name(QColor::HexArgb)));
}

QFrame* tintedBox(const QColor& tint, double alpha, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("tintedBox"));
    QColor fill = tint;
    fill.setAlphaF(float(alpha));
    // The name selector confines the fill to this box. QLabel is a QFrame too, so a bare QFrame
    // rule would also tint the labels inside.
    box->setStyleSheet(QStringLiteral("QFrame#tintedBox { background: %1; border-radius: 12px; }")
                           .arg(fill.name(QColor::HexArgb)));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(8);
    return box;
}

QLabel* textLabel(const QString& text, int pixelSize, const QColor& color, QFont::Weight weight,
                  QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(color.name(QColor::HexArgb)));
    return label;
}

QPushButton* linkButton(const QString& text, int pixelSize, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setAutoDefault(false);
    // Maximum keeps a layout from stretching the button past its text, so empty space beside the
    // link is not clickable.
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 0;"
                       " font-size: %2px; text-decoration: underline; text-align: left; }")
            .arg(kSupportAccent.name())
            .arg(pixelSize));
    return button;
}

SupportSpinner::SupportSpinner(int size, QWidget* parent) : QWidget(parent) {
    setFixedSize(size, size);
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Ten steps of 36 degrees make a full turn each second; 324 wraps to 0.
        m_angle = (m_angle + 36) % 360;
        update();
    });
}

void SupportSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(kSupportAccent);
    pen.setWidthF(width() <= 20 ? 2.0 : 3.0);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Half the pen plus half a pixel keeps the stroke inside the widget: at size 20 the pen is 2,
    // the inset 1.5 and the arc's square 17.
    const double inset = pen.widthF() / 2 + 0.5;
    // drawArc() counts sixteenths of a degree, counter-clockwise when positive, so the negated
    // angle turns the three-quarter arc clockwise.
    painter.drawArc(QRectF(rect()).adjusted(inset, inset, -inset, -inset), -m_angle * 16, 270 * 16);
}

// QScrollArea's own hint is capped at a multiple of the font height, which would make long content
// scroll even with room to spare. The scroll bar's width is included so that the bar does not
// cover or squeeze the content when it appears.
QSize ContentScrollArea::sizeHint() const {
    const QWidget* content = widget();
    if (!content) return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    return {content->sizeHint().width() + frame + verticalScrollBar()->sizeHint().width(),
            content->sizeHint().height() + frame};
}

// The height is a fixed floor independent of the content, which lets a layout shrink the area well
// below sizeHint().
QSize ContentScrollArea::minimumSizeHint() const {
    return {QScrollArea::minimumSizeHint().width(), 60};
}
