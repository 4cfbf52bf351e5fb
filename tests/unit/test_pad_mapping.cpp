// A game's controller mapping as its declaration gives it: the default, the declared keys (with
// the keys the launcher cannot or must not press left out), pointer games that click, pages that
// read the pads themselves and get no key at all, and the legend.

#include "input/pad_mapping.h"

#include <QTest>

// QTest hands column values around as meta types, so PadMapping is declared as one for addColumn
// and QFETCH.
Q_DECLARE_METATYPE(PadMapping)

namespace {
// Builds a mapping to compare with or to feed in. A button's value is its index in keys, and
// buttons not listed keep the entry of a new PadMapping.
PadMapping with(std::initializer_list<std::pair<PadButton, const char*>> keys, bool pointer = false,
                bool readsPads = false) {
    PadMapping mapping;
    for (const auto& [button, key] : keys)
        mapping.keys[size_t(button)] = QString::fromUtf8(key);
    mapping.pointer = pointer;
    mapping.readsPads = readsPads;
    return mapping;
}
} // namespace

class TestPadMapping : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromDeclaration_data() {
        QTest::addColumn<QString>("declaration"); // "" for a game without one
        QTest::addColumn<PadMapping>("expected");
        const PadMapping standard = with({{PadButton::Up, "ArrowUp"},
                                          {PadButton::Down, "ArrowDown"},
                                          {PadButton::Left, "ArrowLeft"},
                                          {PadButton::Right, "ArrowRight"},
                                          {PadButton::A, " "},
                                          {PadButton::B, "Enter"},
                                          {PadButton::Start, "Enter"}});
        QTest::newRow("none") << QString() << standard;
        QTest::newRow("no pad member") << QStringLiteral(R"({"touch": []})") << standard;
        // A pad member replaces the default as a whole: left, right and b are not named here, so
        // they end without a key and do not fall back to the arrows or Enter.
        QTest::newRow("declared")
            << QStringLiteral(
                   R"({"pad": {"up": "w", "down": "s", "a": " ", "lb": "q", "rt": "2", "start": "p"}})")
            << with({{PadButton::Up, "w"},
                     {PadButton::Down, "s"},
                     {PadButton::A, " "},
                     {PadButton::LeftShoulder, "q"},
                     {PadButton::RightTrigger, "2"},
                     {PadButton::Start, "p"}});
        // One bad entry does not spoil the rest: five of the six are dropped and y keeps Enter.
        // The guide button exists but may take no key, home is no button name, and x holds a
        // number.
        QTest::newRow("unpressable, Escape, guide, unknown, not text left out")
            << QStringLiteral(
                   R"({"pad": {"a": "Escape", "b": "F5", "guide": "g", "home": "h", "x": 3, "y": "Enter"}})")
            << with({{PadButton::Y, "Enter"}});
        QTest::newRow("pointer game")
            << QStringLiteral(R"({"pad": {"b": "z"}, "pointer": true})") << with({{PadButton::B, "z"}}, true);
        // The pointer member alone is enough to drop the default keys, unlike the touch member
        // above.
        QTest::newRow("pointer game without keys")
            << QStringLiteral(R"({"pointer": true})") << with({}, true);
        // Here readsPads wins over pad and both declared keys vanish; otherwise the page would get
        // a press twice, once from the pad and once as a key.
        QTest::newRow("reads pads itself")
            << QStringLiteral(R"({"pad": {"a": " ", "up": "ArrowUp"}, "readsPads": true})")
            << with({}, false, true);
    }
    void fromDeclaration() {
        QFETCH(QString, declaration);
        QFETCH(PadMapping, expected);
        std::optional<Json> json;
        // An empty text would make Json::parse throw; leaving the optional empty is how a missing
        // declaration is passed on.
        if (!declaration.isEmpty()) json = Json::parse(declaration.toStdString());
        const PadMapping mapping = padmapping::fromDeclaration(json);
        for (int b = 0; b < kPadButtonCount; ++b)
            QCOMPARE(mapping.keys[b], expected.keys[b]);
        QCOMPARE(mapping.pointer, expected.pointer);
        QCOMPARE(mapping.readsPads, expected.readsPads);
    }

    // A and RT click in a pointer game unless they press a key; nothing clicks elsewhere.
    void clicks() {
        // RT has the key 2 here, so it presses that and does not click, while A has no key and
        // does. The last check below sets both flags: readsPads then overrules pointer.
        const PadMapping pointer = with({{PadButton::RightTrigger, "2"}}, true);
        QVERIFY(padmapping::clicks(pointer, PadButton::A));
        QVERIFY(!padmapping::clicks(pointer, PadButton::RightTrigger));
        QVERIFY(!padmapping::clicks(pointer, PadButton::B));
        QVERIFY(padmapping::clicks(with({}, true), PadButton::RightTrigger));
        QVERIFY(!padmapping::clicks(with({}), PadButton::A));
        QVERIFY(!padmapping::clicks(with({}, true, true), PadButton::A));
    }

    void names() {
        // Each button's name must lead back to the same button, as declared and stored mappings
        // refer to buttons by name. Case counts: a is a name, A is not.
        for (int b = 0; b < kPadButtonCount; ++b)
            QCOMPARE(padmapping::buttonNamed(padmapping::buttonName(PadButton(b))), PadButton(b));
        QVERIFY(!padmapping::buttonNamed(QStringLiteral("A")));
    }

    // The user's keys lie over the declared ones, per game; damaged stored text counts as none.
    void userKeys() {
        Json mappings = Json::object();
        padmapping::setUserKey(mappings, QStringLiteral("game_1"), PadButton::A, QStringLiteral("z"));
        // An empty key is stored, not skipped: it says the button presses nothing, which differs
        // from having no entry, where the declared key stays.
        padmapping::setUserKey(mappings, QStringLiteral("game_1"), PadButton::Up, QString()); // nothing
        padmapping::setUserKey(mappings, QStringLiteral("game_1"), PadButton::B,
                               QStringLiteral("F5")); // refused
        padmapping::setUserKey(mappings, QStringLiteral("game_1"), PadButton::Guide, QStringLiteral("g"));
        padmapping::setUserKey(mappings, QStringLiteral("game_2"), PadButton::X, QStringLiteral("x"));
        QCOMPARE(QString::fromStdString(mappings.dump()),
                 QStringLiteral(R"({"game_1":{"a":"z","up":""},"game_2":{"x":"x"}})"));
        // Over the default, A goes from space to z, Up loses ArrowUp to the empty entry, and B
        // keeps Enter because F5 was never stored.
        const PadMapping mine = padmapping::withUserKeys(padmapping::defaultMapping(), mappings, "game_1");
        QCOMPARE(mine.key(PadButton::A), QStringLiteral("z"));
        QCOMPARE(mine.key(PadButton::Up), QString());
        QCOMPARE(mine.key(PadButton::B), QStringLiteral("Enter"));
        QCOMPARE(padmapping::withUserKeys(padmapping::defaultMapping(), mappings, "game_3"),
                 padmapping::defaultMapping());
        // A page that reads the pads keeps getting no key.
        QVERIFY(
            padmapping::withUserKeys(with({}, false, true), mappings, "game_1").key(PadButton::A).isEmpty());
        padmapping::clearUserKeys(mappings, QStringLiteral("game_1"));
        QCOMPARE(QString::fromStdString(mappings.dump()), QStringLiteral(R"({"game_2":{"x":"x"}})"));

        QVERIFY(padmapping::decodeUserMappings(QStringLiteral(R"({"g":{"lb":"q"}})")));
        // Stricter than a declaration, where a bad entry is only left out: here an unknown button,
        // a key that is not text or a key for guide gets the text refused.
        for (const char* bad :
             {"", "[]", R"({"g":[]})", R"({"g":{"jump":" "}})", R"({"g":{"a":1}})", R"({"g":{"guide":"g"}})"})
            QVERIFY2(!padmapping::decodeUserMappings(QString::fromUtf8(bad)), bad);
    }

    void legend() {
        const padmapping::LegendTexts texts{QStringLiteral("Click"), QStringLiteral("D-pad"),
                                            QStringLiteral("Arrow keys")};
        // A and RT have no key and so click, and B shows its z in upper case. The lines come in an
        // order of their own, not the one written here, where Left is first.
        const PadMapping mapping = with({{PadButton::Left, "ArrowLeft"}, {PadButton::B, "z"}}, true);
        QCOMPARE(padmapping::legendLines(mapping, texts),
                 (QStringList{QStringLiteral("A  Click"), QStringLiteral("B  Z"), QStringLiteral("RT  Click"),
                              QStringLiteral("D-pad←  ←")}));
        // The D-pad on the four arrows is one line, where the up line would be.
        const PadMapping arrows = with({{PadButton::Up, "ArrowUp"},
                                        {PadButton::Down, "ArrowDown"},
                                        {PadButton::Left, "ArrowLeft"},
                                        {PadButton::Right, "ArrowRight"},
                                        {PadButton::Start, "p"}},
                                       false);
        QCOMPARE(padmapping::legendLines(arrows, texts),
                 (QStringList{QStringLiteral("Start  P"), QStringLiteral("D-pad  Arrow keys")}));
        // The readsPads flag alone empties the legend, even with a key set on A.
        QVERIFY(padmapping::legendLines(with({{PadButton::A, " "}}, false, true), texts).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPadMapping)
#include "test_pad_mapping.moc"
