/*
 * Draws the icons of the browse dialogs as vector shapes, so one set of coordinates serves every
 * size and screen. pixmap() prepares a transparent image and scales the painter, then paintIcon()
 * draws the shape in a box of 24 units. Nothing is cached: each call paints a new pixmap.
 */
#include "catalog/browse_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace browse_icons {

namespace {

// Each painter draws into a 24 x 24 box.
void paintIcon(QPainter& p, Icon icon, const QColor& color) {
    // The width is in box units and grows with the icon: at size 48 the lines are 4 logical pixels
    // wide.
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (icon) {
    case Icon::Category:
        // Filled shapes are drawn without a pen, which would otherwise widen each of them by 1
        // unit on every side.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(3, 3, 8, 8), 2, 2);
        p.drawEllipse(QRectF(13, 3, 8, 8));
        p.drawRoundedRect(QRectF(3, 13, 8, 8), 2, 2);
        p.drawRoundedRect(QRectF(13, 13, 8, 8), 2, 2);
        break;
    case Icon::CheckCircle: {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(2, 2, 20, 20));
        // The tick is white whatever `color` is, so it stands out from the filled disc.
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(7, 12.5), QPointF(10.5, 16), QPointF(17, 9)}));
        break;
    }
    case Icon::EmptyCircle:
        p.drawEllipse(QRectF(3, 3, 18, 18));
        break;
    case Icon::HeartOutline: {
        QPainterPath heart;
        // The path starts at the lower tip and returns to it. The right half mirrors the left
        // about x = 12, so a change on one side needs its counterpart on the other.
        heart.moveTo(12, 20);
        heart.cubicTo(4, 14.5, 2, 11, 2, 8);
        heart.cubicTo(2, 5, 4.5, 3, 7, 3);
        heart.cubicTo(9.2, 3, 11, 4.4, 12, 6);
        heart.cubicTo(13, 4.4, 14.8, 3, 17, 3);
        heart.cubicTo(19.5, 3, 22, 5, 22, 8);
        heart.cubicTo(22, 11, 20, 14.5, 12, 20);
        p.drawPath(heart);
        break;
    }
    case Icon::History:
        // Qt counts arc angles in sixteenths of a degree, and a negative span runs clockwise. From
        // 200 degrees over 310 the arc leaves a gap of 50 degrees at the lower left.
        p.drawArc(QRectF(3, 3, 18, 18), 200 * 16, -310 * 16);
        p.drawPolyline(QPolygonF({QPointF(2, 9), QPointF(4, 12.5), QPointF(7.5, 10.5)}));
        p.drawPolyline(QPolygonF({QPointF(12, 7), QPointF(12, 12), QPointF(15.5, 14)}));
        break;
    case Icon::Sweep:
        p.drawLine(QPointF(18, 3), QPointF(11, 12));
        p.drawPolygon(QPolygonF({QPointF(8, 11), QPointF(14, 15), QPointF(11, 21), QPointF(4, 17)}));
        break;
    case Icon::Delete:
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawLine(QPointF(9, 6), QPointF(10, 3));
        p.drawLine(QPointF(10, 3), QPointF(14, 3));
        p.drawLine(QPointF(14, 3), QPointF(15, 6));
        p.drawPolygon(QPolygonF({QPointF(6, 6), QPointF(7, 21), QPointF(17, 21), QPointF(18, 6)}));
        p.drawLine(QPointF(10, 10), QPointF(10, 17));
        p.drawLine(QPointF(14, 10), QPointF(14, 17));
        break;
    case Icon::Globe:
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.drawEllipse(QRectF(8, 3, 8, 18));
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
        p.drawLine(QPointF(5, 7.5), QPointF(19, 7.5));
        p.drawLine(QPointF(5, 16.5), QPointF(19, 16.5));
        break;
    case Icon::Gamepad:
        p.drawRoundedRect(QRectF(2, 7, 20, 11), 5, 5);
        p.drawLine(QPointF(6, 12.5), QPointF(10, 12.5));
        p.drawLine(QPointF(8, 10.5), QPointF(8, 14.5));
        // As dots drawn with the pen, these would grow from a radius of 1.3 to 2.3.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(15.5, 11.5), 1.3, 1.3);
        p.drawEllipse(QPointF(18, 14), 1.3, 1.3);
        break;
    }
}

} // namespace

QPixmap pixmap(Icon icon, int size, const QColor& color, qreal devicePixelRatio) {
    // Allocated in device pixels: size 24 at a ratio of 1.5 gives 36 x 36. Setting the ratio
    // before the painter opens keeps the drawing below in logical pixels.
    QPixmap pm(QSize(size, size) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    // A new QPixmap has undefined content, so it must be cleared before drawing.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    paintIcon(p, icon, color);
    return pm;
}

} // namespace browse_icons
