#include "catalog/card_color.h"
#include "catalog/readable_ink.h"
#include "settings/themes.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every colour a card can stand on with a theme: its solid colour, or each stop of its gradient and
// the points halfway between neighbouring stops.
QList<Argb> themeBackgrounds(const ThemeOption& theme) {
    if (theme.gradient.isEmpty()) return {theme.color.value_or(0xFFF5F5F5)};
    QList<Argb> colors;
    for (qsizetype i = 0; i < theme.gradient.size(); ++i) {
        if (i > 0) {
            const Argb a = theme.gradient[i - 1], b = theme.gradient[i];
            Argb half = 0xFF000000;
            for (int shift : {16, 8, 0})
                half |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
            colors.append(half);
        }
        colors.append(theme.gradient[i]);
    }
    return colors;
}

QString hex(Argb color) {
    return QStringLiteral("#%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

// A 16 x 16 icon of one colour: its monet card colour is that colour (quantised) at 15 %.
QString writeIcon(const QTemporaryDir& dir, const QString& name, QRgb color) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path;
}

} // namespace

class TestReadableInk : public QObject {
    Q_OBJECT
    QTemporaryDir m_icons;

private Q_SLOTS:
    void luminanceAndContrastFollowTheDefinition() {
        QCOMPARE(relativeLuminance(0xFF000000), 0.0);
        QCOMPARE(relativeLuminance(0xFFFFFFFF), 1.0);
        QVERIFY(qAbs(contrastRatio(0xFF000000, 0xFFFFFFFF) - 21.0) < 1e-9);
        QVERIFY(qAbs(contrastRatio(0xFFFFFFFF, 0xFF000000) - 21.0) < 1e-9);
        // Mid grey 0x777777 against white: the usual 4.48.
        QVERIFY(qAbs(contrastRatio(0xFF777777, 0xFFFFFFFF) - 4.48) < 0.01);
        // Translucent ink shows blended with what lies under it.
        QCOMPARE(compositeOver(0x80000000, 0xFFFFFFFF), 0xFF7F7F7Fu);
        QVERIFY(contrastRatio(0x80000000, 0xFFFFFFFF) < contrastRatio(0xFF000000, 0xFFFFFFFF));
    }

    // Each theme with each card style and a light and a dark icon: the name and the heart read on
    // every colour the card can show, and a name that already read keeps its colour.
    void cardInkReadsOnEveryThemeAndStyle_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QList<Argb>>("backgrounds");
        const QString light = writeIcon(m_icons, QStringLiteral("light.png"), 0xFFFFEE58);
        const QString dark = writeIcon(m_icons, QStringLiteral("dark.png"), 0xFF1A237E);
        for (const ThemeOption& theme : themeOptions())
            for (const char* style : {"plain", "customColor", "monet", "frosted"})
                for (const auto& [tone, icon] : {std::pair{"light", light}, std::pair{"dark", dark}})
                    QTest::addRow("%s %s %s icon", qPrintable(theme.id), style, tone)
                        << QString::fromLatin1(style) << icon << themeBackgrounds(theme);
        // The custom theme colour at the darkest colour of the picker.
        for (const char* style : {"plain", "customColor", "monet", "frosted"})
            QTest::addRow("customColor #212121 %s", style)
                << QString::fromLatin1(style) << dark << QList<Argb>{0xFF212121};
    }
    void cardInkReadsOnEveryThemeAndStyle() {
        QFETCH(QString, style);
        QFETCH(QString, icon);
        QFETCH(QList<Argb>, backgrounds);
        const Argb tint = cardSurfaceTint(style, 0xFF667EEA, icon);
        for (Argb background : backgrounds) {
            const Argb card = compositeOver(tint, compositeOver(background, kWindowBase));
            for (Argb usual : {kCardNameInk, kFavoriteHeartInk}) {
                const Argb ink = readableInk(usual, card);
                const double ratio = contrastRatio(ink, card);
                QVERIFY2(ratio >= kMinTextContrast,
                         qPrintable(QStringLiteral("%1 on card %2 (background %3): %4")
                                        .arg(hex(ink), hex(card), hex(background))
                                        .arg(ratio, 0, 'f', 2)));
                if (contrastRatio(usual, card) >= kMinTextContrast) QCOMPARE(hex(ink), hex(usual));
            }
        }
    }

    // The surface under an area is read from a smaller picture of the window; a text over a
    // surface of both extremes gets whichever of black and white contrasts best.
    void surfaceUnderAnAreaSpansItsDarkestAndLightestColour() {
        QImage backdrop(50, 25, QImage::Format_ARGB32_Premultiplied); // a 100 x 50 window at half size
        backdrop.fill(0xFF404040);
        for (int y = 0; y < 25; ++y)
            for (int x = 25; x < 50; ++x)
                backdrop.setPixel(x, y, 0xFFF0F0F0);
        const QSize window(100, 50);
        // Left half only: dark, and a white veil of 50 % over it lightens it.
        const SurfaceSpan left = surfaceUnder(0, backdrop, QRect(0, 0, 50, 50), window);
        QCOMPARE(hex(left.darkest), hex(0xFF404040));
        QCOMPARE(hex(left.lightest), hex(0xFF404040));
        QCOMPARE(hex(surfaceUnder(0x80FFFFFF, backdrop, QRect(0, 0, 50, 50), window).lightest),
                 hex(compositeOver(0x80FFFFFF, 0xFF404040)));
        // Across the middle: both.
        const SurfaceSpan middle = surfaceUnder(0, backdrop, QRect(40, 10, 20, 10), window);
        QCOMPARE(hex(middle.darkest), hex(0xFF404040));
        QCOMPARE(hex(middle.lightest), hex(0xFFF0F0F0));
        QCOMPARE(hex(readableInk(kCardNameInk, middle)), hex(0xFF000000));
        QCOMPARE(hex(readableInk(kCardNameInk, surfaceUnder(0, backdrop, QRect(60, 0, 40, 50), window))),
                 hex(kCardNameInk));
        QVERIFY(contrastRatio(readableInk(kCardNameInk, left), 0xFF404040) >= kMinTextContrast);
        // No picture of the window, or an area outside it: the window's own surface.
        QCOMPARE(hex(surfaceUnder(0, QImage(), QRect(0, 0, 10, 10), window).darkest), hex(kWindowBase));
        QCOMPARE(hex(surfaceUnder(0, backdrop, QRect(200, 200, 10, 10), window).lightest), hex(kWindowBase));
    }

    // Inks of the home screen and the notices: each reads on its surface and stays as it is where it
    // already did.
    void inks_data() {
        QTest::addColumn<Argb>("usual");
        QTest::addColumn<Argb>("surface");
        QTest::addColumn<bool>("kept");
        QTest::newRow("notice on its dark grey") << Argb(0xFFF3EFF4) << Argb(0xFF303034) << true;
        QTest::newRow("notice on green") << Argb(0xFFF3EFF4) << Argb(0xFF4CAF50) << false;
        QTest::newRow("notice on orange") << Argb(0xFFF3EFF4) << Argb(0xFFFF9800) << false;
        QTest::newRow("notice on red") << Argb(0xFFF3EFF4) << Argb(0xFFF44336) << false;
        QTest::newRow("chip on white") << Argb(0xFF333333) << compositeOver(0xD9FFFFFF, 0xFF1A1A2E) << true;
        QTest::newRow("selected chip, light theme")
            << Argb(0xFF3F51B5) << compositeOver(0x38667EEA, 0xFFF5F5F5) << true;
        QTest::newRow("selected chip, dark theme")
            << Argb(0xFF3F51B5) << compositeOver(0x38667EEA, 0xFF1A1A2E) << false;
        QTest::newRow("recent strip, dark theme")
            << Argb(0xFF333333) << compositeOver(0x14667EEA, 0xFF0D1117) << false;
        QTest::newRow("grey text on the light default theme") << Argb(0xFF888888) << Argb(0xFFF5F5F5) << false;
        QTest::newRow("translucent glass theme") << Argb(0xFF333333) << Argb(0x99667EEA) << true;
    }
    void inks() {
        QFETCH(Argb, usual);
        QFETCH(Argb, surface);
        QFETCH(bool, kept);
        const Argb ink = readableInk(usual, surface);
        QVERIFY2(contrastRatio(ink, surface) >= kMinTextContrast, qPrintable(hex(ink)));
        QCOMPARE(ink == usual, kept);
    }
};

QTEST_GUILESS_MAIN(TestReadableInk)
#include "test_readable_ink.moc"
