/*
 * Draws the icons and makes the styled buttons, boxes and labels that the support dialogs are put
 * together from. The colours go into style sheets, so a later setStyleSheet() on such a widget
 * replaces its look as a whole. Callers add their content to the layout that tintedBox() gives its
 * frame, and may change wrapping or margins afterwards. setCornerRadius() works differently: it
 * edits the sheet that an AlertDialog's card already has.
 */
#include "support/support_widgets.h"

#include "shell/alert_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Coordinates are on a 24 by 24 grid whatever the icon size; supportIcon() scales the painter. The
// pen is 2 units wide, so a stroke closer than 1 unit to the edge would be cut off.
void draw(QPainter& p, SupportIcon kind, const QColor& color) {
    p.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case SupportIcon::Update: {
        // A phone with an arrow pointing down into it.
        p.drawRoundedRect(QRectF(6, 2.5, 12, 19), 2, 2);
        p.drawLine(QPointF(12, 6.5), QPointF(12, 15));
        p.drawLine(QPointF(8.5, 11.5), QPointF(12, 15));
        p.drawLine(QPointF(15.5, 11.5), QPointF(12, 15));
        p.drawLine(QPointF(10, 18.5), QPointF(14, 18.5));
        break;
    }
    case SupportIcon::Feedback: {
        // A speech bubble with an exclamation mark.
        QPainterPath bubble;
        bubble.moveTo(4, 4);
        bubble.lineTo(20, 4);
        bubble.lineTo(20, 16);
        bubble.lineTo(8, 16);
        bubble.lineTo(4, 20);
        bubble.closeSubpath();
        p.drawPath(bubble);
        p.drawLine(QPointF(12, 7.5), QPointF(12, 10.5));
        // Set after the bubble is drawn, so only the dot is filled. Radius 0.5 plus half the
        // 2-unit pen makes it 3 units wide.
        p.setBrush(color);
        p.drawEllipse(QPointF(12, 13.2), 0.5, 0.5);
        break;
    }
    case SupportIcon::Mail:
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 1.5, 1.5);
        p.drawPolyline(QPolygonF({QPointF(3.5, 6), QPointF(12, 12.5), QPointF(20.5, 6)}));
        break;
    case SupportIcon::Document: {
        QPainterPath sheet;
        sheet.moveTo(6, 2.5);
        sheet.lineTo(14, 2.5);
        sheet.lineTo(19, 7.5);
        sheet.lineTo(19, 21.5);
        sheet.lineTo(6, 21.5);
        sheet.closeSubpath();
        p.drawPath(sheet);
        // Left open so that it adds only the two inner edges of the folded corner; the slanted
        // edge belongs to the sheet.
        p.drawPolyline(QPolygonF({QPointF(14, 2.5), QPointF(14, 7.5), QPointF(19, 7.5)}));
        p.drawLine(QPointF(9, 12), QPointF(16, 12));
        p.drawLine(QPointF(9, 16), QPointF(16, 16));
        break;
    }
    case SupportIcon::OpenInNew:
        // Runs from (11, 4) round to (20, 13), which leaves the upper right corner open for the
        // arrow.
        p.drawPolyline(QPolygonF({QPointF(11, 4), QPointF(4, 4), QPointF(4, 20), QPointF(20, 20), QPointF(20, 13)}));
        p.drawLine(QPointF(13, 4), QPointF(20, 4));
        p.drawLine(QPointF(20, 4), QPointF(20, 11));
        p.drawLine(QPointF(20, 4), QPointF(11, 13));
        break;
    }
}

} // namespace

QIcon supportIcon(SupportIcon kind, const QColor& color, int size) {
    QIcon icon;
    // One pixmap for normal and one for double-density screens. For size 18 they are 18 and 36
    // pixels wide, and the grid is scaled by 0.75 and 1.5.
    for (int scale : {1, 2}) {
        QPixmap pixmap(size * scale, size * scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size * scale / 24.0, size * scale / 24.0);
        draw(p, kind, color);
        p.end();
        // Set after painting: a painter begun on a pixmap with ratio 2 would apply that factor on
        // top of the scale above.
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

void setCornerRadius(AlertDialog* dialog, int radius) {
    QString style = dialog->card()->styleSheet();
    // Works only while the card's sheet holds exactly this text; otherwise nothing changes. After
    // a call with another radius no 28px is left, so a second call has no effect.
    style.replace(QStringLiteral("border-radius: 28px"), QStringLiteral("border-radius: %1px").arg(radius));
    dialog->card()->setStyleSheet(style);
}

void paintFilledButton(QPushButton* button, const QColor& fill) {
    // The least height is 20 plus twice 10 of padding, 40 px, which is twice the radius and gives
    // half-circle ends.
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: 20px;"
                                         " padding: 10px 20px; font-size: 14px; font-weight: 600; min-height: 20px; }"
                                         "QPushButton:hover { background: %2; }")
                              .arg(fill.name(), fill.darker(110).name()));
}

void paintTextButton(QPushButton* button, const QColor& color) {
    QColor hover = color;
    hover.setAlphaF(0.08f);
    // HexArgb keeps the alpha in the hover colour: 0.08 of 255 is about 20, so the name begins
    // with #14.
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
    // The id selector keeps the fill off the labels inside the box, as a QLabel is a QFrame too.
    box->setStyleSheet(QStringLiteral("QFrame#tintedBox { background: %1; border-radius: 12px; }")
                           .arg(fill.name(QColor::HexArgb)));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(8);
    return box;
}

QLabel* textLabel(const QString& text, int pixelSize, const QColor& color, QFont::Weight weight, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name(QColor::HexArgb)));
    return label;
}

QPushButton* linkButton(const QString& text, int pixelSize, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setAutoDefault(false);
    // Maximum keeps the button from growing wider than its text, so the empty space beside the
    // link does not react to clicks.
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 0;"
                                         " font-size: %2px; text-decoration: underline; text-align: left; }")
                              .arg(kSupportAccent.name())
                              .arg(pixelSize));
    return button;
}

SupportSpinner::SupportSpinner(int size, QWidget* parent) : QWidget(parent) {
    setFixedSize(size, size);
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // While the timer runs, 36 degrees every 100 ms make a full turn in ten steps, one second.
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
    // Half the pen and half a pixel more keep the stroke inside the widget: at 16 px the pen is 2,
    // the inset 1.5 and the arc's rectangle 13 px wide.
    const double inset = pen.widthF() / 2 + 0.5;
    // drawArc() counts in sixteenths of a degree and anticlockwise, so the minus makes the arc
    // turn clockwise; its 270 degrees leave a quarter open.
    painter.drawArc(QRectF(rect()).adjusted(inset, inset, -inset, -inset), -m_angle * 16, 270 * 16);
}
