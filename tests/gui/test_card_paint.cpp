#include "catalog/game_grid.h"
#include "catalog/readable_ink.h"
#include "settings/themes.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"
#include "support/test_app.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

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
    // The home reads what its cards and texts lie on from a small rendering of the window's
    // background (the first frame waits for it). Wherever a name can stand, that sample must give
    // the darkest and lightest colour, and so the ink, that the full-size background the window
    // shows gives: on every theme and on a picture, covered and fitted inside.
    void homeSampleGivesTheInksOfTheFullBackground_data() {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("fit");
        for (const ThemeOption& theme : themeOptions())
            QTest::newRow(qPrintable(theme.id)) << theme.id << QString();
        QTest::newRow("picture, covering") << QString() << QStringLiteral("stretch");
        QTest::newRow("picture, fitted inside") << QString() << QStringLiteral("adaptive");
    }
    void homeSampleGivesTheInksOfTheFullBackground() {
        QFETCH(QString, theme);
        QFETCH(QString, fit);
        TestApp app;
        app.start();
        if (fit.isEmpty()) {
            app.state->theme = theme;
            app.state->customThemeColor = 0xFF2E3A59;
        } else {
            // A photograph-like picture, light and dark areas flowing into one another, in another
            // shape than the window's.
            QImage picture(1500, 1100, QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const double wave =
                        0.5 + 0.25 * std::sin(x / 90.0) + 0.25 * std::cos(y / 70.0 + x / 300.0);
                    picture.setPixel(x, y, qRgb(int(255 * wave), int(200 * (1 - wave)) + 40, 120));
                }
            const QString path = QDir(app.root()).filePath(QStringLiteral("picture.png"));
            QVERIFY(picture.save(path));
            app.state->customBackgroundPath = path;
            app.state->backgroundFitMode = fit;
        }
        app.state->setState();
        QApplication::processEvents();
        FrostedBackdrop& backdrop =
            app.find<GameGridView>(QStringLiteral("gameGrid"))->cardDelegate()->backdrop();
        const QImage sample = backdrop.sample();
        QVERIFY(!sample.isNull());
        QCOMPARE(sample.size(), (QSizeF(app.window->size()) * FrostedBackdrop::kSampleScale).toSize());
        QCOMPARE(backdrop.logicalSize(), app.window->size());
        // What the window shows, at its full size.
        QImage full(app.window->size(), QImage::Format_ARGB32_Premultiplied);
        full.fill(Qt::transparent);
        {
            QPainter painter(&full);
            app.window->paintBackground(painter, full.rect());
        }

        const QSize window = app.window->size();
        int checked = 0;
        // Name-sized areas over the whole window, under a frosted card's veil (the background shows
        // through all but 6 % of it) and under a chip (85 % white).
        for (const Argb tint : {kFrostedVeil, Argb(0xD9FFFFFF)}) {
            for (int y = 0; y + 14 <= window.height(); y += 37) {
                for (int x = 0; x + 150 <= window.width(); x += 113) {
                    const QRect area(x, y, 150, 14);
                    const SurfaceSpan seen = surfaceUnder(tint, sample, area, backdrop.logicalSize());
                    const SurfaceSpan shown = surfaceUnder(tint, full, area, window);
                    const auto near = [](Argb a, Argb b) {
                        return qAbs(relativeLuminance(a) - relativeLuminance(b)) <= 0.02;
                    };
                    const Argb ink = readableInk(kCardNameInk, seen),
                               wanted = readableInk(kCardNameInk, shown);
                    // As readable on the window as the ink chosen from the window itself (where
                    // neither white nor black reaches the least contrast, a hair can tip between them).
                    const auto reads = [&shown](Argb color) {
                        return std::min(contrastRatio(color, shown.darkest),
                                        contrastRatio(color, shown.lightest));
                    };
                    const bool sameInk = reads(ink) >= std::min(kMinTextContrast, reads(wanted)) - 0.05;
                    QVERIFY2(
                        near(seen.darkest, shown.darkest) && near(seen.lightest, shown.lightest) && sameInk,
                        qPrintable(QStringLiteral("at (%1,%2): sample #%3..#%4, window #%5..#%6, ink #%7 "
                                                  "instead of #%8")
                                       .arg(x)
                                       .arg(y)
                                       .arg(seen.darkest, 8, 16, QLatin1Char('0'))
                                       .arg(seen.lightest, 8, 16, QLatin1Char('0'))
                                       .arg(shown.darkest, 8, 16, QLatin1Char('0'))
                                       .arg(shown.lightest, 8, 16, QLatin1Char('0'))
                                       .arg(ink, 8, 16, QLatin1Char('0'))
                                       .arg(wanted, 8, 16, QLatin1Char('0'))));
                    ++checked;
                }
            }
        }
        QVERIFY(checked > 200);
    }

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
