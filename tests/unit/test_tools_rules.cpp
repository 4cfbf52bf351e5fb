// The game tools' rules: zoom and mute per game as stored, the on-screen key layouts (the user's,
// the game's declared default, the general one), the keys the launcher can press and the names of
// screenshot files.

#include "tools/game_controls.h"
#include "tools/key_names.h"
#include "tools/screenshot_file.h"
#include "tools/view_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace viewsettings;

// The rules are called as free functions with all their state passed in as JSON values, so no
// window or store is needed. Only the declaration and screenshot tests touch the disk, each in its
// own temporary directory.
class TestToolsRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedViewSettings_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("muted");
        QTest::newRow("both") << R"({"game_1":{"zoom":1.5,"muted":true}})" << true << 1.5 << true;
        // Zoom and mute fall back one by one: a zoom of 9 gives the default 1.0, but the mute
        // beside it still counts.
        QTest::newRow("zoom out of range") << R"({"game_1":{"zoom":9,"muted":true}})" << true << 1.0 << true;
        QTest::newRow("zoom not a number")
            << R"({"game_1":{"zoom":"2","muted":false}})" << true << 1.0 << false;
        // The number 1 is not taken for true.
        QTest::newRow("muted not a bool") << R"({"game_1":{"zoom":0.5,"muted":1}})" << true << 0.5 << false;
        // A bad entry does not spoil the document. It still decodes, and only this game shows the
        // defaults; just a text that is no JSON object, as in the last two rows, fails to decode.
        QTest::newRow("entry not an object") << R"({"game_1":3})" << true << 1.0 << false;
        QTest::newRow("array") << R"([{"zoom":2}])" << false << 1.0 << false;
        QTest::newRow("garbage") << "{zoom" << false << 1.0 << false;
    }
    void storedViewSettings() {
        QFETCH(QString, stored);
        QFETCH(bool, decodes);
        QFETCH(double, zoom);
        QFETCH(bool, muted);
        const auto settings = decode(stored);
        QCOMPARE(settings.has_value(), decodes);
        // When decoding failed, an empty object stands in, so these rows check that the defaults
        // of 1.0 and not muted come out.
        const GameViewSetting setting =
            settingFor(settings.value_or(Json::object()), QStringLiteral("game_1"));
        QCOMPARE(setting.zoom, zoom);
        QCOMPARE(setting.muted, muted);
        // Another game is untouched by this one's entry.
        QVERIFY(settingFor(settings.value_or(Json::object()), QStringLiteral("game_2")) == GameViewSetting{});
    }

    void aGameBackAtTheDefaultsLosesItsEntry() {
        Json settings = Json::object();
        setSettingFor(settings, QStringLiteral("game_1"), {1.25, false});
        // Zoom is at its default here, but the mute is not, so the entry has to be kept. An entry
        // goes only when both values are back at the defaults.
        setSettingFor(settings, QStringLiteral("game_2"), {1.0, true});
        QCOMPARE(settings.size(), size_t(2));
        setSettingFor(settings, QStringLiteral("game_1"), {});
        QVERIFY(!settings.contains("game_1"));
        QCOMPARE(settingFor(settings, QStringLiteral("game_2")).muted, true);
        // What is written reads back the same.
        const auto again = decode(QString::fromStdString(settings.dump()));
        // Checked first, since the next line dereferences the optional.
        QVERIFY(again);
        QVERIFY(*again == settings);
    }

    void zoomSteps_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("to");
        QTest::newRow("in from 100") << 1.0 << 1 << 1.1;
        QTest::newRow("out from 100") << 1.0 << -1 << 0.9;
        // 1.2 is not a step itself. Zooming in goes to the next step above, 1.25, and zooming out
        // to the next below, 1.1.
        QTest::newRow("in from between steps") << 1.2 << 1 << 1.25;
        QTest::newRow("out from between steps") << 1.2 << -1 << 1.1;
        QTest::newRow("in at the top") << 3.0 << 1 << 3.0;
        QTest::newRow("out at the bottom") << 0.25 << -1 << 0.25;
        // A value past the end counts as the top step: 7.0 is treated as 3.0, and one step out
        // from there is 2.5.
        QTest::newRow("beyond the top") << 7.0 << -1 << 2.5;
    }
    void zoomSteps() {
        QFETCH(double, from);
        QFETCH(int, direction);
        QFETCH(double, to);
        // QCOMPARE compares doubles with a tolerance, so a step such as 1.1 need not match to the
        // last bit.
        QCOMPARE(stepZoom(from, direction), to);
    }

    void keyNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<QString>("text");
        QTest::newRow("arrow") << "ArrowLeft" << int(Qt::Key_Left) << "";
        QTest::newRow("space") << " " << int(Qt::Key_Space) << " ";
        QTest::newRow("enter") << "Enter" << int(Qt::Key_Return) << "\r";
        QTest::newRow("letter") << "z" << int(Qt::Key_Z) << "z";
        // Upper and lower case name the same key, and the text sent is the lower-case letter in
        // both cases.
        QTest::newRow("capital") << "Z" << int(Qt::Key_Z) << "z";
        QTest::newRow("digit") << "7" << int(Qt::Key_7) << "7";
        // A qtKey of 0 in a row means that keyPressFor returns nothing, so the name cannot be used
        // for an on-screen key.
        QTest::newRow("escape is the launcher's") << "Escape" << 0 << "";
        QTest::newRow("unknown") << "Hyper" << 0 << "";
    }
    void keyNames() {
        QFETCH(QString, name);
        QFETCH(int, qtKey);
        QFETCH(QString, text);
        const auto press = keynames::keyPressFor(name);
        QCOMPARE(press ? press->qtKey : 0, qtKey);
        if (press) QCOMPARE(press->text, text);
    }

    void layoutOfAGame() {
        // Five entries, of which two are usable. Escape cannot be pressed by the launcher, "a" has
        // no position and 7 is not an object.
        const Json declared = Json::parse(R"({"touch": [
            {"key": "ArrowUp", "label": "▲", "x": 0.1, "y": 0.7, "size": 0.12},
            {"key": " ", "label": {"zh": "跳", "en": "Jump"}, "x": 1.4, "y": 0.8},
            {"key": "Escape", "label": "Esc", "x": 0.5, "y": 0.5},
            {"key": "a", "label": "A"},
            7]})");
        Json virtualKeys = Json::array();
        // The declared default, with what cannot be shown or pressed left out.
        std::vector<TouchKey> keys =
            gamecontrols::keysFor(virtualKeys, QStringLiteral("game_5"), declared, QStringLiteral("en"));
        QCOMPARE(keys.size(), size_t(2));
        QCOMPARE(keys[0].label, QStringLiteral("▲"));
        QCOMPARE(keys[1].label, QStringLiteral("Jump"));
        // The declared x of 1.4 lies outside the page and is pulled back to 1.0. The entry gives
        // no size, so it gets 0.14.
        QCOMPARE(keys[1].x, 1.0);
        QCOMPARE(keys[1].size, 0.14);
        QCOMPARE(
            gamecontrols::keysFor(virtualKeys, QStringLiteral("game_5"), declared, QStringLiteral("zh"))[1]
                .label,
            QStringLiteral("跳"));
        // No declaration: the general layout; a declaration without keys: none.
        QVERIFY(gamecontrols::keysFor(virtualKeys, QStringLiteral("game_5"), std::nullopt,
                                      QStringLiteral("en")) == gamecontrols::genericKeys());
        // An empty list is a statement by the game that it wants no keys, so it must not fall back
        // to the general layout as a missing declaration does.
        QVERIFY(gamecontrols::keysFor(virtualKeys, QStringLiteral("game_5"), Json::parse(R"({"touch": []})"),
                                      QStringLiteral("en"))
                    .empty());

        // The user's layout wins and stays apart from other games' and from entries of other shapes.
        virtualKeys =
            Json::parse(R"([{"gameId": "game_9", "key": "x", "label": "X", "x": 0.5, "y": 0.5}, "note"])");
        std::vector<TouchKey> mine = keys;
        // Moved away from the declared 0.1, so that the comparison below can tell the user's
        // layout from the default.
        mine[0].x = 0.3;
        gamecontrols::storeKeys(virtualKeys, QStringLiteral("game_5"), mine);
        QVERIFY(gamecontrols::keysFor(virtualKeys, QStringLiteral("game_5"), declared,
                                      QStringLiteral("en")) == mine);
        QCOMPARE(gamecontrols::userKeys(virtualKeys, QStringLiteral("game_9"), QStringLiteral("en")).size(),
                 size_t(1));
        // All games share one array. Storing the keys of game_5 must leave foreign entries in
        // place, even one that is not an object.
        QVERIFY(virtualKeys[1] == Json("note"));
        // Stored again, the game's entries are replaced where they were, not added.
        gamecontrols::storeKeys(virtualKeys, QStringLiteral("game_5"), {mine[1]});
        // Two foreign entries plus the single key now stored for game_5. Had the earlier two been
        // kept, there would be five.
        QCOMPARE(virtualKeys.size(), size_t(3));
        // Emptied, the default shows again.
        gamecontrols::storeKeys(virtualKeys, QStringLiteral("game_5"), {});
        QVERIFY(gamecontrols::keysFor(virtualKeys, QStringLiteral("game_5"), declared,
                                      QStringLiteral("en")) == keys);
        // An empty layout leaves no trace in the array, which is why keysFor finds nothing of the
        // user's and goes back to the declaration.
        QCOMPARE(virtualKeys.size(), size_t(2));
    }

    void declarationFile() {
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("index.html"));
        // The argument is the path of the game's page, and the declaration is looked for as
        // controls.json next to it. The page itself need not exist.
        QVERIFY(!gamecontrols::readDeclaration(page));
        QFile file(dir.filePath(QStringLiteral("controls.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Valid JSON, but a list at the top level is no declaration.
        file.write("[1, 2]");
        // Closing writes out the buffer; without it readDeclaration could find an empty file.
        file.close();
        QVERIFY(!gamecontrols::readDeclaration(page));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(R"({"pad": {"a": " "}, "touch": []})");
        file.close();
        const auto declared = gamecontrols::readDeclaration(page);
        QVERIFY(declared);
        // The whole document is handed back, so parts other than "touch" can be read from the same
        // result.
        QVERIFY((*declared)["pad"]["a"] == Json(" "));
    }

    void screenshotFiles() {
        const QDateTime at(QDate(2027, 1, 4), QTime(10, 5, 9));
        QCOMPARE(screenshots::fileName(QStringLiteral("2048中文版"), at),
                 QStringLiteral("2048中文版 2027-01-04 10-05-09.png"));
        // Slash, colon, asterisk and question mark become one underscore each, and the dot at the
        // end is dropped.
        QCOMPARE(screenshots::fileName(QStringLiteral("a/b:c*?."), at),
                 QStringLiteral("a_b_c__ 2027-01-04 10-05-09.png"));
        // Once dots and spaces are stripped nothing is left, so "game" is used as the title.
        QCOMPARE(screenshots::fileName(QStringLiteral(" .. "), at),
                 QStringLiteral("game 2027-01-04 10-05-09.png"));
        QTemporaryDir dir;
        QImage picture(8, 8, QImage::Format_RGB32);
        // A QImage made from a size has undefined pixels until it is filled.
        picture.fill(Qt::red);
        QString error;
        // The folder "shots" does not exist yet, so save has to create it.
        const QString first = screenshots::save(picture, dir.filePath(QStringLiteral("shots")),
                                                QStringLiteral("G"), at, &error);
        const QString second = screenshots::save(picture, dir.filePath(QStringLiteral("shots")),
                                                 QStringLiteral("G"), at, &error);
        QVERIFY2(!first.isEmpty() && !second.isEmpty(), qPrintable(error));
        // Same title and same second give the same base name. The second picture must get another
        // name and not overwrite the first.
        QVERIFY(first != second);
        QCOMPARE(QImage(second).pixelColor(3, 3), QColor(Qt::red));
        // A null image cannot be saved, and an empty path reports the failure.
        QVERIFY(screenshots::save(QImage(), dir.path(), QStringLiteral("G"), at, &error).isEmpty());
    }
};

// QImage works without a GUI application, so the screenshot test runs here without a display.
QTEST_GUILESS_MAIN(TestToolsRules)
#include "test_tools_rules.moc"
