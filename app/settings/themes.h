#pragma once

// The built-in background themes and the background the window is drawn on.

#include <QList>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <optional>

class QPainter;
class QRectF;
class QImage;

using Argb = quint32;

struct ThemeOption {
    QString id;
    // The key of its shown name in the text table.
    QString labelKey;
    std::optional<Argb> color;
    // A diagonal gradient, present instead of `color`.
    QList<Argb> gradient;
};

// All themes, in the order the settings dialog shows them.
const QList<ThemeOption>& themeOptions();
// The name the settings show for `theme`, in the current language.
QString themeLabel(const ThemeOption& theme);
// The theme with `id`, or the "default" theme when there is none.
const ThemeOption& themeOrDefault(const QString& id);

// What the window is drawn on: a solid colour, a gradient from the top-left to the bottom-right
// corner, or a picture (dimmed to 70% of its brightness).
struct Background {
    enum class Kind { Solid, Gradient, Picture };
    Kind kind = Kind::Solid;
    Argb color = 0xFFF5F5F5;
    QList<Argb> gradient;
    QString picturePath;
    // true: the whole picture inside the area ("adaptive"); false: it covers the area, cropped.
    bool fitInside = false;

    bool operator==(const Background&) const = default;
};

Background backgroundFor(const QString& theme, Argb customThemeColor,
                         const std::optional<QString>& customBackgroundPath,
                         const QString& backgroundFitMode);

// Paints `background` over `area`. `picture` is the decoded picture of a Picture background; when
// it is null or empty, the theme background `fallback` is painted instead.
void paintBackground(QPainter& painter, const QRectF& area, const Background& background,
                     const QImage* picture, const Background& fallback);
// `background` (with `picture` and `fallback` as paintBackground takes them) as it covers a window
// of `logicalSize`, rendered at `scale` times that size: an image of the scaled size, rounded, with
// `scale` as its device pixel ratio, transparent where the background is. Null for an empty size.
QImage renderBackground(const Background& background, const QImage* picture, const Background& fallback,
                        QSize logicalSize, qreal scale);
