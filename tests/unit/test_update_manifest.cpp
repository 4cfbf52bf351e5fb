/*
 * Checks the pieces of an update check one by one: decoding the HTTP body, parsing the manifest
 * text, reading its members, comparing versions, and choosing a release note and a download
 * address. Most tests are tables of rows with a short body that calls one function. Bad input
 * falls into two groups: malformed bodies, manifests and versions must throw UpdateCheckError,
 * while an absent note or unusable address gives an empty result.
 */
#include "support/update_manifest.h"

#include <QTest>

// Makes the optional map known to Qt's meta-type system, which the `downloads` column and its
// QFETCH rely on. It has to stand at global scope, ahead of that use.
Q_DECLARE_METATYPE(std::optional<TextMap>)

class TestUpdateManifest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void compareVersion_data();
    void compareVersion();
    void badVersionPiecesEndTheCheck_data();
    void badVersionPiecesEndTheCheck();
    void manifestMembers();
    void manifestOfTheWrongShape_data();
    void manifestOfTheWrongShape();
    void deepManifestIsRefusedUnwalked();
    void bodyCharset_data();
    void bodyCharset();
    void unknownOrBrokenCharsetFails_data();
    void unknownOrBrokenCharsetFails();
    void releaseNoteFallsBackToChineseThenEnglish();
    void downloadAddressOfThisPlatformOnlyWhenWeb_data();
    void downloadAddressOfThisPlatformOnlyWhenWeb();
};

void TestUpdateManifest::compareVersion_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // The sign says how a relates to b: -1 for older, 0 for equal, 1 for newer.
    QTest::addColumn<int>("result");
    // As numbers 2 is below 10; compared as text, "2" would come after "10" and the answer would
    // be reversed.
    QTest::newRow("numeric, not text") << "1.1.2"
                                       << "1.1.10" << -1;
    QTest::newRow("equal") << "1.1.2"
                           << "1.1.2" << 0;
    QTest::newRow("newer minor wins") << "1.2.0"
                                      << "1.1.9" << 1;
    // The three leading places are equal and the 9 is ignored, so the result is 0.
    QTest::newRow("fourth place never decides") << "1.1.2"
                                                << "1.1.2.9" << 0;
    QTest::newRow("missing places count 0") << "1.1"
                                            << "1.1.0" << 0;
    QTest::newRow("major decides") << "2"
                                   << "1.9.9" << 1;
    // 01 reads as 1, which leaves the decision to the third place, 2 against 3.
    QTest::newRow("leading zeros") << "1.01.2"
                                   << "1.1.3" << -1;
}

void TestUpdateManifest::compareVersion() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, result);
    // The leading :: is needed because this test slot has the same name and would otherwise hide
    // the function under test.
    QCOMPARE(::compareVersion(a, b), result);
    // Swapping the arguments must flip the sign, so each row also covers the opposite order; 0
    // stays 0.
    QCOMPARE(::compareVersion(b, a), -result);
}

void TestUpdateManifest::badVersionPiecesEndTheCheck_data() {
    QTest::addColumn<QString>("published");
    // The second place, 2 against 1, would already settle this comparison, yet the bad third piece
    // must still throw. All pieces have to be checked before a result is given.
    QTest::newRow("beta suffix") << "1.2.0-beta";
    QTest::newRow("sum") << "1.2+3";
    // An empty piece between dots is an error, unlike a place left off the end, which counts as 0.
    QTest::newRow("empty piece") << "1..2";
    QTest::newRow("empty") << "";
    // The fourth place has no say in the result, but it still has to be a number.
    QTest::newRow("bad fourth piece still fails") << "1.1.2.x";
    QTest::newRow("sign") << "1.-2.0";
    QTest::newRow("space") << "1. 2";
    // The digits are valid but exceed 64 bits; this has to fail rather than wrap round or become
    // 0.
    QTest::newRow("too long to be a number") << "1.99999999999999999999999.0";
}

void TestUpdateManifest::badVersionPiecesEndTheCheck() {
    QFETCH(QString, published);
    // The bad version is tried on both sides, so neither argument may skip the check.
    QVERIFY_THROWS_EXCEPTION(UpdateCheckError, ::compareVersion(QStringLiteral("1.1.2"), published));
    QVERIFY_THROWS_EXCEPTION(UpdateCheckError, ::compareVersion(published, QStringLiteral("1.1.2")));
}

void TestUpdateManifest::manifestMembers() {
    // Carries all three known members plus `extra`, which must be ignored without an error even
    // though it is an array.
    const UpdateManifest full = readUpdateManifest(Json::parse(
        R"({"version":"1.2.0","description":{"zh":"新关卡","en":"New levels"},"downloads":{"linux":"https://x.example/l"},"extra":[1]})"));
    QCOMPARE(full.version, QStringLiteral("1.2.0"));
    QVERIFY(full.description);
    QCOMPARE(full.description->value("zh"), QStringLiteral("新关卡"));
    QCOMPARE(full.description->size(), 2);
    QCOMPARE(full.downloads->value("linux"), QStringLiteral("https://x.example/l"));

    // Absent members are not errors: they stay unset, and even the version may be absent. A member
    // that is present with the wrong type does fail, as the next table shows.
    const UpdateManifest bare = readUpdateManifest(Json::parse(R"({"version":"1.2.0"})"));
    QVERIFY(!bare.description);
    QVERIFY(!bare.downloads);
    QVERIFY(!readUpdateManifest(Json::object()).version);
}

void TestUpdateManifest::manifestOfTheWrongShape_data() {
    QTest::addColumn<QString>("document");
    QTest::newRow("array") << R"(["1.2.0"])";
    QTest::newRow("string") << R"("1.2.0")";
    QTest::newRow("number version") << R"({"version":1.2})";
    // Null is not treated as absent here, so it fails where a document without the member would
    // pass.
    QTest::newRow("null version") << R"({"version":null})";
    QTest::newRow("text description") << R"({"version":"1.2.0","description":"new"})";
    QTest::newRow("array downloads") << R"({"version":"1.2.0","downloads":["https://x.example"]})";
    // One value that is not a text spoils the whole map; the good zh entry does not save it.
    QTest::newRow("number in description") << R"({"version":"1.2.0","description":{"zh":"新","n":3}})";
    QTest::newRow("object in downloads")
        << R"({"version":"1.2.0","downloads":{"linux":{"url":"https://x.example"}}})";
    QTest::newRow("null in downloads") << R"({"version":"1.2.0","downloads":{"linux":null}})";
}

void TestUpdateManifest::manifestOfTheWrongShape() {
    QFETCH(QString, document);
    // Every row is valid JSON, so the parse succeeds and the exception has to come from
    // readUpdateManifest().
    QVERIFY_THROWS_EXCEPTION(UpdateCheckError, readUpdateManifest(Json::parse(document.toStdString())));
}

void TestUpdateManifest::deepManifestIsRefusedUnwalked() {
    // Builds a manifest whose description is a run of nested empty arrays; two levels give
    // {"version":"1.2.0","description":[[]]}.
    const auto nested = [](int levels) {
        return QStringLiteral(R"({"version":"1.2.0","description":)") + QString(levels, u'[') +
               QString(levels, u']') + QLatin1Char('}');
    };
    // 60,000 levels: refused by the reader, never turned into a value the check would walk.
    QVERIFY_THROWS_EXCEPTION(UpdateCheckError, parseManifestText(nested(60000)));
    // The limit counts the document's own object: 63 more levels are read, 64 more are not.
    const Json within = parseManifestText(nested(kMaxManifestDepth - 1));
    QVERIFY(within["description"].is_array());
    // With the outer object on top, this text is one level over the limit, while the one before it
    // meets the limit exactly.
    QVERIFY_THROWS_EXCEPTION(UpdateCheckError, parseManifestText(nested(kMaxManifestDepth)));
    // Broken JSON must surface as the same exception type, so a caller does not have to know the
    // parser's own.
    QVERIFY_THROWS_EXCEPTION(UpdateCheckError, parseManifestText(QStringLiteral("{\"version\":")));
}

void TestUpdateManifest::bodyCharset_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("text");
    const QByteArray utf8 = QStringLiteral("版本é").toUtf8();
    QTest::newRow("json defaults to UTF-8")
        << utf8 << QByteArray("application/json") << QStringLiteral("版本é");
    // The parameter name matches in any letter case, and the quotes around its value are removed.
    QTest::newRow("named UTF-8, quoted")
        << utf8 << QByteArray("text/plain; Charset=\"UTF-8\"") << QStringLiteral("版本é");
    // The single byte E9 is é in Latin-1 but an incomplete sequence in UTF-8, so the row passes
    // only with the right default.
    QTest::newRow("other types default to Latin-1")
        << QByteArray("caf\xe9") << QByteArray("text/plain") << QStringLiteral("café");
    QTest::newRow("no content type is Latin-1")
        << QByteArray("caf\xe9") << QByteArray() << QStringLiteral("café");
    // A charset named in the header wins over the UTF-8 default for JSON.
    QTest::newRow("named Latin-1 on json")
        << QByteArray("caf\xe9") << QByteArray("application/json; charset=iso-8859-1")
        << QStringLiteral("café");
    // The bytes are 76 00 31 00, "v1" with the low byte first. The length 4 must be given, since a
    // plain C string would end at the first zero byte.
    QTest::newRow("UTF-16LE") << QByteArray("v\0001\000", 4)
                              << QByteArray("application/json;charset=utf-16le") << QStringLiteral("v1");
}

void TestUpdateManifest::bodyCharset() {
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, text);
    QCOMPARE(decodeHttpBody(body, contentType), text);
}

void TestUpdateManifest::unknownOrBrokenCharsetFails_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::newRow("unknown charset") << QByteArray("{}") << QByteArray("application/json; charset=klingon");
    QTest::newRow("the local machine's charset")
        << QByteArray("{}") << QByteArray("application/json; charset=system");
    // Qt's own name of the local machine's encoding: the one spelling that reaches the guard.
    QTest::newRow("the local machine's charset, Qt's name")
        << QByteArray("{}") << QByteArray("application/json; charset=Locale");
    // The byte FF cannot occur in UTF-8. Decoding has to fail instead of putting a replacement
    // character into the text.
    QTest::newRow("invalid UTF-8") << QByteArray("{\"v\":\"\xff\"}") << QByteArray("application/json");
    QTest::newRow("non-ASCII in ASCII")
        << QByteArray("caf\xe9") << QByteArray("text/plain; charset=us-ascii");
}

void TestUpdateManifest::unknownOrBrokenCharsetFails() {
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QVERIFY_THROWS_EXCEPTION(UpdateCheckError, decodeHttpBody(body, contentType));
}

void TestUpdateManifest::releaseNoteFallsBackToChineseThenEnglish() {
    // The order is the requested language, then zh, then en. A map that has none of these, such as
    // one with just fr, gives no note, and so does an absent map.
    const TextMap both{{"zh", "中文"}, {"en", "English"}};
    QCOMPARE(releaseNoteFor(both, "en"), QStringLiteral("English"));
    QCOMPARE(releaseNoteFor(both, "zh"), QStringLiteral("中文"));
    QCOMPARE(releaseNoteFor(TextMap{{"zh", "中文"}}, "en"), QStringLiteral("中文"));
    QCOMPARE(releaseNoteFor(TextMap{{"en", "English"}}, "zh"), QStringLiteral("English"));
    QCOMPARE(releaseNoteFor(TextMap{{"fr", "Français"}}, "zh"), std::nullopt);
    QCOMPARE(releaseNoteFor(std::nullopt, "zh"), std::nullopt);
}

void TestUpdateManifest::downloadAddressOfThisPlatformOnlyWhenWeb_data() {
    QTest::addColumn<std::optional<TextMap>>("downloads");
    QTest::addColumn<QString>("address");
    // The platform key is asked for at run time and the other key is chosen to differ from it, so
    // the rows hold on whichever platform the tests run.
    const QString own = manifestPlatformKey();
    const QString other = own == u"windows" ? QStringLiteral("linux") : QStringLiteral("windows");
    QTest::newRow("own entry") << std::optional<TextMap>(TextMap{{own, "https://dl.example/x"}})
                               << "https://dl.example/x";
    QTest::newRow("plain http") << std::optional<TextMap>(TextMap{{own, "http://dl.example/x"}})
                                << "http://dl.example/x";
    // An entry for another platform is not used as a substitute; the result is an empty text.
    QTest::newRow("only another platform's entry")
        << std::optional<TextMap>(TextMap{{other, "https://dl.example/x"}}) << "";
    QTest::newRow("no downloads") << std::optional<TextMap>() << "";
    QTest::newRow("empty entry") << std::optional<TextMap>(TextMap{{own, ""}}) << "";
    QTest::newRow("file address") << std::optional<TextMap>(TextMap{{own, "file:///usr/bin/xterm"}}) << "";
    QTest::newRow("script address") << std::optional<TextMap>(TextMap{{own, "javascript:alert(1)"}}) << "";
    QTest::newRow("no host") << std::optional<TextMap>(TextMap{{own, "https:///x"}}) << "";
    QTest::newRow("relative") << std::optional<TextMap>(TextMap{{own, "setup.exe"}}) << "";
}

void TestUpdateManifest::downloadAddressOfThisPlatformOnlyWhenWeb() {
    QFETCH(std::optional<TextMap>, downloads);
    QFETCH(QString, address);
    QCOMPARE(downloadAddressFor(downloads), address);
}

// Runs without any application object, which suits plain function calls; a test that needs an
// event loop would need another main macro.
QTEST_APPLESS_MAIN(TestUpdateManifest)
#include "test_update_manifest.moc"
