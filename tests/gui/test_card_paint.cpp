#include "catalog/game_grid.h"
#include "catalog/readable_ink.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

// Frosted cards show the blurred window background that lies behind them, under a white veil.
// The background here is a ramp (red grows to the right, green downwards) that blurring leaves
// unchanged away from the edges, so each card's middle must show the ramp's colour at the card's
// place in the window, wherever the grid sits in it and however far it is scrolled.
class TestCardPaint : public QObject {
    Q_OBJECT

    static QRgb veiled(int red, int green) {
        const auto veil = [](int c) { return (c * 240 + 255 * 15 + 127) / 255; };
        return qRgb(veil(red), veil(green), veil(0));
    }

private Q_SLOTS:
    void frostedCardShowsTheBackgroundBehindIt_data() {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("scroll");
        QTest::newRow("grid at the top") << 0 << 0;
        QTest::newRow("grid below a bar, scrolled") << 100 << 170;
    }
    void frostedCardShowsTheBackgroundBehindIt() {
        QFETCH(int, top);
        QFETCH(int, scroll);
        QWidget window;
        window.resize(1020, 600);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, top, 0, 0);
        auto* grid = new GameGridView([](const Game&) { return QString(); }, &window);
        layout->addWidget(grid);
        grid->cardDelegate()->backdrop().setSource([&window] {
            QImage ramp(window.size(), QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < ramp.height(); ++y)
                for (int x = 0; x < ramp.width(); ++x)
                    ramp.setPixel(x, y, qRgb(x * 255 / (ramp.width() - 1), y * 255 / (ramp.height() - 1), 0));
            return ramp;
        });
        CardLook look;
        look.style = QStringLiteral("frosted");
        grid->cardDelegate()->setLook(look);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        grid->gameModel()->setGames(gameCatalog());
        QApplication::processEvents();
        grid->verticalScrollBar()->setValue(scroll);
        QApplication::processEvents();

        QImage shot(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::black);
        grid->viewport()->render(&shot);
        const QPoint origin = grid->viewport()->mapTo(&window, QPoint(0, 0));
        int checked = 0;
        for (int row = 0; row < grid->gameModel()->rowCount(); ++row) {
            const QRect cell = grid->visualRect(grid->gameModel()->index(row));
            // A point of the card clear of its icon (the globe in the middle) and its name.
            const QPoint at = cell.topLeft() + QPoint(cell.width() / 2, 12);
            const QPoint inWindow = at + origin;
            if (!shot.rect().contains(at) || inWindow.x() < 40 || inWindow.x() > window.width() - 40 ||
                inWindow.y() < 40 || inWindow.y() > window.height() - 40)
                continue;
            const QRgb expected =
                veiled(inWindow.x() * 255 / (window.width() - 1), inWindow.y() * 255 / (window.height() - 1));
            const QRgb seen = shot.pixel(at);
            const bool close = qAbs(qRed(seen) - qRed(expected)) <= 6 &&
                               qAbs(qGreen(seen) - qGreen(expected)) <= 6 &&
                               qAbs(qBlue(seen) - qBlue(expected)) <= 6;
            QVERIFY2(close, qPrintable(QStringLiteral("card %1 at (%2,%3): seen #%4, expected #%5")
                                           .arg(row)
                                           .arg(inWindow.x())
                                           .arg(inWindow.y())
                                           .arg(seen & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                           .arg(expected & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
            ++checked;
        }
        QVERIFY(checked >= 6);
    }

    // On a dark background the names and hearts the grid paints read against their card: the pixel
    // of each that stands out most from the card reaches the least text contrast (light themes keep
    // the usual near-black names, which a white card shows at once).
    void namesAndHeartsReadOnTheirCard_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QRgb>("background");
        QTest::newRow("frosted on dark") << QStringLiteral("frosted") << qRgb(0x1A, 0x1A, 0x2E);
        QTest::newRow("custom colour on dark") << QStringLiteral("customColor") << qRgb(0x0D, 0x11, 0x17);
        QTest::newRow("plain on dark") << QStringLiteral("plain") << qRgb(0x1A, 0x1A, 0x2E);
        QTest::newRow("custom colour on mid blue") << QStringLiteral("customColor") << qRgb(0x66, 0x7E, 0xEA);
    }
    void namesAndHeartsReadOnTheirCard() {
        QFETCH(QString, style);
        QFETCH(QRgb, background);
        QWidget window;
        window.resize(800, 500);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 60, 0, 0);
        auto* grid = new GameGridView([](const Game&) { return QString(); }, &window);
        layout->addWidget(grid);
        grid->cardDelegate()->backdrop().setSource([&window, background] {
            QImage fill(window.size(), QImage::Format_ARGB32_Premultiplied);
            fill.fill(background);
            return fill;
        });
        CardLook look;
        look.style = style;
        for (const Game& game : gameCatalog())
            look.favorites.insert(game.id);
        grid->cardDelegate()->setLook(look);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        grid->gameModel()->setGames(gameCatalog());
        QApplication::processEvents();

        // The viewport shows the window background under the cards, as the home page does.
        QImage shot(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(background);
        grid->viewport()->render(&shot);
        const auto strongest = [&shot](const QRectF& area, QRgb surface) {
            double best = 1.0;
            const QRect pixels = area.toAlignedRect().intersected(shot.rect());
            for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                for (int x = pixels.left(); x <= pixels.right(); ++x)
                    best = std::max(best, contrastRatio(shot.pixel(x, y), surface));
            return best;
        };
        int checked = 0;
        for (int row = 0; row < 6; ++row) {
            const QRect cell = grid->visualRect(grid->gameModel()->index(row));
            const auto g = grid->cardDelegate()->geometry(cell, true);
            // The card's own colour, beside the name, clear of icon, text and edge.
            const QRgb surface = shot.pixel(QPoint(int(g.card.left()) + 4, int(g.name.center().y())));
            const double name = strongest(g.name, surface), heart = strongest(g.heart, surface);
            QVERIFY2(name >= kMinTextContrast && heart >= kMinTextContrast,
                     qPrintable(QStringLiteral("card %1 on #%2: name %3, heart %4")
                                    .arg(row)
                                    .arg(surface & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                    .arg(name, 0, 'f', 2)
                                    .arg(heart, 0, 'f', 2)));
            ++checked;
        }
        QCOMPARE(checked, 6);
    }
};

QTEST_MAIN(TestCardPaint)
#include "test_card_paint.moc"
