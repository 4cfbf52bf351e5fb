/*
 * Draws the line icons with QPainter and packs each into a QIcon at normal and double resolution.
 * lineIcon prepares a transparent pixmap, a scale from the 24-unit grid and a round pen in the
 * wanted colour, and draw then adds the strokes for the chosen kind. The shapes rely on that pen
 * and on the empty brush, and set no colour themselves apart from the error sign.
 */
#include "desktop/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Every icon is drawn on a 24-unit grid and scaled to the requested size.
void drawSpeakerBody(QPainter& p) {
    QPainterPath body;
    body.moveTo(3, 9);
    body.lineTo(7, 9);
    body.lineTo(12, 4.5);
    body.lineTo(12, 19.5);
    body.lineTo(7, 15);
    body.lineTo(3, 15);
    body.closeSubpath();
    p.drawPath(body);
}

void drawLockBody(QPainter& p) {
    p.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
}

void draw(QPainter& p, LineIcon kind) {
    switch (kind) {
    case LineIcon::Back:
        p.drawLine(QLineF(20, 12, 4.5, 12));
        p.drawLine(QLineF(11, 5.5, 4.5, 12));
        p.drawLine(QLineF(11, 18.5, 4.5, 12));
        break;
    case LineIcon::Puzzle: {
        QPainterPath piece;
        piece.moveTo(4, 8);
        piece.lineTo(9, 8);
        // Angles run counterclockwise from three o'clock, so the negative sweep goes clockwise
        // over the top and forms a knob above the upper edge. The second arc does the same on the
        // right edge.
        piece.arcTo(QRectF(9, 4, 5, 5), 200, -220);
        piece.lineTo(19, 8);
        piece.lineTo(19, 12);
        piece.arcTo(QRectF(17, 12, 5, 5), 110, -220);
        piece.lineTo(19, 20);
        piece.lineTo(4, 20);
        piece.closeSubpath();
        p.drawPath(piece);
        break;
    }
    case LineIcon::Speaker:
        drawSpeakerBody(p);
        // drawArc counts in sixteenths of a degree: the arc runs from -60 to 60 degrees, open
        // towards the speaker.
        p.drawArc(QRectF(11, 8, 6, 8), -60 * 16, 120 * 16);
        p.drawArc(QRectF(11, 4.5, 10, 15), -60 * 16, 120 * 16);
        break;
    case LineIcon::SpeakerOff:
        drawSpeakerBody(p);
        p.drawLine(QLineF(15, 9, 21, 15));
        p.drawLine(QLineF(21, 9, 15, 15));
        break;
    case LineIcon::VolumeDown:
        drawSpeakerBody(p);
        p.drawArc(QRectF(11, 8, 6, 8), -60 * 16, 120 * 16);
        break;
    case LineIcon::LockClosed:
        drawLockBody(p);
        p.drawArc(QRectF(8, 3, 8, 14), 0, 180 * 16);
        p.drawLine(QLineF(8, 10, 8, 11));
        p.drawLine(QLineF(16, 10, 16, 11));
        break;
    case LineIcon::LockOpen:
        drawLockBody(p);
        // The shackle is shifted right and up, so only its left end gets a leg down to the body.
        p.drawArc(QRectF(12, 1.5, 8, 14), 0, 180 * 16);
        p.drawLine(QLineF(12, 8.5, 12, 11));
        break;
    case LineIcon::Minimize:
        p.drawLine(QLineF(5, 12, 19, 12));
        break;
    case LineIcon::Maximize:
        // Each entry is a corner and its inward direction: (4, 4) with (1, 1) draws arms to (9, 4)
        // and (4, 9).
        for (const auto& [x, y, dx, dy] :
             {std::tuple{4, 4, 1, 1}, {20, 4, -1, 1}, {4, 20, 1, -1}, {20, 20, -1, -1}}) {
            p.drawLine(QLineF(x, y, x + 5 * dx, y));
            p.drawLine(QLineF(x, y, x, y + 5 * dy));
        }
        break;
    case LineIcon::Restore:
        for (const auto& [x, y, dx, dy] :
             {std::tuple{9, 9, -1, -1}, {15, 9, 1, -1}, {9, 15, -1, 1}, {15, 15, 1, 1}}) {
            p.drawLine(QLineF(x, y, x - 5 * dx, y));
            p.drawLine(QLineF(x, y, x, y - 5 * dy));
        }
        break;
    case LineIcon::Close:
        p.drawLine(QLineF(6, 6, 18, 18));
        p.drawLine(QLineF(18, 6, 6, 18));
        break;
    case LineIcon::Error: {
        // Read first, because setting Qt::NoPen replaces the pen together with its colour.
        const QColor color = p.pen().color();
        p.setBrush(color);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(2, 2, 20, 20));
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QLineF(12, 7, 12, 13.5));
        p.drawPoint(QPointF(12, 17));
        break;
    }
    }
}

} // namespace

QIcon lineIcon(LineIcon kind, const QColor& color, int size) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(qRound(size * ratio), qRound(size * ratio));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The ratio is left out because the pixmap's device pixel ratio already applies it: size
        // 18 scales by 0.75 on both the 18 and the 36 pixel pixmap.
        painter.scale(size / 24.0, size / 24.0);
        painter.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        draw(painter, kind);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
