#pragma once

#include <QRectF>
#include <QSizeF>

// What the device check does with the shape of the drawing area at the first frame.
enum class DeviceVerdict {
    Nothing,
    // Nearly square and small: taken for a round watch face; the square presentation is offered.
    AskRoundScreen,
    // Small: taken for a watch; the watch layout is offered.
    AskWatchMode,
    // Both sides at least 600: a tablet-sized screen.
    Tablet,
};

// The one-time answers the check reads ("has_asked_round_screen", "has_asked_watch_mode") and
// whether the watch question was shown earlier in this run.
struct DeviceQuestions {
    bool askedRoundScreen = false;
    bool askedWatchMode = false;
    bool watchDialogShownThisRun = false;
};

// Classifies a drawing area of `area` logical pixels. A square screen that was asked about already
// falls through to the watch and tablet rules; an area with a zero side is never round, but is
// small enough for a watch.
DeviceVerdict classifyDevice(QSizeF area, DeviceQuestions questions);

// Sizes of one card of the watch pager, all derived from the width the pager gives one page.
struct WatchCardMeasures {
    double base = 0;        // 0.75 x page width
    double cardWidth = 0;
    double padding = 0;     // on all four sides
    double gap = 0;         // between icon and name
    double nameFontSize = 0;
    double iconSize = 0;    // the icon image, square
    double globeSize = 0;   // a game without icon
    double gamepadSize = 0; // an icon file that cannot be shown
    double heartSize = 0;
    static constexpr double kCornerRadius = 24;
    static constexpr double kElevation = 4;
};
WatchCardMeasures watchCardMeasures(double pageWidth);

// The square the round-screen presentation draws the page in: the largest one that fits `area`,
// centred in it. The page is clipped to the circle inscribed in this square.
QRectF roundScreenSquare(QSizeF area);
