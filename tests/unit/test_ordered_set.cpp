/*
 * Exercises TextSet, a set of texts that remembers insertion order, through inserting, removing,
 * comparing, copying and clearing, and then with a long list full of duplicates. The first test is
 * one chain of changes, so its checks depend on the steps before them.
 */
#include "common/ordered_set.h"

#include <QTest>

class TestOrderedSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Membership follows every change, and the order stays that of the first insertion.
    void membershipFollowsEveryChange() {
        TextSet set{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b")};
        QCOMPARE(set.toList(), (QStringList{"b", "a"}));
        QVERIFY(!set.insert(QStringLiteral("a")));
        QVERIFY(set.insert(QStringLiteral("c")));
        QVERIFY(set.remove(QStringLiteral("b")));
        QVERIFY(!set.remove(QStringLiteral("b")));
        QVERIFY(!set.contains(QStringLiteral("b")) && set.contains(QStringLiteral("a")));
        // A removed member loses its old place: b stood first and now goes behind c.
        QVERIFY(set.insert(QStringLiteral("b")));
        QCOMPARE(set.toList(), (QStringList{"a", "c", "b"}));
        QVERIFY(set.sameMembers(TextSet{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
        // Unlike sameMembers, == also compares the order, and a, c, b is not c, b, a.
        QVERIFY(!(set == TextSet{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
        TextSet copy = set;
        set.clear();
        QVERIFY(set.isEmpty() && !set.contains(QStringLiteral("a")));
        QVERIFY(set.insert(QStringLiteral("a")));
        QCOMPARE(copy.size(), qsizetype(3));
        QVERIFY(copy.contains(QStringLiteral("b")));
    }

    // A list as long as a save file may bring, with every member named twice.
    void longListsKeepOneOfEach() {
        QStringList items;
        // The numbers 0 to 49999 come round twice, so the second half adds nothing and 49999 stays
        // last.
        for (int i = 0; i < 100000; ++i)
            items.append(QStringLiteral("url:https://example.org/%1").arg(i % 50000));
        const TextSet set(items);
        QCOMPARE(set.size(), qsizetype(50000));
        QCOMPARE(set.toList().first(), QStringLiteral("url:https://example.org/0"));
        QCOMPARE(set.toList().last(), QStringLiteral("url:https://example.org/49999"));
    }
};

QTEST_GUILESS_MAIN(TestOrderedSet)
#include "test_ordered_set.moc"
