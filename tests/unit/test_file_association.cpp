/*
 * Checks that registering the save-file type leaves files the desktop really understands.
 * Registration runs with the home and XDG folders pointed at a temporary folder, and xdg-mime is
 * then asked for the type of a sample file and its default program. The written files are also
 * read directly, to check quoting, repeated registration and entries that belong to other
 * programs.
 */
#include "savedata/file_association.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Registers the save-file type in a temporary home and asks the desktop's own tools what they make of
// it, so a mistake in the files shows up as the desktop would see it.
namespace {
// Preparing and registering are two calls, chained here. The result is the error text, and an
// empty one means success.
QString registerFor(const QString& program, const QString& icon) {
    return QString::fromStdString(
        registerSaveFileType(prepareSaveFileTypeRegistration(program.toStdString(), icon.toStdString())));
}
} // namespace

class TestFileAssociation : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

    QString dataHome() const { return m_home.filePath("data"); }
    QString configHome() const { return m_home.filePath("config"); }

    // xdg-mime, with the GNOME method for file types (shared-mime-info through gio).
    QString xdgMime(const QStringList& arguments) {
        // The changed desktop name applies to this child process alone. The temporary folders
        // reach it through the environment that initTestCase has set.
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CURRENT_DESKTOP", "GNOME");
        process.setProcessEnvironment(env);
        process.start("xdg-mime", arguments);
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    static QString read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private Q_SLOTS:
    // Qt Test calls this before the other tests. Without it, registration would write into the
    // real home of whoever runs them.
    void initTestCase() {
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_HOME", dataHome().toUtf8());
        qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
    }

    void desktopToolsSeeOurType() {
        QVERIFY2(!QStandardPaths::findExecutable("xdg-mime").isEmpty() &&
                     !QStandardPaths::findExecutable("gio").isEmpty(),
                 "xdg-mime and gio are needed to ask the desktop (scripts/test.sh installs them)");
        // An unrelated default the user chose must survive.
        QDir().mkpath(configHome());
        QFile list(configHome() + "/mimeapps.list");
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("[Default Applications]\ntext/plain=editor.desktop;\n\n[Added "
                   "Associations]\nimage/png=viewer.desktop;\n");
        list.close();

        QCOMPARE(registerFor("/opt/Moss Light/mosslight", "/opt/icon.ico"), QString());

        const QString saveFile = m_home.filePath("x.mox");
        QFile file(saveFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("MOX0|{}");
        file.close();
        // The two queries follow the path of opening a file: first its type, then the program that
        // is the default for that type.
        QCOMPARE(xdgMime({"query", "filetype", saveFile}), QString(kSaveFileMimeType));
        QCOMPARE(xdgMime({"query", "default", kSaveFileMimeType}), QString("mosslight.desktop"));

        const QString mimeapps = read(configHome() + "/mimeapps.list");
        QVERIFY(mimeapps.contains("text/plain=editor.desktop;"));
        // The heading must still be followed directly by its old line, so the new entry may not be
        // pushed in between them.
        QVERIFY(mimeapps.contains("[Added Associations]\nimage/png=viewer.desktop;"));
        QCOMPARE(mimeapps.count("application/x-mosslight-save="), 1);
        QVERIFY(read(dataHome() + "/mime/packages/mosslight-save.xml")
                    .contains("<comment>Mosslight存档文件</comment>"));

        // A second start with the program moved rewrites the entry, and only once.
        QCOMPARE(registerFor("/srv/m/mosslight", ""), QString());
        // The path is quoted even when nothing in it needs quoting. %f is where the desktop puts
        // the file being opened.
        QVERIFY(read(dataHome() + "/applications/mosslight.desktop")
                    .contains("\nExec=\"/srv/m/mosslight\" %f\n"));
        QCOMPARE(read(configHome() + "/mimeapps.list").count("application/x-mosslight-save="), 1);
    }

    // Two layers of escaping meet in the Exec line. Quoting puts a backslash before a quote,
    // dollar, backtick or backslash, and the desktop file format then doubles each backslash. One
    // backslash in the path thus becomes two and then four in the file; the C++ literals here
    // double them once more.
    void execLineQuoting_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("space") << "/opt/Moss Light/mosslight"
                               << "Exec=\"/opt/Moss Light/mosslight\" %f";
        // These need no escape of their own; standing inside the quotes is enough.
        QTest::newRow("shell characters") << "/opt/a&b;c|d/m"
                                          << "Exec=\"/opt/a&b;c|d/m\" %f";
        QTest::newRow("quote, dollar, backtick") << "/opt/\"$HOME`x`/m"
                                                 << "Exec=\"/opt/\\\\\"\\\\$HOME\\\\`x\\\\`/m\" %f";
        QTest::newRow("backslash") << "/opt/a\\b/m"
                                   << "Exec=\"/opt/a\\\\\\\\b/m\" %f";
        // A percent sign starts a field code, so it is doubled. Otherwise the %f in this folder
        // name would be replaced by the opened file.
        QTest::newRow("percent") << "/opt/100%f/m"
                                 << "Exec=\"/opt/100%%f/m\" %f";
    }

    void execLineQuoting() {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(registerFor(program, ""), QString());
        // Compares whole lines, so extra text before or after the expected Exec line would fail.
        const QStringList lines = read(dataHome() + "/applications/mosslight.desktop").split('\n');
        QVERIFY2(lines.contains(exec), qPrintable(lines.join(" | ")));
        QVERIFY(lines.contains("MimeType=application/x-mosslight-save;"));
        // The validator is an extra check where it is installed. Its channels are merged so that
        // its complaint shows in the failure message.
        if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty()) {
            QProcess validate;
            validate.setProcessChannelMode(QProcess::MergedChannels);
            validate.start("desktop-file-validate", {dataHome() + "/applications/mosslight.desktop"});
            QVERIFY(validate.waitForFinished());
            QVERIFY2(validate.exitCode() == 0, validate.readAll().constData());
        }
    }

    void unwritableFolderIsReported() {
        // A plain file stands where a folder is needed. Creating the folder then fails even for
        // root, whom missing write permission would not stop.
        QFile blocker(m_home.filePath("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("XDG_DATA_HOME", m_home.filePath("blocked/data").toUtf8());
        const QString error = registerFor("/opt/m", "");
        // Set back before the check, because a failing QVERIFY returns at once and would leave the
        // blocked folder in the environment.
        qputenv("XDG_DATA_HOME", dataHome().toUtf8());
        QVERIFY(error.contains("blocked"));
    }
};

QTEST_GUILESS_MAIN(TestFileAssociation)
#include "test_file_association.moc"
