// The real program starts without the web engine and loads it when a game needs it.
// Resource: screen-position

#include "player/page_drawing.h"
#include "savedata/save_codec.h"
#include "support/event_wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What loading the web engine or a GL context maps into the process: Qt WebEngine's libraries and
// Mesa's driver (the GL dispatch libraries that Qt GUI links are no driver).
const QRegularExpression kEngineOrDriver(
    QStringLiteral("libQt6WebEngine|QtWebEngine|_dri\\.so|libgallium|libGLX_mesa|libEGL_mesa|libglapi"));

QStringList mappedEngineOrDriver(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(cannot read %1)").arg(maps.fileName())};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (text.contains(kEngineOrDriver)) found.append(text.section(u' ', -1));
    }
    found.removeDuplicates();
    return found;
}

QString xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(30000)) return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The program in a home of its own; its console is collected in `console`. `environment` changes
// the tests' environment: a name with an empty value is removed.
class Program {
public:
    explicit Program(const QStringList& arguments = {}, const QMap<QString, QString>& environment = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (auto it = environment.begin(); it != environment.end(); ++it) {
            if (it.value().isEmpty())
                env.remove(it.key());
            else
                env.insert(it.key(), it.value());
        }
        env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("xdg")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mosslight")), arguments);
    }
    ~Program() {
        m_process.kill();
        m_process.waitForFinished();
    }
    QString dir() const { return m_dir.path(); }
    qint64 pid() const { return m_process.processId(); }
    // Waits until the console has said `line`.
    bool said(const QString& line, int timeoutMs = 60000) {
        return testwait::until(
            [&] {
                console += QString::fromUtf8(m_process.readAll());
                return console.contains(line) || m_process.state() == QProcess::NotRunning;
            },
            timeoutMs) &&
               console.contains(line);
    }
    // The main window, once it is on screen.
    QString window() {
        QString id;
        (void)testwait::until(
            [&] {
                id = xdotool({"search", "--onlyvisible", "--pid", QString::number(pid()), "--name", "^Mosslight$"})
                         .section(u'\n', 0, 0);
                return !id.isEmpty();
            },
            60000);
        return id;
    }
    QString console;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};

// Opens the first puzzle game as a user does: the category chip, then a card the pointer rests on.
void openFirstPuzzleGame(const QString& window) {
    xdotool({"mousemove", "--window", window, "98", "67", "click", "1"});
    QTest::qSleep(300);
    xdotool({"mousemove", "--window", window, "120", "200"});
    QTest::qSleep(500);
    xdotool({"click", "1"});
}

} // namespace

class TestEngineOnDemand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool is needed (scripts/test.sh installs it)");
    }

    // The home, with the pointer away from the cards, holds neither the engine nor a GL driver; a
    // game opened from it loads both and plays.
    void homeRunsWithoutEngineUntilAGameOpens() {
        Program program;
        const QString window = program.window();
        QVERIFY(!window.isEmpty());
        QVERIFY(program.said(QStringLiteral("Tray init")));
        // Past the first frame and its follow-up work (the start prompt, the device check).
        testwait::pause(1500);
        const QStringList atHome = mappedEngineOrDriver(program.pid());
        QVERIFY2(atHome.isEmpty(), qPrintable(atHome.join(u'\n')));

        openFirstPuzzleGame(window);
        QVERIFY2(program.said(QStringLiteral("[WebView] Load stop: file://")), qPrintable(program.console));
        QVERIFY(program.console.contains(QStringLiteral("[WebEngine] Warming for")));
        QVERIFY(mappedEngineOrDriver(program.pid()).join(u'\n').contains(QStringLiteral("libQt6WebEngineCore")));
        QVERIFY2(!program.console.contains(QStringLiteral("initialized from a plugin")) &&
                     !program.console.contains(QStringLiteral("WebEngineContext used before")) &&
                     !program.console.contains(QStringLiteral("Too late to register scheme")),
                 qPrintable(program.console));
    }

    // The tests choose Qt Quick's software renderer themselves; here the program chooses. Under the
    // virtual X server OpenGL is Mesa's software rasterizer, through which the window would compose
    // every page frame: the program draws pages without it, unless the user chose a renderer.
    void pagesDrawnWithoutASoftwareOpenGl_data() {
        QTest::addColumn<QString>("rhiBackend");
        QTest::addColumn<QString>("drawnWith");
        QTest::newRow("renderer left to the program") << QString() << QStringLiteral("software");
        QTest::newRow("the user chose OpenGL") << QStringLiteral("opengl") << QStringLiteral("OpenGL");
    }
    void pagesDrawnWithoutASoftwareOpenGl() {
        QFETCH(QString, rhiBackend);
        QFETCH(QString, drawnWith);
        Program program({}, {{QStringLiteral("QT_QUICK_BACKEND"), QString()},
                             {QStringLiteral("QSG_RHI_BACKEND"), rhiBackend}});
        const QString window = program.window();
        QVERIFY(!window.isEmpty());
        QVERIFY(program.said(QStringLiteral("Tray init")));
        testwait::pause(1500);
        openFirstPuzzleGame(window);
        QVERIFY2(program.said(QStringLiteral("[WebView] Load stop: file://")), qPrintable(program.console));
        const QRegularExpressionMatch renderer =
            QRegularExpression(QStringLiteral("\\[WebEngine\\] OpenGL renderer: ([^\\n(]+)"))
                .match(program.console);
        QVERIFY2(renderer.hasMatch(), qPrintable(program.console));
        QVERIFY2(isSoftwareRenderer(renderer.captured(1)), qPrintable(renderer.captured(1)));
        QVERIFY2(program.console.contains(QStringLiteral("[WebEngine] Game pages drawn with ") + drawnWith),
                 qPrintable(program.console));
    }

    // Started with a save file: the import is offered with no engine loaded; once imported, the
    // engine loads ahead of the game the user goes on to open, and the game plays.
    void saveFileLaunchThenGame() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Saved Game.mox"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(encryptData(QStringLiteral("{\"theme\":\"dark\"}")).toUtf8());
        out.close();
        Program program({file});
        const QString window = program.window();
        QVERIFY(!window.isEmpty());
        QVERIFY2(program.said(QStringLiteral("[MOX] Asking to import")), qPrintable(program.console));
        const QStringList asking = mappedEngineOrDriver(program.pid());
        QVERIFY2(asking.isEmpty(), qPrintable(asking.join(u'\n')));
        // "导入", right of the centre of the 1280x720 window.
        xdotool({"mousemove", "--window", window, "722", "428", "click", "1"});
        QVERIFY2(program.said(QStringLiteral("[WebEngine] Warming for")), qPrintable(program.console));
        testwait::pause(1000);
        openFirstPuzzleGame(window);
        QVERIFY2(program.said(QStringLiteral("[WebView] Load stop: file://")), qPrintable(program.console));
    }
};

QTEST_GUILESS_MAIN(TestEngineOnDemand)
#include "test_engine_on_demand.moc"
