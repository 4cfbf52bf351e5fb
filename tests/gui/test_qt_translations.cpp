// Qt's own texts follow the interface language: its file dialog in Chinese with "中文" and in
// English again after a switch back.

#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "shell/qt_translations.h"
#include "support/test_app.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// Looks the label up by the object name Qt's widget-based file dialog gives it. If there is no
// such label it returns an empty string, so the check fails on its text instead of dereferencing
// null.
QString fileNameLabel(QFileDialog& dialog) {
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    return label ? label->text() : QString();
}
QString cancelText(QFileDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPushButton* cancel = buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
    return cancel ? cancel->text() : QString();
}
} // namespace

// Checks useQtTranslations directly on a file dialog, then through a running program whose
// language setting changes.
class TestQtTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileDialogFollowsTheLanguage() {
        QVERIFY(useQtTranslations(QStringLiteral("zh")));
        {
            QFileDialog dialog(nullptr, QString(), QDir::tempPath());
            // A native dialog has none of the child widgets the two helpers search for.
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            QVERIFY2(fileNameLabel(dialog).contains(QStringLiteral("文件名")),
                     qPrintable(fileNameLabel(dialog)));
            QVERIFY2(cancelText(dialog).contains(QStringLiteral("取消")), qPrintable(cancelText(dialog)));
        }
        QVERIFY(useQtTranslations(QStringLiteral("en")));
        QFileDialog dialog(nullptr, QString(), QDir::tempPath());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Qt's label marks its shortcut letter with an ampersand, as in "File &name:", which would
        // break the match on "File name".
        QVERIFY2(fileNameLabel(dialog).remove(u'&').contains(QStringLiteral("File name")),
                 qPrintable(fileNameLabel(dialog)));
    }

    // The program takes Qt's texts in its own language once it is up, and follows a switch.
    void theProgramFollowsItsLanguage() {
        // Starting from English means the Chinese text below can only come from the program's own
        // start.
        useQtTranslations(QStringLiteral("en"));
        TestApp app;
        // The language has to be stored before start() for the program to come up in it.
        QVERIFY(app.store->setString(QStringLiteral("appLanguage"), QStringLiteral("zh")));
        app.start();
        // A lambda, so that QTRY_COMPARE translates afresh at each try while the switch is still
        // pending.
        const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
        QTRY_COMPARE(cancel(), QStringLiteral("取消"));
        app.state->appLanguage = QStringLiteral("en");
        AppLocale::currentLanguage = QStringLiteral("en");
        app.state->setState();
        QTRY_COMPARE(cancel(), QStringLiteral("Cancel"));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "test_qt_translations.moc"
