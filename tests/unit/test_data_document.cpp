/*
 * Checks the save document that carries settings, game data and notes out of the program and back
 * in. collectDocument() builds it from the store and the running fields, parseDocument() reads its
 * text, planImport() turns it into an ImportPlan or a refusal, and writeImport() puts the plan
 * into a store. A plan touches no store by itself, so many tests look only at the plan, while
 * others write it and compare what the store then holds. Tests that need a store or files make
 * their own temporary folder.
 */
#include "savedata/data_document.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The themes an import may choose from. A name outside this list, such as "neon" below, leaves the
// running theme in place.
const QStringList kThemes = {"default", "dark", "ocean"};

// The name lets one folder hold two stores, as exportedStoreComesBackWhole() needs. Opening the
// same name again reads the same file.
std::unique_ptr<PreferencesStore> openStore(const QTemporaryDir& dir, const QString& name = "p.db") {
    return PreferencesStore::open(dir.filePath(name));
}

// Throws on broken JSON, which is fine for texts fixed in this file; parseDocument() answers with
// an empty optional instead.
Json parse(const char* text) {
    return Json::parse(text);
}
// Turns values into text so that QCOMPARE can print both sides when they differ.
QString dumped(const Json& value) {
    return QString::fromStdString(value.dump());
}

ImportPlan plan(const Json& document, const DocumentFields& current = {},
                const QString& gameDir = "C:\\Apps\\M") {
    auto result = planImport(document, current, gameDir, kThemes);
    if (auto* error = std::get_if<QString>(&result)) qFatal("unexpected refusal: %s", qPrintable(*error));
    return std::get<ImportPlan>(std::move(result));
}

// Stands in for the settings save: writes a few settings from running values the way it does.
struct SettingsWriter {
    // Both are references, so the store and the fields have to outlive the writer.
    PreferencesStore& store;
    const DocumentFields& fields;
    // These two stand apart from the fields because an import stores them without changing what is
    // running. The writer puts down the running values, and the document's have to prevail in the
    // store.
    qint64 runningExitMode = 0;
    bool runningSound = true;
    // The chain stops at the first write that fails, and the false it returns tells writeImport()
    // to give up the import.
    bool operator()() const {
        return store.setBool("soundEnabled", runningSound) && store.setString("theme", fields.theme) &&
               store.setInt("exitMode", runningExitMode) &&
               store.setString("appLanguage", fields.appLanguage) &&
               store.setBool("autoRotate", fields.autoRotate) &&
               store.setString("gameNotes", QString::fromStdString(fields.gameNotes.dump()));
    }
};

} // namespace

class TestDataDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row puts one stored key through three rules: the short form for the save file, the game
    // id found in it, and the key it gets under the program folder C:\Apps\M. Keys that are no
    // file address, or do not parse, pass all three unchanged.
    void storageKeyRules_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("exported");
        QTest::addColumn<QString>("gameId");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("plain key") << "best_score"
                                   << "best_score"
                                   << "best_score"
                                   << "best_score";
        // The short form joins the last two segments, 7 and index.html. The id is the segment
        // after gamemore, and the new address ends at that id, so both the doubled games folder
        // and index.html disappear.
        QTest::newRow("page of a numbered game") << "file:///C:/Apps/M/games/games/gamemore/7/index.html"
                                                 << "7_index.html"
                                                 << "7"
                                                 << "file://C:/Apps/M/games/gamemore/7";
        // The last two segments still give the short form, but the id is 7; taking the segment
        // before the last, as for other layouts, would give gamemore.
        QTest::newRow("game folder") << "file:///C:/Apps/M/games/gamemore/7"
                                     << "gamemore_7"
                                     << "7"
                                     << "file://C:/Apps/M/games/gamemore/7";
        // Without gamemore in the path the segment before the last is the id, and only the last
        // two segments move under the program folder: D:/Old/games is dropped.
        QTest::newRow("other folder layout") << "file:///D:/Old/games/snake/index.html"
                                             << "snake_index.html"
                                             << "snake"
                                             << "file://C:/Apps/M/snake/index.html";
        // With nothing after it, gamemore names no game, and the rule for other layouts applies.
        QTest::newRow("gamemore last") << "file:///D:/x/y/gamemore"
                                       << "y_gamemore"
                                       << "y"
                                       << "file://C:/Apps/M/y/gamemore";
        // The address is split before it is decoded: a%2Fb is one segment and only then becomes
        // a/b. Decoding first would make b the id.
        QTest::newRow("percent-encoded segments") << "file:///D:/My%20Games/a%2Fb/2048.html"
                                                  << "a/b_2048.html"
                                                  << "a/b"
                                                  << "file://C:/Apps/M/a/b/2048.html";
        // The drive counts as a segment, so the short form and the id can be built from two, but
        // resolving leaves so short an address alone.
        QTest::newRow("two segments") << "file:///C:/index.html"
                                      << "C:_index.html"
                                      << "C:"
                                      << "file:///C:/index.html";
        QTest::newRow("one segment") << "file:///7"
                                     << "7"
                                     << "7"
                                     << "file:///7";
        QTest::newRow("no segment") << "file:///"
                                    << "file:///"
                                    << "file:///"
                                    << "file:///";
        // Only a and b count as segments here. That is enough for the short form and the id, while
        // the address itself keeps its extra slashes.
        QTest::newRow("empty segments dropped") << "file:////a//b//"
                                                << "a_b"
                                                << "a"
                                                << "file:////a//b//";
        // The bracket of the IPv6 host is never closed, so there is no valid address to take
        // segments from.
        QTest::newRow("unparsable") << "file://[::1"
                                    << "file://[::1"
                                    << "file://[::1"
                                    << "file://[::1";
        QTest::newRow("other scheme") << "http://x/a/b/c"
                                      << "http://x/a/b/c"
                                      << "http://x/a/b/c"
                                      << "http://x/a/b/c";
    }

    void storageKeyRules() {
        QFETCH(QString, key);
        QFETCH(QString, exported);
        QFETCH(QString, gameId);
        QFETCH(QString, resolved);
        QCOMPARE(exportStorageKey(key), exported);
        QCOMPARE(resolveGameIdFromPath(key), gameId);
        QCOMPARE(resolveLocalStorageKey(key, "C:\\Apps\\M"), resolved);
        // Without a program folder a full address stays as it is.
        QCOMPARE(resolveLocalStorageKey(key, QString()), key);
    }

    void collectTakesStoreThenFields() {
        QTemporaryDir dir;
        auto store = openStore(dir);
        store->setBool("soundEnabled", false);
        // The store says zh and the fields below say en: where both have a value, the fields win.
        // The same goes for the stale localStorageCache text, which must not reach the document.
        store->setString("appLanguage", "zh");
        store->setInt("exitMode", 1);
        store->setDouble("mobileToolsOffsetX", 20.0);
        store->setString("localStorageCache", "{\"stale\":{}}");
        store->setString("uiState", "category=puzzle");
        store->setStringList("favorites", {"7", "12"});

        DocumentFields fields;
        fields.appLanguage = "en";
        // The inner key is a full address and comes out as 7_index.html, while k, which is no
        // address, stays as it is. The values, a text and a number, keep their kinds.
        fields.localStorageCache =
            parse("{\"7\":{\"file:///C:/X/games/games/gamemore/7/index.html\":\"level 3\",\"k\":1}}");
        fields.gameNotes = parse(R"({"7":"boss at level 3"})");
        // b stands before a and has to come out that way: the set keeps the order of insertion and
        // does not sort.
        fields.deniedExternalRequests = TextSet{"url:https://b.example", "url:https://a.example"};

        const Json document = collectDocument(store.get(), fields);
        // The last three members are set nowhere above and appear with their defaults, whereas the
        // theme, not set either, is absent.
        const Json expected = parse(
            "{\n"
            "            \"soundEnabled\": false, \"appLanguage\": \"en\", \"exitMode\": 1, "
            "\"mobileToolsOffsetX\": 20.0,\n"
            "            \"uiState\": \"category=puzzle\", \"favorites\": [\"7\", \"12\"],\n"
            "            \"localStorageCache\": {\"7\": {\"7_index.html\": \"level 3\", \"k\": 1}},\n"
            "            \"gameNotes\": {\"7\": \"boss at level 3\"},\n"
            "            \"deniedExternalRequests\": [\"url:https://b.example\", "
            "\"url:https://a.example\"],\n"
            "            \"watchModeAsked\": false, \"virtualKeys\": [], \"virtualKeyboardEnabled\": false}");
        // The texts are compared because Json itself takes 20 and 20.0 as equal, which would hide
        // a real that became an integer.
        QCOMPARE(QString::fromStdString(document.dump()), QString::fromStdString(expected.dump()));
        // Reals stay reals and integers integers through the text.
        const Json reread = *parseDocument(QString::fromStdString(document.dump()));
        QVERIFY(reread["mobileToolsOffsetX"].is_number_float());
        QVERIFY(reread["exitMode"].is_number_integer());
    }

    void exportedStoreComesBackWhole() {
        QTemporaryDir dir;
        auto source = openStore(dir, "a.db");
        source->setBool("soundEnabled", false);
        source->setString("theme", "dark");
        source->setInt("exitMode", 1);
        source->setDouble("iconFrameOpacity", 0.25);
        source->setDouble("mobileToolsOffsetY", 100.0);
        source->setStringList("favorites", {"3", "9"});
        source->setString("recentGameIds", "[\"9\"]");
        source->setInt("launchCount", 42);
        DocumentFields fields;
        fields.theme = "dark";
        fields.localStorageCache = parse(R"({"9":{"hi":"5"}})");
        fields.gameNotes = parse(R"({"9":"note"})");
        fields.deniedExternalRequests = TextSet{"url:https://x.example"};
        const QString text = QString::fromStdString(collectDocument(source.get(), fields).dump());

        auto target = openStore(dir, "b.db");
        // The document does not carry this key, so it has to be gone afterwards: an import
        // replaces the store's contents and does not add to them.
        target->setString("leftover", "x");
        ImportPlan imported = plan(*parseDocument(text));
        // The writer refers to the plan's own fields, so it saves the values the import brought
        // and not those from before.
        SettingsWriter writer{*target, imported.fields};
        QString error;
        QVERIFY(writeImport(*target, imported, writer, &error));
        // Only the source's keys are compared, since the writer also stores some the source never
        // had, such as autoRotate. exitMode and soundEnabled have to match too, although the
        // writer puts down 0 and true: the document's 1 and false end up over them.
        for (const QString& key : source->keys())
            QCOMPARE(target->get(key), source->get(key));
        QVERIFY(!target->contains("leftover"));
        QCOMPARE(dumped(imported.fields.localStorageCache), dumped(fields.localStorageCache));
        QCOMPARE(dumped(imported.fields.gameNotes), dumped(fields.gameNotes));
        QCOMPARE(imported.fields.deniedExternalRequests, fields.deniedExternalRequests);
        QCOMPARE(imported.fields.theme, QString("dark"));
    }

    void importMergesCacheAndNotes() {
        DocumentFields current;
        // A is only in the running cache and has to stay. B is on both sides, and the document's B
        // replaces it whole, so the member "old" disappears and is not merged in.
        current.localStorageCache = parse(R"({"A":{"a":1},"B":{"old":1}})");
        current.gameNotes = parse(R"({"A":"keep","B":"old"})");
        current.deniedExternalRequests = TextSet{"url:old"};
        // Outer keys become game ids, so the address ending in gamemore/12/index.html gives 12.
        // Inner addresses move under the program folder, while the short key 7_index.html stays
        // beside them. A value that is no object is wrapped as _raw, and a null entry is left out.
        const ImportPlan imported = plan(
            parse("{\n"
                  "            \"localStorageCache\": {\n"
                  "                \"B\": {\"new\": 2, \"file:///D:/Old/games/games/gamemore/7/index.html\": "
                  "\"x\", \"7_index.html\": \"y\"},\n"
                  "                \"file:///D:/Old/games/gamemore/12/index.html\": {\"k\": \"v\"},\n"
                  "                \"game_3\": \"raw text\", \"skipped\": null},\n"
                  "            \"gameNotes\": {\"B\": \"new\", \"C\": 5, \"D\": null},\n"
                  "            \"deniedExternalRequests\": [\"url:a\", 7, \"url:a\"]}"),
            current);
        QCOMPARE(dumped(imported.fields.localStorageCache),
                 dumped(parse("{\n"
                              "            \"A\": {\"a\": 1},\n"
                              "            \"B\": {\"new\": 2, \"file://C:/Apps/M/games/gamemore/7\": \"x\", "
                              "\"7_index.html\": \"y\"},\n"
                              "            \"12\": {\"k\": \"v\"},\n"
                              "            \"game_3\": {\"_raw\": \"raw text\"}}")));
        // Notes become texts: 5 gives "5", and null gives an empty note under D, unlike the null
        // entry of the cache, which leaves no member behind.
        QCOMPARE(dumped(imported.fields.gameNotes),
                 dumped(parse(R"({"A":"keep","B":"new","C":"5","D":""})")));
        // This list is replaced, not merged: url:old is gone. The repeated url:a counts once, and
        // the number 7 becomes a text.
        QCOMPARE(imported.fields.deniedExternalRequests, (TextSet{"url:a", "7"}));
    }

    void themeAndLanguage_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("languageChosen");
        // dark is the running theme the test sets. The running language is not set there, and
        // comes out as zh when the document chooses none.
        QTest::newRow("neither") << "{}"
                                 << "dark"
                                 << "zh" << false;
        QTest::newRow("known theme, English") << R"({"theme":"ocean","appLanguage":"en"})"
                                              << "ocean"
                                              << "en" << true;
        // Values this program does not know are passed over without refusing the document, and
        // languageChosen stays false, so an ignored language can be told from a chosen one.
        QTest::newRow("unknown theme, unknown language") << R"({"theme":"neon","appLanguage":"fr"})"
                                                         << "dark"
                                                         << "zh" << false;
        // A wrong kind is passed over for these two members, where other settings refuse the whole
        // document for it, as wrongKindsAreRefused() shows.
        QTest::newRow("not texts") << R"({"theme":5,"appLanguage":["en"]})"
                                   << "dark"
                                   << "zh" << false;
    }

    void themeAndLanguage() {
        QFETCH(QString, document);
        QFETCH(QString, theme);
        QFETCH(QString, language);
        QFETCH(bool, languageChosen);
        DocumentFields running;
        running.theme = "dark";
        QTemporaryDir dir;
        auto store = openStore(dir);
        const ImportPlan imported = plan(*parseDocument(document), running);
        QCOMPARE(imported.fields.theme, theme);
        QCOMPARE(imported.fields.appLanguage, language);
        QCOMPARE(imported.languageChosen, languageChosen);
        // The store ends with the running values, rejected or not.
        QVERIFY(writeImport(*store, imported, SettingsWriter{*store, imported.fields}, nullptr));
        QCOMPARE(store->getString("theme"), std::optional<QString>(theme));
        QCOMPARE(store->getString("appLanguage"), std::optional<QString>(language));
    }

    void settingsNotTakenOverKeepDocumentValues() {
        QTemporaryDir dir;
        auto store = openStore(dir);
        // exitMode and fixedOrientation are whole numbers and lose their fraction toward zero: 1.9
        // gives 1 and -2.5 gives -2, not -3. mobileToolsOffsetX is a real, so 7 is read back as
        // 7.0.
        const ImportPlan imported = plan(parse(
            R"({"exitMode":1.9,"soundEnabled":false,"autoRotate":true,"fixedOrientation":-2.5,"storageMode":3,
                "mobileToolsOffsetX":7,"iconFrameStyle":"monet","favorites":["1","2"],"uiState":{"no":"copy"}})"));
        // The running values 0 and true are the opposite of the document's 1 and false, so the
        // checks below show whose values the store ends with.
        QVERIFY(writeImport(*store, imported, SettingsWriter{*store, imported.fields, 0, true}, nullptr));
        // Stored for the next start; the running exit mode and sound stay as they are.
        QCOMPARE(store->getInt("exitMode"), std::optional<qint64>(1));
        QCOMPARE(store->getBool("soundEnabled"), std::optional<bool>(false));
        QCOMPARE(store->getDouble("mobileToolsOffsetX"), std::optional<double>(7.0));
        QCOMPARE(store->getString("iconFrameStyle"), std::optional<QString>("monet"));
        QCOMPARE(store->getStringList("favorites"), std::optional<QStringList>(QStringList{"1", "2"}));
        QVERIFY(!store->contains("uiState")); // objects are not copied
        // Taken over by the running fields at once.
        QCOMPARE(store->getBool("autoRotate"), std::optional<bool>(true));
        QCOMPARE(imported.fields.autoRotate, true);
        QCOMPARE(imported.fields.fixedOrientation, qint64(-2));
        QCOMPARE(imported.fields.storageMode, qint64(3));
    }

    void wrongKindsAreRefused_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("member");
        QTest::newRow("text as bool") << R"({"soundEnabled":"true"})"
                                      << "soundEnabled";
        QTest::newRow("number as bool") << R"({"autoRotate":1})"
                                        << "autoRotate";
        QTest::newRow("text as number") << R"({"exitMode":"1"})"
                                        << "exitMode";
        QTest::newRow("bool as number") << R"({"mobileToolsOffsetY":true})"
                                        << "mobileToolsOffsetY";
        // A JSON number, but far outside 64 bits. Converting such a real to an integer is
        // undefined in C++, so the range has to be checked before the cast.
        QTest::newRow("number out of range") << R"({"storageMode":1e300})"
                                             << "storageMode";
        // This is 2^64 - 1, beyond the signed 64-bit range; cast without a check it would become
        // -1.
        QTest::newRow("unsigned out of range") << R"({"launchCount":18446744073709551615})"
                                               << "launchCount";
        // One element of the wrong kind refuses the list and with it the document, even though the
        // theme before it is sound.
        QTest::newRow("list with a number") << R"({"theme":"ocean","favorites":["1",2]})"
                                            << "favorites";
        QTest::newRow("nested list") << R"({"recent":[["1"]]})"
                                     << "recent";
        // The fault comes after two members no setting uses, so a check that stopped early would
        // miss it.
        QTest::newRow("late member") << R"({"a":1,"b":2,"fixedOrientation":{}})"
                                     << "fixedOrientation";
        QTest::newRow("pads ignored as text") << R"({"padsIgnored":"yes"})"
                                              << "padsIgnored";
        // Here the member is a text, the right kind, so its content has to bring about the
        // refusal: the JSON inside is checked as well.
        QTest::newRow("controller keys not a mapping")
            << QString::fromStdString(Json{{"padMappings", "{\"game_1\":{\"jump\":\" \"}}"}}.dump())
            << "padMappings";
        // The mapping stands here as an object, not as the text that controllerKeysTravel() sends.
        QTest::newRow("controller keys as an object") << R"({"padMappings":{"game_1":{"a":" "}}})"
                                                      << "padMappings";
    }

    // The controller keys a save file carries reach the store as they were kept.
    void controllerKeysTravel() {
        const ImportPlan imported =
            plan(Json{{"padMappings", "{\"game_1\":{\"a\":\"z\",\"up\":\"\"}}"}, {"padsIgnored", true}});
        // Both start as false, so a write missing from the plan fails the test just as a wrong one
        // does.
        bool mappings = false, ignored = false;
        for (const auto& [key, value] : imported.storeWrites) {
            // The text has to match to the letter, with the empty value of "up" still in it.
            if (key == QLatin1String("padMappings"))
                mappings =
                    std::get<QString>(value) == QStringLiteral("{\"game_1\":{\"a\":\"z\",\"up\":\"\"}}");
            if (key == QLatin1String("padsIgnored")) ignored = std::get<bool>(value);
        }
        QVERIFY(mappings);
        QVERIFY(ignored);
    }

    void wrongKindsAreRefused() {
        QFETCH(QString, document);
        QFETCH(QString, member);
        // Calls planImport() directly, because plan() would end the program on the refusal
        // expected here.
        auto result = planImport(*parseDocument(document), {}, "/opt/m", kThemes);
        QVERIFY(std::holds_alternative<QString>(result));
        QVERIFY2(std::get<QString>(result).contains(member), qPrintable(std::get<QString>(result)));
    }

    void nullMembersAreAbsent() {
        const ImportPlan imported = plan(parse(
            R"({"soundEnabled":null,"exitMode":null,"autoRotate":null,"theme":null,"favorites":null})"));
        // A null is not refused as a wrong kind, and it yields no write at all, not even one with
        // a default.
        QVERIFY(imported.storeWrites.empty());
    }

    void failedWriteLeavesStoreAsItWas() {
        QTemporaryDir dir;
        auto store = openStore(dir);
        store->setString("theme", "dark");
        store->setStringList("favorites", {"1"});
        const ImportPlan imported = plan(parse(R"({"theme":"ocean","favorites":["2"]})"));
        QString error;
        // The callback fails at once, as a settings save that cannot write would. Whatever the
        // import has put into the store by then has to be taken back, and the reason has to be
        // given.
        QVERIFY(!writeImport(
            *store, imported, [] { return false; }, &error));
        QVERIFY(!error.isEmpty());
        // The order counts too: the keys have to come back as they were first written, theme
        // before favorites.
        QCOMPARE(store->keys(), (QStringList{"theme", "favorites"}));
        QCOMPARE(store->getString("theme"), std::optional<QString>("dark"));
        // What the writer thread has queued reaches the file first, as at every flush point.
        QVERIFY(store->flush(10000));
        // A second store on the same file shows what is on disk, not just what the first one holds
        // in memory.
        auto reopened = openStore(dir);
        QCOMPARE(reopened->getStringList("favorites"), std::optional<QStringList>(QStringList{"1"}));
    }

    void documentDecoding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("object") << R"({"a":[1,{"b":2.0}]})" << true;
        QTest::newRow("line break after") << "{}\n" << true;
        // Sound JSON, like the text in the next row, but only an object at the top makes a
        // document.
        QTest::newRow("array") << "[]" << false;
        QTest::newRow("text") << "\"{}\"" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("broken") << R"({"a":)" << false;
        // Brackets within a text are not nesting, so a limit on depth has to skip over texts when
        // it counts.
        QTest::newRow("brackets inside texts") << "{\"a\":\"" + QString(1000, '[') + "\"}" << true;
        // The brackets balance, so this is well-formed JSON. Code that walks a value 100000 levels
        // deep by recursion could run out of stack, so the text has to be refused.
        QTest::newRow("deep nesting")
            << "{\"a\":" + QString(100000, '[') + QString(100000, ']') + "}" << false;
    }

    void documentDecoding() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(parseDocument(text).has_value(), accepted);
    }

    void backgroundPicture_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain name") << "sky.png"
                                    << "sky.png";
        QTest::newRow("unix path") << "/home/u/Pictures/sky.png"
                                   << "sky.png";
        // Backslashes have to separate on Linux as well, since a save file may come from a Windows
        // machine.
        QTest::newRow("windows path") << "C:\\Users\\u\\sky.png"
                                      << "sky.png";
        // Only the last part is kept, so no name can lead out of the backgrounds folder. A leading
        // dot alone is no reason to refuse it.
        QTest::newRow("climbing out") << "../../.bashrc"
                                      << ".bashrc";
        // An empty expectation stands for no usable name, because the test turns a missing result
        // into an empty text.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("dot") << "."
                             << "";
        // The last part is what counts, and here it names a folder, not a file.
        QTest::newRow("dot dot") << "a/.."
                                 << "";
        QTest::newRow("trailing separator") << "pics/"
                                            << "";
    }

    void backgroundPicture() {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        QCOMPARE(backgroundFileName(name).value_or(QString()), fileName);

        // The picture travels as base64 beside its name; these eight characters stand for the six
        // bytes compared at the end.
        const Json document = {{"_customBackgroundData", "iVBORw0K"},
                               {"_customBackgroundName", name.toStdString()}};
        ImportPlan imported = plan(document);
        // An unusable name costs only the picture: the plan is still made, with an error text in
        // place of the background. Exactly one of the two is there.
        QCOMPARE(imported.background.has_value(), !fileName.isEmpty());
        QCOMPARE(imported.backgroundError.isEmpty(), !fileName.isEmpty());
        if (!imported.background) return;
        QTemporaryDir dir;
        // Neither of the two folders exists yet, so staging has to create both.
        const QString folder = dir.filePath("Mosslight/backgrounds");
        StagedBackground staged(folder, imported.background->first, imported.background->second);
        QVERIFY2(staged.isReady(), qPrintable(staged.error()));
        // The target has to lie directly in the folder, whatever path the document gave with the
        // name.
        QCOMPARE(QFileInfo(staged.path()).dir().absolutePath(), QDir(folder).absolutePath());
        QVERIFY(staged.commit());
        QFile file(staged.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\x89PNG\r\n", 6));
    }

    // A staged picture replaces the file of its name only when committed; dropped, it leaves the
    // folder exactly as it was.
    void stagedBackgroundMovesInOnlyOnCommit() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("backgrounds");
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath("x.png");
        {
            // The block closes the file, so that "old" is on disk before a picture of the same
            // name is staged.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        // Opens the file afresh on each call, so it sees what a commit moved in. A file that
        // cannot be opened reads as empty and fails the comparison.
        auto read = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        {
            // Leaves its block without commit(), so dropping the object has to undo the staging.
            StagedBackground staged(folder, "x.png", "new");
            QVERIFY(staged.isReady());
            QCOMPARE(read(), QByteArray("old"));
        }
        QCOMPARE(read(), QByteArray("old"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"x.png"});
        StagedBackground staged(folder, "x.png", "new");
        QVERIFY(staged.commit());
        QCOMPARE(read(), QByteArray("new"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"x.png"});
    }

    void backgroundRestoreDecidesThePath() {
        // The data cannot be decoded, so there is no background, only an error. The path from the
        // document then stays among the kept writes.
        ImportPlan imported = plan(parse(R"({"customBackgroundPath":"D:/pics/old.png",
            "_customBackgroundData":"not base64!","_customBackgroundName":"x.png"})"));
        QVERIFY(!imported.background);
        QVERIFY(!imported.backgroundError.isEmpty());
        // Refers to the plan itself, so the second call counts again after backgroundRestoredAt()
        // has changed the list.
        auto kept = [&] {
            return std::count_if(imported.keptWrites.begin(), imported.keptWrites.end(),
                                 [](const auto& w) { return w.first == "customBackgroundPath"; });
        };
        QCOMPARE(kept(), 1);
        // Once the picture has a new place, that path goes into the fields and the document's
        // D:/pics/old.png leaves the kept writes, so that only one path remains.
        imported.backgroundRestoredAt("/data/backgrounds/x.png");
        QCOMPARE(kept(), 0);
        QCOMPARE(imported.fields.customBackgroundPath, std::optional<QString>("/data/backgrounds/x.png"));
    }
};

QTEST_GUILESS_MAIN(TestDataDocument)
#include "test_data_document.moc"
