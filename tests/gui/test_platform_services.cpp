// The real Qt implementations behind the platform seams, run for real: the file chooser's dialogs
// answered as a user answers them, the tray menu's items reaching the listeners, the window's close
// request handed to the listeners.

#include "platform/qt_file_chooser.h"
#include "platform/qt_tray_service.h"
#include "platform/qt_window_manager.h"
#include "support/event_wait.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

QFileDialog* shownFileDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

// Runs `pick` and keeps its answer once it arrives.
struct Pending {
    std::optional<std::optional<QString>> answer;
    QCoro::Task<> task;
};

template <class Pick> std::unique_ptr<Pending> start(Pick pick) {
    auto pending = std::make_unique<Pending>();
    pending->task = [](Pending* p, Pick pick) -> QCoro::Task<> { p->answer = co_await pick(); }(pending.get(),
                                                                                                pick);
    return pending;
}

class Listener : public TrayListener, public WindowListener {
public:
    void onTrayMenuItemClick(int id) override { clicked << id; }
    void onWindowClose() override { ++closeRequests; }
    QList<int> clicked;
    int closeRequests = 0;
};

} // namespace

class TestPlatformServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fileChooserAnswersWhatTheUserChose_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("accept");
        QTest::newRow("open an existing file") << false << "picture.png"
                                               << "picture.png" << true;
        QTest::newRow("save under a new name") << true << "export.mox"
                                               << "export.mox" << true;
        QTest::newRow("save keeps the type's extension") << true << "bare"
                                                         << "bare.mox" << true;
        QTest::newRow("open cancelled") << false << "picture.png"
                                        << "" << false;
        QTest::newRow("save cancelled") << true << "export.mox"
                                        << "" << false;
    }

    void fileChooserAnswersWhatTheUserChose() {
        QFETCH(bool, save);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(bool, accept);
        QTemporaryDir dir;
        QFile existing(dir.filePath(QStringLiteral("picture.png")));
        QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("png") == 3);
        existing.close();

        QWidget parent;
        parent.show();
        QtFileChooser chooser;
        auto pending = start([&]() {
            return save ? chooser.pickSaveFile(&parent, QStringLiteral("保存数据存档"),
                                               QStringLiteral("game_data_1.mox"),
                                               {QStringLiteral("Mosslight save (*.mox)")})
                        : chooser.pickOpenFile(&parent, QStringLiteral("选择背景图片"),
                                               {QStringLiteral("Images (*.png *.jpg)")});
        });
        QFileDialog* dialog = nullptr;
        WAIT_VERIFY((dialog = shownFileDialog()));
        QCOMPARE(dialog->windowTitle(), save ? QString("保存数据存档") : QString("选择背景图片"));
        QPointer<QFileDialog> guard(dialog);
        if (accept) {
            // Typed into the name field and confirmed with the dialog's button, as a user answers.
            const QString path = dir.filePath(typed);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->selectAll();
            name->setText(path); // typed or pasted: the dialog sees the text change
            // The dialog's button takes the typed name once the dialog has looked at it.
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QVERIFY(buttons);
            QPushButton* confirm =
                buttons->button(dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                : QDialogButtonBox::Open);
            QTRY_VERIFY(confirm && confirm->isEnabled());
            // From the event loop, as a user's click arrives: what the dialog then posts (its
            // answer, its own deletion) runs in the order the program would see.
            QTimer::singleShot(0, confirm, &QPushButton::click);
        } else {
            QTimer::singleShot(0, dialog, [dialog] { QTest::keyClick(dialog, Qt::Key_Escape); });
        }
        WAIT_VERIFY(pending->answer.has_value());
        if (expected.isEmpty())
            QVERIFY(!pending->answer->has_value());
        else
            QCOMPARE(pending->answer->value_or(QString()), dir.filePath(expected));
        // The dialog goes once it was answered.
        WAIT_VERIFY(!guard);
    }

    // The sync folder is chosen as a folder: typed into the real dialog and confirmed.
    void folderChooserAnswersTheFolder() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Sync")));
        QWidget parent;
        parent.show();
        QtFileChooser chooser;
        auto pending = start([&]() { return chooser.pickFolder(&parent, QStringLiteral("选择同步文件夹")); });
        QFileDialog* dialog = nullptr;
        WAIT_VERIFY((dialog = shownFileDialog()));
        QCOMPARE(dialog->windowTitle(), QString("选择同步文件夹"));
        QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
        QPointer<QFileDialog> guard(dialog);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->selectAll();
        name->setText(dir.filePath(QStringLiteral("Sync")));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        QPushButton* confirm = buttons->button(QDialogButtonBox::Open);
        QTRY_VERIFY(confirm && confirm->isEnabled());
        QTimer::singleShot(0, confirm, &QPushButton::click);
        WAIT_VERIFY(pending->answer.has_value());
        QCOMPARE(pending->answer->value_or(QString()), dir.filePath(QStringLiteral("Sync")));
        WAIT_VERIFY(!guard);
    }

    void trayMenuItemsReachTheListeners() {
        QtTrayService tray;
        Listener listener;
        tray.addListener(&listener);
        const QList<TrayMenuItem> items =
            tray.setContextMenu({{0, QStringLiteral("show"), QStringLiteral("显示窗口")},
                                 {0, QString(), QString(), true},
                                 {0, QStringLiteral("exit"), QStringLiteral("退出")}});
        QCOMPARE(items.size(), 3);
        QVERIFY(items[0].id != 0 && items[2].id != 0 && items[0].id != items[2].id);
        // The menu has no parent: it stands alone as the tray's pop-up.
        QMenu* menu = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* candidate = qobject_cast<QMenu*>(widget); candidate && candidate->actions().size() == 3)
                menu = candidate;
        QVERIFY(menu);
        QList<QAction*> actions;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) actions << action;
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[1]->text(), QString("退出"));
        actions[1]->trigger();
        actions[0]->trigger();
        QCOMPARE(listener.clicked, QList<int>({items[2].id, items[0].id}));
        tray.removeListener(&listener);
        actions[0]->trigger();
        QCOMPARE(listener.clicked.size(), 2);
    }

    // Asset paths are looked up under the folder the tray was given, then in the module's own copy.
    void trayIconsComeFromTheGivenAssetsFolder() {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("assets")));
        QImage mark(16, 16, QImage::Format_ARGB32);
        mark.fill(QColor(0xFF00C853));
        QVERIFY(mark.save(root.filePath(QStringLiteral("assets/mark.png"))));
        const QIcon found = QtTrayService::iconFor(QStringLiteral("assets/mark.png"), root.path());
        QVERIFY(!found.isNull());
        QCOMPARE(found.pixmap(16, 16).toImage().pixel(8, 8), QColor(0xFF00C853).rgba());
        QVERIFY(QtTrayService::iconFor(QStringLiteral("assets/mark.png")).isNull());
        QVERIFY(QtTrayService::iconFor(QStringLiteral("assets/mark.png"), QDir::tempPath()).isNull());
        // The program's icon is built into the module: found without the file.
        QVERIFY(!QtTrayService::iconFor(QStringLiteral("assets/app_icon.ico"), root.path()).isNull());
        QVERIFY(!QtTrayService::iconFor(root.filePath(QStringLiteral("assets/mark.png"))).isNull());
    }

    // Full screen and back, to the size the window had: maximized or not.
    void fullScreenAndBack() {
        QWidget window;
        QtWindowManager manager(&window);
        manager.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setGeometry(40, 50, 300, 200);
        const QRect before = window.geometry();
        manager.setFullScreen(true);
        QTRY_VERIFY(manager.isFullScreen());
        // The screen is the window's, with or without a window manager to size it.
        QTRY_COMPARE(window.geometry(), window.screen()->geometry());
        manager.setFullScreen(false);
        QTRY_VERIFY(!manager.isFullScreen());
        QVERIFY(!manager.isMaximized());
        QTRY_COMPARE(window.geometry(), before);
        manager.maximize();
        QTRY_VERIFY(manager.isMaximized());
        manager.setFullScreen(true);
        QTRY_VERIFY(manager.isFullScreen());
        manager.setFullScreen(false);
        QTRY_VERIFY(!manager.isFullScreen());
        QVERIFY(manager.isMaximized());
    }

    void windowCloseRequestGoesToTheListeners() {
        QWidget window;
        QtWindowManager manager(&window);
        Listener listener;
        manager.addListener(&listener);
        manager.show();
        QVERIFY(manager.isVisible());
        QVERIFY(!window.close());
        QCOMPARE(listener.closeRequests, 1);
        QVERIFY(window.isVisible());
        manager.hide();
        QVERIFY(!manager.isVisible());
    }
};

QTEST_MAIN(TestPlatformServices)
#include "test_platform_services.moc"
