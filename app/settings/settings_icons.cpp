/*
 * Draws the dialog icons with QPainter at whatever size is asked for. settingsIcon requests two
 * pixmaps from settingsPixmap, which prepares a transparent canvas and lets paintIcon draw one
 * icon on it. Gear, globe, shuffle and heart are passed on to the shared glyph painter, and the
 * rest are built from lines, arcs and dots. Shapes are given as fractions of the icon's side, so
 * that one description serves every size.
 */
#include "settings/settings_icons.h"

#include "catalog/home_icons.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

void paintIcon(QPainter& p, SettingsIcon kind, const QRectF& r, const QColor& color) {
    const double s = std::min(r.width(), r.height());
    // Turns fractions of the side into points: with a 24 pixel square at the origin, at(0.5, 0.25)
    // is (12, 6). The shorter side is the scale, so in a rectangle that is not square the drawing
    // keeps its proportions and lies against the top left corner.
    const auto at = [&](double fx, double fy) { return QPointF(r.left() + fx * s, r.top() + fy * s); };
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke grows with the icon but never gets thinner than 1.2: a side of 24 gives 2.04,
    // while a side of 12 would give 1.02 and is raised. The round cap also turns each drawPoint
    // below into a round dot as wide as the stroke.
    QPen pen(color, std::max(1.2, s * 0.085), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // There is no default branch, so a new SettingsIcon value needs its own case here. Without one
    // its pixmap would stay fully transparent.
    switch (kind) {
    case SettingsIcon::Gear:
        paintGlyph(p, Glyph::Gear, r, color);
        break;
    case SettingsIcon::Globe:
        paintGlyph(p, Glyph::Globe, r, color);
        break;
    case SettingsIcon::Shuffle:
        paintGlyph(p, Glyph::Shuffle, r, color);
        break;
    case SettingsIcon::Heart:
        paintGlyph(p, Glyph::HeartFilled, r.adjusted(s * 0.08, s * 0.1, -s * 0.08, -s * 0.02), color);
        break;
    case SettingsIcon::Clock:
    // Both icons share the face rectangle and the two hands; only the rim differs.
    case SettingsIcon::History: {
        const QRectF face(at(0.14, 0.14), at(0.86, 0.86));
        if (kind == SettingsIcon::Clock) {
            p.drawEllipse(face);
        } else {
            // A clock face with an open arc and an arrow head: time going back.
            p.drawArc(face, 200 * 16, -310 * 16);
            const QPointF tip = at(0.16, 0.40);
            p.drawLine(tip, tip + QPointF(-s * 0.08, -s * 0.12));
            p.drawLine(tip, tip + QPointF(s * 0.13, -s * 0.04));
        }
        p.drawLine(at(0.5, 0.5), at(0.5, 0.28));
        p.drawLine(at(0.5, 0.5), at(0.66, 0.6));
        break;
    }
    case SettingsIcon::Refresh: {
        const QRectF face(at(0.16, 0.16), at(0.84, 0.84));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
        // arc runs from 60 to 340 degrees and leaves a gap of 80 on the right. Its start lies at
        // about (0.67, 0.21), which is where the arrow head is attached.
        p.drawArc(face, 60 * 16, 280 * 16);
        const QPointF tip = at(0.67, 0.2);
        p.drawLine(tip, tip + QPointF(-s * 0.02, s * 0.17));
        p.drawLine(tip, tip + QPointF(-s * 0.16, -s * 0.04));
        break;
    }
    case SettingsIcon::Storage:
        for (int i = 0; i < 3; ++i) {
            // The boxes start at 0.16, 0.40 and 0.64 and are 0.2 high, which leaves 0.04 between
            // them.
            const double y = 0.16 + i * 0.24;
            p.drawRoundedRect(QRectF(at(0.14, y), at(0.86, y + 0.2)), s * 0.04, s * 0.04);
            p.drawPoint(at(0.26, y + 0.1));
        }
        break;
    case SettingsIcon::Group:
        p.drawEllipse(at(0.38, 0.34), s * 0.13, s * 0.13);
        p.drawArc(QRectF(at(0.14, 0.56), at(0.62, 0.96)), 0, 180 * 16);
        p.drawEllipse(at(0.68, 0.38), s * 0.1, s * 0.1);
        // The sweep ends after 150 degrees instead of 180, so the second figure's shoulder stops
        // short on the side facing the first one.
        p.drawArc(QRectF(at(0.56, 0.6), at(0.9, 0.92)), 0, 150 * 16);
        break;
    case SettingsIcon::Feedback: {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(at(0.12, 0.14), at(0.88, 0.7)), s * 0.08, s * 0.08);
        p.drawPath(bubble);
        p.drawLine(at(0.26, 0.7), at(0.2, 0.88));
        p.drawLine(at(0.2, 0.88), at(0.42, 0.7));
        p.drawLine(at(0.5, 0.28), at(0.5, 0.46));
        p.drawPoint(at(0.5, 0.57));
        break;
    }
    case SettingsIcon::Info:
        p.drawEllipse(QRectF(at(0.12, 0.12), at(0.88, 0.88)));
        p.drawLine(at(0.5, 0.46), at(0.5, 0.7));
        p.drawPoint(at(0.5, 0.32));
        break;
    case SettingsIcon::Chevron:
        p.drawLine(at(0.38, 0.24), at(0.64, 0.5));
        p.drawLine(at(0.64, 0.5), at(0.38, 0.76));
        break;
    case SettingsIcon::ExternalLink:
        // The outline stays open at the top right corner, which leaves room for the arrow to pass
        // through.
        p.drawPolyline(QPolygonF({at(0.46, 0.2), at(0.2, 0.2), at(0.2, 0.8), at(0.8, 0.8), at(0.8, 0.54)}));
        p.drawLine(at(0.5, 0.5), at(0.82, 0.18));
        p.drawLine(at(0.58, 0.18), at(0.82, 0.18));
        p.drawLine(at(0.82, 0.18), at(0.82, 0.42));
        break;
    case SettingsIcon::Image: {
        p.drawRoundedRect(QRectF(at(0.12, 0.18), at(0.88, 0.82)), s * 0.06, s * 0.06);
        p.drawPolyline(
            QPolygonF({at(0.18, 0.74), at(0.4, 0.5), at(0.56, 0.64), at(0.68, 0.54), at(0.84, 0.72)}));
        p.drawEllipse(at(0.66, 0.34), s * 0.05, s * 0.05);
        break;
    }
    case SettingsIcon::Close:
        p.drawLine(at(0.26, 0.26), at(0.74, 0.74));
        p.drawLine(at(0.74, 0.26), at(0.26, 0.74));
        break;
    case SettingsIcon::Warning: {
        QPainterPath triangle;
        triangle.moveTo(at(0.5, 0.1));
        triangle.lineTo(at(0.94, 0.86));
        triangle.lineTo(at(0.06, 0.86));
        triangle.closeSubpath();
        // The triangle is filled without an outline, and the mark is then drawn over it in white.
        // The order matters, and the painter is left with a changed pen and brush.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(triangle);
        p.setPen(QPen(Qt::white, std::max(1.5, s * 0.1), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(0.5, 0.38), at(0.5, 0.6));
        p.drawPoint(at(0.5, 0.74));
        break;
    }
    }
}

} // namespace

QPixmap settingsPixmap(SettingsIcon kind, const QColor& color, int size, qreal dpr) {
    QPixmap pixmap(QSize(size, size) * dpr);
    // The ratio has to be set before the painter is opened, so that painting uses logical units:
    // size 24 at ratio 2 gives 48 by 48 pixels, still addressed as 0 to 24. The fill is needed
    // because a new pixmap's contents are undefined.
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintIcon(painter, kind, QRectF(0, 0, size, size), color);
    return pixmap;
}

QIcon settingsIcon(SettingsIcon kind, const QColor& color, int size) {
    QIcon icon;
    icon.addPixmap(settingsPixmap(kind, color, size, 1.0));
    icon.addPixmap(settingsPixmap(kind, color, size, 2.0));
    return icon;
}
