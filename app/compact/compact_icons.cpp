/*
 * Draws small line icons into transparent pixmaps with QPainter. Shapes are given as fractions of
 * the shorter side, so one description serves any size, and compactIcon only wraps the pixmap that
 * compactPixmap paints.
 */
#include "compact/compact_icons.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

void paintIcon(QPainter& p, CompactIcon kind, const QRectF& r, const QColor& color) {
    const double s = std::min(r.width(), r.height());
    // Maps fractions to a square at the top left of `r`; in a wider or taller area the icon is not
    // centred.
    const auto at = [&](double fx, double fy) { return QPointF(r.left() + fx * s, r.top() + fy * s); };
    p.setRenderHint(QPainter::Antialiasing);
    // The line grows with the icon but stays at least 1.2 wide: a size of 24 gives 2.04, while 12
    // would give 1.02 and is raised.
    p.setPen(QPen(color, std::max(1.2, s * 0.085), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case CompactIcon::Watch: {
        // A round face on a strap, hands at ten past.
        p.drawLine(at(0.38, 0.06), at(0.62, 0.06));
        p.drawLine(at(0.38, 0.94), at(0.62, 0.94));
        p.drawLine(at(0.36, 0.06), at(0.33, 0.24));
        p.drawLine(at(0.64, 0.06), at(0.67, 0.24));
        p.drawLine(at(0.36, 0.94), at(0.33, 0.76));
        p.drawLine(at(0.64, 0.94), at(0.67, 0.76));
        p.drawEllipse(QRectF(at(0.22, 0.22), at(0.78, 0.78)));
        p.drawLine(at(0.5, 0.5), at(0.5, 0.34));
        p.drawLine(at(0.5, 0.5), at(0.62, 0.56));
        break;
    }
    case CompactIcon::Menu:
        for (double y : {0.27, 0.5, 0.73})
            p.drawLine(at(0.16, y), at(0.84, y));
        break;
    case CompactIcon::Gauge: {
        const QRectF dial(at(0.1, 0.18), at(0.9, 0.98));
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock: the
        // arc runs from -20 to 200 degrees and leaves the bottom open.
        p.drawArc(dial, -20 * 16, 220 * 16);
        p.drawLine(at(0.5, 0.58), at(0.7, 0.38));
        p.setBrush(color);
        p.drawEllipse(at(0.5, 0.58), s * 0.05, s * 0.05);
        break;
    }
    case CompactIcon::Grid:
        for (double x : {0.16, 0.56})
            for (double y : {0.16, 0.56})
                p.drawRoundedRect(QRectF(at(x, y), at(x + 0.28, y + 0.28)), s * 0.04, s * 0.04);
        break;
    case CompactIcon::CircleOutline:
        p.drawEllipse(QRectF(at(0.12, 0.12), at(0.88, 0.88)));
        break;
    }
}

} // namespace

QPixmap compactPixmap(CompactIcon kind, const QColor& color, int size, qreal devicePixelRatio) {
    // A size of 24 at ratio 2 makes 48 by 48 pixels. The ratio is set before painting starts, so
    // the painter still works in units of 24.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintIcon(painter, kind, QRectF(0, 0, size, size), color);
    return pixmap;
}

QIcon compactIcon(CompactIcon kind, const QColor& color, int size) {
    return QIcon(compactPixmap(kind, color, size));
}
