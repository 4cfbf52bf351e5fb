/*
 * Checks that the interface state survives the way to JSON text and back, and how the list of
 * recent games is kept. encodeUiState writes a fixed order of members with fixed number types.
 * decodeUiState fills a state that the caller passes in, so whatever it does not read keeps its
 * earlier value, and its result carries the error and the request for watch mode. The recent list
 * is plain values: withRecentGame takes a list and returns the new one.
 */
#include "catalog/recent_games.h"
#include "catalog/ui_state.h"

#include <QTest>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

class TestUiState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void documentKeepsMemberOrderAndTypes() {
        UiState state;
        state.lastGameId = QStringLiteral("game_7");
        state.lastGameIndex = 4;
        state.lastScrollOffset = 1500.0;
        state.lastCategory = QStringLiteral("puzzle");
        state.lastSelectedCategories = TextSet{QStringLiteral("shoot"), QStringLiteral("card")};
        state.currentCategory = QStringLiteral("online");
        state.selectedCategories = TextSet{QStringLiteral("card")};
        state.isMultiCategoryMode = true;
        // Quotes and Chinese characters check that the text is escaped and encoded so that it
        // reads back unchanged.
        state.searchQuery = QStringLiteral("扫雷 \"x\"");
        state.isWatchMode = true;
        state.isTabletMode = true;
        state.librarySort = QStringLiteral("mostPlayed");
        // Added with 9 before 2 on purpose: the order of insertion has to survive, which a sorted
        // set would not show.
        state.hiddenGames = TextSet{QStringLiteral("game_9"), QStringLiteral("game_2")};

        // The Json alias is ordered_json, which keeps members as they stand in the text. The
        // default nlohmann type sorts them by name, and the check of the order would then say
        // nothing about the encoder.
        const Json doc = Json::parse(encodeUiState(state).toStdString());
        std::vector<std::string> names;
        for (const auto& item : doc.items())
            names.push_back(item.key());
        QCOMPARE(names,
                 (std::vector<std::string>{"lastGameId", "lastGameIndex", "lastScrollOffset", "lastCategory",
                                           "lastSelectedCategories", "currentCategory", "selectedCategories",
                                           "isMultiCategoryMode", "searchQuery", "isWatchMode",
                                           "isTabletMode", "librarySort", "hiddenGames"}));
        // A whole-number offset stays a real, the index an integer.
        QVERIFY(doc["lastScrollOffset"].is_number_float());
        QVERIFY(doc["lastGameIndex"].is_number_integer());
        QVERIFY(doc["lastSelectedCategories"] == Json::parse(R"(["shoot","card"])"));

        // A fresh state, so that every value compared below must have come from the text.
        UiState restored;
        const auto result = decodeUiState(encodeUiState(state), restored);
        QVERIFY(!result.error);
        QVERIFY(result.watchModeRequested);
        QCOMPARE(restored.lastGameId, state.lastGameId);
        QCOMPARE(restored.lastGameIndex, 4);
        QCOMPARE(restored.lastScrollOffset, 1500.0);
        QCOMPARE(restored.lastCategory, state.lastCategory);
        QCOMPARE(restored.lastSelectedCategories, state.lastSelectedCategories);
        QCOMPARE(restored.currentCategory, state.currentCategory);
        QCOMPARE(restored.selectedCategories, state.selectedCategories);
        QCOMPARE(restored.isMultiCategoryMode, true);
        QCOMPARE(restored.searchQuery, state.searchQuery);
        QCOMPARE(restored.librarySort, QStringLiteral("mostPlayed"));
        QCOMPARE(restored.hiddenGames.toList(), (QStringList{"game_9", "game_2"}));
        // The watch flag is reported, not copied; the tablet flag is never read back.
        QCOMPARE(restored.isWatchMode, false);
        QCOMPARE(restored.isTabletMode, false);
    }

    // The missing id is written as null, and null is skipped on reading. Decoding a state without
    // a last game therefore does not clear an id that the target already holds.
    void noGameIsWrittenAsNull() {
        const Json doc = Json::parse(encodeUiState(UiState{}).toStdString());
        QVERIFY(doc["lastGameId"].is_null());
        UiState restored;
        restored.lastGameId = QStringLiteral("kept");
        QVERIFY(!decodeUiState(encodeUiState(UiState{}), restored).error);
        QCOMPARE(restored.lastGameId, std::optional<QString>(QStringLiteral("kept")));
    }

    // Reading stops at the first member of the wrong type; members before it keep their new values,
    // the fields from it on keep their old ones.
    void decodeStopsAtFirstWrongMember_data() {
        // The text is decoded into a state preset with "old" and -7, so each of these values in a
        // row means that the field was not touched.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lastGameId");
        QTest::addColumn<qint64>("lastGameIndex");
        QTest::addColumn<double>("lastScrollOffset");
        QTest::addColumn<QString>("currentCategory");
        QTest::addColumn<bool>("error");

        // 3.5 is not accepted as an index and is not rounded. The id before it is already taken,
        // while the offset 9 and the category after it are not read. The line break inside the raw
        // string is mere white space to JSON.
        QTest::newRow("real index") << R"({"lastGameId":"g1","lastGameIndex":3.5,"lastScrollOffset":9,
            "currentCategory":"card"})"
                                    << "g1" << qint64(-7) << -7.0 << "old" << true;
        QTest::newRow("integer offset is read as a number")
            << R"({"lastGameIndex":2,"lastScrollOffset":1500,"currentCategory":"card"})"
            << "old" << qint64(2) << 1500.0 << "card" << false;
        QTest::newRow("nulls are skipped")
            << R"({"lastGameId":null,"lastGameIndex":null,"currentCategory":"card"})"
            << "old" << qint64(-7) << -7.0 << "card" << false;
        // The offset 5.5 comes before the bad list and stays. One wrong element makes the whole
        // selection wrong, so the category after it keeps "old".
        QTest::newRow("selection with a number")
            << R"({"lastScrollOffset":5.5,"lastSelectedCategories":["a",1],"currentCategory":"card"})"
            << "old" << qint64(-7) << 5.5 << "old" << true;
        QTest::newRow("id is a number") << R"({"lastGameId":12,"lastGameIndex":1})"
                                        << "old" << qint64(-7) << -7.0 << "old" << true;
        QTest::newRow("not an object") << R"(["lastGameId"])"
                                       << "old" << qint64(-7) << -7.0 << "old" << true;
        QTest::newRow("not JSON") << "{\"lastGameId\":"
                                  << "old" << qint64(-7) << -7.0 << "old" << true;
        // This is 2^64 - 1, which fits an unsigned 64-bit number but not the signed index. It has
        // to be refused, since a plain conversion would turn it into -1.
        QTest::newRow("index beyond 64 bits") << R"({"lastGameIndex":18446744073709551615})"
                                              << "old" << qint64(-7) << -7.0 << "old" << true;
    }
    void decodeStopsAtFirstWrongMember() {
        QFETCH(QString, text);
        UiState state;
        state.lastGameId = QStringLiteral("old");
        state.lastGameIndex = -7;
        state.lastScrollOffset = -7.0;
        state.currentCategory = QStringLiteral("old");
        const auto result = decodeUiState(text, state);
        // QTEST compares the value with the column of that name in the current row, which saves a
        // QFETCH for each one.
        QTEST(result.error.has_value(), "error");
        QTEST(state.lastGameId.value_or(QString()), "lastGameId");
        QTEST(state.lastGameIndex, "lastGameIndex");
        QTEST(state.lastScrollOffset, "lastScrollOffset");
        QTEST(state.currentCategory, "currentCategory");
        QVERIFY(!result.watchModeRequested);
    }

    // Only a real true asks for watch mode; a text such as "yes" does not. One state can serve all
    // three calls, because the request is in the result and not in the state.
    void watchModeOnlyWhenTrue() {
        UiState state;
        QVERIFY(!decodeUiState(R"({"isWatchMode":false})", state).watchModeRequested);
        QVERIFY(!decodeUiState(R"({"isWatchMode":"yes"})", state).watchModeRequested);
        QVERIFY(decodeUiState(R"({"isWatchMode":true})", state).watchModeRequested);
    }

    void recentListMovesToFrontAndKeepsTen() {
        QStringList recent;
        // The list goes from A to B, A and then to A, B. A game played again moves to the front
        // and does not appear twice.
        for (const char* id : {"A", "B", "A"})
            recent = withRecentGame(recent, QString::fromLatin1(id));
        QCOMPARE(recent, (QStringList{"A", "B"}));

        recent.clear();
        // Eleven different games are one more than the list holds. The newest is first, and
        // game_1, the oldest, falls off the end.
        for (int i = 1; i <= 11; ++i)
            recent = withRecentGame(recent, QStringLiteral("game_%1").arg(i));
        QCOMPARE(recent.size(), 10);
        QCOMPARE(recent.first(), QStringLiteral("game_11"));
        QCOMPARE(recent.last(), QStringLiteral("game_2"));
        QVERIFY(!recent.contains(QStringLiteral("game_1")));
    }
};

// Only core classes are needed, so the test runs without a display. The .moc include goes with the
// Q_OBJECT class defined in this source file.
QTEST_GUILESS_MAIN(TestUiState)
#include "test_ui_state.moc"
