#pragma once

#include <QColor>
#include <QPixmap>

// Small line icons of the browse dialogs, drawn at the screen's pixel ratio.
namespace browse_icons {
enum class Icon { Category, CheckCircle, EmptyCircle, HeartOutline, History, Sweep, Delete, Globe, Gamepad };
QPixmap pixmap(Icon icon, int size, const QColor& color, qreal devicePixelRatio = 1.0);
} // namespace browse_icons
