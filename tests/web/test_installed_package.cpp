// The Debian package: made from this build, unpacked into a temporary root as dpkg would lay it out,
// and started from there through the `mosslight` link on the PATH.

#include "support/event_wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace {

// The outcome of one finished child process. An exit code of -1 covers a crash as well as a run
// that did not finish, so a check against 0 or 1 cannot mistake either for a normal exit.
struct Run {
    int exitCode = -1;
    QString output;
};

// Blocks until the child ends. Error output is merged into standard output, so a failed check can
// print everything the tool said in its original order.
Run run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The limit is nine minutes. The wait also returns false when the program could not be
    // started, so a missing tool gives the same -1 and "did not finish" text as a hang.
    if (!process.waitForFinished(540000)) {
        process.kill();
        // The second wait collects the killed child before its QProcess goes out of scope.
        process.waitForFinished();
        return {-1, QStringLiteral("%1 did not finish").arg(program)};
    }
    // After a crash exitCode() is not meaningful, so only a normal exit passes its code on.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// The summary line of the installation check: how many game pages and icons it found.
QString gamesLine(const QString& output) {
    for (const QString& line : output.split(u'\n'))
        if (line.startsWith(QLatin1String("local games: "))) return line;
    // An empty result means that no such line was printed. Two outputs without the line would
    // compare equal, so a caller has to check its reference for emptiness first.
    return {};
}

// A file that is absent or cannot be opened reads as an empty string, which lets a caller poll for
// a file that has yet to be written.
QString read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// All tests share one package, built and unpacked once in initTestCase, and Qt Test runs them in
// declaration order. The order matters: programFindsItsFilesThroughTheLink deletes a game page
// from the shared tree, so a test that needs the complete tree must stand before it.
class TestInstalledPackage : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    QString m_package;

    // Lies inside m_work, so the unpacked tree disappears with the temporary folder when the test
    // object is destroyed.
    QString root() const { return m_work.filePath(QStringLiteral("root")); }
    QString installed(const QString& path) const { return root() + u'/' + path; }

    // A fresh home whose system data folder is the unpacked package's.
    QProcessEnvironment userEnvironment(const QString& name) const {
        // Starts from the caller's environment, so PATH and the display settings still reach the
        // child; only the variables below are replaced. Calls with the same name share one home,
        // including whatever an earlier run left there.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = m_work.filePath(name);
        QDir().mkpath(home);
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        // Replaces the system's list instead of extending it, so desktop and MIME lookups cannot
        // be answered by entries installed on the machine that runs the tests.
        env.insert(QStringLiteral("XDG_DATA_DIRS"), installed(QStringLiteral("usr/share")));
        env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
        return env;
    }

private Q_SLOTS:
    // A failure here makes Qt Test skip every test function, so the tests can rely on m_package
    // and the unpacked root.
    void initTestCase() {
        QVERIFY(m_work.isValid());
        const QString output = m_work.filePath(QStringLiteral("out"));
        const Run cpack =
            run(QStringLiteral(MOSSLIGHT_CPACK),
                {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                 qEnvironmentVariable("MOSSLIGHT_BUILD_DIR") + QStringLiteral("/CPackConfig.cmake"),
                 QStringLiteral("-B"), output});
        QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.output));
        const QStringList debs =
            QDir(output).entryList({QStringLiteral("mosslight_*_amd64.deb")}, QDir::Files);
        // Comparing the whole list requires exactly one package with the expected version in its
        // name. It also ends the function when the list is empty, which keeps front() below valid.
        QCOMPARE(debs, QStringList{QStringLiteral("mosslight_%1_amd64.deb").arg(MOSSLIGHT_VERSION)});
        m_package = QDir(output).filePath(debs.front());
        // dpkg-deb -x only extracts the files: it installs nothing, runs no maintainer scripts and
        // fires no triggers. A test that depends on refreshed caches has to refresh them itself.
        const Run unpack = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_package, root()});
        QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.output));
    }

    void controlNamesTheRuntimeDependencies() {
        const Run depends =
            run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_package, QStringLiteral("Depends")});
        QCOMPARE(depends.exitCode, 0);
        // From the linked libraries, and the parts loaded only at run time.
        for (const char* package :
             {"libqt6webenginewidgets6", "libqt6widgets6", "libqt6core6", "libsqlite3-0",
              "libqt6webenginecore6-bin", "gstreamer1.0-plugins-good", "libarchive13"})
            QVERIFY2(depends.output.contains(QLatin1String(package)), qPrintable(depends.output));
    }

    // Each row runs as its own test, so one missing path is reported by name and does not hide the
    // others.
    void layoutUnderOneProgramFolder_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("program") << "opt/mosslight/mosslight";
        QTest::newRow("module") << "opt/mosslight/data/libapp.so";
        QTest::newRow("game view module") << "opt/mosslight/data/libgameview.so";
        QTest::newRow("click sound module") << "opt/mosslight/data/libclicksound.so";
        QTest::newRow("network module") << "opt/mosslight/data/libmanifestfetch.so";
        QTest::newRow("game controller module") << "opt/mosslight/data/libgamepads.so";
        QTest::newRow("archive module") << "opt/mosslight/data/libgamearchives.so";
        QTest::newRow("tray icon") << "opt/mosslight/data/app_assets/assets/app_icon.ico";
        QTest::newRow("click sound") << "opt/mosslight/data/app_assets/assets/d.wav";
        QTest::newRow("resource version") << "opt/mosslight/data/app_assets/assets/resource_version.json";
        QTest::newRow("game kit") << "opt/mosslight/games/games/gamemore/kit";
        QTest::newRow("desktop entry") << "usr/share/applications/mosslight.desktop";
        QTest::newRow("save-file type") << "usr/share/mime/packages/mosslight-save.xml";
    }
    void layoutUnderOneProgramFolder() {
        QFETCH(QString, path);
        QVERIFY2(QFileInfo::exists(installed(path)), qPrintable(path));
    }

    void linkOnThePathLeadsToTheProgram() {
        const QFileInfo link(installed(QStringLiteral("usr/bin/mosslight")));
        // Must come before read_symlink, which throws when the path is not a symbolic link.
        QVERIFY(link.isSymLink());
        // Relative, so that it holds under any root.
        const std::filesystem::path target = std::filesystem::read_symlink(link.filePath().toStdString());
        QVERIFY2(target.is_relative(), target.c_str());
        // Both sides are made canonical, so a symbolic link in the path of the temporary folder
        // itself cannot make them differ.
        QCOMPARE(link.canonicalFilePath(),
                 QFileInfo(installed(QStringLiteral("opt/mosslight/mosslight"))).canonicalFilePath());
    }

    void iconInTheThemeAsPngs() {
        QStringList sizes;
        QDirIterator it(installed(QStringLiteral("usr/share/icons/hicolor")), {QStringLiteral("mosslight.*")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QImageReader reader(path);
            QCOMPARE(reader.format(), QByteArray("png"));
            const QString size = QString::number(reader.size().width());
            // The folder is checked against the measured width: an image 48 pixels wide must lie
            // at 48x48/apps/mosslight.png. The next check makes it square.
            QCOMPARE(path,
                     installed(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/mosslight.png").arg(size)));
            QCOMPARE(reader.size().height(), reader.size().width());
            sizes << size;
        }
        // The iterator promises no order. The sizes are sorted as text, which is why "128" comes
        // before "16" in the expected list; a missing, extra or duplicate size fails the
        // comparison.
        sizes.sort();
        QCOMPARE(sizes, (QStringList{"128", "16", "256", "32", "48", "64"}));
    }

    // What the desktop makes of the installed entries once the system's triggers have refreshed
    // its caches: a .mox file is a save file and opens with Mosslight.
    void desktopOpensSaveFilesWithTheProgram() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty(),
                 "xdg-mime is needed (scripts/test.sh installs it)");
        const QString entry = installed(QStringLiteral("usr/share/applications/mosslight.desktop"));
        const Run validate = run(QStringLiteral("desktop-file-validate"), {entry});
        QVERIFY2(validate.exitCode == 0 && validate.output.trimmed().isEmpty(), qPrintable(validate.output));
        // The line breaks on both sides make this match the complete line, so additional arguments
        // after %f would fail.
        QVERIFY(read(entry).contains(QLatin1String("\nExec=mosslight %f\n")));
        // Both databases have to be rebuilt before the xdg-mime queries below, which look up the
        // file type and its default program in them.
        QCOMPARE(run(QStringLiteral("update-mime-database"), {installed(QStringLiteral("usr/share/mime"))})
                     .exitCode,
                 0);
        QCOMPARE(run(QStringLiteral("update-desktop-database"),
                     {installed(QStringLiteral("usr/share/applications"))})
                     .exitCode,
                 0);

        const QProcessEnvironment env = userEnvironment(QStringLiteral("desktop"));
        const QString saveFile = m_work.filePath(QStringLiteral("Backup.mox"));
        QFile file(saveFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("MOX0|{}");
        // Closing writes the buffered bytes to disk before another process examines the file.
        file.close();
        QCOMPARE(run(QStringLiteral("xdg-mime"),
                     {QStringLiteral("query"), QStringLiteral("filetype"), saveFile}, env)
                     .output.trimmed(),
                 QStringLiteral("application/x-mosslight-save"));
        QCOMPARE(run(QStringLiteral("xdg-mime"),
                     {QStringLiteral("query"), QStringLiteral("default"),
                      QStringLiteral("application/x-mosslight-save")},
                     env)
                     .output.trimmed(),
                 QStringLiteral("mosslight.desktop"));
    }

    // Started through the link, the program finds its folder, module and assets there, and every game
    // page and icon that the build laid out.
    void programFindsItsFilesThroughTheLink() {
        const QString link = installed(QStringLiteral("usr/bin/mosslight"));
        const QString folder = QFileInfo(installed(QStringLiteral("opt/mosslight"))).canonicalFilePath();
        const QStringList check{QStringLiteral("--check-install")};
        // The program in the build folder serves as the reference. The packaged one must report
        // the same games line and exit code, so no game count is fixed here.
        const Run built = run(qEnvironmentVariable("MOSSLIGHT_BUILD_DIR") + QStringLiteral("/mosslight"),
                              check, userEnvironment(QStringLiteral("check")));
        const QString builtGames = gamesLine(built.output);
        // Without this check, two runs that both lacked the line would pass the comparison below.
        QVERIFY2(!builtGames.isEmpty(), qPrintable(built.output));

        Run result = run(link, check, userEnvironment(QStringLiteral("check")));
        QVERIFY2(result.output.contains(QStringLiteral("program folder: %1\n").arg(folder)),
                 qPrintable(result.output));
        QCOMPARE(gamesLine(result.output), builtGames);
        QCOMPARE(result.exitCode, built.exitCode);
        QVERIFY2(result.output.contains(
                     QStringLiteral("found   game view module: %1/data/libgameview.so\n").arg(folder)),
                 qPrintable(result.output));
        for (const char* part :
             {"game view module: ", "click sound module: ", "network module: ", "game controller module: ",
              "archive module: ", "asset: ", "web engine process: "})
            QVERIFY2(!result.output.contains(QStringLiteral("MISSING %1").arg(QLatin1String(part))),
                     qPrintable(result.output));

        // A game page that did not make it into the package is named.
        QStringList pages = QDir(folder + QStringLiteral("/games/games/gamemore"))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // The kit folder lies beside the page folders but must not be picked as the page to
        // remove.
        pages.removeAll(QStringLiteral("kit"));
        QVERIFY(!pages.isEmpty());
        // Remove returns false for a file that does not exist, so this also proves that the page
        // was in the package until now.
        QVERIFY(
            QFile::remove(folder + QStringLiteral("/games/games/gamemore/%1/index.html").arg(pages.front())));
        result = run(link, check, userEnvironment(QStringLiteral("check")));
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.output.contains(QStringLiteral("MISSING page of ")), qPrintable(result.output));
        QVERIFY(gamesLine(result.output) != builtGames);
    }

    // The real program, started from the menu's command with a fresh home: its window comes up, and
    // its per-user registration names the installed program.
    void programStartsFromTheUnpackedTree() {
        QProcess program;
        program.setProcessEnvironment(userEnvironment(QStringLiteral("user")));
        // The program's messages go straight to the test's own output, so they show up even when a
        // wait below runs out.
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(installed(QStringLiteral("usr/bin/mosslight")), {});
        QVERIFY(program.waitForStarted());
        const QString userEntry = m_work.filePath(QStringLiteral("user/data/applications/mosslight.desktop"));
        // The entry does not exist at first in the fresh home; read() then returns an empty string
        // and the wait goes on for up to 60 seconds.
        WAIT_VERIFY_WITH_TIMEOUT(read(userEntry).contains(QStringLiteral("/opt/mosslight/mosslight")), 60000);
        const QStringList search{QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--pid"),  QString::number(program.processId()),
                                 QStringLiteral("--name"), QStringLiteral("^Mosslight$")};
        WAIT_VERIFY_WITH_TIMEOUT(!run(QStringLiteral("xdotool"), search).output.trimmed().isEmpty(), 60000);
        // The window and the registration must not come from a program that has ended in the
        // meantime.
        QCOMPARE(program.state(), QProcess::Running);
        // Asks the program to end instead of killing it. Only its ending within 30 seconds is
        // required; the exit code is not checked.
        program.terminate();
        QVERIFY(program.waitForFinished(30000));
    }
};

QTEST_GUILESS_MAIN(TestInstalledPackage)
#include "test_installed_package.moc"
