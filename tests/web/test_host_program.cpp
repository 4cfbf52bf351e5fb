// The real program, started as a user would start it.
// Resource: screen-position

#include "support/event_wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

QString programPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mosslight"));
}

QProcessEnvironment isolatedEnvironment(const QTemporaryDir& dir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("xdg")));
    return env;
}

QString xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(30000)) return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

class TestHostProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void missingModuleExitsWithOne() {
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("mosslight"));
        QVERIFY(QFile::copy(programPath(), copy));
        QFile(copy).setPermissions(QFile(programPath()).permissions());
        QProcess program;
        program.setProcessEnvironment(isolatedEnvironment(dir));
        program.start(copy, {});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
    }

    // Closing with the title bar's close button (exit mode 0 on a fresh store) destroys the window.
    void destroyedWindowExitsWithZero() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool is needed (scripts/test.sh installs it)");
        QTemporaryDir dir;
        QProcess program;
        program.setProcessEnvironment(isolatedEnvironment(dir));
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(programPath(), {});
        QVERIFY(program.waitForStarted());
        const QString pid = QString::number(program.processId());
        QString window;
        WAIT_VERIFY_WITH_TIMEOUT(
            !(window = xdotool({"search", "--onlyvisible", "--pid", pid, "--name", "^Mosslight$"})
                           .section('\n', 0, 0))
                 .isEmpty(),
            30000);
        // A window that is still being laid out when the click comes (a busy machine) may not have
        // its close button where the click lands yet: measure and click again until it closes.
        bool finished = false;
        for (int attempt = 0; attempt < 6 && !finished; ++attempt) {
            const QString geometry = xdotool({"getwindowgeometry", window});
            const auto size = QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(geometry);
            if (!size.hasMatch()) break; // the window is gone
            const int width = size.captured(1).toInt();
            // The close button is the last one, 8 px from the right edge, in the 40-px bar.
            xdotool({"mousemove", "--window", window, QString::number(width - 8 - 16), "20", "click", "1"});
            finished = program.waitForFinished(5000);
        }
        if (!finished && !program.waitForFinished(30000)) {
            // What the program said, to tell a click that missed from a program that did not end.
            const QStringList said = QString::fromUtf8(program.readAll()).split(u'\n');
            QFAIL(qPrintable(QStringLiteral("the program did not end; its last words:\n") +
                             said.mid(std::max<qsizetype>(0, said.size() - 15)).join(u'\n')));
        }
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestHostProgram)
#include "test_host_program.moc"
