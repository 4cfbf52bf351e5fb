/*
 * Builds the home screen's widgets once and then keeps them in step with HomePageState. Clicks and
 * typing go to the state, and the state's changed signal runs refresh(), which writes the
 * category, recent games, filtered list and card look back into the widgets. Text colours follow
 * in a second pass: refresh() and resizeEvent() start one shared timer, and its timeout runs
 * applyInks(), which measures the background under the texts. The constructor must have built the
 * widgets and that timer before its first refresh().
 */
#include "catalog/home_page.h"

#include "catalog/category_chip.h"
#include "catalog/game_grid.h"
#include "catalog/game_picture.h"
#include "catalog/readable_ink.h"
#include "common/icons.h"
#include "settings/background_picture.h"
#include "settings/themes.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"
#include "shell/main_window.h"

#include <QAction>
#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace {
// QColor ignores the top byte of an integer colour, so the accent is opaque whatever that byte
// holds.
const QColor kAccent(0xFF667EEA);
// Limits for the window's width, used by applyNarrow(): under 560 the library button hides, under
// 480 the statistics button hides too, and under 400 the search field shrinks. At 500 wide, for
// example, only the library button is gone.
constexpr int kNarrowWidth = 400;
constexpr int kStatisticsButtonWidth = 480;
constexpr int kLibraryButtonWidth = 560;

// The category with the empty id gets "all" in its object name. refresh() reads ids back out of
// these names and turns "all" into the empty id again, so the two must agree.
QString chipName(const QString& prefix, const QString& id) {
    return prefix + (id.isEmpty() ? QStringLiteral("all") : id);
}

} // namespace

SidewaysFade::SidewaysFade(QScrollArea* area) : QGraphicsEffect(area), m_area(area) {
    QScrollBar* bar = area->horizontalScrollBar();
    // The effect is switched off while neither end has more to show, so the row then paints
    // directly instead of through an off-screen pixmap. Both signals are needed: the range changes
    // when the window or the chips change width, the value when the row is scrolled.
    const auto follow = [this] {
        setEnabled(fadesLeft() || fadesRight());
        update();
    };
    connect(bar, &QScrollBar::rangeChanged, this, follow);
    connect(bar, &QScrollBar::valueChanged, this, follow);
    setEnabled(false);
}

// With a range of 0 to 120, value 0 fades only the right end, 50 fades both and 120 only the left.
// When the content fits, minimum and maximum are equal and neither end fades.
bool SidewaysFade::fadesLeft() const {
    const QScrollBar* bar = m_area->horizontalScrollBar();
    return bar->value() > bar->minimum();
}

bool SidewaysFade::fadesRight() const {
    const QScrollBar* bar = m_area->horizontalScrollBar();
    return bar->value() < bar->maximum();
}

void SidewaysFade::draw(QPainter* painter) {
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    const bool left = fadesLeft(), right = fadesRight();
    if (source.isNull() || (!left && !right)) {
        painter->drawPixmap(offset, source);
        return;
    }
    QPixmap faded(source.size());
    // Set before the painter opens, so that it works in logical pixels like the size and gradient
    // below. Otherwise the copy would be scaled wrongly on a high-density screen.
    faded.setDevicePixelRatio(source.devicePixelRatio());
    faded.fill(Qt::transparent);
    QPainter mask(&faded);
    mask.drawPixmap(0, 0, source);
    // DestinationIn keeps the copied pixels and multiplies them by the alpha of what is painted
    // next. The ramp therefore counts only through its alpha: black keeps a pixel, transparent
    // removes it, and no black appears on screen.
    mask.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    const QSizeF size = source.deviceIndependentSize();
    // Gradient stops are fractions of the width: a fade one tenth as wide as the row gives 0.1.
    // The cap of 0.25 keeps the two ramps apart in a narrow row, leaving the middle half opaque,
    // and the lower bound of 1.0 prevents a division by zero.
    const qreal edge = std::min(0.25, kFadeWidth / std::max(1.0, size.width()));
    QLinearGradient ramp(0, 0, size.width(), 0);
    ramp.setColorAt(0, left ? Qt::transparent : Qt::black);
    ramp.setColorAt(edge, Qt::black);
    ramp.setColorAt(1 - edge, Qt::black);
    ramp.setColorAt(1, right ? Qt::transparent : Qt::black);
    mask.fillRect(QRectF(QPointF(0, 0), size), ramp);
    // The painter has to let go of the pixmap before the pixmap is drawn with another painter.
    mask.end();
    painter->drawPixmap(offset, faded);
}

namespace {

// A row that scrolls sideways without showing a bar (wheel and drag still move it); an end that
// has more beyond it fades out.
QScrollArea* sidewaysScroller(QWidget* content, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    // The area takes ownership of the effect here and of the content widget below, which is why
    // callers can create the content without a parent.
    area->setGraphicsEffect(new SidewaysFade(area));
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Nothing of the area paints (no style sheet either: one here would cascade to every chip
    // and the first frame waits for it).
    area->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget(), which turns this property on for the widget it receives.
    content->setAutoFillBackground(false);
    return area;
}

// The fills that texts of the home page stand on, laid over the window background.
constexpr Argb kChipFill = 0xD9FFFFFF;        // white at 85 %
constexpr Argb kCheckedChipFill = 0x38667EEA; // the accent at 22 %
// The strip's and the result line's fills repeat the rgba() values of their style sheets: 0x14 is
// 20 of 255, about 0.08, and 0x1A is 26 of 255, about 0.10. Change them together, since
// applyInks() judges readability by these constants and not by the style sheets.
constexpr Argb kRecentStripFill = 0x14667EEA; // the accent at 8 %
constexpr Argb kResultLineFill = 0x1A667EEA;  // the accent at 10 %
// Their texts' usual colours.
constexpr Argb kChipInk = 0xFF333333;
// The inks here are starting points: widgets are built with them, and applyInks() passes the same
// constants to readableInk() each time. A colour adjusted for one background is thus never the
// basis for the next.
constexpr Argb kCheckedChipInk = 0xFF3F51B5;
constexpr Argb kRecentInk = 0xFF333333;
constexpr Argb kResultInk = 0xFF3F51B5;
constexpr Argb kClearInk = 0xFF667EEA;
constexpr Argb kNoGamesInk = 0xFF888888;

// Drops the alpha byte, so 0xFF3F51B5 becomes "#3F51B5", a form that style sheets accept.
QString inkName(Argb ink) {
    return QColor::fromRgba(ink).name(QColor::HexRgb).toUpper();
}

// Gives a category chip its label. The chip is kept wide enough for the label in the bold of a
// checked chip, and tall enough for its rounded ends whatever the script's line height.
void setChipLabel(QPushButton* chip, const QString& label, bool filterChip) {
    chip->setText(label);
    chip->setAccessibleName(label);
    QFont bold = chip->font();
    bold.setPixelSize(filterChip ? 12 : 14);
    bold.setWeight(QFont::DemiBold);
    // The bold font is a copy used for measuring; the chip's own font is not changed. A label 40
    // pixels wide in bold gives a minimum width of 66. Reserving the bold width up front keeps the
    // neighbours from moving when a chip is checked.
    chip->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(label) + 2 * 12 + 2);
}

QPushButton* makeChip(const QString& label, const QString& objectName, bool filterChip, QWidget* parent) {
    auto* chip = new CategoryChip(filterChip, parent);
    chip->setObjectName(objectName);
    setChipLabel(chip, label, filterChip);
    // refresh() sets the checked marks from the current category, so Qt's own exclusive choice
    // among sibling buttons stays off.
    chip->setAutoExclusive(false);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFocusPolicy(Qt::TabFocus);
    chip->setInks(kChipInk, kCheckedChipInk);
    // Tall enough for its rounded ends with a Latin label too, which is lower than a Chinese one.
    if (!filterChip) chip->setMinimumHeight(32);
    return chip;
}

// Used both when the button is built and by applyInks(), so an unchanged ink gives an identical
// string and restyle() can skip it.
QString clearButtonStyle(Argb ink) {
    return QStringLiteral("QPushButton { color: %1; font-size: 12px; border: none; padding: 2px 8px; }"
                          "QPushButton:hover { background: rgba(102,126,234,0.15); border-radius: 4px; }")
        .arg(inkName(ink));
}

// Sets a style sheet only when it changes (setting one restyles the widget).
void restyle(QWidget* widget, const QString& style) {
    if (widget->styleSheet() != style) widget->setStyleSheet(style);
}

// The top bar passes empty tooltips: applyTexts() fills them in later, finding each button by its
// object name. A renamed button needs the same change in the table there, or it stays without a
// tooltip and accessible name.
QToolButton* makeIconButton(Icon glyph, const QString& tooltip, const QString& objectName, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setIcon(makeIcon(glyph, kAccent, 24));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(40, 40);
    return button;
}

// The recent strip's picture of a game: 34 x 34, corners rounded by 6, a glyph of 20.
QPixmap recentIcon(const QString& iconPath, qreal dpr) {
    return recentGamePicture(iconPath, 34, 6, 20, kAccent, dpr);
}
} // namespace

HomePage::HomePage(HomePageState* state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("homePage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopBar());

    m_recentStrip = new QWidget(this);
    m_recentStrip->setObjectName(QStringLiteral("recentStrip"));
    m_recentStrip->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the fill to the strip itself. A bare background rule would cascade to
    // the buttons and dividers inside it as well.
    m_recentStrip->setStyleSheet(
        QStringLiteral("QWidget#recentStrip { background: rgba(102,126,234,0.08); }"));
    m_recentStrip->setFixedHeight(44);
    auto* recentContent = new QWidget;
    m_recentRow = new QHBoxLayout(recentContent);
    m_recentRow->setContentsMargins(12, 0, 12, 0);
    m_recentRow->setSpacing(8);
    auto* recentLayout = new QHBoxLayout(m_recentStrip);
    recentLayout->setContentsMargins(0, 0, 0, 0);
    recentLayout->addWidget(sidewaysScroller(recentContent, m_recentStrip));
    // Stays hidden until refresh() finds a recent id that still belongs to a known game.
    m_recentStrip->hide();
    column->addWidget(m_recentStrip);

    column->addWidget(buildResultLine());

    m_gridStack = new QStackedWidget(this);
    m_noGames = new QLabel(m_gridStack);
    m_noGames->setObjectName(QStringLiteral("noGamesLabel"));
    m_noGames->setAlignment(Qt::AlignCenter);
    m_noGames->setStyleSheet(QStringLiteral("color: %1; font-size: 16px;").arg(inkName(kNoGamesInk)));
    // The icon lookup captures the bare state pointer, so the state must live as long as the grid
    // may ask for icons.
    m_grid = new GameGridView([state](const Game& game) { return state->gameIconPath(game); }, m_gridStack);
    m_gridStack->addWidget(m_grid);
    m_gridStack->addWidget(m_noGames);
    column->addWidget(m_gridStack, 1);

    // Frosted cards show the window's background blurred: the same picture the window paints.
    // Rendered at the backdrop's own scale: the first frame's cards wait for it.
    m_grid->cardDelegate()->backdrop().setSource([this]() -> QImage {
        const QWidget* top = window();
        const QSize size = top ? top->size() : this->size();
        const Background background = m_state->getBackground();
        const Background fallback = backgroundFor(m_state->theme, m_state->customThemeColor, std::nullopt,
                                                  m_state->backgroundFitMode);
        // The picture is decoded for the reduced size straight away: at a scale of 0.25, a window
        // of 1000 by 600 would need only 250 by 150. For a background that is not a picture the
        // image stays null and is passed on like that.
        constexpr qreal scale = FrostedBackdrop::kSampleScale;
        QImage picture;
        if (background.kind == Background::Kind::Picture)
            picture = background::decodeForScreen(background.picturePath, (QSizeF(size) * scale).toSize());
        return renderBackground(background, &picture, fallback, size, scale);
    });
    connect(m_grid, &GameGridView::gameClicked, this, [this](const Game& game) {
        // The add card sits in the model among the games and reports clicks through the same
        // signal, so it has to be sorted out before openGame() is reached.
        if (GameListModel::isAddGameCard(game)) {
            m_state->playClickSound();
            m_state->showAddGameDialog();
            return;
        }
        m_state->openGame(game);
    });
    connect(m_grid, &GameGridView::pageRequested, this,
            [this](const Game& game) { m_state->showGamePage(game.id); });
    // An empty id stands for no particular game and is passed on as an empty optional.
    connect(m_grid, &GameGridView::openLikely, this, [this](const QString& gameId) {
        m_state->warmGameWebEngine(gameId.isEmpty() ? std::nullopt : std::optional<QString>(gameId));
    });
    connect(m_grid, &GameGridView::favoriteToggleRequested, this,
            [this](const QString& id) { m_state->toggleFavorite(id); });
    attachScrollController();
    // The inks follow the background: after every refresh, and once a resize has settled (the grid
    // renews the background picture 150 ms after the last size).
    m_inkRefresh = new QTimer(this);
    // Starting a running timer restarts it, so a burst of refreshes or resizes ends in a single
    // applyInks() pass. The timer is created before the first refresh(), which ends by starting
    // it.
    m_inkRefresh->setSingleShot(true);
    connect(m_inkRefresh, &QTimer::timeout, this, &HomePage::applyInks);
    connect(m_state, &HomePageState::changed, this, &HomePage::refresh);
    refresh();
}

QWidget* HomePage::buildTopBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("topBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    row->addWidget(buildCategorySelector(), 1, Qt::AlignTop);

    m_search = new QLineEdit(bar);
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setClearButtonEnabled(false);
    m_searchIcon =
        m_search->addAction(makeIcon(Icon::Search, QColor(0xFF757575), 20), QLineEdit::LeadingPosition);
    // Typing filters at once; the field is not bound back to the query, apart from a search restored
    // at start-up (see refresh()).
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_state->searchQuery = text;
        m_state->setState();
    });
    row->addWidget(m_search, 0, Qt::AlignTop);

    auto* random = makeIconButton(Icon::Shuffle, QString(), QStringLiteral("randomGameButton"), bar);
    connect(random, &QToolButton::clicked, this, [this] {
        m_state->playClickSound();
        m_state->openRandomGame();
    });
    auto* statistics = makeIconButton(Icon::Chart, QString(), QStringLiteral("statisticsButton"), bar);
    connect(statistics, &QToolButton::clicked, this, [this] {
        m_state->playClickSound();
        m_state->showStatisticsDialog();
    });
    auto* order = makeIconButton(Icon::Sort, QString(), QStringLiteral("libraryButton"), bar);
    connect(order, &QToolButton::clicked, this, [this, order] {
        m_state->playClickSound();
        // The menu's position is the button's lower left corner in screen coordinates.
        m_state->showLibraryMenu(order->mapToGlobal(QPoint(0, order->height())));
    });
    auto* favorites = makeIconButton(Icon::HeartOutline, QString(), QStringLiteral("favoritesButton"), bar);
    auto* settings = makeIconButton(Icon::Gear, QString(), QStringLiteral("settingsButton"), bar);
    connect(favorites, &QToolButton::clicked, this, [this] {
        m_state->playClickSound();
        m_state->showFavoritesDialog();
    });
    connect(settings, &QToolButton::clicked, this, [this] {
        m_state->playClickSound();
        m_state->showSettingsDialog();
    });
    auto* addGame = makeIconButton(Icon::Add, QString(), QStringLiteral("addGameButton"), bar);
    connect(addGame, &QToolButton::clicked, this, [this] {
        m_state->playClickSound();
        m_state->showAddGameDialog();
    });
    // This list sets the order on screen, which differs from the order in which the buttons are
    // created above.
    for (QToolButton* button : {addGame, random, order, statistics, favorites, settings})
        row->addWidget(button, 0, Qt::AlignTop);
    // Comes last because it looks up the statistics and library buttons by name and changes the
    // search field and its icon, which must exist by then.
    applyNarrow();
    return bar;
}

QWidget* HomePage::buildCategorySelector() {
    auto* selector = new QWidget(this);
    selector->setObjectName(QStringLiteral("categorySelector"));
    // The chips scroll sideways: in a tight window they give way, not the search field and the
    // buttons beside them (which would otherwise be laid over one another).
    selector->setMinimumWidth(1);
    auto* rows = new QVBoxLayout(selector);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);

    auto* chipsContent = new QWidget;
    auto* chipsRow = new QHBoxLayout(chipsContent);
    chipsRow->setContentsMargins(0, 2, 0, 2);
    chipsRow->setSpacing(6);
    auto* subContent = new QWidget;
    auto* subRow = new QHBoxLayout(subContent);
    subRow->setContentsMargins(0, 0, 0, 2);
    subRow->setSpacing(6);
    // The chip of the player's own games is there from the start and shown while there are any.
    for (const CategoryInfo& info : categoryList(true)) {
        // Categories whose parent is "online" become the smaller chips of the second row; the rest
        // go in the first.
        const bool sub = info.parent == QStringLiteral("online");
        auto* chip = makeChip(
            info.label,
            chipName(sub ? QStringLiteral("subCategoryChip_") : QStringLiteral("categoryChip_"), info.id),
            sub, sub ? subContent : chipsContent);
        // The click handler outlives this loop, so it keeps a copy of the id and not a reference
        // to the list entry.
        const QString id = info.id;
        // Choosing a chip always sets the category, also when it is already selected.
        connect(chip, &QPushButton::clicked, this, [this, id] {
            m_state->currentCategory = id;
            m_state->setState();
        });
        (sub ? subRow : chipsRow)->addWidget(chip);
        (sub ? m_subChips : m_chips).append(chip);
    }
    // The stretch takes up spare width, so the chips stay together at the left when the row is
    // wider than they are.
    chipsRow->addStretch(1);
    subRow->addStretch(1);
    auto* firstRow = sidewaysScroller(chipsContent, selector);
    // The height is taken from the content's size hint, so this has to follow the loop: before the
    // chips are added the hint would cover little more than the margins.
    firstRow->setFixedHeight(chipsContent->sizeHint().height());
    m_subRow = sidewaysScroller(subContent, selector);
    m_subRow->setObjectName(QStringLiteral("subCategoryRow"));
    m_subRow->setFixedHeight(subContent->sizeHint().height());
    rows->addWidget(firstRow);
    rows->addWidget(m_subRow);
    return selector;
}

QWidget* HomePage::buildResultLine() {
    m_resultLine = new QWidget(this);
    m_resultLine->setObjectName(QStringLiteral("searchResultLine"));
    m_resultLine->setAttribute(Qt::WA_StyledBackground);
    m_resultLine->setStyleSheet(
        QStringLiteral("QWidget#searchResultLine { background: rgba(102,126,234,0.10); }"));
    auto* row = new QHBoxLayout(m_resultLine);
    row->setContentsMargins(16, 4, 8, 4);
    row->setSpacing(8);
    auto* icon = new QLabel(m_resultLine);
    icon->setPixmap(iconPixmap(Icon::Search, 16, kAccent, devicePixelRatioF()));
    m_resultText = new QLabel(m_resultLine);
    m_resultText->setObjectName(QStringLiteral("searchResultText"));
    m_resultText->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(inkName(kResultInk)));
    auto* clear = new QPushButton(m_resultLine);
    m_clearSearch = clear;
    clear->setObjectName(QStringLiteral("clearSearchButton"));
    clear->setFlat(true);
    clear->setCursor(Qt::PointingHandCursor);
    clear->setStyleSheet(clearButtonStyle(kClearInk));
    // Empties the query in the state and leaves the search field alone. Once the first frame has
    // been shown, refresh() does not copy the query into the field either.
    connect(clear, &QPushButton::clicked, this, [this] {
        m_state->searchQuery.clear();
        m_state->setState();
    });
    row->addWidget(icon);
    row->addWidget(m_resultText);
    row->addStretch(1);
    row->addWidget(clear);
    m_resultLine->hide();
    return m_resultLine;
}

void HomePage::buildRecentItems(const QStringList& ids) {
    // Taking an item out of a layout leaves its widget alive, so the two are deleted separately.
    // The closing stretch has no widget; deleting the null pointer does nothing.
    while (QLayoutItem* item = m_recentRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Tracks the first item actually added and not the first id, because unknown ids are skipped.
    // An unknown id followed by A and B gives A, divider, B, with no divider in front.
    bool first = true;
    for (const QString& id : ids) {
        const Game* game = findGameById(id);
        if (!game) continue;
        if (!first) {
            auto* divider = new QFrame;
            divider->setFrameShape(QFrame::VLine);
            divider->setFixedSize(1, 24);
            divider->setStyleSheet(QStringLiteral("background: rgba(102,126,234,0.3); border: none;"));
            m_recentRow->addWidget(divider);
        }
        first = false;
        auto* item = new QToolButton;
        item->setObjectName(QStringLiteral("recentItem_") + game->id);
        item->setAccessibleName(game->displayName());
        item->setText(game->displayName());
        item->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        item->setIcon(QIcon(recentIcon(m_state->gameIconPath(*game), devicePixelRatioF())));
        item->setIconSize(QSize(34, 34));
        item->setAutoRaise(true);
        item->setCursor(Qt::PointingHandCursor);
        item->setStyleSheet(recentItemStyle(kRecentInk));
        // A click can come long after the lookup, so the handler keeps its own copy of the game
        // instead of the pointer.
        const Game chosen = *game;
        connect(item, &QToolButton::clicked, this, [this, chosen] { m_state->openGame(chosen); });
        m_recentRow->addWidget(item);
    }
    m_recentRow->addStretch(1);
}

QString HomePage::recentItemStyle(Argb ink) {
    return QStringLiteral("QToolButton { font-size: 11px; color: %1; border: none; padding: 0 4px; }"
                          "QToolButton:hover { background: rgba(102,126,234,0.12); border-radius: 6px; }")
        .arg(inkName(ink));
}

// Picks a readable colour for each text from the backdrop's sample and the fill the text stands
// on. It needs widgets that have been laid out, because it uses their positions in the window;
// that is why it runs from a timer and not inside refresh().
void HomePage::applyInks() {
    FrostedBackdrop& backdrop = m_grid->cardDelegate()->backdrop();
    const QImage& behind = backdrop.sample();
    const QSize windowSize = backdrop.logicalSize();
    QWidget* top = window();
    // The sample shows the whole window, so a widget's own rectangle is first moved into window
    // coordinates: a chip of 60 by 32 whose corner is at (12, 10) is judged by the area from (12,
    // 10) with that size.
    const auto under = [&](const QWidget* widget, const QRect& area, Argb fill) {
        return surfaceUnder(fill, behind, area.translated(widget->mapTo(top, QPoint(0, 0))), windowSize);
    };
    for (QAbstractButton* chip : m_chips + m_subChips) {
        // Both inks are worked out at once because the checked and unchecked fills differ. The
        // chip can then change state without waiting for another pass.
        const Argb ink = readableInk(kChipInk, under(chip, chip->rect(), kChipFill));
        const Argb checked = readableInk(kCheckedChipInk, under(chip, chip->rect(), kCheckedChipFill));
        // The cast relies on both chip lists being filled from makeChip(), which creates
        // CategoryChip objects.
        static_cast<CategoryChip*>(chip)->setInks(ink, checked);
    }

    // Each text by the part of the band it lies on (a gradient can run from light to dark across it).
    for (int i = 0; i < m_recentRow->count(); ++i)
        if (auto* item = qobject_cast<QToolButton*>(m_recentRow->itemAt(i)->widget()))
            restyle(item,
                    recentItemStyle(readableInk(kRecentInk, under(item, item->rect(), kRecentStripFill))));

    restyle(m_resultText, QStringLiteral("color: %1; font-size: 13px;")
                              .arg(inkName(readableInk(
                                  kResultInk, under(m_resultText, m_resultText->rect(), kResultLineFill)))));
    restyle(m_clearSearch, clearButtonStyle(readableInk(
                               kClearInk, under(m_clearSearch, m_clearSearch->rect(), kResultLineFill))));

    // The text stands in the middle of the grid's place.
    const QSize text = m_noGames->fontMetrics().size(Qt::TextSingleLine, m_noGames->text());
    // Computed from the stack because the label may be its hidden page. In a stack of 800 by 600
    // the centre is (399, 299), so a text of 100 by 20 starts at (349, 289). The fill passed below
    // is 0, fully transparent, since this text stands directly on the window background.
    const QRect middle(m_gridStack->rect().center() - QPoint(text.width() / 2, text.height() / 2), text);
    restyle(m_noGames, QStringLiteral("color: %1; font-size: 16px;")
                           .arg(inkName(readableInk(kNoGamesInk, under(m_gridStack, middle, 0)))));
}

// Links the grid's scroll bar and the state's controller in both directions: the bar reports its
// position and range, and the controller asks for jumps and animated moves. Without a controller
// the grid simply scrolls by itself.
void HomePage::attachScrollController() {
    QPointer<ScrollController> controller = m_state->gridScrollController;
    if (!controller) return;
    QScrollBar* bar = m_grid->verticalScrollBar();
    // The controller is the context object, so Qt drops this connection when the controller is
    // destroyed and the handler does not run with a null pointer. The requests below use the bar
    // as context for the same reason.
    connect(bar, &QScrollBar::valueChanged, controller,
            [controller](int value) { controller->offset = value; });
    connect(bar, &QScrollBar::rangeChanged, controller,
            [controller](int, int max) { controller->maxExtent = max; });
    // The bar takes whole numbers, so 119.6 becomes 120; a value beyond its range is limited by
    // setValue().
    connect(controller, &ScrollController::jumpRequested, bar,
            [bar](double value) { bar->setValue(static_cast<int>(std::lround(value))); });
    connect(controller, &ScrollController::animateRequested, bar, [bar](double value, int durationMs) {
        // Starts from the bar's position at the time of the request. The animation belongs to the
        // bar and deletes itself when it stops, so nothing else has to keep track of it.
        auto* animation = new QVariantAnimation(bar);
        animation->setStartValue(bar->value());
        animation->setEndValue(static_cast<int>(std::lround(value)));
        animation->setDuration(durationMs);
        animation->setEasingCurve(QEasingCurve::InOutCubic);
        connect(animation, &QVariantAnimation::valueChanged, bar,
                [bar](const QVariant& v) { bar->setValue(v.toInt()); });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void HomePage::refresh() {
    HomePageState& s = *m_state;
    // True for "online" itself and for ids such as "online_x". In the second case the main
    // "online" chip stays checked together with the chip of the subcategory.
    const bool online = s.currentCategory == QLatin1String("online") ||
                        s.currentCategory.startsWith(QLatin1String("online_"));
    for (QAbstractButton* chip : m_chips) {
        // The id is what follows the prefix in the object name: "categoryChip_online" gives
        // "online". "all" is turned back into the empty id before the comparison.
        const QString id = chip->objectName().mid(int(qstrlen("categoryChip_")));
        const QString chipId = id == QLatin1String("all") ? QString() : id;
        chip->setChecked(s.currentCategory == chipId || (chipId == QLatin1String("online") && online));
        if (chipId == QLatin1String("mygames")) chip->setVisible(!addedGameEntries().isEmpty());
    }
    for (QAbstractButton* chip : m_subChips)
        chip->setChecked(chip->objectName().mid(int(qstrlen("subCategoryChip_"))) == s.currentCategory);
    // The chips speak the interface language, also after a switch.
    QHash<QString, QString> labels;
    for (const CategoryInfo& info : categoryList(true))
        labels.insert(info.id, info.label);
    for (QAbstractButton* button : m_chips + m_subChips) {
        // Takes everything after the first underscore, which works for both prefixes and keeps
        // later underscores: "subCategoryChip_online_x" gives "online_x". An id without an entry
        // in the list keeps the text its chip already has.
        const QString id = button->objectName().section(QLatin1Char('_'), 1, -1);
        const QString label = labels.value(id == QLatin1String("all") ? QString() : id, button->text());
        if (auto* chip = qobject_cast<QPushButton*>(button); chip && chip->text() != label)
            setChipLabel(chip, label, m_subChips.contains(chip));
    }
    m_subRow->setVisible(online);
    // Until the first frame the field shows the query (a search restored at start-up); after that it
    // keeps what was typed into it, whatever clears or changes the query elsewhere.
    const auto* root = qobject_cast<const MainWindow*>(window());
    if ((!root || !root->hasShownFirstFrame()) && m_search->text() != s.searchQuery) {
        // Without the blocker, setText() would run the typing handler, which calls setState() in
        // the middle of this refresh.
        const QSignalBlocker quiet(m_search);
        m_search->setText(s.searchQuery);
    }

    const bool newLanguage = m_textsLanguage != AppLocale::currentLanguage;
    if (newLanguage) applyTexts();
    // The strip names the games in the interface language: a switch rebuilds it too.
    if (s.recentGameIds != m_recentShown || m_recentLanguage != AppLocale::currentLanguage ||
        addedGameEntries() != m_recentAdded) {
        // Remembers what the strip was built from. Without these three values each refresh,
        // including one for every typed letter, would delete the buttons and load their pictures
        // again.
        m_recentShown = s.recentGameIds;
        m_recentAdded = addedGameEntries();
        m_recentLanguage = AppLocale::currentLanguage;
        buildRecentItems(m_recentShown);
    }
    // Ids of games that no longer exist do not count, in line with buildRecentItems(), which skips
    // them. A list made up of such ids hides the strip instead of leaving an empty band.
    bool anyRecent = false;
    for (const QString& id : s.recentGameIds)
        anyRecent = anyRecent || findGameById(id);
    m_recentStrip->setVisible(anyRecent);

    const QList<Game> games = s.filteredGames();
    m_resultLine->setVisible(!s.searchQuery.isEmpty() && !s.isWatchMode);
    // Exactly one hit uses the singular text; 0 and 2 both use the other one.
    m_resultText->setText(AppLocale::t(games.size() == 1 ? QStringLiteral("searchResultOne")
                                                         : QStringLiteral("searchResultMany"))
                              .arg(games.size()));

    // The "添加游戏" card follows the last game (not in the watch layout, nor in a search's results).
    QList<Game> cards = games;
    if (s.searchQuery.isEmpty()) cards.append(GameListModel::addGameCard());
    m_grid->gameModel()->setGames(cards);
    m_noGames->setText(AppLocale::t(QStringLiteral("noGames")));
    // Tests the games and not the cards: outside a search the cards always include the add card,
    // so that list would never be empty. With no games the label therefore replaces the whole
    // grid, the add card included.
    m_gridStack->setCurrentWidget(games.isEmpty() ? static_cast<QWidget*>(m_noGames) : m_grid);
    // The controller counts as having clients only while the grid is the page shown.
    if (s.gridScrollController) s.gridScrollController->hasClients = !games.isEmpty();

    const Background backdropKey = s.getBackground();
    CardLook look{s.iconFrameStyle, s.iconFrameCustomColor, static_cast<int>(s.iconFillRatio), s.favorites};
    m_grid->cardDelegate()->setLook(look);
    // Compared first because renewing the backdrop can mean decoding and rendering the background
    // picture again, which a refresh for a typed letter or a new favourite does not need.
    if (backdropKey != m_backdropKey) {
        m_backdropKey = backdropKey;
        m_grid->invalidateBackdrop();
    }
    m_grid->viewport()->update();
    // With a delay of 0 the inks are chosen once control is back in the event loop, after this
    // refresh has finished changing texts and visibility.
    m_inkRefresh->start(0);
}

// Runs from refresh() when the interface language differs from the one remembered here, which
// includes the first refresh.
void HomePage::applyTexts() {
    m_textsLanguage = AppLocale::currentLanguage;
    m_search->setPlaceholderText(AppLocale::t(QStringLiteral("searchPlaceholder")));
    m_search->setAccessibleName(m_search->placeholderText());
    // Pairs each button's object name with the key of its text. The two are not always alike:
    // "libraryButton" takes "librarySortTitle".
    const std::pair<const char*, const char*> tips[] = {
        {"addGameButton", "addGame"},           {"randomGameButton", "randomGame"},
        {"statisticsButton", "statsTitle"},     {"libraryButton", "librarySortTitle"},
        {"favoritesButton", "favoritesButton"}, {"settingsButton", "settings"}};
    for (const auto& [name, key] : tips) {
        if (auto* button = findChild<QToolButton*>(QLatin1String(name))) {
            button->setToolTip(AppLocale::t(QLatin1String(key)));
            button->setAccessibleName(button->toolTip());
        }
    }
    // The grid's "⋯" button, shown on one card at a time.
    for (auto* more : findChildren<QToolButton*>(QStringLiteral("cardMoreButton"))) {
        more->setToolTip(AppLocale::t(QStringLiteral("gameMore")));
        more->setAccessibleName(more->toolTip());
    }
    m_clearSearch->setText(AppLocale::t(QStringLiteral("clearSearch")));
    m_clearSearch->setAccessibleName(m_clearSearch->text());
    for (const CategoryInfo& info : categoryList()) {
        const bool sub = info.parent == QStringLiteral("online");
        const QString name =
            chipName(sub ? QStringLiteral("subCategoryChip_") : QStringLiteral("categoryChip_"), info.id);
        for (QAbstractButton* chip : sub ? m_subChips : m_chips) {
            if (chip->objectName() != name) continue;
            chip->setText(info.label);
            chip->setAccessibleName(info.label);
        }
    }
}

void HomePage::applyNarrow() {
    const QWidget* top = window();
    const int windowWidth = top ? top->width() : width();
    // The statistics button needs room the three buttons of a small window do not leave; the
    // settings' "其他" box opens the statistics too.
    if (auto* statistics = findChild<QToolButton*>(QStringLiteral("statisticsButton")))
        statistics->setVisible(windowWidth >= kStatisticsButtonWidth);
    if (auto* order = findChild<QToolButton*>(QStringLiteral("libraryButton")))
        order->setVisible(windowWidth >= kLibraryButtonWidth);
    const int narrow = windowWidth < kNarrowWidth ? 1 : 0;
    // The style sheet and field width are touched only when the 400 limit is crossed, not at each
    // step of a resize. The two buttons above have limits of their own, so their visibility is
    // settled before this return.
    if (narrow == m_narrow) return;
    m_narrow = narrow;
    const int iconSize = narrow ? 16 : 20;
    m_search->setFixedWidth(narrow ? 120 : 200);
    m_searchIcon->setIcon(makeIcon(Icon::Search, QColor(0xFF757575), iconSize));
    // Filled in two steps, because arg() replaces the lowest-numbered marker present: the font
    // size goes into %1 here, and the radius into %2 below.
    const QString style =
        QStringLiteral("QLineEdit#searchField { border: 1px solid #C5CAE0; border-radius: %2px; "
                       "padding: 6px 10px 6px 4px; font-size: %1px; background: white; }"
                       "QLineEdit#searchField:focus { border: 2px solid #667EEA; }")
            .arg(narrow ? 12 : 14);
    // Applied with 18 first because the size hint read next depends on the font size and padding
    // of this very style sheet.
    m_search->setStyleSheet(style.arg(18));
    // Corners rounder than half the field's height would be dropped altogether: the smaller field
    // (the narrow one, or a small font) takes half its height.
    const int radius = std::min(18, m_search->sizeHint().height() / 2);
    if (radius < 18) m_search->setStyleSheet(style.arg(radius));
}

void HomePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyNarrow();
    // The check covers a resize before the constructor has created the timer. 200 ms is longer
    // than the grid's 150, so the background picture is renewed before the inks are measured
    // against it; each further resize starts the wait again.
    if (m_inkRefresh) m_inkRefresh->start(200);
}
