/*
 * Decides what the window is drawn on and paints it. The theme table feeds backgroundFor(), which
 * reduces a theme id, a custom colour and an optional picture path to one Background value;
 * paintBackground() draws that value with a painter, and renderBackground() runs the same painting
 * into an image. Picture files are not read here: backgroundFor() passes the path on, and the
 * caller hands the decoded image to the painting functions, together with a theme background for
 * the case that there is no image. No state is kept beyond the constant table.
 */
#include "settings/themes.h"

#include "shell/app_locale.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

const QList<ThemeOption>& themeOptions() {
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid. "default" must stay first, because themeOrDefault() falls back to the front entry.
    static const QList<ThemeOption> themes{
        {QStringLiteral("default"), QStringLiteral("themeDefault"), 0xFFF5F5F5, {}},
        {QStringLiteral("light"), QStringLiteral("themeLight"), 0xFFFFFFFF, {}},
        {QStringLiteral("dark"), QStringLiteral("themeDark"), 0xFF1A1A2E, {}},
        {QStringLiteral("warm"), QStringLiteral("themeWarm"), 0xFFFFECD2, {}},
        {QStringLiteral("cool"), QStringLiteral("themeCool"), 0xFFA1C4FD, {}},
        {QStringLiteral("customColor"), QStringLiteral("themeCustomColor"), 0xFF667EEA, {}},
        {QStringLiteral("sunset"), QStringLiteral("themeSunset"), std::nullopt, {0xFFFA709A, 0xFFFEE140}},
        {QStringLiteral("ocean"), QStringLiteral("themeOcean"), std::nullopt, {0xFF667EEA, 0xFF764BA2}},
        {QStringLiteral("forest"), QStringLiteral("themeForest"), std::nullopt, {0xFF134E5E, 0xFF71B280}},
        {QStringLiteral("lavender"), QStringLiteral("themeLavender"), std::nullopt, {0xFFE6E9F0, 0xFFEEF1F5}},
        {QStringLiteral("cherry"), QStringLiteral("themeCherry"), std::nullopt, {0xFFFFAFBD, 0xFFFFC3A0}},
        {QStringLiteral("midnight"), QStringLiteral("themeMidnight"), std::nullopt, {0xFF232526, 0xFF414345}},
        {QStringLiteral("aurora"),
         QStringLiteral("themeAurora"),
         std::nullopt,
         {0xFF00C6FF, 0xFF0072FF, 0xFF7C3AED}},
        {QStringLiteral("galaxy"),
         QStringLiteral("themeGalaxy"),
         std::nullopt,
         {0xFF0F0C29, 0xFF302B63, 0xFF24243E}},
        {QStringLiteral("glass"), QStringLiteral("themeGlass"), 0x99667EEA, {}},
        {QStringLiteral("fluid"),
         QStringLiteral("themeFluid"),
         std::nullopt,
         {0xFFEE7752, 0xFFE73C7E, 0xFF23A6D5, 0xFF23D5AB}},
        {QStringLiteral("stars"), QStringLiteral("themeStars"), 0xFF0D1117, {}},
    };
    return themes;
}

QString themeLabel(const ThemeOption& theme) {
    return AppLocale::t(theme.labelKey);
}

const ThemeOption& themeOrDefault(const QString& id) {
    const auto& themes = themeOptions();
    for (const ThemeOption& theme : themes) {
        if (theme.id == id) return theme;
    }
    return themes.front();
}

Background backgroundFor(const QString& theme, Argb customThemeColor,
                         const std::optional<QString>& customBackgroundPath,
                         const QString& backgroundFitMode) {
    Background result;
    // A path that is set wins over the theme, even over "customColor".
    if (customBackgroundPath) {
        result.kind = Background::Kind::Picture;
        result.picturePath = *customBackgroundPath;
        result.fitInside = backgroundFitMode == QStringLiteral("adaptive");
        return result;
    }
    // Must come before the table lookup: the table's own "customColor" entry holds a fixed colour,
    // which would replace the user's.
    if (theme == QStringLiteral("customColor")) {
        result.color = customThemeColor;
        return result;
    }
    const ThemeOption& option = themeOrDefault(theme);
    if (!option.gradient.isEmpty()) {
        result.kind = Background::Kind::Gradient;
        result.gradient = option.gradient;
        return result;
    }
    result.color = option.color.value_or(0xFFF5F5F5);
    return result;
}

namespace {

void paintPicture(QPainter& painter, const QRectF& area, const QImage& picture, bool fitInside) {
    // For a 400x400 picture in an 800x600 area, fitting inside gives 600x600 with bars of 100 left
    // and right; covering gives 800x800, of which the clip cuts off 100 at the top and at the
    // bottom.
    const QSizeF size =
        QSizeF(picture.size())
            .scaled(area.size(), fitInside ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
    const QRectF target(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2,
                        size.width(), size.height());
    painter.save();
    painter.setClipRect(area);
    // What an adaptive picture leaves uncovered shows as black bars.
    if (fitInside) painter.fillRect(area, Qt::black);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    // A 30% black tint in darken mode: an opaque picture ends at 70% of its brightness.
    painter.setCompositionMode(QPainter::CompositionMode_Darken);
    // Alpha 77 of 255 is about 30%, so a channel value of 200 ends near 140.
    painter.fillRect(target, QColor(0, 0, 0, 77));
    painter.restore();
}

} // namespace

void paintBackground(QPainter& painter, const QRectF& area, const Background& background,
                     const QImage* picture, const Background& fallback) {
    switch (background.kind) {
    case Background::Kind::Picture:
        if (picture && !picture->isNull()) {
            paintPicture(painter, area, *picture, background.fitInside);
            return;
        }
        // The fallback is passed as its own fallback, so a Picture here would recurse without end;
        // in that case nothing is painted.
        if (fallback.kind != Background::Kind::Picture)
            paintBackground(painter, area, fallback, nullptr, fallback);
        return;
    case Background::Kind::Gradient: {
        QLinearGradient gradient(area.topLeft(), area.bottomRight());
        const auto count = background.gradient.size();
        // Spaces the colours evenly: three land at 0, 0.5 and 1. A single colour goes to 0, which
        // avoids dividing by zero.
        for (qsizetype i = 0; i < count; ++i)
            gradient.setColorAt(count > 1 ? double(i) / double(count - 1) : 0.0,
                                QColor::fromRgba(background.gradient[i]));
        painter.fillRect(area, gradient);
        return;
    }
    case Background::Kind::Solid:
        painter.fillRect(area, QColor::fromRgba(background.color));
        return;
    }
}

QImage renderBackground(const Background& background, const QImage* picture, const Background& fallback,
                        QSize logicalSize, qreal scale) {
    if (logicalSize.isEmpty() || scale <= 0) return {};
    // Rounded to whole pixels and at least 1x1: 101x51 at 1.5 becomes 152x77.
    const QSize pixels = (QSizeF(logicalSize) * scale).toSize().expandedTo(QSize(1, 1));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Scales by the rounded size instead of `scale`, so the area ends exactly on the last pixel
    // and leaves no half-covered edge.
    painter.scale(double(pixels.width()) / logicalSize.width(),
                  double(pixels.height()) / logicalSize.height());
    paintBackground(painter, QRectF(QPointF(0, 0), QSizeF(logicalSize)), background, picture, fallback);
    painter.end();
    // Set only after painting: a painter opened on an image that already has this ratio would
    // apply it on top of the scaling above.
    image.setDevicePixelRatio(scale);
    return image;
}
