/*
 * Checks the game catalog and the functions that read it: lookup by id, filtering, grid columns,
 * and page and icon addresses. Qt Test calls a slot once for each row its _data partner adds, and
 * QFETCH reads the row's columns by name. Many expectations are fixed positions or counts in
 * catalog order, so adding, removing or moving an entry means updating them too. The shared state
 * is AppLocale::currentLanguage, which tests change through LanguageScope alone. Comparing names
 * with the games' scripts also needs MOSSLIGHT_SOURCE_DIR in the environment.
 */
#include "catalog/game_catalog.h"
#include "catalog/game_paths.h"
#include "shell/app_locale.h"
#include "support/cjk.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Takes the stored name, not displayName(), so the expected Chinese names hold under either
// interface language.
QStringList names(const QList<Game>& games) {
    QStringList result;
    for (const Game& game : games)
        result.append(game.name);
    return result;
}

// Both ends count: range(36, 38) becomes mid(36, 3) and gives three games.
QList<Game> range(int first, int last) {
    return gameCatalog().mid(first, last - first + 1);
}

// Sets the interface language for one scope and puts the previous one back.
struct LanguageScope {
    // The initializer saves the old language before the body overwrites it.
    explicit LanguageScope(const char* language) : previous(AppLocale::currentLanguage) {
        AppLocale::currentLanguage = QString::fromLatin1(language);
    }
    // This runs on early exits too. A failed QCOMPARE returns from the test function, and the
    // following tests would otherwise start in the wrong language.
    ~LanguageScope() { AppLocale::currentLanguage = previous; }
    QString previous;
};

// The English start-screen title that a local game's script hands to the kit: the one entry
// `title: {zh: '…', en: '…'}` (or `cfg.title = …`) that begins a line. Empty with a message when the
// script has none or several.
QString pageEnglishTitle(const QString& script, QString* problem) {
    // The start of the line and the optional prefix let title: and cfg.title = through but not
    // subtitle:. Inside the quotes a backslash takes the next character with it, so an escaped
    // quote does not end the text. The closing brace must follow the English text directly, so an
    // entry with a trailing comma or a third language is not matched.
    static const QRegularExpression title(
        QStringLiteral(R"(^\s*(?:\w+\.)?title\s*[:=]\s*\{\s*zh:\s*'(?:[^'\\]|\\.)*',\s*en:\s*'((?:[^'\\]|\\.)*)'\s*\})"),
        QRegularExpression::MultilineOption);
    QStringList found;
    // Group 1 is the English text. Only escaped single quotes are turned back, so 'Cat\'s Cradle'
    // gives Cat's Cradle while other escapes stay as written in the script.
    for (auto it = title.globalMatch(script); it.hasNext();)
        found.append(it.next().captured(1).replace(QStringLiteral("\\'"), QStringLiteral("'")));
    // The message is written only on this path. On success the caller's string stays as it was, so
    // it must be empty before the call for the caller to tell the two outcomes apart.
    if (found.size() != 1) {
        *problem = QStringLiteral("%1 start-screen titles").arg(found.size());
        return {};
    }
    return found.first();
}

} // namespace

class TestGameCatalog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void catalogShape() {
        const QList<Game>& catalog = gameCatalog();
        // A failed QCOMPARE leaves the function, so the fixed positions read below, up to 116, are
        // known to exist. The total is 39 online games plus 78 local ones.
        QCOMPARE(catalog.size(), 117);
        QSet<QString> ids;
        for (int i = 0; i < catalog.size(); ++i) {
            const Game& game = catalog[i];
            QVERIFY2(!ids.contains(game.id), qPrintable(game.id));
            ids.insert(game.id);
            // Online games fill positions 0 to 38 and local games come after them. The ranges in
            // filter_data rest on this order.
            QCOMPARE(game.isOnline, i < 39);
            if (game.isOnline) {
                QCOMPARE(game.category, QStringLiteral("online"));
                QVERIFY(!game.icon);
                QVERIFY(game.subCategory);
                QVERIFY2(game.url.startsWith(QLatin1String("https://")), qPrintable(game.url));
            } else {
                QVERIFY(!game.subCategory);
                // Drops the five characters of the prefix without looking at them. The next
                // comparison puts the prefix back and so proves it was there: game_7 gives 7, and
                // the page and icon paths must carry the same 7.
                const QString n = game.id.mid(5);
                QCOMPARE(game.id, QStringLiteral("game_") + n);
                QCOMPARE(game.url, QStringLiteral("games/gamemore/%1/index.html").arg(n));
                QCOMPARE(game.icon,
                         std::optional<QString>(QStringLiteral("games/gamemore/%1/icon.png").arg(n)));
            }
        }
        // Local numbers run 1..80 without 4 and 24.
        QCOMPARE(catalog[39].id, QStringLiteral("game_1"));
        // Each missing number shifts ids against positions by one. Position 39 holds 1, so 42
        // would hold 4 but holds 5. Likewise 61 holds 25, and from there the shift stays the same
        // up to 116, which holds 80.
        QCOMPARE(catalog[42].id, QStringLiteral("game_5"));
        QCOMPARE(catalog[61].id, QStringLiteral("game_25"));
        QCOMPARE(catalog[116].id, QStringLiteral("game_80"));
        QCOMPARE(catalog[116].name, QStringLiteral("健康消消乐"));
        QCOMPARE(catalog[38].id, QStringLiteral("wo1wan"));
        QCOMPARE(categoryList().size(), 12);
        // The parent is optional, and QCOMPARE wants the same type on both sides, hence the
        // wrapped string.
        QCOMPARE(categoryList()[11].parent, std::optional<QString>(QStringLiteral("online")));
        // The lookup takes the first entry and skips unknown ids.
        QCOMPARE(findGameById(QStringLiteral("game_7"))->name, QStringLiteral("蜘蛛纸牌"));
        QVERIFY(!findGameById(QStringLiteral("game_4")));
    }

    void namesInBothLanguages() {
        const QString sourceDir = qEnvironmentVariable("MOSSLIGHT_SOURCE_DIR");
        QVERIFY2(!sourceDir.isEmpty(), "MOSSLIGHT_SOURCE_DIR is not set");
        // Problems are gathered across the whole catalog and reported together at the end, so one
        // run shows every name that needs attention.
        QStringList problems;
        QSet<QString> englishNames;
        for (const Game& game : gameCatalog()) {
            const QString english = game.englishName;
            if (english.trimmed().isEmpty() || containsCjk(english))
                problems << game.id + QStringLiteral(": English name \"") + english + QStringLiteral("\"");
            // Uniqueness covers online and local games alike, because this runs before online
            // games are skipped.
            if (englishNames.contains(english)) problems << game.id + QStringLiteral(": English name used twice");
            englishNames.insert(english);
            // The rest reads a script from a folder named by the game's number, which only local
            // ids carry.
            if (game.isOnline) continue;
            // Sources lie under games/7/game.js, while the catalog's url for the same game has
            // games/gamemore/7. The url therefore cannot be used to find the script.
            const QString path = sourceDir + QStringLiteral("/games/") + game.id.mid(5) + QStringLiteral("/game.js");
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                problems << game.id + QStringLiteral(": cannot read ") + path;
                continue;
            }
            // A fresh string for each game, since pageEnglishTitle leaves it alone on success and
            // an old message would be counted again.
            QString problem;
            const QString pageTitle = pageEnglishTitle(QString::fromUtf8(file.readAll()), &problem);
            if (!problem.isEmpty())
                problems << game.id + QStringLiteral(": ") + problem;
            else if (pageTitle != english)
                problems << game.id + QStringLiteral(": catalog \"") + english + QStringLiteral("\", page \"") +
                                pageTitle + QStringLiteral("\"");
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

        // The same two entries, one local and one online, are asked under both languages. This
        // shows that displayName() chooses when it is called, not when the catalog is built.
        const Game& snake = *findGameById(QStringLiteral("game_8"));
        const Game& brand = *findGameById(QStringLiteral("slither_io"));
        {
            LanguageScope zh("zh");
            QCOMPARE(snake.displayName(), QStringLiteral("贪吃蛇"));
            QCOMPARE(brand.displayName(), QStringLiteral("Slither.io贪吃蛇"));
            QCOMPARE(categoryList()[1].label, QStringLiteral("益智"));
            QCOMPARE(categoryList()[11].label, QStringLiteral("怀旧游戏合集"));
        }
        {
            LanguageScope en("en");
            QCOMPARE(snake.displayName(), QStringLiteral("Snake"));
            QCOMPARE(brand.displayName(), QStringLiteral("Slither.io"));
            // The stored name stays Chinese whatever the interface shows.
            QCOMPARE(snake.name, QStringLiteral("贪吃蛇"));
            // The list is requested again under each language, because the labels must follow the
            // language in force at the call. The id in the message names the category whose label
            // failed.
            for (const CategoryInfo& info : categoryList())
                QVERIFY2(!info.label.isEmpty() && !containsCjk(info.label), qPrintable(info.id + info.label));
            QCOMPARE(categoryList()[1].label, QStringLiteral("Puzzle"));
        }
    }

    // A query finds a game by its name in either language, whichever language the interface shows.
    void searchEitherName_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        // Each query must give the same games under both languages. The language goes into the row
        // name to keep the names distinct.
        for (const char* language : {"zh", "en"}) {
            QTest::addRow("%s, Chinese name", language) << language << "蜘蛛" << QStringList{"蜘蛛纸牌"};
            // The query is part of the English name in another case, yet the expected entry is the
            // Chinese one, since names() reports stored names.
            QTest::addRow("%s, English name, other case", language)
                << language << "spider SOL" << QStringList{"蜘蛛纸牌"};
            QTest::addRow("%s, English name of an online game", language)
                << language << "cloud gaming" << QStringList{"网易云游戏"};
            QTest::addRow("%s, both names of one game match once", language)
                << language << "2048" << QStringList{"2048中文版", "2048方块版", "2048军旗版"};
        }
    }
    void searchEitherName() {
        QFETCH(QString, language);
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        // Must be in place before filterGames runs, and it lasts until the function returns.
        LanguageScope scope(qPrintable(language));
        // Single-select with no category, so the query alone decides which games remain.
        QCOMPARE(names(filterGames(CatalogFilter{false, {}, QString(), query})), expected);
    }

    void filter_data() {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        // Taken from the catalog itself, so the rows that expect everything also check that
        // filtering keeps the order.
        QStringList all = names(gameCatalog());
        QTest::newRow("no filter") << false << QStringList() << ""
                                   << "" << all;
        // The parent category takes in all 39 online games, whichever subcategory they have. The
        // next two rows name a subcategory and get only its part, 14 and 3 games.
        QTest::newRow("online") << false << QStringList() << "online"
                                << "" << names(range(0, 38));
        QTest::newRow("online_platform") << false << QStringList() << "online_platform"
                                         << "" << names(range(22, 35));
        QTest::newRow("online_retro") << false << QStringList() << "online_retro"
                                      << "" << names(range(36, 38));
        // Category and query must both hold: only puzzle games with the query in their name
        // remain.
        QTest::newRow("puzzle + 扫雷") << false << QStringList() << "puzzle"
                                       << "扫雷" << QStringList{"经典扫雷", "经典扫雷2.0"};
        QTest::newRow("search 2048") << false << QStringList() << ""
                                     << "2048" << QStringList{"2048中文版", "2048方块版", "2048军旗版"};
        QTest::newRow("search IO is case-blind")
            << false << QStringList() << ""
            << "IO" << QStringList{"YORG.io", "Slither.io贪吃蛇", "itch.io独立游戏", "IO游戏平台"};
        // The leading space is part of the query. No name contains it in front of 2048, so the
        // result is empty although 2048 alone finds three games.
        QTest::newRow("search is not trimmed") << false << QStringList() << ""
                                               << " 2048" << QStringList();
        // With nothing selected, multi-select filters nothing, and the single-select category
        // beside it is ignored. All 117 games are expected, not just the puzzles.
        QTest::newRow("multi empty selection") << true << QStringList() << "puzzle"
                                               << "" << all;
        // Multi-select compares with a game's main category, which is online for every online
        // game. A subcategory id therefore finds nothing here, though it works in single-select.
        QTest::newRow("multi online_retro matches no category") << true << QStringList{"online_retro"} << ""
                                                                << "" << QStringList();
        QTest::newRow("multi all-id matches nothing") << true << QStringList{""} << ""
                                                      << "" << QStringList();
    }
    void filter() {
        QFETCH(bool, multi);
        QFETCH(QStringList, selected);
        QFETCH(QString, category);
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        const QList<Game> result = filterGames(CatalogFilter{multi, TextSet(selected), category, query});
        QCOMPARE(names(result), expected);
    }

    void filterCounts() {
        QCOMPARE(filterGames({false, {}, QStringLiteral("puzzle"), {}}).size(), 24);
        // Together with the 14 and 3 games of the other two subcategories in filter_data, these 22
        // make up the 39 online games.
        QCOMPARE(filterGames({false, {}, QStringLiteral("online_single"), {}}).size(), 22);
        // Multi-select ignores the chip and keeps catalog order across the two categories.
        const QList<Game> multi = filterGames({true, TextSet{"shoot", "card"}, QStringLiteral("puzzle"), {}});
        // Checked first so that the positions read next exist.
        QCOMPARE(multi.size(), 16);
        QCOMPARE(multi.first().name, QStringLiteral("蜘蛛纸牌"));
        QCOMPARE(multi[1].name, QStringLiteral("飞机大战"));
        QCOMPARE(multi.last().name, QStringLiteral("飞机加减速"));
        for (const Game& g : multi)
            QVERIFY(g.category == QLatin1String("shoot") || g.category == QLatin1String("card"));
    }

    void columns_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("399") << 399.0 << 3;
        QTest::newRow("599") << 599.0 << 3;
        // Just below the limit must still give three columns, so the width may not be rounded to
        // 600 before it is compared.
        QTest::newRow("599.5") << 599.5 << 3;
        QTest::newRow("600") << 600.0 << 4;
        QTest::newRow("799") << 799.0 << 4;
        QTest::newRow("800") << 800.0 << 5;
        QTest::newRow("999") << 999.0 << 5;
        QTest::newRow("1000") << 1000.0 << 6;
        // Six columns is the most, however wide the window; the first row shows that 399 still
        // gives three.
        QTest::newRow("2560") << 2560.0 << 6;
    }
    void columns() {
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(gridColumnCount(width), columns);
    }

    void addresses_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QString>("gameDir");
        QTest::addColumn<QString>("pagePath");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("iconPath");
        // The page path has games twice: once for the folder in the game directory and once from
        // the catalog's url. The icon path has it once and keeps the catalog's forward slashes,
        // even in Windows style.
        QTest::newRow("windows local") << "game_7" << true << R"(C:\Apps\M)"
                                       << R"(C:\Apps\M\games\games\gamemore\7\index.html)"
                                       << "file:///C:/Apps/M/games/games/gamemore/7/index.html"
                                       << R"(C:\Apps\M\games/gamemore/7/icon.png)";
        // Only the address is percent-encoded, as UTF-8 bytes: the space becomes %20 and each
        // Chinese character three escapes. The file paths keep the plain text.
        QTest::newRow("windows, spaces and CJK")
            << "game_5" << true << R"(D:\My Games\苔光)"
            << R"(D:\My Games\苔光\games\games\gamemore\5\index.html)"
            << "file:///D:/My%20Games/%E8%8B%94%E5%85%89/games/games/gamemore/5/index.html"
            << R"(D:\My Games\苔光\games/gamemore/5/icon.png)";
        // For a network share the server name becomes the host of the address, so two slashes
        // follow file: instead of the three of a drive path.
        QTest::newRow("windows share") << "game_1" << true << R"(\\nas\apps\M)"
                                       << R"(\\nas\apps\M\games\games\gamemore\1\index.html)"
                                       << "file://nas/apps/M/games/games/gamemore/1/index.html"
                                       << R"(\\nas\apps\M\games/gamemore/1/icon.png)";
        QTest::newRow("posix local") << "game_7" << false << "/opt/mosslight"
                                     << "/opt/mosslight/games/games/gamemore/7/index.html"
                                     << "file:///opt/mosslight/games/games/gamemore/7/index.html"
                                     << "/opt/mosslight/games/gamemore/7/icon.png";
        // Unescaped, # would begin a fragment and ? a query, cutting the path short, and %d would
        // read as a broken escape. They become %23, %3F and %25.
        QTest::newRow("posix, #, ? and %")
            << "game_80" << false << "/home/u/a#b?c%d"
            << "/home/u/a#b?c%d/games/games/gamemore/80/index.html"
            << "file:///home/u/a%23b%3Fc%25d/games/games/gamemore/80/index.html"
            << "/home/u/a#b?c%d/games/gamemore/80/icon.png";
    }
    void addresses() {
        QFETCH(QString, id);
        QFETCH(bool, windows);
        QFETCH(QString, gameDir);
        QFETCH(QString, pagePath);
        QFETCH(QString, address);
        QFETCH(QString, iconPath);
        // The style is an argument rather than the platform's own, so both forms are tested on
        // every system.
        const PathStyle style = windows ? PathStyle::Windows : PathStyle::Posix;
        const Game& game = *findGameById(id);
        QCOMPARE(localGamePagePath(gameDir, game.url, style), pagePath);
        QCOMPARE(gameAddress(game, gameDir, style), address);
        QCOMPARE(gameIconPathFor(game, gameDir, style), iconPath);
    }

    void onlineAddressKeptExactly() {
        // A copy, so the changed url does not reach the catalog that the other tests read.
        Game game = *findGameById(QStringLiteral("poki"));
        // This url already holds escapes, a query and a fragment. Encoding it again would turn %E4
        // into %25E4 and open another page.
        game.url = QStringLiteral("https://example.org/play?x=1&name=%E4%B8%AD#top");
        for (PathStyle style : {PathStyle::Windows, PathStyle::Posix}) {
            QCOMPARE(gameAddress(game, QStringLiteral("C:\\x"), style), game.url);
            // An online game has no icon file, so the path is empty whatever the directory.
            QCOMPARE(gameIconPathFor(game, QStringLiteral("C:\\x"), style), QString());
        }
    }
};

// Supplies a main with a core application and no window system. The moc output is included below
// it because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestGameCatalog)
#include "test_game_catalog.moc"
