// The list of the player's own games: what the store and a save file keep, what an import refuses,
// and what a game's own files propose (name, icon).

#include "owngames/added_games.h"
#include "player/navigation_rule.h"
#include "savedata/data_document.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using owngames::AddedGame;
using owngames::SourceKind;

namespace {

// Two games of different shape: an address without a page, and an archive with a page in a
// subfolder, an icon from its own files and the network switched off. addressesAndTiles() takes
// the second one by its index, so the order matters.
QList<AddedGame> sample() {
    AddedGame address;
    address.id = QStringLiteral("own-00aa11bb22cc");
    address.name = QStringLiteral("Web 游戏");
    address.kind = SourceKind::Address;
    address.source = QStringLiteral("https://example.org/play/");
    address.category = QStringLiteral("mygames");
    address.icon = QStringLiteral("screen");
    address.addedAt = 1767225600;
    address.nameFromPage = true;
    AddedGame folder;
    folder.id = QStringLiteral("own-0123456789ab");
    folder.name = QStringLiteral("Jam entry");
    folder.kind = SourceKind::Archive;
    folder.source = QStringLiteral("/home/me/Downloads/jam.zip");
    folder.page = QStringLiteral("build/index.html");
    folder.category = QStringLiteral("puzzle");
    folder.icon = QStringLiteral("file:build/icon.png");
    folder.network = false;
    folder.addedAt = 1767225700;
    return {address, folder};
}

// Creates the missing parent folders first, so that a nested path such as game/img/fav.png can be
// written directly. The file is flushed and closed when it goes out of scope, so the caller can
// read it right after.
void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Covers the list's text form in both directions, its checks on import and its way into the
// export, the keys that recognise a game added before, and the helpers that propose a name, an
// icon or a tile. The slots share no state; those that need files or a store make their own
// temporary folder.
class TestAddedGames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theListReadsBackAsItWasWritten() {
        const QList<AddedGame> games = sample();
        const auto decoded = owngames::decode(owngames::encode(games));
        // decode() returns either the games or a text saying what is wrong. Failing with that text
        // shows the reason, where std::get on the wrong alternative would only throw.
        if (const auto* error = std::get_if<QString>(&decoded)) QFAIL(qPrintable(*error));
        QCOMPARE(std::get<QList<AddedGame>>(decoded), games);
        // A newer program's members are passed over; a list without network or date takes defaults.
        const auto newer = owngames::decode(QStringLiteral(
            "[{\"id\":\"own-abcd\",\"name\":\"N\",\"kind\":\"address\",\"source\":\"http://127.0.0.1:8/"
            "\",\"category\":\"mygames\",\"icon\":\"tile\",\"future\":{\"x\":1}}]"));
        QVERIFY(std::holds_alternative<QList<AddedGame>>(newer));
        QCOMPARE(std::get<QList<AddedGame>>(newer).first().network, true);
    }

    void aDamagedListIsRefusedNamingTheEntry_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("says");
        // Stops before the closing brace, so that a row can still append a member: entry() closes
        // it as it is, while the network row adds its own member first.
        const QString good =
            QStringLiteral("{\"id\":\"own-abcd\",\"name\":\"N\",\"kind\":\"folder\",\"source\":\"/"
                           "x\",\"page\":\"index.html\",\"category\":\"mygames\",\"icon\":\"tile\"");
        // Breaks a single value of an otherwise sound entry, so that the refusal can only come
        // from that value. It works on a copy because replace() changes the string in place, which
        // would spoil the rows after it.
        const auto entry = [&](const char* from, const char* to) {
            return "[" + QString(good).replace(QLatin1String(from), QLatin1String(to)) + "}]";
        };
        QTest::newRow("not a list") << QStringLiteral("{\"id\":\"own-abcd\"}")
                                    << QStringLiteral("not a list");
        // Positions in the messages count from 1, so the first entry is game 1.
        QTest::newRow("not an object") << QStringLiteral("[1]") << QStringLiteral("game 1: not an object");
        // Source, category and icon are missing as well, yet the message has to name "name": this
        // fixes which of several faults is reported.
        QTest::newRow("no name") << QStringLiteral("[{\"id\":\"own-abcd\",\"kind\":\"address\"}]")
                                 << QStringLiteral("game 1: \"name\"");
        QTest::newRow("id that climbs out")
            << entry("own-abcd", "../../x") << QStringLiteral("not a game id");
        QTest::newRow("unknown kind") << entry("\"folder\"", "\"disk\"") << QStringLiteral("\"kind\"");
        QTest::newRow("page climbs out")
            << entry("index.html", "../index.html") << QStringLiteral("not inside its folder");
        QTest::newRow("absolute page")
            << entry("index.html", "/etc/passwd") << QStringLiteral("not inside its folder");
        // On Linux Qt takes C:/x.html for a relative path, so a test for absolute paths alone
        // would let it through.
        QTest::newRow("drive page") << entry("index.html", "C:/x.html")
                                    << QStringLiteral("not inside its folder");
        QTest::newRow("icon outside")
            << entry("\"tile\"", "\"file:../../secret.png\"") << QStringLiteral("not a file of the game");
        QTest::newRow("picture path")
            << entry("\"tile\"", "\"picture:../x.png\"") << QStringLiteral("not a picture");
        QTest::newRow("online category")
            << entry("mygames", "online") << QStringLiteral("not one of the local");
        // Written out in full because the entry above is a folder game, whose source is a path and
        // not an address.
        QTest::newRow("file address")
            << QStringLiteral("[{\"id\":\"own-abcd\",\"name\":\"N\",\"kind\":\"address\",\"source\":\"file://"
                              "/etc/passwd\",\"category\":\"mygames\",\"icon\":\"tile\"}]")
            << QStringLiteral("not an http or https");
        QTest::newRow("network not a switch")
            << "[" + good + QStringLiteral(",\"network\":\"yes\"}]") << QStringLiteral("\"network\"");
        // Each entry is sound by itself; only a check across the list finds the repeated id, and
        // it blames the second entry.
        QTest::newRow("same id twice") << "[" + good + "}," + good + "}]" << QStringLiteral("game 2: the id");
        // Text that does not parse gets the same message as JSON that is not a list.
        QTest::newRow("not JSON") << QStringLiteral("[{") << QStringLiteral("not a list");
    }
    void aDamagedListIsRefusedNamingTheEntry() {
        QFETCH(QString, text);
        QFETCH(QString, says);
        const auto decoded = owngames::decode(text);
        QVERIFY(std::holds_alternative<QString>(decoded));
        QVERIFY2(std::get<QString>(decoded).contains(says), qPrintable(std::get<QString>(decoded)));
    }

    // The save file's member is checked like every other: a damaged one refuses the whole document.
    void anImportChecksTheMember_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("sound list") << owngames::encode(sample()) << true;
        QTest::newRow("empty list") << QStringLiteral("[]") << true;
        QTest::newRow("damaged entry") << QStringLiteral("[{\"id\":\"own-abcd\",\"name\":\"\"}]") << false;
        QTest::newRow("not JSON") << QStringLiteral("[{\"id\"") << false;
    }
    void anImportChecksTheMember() {
        QFETCH(QString, member);
        QFETCH(bool, accepted);
        Json document = Json::object();
        // The member holds the list as a JSON text, not as a nested array, so the import has to
        // decode it a second time to check it.
        document["addedGames"] = member.toStdString();
        const auto planned = planImport(document, DocumentFields{}, QStringLiteral("/opt/m"), {"default"});
        if (!accepted) {
            QVERIFY(std::holds_alternative<QString>(planned));
            QVERIFY2(std::get<QString>(planned).contains("addedGames"),
                     qPrintable(std::get<QString>(planned)));
            return;
        }
        QVERIFY(std::holds_alternative<ImportPlan>(planned));
        const auto& writes = std::get<ImportPlan>(planned).storeWrites;
        // Looks for the member's text unchanged under the store's own key. A list decoded and
        // encoded again with any difference would fail here.
        const bool written = std::any_of(writes.begin(), writes.end(), [&](const ImportPlan::Write& write) {
            return write.first == owngames::kStoreKey && std::get<QString>(write.second) == member;
        });
        QVERIFY(written);
    }
    // An older reader copies an unknown member into its store as it is; so does this one for the
    // list, which travels as the store's text.
    void theExportCarriesTheStoredList() {
        QTemporaryDir dir;
        auto store = PreferencesStore::open(dir.filePath("p.db"));
        QVERIFY(store);
        const QString text = owngames::encode(sample());
        // The store takes UTF-8 bytes and the document a std::string. The Chinese characters in
        // the first sample name show whether both conversions keep them.
        QVERIFY(store->setText(owngames::kStoreKey, text.toUtf8()));
        const Json document = collectDocument(store.get(), DocumentFields{});
        QCOMPARE(QString::fromStdString(document.at("addedGames").get<std::string>()), text);
    }

    // A game added again is known by its source: the same address however it is written, the same
    // file name (a download and the folder unpacked from it alike) with the same page.
    void theSourceKeyTellsTheSameGame_data() {
        QTest::addColumn<int>("kindA");
        // The kinds travel as ints, so that SourceKind needs no metatype declaration to be a
        // column; the test casts them back.
        QTest::addColumn<QString>("sourceA");
        QTest::addColumn<QString>("pageA");
        QTest::addColumn<int>("kindB");
        QTest::addColumn<QString>("sourceB");
        QTest::addColumn<QString>("pageB");
        QTest::addColumn<bool>("same");
        const int address = int(SourceKind::Address), folder = int(SourceKind::Folder),
                  archive = int(SourceKind::Archive);
        // Four differences at once must not count: the capital in the host, the port 443 that
        // https uses anyway, the slash at the end of the path and the fragment.
        QTest::newRow("address as typed") << address << "https://Example.org/play/"
                                          << "" << address << "https://example.org:443/play#start"
                                          << "" << true;
        QTest::newRow("another path") << address << "https://example.org/play"
                                      << "" << address << "https://example.org/other"
                                      << "" << false;
        // Unlike the fragment, the query counts, since one path can serve different games through
        // it.
        QTest::newRow("another query") << address << "https://example.org/play?g=1"
                                       << "" << address << "https://example.org/play?g=2"
                                       << "" << false;
        QTest::newRow("another scheme") << address << "http://example.org/"
                                        << "" << address << "https://example.org/"
                                        << "" << false;
        // Only the folder's own name counts, without its case, its parents or a closing slash:
        // both sources come down to jam.
        QTest::newRow("folder moved") << folder << "/home/me/Jam/"
                                      << "index.html" << folder << "/mnt/usb/jam"
                                      << "index.html" << true;
        // The double ending has to go as a whole: dropping only .gz would leave jam.tar, which
        // does not match jam. The kinds differ too, so archives and folders have to share one form
        // of key.
        QTest::newRow("archive and its folder") << archive << "/home/me/Downloads/Jam.tar.gz"
                                                << "index.html" << folder << "/home/me/jam"
                                                << "index.html" << true;
        // Backslashes have to separate on Linux as well, where Qt treats them as ordinary
        // characters of a file name; otherwise the whole Windows path would count as the name.
        QTest::newRow("windows path") << archive << "C:\\Users\\me\\jam.zip"
                                      << "index.html" << archive << "/home/me/jam.zip"
                                      << "index.html" << true;
        QTest::newRow("another page") << folder << "/home/me/jam"
                                      << "index.html" << folder << "/home/me/jam"
                                      << "menu.html" << false;
        QTest::newRow("another name") << folder << "/home/me/jam"
                                      << "index.html" << folder << "/home/me/jam2"
                                      << "index.html" << false;
    }
    void theSourceKeyTellsTheSameGame() {
        QFETCH(int, kindA);
        QFETCH(QString, sourceA);
        QFETCH(QString, pageA);
        QFETCH(int, kindB);
        QFETCH(QString, sourceB);
        QFETCH(QString, pageB);
        QFETCH(bool, same);
        // Id and name stay at their defaults on both sides, so the comparison rests on kind,
        // source and page alone.
        AddedGame a, b;
        a.kind = SourceKind(kindA);
        a.source = sourceA;
        a.page = pageA;
        b.kind = SourceKind(kindB);
        b.source = sourceB;
        b.page = pageB;
        QCOMPARE(owngames::sourceKey(a) == owngames::sourceKey(b), same);
    }

    // The kept games read back; a damaged list is refused, and refuses an import naming its member.
    void theKeptListReadsBackAndIsChecked() {
        // The last field differs between the two entries, so a flag lost on the way shows in one
        // of them whatever its default is.
        const QList<owngames::KeptGame> kept{
            {QStringLiteral("own-abcd"), QStringLiteral("files:jam/index.html"), true},
            {QStringLiteral("own-0123"), QStringLiteral("address:https://x/"), false}};
        const auto decoded = owngames::decodeKept(owngames::encodeKept(kept));
        QVERIFY(std::holds_alternative<QList<owngames::KeptGame>>(decoded));
        QCOMPARE(std::get<QList<owngames::KeptGame>>(decoded), kept);
        // In turn: not a list, an entry that is no object, an id with a path in it, a missing key,
        // and a favorite given as a number. Each text is tried twice, on the decoder alone and as
        // a member of a save file, since both have to refuse it.
        for (const char* bad : {"{}", "[1]", "[{\"id\":\"../x\",\"key\":\"k\"}]", "[{\"id\":\"own-abcd\"}]",
                                "[{\"id\":\"own-abcd\",\"key\":\"k\",\"favorite\":1}]"}) {
            QVERIFY2(std::holds_alternative<QString>(owngames::decodeKept(QString::fromLatin1(bad))), bad);
            Json document = Json::object();
            document["keptAddedGames"] = bad;
            const auto planned =
                planImport(document, DocumentFields{}, QStringLiteral("/opt/m"), {"default"});
            QVERIFY2(std::holds_alternative<QString>(planned) &&
                         std::get<QString>(planned).contains(QLatin1String("keptAddedGames")),
                     bad);
        }
    }

    void theDialogProposesNameAndIconFromTheFiles() {
        // The case of the tag does not matter, the line breaks and blanks around the text go, and
        // the entity is decoded.
        QCOMPARE(owngames::pageTitle("<html><head><TITLE>\n  Tom &amp; Jerry\n</TITLE></head>"),
                 QStringLiteral("Tom & Jerry"));
        QCOMPARE(owngames::pageTitle("<html><body>no title</body></html>"), QString());
        QCOMPARE(owngames::pageTitle("<title>小游戏</title>"), QStringLiteral("小游戏"));

        QTemporaryDir dir;
        // The first link climbs out of the game's folder and has to be passed over although its
        // file exists. The second one then wins over icon.png, so a link counts before the usual
        // names.
        write(dir.filePath("game/index.html"),
              "<link rel=\"icon\" href=\"../outside.png\"><link rel=\"shortcut icon\" href=\"img/fav.png\">");
        write(dir.filePath("outside.png"), "x");
        write(dir.filePath("game/img/fav.png"), "x");
        write(dir.filePath("game/icon.png"), "x");
        QCOMPARE(owngames::findOwnIcon(dir.filePath("game"), "index.html"), QStringLiteral("img/fav.png"));
        // The link names no file of the folder: the usual names are looked for.
        write(dir.filePath("game/index.html"), "<link rel=\"icon\" href=\"../outside.png\">");
        QCOMPARE(owngames::findOwnIcon(dir.filePath("game"), "index.html"), QStringLiteral("icon.png"));
        QFile::remove(dir.filePath("game/icon.png"));
        // img/fav.png is still there, but no link names it any more and it has no usual name at
        // the top of the folder, so nothing is proposed.
        QCOMPARE(owngames::findOwnIcon(dir.filePath("game"), "index.html"), QString());
    }

    void addressesAndTiles() {
        QVERIFY(owngames::isGameAddress("https://itch.io/game"));
        // Blanks around the address are tolerated, as copying and pasting often brings them along.
        QVERIFY(owngames::isGameAddress(" http://127.0.0.1:8080/x "));
        QVERIFY(!owngames::isGameAddress("file:///tmp/index.html"));
        QVERIFY(!owngames::isGameAddress("javascript:alert(1)"));
        // The right scheme is not enough; an address without a host is refused.
        QVERIFY(!owngames::isGameAddress("https://"));
        // The same name gives the same colour; the tile shows it.
        QCOMPARE(owngames::tileColor("Snake"), owngames::tileColor("Snake"));
        QVERIFY(owngames::tileColor("Snake") != owngames::tileColor("Tetris"));
        const QImage tile = owngames::initialTile("Snake", 64);
        // Reads a point near the left edge at half height, so that whatever is drawn in the middle
        // of the tile does not hide its colour.
        QCOMPARE(tile.pixelColor(6, 32).rgb(), owngames::tileColor("Snake").rgb());
        // The address of a folder game: its own host under the program's scheme, steps encoded.
        AddedGame game = sample()[1];
        game.page = QStringLiteral("my game/index.html");
        // The game's id becomes the host and the page the path. The blank turns into %20, while
        // the slash stays a separator.
        QCOMPARE(owngames::pageAddress(game),
                 QStringLiteral("mosslight://own-0123456789ab/my%20game/index.html"));
    }
};

QTEST_MAIN(TestAddedGames)
#include "test_added_games.moc"
