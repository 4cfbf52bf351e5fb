/*
 * Runs checkNavigation over a table of addresses and compares its verdicts, then checks
 * gamePagePrefix on its own. The rows share one set of refused keys, built in the test body, so
 * they differ only in address, online flag and game URL.
 */
#include "player/navigation_rule.h"

#include <QTest>

// QTest keeps table cells in QVariant, so the enum has to be a known metatype before it can be a
// column.
Q_DECLARE_METATYPE(NavigationVerdict)

class TestNavigationRule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void verdicts_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("gameUrl");
        QTest::addColumn<NavigationVerdict>("verdict");
        const QString local = QStringLiteral("file:///opt/m/games/games/gamemore/7/index.html");
        const QString online = QStringLiteral("https://play.example.com/game?id=3");
        using V = NavigationVerdict;
        QTest::newRow("local page") << "file:///opt/m/games/games/gamemore/7/level2.html" << false << local
                                    << V::Allow;
        QTest::newRow("data address") << "data:text/html,hi" << false << local << V::Allow;
        QTest::newRow("about:blank") << "about:blank" << false << local << V::Allow;
        QTest::newRow("https outside") << "https://ads.example.net/x" << false << local << V::Ask;
        QTest::newRow("http outside") << "http://127.0.0.1:8080/" << false << local << V::Ask;
        // An outside address that merely mentions the local prefix is still outside.
        QTest::newRow("mentions file://")
            << "https://evil.example/?u=file:///opt" << false << local << V::Ask;
        QTest::newRow("online goes anywhere") << "https://other.example/" << true << online << V::Allow;
        QTest::newRow("close local") << "custom://close-settings" << false << local << V::ClosePage;
        // Closing comes before the rule that an online game may go anywhere, and a query after the
        // name does not hide the request.
        QTest::newRow("close online") << "custom://close-settings?x" << true << online << V::ClosePage;
        QTest::newRow("refused before") << "https://ads.example.net/denied" << false << local << V::Refuse;
        // A refusal covers one exact address: with ?2 added the key no longer equals the stored
        // one, so the verdict is Ask and not Refuse.
        QTest::newRow("other query asks again")
            << "https://ads.example.net/denied?2" << false << local << V::Ask;
    }
    void verdicts() {
        QFETCH(QString, address);
        QFETCH(bool, online);
        QFETCH(QString, gameUrl);
        QFETCH(NavigationVerdict, verdict);
        // Stored keys have the form "url:" plus the whole address, the same form deniedKey must
        // have below.
        const TextSet denied{QStringLiteral("url:https://ads.example.net/denied")};
        const NavigationCheck check = checkNavigation(address, online, gameUrl, denied);
        QCOMPARE(check.verdict, verdict);
        if (verdict == NavigationVerdict::Ask || verdict == NavigationVerdict::Refuse)
            QCOMPARE(check.deniedKey, QStringLiteral("url:") + address);
    }

    void prefixOfThePage() {
        QCOMPARE(gamePagePrefix(QStringLiteral("file:///C:/Apps/M/games/x.html")), QStringLiteral("file://"));
        // The port belongs to the prefix, while the path is dropped.
        QCOMPARE(gamePagePrefix(QStringLiteral("https://host.example:8443/a/b")),
                 QStringLiteral("https://host.example:8443"));
        QCOMPARE(gamePagePrefix(std::nullopt), QString());
    }
};

QTEST_APPLESS_MAIN(TestNavigationRule)
#include "test_navigation_rule.moc"
