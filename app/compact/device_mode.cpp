/*
 * Turns plain sizes into decisions and measures without keeping any state: a drawing area and the
 * questions asked so far become a verdict, a page width becomes the sizes of a watch card, and an
 * area becomes its centred square.
 */
#include "compact/device_mode.h"

#include <algorithm>

namespace {
constexpr double kRoundRatioLow = 0.9;
constexpr double kRoundRatioHigh = 1.1;
constexpr double kRoundSizeLimit = 400;
constexpr double kWatchSizeLimit = 360;
constexpr double kTabletSize = 600;
} // namespace

DeviceVerdict classifyDevice(QSizeF area, DeviceQuestions questions) {
    const double shorter = std::min(area.width(), area.height());
    const double longer = std::max(area.width(), area.height());
    // With a zero side the ratio is undefined: such an area is never round.
    const bool nearlySquare =
        shorter > 0 && longer / shorter > kRoundRatioLow && longer / shorter < kRoundRatioHigh;
    // The order of the rules decides: 350 x 360 has a ratio of about 1.03 and fits this rule and
    // the next, so the round question wins until it has been asked.
    if (nearlySquare && shorter < kRoundSizeLimit && !questions.askedRoundScreen)
        return DeviceVerdict::AskRoundScreen;
    if (shorter < kWatchSizeLimit && !questions.askedWatchMode && !questions.watchDialogShownThisRun)
        return DeviceVerdict::AskWatchMode;
    if (shorter >= kTabletSize && longer >= kTabletSize) return DeviceVerdict::Tablet;
    return DeviceVerdict::Nothing;
}

WatchCardMeasures watchCardMeasures(double pageWidth) {
    WatchCardMeasures m;
    const double a = 0.75 * pageWidth;
    m.base = a;
    // A page 300 wide gives a = 225, so the card is 225 and the padding 22.5. At 200, a is 150 and
    // the card is held at 160.
    m.cardWidth = std::clamp(a, 160.0, 280.0);
    m.padding = std::clamp(0.1 * a, 12.0, 28.0);
    m.gap = 0.06 * a;
    m.nameFontSize = std::clamp(0.07 * a, 12.0, 18.0);
    m.iconSize = std::clamp(0.35 * a, 40.0, 80.0);
    m.globeSize = std::clamp(0.35 * a, 40.0, 64.0);
    m.gamepadSize = std::clamp(0.35 * a, 32.0, 64.0);
    m.heartSize = 0.08 * a;
    return m;
}

QRectF roundScreenSquare(QSizeF area) {
    const double side = std::min(area.width(), area.height());
    return QRectF((area.width() - side) / 2, (area.height() - side) / 2, side, side);
}
