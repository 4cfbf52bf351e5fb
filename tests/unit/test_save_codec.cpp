/*
 * Pins the save file codec from both sides: the exact text its writers produce and which inputs
 * its readers accept or refuse. Fixed literals hold the format still, table rows go through the
 * text, byte and file readers and must get one answer, and random payloads are judged against Qt's
 * own Base64 decoder. The checks that need a real file share one path in a temporary directory, so
 * each write replaces the one before it.
 */
#include "savedata/save_codec.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <optional>

using MaybeText = std::optional<QString>;
// Lets the optional be stored in a QVariant, which is how addColumn and QFETCH carry the expected
// column.
Q_DECLARE_METATYPE(MaybeText)

namespace {
// A document written in the older signed form with the file key (computed outside this program).
const QString kSignedDocument = QStringLiteral(R"({"theme":"ocean","n":"苔光|x"})");
// Unlike the MOX2 payload, the Base64 here runs forwards; after the separator come 64 lowercase
// hex digits. The signature fits only this document, so the two constants have to change together.
const QString kSignedFile =
    QStringLiteral("eyJ0aGVtZSI6Im9jZWFuIiwibiI6IuiLlOWFiXx4In0=|"
                   "2de9a862dc08586d6955296b14ab79596a714c05dd529e2a1b03aaa49417bb39");
} // namespace

class TestSaveCodec : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes the bytes unchanged and reads them back through the file reader. QVERIFY can't be
    // used here because it returns without a value, so a failed write ends the run instead of
    // letting stale content be tested.
    DecodedSaveFile readFile(const QByteArray& content) {
        const QString path = m_dir.filePath(QStringLiteral("file.mox"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
            qFatal("cannot write the file");
        // Flushes Qt's write buffer; without it the reader, which opens the path itself, could see
        // a short file.
        file.close();
        return readAndDecodeSaveFile(path);
    }

private Q_SLOTS:
    void writerForms() {
        // The key and its tag are part of the file format: files written by earlier versions carry them.
        QCOMPARE(keyTag(), QStringLiteral("a8088b72"));
        QCOMPARE(encryptPlain(QStringLiteral("{}")), QStringLiteral("MOX0|{}"));
        QCOMPARE(encryptData(QStringLiteral("{}")), QStringLiteral("MOX2|a8088b72|=03e"));
        // Three bytes fill one Base64 group, so there is no padding: abc encodes to YWJj and is
        // stored backwards as jJWY. The two bytes of {} above need one =, which the reversal moves
        // to the front.
        QCOMPARE(encryptData(QStringLiteral("abc")), QStringLiteral("MOX2|a8088b72|jJWY"));
        QCOMPARE(encryptData(QString()), QStringLiteral("MOX2|a8088b72|"));
    }

    // MaybeText() means the input is refused, while MaybeText(QString()) means it is accepted and
    // holds an empty document. The two must not be confused.
    void reader_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<MaybeText>("expected");
        const QString doc = QStringLiteral(R"({"a":"x|y","n":1})");

        QTest::newRow("plain") << encryptPlain(doc) << MaybeText(doc);
        QTest::newRow("plain, tag alone") << QStringLiteral("MOX0|") << MaybeText(QString());
        QTest::newRow("plain keeps | inside")
            << QStringLiteral("MOX0|a|b|c") << MaybeText(QStringLiteral("a|b|c"));
        // The plain form takes everything after its tag as the document, so the line break becomes
        // part of it. In the MOX2 form the same line break spoils the payload and the file is
        // refused.
        QTest::newRow("plain with line break appended")
            << encryptPlain(doc) + QLatin1Char('\n') << MaybeText(doc + QLatin1Char('\n'));
        QTest::newRow("obfuscated") << QStringLiteral("MOX2|a8088b72|=03e")
                                    << MaybeText(QStringLiteral("{}"));
        QTest::newRow("obfuscated, empty payload")
            << QStringLiteral("MOX2|a8088b72|") << MaybeText(QString());
        QTest::newRow("obfuscated with line break appended")
            << QStringLiteral("MOX2|a8088b72|=03e\n") << MaybeText();
        QTest::newRow("obfuscated, other tag") << QStringLiteral("MOX2|a8088b73|=03e") << MaybeText();
        QTest::newRow("obfuscated, uppercase tag") << QStringLiteral("MOX2|A8088B72|=03e") << MaybeText();
        // A trailing separator is enough to make a fourth piece, even though nothing follows it.
        QTest::newRow("obfuscated, four pieces") << QStringLiteral("MOX2|a8088b72|=03e|") << MaybeText();
        QTest::newRow("obfuscated, two pieces") << QStringLiteral("MOX2|a8088b72") << MaybeText();
        // Read backwards this payload becomes =03e, with the padding in front, which is not valid
        // Base64.
        QTest::newRow("obfuscated, not reversed") << QStringLiteral("MOX2|a8088b72|e30=") << MaybeText();
        QTest::newRow("obfuscated, missing padding") << QStringLiteral("MOX2|a8088b72|03e") << MaybeText();
        QTest::newRow("obfuscated, padding inside") << QStringLiteral("MOX2|a8088b72|0=3e") << MaybeText();
        QTest::newRow("obfuscated, foreign character") << QStringLiteral("MOX2|a8088b72|=0*e") << MaybeText();
        QTest::newRow("obfuscated, non-ASCII payload") << QStringLiteral("MOX2|a8088b72|=03é") << MaybeText();
        // "/w==" reversed is the single byte 0xFF: not UTF-8.
        QTest::newRow("obfuscated, bytes not UTF-8") << QStringLiteral("MOX2|a8088b72|==w/") << MaybeText();
        QTest::newRow("signed") << kSignedFile << MaybeText(kSignedDocument);
        QTest::newRow("signed, uppercase signature")
            << kSignedFile.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') +
                   kSignedFile.section(QLatin1Char('|'), 1).toUpper()
            << MaybeText();
        // Both halves are well formed, but the signature belongs to another document, so a reader
        // that skipped the comparison would fail here.
        QTest::newRow("signed, other document")
            << QStringLiteral("e30=|") + kSignedFile.section(QLatin1Char('|'), 1) << MaybeText();
        QTest::newRow("signed with line break appended") << kSignedFile + QLatin1Char('\n') << MaybeText();
        // The | inside the text splits it in two like a signed file, so this takes another path
        // than the row without one.
        QTest::newRow("bare JSON") << doc << MaybeText();
        QTest::newRow("bare JSON without |") << QStringLiteral("{}") << MaybeText();
        QTest::newRow("empty") << QString() << MaybeText();
        QTest::newRow("byte order mark before plain") << QChar(0xFEFF) + encryptPlain(doc) << MaybeText();
        QTest::newRow("lowercase plain tag") << QStringLiteral("mox0|{}") << MaybeText();
    }

    void reader() {
        QFETCH(QString, content);
        QFETCH(MaybeText, expected);
        QCOMPARE(decryptData(content), expected);
        // Large files go the way of bytes, with the same answers.
        const auto bytes = decodeSaveFile(content.toUtf8());
        // The byte reader returns UTF-8, so its result is turned into text before comparing; a
        // refusal stays an empty optional.
        QCOMPARE(bytes ? decodeUtf8Strict(*bytes) : MaybeText(), expected);
        // And so does a file.
        const DecodedSaveFile read = readFile(content.toUtf8());
        QCOMPARE(read.outcome == DecodedSaveFile::Outcome::Decoded, expected.has_value());
        if (expected) QCOMPARE(read.documentText, expected->toUtf8());
    }

    // Files larger than the pieces they are read in, with each length of padding, read back whole; a
    // byte changed in a middle piece, or one cut off the file, makes a damaged file.
    void largeFilesReadBackWhole() {
        QRandomGenerator random(42);
        for (const qsizetype size : {qsizetype(3) << 20, (qsizetype(3) << 20) + 1, (qsizetype(5) << 20) + 2}) {
            QByteArray document(size, Qt::Uninitialized);
            // Gives 0x20 to 0x7E, printable ASCII, so the document is always valid UTF-8 and can't
            // be refused for its content.
            for (char& c : document) c = char(0x20 + random.bounded(0x5F));
            const QByteArray file = encodeSaveFile(document, true);
            const DecodedSaveFile read = readFile(file);
            QCOMPARE(read.outcome, DecodedSaveFile::Outcome::Decoded);
            QVERIFY(read.documentText == document);
            QByteArray changed = file;
            // The * is outside the Base64 alphabet, so the damage is certain to show. The change
            // is made on a copy, as the whole file is needed again below.
            changed[changed.size() / 2] = '*';
            QCOMPARE(readFile(changed).outcome, DecodedSaveFile::Outcome::Damaged);
            // One character less leaves a payload whose length is no multiple of four.
            QCOMPARE(readFile(file.left(file.size() - 1)).outcome, DecodedSaveFile::Outcome::Damaged);
        }
    }

    void obfuscatedRoundTripKeepsEveryCharacter_data() {
        QTest::addColumn<QString>("document");
        QTest::newRow("empty object") << QStringLiteral("{}");
        // In a raw string \n and \t stay a backslash and a letter. Having both 20.0 and 20 shows
        // that numbers keep their spelling, which parsing and rewriting the JSON could lose.
        QTest::newRow("CJK, emoji, separators")
            << QStringLiteral(R"({"gameNotes":{"7":"第一关 😀 a|b\n\t"},"x":20.0,"y":20})");
        QTest::newRow("leading byte order mark kept") << QChar(0xFEFF) + QStringLiteral("{}");
        QTest::newRow("one padding byte") << QStringLiteral("ab");
        QTest::newRow("two padding bytes") << QStringLiteral("a");
    }

    void obfuscatedRoundTripKeepsEveryCharacter() {
        QFETCH(QString, document);
        QCOMPARE(decryptData(encryptData(document)), MaybeText(document));
        QCOMPARE(decryptData(encryptPlain(document)), MaybeText(document));
        // The payload is the reversed Base64 of the UTF-8 text (Qt's encoder as the reference).
        QByteArray payload = document.toUtf8().toBase64();
        std::reverse(payload.begin(), payload.end());
        QCOMPARE(encodeSaveFile(document.toUtf8(), true), "MOX2|" + keyTag().toLatin1() + '|' + payload);
        QCOMPARE(encodeSaveFile(document.toUtf8(), false), encryptPlain(document).toUtf8());
    }

    // Payloads of every length and of characters Base64 has, has not, and "=" anywhere: the byte reader
    // decodes what Qt's strict decoder decodes from the reversed text and refuses the rest; the byte
    // writer's payload is the reversed Base64 of the document.
    void byteFormsAgreeWithQtBase64() {
        // The fixed seed gives the same payloads on each run, so a failure can be repeated.
        QRandomGenerator random(1215);
        const QByteArray characters = "ABCXYZabcxyz0189+/====*- \xc3\xa9";
        const QByteArray head = "MOX2|" + keyTag().toLatin1() + '|';
        int decoded = 0;
        for (int i = 0; i < 20000; ++i) {
            QByteArray payload;
            if (i % 2) {
                // Most of these are valid.
                QByteArray bytes(int(random.bounded(12)), Qt::Uninitialized);
                // Bytes below 0x80 are valid UTF-8 in any order, so an untouched payload from this
                // branch must decode.
                for (char& c : bytes) c = char(random.bounded(0x80));
                payload = bytes.toBase64();
                if (i % 4 == 1 && !payload.isEmpty()) payload[random.bounded(payload.size())] = characters[random.bounded(characters.size())];
            } else {
                for (int n = int(random.bounded(13)); n > 0; --n)
                    payload += characters[random.bounded(characters.size())];
            }
            const auto expected = QByteArray::fromBase64Encoding(
                payload, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
            // Length is checked apart because Qt's decoder also takes Base64 without its padding,
            // which the save format refuses.
            const bool valid = payload.size() % 4 == 0 && expected && QByteArrayView(*expected).isValidUtf8();
            QByteArray reversed = payload;
            std::reverse(reversed.begin(), reversed.end());
            const auto bytes = decodeSaveFile(head + reversed);
            QVERIFY2(bytes.has_value() == valid, payload.constData());
            if (!bytes) continue;
            ++decoded;
            QCOMPARE(*bytes, *expected);
            QByteArray written = *bytes;
            // Different payloads can decode to the same bytes, since spare bits of the last
            // character are dropped: e31= and e30= both give {}, but an encoder writes only e30=.
            // The writer is therefore compared only where Qt would write the same payload.
            if (payload == written.toBase64()) QCOMPARE(encodeSaveFile(written, true), head + reversed);
        }
        // Guards against a one-sided sample. A quarter of the rounds, 5000, are untouched
        // encodings, so the lower bound also needs some of the others to decode; the upper bound
        // needs over 5000 refusals.
        QVERIFY(decoded > 5000 && decoded < 15000);
    }

    void strictUtf8() {
        // The byte order mark must survive as a character rather than be swallowed, as many
        // decoders do.
        QCOMPARE(decodeUtf8Strict(QByteArray("\xEF\xBB\xBFMOX0|{}")),
                 MaybeText(QChar(0xFEFF) + QStringLiteral("MOX0|{}")));
        QCOMPARE(decodeUtf8Strict(QByteArray("MOX0|\xC3\xA9")), MaybeText(QStringLiteral("MOX0|é")));
        // Bad bytes must refuse the whole text, not turn into replacement characters.
        QCOMPARE(decodeUtf8Strict(QByteArray("MOX0|\xFF")), MaybeText());
        QCOMPARE(decodeUtf8Strict(QByteArray("MOX0|\xC3")), MaybeText()); // cut in the middle of a character
    }
};

QTEST_GUILESS_MAIN(TestSaveCodec)
#include "test_save_codec.moc"
