/*
 * Turns one shared colour scheme into the application's look in two separate steps: a palette with
 * a default font, and a small style sheet for tooltips. Both read the same constant scheme, built
 * on first use, so their colours agree.
 */
#include "shell/app_style.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

const ColorScheme& appColors() {
    static const ColorScheme scheme;
    return scheme;
}

void applyAppStyle(QApplication& app) {
    const ColorScheme& c = appColors();
    QPalette palette;
    palette.setColor(QPalette::Window, c.surface);
    palette.setColor(QPalette::WindowText, c.onSurface);
    palette.setColor(QPalette::Base, c.surface);
    palette.setColor(QPalette::AlternateBase, c.surfaceVariant);
    palette.setColor(QPalette::Text, c.onSurface);
    palette.setColor(QPalette::PlaceholderText, c.onSurfaceVariant);
    palette.setColor(QPalette::Button, c.surface);
    palette.setColor(QPalette::ButtonText, c.primary);
    palette.setColor(QPalette::Highlight, c.primary);
    palette.setColor(QPalette::HighlightedText, c.onPrimary);
    palette.setColor(QPalette::Link, c.primary);
    palette.setColor(QPalette::ToolTipBase, c.inverseSurface);
    palette.setColor(QPalette::ToolTipText, c.onInverseSurface);
    // Setting a role without a group fills the active, inactive and disabled groups alike, so
    // these three must follow the general calls or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::Text, c.outline);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, c.outline);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, c.outline);
    app.setPalette(palette);

    QFont font;
    // Families are tried in order, the generic sans-serif last.
    font.setFamilies(
        {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans"), QStringLiteral("sans-serif")});
    font.setPixelSize(14);
    font.setHintingPreference(QFont::PreferNoHinting);
    app.setFont(font);
}

void applyAppStyleSheet(QApplication& app) {
    const ColorScheme& c = appColors();
    // name() yields "#rrggbb" without alpha, so the tooltip background becomes #303034.
    app.setStyleSheet(
        QStringLiteral("QToolTip { color: %1; background: %2; border: none; border-radius: 4px; "
                       "padding: 4px 8px; }")
            .arg(c.onInverseSurface.name(), c.inverseSurface.name()));
}
