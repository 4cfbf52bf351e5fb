#include "common/json_object.h"

#include <QRandomGenerator>
#include <QTest>

#include <vector>

namespace {

QString dumped(const Json& value) {
    return QString::fromStdString(value.dump());
}

// The text of a value with the kind of every number spelled out (the library's == takes 1 and 1u
// for the same value).
std::string shape(const Json& value) {
    switch (value.type()) {
    case Json::value_t::object: {
        std::string out = "{";
        for (const auto& [name, member] : value.items())
            out += Json(name).dump(-1, ' ', false, Json::error_handler_t::replace) + ":" + shape(member) + ",";
        return out + "}";
    }
    case Json::value_t::array: {
        std::string out = "[";
        for (const Json& item : value)
            out += shape(item) + ",";
        return out + "]";
    }
    case Json::value_t::number_integer: return "i" + value.dump();
    case Json::value_t::number_unsigned: return "u" + value.dump();
    case Json::value_t::number_float: return "f" + value.dump();
    default: return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

// Pieces of JSON text that lead a reader astray: every escape, surrogate pairs whole and broken,
// multi-byte text and bytes that are not UTF-8, numbers at the edges of 64 bits and of a double.
class RandomText {
public:
    explicit RandomText(quint32 seed) : m_random(seed) {}

    std::string document(int depth = 0) {
        const int kind = int(m_random.bounded(depth > 3 ? 3 : 6));
        switch (kind) {
        case 0: return blank() + string() + blank();
        case 1: return blank() + pick(kNumbers) + blank();
        case 2: return blank() + pick({"true", "false", "null", "tru", "nul", "truex"}) + blank();
        case 3:
        case 4: {
            std::string out = blank() + "{";
            const int members = int(m_random.bounded(12));
            for (int i = 0; i < members; ++i) {
                // Few names, so that members are named twice.
                out += (i ? "," : "") + blank() + (m_random.bounded(3) ? "\"" + std::to_string(m_random.bounded(10)) + "\"" : string()) +
                       blank() + ":" + document(depth + 1);
            }
            return out + "}" + blank();
        }
        default: {
            std::string out = blank() + "[";
            const int items = int(m_random.bounded(6));
            for (int i = 0; i < items; ++i)
                out += (i ? "," : "") + document(depth + 1);
            return out + "]" + blank();
        }
        }
    }

    std::string string() {
        static const std::vector<std::string> pieces = {
            "plain text ", "\\\"", "\\\\", "\\/", "\\b\\f\\n\\r\\t", "\\u00e9", "\\u0000", "\\uD83D\\ude00",
            "\\udc00", "\\ud800x", "\\ud800\\u0041", "\\u12G4", "\\x", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80",
            "\x7f", "\x01", "\xff", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82", "\t"};
        std::string out = "\"";
        const int count = int(m_random.bounded(5));
        for (int i = 0; i < count; ++i)
            out += pieces[m_random.bounded(quint32(pieces.size()))];
        return out + "\"";
    }

    // The text cut short, or one byte changed.
    std::string damaged(std::string text) {
        if (text.empty()) return text;
        const auto at = m_random.bounded(quint32(text.size()));
        if (m_random.bounded(2))
            text.resize(at);
        else
            text[at] = char(m_random.bounded(256));
        return text;
    }

    quint32 bounded(quint32 limit) { return m_random.bounded(limit); }

private:
    inline static const std::vector<std::string> kNumbers = {
        "0", "-0", "7", "-12", "18446744073709551615", "18446744073709551616", "-9223372036854775808",
        "-9223372036854775809", "123456789012345678901234567890", "1.5", "-2.25E-2", "1e400", "-1e400", "1e-400",
        "4.9e-324", "0.1", "1E+2", "01", "1.", ".5", "-", "1e", "1e+", "+1", "-01", "0x10", "2.5e0001"};

    std::string pick(const std::vector<std::string>& from) { return from[m_random.bounded(quint32(from.size()))]; }
    std::string blank() {
        static const std::vector<std::string> blanks = {"", "", "", " ", "\n\t", "\r ", "\f"};
        return pick(blanks);
    }

    QRandomGenerator m_random;
};

} // namespace

class TestJsonObject : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parsesLikeTheLibraryParser_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("expected"); // empty: refused
        QTest::newRow("members keep their order") << QByteArray(R"({"b":1,"a":[true,null,2.5,"x"],"c":{}})")
                                                  << R"({"b":1,"a":[true,null,2.5,"x"],"c":{}})";
        QTest::newRow("a member named twice: first place, last value")
            << QByteArray(R"({"a":1,"b":2,"a":{"x":3}})") << R"({"a":{"x":3},"b":2})";
        QTest::newRow("twice inside a nested object") << QByteArray(R"([{"k":1,"k":2},{"k":3}])")
                                                      << R"([{"k":2},{"k":3}])";
        QTest::newRow("a long object names early members again")
            << QByteArray(R"({"a0":0,"a1":1,"a2":2,"a3":3,"a4":4,"a5":5,"a6":6,"a7":7,"a8":8,"a9":9,"a0":10,"a5":11,"b":12,"a9":13})")
            << R"({"a0":10,"a1":1,"a2":2,"a3":3,"a4":4,"a5":11,"a6":6,"a7":7,"a8":8,"a9":13,"b":12})";
        QTest::newRow("integers stay integers, reals reals") << QByteArray("[20, 20.0, -3, 18446744073709551615]")
                                                              << "[20,20.0,-3,18446744073709551615]";
        QTest::newRow("a bare value") << QByteArray(R"("text")") << R"("text")";
        QTest::newRow("not JSON") << QByteArray(R"({"a":1,})") << "";
        QTest::newRow("trailing text") << QByteArray(R"({"a":1} x)") << "";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("256 levels") << QByteArray(255, '[') + "{}" + QByteArray(255, ']')
                                    << QString(255, '[') + "{}" + QString(255, ']');
        QTest::newRow("257 levels") << QByteArray(256, '[') + "{}" + QByteArray(256, ']') << "";
    }

    void parsesLikeTheLibraryParser() {
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        const auto parsed = parseJson(std::string_view(text.constData(), size_t(text.size())));
        if (expected.isEmpty()) {
            QVERIFY(!parsed);
            return;
        }
        QVERIFY(parsed);
        QCOMPARE(dumped(*parsed), expected);
        // The library's own parser gives the same value, only slower.
        QCOMPARE(dumped(Json::parse(text.constData())), expected);
    }

    // Random documents, whole and damaged: the reader refuses what the library refuses and otherwise
    // gives the same values with the same kinds of number.
    void readsRandomTextLikeTheLibrary() {
        RandomText random(20261215);
        int accepted = 0;
        for (int i = 0; i < 20000; ++i) {
            std::string text = random.document();
            if (i % 2) text = random.damaged(text);
            if (i % 50 == 0) text = "\xef\xbb\xbf" + text; // a byte order mark
            const Json expected = Json::parse(text, nullptr, false);
            const auto parsed = parseJson(text);
            QVERIFY2(parsed.has_value() == !expected.is_discarded(), QByteArray::fromStdString(text).toHex(' ').constData());
            if (!parsed) continue;
            ++accepted;
            QVERIFY2(shape(*parsed) == shape(expected), text.c_str());
        }
        // The documents must exercise both outcomes.
        QVERIFY(accepted > 2000 && accepted < 18000);
    }

    // The writer gives the library's text for values the reader made and for strings that are not
    // UTF-8; where the library throws on such text, so does the writer.
    void writesLikeTheLibrary() {
        RandomText random(7);
        const auto same = [](const Json& value) {
            QCOMPARE(compactJson(value), value.dump(-1, ' ', false, Json::error_handler_t::replace));
            QCOMPARE(compactJsonUtf8(value), QByteArray::fromStdString(compactJson(value)));
            QCOMPARE(compactJson(value, Json::error_handler_t::ignore),
                     value.dump(-1, ' ', false, Json::error_handler_t::ignore));
            std::string strict;
            bool thrown = false;
            try {
                strict = value.dump();
            } catch (const Json::type_error&) {
                thrown = true;
            }
            if (thrown)
                QVERIFY_THROWS_EXCEPTION(Json::type_error, compactJson(value, Json::error_handler_t::strict));
            else
                QCOMPARE(compactJson(value, Json::error_handler_t::strict), strict);
        };
        for (int i = 0; i < 5000; ++i) {
            if (const auto parsed = parseJson(random.document())) same(*parsed);
        }
        for (int i = 0; i < 2000; ++i) {
            // Strings taken as they are, bytes that are not UTF-8 among them, as a value and as a name.
            std::string raw = random.string();
            raw = raw.substr(1, raw.size() - 2);
            same(Json(raw));
            same(Json{{raw, Json::array({raw, 1, -2, 2.5, nullptr, true})}});
        }
        same(Json(std::string("\x00\x1f\x7f \"\\/", 7)));
    }

    void builderSetsByKeyInPlace() {
        JsonObjectBuilder builder(Json::parse(R"({"a":1,"b":2})"));
        builder["b"] = 20;
        builder["c"] = 3;
        builder["a"] = "one";
        QVERIFY(builder.contains("c") && !builder.contains("d"));
        QCOMPARE(builder.find("b")->get<int>(), 20);
        QVERIFY(!builder.find("d"));
        QCOMPARE(dumped(builder.take()), QString(R"({"a":"one","b":20,"c":3})"));
        // Taken out: the builder starts again from an empty object.
        builder["z"] = true;
        QCOMPARE(dumped(builder.take()), QString(R"({"z":true})"));
        QCOMPARE(dumped(JsonObjectBuilder(Json::array({1})).take()), QString("{}"));
    }

    // The cached text equals the library's own text of the whole object after every kind of change
    // it is told of, and a member that did not change is not encoded again.
    void memberTextFollowsTheObject() {
        const auto dump = [](const Json& j) {
            return QByteArray::fromStdString(j.dump(-1, ' ', false, Json::error_handler_t::replace));
        };
        Json object = Json::object();
        MemberTextCache cache;
        QCOMPARE(cache.text(object), QByteArray("{}"));
        object["b"] = Json{{"k", "v"}, {"n", 1.5}};
        object["a \"quoted\"\n"] = "ü €";
        object["bad"] = std::string("\xff\xfeok"); // invalid UTF-8 is replaced, as dump does
        cache.forget();
        QCOMPARE(cache.text(object), dump(object));

        object["b"]["k"] = "w";
        cache.changed("b");
        QCOMPARE(cache.text(object), dump(object));
        object["c"] = Json::array({1, 2});
        cache.changed("c");
        QCOMPARE(cache.text(object), dump(object));
        object.erase("a \"quoted\"\n");
        cache.changed("a \"quoted\"\n");
        QCOMPARE(cache.text(object), dump(object));

        // Unchanged members keep their text: a change nobody reported stays unseen.
        object["c"] = "changed silently";
        QVERIFY(cache.text(object) != dump(object));
        cache.forget();
        QCOMPARE(cache.text(object), dump(object));
        QCOMPARE(cache.text(Json::array()), QByteArray("{}"));
    }
};

QTEST_GUILESS_MAIN(TestJsonObject)
#include "test_json_object.moc"
