/*
 * Starts the program with the path of a save file and checks what the player is asked and told.
 * Each test writes its file into a temporary folder, hands the path to TestApp through its options
 * and calls start(), then polls the widgets, because the question and the notices appear later. A
 * file that passes the first checks leads to a question, and the import runs once its confirm
 * button is clicked. A file that fails them leads straight to a notice.
 */
#include "savedata/save_codec.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "support/shown_texts.h"
#include "support/test_app.h"

#include "common/alert_dialog.h"
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A missing or hidden notice reads as an empty string, so callers can poll this until the expected
// text is on screen.
QString noticeText(const TestApp& app) {
    auto* notice = app.find<QLabel>("notice");
    return notice && notice->isVisible() ? notice->text() : QString();
}

// The QFile closes when it goes out of scope, so the bytes are written out before the program is
// started on the path.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// The import of a save file the program was started with.
class TestLaunchImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The language is static and outlives each TestApp. Without this reset, the English test would
    // leave "en" behind for tests that compare Chinese texts.
    void cleanup() { AppLocale::currentLanguage = "zh"; }

    void asksThenImports() {
        QTemporaryDir dir;
        const QString file = dir.filePath("Game Data.MOX");
        writeFile(file, encryptData(R"({"theme":"dark","favorites":["4"]})").toUtf8());
        TestApp app(TestApp::Options{file});
        app.start();
        QPushButton* yes = nullptr;
        // The lookup is repeated on every poll, so the pointer is fresh once the dialog has been
        // built.
        QTRY_VERIFY((yes = app.find<QPushButton>("moxImportDialogConfirm")) && yes->isVisible());
        QCOMPARE(app.find<AlertDialog>("moxImportDialog")->findChild<QLabel*>("alertTitle")->text(),
                 QString("导入存档"));
        QCOMPARE(yes->text(), QString("导入"));
        yes->click();
        QTRY_COMPARE(noticeText(app), QString("存档导入成功，部分设置将在重启后生效"));
        QCOMPARE(app.state->theme, QString("dark"));
        QCOMPARE(app.store->getStringList("favorites"), std::optional<QStringList>(QStringList{"4"}));
    }

    void refusesBeforeAsking_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("notice");
        QTest::newRow("damaged") << QByteArray("MOX2|ffffffff|=03e") << "存档文件已损坏或格式错误";
        QTest::newRow("empty") << QByteArray("\n") << "存档文件内容为空";
        // Empty content means that no file is written at all, which is why the "empty" row above
        // holds a newline instead.
        QTest::newRow("missing") << QByteArray() << "存档文件不存在";
        // The byte C3 opens a two-byte UTF-8 sequence, and "(" cannot continue it.
        QTest::newRow("not UTF-8") << QByteArray("MOX0|\xc3(") << AppLocale::t("moxImportFailed");
    }

    void refusesBeforeAsking() {
        QFETCH(QByteArray, content);
        QFETCH(QString, notice);
        QTemporaryDir dir;
        const QString file = dir.filePath("x.mox");
        if (!content.isEmpty()) writeFile(file, content);
        TestApp app(TestApp::Options{file});
        app.start();
        QTRY_COMPARE(noticeText(app), notice);
        // Checked after the notice has arrived: right after start() the dialog could be absent
        // merely because nothing had run yet.
        QVERIFY(!app.find<AlertDialog>("moxImportDialog"));
    }

    // Started in English, the question and the notice after it are English.
    void asksInEnglish() {
        QTemporaryDir dir;
        const QString file = dir.filePath("x.mox");
        writeFile(file, "MOX0|[]");
        TestApp app(TestApp::Options{file});
        // The store is usable before start(), so the language is already saved when the program
        // starts.
        app.store->setString("appLanguage", "en");
        app.start();
        QPushButton* yes = nullptr;
        QTRY_VERIFY((yes = app.find<QPushButton>("moxImportDialogConfirm")) && yes->isVisible());
        auto* question = app.find<AlertDialog>("moxImportDialog");
        QCOMPARE(question->findChild<QLabel*>("alertTitle")->text(), QString("Import Save File"));
        QCOMPARE(notEnglish(question), QStringList());
        yes->click();
        QTRY_COMPARE(noticeText(app), QString("The save data is not valid"));
    }

    void invalidDocumentIsReportedAfterTheQuestion() {
        QTemporaryDir dir;
        const QString file = dir.filePath("x.mox");
        // This content gets as far as the question, but its document is an array rather than an
        // object like the one imported above, so the failure shows only after confirming.
        writeFile(file, "MOX0|[]");
        TestApp app(TestApp::Options{file});
        app.start();
        QPushButton* yes = nullptr;
        QTRY_VERIFY((yes = app.find<QPushButton>("moxImportDialogConfirm")) && yes->isVisible());
        yes->click();
        QTRY_COMPARE(noticeText(app), QString("存档数据格式无效"));
    }
};

QTEST_MAIN(TestLaunchImport)
#include "test_launch_import.moc"
