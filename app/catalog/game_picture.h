#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// A recent game's picture: its icon drawn `side` by `side` with corners rounded by `radius`, or,
// centred, a globe (no icon) or gamepad (unreadable icon) icon of `glyphSide`.
QPixmap recentGamePicture(const QString& iconPath, int side, qreal radius, qreal glyphSide,
                          const QColor& color, qreal devicePixelRatio);
