// One running copy per user: a second start of the real program hands its arguments to the first
// and ends; a socket left behind by a killed copy does not stop the next start.
// Resource: whole-display

#include "support/event_wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString programPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mosslight"));
}

QString xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(30000)) return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The program started on the home of `dir`; its output is collected in `said`.
struct Started {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QByteArray said;
};

std::unique_ptr<Started> startProgram(const QTemporaryDir& dir, const QStringList& arguments) {
    auto started = std::make_unique<Started>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("xdg")));
    started->process->setProcessEnvironment(env);
    started->process->setProcessChannelMode(QProcess::MergedChannels);
    started->process->setWorkingDirectory(dir.path());
    QObject::connect(started->process.get(), &QProcess::readyRead, started->process.get(),
                     [s = started.get()] { s->said += s->process->readAll(); });
    started->process->start(programPath(), arguments);
    return started;
}

bool windowShown(const Started& program) {
    const QString pid = QString::number(program.process->processId());
    return !xdotool({"search", "--onlyvisible", "--pid", pid, "--name", "^Mosslight$"}).isEmpty();
}

void stop(Started& program) {
    if (program.process->state() == QProcess::NotRunning) return;
    program.process->kill();
    program.process->waitForFinished(10000);
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool is needed (scripts/test.sh installs it)");
    }

    void secondStartHandsItsSaveFileToTheFirst() {
        QTemporaryDir dir;
        QFile save(dir.filePath(QStringLiteral("progress.mox")));
        QVERIFY(save.open(QIODevice::WriteOnly));
        save.write(R"(MOX0|{"settings":{"theme":"ocean"}})");
        save.close();

        auto first = startProgram(dir, {});
        WAIT_VERIFY_WITH_TIMEOUT(windowShown(*first), 60000);

        // Named relative to the second start's folder, as a file manager may pass it.
        auto second = startProgram(dir, {QStringLiteral("progress.mox")});
        WAIT_VERIFY2_WITH_TIMEOUT(second->process->state() == QProcess::NotRunning, second->said.constData(),
                                  60000);
        QCOMPARE(second->process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->process->exitCode(), 0);
        QVERIFY2(!second->said.contains("[MOX] Asking"), second->said.constData());

        // The first copy runs on and asks to import the file, by its full path.
        WAIT_VERIFY2_WITH_TIMEOUT(
            first->said.contains("[MOX] Asking to import " + QFile::encodeName(save.fileName())),
            first->said.constData(), 30000);
        QCOMPARE(first->process->state(), QProcess::Running);
        // A build that names no manifest asks nobody outside the machine, so nothing fails.
        QVERIFY2(!first->said.contains("Version check error"), first->said.constData());
        stop(*first);
    }

    void startAfterAKilledCopyRunsNormally() {
        QTemporaryDir dir;
        auto killed = startProgram(dir, {});
        WAIT_VERIFY_WITH_TIMEOUT(windowShown(*killed), 60000);
        stop(*killed); // SIGKILL: its socket stays behind

        auto next = startProgram(dir, {});
        WAIT_VERIFY2_WITH_TIMEOUT(windowShown(*next), next->said.constData(), 60000);
        QVERIFY2(next->process->state() == QProcess::Running,
                 qPrintable(QStringLiteral("ended with %1: ").arg(next->process->exitCode()) +
                            QString::fromUtf8(next->said)));

        // ... and it is the running copy now: a third start hands over to it.
        auto third = startProgram(dir, {});
        WAIT_VERIFY2_WITH_TIMEOUT(third->process->state() == QProcess::NotRunning, third->said.constData(),
                                  60000);
        QCOMPARE(third->process->exitCode(), 0);
        WAIT_VERIFY2_WITH_TIMEOUT(next->said.contains("Started again"), next->said.constData(), 30000);
        stop(*next);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
