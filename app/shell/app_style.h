#pragma once

#include <QColor>

class QApplication;

// The light colour scheme of the program, the tonal palette of the accent colour 0xFF667EEA
// (primary at tone 40, containers at 90, surfaces near 99).
struct ColorScheme {
    QColor primary{0xFF4355B9};
    QColor onPrimary{0xFFFFFFFF};
    QColor primaryContainer{0xFFDEE0FF};
    QColor onPrimaryContainer{0xFF00105C};
    QColor secondary{0xFF5B5D72};
    QColor surface{0xFFFEFBFF};
    QColor onSurface{0xFF1B1B1F};
    QColor surfaceVariant{0xFFE3E1EC};
    QColor onSurfaceVariant{0xFF46464F};
    QColor outline{0xFF767680};
    QColor inverseSurface{0xFF303034};
    QColor onInverseSurface{0xFFF3F0F4};
    QColor error{0xFFBA1A1A};
};

const ColorScheme& appColors();

// Applies the palette and the font (Noto Sans CJK for Chinese text) to the whole application.
void applyAppStyle(QApplication& app);
// Applies the application's style sheet (the tooltips' look). Any application style sheet makes
// every widget styled through it, which costs the first frame a good part of its time: the start-up
// applies it right after that frame.
void applyAppStyleSheet(QApplication& app);
