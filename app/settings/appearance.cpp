/*
 * Translates between stored settings and what a settings dialog shows. workingCopyOf takes the
 * fields out of a snapshot and copyBack writes them back for one layout; the other functions turn
 * slider steps, colours, picture sizes and dates into values or text and back. Apart from the
 * palette, built once and never changed, nothing here keeps state.
 */
#include "settings/appearance.h"

#include "shell/app_locale.h"

#include <algorithm>
#include <cmath>

namespace appearance {

// The fields are copied by hand. One left out here would keep its default from the struct, and
// copyBack would then write that default over the stored setting.
SettingsWorkingCopy workingCopyOf(const SettingsSnapshot& s) {
    SettingsWorkingCopy c;
    c.theme = s.theme;
    c.soundEnabled = s.soundEnabled;
    c.pauseOnTray = s.pauseOnTray;
    c.isWatchMode = s.isWatchMode;
    c.mobileToolsEnabled = s.mobileToolsEnabled;
    c.showFps = s.showFps;
    c.padsIgnored = s.padsIgnored;
    c.exitMode = s.exitMode;
    c.appLanguage = s.appLanguage;
    c.autoRotate = s.autoRotate;
    c.fixedOrientation = s.fixedOrientation;
    c.iconFrameStyle = s.iconFrameStyle;
    c.iconFrameCustomColor = s.iconFrameCustomColor;
    c.iconFrameOpacity = s.iconFrameOpacity;
    c.customBackgroundPath = s.customBackgroundPath;
    c.backgroundFitMode = s.backgroundFitMode;
    c.customThemeColor = s.customThemeColor;
    c.iconFillRatio = s.iconFillRatio;
    return c;
}

void copyBack(const SettingsWorkingCopy& c, SettingsLayout layout, SettingsSnapshot& s) {
    s.theme = c.theme;
    s.soundEnabled = c.soundEnabled;
    s.pauseOnTray = c.pauseOnTray;
    s.isWatchMode = c.isWatchMode;
    s.mobileToolsEnabled = c.mobileToolsEnabled;
    s.showFps = c.showFps;
    s.padsIgnored = c.padsIgnored;
    s.exitMode = c.exitMode;
    // The field skipped by a layout keeps the value it has in s. All others are overwritten,
    // edited or not, so a change made to them in s since the copy was taken is lost.
    if (layout == SettingsLayout::Standard) {
        s.appLanguage = c.appLanguage;
    } else {
        s.autoRotate = c.autoRotate;
        s.fixedOrientation = c.fixedOrientation;
    }
    s.iconFrameStyle = c.iconFrameStyle;
    s.iconFrameCustomColor = c.iconFrameCustomColor;
    s.iconFrameOpacity = c.iconFrameOpacity;
    s.customBackgroundPath = c.customBackgroundPath;
    s.backgroundFitMode = c.backgroundFitMode;
    s.customThemeColor = c.customThemeColor;
    s.iconFillRatio = c.iconFillRatio;
}

const QList<Argb>& pickerPalette() {
    static const QList<Argb> palette{0xFF667EEA, 0xFF764BA2, 0xFFE73C7E, 0xFFFA709A, 0xFFFF6B6B,
                                     0xFFFFA726, 0xFFFFEE58, 0xFF66BB6A, 0xFF26A69A, 0xFF42A5F5,
                                     0xFF7E57C2, 0xFF8D6E63, 0xFF78909C, 0xFF37474F, 0xFF212121};
    return palette;
}

std::optional<int> paletteIndex(Argb color) {
    // Alpha counts in the comparison: 0x80667EEA is not found, though hexText gives it the same
    // text as 0xFF667EEA.
    const auto index = pickerPalette().indexOf(color);
    if (index < 0) return std::nullopt;
    return static_cast<int>(index);
}

QString hexText(Argb color) {
    // Padding to six digits keeps leading zeros: 0xFF00000A gives "#00000A".
    return QLatin1Char('#') + QStringLiteral("%1").arg(color & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

double opacityAtStep(int step) {
    step = std::clamp(step, 0, kOpacitySteps);
    // Whole hundredths, so that 0.15 is exactly what a stored 0.15 is.
    return (5 + 5 * step) / 100.0;
}

int opacityStepOf(double opacity) {
    // NaN and the infinities go to the first step, since lround has no defined result for them.
    if (!std::isfinite(opacity)) return 0;
    return static_cast<int>(std::clamp(std::lround((opacity - 0.05) / 0.05), 0L, long(kOpacitySteps)));
}

qint64 fillRatioAtStep(int step) {
    return 20 + 5 * std::clamp(step, 0, kFillSteps);
}

int fillStepOf(qint64 ratio) {
    // 67 gives 9.4 and so step 9 (65 %), 68 gives 9.6 and so step 10 (70 %).
    const double step = std::round((double(ratio) - 20.0) / 5.0);
    return static_cast<int>(std::clamp(step, 0.0, double(kFillSteps)));
}

QString opacityLabel(double opacity) {
    // Rounded because the product can fall just short: 0.29 * 100 is slightly under 29 and would
    // be cut to 28.
    return AppLocale::t(QStringLiteral("settingsOpacityValue")).arg(std::llround(opacity * 100));
}

QString fillLabel(qint64 ratio) {
    return AppLocale::t(QStringLiteral("settingsFillValue")).arg(ratio);
}

double aspectRatio(QSize picture, QSize window) {
    // An unusable size counts as matching proportions, so aspectNeedsConfirmation asks nothing.
    if (picture.height() <= 0 || window.height() <= 0 || window.width() <= 0) return 1.0;
    return (double(picture.width()) / picture.height()) / (double(window.width()) / window.height());
}

bool aspectNeedsConfirmation(double ratio) {
    return ratio > 1.5 || ratio < 0.67;
}

QString aspectWarningText(QSize picture, QSize window) {
    return AppLocale::t(QStringLiteral("aspectWarningText"))
        .arg(picture.width())
        .arg(picture.height())
        .arg(window.width())
        .arg(window.height());
}

QDateTime originalBirthTime() {
    return QDateTime(QDate(2024, 6, 14), QTime(13, 0));
}

QDateTime refactoredBirthTime() {
    return QDateTime(QDate(2026, 5, 20), QTime(0, 0));
}

qint64 daysSince(const QDateTime& since, const QDateTime& now) {
    constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;
    // C++ integer division truncates toward zero.
    return since.msecsTo(now) / kDayMs;
}

} // namespace appearance
