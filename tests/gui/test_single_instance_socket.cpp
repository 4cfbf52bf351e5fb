// The single-instance socket itself, both ends in one process: the later start's hand-over runs on a
// thread of its own while the running copy's event loop answers it.

#include "shell/single_instance.h"
#include "support/event_wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

namespace {

SingleInstance::HandOver handOverWhileServing(const QString& name, const QStringList& arguments,
                                              int answerMs) {
    QFuture<SingleInstance::HandOver> handOver = QtConcurrent::run(
        [name, arguments, answerMs] { return SingleInstance::handOver(name, arguments, answerMs); });
    (void)testwait::until([&] { return handOver.isFinished(); }, answerMs + 10000);
    return handOver.result();
}

} // namespace

class TestSingleInstanceSocket : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // Each case on a socket folder of its own.
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
    }

    void runningCopyTakesTheArguments() {
        const QString name = SingleInstance::serverName(m_tmp.filePath(QStringLiteral("data")));
        QCOMPARE(handOverWhileServing(name, {QStringLiteral("x")}, 2000),
                 SingleInstance::HandOver::NoneRunning);

        SingleInstance running;
        QList<QStringList> received;
        QVERIFY(running.listen(name, [&](const QStringList& arguments) { received.append(arguments); }));
        // Only this user may hand arguments over.
        const QFileInfo socket(QDir(QDir::tempPath()).filePath(name));
        QVERIFY(socket.exists());
        QCOMPARE(socket.permissions() &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());

        const QStringList arguments{QStringLiteral("/存档/Backup.MOX"), QString(), QString(70000, u'a')};
        QCOMPARE(handOverWhileServing(name, arguments, 5000), SingleInstance::HandOver::Taken);
        QCOMPARE(received, QList<QStringList>{arguments});
        QCOMPARE(handOverWhileServing(name, {}, 5000), SingleInstance::HandOver::Taken);
        QCOMPARE(received.size(), 2);
    }

    // A killed copy leaves its socket file behind: the next start takes the name over, and the
    // socket goes with the copy that made it.
    void leftSocketIsTakenOverAndRemovedAtTheEnd() {
        const QString name = SingleInstance::serverName(m_tmp.filePath(QStringLiteral("other")));
        const QString path = QDir(QDir::tempPath()).filePath(name);
        // What a killed copy leaves: a file under the name that nobody answers on.
        QFile stale(path);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        QCOMPARE(handOverWhileServing(name, {}, 2000), SingleInstance::HandOver::NoneRunning);
        {
            SingleInstance next;
            bool taken = false;
            QVERIFY(next.listen(name, [&](const QStringList&) { taken = true; }));
            QCOMPARE(handOverWhileServing(name, {}, 5000), SingleInstance::HandOver::Taken);
            QVERIFY(taken);
        }
        QVERIFY(!QFileInfo::exists(path));
    }

private:
    QTemporaryDir m_tmp;
};

QTEST_GUILESS_MAIN(TestSingleInstanceSocket)
#include "test_single_instance_socket.moc"
