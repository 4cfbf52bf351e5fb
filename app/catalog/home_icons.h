#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

class QPainter;
class QRectF;

// The small line icons of the home screen, drawn as vectors so they stay sharp at every scale and
// need no icon theme on the machine.
enum class Glyph { Globe, Gamepad, Search, Shuffle, HeartOutline, HeartFilled, Gear };

void paintGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& color);
QPixmap glyphPixmap(Glyph glyph, int size, const QColor& color, qreal devicePixelRatio = 1.0);
QIcon glyphIcon(Glyph glyph, int size, const QColor& color);

// A recent game's picture: its icon drawn `side` by `side` with corners rounded by `radius`, or,
// centred, a globe (no icon) or gamepad (unreadable icon) glyph of `glyphSide`.
QPixmap recentGamePicture(const QString& iconPath, int side, qreal radius, qreal glyphSide, const QColor& color,
                          qreal devicePixelRatio);
