// Time to paint one full screen of game cards (a 1280 x 720 window) in each card style, with the
// icons already decoded, as when the grid scrolls; and the first paint, which also decodes and scales
// every icon on the screen, reads the monet colours and blurs the background for frosted cards.
// Each figure is printed with its goal at the end.
#include "catalog/card_color.h"
#include "catalog/game_grid.h"
#include "catalog/game_paths.h"
#include "shell/app_paths.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<QWidget> window;
    GameGridView* grid = nullptr;
    QImage target;

    Fixture() {
        // Icons for every local game, like a full games folder (the pack's icons are 256 px PNGs).
        int k = 0;
        for (const Game& game : gameCatalog()) {
            if (!game.icon) continue;
            const QString path = QDir(dir.path()).filePath(*game.icon);
            QDir().mkpath(QFileInfo(path).absolutePath());
            QImage icon(256, 256, QImage::Format_ARGB32);
            icon.fill(QColor::fromHsv((k++ * 37) % 360, 200, 220));
            QPainter p(&icon);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(128, 128), 60, 60);
            p.end();
            icon.save(path);
        }
        setGameDirOverride(dir.path());
        window = std::make_unique<QWidget>();
        window->resize(1280, 720);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 100, 0, 0);
        grid = new GameGridView(
            [](const Game& g) { return gameIconPathFor(g, getGameDir(), nativePathStyle()); }, window.get());
        layout->addWidget(grid);
        grid->cardDelegate()->backdrop().setSource([this] {
            QImage background(window->size(), QImage::Format_ARGB32_Premultiplied);
            QPainter p(&background);
            QLinearGradient gradient(0, 0, background.width(), background.height());
            gradient.setColorAt(0, QColor(0xFF667EEA));
            gradient.setColorAt(1, QColor(0xFF764BA2));
            p.fillRect(background.rect(), gradient);
            return background;
        });
        window->show();
        QApplication::processEvents();
        grid->gameModel()->setGames(gameCatalog());
        grid->verticalScrollBar()->setValue(grid->cellSize().height() * 7); // the local games
        QApplication::processEvents();
        target = QImage(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    void paint() {
        target.fill(0xFFF5F7FA);
        grid->viewport()->render(&target);
    }
    void setStyle(const QString& style) {
        CardLook look;
        look.style = style;
        look.favorites = TextSet{"game_20", "game_25"};
        grid->cardDelegate()->setLook(look);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

const char* const kStyles[] = {"plain", "customColor", "monet", "frosted"};

void BM_PaintScreen(benchmark::State& state) {
    Fixture& f = fixture();
    f.setStyle(QString::fromLatin1(kStyles[state.range(0)]));
    f.paint(); // decode icons, colours and the blur once
    for (auto _ : state)
        f.paint();
    state.SetLabel(kStyles[state.range(0)]);
}
BENCHMARK(BM_PaintScreen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The one-time work after a style, size or background change: a fresh delegate cache, monet
// colours read from the icon files and the frosted blur recomputed.
void BM_FirstPaint(benchmark::State& state) {
    Fixture& f = fixture();
    f.setStyle(QString::fromLatin1(kStyles[state.range(0)]));
    for (auto _ : state) {
        state.PauseTiming();
        clearMonetCache();
        f.grid->cardDelegate()->dropDecodedIcons();
        f.grid->invalidateBackdrop();
        state.ResumeTiming();
        f.paint();
    }
    state.SetLabel(kStyles[state.range(0)]);
}
BENCHMARK(BM_FirstPaint)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Keeps the mean time of each run for the summary of goals.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                results.push_back(
                    {run.run_name.function_name, run.report_label,
                     run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit),
                     run.GetAdjustedCPUTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit)});
    }
    struct Result {
        std::string function, style;
        double ms, cpuMs;
    };
    std::vector<Result> results;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Painting runs on one thread: its CPU time is what the paint costs; the wall time also holds
    // the waits for a core when other programs keep the machine busy.
    std::printf("\none 1280x720 screen of cards, scrolling (icons decoded); goals judged on CPU time\n");
    for (const auto& r : reporter.results) {
        if (r.function != "BM_PaintScreen") continue;
        const double goal = r.style == "frosted" ? 4.0 : 6.0;
        std::printf("  %-12s cpu %6.2f ms  wall %6.2f ms   goal <= %.0f ms  %s\n", r.style.c_str(), r.cpuMs,
                    r.ms, goal, r.cpuMs <= goal ? "met" : "NOT MET");
    }
    std::printf("first paint of a screen (icons decoded and scaled, colours, blur)\n");
    for (const auto& r : reporter.results)
        if (r.function == "BM_FirstPaint")
            std::printf("  %-12s cpu %6.2f ms  wall %6.2f ms   (no goal set)\n", r.style.c_str(), r.cpuMs,
                        r.ms);
    std::fflush(stdout);
    // The window goes while the application still exists.
    fixture().window.reset();
    return 0;
}
