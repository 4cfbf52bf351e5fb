// Every screen and dialog of the program, opened with the interface in English: none may show a
// Chinese character. "Shows" covers what the widgets paint themselves, not only the texts of labels
// and buttons: each widget is painted into a device that keeps the texts drawn on it.

#include "catalog/game_catalog.h"
#include "common/alert_dialog.h"
#include "common/detached_task.h"
#include "savedata/save_codec.h"
#include "settings/preferences_store.h"
#include "shell/app_locale.h"
#include "shell/crash_handler.h"
#include "shell/home_controller.h"
#include "shell/store_failure.h"
#include "support/cjk.h"
#include "support/manifest_server.h"
#include "support/test_app.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>

#include <functional>

namespace {

// A paint engine that keeps the text of every text item drawn through it and ignores the rest.
class TextRecordingEngine : public QPaintEngine {
public:
    // Every feature, so that QPainter hands everything to this engine instead of emulating it
    // (an emulated text item reaches the engine as a path, without its text).
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawTextItem(const QPointF&, const QTextItem& textItem) override { texts.append(textItem.text()); }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawRects(const QRect*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
};

// A device of the given size whose painting only records texts.
class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size) : m_size(size.expandedTo(QSize(1, 1))) {}
    ~TextRecorder() override = default;
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QStringList texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return 0x7FFFFFFF;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize m_size;
    mutable TextRecordingEngine m_engine;
};

// Where a text was found: "<widget>: <what> \"<text>\"".
struct FoundText {
    QString where;
    QString text;
    bool painted = false;
};

QString describe(const QWidget* widget) {
    const QString name = widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className()) +
           (name.isEmpty() ? QString() : QStringLiteral("#") + name);
}

// The texts `widget` itself paints (its children not included), at its full size: text that lies
// outside a scroll area's view is there to read once scrolled, so it counts too.
QStringList paintedTexts(QWidget* widget) {
    TextRecorder recorder(widget->size());
    widget->render(&recorder, QPoint(), QRegion(widget->rect()), QWidget::RenderFlags());
    return recorder.texts();
}

// Every text the window `top` shows: what its visible widgets paint, their tool tips, the place
// holders of its fields, its title, and every row of its item views (a grid paints only the rows
// in view).
QList<FoundText> textsOf(QWidget* top) {
    QList<FoundText> found;
    if (top->isWindow() && !top->windowTitle().isEmpty())
        found.append({describe(top) + QStringLiteral(": window title"), top->windowTitle()});
    QList<QWidget*> widgets{top};
    widgets.append(top->findChildren<QWidget*>());
    for (QWidget* widget : widgets) {
        if (widget != top && (!widget->isVisibleTo(top) || widget->isWindow())) continue;
        for (const QString& text : paintedTexts(widget))
            found.append({describe(widget) + QStringLiteral(": painted"), text, true});
        if (!widget->toolTip().isEmpty())
            found.append({describe(widget) + QStringLiteral(": tool tip"), widget->toolTip()});
        if (auto* field = qobject_cast<QLineEdit*>(widget); field && !field->placeholderText().isEmpty())
            found.append({describe(widget) + QStringLiteral(": placeholder"), field->placeholderText()});
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
            const QAbstractItemModel* model = view->model();
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                const QModelIndex index = model->index(row, 0, view->rootIndex());
                for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)}) {
                    const QString text = index.data(role).toString();
                    if (!text.isEmpty()) found.append({describe(widget) + QStringLiteral(": row"), text});
                }
            }
        }
    }
    return found;
}

// What the user has in front of them: the open alert dialogs (they cover the window and take every
// click), or else the whole window with the tray icon's menu and tool tip; and every other visible
// top-level window (pop-up menus, separate dialogs).
QList<FoundText> frontTexts(const TestApp& app) {
    QList<FoundText> found;
    const QList<AlertDialog*> dialogs = AlertDialog::openDialogs();
    if (dialogs.isEmpty()) {
        found.append(textsOf(app.window));
        for (const TrayMenuItem& item : app.tray.menu)
            found.append({QStringLiteral("tray menu"), item.label});
        if (!app.tray.toolTip.isEmpty()) found.append({QStringLiteral("tray tool tip"), app.tray.toolTip});
    } else {
        for (AlertDialog* dialog : dialogs)
            if (dialog->isVisible()) found.append(textsOf(dialog));
    }
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != app.window && top->isVisible()) found.append(textsOf(top));
    return found;
}

// The only Chinese an English screen may show: the language selector's own name for Chinese.
bool allowed(const QString& text) {
    return text.trimmed() == QStringLiteral("中文");
}

// Fails unless `found` holds no Chinese; each Chinese text is listed on a line of its own (a failure
// message alone would be cut short).
bool noChinese(const QString& screen, const QList<FoundText>& found) {
    QStringList chinese;
    for (const FoundText& text : found)
        if (containsCjk(text.text) && !allowed(text.text))
            chinese.append(QStringLiteral("%1: %2 \"%3\"").arg(screen, text.where, text.text));
    chinese.removeDuplicates();
    for (const QString& line : std::as_const(chinese))
        qInfo().noquote() << line;
    return chinese.isEmpty();
}

template <class T = QWidget> T* waitFor(const TestApp& app, const QString& name) {
    T* widget = nullptr;
    [&] { QTRY_VERIFY((widget = app.find<T>(name)) && widget->isVisible()); }();
    return widget;
}

void clickButton(const TestApp& app, const QString& name) {
    if (auto* button = waitFor<QAbstractButton>(app, name)) button->click();
}

QString writePicture(const QString& folder, const QString& name, QSize size) {
    const QString path = QDir(folder).filePath(name);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path, "PNG");
    return path;
}

// One screen: how to get there from a started program, and the object name of what must be on
// screen before its texts are read ("" for the window itself).
struct Screen {
    std::function<void(TestApp&)> open;
    QString shown{};
    // The program is started with a save file to import.
    bool withSaveFile = false;
    // The window's size (logical pixels).
    QSize windowSize{1280, 800};
    // In Chinese it shows Chinese text (a screen of a slider and icons shows none).
    bool showsChinese = true;
};

// A manifest of a newer version, served for the update screens.
ManifestServer& manifestServer() {
    static ManifestServer server;
    return server;
}

void useManifestServer(TestApp& app) {
    PlatformServices services = app.state->services();
    services.updateManifestUrl = manifestServer().url();
    app.state->setServices(services);
}

void watchLayout(TestApp& app) {
    app.state->isWatchMode = true;
    app.state->setState();
    waitFor(app, QStringLiteral("watchPager"));
}

// The table of screens, by name.
class ScreenTable {
public:
    using Open = std::function<void(TestApp&)>;
    // A screen reached by `open`, ready once the widget named `shown` is on screen ("" for the window).
    Screen& add(const char* name, Open open, const char* shown = "") {
        Screen& screen = m_screens[QString::fromUtf8(name)];
        screen.open = std::move(open);
        screen.shown = QString::fromLatin1(shown);
        return screen;
    }
    // A dialog the controller opens by itself.
    Screen& addDialog(const char* name, void (HomePageState::*show)(), const char* shown) {
        return add(
            name, [show](TestApp& app) { (app.state->*show)(); }, shown);
    }
    QMap<QString, Screen> screens() const { return m_screens; }

private:
    QMap<QString, Screen> m_screens;
};

Screen& small(Screen& screen, QSize size = QSize(360, 360)) {
    screen.windowSize = size;
    return screen;
}

QMap<QString, Screen> screens() {
    ScreenTable table;
    // Home.
    table.add("home, a category and a search", [](TestApp& app) {
        app.state->currentCategory = QStringLiteral("puzzle");
        app.state->searchQuery = QStringLiteral("e");
        app.state->setState();
    });
    table.add("home, online sub-categories", [](TestApp& app) {
        app.state->currentCategory = QStringLiteral("online_platform");
        app.state->setState();
    });
    table.add("home, several categories", [](TestApp& app) {
        app.state->isMultiCategoryMode = true;
        app.state->selectedCategories = TextSet{QStringLiteral("card"), QStringLiteral("online")};
        app.state->setState();
    });
    table.add("home, nothing found", [](TestApp& app) {
        app.state->searchQuery = QStringLiteral("no game is called like this");
        app.state->setState();
    });
    small(table.add("home, narrow window", [](TestApp&) {}), QSize(520, 700));
    table.add("game screen and its tools", [](TestApp& app) {
        app.state->currentGameId = QStringLiteral("game_8");
        app.state->isPlaying = true;
        app.state->gameToolsVisible = true;
        app.state->setState();
    });
    table
        .add("volume menu",
             [](TestApp& app) {
                 app.state->isPlaying = true;
                 app.state->setState();
                 app.state->showVolumeMenu(app.window->mapToGlobal(QPoint(200, 100)));
             })
        .showsChinese = false;

    // Browse dialogs.
    table.addDialog("categories", &HomePageState::showCategoryDialog, "categoryDialog");
    table.add(
        "categories, several",
        [](TestApp& app) {
            app.state->isMultiCategoryMode = true;
            app.state->showCategoryDialog();
        },
        "categoryDialog");
    small(table.add(
        "categories, watch layout",
        [](TestApp& app) {
            watchLayout(app);
            app.state->showCategoryDialog();
        },
        "categoryDialog"));
    table.add(
        "search",
        [](TestApp& app) {
            app.state->showSearchDialog();
            if (auto* field = waitFor<QLineEdit>(app, QStringLiteral("searchDialogField")))
                field->setText(QStringLiteral("snake"));
        },
        "searchDialog");
    table.add(
        "favourites",
        [](TestApp& app) {
            app.state->favorites =
                TextSet{QStringLiteral("game_7"), QStringLiteral("poki"), QStringLiteral("web_mc")};
            app.state->showFavoritesDialog();
        },
        "favoritesDialog");
    table.addDialog("favourites, none", &HomePageState::showFavoritesDialog, "favoritesDialog");
    table.add(
        "recent games",
        [](TestApp& app) {
            app.state->recentGameIds = {QStringLiteral("game_65"), QStringLiteral("tai_kong_sha"),
                                        QStringLiteral("game_1")};
            app.state->showRecentGamesPage();
        },
        "recentGamesDialog");

    // Settings and what opens from them.
    table.add(
        "settings",
        [](TestApp& app) {
            app.state->recentGameIds = {QStringLiteral("game_65"), QStringLiteral("slither_io")};
            app.state->showSettingsDialog();
        },
        "settingsDialog");
    table.add(
        "settings, own colours chosen",
        [](TestApp& app) {
            app.state->theme = QStringLiteral("customColor");
            app.state->iconFrameStyle = QStringLiteral("customColor");
            app.state->showSettingsDialog();
        },
        "settingsDialog");
    table.add(
        "settings, missing background picture",
        [](TestApp& app) {
            app.state->customBackgroundPath = QDir(app.root()).filePath(QStringLiteral("gone.png"));
            app.state->showSettingsDialog();
        },
        "settingsDialog");
    small(table.add(
        "settings, compact layout",
        [](TestApp& app) {
            app.state->recentGameIds = {QStringLiteral("game_65"), QStringLiteral("slither_io")};
            watchLayout(app);
            app.state->showSettingsDialog();
        },
        "compactSettingsDialog"));
    table.add(
        "colour picker",
        [](TestApp& app) {
            app.state->theme = QStringLiteral("customColor");
            app.state->showSettingsDialog();
            clickButton(app, QStringLiteral("customThemeColorSwatch"));
        },
        "colorPickerDialog");
    table.add(
        "background picture of another shape",
        [](TestApp& app) {
            app.fileChooser.answers.push_back(
                writePicture(app.root(), QStringLiteral("tall.png"), QSize(300, 1200)));
            app.state->showSettingsDialog();
            clickButton(app, QStringLiteral("choosePictureRow"));
        },
        "aspectWarningDialog");
    table.addDialog("time cycle", &HomePageState::showTimeCycleDialog, "timeCycleDialog");

    // Save data.
    table.add(
        "data manager",
        [](TestApp& app) {
            app.state->customBackgroundPath =
                writePicture(app.root(), QStringLiteral("wide.png"), QSize(1600, 1000));
            app.state->showDataManagerDialog();
        },
        "dataManagerDialog");
    table.add(
        "data manager, reset question",
        [](TestApp& app) {
            app.state->showDataManagerDialog();
            clickButton(app, QStringLiteral("dataManagerReset"));
        },
        "resetConfirmDialog");
    table
        .add(
            "save file import question", [](TestApp&) {}, "moxImportDialog")
        .withSaveFile = true;

    // Window, support and updates.
    table.addDialog("exit question", &HomePageState::showExitConfirmDialog, "exitConfirmDialog");
    table.addDialog("about", &HomePageState::showAboutDialog, "aboutDialog");
    table.add(
        "feedback", [](TestApp& app) { app.state->showFeedbackDialog(); }, "feedbackDialog");
    table.addDialog("sponsorship", &HomePageState::showSponsorDialog, "sponsorDialog");
    table.add(
        "update",
        [](TestApp& app) {
            manifestServer().publish(
                R"({"version":"9.1.0","description":{"zh":"新增关卡","en":"New levels"},)"
                R"("downloads":{"windows":"https://example.org/m.exe",)"
                R"("linux":"https://example.org/m.tar.gz"}})");
            useManifestServer(app);
            startTask([](QPointer<HomePageState> state) -> QCoro::Task<> {
                co_await state->checkForUpdates(false);
            }(app.state));
        },
        "updateDialog");
    table.add(
        "update check under way",
        [](TestApp& app) {
            manifestServer().published.silent = true;
            useManifestServer(app);
            startTask(app.state->checkForUpdatesManual());
        },
        "updateProgressDialog");
    table.add(
        "crash",
        [](TestApp&) {
            CrashHandler::handlePlatformError(QStringLiteral("Something failed"), QStringLiteral("#0 main"));
        },
        "crashDialog");
    table.add(
        "settings store unreadable",
        [](TestApp& app) {
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^\\[Settings\\] Cannot open")));
            reportStoreOpenFailure(QDir(app.root()).filePath(QStringLiteral("preferences.db")),
                                   QStringLiteral("file is not a database"));
        },
        "storeFailureDialog");
    table.add(
        "web runtime missing",
        [](TestApp& app) {
            app.state->showDesktopWebViewErrorDialog(QStringLiteral("libQt6WebEngineCore.so.6: not found"));
        },
        "webRuntimeErrorDialog");
    table.add(
        "outside address request",
        [](TestApp& app) {
            app.state->isPlaying = true;
            app.state->setState();
            startTask([](QPointer<HomePageState> state) -> QCoro::Task<> {
                co_await state->showExternalRequestDialog(
                    QStringLiteral("https://example.org/a/very/long/path?x=1"),
                    QStringLiteral("example.org"));
            }(app.state));
        },
        "externalRequestDialog");

    // Small screens.
    small(table.add(
        "watch layout",
        [](TestApp& app) {
            app.state->favorites = TextSet{QStringLiteral("game_8")};
            watchLayout(app);
        },
        "watchPager"));
    small(table.add(
        "watch layout, menu",
        [](TestApp& app) {
            watchLayout(app);
            clickButton(app, QStringLiteral("watchMenuButton"));
        },
        "watchMenuOverlay"));
    table.addDialog("watch layout question", &HomePageState::showWatchModeDialog, "watchModeDialog");
    table.addDialog("round screen question", &HomePageState::showRoundScreenDialog, "roundScreenDialog");
    small(table.add(
              "round screen",
              [](TestApp& app) {
                  app.state->isRoundScreen = true;
                  watchLayout(app);
              },
              "watchPager"),
          QSize(390, 390));
    return table.screens();
}

} // namespace

class TestEnglishScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_saveFileDir;
    std::unique_ptr<TestApp> m_app;

    static void addScreenRows(bool onlyThoseShowingChinese) {
        QTest::addColumn<QString>("screen");
        const QMap<QString, Screen> all = screens();
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (it->showsChinese || !onlyThoseShowingChinese) QTest::newRow(qPrintable(it.key())) << it.key();
    }

    // The program started with `language` stored, showing `screen`; its front texts.
    QList<FoundText> walk(const QString& language, const Screen& screen) {
        TestApp::Options options;
        if (screen.withSaveFile) {
            const QString file = m_saveFileDir->filePath(QStringLiteral("Progress.mox"));
            QFile out(file);
            if (out.open(QIODevice::WriteOnly)) out.write(encryptData(R"({"theme":"dark"})").toUtf8());
            options.launchSaveFile = file;
        }
        m_app = std::make_unique<TestApp>(options);
        m_app->store->setString(QStringLiteral("appLanguage"), language);
        // The questions a small window asks at start have rows of their own.
        m_app->store->setBool(QStringLiteral("has_asked_watch_mode"), true);
        m_app->store->setBool(QStringLiteral("has_asked_round_screen"), true);
        m_app->window->resize(screen.windowSize);
        m_app->start();
        if (AppLocale::currentLanguage != language) {
            qWarning("stored language %s not applied", qPrintable(language));
            return {};
        }
        screen.open(*m_app);
        if (!screen.shown.isEmpty()) waitFor(*m_app, screen.shown);
        QApplication::processEvents();
        return frontTexts(*m_app);
    }

private Q_SLOTS:
    void initTestCase() {
        m_saveFileDir = std::make_unique<QTemporaryDir>();
        QVERIFY(manifestServer().isListening());
    }
    void cleanup() {
        for (AlertDialog* dialog : AlertDialog::openDialogs())
            dialog->done(AlertDialog::Dismissed);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && (qobject_cast<QMenu*>(top) || qobject_cast<QDialog*>(top))) top->close();
        QTRY_VERIFY(AlertDialog::openDialogs().isEmpty());
        QTRY_VERIFY(!CrashHandler::isDialogShowing);
        CrashHandler::lastError.reset();
        CrashHandler::lastStackTrace.reset();
        manifestServer().dropHeld();
        manifestServer().published = {};
        m_app.reset();
        AppLocale::currentLanguage = QStringLiteral("zh");
    }

    // With "en" stored, no screen shows a Chinese character.
    void noChineseInEnglish_data() { addScreenRows(false); }
    void noChineseInEnglish() {
        QFETCH(QString, screen);
        const QList<FoundText> found = walk(QStringLiteral("en"), screens().value(screen));
        QVERIFY2(!found.isEmpty(), "nothing was read");
        QVERIFY2(noChinese(screen, found),
                 qPrintable(screen + QStringLiteral(" shows Chinese (listed above)")));
    }

    // The same walk in Chinese reads Chinese on every screen, and on each it reads it from the
    // painting itself: the English walk would see the texts it is meant to catch.
    void recorderReadsPaintedChinese_data() { addScreenRows(true); }
    void recorderReadsPaintedChinese() {
        QFETCH(QString, screen);
        const QList<FoundText> found = walk(QStringLiteral("zh"), screens().value(screen));
        bool paintedChinese = false;
        for (const FoundText& text : found)
            paintedChinese = paintedChinese || (text.painted && containsCjk(text.text));
        QVERIFY2(paintedChinese, qPrintable(screen));
    }

    // "EN" chosen in the settings and saved: the window that stays up (title bar, home, tray menu)
    // speaks English at once, without a new start.
    void switchInTheSettingsReachesWhatIsBuiltOnce() {
        m_app = std::make_unique<TestApp>();
        m_app->store->setBool(QStringLiteral("has_asked_watch_mode"), true);
        m_app->store->setBool(QStringLiteral("has_asked_round_screen"), true);
        m_app->start();
        QCOMPARE(AppLocale::currentLanguage, QStringLiteral("zh"));
        m_app->state->recentGameIds = {QStringLiteral("game_65"), QStringLiteral("tai_kong_sha")};
        m_app->state->setState();
        QCOMPARE(waitFor<QAbstractButton>(*m_app, QStringLiteral("recentItem_game_65"))->text(),
                 QStringLiteral("中国象棋"));
        m_app->state->showSettingsDialog();
        clickButton(*m_app, QStringLiteral("settingsLanguage_en"));
        clickButton(*m_app, QStringLiteral("settingsSave"));
        QTRY_VERIFY(AlertDialog::openDialogs().isEmpty());
        QCOMPARE(AppLocale::currentLanguage, QStringLiteral("en"));
        QVERIFY2(noChinese(QStringLiteral("after the switch"), frontTexts(*m_app)),
                 "the window shows Chinese after the switch (listed above)");
    }

    // Texts that only exist as painting (no label or button property holds them) are read: the
    // export tiles' second lines, the theme tiles' names, the game cards of the watch pager.
    void recorderReadsTextsPaintedByHand() {
        const auto paintedOn = [this](const Screen& screen) {
            QStringList painted;
            for (const FoundText& text : walk(QStringLiteral("zh"), screen))
                if (text.painted) painted.append(text.text);
            cleanup();
            return painted;
        };
        const QMap<QString, Screen> all = screens();
        QVERIFY(paintedOn(all.value(QStringLiteral("data manager")))
                    .contains(QStringLiteral("不加密，可直接阅读")));
        QVERIFY(paintedOn(all.value(QStringLiteral("settings"))).contains(QStringLiteral("暗黑")));
        // The pager opens on the first game.
        QVERIFY(paintedOn(all.value(QStringLiteral("watch layout")))
                    .join(QString())
                    .contains(gameCatalog().first().name));
    }
};

QTEST_MAIN(TestEnglishScreens)
#include "test_english_screens.moc"
