/*
 * Drives the settings dialog inside a running application by finding widgets by object name and
 * clicking them. The checks compare three places that must agree or stay apart: the dialog's
 * working copy, the applied values in HomePageState, and the stored preferences. An edit first
 * lands in the working copy; saving carries it to the state and the store, and closing in another
 * way drops it. Both store writes and dialogs finish through the event loop, so the tests wait for
 * widgets to appear or vanish, and flush the store before they count finished saves. The interface
 * language is a process-wide static, so it is put back after each test.
 */
#include "catalog/game_catalog.h"
#include "settings/preferences_store.h"
#include "settings/settings_dialog.h"
#include "settings/settings_widgets.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "support/shown_texts.h"
#include "support/test_app.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <sqlite3.h>

namespace {

// Counts the settings saves that reach the database: every save writes "theme" exactly once, and
// triggers of the database itself record each write, whichever connection made it.
class SaveCounter {
public:
    // Opens a second connection to the file the application is using. The prefs table must already
    // exist, because SQLite refuses a trigger on an unknown table and nothing would be counted
    // then. Insert and update each need a trigger, since a key may be new or already stored.
    explicit SaveCounter(const QString& path) {
        sqlite3_open(path.toUtf8().constData(), &m_db);
        sqlite3_exec(m_db,
                     "CREATE TABLE test_writes (key TEXT);"
                     "CREATE TRIGGER test_count_insert AFTER INSERT ON prefs BEGIN "
                     "INSERT INTO test_writes VALUES (NEW.key); END;"
                     "CREATE TRIGGER test_count_update AFTER UPDATE ON prefs BEGIN "
                     "INSERT INTO test_writes VALUES (NEW.key); END;",
                     nullptr, nullptr, nullptr);
    }
    ~SaveCounter() { sqlite3_close(m_db); }
    // Counts only the rows for one key, because a save leaves a row for each key it writes: two
    // saves of many keys still give 2.
    int saves() const {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT COUNT(*) FROM test_writes WHERE key = 'theme'", -1, &statement,
                           nullptr);
        // Stays -1 when the query yields no row, so a failed read cannot pass for "no saves".
        int value = -1;
        if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
        // sqlite3_close() refuses to close a connection that still has an unfinalized statement,
        // so the statement is released on each call.
        sqlite3_finalize(statement);
        return value;
    }

private:
    // Owned by this object and separate from the store's own connection.
    sqlite3* m_db = nullptr;
};

// Writes a one-colour PNG and returns its full path. PNG is lossless and RGB32 carries no
// transparency, so a test can predict the colour the window paints from it.
QString writePicture(const QString& folder, const QString& name, QSize size, QColor color) {
    const QString path = QDir(folder).filePath(name);
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    image.save(path, "PNG");
    return path;
}

// What the window paints under its children: the background alone.
// The window's background alone, as its page frame paints it under the title bar and the body.
QImage backgroundOf(MainWindow* window) {
    QWidget* frame = window->pageFrame();
    QImage image(frame->size(), QImage::Format_ARGB32);
    // A new QImage holds arbitrary pixels. Starting from transparent, an area the frame does not
    // paint stays recognisable instead of showing leftovers.
    image.fill(Qt::transparent);
    // Leaving QWidget::DrawChildren out of the flags keeps the title bar, the body and an open
    // dialog out of the image.
    frame->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// Gives an empty string while the notice does not exist or is hidden, so a retried comparison can
// poll it before the notice appears and does not match the text of one that is already hidden.
QString noticeText(const TestApp& app) {
    auto* notice = app.find<QLabel>(QStringLiteral("notice"));
    return notice && notice->isVisible() ? notice->text() : QString();
}

} // namespace

// Qt Test runs init() before and cleanup() after each test, and once per row for tests that have a
// matching slot ending in _data. Every row therefore starts with a newly made application and a
// count of zero saves.
class TestSettingsDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> m_app;
    // Declared after m_app, so it is also destroyed first if both are still set when the test
    // object goes.
    std::unique_ptr<SaveCounter> m_saves;

    // Valid only between init() and cleanup(); outside them m_app is null.
    TestApp& app() { return *m_app; }

    // Polls until the named widget exists and is visible. QTRY_VERIFY leaves its function with a
    // bare return, which a function returning a pointer cannot contain, hence the inner lambda.
    // After a timeout the failure is recorded but the caller goes on, with a pointer that may be
    // null or may point to a hidden widget.
    template <class T = QWidget> T* waitFor(const QString& name) {
        T* widget = nullptr;
        [&] { QTRY_VERIFY((widget = app().find<T>(name)) && widget->isVisible()); }();
        return widget;
    }

    // Counts a widget as gone when it was destroyed or merely hidden, so it serves closed dialogs
    // as well as rows that are switched off. The name is looked up afresh on every poll, because a
    // pointer kept from before could dangle.
    void waitGone(const QString& name) {
        [&] { QTRY_VERIFY(!app().find<QWidget>(name) || !app().find<QWidget>(name)->isVisible()); }();
    }

    // Which dialog to wait for is decided by isWatchMode, so a test that wants the compact layout
    // has to set that field before calling this.
    SettingsDialog* openFromGear() {
        app().find<QToolButton>(QStringLiteral("settingsButton"))->click();
        auto* dialog =
            waitFor<SettingsDialog>(app().state->isWatchMode ? QStringLiteral("compactSettingsDialog")
                                                             : QStringLiteral("settingsDialog"));
        return dialog;
    }

    // Waits for the button first, so it can follow directly on a click that opens another dialog.
    // QAbstractButton covers push and tool buttons alike. QAbstractButton::click() needs no mouse
    // position, so rows scrolled out of view work too. The QVERIFY2 leaves only this helper; the
    // calling test carries on.
    void click(const QString& name) {
        auto* button = waitFor<QAbstractButton>(name);
        QVERIFY2(button, qPrintable(name));
        button->click();
    }

private Q_SLOTS:
    void init() {
        m_app = std::make_unique<TestApp>();
        app().start();
        // Comes after start(), since the counter needs the database file with its prefs table in
        // place.
        m_saves = std::make_unique<SaveCounter>(app().store->path());
    }
    void cleanup() {
        // The counter closes its connection to the application's database before the application
        // itself is taken down.
        m_saves.reset();
        m_app.reset();
        // The static outlives the application. Without this, a test that switched to English would
        // make the next one find English where it compares Chinese texts.
        AppLocale::currentLanguage = QStringLiteral("zh");
    }

    // Whatever closes the dialog without saving, the window and the store stay as they were.
    void closingWithoutSavingChangesNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("click beside") << "barrier";
        QTest::newRow("escape") << "escape";
    }
    void closingWithoutSavingChangesNothing() {
        QFETCH(QString, how);
        // Three edits are made and then abandoned in the way the row names. The background is
        // remembered as a whole, so a change in any part that its comparison covers is noticed.
        SettingsDialog* dialog = openFromGear();
        const Background before = app().state->getBackground();
        click(QStringLiteral("themeTile_dark"));
        click(QStringLiteral("settingsShowFps"));
        click(QStringLiteral("styleChip_frosted"));
        // Shows that the clicks did reach the dialog. Without this, the unchanged values checked
        // below would prove nothing.
        QCOMPARE(dialog->workingCopy().theme, QStringLiteral("dark"));
        // The home page keeps the applied settings while the dialog is open.
        QCOMPARE(app().state->theme, QStringLiteral("default"));
        QVERIFY(!app().find<QWidget>(QStringLiteral("fpsBadge"))->isVisible());

        if (how == QLatin1String("cancel")) {
            click(QStringLiteral("settingsCancel"));
        } else if (how == QLatin1String("barrier")) {
            // The dialog widget reaches beyond its card, so a point 5 pixels in from its lower
            // left corner lies beside the card.
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, dialog->height() - 5));
        } else {
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
        waitGone(QStringLiteral("settingsDialog"));
        QCOMPARE(app().state->theme, QStringLiteral("default"));
        QCOMPARE(app().state->getBackground(), before);
        QCOMPARE(app().state->iconFrameStyle, QStringLiteral("plain"));
        QVERIFY(!app().find<QWidget>(QStringLiteral("fpsBadge"))->isVisible());
        // A save would be queued, so a count of 0 means something only after the queue has been
        // written out.
        QVERIFY(app().store->flush(10000));
        QCOMPARE(m_saves->saves(), 0);
        // The key is absent altogether, so start-up did not store the theme either.
        QVERIFY(!app().store->contains(QStringLiteral("theme")));
    }

    // Save applies every value at once, redraws the whole window in the new language, and writes
    // the store in one go; a restart reads the same values back.
    void saveAppliesEverythingAtOnceAndWritesOnce() {
        HomePageState& s = *app().state;
        // A query that matches nothing brings up a text on the home page, which later shows
        // whether the window behind the dialog changes its language.
        s.searchQuery = QStringLiteral("no game is called like this");
        s.setState();
        auto* noGames = waitFor<QLabel>(QStringLiteral("noGamesLabel"));
        QCOMPARE(noGames->text(), QStringLiteral("没有找到匹配的游戏"));

        SettingsDialog* dialog = openFromGear();
        click(QStringLiteral("settingsSound"));
        click(QStringLiteral("settingsPauseOnTray"));
        click(QStringLiteral("settingsExitMode_1"));
        click(QStringLiteral("settingsLanguage_en"));
        click(QStringLiteral("settingsShowFps"));
        click(QStringLiteral("themeTile_customColor"));
        click(QStringLiteral("styleChip_customColor"));
        // The sliders count steps, not percent. The opacity slider at its last step reads 50% and
        // is saved as 0.5; the fill slider at step 0 reads 20% and is saved as 20.
        dialog->findChild<QSlider*>(QStringLiteral("opacitySlider"))->setValue(appearance::kOpacitySteps);
        dialog->findChild<QSlider*>(QStringLiteral("fillSlider"))->setValue(0);
        // Still Chinese although English has been clicked: the language choice is held in the
        // working copy until the save.
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("opacityLabel"))->text(),
                 QStringLiteral("透明度: 50%"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("fillLabel"))->text(),
                 QStringLiteral("填充: 20%"));
        QCOMPARE(m_saves->saves(), 0);

        click(QStringLiteral("settingsSave"));
        waitGone(QStringLiteral("settingsDialog"));
        QVERIFY(app().store->flush(10000));
        // Seven clicks and two slider moves lead to one save, not nine.
        QCOMPARE(m_saves->saves(), 1);
        QCOMPARE(s.soundEnabled, false);
        QCOMPARE(s.pauseOnTray, false);
        QCOMPARE(s.exitMode, 1);
        QCOMPARE(s.appLanguage, QStringLiteral("en"));
        QCOMPARE(AppLocale::currentLanguage, QStringLiteral("en"));
        QCOMPARE(s.showFps, true);
        QCOMPARE(s.theme, QStringLiteral("customColor"));
        QCOMPARE(s.iconFrameStyle, QStringLiteral("customColor"));
        QCOMPARE(s.iconFrameOpacity, 0.5);
        QCOMPARE(s.iconFillRatio, 20);
        // The window follows at once: texts, badge, background.
        QCOMPARE(noGames->text(), QStringLiteral("No games found"));
        QVERIFY(app().find<QWidget>(QStringLiteral("fpsBadge"))->isVisible());
        // No colour was picked in this test, so the customColor theme shows the custom colour the
        // state started with.
        QCOMPARE(s.getBackground().color, 0xFF667EEA);

        QVERIFY(app().store->flush(10000));
        // A second store on the same file and a bare HomePageState imitate a restart. The flush
        // must come first, because this store reads what the file holds, not what the running
        // store still has queued.
        auto restarted = PreferencesStore::open(app().store->path());
        PlatformServices services;
        services.store = restarted.get();
        // Works through the plain pointer in services, so it is declared after the store and
        // destroyed before it.
        HomePageState after(services, std::nullopt);
        after.loadSettings();
        QCOMPARE(after.settingsSnapshot().theme, QStringLiteral("customColor"));
        QCOMPARE(after.appLanguage, QStringLiteral("en"));
        QCOMPARE(after.exitMode, 1);
        QCOMPARE(after.iconFrameOpacity, 0.5);
        QCOMPARE(after.iconFillRatio, 20);
        QCOMPARE(after.soundEnabled, false);
    }

    // Each layout writes back only what it has controls for: a value changed elsewhere while the
    // dialog was open survives its save.
    void eachLayoutKeepsWhatItDoesNotShow_data() {
        QTest::addColumn<bool>("compact");
        QTest::newRow("standard") << false;
        QTest::newRow("compact") << true;
    }
    void eachLayoutKeepsWhatItDoesNotShow() {
        QFETCH(bool, compact);
        HomePageState& s = *app().state;
        // Set before the dialog opens, because the layout is chosen at that moment.
        s.isWatchMode = compact;
        SettingsDialog* dialog = openFromGear();
        QCOMPARE(dialog->layout(), compact ? SettingsLayout::Compact : SettingsLayout::Standard);
        // The dialog has already copied "zh", autoRotate false and orientation 1; the state now
        // moves to "en", true and 0. The standard layout has a language control but none for
        // rotation, so its save gives "zh", true, 0. The compact layout is the reverse and gives
        // "en", false, 1.
        s.appLanguage = QStringLiteral("en");
        s.autoRotate = true;
        s.fixedOrientation = 0;
        click(QStringLiteral("settingsSave"));
        // The two layouts use different object names, so the name is taken from the dialog itself.
        waitGone(dialog->objectName());
        QCOMPARE(s.appLanguage, compact ? QStringLiteral("en") : QStringLiteral("zh"));
        QCOMPARE(s.autoRotate, !compact);
        QCOMPARE(s.fixedOrientation, compact ? 1 : 0);
    }

    // Checks which rows the compact layout has, then follows the link between auto-rotate and the
    // fixed orientation, and finally leaves watch mode from within the dialog.
    void compactLayoutRotationAndWatchMode() {
        HomePageState& s = *app().state;
        s.isWatchMode = true;
        s.recentGameIds = {QStringLiteral("game_1"), QStringLiteral("no_such_game"),
                           QStringLiteral("game_2")};
        SettingsDialog* dialog = openFromGear();
        QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("settingsLanguage_en")));
        QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("styleChip_plain")));
        QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("settingsTimeCycle")));
        QVERIFY(dialog->findChild<QWidget*>(QStringLiteral("settingsAbout")));
        // The unknown id takes no space in the strip.
        const auto items =
            dialog->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^compactRecent_")));
        QCOMPARE(items.size(), 2);
        QVERIFY(dialog->card()->height() <= 500);
        // The card leaves 16 pixels of the window's width free: a window 400 wide gives a card of
        // 384.
        QCOMPARE(dialog->card()->width(), app().window->width() - 16);

        // Auto-rotate is off at the start, so the chips are visible and the one for orientation 1
        // is checked.
        QVERIFY(waitFor<QPushButton>(QStringLiteral("orientationChip_1"))->isChecked());
        click(QStringLiteral("settingsAutoRotate"));
        // Switching auto-rotate on clears the fixed orientation to 0 and takes the chips away.
        QCOMPARE(dialog->workingCopy().fixedOrientation, 0);
        waitGone(QStringLiteral("orientationChip_1"));
        // Switching it off again does not bring the earlier choice back. The orientation is still
        // 0, which matches none of the chips 1 to 4, so all of them are unchecked until one is
        // clicked.
        click(QStringLiteral("settingsAutoRotate"));
        for (int n = 1; n <= 4; ++n)
            QVERIFY(!waitFor<QPushButton>(QStringLiteral("orientationChip_%1").arg(n))->isChecked());
        click(QStringLiteral("orientationChip_3"));
        QVERIFY(app().find<QPushButton>(QStringLiteral("orientationChip_3"))->isChecked());

        // Watch mode was on, so this click turns it off in the working copy. The dialog keeps its
        // compact form until the save closes it.
        click(QStringLiteral("settingsWatchMode"));
        click(QStringLiteral("settingsSave"));
        waitGone(QStringLiteral("compactSettingsDialog"));
        QCOMPARE(s.fixedOrientation, 3);
        QCOMPARE(s.autoRotate, false);
        QCOMPARE(s.isWatchMode, false);
        // The next opening follows the saved mode.
        openFromGear();
    }

    // The custom colour row follows the theme; the picker starts at the working colour, highlights
    // nothing for a colour outside its palette, and "取消" keeps the working colour.
    void themeColourAndPicker() {
        HomePageState& s = *app().state;
        // Set before opening, because the working copy takes its colour from the state at that
        // point. This value is not one of the palette's colours.
        s.customThemeColor = 0xFF123456;
        SettingsDialog* dialog = openFromGear();
        QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("customThemeColorRow"))->isVisible());
        click(QStringLiteral("themeTile_customColor"));
        // The label leaves out the alpha byte: 0xFF123456 reads #123456.
        QCOMPARE(waitFor<QLabel>(QStringLiteral("customThemeColorHex"))->text(), QStringLiteral("#123456"));

        click(QStringLiteral("customThemeColorSwatch"));
        auto* picker = waitFor<ColorPickerDialog>(QStringLiteral("colorPickerDialog"));
        QCOMPARE(picker->highlighted(), std::nullopt);
        click(QStringLiteral("colorPickerConfirm"));
        waitGone(QStringLiteral("colorPickerDialog"));
        // Confirming without touching a swatch returns the colour the picker started with, even
        // though the palette cannot show it.
        QCOMPARE(dialog->workingCopy().customThemeColor, 0xFF123456);

        click(QStringLiteral("customThemeColorSwatch"));
        picker = waitFor<ColorPickerDialog>(QStringLiteral("colorPickerDialog"));
        click(QStringLiteral("paletteSwatch_9"));
        // The highlight moves inside the picker at once, but the working colour checked after the
        // cancel is still the old one.
        QCOMPARE(picker->highlighted(), std::optional<int>(9));
        click(QStringLiteral("colorPickerCancel"));
        waitGone(QStringLiteral("colorPickerDialog"));
        QCOMPARE(dialog->workingCopy().customThemeColor, 0xFF123456);

        click(QStringLiteral("customThemeColorSwatch"));
        waitFor<ColorPickerDialog>(QStringLiteral("colorPickerDialog"));
        click(QStringLiteral("paletteSwatch_9"));
        click(QStringLiteral("colorPickerConfirm"));
        // Retried, because click() may return before the confirmed colour has reached the working
        // copy.
        QTRY_COMPARE(dialog->workingCopy().customThemeColor, 0xFF42A5F5);
        QCOMPARE(app().find<QLabel>(QStringLiteral("customThemeColorHex"))->text(),
                 QStringLiteral("#42A5F5"));

        // The frame colour swatch uses the same picker and shows only for the custom style.
        QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("frameColorSwatch"))->isVisible());
        click(QStringLiteral("styleChip_customColor"));
        click(QStringLiteral("frameColorSwatch"));
        waitFor<ColorPickerDialog>(QStringLiteral("colorPickerDialog"));
        click(QStringLiteral("paletteSwatch_2"));
        click(QStringLiteral("colorPickerConfirm"));
        // The same picker now feeds a different field; the theme colour set above must not change
        // with it, which is checked after the save.
        QTRY_COMPARE(dialog->workingCopy().iconFrameCustomColor, 0xFFE73C7E);

        // Choosing a plain theme hides the colour row but does not forget the colour: 0xFF42A5F5
        // is still saved below, ready for a return to the custom theme.
        click(QStringLiteral("themeTile_ocean"));
        waitGone(QStringLiteral("customThemeColorRow"));
        click(QStringLiteral("settingsSave"));
        waitGone(QStringLiteral("settingsDialog"));
        QCOMPARE(s.theme, QStringLiteral("ocean"));
        QCOMPARE(s.customThemeColor, 0xFF42A5F5);
        QCOMPARE(s.iconFrameCustomColor, 0xFFE73C7E);
    }

    // A picture far from the window's proportions asks first; a damaged one is refused; a
    // picture the user accepts becomes the background once saved, and a theme tile clears it.
    void pictureChoice() {
        HomePageState& s = *app().state;
        // 1600 by 900 is 16:9, about 1.78. The wide picture (1920 by 1080) has the same ratio and
        // the square one has 1.0, so only the square one should raise the question.
        app().window->resize(1600, 900);
        const QString folder = app().root();
        const QString square = writePicture(folder, QStringLiteral("square.png"), QSize(1000, 1000), Qt::red);
        const QString wide = writePicture(folder, QStringLiteral("wide.png"), QSize(1920, 1080), Qt::green);
        const QString damaged = QDir(folder).filePath(QStringLiteral("damaged.png"));
        {
            // The braces end the life of both files, so the shortened copy is closed and fully
            // written before the dialog tries to read it.
            QFile file(damaged);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QFile source(wide);
            QVERIFY(source.open(QIODevice::ReadOnly));
            // The PNG signature and header take 33 bytes, so the first 200 still state a size
            // while the pixel data breaks off. A check that read only the header would accept this
            // file.
            file.write(source.readAll().left(200));
        }
        SettingsDialog* dialog = openFromGear();
        auto* row = waitFor<QPushButton>(QStringLiteral("choosePictureRow"));
        QCOMPARE(row->text(), QStringLiteral("选择背景图片"));
        // No picture chosen: neither an empty preview nor the line about a missing picture.
        QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("picturePreview"))->isVisible());
        QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("pictureMissing"))->isVisible());
        // The fit choices have no meaning without a picture, so they stay hidden until one is
        // chosen.
        QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("fitMode_stretch"))->isVisible());

        // Cancelled chooser: nothing.
        row->click();
        // With no answer queued, the test's chooser behaves as if the user had cancelled. Waiting
        // for the recorded request proves that the chooser was really asked.
        QTRY_COMPARE(app().fileChooser.requests.size(), 1);
        QCOMPARE(dialog->workingCopy().customBackgroundPath, std::nullopt);

        // Damaged: refused with a notice.
        app().fileChooser.answers.push_back(damaged);
        row->click();
        QTRY_VERIFY(noticeText(app()).startsWith(QStringLiteral("无法使用这张图片")));
        // The refused file must not replace the earlier value, which here is no picture at all.
        QCOMPARE(dialog->workingCopy().customBackgroundPath, std::nullopt);

        // Square in a 16:9 window: asked; "取消" and a click beside keep the old path.
        for (const QString& answer : {QStringLiteral("aspectWarningCancel"), QString()}) {
            app().fileChooser.answers.push_back(square);
            row->click();
            auto* warning = waitFor<AlertDialog>(QStringLiteral("aspectWarningDialog"));
            // The expected text comes from the same function the dialog's wording is held to, fed
            // with the picture's size and the window's size.
            QCOMPARE(warning->findChild<QLabel*>(QStringLiteral("alertMessage"))->text(),
                     appearance::aspectWarningText(QSize(1000, 1000), QSize(1600, 900)));
            if (answer.isEmpty())
                QTest::mouseClick(warning, Qt::LeftButton, {}, QPoint(3, 3));
            else
                click(answer);
            waitGone(QStringLiteral("aspectWarningDialog"));
            // Lets events still pending after the warning closed run, so a picture taken over late
            // would be noticed by the next check.
            QTest::qWait(0);
            QCOMPARE(dialog->workingCopy().customBackgroundPath, std::nullopt);
        }
        app().fileChooser.answers.push_back(square);
        row->click();
        click(QStringLiteral("aspectWarningUse"));
        QTRY_COMPARE(dialog->workingCopy().customBackgroundPath, std::optional<QString>(square));
        QCOMPARE(row->text(), QStringLiteral("更换背景图片"));
        QVERIFY(waitFor<QLabel>(QStringLiteral("picturePreview"))->pixmap().height() > 0);
        // Stretch is the mode in force before the user picks one.
        QVERIFY(waitFor<QPushButton>(QStringLiteral("fitMode_stretch"))->isChecked());

        // Same proportions as the window: taken without asking.
        app().fileChooser.answers.push_back(wide);
        row->click();
        QTRY_COMPARE(dialog->workingCopy().customBackgroundPath, std::optional<QString>(wide));
        // The path already arrived, so a warning still on screen here would mean the question was
        // asked needlessly.
        QVERIFY(!app().find<QWidget>(QStringLiteral("aspectWarningDialog")));
        click(QStringLiteral("fitMode_adaptive"));
        QCOMPARE(app().find<QLabel>(QStringLiteral("fitModeHint"))->text(),
                 QStringLiteral("自适应模式：按原始比例显示，可能有黑边"));
        // Up to the save the picture exists only in the working copy; the home page has none.
        QCOMPARE(s.customBackgroundPath, std::nullopt);

        click(QStringLiteral("settingsSave"));
        waitGone(QStringLiteral("settingsDialog"));
        QCOMPARE(s.customBackgroundPath, std::optional<QString>(wide));
        QCOMPARE(s.backgroundFitMode, QStringLiteral("adaptive"));
        QCOMPARE(app().store->getString(QStringLiteral("customBackgroundPath")),
                 std::optional<QString>(wide));
        // The window shows the picture dimmed to 70 %: pure green becomes (0, 178, 0) or so.
        const QImage shot = backgroundOf(app().window);
        // The middle lies inside the picture even where adaptive mode leaves bars at the edges.
        // Full green is 255, and 0.7 × 255 = 178.5, so the bounds 160 and 190 leave room for
        // rounding and scaling.
        const QColor shown = shot.pixelColor(shot.width() / 2, shot.height() / 2);
        QVERIFY2(shown.green() > 160 && shown.green() < 190 && shown.red() < 10, qPrintable(shown.name()));

        // A theme tile replaces the picture.
        openFromGear();
        click(QStringLiteral("themeTile_dark"));
        QCOMPARE(waitFor<QPushButton>(QStringLiteral("choosePictureRow"))->text(),
                 QStringLiteral("选择背景图片"));
        click(QStringLiteral("settingsSave"));
        waitGone(QStringLiteral("settingsDialog"));
        QCOMPARE(s.customBackgroundPath, std::nullopt);
        // Having no picture is stored as an absent key, not as an empty text.
        QVERIFY(!app().store->contains(QStringLiteral("customBackgroundPath")));
    }

    // A stored picture that went missing: the window shows the theme, the dialog says why.
    void missingPictureShowsTheTheme() {
        HomePageState& s = *app().state;
        s.theme = QStringLiteral("dark");
        // No file of this name is created, so the path is set while loading it must fail.
        // setState() then makes the window take up the fields that were changed directly.
        s.customBackgroundPath = QDir(app().root()).filePath(QStringLiteral("moved-away.png"));
        s.setState();
        const QImage shot = backgroundOf(app().window);
        // The dark theme's own colour. If the frame had painted nothing, the pixel would still be
        // transparent and differ.
        QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(0xFF1A1A2E));
        openFromGear();
        QVERIFY(waitFor<QLabel>(QStringLiteral("pictureMissing")));
        QVERIFY(!app().find<QWidget>(QStringLiteral("picturePreview"))->isVisible());
    }

    // Goes through the rows that open something else, and checks for each whether the settings
    // dialog stays open beneath it or closes.
    void otherRows() {
        HomePageState& s = *app().state;
        // Without recent games there is no recent row.
        SettingsDialog* dialog = openFromGear();
        QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("settingsRecentGames")));

        // The web rows open their pages and leave the dialog open.
        click(QStringLiteral("settingsSponsor"));
        click(QStringLiteral("settingsChatGroup"));
        QCOMPARE(app().urlOpener.opened.size(), 2);
        QCOMPARE(app().urlOpener.opened[0].scheme(), QStringLiteral("https"));
        // Different addresses show that the two rows are not wired to the same page.
        QVERIFY(app().urlOpener.opened[0] != app().urlOpener.opened[1]);
        QVERIFY(dialog->isVisible());
        // Makes the test's opener report failure, which the dialog must turn into a notice instead
        // of ignoring the click.
        app().urlOpener.result = false;
        click(QStringLiteral("settingsSponsor"));
        QTRY_VERIFY(noticeText(app()).startsWith(QStringLiteral("无法打开链接")));

        // The data manager opens over it; the dialog stays.
        click(QStringLiteral("settingsDataManager"));
        waitFor(QStringLiteral("dataManagerDialog"));
        QVERIFY(dialog->isVisible());
        click(QStringLiteral("dataManagerClose"));
        waitGone(QStringLiteral("dataManagerDialog"));

        // Random game with nothing to choose from: the dialog closes, nothing opens.
        s.searchQuery = QStringLiteral("no game is called like this");
        click(QStringLiteral("settingsRandomGame"));
        waitGone(QStringLiteral("settingsDialog"));
        QVERIFY(!s.isPlaying);

        s.recentGameIds = {QStringLiteral("game_1"), QStringLiteral("game_2")};
        // The random game row closed the dialog, so it is opened anew, this time with recent games
        // and therefore with their row.
        openFromGear();
        click(QStringLiteral("settingsRecentGames"));
        waitFor(QStringLiteral("recentGamesDialog"));
        QVERIFY(app().find<QWidget>(QStringLiteral("settingsDialog"))->isVisible());
        // "清空" empties the list: the row that would open an empty page goes too.
        click(QStringLiteral("recentClearButton"));
        waitGone(QStringLiteral("recentGamesDialog"));
        QTRY_VERIFY(s.recentGameIds.isEmpty());
        QVERIFY(app().find<QWidget>(QStringLiteral("settingsDialog"))->isVisible());
        // The row is only hidden here, as the dialog was built with it; a dialog opened without
        // recent games, as at the start of this test, has no such widget.
        QTRY_VERIFY(!app().find<QWidget>(QStringLiteral("settingsRecentGames"))->isVisible());
    }

    // An import or a reset through the data manager, opened from this dialog, replaces the values the
    // dialog started from: "保存" afterwards keeps them, and edits made before are dropped, saying so.
    void replacedDataIsNotUndoneBySave_data() {
        QTest::addColumn<bool>("import");
        QTest::addColumn<bool>("editFirst");
        QTest::newRow("import") << true << false;
        QTest::newRow("import after an edit") << true << true;
        QTest::newRow("reset after an edit") << false << true;
    }
    void replacedDataIsNotUndoneBySave() {
        QFETCH(bool, import);
        QFETCH(bool, editFirst);
        HomePageState& s = *app().state;
        // Each source has a theme of its own: "warm" is the starting value, "dark" the edit,
        // "ocean" the import and "default" the reset. The final value therefore tells which one
        // won.
        s.theme = QStringLiteral("warm");
        QVERIFY(s.saveSettings());
        const QString file = QDir(app().root()).filePath(QStringLiteral("ocean.mox"));
        {
            QFile save(file);
            QVERIFY(save.open(QIODevice::WriteOnly));
            // The import file is the text "MOX0|" followed by a JSON object of setting keys.
            save.write(R"(MOX0|{"theme":"ocean","appLanguage":"zh"})");
        }
        SettingsDialog* dialog = openFromGear();
        if (editFirst) click(QStringLiteral("themeTile_dark"));
        click(QStringLiteral("settingsDataManager"));
        waitFor(QStringLiteral("dataManagerDialog"));
        const QString expected = import ? QStringLiteral("ocean") : QStringLiteral("default");
        QString notice;
        if (import) {
            app().fileChooser.answers.push_back(file);
            click(QStringLiteral("dataManagerLoad"));
            click(QStringLiteral("loadConfirmDialogConfirm"));
            notice = QStringLiteral("数据加载成功，部分设置将在重启后生效");
        } else {
            click(QStringLiteral("dataManagerReset"));
            click(QStringLiteral("resetConfirmDialogConfirm"));
            notice = AppLocale::t(QStringLiteral("dataResetSuccess"));
        }
        // The second line appears only when there were edits to lose; an import without an earlier
        // edit must show the first line alone.
        if (editFirst) notice += QLatin1Char('\n') + AppLocale::t(QStringLiteral("unsavedSettingsDropped"));
        QTRY_COMPARE(noticeText(app()), notice);
        QCOMPARE(s.theme, expected);
        // The working copy has to follow the replaced data, or the save below would write "warm"
        // or "dark" back over it.
        QCOMPARE(dialog->workingCopy().theme, expected);
        // The data manager may have closed itself or still be open at this point, and both are
        // accepted. The visibility test is needed because click() would wait for a hidden button
        // and record a failure.
        if (app().find<QWidget>(QStringLiteral("dataManagerDialog"))) {
            if (app().find<QWidget>(QStringLiteral("dataManagerDialog"))->isVisible())
                click(QStringLiteral("dataManagerClose"));
        }
        waitGone(QStringLiteral("dataManagerDialog"));
        click(QStringLiteral("settingsSave"));
        waitGone(QStringLiteral("settingsDialog"));
        QCOMPARE(s.theme, expected);
        // An absent key counts as the default theme.
        QCOMPARE(app().store->getString(QStringLiteral("theme")).value_or(QStringLiteral("default")),
                 expected);
    }

    // In English neither layout shows a Chinese text (the language selector's "中文" names the
    // language), with every row that comes and goes shown; nor does the colour picker it opens.
    // The standard layout takes 85 % of the window's width, 300 to 420 pixels, and never more than
    // its card has room for: every row ends inside the card, whatever the window's width.
    void standardLayoutFitsTheWindow_data() {
        // 85% of 1280 is 1088, which the upper limit cuts to 420. For 480 it is 408, for 470 about
        // 400 and for 450 about 383, but the card may have less room than that, so those rows give
        // 0 and only the fit is checked.
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("contentWidth"); // 0: what the card has room for
        QTest::newRow("wide") << 1280 << "zh" << 420;
        QTest::newRow("85 %") << 480 << "zh" << 0;
        QTest::newRow("narrow") << 470 << "zh" << 0;
        QTest::newRow("narrow, English") << 470 << "en" << 0;
        QTest::newRow("narrowest") << 450 << "en" << 0;
    }
    void standardLayoutFitsTheWindow() {
        QFETCH(int, windowWidth);
        QFETCH(QString, language);
        QFETCH(int, contentWidth);
        // Texts are looked up through the static, while the dialog copies the state's field, so
        // both must name the same language before it opens.
        app().state->appLanguage = language;
        AppLocale::currentLanguage = language;
        app().window->resize(windowWidth, 720);
        SettingsDialog* dialog = openFromGear();
        auto* card = dialog->findChild<QFrame*>(QStringLiteral("alertCard"));
        auto* scroll = dialog->findChild<QScrollArea*>(QStringLiteral("settingsScroll"));
        QVERIFY(card && scroll);
        // Layout runs in the event loop. Measured too early, the widths would be 0 and the checks
        // below would pass without testing anything.
        QTRY_VERIFY(scroll->width() > 0 && scroll->widget()->width() > 0);
        if (contentWidth > 0) QCOMPARE(scroll->width(), contentWidth);
        // QRect::right() is the last column inside the card: a card at x = 30 that is 420 wide
        // ends at 449 and fits a dialog 450 wide. A card already at its minimum width cannot
        // shrink further and is allowed to reach past the edge.
        QVERIFY2(
            card->geometry().right() < dialog->width() || card->width() == card->minimumWidth(),
            qPrintable(QStringLiteral("card %1 px in a window of %2").arg(card->width()).arg(windowWidth)));
        // The search is recursive, so labels and buttons inside a row are measured as well. Hidden
        // widgets are skipped, since the layout gives them no current place.
        for (QWidget* row : scroll->findChildren<QWidget*>()) {
            if (!row->isVisibleTo(dialog) || row->width() == 0) continue;
            // Gives the first column after the widget, in the card's coordinates, however deeply
            // it is nested. In a card 420 wide with a right margin of 24, a widget may end at 396
            // but not at 397.
            const int right = row->mapTo(card, QPoint(row->width(), 0)).x();
            QVERIFY2(
                right <= card->width() - card->layout()->contentsMargins().right(),
                qPrintable(QStringLiteral("%1 (%2) ends at %3 in a card of %4")
                               .arg(row->objectName(), QString::fromLatin1(row->metaObject()->className()))
                               .arg(right)
                               .arg(card->width())));
        }
    }

    void englishInBothLayouts_data() {
        QTest::addColumn<bool>("compact");
        QTest::newRow("standard") << false;
        QTest::newRow("compact") << true;
    }
    // The fields are chosen so that the optional rows appear: custom theme and frame colours,
    // rotation chips, the line about a picture that cannot be found, and the recent games. A text
    // left in Chinese in a hidden row would otherwise go unnoticed.
    void englishInBothLayouts() {
        QFETCH(bool, compact);
        HomePageState& s = *app().state;
        s.appLanguage = QStringLiteral("en");
        AppLocale::currentLanguage = QStringLiteral("en");
        s.isWatchMode = compact;
        s.theme = QStringLiteral("customColor");
        s.iconFrameStyle = QStringLiteral("customColor");
        s.autoRotate = false;
        s.customBackgroundPath = QDir(app().root()).filePath(QStringLiteral("moved-away.png"));
        s.recentGameIds = {QStringLiteral("game_1")};
        SettingsDialog* dialog = openFromGear();
        // Confirms for each layout that one of these optional rows really is shown, so an empty
        // list of Chinese texts is not due to the row being absent.
        QVERIFY(dialog
                    ->findChild<QWidget*>(compact ? QStringLiteral("orientationChip_1")
                                                  : QStringLiteral("pictureMissing"))
                    ->isVisibleTo(dialog));
        // The recent strip names its game as the catalogue does.
        QCOMPARE(notEnglish(dialog, {QStringLiteral("中文"), findGameById(QStringLiteral("game_1"))->name}),
                 QStringList());
        // The frame opacity starts at 0.15, shown as a whole percentage.
        if (!compact)
            QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("opacityLabel"))->text(),
                     QStringLiteral("Opacity: 15%"));
        // A checked choice sets its text in semi-bold: its button is wide enough for that text.
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (!button->isChecked() || !button->isVisibleTo(dialog)) continue;
            // Measures with a semi-bold copy of the font, whatever weight button->font() itself
            // reports. The extra 20 pixels are room beside the text: a text 60 wide needs a button
            // of at least 80.
            QFont bold = button->font();
            bold.setWeight(QFont::DemiBold);
            QVERIFY2(button->width() >= QFontMetrics(bold).horizontalAdvance(button->text()) + 20,
                     qPrintable(button->text()));
        }
        click(QStringLiteral("customThemeColorSwatch"));
        QCOMPARE(notEnglish(waitFor<ColorPickerDialog>(QStringLiteral("colorPickerDialog"))), QStringList());
    }

    // An import that brings another language while the dialog and the data manager are open turns
    // both to it at once, and the dialog built anew still edits and saves.
    void importedLanguageReachesOpenDialogs() {
        HomePageState& s = *app().state;
        const QString file = QDir(app().root()).filePath(QStringLiteral("english.mox"));
        {
            QFile save(file);
            QVERIFY(save.open(QIODevice::WriteOnly));
            save.write(R"(MOX0|{"theme":"ocean","appLanguage":"en"})");
        }
        SettingsDialog* dialog = openFromGear();
        // The dialog must show Chinese texts before the import; otherwise the empty list expected
        // afterwards would prove nothing.
        QVERIFY(!notEnglish(dialog, {QStringLiteral("中文")}).isEmpty());
        click(QStringLiteral("settingsDataManager"));
        // The pointer is kept across the import, so the later check reads the very same dialog and
        // not one opened afresh in English.
        auto* manager = waitFor(QStringLiteral("dataManagerDialog"));
        app().fileChooser.answers.push_back(file);
        click(QStringLiteral("dataManagerLoad"));
        click(QStringLiteral("loadConfirmDialogConfirm"));
        // The notice about the import is already in the language the import brought.
        QTRY_COMPARE(noticeText(app()),
                     QStringLiteral("Data loaded. Some settings take effect after a restart."));
        QCOMPARE(AppLocale::currentLanguage, QStringLiteral("en"));
        QCOMPARE(notEnglish(manager), QStringList());
        QCOMPARE(notEnglish(dialog, {QStringLiteral("中文")}), QStringList());
        QCOMPARE(dialog->workingCopy().theme, QStringLiteral("ocean"));

        click(QStringLiteral("dataManagerClose"));
        waitGone(QStringLiteral("dataManagerDialog"));
        // The rows are looked up by name again, so this click reaches the rebuilt content and not
        // the widgets from before the import.
        click(QStringLiteral("themeTile_dark"));
        click(QStringLiteral("settingsSave"));
        waitGone(QStringLiteral("settingsDialog"));
        QCOMPARE(s.theme, QStringLiteral("dark"));
        // The standard layout writes the language back on save, so "en" survives only because the
        // working copy took over the imported value.
        QCOMPARE(s.appLanguage, QStringLiteral("en"));
    }

    // "时间周期" drops the settings and counts the days from the clock's local time.
    void timeCycleDialog() {
        // Fixed before the dialog is opened, so the day counts below do not depend on the day the
        // test runs.
        app().clock.set(QDateTime(QDate(2025, 6, 14), QTime(13, 0)));
        SettingsDialog* dialog = openFromGear();
        // An edit that must be lost: the time cycle row closes the settings without saving, so the
        // theme checked further down is still the default.
        click(QStringLiteral("themeTile_dark"));
        Q_UNUSED(dialog);
        click(QStringLiteral("settingsTimeCycle"));
        waitGone(QStringLiteral("settingsDialog"));
        QCOMPARE(waitFor<QLabel>(QStringLiteral("originalBirthBoxCount"))->text(), QStringLiteral("365"));
        // A negative count is shown with its sign and not cut off at 0: the day it refers to is
        // still 339 days ahead of the clock.
        QCOMPARE(waitFor<QLabel>(QStringLiteral("refactoredBirthBoxCount"))->text(), QStringLiteral("-339"));
        QCOMPARE(app().state->theme, QStringLiteral("default"));
        click(QStringLiteral("timeCycleClose"));
        waitGone(QStringLiteral("timeCycleDialog"));
    }
};

// Supplies main() with a QApplication, which widgets need. The include after it brings in the
// meta-object code, because a Q_OBJECT class defined in a source file has no header through which
// it could be compiled.
QTEST_MAIN(TestSettingsDialog)
#include "test_settings_dialog.moc"
