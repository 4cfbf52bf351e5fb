// The real program started with a save file, as a double-click on one starts it.

#include "support/event_wait.h"
#include "savedata/save_codec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestLaunchWithSaveFile : public QObject {
    Q_OBJECT

    // Starts the program on `content` in a fresh home and returns its console once `line` appeared.
    static QString runUntil(const QByteArray& content, const QString& line) {
        QTemporaryDir dir;
        // The space in the name checks that the path reaches the program as one argument.
        const QString file = dir.filePath("Saved Game.mox");
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)) return {};
        out.write(content);
        // The content must be on disk before the program starts and reads it.
        out.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir.filePath("home"));
        env.insert("XDG_DATA_HOME", dir.filePath("xdg"));
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QDir(QCoreApplication::applicationDirPath()).filePath("mosslight"), {file});
        QString console;
        testwait::until(
            [&] {
                // readAll() hands out just the new output, so it is collected over the polls. An
                // early end of the program also stops the wait, which otherwise lasts up to 60
                // seconds.
                console += QString::fromUtf8(program.readAll());
                return console.contains(line) || program.state() == QProcess::NotRunning;
            },
            60000);
        // The program would go on running, so it is killed; the last read picks up what it wrote
        // after the final poll.
        program.kill();
        program.waitForFinished();
        return console + QString::fromUtf8(program.readAll());
    }

private Q_SLOTS:
    void validFileAsksToImport() {
        const QString console =
            runUntil(encryptData("{\"theme\":\"dark\"}").toUtf8(), "[MOX] Asking to import");
        QVERIFY2(console.contains("[MOX] Asking to import") && console.contains("Saved Game.mox"),
                 qPrintable(console));
    }

    void damagedFileIsRefusedWithoutAsking() {
        const QString console = runUntil("MOX2|a8088b72|*damaged*", "[MOX] Import refused:");
        QVERIFY2(console.contains("[MOX] Import refused: 存档文件已损坏或格式错误"), qPrintable(console));
        // Covers the whole console up to the kill, so a question asked before the refusal would be
        // noticed.
        QVERIFY(!console.contains("[MOX] Asking to import"));
    }
};

QTEST_GUILESS_MAIN(TestLaunchWithSaveFile)
#include "test_launch_with_save_file.moc"
