#pragma once

// The rules behind the settings dialog, kept free of widgets: the working copy it edits and what
// each of its two layouts copies back, the colour picker's palette, the two sliders' steps, the
// aspect check of a background picture and the day counts of the time cycle.

#include "settings/settings_model.h"

#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

// The eighteen values the settings dialog edits, copied from the controller when it opens.
struct SettingsWorkingCopy {
    QString theme;
    bool soundEnabled = true;
    bool pauseOnTray = true;
    bool isWatchMode = false;
    bool mobileToolsEnabled = false;
    bool showFps = false;
    qint64 exitMode = 0;
    QString appLanguage;
    bool autoRotate = false;
    qint64 fixedOrientation = 1;
    QString iconFrameStyle;
    Argb iconFrameCustomColor = 0xFF667EEA;
    double iconFrameOpacity = 0.15;
    std::optional<QString> customBackgroundPath;
    QString backgroundFitMode;
    Argb customThemeColor = 0xFF667EEA;
    qint64 iconFillRatio = 65;
    bool padsIgnored = false;

    bool operator==(const SettingsWorkingCopy&) const = default;
};

// Standard: the normal window. Compact: the watch layout, which has no language control and is
// the only one with the rotation controls.
enum class SettingsLayout { Standard, Compact };

namespace appearance {

SettingsWorkingCopy workingCopyOf(const SettingsSnapshot& s);
// Copies the values `layout` owns from `copy` into `s`: the standard layout leaves autoRotate and
// fixedOrientation alone, the compact one appLanguage.
void copyBack(const SettingsWorkingCopy& copy, SettingsLayout layout, SettingsSnapshot& s);

// The fifteen colours of the colour picker, in the order shown.
const QList<Argb>& pickerPalette();
// Position of `color` in the palette; none for a colour outside it.
std::optional<int> paletteIndex(Argb color);
// "#" and the colour's value without its alpha digits, upper case: 0xFF667EEA gives "#667EEA".
QString hexText(Argb color);

// The card-frame opacity slider: 0.05 to 0.5 in 9 steps of 0.05.
inline constexpr int kOpacitySteps = 9;
double opacityAtStep(int step);
// The step nearest to `opacity`, inside the slider's range.
int opacityStepOf(double opacity);
// The icon fill slider: 20 to 85 % in 13 steps of 5.
inline constexpr int kFillSteps = 13;
qint64 fillRatioAtStep(int step);
int fillStepOf(qint64 ratio);
// The slider labels: "透明度: 15%", "填充: 65%".
QString opacityLabel(double opacity);
QString fillLabel(qint64 ratio);

// Picture proportions against the window's: r = (w / h) / (sw / sh).
double aspectRatio(QSize picture, QSize window);
// Outside 0.67..1.5 the user is asked before the picture is taken; the limits themselves pass.
bool aspectNeedsConfirmation(double ratio);
// The body of the aspect warning.
QString aspectWarningText(QSize picture, QSize window);

// The two dates of the time cycle, in local time.
QDateTime originalBirthTime();
QDateTime refactoredBirthTime();
// Whole days from `since` to `now`: elapsed time over 24 hours, truncated toward zero, so negative
// before the date and 0 within the last day before it.
qint64 daysSince(const QDateTime& since, const QDateTime& now);

} // namespace appearance
