/*
 * Draws the home page's symbols as vector shapes and wraps them as pixmaps and icons. Each shape
 * is laid out in fractions of a square, so one description serves every size. The pixmap and icon
 * functions and the recent game picture all end in the same painting routine, which leaves the
 * caller's painter state as it found it.
 */
#include "catalog/home_icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// One closed outline from the bottom tip at (0.5, 0.9) up the left side to the notch at (0.5,
// 0.26) and down the mirrored right side. The control points at -0.02 and 1.02 lie outside the
// box, but the curve itself stays within it.
QPainterPath heartPath(const QRectF& r) {
    const double w = r.width(), h = r.height(), x = r.left(), y = r.top();
    QPainterPath path;
    path.moveTo(x + w * 0.5, y + h * 0.9);
    path.cubicTo(x + w * 0.1, y + h * 0.62, x - w * 0.02, y + h * 0.36, x + w * 0.12, y + h * 0.2);
    path.cubicTo(x + w * 0.26, y + h * 0.04, x + w * 0.44, y + h * 0.1, x + w * 0.5, y + h * 0.26);
    path.cubicTo(x + w * 0.56, y + h * 0.1, x + w * 0.74, y + h * 0.04, x + w * 0.88, y + h * 0.2);
    path.cubicTo(x + w * 1.02, y + h * 0.36, x + w * 0.9, y + h * 0.62, x + w * 0.5, y + h * 0.9);
    path.closeSubpath();
    return path;
}

} // namespace

void paintGlyph(QPainter& p, Glyph glyph, const QRectF& box, const QColor& color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double s = std::min(box.width(), box.height());
    // The largest centred square: a box 30 wide and 20 high is drawn in the middle 20 by 20,
    // starting 5 from the left.
    const QRectF r(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    // The line is 9% of the side but at least 1: side 24 gives 2.16, side 10 would give 0.9 and is
    // raised to 1.
    QPen pen(color, std::max(1.0, s * 0.09), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Maps fractions of the square to painter coordinates, (0, 0) being its top left and (1, 1)
    // its bottom right.
    const auto at = [&](double fx, double fy) { return QPointF(r.left() + fx * s, r.top() + fy * s); };
    switch (glyph) {
    case Glyph::Globe: {
        const QRectF ball = r.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1);
        p.drawEllipse(ball);
        p.drawEllipse(ball.adjusted(ball.width() * 0.28, 0, -ball.width() * 0.28, 0));
        p.drawLine(at(0.1, 0.5), at(0.9, 0.5));
        p.drawLine(at(0.5, 0.1), at(0.5, 0.9));
        p.drawLine(at(0.2, 0.3), at(0.8, 0.3));
        p.drawLine(at(0.2, 0.7), at(0.8, 0.7));
        break;
    }
    case Glyph::Gamepad: {
        QPainterPath pad;
        pad.addRoundedRect(QRectF(at(0.06, 0.28), at(0.94, 0.76)), s * 0.2, s * 0.2);
        p.drawPath(pad);
        p.drawLine(at(0.22, 0.52), at(0.4, 0.52));
        p.drawLine(at(0.31, 0.43), at(0.31, 0.61));
        // The two buttons are solid dots, so brush and pen swap roles from here; the restore at
        // the end undoes it.
        p.setBrush(color);
        p.setPen(Qt::NoPen);
        p.drawEllipse(at(0.66, 0.46), s * 0.05, s * 0.05);
        p.drawEllipse(at(0.77, 0.56), s * 0.05, s * 0.05);
        break;
    }
    case Glyph::Search:
        p.drawEllipse(QRectF(at(0.14, 0.14), at(0.64, 0.64)));
        p.drawLine(at(0.58, 0.58), at(0.86, 0.86));
        break;
    case Glyph::Shuffle: {
        QPainterPath a;
        a.moveTo(at(0.1, 0.3));
        a.cubicTo(at(0.45, 0.3), at(0.45, 0.7), at(0.82, 0.7));
        QPainterPath b;
        b.moveTo(at(0.1, 0.7));
        b.cubicTo(at(0.45, 0.7), at(0.45, 0.3), at(0.82, 0.3));
        p.drawPath(a);
        p.drawPath(b);
        // Both curves end at x 0.82, one at each height, and each gets a two-stroke arrowhead
        // there.
        for (double y : {0.3, 0.7}) {
            p.drawLine(at(0.82, y), at(0.7, y - 0.1));
            p.drawLine(at(0.82, y), at(0.7, y + 0.1));
        }
        break;
    }
    case Glyph::HeartOutline:
        // The inset leaves room for the stroke, half of whose width falls outside the path; the
        // filled heart has no stroke and uses the full square.
        p.drawPath(heartPath(r.adjusted(s * 0.06, s * 0.08, -s * 0.06, -s * 0.04)));
        break;
    case Glyph::HeartFilled:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(heartPath(r));
        break;
    case Glyph::Gear: {
        const QPointF c = r.center();
        // Eight teeth, 45 degrees apart, run outwards from the rim circle drawn below, from radius
        // 0.28 to 0.42 of the side.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * s * 0.28,
                       c + QPointF(std::cos(a), std::sin(a)) * s * 0.42);
        }
        p.drawEllipse(c, s * 0.28, s * 0.28);
        p.drawEllipse(c, s * 0.11, s * 0.11);
        break;
    }
    }
    p.restore();
}

QPixmap glyphPixmap(Glyph glyph, int size, const QColor& color, qreal dpr) {
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintGlyph(painter, glyph, QRectF(0, 0, size, size), color);
    return pixmap;
}

QIcon glyphIcon(Glyph glyph, int size, const QColor& color) {
    QIcon icon;
    // Size 24 yields pixmaps of 24 and 48 pixels, so the icon has a sharp picture for screens at
    // ratio 1 and 2.
    icon.addPixmap(glyphPixmap(glyph, size, color, 1.0));
    icon.addPixmap(glyphPixmap(glyph, size, color, 2.0));
    return icon;
}

QPixmap recentGamePicture(const QString& iconPath, int side, qreal radius, qreal glyphSide, const QColor& color,
                          qreal devicePixelRatio) {
    QPixmap canvas(QSize(side, side) * devicePixelRatio);
    canvas.setDevicePixelRatio(devicePixelRatio);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage image = iconPath.isEmpty() ? QImage() : QImage(iconPath);
    // A null image covers both an empty path and a file that can't be decoded; the path then
    // decides which symbol is shown.
    if (image.isNull()) {
        const qreal inset = (side - glyphSide) / 2;
        paintGlyph(p, iconPath.isEmpty() ? Glyph::Globe : Glyph::Gamepad, QRectF(inset, inset, glyphSide, glyphSide),
                   color);
    } else {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(0, 0, side, side), radius, radius);
        p.setClipPath(clip);
        p.drawImage(QRectF(0, 0, side, side), image);
    }
    return canvas;
}
