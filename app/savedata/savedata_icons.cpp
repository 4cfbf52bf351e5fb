/*
 * Paints the icons of the save-data dialogs as line drawings in a caller-chosen colour. Each
 * request renders the chosen shape twice, for pixel ratios 1 and 2, and puts both pixmaps into one
 * icon so that Qt can pick the one that suits the screen. The shapes use fixed grid coordinates,
 * so the painter has to be scaled before the drawing helper runs.
 */
#include "savedata/savedata_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Draws on a 24 x 24 grid.
void draw(QPainter& p, SaveDataIcon kind, const QColor& color) {
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case SaveDataIcon::Storage:
        // Three stacked drives.
        for (int i = 0; i < 3; ++i) {
            // The slots start at 3.5, 9.5 and 15.5 and are 5 high, which leaves a gap of 1 between
            // them.
            const QRectF slot(3, 3.5 + i * 6, 18, 5);
            p.drawRoundedRect(slot, 1.5, 1.5);
            p.setBrush(color);
            p.drawEllipse(QPointF(6.5, slot.center().y()), 0.6, 0.6);
            // Without this reset the next slot would be filled with the colour and hide its own
            // dot.
            p.setBrush(Qt::NoBrush);
        }
        break;
    case SaveDataIcon::Delete:
        p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
        p.drawLine(QPointF(9.5, 6.5), QPointF(10, 3.5));
        p.drawLine(QPointF(10, 3.5), QPointF(14, 3.5));
        p.drawLine(QPointF(14, 3.5), QPointF(14.5, 6.5));
        p.drawRoundedRect(QRectF(6, 6.5, 12, 14), 1.5, 1.5);
        p.drawLine(QPointF(10, 10), QPointF(10, 17));
        p.drawLine(QPointF(14, 10), QPointF(14, 17));
        break;
    case SaveDataIcon::Upload:
    case SaveDataIcon::Download: {
        // Both arrows share the shaft and the tray; only the end of the shaft that gets the head
        // differs.
        const bool up = kind == SaveDataIcon::Upload;
        p.drawLine(QPointF(12, 3.5), QPointF(12, 15));
        if (up) {
            p.drawLine(QPointF(7, 8.5), QPointF(12, 3.5));
            p.drawLine(QPointF(17, 8.5), QPointF(12, 3.5));
        } else {
            p.drawLine(QPointF(7, 10), QPointF(12, 15));
            p.drawLine(QPointF(17, 10), QPointF(12, 15));
        }
        QPainterPath tray;
        tray.moveTo(4, 15);
        tray.lineTo(4, 20);
        tray.lineTo(20, 20);
        tray.lineTo(20, 15);
        p.drawPath(tray);
        break;
    }
    case SaveDataIcon::Warning: {
        QPainterPath triangle;
        triangle.moveTo(12, 3);
        triangle.lineTo(22, 20.5);
        triangle.lineTo(2, 20.5);
        triangle.closeSubpath();
        p.drawPath(triangle);
        p.drawLine(QPointF(12, 9.5), QPointF(12, 14));
        p.setBrush(color);
        p.drawEllipse(QPointF(12, 17.2), 0.6, 0.6);
        break;
    }
    case SaveDataIcon::File: {
        QPainterPath page;
        page.moveTo(14, 3);
        page.lineTo(6, 3);
        page.lineTo(6, 21);
        page.lineTo(18, 21);
        page.lineTo(18, 7);
        // Closing the path draws the slanted edge from (18, 7) back to (14, 3); the two lines
        // after it add the fold.
        page.closeSubpath();
        p.drawPath(page);
        p.drawLine(QPointF(14, 3), QPointF(14, 7));
        p.drawLine(QPointF(14, 7), QPointF(18, 7));
        p.drawLine(QPointF(9, 12), QPointF(15, 12));
        p.drawLine(QPointF(9, 16), QPointF(15, 16));
        break;
    }
    case SaveDataIcon::CheckedCircle:
        // With no outline, radius 10 is the full extent. The empty circle reaches the same size
        // with radius 9 plus half of its 2-unit pen.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(12, 12), 10, 10);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(7.5, 12.5), QPointF(10.5, 15.5));
        p.drawLine(QPointF(10.5, 15.5), QPointF(16.5, 9));
        break;
    case SaveDataIcon::EmptyCircle:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        break;
    }
}

} // namespace

QIcon saveDataIcon(SaveDataIcon kind, const QColor& color, int size) {
    QIcon icon;
    for (const qreal scale : {1.0, 2.0}) {
        QPixmap pixmap(int(size * scale), int(size * scale));
        // Set before the painter opens, so that it works in logical units: for size 24 the second
        // pixmap has 48 x 48 pixels but is still drawn as 24 x 24. That is why the scale below
        // leaves the pixel ratio out.
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 24.0, size / 24.0);
        draw(painter, kind, color);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
