/*
 * Draws the home page of the watch layout: a slim bar on top, the pager of games below it and a
 * menu laid over both. The parts share one HomePageState, which they read when they refresh.
 * Clicks write to that state and call setState(), and WatchHome refreshes its three parts on the
 * state's changed signal. The menu's panel is built when it is first opened, then kept and updated
 * in place; only its section of recent games is rebuilt.
 */
#include "compact/watch_home.h"

#include "catalog/game_picture.h"
#include "common/detached_task.h"
#include "common/dialog_widgets.h"
#include "common/icons.h"
#include "common/outside_addresses.h"
#include "compact/watch_pager.h"
#include "desktop/title_bar.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor kAccent(kAccentColor);
const QColor kText(0xFF1B1B21);
const QColor kIconGrey(0xFF49454F);
const QColor kGrey(0xFF757575);
constexpr int kRowIcon = 20;

QIcon glyph(Icon kind, const QColor& color) {
    return makeIcon(kind, color, kRowIcon);
}

// A recent game's picture in the menu: 48 x 48, corners rounded by 8, a glyph of 28.
QPixmap recentPicture(const QString& iconPath, qreal dpr) {
    return recentGamePicture(iconPath, 48, 8, 28, kAccent, dpr);
}
} // namespace

// ---- Top bar ----

QWidget* HomePageState::buildWatchTopBar(QWidget* parent) {
    // WatchHome turns the result back into a WatchTopBar with static_cast, so this must return
    // that type or one derived from it. The same holds for the builders of the pager and the menu
    // below.
    return new WatchTopBar(this, parent);
}

WatchTopBar::WatchTopBar(HomePageState* state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("watchTopBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 4, 4);
    row->setSpacing(6);
    auto* watch = new QLabel(this);
    watch->setPixmap(iconPixmap(Icon::Watch, 20, kAccent, devicePixelRatioF()));
    row->addWidget(watch);
    m_fps = new FpsBadge(state, 10, this);
    m_fps->setObjectName(QStringLiteral("watchFpsBadge"));
    row->addWidget(m_fps, 0, Qt::AlignVCenter);
    row->addStretch(1);
    auto* menu = new QToolButton(this);
    m_menu = menu;
    menu->setObjectName(QStringLiteral("watchMenuButton"));
    menu->setIcon(makeIcon(Icon::Menu, kText));
    menu->setIconSize(QSize(22, 22));
    menu->setAutoRaise(true);
    menu->setCursor(Qt::PointingHandCursor);
    menu->setFixedSize(36, 36);
    // The click only sets the flag. WatchMenuOverlay::refresh() reads it and does the actual
    // opening.
    connect(menu, &QToolButton::clicked, this, [this] {
        m_state->playClickSound();
        m_state->watchMenuVisible = true;
        m_state->setState();
    });
    row->addWidget(menu);
    refresh();
}

// Covers what can change while the bar exists: the frame-rate switch and the language. The
// constructor calls it last, when both widgets are there.
void WatchTopBar::refresh() {
    m_fps->setVisible(m_state->showFps);
    m_menu->setToolTip(AppLocale::t(QStringLiteral("watchMenu")));
    // The button shows only an icon, so its tool tip also serves as the name for screen readers.
    m_menu->setAccessibleName(m_menu->toolTip());
}

// ---- Pager ----

QWidget* HomePageState::buildWatchMode(QWidget* parent) {
    return new WatchGames(this, parent);
}

// The pager and the "no games" label both live in the stack for as long as this widget does;
// refresh() only chooses which one is on top.
WatchGames::WatchGames(HomePageState* state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("watchGames"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    m_pager = new WatchPager(state, m_stack);
    m_empty = new QLabel(m_stack);
    m_empty->setObjectName(QStringLiteral("watchNoGamesLabel"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setStyleSheet(QStringLiteral("color: #757575; font-size: 14px;"));
    m_stack->addWidget(m_pager);
    m_stack->addWidget(m_empty);
    layout->addWidget(m_stack);
    refresh();
}

void WatchGames::refresh() {
    const QList<Game> games = m_state->filteredGames();
    // The pager gets the list even when it is empty, so it does not keep the games of an earlier
    // filter behind the label.
    m_pager->setGames(games);
    m_empty->setText(AppLocale::t(QStringLiteral("noGames")));
    m_pager->setAccessibleName(AppLocale::t(QStringLiteral("watchGames")));
    // The two branches have unrelated pointer types; casting one to QWidget* gives the expression
    // a common type.
    m_stack->setCurrentWidget(games.isEmpty() ? static_cast<QWidget*>(m_empty) : m_pager);
}

// ---- Menu ----

QWidget* HomePageState::buildWatchMenuOverlay(QWidget* parent) {
    return new WatchMenuOverlay(this, parent);
}

// Starts hidden and without a panel, so a menu that is never opened costs next to nothing. Methods
// that can run before the first opening have to check m_panel.
WatchMenuOverlay::WatchMenuOverlay(HomePageState* state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("watchMenuOverlay"));
    hide();
}

void WatchMenuOverlay::paintEvent(QPaintEvent*) {
    // Alpha 138 of 255 darkens the page behind the menu by about 54 percent.
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 138));
}

void WatchMenuOverlay::mousePressEvent(QMouseEvent* event) {
    // Accepted in each case, so that the press does not travel on to the parent widget.
    event->accept();
    // Presses that the panel's pieces leave unhandled arrive here too: they keep the menu.
    if (m_panel && m_panel->geometry().contains(event->position().toPoint())) return;
    m_state->watchMenuVisible = false;
    m_state->setState();
}

void WatchMenuOverlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanel();
}

// Puts the panel at the right edge over the full height. With a window 400 wide and a page drawn
// in a square of 300, the panel is 300 wide and starts at x = 0, covering the whole page. A resize
// can come before the first opening, when there is nothing to place yet.
void WatchMenuOverlay::placePanel() {
    if (!m_panel) return;
    // Three quarters of the window's width, also when the page is drawn in a smaller square.
    const QWidget* top = window();
    const int w = int(0.75 * (top ? top->width() : width()));
    m_panel->setGeometry(width() - w, 0, w, height());
}

void WatchMenuOverlay::addDivider(QVBoxLayout* layout) {
    auto* line = new QFrame(m_panel->widget());
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E0E0E0; border: none;"));
    layout->addWidget(line);
}

// Adds a row and records it in m_rows. Text and icon come as functions because refresh() calls
// them again on each run, which lets a row follow the language and its switch. The name only goes
// into the object name, and accent colours only the text: the icon brings its own colour.
QPushButton* WatchMenuOverlay::addRow(const QString& name, std::function<QString()> text,
                                      std::function<QIcon()> icon, bool accent, std::function<void()> action) {
    auto* button = new QPushButton(m_panel->widget());
    button->setObjectName(QStringLiteral("watchMenu_") + name);
    button->setIconSize(QSize(kRowIcon, kRowIcon));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; background: transparent;"
                                         " padding: 10px 16px; font-size: 14px; color: %1; }"
                                         "QPushButton:hover { background: rgba(0, 0, 0, 0.05); }")
                              .arg((accent ? kAccent : kText).name()));
    connect(button, &QPushButton::clicked, this, std::move(action));
    m_panelLayout->addWidget(button);
    // The button has neither text nor icon so far. It gets both from refresh(), which walks this
    // list, so a row left out of it would stay blank.
    m_rows.append(Row{button, std::move(text), std::move(icon)});
    return button;
}

// Runs once, from refresh() at the first opening. A second run would append all rows to m_rows
// again. The texts are still missing when it returns, and refresh() fills them in straight
// afterwards.
void WatchMenuOverlay::buildPanel() {
    m_panel = new QScrollArea(this);
    m_panel->setObjectName(QStringLiteral("watchMenuPanel"));
    m_panel->setFrameShape(QFrame::NoFrame);
    m_panel->setWidgetResizable(true);
    m_panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_panel->setStyleSheet(QStringLiteral("QScrollArea#watchMenuPanel { background: white; }"));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("watchMenuContent"));
    content->setStyleSheet(QStringLiteral("QWidget#watchMenuContent { background: white; }"));
    // The scroll area takes ownership of the content here. addDivider() and addRow() reach it
    // through m_panel->widget(), so this has to come before the first of them.
    m_panel->setWidget(content);
    m_panelLayout = new QVBoxLayout(content);
    m_panelLayout->setContentsMargins(0, 8, 0, 0);
    m_panelLayout->setSpacing(0);

    auto* header = new QWidget(content);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 8, 16, 12);
    headerRow->setSpacing(8);
    auto* watch = new QLabel(header);
    watch->setPixmap(iconPixmap(Icon::Watch, 24, kAccent, devicePixelRatioF()));
    headerRow->addWidget(watch);
    m_title = textLabel(QString(), 16, kText, QFont::DemiBold, header);
    m_title->setObjectName(QStringLiteral("watchMenuTitle"));
    headerRow->addWidget(m_title, 1);
    m_panelLayout->addWidget(header);
    addDivider(m_panelLayout);

    // The recent games and their divider, rebuilt when the list changes.
    m_recent = new QWidget(content);
    m_recent->setObjectName(QStringLiteral("watchMenuRecent"));
    m_panelLayout->addWidget(m_recent);

    HomePageState* s = m_state;
    // A row that closes the menu closes it before its action runs.
    const auto closing = [s](std::function<void()> action) {
        return [s, action = std::move(action)] {
            s->watchMenuVisible = false;
            s->setState();
            action();
        };
    };
    // Wraps a text key in a function that looks it up at each call, so a new language shows at the
    // next refresh. Only the pointer is kept, so the key must outlive the menu, as a string
    // literal does.
    const auto t = [](const char* key) { return [key] { return AppLocale::t(QString::fromLatin1(key)); }; };
    // Gives an icon that does not change the function form addRow() expects.
    const auto fixed = [](const QIcon& icon) { return [icon] { return icon; }; };
    const auto browse = [](Icon kind) {
        return makeIcon(kind, kIconGrey, kRowIcon);
    };

    addRow(QStringLiteral("category"), t("switchCategory"), fixed(browse(Icon::Category)), false,
           closing([s] { s->showCategoryDialog(); }));
    addRow(QStringLiteral("search"), t("searchGame"), fixed(glyph(Icon::Search, kIconGrey)), false,
           closing([s] { s->showSearchDialog(); }));
    addRow(QStringLiteral("favorites"), t("myFavorites"), fixed(glyph(Icon::HeartOutline, kIconGrey)), false,
           closing([s] { s->showFavoritesDialog(); }));
    addDivider(m_panelLayout);
    // This row and the next are not wrapped in closing(): the menu stays open, so the new text can
    // be seen at once.
    addRow(
        QStringLiteral("sound"),
        [s] { return AppLocale::t(s->soundEnabled ? QStringLiteral("soundOn") : QStringLiteral("soundOff")); },
        [s] { return makeIcon(s->soundEnabled ? Icon::Speaker : Icon::SpeakerOff, kIconGrey, kRowIcon); },
        false, [s] {
            s->soundEnabled = !s->soundEnabled;
            s->setState();
            s->saveSettings();
            // The flag has already been flipped here, so switching the sound on is confirmed by a
            // click and switching it off stays silent.
            if (s->soundEnabled) s->playClickSound();
        });
    addRow(
        QStringLiteral("fps"),
        [s] { return AppLocale::t(s->showFps ? QStringLiteral("fpsOn") : QStringLiteral("fpsOff")); },
        fixed(makeIcon(Icon::Gauge, kIconGrey, kRowIcon)), false, [s] {
            // The same flag drives the badge in the top bar, which WatchTopBar::refresh() shows or
            // hides.
            s->showFps = !s->showFps;
            s->setState();
            s->saveSettings();
        });
    addRow(QStringLiteral("timeCycle"), t("timeCycle"), fixed(makeIcon(Icon::Clock, kIconGrey, kRowIcon)),
           false, closing([s] { s->showTimeCycleDialog(); }));
    addDivider(m_panelLayout);
    addRow(QStringLiteral("update"), t("checkUpdate"), fixed(makeIcon(Icon::Update, kIconGrey, kRowIcon)),
           false, closing([s] { startTask(s->checkForUpdatesManual()); }));
    addRow(QStringLiteral("feedback"), t("feedback"),
           fixed(makeIcon(Icon::Feedback, kIconGrey, kRowIcon)), false,
           closing([s] { s->showFeedbackDialog(); }));
    addRow(QStringLiteral("data"), t("dataManagerTitle"),
           fixed(makeIcon(Icon::Storage, kIconGrey, kRowIcon)), false,
           closing([s] { s->showDataManagerDialog(); }));
    addRow(QStringLiteral("sponsor"), t("sponsor"), fixed(makeIcon(Icon::Heart, kIconGrey, kRowIcon)),
           false, closing([s] { s->openOutside(QUrl(QString::fromUtf8(OutsideAddress::kSponsorship))); }));
    addRow(QStringLiteral("group"), t("joinQQ"), fixed(makeIcon(Icon::Group, kIconGrey, kRowIcon)),
           false, closing([s] { s->openOutside(QUrl(QString::fromUtf8(OutsideAddress::kChatGroup))); }));
    addDivider(m_panelLayout);
    addRow(QStringLiteral("random"), t("randomGame"), fixed(glyph(Icon::Shuffle, kAccent)), true,
           closing([s] { s->openRandomGame(); }));
    addDivider(m_panelLayout);
    addRow(QStringLiteral("settings"), t("settings"), fixed(glyph(Icon::Gear, kIconGrey)), false,
           closing([s] { s->showSettingsDialog(); }));
    addRow(QStringLiteral("about"), t("about"), fixed(makeIcon(Icon::Info, kIconGrey, kRowIcon)), false,
           closing([s] { s->showAboutDialog(); }));
    addDivider(m_panelLayout);
    addRow(QStringLiteral("leave"), t("leaveWatchMode"),
           fixed(makeIcon(Icon::Grid, kAccent, kRowIcon)), true, [s] {
               // One rebuild for both; the watch flag is stored with the next settings save.
               s->watchMenuVisible = false;
               s->isWatchMode = false;
               s->setState();
           });
    m_panelLayout->addSpacing(16);
    // Takes up the spare height, so that on a tall panel the rows stay together at the top.
    m_panelLayout->addStretch(1);
    placePanel();
}

// Fills the section of recent games, but only if the ids, their order or the language differ from
// the last build. Other state changes leave the pictures and the scroll position alone.
void WatchMenuOverlay::rebuildRecent() {
    const QStringList ids = m_state->recentGameIds;
    if (m_recentBuilt && ids == m_recentShown && m_recentLanguage == AppLocale::currentLanguage) return;
    // Forces the first build, whatever the remembered list and language hold at that point.
    // Without it, an empty list could pass for unchanged.
    m_recentBuilt = true;
    m_recentShown = ids;
    m_recentLanguage = AppLocale::currentLanguage;
    // The old pieces may hold the button being clicked: they go once it has returned.
    for (QObject* child : m_recent->children())
        if (child->isWidgetType()) static_cast<QWidget*>(child)->deleteLater();
    // A widget can have only one layout, so the old one must go now, before the next line installs
    // another. Deleting a layout does not delete the widgets it arranged; those are already marked
    // for deletion by the loop above.
    delete m_recent->layout();
    auto* column = new QVBoxLayout(m_recent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // With no recent games the whole section disappears, its heading and divider included.
    m_recent->setVisible(!ids.isEmpty());
    if (ids.isEmpty()) return;

    auto* label = new QWidget(m_recent);
    auto* labelRow = new QHBoxLayout(label);
    labelRow->setContentsMargins(16, 8, 16, 4);
    labelRow->setSpacing(6);
    auto* history = new QLabel(label);
    history->setPixmap(iconPixmap(Icon::History, 16, kGrey, devicePixelRatioF()));
    labelRow->addWidget(history);
    labelRow->addWidget(
        textLabel(AppLocale::t(QStringLiteral("recentlyPlayed")), 12, kGrey, QFont::Normal, label), 1);
    column->addWidget(label);

    auto* stripContent = new QWidget;
    stripContent->setObjectName(QStringLiteral("watchMenuRecentContent"));
    stripContent->setStyleSheet(QStringLiteral("QWidget#watchMenuRecentContent { background: white; }"));
    auto* strip = new QHBoxLayout(stripContent);
    strip->setContentsMargins(16, 2, 16, 2);
    strip->setSpacing(0);
    for (const QString& id : ids) {
        const Game* game = findGameById(id);
        if (!game) continue; // an id the catalog no longer has takes no space
        auto* entry = new QToolButton(stripContent);
        entry->setObjectName(QStringLiteral("watchMenuRecent_") + game->id);
        entry->setAccessibleName(game->displayName());
        entry->setToolTip(game->displayName());
        entry->setIcon(QIcon(recentPicture(m_state->gameIconPath(*game), devicePixelRatioF())));
        entry->setIconSize(QSize(48, 48));
        entry->setFixedSize(48, 48);
        entry->setAutoRaise(true);
        entry->setCursor(Qt::PointingHandCursor);
        entry->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
        // The click comes later, so the handler keeps a copy of the game and does not rely on the
        // pointer from findGameById() still being valid then.
        const Game chosen = *game;
        HomePageState* s = m_state;
        connect(entry, &QToolButton::clicked, this, [s, chosen] {
            s->watchMenuVisible = false;
            s->setState();
            s->openGame(chosen);
        });
        strip->addWidget(entry);
        strip->addSpacing(6);
    }
    strip->addStretch(1);
    auto* scroller = new QScrollArea(m_recent);
    scroller->setObjectName(QStringLiteral("watchMenuRecentStrip"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for the 48 pixel pictures plus the strip's margins of 2 above and 2 below. Both scroll
    // bars are off, so none takes away from this height. Five games need 16 + 5 x 54 + 16 = 302
    // pixels across; on a narrower panel the strip has to be scrolled.
    scroller->setFixedHeight(52);
    scroller->setWidget(stripContent);
    column->addWidget(scroller);

    // Counts the stored ids, also those the loop above skipped. A single id gets no button.
    if (ids.size() > 1) {
        auto* clear =
            new QPushButton(makeIcon(Icon::Sweep, kAccent, 16),
                            AppLocale::t(QStringLiteral("clearRecent")), m_recent);
        clear->setObjectName(QStringLiteral("watchMenuClearRecent"));
        clear->setAccessibleName(clear->text());
        clear->setCursor(Qt::PointingHandCursor);
        clear->setAutoDefault(false);
        clear->setStyleSheet(QStringLiteral("QPushButton { color: #667EEA; border: none; background: transparent;"
                                            " font-size: 12px; padding: 4px 8px; }"
                                            "QPushButton:hover { background: rgba(102, 126, 234, 0.1);"
                                            " border-radius: 4px; }"));
        HomePageState* s = m_state;
        connect(clear, &QPushButton::clicked, this, [s] {
            // Cleared before setState(), so that a refresh it triggers finds the list empty and
            // hides the section. The settings are saved last, with the list already empty.
            s->recentGameIds.clear();
            s->setState();
            s->saveSettings();
        });
        column->addWidget(clear, 0, Qt::AlignRight);
    }
    auto* line = new QFrame(m_recent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E0E0E0; border: none;"));
    column->addWidget(line);
}

// Brings the menu in line with watchMenuVisible. Once the panel exists, its title and rows are
// updated even while it is closed. The recent games wait for an open menu, and rebuildRecent()
// then notices what has changed meanwhile.
void WatchMenuOverlay::refresh() {
    const bool open = m_state->watchMenuVisible;
    if (open && !m_panel) buildPanel();
    if (m_panel) {
        m_title->setText(AppLocale::t(QStringLiteral("appName")));
        for (const Row& row : std::as_const(m_rows)) {
            const QString text = row.text();
            row.button->setText(text);
            row.button->setAccessibleName(text);
            row.button->setIcon(row.icon());
        }
        if (open) rebuildRecent();
    }
    if (open) {
        // The overlay belongs to no layout, so it takes its size from the parent here. raise()
        // puts it above the bar and the pager.
        setGeometry(parentWidget()->rect());
        placePanel();
        raise();
    }
    // Comes last, so the menu appears already filled and in place.
    setVisible(open);
}

// ---- Home page of the watch layout ----

WatchHome::WatchHome(HomePageState* state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("watchHome"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_topBar = static_cast<WatchTopBar*>(state->buildWatchTopBar(this));
    column->addWidget(m_topBar);
    m_games = static_cast<WatchGames*>(state->buildWatchMode(this));
    column->addWidget(m_games, 1);
    // Not added to the column: the menu has to cover the other two parts and must not take space
    // from them.
    m_menu = static_cast<WatchMenuOverlay*>(state->buildWatchMenuOverlay(this));
    // Connected only now because refresh() uses all three parts. The direct call below matters
    // most for the menu, whose constructor, unlike the other two, does not refresh itself.
    connect(state, &HomePageState::changed, this, &WatchHome::refresh);
    refresh();
}

WatchPager* WatchHome::pager() const {
    return m_games->pager();
}

void WatchHome::refresh() {
    m_topBar->refresh();
    m_games->refresh();
    m_menu->refresh();
}

void WatchHome::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout resizes the menu, so it follows the page here. Its own resizeEvent() then places
    // the panel.
    m_menu->setGeometry(rect());
}

void WatchHome::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The arrow keys move the pager from the start.
    if (!m_state->watchMenuVisible) pager()->setFocus(Qt::OtherFocusReason);
}
