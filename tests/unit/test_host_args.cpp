// The program's arguments as the module receives them.

#include "host/host_args.h"

#include <QTest>

#include <string>
#include <vector>

using Args = std::vector<std::string>;
// Lets QTest store this type in a column and QFETCH read it back.
Q_DECLARE_METATYPE(Args)

class TestHostArgs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The program name is dropped and the order kept. An argument that is not valid UTF-8 becomes
    // an empty string instead of disappearing, so those after it keep their positions.
    void arguments_data() {
        QTest::addColumn<Args>("argv");
        QTest::addColumn<Args>("expected");
        QTest::newRow("program only") << Args{"mosslight"} << Args{};
        QTest::newRow("order kept") << Args{"mosslight", "D:\\Saves\\Backup.mox", "--x"}
                                    << Args{"D:\\Saves\\Backup.mox", "--x"};
        QTest::newRow("chinese path") << Args{"mosslight", "/home/u/存档.mox"} << Args{"/home/u/存档.mox"};
        QTest::newRow("empty argument kept") << Args{"mosslight", "", "a"} << Args{"", "a"};
        QTest::newRow("invalid byte") << Args{"mosslight", "a\xff", "b"} << Args{"", "b"};
        QTest::newRow("cut sequence") << Args{"mosslight", "x", "\xe5\xad"} << Args{"x", ""};
        QTest::newRow("overlong slash") << Args{"mosslight", "\xc0\xaf"} << Args{""};
        // These bytes encode U+D800, half of a surrogate pair, which UTF-8 does not allow on its
        // own.
        QTest::newRow("surrogate") << Args{"mosslight", "\xed\xa0\x80"} << Args{""};
        QTest::newRow("past U+10FFFF") << Args{"mosslight", "\xf4\x90\x80\x80"} << Args{""};
        QTest::newRow("four-byte emoji") << Args{"mosslight", "\xf0\x9f\x8e\xae"} << Args{"\xf0\x9f\x8e\xae"};
    }
    void arguments() {
        QFETCH(Args, argv);
        QFETCH(Args, expected);
        // The pointers borrow the text of argv, so argv must stay unchanged until the call is
        // over. No null pointer follows the last one; the count alone marks the end.
        std::vector<const char*> pointers;
        for (const auto& a : argv)
            pointers.push_back(a.c_str());
        QCOMPARE(collectArguments(static_cast<int>(pointers.size()), pointers.data()), expected);
    }
};

QTEST_GUILESS_MAIN(TestHostArgs)
#include "test_host_args.moc"
