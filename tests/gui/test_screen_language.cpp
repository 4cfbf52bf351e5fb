// The home, its dialogs, the title bar, the tray and the watch layout in English: a switch of language
// reaches the pieces that are built once, and no text of these screens stays Chinese.

#include "catalog/game_catalog.h"
#include "player/external_request_dialog.h"
#include "player/loading_cover.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "support/cjk.h"
#include "support/test_app.h"
#include "support/update_dialog.h"
#include "support/update_manifest.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// Game names and category labels have their own table: the walks here leave them to it.
QSet<QString> catalogTexts() {
    // Names are excluded only as whole texts: a longer sentence that contains a Chinese game name
    // is still reported by untranslatedTexts.
    QSet<QString> texts;
    for (const Game& game : gameCatalog())
        texts.insert(game.name);
    for (const CategoryInfo& info : categoryList())
        texts.insert(info.label);
    return texts;
}

// Every text under `root` (itself included) that is Chinese, or that looks like a key of the text
// table (a lookup of a key the table lacks shows the key): "objectName: text".
QStringList untranslatedTexts(const QWidget* root) {
    const QSet<QString> catalog = catalogTexts();
    // Matches one unbroken word that starts in lower case and has a capital later.
    // "searchResultText" would match, while "mikutap" (no capital) and "Search..." (capital first)
    // do not.
    static const QRegularExpression key(QStringLiteral("^[a-z]+[A-Z][A-Za-z0-9]*$"));
    QStringList found;
    // findChildren returns descendants only, so the root is put in by hand. Hidden widgets are
    // returned too, so their texts have to be translated as well.
    QList<const QWidget*> widgets{root};
    for (const QWidget* child : root->findChildren<QWidget*>())
        widgets.append(child);
    for (const QWidget* widget : widgets) {
        // These three texts exist on every widget. The visible text depends on the type, so
        // labels, buttons and line edits add theirs through the casts below; a text that another
        // kind of widget paints itself is not seen here.
        QStringList texts{widget->toolTip(), widget->accessibleName(), widget->windowTitle()};
        if (const auto* label = qobject_cast<const QLabel*>(widget)) texts.append(label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) texts.append(button->text());
        if (const auto* field = qobject_cast<const QLineEdit*>(widget))
            texts.append(field->placeholderText());
        for (const QString& text : std::as_const(texts)) {
            // Most widgets leave some of these texts empty, and an empty text is no fault.
            if (text.isEmpty() || catalog.contains(text)) continue;
            if (containsCjk(text) || key.match(text).hasMatch())
                found.append(widget->objectName() + QStringLiteral(": ") + text);
        }
    }
    return found;
}

// A macro and not a function, because QVERIFY2 returns from the function it stands in: in a
// helper, a failure would leave only the helper and the test would run on. The do/while makes it a
// single statement, and the failure message lists every text found, not just the first.
#define VERIFY_TRANSLATED(widget)                                                                            \
    do {                                                                                                     \
        const QStringList untranslated = untranslatedTexts(widget);                                          \
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral("; "))));               \
    } while (false)

// What the settings dialog does with a chosen language when it is saved.
void switchLanguage(TestApp& app, const QString& language) {
    // The order counts: initLanguage runs with the new choice already in the state, and setState
    // comes last so that the interface refreshes after both.
    app.state->appLanguage = language;
    app.state->initLanguage();
    app.state->setState();
}

// Reads the menu last given to the test's tray. An entry without a label stays in the list as an
// empty string, so comparing the whole list checks the number and order of entries too.
QStringList trayLabels(const TestApp& app) {
    QStringList labels;
    for (const TrayMenuItem& item : app.tray.menu)
        labels.append(item.label);
    return labels;
}

// True if the root or a descendant shows exactly this text, as label or button text, accessible
// name or tooltip. A part of a longer text does not count, nor does a line edit's placeholder, and
// hidden widgets are searched too.
bool hasText(const QWidget* root, const QString& wanted) {
    QList<const QWidget*> widgets{root};
    for (const QWidget* child : root->findChildren<QWidget*>())
        widgets.append(child);
    for (const QWidget* widget : widgets) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        if ((label && label->text() == wanted) || (button && button->text() == wanted) ||
            widget->accessibleName() == wanted || widget->toolTip() == wanted)
            return true;
    }
    return false;
}

} // namespace

// Each test starts its own TestApp in Chinese, switches with switchLanguage, and then checks two
// things: chosen texts through hasText or a named widget, and the whole widget tree through
// VERIFY_TRANSLATED. The first catches a wrong translation, the second a forgotten one.
class TestScreenLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The language is static and outlives each TestApp, so a test that ends in English, or fails
    // halfway, would otherwise start the next one in English.
    void cleanup() { AppLocale::currentLanguage = QStringLiteral("zh"); }

    // The title bar and the home's top bar are built once, at start-up in Chinese (before the stored
    // language is read), the tray menu right after the first frame; they follow each switch, there
    // and back.
    void switchReachesWhatIsBuiltOnce() {
        TestApp app;
        app.start();
        // Without this wait the tray menu might not be set yet when its labels are read below.
        app.waitForFirstFrameWork();
        // These pointers are fetched once and used again after both switches, so the checks hold
        // only if the same widgets are relabelled in place.
        auto* search = app.find<QLineEdit>(QStringLiteral("searchField"));
        auto* minimize = app.find<QToolButton>(QStringLiteral("titleBarMinimize"));
        QCOMPARE(trayLabels(app), (QStringList{"显示窗口", "", "退出"}));
        QCOMPARE(minimize->toolTip(), QStringLiteral("最小化"));

        switchLanguage(app, QStringLiteral("en"));
        QCOMPARE(trayLabels(app), (QStringList{"Show Window", "", "Exit"}));
        QCOMPARE(minimize->toolTip(), QStringLiteral("Minimize"));
        QCOMPARE(search->placeholderText(), QStringLiteral("Search..."));
        QCOMPARE(app.find<QToolButton>(QStringLiteral("randomGameButton"))->accessibleName(),
                 QStringLiteral("Random Game"));
        // Three matches and then one cover both the plural and the singular form of the count.
        QTest::keyClicks(search, QStringLiteral("2048"));
        QCOMPARE(app.find<QLabel>(QStringLiteral("searchResultText"))->text(),
                 QStringLiteral("3 games found"));
        // setText replaces the query; keyClicks would type on after "2048".
        search->setText(QStringLiteral("Mikutap"));
        QCOMPARE(app.find<QLabel>(QStringLiteral("searchResultText"))->text(),
                 QStringLiteral("1 game found"));
        // This query stays in the field, which is why the count reads 0 after the switch back to
        // Chinese.
        search->setText(QStringLiteral("no such game"));
        QCOMPARE(app.find<QLabel>(QStringLiteral("noGamesLabel"))->text(), QStringLiteral("No games found"));
        // With recent games present, the walk below covers the home in that state as well.
        app.state->recentGameIds = {QStringLiteral("mikutap"), QStringLiteral("yorg_io")};
        app.state->setState();
        VERIFY_TRANSLATED(app.window);

        // The menu set again still answers its clicks.
        const int shown = app.windowManager.calls.count(QStringLiteral("show"));
        QVERIFY(app.tray.chooseMenuItem(QStringLiteral("show")));
        // Compared with the count taken before the click, since start-up may already have shown
        // the window.
        QCOMPARE(app.windowManager.calls.count(QStringLiteral("show")), shown + 1);

        switchLanguage(app, QStringLiteral("zh"));
        QCOMPARE(trayLabels(app), (QStringList{"显示窗口", "", "退出"}));
        QCOMPARE(minimize->toolTip(), QStringLiteral("最小化"));
        QCOMPARE(search->accessibleName(), QStringLiteral("搜索..."));
        QCOMPARE(app.find<QLabel>(QStringLiteral("searchResultText"))->text(),
                 QStringLiteral("找到 0 款游戏"));
    }

    // The watch layout keeps its menu once built: its rows, the recent games' label and the clear
    // button follow a switch made while the menu is open.
    void watchLayoutFollowsTheSwitch() {
        TestApp app;
        app.window->resize(360, 360);
        app.start();
        // The recent games come before the menu is shown, so that it has a list to label and a
        // clear button to find.
        app.state->recentGameIds = {QStringLiteral("mikutap"), QStringLiteral("yorg_io")};
        app.state->isWatchMode = true;
        app.state->watchMenuVisible = true;
        app.state->setState();
        auto* random = app.find<QAbstractButton>(QStringLiteral("watchMenu_random"));
        auto* clear = app.find<QAbstractButton>(QStringLiteral("watchMenuClearRecent"));
        QVERIFY(random && clear);
        QCOMPARE(random->text(), QStringLiteral("随机游戏"));
        QCOMPARE(clear->text(), QStringLiteral("清空"));
        auto* card = app.find<QWidget>(QStringLiteral("watchCard_web_mc"));
        QVERIFY(card);
        QCOMPARE(card->accessibleName(), QStringLiteral("网页MC"));

        switchLanguage(app, QStringLiteral("en"));
        // The pager's cards stay; their names follow.
        QCOMPARE(app.find<QWidget>(QStringLiteral("watchCard_web_mc")), card);
        // The comparison above is by pointer: it proves the card was kept and not rebuilt, so
        // reading its name through the old pointer is valid.
        QCOMPARE(card->accessibleName(), QStringLiteral("Minecraft Web"));
        // The recent games' old pieces go once the event loop has them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(random->text(), QStringLiteral("Random Game"));
        QVERIFY(hasText(app.window, QStringLiteral("Recently Played")));
        QVERIFY(hasText(app.window, QStringLiteral("Exit Watch Mode")));
        // The deferred deletions had to run before this walk: findChildren would still return the
        // old pieces, and their Chinese texts would be reported.
        VERIFY_TRANSLATED(app.window);

        // An empty result with the menu closed brings up the pager's own label, which must follow
        // the next switch as well.
        app.state->searchQuery = QStringLiteral("no such game");
        app.state->watchMenuVisible = false;
        app.state->setState();
        QCOMPARE(app.find<QLabel>(QStringLiteral("watchNoGamesLabel"))->text(),
                 QStringLiteral("No games found"));

        // This time the switch happens while the menu is hidden; it is opened only afterwards and
        // must already read in Chinese.
        switchLanguage(app, QStringLiteral("zh"));
        app.state->watchMenuVisible = true;
        app.state->setState();
        QCOMPARE(random->text(), QStringLiteral("随机游戏"));
        QVERIFY(hasText(app.window, QStringLiteral("最近游玩")));
        QCOMPARE(app.find<QLabel>(QStringLiteral("watchNoGamesLabel"))->text(),
                 QStringLiteral("没有找到匹配的游戏"));
    }

    // Each dialog, menu and notice of these screens, opened in English: one of its texts as it
    // should read, and no Chinese text or bare key anywhere in it.
    void dialogsInEnglish_data() {
        // "opened" serves twice: as the key into the table of openers in the test, and as the
        // object name by which the opened widget is found.
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("expected");
        QTest::newRow("search") << "searchDialog"
                                << "Search Games";
        QTest::newRow("no favourites") << "favoritesDialog"
                                       << "No favorites yet";
        // Opens the same dialog as the row before. The opener tells the two apart by the row's
        // name, so renaming this row means changing the comparison there.
        QTest::newRow("favourites") << "favoritesDialog"
                                    << "Remove";
        QTest::newRow("recent games") << "recentGamesDialog"
                                      << "Recently Played";
        QTest::newRow("categories") << "categoryDialog"
                                    << "Multiple";
        QTest::newRow("about") << "aboutDialog"
                               << "Resource Version";
        QTest::newRow("feedback") << "feedbackDialog"
                                  << "Open Questionnaire";
        QTest::newRow("update") << "updateDialog"
                                << "Resource Pack v9.9.9";
        QTest::newRow("update check") << "updateProgressDialog"
                                      << "Checking for updates...";
        QTest::newRow("outside link") << "externalRequestDialog"
                                      << "Security Warning";
        QTest::newRow("watch question") << "watchModeDialog"
                                        << "Turn On";
        QTest::newRow("round screen question") << "roundScreenDialog"
                                               << "Use Square Mode";
        QTest::newRow("web runtime missing") << "webRuntimeErrorDialog"
                                             << "Error details:";
        QTest::newRow("volume") << "volumeMenu"
                                << "Volume";
        QTest::newRow("loading") << "loadingCover"
                                 << "Loading...";
        QTest::newRow("link refused") << "notice"
                                      << "Couldn't open the link";
    }
    void dialogsInEnglish() {
        QFETCH(QString, opened);
        QFETCH(QString, expected);
        TestApp app;
        app.start();
        // The switch comes before the opener runs, so the dialogs are built in English; following
        // a switch while open is not what this test checks.
        switchLanguage(app, QStringLiteral("en"));
        HomePageState* s = app.state;
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        // Only the entry for the current row is called. The others do nothing, so their changes to
        // the state, such as recent games or a failing opener, cannot reach this row.
        const QHash<QString, std::function<void()>> open{
            {"searchDialog", [s] { s->showSearchDialog(); }},
            {"favoritesDialog",
             [s, row] {
                 // The favourite is added before the dialog opens, so that there is an entry with
                 // a "Remove" button. The "no favourites" row relies on the new TestApp having
                 // none.
                 if (row == QLatin1String("favourites")) s->favorites = TextSet({QStringLiteral("mikutap")});
                 s->showFavoritesDialog();
             }},
            {"recentGamesDialog",
             [s] {
                 s->recentGameIds = {QStringLiteral("mikutap"), QStringLiteral("yorg_io")};
                 s->showRecentGamesPage();
             }},
            {"categoryDialog", [s] { s->showCategoryDialog(); }},
            {"aboutDialog", [s] { s->showAboutDialog(); }},
            {"feedbackDialog", [s] { s->showFeedbackDialog(); }},
            {"updateDialog",
             [s] {
                 // The version given here is the one the row expects in "Resource Pack v9.9.9".
                 // The download map is keyed by manifestPlatformKey(), so the entry fits whichever
                 // platform runs the test.
                 s->showUpdateDialog(
                     TextMap{{QStringLiteral("en"), QStringLiteral("New levels")}},
                     TextMap{{manifestPlatformKey(), QStringLiteral("https://example.org/get")}},
                     QStringLiteral("9.9.9"));
             }},
            {"updateProgressDialog", [] { (new UpdateProgressDialog)->open(); }},
            {"externalRequestDialog",
             [s] {
                 (new ExternalRequestDialog(QStringLiteral("https://example.org/"), s->rootWidget()))->open();
             }},
            {"watchModeDialog", [s] { s->showWatchModeDialog(); }},
            {"roundScreenDialog", [s] { s->showRoundScreenDialog(); }},
            {"webRuntimeErrorDialog",
             [s] { s->showDesktopWebViewErrorDialog(QStringLiteral("probe failed")); }},
            {"volumeMenu", [s] { s->showVolumeMenu(QPoint(10, 10)); }},
            {"loadingCover", [&app] { (new LoadingCover(app.window))->show(); }},
            {"notice",
             [&app, s] {
                 // Makes the desktop's opener report failure, which is what brings up the notice
                 // instead of opening the link.
                 app.urlOpener.result = false;
                 s->openOutside(QUrl(QStringLiteral("https://example.org/")));
             }},
        };
        // On a const QHash, operator[] returns a default value for an unknown key, here an empty
        // std::function, and calling that throws. This check turns a mistyped row into a plain
        // failure.
        QVERIFY(open.contains(opened));
        open[opened]();
        // Looked up once, without waiting: each opener has to have created its widget by the time
        // it returns.
        QWidget* shown = app.find<QWidget>(opened);
        QVERIFY2(shown, qPrintable(opened));
        QVERIFY2(hasText(shown, expected), qPrintable(expected));
        // Walks only the opened widget and its children, so a text left Chinese elsewhere in the
        // window does not fail this row.
        VERIFY_TRANSLATED(shown);
    }
};

QTEST_MAIN(TestScreenLanguage)
#include "test_screen_language.moc"
