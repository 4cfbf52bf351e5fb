// The category dialog edits a pending copy of the home filter and writes it back only on confirm.

#include "catalog/category_dialog.h"
#include "shell/home_controller.h"
#include "support/test_app.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace {

CategoryDialog* openDialog(TestApp& app) {
    app.state->showCategoryDialog();
    CategoryDialog* dialog = app.find<CategoryDialog>(QStringLiteral("categoryDialog"));
    if (dialog && !QTest::qWaitForWindowExposed(dialog)) return nullptr;
    return dialog;
}

void click(QWidget* dialog, const char* name) {
    auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Open until the dialog has been dealt with and released.
bool isOpen(TestApp& app) {
    return app.find<CategoryDialog>(QStringLiteral("categoryDialog")) != nullptr;
}

} // namespace

class TestCategoryDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every way out but confirm leaves the filter alone, even after the mode was flipped (which
    // empties the pending selection).
    void leavingWithoutConfirmChangesNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("escape") << "escape";
        QTest::newRow("barrier") << "barrier";
    }
    void leavingWithoutConfirmChangesNothing() {
        QFETCH(QString, how);
        TestApp app;
        app.start();
        HomePageState& s = *app.state;
        s.isMultiCategoryMode = true;
        s.selectedCategories = TextSet{QStringLiteral("card"), QStringLiteral("shoot")};
        CategoryDialog* dialog = openDialog(app);
        QVERIFY(dialog);
        auto* mode = dialog->findChild<QPushButton*>(QStringLiteral("categoryModeButton"));
        QCOMPARE(mode->text(), QStringLiteral("单选"));
        QTest::mouseClick(mode, Qt::LeftButton);
        QCOMPARE(mode->text(), QStringLiteral("多选"));
        QVERIFY(!dialog->pendingMultiSelect());
        QVERIFY(dialog->pendingSelection().isEmpty());

        if (how == QLatin1String("cancel"))
            click(dialog, "categoryCancelButton");
        else if (how == QLatin1String("escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_VERIFY(!isOpen(app));
        QVERIFY(s.isMultiCategoryMode);
        QCOMPARE(s.selectedCategories, (TextSet{QStringLiteral("card"), QStringLiteral("shoot")}));
    }

    // "online_retro" is a sub-category: in single-select mode it picks the three retro collections,
    // in multi-select mode it matches no game's category.
    void onlineRetroSingleAndMulti_data() {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<int>("shown");
        QTest::newRow("single") << false << 3;
        QTest::newRow("multi") << true << 0;
    }
    void onlineRetroSingleAndMulti() {
        QFETCH(bool, multi);
        QFETCH(int, shown);
        TestApp app;
        app.start();
        HomePageState& s = *app.state;
        CategoryDialog* dialog = openDialog(app);
        QVERIFY(dialog);
        if (multi) click(dialog, "categoryModeButton");
        auto* row = dialog->findChild<CategoryRow*>(QStringLiteral("categoryRow_online_retro"));
        QVERIFY(row);
        QCOMPARE(row->accessibleName(), QStringLiteral("怀旧游戏合集"));
        // The last row lies below the fold of the list; scroll to it as a user would.
        dialog->findChild<QScrollArea*>(QStringLiteral("categoryList"))->ensureWidgetVisible(row);
        if (multi) {
            // The checkbox and the row both toggle the same selection.
            row->checkBox()->click();
            QCOMPARE(dialog->pendingSelection(), TextSet{QStringLiteral("online_retro")});
            QTest::mouseClick(row, Qt::LeftButton);
            QVERIFY(dialog->pendingSelection().isEmpty());
            QVERIFY(!row->checkBox()->isChecked());
        }
        QTest::mouseClick(row, Qt::LeftButton);
        click(dialog, "categoryConfirmButton");
        QTRY_VERIFY(!isOpen(app));
        QCOMPARE(s.isMultiCategoryMode, multi);
        QCOMPARE(s.filteredGames().size(), shown);
        if (multi)
            QCOMPARE(s.selectedCategories, TextSet{QStringLiteral("online_retro")});
        else
            QCOMPARE(s.currentCategory, QStringLiteral("online_retro"));
    }

    void resetEmptiesPendingAndStaysOpen() {
        TestApp app;
        app.start();
        HomePageState& s = *app.state;
        s.currentCategory = QStringLiteral("puzzle");
        CategoryDialog* dialog = openDialog(app);
        QVERIFY(dialog);
        QCOMPARE(dialog->findChildren<CategoryRow*>().size(), 12);
        click(dialog, "categoryResetButton");
        QVERIFY(isOpen(app));
        QCOMPARE(dialog->pendingCategory(), QString());
        QVERIFY(!dialog->pendingMultiSelect());
        // Keyboard: Enter on a focused row picks it, then confirm.
        auto* row = dialog->findChild<CategoryRow*>(QStringLiteral("categoryRow_card"));
        row->setFocus();
        QTest::keyClick(row, Qt::Key_Return);
        QCOMPARE(dialog->pendingCategory(), QStringLiteral("card"));
        QCOMPARE(s.currentCategory, QStringLiteral("puzzle"));
        click(dialog, "categoryConfirmButton");
        QTRY_COMPARE(s.currentCategory, QStringLiteral("card"));
    }
};

QTEST_MAIN(TestCategoryDialog)
#include "test_category_dialog.moc"
