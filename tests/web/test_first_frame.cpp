// What the real program has loaded when its window first paints: the home needs none of the web
// engine, a GL driver, the sound stack, the network stack, the game controllers or the archives'
// libarchive, and each of them would hold the first frame back. The loader's own trace (LD_DEBUG=files) and
// the program's console share one stream, so the libraries named before the program says it painted are the
// ones loaded before the frame.

#include "support/event_wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kFirstFrame = QStringLiteral("[Startup] First frame painted");

// Qt WebEngine, Mesa's driver, Qt Multimedia with the sound server's client and its codecs, Qt
// Network with Kerberos, GSSAPI and proxy lookup, SDL, libarchive and the archive module.
const QRegularExpression kNotForTheFirstFrame(
    QStringLiteral("libQt6WebEngine|_dri\\.so|libgallium|libGLX_mesa|libEGL_mesa|libQt6Multimedia|libpulse|"
                   "libsndfile|libFLAC|"
                   "libvorbis|libopus|libmpg123|libQt6Network|libgssapi|libkrb5|libproxy|libSDL2|"
                   "libarchive\\.so|libgamearchives"));

// The libraries the loader opened in `trace`, in order.
QStringList loadedIn(const QString& trace) {
    static const QRegularExpression opened(QStringLiteral("^\\s*\\d+:\\s+file=(\\S+)\\s"),
                                           QRegularExpression::MultilineOption);
    QStringList files;
    for (auto it = opened.globalMatch(trace); it.hasNext();)
        files.append(it.next().captured(1));
    return files;
}

} // namespace

class TestFirstFrame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstFrameLoadsOnlyWhatTheHomeNeeds() {
        QTemporaryDir dir;
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("xdg")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("mosslight.startup.debug=true"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mosslight")));
        QString console;
        // Until the click sound's stack has come in after the frame (the loader names the module
        // before the libraries it needs).
        const auto soundStackAfter = [&](qsizetype frame) {
            return loadedIn(console.mid(frame)).join(u' ').contains(QStringLiteral("libQt6Multimedia"));
        };
        const bool soundLoaded = testwait::until(
            [&] {
                console += QString::fromLocal8Bit(program.readAll());
                const qsizetype frame = console.indexOf(kFirstFrame);
                return (frame >= 0 && soundStackAfter(frame)) || program.state() == QProcess::NotRunning;
            },
            60000);
        program.kill();
        program.waitForFinished();
        const qsizetype frame = console.indexOf(kFirstFrame);
        QVERIFY2(frame >= 0, qPrintable(console.right(4000)));

        QStringList early;
        for (const QString& file : loadedIn(console.left(frame)))
            if (file.contains(kNotForTheFirstFrame)) early.append(file);
        early.removeDuplicates();
        QVERIFY2(early.isEmpty(), qPrintable(early.join(u'\n')));

        // The click sound is still made ready at start-up: its stack loads right after the frame.
        QVERIFY2(soundLoaded && soundStackAfter(frame), qPrintable(console.right(4000)));
    }
};

QTEST_GUILESS_MAIN(TestFirstFrame)
#include "test_first_frame.moc"
