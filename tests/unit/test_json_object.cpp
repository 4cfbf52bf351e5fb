#include "common/json_object.h"

#include <QTest>

namespace {

QString dumped(const Json& value) {
    return QString::fromStdString(value.dump());
}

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
        const auto dump = [](const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); };
        Json object = Json::object();
        MemberTextCache cache;
        QCOMPARE(cache.text(object), std::string("{}"));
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
        QCOMPARE(cache.text(Json::array()), std::string("{}"));
    }
};

QTEST_GUILESS_MAIN(TestJsonObject)
#include "test_json_object.moc"
