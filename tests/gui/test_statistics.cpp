// The statistics after an hour of varied play run through the real program: several games on two
// days and an older one, inputs, a pause, a stretch in the background. They show exactly the time
// that was play, in the totals, the bars, the year, the ranking and the categories.

#include "common/alert_dialog.h"
#include "history/history_charts.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "support/test_app.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <qpa/qwindowsysteminterface.h>

namespace {

// The test clock is advanced in milliseconds, so one minute is 60,000.
constexpr qint64 kMin = 60 * 1000;

// Feeds a state change in through Qt's platform layer, as the window system would. Delivery is
// synchronous, and the final true forwards the state even if it equals the current one, as it may
// when init() asks for an active application.
void applicationState(Qt::ApplicationState state) {
    QWindowSystemInterface::handleApplicationStateChanged<QWindowSystemInterface::SynchronousDelivery>(state,
                                                                                                       true);
    QTRY_COMPARE(QGuiApplication::applicationState(), state);
}

} // namespace

// Each test gets its own program, and time passes in it only as far as the test moves the clock,
// so the expected minutes are exact.
class TestStatistics : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> m_app;
    TestApp& app() { return *m_app; }

    void open(const char* id) {
        // The result of findGameById() is dereferenced unchecked, so the id must be in the
        // catalogue.
        app().state->openGame(*findGameById(QString::fromLatin1(id)));
        QTRY_VERIFY(app().state->isPlaying);
    }
    void close() {
        app().state->handleBack();
        QTRY_VERIFY(!app().state->isPlaying);
    }
    // Minutes of play with the player at the keys.
    void play(int minutes) {
        // The clock moves before the key press, so each minute ends with an input. One big jump
        // would look like an absent player, for whom only the first five minutes count, as the
        // second session below shows.
        for (int i = 0; i < minutes; ++i) {
            app().clock.advanceMs(kMin);
            QTest::keyClick(app().window, Qt::Key_Shift);
        }
    }
    void pause(bool on) {
        // The flag is written directly, so setState() must follow to announce the change.
        app().state->isGamePaused = on;
        app().state->setState();
    }
    AlertDialog* waitForStatistics() {
        AlertDialog* dialog = nullptr;
        // QTRY_VERIFY leaves its function with a bare return when it times out, which a function
        // returning a pointer cannot do. The void lambda takes that return, and the caller may
        // then receive null or a hidden dialog.
        [&] {
            QTRY_VERIFY((dialog = app().find<AlertDialog>(QStringLiteral("statisticsDialog"))) &&
                        dialog->isVisible());
        }();
        return dialog;
    }
    // A missing label gives a text that names it, so the comparison fails readably instead of
    // dereferencing null.
    static QString text(QWidget* dialog, const QString& name) {
        auto* label = dialog->findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
    }

private Q_SLOTS:
    void init() {
        // The application state belongs to the process and outlives a test's program, so it is
        // reset before the new one is built.
        applicationState(Qt::ApplicationActive);
        m_app = std::make_unique<TestApp>();
        app().start();
        // The expected figures such as "30 min" are English.
        app().state->appLanguage = QStringLiteral("en");
        app().state->initLanguage();
        app().state->setState();
    }
    void cleanup() {
        // The program goes first, then the language, which is static and would otherwise carry
        // over into the next test.
        m_app.reset();
        AppLocale::currentLanguage = QStringLiteral("zh");
    }

    // The sessions run in date order and add up to 10 + 20 + 30 = 60 minutes.
    void anHourOfVariedPlayShowsAsItWas() {
        // Two weeks before: 10 minutes.
        app().clock.set(QDateTime(QDate(2024, 5, 8), QTime(18, 0)));
        open("game_3");
        play(10);
        close();
        // Yesterday (Tuesday): 20 minutes, then the game left alone for an hour: 5 more count.
        app().clock.set(QDateTime(QDate(2024, 5, 21), QTime(20, 0)));
        open("game_40");
        play(15);
        app().clock.advanceMs(60 * kMin);
        close();
        // Today (Wednesday): 20 minutes with a pause between, then 10 with a stretch in the tray.
        app().clock.set(QDateTime(QDate(2024, 5, 22), QTime(9, 0)));
        open("game_3");
        play(10);
        pause(true);
        // Of the 25 minutes this session lasts, the 5 paused ones are left out, which gives 20.
        app().clock.advanceMs(5 * kMin);
        pause(false);
        play(10);
        close();
        open("game_40");
        play(5);
        // The 15 minutes in the background count nothing, not even the five allowed after a last
        // input, so this session gives 5 + 5 = 10.
        applicationState(Qt::ApplicationInactive);
        app().clock.advanceMs(15 * kMin);
        applicationState(Qt::ApplicationActive);
        play(5);
        close();

        app().find<QToolButton>(QStringLiteral("statisticsButton"))->click();
        AlertDialog* dialog = waitForStatistics();
        QCOMPARE(text(dialog, "statsToday"), QStringLiteral("30 min"));
        // Yesterday's 20 and today's 30; May 8th lies outside the week.
        QCOMPARE(text(dialog, "statsWeek"), QStringLiteral("50 min"));
        QCOMPARE(text(dialog, "statsAll"), QStringLiteral("1 h 0 min"));
        auto* bars = dialog->findChild<DayBarsChart*>(QStringLiteral("statsDays"));
        QCOMPARE(bars->values().size(), qsizetype(30));
        // Values are seconds per day with today last: index 29 is May 22nd, and May 8th, 14 days
        // earlier, is 29 - 14 = 15.
        QCOMPARE(bars->values().at(29), qint64(30 * 60));
        QCOMPARE(bars->values().at(28), qint64(20 * 60));
        QCOMPARE(bars->values().at(15), qint64(10 * 60)); // May 8th
        // 30 days less the 3 played ones: no time may land on another day.
        QCOMPARE(std::count(bars->values().begin(), bars->values().end(), qint64(0)), qsizetype(27));
        QVERIFY(!bars->barRect(29).isEmpty() && bars->barRect(27).isEmpty());
        auto* year = dialog->findChild<YearHeatMap*>(QStringLiteral("statsYearMap"));
        // QDate counts Monday as 1.
        QCOMPARE(year->firstDay().dayOfWeek(), 1);
        QCOMPARE(year->values().last(), qint64(30 * 60));
        // Today is the longest day and gets level 4, May 20th had no play and gets 0. For
        // yesterday's 20 minutes just a level above 0 is required.
        QCOMPARE(year->levelOf(int(year->values().size()) - 1), 4);
        QCOMPARE(year->levelOf(int(year->values().size()) - 3), 0);
        QVERIFY(year->levelOf(int(year->values().size()) - 2) > 0);
        // Both games have 30 minutes, so the two rows read the same in either order.
        QCOMPARE(text(dialog, "statsTop0Time"), QStringLiteral("30 min")); // game_40: 20 + 10
        QCOMPARE(text(dialog, "statsTop1Time"), QStringLiteral("30 min")); // game_3: 10 + 20
        QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("statsTop2")));
        const QString category40 = findGameById("game_40")->category;
        const QString category3 = findGameById("game_3")->category;
        // The categories come from the catalogue. If the two games share one, its row holds the
        // sum of 60 minutes.
        if (category40 != category3) {
            QCOMPARE(text(dialog, QStringLiteral("statsCategory_%1Time").arg(category40)),
                     QStringLiteral("30 min"));
            QCOMPARE(text(dialog, QStringLiteral("statsCategory_%1Time").arg(category3)),
                     QStringLiteral("30 min"));
        } else {
            QCOMPARE(text(dialog, QStringLiteral("statsCategory_%1Time").arg(category40)),
                     QStringLiteral("1 h 0 min"));
        }
    }

    // Also from the settings' "其他" box; with nothing played it says so.
    void fromTheSettingsWithNothingPlayed() {
        app().state->showSettingsDialog();
        QPushButton* row = nullptr;
        // The lookup is repeated on every poll, because the row does not exist until the dialog is
        // built.
        QTRY_VERIFY((row = app().find<QPushButton>(QStringLiteral("settingsStatistics"))) &&
                    row->isVisible());
        row->click();
        AlertDialog* dialog = waitForStatistics();
        QCOMPARE(text(dialog, "statsAll"), QStringLiteral("0 s"));
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("statsNothing")));
    }

    // At every window size, opened there or resized while open, the figures end above the close
    // button, which stays inside the window.
    void theCloseButtonStaysBelowTheFiguresAtEverySize_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("resizedWhileOpen");
        // Three sizes, each opened directly and reached by resizing, make six rows.
        for (const QSize size : {QSize(1280, 720), QSize(640, 480), QSize(400, 300)}) {
            const QByteArray name =
                QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
            QTest::newRow(name + " opened") << size << false;
            QTest::newRow(name + " resized") << size << true;
        }
    }
    void theCloseButtonStaysBelowTheFiguresAtEverySize() {
        QFETCH(QSize, size);
        QFETCH(bool, resizedWhileOpen);
        // Entries put straight into the history give the dialog figures to lay out, without
        // playing any game.
        app().state->playHistory.add({"game_40", 1714550000, 1714553600, 3000});
        app().state->playHistory.add({"game_3", 1714560000, 1714560900, 800});
        QWidget* window = app().window;
        // The starting size is larger than every tested one, so the resized rows always shrink an
        // open dialog.
        const QSize first = resizedWhileOpen ? QSize(1600, 1000) : size;
        window->resize(first);
        QTRY_COMPARE(window->size(), first);
        app().state->showStatisticsDialog();
        AlertDialog* dialog = waitForStatistics();
        if (resizedWhileOpen) {
            window->resize(size);
            QTRY_COMPARE(window->size(), size);
        }
        // The dialog takes the window's full size, so lying inside the dialog's rectangle below
        // also means lying inside the window.
        QTRY_COMPARE(dialog->size(), size);
        // Lets the event loop finish pending layout work before positions are measured.
        QTest::qWait(50);
        auto* scroll = dialog->findChild<QWidget*>(QStringLiteral("statisticsScroll"));
        auto* close = dialog->findChild<QPushButton*>(QStringLiteral("statisticsClose"));
        QVERIFY(scroll && close && close->isVisible());
        // Both rectangles are mapped to the dialog, since positions relative to different parents
        // could not be compared.
        const QRect content(scroll->mapTo(dialog, QPoint(0, 0)), scroll->size());
        const QRect placed(close->mapTo(dialog, QPoint(0, 0)), close->size());
        // QRect::bottom() is top + height - 1: an area from 40 with height 100 ends at 139, and a
        // button starting at 140 passes.
        QVERIFY2(
            placed.top() >= content.bottom(),
            qPrintable(
                QStringLiteral("close at %1, figures end at %2").arg(placed.top()).arg(content.bottom())));
        QVERIFY(dialog->rect().contains(placed));
        // Keeps the button from being fitted in by squeezing the figures to almost nothing.
        QVERIFY(content.height() >= 60);
        close->click();
        QTRY_VERIFY(!app().find<AlertDialog>(QStringLiteral("statisticsDialog")));
    }
};

QTEST_MAIN(TestStatistics)
#include "test_statistics.moc"
