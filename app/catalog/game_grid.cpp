/*
 * Draws the home grid as a list view whose model holds the games, whose delegate paints each card,
 * and whose view turns mouse, keyboard and focus events into signals for its owner. Painting goes
 * from geometry() to the card body, then to an ink chosen from what the text stands on, then to
 * icon, name and marks. The delegate keeps decoded icons, scaled icons and the blurred backdrop
 * between paints; the backdrop is rebuilt on demand after being invalidated. The view decides on
 * release, or when a timer fires, whether a press was a click or a long press.
 */
#include "catalog/game_grid.h"

#include "catalog/card_color.h"
#include "catalog/frosted_blur.h"
#include "common/icons.h"
#include "shell/app_locale.h"

#include <QApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <cmath>

namespace {
// Cell width divided by height: a cell 150 wide is 150 / 0.9 = 166.7, rounded to 167 high.
constexpr double kCardAspect = 0.9;
// Taken off each side of a cell, so the cards of two neighbouring cells stand 12 pixels apart.
constexpr int kCellMargin = 6;
constexpr int kCardPadding = 8;
constexpr double kCardRadius = 12.0;
constexpr int kGlobeSize = 64;
constexpr int kHeartSize = 9;
constexpr double kNameFontSize = 11.0;
const QColor kAccent(0xFF667EEA);
} // namespace

// ---- model ----

Game GameListModel::addGameCard() {
    // Both names get the translated text, so the card reads the same whichever of them is
    // displayed. The text is fixed when the card is built: after a language change a new card has
    // to be made and handed to setGames().
    Game card;
    card.id = QStringLiteral("#addGame");
    card.name = AppLocale::t(QStringLiteral("addGame"));
    card.englishName = card.name;
    return card;
}

bool GameListModel::isAddGameCard(const Game& game) {
    return game.id == QLatin1String("#addGame");
}

// Compares position by position, so a mere change of order counts as a change too. A reset makes
// the view's persistent indexes invalid, which is why the handlers that use the pressed card or
// the button's card check isValid() first. Skipping the reset for an equal list keeps the current
// card and the scroll position.
void GameListModel::setGames(const QList<Game>& games) {
    // An added game's name or icon can change under the same id.
    bool same = games.size() == m_games.size();
    for (qsizetype i = 0; same && i < games.size(); ++i)
        same = games[i].id == m_games[i].id && games[i].name == m_games[i].name &&
               games[i].icon == m_games[i].icon;
    if (same) return;
    beginResetModel();
    m_games = games;
    endResetModel();
}

int GameListModel::rowCount(const QModelIndex& parent) const {
    // A list has no children, so a valid parent has zero rows.
    return parent.isValid() ? 0 : static_cast<int>(m_games.size());
}

// The delegate paints from gameAt() and not through these roles; they serve assistive tools and
// the view's own type-to-find, which reads the display role.
QVariant GameListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_games.size()) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_games[index.row()].displayName();
    case Qt::AccessibleDescriptionRole:
        // The card's mark, for those who cannot see it.
        return m_games[index.row()].isAdded ? AppLocale::t(QStringLiteral("addedGameMark")) : QVariant();
    default:
        return {};
    }
}

// ---- frosted backdrop ----

QImage FrostedBackdrop::render() {
    // Without a source, or when it yields a null image, the result is null and the logical size
    // keeps its former value.
    QImage background = m_source ? m_source() : QImage();
    if (background.isNull()) return {};
    m_logicalSize = background.deviceIndependentSize().toSize();
    // An 800 x 600 window gives a 400 x 300 sample. The lower bound of 1 x 1 keeps a tiny window
    // from asking for an empty picture.
    const QSize sample = (QSizeF(m_logicalSize) * kSampleScale).toSize().expandedTo(QSize(1, 1));
    if (background.size() == sample) {
        // Read by its pixels from here on.
        background.setDevicePixelRatio(1.0);
        return background;
    }
    return background.scaled(sample, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

const QImage& FrostedBackdrop::sample() {
    // A null result is not remembered as an answer: the next call asks the source again.
    if (m_sample.isNull()) m_sample = render();
    return m_sample;
}

const QImage& FrostedBackdrop::image() {
    if (m_image.isNull()) {
        // sigma 12 at full size.
        const QImage& small = sample();
        // The blur radius shrinks with the picture: 12 x 0.5 = 6 on the half-size sample looks
        // like 12 on the full window.
        if (!small.isNull()) m_image = gaussianBlur(small, 12.0 * kSampleScale);
    }
    return m_image;
}

const QImage& FrostedBackdrop::surface(qreal dpr) {
    // Has to come before the size is worked out, because rendering the sample is what sets
    // m_logicalSize.
    const QImage& blurred = image();
    const QSize size = (QSizeF(m_logicalSize) * dpr).toSize();
    if (blurred.isNull() || size.isEmpty()) {
        m_surface = QImage();
    } else if (m_surface.size() != size) {
        // Only the size is compared, so a new background of the same size shows up only after
        // invalidate() has emptied m_surface. An 800 x 600 window at a ratio of 1.5 gives 1200 x
        // 900 pixels, one for each device pixel.
        m_surface = blurred.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter veil(&m_surface);
        veil.fillRect(m_surface.rect(), QColor(255, 255, 255, 15));
    }
    return m_surface;
}

// ---- delegate ----

GameCardDelegate::GameCardDelegate(IconPathFn iconPath, QObject* parent)
    : QStyledItemDelegate(parent), m_iconPath(std::move(iconPath)) {
    m_nameFont = QApplication::font();
    m_nameFont.setPixelSize(static_cast<int>(kNameFontSize));
    m_nameFont.setWeight(QFont::Medium);
}

void GameCardDelegate::setLook(const CardLook& look) {
    // The fill ratio sets the size of the icon box, so pixmaps scaled for the old one no longer
    // fit. Style, colour and favourites leave them usable.
    if (look.fillRatio != m_look.fillRatio) m_scaledIcons.clear();
    m_look = look;
}

QSize GameCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return m_cellSize;
}

// Lays the card out from the bottom up: heart if there is one, then the name, and the icon area
// takes what remains. In a 150 x 167 cell the card is 138 x 155 and the padded inside 122 x 139. A
// heart lifts the name by 11 (9 for itself, 2 for the gap) and shortens the icon area by as much.
// The card rectangle itself does not depend on the favourite flag.
GameCardDelegate::Geometry GameCardDelegate::geometry(const QRect& cell, bool favorite) const {
    Geometry g;
    g.card = QRectF(cell).adjusted(kCellMargin, kCellMargin, -kCellMargin, -kCellMargin);
    const QRectF inner = g.card.adjusted(kCardPadding, kCardPadding, -kCardPadding, -kCardPadding);
    const double nameHeight = QFontMetricsF(m_nameFont).height();
    double bottom = inner.bottom();
    if (favorite) {
        g.heart = QRectF(inner.center().x() - kHeartSize / 2.0, bottom - kHeartSize, kHeartSize, kHeartSize);
        bottom -= kHeartSize + 2;
    }
    g.name = QRectF(inner.left(), bottom - nameHeight, inner.width(), nameHeight);
    // The height stops at zero, since a very low cell could put the name above the top of the
    // padded area.
    g.iconArea =
        QRectF(inner.left(), inner.top(), inner.width(), std::max(0.0, g.name.top() - 4 - inner.top()));
    // The ratio applies to each side, not to the surface: 65 makes the box 0.65 of the area's
    // width and 0.65 of its height, centred in it.
    const double ratio = std::clamp(m_look.fillRatio, 1, 100) / 100.0;
    const QSizeF box(g.iconArea.width() * ratio, g.iconArea.height() * ratio);
    g.iconBox = QRectF(g.iconArea.center() - QPointF(box.width() / 2, box.height() / 2), box);
    return g;
}

void GameCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // The delegate needs whole Game entries, which only GameListModel hands out; with another
    // model, such as a proxy in between, nothing is painted.
    const auto* model = qobject_cast<const GameListModel*>(index.model());
    if (!model) return;
    const Game& game = model->gameAt(index.row());
    const bool addCard = GameListModel::isAddGameCard(game);
    const bool favorite = !addCard && m_look.favorites.contains(game.id);
    const Geometry g = geometry(option.rect, favorite);
    QPainter& p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool frosted = m_look.style == QLatin1String("frosted");
    const Argb color =
        frosted ? kFrostedVeil : cardColorFor(m_look.style, m_look.customColor, m_iconPath(game));
    if (frosted)
        paintFrostedCard(p, g.card, option.widget);
    else
        paintSolidCard(p, g.card, color);
    // Measured over name and heart together, so both inks are chosen against the same surface. It
    // is computed from the backdrop and the tint, not read back from the painter.
    const SurfaceSpan surface = inkSurface(favorite ? g.name.united(g.heart) : g.name, color, option.widget);
    // Icon, name and heart lie inside the padding, which keeps them clear of the rounded corners:
    // a rectangle clips them as the card's outline would, at a fraction of the cost.
    p.setClipRect(g.card);
    if (addCard) {
        paintAddCard(p, g, readableInk(kCardNameInk, surface));
    } else {
        paintIcon(p, g, game, p.device()->devicePixelRatioF());
        if (game.isAdded) paintAddedMark(p, g.card);
    }
    paintName(p, g.name, game.displayName(), readableInk(kCardNameInk, surface));
    if (favorite) paintFavoriteHeart(p, g.heart, readableInk(kFavoriteHeartInk, surface));
    if (option.state & QStyle::State_HasFocus) {
        p.setClipping(false);
        p.setPen(QPen(kAccent, 2));
        p.setBrush(Qt::NoBrush);
        // Moving the outline in by 1 keeps the whole 2-wide line within the card's edge.
        p.drawRoundedRect(g.card.adjusted(1, 1, -1, -1), kCardRadius, kCardRadius);
    }
    p.restore();
}

void GameCardDelegate::paintSolidCard(QPainter& p, const QRectF& card, Argb color) const {
    // Elevation 1: a soft edge below and around the card, never under it (cards may be translucent).
    const QPainterPath& shadow =
        m_shadow.of(card.size(), QMarginsF(0.5, 0, 0.5, 1.5), QMarginsF(), kCardRadius);
    // The inner margins are empty, so the ring's hole is the card itself and a translucent card
    // shows no shadow through it. The ring is made at the origin and moved to each card.
    p.fillPath(shadow.translated(card.topLeft()), QColor(0, 0, 0, 0x24));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(color));
    p.drawRoundedRect(card, kCardRadius, kCardRadius);
}

void GameCardDelegate::paintFrostedCard(QPainter& p, const QRectF& card, const QWidget* view) const {
    const qreal dpr = p.device()->devicePixelRatioF();
    const QImage& surface = m_backdrop.surface(dpr);
    const QWidget* window = view ? view->window() : nullptr;
    // Used when there is no picture or no window: the same faint white that surface() lays over
    // the blurred background.
    QBrush fill(QColor(255, 255, 255, 15));
    if (!surface.isNull() && window) {
        // The part of the window background that lies behind this card, placed by the brush.
        const auto* viewport = qobject_cast<const QAbstractScrollArea*>(view)
                                   ? static_cast<const QAbstractScrollArea*>(view)->viewport()
                                   : view;
        const QPointF origin = viewport->mapTo(window, QPoint(0, 0));
        fill = QBrush(surface);
        // Maps texture pixels to viewport coordinates: divided by the ratio, then shifted by the
        // viewport's place in the window. With a ratio of 2 and the viewport at (20, 100), the
        // card point (50, 60) shows texture pixel (140, 320). The picture therefore stays still in
        // the window while cards scroll over it.
        fill.setTransform(QTransform::fromTranslate(-origin.x(), -origin.y()).scale(1 / dpr, 1 / dpr));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(card, kCardRadius, kCardRadius);
    // What a 0.5-wide pen along the outline covers: a quarter pixel to either side.
    const QMarginsF quarter(0.25, 0.25, 0.25, 0.25);
    const QPainterPath& edge = m_frostedEdge.of(card.size(), quarter, quarter, kCardRadius);
    p.fillPath(edge.translated(card.topLeft()), QColor(255, 255, 255, 31));
}

const QPainterPath& GameCardDelegate::EdgeRing::of(QSizeF cardSize, const QMarginsF& outer,
                                                   const QMarginsF& inner, qreal radius) {
    // Only the card size is compared, so one ring object must always be asked with the same
    // margins and radius; that is why shadow and frosted edge each have their own. A resize
    // rebuilds the path once, and the cards of that size share it.
    if (size != cardSize || path.isEmpty()) {
        const QRectF card(QPointF(0, 0), cardSize);
        // Each outline's corners round wider or tighter by its margin at the top.
        QPainterPath outside, inside;
        outside.addRoundedRect(card.marginsAdded(outer), radius + outer.top(), radius + outer.top());
        inside.addRoundedRect(card.marginsRemoved(inner), radius - inner.top(), radius - inner.top());
        path = outside.subtracted(inside);
        size = cardSize;
    }
    return path;
}

const QImage& GameCardDelegate::iconImage(const QString& path) const {
    auto it = m_icons.find(path);
    if (it == m_icons.end()) {
        QImageReader reader(path);
        // The content decides the format, so an icon whose file extension does not match its data
        // still loads.
        reader.setDecideFormatFromContent(true);
        // A failed read is stored too, as a null image, so a missing file is not tried again on
        // every paint but only after dropDecodedIcons().
        it = m_icons.insert(path, reader.read());
    }
    return *it;
}

// Both caches have to go: a scaled pixmap left behind would go on showing the old picture under
// the same path.
void GameCardDelegate::dropDecodedIcons() {
    m_icons.clear();
    m_scaledIcons.clear();
}

void GameCardDelegate::paintIcon(QPainter& p, const Geometry& g, const Game& game, qreal dpr) const {
    const QString path = m_iconPath(game);
    const QImage& icon = path.isEmpty() ? QImage() : iconImage(path);
    // An empty path, a missing file and undecodable data all end here, with the globe in place of
    // the icon.
    if (icon.isNull()) {
        const QRectF globe(g.iconArea.center() - QPointF(kGlobeSize / 2.0, kGlobeSize / 2.0),
                           QSizeF(kGlobeSize, kGlobeSize));
        ::paintIcon(p, Icon::Globe, globe, kAccent);
        return;
    }
    // Fitted inside the box: shrunk when larger, never enlarged.
    const QSizeF natural = icon.deviceIndependentSize();
    // The smallest factor wins, which keeps the proportions. A 128 x 128 icon in an 80 x 60 box
    // gets min(1, 0.625, 0.469) and is shown at 60 x 60; a 32 x 32 one keeps its size.
    const double scale =
        std::min({1.0, g.iconBox.width() / natural.width(), g.iconBox.height() / natural.height()});
    const QSizeF shown = natural * scale;
    const QRectF target(g.iconBox.center() - QPointF(shown.width() / 2, shown.height() / 2), shown);
    // The pixmaps are keyed by path alone, so they are valid for one box size in device pixels.
    // Another box size or another screen ratio empties the cache.
    if (m_scaledFor != g.iconBox.size() * dpr) {
        m_scaledIcons.clear();
        m_scaledFor = g.iconBox.size() * dpr;
    }
    auto it = m_scaledIcons.find(path);
    if (it == m_scaledIcons.end()) {
        const QSize pixels = (shown * dpr).toSize().expandedTo(QSize(1, 1));
        QPixmap pixmap =
            QPixmap::fromImage(icon.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // Makes the pixmap draw at its logical size: 60 units at a ratio of 1.5 are 90 pixels,
        // drawn one to one.
        pixmap.setDevicePixelRatio(dpr);
        it = m_scaledIcons.insert(path, pixmap);
    }
    p.drawPixmap(target.topLeft(), *it);
}

void GameCardDelegate::paintAddedMark(QPainter& p, const QRectF& card) const {
    // A small round plate in the accent colour with a white person: it reads on every card style
    // and theme (the plate brings its own contrast).
    const QRectF plate(card.left() + 6, card.top() + 6, 22, 22);
    p.setPen(QPen(QColor(255, 255, 255, 0xCC), 1.0));
    p.setBrush(kAccent);
    p.drawEllipse(plate);
    ::paintIcon(p, Icon::OwnGame, plate.adjusted(4, 4, -4, -4), Qt::white);
}

void GameCardDelegate::paintAddCard(QPainter& p, const Geometry& g, Argb ink) const {
    // The shorter side gives a square, so the plus sign is not stretched in a box that is taller
    // than wide.
    const double side = std::min(g.iconBox.width(), g.iconBox.height());
    const QRectF box(g.iconBox.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    QPen dashes(QColor::fromRgba(ink), 1.5, Qt::DashLine);
    p.setPen(dashes);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(2, 2, -2, -2), side * 0.18, side * 0.18);
    ::paintIcon(p, Icon::Add, box.adjusted(side * 0.25, side * 0.25, -side * 0.25, -side * 0.25), kAccent);
}

SurfaceSpan GameCardDelegate::inkSurface(const QRectF& area, Argb tint, const QWidget* view) const {
    const QWidget* window = view ? view->window() : nullptr;
    if (!window) return surfaceUnder(tint, QImage(), {}, {});
    const auto* scroller = qobject_cast<const QAbstractScrollArea*>(view);
    const QWidget* viewport = scroller ? scroller->viewport() : view;
    // The area comes in viewport coordinates, while the backdrop stands for the whole window.
    const QRect inWindow = area.toAlignedRect().translated(viewport->mapTo(window, QPoint(0, 0)));
    // A frosted card shows the blurred background, a solid one lies over the background itself.
    // The blurred picture changes slowly from pixel to pixel: every other one of it is enough.
    const bool frosted = m_look.style == QLatin1String("frosted");
    // (Computing the picture sets the window size it stands for: ask for the size after it.)
    const QImage& behind = frosted ? m_backdrop.image() : m_backdrop.sample();
    return surfaceUnder(tint, behind, inWindow, m_backdrop.logicalSize(), frosted ? 2 : 1);
}

void GameCardDelegate::paintName(QPainter& p, const QRectF& rect, const QString& name, Argb ink) const {
    p.setFont(m_nameFont);
    p.setPen(QColor::fromRgba(ink));
    // Shortened by hand because drawText() with these flags would let a long name run past the
    // rectangle.
    const QString elided = QFontMetricsF(m_nameFont).elidedText(name, Qt::ElideRight, rect.width());
    p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, elided);
}

void GameCardDelegate::paintFavoriteHeart(QPainter& p, const QRectF& rect, Argb ink) const {
    ::paintIcon(p, Icon::Heart, rect, QColor::fromRgba(ink));
}

// ---- view ----

GameGridView::GameGridView(GameCardDelegate::IconPathFn iconPath, QWidget* parent)
    : QListView(parent), m_model(new GameListModel(this)),
      m_delegate(new GameCardDelegate(std::move(iconPath), this)) {
    setObjectName(QStringLiteral("gameGrid"));
    setAccessibleName(QStringLiteral("games"));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSpacing(0);
    // No card is ever selected; the current index alone tells which card the keys act on.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // Moves without a button pressed restart the rest timer of the card under the pointer.
    setMouseTracking(true);
    // The window's background shows through: neither the view nor its viewport paints one, nor
    // does a rendering of it. (No style sheet for it: the view and its scroll bar would be styled
    // through it, and the first frame waits for that.)
    viewport()->setAutoFillBackground(false);
    QPalette clear = viewport()->palette();
    clear.setBrush(QPalette::Base, Qt::transparent);
    clear.setBrush(QPalette::Window, Qt::transparent);
    viewport()->setPalette(clear);
    setAttribute(Qt::WA_TranslucentBackground);
    verticalScrollBar()->setSingleStep(40);

    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPressMs);
    // Started by a left press and stopped by release or by moving away, so it fires only for a
    // press held in place.
    connect(&m_longPress, &QTimer::timeout, this, &GameGridView::onLongPress);
    m_rest.setSingleShot(true);
    m_rest.setInterval(kRestMs);
    connect(&m_rest, &QTimer::timeout, this, [this] {
        // Looked up when the timer fires, not when it was started: the grid may have scrolled or
        // received other games in between.
        const QModelIndex index = indexAt(m_restPos);
        if (index.isValid() && !GameListModel::isAddGameCard(m_model->gameAt(index.row())))
            Q_EMIT openLikely(m_model->gameAt(index.row()).id);
    });
    // A child of the viewport, so that it can be placed with the coordinates visualRect() gives.
    m_more = new QToolButton(viewport());
    m_more->setObjectName(QStringLiteral("cardMoreButton"));
    m_more->setToolTip(AppLocale::t(QStringLiteral("gameMore")));
    m_more->setAccessibleName(AppLocale::t(QStringLiteral("gameMore")));
    m_more->setIcon(makeIcon(Icon::More, QColor(0xFF303034), 20));
    m_more->setIconSize(QSize(20, 20));
    m_more->setFixedSize(28, 28);
    // Reachable with Tab, while a mouse click on it leaves the keyboard focus where it was.
    m_more->setFocusPolicy(Qt::TabFocus);
    m_more->setCursor(Qt::PointingHandCursor);
    // A light round plate keeps the dots readable on every card style and theme.
    m_more->setStyleSheet(
        QStringLiteral("QToolButton#cardMoreButton { background: rgba(255, 255, 255, 0.92); "
                       "border: 1px solid rgba(0, 0, 0, 0.15); border-radius: 14px; }"
                       "QToolButton#cardMoreButton:hover, QToolButton#cardMoreButton:focus "
                       "{ background: white; border: 2px solid #667EEA; }"));
    m_more->hide();
    connect(m_more, &QToolButton::clicked, this, [this] {
        if (m_moreIndex.isValid()) Q_EMIT pageRequested(m_model->gameAt(m_moreIndex.row()));
    });
    // Resizing a window produces a burst of sizes; blur once it settles.
    m_backdropRefresh.setSingleShot(true);
    m_backdropRefresh.setInterval(150);
    connect(&m_backdropRefresh, &QTimer::timeout, this, [this] {
        m_delegate->backdrop().invalidate();
        viewport()->update();
    });
}

void GameGridView::invalidateBackdrop() {
    m_delegate->backdrop().invalidate();
    viewport()->update();
}

void GameGridView::showEvent(QShowEvent* event) {
    QListView::showEvent(event);
    // The column count depends on the window's width and not only on the viewport's, so it is
    // worked out again when the grid appears.
    updateLayout();
}

bool GameGridView::viewportEvent(QEvent* event) {
    // Done before the list handles the resize, so that it lays its rows out with the new cell
    // size.
    if (event->type() == QEvent::Resize) updateLayout();
    return QListView::viewportEvent(event);
}

void GameGridView::updateLayout() {
    const QWidget* top = window();
    const QSize windowSize = top ? top->size() : size();
    m_columns = gridColumnCount(windowSize.width());
    // The list lays a row out within width - 1 pixels, so a row of exact thirds would wrap.
    const int cellWidth = std::max(1, (viewport()->width() - 1) / m_columns);
    const QSize cell(cellWidth, static_cast<int>(std::lround(cellWidth / kCardAspect)));
    // The delegate learns the size before setGridSize() triggers a new layout. An unchanged size
    // is skipped, as that layout would be wasted.
    if (cell != gridSize()) {
        m_delegate->setCellSize(cell);
        setGridSize(cell);
    }
    if (windowSize != m_windowSize) {
        m_windowSize = windowSize;
        // The backdrop also tells the cards' ink what they lie on: keep the old one through a burst.
        if (m_delegate->backdrop().isValid())
            m_backdropRefresh.start();
        else
            m_delegate->backdrop().invalidate();
    }
}

// Does not call the base class, so the current card is set here. A left press only starts the
// timer, and the release decides whether it was a click. A right press acts at once and forgets
// the card.
void GameGridView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    m_pressed = index;
    m_pressPos = event->position().toPoint();
    m_longPressFired = false;
    m_longPress.stop();
    if (!index.isValid()) return;
    setCurrentIndex(index);
    if (event->button() == Qt::RightButton) {
        if (!GameListModel::isAddGameCard(m_model->gameAt(index.row())))
            Q_EMIT favoriteToggleRequested(m_model->gameAt(index.row()).id);
        m_pressed = QPersistentModelIndex();
    } else if (event->button() == Qt::LeftButton) {
        m_longPress.start();
    }
}

void GameGridView::placeMoreButton(const QModelIndex& index) {
    m_moreIndex = index;
    // The index is dropped even when the button stays visible, so a click on it then does nothing.
    // A button that has the focus is not hidden, since hiding it would push the focus elsewhere.
    if (!index.isValid() || GameListModel::isAddGameCard(m_model->gameAt(index.row()))) {
        m_moreIndex = QPersistentModelIndex();
        if (!m_more->hasFocus()) m_more->hide();
        return;
    }
    // In the language of the moment (it can change while the grid lives).
    m_more->setToolTip(AppLocale::t(QStringLiteral("gameMore")));
    m_more->setAccessibleName(m_more->toolTip());
    const QRect cell = visualRect(index);
    const auto geometry = m_delegate->geometry(cell, false);
    const QPoint corner = geometry.card.toAlignedRect().topRight();
    // For a card at (6, 6) that is 138 wide the right edge is 143, which puts the 28-wide button
    // at (111, 10), 4 pixels in from the corner.
    m_more->move(corner.x() - m_more->width() - 4, corner.y() + 4);
    m_more->show();
    m_more->raise();
}

void GameGridView::focusOutEvent(QFocusEvent* event) {
    QListView::focusOutEvent(event);
    // The button stays when the focus went to the button itself or while the pointer is still over
    // the grid.
    if (!m_more->hasFocus() && !m_more->underMouse() && !viewport()->underMouse()) placeMoreButton({});
}

void GameGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    // Without the focus the button follows the pointer, and a change of the current card must not
    // pull it away.
    if (hasFocus()) placeMoreButton(current);
}

void GameGridView::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    // The card's rectangle moves with the contents, so the position is worked out anew to keep the
    // button on its card.
    if (m_moreIndex.isValid() && m_more->isVisible()) placeMoreButton(m_moreIndex);
}

void GameGridView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton) placeMoreButton(indexAt(event->position().toPoint()));
    if (event->buttons() == Qt::NoButton && indexAt(event->position().toPoint()).isValid()) {
        m_restPos = event->position().toPoint();
        m_rest.start();
    }
    // Small jitters are allowed, measured as horizontal plus vertical distance. Once the timer is
    // stopped the release no longer counts as a click, so a drag opens nothing.
    if (m_longPress.isActive() &&
        (event->position().toPoint() - m_pressPos).manhattanLength() > QApplication::startDragDistance())
        m_longPress.stop();
}

void GameGridView::mouseReleaseEvent(QMouseEvent* event) {
    // Has to be read before the timer is stopped: a timer still running means that the press was
    // short and stayed in place.
    const bool wasPending = m_longPress.isActive();
    m_longPress.stop();
    if (event->button() != Qt::LeftButton || m_longPressFired || !wasPending || !m_pressed.isValid()) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    // The release must land on the card that was pressed. The card for adding a game is announced
    // through the same signal, and the receiver tells it apart with isAddGameCard().
    if (index == m_pressed) Q_EMIT gameClicked(m_model->gameAt(index.row()));
    m_pressed = QPersistentModelIndex();
}

void GameGridView::leaveEvent(QEvent* event) {
    m_rest.stop();
    // While the grid has the focus the button returns to the current card; otherwise it
    // disappears. Moving onto the button also leaves the viewport and must not hide it.
    if (!m_more->underMouse()) placeMoreButton(hasFocus() ? currentIndex() : QModelIndex());
    QListView::leaveEvent(event);
}

// Only focus the user moves here counts: the grid also takes the focus when the window opens.
void GameGridView::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason) {
        const QModelIndex index = currentIndex();
        Q_EMIT openLikely(index.isValid() ? m_model->gameAt(index.row()).id : QString());
    }
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::OtherFocusReason)
        placeMoreButton(currentIndex());
}

void GameGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt reports the second press of a quick pair as a double click instead of a press. Handled as
    // a press, it can again become a click, a long press or a favourite toggle.
    mousePressEvent(event);
}

void GameGridView::onLongPress() {
    if (!m_pressed.isValid()) return;
    // Set before the test for the add card, so a long press there is used up as well and its
    // release opens nothing.
    m_longPressFired = true;
    if (GameListModel::isAddGameCard(m_model->gameAt(m_pressed.row()))) return;
    Q_EMIT favoriteToggleRequested(m_model->gameAt(m_pressed.row()).id);
}

void GameGridView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex index = currentIndex();
    if (index.isValid() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        Q_EMIT gameClicked(m_model->gameAt(index.row()));
        return;
    }
    if (index.isValid() && event->key() == Qt::Key_Menu &&
        !GameListModel::isAddGameCard(m_model->gameAt(index.row()))) {
        Q_EMIT pageRequested(m_model->gameAt(index.row()));
        return;
    }
    // Other keys, and the handled ones when no card is current, go to the list for arrow movement
    // and type-to-find.
    QListView::keyPressEvent(event);
}
