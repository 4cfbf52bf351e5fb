/*
 * Draws a game's icon, or a fallback symbol, onto a transparent square pixmap sized for the
 * screen's pixel ratio.
 */
#include "catalog/game_picture.h"

#include "common/icons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

QPixmap recentGamePicture(const QString& iconPath, int side, qreal radius, qreal glyphSide,
                          const QColor& color, qreal devicePixelRatio) {
    // Side 40 at ratio 1.5 allocates 60 by 60 pixels, while the drawing below keeps using 0 to 40.
    QPixmap canvas(QSize(side, side) * devicePixelRatio);
    canvas.setDevicePixelRatio(devicePixelRatio);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage image = iconPath.isEmpty() ? QImage() : QImage(iconPath);
    if (image.isNull()) {
        const qreal inset = (side - glyphSide) / 2;
        paintIcon(p, iconPath.isEmpty() ? Icon::Globe : Icon::Gamepad,
                  QRectF(inset, inset, glyphSide, glyphSide), color);
    } else {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(0, 0, side, side), radius, radius);
        p.setClipPath(clip);
        // The whole image is stretched to the square, so other proportions are distorted.
        p.drawImage(QRectF(0, 0, side, side), image);
    }
    return canvas;
}
