#include "common/icons.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QTest>

namespace {

struct Ink {
    int solid = 0;     // pixels (almost) fully covered
    int offColour = 0; // pixels of at least half ink whose colour is not the requested one
    QRect bounds;      // of all pixels with some ink
};

Ink inkOf(const QImage& picture, const QColor& color) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = image.pixel(x, y);
            if (qAlpha(px) == 0) continue;
            ink.bounds |= QRect(x, y, 1, 1);
            if (qAlpha(px) >= 224) ++ink.solid;
            // Faint edge pixels lose their colour's precision when it is stored premultiplied.
            if (qAlpha(px) < 128) continue;
            const int tolerance = 6;
            if (std::abs(qRed(px) - color.red()) > tolerance ||
                std::abs(qGreen(px) - color.green()) > tolerance ||
                std::abs(qBlue(px) - color.blue()) > tolerance)
                ++ink.offColour;
        }
    }
    return ink;
}

} // namespace

class TestIcons : public QObject {
    Q_OBJECT

private slots:
    void everyIconIsAGlyphOfTheBuiltInFont() {
        QFile file(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
        QVERIFY2(file.open(QIODevice::ReadOnly), "the icon font is not built into the module");
        const QRawFont font(file.readAll(), 24);
        QVERIFY(font.isValid());
        QSet<char32_t> seen;
        for (int i = 0; i < kIconCount; ++i) {
            const char32_t code = iconCodepoint(Icon(i));
            QVERIFY2(
                font.supportsCharacter(code),
                qPrintable(QStringLiteral("icon %1: no glyph U+%2").arg(i).arg(QString::number(code, 16))));
            QVERIFY2(!seen.contains(code),
                     qPrintable(QStringLiteral("icon %1 repeats another icon's glyph").arg(i)));
            seen.insert(code);
        }
    }

    void everyIconPaintsInTheRequestedColourAtEachRatio_data() {
        QTest::addColumn<int>("icon");
        QTest::addColumn<qreal>("ratio");
        for (int i = 0; i < kIconCount; ++i)
            for (const qreal ratio : {1.0, 2.0})
                QTest::addRow("U+%x@%gx", unsigned(iconCodepoint(Icon(i))), ratio) << i << ratio;
    }
    void everyIconPaintsInTheRequestedColourAtEachRatio() {
        QFETCH(int, icon);
        QFETCH(qreal, ratio);
        const QColor color(0x3A, 0x8E, 0xD1);
        const int size = 24;
        const QPixmap pixmap = iconPixmap(Icon(icon), size, color, ratio);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        QCOMPARE(pixmap.size(), QSize(size, size) * ratio);
        const Ink ink = inkOf(pixmap.toImage(), color);
        QVERIFY2(ink.solid >= 4 * ratio * ratio, "the icon painted (almost) nothing");
        QCOMPARE(ink.offColour, 0);
        // Drawn to the whole square at the pixel ratio, not at one pixel per unit in a corner.
        const int side = int(size * ratio);
        QVERIFY2(std::max(ink.bounds.width(), ink.bounds.height()) >= side / 2,
                 qPrintable(QStringLiteral("ink spans only %1 of %2 pixels")
                                .arg(std::max(ink.bounds.width(), ink.bounds.height()))
                                .arg(side)));
        QVERIFY(QRect(0, 0, side, side).contains(ink.bounds));
    }

    void iconsAreDrawnAfreshForEachRatioAndNeverLarger() {
        const QColor color(0xFF667EEA);
        const QIcon icon = makeIcon(Icon::Gear, color, 24);
        for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
            const QPixmap shown = icon.pixmap(QSize(24, 24), ratio);
            QCOMPARE(shown.devicePixelRatio(), ratio);
            QCOMPARE(shown.toImage(), iconPixmap(Icon::Gear, 24, color, ratio).toImage());
        }
        // Asked larger it stays at its own size, as a picture icon does; asked smaller it shrinks.
        QCOMPARE(icon.pixmap(QSize(48, 48), 1.0).size(), QSize(24, 24));
        QCOMPARE(icon.actualSize(QSize(48, 48)), QSize(24, 24));
        QCOMPARE(icon.pixmap(QSize(16, 16), 2.0).size(), QSize(32, 32));
        // A disabled button shows the style's disabled form, not the same picture.
        QVERIFY(icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled).toImage() !=
                icon.pixmap(QSize(24, 24), 1.0).toImage());
    }

    void paintingFillsTheBoxShorterSideCentred() {
        QImage canvas(48, 48, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        paintIcon(painter, Icon::Maximize, QRectF(10, 0, 24, 48), Qt::black);
        painter.end();
        const Ink ink = inkOf(canvas, Qt::black);
        QVERIFY(ink.solid > 0);
        // The full-screen corners lie 5 units inside their 24 x 24 square, here at 10..34, 12..36.
        QCOMPARE(ink.bounds, QRect(15, 17, 14, 14));
    }
};

QTEST_MAIN(TestIcons)
#include "test_icons.moc"
