#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// Line icons of the watch layout and the device questions that no other screen draws.
enum class CompactIcon { Watch, Menu, Gauge, Grid, CircleOutline };

QPixmap compactPixmap(CompactIcon kind, const QColor& color, int size, qreal devicePixelRatio = 2.0);
QIcon compactIcon(CompactIcon kind, const QColor& color, int size = 24);
