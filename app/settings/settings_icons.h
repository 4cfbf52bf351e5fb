#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The line icons of the settings and time-cycle dialogs, drawn in code like the other icons of the
// program.
enum class SettingsIcon {
    Gear,
    Globe,
    Shuffle,
    History,
    Storage,
    Heart,
    Group,
    Clock,
    Feedback,
    Info,
    Chevron,
    ExternalLink,
    Refresh,
    Image,
    Close,
    Warning,
};

QPixmap settingsPixmap(SettingsIcon kind, const QColor& color, int size, qreal devicePixelRatio = 2.0);
QIcon settingsIcon(SettingsIcon kind, const QColor& color, int size = 24);
