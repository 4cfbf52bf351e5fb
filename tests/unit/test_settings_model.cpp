/*
 * Checks that settings survive storage and turn into the right window background. The storage
 * cases write a SettingsSnapshot or raw values to a preferences file in a temporary directory, or
 * leave it empty, then load it through loadAll and compare. Bad stored values get the closest
 * look: a plain value of the wrong kind must give the default, while unusable JSON must leave its
 * field alone. The remaining cases need no store: they check the theme table, the choice between
 * solid colour, gradient and picture, and the pixels that painting produces.
 */
#include "settings/preferences_store.h"
#include "settings/settings_model.h"
#include "settings/themes.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The three passes fill one snapshot in turn. It is taken by value, so the caller's own copy stays
// unchanged. jsonGuards passes a seeded snapshot to see what a rejected JSON value leaves in
// place; the other tests start from a new SettingsSnapshot.
SettingsSnapshot loadAll(const PreferencesStore& store, SettingsSnapshot s = {}) {
    settings::readFirstBatch(store, s);
    settings::readJsonKeys(store, s);
    settings::readSecondBatch(store, s);
    return s;
}

// Fields that the snapshot compares by value.
void compareSnapshots(const SettingsSnapshot& a, const SettingsSnapshot& b) {
    // A failing QCOMPARE returns from this helper only: the test is marked as failed, but its
    // caller runs on. A newly saved field needs its own line here, or the round trip will not
    // notice its loss. virtualKeyboardEnabled is left out because it is written but not loaded, so
    // true would come back as false.
    QCOMPARE(a.soundEnabled, b.soundEnabled);
    QCOMPARE(a.theme, b.theme);
    QCOMPARE(a.ignoredVersion, b.ignoredVersion);
    QCOMPARE(a.pauseOnTray, b.pauseOnTray);
    QCOMPARE(a.isWatchMode, b.isWatchMode);
    QCOMPARE(a.mobileToolsEnabled, b.mobileToolsEnabled);
    QCOMPARE(a.watchModeAsked, b.watchModeAsked);
    QCOMPARE(a.showFps, b.showFps);
    QCOMPARE(a.exitMode, b.exitMode);
    QCOMPARE(a.mobileToolsOffset, b.mobileToolsOffset);
    QCOMPARE(a.storageMode, b.storageMode);
    QCOMPARE(a.storageLocationAsked, b.storageLocationAsked);
    QCOMPARE(a.autoRotate, b.autoRotate);
    QCOMPARE(a.fixedOrientation, b.fixedOrientation);
    QCOMPARE(a.appLanguage, b.appLanguage);
    // The JSON fields are compared as dumped text, so a change in how a value is written out fails
    // as well, not just a change in the value.
    QCOMPARE(a.virtualKeys.dump(), b.virtualKeys.dump());
    QCOMPARE(a.gameNotes.dump(), b.gameNotes.dump());
    QCOMPARE(a.localStorageCache.dump(), b.localStorageCache.dump());
    // Compared as a list, so the order of the entries counts too.
    QCOMPARE(a.deniedExternalRequests.toList(), b.deniedExternalRequests.toList());
    QCOMPARE(a.iconFrameStyle, b.iconFrameStyle);
    QCOMPARE(a.iconFrameCustomColor, b.iconFrameCustomColor);
    QCOMPARE(a.iconFrameOpacity, b.iconFrameOpacity);
    QCOMPARE(a.customBackgroundPath, b.customBackgroundPath);
    QCOMPARE(a.backgroundFitMode, b.backgroundFitMode);
    QCOMPARE(a.customThemeColor, b.customThemeColor);
    QCOMPARE(a.iconFillRatio, b.iconFillRatio);
    QCOMPARE(a.recentGameIds, b.recentGameIds);
    QCOMPARE(a.gameSortMode, b.gameSortMode);
    QCOMPARE(a.storagePermissionIgnored, b.storagePermissionIgnored);
    QCOMPARE(a.padsIgnored, b.padsIgnored);
}

} // namespace

// Qt Test runs the private slots as test functions; a slot ending in _data supplies the rows for
// the slot of the same name without that ending. Each storage test opens its own file, so no test
// depends on what another one stored.
class TestSettingsModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstRunGivesTheDefaults();
    void roundTripThroughTheFile();
    void virtualKeyboardIsNeverRead();
    void clearedPictureRemovesTheKey();
    void wrongKindReadsAsDefault_data();
    void wrongKindReadsAsDefault();
    void jsonGuards_data();
    void jsonGuards();
    void themeTable();
    void backgroundFromSettings_data();
    void backgroundFromSettings();
    void picturePainting();
};

void TestSettingsModel::firstRunGivesTheDefaults() {
    // Declared before the store on purpose: locals are destroyed in reverse order, so the store
    // goes away before the directory is deleted.
    QTemporaryDir dir;
    auto store = PreferencesStore::open(dir.filePath(QStringLiteral("preferences.db")));
    // QVERIFY returns from the test when opening fails, so the dereference below is not reached
    // with an empty store.
    QVERIFY(store);
    const SettingsSnapshot s = loadAll(*store);
    QCOMPARE(s.theme, QStringLiteral("default"));
    QCOMPARE(s.appLanguage, QStringLiteral("zh"));
    QVERIFY(s.soundEnabled);
    QVERIFY(s.pauseOnTray);
    QCOMPARE(s.exitMode, 0);
    QCOMPARE(s.iconFillRatio, 65);
    QCOMPARE(s.iconFrameOpacity, 0.15); // not the controller's start value 0.3
    QCOMPARE(s.iconFrameStyle, QStringLiteral("plain"));
    QCOMPARE(s.backgroundFitMode, QStringLiteral("stretch"));
    QCOMPARE(s.iconFrameCustomColor, 0xFF667EEAu);
    QCOMPARE(s.customThemeColor, 0xFF667EEAu);
    QVERIFY(!s.customBackgroundPath);
    QCOMPARE(s.mobileToolsOffset, QPointF(20, 100));
    QCOMPARE(s.storageMode, -1);
    QCOMPARE(s.fixedOrientation, 1);
    QVERIFY(store->keys().isEmpty()); // reading writes nothing
}

void TestSettingsModel::roundTripThroughTheFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.db"));
    // The values differ from the defaults that firstRunGivesTheDefaults expects, for example
    // exitMode 1 against 0 and iconFillRatio 90 against 65. A key lost while writing or reading
    // then shows up as a mismatch instead of passing by luck. Keep to this when adding a field.
    SettingsSnapshot saved;
    saved.soundEnabled = false;
    saved.theme = QStringLiteral("aurora");
    saved.ignoredVersion = QStringLiteral("1.2.0");
    saved.pauseOnTray = false;
    saved.isWatchMode = true;
    saved.mobileToolsEnabled = true;
    saved.watchModeAsked = true;
    saved.showFps = true;
    saved.exitMode = 1;
    saved.mobileToolsOffset = QPointF(33.5, 7.25);
    saved.storageMode = 2;
    saved.storageLocationAsked = true;
    saved.autoRotate = true;
    saved.fixedOrientation = 0;
    saved.appLanguage = QStringLiteral("en");
    // Holds a whole number and a number with a fraction part, so that both forms pass through the
    // file.
    saved.virtualKeys = Json::parse(R"([{"key":"A","x":1.0,"n":2}])");
    // Non-ASCII text and escaped quotes check both the text encoding and the JSON escaping.
    saved.gameNotes = Json::parse(R"({"g1":"第一关 \"难\""})");
    saved.localStorageCache = Json::parse(R"({"g1":{"score":"20","nested":{"a":[1,2.0]}}})");
    saved.deniedExternalRequests =
        TextSet{QStringLiteral("url:https://b.example"), QStringLiteral("url:https://a.example")};
    saved.iconFrameStyle = QStringLiteral("frosted");
    // As an unsigned number this is 2164195328, above the signed 32-bit limit of 2147483647, so
    // the colour must be stored and read in a wider integer.
    saved.iconFrameCustomColor = 0x80FF0000;
    saved.iconFrameOpacity = 0.3;
    saved.customBackgroundPath = QStringLiteral("/tmp/背景.png");
    saved.backgroundFitMode = QStringLiteral("adaptive");
    saved.customThemeColor = 0xFF42A5F5;
    saved.iconFillRatio = 90; // out of the slider's range: kept as it is
    saved.recentGameIds = QStringList{"g2", "g1"};
    saved.gameSortMode = QStringLiteral("name");
    saved.storagePermissionIgnored = true;
    saved.padsIgnored = true;
    {
        // The inner scope destroys this store before the file is opened again, so the comparison
        // below works on a newly opened store and not on the one that did the writing.
        auto store = PreferencesStore::open(path);
        QVERIFY(settings::writeSettingsKeys(*store, saved));
        // Every saved key can be present only because a picture path is set above: writing a
        // snapshot without one removes customBackgroundPath, as clearedPictureRemovesTheKey shows.
        QCOMPARE(store->keys(), settings::savedKeys());
    }
    auto store = PreferencesStore::open(path);
    compareSnapshots(loadAll(*store), saved);
    // Colours are ARGB integers, the opacity a double, the offsets doubles.
    QCOMPARE(store->getInt(QStringLiteral("iconFrameCustomColor")), std::optional<qint64>(0x80FF0000));
    // Only asks that the x offset can be read as a double; its value, 33.5, was already compared
    // through the snapshot.
    QVERIFY(store->getDouble(QStringLiteral("mobileToolsOffsetX")));
}

void TestSettingsModel::virtualKeyboardIsNeverRead() {
    QTemporaryDir dir;
    auto store = PreferencesStore::open(dir.filePath(QStringLiteral("p.db")));
    SettingsSnapshot saved;
    saved.virtualKeyboardEnabled = true;
    QVERIFY(settings::writeSettingsKeys(*store, saved));
    // Proves that true did reach the store. Without this check, the false below could just as well
    // come from a write that never happened.
    QCOMPARE(store->getBool(QStringLiteral("virtualKeyboardEnabled")), std::optional<bool>(true));
    QVERIFY(!loadAll(*store).virtualKeyboardEnabled);
}

void TestSettingsModel::clearedPictureRemovesTheKey() {
    QTemporaryDir dir;
    auto store = PreferencesStore::open(dir.filePath(QStringLiteral("p.db")));
    SettingsSnapshot s;
    s.customBackgroundPath = QStringLiteral("/pics/a.png");
    QVERIFY(settings::writeSettingsKeys(*store, s));
    // The key has to exist first, otherwise its absence after the second write would prove
    // nothing.
    QVERIFY(store->contains(QStringLiteral("customBackgroundPath")));
    s.customBackgroundPath.reset();
    QVERIFY(settings::writeSettingsKeys(*store, s));
    QVERIFY(!store->contains(QStringLiteral("customBackgroundPath")));
    QVERIFY(!loadAll(*store).customBackgroundPath);
}

// A value of another kind than its key's reads as absent: the default applies.
void TestSettingsModel::wrongKindReadsAsDefault_data() {
    // In these rows "field" is the expected value after loading, written as text, not the name of
    // a field.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("field");
    QTest::newRow("text under exitMode") << "exitMode"
                                         << "0";
    QTest::newRow("int under theme") << "theme"
                                     << "default";
    QTest::newRow("text under soundEnabled") << "soundEnabled"
                                             << "true";
    QTest::newRow("text under iconFrameOpacity") << "iconFrameOpacity"
                                                 << "0.15";
    QTest::newRow("text under customThemeColor") << "customThemeColor" << QString::number(0xFF667EEAu);
}

void TestSettingsModel::wrongKindReadsAsDefault() {
    QFETCH(QString, key);
    QFETCH(QString, field);
    QTemporaryDir dir;
    auto store = PreferencesStore::open(dir.filePath(QStringLiteral("p.db")));
    // The planted value must not match the key's own kind. The theme is stored as text, so it gets
    // the integer 7; the other keys in the table hold numbers or a bool, so they get a text.
    if (key == QStringLiteral("theme"))
        store->setInt(key, 7);
    else
        store->setString(key, QStringLiteral("oops"));
    const SettingsSnapshot s = loadAll(*store);
    // Brings every field to text so that one column can hold all expectations. The last branch
    // takes any key not named before it, so a row for a new key needs its own branch, or it would
    // be checked against customThemeColor.
    const QString actual = key == QStringLiteral("exitMode") ? QString::number(s.exitMode)
                           : key == QStringLiteral("theme")  ? s.theme
                           : key == QStringLiteral("soundEnabled")
                               ? QString(s.soundEnabled ? "true" : "false")
                           : key == QStringLiteral("iconFrameOpacity") ? QString::number(s.iconFrameOpacity)
                                                                       : QString::number(s.customThemeColor);
    QCOMPARE(actual, field);
}

// Each JSON key is read under its own guard: a bad value leaves the field as it was and the
// other keys still load. `before` is the field's value before the load, `after` what it holds
// afterwards, both as JSON.
void TestSettingsModel::jsonGuards_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Notes end up as text: the number 5 becomes "5" and an object becomes its own JSON text,
    // while "x" stays as it is.
    QTest::newRow("note as number") << "gameNotes"
                                    << R"({"g":5,"h":"x","i":{"a":1}})"
                                    << "{}"
                                    << R"({"g":"5","h":"x","i":"{\"a\":1}"})";
    QTest::newRow("notes not an object") << "gameNotes"
                                         << "[1]"
                                         << R"({"old":"n"})"
                                         << R"({"old":"n"})";
    QTest::newRow("notes invalid") << "gameNotes"
                                   << "{"
                                   << R"({"old":"n"})"
                                   << R"({"old":"n"})";
    // Stored entries are added to those already held: z stays, a and c join it, and b is dropped
    // because 5 is not an object. An empty object such as c counts as valid.
    QTest::newRow("storage skips non-objects") << "localStorageCache"
                                               << R"({"a":{"k":"v"},"b":5,"c":{}})"
                                               << R"({"z":{"q":"1"}})"
                                               << R"({"z":{"q":"1"},"a":{"k":"v"},"c":{}})";
    QTest::newRow("storage not an object") << "localStorageCache"
                                           << R"("x")"
                                           << R"({"z":{}})"
                                           << R"({"z":{}})";
    // The repeated url:a is kept once.
    QTest::newRow("denied all texts") << "deniedExternalRequests"
                                      << R"(["url:a","url:b","url:a"])"
                                      << "[]"
                                      << R"(["url:a","url:b"])";
    // One entry that is not text rejects the whole list, so the valid url:a is not taken either.
    QTest::newRow("denied with a number") << "deniedExternalRequests"
                                          << R"(["url:a",3])"
                                          << "[]"
                                          << "[]";
    // Unlike the denied requests, this list loses only its bad elements: 2 and "s" go, both
    // objects stay in order.
    QTest::newRow("virtual keys drop non-objects") << "virtualKeys"
                                                   << R"([{"k":1},2,"s",{"k":2}])"
                                                   << "[]"
                                                   << R"([{"k":1},{"k":2}])";
    QTest::newRow("virtual keys as object") << "virtualKeys"
                                            << R"({"k":1})"
                                            << R"([{"old":1}])"
                                            << R"([{"old":1}])";
    QTest::newRow("recent invalid") << "recentGameIds"
                                    << "not json"
                                    << "[]"
                                    << "[]";
    // Rejected as a whole because of the 1; "a" does not replace the earlier "x".
    QTest::newRow("recent with a number") << "recentGameIds"
                                          << R"(["a",1])"
                                          << R"(["x"])"
                                          << R"(["x"])";
    QTest::newRow("recent ok") << "recentGameIds"
                               << R"(["b","a"])"
                               << R"(["x"])"
                               << R"(["b","a"])";
}

void TestSettingsModel::jsonGuards() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QTemporaryDir dir;
    auto store = PreferencesStore::open(dir.filePath(QStringLiteral("p.db")));
    store->setString(key, stored);
    // Two plain settings stored beside the JSON value under test; the checks at the end show that
    // a bad JSON value does not stop them from loading.
    store->setString(QStringLiteral("theme"), QStringLiteral("ocean"));
    store->setInt(QStringLiteral("iconFillRatio"), 40);

    SettingsSnapshot s;
    const Json start = Json::parse(before.toStdString());
    // Gives the tested field as JSON, whatever its C++ type, so that one comparison serves all
    // rows. Keys not named here fall through to recentGameIds.
    auto field = [&](SettingsSnapshot& snap) -> Json {
        if (key == QStringLiteral("gameNotes")) return snap.gameNotes;
        if (key == QStringLiteral("localStorageCache")) return snap.localStorageCache;
        if (key == QStringLiteral("virtualKeys")) return snap.virtualKeys;
        if (key == QStringLiteral("deniedExternalRequests"))
            return settings::textArray(snap.deniedExternalRequests.toList());
        return settings::textArray(snap.recentGameIds);
    };
    // Seeds the field with the row's "before" value. deniedExternalRequests has no branch, so its
    // rows must start from "[]".
    if (key == QStringLiteral("gameNotes"))
        s.gameNotes = start;
    else if (key == QStringLiteral("localStorageCache"))
        s.localStorageCache = start;
    else if (key == QStringLiteral("virtualKeys"))
        s.virtualKeys = start;
    else if (key == QStringLiteral("recentGameIds"))
        s.recentGameIds = QStringList{"x"}.mid(0, static_cast<qsizetype>(start.size()));
    s = loadAll(*store, s);
    // The expected text is parsed and dumped again, so spacing in the table does not matter.
    QCOMPARE(QString::fromStdString(field(s).dump()),
             QString::fromStdString(Json::parse(after.toStdString()).dump()));
    QCOMPARE(s.theme, QStringLiteral("ocean"));
    QCOMPARE(s.iconFillRatio, 40);
}

void TestSettingsModel::themeTable() {
    const auto& themes = themeOptions();
    QCOMPARE(themes.size(), 17);
    QStringList ids;
    for (const auto& theme : themes)
        ids << theme.id;
    // Compared as a list: the order of the themes is checked along with their ids.
    QCOMPARE(ids, (QStringList{"default", "light", "dark", "warm", "cool", "customColor", "sunset", "ocean",
                               "forest", "lavender", "cherry", "midnight", "aurora", "galaxy", "glass",
                               "fluid", "stars"}));
    // Exactly one of the two must be set. With both, the test reads true != true, with neither
    // false != false, and either way it fails.
    for (const auto& theme : themes)
        QVERIFY2(theme.color.has_value() != !theme.gradient.isEmpty(), qPrintable(theme.id));
}

void TestSettingsModel::backgroundFromSettings_data() {
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("fit");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<Argb>>("colours");
    using K = Background::Kind;
    QTest::newRow("aurora gradient") << "aurora"
                                     << ""
                                     << "stretch" << int(K::Gradient)
                                     << QList<Argb>{0xFF00C6FF, 0xFF0072FF, 0xFF7C3AED};
    // The expected colour is the custom one that backgroundFromSettings passes to backgroundFor,
    // not a colour from the theme table.
    QTest::newRow("custom colour") << "customColor"
                                   << ""
                                   << "stretch" << int(K::Solid) << QList<Argb>{0xFF42A5F5};
    // An id that is not in the theme table gives the same light grey as the default theme.
    QTest::newRow("unknown id") << "neon"
                                << ""
                                << "stretch" << int(K::Solid) << QList<Argb>{0xFFF5F5F5};
    // The alpha of 0x99 must come through and not be raised to 0xFF.
    QTest::newRow("glass keeps its alpha") << "glass"
                                           << ""
                                           << "stretch" << int(K::Solid) << QList<Argb>{0x99667EEA};
    QTest::newRow("picture wins over dark") << "dark"
                                            << "/p.png"
                                            << "stretch" << int(K::Picture) << QList<Argb>{};
}

void TestSettingsModel::backgroundFromSettings() {
    QFETCH(QString, theme);
    QFETCH(QString, picture);
    QFETCH(QString, fit);
    QFETCH(int, kind);
    QFETCH(QList<Argb>, colours);
    const auto path = picture.isEmpty() ? std::nullopt : std::optional<QString>(picture);
    const Background bg = backgroundFor(theme, 0xFF42A5F5, path, fit);
    // Must come before the branches: if a picture row wrongly gave a solid colour, first() would
    // be called on its empty colour list. A failure here returns before that.
    QCOMPARE(int(bg.kind), kind);
    if (bg.kind == Background::Kind::Gradient)
        QCOMPARE(bg.gradient, colours);
    else if (bg.kind == Background::Kind::Solid)
        QCOMPARE(bg.color, colours.first());
    else
        QCOMPARE(bg.picturePath, picture);
}

// Stretch covers the area (cropping, no distortion); adaptive fits inside with black bars.
// Either way the picture is dimmed to 70%.
void TestSettingsModel::picturePainting() {
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(QColor(200, 100, 50));
    const Background fallback = backgroundFor(QStringLiteral("default"), 0, std::nullopt, {});
    // The picture is 100 x 100 and the canvas 200 x 100. Covering scales it to 200 x 200 and crops
    // the height; fitting inside keeps 100 x 100 in the middle, with bars 50 wide at the left and
    // right.
    for (const bool inside : {false, true}) {
        QImage canvas(200, 100, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        Background bg;
        bg.kind = Background::Kind::Picture;
        bg.fitInside = inside;
        {
            // The scope ends the painter before the canvas is read and before it is destroyed;
            // QPainter requires its device to outlive it.
            QPainter painter(&canvas);
            paintBackground(painter, canvas.rect(), bg, &picture, fallback);
        }
        const QColor centre = canvas.pixelColor(100, 50);
        // 70% of 200, 100 and 50 is 140, 70 and 35. The margin of 2 leaves room for rounding while
        // blending.
        QVERIFY(qAbs(centre.red() - 140) <= 2 && qAbs(centre.green() - 70) <= 2 &&
                qAbs(centre.blue() - 35) <= 2);
        // x = 5 lies in the left bar when fitting inside, so it must be black. When covering, the
        // dimmed picture reaches it. The canvas starts white, so black has to be painted.
        QCOMPARE(canvas.pixelColor(5, 50) == QColor(Qt::black), inside);
    }
    // A picture that cannot be read shows the theme.
    QImage canvas(10, 10, QImage::Format_ARGB32);
    Background bg;
    bg.kind = Background::Kind::Picture;
    // A null image handed over by a valid pointer.
    QImage none;
    {
        QPainter painter(&canvas);
        paintBackground(painter, canvas.rect(), bg, &none, fallback);
    }
    QCOMPARE(canvas.pixel(5, 5), 0xFFF5F5F5u);
}

// Runs with a QCoreApplication and needs no display: painting on a QImage works without a GUI
// application as long as no text is drawn. The .moc include below is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSettingsModel)
#include "test_settings_model.moc"
