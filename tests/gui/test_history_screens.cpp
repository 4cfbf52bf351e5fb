// The game page and the statistics on the window sizes and themes the player uses: the dialog lies
// inside the window, its content scrolls when the window is small, and the texts are those of the
// interface language. With MOSSLIGHT_SCREENSHOT_DIR set, each screen is also saved there as a PNG.

#include "common/alert_dialog.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "support/test_app.h"

#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// Each data row builds its own TestApp, seeds it with play data, opens one dialog and checks its
// frame, scroll range and title. The order matters: the stored flags and the clock are set before
// start(), the language and the window size before the dialog opens.
class TestHistoryScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void screensFitTheWindow_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QSize>("size");
        // Two screens, two languages, two themes and two sizes make 16 rows, named like "gamePage
        // zh dark 400x300".
        for (const char* screen : {"gamePage", "statistics"})
            for (const char* language : {"zh", "en"})
                for (const char* theme : {"default", "dark"})
                    for (const QSize size : {QSize(1280, 720), QSize(400, 300)})
                        QTest::addRow("%s %s %s %dx%d", screen, language, theme, size.width(), size.height())
                            << screen << language << theme << size;
    }
    void screensFitTheWindow() {
        QFETCH(QString, screen);
        QFETCH(QString, language);
        QFETCH(QString, theme);
        QFETCH(QSize, size);
        TestApp app;
        // No question about the small window.
        app.store->setBool(QStringLiteral("has_asked_watch_mode"), true);
        app.store->setBool(QStringLiteral("has_asked_round_screen"), true);
        app.clock.set(QDateTime(QDate(2026, 12, 30), QTime(21, 0)));
        app.start();
        HomePageState& s = *app.state;
        s.appLanguage = language;
        s.initLanguage();
        s.theme = theme;
        s.setState();
        app.window->resize(size);
        // A resize may take effect late, so the size is awaited before the dialog is laid out in
        // it.
        QTRY_COMPARE(app.window->size(), size);
        // Some weeks of play over a few games.
        const QStringList games{"game_40", "game_3", "game_7", "game_12", "game_55"};
        // Steps of 3 give 67 sessions, the oldest 198 days back. As 3 and 5 share no factor, the
        // index reaches all five games: 0, 3, 1, 4, 2 and round again.
        for (int day = 0; day < 200; day += 3) {
            const qint64 start =
                QDateTime(QDate(2026, 12, 30).addDays(-day), QTime(19, 0)).toSecsSinceEpoch();
            const QString& id = games[day % games.size()];
            // The last number lies between 600 and 2999, below the 3600 seconds from start to end;
            // day 3 gives 600 + 291 = 891.
            s.playHistory.add({id, start, start + 3600, 600 + (day * 97) % 2400});
        }
        s.changeLocalStorageCache() = Json{{"game_40", {{"level", "12"}, {"coins", "4200"}}}};
        s.setGameNote("game_40", language == "zh" ? "第三关的机关要先打开左边的门"
                                                  : "Level 3: open the left door first");
        const QString name = screen == "gamePage" ? "gamePageDialog" : "statisticsDialog";
        if (screen == "gamePage")
            s.showGamePage("game_40");
        else
            s.showStatisticsDialog();
        AlertDialog* dialog = nullptr;
        // The lookup is inside the awaited expression, so it is repeated until the dialog exists;
        // isVisible() is reached only with a dialog found.
        QTRY_VERIFY((dialog = app.find<AlertDialog>(name)) && dialog->isVisible());
        QTest::qWait(50); // the fade-in (off in tests) and layout settle
        auto* card = dialog->findChild<QWidget*>(QStringLiteral("alertCard"));
        const QWidget* frame = card ? card : dialog;
        const QRect inWindow(frame->mapTo(app.window, QPoint(0, 0)), frame->size());
        QVERIFY2(
            app.window->rect().contains(inWindow),
            qPrintable(QStringLiteral("%1 %2x%3").arg(name).arg(inWindow.width()).arg(inWindow.height())));
        auto* scroll = dialog->findChild<QScrollArea*>();
        QVERIFY(scroll);
        // A maximum above 0 means the content is taller than its viewport. At 720 high it may fit,
        // so nothing is asked there.
        if (size.height() < 400) QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        auto* title = dialog->findChild<QLabel*>(QStringLiteral("alertTitle"));
        QCOMPARE(title->text(), AppLocale::t(screen == "gamePage" ? "gameMore" : "statsTitle"));
        const QString folder = qEnvironmentVariable("MOSSLIGHT_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            // The first arg() call fills three places at once, the next two the size, as in
            // gamePage-zh-dark-400x300.png. A picture that can't be written fails the row.
            QVERIFY(app.window->grab().save(QDir(folder).filePath(QStringLiteral("%1-%2-%3-%4x%5.png")
                                                                      .arg(screen, language, theme)
                                                                      .arg(size.width())
                                                                      .arg(size.height()))));
        }
        // The language is static and outlives this TestApp, so it is put back for the next row.
        AppLocale::currentLanguage = QStringLiteral("zh");
    }
};

QTEST_MAIN(TestHistoryScreens)
#include "test_history_screens.moc"
