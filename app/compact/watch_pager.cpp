/*
 * Shows the games as full-width pages with one painted card each, and turns them by drag, fling,
 * wheel, keys or requests from the page controller. Two values carry the position: m_targetPage is
 * the page aimed at, m_offset the scroll position in pixels, which trails behind during an
 * animation. Page turns go through goToPage(), which records the target with settle() and then
 * moves the offset. Each setOffset() call clamps the offset and has layoutCards() create, place or
 * delete cards, so cards exist only for pages in view.
 */
#include "compact/watch_pager.h"

#include "common/icons.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace {
const QColor kAccent(kAccentColor);
const QColor kHeart(0xFFF44336);
constexpr int kLongPressMs = 500;
constexpr int kSnapMs = 250;
// Faster than this (pixels per millisecond) a swipe turns the page whatever its length.
constexpr double kFlingSpeed = 0.3;

// A card shadow for elevation 4: a few widening, fading outlines, a little below the card.
void paintShadow(QPainter& p, const QRectF& card, double radius) {
    p.setPen(Qt::NoPen);
    // Painted from the widest outline inwards, so the layers add up towards the card. At i = 6 the
    // sides grow by 4.2 pixels with alpha 5, at i = 1 by 0.7 pixels with alpha 15.
    for (int i = 6; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 5 + (6 - i) * 2));
        const QRectF r = card.adjusted(-i * 0.7, -i * 0.4 + 2, i * 0.7, i * 0.9 + 2);
        p.drawRoundedRect(r, radius + i * 0.7, radius + i * 0.7);
    }
}
} // namespace

QWidget* HomePageState::buildWatchCard(const Game& game, QWidget* parent) {
    return new WatchCard(this, game, parent);
}

WatchCard::WatchCard(HomePageState* state, const Game& game, QWidget* parent)
    : QWidget(parent), m_state(state), m_game(game) {
    setObjectName(QStringLiteral("watchCard_") + game.id);
    setAccessibleName(game.displayName());
    const QString path = state->gameIconPath(game);
    if (!path.isEmpty()) {
        m_icon = QImage(path);
        // Stays false when there is no path at all, which is how painting tells a game without an
        // icon (globe) from an icon file that did not load (gamepad).
        m_iconFailed = m_icon.isNull();
    }
}

void WatchCard::refresh() {
    setAccessibleName(m_game.displayName());
    update();
}

QFont WatchCard::nameFont() const {
    QFont f = font();
    // A very narrow page could round the size down to 0, and QFont accepts only pixel sizes above
    // zero.
    f.setPixelSize(std::max(1, int(std::lround(measures().nameFontSize))));
    f.setWeight(QFont::DemiBold);
    return f;
}

// Breaks the name into at most two lines. cardRect() counts them for the card's height and
// paintEvent() draws them, so both see the same breaks.
QStringList WatchCard::nameLines() const {
    const WatchCardMeasures m = measures();
    const double textWidth = m.cardWidth - 2 * m.padding;
    const QFont f = nameFont();
    QTextLayout layout(m_game.displayName(), f);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before textLength() is read, because setting it is what breaks
        // the line.
        line.setLineWidth(textWidth);
        if (lines.size() == 1) {
            // The second line takes the rest of the name, cut where it no longer fits.
            const QString rest = m_game.displayName().mid(line.textStart()).trimmed();
            lines.append(QFontMetricsF(f).elidedText(rest, Qt::ElideRight, textWidth));
            break;
        }
        lines.append(m_game.displayName().mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

// The card as painted, centred in the page and in this widget's coordinates; it also serves as the
// hit area for presses. With padding 16, icon 100, gap 10 and two lines of 20 the height is 32 +
// 100 + 10 + 40 = 182.
QRectF WatchCard::cardRect() const {
    const WatchCardMeasures m = measures();
    const double iconBox = m_icon.isNull() ? (m_iconFailed ? m.gamepadSize : m.globeSize) : m.iconSize;
    const double lineHeight = QFontMetricsF(nameFont()).height();
    const double height = m.padding * 2 + iconBox + m.gap + lineHeight * std::max<qsizetype>(1, nameLines().size());
    return QRectF((width() - m.cardWidth) / 2, (this->height() - height) / 2, m.cardWidth, height);
}

void WatchCard::paintEvent(QPaintEvent*) {
    const WatchCardMeasures m = measures();
    const QRectF card = cardRect();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paintShadow(p, card, WatchCardMeasures::kCornerRadius);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFFFFFFFF));
    p.drawRoundedRect(card, WatchCardMeasures::kCornerRadius, WatchCardMeasures::kCornerRadius);

    // y walks down in the order in which cardRect() adds up the height. A change to one needs the
    // same change in the other, or the text leaves the card.
    double y = card.top() + m.padding;
    if (!m_icon.isNull()) {
        p.drawImage(QRectF(card.center().x() - m.iconSize / 2, y, m.iconSize, m.iconSize), m_icon);
        y += m.iconSize;
    } else {
        const double size = m_iconFailed ? m.gamepadSize : m.globeSize;
        paintIcon(p, m_iconFailed ? Icon::Gamepad : Icon::Globe,
                   QRectF(card.center().x() - size / 2, y, size, size), kAccent);
        y += size;
    }
    y += m.gap;

    const QFont f = nameFont();
    p.setFont(f);
    p.setPen(QColor(0xFF1B1B21));
    const double lineHeight = QFontMetricsF(f).height();
    for (const QString& line : nameLines()) {
        p.drawText(QRectF(card.left() + m.padding, y, card.width() - 2 * m.padding, lineHeight),
                   Qt::AlignHCenter | Qt::AlignTop, line);
        y += lineHeight;
    }

    // Looked up at every paint, so refresh() needs only an update() to show or hide the heart.
    if (m_state->favorites.contains(m_game.id)) {
        const double inset = std::max(8.0, m.padding / 2);
        const QRectF heart(card.right() - inset - m.heartSize, card.top() + inset, m.heartSize, m.heartSize);
        paintIcon(p, Icon::Heart, heart, kHeart);
    }
}

WatchPager::WatchPager(HomePageState* state, QWidget* parent)
    : QWidget(parent), m_state(state), m_controller(state->watchPageController) {
    setObjectName(QStringLiteral("watchPager"));
    setAccessibleName(AppLocale::t(QStringLiteral("watchGames")));
    setFocusPolicy(Qt::StrongFocus);
    m_animation = new QVariantAnimation(this);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setOffset(value.toDouble()); });
    m_longPress = new QTimer(this);
    m_longPress->setObjectName(QStringLiteral("watchLongPressTimer"));
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(kLongPressMs);
    connect(m_longPress, &QTimer::timeout, this, [this] {
        // A drag or a release stops the timer, and a press beside the cards never starts it. The
        // m_longPressed flag then keeps the coming release from opening the game as well.
        if (!m_pressed || m_dragging || !m_pressCard) return;
        m_longPressed = true;
        m_state->toggleFavorite(m_pressCard->game().id);
    });
    if (m_controller) {
        // The controller's page is taken over before any games are known; setGames() later limits
        // it to the list.
        m_targetPage = std::max(0, m_controller->page);
        connect(m_controller, &PageController::jumpRequested, this, [this](int page) { goToPage(page, false); });
        connect(m_controller, &PageController::animateRequested, this,
                [this](int page, int durationMs) { goToPage(page, true, durationMs); });
    }
}

WatchPager::~WatchPager() {
    if (m_controller) m_controller->hasClients = false;
}

void WatchPager::setGames(const QList<Game>& games) {
    QStringList oldIds, newIds;
    for (const Game& g : m_games)
        oldIds.append(g.id);
    for (const Game& g : games)
        newIds.append(g.id);
    if (m_controller) m_controller->hasClients = !games.isEmpty();
    // Ids are compared in order, so the same games in a new order count as a new list and the
    // cards are rebuilt.
    if (oldIds == newIds) {
        // Same games: only the hearts and the names' language may have changed.
        for (WatchCard* card : std::as_const(m_cards))
            card->refresh();
        return;
    }
    m_games = games;
    // Cards are keyed by page number, and a page may now hold another game, so none of them can be
    // kept.
    qDeleteAll(m_cards);
    m_cards.clear();
    // The pager keeps its page, limited to the new list.
    m_animation->stop();
    // With page 7 as target and three games left this settles on page 2; an empty list gives page
    // 0.
    settle(std::clamp(m_targetPage, 0, std::max(0, pageCount() - 1)));
    setOffset(m_targetPage * double(width()));
}

bool WatchPager::isMoving() const {
    return m_animation->state() == QAbstractAnimation::Running || m_dragging;
}

double WatchPager::maxOffset() const {
    return std::max(0, pageCount() - 1) * double(width());
}

// Records the page here and in the controller without moving anything; the caller sets the offset
// afterwards.
void WatchPager::settle(int page) {
    m_targetPage = page;
    if (m_controller) m_controller->page = page;
}

void WatchPager::goToPage(int page, bool animated, int durationMs) {
    if (pageCount() == 0) return;
    page = std::clamp(page, 0, pageCount() - 1);
    // Recorded before the movement starts, so a key or wheel step during the animation counts from
    // the new target.
    settle(page);
    const double target = page * double(width());
    // An animation left running would go on writing its own offsets through valueChanged.
    m_animation->stop();
    // qFuzzyCompare() compares relatively and is useless against 0, the offset of the first page;
    // adding 1 to both sides avoids that.
    if (!animated || durationMs <= 0 || qFuzzyCompare(target + 1, m_offset + 1)) {
        setOffset(target);
        return;
    }
    m_animation->setStartValue(m_offset);
    m_animation->setEndValue(target);
    m_animation->setDuration(durationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    m_animation->start();
}

void WatchPager::setOffset(double offset) {
    m_offset = std::clamp(offset, 0.0, maxOffset());
    layoutCards();
}

void WatchPager::layoutCards() {
    const int w = width();
    if (w <= 0 || pageCount() == 0) {
        qDeleteAll(m_cards);
        m_cards.clear();
        return;
    }
    // At most two pages are in view. With a width of 300, offset 450 gives pages 1 and 2, while
    // offset 300 gives page 1 alone.
    const int first = int(std::floor(m_offset / w));
    const int last = std::min(pageCount() - 1, int(std::ceil(m_offset / w)));
    // Pages out of view go; the ones in view are made when needed and placed.
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (it.key() < first || it.key() > last) {
            delete it.value();
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
    for (int page = std::max(0, first); page <= last; ++page) {
        WatchCard* card = m_cards.value(page);
        if (!card) {
            card = static_cast<WatchCard*>(m_state->buildWatchCard(m_games[page], this));
            m_cards.insert(page, card);
            card->show();
        }
        // At offset 450 and width 300, page 1 sits at x = -150 and page 2 at x = 150.
        card->setGeometry(int(std::lround(page * double(w) - m_offset)), 0, w, height());
    }
}

void WatchPager::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_animation->stop();
    // The offset counts pixels of the old width, so it is computed anew: page 2 is at 600 when
    // pages are 300 wide, but at 800 when they are 400 wide. A running page turn ends at its
    // target.
    m_offset = m_targetPage * double(width());
    layoutCards();
}

// A card widget fills its whole page, so the painted rectangle is tested too: a press on the empty
// area around it hits no card.
WatchCard* WatchPager::cardUnder(const QPointF& pos) const {
    for (WatchCard* card : m_cards) {
        const QPointF local = pos - QPointF(card->geometry().topLeft());
        if (card->geometry().contains(pos.toPoint()) && card->cardRect().contains(local)) return card;
    }
    return nullptr;
}

void WatchPager::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_animation->stop();
    m_pressed = true;
    m_dragging = false;
    m_longPressed = false;
    m_pressPos = event->position();
    m_pressOffset = m_offset;
    m_pressCard = cardUnder(event->position());
    // Starts the samples afresh with the press itself, so the release always finds a first entry
    // to measure from.
    m_moves = {{qint64(event->timestamp()), event->position().x()}};
    if (m_pressCard) m_longPress->start();
    event->accept();
}

void WatchPager::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed) return;
    const double dx = event->position().x() - m_pressPos.x();
    // Below the platform's drag distance the movement still counts as a tap or a long press.
    if (!m_dragging && std::abs(dx) >= QApplication::startDragDistance()) {
        m_dragging = true;
        m_longPress->stop();
    }
    if (!m_dragging) return;
    const qint64 now = qint64(event->timestamp());
    m_moves.append({now, event->position().x()});
    // Keeps roughly the last 100 ms, and at least two samples, so the speed reflects the end of
    // the swipe and not a slow beginning.
    while (m_moves.size() > 2 && now - m_moves.first().first > 100)
        m_moves.removeFirst();
    // Measured from the press and not from the previous move, so rounding cannot add up. Pressed
    // at offset 300 and moved 80 to the left, the pager stands at 380.
    setOffset(m_pressOffset - dx);
}

void WatchPager::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressed || event->button() != Qt::LeftButton) return;
    m_pressed = false;
    m_longPress->stop();
    if (m_dragging) {
        m_dragging = false;
        const int w = std::max(1, width());
        int page = int(std::lround(m_offset / w));
        const qint64 dt = qint64(event->timestamp()) - m_moves.first().first;
        // Equal timestamps would divide by zero; the nearest page is used then.
        if (dt > 0) {
            const double speed = (event->position().x() - m_moves.first().second) / double(dt);
            const int pressPage = int(std::lround(m_pressOffset / w));
            // A leftward swipe has negative speed and goes forward. With width 300, a press at
            // offset 300 and 40 pixels left in 100 ms, the speed is -0.4: rounding 340 gives page
            // 1, and the fling raises it to 2. goToPage() limits a step beyond either end.
            if (speed < -kFlingSpeed) page = std::max(page, pressPage + 1);
            if (speed > kFlingSpeed) page = std::min(page, pressPage - 1);
        }
        goToPage(page, true, kSnapMs);
        return;
    }
    WatchCard* card = m_pressCard;
    m_pressCard = nullptr;
    // A press held long enough was the favourite toggle, not a tap.
    if (m_longPressed || !card || card != cardUnder(event->position())) return;
    m_state->openGame(card->game());
}

void WatchPager::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // The larger axis wins, so a sideways wheel or touchpad works too. What is left below a full
    // notch is kept for the next event.
    m_wheelDelta += std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    // One page per notch (120), the same way for a wheel that turns in smaller steps.
    while (std::abs(m_wheelDelta) >= 120) {
        const int step = m_wheelDelta > 0 ? -1 : 1;
        // step has the opposite sign of the sum, so this moves it towards zero: 150 turns one page
        // back and leaves 30.
        m_wheelDelta += step * 120;
        goToPage(m_targetPage + step, true, kSnapMs);
    }
    event->accept();
}

void WatchPager::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        goToPage(m_targetPage - 1, true, kSnapMs);
        break;
    case Qt::Key_Right:
        goToPage(m_targetPage + 1, true, kSnapMs);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Opens the page aimed at, even while the animation is still on its way there; the bound
        // covers an empty list.
        if (m_targetPage < pageCount()) m_state->openGame(m_games[m_targetPage]);
        break;
    default:
        // Other keys go to the base class, and returning here skips the accept() below.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
