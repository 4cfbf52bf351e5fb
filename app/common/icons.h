#pragma once

// Every icon the program shows is a glyph of the Material icon font that the module carries as a
// resource: the same shapes on every platform and icon theme, and no font needed on the machine.
// Glyphs are drawn as filled outlines, so they stay sharp at any size and device pixel ratio.

#include <QColor>
#include <QIcon>
#include <QPixmap>

class QPainter;
class QRectF;

enum class Icon {
    // Title bar and window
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
    // Home and browsing
    Gear,
    Globe,
    Gamepad,
    Search,
    Shuffle,
    Heart,
    HeartOutline,
    Category,
    CheckedCircle,
    EmptyCircle,
    History,
    Sweep,
    // Watch layout
    Watch,
    Menu,
    Gauge,
    Grid,
    // Dialogs
    Storage,
    Delete,
    Upload,
    Download,
    Warning,
    Error,
    Shield,
    Copy,
    Document,
    Group,
    Clock,
    Feedback,
    Info,
    Chevron,
    OpenInNew,
    Refresh,
    Image,
    Update,
    Mail,
    // Game tools
    Pause,
    Play,
    Camera,
    ZoomIn,
    ZoomOut,
    Keyboard,
    // Play history and the library
    More,
    Chart,
    Hidden,
    Sort,
    // The player's own games
    Add,
    Folder,
    Edit,
    OwnGame,
};

// One past the last icon: the icons are 0 .. kIconCount - 1.
inline constexpr int kIconCount = int(Icon::OwnGame) + 1;

// The icon's character in the font.
char32_t iconCodepoint(Icon icon);

// Fills `box` (centred, in its shorter side) with the icon in `color`.
void paintIcon(QPainter& painter, Icon icon, const QRectF& box, const QColor& color);

// The icon `size` by `size` logical pixels at `devicePixelRatio`.
QPixmap iconPixmap(Icon icon, int size, const QColor& color, qreal devicePixelRatio);

// An icon of `size` logical pixels that draws itself afresh for every size and pixel ratio asked
// (never larger than `size`); disabled and selected states look as the style makes them.
QIcon makeIcon(Icon icon, const QColor& color, int size = 24);
