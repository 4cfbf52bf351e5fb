/*
 * Builds the two widgets that list games in the browse dialogs: favourites as rows, recently
 * played games as a grid of cards. Each constructor creates all of its children at once from the
 * list it is given and offers no way to update them, so a changed list needs a new box. Every row
 * or card is a Tile, and its click leaves the box as a signal carrying the game's id. The labels
 * inside a Tile let mouse events through to it, while the delete button keeps its own.
 */
#include "catalog/browse_boxes.h"

#include "common/icons.h"
#include "shell/app_locale.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Opaque ARGB. The hover and press fills in Tile use the same red, green and blue with a low
// alpha.
constexpr QRgb kAccent = 0xFF667EEA;

// Matches the title of the alert-dialog frame this row stands in for.
const QString kTitleStyle = QStringLiteral("font-size: 22px; color: #1B1B21;");
QLabel* makeTitle(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    title->setObjectName(QStringLiteral("recentTitle"));
    title->setStyleSheet(kTitleStyle);
    return title;
}

// The pixmap is made for the pixel ratio of `parent`, so `parent` must not be null.
QLabel* iconLabel(Icon icon, int size, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(iconPixmap(icon, size, color, parent->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A clickable area that lays out child labels (a list row, a grid card). Enter and Space click it.
class Tile : public QAbstractButton {
public:
    explicit Tile(QWidget* parent) : QAbstractButton(parent) {
        // Strong focus lets the Tab key reach a tile as well as a click, which the keyboard
        // handling below depends on.
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // QAbstractButton leaves painting to its subclasses, so this has to exist. It draws only the
    // rounded background: the text given through setText never appears, and what the user reads
    // comes from the child labels.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Pressed is tested first because the mouse is usually over a pressed tile as well. Alpha
        // 0x24 is 36 of 255, about 14 %, and 0x14 is 20 of 255, about 8 %, so a press looks darker
        // than hover or focus.
        QColor fill = isDown()                       ? QColor::fromRgba(0x24667EEA)
                      : (underMouse() || hasFocus()) ? QColor::fromRgba(0x14667EEA)
                                                     : Qt::transparent;
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(rect(), 10, 10);
    }
    // The base class takes Space as a press but not Return or Enter. click() emits the same
    // clicked signal as the mouse, so the boxes connect to one signal for both.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
};

// Qt then delivers mouse events as if the widget were not there, so a press on a label reaches the
// Tile beneath it.
void passClicksThrough(QWidget* widget) {
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace

FavoritesBox::FavoritesBox(const QList<Game>& games, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("favoritesBox"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("favoritesContent"));
    // Upper limit for both the empty notice and the list; a list that needs more height scrolls
    // inside it.
    content->setMaximumSize(320, 300);
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 0);
    if (games.isEmpty()) {
        body->setSpacing(8);
        // This stretch and the equal one after the hint share the spare height, which centres the
        // notice vertically.
        body->addStretch(1);
        body->addWidget(
            iconLabel(Icon::HeartOutline, 48, QColor::fromRgba(0xFFBDBDBD), content));
        auto* empty = new QLabel(AppLocale::t(QStringLiteral("favoritesEmpty")), content);
        empty->setObjectName(QStringLiteral("favoritesEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setStyleSheet(QStringLiteral("font-size: 16px; color: #757575;"));
        auto* hint = new QLabel(AppLocale::t(QStringLiteral("favoritesEmptyHint")), content);
        hint->setAlignment(Qt::AlignCenter);
        hint->setStyleSheet(QStringLiteral("font-size: 12px; color: #9E9E9E;"));
        body->addWidget(empty);
        body->addWidget(hint);
        body->addStretch(1);
        content->setMinimumSize(260, 160);
    } else {
        auto* scroll = new QScrollArea(content);
        scroll->setObjectName(QStringLiteral("favoritesList"));
        // Lets the list widget follow the width of the viewport, so the name label can take all
        // the space the delete button leaves.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* list = new QWidget(scroll);
        list->setObjectName(QStringLiteral("favoritesListContent"));
        list->setStyleSheet(QStringLiteral("QWidget#favoritesListContent { background: transparent; }"));
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(2);
        for (const Game& game : games) {
            auto* row = new Tile(list);
            row->setObjectName(QStringLiteral("favoriteRow_") + game.id);
            // Not painted by Tile; the visible name is the label added below.
            row->setText(game.displayName());
            row->setAccessibleName(game.displayName());
            row->setMinimumHeight(48);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(14, 2, 4, 2);
            auto* name = new QLabel(game.displayName(), row);
            name->setStyleSheet(QStringLiteral("font-size: 15px; color: #333;"));
            passClicksThrough(name);
            // This button is not made transparent for the mouse, unlike the name label. A press on
            // it therefore stays with it and emits removeRequested without also choosing the game
            // of the row.
            auto* remove = new QToolButton(row);
            remove->setObjectName(QStringLiteral("favoriteDelete"));
            remove->setToolTip(AppLocale::t(QStringLiteral("favoriteRemove")));
            remove->setAccessibleName(remove->toolTip());
            remove->setIcon(iconPixmap(Icon::Delete, 20, QColor::fromRgba(0xFFE53935),
                                                 devicePixelRatioF()));
            remove->setIconSize(QSize(20, 20));
            remove->setAutoRaise(true);
            remove->setCursor(Qt::PointingHandCursor);
            line->addWidget(name, 1);
            line->addWidget(remove);
            rows->addWidget(row);
            // The lambdas run long after the constructor has returned, when the reference to
            // `game` may no longer be valid, so they hold their own copy of the id.
            const QString id = game.id;
            connect(row, &QAbstractButton::clicked, this, [this, id] { Q_EMIT gameChosen(id); });
            connect(remove, &QToolButton::clicked, this, [this, id] { Q_EMIT removeRequested(id); });
        }
        // Takes up the height left over when there are few games, so the rows stay at the top at
        // their own height.
        rows->addStretch(1);
        scroll->setWidget(list);
        // The viewport, the list widget and the scroll area each have a background of their own;
        // all three are switched off so that the dialog behind shows through.
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
        scroll->setMinimumWidth(280);
        // Each row counts as 48 pixels plus 2 of spacing, with 4 to spare. Three games give 3 * 50
        // + 4 = 154; six would give 304 and are held at 300, the maximum height of `content`.
        scroll->setMinimumHeight(qMin(300, int(games.size()) * 50 + 4));
        body->addWidget(scroll);
    }
    column->addWidget(content);
}

// `iconPathOf` is called once per game while the cards are built and is not kept. It must hold a
// callable when `games` is not empty, since calling an empty std::function throws.
RecentGamesBox::RecentGamesBox(const QList<Game>& games,
                               const std::function<QString(const Game&)>& iconPathOf, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("recentGamesBox"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(iconLabel(Icon::History, 24, QColor::fromRgba(kAccent), this));
    titleRow->addWidget(makeTitle(AppLocale::t(QStringLiteral("recentlyPlayed")), this), 1);
    // With a single game the title row has no clear button, so clearRequested cannot be emitted.
    if (games.size() > 1) {
        auto* clear = new QToolButton(this);
        clear->setObjectName(QStringLiteral("recentClearButton"));
        clear->setText(AppLocale::t(QStringLiteral("clearRecent")));
        clear->setAccessibleName(clear->text());
        clear->setIcon(iconPixmap(Icon::Sweep, 16, QColor::fromRgba(kAccent),
                                            devicePixelRatioF()));
        clear->setIconSize(QSize(16, 16));
        clear->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        clear->setCursor(Qt::PointingHandCursor);
        clear->setStyleSheet(
            QStringLiteral("QToolButton { color: #667EEA; border: none; border-radius: 12px; "
                           "padding: 3px 8px; font-size: 12px; } QToolButton:hover, "
                           "QToolButton:focus { background: #EEF1FD; }"));
        connect(clear, &QToolButton::clicked, this, &RecentGamesBox::clearRequested);
        titleRow->addWidget(clear);
    }
    column->addLayout(titleRow);

    // Three columns of cells with a width-to-height ratio of 0.85.
    constexpr int kWidth = 320;
    constexpr int kSpacing = 8;
    // The two gaps come off first: (320 - 16) / 3 is 101 in whole pixels, and 101 / 0.85 = 118.8
    // rounds to a height of 119.
    const int cellWidth = (kWidth - 2 * kSpacing) / 3;
    const int cellHeight = qRound(cellWidth / 0.85);
    auto* grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("recentGrid"));
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(kSpacing);
    for (int i = 0; i < games.size(); ++i) {
        const Game& game = games[i];
        auto* card = new Tile(grid);
        card->setObjectName(QStringLiteral("recentCard_") + game.id);
        card->setText(game.displayName());
        card->setAccessibleName(game.displayName());
        card->setFixedSize(cellWidth, cellHeight);
        auto* inner = new QVBoxLayout(card);
        inner->setContentsMargins(6, 10, 6, 8);
        inner->setSpacing(6);
        auto* icon = new QLabel(card);
        icon->setObjectName(QStringLiteral("recentIcon"));
        icon->setFixedSize(48, 48);
        icon->setAlignment(Qt::AlignCenter);
        const QString path = iconPathOf(game);
        QImageReader reader(path);
        // Set before read() so that the image is decoded straight to the size in device pixels, 96
        // x 96 at a ratio of 2. The size is exact, so an icon that is not square is stretched to
        // fit.
        reader.setScaledSize(QSize(48, 48) * devicePixelRatioF());
        const QImage image = path.isEmpty() ? QImage() : reader.read();
        // Three outcomes: no path shows the globe, a path whose file cannot be read as an image
        // shows the gamepad, and a decoded image shows itself. The accessible description tells
        // which one was taken.
        if (path.isEmpty()) {
            icon->setPixmap(iconPixmap(Icon::Globe, 40, QColor::fromRgba(kAccent),
                                                 devicePixelRatioF()));
            icon->setAccessibleDescription(QStringLiteral("globe"));
        } else if (image.isNull()) {
            icon->setPixmap(iconPixmap(Icon::Gamepad, 40, QColor::fromRgba(kAccent),
                                                 devicePixelRatioF()));
            icon->setAccessibleDescription(QStringLiteral("gamepad"));
        } else {
            QPixmap pm = QPixmap::fromImage(image);
            // Without the ratio a 96-pixel image on a screen of ratio 2 would count as 96 logical
            // pixels and be cut off by the 48-pixel label.
            pm.setDevicePixelRatio(devicePixelRatioF());
            icon->setPixmap(pm);
            icon->setAccessibleDescription(QStringLiteral("icon"));
        }
        auto* name = new QLabel(card);
        name->setAlignment(Qt::AlignCenter);
        name->setStyleSheet(QStringLiteral("font-size: 12px; color: #333;"));
        // The 12 pixels are the left and right margins of the card, 6 each, which leaves 101 - 12
        // = 89 for the text.
        name->setText(name->fontMetrics().elidedText(game.displayName(), Qt::ElideRight, cellWidth - 12));
        name->setToolTip(game.displayName());
        passClicksThrough(icon);
        passClicksThrough(name);
        inner->addWidget(icon, 0, Qt::AlignHCenter);
        inner->addWidget(name);
        inner->addStretch(1);
        // Fills row by row: index 4 goes to row 1, column 1.
        cells->addWidget(card, i / 3, i % 3);
        const QString id = game.id;
        connect(card, &QAbstractButton::clicked, this, [this, id] { Q_EMIT gameChosen(id); });
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("recentGames"));
    // This area is not set to resize its widget, so the grid keeps the size its fixed cards give
    // it and further rows are reached by scrolling.
    scroll->setWidget(grid);
    scroll->viewport()->setAutoFillBackground(false);
    grid->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The 12 pixels beyond the three columns leave room at the side for a vertical scroll bar.
    scroll->setFixedWidth(kWidth + 12);
    // Adding 2 before dividing rounds up, so four games make two rows; from seven games on the
    // count stays at three. Two rows need 2 * 119 + 8 + 2 = 248 pixels, three need 375.
    const int rowsShown = qMin(3, int((games.size() + 2) / 3));
    scroll->setMinimumHeight(rowsShown * cellHeight + (rowsShown - 1) * kSpacing + 2);
    column->addWidget(scroll);
}
