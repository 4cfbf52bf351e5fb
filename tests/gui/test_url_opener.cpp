// The desktop's URL opener: web pages and mail links go to the desktop, any other address is refused
// and logged. The desktop's handlers are replaced by a recorder, so nothing leaves the machine.

#include "platform/qt_url_opener.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QTest>

namespace {
// Handlers are registered per scheme, so each scheme used in the table below has to be listed
// here, the refused ones as well. Otherwise an address the opener wrongly passed on would reach
// the real desktop and leave no trace in the recorder.
const QStringList kSchemes = {"http",   "https", "mailto", "file", "javascript", "ftp",
                              "data",   "custom", "smb",   "ms-settings"};
}

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // Called by its name through the meta-object, so it has to stay a slot that takes one QUrl.
    void open(const QUrl& url) { opened.append(url); }
};

class TestUrlOpener : public QObject {
    Q_OBJECT
private:
    UrlRecorder m_recorder;

private Q_SLOTS:
    void initTestCase() {
        for (const QString& scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, &m_recorder, "open");
    }
    // The handlers are process-wide, so they are taken back while `m_recorder` still exists.
    void cleanupTestCase() {
        for (const QString& scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    void init() { m_recorder.opened.clear(); }

    void onlyWebAndMailAddressesAreOpened_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://mosslight.example.org/help?x=1" << true;
        QTest::newRow("http") << "http://mosslight.example.org/" << true;
        QTest::newRow("mailto") << "mailto:support@mosslight.example.org" << true;
        // QUrl lower-cases the scheme while parsing, so this address finds the handler set for
        // "https".
        QTest::newRow("upper-case scheme") << "HTTPS://MOSSLIGHT.EXAMPLE.ORG/" << true;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("ftp") << "ftp://mosslight.example.org/file" << false;
        QTest::newRow("data") << "data:text/html,<b>hi</b>" << false;
        QTest::newRow("own scheme") << "custom://close-settings" << false;
        QTest::newRow("network share") << "smb://host/share" << false;
        QTest::newRow("settings page") << "ms-settings:privacy" << false;
        // This row and the next have an accepted scheme but nothing to open, so the scheme alone
        // must not decide.
        QTest::newRow("web address without host") << "https://" << false;
        QTest::newRow("empty mail link") << "mailto:" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyWebAndMailAddressesAreOpened() {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        const QUrl url(address);
        // Has to come before the call. An announced message that does not arrive fails the row, so
        // this also checks that the refusal is logged.
        if (!opens)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^\\[UrlOpener\\] Refused to open: ")));
        QtUrlOpener opener;
        QCOMPARE(opener.openUrl(url), opens);
        // The whole list is compared, so an address opened twice, or refused and still handed on,
        // fails too.
        QCOMPARE(m_recorder.opened, opens ? QList<QUrl>{url} : QList<QUrl>{});
    }
};

QTEST_MAIN(TestUrlOpener)
#include "test_url_opener.moc"
