// The files of the player's own games: archives made here at run time (good ones of each kind and a
// table of hostile ones) unpacked into a game's folder, and folders copied. A refusal says why in
// its sentence and leaves nothing on disk: neither the game's folder nor the temporary one beside it.
#include "owngames/game_files.h"
#include "shell/app_locale.h"
#include "support/archive_maker.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <thread>

using namespace owngames;
namespace am = archive_maker;

// QTest keeps table cells in QVariant, so the column types that Qt does not know are declared
// here. The macro must stand outside any namespace and before the first addColumn or QFETCH that
// uses the type.
Q_DECLARE_METATYPE(QList<am::Item>)
Q_DECLARE_METATYPE(am::Format)
Q_DECLARE_METATYPE(owngames::FilesRefusal)

namespace {

// Bytes that hardly compress, the same on each run for the same seed. The generator fills whole
// 32-bit words, size / 4 of them, so size must be a multiple of 4: with 10, the last two bytes
// would stay uninitialized. The callers ask for 64 KiB, 1 MiB and 40 MiB.
QByteArray randomBytes(qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// A file that cannot be opened gives "<missing>" instead of empty bytes, so a comparison fails
// with a readable value and an absent file is not mistaken for an empty one.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file and folder under `root`, relative, sorted.
QStringList listing(const QString& root) {
    QStringList names;
    // Hidden and System matter here: a temporary folder whose name begins with a dot must show up
    // in the checks that nothing was left. Links are not descended into. A root that does not
    // exist gives an empty list, which is what those checks compare with.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(QDir(root).relativeFilePath(it.next()));
    // The iterator promises no order, so the names are sorted by character code; expected lists
    // have to be in that order too.
    names.sort();
    return names;
}

// 68 bytes long; the byte counts in the tests and the 90-byte limit in folderCopy depend on its
// size.
const QByteArray kPage = "<!doctype html><title>Game</title><script src=\"js/game.js\"></script>";

// A small game under `top`, which is empty or ends with a slash, since the names are simply
// appended to it. js/ has an entry of its own while levels/ has none and must be made from its
// file's path. levels/two.html comes before about.htm, so a sorted page list differs from the
// archive's order.
QList<am::Item> gameItems(const QByteArray& top) {
    return {am::folder(top + "js/"), am::file(top + "index.html", kPage),
            am::file(top + "js/game.js", "let score = 0;"), am::file(top + "levels/two.html", "<p>two</p>"),
            am::file(top + "about.htm", "<p>about</p>")};
}

} // namespace

// QTest runs the private slots as tests: a slot ending in _data fills the table for the test of
// the same name, which then runs once for each row. init() is no test but runs before each of
// those runs.
class TestGameFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every run starts in English and without a games folder, so neither the language set by
    // sentencesInChinese nor an unpacked game carries over. The games folder is not made again
    // here: unpacking has to create it along with the game's own. Archives written directly in
    // m_dir stay and are overwritten by the next row.
    void init() {
        AppLocale::currentLanguage = QStringLiteral("en");
        QVERIFY(m_dir.isValid());
        m_games = m_dir.path() + QStringLiteral("/games");
        m_target = m_games + QStringLiteral("/g1");
        QDir(m_games).removeRecursively();
    }

    void goodArchivesUnpack_data() {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QByteArray>("top");
        // Three kinds, each with and without a top folder, give six rows.
        for (const QByteArray kind : {"zip", "7z", "tar.gz"}) {
            QTest::addRow("%s, all in one top folder", kind.constData()) << kind << QByteArray("My Game/");
            QTest::addRow("%s, files at the top", kind.constData()) << kind << QByteArray();
        }
    }
    // An archive whose entries sit in one top folder gives that folder's content; index.html first.
    void goodArchivesUnpack() {
        QFETCH(QByteArray, kind);
        QFETCH(QByteArray, top);
        const QString path = m_dir.filePath(QStringLiteral("game.bin")); // the name says nothing
        QList<am::Item> items = gameItems(top);
        // A second folder at the top, as macOS adds to its zips. It must neither count as a game
        // file nor stop "My Game/" from being recognized as the one top folder: the listing below
        // has no trace of it and the file count stays at 4.
        if (!top.isEmpty()) items.append(am::file("__MACOSX/" + top + "._index.html", "fork"));
        QString error;
        QVERIFY2(am::write(path, items, {kind}, &error), qPrintable(error));
        QVERIFY(isArchive(path));

        FilesProgress progress;
        const FilesResult result = unpackArchive(path, m_target, {}, &progress);
        QCOMPARE(result.refusal, FilesRefusal::None);
        // .htm counts as a page as well as .html. index.html leads, and about.htm comes before
        // levels/two.html although the archive holds them the other way round.
        QCOMPARE(result.pages, QStringList({"index.html", "about.htm", "levels/two.html"}));
        QCOMPARE(listing(m_target),
                 QStringList({"about.htm", "index.html", "js", "js/game.js", "levels", "levels/two.html"}));
        QCOMPARE(readAll(m_target + QStringLiteral("/index.html")), kPage);
        // Files alone are counted: the folders js and levels are not among the 4.
        QCOMPARE(result.files, 4);
        // The unpacked sizes: the page, 14 bytes of game.js, 10 of two.html and 12 of about.htm.
        QCOMPARE(result.bytes, qint64(kPage.size() + 14 + 10 + 12));
        // For an archive, progress is measured in packed bytes, so the total is the size of the
        // archive file and not result.bytes. It must end exactly at the total.
        QCOMPARE(progress.total.load(), QFileInfo(path).size());
        QCOMPARE(progress.done.load(), progress.total.load());
        // Only the owner may write, whatever the archive asked for.
        const auto permissions = QFile::permissions(m_target + QStringLiteral("/js/game.js"));
        QVERIFY(!(permissions & (QFile::WriteGroup | QFile::WriteOther | QFile::ExeOther)));
        // Looks beside the game's folder, hidden names included, for a temporary folder that was
        // not renamed or removed.
        QCOMPARE(QDir(m_games).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"g1"}));
        // levels has no entry in the archive, so this checks the permissions of a folder made on
        // the way to a file.
        const auto folderPermissions = QFile::permissions(m_target + QStringLiteral("/levels"));
        QVERIFY(!(folderPermissions & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther)));
    }

    // Links inside the archive that name one of its files become copies of it; links to a folder
    // and links to nothing are left out; nothing written is a link.
    void linksInsideAreCopies() {
        const QString path = m_dir.filePath(QStringLiteral("links.tar.gz"));
        QList<am::Item> items = gameItems("g/");
        // A symlink's target counts from the folder the link is in: "../index.html" in g/js/ means
        // g/index.html. A hard link's target is a full entry name from the archive's root, top
        // folder included: "g/js/game.js". chain.js reaches the file in two steps, through
        // alias.js. Both ways of naming must still work once "g/" is stripped.
        items += {am::symlink("g/alias.js", "js/game.js"), am::symlink("g/js/up.html", "../index.html"),
                  am::symlink("g/chain.js", "alias.js"),   am::hardlink("g/hard.js", "g/js/game.js"),
                  am::symlink("g/folder", "js"),           am::symlink("g/dangling", "nothing.js")};
        QString error;
        QVERIFY2(am::write(path, items, {"tar.gz"}, &error), qPrintable(error));
        const FilesResult result = unpackArchive(path, m_target, {}, nullptr);
        QCOMPARE(result.refusal, FilesRefusal::None);
        for (const char* copy : {"alias.js", "chain.js", "hard.js"}) {
            const QFileInfo info(m_target + u'/' + QLatin1String(copy));
            // isFile() follows links and would be true for a symlink to a file, so isSymLink() has
            // to be asked too.
            QVERIFY2(info.isFile() && !info.isSymLink(), copy);
            QCOMPARE(readAll(info.filePath()), QByteArray("let score = 0;"));
        }
        QCOMPARE(readAll(m_target + QStringLiteral("/js/up.html")), kPage);
        QVERIFY(!QFileInfo::exists(m_target + QStringLiteral("/folder")));
        QVERIFY(!QFileInfo::exists(m_target + QStringLiteral("/dangling")));
        // js/up.html is a copy of the page under another name; index.html still comes first.
        QCOMPARE(result.pages.first(), QStringLiteral("index.html"));
    }

    // Names that are not UTF-8 are decoded (GB18030, else Latin-1) and written inside the folder;
    // an overlong encoding of ".." is no ".."; control characters become '_'. Written in a "C" locale, the
    // zip holds the bytes as they are; in a UTF-8 one, libarchive marks them as UTF-8, which they are not,
    // and cannot give them back: such entries get a name of their own.
    void namesThatAreNotUtf8_data() {
        QTest::addColumn<bool>("markedUtf8");
        QTest::addColumn<QStringList>("expected");
        // As GB18030, b5 e7 d7 d3 reads 电子 and c0 ae c0 ae reads 喇喇, though a lax UTF-8 decoder
        // would take the latter for "..". ff cannot begin a GB18030 character, so the third name
        // falls back to Latin-1, and its byte 01 becomes '_'.
        QTest::newRow("not marked") << false
                                    << QStringList({"喇喇", "喇喇/x.js", QString::fromLatin1("\xff\xfe_.js"),
                                                    "电子.html"});
        QTest::newRow("marked as UTF-8") << true << QStringList({"unnamed-1", "unnamed-2", "unnamed-3"});
    }
    void namesThatAreNotUtf8() {
        QFETCH(bool, markedUtf8);
        QFETCH(QStringList, expected);
        const QString path = m_dir.filePath(QStringLiteral("names.zip"));
        // setlocale with a null pointer only asks for the current locale. The string it returns
        // may be overwritten by the next call, so it is copied into a QByteArray before the locale
        // is changed.
        const QByteArray locale = setlocale(LC_CTYPE, nullptr);
        setlocale(LC_CTYPE, markedUtf8 ? "C.UTF-8" : "C");
        QString error;
        const bool written =
            am::write(path,
                      {am::file("\xb5\xe7\xd7\xd3.html", kPage), am::file("\xc0\xae\xc0\xae/x.js", "x"),
                       am::file("\xff\xfe\x01.js", "y")},
                      {"zip"}, &error);
        // Restored before the result of the write is checked: a failing QVERIFY2 returns from the
        // function at once and would leave the changed locale to the tests after it.
        setlocale(LC_CTYPE, locale.constData());
        QVERIFY2(written, qPrintable(error));
        const FilesResult result = unpackArchive(path, m_target, {}, nullptr);
        // The page's entry has lost its name here, so the whole archive is refused for want of a
        // page and the files already unpacked have to go as well.
        if (markedUtf8) {
            QCOMPARE(result.refusal, FilesRefusal::NoPage); // none of the names is left to say ".html"
            QCOMPARE(listing(m_games), QStringList());
            return;
        }
        QCOMPARE(result.refusal, FilesRefusal::None);
        QCOMPARE(result.files, 3);
        QCOMPARE(result.pages, QStringList({"电子.html"}));
        // The table lists the names for reading; listing() puts the Latin-1 name first, because ÿ
        // has a lower code than the Chinese characters.
        expected.sort();
        QCOMPARE(listing(m_target), expected);
    }

    // The names come out the same whatever the program's locale is.
    void namesDoNotDependOnTheLocale() {
        const QString path = m_dir.filePath(QStringLiteral("utf8.tar.gz"));
        QVERIFY(am::write(path, {am::file("游戏/index.html", kPage), am::file("游戏/图.png", "png")},
                          {"tar.gz"}));
        // The archive is written in the program's own locale, and just the unpacking runs in "C",
        // where the C library's conversions cannot represent these names. The old locale is back
        // before the first comparison, which may return early.
        const QByteArray locale = setlocale(LC_CTYPE, nullptr);
        setlocale(LC_CTYPE, "C");
        const FilesResult result = unpackArchive(path, m_target, {}, nullptr);
        setlocale(LC_CTYPE, locale.constData());
        QCOMPARE(result.refusal, FilesRefusal::None);
        QCOMPARE(listing(m_target), QStringList({"index.html", "图.png"}));
    }

    void hostileArchivesAreRefused_data() {
        QTest::addColumn<QList<am::Item>>("items");
        QTest::addColumn<am::Format>("format");
        QTest::addColumn<FilesRefusal>("refusal");
        QTest::addColumn<QString>("sentence");
        const am::Item page = am::file("index.html", kPage);
        // Noise hardly shrinks, so packed and unpacked offsets stay close: 1536 KiB into an
        // archive of two 1 MiB files lies about halfway through the second. That is why the
        // sentences of both truncated rows name b.bin and not a.bin.
        const QByteArray noise = randomBytes(1024 * 1024, 7);
        // The return type has to be written out: a plain lambda would return QTestData by value,
        // which cannot be copied, and the cells must be streamed into the row that QTest keeps.
        auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };

        row("an entry \"../x\"") << QList<am::Item>{page, am::file("../x", "x")} << am::Format{"zip"}
                                 << FilesRefusal::OutsidePath
                                 << "The archive's entry “../x” points outside the game's folder.";
        // Step by step the path goes a, a/b, a, the game's folder, and then one above it.
        // Beginning with an ordinary folder does not help it.
        row("\"..\" deeper down") << QList<am::Item>{page, am::file("a/b/../../../x", "x")}
                                  << am::Format{"tar.gz"} << FilesRefusal::OutsidePath
                                  << "The archive's entry “a/b/../../../x” points outside the game's folder.";
        // On Unix a backslash is an ordinary character and this would be one odd file name. It is
        // refused all the same, so that an archive gets the same answer on each platform.
        row("backslashes") << QList<am::Item>{page, am::file("..\\..\\x.dll", "x")} << am::Format{"tar"}
                           << FilesRefusal::OutsidePath
                           << "The archive's entry “..\\..\\x.dll” points outside the game's folder.";
        // Windows drops spaces at the end of a name, which would turn ".. " into "..".
        row("dots Windows would strip")
            << QList<am::Item>{page, am::file(".. /x", "x")} << am::Format{"zip"} << FilesRefusal::OutsidePath
            << "The archive's entry “.. /x” points outside the game's folder.";
        row("an absolute path") << QList<am::Item>{page, am::file("/tmp/mosslight-x", "x")}
                                << am::Format{"tar"} << FilesRefusal::OutsidePath
                                << "The archive's entry “/tmp/mosslight-x” points outside the game's folder.";
        // On Unix this would be a mere folder called "C:"; on Windows it is an absolute path.
        row("a drive letter") << QList<am::Item>{page, am::file("C:/Windows/x.dll", "x")} << am::Format{"zip"}
                              << FilesRefusal::OutsidePath
                              << "The archive's entry “C:/Windows/x.dll” points outside the game's folder.";
        // The file after the link would be written through it, had the link been created. From
        // js/, "../../.." goes to the game's folder and then two levels above it. The sentence
        // names the link, so the refusal comes from the link's target and not from the file that
        // uses it.
        row("a symlink out") << QList<am::Item>{page, am::symlink("js/lib", "../../.."),
                                                am::file("js/lib/x", "x")}
                             << am::Format{"tar.gz"} << FilesRefusal::LinkOutside
                             << "The archive's link “js/lib” points outside the game's folder.";
        row("a symlink to an absolute path")
            << QList<am::Item>{page, am::symlink("passwd", "/etc/passwd")} << am::Format{"zip"}
            << FilesRefusal::LinkOutside << "The archive's link “passwd” points outside the game's folder.";
        // A hard link's target counts from the archive's root, so the first ".." already leaves
        // the folder.
        row("a hard link out") << QList<am::Item>{page, am::hardlink("shadow", "../../etc/shadow")}
                               << am::Format{"tar"} << FilesRefusal::LinkOutside
                               << "The archive's link “shadow” points outside the game's folder.";
        am::Item huge = am::file("huge.bin", "x");
        // The header claims 10 GB while the content is one byte, so the refusal must rest on the
        // declared size and not on bytes written. The LL matters: the product, 10,737,418,240,
        // does not fit a 32-bit int.
        huge.declared = 10LL * 1024 * 1024 * 1024;
        row("a header declaring 10 GB")
            << QList<am::Item>{page, huge} << am::Format{"tar", {}, {}, 256 * 1024} << FilesRefusal::TooLarge
            << "Unpacked, the archive would be larger than 1 GB.";
        am::Item zeros = am::file("zeros.bin", {});
        // 20 MiB of zeros deflate to roughly 20 KB, about 1,000:1 and far past the allowed 100:1.
        // The unpacked size stays well below 1 GB, so the ratio is what refuses it and not the
        // size limit.
        zeros.zeros = 20LL * 1024 * 1024;
        row("a 1,000:1 bomb")
            << QList<am::Item>{page, zeros} << am::Format{"zip"} << FilesRefusal::Bomb
            << "The archive unpacks to more than 100 times its packed size; it looks like an "
               "archive bomb.";
        row("a 1,000:1 bomb in 7z") << QList<am::Item>{page, zeros} << am::Format{"7z"} << FilesRefusal::Bomb
                                    << "The archive unpacks to more than 100 times its packed size; it looks "
                                       "like an archive bomb.";
        // Links inside the archive become copies, so copies must count towards the ratio. The 64
        // KiB of noise and its 200 copies make 201 * 64 KiB, about 12.6 MiB, from an archive
        // little larger than 64 KiB: nearly 200:1, although no single file is suspicious.
        QList<am::Item> multiplied{page, am::file("data.bin", randomBytes(64 * 1024, 3))};
        for (int i = 0; i < 200; ++i)
            multiplied.append(am::symlink("copy" + QByteArray::number(i), "data.bin"));
        row("links multiplying a file")
            << multiplied << am::Format{"tar.gz"} << FilesRefusal::Bomb
            << "The archive unpacks to more than 100 times its packed size; it looks "
               "like an archive bomb.";
        // Twice the allowed number of entries. The added files are empty, so neither the size nor
        // the ratio can refuse this one; the count has to.
        QList<am::Item> many{page};
        for (int i = 0; i < 100000; ++i)
            many.append(am::file("f/" + QByteArray::number(i), {}));
        row("100,000 entries") << many << am::Format{"zip-store"} << FilesRefusal::TooManyEntries
                               << "The archive holds more than 50,000 entries.";
        row("a truncated tar.gz") << QList<am::Item>{page, am::file("a.bin", noise), am::file("b.bin", noise)}
                                  << am::Format{"tar.gz", {}, {}, 1536 * 1024} << FilesRefusal::Truncated
                                  << "The archive breaks off or is damaged at “b.bin”; it may not have "
                                     "finished downloading.";
        // A zip keeps its directory at the end, which is gone here. isArchive() must still
        // recognize the file, and the entries before the break must be readable for b.bin to be
        // named.
        row("a truncated zip") << QList<am::Item>{page, am::file("a.bin", noise), am::file("b.bin", noise)}
                               << am::Format{"zip", {}, {}, 1536 * 1024} << FilesRefusal::Truncated
                               << "The archive breaks off or is damaged at “b.bin”; it may not have "
                                  "finished downloading.";
        // The page is encrypted as well and comes first, so the sentence names index.html and not
        // secret.js.
        row("a zip encrypted the traditional way")
            << QList<am::Item>{page, am::file("secret.js", "s")}
            << am::Format{"zip", "zip:encryption=traditional", "pass"} << FilesRefusal::Encrypted
            << "The archive's entry “index.html” is encrypted and cannot be unpacked.";
        row("a zip encrypted with AES-256")
            << QList<am::Item>{page} << am::Format{"zip", "zip:encryption=aes256", "pass"}
            << FilesRefusal::Encrypted
            << "The archive's entry “index.html” is encrypted and cannot be "
               "unpacked.";
        row("no .html") << QList<am::Item>{am::file("game/readme.txt", "hello"), am::file("game/a.js", "1")}
                        << am::Format{"7z"} << FilesRefusal::NoPage
                        << "The archive holds no web page (.html file).";
        // The link's target is not in the archive, so the link is left out. A name ending in .html
        // does not make a page when no file stands behind it.
        row("only links to a page") << QList<am::Item>{am::file("a.js", "1"),
                                                       am::symlink("index.html", "gone.html")}
                                    << am::Format{"tar.gz"} << FilesRefusal::NoPage
                                    << "The archive holds no web page (.html file).";
    }
    void hostileArchivesAreRefused() {
        QFETCH(QList<am::Item>, items);
        QFETCH(am::Format, format);
        QFETCH(FilesRefusal, refusal);
        QFETCH(QString, sentence);
        const QString path = m_dir.filePath(QStringLiteral("hostile.archive"));
        QString error;
        QVERIFY2(am::write(path, items, format, &error), qPrintable(error));
        // Each hostile archive still passes as an archive, so the refusal below comes from
        // unpacking it and not from failing to recognize it.
        QVERIFY(isArchive(path));
        FilesProgress progress;
        const FilesResult result = unpackArchive(path, m_target, {}, &progress);
        QCOMPARE(result.refusal, refusal);
        QCOMPARE(refusalText(result), sentence);
        QVERIFY(result.pages.isEmpty());
        // Empty means that neither g1 nor a temporary folder beside it is left, even when entries
        // before the bad one had been unpacked.
        QCOMPARE(listing(m_games), QStringList());
        // The file of the absolute path row would land outside m_games, where listing() does not
        // look.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/mosslight-x")));
    }

    // Data that does not match its checksum is refused, not written as it came.
    void damagedDataIsRefused() {
        const QString path = m_dir.filePath(QStringLiteral("damaged.zip"));
        // Stored without compression, so that the marker's bytes appear in the file as they are
        // and can be found.
        QVERIFY(am::write(path, {am::file("index.html", kPage + "MARKER")}, {"zip-store"}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const qsizetype at = bytes.indexOf("MARKER");
        QVERIFY(at > 0);
        // One letter changes from 'M' to 'm'. The length and the zip's structure stay intact, so
        // the checksum alone can tell.
        bytes[at] = 'm';
        // Reading moved the position to the end; without the seek the bytes would be appended
        // instead of replacing the old ones.
        QVERIFY(file.seek(0) && file.write(bytes) == bytes.size());
        file.close();
        const FilesResult result = unpackArchive(path, m_target, {}, nullptr);
        // Damage and a broken-off download share one refusal, hence a sentence that speaks of
        // both.
        QCOMPARE(result.refusal, FilesRefusal::Truncated);
        QCOMPARE(refusalText(result),
                 QStringLiteral("The archive breaks off or is damaged at “index.html”; it "
                                "may not have finished downloading."));
        QCOMPARE(listing(m_games), QStringList());
    }

    // What a copy killed midway left is removed; games and other files stay.
    void leftoversAreRemoved() {
        // The first two names have the form of a temporary folder: a leading dot, then ".part-"
        // and six characters. The third has it too but lies inside a game, and the fourth lacks
        // the dot, so both must stay. The first one has content, so removal must be recursive.
        for (const char* name :
             {".g1.part-a1B2c3/js", ".g2.part-XyZ789", "g3/.x.part-abcdef", "g4.part-abcdef"})
            QVERIFY(QDir().mkpath(m_games + u'/' + QLatin1String(name)));
        removeLeftovers(m_games);
        QCOMPARE(listing(m_games), QStringList({"g3", "g3/.x.part-abcdef", "g4.part-abcdef"}));
    }

    void sourcesThatAreNoArchives_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<FilesRefusal>("refusal");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("a web page")
            << kPage << FilesRefusal::Unreadable
            << "The archive cannot be read: it is damaged, or not a .zip, .7z or .tar.gz "
               "archive.";
        QTest::newRow("an empty file") << QByteArray() << FilesRefusal::Unreadable
                                       << "The archive cannot be read: it is damaged, or not a .zip, .7z or "
                                          ".tar.gz archive.";
        // Being gzip is not enough: what is packed inside has to be a tar.
        QTest::newRow("gzip of no tar")
            << QByteArray::fromHex("1f8b0800000000000003cb48cdc9c90700863ba6360500"
                                   "0000")
            << FilesRefusal::Unreadable
            << "The archive cannot be read: it is damaged, or not a .zip, .7z or "
               ".tar.gz archive.";
    }
    void sourcesThatAreNoArchives() {
        QFETCH(QByteArray, content);
        QFETCH(FilesRefusal, refusal);
        QFETCH(QString, sentence);
        // The name says .zip for each row, and isArchive() must still say no: the content decides,
        // not the extension.
        const QString path = m_dir.filePath(QStringLiteral("game.zip"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        QVERIFY(!isArchive(path));
        const FilesResult result = unpackArchive(path, m_target, {}, nullptr);
        QCOMPARE(result.refusal, refusal);
        QCOMPARE(refusalText(result), sentence);
        QCOMPARE(listing(m_games), QStringList());
        // A path with no file is no archive either, but unpacking it reports NotFound, which keeps
        // a missing file apart from a damaged one.
        QVERIFY(!isArchive(m_dir.filePath(QStringLiteral("missing.zip"))));
        QCOMPARE(unpackArchive(m_dir.filePath(QStringLiteral("missing.zip")), m_target, {}, nullptr).refusal,
                 FilesRefusal::NotFound);
    }

    // isArchive looks at the first bytes itself before the module reads the file: every kind the
    // module unpacks passes that look, however it begins.
    void archivesByTheirBytes_data() {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("archive");
        // v7tar is the old tar header without the "ustar" mark, so a look for that mark alone
        // would miss it.
        for (const QByteArray kind : {"zip", "zip-store", "7z", "tar", "tar.gz", "v7tar"})
            QTest::addRow("%s", kind.constData()) << kind << QByteArray() << true;
        // A zip that other data precedes (a self-extracting one) is found by its end record.
        QTest::newRow("zip after other data") << QByteArray("zip") << QByteArray(4096, 'x') << true;
        // 512 bytes are one tar block, so the real header is still on a block boundary. Even so
        // this is no archive: a tar has to begin with its header.
        QTest::newRow("tar after other data") << QByteArray("tar") << QByteArray(512, 'x') << false;
    }
    void archivesByTheirBytes() {
        QFETCH(QByteArray, kind);
        QFETCH(QByteArray, before);
        QFETCH(bool, archive);
        const QString path = m_dir.filePath(QStringLiteral("game.bin"));
        QVERIFY(am::write(path, gameItems({}), {kind}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The file is rewritten from the start with the other data in front. With an empty
        // `before` it gets its own bytes back.
        const QByteArray bytes = before + file.readAll();
        QVERIFY(file.seek(0) && file.write(bytes) == bytes.size());
        file.close();
        QCOMPARE(isArchive(path), archive);
        if (!archive) return;
        const FilesResult result = unpackArchive(path, m_target, {}, nullptr);
        QCOMPARE(result.refusal, FilesRefusal::None);
        // value(0) gives an empty string for an empty list, where first() would assert, so a
        // missing page shows as a failed comparison.
        QCOMPARE(result.pages.value(0), QStringLiteral("index.html"));
    }

    // The sentences in Chinese, as the dialog shows them.
    void sentencesInChinese() {
        AppLocale::currentLanguage = QStringLiteral("zh");
        // Filled in by hand, since refusalText() needs no file: the refusal chooses the sentence,
        // entry and limit fill it in, and fromArchive makes it speak of an archive instead of a
        // folder.
        FilesResult result;
        result.refusal = FilesRefusal::OutsidePath;
        result.entry = QStringLiteral("../x");
        result.fromArchive = true;
        QCOMPARE(refusalText(result), QStringLiteral("压缩包中的“../x”指向游戏文件夹之外。"));
        result.refusal = FilesRefusal::TooLarge;
        result.limit = 1024LL * 1024 * 1024;
        QCOMPARE(refusalText(result), QStringLiteral("压缩包解压后超过 1 GB，太大了。"));
        // No refusal gives an empty text, even with the entry and limit still set from before.
        result.refusal = FilesRefusal::None;
        QCOMPARE(refusalText(result), QString());
    }

    // A target that exists is never written into.
    void existingTargetIsLeftAlone() {
        const QString path = m_dir.filePath(QStringLiteral("game.zip"));
        QVERIFY(am::write(path, gameItems({}), {"zip"}));
        QVERIFY(QDir().mkpath(m_target));
        QCOMPARE(unpackArchive(path, m_target, {}, nullptr).refusal, FilesRefusal::WriteFailed);
        // The empty g1 is still there and still empty: a refusal here must not clean up a folder
        // that it did not make.
        QCOMPARE(listing(m_games), QStringList({"g1"}));
    }

    void folderCopy() {
        const QString source = m_dir.filePath(QStringLiteral("source"));
        // init() clears the games folder but not this one.
        QDir(source).removeRecursively();
        QVERIFY(QDir().mkpath(source + QStringLiteral("/js")));
        QVERIFY(QDir().mkpath(source + QStringLiteral("/.hidden")));
        // The type is spelled out because nested braces give the compiler nothing to deduce it
        // from in a range-based for.
        for (const auto& [name, data] : std::initializer_list<std::pair<const char*, QByteArray>>{
                 {"index.html", kPage}, {"js/game.js", "let score = 0;"}, {".hidden/save.json", "{}"}}) {
            QFile file(source + u'/' + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(data);
        }
        // QFile::link takes the target first and the link's own name second. This link stays
        // inside the folder, so its content is copied under the name alias.js.
        QVERIFY(QFile::link(source + QStringLiteral("/js/game.js"), source + QStringLiteral("/alias.js")));
        // Followed, it would lead into the source again without end. It is left out and is not a
        // reason to refuse the folder.
        QVERIFY(QFile::link(source, source + QStringLiteral("/js/loop"))); // a link back up: not followed
        FilesProgress progress;
        const FilesResult result = copyFolder(source, m_target, {}, &progress);
        QCOMPARE(result.refusal, FilesRefusal::None);
        // Hidden folders and files belong to the game and come along.
        QCOMPARE(listing(m_target),
                 QStringList({".hidden", ".hidden/save.json", "alias.js", "index.html", "js", "js/game.js"}));
        QVERIFY(!QFileInfo(m_target + QStringLiteral("/alias.js")).isSymLink());
        QCOMPARE(readAll(m_target + QStringLiteral("/alias.js")), QByteArray("let score = 0;"));
        QCOMPARE(result.pages, QStringList({"index.html"}));
        QCOMPARE(result.files, 4);
        // For a folder the total is the sum of the bytes to copy, and alias.js counts with the
        // size of its target: 68 + 14 + 2 + 14 = 98.
        QCOMPARE(progress.total.load(), qint64(kPage.size() + 14 + 2 + 14));
        QCOMPARE(progress.done.load(), progress.total.load());
        QVERIFY(QFileInfo::exists(source + QStringLiteral("/index.html"))); // the source stays

        // A link that leads out of the folder refuses it; so do the limits; nothing is left.
        QDir(m_target).removeRecursively();
        // The link is made before its target, which a symlink allows. The file is then created so
        // that the link leads to something real: it is refused for where it points and not for
        // being broken.
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("outside.txt")),
                            source + QStringLiteral("/js/out.txt")));
        QFile outside(m_dir.filePath(QStringLiteral("outside.txt")));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.close();
        FilesResult refused = copyFolder(source, m_target, {}, nullptr);
        QCOMPARE(refused.refusal, FilesRefusal::LinkOutside);
        QCOMPARE(refusalText(refused),
                 QStringLiteral("The folder's link “js/out.txt” points outside the folder."));
        QCOMPARE(listing(m_games), QStringList());
        // The link has to go, or the copies below would be refused for it and not reach the limits
        // under test.
        QVERIFY(QFile::remove(source + QStringLiteral("/js/out.txt")));

        FilesLimits small;
        // The folder comes to 98 bytes with the copy behind alias.js and to 84 without it. A limit
        // of 90 is passed only if the copy is counted.
        small.maxBytes = 90;
        refused = copyFolder(source, m_target, small, nullptr);
        QCOMPARE(refused.refusal, FilesRefusal::TooLarge);
        QCOMPARE(refusalText(refused), QStringLiteral("The folder is larger than 90 B."));
        FilesLimits few;
        // The four files alone, alias.js among them, are more than 3.
        few.maxEntries = 3;
        refused = copyFolder(source, m_target, few, nullptr);
        QCOMPARE(refused.refusal, FilesRefusal::TooManyEntries);
        QCOMPARE(refusalText(refused), QStringLiteral("The folder holds more than 3 files."));
        // With index.html gone, js/game.js, its alias and the hidden .json remain, and none of
        // them is a page.
        QVERIFY(QFile::remove(source + QStringLiteral("/index.html")));
        refused = copyFolder(source, m_target, {}, nullptr);
        QCOMPARE(refused.refusal, FilesRefusal::NoPage);
        QCOMPARE(refusalText(refused), QStringLiteral("The folder holds no web page (.html file)."));
        QCOMPARE(listing(m_games), QStringList());
        refused = copyFolder(m_dir.filePath(QStringLiteral("nowhere")), m_target, {}, nullptr);
        QCOMPARE(refused.refusal, FilesRefusal::NotFound);
    }

    // A cancel while a file is written stops between its blocks and takes back what was written.
    void cancelMidwayLeavesNothing_data() {
        QTest::addColumn<bool>("archive");
        QTest::newRow("unpacking") << true;
        QTest::newRow("copying a folder") << false;
    }
    void cancelMidwayLeavesNothing() {
        QFETCH(bool, archive);
        const QString source = m_dir.filePath(archive ? QStringLiteral("big.zip") : QStringLiteral("big"));
        QList<am::Item> items{am::file("index.html", kPage)};
        // 40 << 20 is 40 MiB, large enough for the cancel to arrive while this one file is being
        // written.
        items.append(
            am::file("data/big.bin", randomBytes(40 << 20, 1))); // one file: the check between its blocks
        if (archive) {
            // Stored, so the packed size is about the same 40 MiB and progress moves along with
            // the data written.
            QVERIFY(am::write(source, items, {"zip-store"}));
        } else {
            QVERIFY(QDir().mkpath(source + QStringLiteral("/data")));
            for (const am::Item& item : items) {
                QFile file(source + u'/' + QString::fromUtf8(item.name));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(item.data);
            }
        }
        FilesProgress progress;
        FilesResult result;
        // The thread uses the locals by reference, and destroying a thread that was not joined
        // ends the program. So no QVERIFY or QCOMPARE, which may return early, can stand between
        // here and join().
        std::thread worker([&] {
            result = archive ? unpackArchive(source, m_target, {}, &progress)
                             : copyFolder(source, m_target, {}, &progress);
        });
        // Waits until about 10 MiB are done. The test for 0 is needed because, before the worker
        // has set the total, "done < 0 / 4" is false and the loop would end before any work began.
        while (progress.total.load() == 0 || progress.done.load() < progress.total.load() / 4)
            std::this_thread::yield();
        progress.cancel = true;
        // result is a plain variable written by the worker; it may be read only after the join.
        worker.join();
        QCOMPARE(result.refusal, FilesRefusal::Canceled);
        QCOMPARE(refusalText(result), QStringLiteral("Canceled; nothing was kept."));
        // Shows that the cancel came in the middle and did not merely relabel a finished job.
        QVERIFY(progress.done.load() < progress.total.load());
        QCOMPARE(listing(m_games), QStringList());
    }

private:
    // One folder for the whole run, deleted with its content when the test object goes.
    QTemporaryDir m_dir;
    // Set again by init() before each run. m_target lies inside it, so looking through m_games
    // also finds what is left beside the game.
    QString m_games;
    QString m_target;
};

// Provides main() with a QCoreApplication, so the tests need no display. The .moc file has to be
// included after it because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestGameFiles)
#include "test_game_files.moc"
