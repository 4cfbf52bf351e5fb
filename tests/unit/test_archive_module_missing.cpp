// The archives of the player's own games when the archive module is missing or cannot be loaded
// (a broken installation): this test is built into a folder of its own, whose data/ holds no
// module, and so it meets the program's own loader as such an installation would. Archives are
// refused with the sentence that says which part is missing, nothing is written, and isArchive
// still answers from the file's bytes, without trying the module for what is no archive.
#include "owngames/game_files.h"
#include "shell/app_locale.h"
#include "support/archive_maker.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace owngames;
namespace am = archive_maker;

namespace {

QString modulePath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/libgamearchives.so");
}

} // namespace

class TestArchiveModuleMissing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QFile::remove(modulePath());
        m_archive = m_dir.filePath(QStringLiteral("game.zip"));
        QVERIFY(am::write(m_archive, {am::file("index.html", "<title>Game</title>")}, {"zip"}));
        m_page = m_dir.filePath(QStringLiteral("index.html"));
        QFile page(m_page);
        QVERIFY(page.open(QIODevice::WriteOnly) && page.write("<title>Game</title>") > 0);
    }
    void cleanupTestCase() { QFile::remove(modulePath()); }

    void refusedWithItsSentence_data() {
        QTest::addColumn<QByteArray>("moduleFile");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("damaged") << QByteArray("this is not a shared library");
    }
    void refusedWithItsSentence() {
        QFETCH(QByteArray, moduleFile);
        if (!moduleFile.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(modulePath()).path()));
            QFile module(modulePath());
            QVERIFY(module.open(QIODevice::WriteOnly) && module.write(moduleFile) == moduleFile.size());
        }
        // What is no archive by its bytes is answered without looking for the module.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("archive module")));
        QVERIFY(!isArchive(m_page));
        QVERIFY(!isArchive(m_dir.path()));

        // An archive is one still, so that the caller goes on and hears why it cannot be unpacked.
        const QRegularExpression warning(
            QStringLiteral("^Archive error: the archive module cannot be loaded: "));
        QTest::ignoreMessage(QtWarningMsg, warning);
        QVERIFY(isArchive(m_archive));

        const QString games = m_dir.filePath(QStringLiteral("games"));
        const QString target = games + QStringLiteral("/g1");
        FilesProgress progress;
        QTest::ignoreMessage(QtWarningMsg, warning);
        const FilesResult result = unpackArchive(m_archive, target, {}, &progress);
        QCOMPARE(result.refusal, FilesRefusal::Unsupported);
        QVERIFY(result.fromArchive);
        QVERIFY(result.pages.isEmpty());
        AppLocale::currentLanguage = QStringLiteral("en");
        QCOMPARE(refusalText(result),
                 QStringLiteral("Archives cannot be unpacked: the program's part “libgamearchives.so” is "
                                "missing or cannot be loaded; reinstall Mosslight, or choose the unpacked "
                                "folder instead."));
        AppLocale::currentLanguage = QStringLiteral("zh");
        QCOMPARE(refusalText(result),
                 QStringLiteral("程序的组件“libgamearchives.so”缺失或无法加载，无法解压压缩包；请重新安装 "
                                "Mosslight，或改选解压后的文件夹。"));
        // Nothing written: neither the game's folder nor the folder above it.
        QVERIFY(!QFileInfo::exists(games));
    }

private:
    QTemporaryDir m_dir;
    QString m_archive;
    QString m_page;
};

QTEST_GUILESS_MAIN(TestArchiveModuleMissing)
#include "test_archive_module_missing.moc"
