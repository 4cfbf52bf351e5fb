#pragma once

#include <QColor>
#include <QIcon>

// The line icons of the title bar and the desktop dialogs, drawn in code so that they look the
// same on every platform and icon theme.
enum class LineIcon {
    Back,
    Puzzle,
    Speaker,
    SpeakerOff,
    VolumeDown,
    LockClosed,
    LockOpen,
    Minimize,
    Maximize,
    Restore,
    Close,
    Error,
};

QIcon lineIcon(LineIcon kind, const QColor& color, int size = 18);
