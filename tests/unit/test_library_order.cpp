/*
 * Checks how a list of games is put in order and how a search picks games. The order tests run a
 * small hand-made list through library::arrange and compare only the ids that come out, so
 * position is all that counts. The interface language is shared state in AppLocale that changes
 * both name order and category labels, so the tests that depend on it set it first.
 */
#include "library/library_order.h"
#include "shell/app_locale.h"

#include <QTest>

using library::SortOrder;

namespace {

QStringList idsOf(const QList<Game>& games) {
    QStringList ids;
    for (const Game& game : games)
        ids.append(game.id);
    return ids;
}

// The names go through fromUtf8 because the Chinese ones would be garbled as Latin-1.
Game game(const char* id, const char* name, const char* english) {
    Game g;
    g.id = QString::fromLatin1(id);
    g.name = QString::fromUtf8(name);
    g.englishName = QString::fromUtf8(english);
    g.category = QStringLiteral("puzzle");
    return g;
}

} // namespace

class TestLibraryOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each order over the same games and history; ties and games never played keep the catalog's
    // order, hidden games are left out whatever the order.
    void eachOrderArrangesTheGames_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("catalog") << "catalog"
                                 << "en" << QStringList{"a", "b", "c", "d", "e"};
        // Case does not count and digits compare as numbers: apple, Puzzle 9, Puzzle 10, Rally,
        // Zoo. A plain text comparison would put 10 before 9 and apple last.
        QTest::newRow("name, English") << "name"
                                       << "en" << QStringList{"c", "e", "a", "d", "b"};
        // In pinyin the names run bing, ding, jia, wu, yi, which gives c, d, b, e, a.
        QTest::newRow("name, Chinese by pinyin") << "name"
                                                 << "zh" << QStringList{"c", "d", "b", "e", "a"};
        QTest::newRow("recently played") << "recent"
                                         << "en" << QStringList{"d", "e", "b", "a", "c"};
        // The last figure of a history entry is what counts, added up per game: b has 90, d has 50
        // + 30 = 80, and e with 0 still comes before a and c, which have no entry.
        QTest::newRow("most played") << "mostPlayed"
                                     << "en" << QStringList{"b", "d", "e", "a", "c"};
    }
    void eachOrderArrangesTheGames() {
        QFETCH(QString, order);
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        AppLocale::currentLanguage = language;
        const QList<Game> games{game("a", "乙", "Puzzle 10"), game("b", "甲", "Zoo"),
                                game("c", "丙", "apple"),     game("d", "丁", "Rally"),
                                game("e", "戊", "Puzzle 9"),  game("f", "己", "Hidden")};
        history::PlayHistory played;
        played.add({"b", 100, 200, 90});
        played.add({"d", 900, 1000, 50});
        played.add({"d", 300, 400, 30});
        played.add({"e", 500, 600, 0}); // opened, never active: still played
        const auto sort = library::sortOrderFromId(order);
        // An id that is not known gives an empty optional, so this must pass before *sort is read.
        QVERIFY(sort);
        const QList<Game> arranged = library::arrange(games, *sort, TextSet{QStringLiteral("f")}, played);
        QCOMPARE(idsOf(arranged), expected);
        AppLocale::currentLanguage = QStringLiteral("zh");
    }

    // The player's own games first, the newest first (ties in their order), then the catalog's in
    // its order; hidden games are left out here too.
    void recentlyAddedPutsTheNewestAddedGamesFirst() {
        const auto added = [](const char* id, qint64 at) {
            Game g = game(id, id, id);
            g.isAdded = true;
            g.addedAt = at;
            return g;
        };
        // The hidden game has the latest time, 900, so it would lead the list if it were not left
        // out.
        const QList<Game> games{game("a", "乙", "A"), game("b", "甲", "B"), added("old", 100),
                                added("new", 300),    added("same", 300),   added("gone", 900)};
        const auto sort = library::sortOrderFromId(QStringLiteral("added"));
        QCOMPARE(sort, std::optional<SortOrder>(SortOrder::RecentlyAdded));
        const QList<Game> arranged = library::arrange(games, *sort, TextSet{QStringLiteral("gone")}, {});
        QCOMPARE(idsOf(arranged), (QStringList{"new", "same", "old", "a", "b"}));
    }

    void unknownOrderIdIsRefused() {
        QVERIFY(!library::sortOrderFromId(QStringLiteral("byColour")));
        for (SortOrder order : library::sortOrders())
            QCOMPARE(library::sortOrderFromId(library::sortOrderId(order)), std::optional<SortOrder>(order));
    }

    // A query also finds the games of a category by that category's name, in the interface language.
    void searchMatchesCategoryNames() {
        AppLocale::currentLanguage = QStringLiteral("zh");
        const CategoryInfo puzzle = categoryList().at(1);
        CatalogFilter filter;
        filter.searchQuery = puzzle.label;
        const QList<Game> found = filterGames(filter);
        QVERIFY(!found.isEmpty());
        for (const Game& g : found)
            QVERIFY2(g.category == puzzle.id || g.name.contains(puzzle.label), qPrintable(g.name));
        // The filter is the only input, so the number three depends on the games filterGames finds
        // by itself and changes with them.
        QVERIFY(filterGames(CatalogFilter{false, {}, {}, QStringLiteral("2048")}).size() == 3);
    }
};

QTEST_GUILESS_MAIN(TestLibraryOrder)
#include "test_library_order.moc"
