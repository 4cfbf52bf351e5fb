// The home with 500 of the player's own games: one full screen of their cards painted (a 1280 x 720
// window, icons decoded, each card with its mark), in each card style, and the grid's list worked
// out again (the filter over the catalog and the added games) as every rebuild of the home does.
// Each figure is printed with its goal at the end.
#include "catalog/game_grid.h"
#include "catalog/game_paths.h"
#include "owngames/added_games.h"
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

constexpr int kAddedGames = 500;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<QWidget> window;
    GameGridView* grid = nullptr;
    QImage target;
    QList<Game> cards;

    Fixture() {
        // The added games as the program keeps them: each with its tile or a picture of its screen
        // in the pictures folder (every fourth has a 192 px picture, the others their tile).
        QList<Game> added;
        for (int i = 0; i < kAddedGames; ++i) {
            owngames::AddedGame game;
            game.id = QStringLiteral("own-%1").arg(i, 12, 16, QLatin1Char('0'));
            game.name = QStringLiteral("Jam game %1").arg(i);
            game.kind = owngames::SourceKind::Folder;
            game.page = QStringLiteral("index.html");
            game.category = owngames::kCategoryId;
            game.icon = i % 4 == 0 ? QStringLiteral("screen") : QStringLiteral("tile");
            owngames::ensureTile(game, dir.path());
            if (i % 4 == 0) {
                QImage screen(192, 192, QImage::Format_ARGB32);
                screen.fill(QColor::fromHsv((i * 37) % 360, 160, 200));
                screen.save(QDir(owngames::picturesFolder(dir.path())).filePath(game.id + "-screen.png"));
            }
            added.append(owngames::toGame(game, dir.path()));
        }
        setAddedGameEntries(added);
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
        cards = filterGames(CatalogFilter{});
        cards.append(GameListModel::addGameCard());
        grid->gameModel()->setGames(cards);
        // A screen in the middle of the added games.
        const int firstAddedRow = int(gameCatalog().size()) / grid->columnCount() + 1;
        grid->verticalScrollBar()->setValue(grid->cellSize().height() * (firstAddedRow + 40));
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
        grid->cardDelegate()->setLook(look);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

const char* const kStyles[] = {"plain", "customColor", "monet", "frosted"};

void BM_PaintAddedGamesScreen(benchmark::State& state) {
    Fixture& f = fixture();
    f.setStyle(QString::fromLatin1(kStyles[state.range(0)]));
    f.paint(); // decode icons, colours and the blur once
    for (auto _ : state)
        f.paint();
    state.SetLabel(kStyles[state.range(0)]);
}
BENCHMARK(BM_PaintAddedGamesScreen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// What each rebuild of the home does before it paints: the filter over 117 + 500 games, and the
// model's check that the list it shows is still the same.
void BM_GridList(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        QList<Game> cards = filterGames(CatalogFilter{});
        cards.append(GameListModel::addGameCard());
        f.grid->gameModel()->setGames(cards);
        benchmark::DoNotOptimize(cards);
    }
    state.SetLabel("617 games");
}
BENCHMARK(BM_GridList)->Unit(benchmark::kMillisecond);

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
        std::string function, label;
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
    std::printf("\none 1280x720 screen of added games' cards, with %d added games (icons decoded); goals on "
                "CPU time\n",
                kAddedGames);
    for (const auto& r : reporter.results) {
        if (r.function != "BM_PaintAddedGamesScreen") continue;
        const double goal = 4.0;
        std::printf("  %-12s cpu %6.2f ms  wall %6.2f ms   goal <= %.0f ms  %s\n", r.label.c_str(), r.cpuMs,
                    r.ms, goal, r.cpuMs <= goal ? "met" : "NOT MET");
    }
    for (const auto& r : reporter.results)
        if (r.function == "BM_GridList")
            std::printf("the grid's list worked out (%s)  cpu %6.2f ms  wall %6.2f ms   (no goal set)\n",
                        r.label.c_str(), r.cpuMs, r.ms);
    std::fflush(stdout);
    fixture().window.reset();
    return 0;
}
